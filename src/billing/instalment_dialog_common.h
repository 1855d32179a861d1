#pragma once
// Pieces shared by the "Dağıtım Bilgileri" dialogs (Tfrmtaksit, Tfrmtaksittt,
// Tfrmtaksitt): the unbounded spin fields, the code pickers of "Ödeme Türü"
// and "Banka", the filter lists and the reading of the typed date and amount.

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace instalment {

// A spin field with no lower or upper bound (the plan fields bound nothing).
QSpinBox* unboundedSpin(int value, QWidget* parent);

// `edit` with `button` to its right, as one form row.
QWidget* withButton(QLineEdit* edit, QToolButton* button, QWidget* parent);

// The fixed lists: methods of payment ("Nakit" first) and currencies ("TL"
// first).
void fillMethodAndCurrency(QComboBox* method, QComboBox* currency);

// Fills the drop-down lists "Grubu" (KURAGRUPTANIM.KURAAD), "Blok"
// (GRUPTANIM.GRUPAD) and "Tipi" (CARIGRUP.GRUP_ADI), each led by an empty
// entry. A database error is shown in a box; the lists stay as far as read.
void fillFilterLists(QComboBox* group, QComboBox* block, QComboBox* type, QWidget* parent);

// Offers the rows of `sql` (code, caption) in a list; a pick puts the code
// into `into` and the focus on `next`. False when nothing was picked or the
// rows could not be read (the error is shown).
bool pickCode(const QString& sql, const QString& title, QLineEdit* into, QWidget* next, QWidget* parent);
// "Ödeme Türü": TURTANIM (TURAD, ACIKLAMA) in TURAD order.
bool pickPaymentKind(QLineEdit* into, QWidget* next, QWidget* parent);
// "Banka": BANKA (BANKANO, BANKAAD).
bool pickBank(QLineEdit* into, QWidget* next, QWidget* parent);

// The typed first date (invalid when left empty) and amount of each row as
// fixed point (value × 10,000, halves to even; 0 when left empty).
struct TypedPlan {
  QDate start;
  qint64 amount = 0;
};
// Reads the typed texts; a date or amount that cannot be read is refused with
// its message, the focus goes to its field and nothing is returned.
std::optional<TypedPlan> readTypedPlan(QLineEdit* startDate, QLineEdit* amount, QWidget* parent);

// The amount of each row as TransferAmount holds it: × 10,000 rounded to the
// nearest whole number, halves to even.
qint64 planAmount(double amount);

}  // namespace instalment
