#pragma once
// "Sayac Makbuz Bas": the meter notices of a flat's readings. The meter
// reading screen stores the language in ReportKind (1 Turkish, 2 English)
// and the flat in ReceiptFlatId, which both "Daire No" lists hold on
// opening; the lists show door numbers and choose flats by their key.
// "Rapor Al" prints one notice per reading the filters choose (flats in
// use only) and closes.

#include <utility>

#include "accounting/meter_reports.h"
#include "core/report_screen.h"

class Tfrmraporsayacbas : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraporsayacbas(QWidget* parent = nullptr);

  QComboBox* flatFromBox() const { return flat_.first; }  // "Daire No"
  QComboBox* flatToBox() const { return flat_.second; }
  QComboBox* firstNameFromBox() const { return firstName_.first; }  // "Adı"
  QComboBox* firstNameToBox() const { return firstName_.second; }
  QComboBox* lastNameFromBox() const { return lastName_.first; }  // "Soyadı"
  QComboBox* lastNameToBox() const { return lastName_.second; }
  QLineEdit* dateFromEdit() const { return date_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return date_.second; }
  QLineEdit* kindEdit() const { return kind_; }     // "Sayaç Türü"
  QComboBox* groupBox() const { return group_; }    // "Grup Kodu"
  QComboBox* bankFromBox() const { return bank_.first; }  // "Banka No"
  QComboBox* bankToBox() const { return bank_.second; }

  // The filter as the fields hold it now.
  meterreports::MeterNoticeFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QComboBox*, QComboBox*> flat_;
  std::pair<QComboBox*, QComboBox*> firstName_;
  std::pair<QComboBox*, QComboBox*> lastName_;
  std::pair<QLineEdit*, QLineEdit*> date_;
  QLineEdit* kind_;
  QComboBox* group_;
  std::pair<QComboBox*, QComboBox*> bank_;
};
