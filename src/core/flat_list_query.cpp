/*
 * Builds and runs the single KART query of the flat lists. buildFlatListQuery turns the filled
 * filter fields into conditions with parameters and picks the order by the caption of a sort
 * entry; runFlatList binds the parameters, reads the rows and copies them without the secret
 * columns. The statement selects all columns, so that copy is what keeps the password out of the
 * lists.
 */
#include "core/flat_list_query.h"

#include <utility>

#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "platform/db/query.h"

namespace {

constexpr int kBloodGroupKind = 16;

// Columns that hold secrets and never reach a list.
const QStringList& secretColumns() {
  static const QStringList columns{QStringLiteral("WEBPAROLA")};
  return columns;
}

struct SortEntry {
  QString caption;
  QString order;
};

const std::vector<SortEntry>& sortEntries() {
  static const std::vector<SortEntry> entries{
      {QStringLiteral("Daire No'ya Göre Sırala"), QStringLiteral("CARIKODU, GRUBU")},
      {QStringLiteral("Adına Göre Sırala"), QStringLiteral("ADI")},
      {QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("SOYADI")},
      // The trailing blank is part of the stored entry.
      {QStringLiteral("Grubuna Göre Sırala "), QStringLiteral("GRUBU, CARIKODU")},
      {QStringLiteral("Ünvanına Göre Sırala"), QStringLiteral("UNVANI")},
      {QStringLiteral("Bloğuna Göre Sırala"), QStringLiteral("GRUBU, CARIKODU")},
      {QStringLiteral("Kan Grubuna Göre Sırala"), QStringLiteral("KABULSAYI, CARIKODU")},
  };
  return entries;
}

}  // namespace

QStringList flatListSortEntries() {
  QStringList out;
  for (const SortEntry& e : sortEntries()) out << e.caption;
  return out;
}

// This text must stay equal to the caption in sortEntries(): flatListOrder() compares whole texts,
// and a mismatch would give the blood-group list an empty order.
QString flatListBloodGroupOrder() { return QStringLiteral("Kan Grubuna Göre Sırala"); }

QString flatListOrder(const QString& sortEntry) {
  for (const SortEntry& e : sortEntries())
    if (e.caption == sortEntry) return e.order;
  return {};
}

FlatListQuery buildFlatListQuery(const FlatListFilter& filter, int reportKind) {
  FilterBuilder b(QStringLiteral("SELECT * FROM KART"));
  auto like = [&b](const QString& column, const QString& text) {
    // An empty field adds no condition, so it does not narrow the list.
    if (!text.isEmpty()) b.where(column + QStringLiteral(" LIKE ?"), {text});
  };
  like(QStringLiteral("CARIKODU"), filter.door);
  like(QStringLiteral("ADI"), filter.firstName);
  like(QStringLiteral("SOYADI"), filter.lastName);
  like(QStringLiteral("GRUBU"), filter.block);
  b.equals(QStringLiteral("ISLEM"), filter.status);
  b.between(QStringLiteral("ILI"), filter.provinceFrom, filter.provinceTo);
  // The district of the flat's own address pair (ILI, ILCESI).
  b.between(QStringLiteral("ILCESI"), filter.districtFrom, filter.districtTo);
  like(QStringLiteral("UNVANI"), filter.owner);
  b.equals(QStringLiteral("OZEL_KODU3"), filter.group);
  const QString entry = reportKind == kBloodGroupKind ? flatListBloodGroupOrder() : filter.sortEntry;
  b.orderBy(flatListOrder(entry));
  return {b.sql(), b.params()};
}

report::RowSet runFlatList(Tdm& module, const FlatListQuery& query) {
  db::Query q(module.database, module.Tr1, query.sql);
  for (int i = 0; i < query.params.size(); ++i) q.setParam(i, query.params[i]);
  report::RowSet raw = report::RowSet::fromQuery(q);
  // Positions of the columns that stay. With fields SIRA, WEBPAROLA, ADI it holds 0 and 2, and the
  // values below are picked by it so that they stay in step with the field names.
  QList<int> kept;
  QStringList fields;
  for (int f = 0; f < raw.fields().size(); ++f) {
    // The name is compared without regard to case, so the spelling the database reports does not
    // matter.
    if (secretColumns().contains(raw.fields()[f], Qt::CaseInsensitive)) continue;
    kept << f;
    fields << raw.fields()[f];
  }
  report::RowSet rows(fields);
  for (int r = 0; r < raw.rowCount(); ++r) {
    QVariantList values;
    values.reserve(kept.size());
    for (int f : kept) values << raw.value(r, f);
    rows.addRow(values);
  }
  return rows;
}
