#pragma once
// "Tahakkuk Makbuzu": one receipt over what a flat has paid according to its
// accrual ledger, its payment and late-interest lines (every line that is
// not a charge), within "İşlem Tarihi" when both dates are given. The
// payment entry stores the flat in ReceiptFlatId before opening it. "Rapor
// Al" shows the receipt in the preview and closes; a flat without such
// lines gets a receipt without lines. A database error keeps it open.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>

#include "core/report_screen.h"

struct AccrualReceiptFilter {
  int flat = 0;                // KART.SIRA of the flat
  QVariant dateFrom, dateTo;   // "İşlem Tarihi": ISLEMTARIHI between, only with both
};

struct AccrualReceiptQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

// The flat's ledger lines other than charges, with the flat, by kind name.
AccrualReceiptQuery buildAccrualReceiptQuery(const AccrualReceiptFilter& filter);

class Tfrmtahakkukmakbuzu : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmtahakkukmakbuzu(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return date_.first; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return date_.second; }

  // The filter as the fields hold it now, for the flat in ReceiptFlatId.
  AccrualReceiptFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QLineEdit*, QLineEdit*> date_;
};
