#pragma once
// "Çek Senet Arama Ekranı": every cheque and bond row with its flat. The
// filters narrow the list on "Filtrele", "Hepsi" lists every row, both in
// the order chosen under "Sırala". A filter that cannot be used as typed (an
// impossible date, a door number or an amount that is no number) gets a
// message and leaves the list as it was. "Raporlar" and "Sms Gönder" are
// shown but not offered yet.

#include <QDialog>

#include "accounting/ceksenet_search_query.h"
#include "platform/db/dataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DbGrid;
}

class Tfrmceksenetarama : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmceksenetarama(QWidget* parent = nullptr);
  ~Tfrmceksenetarama() override;

  db::Dataset& results() { return results_; }
  ui::DbGrid* grid() const { return grid_; }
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

  void FormShow();  // the default order, every row
  void FiltreleClick();
  void HepsiClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillBlocks();
  // Shows the query's rows; a database error is shown and empties the list.
  void run(const FilterBuilder& query);

  db::Dataset results_;
  ui::DbGrid* grid_;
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
  bool shown_ = false;
};
