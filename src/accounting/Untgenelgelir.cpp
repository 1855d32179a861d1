#include "accounting/Untgenelgelir.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmgenelgelir::Tfrmgenelgelir(QWidget* parent) : ReportScreen(QStringLiteral("Genel Gelir Raporları"), parent) {
  date_ = addDateRange(QStringLiteral("Ödeme Tarihi"));
  kind_ = addList(QStringLiteral("Ödeme Türü"), QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"),
                  20, false, {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT GRUPAD FROM GELIRGRUPTANIM ORDER BY GRUPAD"), 100);
  firm_ = addList(QStringLiteral("Firma Adı"), QStringLiteral("SELECT UNVANI FROM CARI ORDER BY UNVANI"), 120);
  means_ = addChoices(QStringLiteral("Ödeme Tipi"), entryreports::meansEntries());
  addSort(QStringLiteral("Sıralama Şekli"), entryreports::sortEntries(), 0);
}

entryreports::EntryFilter Tfrmgenelgelir::filter() const {
  entryreports::EntryFilter f;
  f.dateFrom = dateValue(date_.first);
  f.dateTo = dateValue(date_.second);
  f.kind = kind_->currentText();
  f.group = group_->currentText();
  f.firm = firm_->currentText();
  f.means = means_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

std::optional<report::Document> Tfrmgenelgelir::makeReport() {
  const std::optional<entryreports::EntryQuery> query = entryreports::incomeQuery(filter(), dm->ReportKind);
  const std::optional<report::ReportDefinition> layout = entryreports::incomeDefinition(dm->ReportKind);
  if (!query || !layout) return std::nullopt;
  return report::render(*layout, entryreports::data(*dm, entryreports::runQuery(*dm, *query)));
}
