/*
 * Holds report input in memory: rows are copied out of a query, a dataset or a single map, and
 * then found by set, row and field. Names are upper-cased both when stored and when looked up,
 * which makes the matching ignore case. A lookup that finds nothing gives a null value or pointer
 * instead of an error.
 */
#include "platform/report/data.h"

#include <atomic>

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace report {

namespace {
QString key(const QString& name) { return name.toUpper(); }
// Shared by all row sets and atomic, so sets built on different threads still get different ids.
// Counting starts at 1.
std::atomic<quint64> nextLayoutId{1};
}  // namespace

RowSet::RowSet() : layoutId_(nextLayoutId++) {}

RowSet::RowSet(const QStringList& fields) : fields_(fields), layoutId_(nextLayoutId++) {
  // When two fields differ only in case or not at all, the later one takes the name; the earlier
  // one can still be read by its index.
  for (int i = 0; i < fields_.size(); ++i) index_.insert(key(fields_[i]), i);
}

RowSet RowSet::fromQuery(db::Query& query) {
  if (!query.isOpen()) query.execute();
  QStringList names;
  for (int i = 0; i < query.columnCount(); ++i) names << query.column(i).name;
  RowSet set(names);
  // Rows already fetched from an open query are not seen again, since reading goes on from where
  // it stands.
  while (query.next()) {
    QVariantList values;
    values.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) values << query.value(i);
    set.rows_.push_back(std::move(values));
  }
  return set;
}

RowSet RowSet::fromDataset(const db::Dataset& dataset) {
  QStringList names;
  for (int i = 0; i < dataset.fieldCount(); ++i) names << dataset.fieldInfo(i).name;
  RowSet set(names);
  for (int r = 0; r < dataset.rowCount(); ++r) {
    QVariantList values;
    values.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) values << dataset.value(r, i);
    set.rows_.push_back(std::move(values));
  }
  return set;
}

RowSet RowSet::single(const QVariantMap& values) {
  // keys() and values() of a map come in the same key order, so each name lines up with its value.
  RowSet set(values.keys());
  set.rows_.push_back(values.values());
  return set;
}

void RowSet::addRow(const QVariantList& values) { rows_.push_back(values); }

int RowSet::fieldIndex(const QString& name) const { return index_.value(key(name), -1); }

QVariant RowSet::value(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0) return {};
  const QVariantList& r = rows_[row];
  // A row may be shorter than the field list, as addRow() does not check lengths; the fields it
  // lacks read as null.
  return field < r.size() ? r[field] : QVariant();
}

void ReportData::setRows(const QString& name, RowSet rows) { rows_.insert(key(name), std::move(rows)); }

void ReportData::setSide(const QString& name, RowSet rows) { sides_.insert(key(name), std::move(rows)); }

void ReportData::setVariable(const QString& name, const QVariant& value) { variables_.insert(key(name), value); }

const RowSet* ReportData::rows(const QString& name) const {
  auto it = rows_.constFind(key(name));
  // Points into the hash itself, so the pointer must not be kept across a later setRows().
  return it == rows_.constEnd() ? nullptr : &*it;
}

QVariant ReportData::side(const QString& set, const QString& field) const {
  auto it = sides_.constFind(key(set));
  // An unknown field becomes index -1 and an empty set has no row 0; both give null through
  // RowSet::value().
  return it == sides_.constEnd() ? QVariant() : it->value(0, field);
}

QVariant ReportData::variable(const QString& name) const { return variables_.value(key(name)); }

}  // namespace report
