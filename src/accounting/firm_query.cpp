/*
 * Turns a filled firm filter into one parameterised SELECT over CARI and supplies the page layout
 * that prints its rows. build() writes the statement, data() runs it and files the rows under
 * kRows beside the site's row, and definition() returns a layout whose section lists kRows, so
 * that name ties rows to layout. build() and definition() must be given the same kind, because the
 * two grouped layouts depend on the row order build() chose. Nothing is remembered between calls.
 */
#include "accounting/firm_query.h"

#include <utility>

#include "core/filter_builder.h"
#include "core/printout_common.h"

using namespace report;

namespace {

const QString kSite = QStringLiteral("SITE");

// Every column a layout prints. The key is a float column holding a whole
// number; it is read as one, so it prints as "12".
const QString kColumns = QStringLiteral(
    "SELECT CAST(BLRSKODU AS BIGINT) AS BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI, GRUBU, ADRESI, ILI, ILCESI, "
    "TEL1, TEL2, FAX, CEPTEL, E_MAIL, WEB, VERGI_DAIRESI, VERGI_NO, OZEL_KODU1, OZEL_KODU2, OZEL_KODU3 FROM CARI");

// The grouped lists are ordered by their grouping column first, so each
// group prints once; within a group, and in the other kinds, by firm code.
QString orderOf(int kind) {
  // BLRSKODU closes each order as the tie-breaker, so firms sharing a CARIKODU keep the same
  // sequence from one run to the next.
  switch (kind) {
    case firmquery::ByGroup:
      return QStringLiteral("GRUBU, CARIKODU, BLRSKODU");
    case firmquery::ByProvince:
      return QStringLiteral("ILI, CARIKODU, BLRSKODU");
    default:
      return QStringLiteral("CARIKODU, BLRSKODU");
  }
}

// The key range: keys are whole numbers, so a range with an end that is
// none matches no firm rather than failing in the database.
void keyRange(FilterBuilder& b, const QString& from, const QString& to) {
  const QString f = from.trimmed(), t = to.trimmed();
  // One missing end drops the whole range: "12" with an empty upper end adds no condition, not a
  // lower limit.
  if (f.isEmpty() || t.isEmpty()) return;
  bool okFrom = false, okTo = false;
  const qlonglong low = f.toLongLong(&okFrom), high = t.toLongLong(&okTo);
  // toLongLong() refuses "12a", "12.5" and numbers beyond 64 bits. One bad end is enough: "12" to
  // "abc" adds 1 = 0, which gives an empty list instead of an error.
  if (!okFrom || !okTo) {
    b.where(QStringLiteral("1 = 0"));
    return;
  }
  // BLRSKODU is a float column, so the ends are bound as doubles: "12" and "40" become 12.0 and
  // 40.0.
  b.between(QStringLiteral("BLRSKODU"), double(low), double(high));
}

// The site's logo, title and address, then the printout's title, on every page.
void heading(ReportDefinition& def, const QString& title) {
  const double w = def.bodyWidth();
  // The lowest text starts at 13 and is 7 high, so it ends at 20 and leaves 2 free before the
  // body. Raise the height together with any line added below it.
  def.pageHeader.height = 22;
  def.pageHeader.image(QRectF(0, 0, 30, 16), side(kSite, QStringLiteral("LOGO")));
  def.pageHeader.text(0, 0, w, 7, side(kSite, QStringLiteral("UNVANI"))).center().withBold().size(12);
  // Starting at 35 clears the 30 wide logo; the width w - 70 leaves the same 35 on the right,
  // which keeps the address centred under the title.
  def.pageHeader.text(35, 7, w - 70, 5, side(kSite, QStringLiteral("ADRESI"))).center();
  def.pageHeader.text(0, 13, w, 7, Expr(title)).center().withBold().size(11);
}

// The common start of all four layouts. The orientation has to be set before heading() is called,
// since heading() places its texts by bodyWidth(), which differs between portrait and landscape.
ReportDefinition base(const QString& title, QPageLayout::Orientation orientation) {
  ReportDefinition def;
  def.name = title;
  def.orientation = orientation;
  heading(def, title);
  return def;
}

Expr contact() { return cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")}); }

// A caption and its value side by side.
void labelled(Band& band, double x, double y, double labelWidth, double valueWidth, const QString& caption,
              const Expr& value) {
  band.text(x, y, labelWidth, 5, Expr(caption)).withBold();
  band.text(x + labelWidth, y, valueWidth, 5, value);
}

// One card per firm, boxed, several to a page.
ReportDefinition cards() {
  ReportDefinition def = base(QStringLiteral("CARİ DETAY KARTI"), QPageLayout::Portrait);
  const double w = def.bodyWidth();
  Section& sec = def.addSection(firmquery::kRows);
  Band& card = sec.detail;
  // Ten lines of 5 fill the card: the first starts at 3, the last at 48 and ends at 53. The box
  // runs from 1 to 55 and the band is 57 high, so one more line would cross the frame unless both
  // grow.
  card.height = 57;
  card.box(QRectF(0, 1, w, 54));
  // Two columns with a margin of 2: the left value ends at 2 + lw + vw = half - 2, and the right
  // one starts at half + 2 and ends at w - 2.
  const double lw = 28, half = w / 2, vw = half - lw - 4, x2 = half + 2;
  // Widths for the line of three codes: each value ends 2 before the next caption begins.
  const double third = (w - 4) / 3, tw = third - lw - 2;
  double y = 3;
  // row and wide both move y, which they capture by reference, so the order of the calls below is
  // the order of the lines on the card.
  auto row = [&](const QString& c1, const Expr& v1, const QString& c2, const Expr& v2) {
    labelled(card, 2, y, lw, vw, c1, v1);
    if (!c2.isEmpty()) labelled(card, x2, y, lw, vw, c2, v2);
    y += 5;
  };
  auto wide = [&](const QString& caption, const Expr& value) {
    labelled(card, 2, y, lw, w - lw - 4, caption, value);
    y += 5;
  };
  row(QStringLiteral("Cari Kodu :"), field("CARIKODU"), QStringLiteral("Bilg. Kodu :"), field("BLRSKODU"));
  wide(QStringLiteral("Ünvanı :"), field("UNVANI"));
  row(QStringLiteral("Adı Soyadı :"), contact(), QStringLiteral("Cari Grubu :"), field("GRUBU"));
  row(QStringLiteral("İlçesi :"), field("ILCESI"), QStringLiteral("İli :"), field("ILI"));
  wide(QStringLiteral("Adresi :"), field("ADRESI"));
  row(QStringLiteral("Telefon 1 :"), field("TEL1"), QStringLiteral("Telefon 2 :"), field("TEL2"));
  row(QStringLiteral("Fax :"), field("FAX"), QStringLiteral("Cep Tel :"), field("CEPTEL"));
  row(QStringLiteral("Vergi Dairesi :"), field("VERGI_DAIRESI"), QStringLiteral("Vergi No :"), field("VERGI_NO"));
  labelled(card, 2, y, lw, tw, QStringLiteral("Özel Kod 1 :"), field("OZEL_KODU1"));
  labelled(card, 2 + third, y, lw, tw, QStringLiteral("Özel Kod 2 :"), field("OZEL_KODU2"));
  labelled(card, 2 + 2 * third, y, lw, tw, QStringLiteral("Özel Kod 3 :"), field("OZEL_KODU3"));
  // The three codes are placed without row or wide, so y is moved by hand; otherwise the e-mail
  // line would print over them.
  y += 5;
  row(QStringLiteral("E-Mail :"), field("E_MAIL"), QStringLiteral("Web :"), field("WEB"));
  listFooter(def);
  return def;
}

ReportDefinition firmList() {
  ReportDefinition def = base(QStringLiteral("CARİ LİSTESİ"), QPageLayout::Landscape);
  Section& sec = def.addSection(firmquery::kRows);
  Columns c(sec);
  c.add(QStringLiteral("Cari Kodu"), 25, field("CARIKODU"));
  c.add(QStringLiteral("Ünvanı"), 70, field("UNVANI"));
  c.add(QStringLiteral("Adı Soyadı"), 45, contact());
  c.add(QStringLiteral("Vergi No"), 28, field("VERGI_NO"));
  c.add(QStringLiteral("Vergi Dairesi"), 35, field("VERGI_DAIRESI"));
  c.add(QStringLiteral("Telefon"), 30, field("TEL1"));
  // The last column takes what the first six leave, w - 233, so it must be added last and shrinks
  // when another one is widened.
  c.add(QStringLiteral("Cari Grubu"), def.bodyWidth() - c.right(), field("GRUBU"));
  listFooter(def);
  return def;
}

// The list in groups of one column's value, numbered within each group.
ReportDefinition groupedList(const QString& title, const QString& groupCaption, const char* groupColumn,
                             const QString& otherCaption, const char* otherColumn) {
  ReportDefinition def = base(title, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& sec = def.addSection(firmquery::kRows);
  Columns c(sec);
  c.add(QStringLiteral("Sıra"), 12, groupLineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Cari Kodu"), 25, field("CARIKODU"));
  c.add(QStringLiteral("Ünvanı"), 70, field("UNVANI"));
  c.add(QStringLiteral("Adı Soyadı"), 45, contact());
  c.add(QStringLiteral("Telefon"), 30, field("TEL1"));
  // The grouping value already stands in the group's header, so this column shows a different one:
  // the province in the list by group, the district in the list by province.
  c.add(otherCaption, 35, field(QString::fromLatin1(otherColumn)));
  c.add(QStringLiteral("E-Mail"), w - c.right(), field("E_MAIL"));
  // Must name the column that orderOf() puts first for this kind; with another order the same
  // value would head several groups and the numbering would restart in each.
  sec.groupBy = field(QString::fromLatin1(groupColumn));
  sec.groupHeader.height = 8;
  sec.groupHeader.text(0, 2, w, 5, cat({Expr(groupCaption), field(QString::fromLatin1(groupColumn))})).withBold();
  sec.groupFooter.height = 3;
  sec.groupFooter.hline(1, 0, w);
  listFooter(def);
  return def;
}

}  // namespace

namespace firmquery {

// Conditions and their values are appended in the order of these calls, which keeps params in step
// with the '?' markers. Only the column names and the order written here enter the SQL as text.
FirmQuery build(const FirmFilter& filter, int reportKind) {
  FilterBuilder b(kColumns);
  keyRange(b, filter.codeFrom, filter.codeTo);
  b.between(QStringLiteral("CARIKODU"), filter.cariFrom, filter.cariTo);
  b.like(QStringLiteral("UNVANI"), filter.title);
  b.between(QStringLiteral("ADI"), filter.firstFrom, filter.firstTo);
  b.between(QStringLiteral("SOYADI"), filter.lastFrom, filter.lastTo);
  b.between(QStringLiteral("ILI"), filter.provinceFrom, filter.provinceTo);
  b.between(QStringLiteral("ILCESI"), filter.districtFrom, filter.districtTo);
  b.equals(QStringLiteral("GRUBU"), filter.group);
  b.orderBy(orderOf(reportKind));
  return {b.sql(), b.params()};
}

std::optional<ReportDefinition> definition(int reportKind) {
  switch (reportKind) {
    case Cards:
      return cards();
    case List:
      return firmList();
    case ByGroup:
      return groupedList(QStringLiteral("CARİ GRUBUNA GÖRE LİSTE"), QStringLiteral("Cari Grubu : "), "GRUBU",
                         QStringLiteral("İli"), "ILI");
    case ByProvince:
      return groupedList(QStringLiteral("BULUNDUĞU İLE GÖRE CARİ LİSTESİ"), QStringLiteral("İli : "), "ILI",
                         QStringLiteral("İlçesi"), "ILCESI");
    // An unknown kind has no layout, although build() would still give it a statement in firm code
    // order; the caller has to check for the empty result.
    default:
      return std::nullopt;
  }
}

ReportData data(Tdm& module, const FirmQuery& query) {
  ReportData d;
  d.setRows(kRows, queryRows(module, query.sql, query.params));
  // The columns heading() prints. A further site column used there has to be added to this list
  // too.
  addSiteRow(module, d, QStringLiteral("UNVANI, ADRESI, LOGO"));
  return d;
}

}  // namespace firmquery
