/*
 * Builds the queries and page layouts of the meter notices and reading lists. A filter goes
 * through buildNoticeQuery() or buildListQuery() to a statement with parameters, runQuery()
 * fetches the rows, data() puts the site's row beside them, and noticeDefinition() or
 * listDefinition() gives the layout for the report kind. The layouts compute consumption and
 * amounts themselves, so a field they use must be selected in kBase and a site column named in
 * data(). Turkish and English versions share one layout and differ in what a struct of texts
 * holds.
 */
#include "accounting/meter_reports.h"

#include <utility>

#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace meterreports {

namespace {

const QString kSite = QStringLiteral("SITE");
// Amounts show two decimals, readings up to three and only as many as they have.
const QString kAmountMask = QStringLiteral(",0.00");
const QString kReadingMask = QStringLiteral("#,##0.###");

// A reading with its flat and its meter kind (joined by the kind's code).
const QString kBase = QStringLiteral(
    "SELECT S.SIRAKOD, S.KARTID, S.TARIH, S.SSONTARIH, S.ACIKLAMA, S.SUTURU, S.ILKTARIH, S.SONTARIH, "
    "S.ILKSAYAC, S.SONSAYAC, S.FIYAT, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
    "G.TURAD, G.ACIKLAMA AS TURADI "
    "FROM SAYAC S JOIN KART K ON K.SIRA = S.KARTID");

Expr t(const QString& s) { return Expr(s); }
// Reads a column of the site's row, not of the reading; data() must list the column for it to be
// there.
Expr site(const char* column) { return side(kSite, QString::fromLatin1(column)); }
Expr fullName() { return cat({field("ADI"), t(QStringLiteral(" ")), field("SOYADI")}); }

// Consumption, its plain price, and the price with the site's surcharge.
Expr difference() { return field("SONSAYAC") - field("ILKSAYAC"); }
Expr plainAmount() { return difference() * field("FIYAT"); }
// INDIRIM is added as a percentage: readings 100 and 150 at a price of 2 give 50 * 2 = 100, and
// with INDIRIM 10 the amount is 100 + 100 * 10 / 100 = 110.
Expr amount() { return plainAmount() + plainAmount() * site("INDIRIM") / Expr(100); }

MeterQuery finish(const FilterBuilder& f) { return MeterQuery{f.sql(), f.params()}; }

// ---- notices ------------------------------------------------------------

struct NoticeTexts {
  QString name;
  Expr dueDate;
  QString dueBefore, dueAfter;  // around the due date
  QString headingDoor, headingEnd;  // "<door><headingDoor><name><headingEnd>"
  // Has no default, so each maker of these texts must set it; the strings may stay empty.
  bool doorFirst;
  QString kindCaption;
  QString readingCaption, previous, last;
  QString differenceCaption, differenceUnit;
  QString priceCaption, priceUnit;
  QString amountCaption;
  QString datesCaption, previousDate, lastDate;
  QString totalCaption;
};

// One page per reading: the site's logo, title, manager, address and
// telephones; when to pay; the flat's heading; the reading in a boxed table;
// the amount to pay and the reading's note.
ReportDefinition notice(const NoticeTexts& x) {
  ReportDefinition def;
  def.name = x.name;
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows, SectionKind::Form);
  Band& b = s.detail;
  b.height = 120;
  b.image(QRectF(0, 0, 30, 16), site("LOGO"));
  // The site's lines leave 32 free on both sides, which centres them on the page and clears the
  // logo's 30.
  b.text(32, 0, w - 64, 7, site("UNVANI")).center().withBold().size(12);
  b.text(32, 8, w - 64, 6, site("ADI_SOYADI")).center();
  b.text(32, 14, w - 64, 10, site("ADRESI")).center().wrap();
  b.text(0, 25, w, 6,
         cat({t(QStringLiteral("Tel : ")), site("TEL"), t(QStringLiteral(" ")), site("TEL1"),
              t(QStringLiteral("  Cep : ")), site("CEP")}))
      .center();
  b.hline(32, 0, w);

  b.text(w - 100, 35, 100, 6, cat({t(x.dueBefore), dateText(x.dueDate), t(x.dueAfter)})).right().withBold();

