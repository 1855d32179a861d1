/*
 * Collects the plan of a payment series and leaves it in fields of the shared dm; it writes no
 * payment itself. The distribute button checks the typed date and amount, copies every input to dm
 * and accepts, while the close button rejects without touching the plan. The caller therefore has
 * to look at the dialog's result before it reads those fields. Lists, pickers and the reading of
 * typed text come from the instalment helpers.
 */
#include "billing/unttaksit.h"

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
#include "platform/ui/enterastab.h"

using instalment::unboundedSpin;
using instalment::withButton;

// Count and month step start at 1 and the day step at 0, which describes a single payment or, with
// a higher count, a monthly series.
Tfrmtaksit::Tfrmtaksit(QWidget* parent)
    : QDialog(parent),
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
      area_(new QLineEdit(this)),
      land_(new QLineEdit(this)),
      byLand_(new QCheckBox(QStringLiteral("Arsa Payına Göre Borçlandır"), this)),
      byArea_(new QCheckBox(QStringLiteral("M2 Payına Göre Borçlandır"), this)),
      description_(new QLineEdit(this)),
      distribute_(new QPushButton(QStringLiteral("Dağıt"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)) {
  setWindowTitle(QStringLiteral("Dağıtım Bilgileri"));
  startDate_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  instalment::fillMethodAndCurrency(method_, currency_);
  // The three filters accept typed text as well as a listed entry, which is why the code below
  // reads currentText and not an index.
  for (QComboBox* box : {group_, block_, type_}) box->setEditable(true);
  byArea_->setChecked(false);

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
  form->addRow(QStringLiteral("M2"), area_);
  form->addRow(QStringLiteral("Arsa"), land_);
  form->addRow(QString(), byLand_);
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
  connect(kindButton, &QToolButton::clicked, this, &Tfrmtaksit::pickPaymentKind);
  connect(bankButton, &QToolButton::clicked, this, &Tfrmtaksit::pickBank);
  connect(distribute_, &QPushButton::clicked, this, &Tfrmtaksit::Office97Button1Click);
  connect(close_, &QPushButton::clicked, this, &Tfrmtaksit::dxBarLargeButton2Click);
  // Comes last, when the three boxes it fills exist and can take entries; the dialog is also the
  // parent for whatever the helper shows.
  fillLists();
}

void Tfrmtaksit::fillLists() { instalment::fillFilterLists(group_, block_, type_, this); }

// The bank field is passed along with the kind field, so the helper has both at hand.
void Tfrmtaksit::pickPaymentKind() { instalment::pickPaymentKind(kind_, bank_, this); }

void Tfrmtaksit::pickBank() { instalment::pickBank(bank_, group_, this); }

// Works as all or nothing: either the whole plan is written and the dialog closes, or nothing is
// written and it stays open for correction.
void Tfrmtaksit::Office97Button1Click() {
  // The typed texts are checked before any plan field is written.
  const auto typed = instalment::readTypedPlan(startDate_, amount_, this);
  // An empty result means the date or the amount could not be read. The fields in dm then still
  // hold what they held before.
  if (!typed) return;
  const QDate start = typed->start;
  dm->InstalmentStartDate = start;
  dm->InstalmentFirstDate = start;
  // ReportKind carries the number of payments here, while the payment screen uses the same field
  // for the kind of receipt. Its value is only good until the next user sets it, so it has to be
  // read soon after the dialog closes.
  dm->ReportKind = count_->value();
  dm->InstalmentMonthStep = months_->value();
  // A count of 6 with a step of 1 month and 0 days is left as ReportKind 6, InstalmentMonthStep 1
  // and InstalmentDayStep 0.
  dm->InstalmentDayStep = days_->value();
  dm->TransferAmount = typed->amount;
  dm->InstalmentCurrency = currency_->currentText();
  dm->InstalmentPaymentKind = kind_->text();
  dm->InstalmentMethod = method_->currentText();
  // An untouched field is passed on as empty text; the payment screen turns that into NULL when it
  // inserts.
  dm->SelectedBankNo = bank_->text();
  dm->InstalmentGroup = group_->currentText();
  dm->InstalmentBlock = block_->currentText();
  dm->InstalmentType = type_->currentText();
  dm->InstalmentAreaFilter = area_->text();
  dm->InstalmentLandFilter = land_->text();
  dm->InstalmentByLandShare = byLand_->isChecked();
  dm->InstalmentByAreaShare = byArea_->isChecked();
  dm->InstalmentDescription = description_->text();
  // Must stay last: accepting ends the dialog's modal run, and the caller takes the fields as
  // complete from then on.
  accept();
}

// Leaves the fields in dm as an earlier plan may have set them, so only the rejected result tells
// the caller that there is no new plan.
void Tfrmtaksit::dxBarLargeButton2Click() { reject(); }
