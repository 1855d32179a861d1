#include "accounting/Untraporgenelgider.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/dmpas.h"
#include "platform/report/render.h"

TFrmgenelgider::TFrmgenelgider(QWidget* parent) : ReportScreen(QStringLiteral("Genel Gider Raporları"), parent) {
  date_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  kind_ = addList(QStringLiteral("Ödeme Türü"), QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"),
                  20, false, {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT GRUPAD FROM GIDERGRUPTANIM ORDER BY GRUPAD"), 100);
  firm_ = addList(QStringLiteral("Firma Adı"), QStringLiteral("SELECT UNVANI FROM CARI ORDER BY UNVANI"), 80);
  means_ = addChoices(QStringLiteral("Ödeme Tipi"), entryreports::meansEntries());
  addSort(QStringLiteral("Sıralama Şekli"), entryreports::sortEntries(), 0);
}

entryreports::EntryFilter TFrmgenelgider::filter() const {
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

std::optional<report::Document> TFrmgenelgider::makeReport() {
  const std::optional<entryreports::EntryQuery> query = entryreports::expenseQuery(filter(), dm->ReportKind);
  const std::optional<report::ReportDefinition> layout = entryreports::expenseDefinition(dm->ReportKind);
  if (!query || !layout) return std::nullopt;
  return report::render(*layout, entryreports::data(*dm, entryreports::runQuery(*dm, *query)));
}
