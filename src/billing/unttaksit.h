#pragma once
// "Dağıtım Bilgileri": the distribution dialog that collects an instalment
// plan (first date, count, month and day steps, amount of each row, its
// currency, payment kind, method, bank, filters, description) into the
// InstalmentPlan working fields of the data module. "Dağıt" writes them and
// closes; "Kapat" closes and writes nothing. The caller then writes the series
// (instalment_plan.h).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tfrmtaksit : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmtaksit(QWidget* parent = nullptr);

  QLineEdit* startDateEdit() const { return startDate_; }  // "İlk İşlem Tarihi"
  QSpinBox* countSpin() const { return count_; }           // "Ay Adedi"
  QSpinBox* monthSpin() const { return months_; }          // "Ay"
  QSpinBox* daySpin() const { return days_; }              // "Gün"
  QLineEdit* amountEdit() const { return amount_; }        // "Aylık Tutar"
  QComboBox* currencyBox() const { return currency_; }
  QLineEdit* paymentKindEdit() const { return kind_; }     // "Ödeme Türü"
  QComboBox* methodBox() const { return method_; }         // "Ödeme Tipi"
  QLineEdit* bankEdit() const { return bank_; }            // "Banka"
  QComboBox* groupBox() const { return group_; }           // "Grubu"
  QComboBox* blockBox() const { return block_; }           // "Blok"
  QComboBox* typeBox() const { return type_; }             // "Tipi"
  QLineEdit* areaEdit() const { return area_; }            // "M2"
  QLineEdit* landEdit() const { return land_; }            // "Arsa"
  QCheckBox* landShareBox() const { return byLand_; }
  QCheckBox* areaShareBox() const { return byArea_; }
  QLineEdit* descriptionEdit() const { return description_; }  // "Açıklama"
  QPushButton* distributeButton() const { return distribute_; }
  QPushButton* closeButton() const { return close_; }

  // "Ödeme Türü": the kinds (TURAD, ACIKLAMA) to pick from; a pick puts the
  // code into the field and the focus on "Banka".
  void pickPaymentKind();
  // "Banka": the bank accounts (BANKANO, BANKAAD); the focus moves to "Grubu".
  void pickBank();

  void Office97Button1Click();   // "Dağıt"
  void dxBarLargeButton2Click(); // "Kapat"

 private:
  void fillLists();

  QLineEdit* startDate_;
  QSpinBox* count_;
  QSpinBox* months_;
  QSpinBox* days_;
  QLineEdit* amount_;
  QComboBox* currency_;
  QLineEdit* kind_;
  QComboBox* method_;
  QLineEdit* bank_;
  QComboBox* group_;
  QComboBox* block_;
  QComboBox* type_;
  QLineEdit* area_;
  QLineEdit* land_;
  QCheckBox* byLand_;
  QCheckBox* byArea_;
  QLineEdit* description_;
  QPushButton* distribute_;
  QPushButton* close_;
};