  // For door 12, doorFirst gives "12 NO'LU DAİRE ", the name and the ending; the other order gives
  // "APARTMENT NO: 12", two blanks, the name and the ending.
  const Expr heading = x.doorFirst
                           ? cat({field("CARIKODU"), t(x.headingDoor), fullName(), t(x.headingEnd)})
                           : cat({t(x.headingDoor), field("CARIKODU"), t(QStringLiteral("  ")), fullName(),
                                  t(x.headingEnd)});
  b.text(0, 44, w, 8, heading).center().withBold().size(11);

  // The values are matched to ReadingTable's members by position, twelve texts first, so a swapped
  // pair still compiles. With its top at 56 and a height of 24 the table ends at 80, just above
  // the total at 84.
  addReadingTable(b, w,
                  {x.kindCaption, x.readingCaption, x.previous, x.last, x.differenceCaption, x.differenceUnit,
                   x.priceCaption, x.priceUnit, x.amountCaption, x.datesCaption, x.previousDate, x.lastDate, 56, 7,
                   kAmountMask, amount()});

  b.text(w - 110, 84, 70, 7, t(x.totalCaption)).right().withBold();
  b.text(w - 40, 84, 40, 7, amount()).withMask(kAmountMask).right().withBold();
  b.text(0, 94, w, 24, field("ACIKLAMA")).wrap();
  return def;
}

// dueBefore and differenceUnit stay empty: the date opens its sentence, and addReadingTable()
// draws no text for an empty caption.
ReportDefinition turkishNotice() {
  NoticeTexts x;
  x.name = QStringLiteral("Sayaç Bildirimi");
  x.dueDate = field("SSONTARIH");
  x.dueAfter = QStringLiteral(" Tarihine Kadar Ödeyiniz.");
  x.doorFirst = true;
  x.headingDoor = QStringLiteral(" NO'LU DAİRE ");
  x.headingEnd = QStringLiteral(" SAYAC BİLDİRİMİ");
  x.kindCaption = QStringLiteral("Ödeme Türü");
  x.readingCaption = QStringLiteral("Okuma");
  x.previous = QStringLiteral("Önceki");
  x.last = QStringLiteral("Son");
  x.differenceCaption = QStringLiteral("Fark");
  x.priceCaption = QStringLiteral("Fiyat");
  x.priceUnit = QStringLiteral("m3/TL");
  x.amountCaption = QStringLiteral("Tutarı TL");
  x.datesCaption = QStringLiteral("Okuma Tarihleri");
  x.previousDate = QStringLiteral("Önceki");
  x.lastDate = QStringLiteral("Son");
  x.totalCaption = QStringLiteral("Ödenecek Miktar Toplamı :");
  return notice(x);
}

ReportDefinition englishNotice() {
  NoticeTexts x;
  x.name = QStringLiteral("Meter Notice");
  x.dueDate = field("TARIH");
  x.dueBefore = QStringLiteral("PAYMENT DUE BY ");
  x.doorFirst = false;
  x.headingDoor = QStringLiteral("APARTMENT NO: ");
  x.headingEnd = QStringLiteral("  ELECTRİC METER  İNFORMATİON");
  x.kindCaption = QStringLiteral("PAYMENT TYPE");
  x.readingCaption = QStringLiteral("METER READİNG");
  x.previous = QStringLiteral("PREVİOUS READİNG");
  x.last = QStringLiteral("LAST READİNG");
  x.differenceCaption = QStringLiteral("TOTAL");
  x.differenceUnit = QStringLiteral("Kw/h");
  x.priceCaption = QStringLiteral("PRİCE PER");
  x.priceUnit = QStringLiteral("Kw/TL");
  x.amountCaption = QStringLiteral("TOTAL TL");
  x.datesCaption = QStringLiteral("METER READING DATE");
  x.previousDate = QStringLiteral("PREVİOUS");
  x.lastDate = QStringLiteral("LAST");
  x.totalCaption = QStringLiteral("TOTAL DUE  :");
  return notice(x);
}

// ---- lists --------------------------------------------------------------

struct ListTexts {
  QString name, title;
  QString door, fullName, kind, previous, previousDate, last, lastDate, difference, price, amount;
  QString total, page;
};

// Fourteen strings matched by position to ListTexts; a member added or moved there must be moved
// here and in englishList() too, as the compiler cannot tell one string from another.
ListTexts turkishList() {
  return {QStringLiteral("Sayaç Okuma Listesi"), QStringLiteral("SAYAÇ OKUMA LİSTESİ"),
          QStringLiteral("Daire No"),           QStringLiteral("Adı Soyadı"),
          QStringLiteral("Sayaç Türü"),          QStringLiteral("İlk Endeks"),
          QStringLiteral("İlk Tarih"),           QStringLiteral("Son Endeks"),
          QStringLiteral("Son Tarih"),           QStringLiteral("Kalan"),
          QStringLiteral("Fiyat"),               QStringLiteral("Tutar"),
          QStringLiteral("Toplam :"),            QStringLiteral("Sayfa : ")};
}

