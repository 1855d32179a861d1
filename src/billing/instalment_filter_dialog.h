#pragma once
// "Dağıtım Bilgileri" of bulk charging by block (Tfrmtaksittt) and by type
// (Tfrmtaksitt): the plan of the distribution dialog without the "M2" and
// "Arsa" filters and the land-share box, with one required filter ("Blok" or
// "Tipi") and a read-only total of the floor areas (KART.M2) of the flats the
// filter chooses. "Dağıt" refuses an empty required filter with its message
// and writes nothing; otherwise it writes the plan fields (InstalmentAreaFilter,
// InstalmentLandFilter and InstalmentByLandShare are left as they are) and
// closes. "Kapat" closes and writes nothing.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class InstalmentFilterDialog : public QDialog {
  Q_OBJECT
 public:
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
  QCheckBox* areaShareBox() const { return byArea_; }
  QLineEdit* totalEdit() const { return total_; }          // sum of KART.M2, read-only
  QLineEdit* descriptionEdit() const { return description_; }  // "Açıklama"
  QPushButton* distributeButton() const { return distribute_; }
  QPushButton* closeButton() const { return close_; }

  // The required filter of this dialog ("Blok" or "Tipi").
  QComboBox* requiredBox() const;

  void pickPaymentKind();  // "Ödeme Türü"; the focus moves to "Banka"
  void pickBank();         // "Banka"; the focus moves to "Grubu"
  // Shows the floor-area total of the flats of the required filter's value;
  // empty when the filter is empty or no flat has an area.
  void updateTotal();

  void Office97Button1Click();    // "Dağıt"
  void dxBarLargeButton2Click();  // "Kapat"

 protected:
  enum class Filter { Block, Type };
  explicit InstalmentFilterDialog(Filter required, QWidget* parent);

 private:
  Filter required_;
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
  QCheckBox* byArea_;
  QLineEdit* total_;
  QLineEdit* description_;
  QPushButton* distribute_;
  QPushButton* close_;
};
