#pragma once
// "Daire Raporları": the flat lists. The opener stores a report kind in
// ReportKind; the screen offers one set of filters and sort orders on the
// tab "Sorgu Ekranı". "Rapor Al" reads the flats the filters choose, shows
// the list of the current kind in the report preview and closes; a kind with
// no list closes without a report. A database error keeps the screen open.
// "Daire Arama" takes door number and name from the flat picker.

#include <QDialog>

#include "core/flat_list_query.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Tfrmraporfihrist : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmraporfihrist(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }              // "Daire No"
  QLineEdit* firstNameEdit() const { return firstName_; }    // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }      // "Soyadı"
  QComboBox* blockBox() const { return block_; }             // "Blok Adı"
  QComboBox* statusBox() const { return status_; }           // "Durumu"
  QLineEdit* provinceFromEdit() const { return provinceFrom_; }  // "İli"
  QLineEdit* provinceToEdit() const { return provinceTo_; }
  QLineEdit* districtFromEdit() const { return districtFrom_; }  // "İlçesi"
  QLineEdit* districtToEdit() const { return districtTo_; }
  QLineEdit* ownerEdit() const { return owner_; }            // "Mülk Sahibi"
  QComboBox* groupBox() const { return group_; }             // "Ev Sahibi"
  QComboBox* sortBox() const { return sort_; }               // "Sıralama Şekli"
  QPushButton* searchButton() const { return search_; }      // "Daire Arama"
  QPushButton* reportButton() const { return report_; }      // "Rapor Al"
  QPushButton* cancelButton() const { return cancel_; }      // "Vazgeç"

  // The filter as the fields hold it now.
  FlatListFilter filter() const;

  void cxButton4Click();  // "Daire Arama"
  void RzBitBtn1Click();  // "Rapor Al"
  void TBItem1Click();    // "Vazgeç"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void fillLookups();

  QTabWidget* pages_;
  QLineEdit* door_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* block_;
  QComboBox* status_;
  QLineEdit* provinceFrom_;
  QLineEdit* provinceTo_;
  QLineEdit* districtFrom_;
  QLineEdit* districtTo_;
  QLineEdit* owner_;
  QComboBox* group_;
  QComboBox* sort_;
  QPushButton* search_;
  QPushButton* report_;
  QPushButton* cancel_;
  bool shown_ = false;
};