ListTexts englishList() {
  return {QStringLiteral("Meter Readings"),   QStringLiteral("METER READİNGS"),
          QStringLiteral("APARTMENT NO"),     QStringLiteral("NAME SURNAME"),
          QStringLiteral("PAYMENT TYPE"),     QStringLiteral("PREVİOUS READİNG"),
          QStringLiteral("PREVİOUS"),         QStringLiteral("LAST READİNG"),
          QStringLiteral("LAST"),             QStringLiteral("TOTAL"),
          QStringLiteral("PRİCE"),            QStringLiteral("TOTAL TL"),
          QStringLiteral("TOTAL :"),          QStringLiteral("Page : ")};
}

ReportDefinition listBase(const ListTexts& x) {
  ReportDefinition def;
  def.name = x.name;
  // Set before the heading and the width, so that both are worked out for the turned page.
  def.orientation = QPageLayout::Landscape;
  siteHeading(def, x.title);
  const double w = def.bodyWidth();
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({t(x.page), pageNo()})).right();
  return def;
}

// The plain list (with the surcharge) in Turkish or English: one line per
// reading, the sums of consumption and amount at the end.
ReportDefinition plainList(const ListTexts& x) {
  ReportDefinition def = listBase(x);
  Section& s = def.addSection(kRows);
  Columns c(s);
  c.add(x.door, 32, field("CARIKODU"), {}, Qt::AlignRight);
  c.add(x.fullName, 38, fullName());
  c.add(x.kind, 32, field("TURADI"));
  c.add(x.previous, 40, field("ILKSAYAC"), kReadingMask, Qt::AlignRight);
  c.add(x.previousDate, 24, dateText(field("ILKTARIH")));
  c.add(x.last, 29, field("SONSAYAC"), kReadingMask, Qt::AlignRight);
  const int lastDate = c.add(x.lastDate, 24, dateText(field("SONTARIH")));
  const int diff = c.add(x.difference, 18, difference(), kReadingMask, Qt::AlignRight);
  c.add(x.price, 18, field("FIYAT"), kAmountMask, Qt::AlignRight);
  // Takes what the nine fixed columns, 255 in all, leave of the body; widening one of them narrows
  // this one.
  const int sumOf = c.add(x.amount, def.bodyWidth() - c.right(), amount(), kAmountMask, Qt::AlignRight);
  s.footer.hline(0.5, 0, def.bodyWidth());
  c.under(s.footer, lastDate, t(x.total), 1).right().withBold();
  c.sumUnder(s.footer, diff, 1, Scope::Section);
  c.sumUnder(s.footer, sumOf, 1, Scope::Section);
  return def;
}

// Per flat its door number and name, its readings at the plain price, and
// the flat's sums.
ReportDefinition perFlatList() {
  const ListTexts x = turkishList();
  ReportDefinition def = listBase(x);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  // Grouped by the flat's key and not its door number, so two cards with the same CARIKODU stay
  // apart. The rows must arrive flat by flat, which buildListQuery() sees to for report kind 2.
  s.groupBy = field("KARTID");
  s.groupHeader.height = 8;
  s.groupHeader.text(0, 1, 22, 6, t(QStringLiteral("Daire No : "))).withBold();
  s.groupHeader.text(22, 1, 24, 6, field("CARIKODU"));
  s.groupHeader.text(50, 1, 26, 6, t(QStringLiteral("Adı Soyadı : "))).withBold();
  s.groupHeader.text(76, 1, 100, 6, fullName());
  Columns c(s);
  c.add(x.kind, 60, field("TURADI"));
  c.add(x.previous, 30, field("ILKSAYAC"), kReadingMask, Qt::AlignRight);
  c.add(x.previousDate, 24, dateText(field("ILKTARIH")));
  c.add(x.last, 30, field("SONSAYAC"), kReadingMask, Qt::AlignRight);
  const int lastDate = c.add(x.lastDate, 24, dateText(field("SONTARIH")));
  const int diff = c.add(x.difference, 30, difference(), kReadingMask, Qt::AlignRight);
  c.add(x.price, 30, field("FIYAT"), kAmountMask, Qt::AlignRight);
  const int sumOf = c.add(x.amount, w - c.right(), plainAmount(), kAmountMask, Qt::AlignRight);
  s.groupFooter.hline(0.5, 0, w);
  c.under(s.groupFooter, lastDate, t(x.total), 1).right().withBold();
  // Scope::Group gives each flat its own sums, where the plain list sums the whole section.
  c.sumUnder(s.groupFooter, diff, 1, Scope::Group);
  c.sumUnder(s.groupFooter, sumOf, 1, Scope::Group);
  // Added after the sums are placed, so that it comes on top of whatever height they gave the
  // footer.
  s.groupFooter.height += 2;
  return def;
}

}  // namespace

