/*
 * Offers the filter fields of the flat lists and turns them into a report. makeReport() collects
 * the fields through filter(), runs the query for the kind in dm->ReportKind, and renders the rows
 * with the layout found for that kind. The opener must therefore set ReportKind before the report
 * is made.
 */
#include "core/untraporfishrist.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "core/dmpas.h"
#include "core/flat_list_layouts.h"
#include "platform/report/render.h"

Tfrmraporfihrist::Tfrmraporfihrist(QWidget* parent) : ReportScreen(QStringLiteral("Daire Raporları"), parent) {
  door_ = addSearchDoor(QStringLiteral("Daire No"), 11);
  firstName_ = addText(QStringLiteral("Adı"), 25);
  lastName_ = addText(QStringLiteral("Soyadı"), 25);
  block_ = addList(QStringLiteral("Blok Adı"), QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"), 25);
  status_ = addChoices(QStringLiteral("Durumu"), {QStringLiteral("NORMAL"), QStringLiteral("AYRILDI"), QString(), QString()});
  // A range is a pair of fields: first is the lower end, second the upper, as filter() reads them.
  province_ = addTextRange(QStringLiteral("İli"), 20);
  district_ = addTextRange(QStringLiteral("İlçesi"), 20);
  owner_ = addText(QStringLiteral("Mülk Sahibi"), 80);
  group_ = addList(QStringLiteral("Ev Sahibi"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  addSort(QStringLiteral("Sıralama Şekli"), flatListSortEntries(), 0);
  // Names the fields that the flat search works with; they must already exist here.
  setFlatSearch(firstName_, lastName_, owner_);
}

FlatListFilter Tfrmraporfihrist::filter() const {
  FlatListFilter f;
  f.door = door_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.block = block_->currentText();
  f.status = status_->currentText();
  f.provinceFrom = province_.first->text();
  f.provinceTo = province_.second->text();
  f.districtFrom = district_.first->text();
  f.districtTo = district_.second->text();
  f.owner = owner_->text();
  f.group = group_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraporfihrist::FormShow() { door_->setFocus(); }

std::optional<report::Document> Tfrmraporfihrist::makeReport() {
  const int kind = dm->ReportKind;
  // Must run before filter() below, which reads the sort order from this box. The index is valid
  // for the box because addSort() was given the same flatListSortEntries() list.
  if (kind == 16) sortBox()->setCurrentIndex(int(flatListSortEntries().indexOf(flatListBloodGroupOrder())));
  // The query runs for every kind, so a kind without a list still reports
  // a database error.
  report::RowSet flats = runFlatList(*dm, buildFlatListQuery(filter(), kind));
  const std::optional<report::ReportDefinition> layout = flatlists::definition(kind);
  if (!layout) return std::nullopt;
  // The rows are moved into the report data, so flats must not be used after this.
  return report::render(*layout, flatlists::data(*dm, std::move(flats)));
}
