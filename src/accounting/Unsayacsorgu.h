#pragma once
// "Sayaç Listesi": the meter reading lists of the main window. ReportKind
// chooses the list (1 plain, 2 grouped per flat, 3 in English); the tab
// "Sorgu Ekranı" narrows the readings of every flat, "Daire Arama" takes door
// number and name from the flat picker, and "Rapor Al" prints the list and
// closes.

#include <utility>

#include "accounting/meter_reports.h"
#include "core/report_screen.h"

class Tfrmraporsayac : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraporsayac(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }            // "Daire No"
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QLineEdit* dateFromEdit() const { return date_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return date_.second; }
  QComboBox* groupBox() const { return group_; }  // "Grup Kodu"
  QLineEdit* kindEdit() const { return kind_; }   // "Sayaç Türü"
  QComboBox* blockBox() const { return block_; }  // "Blok"

  // The filter as the fields hold it now.
  meterreports::MeterListFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  QLineEdit* door_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  std::pair<QLineEdit*, QLineEdit*> date_;
  QComboBox* group_;
  QLineEdit* kind_;
  QComboBox* block_;
};
