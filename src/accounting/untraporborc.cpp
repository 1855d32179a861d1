/*
 * Turns the fields of the charges screen into a DebtListFilter and the filter into a rendered
 * report. The constructor builds the fields through the ReportScreen helpers, filter() reads them
 * back, and makeReport() runs the query and pairs the rows with the layout for dm->ReportKind.
 * That kind is read only when the report is made, so it must be set by then.
 */
#include "accounting/untraporborc.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmraporborc::Tfrmraporborc(QWidget* parent) : ReportScreen(QStringLiteral("Daire Borç Raporu"), parent) {
  door_ = addSearchDoor(QStringLiteral("Daire No"), 11);
  firstName_ = addText(QStringLiteral("Adı"), 25);
  lastName_ = addText(QStringLiteral("Soyadı"), 25);
  dates_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  kind_ = addList(QStringLiteral("Ödeme Türü"),
                  QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"), 20, false,
                  {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  block_ = addList(QStringLiteral("Blok"), QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"), 25);
  group_ = addList(QStringLiteral("Grubu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  addSort(QStringLiteral("Sıralama"), flataccounts::debtSortEntries(), 0);
  setFlatSearch(firstName_, lastName_, dates_.first);
}

// The dates are converted by dateValue, while the other fields are passed on as their current
// text.
flataccounts::DebtListFilter Tfrmraporborc::filter() const {
  flataccounts::DebtListFilter f;
  f.door = door_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.dateFrom = dateValue(dates_.first);
  f.dateTo = dateValue(dates_.second);
  f.kind = kind_->currentText();
  f.block = block_->currentText();
  f.group = group_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraporborc::FormShow() {
  door_->setFocus();
}

// Nothing is caught here, so a database error passes to the caller. An empty result means that the
// kind has no layout, which differs from a report without rows.
std::optional<report::Document> Tfrmraporborc::makeReport() {
  // The query runs for every kind, so a kind without a list still reports
  // a database error.
  report::RowSet rows = flataccounts::runQuery(*dm, flataccounts::buildDebtQuery(filter()));
  const std::optional<report::ReportDefinition> layout = flataccounts::debtDefinition(dm->ReportKind);
  if (!layout) return std::nullopt;
  return report::render(*layout, flataccounts::data(*dm, std::move(rows)));
}
