/*
 * Shared steps of the runs that turn staging rows into final records: reading an owner's rows,
 * building and binding inserts, and clearing the rows once the writing has succeeded. A caller
 * reads and checks its rows first, then passes its inserts to writeThenClear.
 */
#include "billing/staged_rows.h"

#include "accounting/bank_movements.h"
#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace staging {

QVariant textOrNull(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QDate dateAt(const db::Query& q, int column) { return q.isNull(column) ? QDate() : q.value(column).toDate(); }

QString ownerCondition() { return QStringLiteral("OTURUM = :POTURUM"); }

// Table, columns, condition and order go into the SQL as text, so they must come from the program;
// only the owner is bound. The callback must take its values before returning, as next() moves the
// same query on.
void readRows(Tdm& module, const OwnRows& rows, const QString& columns, const QString& order,
              const std::function<void(const db::Query&)>& row) {
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns, rows.table, rows.condition, order));
  q.setParam(QStringLiteral("POTURUM"), rows.owner);
  q.execute();
  while (q.next()) row(q);
}

QString insertSql(const QString& table, const QStringList& columns) {
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(table, columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", "));
}

// Nulls are bound too, so a reused insert keeps nothing from the previous row.
void bindAll(db::Query& q, const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) q.setParam(i, values[i]);
}

// An exception from write or the delete skips the commit.
void writeThenClear(Tdm& module, const OwnRows& rows, const std::function<void()>& write) {
  db::UnitOfWork unit(module.Tr1);
  write();
  db::Query remove(module.database, module.Tr1,
                   QStringLiteral("DELETE FROM %1 WHERE %2").arg(rows.table, rows.condition));
  remove.setParam(QStringLiteral("POTURUM"), rows.owner);
  remove.execute();
  unit.commit();
}

movements::Movement incomingMovement(const QString& bank, std::optional<qint64> flat, const QDate& date,
                                     const QString& name, const QString& note, const QVariant& amount,
                                     std::optional<qint64> payment) {
  movements::Movement m;
  m.bankNo = bank;
  m.flatId = flat;
  m.date = date;
  m.name = name;
  m.direction = movements::incoming();
  m.receipt = note;
  // A null amount leaves debit at its default instead of setting it to 0 here.
  if (!amount.isNull()) m.debit = amount.toDouble();
  m.link = payment;
  return m;
}

}  // namespace staging
