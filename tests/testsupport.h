#pragma once
// Shared pieces of the tests: throw-away folders and database files on the
// embedded engine, and the test server's address when one runs.

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"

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

// "127.0.0.1/3099" when the test server runs, else empty.
QString testServer();
QString testServerPassword();

}  // namespace testsupport
