#pragma once
// Rebuilds every bank movement from the payments and the site-level expenses
// that went through a bank. Runs as one unit: on any failure nothing changes
// and the database's message comes back.

#include <QString>

namespace db {
class Connection;
class Transaction;
}

struct ReconciliationResult {
  bool done = false;
  int deposits = 0;     // "Giriş" rows made from payments
  int withdrawals = 0;  // "Çıkış" rows made from expenses
  QString error;
};

ReconciliationResult rebuildBankMovements(db::Connection& connection, db::Transaction& transaction);
