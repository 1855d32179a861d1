/*
 * Reads the search fields into a filter, builds the meter reading query from it and renders the
 * rows as the list that ReportKind selects. The constructor creates the fields, and filter() reads
 * them afresh on each call, so a report follows what the screen shows at that moment. The kind and
 * the database both come from the shared dm.
 */
#include "accounting/Unsayacsorgu.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmraporsayac::Tfrmraporsayac(QWidget* parent) : ReportScreen(QStringLiteral("Sayaç Listesi"), parent) {
  door_ = addSearchDoor(QStringLiteral("Daire No"), 11);
  firstName_ = addText(QStringLiteral("Adı"), 25);
  lastName_ = addText(QStringLiteral("Soyadı"), 25);
  date_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  kind_ = addLookupText(QStringLiteral("Sayaç Türü"), 80, meterreports::meterKindLookup());
  block_ = addList(QStringLiteral("Blok"), QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"), 25);
  addSort(QStringLiteral("Sıralama"), meterreports::listSortEntries(), 0);
  setFlatSearch(firstName_, lastName_, date_.first);
}

// Only the two dates are converted, by dateValue; the other fields pass on their text unchanged,
// so an empty field arrives in the filter as an empty string.
meterreports::MeterListFilter Tfrmraporsayac::filter() const {
  meterreports::MeterListFilter f;
  f.door = door_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.dateFrom = dateValue(date_.first);
  f.dateTo = dateValue(date_.second);
  f.group = group_->currentText();
  f.kind = kind_->text();
  f.block = block_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraporsayac::FormShow() { door_->setFocus(); }

std::optional<report::Document> Tfrmraporsayac::makeReport() {
  const int kind = dm->ReportKind;
  // The query runs for every kind, so a kind without a list still reports
  // a database error.
  report::RowSet rows = meterreports::runQuery(*dm, meterreports::buildListQuery(filter(), kind));
  const std::optional<report::ReportDefinition> layout = meterreports::listDefinition(kind);
  // Without a layout there is no document, and the rows just fetched are dropped.
  if (!layout) return std::nullopt;
  return report::render(*layout, meterreports::data(*dm, std::move(rows)));
}
