/*
 * Collects the terms of an instalment plan and leaves them in fields of the shared data module dm,
 * without writing an instalment row itself. The constructor builds the form and loads three lists
 * from the database, and the "..." buttons put a code picked from a query into their field.
 * "Dağıt" first parses the date and the amount, then copies every field to dm and accepts the
 * dialog. "Kapat" rejects it, so dm keeps the values it had before.
 */
#include "core/unttaksit.h"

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
#include <climits>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/choicedialog.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace {

QSpinBox* unboundedSpin(int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(INT_MIN, INT_MAX);  // the plan fields bound nothing
  // The range has to be set first: a spin box starts with 0 to 99 and clamps setValue to the range
  // in force, so 150 would end up as 99.
  s->setValue(value);
  return s;
}

// Adding the two widgets to the layout makes w their parent, whichever parent they were created
// with. The form must therefore receive w and not the line edit.
QWidget* withButton(QLineEdit* edit, QToolButton* button, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(edit, 1);
  row->addWidget(button);
  return w;
}

}  // namespace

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
  currency_->addItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
  method_->addItems({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"),
                     QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı")});
  // Editable, so a text that is in none of the lists can be typed as well; currentText() returns
  // it just like a listed one.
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
  // A failed query shows a message but does not stop the constructor, so the dialog still opens.
  fillLists();
}

void Tfrmtaksit::fillLists() {
  const std::pair<QComboBox*, const char*> lists[] = {
      {group_, "SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"},
      {block_, "SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"},
      {type_, "SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"},
  };
  // One try block covers all three lists. If the second query fails, the group list is complete,
  // the block list may be partly filled and the type list stays empty, without even its blank
  // entry.
  try {
    for (const auto& [box, sql] : lists) {
      db::Query q(dm->database, dm->Tr1, QString::fromLatin1(sql));
      q.execute();
      // The blank entry goes in first because the first item added to an empty combo box becomes
      // the current one. Each of these fields thus starts as empty text until the user chooses
      // something.
      box->addItem(QString());
      while (q.next()) box->addItem(q.value(0).toString());
      q.close();
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Returns true only if a code was written into the field. The query's first column is the code
// that is stored, the second is only shown: a row (7, Main) is listed as "7 - Main" and puts "7"
// into the field. After a choice the focus moves on to next; a cancelled choice or a database
// error changes neither text nor focus.
bool Tfrmtaksit::pick(const QString& sql, const QString& title, QLineEdit* into, QWidget* next) {
  QStringList codes, items;
  try {
    db::Query q(dm->database, dm->Tr1, sql);
    q.execute();
    // codes and items grow together, one entry each per row, so a position chosen in items is also
    // the position of its code.
    while (q.next()) {
      codes << q.value(0).toString();
      items << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    }
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
  // indexOf gives -1 when the field is empty or holds a text that is no listed code.
  const auto chosen = ui::chooseFromList(title, title, items, int(codes.indexOf(into->text())), this);
  // The bounds are tested because codes.at() requires a valid index.
  if (!chosen || *chosen < 0 || *chosen >= codes.size()) return false;
  into->setText(codes.at(*chosen));
  next->setFocus();
  return true;
}

void Tfrmtaksit::pickPaymentKind() {
  pick(QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"), QStringLiteral("Ödeme Türü"), kind_,
       bank_);
}

void Tfrmtaksit::pickBank() {
  pick(QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"), QStringLiteral("Banka"), bank_, group_);
}

// Empty texts are accepted: an empty date is passed on as a null QDate and an empty amount as 0. A
// text that cannot be parsed shows a warning, puts the focus in its field and leaves the dialog
// open with dm unchanged.
void Tfrmtaksit::Office97Button1Click() {
  // The typed texts are checked before any plan field is written.
  QDate start;
  const QString dateText = startDate_->text().trimmed();
  if (!dateText.isEmpty()) {
    const auto parsed = rtl::parseDate(dateText);
    if (!parsed) {
      ui::warning(rtl::parseDateError(dateText), this);
      startDate_->setFocus();
      return;
    }
    start = *parsed;
  }
  double amount = 0;
  const QString amountText = amount_->text().trimmed();
  if (!amountText.isEmpty()) {
    const auto parsed = rtl::parseAmount(amountText);
    if (!parsed) {
      ui::warning(rtl::amountError(amountText), this);
      amount_->setFocus();
      return;
    }
    amount = *parsed;
  }
  // Both date fields take the same typed date; an empty one clears them both.
  dm->InstalmentStartDate = start;
  dm->InstalmentFirstDate = start;
  // The number of months travels in ReportKind, whatever that name suggests, and replaces the
  // value held there.
  dm->ReportKind = count_->value();
  dm->InstalmentMonthStep = months_->value();
  dm->InstalmentDayStep = days_->value();
  // The amount is kept as a whole number of ten-thousandths: 1250.5 becomes 12505000. It is
  // rounded before the cast because a double product can lie just under the whole number, and the
  // cast alone would cut it down by one.
  dm->TransferAmount = qint64(rtl::roundHalfEven(amount * 10000.0));
  dm->InstalmentCurrency = currency_->currentText();
  dm->InstalmentPaymentKind = kind_->text();
  dm->InstalmentMethod = method_->currentText();
  dm->SelectedBankNo = bank_->text();
  dm->InstalmentGroup = group_->currentText();
  dm->InstalmentBlock = block_->currentText();
  dm->InstalmentType = type_->currentText();
  dm->InstalmentAreaFilter = area_->text();
  dm->InstalmentLandFilter = land_->text();
  dm->InstalmentByLandShare = byLand_->isChecked();
  dm->InstalmentByAreaShare = byArea_->isChecked();
  dm->InstalmentDescription = description_->text();
  // Comes last, so that whoever waits for the accepted dialog finds all the fields written.
  accept();
}

void Tfrmtaksit::dxBarLargeButton2Click() { reject(); }
