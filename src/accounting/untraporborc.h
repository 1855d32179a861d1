#pragma once
// "Daire Borç Raporu": the flats' charges. The opener stores the report kind
// in ReportKind; the tab "Sorgu Ekranı" narrows the charges by door number,
// name, date, payment kind, block and group. "Rapor Al" lists the chosen
// charges with their sum in the preview and closes; a database error keeps
// the screen open. "Daire Arama" takes door number and name from the flat
// picker and moves on to the dates.

#include "accounting/flat_account_lists.h"
#include "core/report_screen.h"

class Tfrmraporborc : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraporborc(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }            // "Daire No"
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QLineEdit* dateFromEdit() const { return dates_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dates_.second; }
  QComboBox* kindBox() const { return kind_; }    // "Ödeme Türü"
  QComboBox* blockBox() const { return block_; }  // "Blok"
  QComboBox* groupBox() const { return group_; }  // "Grubu"

  // The filter as the fields hold it now.
  flataccounts::DebtListFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  QLineEdit* door_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  std::pair<QLineEdit*, QLineEdit*> dates_;
  QComboBox* kind_;
  QComboBox* block_;
  QComboBox* group_;
};
