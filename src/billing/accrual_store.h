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

// Takes the lock on a flat's ledger before its rows are read: its one
// balance row (DURUM) updated onto itself. Two desktops rebuilding one flat
// meet there, and the second waits for the first (or fails on a lock
// conflict) before it reads what the first wrote, as they meet when the
// flat's rows are deleted first. False, with nothing locked, when the flat
// has no balance row or more than one.
bool lockBalanceRow(db::Connection& database, db::Transaction& transaction, qint64 flat);

// Writes ledgers: one prepared INSERT for the lines and one for the balance
// rows, keys counted on in memory from the largest SIRAKOD and SIRA read once
// when the writer is made. Texts are cut to their column's width.
class LedgerWriter {
 public:
  LedgerWriter(db::Connection& database, db::Transaction& transaction);
  ~LedgerWriter();
  // Writes the lines in their order, then the balance row; returns the number of lines.
  int write(const FlatLedger& ledger);
  // Makes one flat's stored ledger and balance row equal to `ledger`, which
  // replaces them wholly: the stored lines, in key order, are matched with
  // the new ones by place; a line that already holds its new values is left
  // alone, one that differs is updated under its key, lines beyond the
  // stored ones are inserted with new keys, stored lines beyond the new ones
  // are deleted. The result is what deleting the flat's rows and writing
  // `ledger` gives, in the same key order, but a save that moves a few lines
  // rewrites a few rows, not the flat's whole history (each rewritten row is
  // a page the commit must write). Call it after lockBalanceRow. Returns the
  // number of lines.
  int rewrite(qint64 flat, const FlatLedger& ledger);
  // Reads the largest keys again (after rows were deleted), to count on from there.
  void readKeys();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace accrual
