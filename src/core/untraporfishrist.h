#pragma once
// "Daire Raporları": the flat lists. The opener stores a report kind in
// ReportKind; the screen offers one set of filters and sort orders on the
// tab "Sorgu Ekranı". "Rapor Al" reads the flats the filters choose, shows
// the list of the current kind in the report preview and closes; a kind with
// no list closes without a report. A database error keeps the screen open.
// "Daire Arama" takes door number and name from the flat picker.

#include "core/flat_list_query.h"
#include "core/report_screen.h"

class Tfrmraporfihrist : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraporfihrist(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }              // "Daire No"
  QLineEdit* firstNameEdit() const { return firstName_; }    // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }      // "Soyadı"
  QComboBox* blockBox() const { return block_; }             // "Blok Adı"
  QComboBox* statusBox() const { return status_; }           // "Durumu"
  QLineEdit* provinceFromEdit() const { return province_.first; }  // "İli"
  QLineEdit* provinceToEdit() const { return province_.second; }
  QLineEdit* districtFromEdit() const { return district_.first; }  // "İlçesi"
  QLineEdit* districtToEdit() const { return district_.second; }
  QLineEdit* ownerEdit() const { return owner_; }            // "Mülk Sahibi"
  QComboBox* groupBox() const { return group_; }             // "Ev Sahibi"

  // The filter as the fields hold it now.
  FlatListFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  QLineEdit* door_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* block_;
  QComboBox* status_;
  std::pair<QLineEdit*, QLineEdit*> province_;
  std::pair<QLineEdit*, QLineEdit*> district_;
  QLineEdit* owner_;
  QComboBox* group_;
};
