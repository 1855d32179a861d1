#pragma once
// "Genel Gelir Raporları": the lists of the site's general incomes. The
// opener (the income entry, the main window) stores the kind in ReportKind:
// 1 "Genel Gelirlerin Listesi", 2 "Toplam Genel Gelir Listesi". "Rapor Al"
// prints that kind's list and closes; any other kind closes without
// printing.

#include <utility>

#include "accounting/site_entry_reports.h"
#include "core/report_screen.h"

class Tfrmgenelgelir : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmgenelgelir(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return date_.first; }  // "Ödeme Tarihi"
  QLineEdit* dateToEdit() const { return date_.second; }
  QComboBox* kindBox() const { return kind_; }    // "Ödeme Türü"
  QComboBox* groupBox() const { return group_; }  // "Grup Kodu"
  QComboBox* firmBox() const { return firm_; }    // "Firma Adı"
  QComboBox* meansBox() const { return means_; }  // "Ödeme Tipi"

  // The filter as the fields hold it now.
  entryreports::EntryFilter filter() const;

 protected:
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QLineEdit*, QLineEdit*> date_;
  QComboBox* kind_;
  QComboBox* group_;
  QComboBox* firm_;
  QComboBox* means_;
};
