#pragma once
// What a report prints from: named row sets read fully into memory before
// rendering (so a screen may close its queries right after the preview),
// single-row side sets (the site row, totals) whose fields print anywhere,
// and variables the screen sets before the preview (period text, signer,
// named memo fields). Field and set names are matched without regard to case.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace db {
class Query;
class Dataset;
}  // namespace db

namespace report {

class RowSet {
 public:
  RowSet();
  explicit RowSet(const QStringList& fields);

  // Every row the query gives, from its current position on; a query that is
  // prepared but not open is executed first. Blob columns keep their bytes.
  static RowSet fromQuery(db::Query& query);
  // Every row of an open dataset, whatever its current row is.
  static RowSet fromDataset(const db::Dataset& dataset);
  // One row from field names and values.
  static RowSet single(const QVariantMap& values);

  void addRow(const QVariantList& values);  // in the order of fields()

  const QStringList& fields() const { return fields_; }
  int fieldIndex(const QString& name) const;  // -1 when absent
  int rowCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }
  // Null when the row or the field does not exist.
  QVariant value(int row, int field) const;
  QVariant value(int row, const QString& field) const { return value(row, fieldIndex(field)); }
  // Tells row sets with different fields apart (copies share it), so a field
  // index cached for one set is not used on another.
  quint64 layoutId() const { return layoutId_; }

 private:
  QStringList fields_;
  quint64 layoutId_;
  QHash<QString, int> index_;
  std::vector<QVariantList> rows_;
};

class ReportData {
 public:
  // A main row set, bound by name to the sections that list it.
  void setRows(const QString& name, RowSet rows);
  // A side set: its first row prints anywhere through side(set, field).
  void setSide(const QString& name, RowSet rows);
  void setSide(const QString& name, const QVariantMap& values) { setSide(name, RowSet::single(values)); }
  void setVariable(const QString& name, const QVariant& value);
  // The date printed as "today"; the current date unless set.
  void setPrintDate(const QDate& date) { printDate_ = date; }

  const RowSet* rows(const QString& name) const;  // null when not bound
  QVariant side(const QString& set, const QString& field) const;
  QVariant variable(const QString& name) const;
  QDate printDate() const { return printDate_.isValid() ? printDate_ : QDate::currentDate(); }

 private:
  QHash<QString, RowSet> rows_;
  QHash<QString, RowSet> sides_;
  QHash<QString, QVariant> variables_;
  QDate printDate_;
};

}  // namespace report
