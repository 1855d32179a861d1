// The bulk runs on the generated site (2,000 flats, five years of monthly
// dues and payments), on the embedded engine:
//   - bulk charging of 12 staged rows over every flat in equal mode and in
//     land-share mode (24,000 debts each);
//   - a bulk receivable of 12 staged rows naming a bank (24,000 payments and
//     24,000 linked movements).
// Each run (reading its staged rows and flats, checking, planning, writing,
// deleting the staged rows, committing) is timed against inserting the same
// rows with one prepared statement per table in one transaction with its
// commit. The two sides alternate a few times; the best time of each counts.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/bench_site.h"
#include "billing/bulk_charging.h"
#include "billing/bulk_receivable.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace {

constexpr int kRepetitions = 4;
constexpr int kStagedRows = 12;
constexpr double kGoal = 1.5;  // ratio

const QStringList kDebtColumns{"SIRA", "KARTID", "ISLEMTAR", "VADETAR", "TUTAR",      "FIYATI",
                               "ODEMETURU", "ISLEMTUR", "TUR", "ORAN", "PARABIRIMI", "ACIKLAMA"};
const QStringList kPaymentColumns{"SIRA",   "KARTID",      "ODEMETARIHI", "ISLEMTAR", "VADETAR",  "TUTAR",
                                  "FIYATI", "GENELTOPLAM", "ODEMETURU",   "ISLEMTUR", "DEKONTNO", "TUR",
                                  "ORAN",   "PARABIRIMI",  "ACIKLAMA",    "BANKNO",   "ODEDI"};
const QStringList kMovementColumns{"SIRA",      "BANKANO",     "KARTID",     "ODETAR", "ADSOYAD",
                                   "ISLEMAD",   "ISLEMTIPI",   "ACIKLAMA",   "DEKONT", "BORCTUTAR",
                                   "ALACAKTUTAR", "PARABIRIMI", "SUBE",      "HESAPNO", "BAG"};

using bench::msSince;

qint64 lastKey(Tdm& m, const QString& table) {
  return db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM %1").arg(table))
      .toLongLong();
}

// The rows of a table above a key, as written, to insert them again plainly.
struct Rows {
  QString table;
  QStringList columns;
  qint64 above = 0;
  std::vector<QVariantList> rows;
};

void readBack(Tdm& m, Rows& r) {
  r.rows.clear();
  db::Query q(m.database, m.Tr1,
              QStringLiteral("SELECT %1 FROM %2 WHERE SIRA > ? ORDER BY SIRA").arg(r.columns.join(u','), r.table));
  q.setParam(0, r.above);
  q.execute();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
    r.rows.push_back(row);
  }
}

// Removes what a side wrote and reads the tables once, so that the engine
// has collected the deleted rows before the next side is timed.
void removeAbove(Tdm& m, const std::vector<Rows*>& tables) {
  for (Rows* r : tables)
    db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM %1 WHERE SIRA > ?").arg(r->table), {r->above});
  m.Tr1.commitRetaining();
  for (Rows* r : tables)
    db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRA > ?").arg(r->table),
                      {r->above});
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM TEMPBORC"));
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM TEMPALACAK"));
}

double insertPlainly(Tdm& m, const std::vector<Rows*>& tables) {
  const auto start = std::chrono::steady_clock::now();
  for (const Rows* r : tables) {
    db::Query insert(m.database, m.Tr1,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(r->table, r->columns.join(u','),
                              QStringList(r->columns.size(), QStringLiteral("?")).join(u',')));
    for (const QVariantList& row : r->rows) {
      for (int i = 0; i < row.size(); ++i) insert.setParam(i, row[i]);
      insert.execute();
    }
  }
  m.Tr1.commitRetaining();
  return msSince(start);
}

// This desktop's staged rows of one year, month by month.
void stageCharges(Tdm& m) {
  db::Query insert(m.database, m.Tr1,
                   QStringLiteral("INSERT INTO TEMPBORC (SIRA, ISLEMTAR, VADETAR, ODEMETURU, TUTAR, PARABIRIMI, "
                                  "ACIKLAMA, APAYI, OTURUM) VALUES (?, ?, ?, '1', ?, 'TL', ?, 'False', ?)"));
  for (int i = 0; i < kStagedRows; ++i) {
    const QDate date(2028, i + 1, 15);
    const QVariantList values{i + 1, date, date, 250.0, QStringLiteral("Aidat"), bulkcharge::owner(m)};
    for (int k = 0; k < values.size(); ++k) insert.setParam(k, values[k]);
    insert.execute();
  }
  m.Tr1.commitRetaining();
}

