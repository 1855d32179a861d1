#pragma once
// "Çek Senet Arama Ekranı": every cheque and bond row with its flat. The
// filters narrow the list on "Filtrele", "Hepsi" lists every row, both in
// the order chosen under "Sırala". A filter that cannot be used as typed (an
// impossible date, a door number or an amount that is no number) gets a
// message and leaves the list as it was. "Raporlar" and "Sms Gönder" are
// shown but not offered yet.

#include "accounting/ceksenet_search_query.h"
#include "core/search_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmceksenetarama : public SearchScreen {
  Q_OBJECT
 public:
  explicit Tfrmceksenetarama(QWidget* parent = nullptr);
  ~Tfrmceksenetarama() override;

  QLineEdit* dateFromEdit() const { return dateFrom_; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dateTo_; }
  QLineEdit* doorFromEdit() const { return doorFrom_; }  // "İş Yeri No"
  QLineEdit* doorToEdit() const { return doorTo_; }
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QComboBox* blockBox() const { return block_; }           // "Konumu"
  QComboBox* groupBox() const { return group_; }           // "Grubu"
  QComboBox* kindBox() const { return kind_; }             // "İşlem"
  QComboBox* comparisonBox() const { return comparison_; }  // "Fiyat" operator
  QLineEdit* amountEdit() const { return amount_; }         // "Fiyat" amount
  QLineEdit* numberEdit() const { return number_; }         // "Çek Senet No"
  QComboBox* orderBox() const { return order_; }            // "Sırala"
  QPushButton* filterButton() const { return filter_; }
  QPushButton* allButton() const { return all_; }
  QPushButton* reportsButton() const { return reports_; }
  QPushButton* smsButton() const { return sms_; }
  QPushButton* exitButton() const { return exit_; }

  // The filter as the fields hold it now.
  ChequeSearchFilter filter() const;

  void FormShow() override;  // the default order, every row
  void FiltreleClick();
  void HepsiClick();

 private:
  void fillBlocks();

  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QLineEdit* doorFrom_;
  QLineEdit* doorTo_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* block_;
  QComboBox* group_;
  QComboBox* kind_;
  QComboBox* comparison_;
  QLineEdit* amount_;
  QLineEdit* number_;
  QComboBox* order_;
  QPushButton* filter_;
  QPushButton* all_;
  QPushButton* reports_;
  QPushButton* sms_;
  QPushButton* exit_;
};
