#pragma once
// "Genel Gider Raporları": the lists of the site's general expenses. The
// opener (the expense entry, the main window) stores the kind in
// ReportKind: 1 "Genel Giderlerin Listesi", 2 the sums per kind, 3 "Ödeme
// Türlerine Göre Genel Gider Listesi". "Rapor Al" prints that kind's list
// and closes; any other kind closes without printing.

#include <utility>

#include "accounting/site_entry_reports.h"
#include "core/report_screen.h"

class TFrmgenelgider : public ReportScreen {
  Q_OBJECT
 public:
  explicit TFrmgenelgider(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return date_.first; }  // "İşlem Tarihi"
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
