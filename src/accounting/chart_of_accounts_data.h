#pragma once
// The built-in chart of accounts that "Hesapları Aktar" loads into HESAPKOD:
// 299 accounts in order, each with its level ("Ana", "Ara", "Alt"), its code
// and its name. The level decides the parent code the load stores: the first
// three characters of the code for "Ana" and "Ara", the first six for "Alt".
// As a rule the level follows the code's shape ("100", "100.01",
// "100.01.001"); a few entries keep the level they were given, so 159.01 and
// 159.01.001 hang under 159, and 761.01 and 771.01 name themselves as parent
// and stand at the top.

#include <QString>
#include <vector>

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace accounts {

struct ChartEntry {
  const char* level;  // "Ana", "Ara" or "Alt"
  const char* code;   // TANIMNO
  const char* name;   // TANIM
};

const std::vector<ChartEntry>& builtInChart();

// The parent code (KOD) the load stores for an entry.
QString loadedParentCode(const ChartEntry& entry);

// Replaces every HESAPKOD row by the built-in chart (SIRANO 1 to 299, in
// order) as one unit of work on the transaction: on any failure the old
// chart stays as it was and the database error is thrown.
void replaceWithBuiltInChart(db::Connection& connection, db::Transaction& transaction);

}  // namespace accounts
