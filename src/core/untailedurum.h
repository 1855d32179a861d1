#pragma once
// "Dairede Oturan Aile Bilgi Ekranı": the resident search over all flats.
// Nine filter fields narrow the list, each by equality; "Filtrele" runs the
// search, "Hepsi" lists everyone, "Rapor" prints what "Filtrele" finds.
// A filter that cannot be used as typed (a door number that is not a
// number, a birth date that is no date) gets a message and an empty list.

#include <QDialog>

#include "core/resident_search.h"
#include "platform/db/dataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DbGrid;
}

class Tfrmailedurum : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmailedurum(QWidget* parent = nullptr);
  ~Tfrmailedurum() override;

  static QStringList relations();      // the search's "Yakınlık" choices
  static QString badDateMessage();

  db::Dataset& results() { return results_; }
  ui::DbGrid* grid() const { return grid_; }
  QLineEdit* doorEdit() const { return door_; }
  QLineEdit* firstNameEdit() const { return firstName_; }
  QLineEdit* lastNameEdit() const { return lastName_; }
  QLineEdit* idNumberEdit() const { return idNumber_; }
  QComboBox* relationBox() const { return relation_; }
  QComboBox* maritalBox() const { return marital_; }
  QLineEdit* plateEdit() const { return plate_; }
  QLineEdit* birthDateEdit() const { return birthDate_; }
  QLineEdit* birthPlaceEdit() const { return birthPlace_; }
  QPushButton* filterButton() const { return filter_; }
  QPushButton* allButton() const { return all_; }
  QPushButton* reportButton() const { return report_; }
  QPushButton* exitButton() const { return exit_; }

  // The filter as typed; false with a message shown when it cannot be used.
  bool readFilter(ResidentFilter* filter);

  void FormShow();     // every family member, unordered
  void FiltreleClick();
  void HepsiClick();
  void RaporClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the query's rows; a database error leaves the list empty.
  bool run(const FilterBuilder& query);

  db::Dataset results_;
  ui::DbGrid* grid_;
  QLineEdit* door_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QLineEdit* idNumber_;
  QComboBox* relation_;
  QComboBox* marital_;
  QLineEdit* plate_;
  QLineEdit* birthDate_;
  QLineEdit* birthPlace_;
  QPushButton* filter_;
  QPushButton* all_;
  QPushButton* report_;
  QPushButton* exit_;
  bool shown_ = false;
};
