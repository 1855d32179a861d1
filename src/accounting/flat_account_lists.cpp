/*
 * Builds the statements and layouts of two lists, the charges and the payments of flats, which
 * share the flat columns, the row filter and one layout routine. A filter goes through
 * buildDebtQuery() or buildPaymentQuery() to a statement with its parameters, runQuery() fetches
 * the rows, and data() puts them under kRows with the site's row for the layout from
 * debtDefinition() or paymentDefinition(). The sort tables serve both the choice of captions and
 * the ORDER BY text, so a caption is also a lookup key.
 */
#include "accounting/flat_account_lists.h"

#include <utility>
#include <vector>

#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace flataccounts {

namespace {

const QString kAmountMask = QStringLiteral(",0.00");

// The flat's columns both lists print and filter on.
const QString kFlatColumns = QStringLiteral("K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, T.ACIKLAMA AS TURADI");
// Flat rows only, of flats still living on the site. The base carries its
// WHERE itself: the kind join's sub-select has one of its own.
const QString kFlatRowsOnly = QStringLiteral(" WHERE %1.KARTID > 0 AND K.ISLEM = 'NORMAL'");

// Built from kFlatColumns and kFlatRowsOnly, so it must stay below them: constants of one source
// file are initialised in the order they are written. The arg() call fills %1 in the row filter
// alone, before the pieces are joined. The join to KART is an inner one, so a charge whose KARTID
// has no card is not listed.
const QString kDebtBase =
    QStringLiteral("SELECT B.SIRA, B.KARTID, B.ISLEMTAR, B.TUTAR, B.ODEMETURU, ") + kFlatColumns +
    QStringLiteral(" FROM BORC B JOIN KART K ON K.SIRA = B.KARTID") +
    kindJoin(QStringLiteral("T"), QStringLiteral("B.ODEMETURU")) +
    kFlatRowsOnly.arg(QStringLiteral("B"));

const QString kPaymentBase =
    QStringLiteral("SELECT O.SIRA, O.KARTID, O.ODEMETARIHI, O.TUTAR, O.ODEMETURU, O.DEKONTNO, O.BANKNO, ") +
    kFlatColumns + QStringLiteral(" FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID") +
    kindJoin(QStringLiteral("T"), QStringLiteral("O.ODEMETURU")) + kFlatRowsOnly.arg(QStringLiteral("O"));

struct SortEntry {
  QString caption;
  QString order;
};

// Made on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<SortEntry>& debtSorts() {
  static const std::vector<SortEntry> entries{
      {QStringLiteral("Daire No'suna Göre Sırala"), QStringLiteral("K.CARIKODU, B.ISLEMTAR")},
      {QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral("B.ISLEMTAR")},
      {QStringLiteral("Bloğuna Göre Sırala"), QStringLiteral("K.GRUBU, K.CARIKODU")},
  };
  return entries;
}

const std::vector<SortEntry>& paymentSorts() {
  static const std::vector<SortEntry> entries{
      {QStringLiteral("Daire No'ya Göre Sırala"), QStringLiteral("K.CARIKODU, O.ODEMETARIHI")},
      {QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral("O.ODEMETARIHI")},
  };
  return entries;
}
// The same order as the first entry of paymentSorts(); change both together if the default is to
// stay the first choice.
const QString kPaymentFallbackOrder = QStringLiteral("K.CARIKODU, O.ODEMETARIHI");

QStringList captions(const std::vector<SortEntry>& entries) {
  QStringList out;
  for (const SortEntry& e : entries) out << e.caption;
  return out;
}

// Compares the whole caption, case included. An empty result means the text is no entry;
// debtOrder() passes that on, while paymentOrder() replaces it.
QString orderOf(const std::vector<SortEntry>& entries, const QString& caption) {
  for (const SortEntry& e : entries)
    if (e.caption == caption) return e.order;
  return {};
}

