#pragma once
// "Genel Gelir Raporları": the lists of the site's general incomes, by
// ReportKind: 1 "Genel Gelirlerin Listesi", 2 "Toplam Genel Gelir Listesi".

#include "accounting/site_entry_report_screen.h"

class Tfrmgenelgelir : public SiteEntryReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmgenelgelir(QWidget* parent = nullptr);
};
