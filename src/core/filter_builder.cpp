/*
 * Collects conditions and their values in two lists that must stay in step, then joins them onto
 * the base statement. The condition methods all end in where(), and those for typed fields add
 * nothing when the field is empty. sql() assembles the text with positional markers; bind() and
 * applyTo() supply the values in the same order, the latter after renaming the markers.
 */
#include "core/filter_builder.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"

FilterBuilder& FilterBuilder::equals(const QString& column, const QString& text) {
  if (text.isEmpty()) return *this;
  return where(column + QStringLiteral(" = ?"), {text});
}

FilterBuilder& FilterBuilder::equalsWholeNumber(const QString& column, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return *this;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  // A condition without a marker takes no value, so the two lists stay in step. " 12 " binds 12,
  // while "1.5" ends here.
  if (!ok) return where(QStringLiteral("1 = 0"));
  return where(column + QStringLiteral(" = ?"), {n});
}

FilterBuilder& FilterBuilder::contains(const QString& column, const QString& text) {
  if (text.isEmpty()) return *this;
  // CONTAINING is a plain, case-blind substring test: no wildcards to escape.
  return where(column + QStringLiteral(" CONTAINING ?"), {text});
}

FilterBuilder& FilterBuilder::like(const QString& column, const QString& text) {
  if (text.isEmpty()) return *this;
  return where(column + QStringLiteral(" LIKE ?"), {text});
}

FilterBuilder& FilterBuilder::containsAny(const QStringList& columns, const QString& text) {
  if (text.isEmpty() || columns.isEmpty()) return *this;
  QStringList parts;
  QVariantList values;
  for (const QString& c : columns) {
    parts << c + QStringLiteral(" CONTAINING ?");
    values << text;
  }
  // The brackets are needed because AND binds tighter than OR. Columns A and B give "(A CONTAINING
  // ? OR B CONTAINING ?)" with the text listed twice, once per marker.
  return where(u'(' + parts.join(QStringLiteral(" OR ")) + u')', values);
}

FilterBuilder& FilterBuilder::between(const QString& column, const QVariant& from, const QVariant& to) {
  // Null and empty text count as not filled; a number 0 is a real bound.
  auto filled = [](const QVariant& v) { return !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
  if (!filled(from) || !filled(to)) return *this;
  return where(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
}

FilterBuilder& FilterBuilder::where(const QString& condition, const QVariantList& values) {
  // The condition must hold exactly one '?' per value, or every later value shifts to the wrong
  // marker. One with a top-level OR needs its own brackets, since sql() joins with AND.
  conditions_ << condition;
  params_ << values;
  return *this;
}

FilterBuilder& FilterBuilder::orderBy(const QString& order) {
  order_ = order;
  return *this;
}

FilterBuilder& FilterBuilder::groupBy(const QString& columns) {
  group_ = columns;
  return *this;
}

namespace {

// Whether the statement has a WHERE of its own: one outside brackets and
// quotes, so a sub-select in a join does not count.
bool hasOwnWhere(const QString& sql) {
  int depth = 0;
  bool quoted = false;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    // A doubled quote inside a literal flips the flag twice and leaves it as it was.
    if (c == u'\'') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    // The match includes a plain space on both sides of the word.
    if (depth == 0 && sql.mid(i, 7).compare(QStringLiteral(" WHERE "), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

QString FilterBuilder::sql() const {
  QString s = base_;
  if (!conditions_.isEmpty()) {
    const bool hasWhere = hasOwnWhere(base_);
    // Conditions go at the very end of the base, so grouping and ordering belong in groupBy() and
    // orderBy(), not in the base text.
    s += (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + conditions_.join(QStringLiteral(" AND "));
  }
  if (!group_.isEmpty()) s += QStringLiteral(" GROUP BY ") + group_;
  if (!order_.isEmpty()) s += QStringLiteral(" ORDER BY ") + order_;
  return s;
}

void FilterBuilder::bind(db::Query& query) const {
  // Values count from marker 0, so the base itself must hold no '?'.
  for (int i = 0; i < params_.size(); ++i) query.setParam(i, params_[i]);
}

void FilterBuilder::applyTo(db::Dataset& dataset) const {
  // The base and the conditions hold no quoted text, so every '?' is a marker.
  const QString s = sql();
  QString named;
  named.reserve(s.size() + 16);
  // Numbers the markers from left to right: "A = ? AND B BETWEEN ? AND ?" becomes "A = :P0 AND B
  // BETWEEN :P1 AND :P2", matching the indexes of params_.
  int n = 0;
  for (const QChar c : s) {
    if (c == u'?')
      named += QStringLiteral(":P%1").arg(n++);
    else
      named += c;
  }
  dataset.setSql(named);
  for (int i = 0; i < params_.size(); ++i) dataset.setParam(QStringLiteral("P%1").arg(i), params_[i]);
}
