/*
 * Provides the common part of a dialog for one instrument: date, name, row number, amount with
 * currency, and four buttons. The constructor creates the fields and starts the form, and
 * finishLayout() closes it with the amount and the buttons, so it must be called once, after any
 * further rows have been added to form_. showAmount() and readAmount() share the shown text and
 * its exact value, so that an untouched amount comes back unrounded.
 */
#include "accounting/instrument_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/bank_instruments.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

InstrumentDialog::InstrumentDialog(const QString& caption, const QString& dateCaption, const QString& printCaption,
                                   QWidget* parent)
    : QDialog(parent),
      date_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      rowNo_(new QLineEdit(this)),
      amount_(new QLineEdit(this)),
      currency_(new QComboBox(this)),
      save_(new QPushButton(QStringLiteral("Kaydet"), this)),
      print_(new QPushButton(printCaption, this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)),
      delete_(new QPushButton(QStringLiteral("Sil"), this)),
      form_(new QFormLayout) {
  setWindowTitle(caption);
  date_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  name_->setReadOnly(true);
  rowNo_->setReadOnly(true);
  currency_->addItems(instruments::currencies());
  // Without this a QPushButton in a dialog reacts to Enter, which EnterAsTab uses here to move to
  // the next field.
  for (QPushButton* b : {save_, print_, cancel_, delete_}) b->setAutoDefault(false);
  form_->addRow(dateCaption, date_);
  auto* nameRow = new QWidget(this);
  auto* nr = new QHBoxLayout(nameRow);
  nr->setContentsMargins(0, 0, 0, 0);
  nr->addWidget(name_, 1);
  nr->addWidget(rowNo_);
  rowNo_->setMaximumWidth(80);
  form_->addRow(QString(), nameRow);
  new ui::EnterAsTab(this);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// form_ has no parent until addLayout() below hands it to the dialog's layout.
void InstrumentDialog::finishLayout() {
  auto* amountRow = new QWidget(this);
  auto* ar = new QHBoxLayout(amountRow);
  ar->setContentsMargins(0, 0, 0, 0);
  ar->addWidget(amount_, 1);
  ar->addWidget(currency_);
  form_->addRow(QStringLiteral("Tutar"), amountRow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {save_, print_, cancel_, delete_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addLayout(buttons);
}

// Keeps the exact value beside its text: 12.34567 is displayed with four decimals, yet
// readAmount() returns 12.34567 as long as the text is unchanged.
void InstrumentDialog::showAmount(double amount, const QString& currency) {
  shownAmount_ = amount;
  // Up to four decimals: an amount handed as value × 10,000 shows whole.
  shownAmountText_ = rtl::formatFloat(QStringLiteral(",0.00##"), amount);
  amount_->setText(shownAmountText_);
  const int at = currency_->findText(currency);
  if (at >= 0) {
    currency_->setCurrentIndex(at);
  } else if (!currency.isEmpty()) {
    // A currency missing from the list is added to it, so the stored one is shown instead of
    // another. An empty currency leaves the selection as it was.
    currency_->addItem(currency);
    currency_->setCurrentIndex(currency_->count() - 1);
  }
}

void InstrumentDialog::showRowNo(qint64 sira) { rowNo_->setText(sira == 0 ? QString() : rtl::keyText(sira)); }

// Has three outcomes: a valid date, an invalid QDate for a permitted empty field, and nullopt
// after a warning. Callers must test the optional first and then isValid().
std::optional<QDate> InstrumentDialog::readDate(QLineEdit* edit, bool allowEmpty) {
  const QString text = edit->text().trimmed();
  if (text.isEmpty() && allowEmpty) return QDate();
  const auto parsed = rtl::parseDate(text);
  if (!parsed) {
    ui::warning(rtl::parseDateError(text), this);
    edit->setFocus();
    return std::nullopt;
  }
  return parsed;
}

std::optional<double> InstrumentDialog::readAmount() {
  const QString text = amount_->text().trimmed();
  if (text == shownAmountText_) return shownAmount_;
  // A cleared field counts as zero, not as an error; nullopt is returned only for text that cannot
  // be read, after the warning has been shown.
  if (text.isEmpty()) return 0.0;
  const auto parsed = rtl::parseAmount(text);
  if (!parsed) {
    ui::warning(rtl::amountError(text), this);
    amount_->setFocus();
    return std::nullopt;
  }
  return parsed;
}

// Falls back to the text handed in when there is no valid date, so what was received stays
// visible.
QString InstrumentDialog::dateShown(const QDate& date, const QString& handed) {
  return date.isValid() ? rtl::dateText(date) : handed;
}
