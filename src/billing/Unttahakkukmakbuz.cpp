/*
 * Makes a receipt from one flat's ledger lines. makeReport() reads the fields through filter(),
 * has buildAccrualReceiptQuery turn them into SQL with its parameters, then runs that and renders
 * the rows in the receipt layout. The flat comes from dm->ReceiptFlatId each time, so it must be
 * set before the report is made.
 */
#include "billing/Unttahakkukmakbuz.h"

#include <QLineEdit>

#include "accounting/receipt_layouts.h"
#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "core/printout_common.h"
#include "platform/report/render.h"

AccrualReceiptQuery buildAccrualReceiptQuery(const AccrualReceiptFilter& f) {
  // The paid lines ("Ödenen") and the interest lines ("Gecikme Faizi"):
  // everything the engine wrote for the flat but its charges.
  FilterBuilder b(QStringLiteral("SELECT T.SIRAKOD, T.KARTID, T.ISLEMTARIHI, T.ISLEMTUR, T.TUTAR, T.PARABIRIMI, "
                                 "T.ODEMETURU, T.ODEMEAD AS %1, T.ACIKLAMA, T.MAKBUZNO, K.CARIKODU, K.UYENO, K.ADI, "
                                 "K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3 "
                                 "FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID WHERE T.KARTID = ?")
                      .arg(receipts::kKindName));
  // A line whose ISLEMTUR is null is left out as well, since in SQL a comparison with null is not
  // true.
  b.where(QStringLiteral("T.ISLEMTUR <> ?"), {QStringLiteral("Borç")});
  b.between(QStringLiteral("T.ISLEMTARIHI"), f.dateFrom, f.dateTo);
  // By kind name; within a kind by date, then as the engine wrote them.
  b.orderBy(QStringLiteral("T.ODEMEAD, T.ISLEMTARIHI, T.SIRAKOD"));
  // The flat's marker stands in the base SELECT, ahead of the builder's conditions, so its value
  // must lead the list. Flat 12 gives 12, "Borç", then the dates if both are set.
  QVariantList params{f.flat};
  params << b.params();
  return {b.sql(), params};
}

Tfrmtahakkukmakbuzu::Tfrmtahakkukmakbuzu(QWidget* parent)
    : ReportScreen(QStringLiteral("Tahakkuk Makbuzu"), parent) {
  date_ = addDateRange(QStringLiteral("İşlem Tarihi"));
}

AccrualReceiptFilter Tfrmtahakkukmakbuzu::filter() const {
  AccrualReceiptFilter f;
  f.flat = dm->ReceiptFlatId;
  f.dateFrom = dateValue(date_.first);
  f.dateTo = dateValue(date_.second);
  return f;
}

void Tfrmtahakkukmakbuzu::FormShow() { date_.first->setFocus(); }

std::optional<report::Document> Tfrmtahakkukmakbuzu::makeReport() {
  const AccrualReceiptQuery q = buildAccrualReceiptQuery(filter());
  report::RowSet rows = queryRows(*dm, q.sql, q.params);
  return report::render(receipts::definition(receipts::accrualReceipt()), receipts::data(*dm, std::move(rows)));
}
