#pragma once
// The rows a payment of a flat brings with it: its one bank movement
// (BANKAHAREKET, found by the payment's key in BAG) and its cheque or bond
// (CEKSENET, BAG). A payment keeps at most one movement: picking a bank and
// the transfer dialog find or make the same row, and every save of the
// payment writes its amount, date and bank into it. Deleting the payment
// deletes them with it, so a later payment taking the same key never shows
// them. Every routine throws db::DbError with the engine's message.

#include <QDate>
#include <QString>
#include <QtGlobal>

class Tdm;

namespace payments {

// The payment as its movement follows it.
struct Linked {
  qint64 sira = 0;      // ODEME.SIRA
  qint64 flatId = 0;    // KARTID
  QDate date;           // ODEMETARIHI
  double amount = 0;    // TUTAR; 0 when empty
  QString bankNo;       // BANKNO; empty when the payment names no bank
  QString currency;     // PARABIRIMI
  QString kindName;     // ACIKLAMA of the payment's kind
  QString payer;        // the flat's ADI + " " + SOYADI
};

// After a save: when the payment names a bank or already has a movement,
// the movement (made when missing: "Giriş", the kind's name, the payer)
// takes the payment's amount, date and (when it names one) bank, and its
// key in BAG. Nothing when the payment has neither. Not committed: it
// reaches the file with the payment's own commit.
void followPayment(Tdm& module, const Linked& payment);

// Deletes the payment's movement and its cheque or bond rows (not committed:
// the caller deletes the payment in the same unit).
void deleteLinkedRows(Tdm& module, qint64 paymentKey, qint64 flatId);

// The next receipt number: the largest MAKBUZNO of all payments + 1, 1 when
// there is none.
qint64 nextReceiptNo(Tdm& module);

}  // namespace payments
