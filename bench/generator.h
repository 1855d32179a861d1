#pragma once
// A made-up site of known shape, the same on every run: the site row, blocks,
// payment kinds, flats, each flat's monthly dues and payments, and the site's
// own income and expenses (rows with KARTID 0). The benchmarks and the tests
// that need a realistic file build it here.
//
// Every value comes from one std::mt19937 seeded with the options' seed and
// read in a fixed order (no std:: distributions, whose output differs between
// standard libraries), so equal options give equal rows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace bench {

struct GeneratorOptions {
  int flats = 40;
  int months = 12;
  QDate start{2023, 1, 1};  // month of the first dues; only year and month count
  quint32 seed = 20230101;
  int siteCode = 1;          // KOOPERATIF.BLGLKODU, and KOOPID of every row
  int blocks = 4;            // GRUPTANIM rows; flats are spread over them in turn
  int incomesPerMonth = 2;   // site income rows (ODEME, KARTID 0) per month
  int expensesPerMonth = 3;  // site expense rows (BORC, KARTID 0) per month
};

// The rows of one table; each row holds its values in the order of columns.
struct TableRows {
  QString table;
  QStringList columns;
  std::vector<std::vector<QVariant>> rows;
};

// The first key each table's new rows take (the table's largest key plus one)
// and the first receipt number (MAKBUZNO runs over all of ODEME).
struct FirstKeys {
  int grupTanim = 1;
  int turTanim = 1;
  int kart = 1;
  int borc = 1;
  int odeme = 1;
  int makbuzNo = 1;
};

// Reads the largest key plus one of each table (1 for an empty table) once.
FirstKeys readFirstKeys(db::Connection& connection, db::Transaction& transaction);

// The site's rows without writing them, in writing order: KOOPERATIF,
// GRUPTANIM, TURTANIM, KART, BORC, ODEME. Keys count on from keys; BORC and
// ODEME hold the flats' rows first (flat by flat, month by month), then the
// site's own rows month by month.
std::vector<TableRows> siteRows(const GeneratorOptions& options, const FirstKeys& keys = {});

// Writes rows with one prepared INSERT in the caller's transaction.
void insertRows(db::Connection& connection, db::Transaction& transaction, const TableRows& rows);

// Writes the site into a file made by createCatalogueFile: reads the first
// keys once, writes siteRows with them (the KOOPERATIF row only when the site
// code is not there yet) inside one unit of work, all or nothing, and commits.
void generateSite(db::Connection& connection, db::Transaction& transaction, const GeneratorOptions& options);

// The rows of the named table in a siteRows result; throws when it is absent.
const TableRows& tableOf(const std::vector<TableRows>& site, const QString& table);

}  // namespace bench
