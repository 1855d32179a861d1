/*
 * Builds the receipt rows' SELECT in three steps: a fixed join, the filter conditions with their
 * parameters, then an ORDER BY looked up from the chosen caption. Building is separate from
 * running, so the statement and its parameters travel together as one value.
 */
#include "accounting/receipt_query.h"

#include <vector>

#include "accounting/receipt_layouts.h"
#include "core/filter_builder.h"
#include "core/printout_common.h"

namespace {

struct SortEntry {
  QString caption;
  QString order;
};

// Equal keys keep the order the payments were entered in.
const std::vector<SortEntry>& sortEntries() {
  // The caption doubles as the lookup key in receiptOrder, so the list shown and the order applied
  // come from one table.
  static const std::vector<SortEntry> entries{
      {QStringLiteral("Ortak Numarasına Göre Sırala"), QStringLiteral("K.SIRA, O.ODEMETARIHI, O.SIRA")},
      {QStringLiteral("Valör Tarihine Göre Sırala"), QStringLiteral("O.VADETAR, O.SIRA")},
      {QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral("O.ISLEMTAR, O.SIRA")},
  };
  return entries;
}

const QString kFallbackOrder = QStringLiteral("K.CARIKODU, O.ODEMETARIHI, O.SIRA");

// What a receipt prints: the payment, its flat (no secret column of KART is
// read) and its kind's name.
QString baseSql() {
  // The layouts read these columns by name, so a renamed one must change there too; %1 becomes
  // TURADI. KARTID 0 is excluded, and the inner join drops payments whose flat row does not exist.
  return QStringLiteral(
             "SELECT O.SIRA, O.KARTID, O.MAKBUZNO, O.ODEMETARIHI, O.ISLEMTAR, O.VADETAR, O.TUTAR, O.PARABIRIMI, "
             "O.ODEMETURU, O.ACIKLAMA, O.BANKNO, K.CARIKODU, K.UYENO, K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, "
             "K.OZEL_KODU3, G.ACIKLAMA AS %1 "
             "FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID")
             .arg(receipts::kKindName) +
         kindJoin(QStringLiteral("G"), QStringLiteral("O.ODEMETURU")) + QStringLiteral(" WHERE O.KARTID <> 0");
}

}  // namespace

QStringList receiptSortEntries() {
  QStringList out;
  for (const SortEntry& e : sortEntries()) out << e.caption;
  return out;
}

QString receiptOrder(const QString& sortEntry) {
  for (const SortEntry& e : sortEntries())
    if (e.caption == sortEntry) return e.order;
  // The caption itself never enters the SQL, only a fixed text does: "Valör Tarihine Göre Sırala"
  // gives "O.VADETAR, O.SIRA", while an empty entry ends here.
  return kFallbackOrder;
}

ReceiptQuery buildReceiptQuery(const ReceiptFilter& f) {
  FilterBuilder b(baseSql());
  b.between(QStringLiteral("K.SIRA"), f.flatFrom, f.flatTo);
  b.between(QStringLiteral("K.ADI"), f.firstNameFrom, f.firstNameTo);
  b.between(QStringLiteral("K.SOYADI"), f.lastNameFrom, f.lastNameTo);
  b.between(QStringLiteral("O.ODEMETARIHI"), f.dateFrom, f.dateTo);
  b.between(QStringLiteral("O.ODEMETURU"), f.kindFrom, f.kindTo);
  b.like(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.between(QStringLiteral("O.BANKNO"), f.bankFrom, f.bankTo);
  b.orderBy(receiptOrder(f.sortEntry));
  return {b.sql(), b.params()};
}

report::RowSet runReceiptQuery(Tdm& module, const ReceiptQuery& query) {
  return queryRows(module, query.sql, query.params);
}
