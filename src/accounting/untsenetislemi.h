#pragma once
// "Senet İşlemi": the promissory note received with a payment. Opened
// modally by the payment entry with the payment in the working fields
// (ChequeBondLink is the payment's key); a successful "Kaydet" stores the
// note and hands the amount back in TransferAmount (× 10,000).

#include "accounting/paper_dialog.h"

class Tfrmsenetislemi : public PaperDialog {
  Q_OBJECT
 public:
  explicit Tfrmsenetislemi(QWidget* parent = nullptr);

  QLineEdit* issuedEdit() const { return issued_; }          // "Düzenlenme Tarihi"
  QLineEdit* numberEdit() const { return number_; }          // "Senet No"
  QLineEdit* guarantorEdit() const { return guarantor_; }    // "Kefil Ad Soyad"
  QLineEdit* guarantorIdEdit() const { return guarantorId_; }  // "Kefil TC Kimlik No"
  QLineEdit* taxOfficeEdit() const { return taxOffice_; }    // "Kefil Vergi Dairesi"
  QLineEdit* taxNoEdit() const { return taxNo_; }            // "Vergi No"

 protected:
  void showOwn(const instruments::Paper& paper) override;
  bool readOwn(instruments::Paper& paper) override;
  QString missingRequired() const override;
  QWidget* requiredField() const override;
  QWidget* firstField() const override;

 private:
  QLineEdit* issued_;
  QLineEdit* number_;
  QLineEdit* guarantor_;
  QLineEdit* guarantorId_;
  QLineEdit* taxOffice_;
  QLineEdit* taxNo_;
};
