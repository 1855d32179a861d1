/*
 * Carries one payment's values through the data module's shared working fields and back. dialogFor
 * picks the dialog from the means of payment, handOver fills the fields before it opens, and
 * takeBack compares them with the payment afterwards. Both calls need the same payment and dialog,
 * since a difference is taken as a change made in the dialog.
 */
#include "billing/payment_handover.h"

#include "core/dmpas.h"
#include "platform/rtl/rtl.h"

namespace payments {

namespace {

QString receiptText(const QVariant& receiptNo) {
  return receiptNo.isNull() ? QString() : QString::number(receiptNo.toLongLong());
}

}  // namespace

Dialog dialogFor(const QString& method) {
  if (method == QLatin1String("Banka")) return Dialog::Transfer;
  if (method == QStringLiteral("Çek")) return Dialog::Cheque;
  if (method == QLatin1String("Senet")) return Dialog::Bond;
  return Dialog::None;
}

void handOver(Tdm& module, const Handed& payment, Dialog dialog) {
  module.ChequeBondLink = int(payment.sira);
  module.BankReceiptNo = receiptText(payment.receiptNo);
  module.TransferAmount = rtl::toFixed(payment.amount);
  module.PaymentKindName = payment.kindName;
  module.PaymentDateText = payment.date.isValid() ? rtl::dateText(payment.date) : QString();
  if (dialog == Dialog::Cheque) {
    module.MovementDirection = QStringLiteral("Alınan Çek");
    module.BookEntryType = receiptText(payment.receiptNo);
  } else if (dialog == Dialog::Bond) {
    module.MovementDirection = QStringLiteral("Alınan Senet");
  }
}

TakenBack takeBack(const Tdm& module, const Handed& payment, Dialog dialog, bool saved) {
  TakenBack back;
  if (!saved || dialog == Dialog::None) return back;
  // Compared in fixed form, so a difference lost in that rounding does not count as a new amount.
  if (module.TransferAmount != rtl::toFixed(payment.amount)) {
    const double amount = rtl::fromFixed(module.TransferAmount);
    const bool inLira = payment.currency == QLatin1String("TL");
    // 3000 at rate 30 outside "TL" gives a price of 100; rate 0 would divide by zero, so the
    // amount stands in.
    back.price = inLira || payment.rate == 0 ? amount : amount / payment.rate;
  }
  if (dialog == Dialog::Transfer) {
    const QString typed = module.BankReceiptNo.trimmed();
    bool whole = false;
    const qint64 number = typed.toLongLong(&whole);
    if (typed.isEmpty()) {
      // nothing typed: the payment keeps its number
    } else if (whole) {
      // Numbers are compared, not texts: "0015" against a stored 15 changes nothing.
      if (payment.receiptNo.isNull() || payment.receiptNo.toLongLong() != number) back.receiptNo = number;
    } else {
      back.message = QStringLiteral("\"%1\" bir makbuz numarası değil; ödemenin makbuz numarası değiştirilmedi.")
                         .arg(module.BankReceiptNo);
    }
  }
  return back;
}

}  // namespace payments
