#pragma once
// "Daire Ödeme Raporu": the flats' payments. The opener stores the report
// kind in ReportKind; the tab "Sorgu Ekranı" narrows the payments by door
// number, name, date, payment kind, block, bank, group and means of payment.
// "Rapor Al" lists the chosen payments with their sum in the preview and
// closes; a database error keeps the screen open. "Daire Arama" takes door
// number and name from the flat picker and moves on to the dates.

#include "accounting/flat_account_lists.h"
#include "core/report_screen.h"

class Tfrmraporodeme : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmraporodeme(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }            // "Daire No"
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QLineEdit* dateFromEdit() const { return dates_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dates_.second; }
  QComboBox* kindBox() const { return kind_; }    // "Ödeme Türü"
  QComboBox* blockBox() const { return block_; }  // "Blok"
  QComboBox* bankBox() const { return bank_; }    // "Banka No"
  QComboBox* groupBox() const { return group_; }  // "Grubu"
  QComboBox* meansBox() const { return means_; }  // "Ödeme Tipi"

  // The filter as the fields hold it now.
  flataccounts::PaymentListFilter filter() const;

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
  QComboBox* bank_;
  QComboBox* group_;
  QComboBox* means_;
};
