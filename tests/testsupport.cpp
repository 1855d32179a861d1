/*
 * Makes throw-away databases in a temporary folder and hands them out already connected.
 * ScratchFile calls createDatabase, which opens and closes its own connection for the statements,
 * and only then opens the one it keeps. localParams gives both the same login. The test server
 * counts as running only when two environment variables and the files in its folder agree.
 */
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>

namespace testsupport {

TempFolder::TempFolder() : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mendrix-test-XXXXXX"))) {}

QString TempFolder::path(const QString& name) const {
  return name.isEmpty() ? dir_->path() : dir_->filePath(name);
}

db::ConnectParams localParams(const QString& path) {
  db::ConnectParams p;
  p.database = path;
  p.password = QStringLiteral("masterkey");
  return p;
}

void createDatabase(const QString& path, const QStringList& ddl) {
  db::Connection::createDatabase(localParams(path));
  if (ddl.isEmpty()) return;
  db::Connection c;
  c.open(localParams(path));
  for (const QString& s : ddl) c.executeImmediate(s);
  c.close();
}

// Members go in reverse order of declaration: the transaction first, then its connection, and last
// the folder, which QTemporaryDir deletes with the database in it.
ScratchFile::ScratchFile(const QString& name, const QStringList& ddl) {
  const QString path = folder_.path(name);
  createDatabase(path, ddl);
  connection_ = std::make_unique<db::Connection>();
  connection_->open(localParams(path));
  transaction_ = std::make_unique<db::Transaction>(std::initializer_list<db::Connection*>{connection_.get()});
  transaction_->start();
}

QString testServer() {
  QString server = qEnvironmentVariable("MENDRIX_TEST_SERVER");
  QString dir = qEnvironmentVariable("MENDRIX_TEST_SERVER_DIR");
  // An "unavailable" file wins even when server.pid is there.
  if (server.isEmpty() || dir.isEmpty() || QFileInfo::exists(dir + QStringLiteral("/unavailable")) ||
      !QFileInfo::exists(dir + QStringLiteral("/server.pid")))
    return {};
  return server;
}

QString testServerPassword() { return QStringLiteral("masterkey"); }

}  // namespace testsupport
