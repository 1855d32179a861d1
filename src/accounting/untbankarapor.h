#pragma once
// "Banka Raporları": the bank reports. The opener stores a report kind in
// ReportKind: 1 "Banka Hesap Raporları", 2 "Banka Listesi", 3 "Banka Hesap
// Durum Listesi", 4 "Banka Detay Dökümleri". The tab "Sorgu Ekranı" offers
// the bank number range, the bank name, the branch, the date range (for
// every kind but the bank list) and the sort entry. "Rapor Al" reads the
// rows of the current kind, shows its layout in the preview and closes; a
// database error keeps the screen open.

#include <utility>

#include "accounting/bank_reports.h"
#include "core/report_screen.h"

class Tfrmbankarapor : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmbankarapor(QWidget* parent = nullptr);

  QComboBox* bankFromBox() const { return bank_.first; }  // "Banka No"
  QComboBox* bankToBox() const { return bank_.second; }
  QComboBox* bankNameBox() const { return bankName_; }    // "Banka Adı"
  QComboBox* branchBox() const { return branch_; }        // "Şube Adı"
  QLineEdit* dateFromEdit() const { return dates_.first; }  // "Baş Tar-Bit Tar"
  QLineEdit* dateToEdit() const { return dates_.second; }

  // The filter as the fields hold it now (the dates once they are checked).
  BankReportFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QComboBox*, QComboBox*> bank_;
  QComboBox* bankName_;
  QComboBox* branch_;
  std::pair<QLineEdit*, QLineEdit*> dates_;
};
