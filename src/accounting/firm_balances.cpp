/*
 * Works out a firm's balance and counts the rows that name it, reading through the module's
 * transaction Tr1. The numeric key is first turned into text, the form CARINO is compared in.
 * deleteRefusal builds its message from the counts of usesOf, which include unpaid expenses, while
 * balanceOf sums only the paid ones.
 */
#include "accounting/firm_balances.h"

#include <QStringList>
#include <cmath>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace firms {

namespace {

qint64 cents(double value) { return qint64(std::llround(value * 100.0)); }

QVariant scalar(Tdm& module, const QString& sql, const QVariantList& params) {
  return db::Query::scalar(module.database, module.Tr1, sql, params);
}

}  // namespace

// The printouts hold the same text in their own kPaid; if the two differed, the balance here and
// the printed one would count different rows.
QString paidMark() { return QStringLiteral("Ödendi"); }

FirmBalance balanceOf(Tdm& module, qint64 firmKey) {
  const QString firm = rtl::keyText(firmKey);
  const qint64 debt =
      cents(scalar(module, QStringLiteral("SELECT SUM(COALESCE(TUTAR, 0)) FROM CARIKART WHERE CARINO = ?"), {firm})
                .toDouble());
  const qint64 paid = cents(
      scalar(module,
             QStringLiteral("SELECT SUM(COALESCE(TUTAR, 0)) FROM BORC WHERE KARTID = 0 AND CARINO = ? AND ODEME = ?"),
             {firm, paidMark()})
          .toDouble());
  FirmBalance b;
  b.debt = double(debt) / 100.0;
  b.paid = double(paid) / 100.0;
  // Subtracting whole cents avoids binary fractions: 1010 - 330 = 680 gives 6.8. The result is
  // negative when more was paid than owed.
  b.remaining = double(debt - paid) / 100.0;
  return b;
}

QString panelAmount(double value) { return rtl::amountText(value); }

FirmUse usesOf(Tdm& module, qint64 firmKey) {
  const QString firm = rtl::keyText(firmKey);
  FirmUse use;
  use.debts = scalar(module, QStringLiteral("SELECT COUNT(*) FROM CARIKART WHERE CARINO = ?"), {firm}).toLongLong();
  use.payments =
      scalar(module, QStringLiteral("SELECT COUNT(*) FROM BORC WHERE KARTID = 0 AND CARINO = ?"), {firm}).toLongLong();
  return use;
}

QString deleteRefusal(Tdm& module, qint64 firmKey) {
  if (firmKey <= 0) return {};
  const FirmUse use = usesOf(module, firmKey);
  QStringList parts;
  if (use.debts > 0) parts << QStringLiteral("%1 borç").arg(use.debts);
  if (use.payments > 0) parts << QStringLiteral("%1 ödeme").arg(use.payments);
  if (parts.isEmpty()) return {};
  return QStringLiteral("Bu firmaya ait %1 kaydı var; firma silinemez.").arg(parts.join(QStringLiteral(" ve ")));
}

}  // namespace firms
