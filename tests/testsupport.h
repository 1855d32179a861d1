#pragma once
// Shared pieces of the tests: throw-away folders and database files on the
// embedded engine, and the test server's address when one runs.

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace testsupport {

// A folder that lives as long as the object.
class TempFolder {
 public:
  TempFolder();
  QString path(const QString& name = {}) const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

db::ConnectParams localParams(const QString& path);

// Creates an empty database file and runs the statements on it.
void createDatabase(const QString& path, const QStringList& ddl = {});

// A throw-away database file made from the statements, with one open
// connection and a started transaction on it, for tests of the layers.
class ScratchFile {
 public:
  ScratchFile(const QString& name, const QStringList& ddl);
  db::Connection& connection() { return *connection_; }
  db::Transaction& transaction() { return *transaction_; }

 private:
  TempFolder folder_;
  std::unique_ptr<db::Connection> connection_;
  std::unique_ptr<db::Transaction> transaction_;
};

// "127.0.0.1/3099" when the test server runs, else empty.
QString testServer();
QString testServerPassword();

}  // namespace testsupport
