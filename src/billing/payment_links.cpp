/*
 * Keeps a payment's bank movement and its cheque or bond rows in step with the payment.
 * followPayment loads or starts the movement, overwrites what the payment decides and saves it,
 * while deleteLinkedRows removes both kinds of row. The work is left uncommitted, for the caller's
 * own commit.
 */
#include "billing/payment_links.h"

#include "accounting/bank_instruments.h"
#include "accounting/bank_movements.h"
#include "core/dmpas.h"
#include "platform/db/query.h"

namespace payments {

void followPayment(Tdm& module, const Linked& payment) {
  const std::optional<QDate> date = payment.date.isValid() ? std::optional<QDate>(payment.date) : std::nullopt;
  const std::optional<qint64> stored = instruments::paymentMovement(module, payment.flatId, payment.sira, date);
  if (!stored && payment.bankNo.trimmed().isEmpty()) return;
  movements::Movement row;
  if (stored) {
    if (std::optional<movements::Movement> loaded = movements::load(module, *stored)) row = *loaded;
  } else {
    // Set on a new movement only; a loaded one keeps its own direction, names and currency.
    row.direction = movements::incoming();
    row.paymentName = payment.kindName;
    row.name = payment.payer.trimmed();
    row.currency = payment.currency;
  }
  row.flatId = payment.flatId;
  row.link = payment.sira;
  row.date = payment.date;
  row.debit = payment.amount;
  // A payment without a bank leaves the movement's stored bank as it is.
  if (!payment.bankNo.trimmed().isEmpty()) row.bankNo = payment.bankNo;
  movements::save(module, row, false);
}

void deleteLinkedRows(Tdm& module, qint64 paymentKey, qint64 flatId) {
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM BANKAHAREKET WHERE KARTID = ? AND BAG = ?"),
                  {flatId, paymentKey});
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM CEKSENET WHERE KARTID = ? AND BAG = ?"),
                  {flatId, paymentKey});
}

qint64 nextReceiptNo(Tdm& module) {
  // MAX over no rows, or over null numbers only, is null.
  const QVariant max = db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT MAX(MAKBUZNO) FROM ODEME"));
  return max.isNull() ? 1 : max.toLongLong() + 1;
}

}  // namespace payments
