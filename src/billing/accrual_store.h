#pragma once
// The accrual engine's reads and writes: a flat's debts and payments, the
// payment kinds, and the ledger lines and balance rows it writes. Used by
// accrual_engine only.

#include <memory>

#include "billing/accrual_ledger.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace accrual {

// Every TURTANIM row by TURAD (trailing blanks dropped); where a code repeats,
// the row with the smallest key.
Kinds readKinds(db::Connection& database, db::Transaction& transaction);

// The KART row whose SIRA is flat, with its debts and payments; false when
// there is no such row.
bool readFlat(db::Connection& database, db::Transaction& transaction, qint64 flat, FlatRows& out);

// Every KART row in order of CARIKODU, GRUBU (then SIRA), one at a time, each
// with its debts and payments. Three cursors walk the flats, their debts and
// their payments in the same order, so only the current flat's rows are held.
class AllFlatsReader {
 public:
  AllFlatsReader(db::Connection& database, db::Transaction& transaction);
  ~AllFlatsReader();
  // The next flat into out; false after the last one.
  bool next(FlatRows& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Writes ledgers: one prepared INSERT for the lines and one for the balance
// rows, keys counted on in memory from the largest SIRAKOD and SIRA read once
// when the writer is made. Texts are cut to their column's width.
class LedgerWriter {
 public:
  LedgerWriter(db::Connection& database, db::Transaction& transaction);
  ~LedgerWriter();
  // Writes the lines in their order, then the balance row; returns the number of lines.
  int write(const FlatLedger& ledger);
  // Reads the largest keys again (after rows were deleted), to count on from there.
  void readKeys();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace accrual
