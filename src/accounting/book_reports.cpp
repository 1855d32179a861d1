/*
 * Prints the account books: for a chosen layout it builds the page description, runs the
 * statements behind its sections, and shows the rendered result. The layout and the data are made
 * by two separate switches that meet only through names, so a section's row set, its field names
 * and the totals keys must agree on both sides. Rows come from the statements here, while the
 * closing figures come from totals() under the rules of the book that the layout maps to. Database
 * and report errors are caught at the preview and shown to the user.
 */
#include "accounting/book_reports.h"

#include <utility>
#include <vector>

#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/services.h"

using namespace report;

namespace books {

namespace {

const QString kAmountMask = QStringLiteral(",0.00");
// The side row from which the signature block takes ADI_SOYADI.
const QString kSite = QStringLiteral("SITE");

Expr t(const QString& s) { return Expr(s); }

// Works on its own copy of the builder, so callers must assign the result back. The statements
// passed in already carry their WHERE conditions.
FilterBuilder period(FilterBuilder b, const QString& column, const QDate& from, const QDate& to) {
  b.between(column, from, to);
  return b;
}

// ---------------------------------------------------------------------------
// Layout parts

// The page: the site's logo and title over the layout's title, the period
// under them on the books, the page number at the foot.
ReportDefinition page(const QString& name, const QString& title, bool withPeriod) {
  ReportDefinition def;
  def.name = name;
  siteHeading(def, title);
  const double w = def.bodyWidth();
  if (withPeriod) {
    def.pageHeader.text(0, 17, w, 5, var(kPeriod)).center();
    // Set after siteHeading so that this height stands. The period line runs from 17 to 22, which
    // leaves 1 below it; without a period the heading keeps the height it was given.
    def.pageHeader.height = 23;
  }
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0.5, 40, 5, cat({t(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

// A section of rows under its caption; over = a caption over some columns
// ("Alınan Fatura veya Vesikanın"), at x with width span.
Section& section(ReportDefinition& def, const QString& source, const QString& caption) {
  // The caption takes the first 8 of the header. The section belongs to the definition, and
  // callers go on filling it through the returned reference.
  Section& s = def.addSection(source);
  s.header.height = 8;
  s.header.text(0, 1, def.bodyWidth(), 6, t(caption)).withBold().size(10);
  return s;
}

// Puts a second caption line between 8 and 12, under the section's own caption, and raises the
// header to fit. The x and width must be kept equal to the columns it spans.
void over(Section& s, double x, double width, const QString& caption) {
  s.header.text(x, 8, width, 4, t(caption)).center().withBold().size(7);
  s.header.height = 12;
}

Expr amount(const char* name) { return field(QString::fromLatin1(name)); }
// ACIKLAMA1 is the kind's description, renamed in the statements so that it does not clash with
// the row's own note in ACIKLAMA.
Expr kindAndNote() { return cat({field("ACIKLAMA1"), t(QStringLiteral(" - ")), field("ACIKLAMA")}); }
// Needs a row set joined to KART, as flatPayments() and paidDues() deliver. The separator follows
// the door code: a space in the books, " - " in the lists.
Expr doorAndName(const QString& between) {
  return cat({field("CARIKODU"), t(between), field("ADI"), t(QStringLiteral(" ")), field("SOYADI")});
}

// The operating book's expense section ("GİDERLER" on the balance book).
void expenseSection(ReportDefinition& def, const QString& caption, bool total) {
  Section& s = section(def, kExpenses, caption);
  Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Tarih"), 22, dateText(field("ISLEMTAR")));
  c.add(QStringLiteral("No"), 24, field("EVRAKNO"));
  // Starts after the 16 of the line number and covers date and number: 22 + 24 = 46. Changing one
  // of those widths means changing this call too.
  over(s, 16, 46, QStringLiteral("Alınan Fatura veya Vesikanın"));
  c.add(QStringLiteral("İzahat"), 58, kindAndNote());
  const int firm = c.add(QStringLiteral("Firma Adı"), 45, field("GRUP"));
  // The amount must be added last because it takes what is left of the page. The fixed columns use
  // 16 + 22 + 24 + 58 + 45 = 165.
  const int sum = c.add(QStringLiteral("Tutar"), def.bodyWidth() - c.right(), amount("TUTAR"), kAmountMask, Qt::AlignRight);
  // The footer sums the printed rows themselves. The expense list asks for it because it has no
  // closing lines; the books leave it out and show the expense total in their closing.
  if (total) {
    s.footer.height = 7;
    s.footer.hline(0.5, 0, def.bodyWidth());
    c.under(s.footer, firm, t(QStringLiteral("Toplam : ")), 1).right().withBold();
    c.sumUnder(s.footer, sum, 1, Scope::Section).withBold();
  }
}

// The flat payments ("DAİRE GELİRLERİ", "GELİRLER").
void flatPaymentSection(ReportDefinition& def, const QString& caption) {
  // The fixed widths add up to 165 here as well (16 + 22 + 18 + 48 + 20 + 41), so the amounts line
  // up with those of the expense and income sections. The caption over date and number spans 22 +
  // 18 = 40.
  Section& s = section(def, kFlatPayments, caption);
  Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Tarih"), 22, dateText(field("ODEMETARIHI")));
  c.add(QStringLiteral("No"), 18, field("MAKBUZNO"));
  over(s, 16, 40, QStringLiteral("Verilen Fatura veya Vesikanın"));
  c.add(QStringLiteral("İzahat"), 48, kindAndNote());
  c.add(QStringLiteral("Blok"), 20, field("GRUBU"));
  c.add(QStringLiteral("Adı Soyadı"), 41, doorAndName(QStringLiteral(" ")));
  c.add(QStringLiteral("Tutar"), def.bodyWidth() - c.right(), amount("TUTAR"), kAmountMask, Qt::AlignRight);
}

// The operating book's general incomes ("GENEL GELİRLER").
void incomeSection(ReportDefinition& def) {
  Section& s = section(def, kIncomes, QStringLiteral("GENEL GELİRLER"));
  Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Tarih"), 22, dateText(field("ODEMETARIHI")));
  // This section prints DEKONTNO, whereas the detailed income list prints EVRAKNO;
  // generalIncomes() selects both for that reason.
  c.add(QStringLiteral("No"), 24, field("DEKONTNO"));
  c.add(QStringLiteral("İzahat"), 58, kindAndNote());
  c.add(QStringLiteral("Firma Adı"), 45, field("GRUP"));
  c.add(QStringLiteral("Tutar"), def.bodyWidth() - c.right(), amount("TUTAR"), kAmountMask, Qt::AlignRight);
}

// The detailed book's lists.
void paidDuesSection(ReportDefinition& def) {
  // Lists rows of TAHAKKUK, so the amount is ODENEN and the date ISLEMTARIHI, not the TUTAR and
  // ODEMETARIHI of the payment sections.
  Section& s = section(def, kPaidDues, QStringLiteral("AİDAT GELİRLERİN LİSTESİ"));
  Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Blok"), 16, field("GRUBU"));
  c.add(QStringLiteral("Adı Soyadı"), 42, doorAndName(QStringLiteral(" - ")));
  c.add(QStringLiteral("Makbuz No"), 22, field("MAKBUZNO"));
  c.add(QStringLiteral("İşlem Tarihi"), 24, dateText(field("ISLEMTARIHI")));
  c.add(QStringLiteral("Ödeme Adı"), 40, field("ODEMEAD"));
  c.add(QStringLiteral("Ödenen"), def.bodyWidth() - c.right(), amount("ODENEN"), kAmountMask, Qt::AlignRight);
}

// Shared by the expense and income lists, which differ in row set, captions and the columns for
// number and date. Those two names must be columns that the statement behind the source selects.
void detailedEntrySection(ReportDefinition& def, const QString& source, const QString& caption,
                          const QString& numberCaption, const char* number, const char* date) {
  Section& s = section(def, source, caption);
  Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(numberCaption, 22, field(QString::fromLatin1(number)));
  c.add(QStringLiteral("Ödeme Türü"), 36, field("ACIKLAMA1"));
  c.add(QStringLiteral("Açıklama"), 46, field("ACIKLAMA"));
  c.add(QStringLiteral("Ödeme Tarihi"), 26, dateText(field(QString::fromLatin1(date))));
  c.add(QStringLiteral("Grubu"), 22, field("OZELKOD"));
  c.add(QStringLiteral("Tutarı"), def.bodyWidth() - c.right(), amount("TUTAR"), kAmountMask, Qt::AlignRight);
}

void detailedExpenses(ReportDefinition& def) {
  detailedEntrySection(def, kExpenses, QStringLiteral("GENEL GİDERLERİN LİSTESİ"), QStringLiteral("Fatura No"),
                       "EVRAKNO", "ISLEMTAR");
}
void detailedIncomes(ReportDefinition& def) {
  detailedEntrySection(def, kIncomes, QStringLiteral("GENEL GELİRLERİN LİSTESİ"), QStringLiteral("Makbuz No"),
                       "EVRAKNO", "ODEMETARIHI");
}

// The cash book's sums per kind, each with its "Toplam Tutar : ".
void kindSection(ReportDefinition& def, const QString& source, const QString& caption, const char* code,
                 const char* name, const QString& amountCaption, const char* sum) {
  // The three field names must match the aliases of the grouped statement: ODEMETURU, ODEMEAD and
  // ODENEN for the dues, TURAD, ACIKLAMA and TUTAR for expenses and incomes. The footer adds up
  // the per-kind sums printed above it.
  Section& s = section(def, source, caption);
  Columns c(s, 5, 6, 20);
  c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Türü"), 20, field(QString::fromLatin1(code)));
  const int kindName = c.add(QStringLiteral("Ödeme Adı"), 90, field(QString::fromLatin1(name)));
  const int total = c.add(amountCaption, 35, field(QString::fromLatin1(sum)), kAmountMask, Qt::AlignRight);
  s.footer.height = 8;
  s.footer.hline(0.5, 20, c.right());
  c.under(s.footer, kindName, t(QStringLiteral("Toplam Tutar : ")), 1).right().withBold();
  c.sumUnder(s.footer, total, 1, Scope::Section).withBold();
}

// The closing lines: a caption and a value each, then the board's signature.
void closing(ReportDefinition& def, const std::vector<std::pair<QString, Expr>>& lines, bool signature = true) {
  // The band grows with its content: five lines move y from 3 to 33, and the signature adds 4 and
  // 12, giving a height of 49. Three lines without a signature end at 21.
  const double w = def.bodyWidth();
  Band& b = def.summary;
  b.hline(1, 0, w);
  double y = 3;
  for (const auto& [caption, value] : lines) {
    b.text(w - 120, y, 80, 5, t(caption)).right().withBold();
    b.text(w - 40, y, 40, 5, fmt(value, kAmountMask)).right().withBold();
    y += 6;
  }
  if (signature) {
    y += 4;
    b.text(w - 70, y, 70, 5, t(QStringLiteral("Yönetim Kurulu"))).center().withBold();
    b.text(w - 70, y + 6, 70, 5, side(kSite, QStringLiteral("ADI_SOYADI"))).center();
    y += 12;
  }
  b.height = y;
}

// Keys filled by data(): T1 dues, T2 expenses, T3 general incomes, T4 late interest, KALAN the
// remainder. A layout that uses them needs the totals row set there.
Expr total(const char* name) { return side(kTotals, QString::fromLatin1(name)); }

// Used by the detailed book and both balance layouts. The balance layouts have no section for
// general incomes, so T3 appears in them as a figure only.
void detailedClosing(ReportDefinition& def) {
  closing(def, {{QStringLiteral("Toplam Genel Gider :"), total("T2")},
                {QStringLiteral("Toplam Genel Gelir :"), total("T3")},
                {QStringLiteral("Toplam Aidat :"), total("T1")},
                {QStringLiteral("Toplam Gecikme Faizi :"), total("T4")},
                {QStringLiteral("Kalan :"), total("KALAN")}});
}

// A total without a value is passed on as an empty variant and not turned into 0.
QVariant optional(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

// ---------------------------------------------------------------------------
// Statements

FilterBuilder generalExpenses(const QDate& from, const QDate& to) {
  // KARTID = 0 picks the site-level entries, and of these just the ones marked as paid. A NULL
  // KARTID does not match. SIRA closes the sort so that entries of one day keep a fixed order.
  FilterBuilder b(QStringLiteral("SELECT B.SIRA, B.ISLEMTAR, B.EVRAKNO, B.ACIKLAMA, T.ACIKLAMA AS ACIKLAMA1, B.GRUP, "
                                 "B.OZELKOD, B.ODEMETURU, B.ISLEMTUR, B.TUTAR FROM BORC B") +
                  kindOf(QStringLiteral("T"), QStringLiteral("B.ODEMETURU")) +
                  QStringLiteral(" WHERE B.KARTID = 0 AND B.ODEME = 'Ödendi'"));
  b = period(b, QStringLiteral("B.ISLEMTAR"), from, to);
  b.orderBy(QStringLiteral("B.ISLEMTAR, B.SIRA"));
  return b;
}

// The counterpart for money received: site-level rows of ODEME marked as paid, dated by
// ODEMETARIHI where the expenses go by ISLEMTAR.
FilterBuilder generalIncomes(const QDate& from, const QDate& to) {
  FilterBuilder b(QStringLiteral("SELECT O.SIRA, O.ODEMETARIHI, O.DEKONTNO, O.EVRAKNO, O.ACIKLAMA, T.ACIKLAMA AS "
                                 "ACIKLAMA1, O.GRUP, O.OZELKOD, O.ODEMETURU, O.ISLEMTUR, O.TUTAR FROM ODEME O") +
                  kindOf(QStringLiteral("T"), QStringLiteral("O.ODEMETURU")) +
                  QStringLiteral(" WHERE O.KARTID = 0 AND O.ODEME = 'Ödendi'"));
  b = period(b, QStringLiteral("O.ODEMETARIHI"), from, to);
  b.orderBy(QStringLiteral("O.ODEMETARIHI, O.SIRA"));
  return b;
}

// Takes the rows of ODEME that generalIncomes() leaves out, those with a flat number. The inner
// join to KART supplies block, door and name, and drops a payment whose flat has no row there. No
// payment status is tested here.
FilterBuilder flatPayments(const QDate& from, const QDate& to, bool byReceipt) {
  FilterBuilder b(QStringLiteral("SELECT O.SIRA, O.ODEMETARIHI, O.MAKBUZNO, O.ACIKLAMA, T.ACIKLAMA AS ACIKLAMA1, "
                                 "O.ODEMETURU, O.ISLEMTUR, O.TUTAR, K.GRUBU, K.CARIKODU, K.ADI, K.SOYADI FROM ODEME O "
                                 "JOIN KART K ON K.SIRA = O.KARTID") +
                  kindOf(QStringLiteral("T"), QStringLiteral("O.ODEMETURU")) + QStringLiteral(" WHERE O.KARTID <> 0"));
  b = period(b, QStringLiteral("O.ODEMETARIHI"), from, to);
  // Within a day the rows follow the receipt number or, without byReceipt, the order of their
  // keys. SIRA also settles equal receipt numbers.
  b.orderBy(byReceipt ? QStringLiteral("O.ODEMETARIHI, O.MAKBUZNO, O.SIRA") : QStringLiteral("O.ODEMETARIHI, O.SIRA"));
  return b;
}

FilterBuilder paidDues(const QDate& from, const QDate& to) {
  // Reads the paid lines of TAHAKKUK, leaving out one kind of dues. A line whose ODEMETURU is NULL
  // is left out too, since a comparison with NULL is not true.
  FilterBuilder b(QStringLiteral("SELECT H.SIRAKOD, H.ISLEMTARIHI, H.MAKBUZNO, H.ODEMETURU, H.ODEMEAD, H.ODENEN, "
                                 "K.GRUBU, K.CARIKODU, K.ADI, K.SOYADI FROM KART K JOIN TAHAKKUK H ON K.SIRA = H.KARTID "
                                 "WHERE H.ISLEMTUR = 'Ödenen' AND H.ODEMETURU <> '%1'")
                      .arg(kNotListedDuesKind));
  b = period(b, QStringLiteral("H.ISLEMTARIHI"), from, to);
  b.orderBy(QStringLiteral("H.ISLEMTARIHI, H.MAKBUZNO, H.SIRAKOD"));
  return b;
}

FilterBuilder duesByKind(const Filter& f) {
  // Starts from the dues rule of the cash book, the same book that bookOf() gives totals() for
  // this layout. The rule's statement must provide the aliases O and T used in the column list.
  FilterBuilder b = sumQuery(rules(Book::Cash).dues, f,
                             QStringLiteral("O.ODEMETURU, T.ACIKLAMA AS ODEMEAD, SUM(COALESCE(O.TUTAR, 0)) AS ODENEN"));
  b.groupBy(QStringLiteral("O.ODEMETURU, T.ACIKLAMA"));
  b.orderBy(QStringLiteral("O.ODEMETURU"));
  return b;
}

FilterBuilder expensesByKind(const Filter& f) {
  // An empty amount counts as 0 in the sum. Each plain column selected must also stand in the
  // GROUP BY, so a new one has to be added in both places.
  FilterBuilder b = sumQuery(rules(Book::Cash).expenses, f,
                             QStringLiteral("T.TURAD, T.ACIKLAMA, SUM(COALESCE(B.TUTAR, 0)) AS TUTAR"));
  b.groupBy(QStringLiteral("T.TURAD, T.ACIKLAMA"));
  b.orderBy(QStringLiteral("T.TURAD, T.ACIKLAMA"));
  return b;
}

FilterBuilder incomesByKind(const Filter& f) {
  FilterBuilder b = sumQuery(rules(Book::Cash).incomes, f,
                             QStringLiteral("T.TURAD, T.ACIKLAMA, SUM(COALESCE(O.TUTAR, 0)) AS TUTAR"));
  b.groupBy(QStringLiteral("T.ACIKLAMA, T.TURAD"));
  // Sorted by description first, unlike the expenses, which go by TURAD first. The order inside
  // GROUP BY has no bearing on the result; this line decides the printed order.
  b.orderBy(QStringLiteral("T.ACIKLAMA, T.TURAD"));
  return b;
}

// ---------------------------------------------------------------------------
// Layouts

ReportDefinition definition(Layout layout) {
  // Each case may use only row sets that data() fills for the same layout; a section added here
  // needs its setRows call there.
  switch (layout) {
    case Layout::Operating: {
      ReportDefinition def = page(QStringLiteral("İşletme Defteri"), QStringLiteral("İŞLETME DEFTERİ"), true);
      expenseSection(def, QStringLiteral("GENEL GİDERLER"), false);
      flatPaymentSection(def, QStringLiteral("DAİRE GELİRLERİ"));
      incomeSection(def);
      closing(def, {{QStringLiteral("Genel Gider Toplamı:"), total("T2")},
                    {QStringLiteral("Genel Gelir Toplamı:"), total("T3")},
                    {QStringLiteral("Daire Gelirleri Toplamı:"), total("T1")},
                    {QStringLiteral("Gecikme Faizi Toplamı:"), total("T4")},
                    {QStringLiteral("Kalan :"), total("KALAN")}});
      return def;
    }
    // Lists dues from TAHAKKUK through paidDues(), where the operating book lists flat payments
    // from ODEME.
    case Layout::Detailed: {
      ReportDefinition def =
          page(QStringLiteral("Detaylı İşletme Defteri"), QStringLiteral("İ Ş L E T M E   D E F T E R İ"), true);
      paidDuesSection(def);
      detailedExpenses(def);
      detailedIncomes(def);
      detailedClosing(def);
      return def;
    }
    case Layout::Balance: {
      ReportDefinition def = page(QStringLiteral("Bilanço Defteri"), QStringLiteral("BİLANÇO"), true);
      expenseSection(def, QStringLiteral("GİDERLER"), false);
      flatPaymentSection(def, QStringLiteral("GELİRLER"));
      detailedClosing(def);
      return def;
    }
    // The one layout without closing lines; data() therefore computes no totals for it.
    case Layout::ExpenseList: {
      ReportDefinition def = page(QStringLiteral("Genel Giderlerin Listesi"), QStringLiteral("GENEL GİDERLER"), false);
      expenseSection(def, QStringLiteral("GENEL GİDERLER"), true);
      return def;
    }
    case Layout::IncomeList: {
      ReportDefinition def = page(QStringLiteral("Genel Gelirlerin Listesi"), QStringLiteral("GENEL GELİRLER"), false);
      // Built here instead of with flatPaymentSection() because the columns differ: no date and
      // number group, and the kind in a column of its own. It still reads the same row set.
      Section& s = section(def, kFlatPayments, QStringLiteral("DAİRE GELİRLERİ"));
      Columns c(s);
      c.add(QStringLiteral("Sıra No"), 16, lineNo(), {}, Qt::AlignRight);
      c.add(QStringLiteral("Makbuz No"), 22, field("MAKBUZNO"));
      c.add(QStringLiteral("Ödeme Türü"), 36, field("ACIKLAMA1"));
      c.add(QStringLiteral("Adı Soyadı"), 46, doorAndName(QStringLiteral(" - ")));
      c.add(QStringLiteral("Ödeme Tarihi"), 26, dateText(field("ODEMETARIHI")));
      c.add(QStringLiteral("Blok"), 20, field("GRUBU"));
      c.add(QStringLiteral("Tutarı"), def.bodyWidth() - c.right(), amount("TUTAR"), kAmountMask, Qt::AlignRight);
      detailedIncomes(def);
      // The grand total is added on the page from dues and general incomes, and late interest is
      // not part of it: 900 dues and 100 incomes print 1000 whatever T4 holds.
      closing(def,
              {{QStringLiteral("Toplam Genel Gelir :"), total("T3")},
               {QStringLiteral("Toplam Aidat :"), total("T1")},
               {QStringLiteral("TOPLAM:"), total("T1") + total("T3")}},
              false);
      return def;
    }
    case Layout::Cash: {
      ReportDefinition def =
          page(QStringLiteral("Gelir Gider Kasa Defteri"), QStringLiteral("GELİR GİDER KASA DEFTERİ"), true);
      kindSection(def, kDuesByKind, QStringLiteral("AİDAT GELİRLERİ"), "ODEMETURU", "ODEMEAD", QStringLiteral("Ödenen"),
                  "ODENEN");
      kindSection(def, kExpensesByKind, QStringLiteral("GENEL GİDERLER"), "TURAD", "ACIKLAMA", QStringLiteral("Tutar"),
                  "TUTAR");
      kindSection(def, kIncomesByKind, QStringLiteral("GENEL GELİRLERİ"), "TURAD", "ACIKLAMA", QStringLiteral("Tutar"),
                  "TUTAR");
      // Shows the same five totals as the operating book under other captions and in another
      // order, without the signature.
      closing(def,
              {{QStringLiteral("Aidat Gelirleri Toplamı"), total("T1")},
               {QStringLiteral("Aidat Faiz Toplamı"), total("T4")},
               {QStringLiteral("Genel Gelir Toplamı"), total("T3")},
               {QStringLiteral("Genel Gider Toplamı"), total("T2")},
               {QStringLiteral("Toplam Kalan Tutar"), total("KALAN")}},
              false);
      return def;
    }
    // Has the sections and closing of Layout::Balance under other titles. The difference lies in
    // the data: bookOf() gives it the balance rules, and its payments are not sorted by receipt.
    case Layout::BalanceList: {
      ReportDefinition def = page(QStringLiteral("Bilanço Listesi"), QStringLiteral("BİLANÇO LİSTESİ"), true);
      expenseSection(def, QStringLiteral("GİDERLER"), false);
      flatPaymentSection(def, QStringLiteral("GELİRLER"));
      detailedClosing(def);
      return def;
    }
  }
  // Reached only with a value outside the enumeration; the result is then an empty definition.
  return {};
}

Book bookOf(Layout layout) {
  switch (layout) {
    case Layout::Cash:
      return Book::Cash;
    case Layout::BalanceList:
      return Book::Balance;
    // Layout::Balance also ends up here, so its totals follow the operating rules despite its
    // name. A new layout falls into this branch as well unless it gets a case of its own.
    default:
      return Book::Operating;
  }
}

ReportData data(Tdm& module, Layout layout, const Filter& f, const QString& periodText) {
  ReportData d;
  // Passes the statement and its parameters together, so the date values stay bound and are not
  // written into the text.
  auto rows = [&module](const FilterBuilder& b) { return queryRows(module, b.sql(), b.params()); };
  switch (layout) {
    case Layout::Operating:
      d.setRows(kExpenses, rows(generalExpenses(f.from, f.to)));
      d.setRows(kIncomes, rows(generalIncomes(f.from, f.to)));
      d.setRows(kFlatPayments, rows(flatPayments(f.from, f.to, true)));
      break;
    case Layout::Detailed:
      d.setRows(kPaidDues, rows(paidDues(f.from, f.to)));
      d.setRows(kExpenses, rows(generalExpenses(f.from, f.to)));
      d.setRows(kIncomes, rows(generalIncomes(f.from, f.to)));
      break;
    case Layout::Balance:
      d.setRows(kExpenses, rows(generalExpenses(f.from, f.to)));
      d.setRows(kFlatPayments, rows(flatPayments(f.from, f.to, true)));
      break;
    case Layout::ExpenseList:
      d.setRows(kExpenses, rows(generalExpenses(f.from, f.to)));
      break;
    case Layout::IncomeList:
      d.setRows(kFlatPayments, rows(flatPayments(f.from, f.to, true)));
      d.setRows(kIncomes, rows(generalIncomes(f.from, f.to)));
      break;
    case Layout::Cash:
      // The grouped statements receive the whole filter, as totals() does, while the row lists of
      // the other layouts receive only its two dates.
      d.setRows(kDuesByKind, rows(duesByKind(f)));
      d.setRows(kExpensesByKind, rows(expensesByKind(f)));
      d.setRows(kIncomesByKind, rows(incomesByKind(f)));
      break;
    case Layout::BalanceList:
      d.setRows(kExpenses, rows(generalExpenses(f.from, f.to)));
      d.setRows(kFlatPayments, rows(flatPayments(f.from, f.to, false)));
      break;
  }
  // The expense list prints its own footer sum and refers to no totals key, so the extra queries
  // are spared.
  if (layout != Layout::ExpenseList) {
    const Totals tt = totals(module, bookOf(layout), f);
    // These keys are the names that total() looks up in the layouts; renaming one means renaming
    // it in both places.
    d.setSide(kTotals, QVariantMap{{QStringLiteral("T1"), optional(tt.dues)},
                                   {QStringLiteral("T2"), optional(tt.expenses)},
                                   {QStringLiteral("T3"), optional(tt.incomes)},
                                   {QStringLiteral("T4"), optional(tt.interest)},
                                   {QStringLiteral("KALAN"), optional(tt.remainder)}});
  }
  // Set for every layout, though the expense and income lists have no line that prints it.
  d.setVariable(kPeriod, periodText);
  addSiteRow(module, d);
  return d;
}

// Returns true when the report was built, even if it has no pages and no dialog opens. False means
// that a database or report error was shown; exceptions of other types pass to the caller.
bool previewBook(QWidget* parent, Tdm& module, Layout layout, const Filter& filter, const QString& periodText) {
  try {
    // Both calls must get the same layout, since the sections are matched to their rows by name.
    const Document document = render(definition(layout), data(module, layout, filter, periodText));
    if (!document.pages.empty()) {
      PreviewDialog preview(document, parent);
      ui::runModal(preview);
    }
    return true;
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  } catch (const ReportError& e) {
    ui::error(e.message(), parent);
  }
  return false;
}

}  // namespace books