void addReadingTable(Band& b, double w, const ReadingTable& x) {
  // Nine edges bound eight columns; the last two share what is left after 148. With w = 190 the
  // last edges are 148, 169 and 190, so w has to be well above 148.
  const double cx[] = {0, 28, 60, 88, 106, 124, 148, 148 + (w - 148) / 2, w};
  auto col = [&](int i) { return cx[i] + 1; };
  // One unit is kept free on each side: column 1 runs from 28 to 60, so its text starts at 29 and
  // is 30 wide; over two columns it is 88 - 28 - 2 = 58 wide.
  auto width = [&](int i, int span = 1) { return cx[i + span] - cx[i] - 2; };
  const double top = x.top;
  b.box(QRectF(0, top, w, 24));
  b.hline(top + 12, 0, w);
  for (int i = 1; i < 8; ++i) {
    const bool grouped = i == 2 || i == 7;  // under the reading's and the dates' captions
    b.line(cx[i], grouped ? top + 6 : top, cx[i], top + 24);
  }
  b.hline(top + 6, cx[1], cx[3]);
  b.hline(top + 6, cx[6], cx[8]);
  // The heading is 12 high and a caption 6: y = 3 centres a single caption, y = 0 and y = 6 stack
  // two.
  auto caption = [&](int i, double y, const QString& text, int span = 1) {
    if (text.isEmpty()) return;
    b.text(col(i), top + y, width(i, span), 6, t(text)).center().withBold().size(x.captionSize);
  };
  caption(0, 3, x.kind);
  caption(1, 0, x.reading, 2);
  caption(1, 6, x.previous);
  caption(2, 6, x.last);
  caption(3, 0, x.difference);
  caption(3, 6, x.differenceUnit);
  caption(4, 0, x.price);
  caption(4, 6, x.priceUnit);
  caption(5, 3, x.amount);
  caption(6, 0, x.dates, 2);
  caption(6, 6, x.previousDate);
  caption(7, 6, x.lastDate);
  // Starts 1 below the heading's line; the kind's name may wrap within its 10 and still ends at
  // top + 23, inside the box of 24.
  const double y = top + 13;
  b.text(col(0), y, width(0), 10, field("TURADI")).wrap();
  b.text(col(1), y, width(1), 6, field("ILKSAYAC")).withMask(kReadingMask).right();
  b.text(col(2), y, width(2), 6, field("SONSAYAC")).withMask(kReadingMask).right();
  b.text(col(3), y, width(3), 6, difference()).withMask(kReadingMask).right();
  b.text(col(4), y, width(4), 6, field("FIYAT")).withMask(x.priceMask).right();
  b.text(col(5), y, width(5), 6, x.rowAmount).withMask(kAmountMask).right();
  b.text(col(6), y, width(6), 6, dateText(field("ILKTARIH"))).center();
  b.text(col(7), y, width(7), 6, dateText(field("SONTARIH"))).center();
}

QStringList noticeSortEntries() {
  return {QStringLiteral("Daire No'suna Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Srala")};
}

// The chosen text is only compared, never put into the statement; what goes into ORDER BY is one
// of the fixed column names.
QString noticeOrder(const QString& sortEntry) {
  const QStringList e = noticeSortEntries();
  if (sortEntry == e[0]) return QStringLiteral("K.CARIKODU");
  if (sortEntry == e[1]) return QStringLiteral("S.TARIH");
  return {};
}

