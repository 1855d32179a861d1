#pragma once
// A firm's balance: what the site owes it and what it has paid it. The debts
// are the firm's CARIKART rows; the payments are the site's general expense
// rows (BORC, no flat: KARTID 0) paid to the firm (ODEME "Ödendi"). Both
// name the firm by its number as text in CARINO. Every routine that touches
// the database throws db::DbError with the engine's message.

#include <QString>
#include <QtGlobal>

class Tdm;

namespace firms {

// The stored value of a paid expense row.
QString paidMark();  // "Ödendi"

// The sums of one firm, each rounded to cents; an empty amount counts as 0.
struct FirmBalance {
  double debt = 0;       // Σ CARIKART.TUTAR
  double paid = 0;       // Σ TUTAR of the paid expense rows
  double remaining = 0;  // debt − paid
};
FirmBalance balanceOf(Tdm& module, qint64 firmKey);

// An amount as the firm card's panels show it: "1.234,5 TL".
QString panelAmount(double value);

// The rows that name the firm: its debts and its expense rows (paid or not).
struct FirmUse {
  qint64 debts = 0;
  qint64 payments = 0;
};
FirmUse usesOf(Tdm& module, qint64 firmKey);

// Why the firm cannot be deleted, with the counts ("Bu firmaya ait 3 borç ve
// 2 ödeme kaydı var; firma silinemez."); empty when nothing names it. A firm
// deleted while rows still name it would hand them to the next firm, which
// takes the same number.
QString deleteRefusal(Tdm& module, qint64 firmKey);

}  // namespace firms
