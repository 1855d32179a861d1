/*
 * Reads ranges of flats, names and dates into a filter, queries the meter readings that match and
 * renders them as notices. FormShow presets the flat range from dm, so an untouched screen prints
 * for that one flat. The query does not depend on ReportKind; only the layout does, so both
 * languages print the same readings.
 */
#include "accounting/Untraporsayac.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmraporsayacbas::Tfrmraporsayacbas(QWidget* parent) : ReportScreen(QStringLiteral("Sayac Makbuz Bas"), parent) {
  // SIRA is selected as the key behind each entry, because a door number is only what the user
  // sees. Sorting by SIRA after CARIKODU keeps flats with equal door numbers in a fixed order.
  flat_ = addListRange(QStringLiteral("Daire No"),
                       QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART ORDER BY CARIKODU, SIRA"), 0, true);
  // The condition also drops null names, since comparing null with '' is not true in SQL.
  firstName_ = addListRange(QStringLiteral("Adı"),
                            QStringLiteral("SELECT DISTINCT ADI FROM KART WHERE ADI <> '' ORDER BY ADI"), 25);
  lastName_ = addListRange(QStringLiteral("Soyadı"),
                           QStringLiteral("SELECT DISTINCT SOYADI FROM KART WHERE SOYADI <> '' ORDER BY SOYADI"), 25);
  date_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  kind_ = addLookupText(QStringLiteral("Sayaç Türü"), 80, meterreports::meterKindLookup());
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  // A reading carries no bank number: these fields are offered but narrow nothing.
  bank_ = addListRange(QStringLiteral("Banka No"), QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"),
                       20);
  addSort(QStringLiteral("Sıralama"), meterreports::noticeSortEntries(), 0);
}

meterreports::MeterNoticeFilter Tfrmraporsayacbas::filter() const {
  meterreports::MeterNoticeFilter f;
  // Flats go into the filter through listValue, by key, whereas the name and bank ranges below use
  // the text shown in their boxes.
  f.flatFrom = listValue(flat_.first);
  f.flatTo = listValue(flat_.second);
  f.firstNameFrom = firstName_.first->currentText();
  f.firstNameTo = firstName_.second->currentText();
  f.lastNameFrom = lastName_.first->currentText();
  f.lastNameTo = lastName_.second->currentText();
  f.dateFrom = dateValue(date_.first);
  f.dateTo = dateValue(date_.second);
  f.kind = kind_->text();
  f.group = group_->currentText();
  f.bankFrom = bank_.first->currentText();
  f.bankTo = bank_.second->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraporsayacbas::FormShow() {
  // Opened for one flat: both ends of "Daire No" hold it.
  chooseKey(flat_.first, dm->ReceiptFlatId);
  chooseKey(flat_.second, dm->ReceiptFlatId);
  flat_.first->setFocus();
}

std::optional<report::Document> Tfrmraporsayacbas::makeReport() {
  // The query runs for every kind, so a kind without a notice still
  // reports a database error.
  report::RowSet rows = meterreports::runQuery(*dm, meterreports::buildNoticeQuery(filter()));
  const std::optional<report::ReportDefinition> layout = meterreports::noticeDefinition(dm->ReportKind);
  if (!layout) return std::nullopt;
  // The rows are moved into the report data, so rows must not be used after this line.
  return report::render(*layout, meterreports::data(*dm, std::move(rows)));
}
