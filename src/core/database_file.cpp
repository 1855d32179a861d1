#include "core/database_file.h"

#include <QFile>

#include "core/catalogue.h"
#include "platform/db/error.h"

void createCatalogueFile(const db::ConnectParams& params) {
  db::Connection::createDatabase(params);
  try {
    db::Connection c;
    c.open(params);
    for (const QString& statement : catalogue::databaseDdl()) c.executeImmediate(statement);
    c.close();
  } catch (const db::DbError&) {
    // A half-built file must not pass for a master file at the next start.
    if (!db::isServerPath(params.database)) QFile::remove(params.database);
    throw;
  }
}
