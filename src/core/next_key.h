#pragma once
// The next key of a table: the largest key that the transaction sees
// (committed rows and its own posted ones) plus one, 1 for an empty table.
// The screens allocate keys themselves; the files have no generators.

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Transaction;
}  // namespace db

// where (optional) narrows the rows the largest key is taken from; params
// are its parameters.
qint64 nextKeyOf(db::Connection& connection, db::Transaction& transaction, const QString& table,
                 const QString& keyColumn, const QString& where = {}, const QVariantList& params = {});
