/*
 * Adds the cheque's own fields to the shared PaperDialog and moves them between the editors and a
 * Paper. The constructor adds the rows to the base's form and then finishes the layout. showOwn
 * and readOwn are mirror images, so a new field has to go into both.
 */
#include "accounting/untcekislemi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace instruments;

Tfrmcekislemi::Tfrmcekislemi(QWidget* parent)
    : PaperDialog(PaperKind::Cheque, QStringLiteral("Çek İşlemi"), QStringLiteral("Keşide Tarihi"),
                  QStringLiteral("Çek Basımı"), parent),
      place_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      bank_(new QComboBox(this)),
      branch_(new QLineEdit(this)),
      account_(new QLineEdit(this)) {
  bank_->setEditable(true);
  // A bank typed by hand is used as typed but doesn't join the list.
  bank_->setInsertPolicy(QComboBox::NoInsert);
  bank_->addItems(chequeBanks());
  bank_->lineEdit()->setMaxLength(width::chequeBank);
  place_->setMaxLength(width::place);
  number_->setMaxLength(width::paperNo);
  branch_->setMaxLength(width::branch);
  account_->setMaxLength(width::account);
  form()->addRow(QStringLiteral("Keşide Yeri"), place_);
  form()->addRow(QStringLiteral("Çek No"), number_);
  form()->addRow(QStringLiteral("Banka"), bank_);
  form()->addRow(QStringLiteral("Şubesi"), branch_);
  form()->addRow(QStringLiteral("Hesap No"), account_);
  // Called last, once this dialog's rows are in the form.
  finishLayout();
}

void Tfrmcekislemi::showOwn(const Paper& p) {
  place_->setText(p.place);
  number_->setText(p.number);
  // Drops the earlier choice first, so a bank that isn't in the list doesn't leave another entry
  // selected behind its text.
  bank_->setCurrentIndex(-1);
  bank_->setEditText(p.bank);
  branch_->setText(p.branch);
  account_->setText(p.account);
}

// Copies without checking, so it can't fail; the bank is tested in missingRequired.
bool Tfrmcekislemi::readOwn(Paper& p) {
  p.place = place_->text();
  p.number = number_->text();
  p.bank = bank_->currentText();
  p.branch = branch_->text();
  p.account = account_->text();
  return true;
}

QString Tfrmcekislemi::missingRequired() const {
  return bank_->currentText().isEmpty() ? QStringLiteral("Lütfen Banka Bilgisini boş geçmeyiniz") : QString();
}

QWidget* Tfrmcekislemi::requiredField() const { return bank_; }

QWidget* Tfrmcekislemi::firstField() const { return place_; }
