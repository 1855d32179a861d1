/*
 * Turns the number of a list and the user's filter into a rendered document. The table in kinds()
 * ties each number to a query builder, a preparation step and a layout, and run() takes them in
 * that order. Builders return SQL with positional markers, so conditions and their values must be
 * added in the same sequence. Two kinds do not print from the ledger directly: their step first
 * fills a work table with rows marked by an owner, which the query then reads back. Layouts find
 * columns by name, so a renamed alias must be changed in both places.
 */
#include "billing/accrual_reports.h"

#include <QHash>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "billing/accrual_engine.h"
#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "core/printout_common.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"

using namespace report;

namespace accrualreports {

namespace {

const QString kAmount = QStringLiteral(",0.00");
// Names of the text variables that page() places in the page header and variables() fills. Both
// sides use these constants, so a layout that lists a memo needs a matching case in variables().
const QString kMemo20 = QStringLiteral("memo20");
const QString kMemo27 = QStringLiteral("memo27");

// The sums of the grouped kinds under the names their layouts print.
const QString kSums = QStringLiteral(
    "SUM(COALESCE(T.BORC, 0)) AS BORC, SUM(COALESCE(T.ODENEN, 0)) AS ALACAK, SUM(COALESCE(T.FAIZ, 0)) AS FAIZ, "
    "SUM(COALESCE(T.BORC, 0) - COALESCE(T.ODENEN, 0) + COALESCE(T.FAIZ, 0)) AS TUTAR");
// The balance of one ledger line, with NULL counted as zero. kSums spells out the same formula as
// TUTAR; keep the two alike, because debtors() selects flats by this one and prints the other.
const QString kNet = QStringLiteral("COALESCE(T.BORC, 0) - COALESCE(T.ODENEN, 0) + COALESCE(T.FAIZ, 0)");
// An inner join, so a flat without ledger lines is missing from the result. The functions that
// fill the work tables therefore take their list of flats from selectedFlats() and use zeros where
// no sum was found.
const QString kLedgerOfFlats = QStringLiteral(" FROM KART K JOIN TAHAKKUK T ON T.KARTID = K.SIRA");

// The twelve month columns of TAHAKKUKAY, January first.
const std::array<const char*, 12> kMonthColumns{"OCAK",  "SUBAT",   "MART",  "NISAN", "MAYIS", "HAZIRAN",
                                                "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM",  "KASIM", "ARALIK"};

// Reduces a filter date to a QDate; NULL and values that do not convert both become an invalid
// date, which is what filled() and balanceSums() test for.
QDate dateOf(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }
bool filled(const QVariant& v) { return dateOf(v).isValid(); }

// ---------------------------------------------------------------------------
// Conditions

// "Daire No": both ends whole numbers; a pair with a text that is none
// matches no flat.
void doorRange(FilterBuilder& b, const Filter& f) {
  const QString from = f.doorFrom.trimmed(), to = f.doorTo.trimmed();
  // One end alone is not a range: if either box is blank, no door condition is added and all doors
  // pass.
  if (from.isEmpty() || to.isEmpty()) return;
  bool okFrom = false, okTo = false;
  const qlonglong a = from.toLongLong(&okFrom), z = to.toLongLong(&okTo);
  // From "12" to "15b" is refused as a whole, since toLongLong accepts no trailing letters. The
  // constant false condition gives an empty list instead of silently dropping the filter and
  // printing every flat.
  if (!okFrom || !okTo) {
    b.where(QStringLiteral("1 = 0"));
    return;
  }
  b.between(QStringLiteral("K.CARIKODU"), a, z);
}

// The flat's own conditions before the row table's: door, names, owner,
// status, block.
void flatHead(FilterBuilder& b, const Filter& f) {
  doorRange(b, f);
  b.like(QStringLiteral("K.ADI"), f.firstName);
  b.like(QStringLiteral("K.SOYADI"), f.lastName);
  b.like(QStringLiteral("K.UNVANI"), f.owner);
  b.equals(QStringLiteral("K.ISLEM"), storedStatus(f.status));
  b.equals(QStringLiteral("K.GRUBU"), f.block);
}

// Every filter: the flat's, the kind's date and payment-kind columns (either
// may be absent), then the group.
void allConditions(FilterBuilder& b, const Filter& f, const QString& dateColumn, const QString& kindColumn) {
  flatHead(b, f);
  if (!dateColumn.isEmpty()) b.between(dateColumn, f.dateFrom, f.dateTo);
  if (!kindColumn.isEmpty()) b.equals(kindColumn, f.kind);
  b.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
}

// The sort choice's order, with what keeps a flat's rows together after it.
QString sortedBy(const Filter& f, const QString& within) {
  const QString order = flatOrder(f.sortEntry);
  // With the block order and "K.SIRA" the result is "K.GRUBU, K.CARIKODU, K.SIRA". If flatOrder()
  // does not know the entry, the whole order is empty and the inner part is dropped as well.
  if (order.isEmpty() || within.isEmpty()) return order;
  return order + QStringLiteral(", ") + within;
}

Query done(const FilterBuilder& b) { return {b.sql(), b.params()}; }

// ---------------------------------------------------------------------------
// The queries of the kinds

const QString kFlatColumns =
    QStringLiteral("K.SIRA AS FLAT, K.CARIKODU, K.UYENO, K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, K.ISLEM");
// Repeats kFlatColumns without the alias, because SQL wants every plain column of a grouped select
// in GROUP BY. A column added to one list has to be added to the other.
const QString kFlatGroup =
    QStringLiteral("K.SIRA, K.CARIKODU, K.UYENO, K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, K.ISLEM");

// Kind 1: the ledger lines of the flats that have a balance row, each with
// its kind by code (lowest key, a missing kind with an empty name).
Query statementLines(const Filter& f, const QString&) {
  FilterBuilder b(QStringLiteral("SELECT ") + kFlatColumns +
                  QStringLiteral(", T.SIRAKOD, T.TAHAKKUKTARIH, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMETURU, "
                                 "T.ODEMEAD, T.TUTAR, T.BORC, T.ODENEN, T.FAIZ, T.KALAN, TT.ACIKLAMA AS TURADI") +
                  kLedgerOfFlats + QStringLiteral(" JOIN DURUM D ON D.KARTID = K.SIRA") +
                  kindJoin(QStringLiteral("TT"), QStringLiteral("T.ODEMETURU")));
  allConditions(b, f, QStringLiteral("T.ISLEMTARIHI"), QStringLiteral("T.ODEMETURU"));
  // Lines of one date and kind in the order their running balance was written.
  b.orderBy(QStringLiteral("K.CARIKODU, K.SIRA, T.ISLEMTARIHI, T.ODEMETURU, K.GRUBU, T.ODENEN, T.SIRAKOD"));
  return done(b);
}

// Kind 2: the balance rows by owner; the balance rows carry no date of a
// line, so the date range does not apply, nor does the payment kind.
Query ownerBalances(const Filter& f, const QString&) {
  FilterBuilder b(QStringLiteral("SELECT ") + kFlatColumns +
                  QStringLiteral(", D.BORC, D.ALACAK, D.FAIZ, D.TOPLAM FROM KART K JOIN DURUM D ON D.KARTID = K.SIRA"));
  allConditions(b, f, {}, {});
  // The owner comes first because ownerLayout() starts a group whenever UNVANI changes; another
  // leading column would scatter one owner over several groups.
  b.orderBy(QStringLiteral("K.UNVANI, K.SIRA, K.GRUBU"));
  return done(b);
}

// The sums of the flats' ledger lines per flat and `keys` (none: per flat),
// under every filter.
Query ledgerTotals(const Filter& f, const QString& keys, const QString& join, const QString& having,
                   const QString& order) {
  // The keys stand in front of the flat columns in both SELECT and GROUP BY, so the separator is
  // added once here. Without keys the list is empty and no stray comma remains.
  const QString keyList = keys.isEmpty() ? QString() : keys + QStringLiteral(", ");
  FilterBuilder b(QStringLiteral("SELECT ") + keyList + kFlatColumns + QStringLiteral(", ") + kSums + kLedgerOfFlats +
                  join);
  allConditions(b, f, QStringLiteral("T.ISLEMTARIHI"), QStringLiteral("T.ODEMETURU"));
  // The HAVING text rides on the end of the GROUP BY list. It must contain no markers, because
  // done() passes on the values of the filter conditions alone.
  b.groupBy(keyList + kFlatGroup + having);
  b.orderBy(order);
  return done(b);
}

// Kind 3: per flat and month name (with its number).
Query monthlyTotals(const Filter& f, const QString&) {
  // Sorting uses the month number ahead of the name, since by name Ağustos would come before Ocak.
  // Both have to be grouped to be selected and sorted.
  return ledgerTotals(f, QStringLiteral("T.AY, T.MAY"), {}, {}, QStringLiteral("K.CARIKODU, K.SIRA, T.MAY, T.AY"));
}

// Kinds 4 and 7: per flat and payment kind.
Query kindTotals(const Filter& f, const QString&) {
  // Grouping by code and stored name together means that a code whose lines carry two different
  // names gives two rows for the flat.
  return ledgerTotals(f, QStringLiteral("T.ODEMETURU, T.ODEMEAD"), {}, {},
                      sortedBy(f, QStringLiteral("K.SIRA, T.ODEMETURU, T.ODEMEAD")));
}

// Kind 10: per flat with a balance row, only those owing more than 2 (to
// the cent). The threshold belongs to the grouping, never typed.
Query debtors(const Filter& f, const QString&) {
  // The comparison runs on the rounded sum: a balance of 2.004 becomes 2.00 and is left out, while
  // 2.01 is listed. HAVING is required here because the sum does not exist yet when WHERE is
  // applied.
  return ledgerTotals(f, {}, QStringLiteral(" JOIN DURUM D ON D.KARTID = T.KARTID"),
                      QStringLiteral(" HAVING ROUND(SUM(") + kNet + QStringLiteral("), 2) > 2"),
                      sortedBy(f, QStringLiteral("K.SIRA")));
}

// Kind 12: the flats' payments (never the site's own, KARTID 0).
Query payers(const Filter& f, const QString&) {
  FilterBuilder b(QStringLiteral("SELECT ") + kFlatColumns +
                  QStringLiteral(", O.SIRA, O.KARTID, O.ODEMETARIHI, O.MAKBUZNO, O.TUTAR, O.PARABIRIMI, O.DEKONTNO, "
                                 "O.ODEMETURU, TT.ACIKLAMA AS TURADI FROM KART K JOIN ODEME O ON O.KARTID = K.SIRA") +
                  kindJoin(QStringLiteral("TT"), QStringLiteral("O.ODEMETURU")) +
                  QStringLiteral(" WHERE O.KARTID <> 0"));
  allConditions(b, f, QStringLiteral("O.ODEMETARIHI"), QStringLiteral("O.ODEMETURU"));
  // Payments are listed in order of date and receipt, not by flat, so the user's sort choice has
  // no effect on this kind.
  b.orderBy(QStringLiteral("O.ODEMETARIHI, O.MAKBUZNO, K.CARIKODU"));
  return done(b);
}

// Kind 15: the flats.
Query ownersAndTenants(const Filter& f, const QString&) {
  FilterBuilder b(QStringLiteral("SELECT ") + kFlatColumns + QStringLiteral(" FROM KART K"));
  allConditions(b, f, {}, {});
  b.orderBy(sortedBy(f, QStringLiteral("K.SIRA")));
  return done(b);
}

// Kind 16: the work table's rows of this installation.
Query monthTableRows(const Filter&, const QString& owner) {
  // The column list is built from the same array that fillMonthTable() inserts with and
  // monthPivotLayout() reads. The filter is ignored here because it was already applied when the
  // table was filled.
  QStringList months;
  for (const char* m : kMonthColumns) months << QLatin1String(m);
  return {QStringLiteral("SELECT KARTID, CARIKODU, ADSOYAD, %1 FROM TAHAKKUKAY WHERE OTURUM = ? "
                         "ORDER BY CARIKODU, KARTID")
              .arg(months.join(QStringLiteral(", "))),
          {owner}};
}

// Kind 22: likewise, by block first when the block order is chosen.
Query balanceTableRows(const Filter& f, const QString& owner) {
  // Any entry other than the second one, including an empty one, falls back to door order. SIRA
  // comes last and keeps the filling order among rows with equal door and block.
  const bool byBlock = f.sortEntry == sortEntries().value(1);
  return {QStringLiteral("SELECT SIRA, CARIKODU, ADSOYAD, BLOK, GRUBU, GDONEM, BORC, ODENEN, FAIZ, KALAN "
                         "FROM AYLIKBAKIYE WHERE OTURUM = ? ORDER BY %1, SIRA")
              .arg(byBlock ? QStringLiteral("BLOK, CARIKODU") : QStringLiteral("CARIKODU, BLOK")),
          {owner}};
}

// ---------------------------------------------------------------------------
// Layouts

Expr fullName() { return cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")}); }
// "12 / A-3": the door number, and the member number when there is one.
Expr doorAndMember() {
  return when(isEmpty(field("UYENO")), field("CARIKODU"),
              cat({field("CARIKODU"), Expr(QStringLiteral(" / ")), field("UYENO")}));
}
// An amount in whole cents, so a balance is compared the way it prints.
Expr cents(const Expr& value) {
  // The value is captured and evaluated per row at print time. A remainder of 0.004 becomes 0.4
  // and rounds to 0, so it counts as settled, just as it prints as 0.00; comparing the raw doubles
  // would call it a debt.
  return Expr(Expr::Fn([value](const EvalContext& c) {
    return QVariant(qlonglong(std::llround(valueNumber(value.eval(c)) * 100.0)));
  }));
}

// The site's logo and title over the report's title lines, then the texts
// the screen sets, on every page; the page number at every page's foot.
ReportDefinition page(const QString& name, const QStringList& titles, const QStringList& memos = {},
                      QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  ReportDefinition def;
  def.name = name;
  def.orientation = orientation;
  // The first title belongs to the site heading, which is why the loop below starts at 1. The
  // header's height has to be set by this call already, as the titles and memos are placed
  // relative to it.
  siteHeading(def, titles.value(0));
  const double w = def.bodyWidth();
  Band& head = def.pageHeader;
  for (qsizetype i = 1; i < titles.size(); ++i) {
    head.text(0, head.height - 1, w, 7, Expr(titles[i])).center().withBold().size(11);
    head.height += 7;
  }
  for (const QString& memo : memos) {
    // Only a reference to the variable is placed here. Its text arrives through run(), so the same
    // definition serves any filter.
    head.text(0, head.height, w, 6, var(memo)).center().withBold();
    head.height += 6;
  }
  head.height += 2;
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

void printDateAtEnd(ReportDefinition& def) {
  def.summary.height = 8;
  def.summary.text(0, 2, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
}

// The head of a flat's group: door and member number, name, block, group.
void flatGroupHeader(Section& s, double w, bool owner = false, bool accrualDate = false) {
  // Groups by the flat's key, not by its door number, so that two flats sharing a number, for
  // instance in different blocks, keep separate groups and totals.
  s.groupBy = field("FLAT");
  Band& h = s.groupHeader;
  h.height = owner ? 13 : 7;
  h.hline(0.3, 0, w);
  h.text(0, 1, 45, 5, cat({Expr(QStringLiteral("Daire No : ")), doorAndMember()})).withBold();
  h.text(45, 1, 65, 5, fullName()).withBold();
  h.text(110, 1, 40, 5, cat({Expr(QStringLiteral("Blok : ")), field("GRUBU")}));
  h.text(150, 1, w - 150, 5, cat({Expr(QStringLiteral("Grup : ")), field("OZEL_KODU3")}));
  if (owner) h.text(0, 7, 110, 5, cat({Expr(QStringLiteral("Mülk Sahibi : ")), field("UNVANI")}));
  // This text sits at 7 and is 5 high, so it needs the 13 high band that owner selects. Pass
  // accrualDate only together with owner, as statementLayout() does.
  if (accrualDate)
    h.text(110, 7, w - 110, 5, cat({Expr(QStringLiteral("Tahakkuk Tarihi : ")), dateText(field("TAHAKKUKTARIH"))}));
}

// "caption" under the column before the first amount, the sums of the
// amount columns beside it.
void totals(Columns& c, Band& band, int captionColumn, const QString& caption, const std::vector<int>& amounts,
            Scope scope, double w, int span = 1) {
  band.hline(0.5, 0, w);
  c.under(band, captionColumn, Expr(caption), 1, span).right().withBold();
  // The entries are the indexes returned by Columns::add. A layout can therefore reuse one list
  // for the group footer and the section footer and change just the scope.
  for (int column : amounts) c.sumUnder(band, column, 1, scope);
  band.height += 1;
}

ReportDefinition statementLayout() {
  ReportDefinition def = page(QStringLiteral("Dairelere Göre Toplu Cari Ekstresi"), {QStringLiteral("CARİ HESAP LİSTESİ")});
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  flatGroupHeader(s, w, true, true);
  Columns c(s);
  c.add(QStringLiteral("Sıra"), 10, groupLineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("İşlem Tarihi"), 24, dateText(field("ISLEMTARIHI")));
  c.add(QStringLiteral("Kod"), 12, field("ODEMETURU"));
  c.add(QStringLiteral("Ödeme Adı"), 38, field("TURADI"));
  const int kind = c.add(QStringLiteral("İşlem Türü"), 26, field("ISLEMTUR"));
  const int debt = c.add(QStringLiteral("Borç"), 20, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 20, field("ODENEN"), kAmount, Qt::AlignRight);
  const int interest = c.add(QStringLiteral("Faiz"), 18, field("FAIZ"), kAmount, Qt::AlignRight);
  // The last column takes whatever width is left. The eight before it add up to 168 here, so
  // widening one of them narrows this one; the same pattern is used in the other layouts.
  const int rest = c.add(QStringLiteral("Kalan"), w - c.right(), field("KALAN"), kAmount, Qt::AlignRight);
  totals(c, s.groupFooter, kind, QStringLiteral("Toplam :"), {debt, paid, interest}, Scope::Group, w);
  // KALAN is a running balance and must not be added up. For a debt of 100 followed by a payment
  // of 60 the lines show 100 and 40, which would sum to 140; debts minus payments plus interest
  // gives the correct 40.
  c.under(s.groupFooter, rest,
          sum(field("BORC"), Scope::Group) - sum(field("ODENEN"), Scope::Group) + sum(field("FAIZ"), Scope::Group), 1)
      .withMask(kAmount)
      .withBold();
  s.groupFooter.height += 2;
  printDateAtEnd(def);
  return def;
}

ReportDefinition ownerLayout() {
  ReportDefinition def = page(QStringLiteral("Mülk Sahibine Göre Borç Ödenen Listesi"),
                              {QStringLiteral("MÜLK SAHİBİNE GÖRE"), QStringLiteral("BORÇ ÖDEME LİSTESİ")});
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  s.groupBy = field("UNVANI");
  s.groupHeader.height = 7;
  s.groupHeader.text(0, 1, w, 5, cat({Expr(QStringLiteral("Mülk Sahibi : ")), field("UNVANI")})).withBold();
  Columns c(s);
  c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"), {}, Qt::AlignRight);
  c.add(QStringLiteral("Blok"), 18, field("GRUBU"));
  const int name = c.add(QStringLiteral("Adı Soyadı"), 42, fullName());
  c.add(QStringLiteral("Grup"), 18, field("OZEL_KODU3"));
  const int paid = c.add(QStringLiteral("Ödenen"), 23, field("ALACAK"), kAmount, Qt::AlignRight);
  const int interest = c.add(QStringLiteral("Faiz"), 22, field("FAIZ"), kAmount, Qt::AlignRight);
  const int debt = c.add(QStringLiteral("Borç"), 23, field("BORC"), kAmount, Qt::AlignRight);
  const int rest = c.add(QStringLiteral("Kalan Borç"), w - c.right(), field("TOPLAM"), kAmount, Qt::AlignRight);
  // The span of 2 lets the caption use the name column and the group column after it, 42 + 18 = 60
  // wide, ending right before the first summed amount.
  totals(c, s.groupFooter, name, QStringLiteral("Toplam : "), {paid, interest, debt, rest}, Scope::Group, w, 2);
  s.groupFooter.height += 2;
  totals(c, s.footer, name, QStringLiteral("Genel Toplam : "), {paid, interest, debt, rest}, Scope::Section, w, 2);
  printDateAtEnd(def);
  return def;
}

ReportDefinition monthlyLayout() {
  ReportDefinition def = page(QStringLiteral("Aylara Göre Borç Ödenen Listesi"), {QStringLiteral("AYLARA GÖRE DURUM LİSTESİ")});
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  flatGroupHeader(s, w);
  Columns c(s);
  const int month = c.add(QStringLiteral("Ay"), 50, cat({field("AY"), Expr(QStringLiteral(" Ayı"))}));
  const int debt = c.add(QStringLiteral("Borç"), 35, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 35, field("ALACAK"), kAmount, Qt::AlignRight);
  const int interest = c.add(QStringLiteral("Faiz"), 35, field("FAIZ"), kAmount, Qt::AlignRight);
  const int rest = c.add(QStringLiteral("Kalan"), w - c.right(), field("TUTAR"), kAmount, Qt::AlignRight);
  totals(c, s.groupFooter, month, QStringLiteral("Toplam :"), {debt, paid, interest, rest}, Scope::Group, w);
  s.groupFooter.height += 2;
  // The same columns are totalled twice, per flat in the group footer and over all rows in the
  // section footer.
  totals(c, s.footer, month, QStringLiteral("Genel Toplam :"), {debt, paid, interest, rest}, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

// Kinds 4 and 7: a flat's lines per payment kind; kind 7 also prints the
// remaining amount.
ReportDefinition kindLayout(const QString& name, const QStringList& titles, bool remaining) {
  ReportDefinition def = page(name, titles);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  flatGroupHeader(s, w);
  Columns c(s);
  c.add(QStringLiteral("Ödeme Türü"), 24, field("ODEMETURU"));
  // The name column gives up 10 when the remaining amount is printed. The fixed widths are then 24
  // + 58 + 30 + 30 + 22 = 164 with Kalan taking the rest; otherwise they are 152 and Faiz takes
  // the rest.
  const int kind = c.add(QStringLiteral("Ödeme Adı"), remaining ? 58 : 68, field("ODEMEAD"));
  const int debt = c.add(QStringLiteral("Borç"), 30, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 30, field("ALACAK"), kAmount, Qt::AlignRight);
  std::vector<int> amounts{debt, paid};
  if (remaining) {
    amounts.push_back(c.add(QStringLiteral("Faiz"), 22, field("FAIZ"), kAmount, Qt::AlignRight));
    amounts.push_back(c.add(QStringLiteral("Kalan"), w - c.right(), field("TUTAR"), kAmount, Qt::AlignRight));
  } else {
    amounts.push_back(c.add(QStringLiteral("Faiz"), w - c.right(), field("FAIZ"), kAmount, Qt::AlignRight));
  }
  totals(c, s.groupFooter, kind, QStringLiteral("Toplam :"), amounts, Scope::Group, w);
  s.groupFooter.height += 2;
  totals(c, s.footer, kind, QStringLiteral("Genel Toplam :"), amounts, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

ReportDefinition debtorsLayout() {
  ReportDefinition def = page(QStringLiteral("Borcu Olan Dairelerin Listesi"),
                              {QStringLiteral("BORCU OLAN DAİRELERİN LİSTESİ")}, {kMemo27}, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s);
  c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"), {}, Qt::AlignRight);
  c.add(QStringLiteral("Adı Soyadı"), 46, fullName());
  c.add(QStringLiteral("Blok"), 22, field("GRUBU"));
  c.add(QStringLiteral("Grup"), 22, field("OZEL_KODU3"));
  const int owner = c.add(QStringLiteral("Mülk Sahibi"), 50, field("UNVANI"));
  const int debt = c.add(QStringLiteral("Borç"), 24, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 24, field("ALACAK"), kAmount, Qt::AlignRight);
  const int interest = c.add(QStringLiteral("Faiz"), 22, field("FAIZ"), kAmount, Qt::AlignRight);
  const int rest = c.add(QStringLiteral("Kalan"), 24, field("TUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Durum"), w - c.right(),
        when(cents(field("TUTAR")) > Expr(100), Expr(QStringLiteral("Borçlu")), Expr(QStringLiteral("Alacaklı"))));
  totals(c, s.footer, owner, QStringLiteral("Genel Toplam :"), {debt, paid, interest, rest}, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

ReportDefinition payersLayout() {
  ReportDefinition def = page(QStringLiteral("Ödeyen Dairelerin Listesi"), {QStringLiteral("ÖDEYEN DAİRELERİN LİSTESİ")},
                              {kMemo27}, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s);
  c.add(QStringLiteral("Ödeme Tarihi"), 24, dateText(field("ODEMETARIHI")));
  c.add(QStringLiteral("Makbuz No"), 20, field("MAKBUZNO"), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire No"), 24, doorAndMember());
  c.add(QStringLiteral("Adı Soyadı"), 46, fullName());
  c.add(QStringLiteral("Blok"), 20, field("GRUBU"));
  c.add(QStringLiteral("Grup"), 20, field("OZEL_KODU3"));
  // Prints code and name in one cell, such as "12-Aidat".
  const int kind = c.add(QStringLiteral("Ödeme Türü"), 48,
                         cat({field("ODEMETURU"), Expr(QStringLiteral("-")), field("TURADI")}));
  const int amount = c.add(QStringLiteral("Tutar"), 25, field("TUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Para Birimi"), 20, field("PARABIRIMI"));
  c.add(QStringLiteral("Ödeme Tipi"), w - c.right(), field("DEKONTNO"));
  totals(c, s.footer, kind, QStringLiteral("Genel Toplam :"), {amount}, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

ReportDefinition ownersAndTenantsLayout() {
  ReportDefinition def = page(QStringLiteral("Ev Sahibi - Kiracı Listesi"), {QStringLiteral("MÜLK SAHİBİ - KİRACI LİSTESİ")});
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s);
  c.add(QStringLiteral("Mülk Sahibi"), 50, field("UNVANI"));
  c.add(QStringLiteral("Daire No"), 24, doorAndMember());
  c.add(QStringLiteral("Adı Soyadı"), 50, fullName());
  c.add(QStringLiteral("Blok"), 22, field("GRUBU"));
  c.add(QStringLiteral("Grup"), 20, field("OZEL_KODU3"));
  c.add(QStringLiteral("Durum"), w - c.right(), field("ISLEM"));
  listFooter(def);
  return def;
}

ReportDefinition monthPivotLayout() {
  ReportDefinition def = page(QStringLiteral("Aylara Göre Borç Listesi"), {QStringLiteral("AYLARA GÖRE BORÇ LİSTESİ")}, {},
                              QPageLayout::Landscape);
  // The smaller type makes room for the twelve months: 14 + 40 + 12 × 17 = 258 is used before the
  // total column gets the remainder.
  def.font.pointSize = 7;
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s);
  c.add(QStringLiteral("Daire No"), 14, field("CARIKODU"), {}, Qt::AlignRight);
  const int name = c.add(QStringLiteral("Adı Soyadı"), 40, field("ADSOYAD"));
  std::vector<int> amounts;
  Expr total;
  for (int m = 0; m < 12; ++m) {
    const Expr month = field(QLatin1String(kMonthColumns[size_t(m)]));
    amounts.push_back(c.add(rtl::monthName(m + 1), 17, month, kAmount, Qt::AlignRight));
    // The sum starts with January's expression, so the default-constructed Expr never becomes an
    // operand.
    total = m == 0 ? month : total + month;
  }
  amounts.push_back(c.add(QStringLiteral("Tutar"), w - c.right(), total, kAmount, Qt::AlignRight));
  totals(c, s.footer, name, QStringLiteral("Toplam :"), amounts, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

ReportDefinition periodLayout() {
  ReportDefinition def = page(QStringLiteral("Aylık Borç Ödenen Listesi"), {QStringLiteral("BORCU OLAN DAİRELERİN LİSTESİ")},
                              {kMemo20, kMemo27}, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s, 5, 10);
  c.add(QStringLiteral("Sıra"), 10, field("SIRA"), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"), {}, Qt::AlignRight);
  c.add(QStringLiteral("Adı Soyadı"), 42, field("ADSOYAD"));
  c.add(QStringLiteral("Blok"), 20, field("BLOK"));
  const int group = c.add(QStringLiteral("Grup"), 20, field("GRUBU"));
  const int brought = c.add(QStringLiteral("Geçen Aylardan Devreden Bakiye"), 34, field("GDONEM"), kAmount, Qt::AlignRight);
  // Must directly follow the add() of this column, because back() means the caption added last.
  // The caption is too long for one line at a width of 34.
  s.captions.texts.back().wrap();
  const int debt = c.add(QStringLiteral("Borç"), 24, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 24, field("ODENEN"), kAmount, Qt::AlignRight);
  const int interest = c.add(QStringLiteral("Faiz"), 22, field("FAIZ"), kAmount, Qt::AlignRight);
  // Computed from the row's parts, not taken from the stored KALAN, which covers the period alone.
  // An opening balance of 60, debts of 100, payments of 80 and interest of 5 give 85.
  const Expr remaining = field("GDONEM") + field("BORC") - field("ODENEN") + field("FAIZ");
  const int rest = c.add(QStringLiteral("Kalan"), 26, remaining, kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Durum"), w - c.right(),
        when(cents(remaining) > Expr(0), Expr(QStringLiteral("Borçlu")),
             when(cents(remaining) < Expr(0), Expr(QStringLiteral("Alacaklı")), Expr(QStringLiteral("Borcu Yok")))));
  totals(c, s.footer, group, QStringLiteral("Toplam :"), {brought, debt, paid, interest, rest}, Scope::Section, w);
  printDateAtEnd(def);
  return def;
}

// ---------------------------------------------------------------------------
// The table of kinds

enum class Before { Nothing, RunningBalances, MonthTable, BalanceTable };

// One printable kind. The query's second argument is the owner of the work table rows and is empty
// for entries without a workTableMark; before names the step that has to finish before the query
// runs.
struct KindEntry {
  int kind;
  Query (*query)(const Filter&, const QString& owner);
  Before before;
  ReportDefinition (*layout)();
  QString workTableMark;  // the mark of the rows the query reads; empty: none
  bool needsStartDate = false;
};

// Built once, at the first call, and constant from then on. Adding a kind means adding a row here
// and, if its layout uses memos, a case in variables().
const std::vector<KindEntry>& kinds() {
  static const std::vector<KindEntry> table{
      {1, &statementLines, Before::RunningBalances, &statementLayout, {}},
      {2, &ownerBalances, Before::Nothing, &ownerLayout, {}},
      {3, &monthlyTotals, Before::Nothing, &monthlyLayout, {}},
      {4, &kindTotals, Before::Nothing,
       [] {
         // A lambda without captures converts to the plain function pointer the entry stores,
         // which is how kindLayout() with its arguments can serve two kinds.
         return kindLayout(QStringLiteral("Ödeme Türlerine Göre Borçlu Listesi"),
                           {QStringLiteral("ÖDEME ADINA GÖRE"), QStringLiteral("DURUM LİSTESİ")}, false);
       },
       {}},
      {7, &kindTotals, Before::Nothing,
       [] {
         return kindLayout(QStringLiteral("Dairelere Göre Borç Ödenen Listesi"),
                           {QStringLiteral("DAİRELERE GÖRE DURUM LİSTESİ")}, true);
       },
       {}},
      {10, &debtors, Before::Nothing, &debtorsLayout, {}},
      {12, &payers, Before::Nothing, &payersLayout, {}},
      {15, &ownersAndTenants, Before::Nothing, &ownersAndTenantsLayout, {}},
      {16, &monthTableRows, Before::MonthTable, &monthPivotLayout, kMonthTableMark},
      {22, &balanceTableRows, Before::BalanceTable, &periodLayout, kBalanceTableMark, true},
  };
  return table;
}

// The pointer refers into the static table and stays valid for the life of the program. An unknown
// number gives nullptr, which callers must test.
const KindEntry* entryOf(int kind) {
  for (const KindEntry& e : kinds())
    if (e.kind == kind) return &e;
  return nullptr;
}

// The flats of the selection in its order: key, door, name, block, group.
struct Flat {
  qint64 key;
  QVariant door;
  QString name;
  QVariant block, group;
};

// Reads the whole selection into memory, so its query is finished before the callers start
// writing. The order of the vector is the order in which the work tables are filled, and names are
// cut to 80 characters.
std::vector<Flat> selectedFlats(Tdm& module, const Filter& f) {
  const Query q = flatSelection(f);
  db::Query read(module.database, module.Tr1, q.sql);
  for (int i = 0; i < q.params.size(); ++i) read.setParam(i, q.params[i]);
  read.execute();
  std::vector<Flat> flats;
  while (read.next())
    flats.push_back({qint64(std::llround(read.value(0).toDouble())), read.value(1),
                     (read.text(2) + QStringLiteral(" ") + read.text(3)).left(80), read.value(4), read.value(5)});
  return flats;
}

QString kindName(Tdm& module, const QString& code) {
  // An empty code means that no payment kind was chosen, so no query is made. When a code is
  // defined more than once, the definition with the lowest SIRA supplies the name.
  if (code.isEmpty()) return {};
  return db::Query::scalar(module.database, module.Tr1,
                           QStringLiteral("SELECT ACIKLAMA FROM TURTANIM WHERE SIRA = "
                                          "(SELECT MIN(SIRA) FROM TURTANIM WHERE TURAD = ?)"),
                           {code})
      .toString();
}

}  // namespace

// The positions matter: flatOrder() and balanceTableRows() identify the choice by its index in
// this list, so a new entry belongs at the end.
QStringList sortEntries() { return {QStringLiteral("Daire No'ya Göre Sırala"), QStringLiteral("Bloğuna Göre Sırala")}; }

QString flatOrder(const QString& sortEntry) {
  const QStringList entries = sortEntries();
  if (sortEntry == entries[0]) return QStringLiteral("K.CARIKODU, K.GRUBU");
  if (sortEntry == entries[1]) return QStringLiteral("K.GRUBU, K.CARIKODU");
  return {};
}

QStringList statusEntries() { return {QString(), QStringLiteral("Normal"), QStringLiteral("Ayrıldı")}; }

// Maps the text shown on the screen to the one stored in ISLEM. The blank entry and unknown texts
// become an empty string.
QString storedStatus(const QString& entry) {
  if (entry == QStringLiteral("Normal")) return QStringLiteral("NORMAL");
  if (entry == QStringLiteral("Ayrıldı")) return QStringLiteral("AYRILDI");
  return {};
}

bool printsKind(int kind) { return entryOf(kind) != nullptr; }

QString missingStartDateMessage() { return QStringLiteral("Lütfen Başlangıç Tarihini Giriniz."); }

// Returns the same SQL that run() executes, without touching the database or filling a work table.
std::optional<Query> buildQuery(int kind, const Filter& filter, const QString& owner) {
  const KindEntry* e = entryOf(kind);
  if (!e) return std::nullopt;
  return e->query(filter, owner);
}

// Neither the dates nor the payment kind take part, since both belong to ledger lines. A flat
// without a matching line is therefore still selected and appears with zeros.
Query flatSelection(const Filter& f) {
  FilterBuilder b(QStringLiteral("SELECT K.SIRA, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3 FROM KART K"));
  allConditions(b, f, {}, {});
  b.orderBy(sortedBy(f, QStringLiteral("K.SIRA")));
  return done(b);
}

Query monthSums(const Filter& f) {
  FilterBuilder b(QStringLiteral("SELECT K.SIRA, T.AY, SUM(") + kNet + QStringLiteral(")") + kLedgerOfFlats);
  // The empty column names leave out the date range and the payment kind, so the month table adds
  // up all ledger lines of the selected flats.
  allConditions(b, f, {}, {});
  b.groupBy(QStringLiteral("K.SIRA, T.AY"));
  return done(b);
}

Query balanceSums(const Filter& f) {
  const QDate from = dateOf(f.dateFrom), to = dateOf(f.dateTo);
  // The opening sums count the lines before the start date, the period's
  // those between the dates; without the dates each counts every line.
  const bool opening = from.isValid(), period = from.isValid() && to.isValid();
  // The opening sums stop before the start date and BETWEEN includes both of its ends, so a line
  // dated on the start day counts in the period and not twice. With these conditions, a line
  // without a date falls into ELSE and adds nothing.
  const QString before = opening ? QStringLiteral("T.ISLEMTARIHI < ?") : QStringLiteral("1 = 1");
  const QString within = period ? QStringLiteral("T.ISLEMTARIHI BETWEEN ? AND ?") : QStringLiteral("1 = 1");
  QStringList sums;
  QVariantList params;  // the select list's markers come before the conditions'
  for (const char* column : {"BORC", "ODENEN", "FAIZ"}) {
    sums << QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(T.%2, 0) ELSE 0 END)").arg(before, QLatin1String(column));
    if (opening) params << from;
  }
  // The order of the six sums is fixed: debt, paid and interest before the period, then the same
  // three within it. fillBalanceTable() reads them by position. With both dates set they use 3 × 1
  // + 3 × 2 = 9 values ahead of the filter's own.
  for (const char* column : {"BORC", "ODENEN", "FAIZ"}) {
    sums << QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(T.%2, 0) ELSE 0 END)").arg(within, QLatin1String(column));
    if (period) params << from << to;
  }
  FilterBuilder b(QStringLiteral("SELECT K.SIRA, ") + sums.join(QStringLiteral(", ")) + kLedgerOfFlats);
  // allConditions() is not used here because its date range would remove the very lines the
  // opening sums need.
  flatHead(b, f);
  b.equals(QStringLiteral("T.ODEMETURU"), f.kind);
  b.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.groupBy(QStringLiteral("K.SIRA"));
  params << b.params();
  return {b.sql(), params};
}

std::optional<ReportDefinition> definition(int kind) {
  const KindEntry* e = entryOf(kind);
  if (!e) return std::nullopt;
  return e->layout();
}

QVariantMap variables(int kind, const Filter& f, const QString& name) {
  const QString period =
      rtl::dateText(dateOf(f.dateFrom)) + QStringLiteral(" - ") + rtl::dateText(dateOf(f.dateTo));
  switch (kind) {
    case 10:
      // The name is used only when the filter has a payment kind, so that an unfiltered list does
      // not start with a blank.
      return {{kMemo27, f.kind.isEmpty() ? period : name + QStringLiteral(" ") + period}};
    case 12:
      return {{kMemo27, period}};
    case 22:
      // The month is that of the start date alone, even if the period runs into the next one.
      // run() has refused this kind without a start date before it gets here.
      return {{kMemo20, rtl::monthName(dateOf(f.dateFrom).month()) + QStringLiteral(" Ayı")}, {kMemo27, period}};
    default:
      return {};
  }
}

void zeroEmptyAmounts(Tdm& module) {
  // One update per column, so a line with a single missing amount keeps its other two. All flats
  // are covered, whatever the filter selects; statementLines() reads these columns without
  // COALESCE.
  for (const char* column : {"BORC", "ODENEN", "FAIZ"})
    db::Query::exec(module.database, module.Tr1,
                    QStringLiteral("UPDATE TAHAKKUK SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(column)));
}

void rewriteAllRunningBalances(Tdm& module) {
  std::vector<qint64> flats;
  {
    // The keys are collected in a block of their own, so the query object is gone before the
    // rewriting starts.
    db::Query q(module.database, module.Tr1, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
    q.execute();
    while (q.next()) flats.push_back(qint64(std::llround(q.value(0).toDouble())));
  }
  db::UnitOfWork work(module.Tr1);
  // DateCodePaid must agree with the ORDER BY of statementLines(): date, payment kind, paid
  // amount. Printed in another order, the KALAN column would appear to jump from line to line.
  for (const qint64 flat : flats)
    accrual::rewriteRunningBalance(module.database, module.Tr1, flat, accrual::LedgerOrder::DateCodePaid);
  work.commit();
}

int fillMonthTable(Tdm& module, const Filter& f) {
  // run() derives the owner from the same mark when it reads the rows back; a different mark here
  // would leave the list empty.
  const QString owner = module.settings().stagingOwner(kMonthTableMark);
  QHash<qint64, std::array<double, 12>> sums;
  {
    const Query q = monthSums(f);
    db::Query read(module.database, module.Tr1, q.sql);
    for (int i = 0; i < q.params.size(); ++i) read.setParam(i, q.params[i]);
    read.execute();
    while (read.next()) {
      const QString month = read.text(1);
      // Finds the month by comparing the stored name with rtl::monthName, so m ends as 0 for
      // January to 11 for December, or 12 if nothing matched.
      int m = 0;
      while (m < 12 && month != rtl::monthName(m + 1)) ++m;
      if (m == 12) continue;  // a line without a month name counts in no column
      const qint64 flat = qint64(std::llround(read.value(0).toDouble()));
      if (!sums.contains(flat)) sums.insert(flat, std::array<double, 12>{});
      sums[flat][size_t(m)] += read.value(2).toDouble();
    }
  }
  const std::vector<Flat> flats = selectedFlats(module, f);
  QStringList columns, marks;
  for (const char* m : kMonthColumns) {
    columns << QLatin1String(m);
    marks << QStringLiteral("?");
  }
  // Deleting the owner's old rows and inserting the new ones form one unit, committed after the
  // last flat. Without the delete, a second run would add to the rows of the first; rows of other
  // owners are untouched.
  db::UnitOfWork work(module.Tr1);
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM TAHAKKUKAY WHERE OTURUM = ?"), {owner});
  db::Query insert(module.database, module.Tr1,
                   QStringLiteral("INSERT INTO TAHAKKUKAY (KARTID, CARIKODU, ADSOYAD, %1, OTURUM) "
                                  "VALUES (?, ?, ?, %2, ?)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
  for (const Flat& flat : flats) {
    // A flat without ledger lines has no entry in sums and gets twelve zeros, so it still receives
    // a row.
    const std::array<double, 12> months = sums.value(flat.key, std::array<double, 12>{});
    insert.setParam(0, flat.key);
    insert.setParam(1, flat.door);
    insert.setParam(2, flat.name);
    for (int m = 0; m < 12; ++m) insert.setParam(3 + m, months[size_t(m)]);
    // Follows from the column list: three flat columns at 0 to 2, the months at 3 to 14, then the
    // owner at 15.
    insert.setParam(15, owner);
    insert.execute();
  }
  work.commit();
  // Leaves the module positioned on the last flat written. An empty selection keeps the previous
  // value.
  if (!flats.empty()) module.CurrentFlatId = rtl::keyText(flats.back().key);
  return int(flats.size());
}

int fillBalanceTable(Tdm& module, const Filter& f) {
  const QString owner = module.settings().stagingOwner(kBalanceTableMark);
  // Per flat: opening debt, paid, interest, then the period's.
  QHash<qint64, std::array<double, 6>> sums;
  {
    const Query q = balanceSums(f);
    db::Query read(module.database, module.Tr1, q.sql);
    for (int i = 0; i < q.params.size(); ++i) read.setParam(i, q.params[i]);
    read.execute();
    while (read.next()) {
      std::array<double, 6> row{};
      for (int i = 0; i < 6; ++i) row[size_t(i)] = read.value(1 + i).toDouble();
      // balanceSums() groups by flat key alone, so each flat arrives once and insert() replaces
      // nothing.
      sums.insert(qint64(std::llround(read.value(0).toDouble())), row);
    }
  }
  const std::vector<Flat> flats = selectedFlats(module, f);
  db::UnitOfWork work(module.Tr1);
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM AYLIKBAKIYE WHERE OTURUM = ?"), {owner});
  db::Query insert(module.database, module.Tr1,
                   QStringLiteral("INSERT INTO AYLIKBAKIYE (SIRA, CARIKODU, ADSOYAD, BLOK, GRUBU, GDONEM, BORC, "
                                  "ODENEN, FAIZ, KALAN, OTURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  int counter = 0;
  for (const Flat& flat : flats) {
    const std::array<double, 6> s = sums.value(flat.key, std::array<double, 6>{});
    // SIRA is a running number from 1 in the selection's order, printed as the line number; it is
    // not the flat's key.
    insert.setParam(0, ++counter);
    insert.setParam(1, flat.door);
    insert.setParam(2, flat.name);
    insert.setParam(3, flat.block);
    insert.setParam(4, flat.group);
    // Collapses the three opening sums into one balance: debts of 300, payments of 250 and
    // interest of 10 are carried over as 60.
    insert.setParam(5, s[0] - s[1] + s[2]);
    insert.setParam(6, s[3]);
    insert.setParam(7, s[4]);
    insert.setParam(8, s[5]);
    // The period's own balance, without the amount carried over: 100 - 80 + 5 = 25. periodLayout()
    // adds the opening balance itself.
    insert.setParam(9, s[3] - s[4] + s[5]);
    insert.setParam(10, owner);
    insert.execute();
  }
  work.commit();
  if (!flats.empty()) module.CurrentFlatId = rtl::keyText(flats.back().key);
  return counter;
}

std::optional<Document> run(Tdm& module, int kind, const Filter& filter) {
  const KindEntry* e = entryOf(kind);
  // Tested before anything is written, so a missing start date leaves the database as it was and
  // reaches the caller as a ReportError.
  if (e && e->needsStartDate && !filled(filter.dateFrom)) throw ReportError(missingStartDateMessage());
  // commitRetaining makes the pending work permanent while Tr1 stays open. It is called before the
  // amounts are zeroed and again after, so the zeroing is committed separately from earlier work
  // and from the steps below.
  module.Tr1.commitRetaining();
  zeroEmptyAmounts(module);
  module.Tr1.commitRetaining();
  // An unknown kind is turned away only here, after the empty amounts have been zeroed.
  if (!e) return std::nullopt;
  // The step has to come before the query, which reads what it wrote: the new KALAN values for the
  // statement, or the work table rows for kinds 16 and 22.
  switch (e->before) {
    case Before::Nothing:
      break;
    case Before::RunningBalances:
      rewriteAllRunningBalances(module);
      break;
    case Before::MonthTable:
      fillMonthTable(module, filter);
      break;
    case Before::BalanceTable:
      fillBalanceTable(module, filter);
      break;
  }
  const QString owner = e->workTableMark.isEmpty() ? QString() : module.settings().stagingOwner(e->workTableMark);
  const Query q = e->query(filter, owner);
  ReportData data;
  // kRows is the source name that the layouts here give their section; rows stored under another
  // name would not be found.
  data.setRows(kRows, queryRows(module, q.sql, q.params));
  addSiteRow(module, data, QStringLiteral("UNVANI, LOGO"));
  // The kind's name is looked up for kind 10 alone, the only one whose memo uses it.
  const QVariantMap texts = variables(kind, filter, kind == 10 ? kindName(module, filter.kind) : QString());
  for (auto it = texts.begin(); it != texts.end(); ++it) data.setVariable(it.key(), it.value());
  return render(e->layout(), data);
}

}  // namespace accrualreports
