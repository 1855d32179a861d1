#pragma once
// "Dairede Oturan Aile Bilgi Ekranı": the resident search over all flats.
// Nine filter fields narrow the list, each by equality; "Filtrele" runs the
// search, "Hepsi" lists everyone, "Rapor" prints what "Filtrele" finds.
// A filter that cannot be used as typed (a door number that is not a
// number, a birth date that is no date) gets a message and an empty list.

#include "core/resident_search.h"
#include "core/search_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmailedurum : public SearchScreen {
  Q_OBJECT
 public:
  explicit Tfrmailedurum(QWidget* parent = nullptr);
  ~Tfrmailedurum() override;

  static QStringList relations();      // the search's "Yakınlık" choices
  static QString badDateMessage();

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

  void FormShow() override;  // every family member, unordered
  void FiltreleClick();
  void HepsiClick();
  void RaporClick();

 private:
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
};
