#pragma once
// "Mizan Cetveli": the accrual ledger summed per payment kind. "Filtrele"
// lists the flats' lines in the grid, "Mizan Cetveli Rapor" prints the same
// fields over every line (the site's own too) as "MİZAN CETVELİ", "Hepsi"
// lists every line without a field or an order. A field that cannot be used
// as typed (an impossible date, a code bound that is no whole number) gets a
// message and nothing runs. The code lists offer the payment kinds' codes,
// the name list their names, both read on opening.

#include "accounting/trial_balance.h"
#include "core/search_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfrmmizancetveli : public SearchScreen {
  Q_OBJECT
 public:
  explicit Tfrmmizancetveli(QWidget* parent = nullptr);
  ~Tfrmmizancetveli() override;

  QLineEdit* dateFromEdit() const { return dateFrom_; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dateTo_; }
  QComboBox* codeFromBox() const { return codeFrom_; }  // "Hesap Kodu"
  QComboBox* codeToBox() const { return codeTo_; }
  QComboBox* nameBox() const { return name_; }  // "Hesap Adı"
  QRadioButton* byCodeButton() const { return byCode_; }  // "Hesap Koduna Göre Sırala"
  QRadioButton* byNameButton() const { return byName_; }  // "Hesap Adına Göre Sırala"
  QPushButton* filterButton() const { return filter_; }
  QPushButton* reportButton() const { return report_; }
  QPushButton* allButton() const { return all_; }
  QPushButton* exitButton() const { return exit_; }

  // The fields as they are now.
  trialbalance::Filter filter() const;

  void FormShow() override;  // the lists, the order by code
  void FiltreleClick();
  void MizanCetveliRaporClick();
  void HepsiClick();

 private:
  void fillLists();
  // False, with the message shown and the field focused, when a field cannot be used.
  bool checkFields();

  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QComboBox* codeFrom_;
  QComboBox* codeTo_;
  QComboBox* name_;
  QRadioButton* byCode_;
  QRadioButton* byName_;
  QPushButton* filter_;
  QPushButton* report_;
  QPushButton* all_;
  QPushButton* exit_;
};
