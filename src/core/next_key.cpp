#include "core/next_key.h"

#include "platform/db/query.h"

qint64 nextKeyOf(db::Connection& connection, db::Transaction& transaction, const QString& table,
                 const QString& keyColumn, const QString& where, const QVariantList& params) {
  QString sql = QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(keyColumn.toUpper(), table.toUpper());
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  const QVariant max = db::Query::scalar(connection, transaction, sql, params);
  // A key stored in a FLOAT column counts as the whole number it holds.
  return max.isNull() ? 1 : qint64(max.toDouble()) + 1;
}
