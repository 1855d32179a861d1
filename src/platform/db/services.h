#pragma once
// Copies of database files made by the engine: a backup and a restore through
// the services manager, consistent while the source is attached by others.

#include <QString>

#include "platform/db/connection.h"

namespace db {

// Copies the database named by source.database to target (a path on the same
// machine or server as the source). Refuses, with a DbError, a target that
// already exists; nothing is replaced.
void copyDatabase(const ConnectParams& source, const QString& target);

}  // namespace db
