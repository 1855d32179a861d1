#pragma once
// "Çek İşlemi": the cheque received with a payment. Opened modally by the
// payment entry with the payment in the working fields (ChequeBondLink is
// the payment's key); a successful "Kaydet" stores the cheque and hands the
// amount back in TransferAmount (× 10,000).

#include "accounting/paper_dialog.h"

class Tfrmcekislemi : public PaperDialog {
  Q_OBJECT
 public:
  explicit Tfrmcekislemi(QWidget* parent = nullptr);

  QLineEdit* placeEdit() const { return place_; }     // "Keşide Yeri"
  QLineEdit* numberEdit() const { return number_; }   // "Çek No"
  QComboBox* bankBox() const { return bank_; }        // "Banka": a bank name, typed or chosen
  QLineEdit* branchEdit() const { return branch_; }   // "Şubesi"
  QLineEdit* accountEdit() const { return account_; } // "Hesap No"

 protected:
  void showOwn(const instruments::Paper& paper) override;
  bool readOwn(instruments::Paper& paper) override;
  QString missingRequired() const override;
  QWidget* requiredField() const override;
  QWidget* firstField() const override;

 private:
  QLineEdit* place_;
  QLineEdit* number_;
  QComboBox* bank_;
  QLineEdit* branch_;
  QLineEdit* account_;
};
