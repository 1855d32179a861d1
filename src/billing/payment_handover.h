#pragma once
// The hand-over between a payment of the payment entry and the dialog that
// completes it (bank transfer, cheque, promissory note), apart from both
// windows: what the payment writes into the data module's working fields
// before the dialog opens, and what it takes back after it.
//
// Values come back only when the dialog saved. The amount handed back is the
// payment's TUTAR in whatever currency: the price becomes that amount in
// "TL" and that amount divided by the rate otherwise (the amount itself when
// there is no rate), so an amount that came back unchanged changes nothing.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Tdm;

namespace payments {

// The dialog a means of payment (ISLEMTUR) opens: exactly "Banka", "Çek" or
// "Senet"; any other means opens none.
enum class Dialog { None, Transfer, Cheque, Bond };
Dialog dialogFor(const QString& method);

// The payment as the hand-over reads it.
struct Handed {
  qint64 sira = 0;       // SIRA
  QDate date;            // ODEMETARIHI
  QString kindName;      // ACIKLAMA of the payment's kind
  QString currency;      // PARABIRIMI
  double rate = 0;       // KUR; 0 when empty
  double amount = 0;     // TUTAR; 0 when empty
  QVariant receiptNo;    // MAKBUZNO, null when empty
};

// Writes the working fields the dialog reads: ChequeBondLink, BankReceiptNo,
// TransferAmount (× 10,000), PaymentKindName, PaymentDateText (day.month.year),
// and for a cheque or a bond MovementDirection ("Alınan Çek", "Alınan Senet"),
// for a cheque BookEntryType (the receipt number as text).
void handOver(Tdm& module, const Handed& payment, Dialog dialog);

// What the payment takes back after the dialog.
struct TakenBack {
  std::optional<double> price;       // the new FIYATI; none: keep it
  std::optional<qint64> receiptNo;   // the new MAKBUZNO; none: keep it
  QString message;                   // why the receipt number was kept; empty when nothing to say
};
// saved: the dialog stored its row. Reads TransferAmount and, after a
// transfer, BankReceiptNo: a whole number is taken, an empty text keeps the
// number, another text keeps it with a message.
TakenBack takeBack(const Tdm& module, const Handed& payment, Dialog dialog, bool saved);

}  // namespace payments
