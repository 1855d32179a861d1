/*
 * Turns the cheque and bond filter into one SELECT with bound values and runs it on the module's
 * database and its transaction Tr1. The check and the query read the typed texts with the same
 * parsers: chequeFilterProblem uses them to name a field, chequeSearchQuery to bind its value. The
 * query does not rely on the check having run first. Screen lists such as the sort orders are kept
 * here too, because the query looks up the chosen text in them.
 */
#include "accounting/ceksenet_search_query.h"

#include <cmath>
#include <optional>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace {

// The aliases C and K are used by the conditions and orders built further down. The inner join
// leaves out a CEKSENET row whose KARTID finds no KART row.
const char* const kBase =
    "SELECT C.SIRA, C.KARTID, C.TARIHI, C.ISLEMAD, C.ISLEMTIPI, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, "
    "K.OZEL_KODU3, C.CEKSENETNO, C.TUTAR, C.BIRIMI "
    "FROM CEKSENET C JOIN KART K ON K.SIRA = C.KARTID";

// The amount in whole cents, so that 100.004 and 100 compare as equal.
const char* const kCents = "CAST(ROUND(COALESCE(C.TUTAR, 0) * 100, 0) AS BIGINT)";

// Stands in for a value that cannot be read. Dropping the condition instead would widen the list
// to rows the user meant to exclude.
const QString kNoRow = QStringLiteral("1 = 0");

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// The whole text must be a number: " 12 " gives 12, while "12a", "1.5" and a number too large for
// 64 bits give nothing. Zero and negative numbers are accepted.
std::optional<qint64> wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// The leading blank matters, since the result is appended directly to kCents. Equal leaves the
// switch and shares the final return.
const char* comparisonSql(AmountComparison c) {
  switch (c) {
    case AmountComparison::Less:
      return " < ?";
    case AmountComparison::Greater:
      return " > ?";
    case AmountComparison::Equal:
      break;
  }
  return " = ?";
}

// A pair adds its condition only when both ends are filled; an end that
// cannot be read then matches no row.
template <class Parse>
void pair(FilterBuilder& q, const QString& column, const QString& from, const QString& to, Parse parse) {
  // This test comes before any parsing, so "5" to "" adds no condition, and neither does "abc" to
  // "".
  if (!filled(from) || !filled(to)) return;
  const auto a = parse(from);
  const auto b = parse(to);
  if (!a || !b) {
    q.where(kNoRow);
    return;
  }
  q.between(column, QVariant::fromValue(*a), QVariant::fromValue(*b));
}

}  // namespace

QStringList amountComparisons() { return {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")}; }

// The position of a text picks its ORDER BY in chequeSearchQuery, so adding or moving an entry
// needs the same change in byOrder there.
QStringList chequeSearchOrders() {
  return {QStringLiteral("İş Yeri Numarasına Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"),
          QStringLiteral("Adına Göre Sırala"), QString()};
}

QString chequeSearchDefaultOrder() { return QStringLiteral("İşlem Tarihine Göre Sırala"); }

QStringList chequeKinds() { return {QStringLiteral("Senet İşlemi"), QStringLiteral("Çek İşlemi"), QString()}; }

QStringList ownerGroups() { return {QStringLiteral("Ev Sahibi"), QStringLiteral("Kiracı")}; }

QString chequeDoorMessage() { return QStringLiteral("İş Yeri No bir sayı olmalıdır."); }

// Stops at the first problem, going through dates, doors and then the amount. Each end of a pair
// is checked by itself, so a bad date is reported even when the other end is blank and the query
// would ignore the pair.
ChequeFilterProblem chequeFilterProblem(const ChequeSearchFilter& f) {
  using Field = ChequeFilterProblem::Field;
  const std::pair<Field, const QString*> dates[] = {{Field::DateFrom, &f.dateFrom}, {Field::DateTo, &f.dateTo}};
  for (const auto& [field, text] : dates)
    if (filled(*text) && !rtl::parseDate(*text)) return {field, rtl::parseDateError(*text)};
  const std::pair<Field, const QString*> doors[] = {{Field::DoorFrom, &f.doorFrom}, {Field::DoorTo, &f.doorTo}};
  for (const auto& [field, text] : doors)
    if (filled(*text) && !wholeNumber(*text)) return {field, chequeDoorMessage()};
  if (filled(f.amount) && !rtl::parseAmount(f.amount)) return {Field::Amount, rtl::amountError(f.amount)};
  return {};
}

FilterBuilder chequeSearchQuery(const ChequeSearchFilter& f, bool filtered) {
  FilterBuilder q(QString::fromLatin1(kBase));
  if (filtered) {
    pair(q, QStringLiteral("C.TARIHI"), f.dateFrom, f.dateTo, [](const QString& t) { return rtl::parseDate(t); });
    pair(q, QStringLiteral("K.CARIKODU"), f.doorFrom, f.doorTo, wholeNumber);
    q.equals(QStringLiteral("K.ADI"), f.firstName);
    q.equals(QStringLiteral("K.SOYADI"), f.lastName);
    q.equals(QStringLiteral("K.GRUBU"), f.block);
    q.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
    q.equals(QStringLiteral("C.ISLEMAD"), f.kind);
    if (filled(f.amount)) {
      // Both sides are whole cents: a parsed 100.5 is bound as 10050, and a row holding 100.504
      // also rounds to 10050 and counts as equal.
      if (const auto amount = rtl::parseAmount(f.amount))
        q.where(QString::fromLatin1(kCents) + QString::fromLatin1(comparisonSql(f.comparison)),
                {QVariant::fromValue(qint64(std::llround(*amount * 100.0)))});
      else
        q.where(kNoRow);
    }
    q.equals(QStringLiteral("C.CEKSENETNO"), f.number);
  }
  const QStringList orders = chequeSearchOrders();
  // The row key last, so that rows equal in the chosen order keep one order.
  const QString byOrder[] = {QStringLiteral("K.CARIKODU, K.GRUBU, C.SIRA"), QStringLiteral("C.TARIHI, C.SIRA"),
                             QStringLiteral("K.ADI, K.SOYADI, C.SIRA")};
  // The default order is found at 1 and sorts by C.TARIHI, C.SIRA. An unknown text gives -1, and
  // the list's empty entry lies past the end of byOrder, so neither adds an order.
  const int at = f.order.isEmpty() ? -1 : int(orders.indexOf(f.order));
  if (at >= 0 && at < int(std::size(byOrder))) q.orderBy(byOrder[at]);
  return q;
}

report::RowSet findChequesAndBonds(Tdm& module, const ChequeSearchFilter& filter, bool filtered) {
  const FilterBuilder query = chequeSearchQuery(filter, filtered);
  db::Query q(module.database, module.Tr1, query.sql());
  query.bind(q);
  return report::RowSet::fromQuery(q);
}
