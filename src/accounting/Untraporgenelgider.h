#pragma once
// "Genel Gider Raporları": the lists of the site's general expenses, by
// ReportKind: 1 "Genel Giderlerin Listesi", 2 the sums per kind, 3 "Ödeme
// Türlerine Göre Genel Gider Listesi".

#include "accounting/site_entry_report_screen.h"

class TFrmgenelgider : public SiteEntryReportScreen {
  Q_OBJECT
 public:
  explicit TFrmgenelgider(QWidget* parent = nullptr);
};
