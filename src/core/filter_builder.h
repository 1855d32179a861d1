#pragma once
// The one way lists and reports are filtered: a fixed base query plus one
// condition per filled field, every typed value passed as a parameter.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Dataset;
class Query;
}  // namespace db

class FilterBuilder {
 public:
  explicit FilterBuilder(QString baseSql) : base_(std::move(baseSql)) {}

  // column = value when the text is not empty.
  FilterBuilder& equals(const QString& column, const QString& text);
  // A whole number compared with an integer column; a text that is not a
  // whole number ("1.5", ".") matches no row rather than failing.
  FilterBuilder& equalsWholeNumber(const QString& column, const QString& text);
  // The text anywhere in the column, ignoring case; '%' and '_' are plain letters.
  FilterBuilder& contains(const QString& column, const QString& text);
  // column LIKE the text, taken as the pattern as typed: no wildcards are
  // added, so a text matches a whole value unless it holds '%' or '_'.
  FilterBuilder& like(const QString& column, const QString& text);
  // Any of the columns contains the text.
  FilterBuilder& containsAny(const QStringList& columns, const QString& text);
  // from <= column <= to, only when both ends are given.
  FilterBuilder& between(const QString& column, const QVariant& from, const QVariant& to);
  // A condition of the caller's own with its values (never typed text in SQL).
  FilterBuilder& where(const QString& condition, const QVariantList& values = {});
  FilterBuilder& orderBy(const QString& order);
  // A GROUP BY list, placed after the conditions and before the order.
  FilterBuilder& groupBy(const QString& columns);

  QString sql() const;
  const QVariantList& params() const { return params_; }
  // Binds the values to a query prepared with sql().
  void bind(db::Query& query) const;
  // Gives a (read-only) dataset the statement and its values: the dataset
  // binds by name, so the markers become :P0, :P1, ... in their order.
  void applyTo(db::Dataset& dataset) const;

 private:
  QString base_;
  QStringList conditions_;
  QVariantList params_;
  QString order_;
  QString group_;
};
