/*
 * Turns the values of its filter fields into a printed list. The constructor creates the fields
 * through the base screen's helpers, filter() copies them into a plain struct, and makeReport()
 * passes that struct and the report kind in dm to the query and layout functions of side_. The
 * kind is read only when the report is made, so ReportKind must still hold the opener's choice
 * then.
 */
#include "accounting/site_entry_report_screen.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/dmpas.h"
#include "platform/report/render.h"

// side_ is a reference, so the Side passed in must outlive the screen.
SiteEntryReportScreen::SiteEntryReportScreen(const Side& side, QWidget* parent)
    : ReportScreen(QString::fromUtf8(side.caption), parent), side_(side) {
  date_ = addDateRange(QString::fromUtf8(side.dateCaption));
  kind_ = addList(QStringLiteral("Ödeme Türü"), QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"),
                  20, false, {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  group_ = addList(QStringLiteral("Grup Kodu"),
                   QStringLiteral("SELECT GRUPAD FROM %1 ORDER BY GRUPAD").arg(QLatin1String(side.groupTable)), 100);
  firm_ = addList(QStringLiteral("Firma Adı"), QStringLiteral("SELECT UNVANI FROM CARI ORDER BY UNVANI"), side.firmWidth);
  means_ = addChoices(QStringLiteral("Ödeme Tipi"), entryreports::meansEntries());
  addSort(QStringLiteral("Sıralama Şekli"), entryreports::sortEntries(), 0);
}

entryreports::EntryFilter SiteEntryReportScreen::filter() const {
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

std::optional<report::Document> SiteEntryReportScreen::makeReport() {
  const std::optional<entryreports::EntryQuery> query = side_.query(filter(), dm->ReportKind);
  const std::optional<report::ReportDefinition> layout = side_.definition(dm->ReportKind);
  // Both answers are needed before the database is asked: kind 3 with the income functions gives
  // nullopt, and no statement runs.
  if (!query || !layout) return std::nullopt;
  return report::render(*layout, entryreports::data(*dm, entryreports::runQuery(*dm, *query)));
}
