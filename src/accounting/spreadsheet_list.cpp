/*
 * Turns a filter and a chosen layout into one grouped ledger query and into the landscape page
 * that prints its rows. The two halves must agree: query() has to select the fields that
 * definition() prints, and order() has to keep the rows of each printed group together. The number
 * behind a Command also picks its caption and its title, so the enum and those lists must stay in
 * the same order. A report is made by running rows(), passing the result to data(), and pairing
 * that with definition() for the same command.
 */
#include "accounting/spreadsheet_list.h"

#include <utility>

#include "core/printout_common.h"

using namespace report;

namespace spreadsheet {

namespace {

const QString kAmountMask = QStringLiteral(",0.00");
// Used both in the SELECT and in the GROUP BY, because a selected column that is not summed must
// also be grouped. A column added here reaches both places.
const QString kFlat = QStringLiteral("K.SIRA, K.CARIKODU, K.GRUBU, K.OZEL_KODU3, K.ADI, K.SOYADI, K.UNVANI");
// Each amount is made 0 before the arithmetic. A line with a debt of 100 and NULL for the other
// two would otherwise give a NULL result, which SUM skips, and the 100 would be missing from
// TUTAR.
const QString kSums = QStringLiteral(
    "SUM(COALESCE(T.BORC, 0)) AS BORC, SUM(COALESCE(T.ODENEN, 0)) AS ALACAK, SUM(COALESCE(T.FAIZ, 0)) AS FAIZ, "
    "SUM(COALESCE(T.BORC, 0) - COALESCE(T.ODENEN, 0) + COALESCE(T.FAIZ, 0)) AS TUTAR");

Expr t(const QString& s) { return Expr(s); }

// The leading column is the one the layout groups by, so that a group's rows follow one another.
// Per flat, the door number and names come first and the key after them.
QString order(const Filter& f, Command command) {
  // Each order ends on the flat's key, so a flat's lines stay together.
  switch (command) {
    // The positions in this array are those of sortEntries(): index 2 sorts by last name, then
    // first name.
    case Command::General: {
      static const QString bySort[] = {QStringLiteral("K.CARIKODU"), QStringLiteral("K.ADI, K.SOYADI"),
                                       QStringLiteral("K.SOYADI, K.ADI"), QStringLiteral("K.GRUBU"),
                                       QStringLiteral("K.OZEL_KODU3")};
      // An index outside the list, such as -1 for no choice, falls back to the door number.
      const int i = f.sort >= 0 && f.sort < int(std::size(bySort)) ? f.sort : 0;
      return bySort[i] + QStringLiteral(", K.SIRA, T.ODEMETURU");
    }
    case Command::ByKindName:
      return QStringLiteral("T.ODEMEAD, K.CARIKODU, K.SIRA, T.ODEMETURU");
    case Command::ByBlock:
      return QStringLiteral("K.GRUBU, K.CARIKODU, K.SIRA, T.ODEMETURU");
    case Command::ByGroup:
      return QStringLiteral("K.OZEL_KODU3, K.CARIKODU, K.SIRA, T.ODEMETURU");
    case Command::ByMonth:
      // The payment kind cannot appear here, as the monthly query neither selects nor groups by
      // it.
      return QStringLiteral("T.AY, K.CARIKODU, K.SIRA");
    case Command::ByFlat:
      return QStringLiteral("K.CARIKODU, K.ADI, K.SOYADI, K.SIRA, T.ODEMEAD, T.ODEMETURU");
  }
  return {};
}

// The landscape page with the site's heading and the page number.
ReportDefinition page(const QString& name, const QString& title) {
  ReportDefinition def;
  def.name = name;
  def.orientation = QPageLayout::Landscape;
  siteHeading(def, title);
  const double w = def.bodyWidth();
  def.pageFooter.height = 6;
  def.pageFooter.text(0, 0.5, 60, 5, cat({t(QStringLiteral("Tarih : ")), dateText(printDate())}));
  // Starts 40 before the right edge and is 40 wide, so the right-aligned page number ends at the
  // edge.
  def.pageFooter.text(w - 40, 0.5, 40, 5, cat({t(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

Expr fullName() { return cat({field("ADI"), t(QStringLiteral(" ")), field("SOYADI")}); }

// The four amounts at the right of the line, and their sums under them.
struct Amounts {
  // Remembers the index of the first amount, which sums() needs, so it has to be called before
  // sums().
  void add(Columns& c, double width) {
    first = c.add(QStringLiteral("Borç"), width, field("BORC"), kAmountMask, Qt::AlignRight);
    c.add(QStringLiteral("Ödenen"), width, field("ALACAK"), kAmountMask, Qt::AlignRight);
    c.add(QStringLiteral("Faiz"), width, field("FAIZ"), kAmountMask, Qt::AlignRight);
    c.add(QStringLiteral("Tutar"), width, field("TUTAR"), kAmountMask, Qt::AlignRight);
  }
  // The caption goes under the column just left of the amounts, so at least one column must exist
  // before add() is called. The scope decides whether the sums cover one group or the whole
  // section.
  void sums(Columns& c, Band& band, const QString& caption, Scope scope, double right) {
    band.hline(0.5, 0, right);
    c.under(band, first - 1, t(caption), 1).right().withBold();
    for (int i = 0; i < 4; ++i) c.sumUnder(band, first + i, 1, scope).withBold();
    band.height = 8;
  }
  int first = 0;
};

}  // namespace

// Picked by the number of the Command, here by definition() as the report's name. Inserting an
// entry shifts the captions after it.
QStringList commandCaptions() {
  return {QStringLiteral("Çarşaf Liste Hazırla (Genel Döküm)"),
          QStringLiteral("Çarşaf Liste Hazırla (Ödeme Adına Göre Listele)"),
          QStringLiteral("Çarşaf Liste Hazırla (Bloğuna Göre Listele)"),
          QStringLiteral("Çarşaf Liste Hazırla (Grubuna Göre Listele)"),
          QStringLiteral("Çarşaf Liste Hazırla (Aylara Göre Listele)"),
          QStringLiteral("Çarşaf Liste Hazırla (Dairelere Göre Listele)")};
}

// The chosen index becomes Filter::sort and selects the matching entry in order().
QStringList sortEntries() {
  return {QStringLiteral("Daire Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
          QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Bloğuna Göre Sırala"),
          QStringLiteral("Grubunu Göre Sırala")};
}

QStringList groupEntries() {
  return {QStringLiteral("Ev Sahibi"), QStringLiteral("Kiracı"), QStringLiteral("Oturan"), QStringLiteral("Boş")};
}

QStringList statusEntries() { return {QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")}; }

bool perMonth(Command command) { return command == Command::ByMonth; }

// The column that tells the lines of a flat apart is either the month or the payment kind with its
// name. It goes into both the SELECT and the GROUP BY. The conditions apply to ledger lines before
// they are summed, so with a period or kind set the amounts cover only the matching lines.
FilterBuilder query(const Filter& f, Command command) {
  const QString line = perMonth(command) ? QStringLiteral("T.AY") : QStringLiteral("T.ODEMETURU, T.ODEMEAD");
  FilterBuilder b(QStringLiteral("SELECT ") + kFlat + QStringLiteral(", ") + line + QStringLiteral(", ") + kSums +
                  QStringLiteral(" FROM KART K JOIN TAHAKKUK T ON K.SIRA = T.KARTID"));
  // An invalid QDate is passed as a null variant, so that it counts as a bound that was not given.
  b.between(QStringLiteral("T.ISLEMTARIHI"), f.from.isValid() ? QVariant(f.from) : QVariant(),
            f.to.isValid() ? QVariant(f.to) : QVariant());
  b.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
  b.equals(QStringLiteral("K.UNVANI"), f.title);
  b.equals(QStringLiteral("K.ADI"), f.firstName);
  b.equals(QStringLiteral("K.SOYADI"), f.lastName);
  b.equals(QStringLiteral("K.GRUBU"), f.block);
  b.equals(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.equals(QStringLiteral("K.ISLEM"), f.status);
  b.equals(QStringLiteral("T.ODEMEAD"), f.kindName);
  b.groupBy(kFlat + QStringLiteral(", ") + line);
  b.orderBy(order(f, command));
  return b;
}

RowSet rows(Tdm& module, const Filter& f, Command command) {
  const FilterBuilder b = query(f, command);
  return queryRows(module, b.sql(), b.params());
}

ReportDefinition definition(Command command) {
  static const QString titles[] = {QStringLiteral("ÇARŞAF LİSTE"),
                                   QStringLiteral("ÖDEME ADINA GÖRE ÇARŞAF LİSTE"),
                                   QStringLiteral("BLOĞUNA GÖRE ÇARŞAF LİSTE"),
                                   QStringLiteral("GRUBUNA GÖRE ÇARŞAF LİSTE"),
                                   QStringLiteral("AYLARA GÖRE ÇARŞAF LİSTE"),
                                   QStringLiteral("DAİRELERE GÖRE ÇARŞAF LİSTE")};
  // The enum's value is the index, so titles must follow the order of Command, as
  // commandCaptions() does.
  const int index = int(command);
  ReportDefinition def = page(commandCaptions().at(index), titles[index]);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  Columns c(s);
  Amounts a;
  // Grouping by SIRA rather than by door number keeps two flats apart even if they share a number.
  if (command == Command::ByFlat) {
    // The flat in the group's heading, its kinds in the lines.
    s.groupBy = field("SIRA");
    Band& h = s.groupHeader;
    h.height = 12;
    const std::pair<QString, Expr> heading[] = {
        {QStringLiteral("Daire No"), field("CARIKODU")},
        {QStringLiteral("Blok / Grubu"), cat({field("GRUBU"), t(QStringLiteral(" / ")), field("OZEL_KODU3")})},
        {QStringLiteral("Adı Soyadı"), fullName()},
        {QStringLiteral("Ünvanı"), field("UNVANI")}};
    // The four headings are 60 wide and 65 apart: they start at 0, 65, 130 and 195, and the last
    // ends at 255.
    double x = 0;
    for (const auto& [caption, value] : heading) {
      h.text(x, 1, 60, 5, t(caption)).withBold();
      h.text(x, 6, 60, 5, value);
      x += 65;
    }
    c.add(QStringLiteral("Ödeme Türü"), 30, field("ODEMETURU"));
    c.add(QStringLiteral("Ödeme Adı"), 87, field("ODEMEAD"));
    // The width left over is split in four, so the amounts reach the right edge whatever the text
    // columns take.
    a.add(c, (w - c.right()) / 4);
  } else {
    c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"));
    c.add(QStringLiteral("Ünvanı"), 34, field("UNVANI"));
    c.add(QStringLiteral("Adı Soyadı"), 42, fullName());
    c.add(QStringLiteral("Blok"), 18, field("GRUBU"));
    c.add(QStringLiteral("Grubu"), 22, field("OZEL_KODU3"));
    if (perMonth(command)) {
      // As wide as the payment kind and name together in the other layouts, 24 + 40 = 64.
      c.add(QStringLiteral("Ay"), 64, field("AY"));
    } else {
      c.add(QStringLiteral("Ödeme Türü"), 24, field("ODEMETURU"));
      c.add(QStringLiteral("Ödeme Adı"), 40, field("ODEMEAD"));
    }
    a.add(c, (w - c.right()) / 4);
  }
  switch (command) {
    case Command::General:
      // The general list has no groups, so it returns with the closing total alone and skips the
      // group setup below.
      a.sums(c, s.footer, QStringLiteral("Toplam Tutar : "), Scope::Section, w);
      return def;
    case Command::ByKindName:
      s.groupBy = field("ODEMEAD");
      s.groupHeader.text(0, 1, w, 5, cat({field("ODEMETURU"), t(QStringLiteral(" - ")), field("ODEMEAD")})).withBold();
      break;
    case Command::ByBlock:
      s.groupBy = field("GRUBU");
      s.groupHeader.text(0, 1, w, 5, field("GRUBU")).withBold();
      break;
    case Command::ByGroup:
      s.groupBy = field("OZEL_KODU3");
      s.groupHeader.text(0, 1, w, 5, field("OZEL_KODU3")).withBold();
      break;
    case Command::ByMonth:
      s.groupBy = field("AY");
      s.groupHeader.text(0, 1, w, 5, cat({field("AY"), t(QStringLiteral(" Ayı"))})).withBold();
      break;
    // Its grouping and heading were set above, together with its columns.
    case Command::ByFlat:
      break;
  }
  // Keeps the height of 12 given to the flat's heading; the one-line headings have none yet and
  // get 7.
  if (s.groupHeader.height <= 0) s.groupHeader.height = 7;
  // Both calls place sums under the same columns, first for each group and then for the whole
  // list.
  a.sums(c, s.groupFooter, QStringLiteral("Toplam Tutar : "), Scope::Group, w);
  a.sums(c, s.footer, QStringLiteral("Genel Toplam Tutar : "), Scope::Section, w);
  return def;
}

// The rows are taken by value and moved on, so a caller that moves its row set in avoids a copy.
ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d);
  return d;
}

}  // namespace spreadsheet