void stageCredits(Tdm& m) {
  db::Query insert(m.database, m.Tr1,
                   QStringLiteral("INSERT INTO TEMPALACAK (SIRA, ISLEMTAR, VADETAR, ODEMETURU, TUTAR, PARABIRIMI, "
                                  "BANKNO, ACIKLAMA, OTURUM) VALUES (?, ?, ?, '1', ?, 'TL', '0002', ?, ?)"));
  for (int i = 0; i < kStagedRows; ++i) {
    const QDate date(2028, i + 1, 5);
    const QVariantList values{i + 1, date, date, 100.0, QStringLiteral("Toplu tahsilat"), bulkreceive::owner(m)};
    for (int k = 0; k < values.size(); ++k) insert.setParam(k, values[k]);
    insert.execute();
  }
  m.Tr1.commitRetaining();
}

struct Figure {
  double run = 1e300, plain = 1e300;
  size_t rows = 0;
};

// Alternates the run and the plain inserts of what it wrote.
Figure measure(Tdm& m, const std::vector<Rows*>& tables, const std::function<void()>& stage,
               const std::function<int()>& run) {
  Figure f;
  for (int i = 0; i < kRepetitions; ++i) {
    stage();
    auto start = std::chrono::steady_clock::now();
    const int written = run();
    f.run = std::min(f.run, msSince(start));
    if (tables.front()->rows.empty())
      for (Rows* r : tables) readBack(m, *r);
    if (size_t(written) != tables.front()->rows.size())
      throw db::DbError(QStringLiteral("the run wrote %1 rows, %2 read back").arg(written).arg(tables.front()->rows.size()));
    removeAbove(m, tables);
    f.plain = std::min(f.plain, insertPlainly(m, tables));
    removeAbove(m, tables);
  }
  f.rows = tables.front()->rows.size();
  return f;
}

bool report(const char* what, const Figure& f) {
  const double ratio = f.run / f.plain;
  std::printf("%s: %zu rows in %.1f ms; the same rows inserted: %.1f ms; ratio %.2f (target <= %.1f)%s\n", what,
              f.rows, f.run, f.plain, ratio, kGoal, ratio <= kGoal ? "" : "  ** target missed **");
  std::fflush(stdout);
  return ratio <= kGoal;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  try {
    bench::Installation site;
    Tdm& module = site.module();
    const bench::GeneratorOptions options = bench::largeSite();
    site.generate(options);
    db::Query::exec(module.database, module.Tr1, QStringLiteral("UPDATE KOOPERATIF SET FAIZORANI = 2.5"));
    db::Query::exec(module.database, module.Tr1,
                    QStringLiteral("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '0002', 'Vakıf')"));
    module.Tr1.commitRetaining();

    // The plan every flat is charged or credited by.
    module.InstalmentMethod = QStringLiteral("Nakit");
    module.InstalmentCurrency = QStringLiteral("TL");
    module.TransferAmount = rtl::toFixed(1234567.89);

    Rows debts{QStringLiteral("BORC"), kDebtColumns, lastKey(module, QStringLiteral("BORC")), {}};
    bool met = true;
    for (const bool byLand : {false, true}) {
      module.InstalmentByLandShare = byLand;
      debts.rows.clear();
      const Figure f = measure(module, {&debts}, [&] { stageCharges(module); }, [&] {
        const bulkcharge::Outcome out = bulkcharge::send(module, bulkcharge::Variant::AllFlats);
        if (!out.done) throw db::DbError(QStringLiteral("the run failed: ") + out.error);
        return out.debts;
      });
      met = report(byLand ? "bulk charging, land share" : "bulk charging, equal", f) && met;
    }

    Rows payments{QStringLiteral("ODEME"), kPaymentColumns, lastKey(module, QStringLiteral("ODEME")), {}};
    Rows moves{QStringLiteral("BANKAHAREKET"), kMovementColumns, lastKey(module, QStringLiteral("BANKAHAREKET")), {}};
    const Figure f = measure(module, {&payments, &moves}, [&] { stageCredits(module); }, [&] {
      const bulkreceive::Outcome out = bulkreceive::send(module);
      if (!out.done) throw db::DbError(QStringLiteral("the run failed: ") + out.error);
      if (out.movements != out.payments) throw db::DbError(QStringLiteral("a payment without its movement"));
      return out.payments;
    });
    met = report("bulk receivable with a bank (payments and movements)", f) && met;
    (void)met;
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_bulk: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
