#pragma once
// "Tahakkuk Raporu": the one filter screen behind the accrual reports of the
// main window. The opener stores the report kind in ReportKind (1, 2, 3, 4,
// 7, 10, 12, 15, 16, 22; accrual_reports.h says what each lists) and shows
// the screen modally. Kinds 12 and 22 open on the current month. "Rapor Al"
// commits, sets empty ledger amounts to 0, runs the kind (a kind that prints
// nothing only closes), shows the report in the preview and closes; a
// database error, or kind 22 without a start date, keeps the screen open with
// its message. "Vazgeç" closes it.

#include <utility>

#include "billing/accrual_reports.h"
#include "core/report_screen.h"

class Tfrmraportahakkuk : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraportahakkuk(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return dates_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dates_.second; }
  QLineEdit* doorFromEdit() const { return doors_.first; }  // "Daire No"
  QLineEdit* doorToEdit() const { return doors_.second; }
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QLineEdit* ownerEdit() const { return owner_; }          // "Mülk Sahibi"
  QComboBox* kindBox() const { return kind_; }             // "Ödeme Türü"
  QComboBox* groupBox() const { return group_; }           // "Grup Kodu"
  QComboBox* blockBox() const { return block_; }           // "Blok Adı"
  QComboBox* statusBox() const { return status_; }         // "Durum"

  // The filter as the fields hold it now.
  accrualreports::Filter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QLineEdit*, QLineEdit*> dates_;
  std::pair<QLineEdit*, QLineEdit*> doors_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QLineEdit* owner_;
  QComboBox* kind_;
  QComboBox* group_;
  QComboBox* block_;
  QComboBox* status_;
};
