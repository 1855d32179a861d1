/*
 * Turns the fields of the payments screen into a PaymentListFilter and prints the payments it
 * selects. It follows the same path as the charges report: the constructor builds the fields,
 * filter() reads them, and makeReport() queries and renders with the layout for dm->ReportKind.
 * Bank and means of payment are the extra criteria here.
 */
#include "accounting/untraporodeme.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmraporodeme::Tfrmraporodeme(QWidget* parent) : ReportScreen(QStringLiteral("Daire Ödeme Raporu"), parent) {
  door_ = addSearchDoor(QStringLiteral("Daire No"), 11);
  firstName_ = addText(QStringLiteral("Adı"), 25);
  lastName_ = addText(QStringLiteral("Soyadı"), 25);
  dates_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  kind_ = addList(QStringLiteral("Ödeme Türü"),
                  QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"), 20, false,
                  {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  block_ = addList(QStringLiteral("Blok"), QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"), 25);
  bank_ = addList(QStringLiteral("Banka No"),
                  QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"), 10, false,
                  {QStringLiteral("Banka No"), QStringLiteral("Banka Adı")});
  group_ = addList(QStringLiteral("Grubu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  // The list is kept in a variable so that the box and the index lookup below use the same
  // entries. If it held no empty entry, indexOf would give -1 and the box would open with nothing
  // selected.
  const QStringList means = flataccounts::paymentMeans();
  means_ = addChoices(QStringLiteral("Ödeme Tipi"), means);
  // The screen opens on the empty entry, so every means is listed until one is chosen.
  means_->setCurrentIndex(int(means.indexOf(QString())));
  addSort(QStringLiteral("Sıralama"), flataccounts::paymentSortEntries(), 0);
  setFlatSearch(firstName_, lastName_, dates_.first);
}

// Each criterion is read at the moment of the call, so the report follows the fields as they stand
// then. Only the two dates go through a conversion.
flataccounts::PaymentListFilter Tfrmraporodeme::filter() const {
  flataccounts::PaymentListFilter f;
  f.door = door_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.dateFrom = dateValue(dates_.first);
  f.dateTo = dateValue(dates_.second);
  f.kind = kind_->currentText();
  f.block = block_->currentText();
  f.bank = bank_->currentText();
  f.group = group_->currentText();
  f.means = means_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraporodeme::FormShow() {
  door_->setFocus();
}

std::optional<report::Document> Tfrmraporodeme::makeReport() {
  // The query runs for every kind, so a kind without a list still reports
  // a database error.
  report::RowSet rows = flataccounts::runQuery(*dm, flataccounts::buildPaymentQuery(filter()));
  // The kind is looked up after the query has succeeded, and an unknown one ends without a
  // document. The rows are moved into the report data, so they cannot be read again after
  // rendering.
  const std::optional<report::ReportDefinition> layout = flataccounts::paymentDefinition(dm->ReportKind);
  if (!layout) return std::nullopt;
  return report::render(*layout, flataccounts::data(*dm, std::move(rows)));
}