MeterQuery buildNoticeQuery(const MeterNoticeFilter& f) {
  // The statement ends in its own WHERE, so the filters are joined to it
  // and not to the kind join's sub-select.
  FilterBuilder b(kBase + kindJoin(QStringLiteral("G"), QStringLiteral("S.SUTURU")) +
                  QStringLiteral(" WHERE K.ISLEM = 'NORMAL'"));
  // The range goes by the card's key SIRA while the sort may go by door number, so the flats
  // between two keys need not be a run of door numbers.
  b.between(QStringLiteral("K.SIRA"), f.flatFrom, f.flatTo);
  b.between(QStringLiteral("K.ADI"), f.firstNameFrom, f.firstNameTo);
  b.between(QStringLiteral("K.SOYADI"), f.lastNameFrom, f.lastNameTo);
  b.between(QStringLiteral("S.TARIH"), f.dateFrom, f.dateTo);
  b.like(QStringLiteral("G.TURAD"), f.kind);
  b.like(QStringLiteral("K.OZEL_KODU3"), f.group);
  // bankFrom/bankTo: a reading has no bank number to compare them with.
  b.orderBy(noticeOrder(f.sortEntry));
  return finish(b);
}

QStringList listSortEntries() {
  return {QStringLiteral("Daire No'suna Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Srala")};
}

QString listOrder(const QString& sortEntry) {
  // Only the second entry is tested; the first and every other text, an empty one too, fall
  // through to door number and date.
  if (sortEntry == listSortEntries()[1]) return QStringLiteral("S.TARIH");
  return QStringLiteral("K.CARIKODU, S.TARIH");
}

MeterQuery buildListQuery(const MeterListFilter& f, int reportKind) {
  // Every flat is listed; the WHERE of its own keeps the filters out of the
  // kind join's sub-select.
  FilterBuilder b(kBase + kindJoin(QStringLiteral("G"), QStringLiteral("S.SUTURU")) + QStringLiteral(" WHERE 1 = 1"));
  b.like(QStringLiteral("K.CARIKODU"), f.door);
  b.like(QStringLiteral("K.ADI"), f.firstName);
  b.like(QStringLiteral("K.SOYADI"), f.lastName);
  b.between(QStringLiteral("S.TARIH"), f.dateFrom, f.dateTo);
  b.like(QStringLiteral("K.OZEL_KODU3"), f.group);
  b.like(QStringLiteral("G.TURAD"), f.kind);
  b.equals(QStringLiteral("K.GRUBU"), f.block);
  const QString order = listOrder(f.sortEntry);
  // Sorted by date, kind 2 gives "K.CARIKODU, S.KARTID, S.TARIH": the key after the door number
  // keeps cards that share a door number from mixing, which would split perFlatList()'s groups.
  b.orderBy(reportKind == 2 ? QStringLiteral("K.CARIKODU, S.KARTID, ") + order : order);
  return finish(b);
}

RowSet runQuery(Tdm& module, const MeterQuery& query) { return queryRows(module, query.sql, query.params); }

std::optional<ReportDefinition> noticeDefinition(int reportKind) {
  switch (reportKind) {
    case 1:
      return turkishNotice();
    case 2:
      return englishNotice();
    default:
      return std::nullopt;
  }
}

// Expects the same number as buildListQuery(): layout 2 groups by flat and relies on the order
// that call makes for it.
std::optional<ReportDefinition> listDefinition(int reportKind) {
  switch (reportKind) {
    case 1:
      return plainList(turkishList());
    case 2:
      return perFlatList();
    case 3:
      return plainList(englishList());
    default:
      return std::nullopt;
  }
}

// Takes the rows by value and moves them on, so a caller done with them can move them in uncopied.
// INDIRIM is among the site's columns because amount() reckons with it, though no layout prints
// it.
ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, ADRESI, TEL, TEL1, CEP, INDIRIM, LOGO"));
  return d;
}

// The query runs when the rows are asked for, not when the look-up is built, so a database error
// comes up only then. The lambda captures nothing and reads dm at that moment, so dm must be set
// by then. Each row carries the code as its value, then code and name as texts in the order of the
// captions.
ui::Lookup meterKindLookup() {
  ui::Lookup l;
  l.title = QStringLiteral("Sayaç Türleri");
  l.captions = QStringList{QStringLiteral("Tür No"), QStringLiteral("Tür Adı")};
  l.rows = [] {
    QList<ui::LookupRow> rows;
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM WHERE TIPI = ? ORDER BY TURAD, SIRA"));
    q.setParam(0, QStringLiteral("Sayaç"));
    q.execute();
    while (q.next()) rows << ui::LookupRow{q.value(0), {q.text(0), q.text(1)}};
    q.close();
    return rows;
  };
  return l;
}

}  // namespace meterreports
