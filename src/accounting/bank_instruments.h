#pragma once
// The rows behind the bank transfer, cheque and bond dialogs, read and
// written without a window. The payment entry hands a payment over through
// the data module's working fields (CurrentFlatId, ChequeBondLink = the
// payment's SIRA, PaymentDateText, PaymentKindName, FlatFirstName,
// FlatLastName, TransferAmount, BankReceiptNo, MovementDirection); these
// routines find the payment's own row, or make one with the defaults, and
// post and delete it durably (commit retaining). Every routine that touches
// the database throws db::DbError with the engine's message.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class Tdm;

namespace instruments {

// The currency list of the amount fields: "TL", "$", "€", "GBP".
QStringList currencies();
// "İşlem Tipi" of a transfer: "Havale", "Eft", "Kredi Kartı", "Mail Order", "".
QStringList transferKinds();
// The drawee banks offered for a cheque, in their order and spelling.
QStringList chequeBanks();

// Column widths the editors hold to.
namespace width {
constexpr int bankNo = 20, branch = 80, account = 80, receipt = 30, transferKind = 80;
constexpr int place = 120, paperNo = 30, chequeBank = 80, guarantor = 80, guarantorId = 40, taxOffice = 80,
              taxNo = 40;
}  // namespace width

// A bank movement (BANKAHAREKET) of a payment.
struct Transfer {
  qint64 sira = 0;   // 0 while it is not stored
  QDate date;        // ODETAR
  QString name;      // ADSOYAD
  QString kind;      // ISLEMAD
  QString paymentName;  // ACIKLAMA
  QString bank;      // BANKANO
  QString branch;    // SUBE
  QString account;   // HESAPNO
  QString receipt;   // DEKONT
  double amount = 0; // BORCTUTAR
  QString currency;  // PARABIRIMI
};

// The payment's movement: the one that carries the payment's key (BAG),
// else an older one of the flat on the payment's date that carries no key
// yet (saving stamps it); otherwise a new one with the defaults: the owner's
// name, "Havale", "Giriş", the payment kind's name, the receipt number, the
// handed amount, "TL". A payment date that is not a date finds no older one
// and leaves the new row's date empty.
Transfer loadTransfer(Tdm& module);
// The key of a payment's movement, found as loadTransfer finds it: the one of
// the flat that carries the payment's key, else (when the payment's date is
// known) an older one of the flat on that date that carries no key yet.
std::optional<qint64> paymentMovement(Tdm& module, qint64 flatId, qint64 paymentKey, const std::optional<QDate>& date);
// Posts the movement (a new one gets the largest SIRA + 1, read just before
// the insert) with the payment's flat, key and "Giriş", and commits retaining.
void saveTransfer(Tdm& module, Transfer& transfer);
// Deletes a stored movement and commits retaining.
void deleteTransfer(Tdm& module, qint64 sira);

enum class PaperKind { Cheque, Bond };
// "Çek İşlemi" or "Senet İşlemi".
QString paperOperation(PaperKind kind);

// A cheque or a bond (CEKSENET) of a payment.
struct Paper {
  PaperKind kind = PaperKind::Cheque;
  qint64 sira = 0;       // 0 while it is not stored
  QDate date;            // TARIHI: drawing date of a cheque, due date of a bond
  QDate issued;          // DUZENLENMETARIHI (bonds)
  QString name;          // ADSOYAD
  QString direction;     // ISLEMTIPI
  QString paymentName;   // ODEMEAD
  QString number;        // CEKSENETNO
  QString place;         // YERI (cheques)
  QString bank;          // BANKANO (cheques): the drawee bank's name
  QString branch;        // SUBE (cheques)
  QString account;       // HESAPNO (cheques)
  QString guarantor;     // KEFILADSOYAD (bonds)
  QString guarantorId;   // KEFILTCKIMLIK (bonds)
  QString taxOffice;     // VERGIDAIRESI (bonds)
  QString taxNo;         // VERGINO (bonds)
  double amount = 0;     // TUTAR
  QString currency;      // BIRIMI
};

// The payment's cheque or bond: the first row of the flat of that kind
// whose BAG is the payment's key; otherwise a new one with the defaults
// (the payment's date, the owner's name, MovementDirection, the payment
// kind's name, the handed amount, "TL").
Paper loadPaper(Tdm& module, PaperKind kind);
// Posts the row (a new one gets the largest SIRA + 1) and commits retaining.
void savePaper(Tdm& module, Paper& paper);
// Deletes a stored row and commits retaining.
void deletePaper(Tdm& module, qint64 sira);

}  // namespace instruments
