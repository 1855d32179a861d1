/*
 * Asks for the values from which a month's meter list is made. The block and group lists are
 * filled from the database when the dialog is built, and the meter kind can be typed or picked in
 * a pop-up. The create button first checks the dates and the price, then writes all six values to
 * the shared data module and accepts. The caller therefore has to look at the dialog's result
 * before it uses those fields, as a rejected dialog leaves them as they were.
 */
#include "billing/untayliksayacolustur.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/meter_reports.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

namespace {

// The column widths the values are compared with in the staging rows.
constexpr int kKindWidth = 40;

// The empty first entry lets the user choose no block or group, and it is what the box shows after
// filling. A db::DbError passes to the caller.
void fillFrom(QComboBox* box, const QString& sql) {
  box->clear();
  box->addItem(QString());
  db::Query q(dm->database, dm->Tr1, sql);
  q.execute();
  while (q.next()) box->addItem(q.text(0));
  q.close();
}

}  // namespace

Tfrmayliksayacolustur::Tfrmayliksayacolustur(QWidget* parent)
    : QDialog(parent),
      readingDate_(new QLineEdit(this)),
      dueDate_(new QLineEdit(this)),
      block_(new QComboBox(this)),
      group_(new QComboBox(this)),
      kind_(new QLineEdit(this)),
      price_(new QLineEdit(this)),
      create_(new QPushButton(QStringLiteral("Aylık Sayaç Listesi Oluştur"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(QStringLiteral("Aylık Sayaç Oluştur"));
  for (QLineEdit* e : {readingDate_, dueDate_}) e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  readingDate_->setText(rtl::dateText(ui::today()));
  // Text that is not in the list may be typed; it is handed on without being compared with the
  // entries.
  for (QComboBox* box : {block_, group_}) box->setEditable(true);
  kind_->setMaxLength(kKindWidth);

  auto* kindButton = new QToolButton(this);
  kindButton->setText(QStringLiteral("..."));
  auto* kindRow = new QWidget(this);
  auto* kr = new QHBoxLayout(kindRow);
  kr->setContentsMargins(0, 0, 0, 0);
  kr->addWidget(kind_, 1);
  kr->addWidget(kindButton);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("İşlem Tarihi"), readingDate_);
  form->addRow(QStringLiteral("Son Ödeme Tarihi"), dueDate_);
  form->addRow(QStringLiteral("Bloğu"), block_);
  form->addRow(QStringLiteral("Grubu"), group_);
  form->addRow(QStringLiteral("Sayaç Türü"), kindRow);
  form->addRow(QStringLiteral("Birim Fiyatı"), price_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(create_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Buttons in a QDialog are auto-default at first, so Enter in a field would press one of them;
  // switched off, Enter is left to EnterAsTab.
  for (QPushButton* b : {create_, cancel_}) b->setAutoDefault(false);

  new ui::EnterAsTab(this);
  connect(kindButton, &QToolButton::clicked, this, &Tfrmayliksayacolustur::pickKind);
  connect(create_, &QPushButton::clicked, this, &Tfrmayliksayacolustur::RzBitBtn1Click);
  connect(cancel_, &QPushButton::clicked, this, &Tfrmayliksayacolustur::RzBitBtn2Click);
  fillLists();
}

void Tfrmayliksayacolustur::fillLists() {
  // One try covers both lists: when the groups fail, the blocks are not read and their box stays
  // without entries, though text can still be typed in both.
  try {
    fillFrom(group_, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    fillFrom(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmayliksayacolustur::pickKind() {
  const std::optional<QVariant> code = ui::pickFromLookup(meterreports::meterKindLookup(), kind_->text(), {}, kind_);
  // Without a pick, the kind and the focus stay as they are.
  if (code) dxsayacturDblClick(code->toString());
}

void Tfrmayliksayacolustur::dxsayacturDblClick(const QString& code) {
  // A code of 45 characters keeps its first 40, the width of the staging column it is compared
  // with.
  kind_->setText(code.left(kKindWidth));
  price_->setFocus();
}

void Tfrmayliksayacolustur::RzBitBtn1Click() {
  // Every typed value is read before any field is written.
  for (QLineEdit* e : {readingDate_, dueDate_}) {
    const QString text = e->text().trimmed();
    // An empty date is allowed and is stored as empty text; only a typed one has to be readable.
    if (!text.isEmpty() && !rtl::parseDate(text)) {
      ui::warning(rtl::parseDateError(text), this);
      e->setFocus();
      return;
    }
  }
  // An empty price counts as 0, so the module cannot tell it from a typed 0.
  double price = 0;
  const QString priceText = price_->text().trimmed();
  if (!priceText.isEmpty()) {
    const std::optional<double> typed = rtl::parseAmount(priceText);
    if (!typed) {
      ui::warning(rtl::amountError(priceText), this);
      price_->setFocus();
      return;
    }
    price = *typed;
  }
  // The dates are handed over as trimmed text; parsing them above was only a check. Block and
  // group go over exactly as they stand in their boxes, surrounding blanks included.
  dm->MeterReadingDate = readingDate_->text().trimmed();
  dm->MeterBlock = block_->currentText();
  dm->MeterKind = kind_->text().trimmed();
  dm->MeterUnitPrice = price;
  dm->MeterDueDate = dueDate_->text().trimmed();
  dm->MeterGroup = group_->currentText();
  accept();
}

void Tfrmayliksayacolustur::RzBitBtn2Click() { reject(); }
