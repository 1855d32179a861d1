/*
 * Edits one bank transfer in a modal dialog. The first showing fills the bank list, loads the
 * transfer into transfer_ and copies it into the fields. Saving checks the fields, stores a
 * changed copy of transfer_ and only then adopts it, writes the amount and receipt number to the
 * data module and accepts. Deleting works from the row number held in transfer_ and ends in
 * reject, so the caller sees it as a dialog left without a result.
 */
#include "accounting/untbankaislemi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

using namespace instruments;

Tfrmbankaislemi::Tfrmbankaislemi(QWidget* parent)
    : InstrumentDialog(QStringLiteral("Banka İşlemi"), QStringLiteral("İşlem Tarihi"), QStringLiteral("Çek Basımı"),
                       parent),
      kind_(new QComboBox(this)),
      paymentName_(new QLineEdit(this)),
      bank_(new QComboBox(this)),
      branch_(new QLineEdit(this)),
      account_(new QLineEdit(this)),
      receipt_(new QLineEdit(this)) {
  kind_->addItems(transferKinds());
  paymentName_->setReadOnly(true);
  branch_->setMaxLength(width::branch);
  account_->setMaxLength(width::account);
  receipt_->setMaxLength(width::receipt);
  form()->addRow(QStringLiteral("İşlem Tipi"), kind_);
  form()->addRow(QStringLiteral("Ödeme Adı"), paymentName_);
  form()->addRow(QStringLiteral("Banka"), bank_);
  form()->addRow(QStringLiteral("Şubesi"), branch_);
  form()->addRow(QStringLiteral("Hesap No"), account_);
  form()->addRow(QStringLiteral("Dekont No"), receipt_);
  finishLayout();
  // A transfer prints no cheque.
  printButton()->setEnabled(false);
  connect(saveButton(), &QPushButton::clicked, this, &Tfrmbankaislemi::KaydetClick);
  connect(deleteButton(), &QPushButton::clicked, this, &Tfrmbankaislemi::SilClick);
}

// A window gets further show events, for example when it is restored. The shown_ flag keeps those
// from loading the transfer again over what the user has typed.
void Tfrmbankaislemi::showEvent(QShowEvent* event) {
  InstrumentDialog::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void Tfrmbankaislemi::fillBanks() {
  bank_->clear();
  bank_->addItem(QString(), QString());
  db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"));
  q.execute();
  while (q.next()) {
    const QString no = q.text(0);
    // Empty item data means "no bank chosen" to KaydetClick, so a bank without a number cannot be
    // offered.
    if (no.isEmpty()) continue;
    bank_->addItem(q.text(1).isEmpty() ? no : no + QStringLiteral(" - ") + q.text(1), no);
  }
}

void Tfrmbankaislemi::FormShow() {
  shown_ = true;
  try {
    fillBanks();
    // When one of the two reads throws, transfer_ stays as it was, and after the message the
    // fields are still filled from it.
    transfer_ = loadTransfer(*dm);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  showTransfer();
  bank_->setFocus();
}

void Tfrmbankaislemi::showTransfer() {
  const Transfer& t = transfer_;
  dateEdit()->setText(dateShown(t.date, t.sira == 0 ? dm->PaymentDateText : QString()));
  nameEdit()->setText(t.name);
  showRowNo(t.sira);
  const int kind = kind_->findText(t.kind);
  // A kind the list does not know falls back to its last entry, so the box is not left without a
  // selection.
  kind_->setCurrentIndex(kind >= 0 ? kind : kind_->count() - 1);
  paymentName_->setText(t.paymentName);
  int bank = bank_->findData(t.bank);
  if (bank < 0) {
    // A movement may name an account the register no longer has.
    bank_->addItem(t.bank, t.bank);
    bank = bank_->count() - 1;
  }
  bank_->setCurrentIndex(bank);
  branch_->setText(t.branch);
  account_->setText(t.account);
  receipt_->setText(t.receipt);
  showAmount(t.amount, t.currency);
}

void Tfrmbankaislemi::KaydetClick() {
  amountEdit()->setFocus();
  const auto date = readDate(dateEdit(), false);
  if (!date) return;
  const auto amount = readAmount();
  if (!amount) return;
  // The number comes from the item data, because the visible text may also carry the name after "
  // - ".
  const QString bank = bank_->currentData().toString();
  if (bank.isEmpty()) {
    ui::warning(QStringLiteral("Lütfen Banka Bilgisini boş geçmeyiniz"), this);
    bank_->setFocus();
    return;
  }
  // Working on a copy carries over what the dialog does not edit, such as sira, and leaves
  // transfer_ untouched when the store fails.
  Transfer t = transfer_;
  t.date = *date;
  t.kind = kind_->currentText();
  t.bank = bank;
  t.branch = branch_->text();
  t.account = account_->text();
  t.receipt = receipt_->text();
  t.amount = *amount;
  t.currency = currencyBox()->currentText();
  try {
    saveTransfer(*dm, t);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  transfer_ = t;
  dm->TransferAmount = rtl::toFixed(t.amount);
  dm->BankReceiptNo = t.receipt;
  accept();
}

void Tfrmbankaislemi::SilClick() {
  if (!ui::confirm(QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"), this)) return;
  try {
    // A sira of 0 has no stored row, so the dialog then just closes.
    if (transfer_.sira != 0) deleteTransfer(*dm, transfer_.sira);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // The payment keeps its amount and receipt number.
  reject();
}
