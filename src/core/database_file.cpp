/*
 * Builds a new database file in two layers: one function creates it and runs the catalogue's DDL,
 * the other calls that and adds one starting row in a transaction. On a database error the
 * handlers delete a local file and rethrow.
 */
#include "core/database_file.h"

#include <QFile>

#include "core/catalogue.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

void createCatalogueFile(const db::ConnectParams& params) {
  // Stays outside the try: if creation fails because the file exists, the handler below must not
  // delete it.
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

void createMasterFile(const db::ConnectParams& params) {
  createCatalogueFile(params);
  try {
    db::Connection c;
    c.open(params);
    db::Transaction t({&c});
    db::Query::exec(c, t, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, ?, ?, ?)",
                    {QStringLiteral("25"), QStringLiteral("Gecikme Faizi"), QStringLiteral("Gelir")});
    t.commit();
    c.close();
  } catch (const db::DbError&) {
    if (!db::isServerPath(params.database)) QFile::remove(params.database);
    throw;
  }
}
