#pragma once
// "Banka İşlemi": the bank movement of a payment paid by bank. Opened
// modally by the payment entry with the payment in the working fields; it
// shows the payment's movement (or a new one) and, on a successful "Kaydet",
// stores it and hands the amount (TransferAmount, × 10,000) and "Dekont No"
// (BankReceiptNo) back. "Sil" deletes the movement and hands nothing back.

#include "accounting/bank_instruments.h"
#include "accounting/instrument_dialog.h"

class Tfrmbankaislemi : public InstrumentDialog {
  Q_OBJECT
 public:
  explicit Tfrmbankaislemi(QWidget* parent = nullptr);

  QComboBox* kindBox() const { return kind_; }        // "İşlem Tipi"
  QLineEdit* paymentNameEdit() const { return paymentName_; }  // "Ödeme Adı", read-only
  QComboBox* bankBox() const { return bank_; }        // "Banka": BANKA.BANKANO as item data
  QLineEdit* branchEdit() const { return branch_; }   // "Şubesi"
  QLineEdit* accountEdit() const { return account_; } // "Hesap No"
  QLineEdit* receiptEdit() const { return receipt_; } // "Dekont No"

  void FormShow();
  void KaydetClick();
  void SilClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillBanks();
  void showTransfer();

  QComboBox* kind_;
  QLineEdit* paymentName_;
  QComboBox* bank_;
  QLineEdit* branch_;
  QLineEdit* account_;
  QLineEdit* receipt_;
  instruments::Transfer transfer_;
  bool shown_ = false;
};
