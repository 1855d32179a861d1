#pragma once
// The lists of the site's general incomes and expenses behind one filter
// screen. The opener (the entry screen, the main window) stores the kind in
// ReportKind; "Rapor Al" prints that kind's list and closes, any other kind
// closes without printing. The two sides differ only in the data of their
// Side: caption, date caption, group table, firm width, query and layout.

#include <optional>
#include <utility>

#include "accounting/site_entry_reports.h"
#include "core/report_screen.h"

class SiteEntryReportScreen : public ReportScreen {
  Q_OBJECT
 public:
  struct Side {
    const char* caption;
    const char* dateCaption;
    const char* groupTable;  // GELIRGRUPTANIM or GIDERGRUPTANIM
    int firmWidth;           // the firm column's width on that side
    std::optional<entryreports::EntryQuery> (*query)(const entryreports::EntryFilter&, int reportKind);
    std::optional<report::ReportDefinition> (*definition)(int reportKind);
  };

  SiteEntryReportScreen(const Side& side, QWidget* parent);

  QLineEdit* dateFromEdit() const { return date_.first; }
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
  const Side& side_;
  std::pair<QLineEdit*, QLineEdit*> date_;
  QComboBox* kind_;
  QComboBox* group_;
  QComboBox* firm_;
  QComboBox* means_;
};
