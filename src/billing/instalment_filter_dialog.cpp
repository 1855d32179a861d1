/*
 * Asks for a distribution plan in which either the block or the type must be filled, and stores it
 * in the data module dm. The Filter given at construction picks that required box, and
 * requiredBox() carries the choice to the signal wiring, the floor-area total and the final check.
 * Leaving the box or picking from it refreshes the total, which is for display and is not stored.
 * The plan fields are written in one place, after every check has passed and just before the
 * dialog is accepted, so a caller should use them only after acceptance.
 */
#include "billing/instalment_filter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "billing/instalment_dialog_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

using instalment::unboundedSpin;
using instalment::withButton;

// Creates the fields, lays them out, connects the signals and fills the filter lists last. A
// database error while filling is shown from here, before the dialog itself appears.
InstalmentFilterDialog::InstalmentFilterDialog(Filter required, QWidget* parent)
    : QDialog(parent),
      required_(required),
      startDate_(new QLineEdit(this)),
      count_(unboundedSpin(1, this)),
      months_(unboundedSpin(1, this)),
      days_(unboundedSpin(0, this)),
      amount_(new QLineEdit(this)),
      currency_(new QComboBox(this)),
      kind_(new QLineEdit(this)),
      method_(new QComboBox(this)),
      bank_(new QLineEdit(this)),
      group_(new QComboBox(this)),
      block_(new QComboBox(this)),
      type_(new QComboBox(this)),
      byArea_(new QCheckBox(QStringLiteral("M2 Payına Göre Borçlandır"), this)),
      total_(new QLineEdit(this)),
      description_(new QLineEdit(this)),
      distribute_(new QPushButton(QStringLiteral("Dağıt"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)) {
  setWindowTitle(QStringLiteral("Dağıtım Bilgileri"));
  startDate_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  instalment::fillMethodAndCurrency(method_, currency_);
  // Must come before the signals are connected: a QComboBox has a line edit only while it is
  // editable, and the total listens to the one in the required box. It also lets the user type a
  // value that is not in the list.
  for (QComboBox* box : {group_, block_, type_}) box->setEditable(true);
  byArea_->setChecked(true);
  // Disabled because the figure is calculated by updateTotal() and never typed.
  total_->setEnabled(false);

  auto* kindButton = new QToolButton(this);
  kindButton->setText(QStringLiteral("..."));
  auto* bankButton = new QToolButton(this);
  bankButton->setText(QStringLiteral("..."));

  auto* amountRow = new QWidget(this);
  auto* ar = new QHBoxLayout(amountRow);
  ar->setContentsMargins(0, 0, 0, 0);
  ar->addWidget(amount_, 1);
  ar->addWidget(currency_);
  auto* stepRow = new QWidget(this);
  auto* sr = new QHBoxLayout(stepRow);
  sr->setContentsMargins(0, 0, 0, 0);
  sr->addWidget(months_);
  sr->addWidget(new QLabel(QStringLiteral("Ay"), stepRow));
  sr->addWidget(days_);
  sr->addWidget(new QLabel(QStringLiteral("Gün"), stepRow));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("İlk İşlem Tarihi"), startDate_);
  form->addRow(QStringLiteral("Ay Adedi"), count_);
  form->addRow(QStringLiteral("Ay Aralığı"), stepRow);
  form->addRow(QStringLiteral("Aylık Tutar"), amountRow);
  form->addRow(QStringLiteral("Ödeme Türü"), withButton(kind_, kindButton, this));
  form->addRow(QStringLiteral("Ödeme Tipi"), method_);
  form->addRow(QStringLiteral("Banka"), withButton(bank_, bankButton, this));
  form->addRow(QStringLiteral("Grubu"), group_);
  form->addRow(QStringLiteral("Blok"), block_);
  form->addRow(QStringLiteral("Tipi"), type_);
  form->addRow(QStringLiteral("Toplam M2"), total_);
  form->addRow(QString(), byArea_);
  form->addRow(QStringLiteral("Açıklama"), description_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(distribute_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  new ui::EnterAsTab(this);
  connect(kindButton, &QToolButton::clicked, this, &InstalmentFilterDialog::pickPaymentKind);
  connect(bankButton, &QToolButton::clicked, this, &InstalmentFilterDialog::pickBank);
  connect(distribute_, &QPushButton::clicked, this, &InstalmentFilterDialog::Office97Button1Click);
  connect(close_, &QPushButton::clicked, this, &InstalmentFilterDialog::dxBarLargeButton2Click);
  // The total follows the filter when its field is left (editingFinished
  // comes on leaving and on Enter) and when a drop-down pick is made.
  connect(requiredBox()->lineEdit(), &QLineEdit::editingFinished, this, &InstalmentFilterDialog::updateTotal);
  connect(requiredBox(), &QComboBox::activated, this, &InstalmentFilterDialog::updateTotal);
  // The test avoids a second connection when the type is itself the required box, which would run
  // the total's query twice for each pick. In block mode a pick of a type recalculates the total
  // of the current block.
  if (requiredBox() != type_) connect(type_, &QComboBox::activated, this, &InstalmentFilterDialog::updateTotal);
  // QComboBox emits activated only for a user's pick, so filling the lists does not start the
  // total's query.
  instalment::fillFilterLists(group_, block_, type_, this);
}

// Any value other than Filter::Block means the type box, and the SQL and messages below split the
// same way. A further Filter value would need a branch in each of those places.
QComboBox* InstalmentFilterDialog::requiredBox() const { return required_ == Filter::Block ? block_ : type_; }

// A successful pick moves the focus on to the bank field; cancelling leaves it where it was.
void InstalmentFilterDialog::pickPaymentKind() { instalment::pickPaymentKind(kind_, bank_, this); }

void InstalmentFilterDialog::pickBank() { instalment::pickBank(bank_, group_, this); }

// Sums KART.M2 over the flats whose block or type equals the box's text. An empty box clears the
// total without a query, and after a database error the previous total stays on display.
void InstalmentFilterDialog::updateTotal() {
  const QString value = requiredBox()->currentText();
  if (value.isEmpty()) {
    total_->clear();
    return;
  }
  // Only the column differs between the two statements; both name their parameter PKK, so one
  // setParam serves either.
  const QString sql = required_ == Filter::Block
                          ? QStringLiteral("SELECT sum(M2) TOPLAM FROM KART where GRUBU=:PKK")
                          : QStringLiteral("SELECT sum(M2) TOPLAM FROM KART where KAYDEDEN=:PKK");
  try {
    db::Query q(dm->database, dm->Tr1, sql);
    q.setParam(QStringLiteral("PKK"), value);
    q.execute();
    QString text;
    // A sum over no matching flats still returns one row, holding NULL. The NULL test leaves the
    // text empty then, so an unknown block shows a blank total instead of 0.
    if (q.next() && !q.isNull(0)) text = rtl::formatFloat(QString(), q.value(0).toDouble());
    q.close();
    total_->setText(text);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Checks the required box, then the date and amount, and stops at the first failure with the
// dialog still open and the module untouched. An empty date or amount is no failure: the plan then
// gets an invalid date or 0.
void InstalmentFilterDialog::Office97Button1Click() {
  if (requiredBox()->currentText().trimmed().isEmpty()) {
    ui::information(required_ == Filter::Block ? QStringLiteral("Lütfen blok alanını boş geçmeyiniz")
                                               : QStringLiteral("Lütfen tipi alanını boş geçmeyiniz"),
                    this);
    requiredBox()->setFocus();
    return;
  }
  // The typed texts are checked before any plan field is written.
  const auto typed = instalment::readTypedPlan(startDate_, amount_, this);
  if (!typed) return;
  // Both date fields start from the same typed date.
  dm->InstalmentStartDate = typed->start;
  dm->InstalmentFirstDate = typed->start;
  // ReportKind carries the number typed under "Ay Adedi" here, whatever its name suggests.
  dm->ReportKind = count_->value();
  dm->InstalmentMonthStep = months_->value();
  dm->InstalmentDayStep = days_->value();
  // Already in fixed point: a typed amount of 1250.5 arrives as 12505000 and must not be scaled
  // again.
  dm->TransferAmount = typed->amount;
  dm->InstalmentCurrency = currency_->currentText();
  dm->InstalmentPaymentKind = kind_->text();
  dm->InstalmentMethod = method_->currentText();
  dm->SelectedBankNo = bank_->text();
  // The three filters are stored as they stand in the boxes, spaces included; the trimming above
  // served only the test for an empty box.
  dm->InstalmentGroup = group_->currentText();
  dm->InstalmentBlock = block_->currentText();
  dm->InstalmentType = type_->currentText();
  // No land-share flag and no "M2" or "Arsa" filter is written by this dialog, so those module
  // fields keep their earlier values.
  dm->InstalmentByAreaShare = byArea_->isChecked();
  dm->InstalmentDescription = description_->text();
  accept();
}

// Closing needs no undo, since nothing typed reaches the module before "Dağıt" succeeds.
void InstalmentFilterDialog::dxBarLargeButton2Click() { reject(); }