Expr fullName() { return cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")}); }

// A list headed by the site's logo and title over the list's title, its
// amounts summed under the last column, the print date after the last line
// and the page number at the foot of every page.
ReportDefinition accountList(const QString& name, const QString& title, bool payments) {
  ReportDefinition def;
  def.name = name;
  siteHeading(def, title);
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows);
  Columns c(sec);
  c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"), {}, Qt::AlignRight);
  // Payments carry one column more than debts, so the shared columns are narrower there: 163 is
  // taken before the amount in payments and 166 in debts.
  c.add(QStringLiteral("Adı Soyadı"), payments ? 42 : 56, fullName());
  c.add(QStringLiteral("Blok"), payments ? 20 : 24, field("GRUBU"));
  const int kind = c.add(QStringLiteral("Ödeme Adı"), payments ? 34 : 44, field("TURADI"));
  if (payments) {
    c.add(QStringLiteral("Ödeme Tarihi"), 26, dateText(field("ODEMETARIHI")));
    c.add(QStringLiteral("Ödeme Tipi"), 23, field("DEKONTNO"));
  } else {
    c.add(QStringLiteral("İşlem Tarihi"), 24, dateText(field("ISLEMTAR")));
  }
  // The amount gets the rest of the page width, so it has to be added after all other columns.
  const int amount = c.add(QStringLiteral("Tutar"), w - c.right(), field("TUTAR"), kAmountMask, Qt::AlignRight);
  sec.footer.hline(0.5, 0, w);
  // The caption starts under the payment kind and spans amount - kind columns, three for payments
  // and two for debts, so it ends right beside the total in both lists.
  c.under(sec.footer, kind, Expr(QStringLiteral("Tutar Toplam :")), 1, amount - kind).right().withBold();
  c.sumUnder(sec.footer, amount, 1, Scope::Section);

  def.summary.height = 7;
  def.summary.text(0, 1, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

}  // namespace

QStringList debtSortEntries() { return captions(debtSorts()); }
QString debtOrder(const QString& sortEntry) { return orderOf(debtSorts(), sortEntry); }

// The base already ends in a WHERE, so each filled filter narrows it further. The names and the
// kind are matched with LIKE as typed: "Ka%" finds names beginning with Ka, while "Ka" finds just
// that name.
AccountQuery buildDebtQuery(const DebtListFilter& f) {
  FilterBuilder b(kDebtBase);
  b.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
  b.like(QStringLiteral("K.ADI"), f.firstName);
  b.like(QStringLiteral("K.SOYADI"), f.lastName);
  b.between(QStringLiteral("B.ISLEMTAR"), f.dateFrom, f.dateTo);
  b.like(QStringLiteral("B.ODEMETURU"), f.kind);
  b.equals(QStringLiteral("K.GRUBU"), f.block);
  b.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.orderBy(debtOrder(f.sortEntry));
  return {b.sql(), b.params()};
}

QStringList paymentSortEntries() { return captions(paymentSorts()); }
// Unlike debtOrder(), never returns an empty text, so the payment list is ordered whatever the
// caption.
QString paymentOrder(const QString& sortEntry) {
  const QString order = orderOf(paymentSorts(), sortEntry);
  return order.isEmpty() ? kPaymentFallbackOrder : order;
}

AccountQuery buildPaymentQuery(const PaymentListFilter& f) {
  FilterBuilder b(kPaymentBase);
  b.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
  b.like(QStringLiteral("K.ADI"), f.firstName);
  b.like(QStringLiteral("K.SOYADI"), f.lastName);
  b.between(QStringLiteral("O.ODEMETARIHI"), f.dateFrom, f.dateTo);
  // The kind is compared with = here but with LIKE in the debt list, so a "%" typed as the kind is
  // an ordinary character in this one.
  b.equals(QStringLiteral("O.ODEMETURU"), f.kind);
  b.equals(QStringLiteral("K.GRUBU"), f.block);
  b.equals(QStringLiteral("O.BANKNO"), f.bank);
  b.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.equals(QStringLiteral("O.DEKONTNO"), f.means);
  b.orderBy(paymentOrder(f.sortEntry));
  return {b.sql(), b.params()};
}

// These texts are compared with DEKONTNO by equality, so a changed spelling would no longer find
// the payments stored under the old one.
QStringList paymentMeans() {
  return {QStringLiteral("Nakit"), QStringLiteral("Çek"),     QStringLiteral("Senet"),
          QStringLiteral("Banka"), QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"),
          QString()};
}

RowSet runQuery(Tdm& module, const AccountQuery& query) { return queryRows(module, query.sql, query.params); }

std::optional<ReportDefinition> debtDefinition(int reportKind) {
  if (reportKind != 1) return std::nullopt;
  // The layout is built on the first call only; each caller receives its own copy and can change
  // it without touching the kept one.
  static const ReportDefinition def =
      accountList(QStringLiteral("Daire Borç Listesi"), QStringLiteral("DAİRE BORC LİSTESİ"), false);
  return def;
}

std::optional<ReportDefinition> paymentDefinition(int reportKind) {
  if (reportKind != 1) return std::nullopt;
  static const ReportDefinition def =
      accountList(QStringLiteral("Daire Ödeme Listesi"), QStringLiteral("DAİRE ÖDEME LİSTESİ"), true);
  return def;
}

// Takes the rows by value and moves them on, so a caller that is done with its rows can hand them
// over with std::move and avoid a copy.
ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d);
  return d;
}

}  // namespace flataccounts
