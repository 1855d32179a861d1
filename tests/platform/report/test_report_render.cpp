// The page model a layout renders to, over small in-memory row sets: values
// and the empty-amount rule, group breaks and sums, page breaks with page
// numbers and counts, label sheets, record forms, variables, empty row sets,
// and the binding of a real query.

#include <QBuffer>
#include <QtTest>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/render.h"
#include "report_fixture.h"
#include "testsupport.h"

using namespace report;
using fixture::rows;

// Lets an Expr travel in a QVariant, which the test table's Expr column and its QFETCH need. It
// has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(report::Expr)

namespace {

// Binds the rows under "rows", the name the fixture's list and most layouts here give their
// section, and adds the site row and a fixed print date.
ReportData dataWith(RowSet set) {
  ReportData data;
  data.setRows("rows", std::move(set));
  data.setSide("site", QVariantMap{{"UNVANI", "Çınar Sitesi"}, {"ADI_SOYADI", "Şükrü Öztürk"}});
  data.setPrintDate(QDate(2024, 3, 5));
  return data;
}

QStringList texts(const Page& page) {
  QStringList out;
  for (const PageText& t : page.texts) out << t.text;
  return out;
}

// Matches the whole text, not a part of it, and returns the first hit or null. The pointer goes
// into the page, so it is valid only as long as the document is.
const PageText* find(const Page& page, const QString& text) {
  for (const PageText& t : page.texts)
    if (t.text == text) return &t;
  return nullptr;
}

}  // namespace

// Each test builds a layout, renders it over rows held in memory and checks the resulting pages
// directly: their texts, images and rectangles in millimetres. No exporter or window is involved.
// Positions are measured from the corner of the paper, so margins are part of the expected
// numbers.
class TestReportRender : public QObject {
  Q_OBJECT

 private slots:
  // One detail text over one row; what it prints.
  void values_data() {
    QTest::addColumn<Expr>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("printed");
    // These are expressions, not values: they are put together before a row exists and are
    // evaluated by render against the single row that values() binds.
    Expr borc = field("BORC"), odenen = field("ODENEN"), faiz = field("FAIZ"), bos = field("BOS");
    // The mask is written with '.' for decimals, yet the result is in Turkish form, with '.' for
    // thousands and ',' for decimals.
    QTest::newRow("amount") << borc << ",0.00" << "1.234,50";
    QTest::newRow("empty amount prints empty") << bos << ",0.00" << "";
    // 1234.5 - 100 + 0 = 1134.5: one operand with a value is enough for the empty one to count as
    // 0.
    QTest::newRow("empty counts as 0") << borc - odenen + bos << ",0.00" << "1.134,50";
    // With no value in the whole expression the result stays empty instead of becoming 0,00.
    QTest::newRow("all operands empty") << bos + bos * bos << ",0.00" << "";
    // The empty divisor counts as 0, and the result prints as empty, not as infinity or an error.
    QTest::newRow("division by 0") << borc / bos << ",0.00" << "";
    // '#' digits are optional, so a whole number prints without decimals or a separator.
    QTest::newRow("mask #,###.##") << odenen << "#,###.##" << "100";
    // The same kind of mask with its separators swapped is understood too, and both print in
    // Turkish form.
    QTest::newRow("mask #.###,##") << faiz << "#.###,##" << "1.000,25";
    QTest::newRow("concatenation") << cat({field("ADI"), " ", field("SOYADI"), " / ", field("CARIKODU")}) << ""
                                   << "Ayşe Işık / 12";
    // fmt applies a mask inside a sentence. With optional decimals 1234.5 prints as 1.234,5, where
    // ",0.00" would give 1.234,50.
    QTest::newRow("formatted in a sentence")
        << cat({"Yukarda Yazılı ", fmt(borc, "#.###,##"), " TL , ", field("ODEMEAD"), "  ' na borcuma mahsuben aldım."})
        << "" << "Yukarda Yazılı 1.234,5 TL , Aidat  ' na borcuma mahsuben aldım.";
    QTest::newRow("date") << field("TARIH") << "" << "05.03.2023";
    QTest::newRow("month of a date") << cat({monthName(field("TARIH")), " Ayı"}) << "" << "Mart Ayı";
    // monthName takes a plain month number as well as a date: 8 gives Ağustos.
    QTest::newRow("month number") << monthName(field("MAY")) << "" << "Ağustos";
    QTest::newRow("condition true") << when(borc - odenen > 1, "Borçlu", "Alacaklı") << "" << "Borçlu";
    // In a comparison an empty value counts as 0, so the condition is false and the second text
    // prints.
    QTest::newRow("condition on empty") << when(bos > 0, "Borçlu", "Borcu Yok") << "" << "Borcu Yok";
    QTest::newRow("equality on text") << when(eq(field("ODEMEAD"), "Aidat"), "evet", "hayır") << "" << "evet";
    // No SIGNER variable is set for this test, so the choice falls through to the site row.
    QTest::newRow("first of, empty first") << firstOf(var("SIGNER"), side("site", "ADI_SOYADI")) << "" << "Şükrü Öztürk";
    QTest::newRow("variable") << var("memo27") << "" << "01.03.2024 - 31.03.2024";
    // A field the rows do not have prints as empty. A section without a row set is treated
    // differently: it makes render throw.
    QTest::newRow("unknown field") << field("YOK") << "" << "";
    QTest::newRow("print date") << printDate() << "" << "05.03.2024";
  }
  void values() {
    QFETCH(Expr, value);
    QFETCH(QString, mask);
    QFETCH(QString, printed);
    ReportDefinition def;
    Section& s = def.addSection("rows");
    s.detail.height = 5;
    s.detail.text(0, 0, 190, 5, value).withMask(mask);
    ReportData data = dataWith(rows({"BORC", "ODENEN", "FAIZ", "BOS", "ADI", "SOYADI", "CARIKODU", "ODEMEAD", "TARIH", "MAY"},
                                    {{1234.5, 100, 1000.25, QVariant(), "Ayşe", "Işık", 12, "Aidat", QDate(2023, 3, 5), 8}}));
    data.setVariable("memo27", "01.03.2024 - 31.03.2024");
    Document doc = render(def, data);
    QCOMPARE(doc.pageCount(), 1);
    // Joining the texts gives an empty string both for a page without texts and for one with an
    // empty text, so the cases that print nothing need not tell them apart.
    QCOMPARE(texts(doc.pages[0]).join(QString()), printed);
  }

  void groupBreaksWithGroupAndGrandSums() {
    ReportDefinition def = fixture::paymentList(true);
    // Empty bands take the page header and footer off the page, so the expected rows begin with
    // the title.
    def.pageFooter = Band();
    def.pageHeader = Band();
    // The groups cover three kinds of sum: A has only amounts (30.5), B mixes an empty one with 5,
    // and C has none, so its sum prints empty. The grand total is 10 + 20.5 + 5 = 35.5.
    ReportData data = dataWith(rows({"GRUBU", "ADI", "TUTAR"}, {{"A", "Ali", 10.0},
                                                               {"A", "Veli", 20.5},
                                                               {"B", "Gül", QVariant()},
                                                               {"B", "Can", 5.0},
                                                               {"C", "Nur", QVariant()}}));
    Document doc = render(def, data);
    QCOMPARE(doc.pageCount(), 1);
    // Texts on one line are joined with " | ", and an empty amount adds no cell, hence "3 | Gül".
    // Line numbers run on through the groups instead of restarting.
    QCOMPARE(rowTexts(doc.pages[0]), QStringList({
                                         "ÖDEME LİSTESİ",
                                         "Sıra No | Adı | Tutar",
                                         "Blok : A",
                                         "1 | Ali | 10,00",
                                         "2 | Veli | 20,50",
                                         "Toplam : | 30,50",
                                         "Blok : B",
                                         "3 | Gül",
                                         "4 | Can | 5,00",
                                         "Toplam : | 5,00",
                                         "Blok : C",
                                         "5 | Nur",
                                         "Toplam :",
                                         "Genel Toplam : | 35,50",
                                     }));
  }

  void pageBreaksRepeatCaptionsAndNumberPages() {
    ReportDefinition def = fixture::paymentList(false);
    // The amounts are i + 0.5, so 120 payments add up to 7260 + 60 = 7320, the total looked for on
    // the last page.
    Document doc = render(def, dataWith(fixture::payments(120)));
    const int pages = doc.pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // lastNo carries on across pages, while onPage starts again on each.
    int lines = 0, lastNo = 0;
    for (int p = 0; p < pages; ++p) {
      const Page& page = doc.pages[p];
      QVERIFY(find(page, "Çınar Sitesi"));
      QVERIFY(find(page, "Tutar"));
      // Even page 1 has to name the final page count, which is known only when the last row has
      // been placed.
      QVERIFY(find(page, QStringLiteral("Sayfa : %1 / %2").arg(p + 1).arg(pages)));
      // Captions and page header repeat, but the title belongs to the first page alone.
      QCOMPARE(find(page, "ÖDEME LİSTESİ") != nullptr, p == 0);
      // Lines run on from page to page, none lost, none repeated, none below the footer.
      int onPage = 0;
      for (const PageText& t : page.texts) {
        if (!t.text.startsWith("Üye ")) continue;
        ++onPage;
        // The lowest edge allowed for a line is the paper height less the bottom margin and the
        // footer band; 0.01 mm absorbs rounding.
        QVERIFY(t.rect.bottom() <= page.size.height() - def.margins.bottom() - def.pageFooter.height + 0.01);
        // Expecting the next number each time catches a line lost, repeated or out of order at a
        // page break.
        QCOMPARE(t.text, QStringLiteral("Üye %1").arg(lastNo + 1));
        ++lastNo;
      }
      // The count in the page footer covers the lines of its own page, not of the whole report.
      QVERIFY(find(page, QStringLiteral("%1 Adet İşlem").arg(onPage)));
      lines += onPage;
    }
    QCOMPARE(lines, 120);
    // 1.5 + 2.5 + ... + 120.5
    QVERIFY(find(doc.pages.back(), "7.320,00"));
    QCOMPARE(doc.pageOf("Genel Toplam :"), pages - 1);
  }

  void newPagePerGroupAndLandscape() {
    ReportDefinition def = fixture::paymentList(true);
    def.orientation = QPageLayout::Landscape;
    def.sections[0].newPagePerGroup = true;
    // Six payments in blocks of two form three groups, so three pages.
    Document doc = render(def, dataWith(fixture::payments(6, 2)));
    QCOMPARE(doc.pageCount(), 3);
    // Page sizes are in millimetres; landscape swaps A4's 210 x 297.
    QCOMPARE(doc.pages[0].size.toSize(), QSize(297, 210));
    for (int p = 0; p < 3; ++p) {
      // pageOf gives an index from 0, so block 1 is expected on page 0.
      QCOMPARE(doc.pageOf(QStringLiteral("Blok : Blok %1").arg(p + 1)), p);
      QVERIFY(find(doc.pages[p], "Sıra No"));
    }
  }

  void labelsFlowIntoTheGrid_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rowsPerSheet");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Labels fill a row from left to right, then the next row, then the next sheet. For label k
    // and i = k - 1, the sheet is i / (columns * rows), the column i % columns, and the row is the
    // rest on the sheet divided by columns. Label 22 has i = 21: sheet 1, column 0, row 0.
    QTest::newRow("3x7, 22nd starts sheet 2") << 3 << 7 << 22 << 22 << 1 << 0 << 0;
    QTest::newRow("3x7, 21st ends sheet 1") << 3 << 7 << 22 << 21 << 0 << 2 << 6;
    // i = 4: column 4 % 3 = 1, row 4 / 3 = 1.
    QTest::newRow("3x7, 5th") << 3 << 7 << 22 << 5 << 0 << 1 << 1;
    QTest::newRow("2x7, 15th starts sheet 2") << 2 << 7 << 15 << 15 << 1 << 0 << 0;
    QTest::newRow("2x7, 14th") << 2 << 7 << 15 << 14 << 0 << 1 << 6;
  }
  void labelsFlowIntoTheGrid() {
    QFETCH(int, columns);
    QFETCH(int, rowsPerSheet);
    QFETCH(int, count);
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, row);
    ReportDefinition def;
    // Left, top, right, bottom. The left and top values come back in the position expected below.
    def.margins = QMarginsF(5, 10, 5, 10);
    Section& s = def.addSection("rows", SectionKind::Labels);
    s.columns = columns;
    s.rows = rowsPerSheet;
    // The pitch is the distance from one label's corner to the next, not the label's size. The
    // detail band, 30 high, leaves 8 mm free before the next row.
    s.labelPitch = QSizeF(70, 38);
    s.detail.height = 30;
    s.detail.text(2, 2, 60, 5, field("ADI"));
    s.detail.text(2, 8, 60, 5, field("GRUBU"));
    Document doc = render(def, dataWith(fixture::payments(count)));
    // Division rounded up: 22 labels on sheets of 21 give (22 + 20) / 21 = 2.
    QCOMPARE(doc.pageCount(), (count + columns * rowsPerSheet - 1) / (columns * rowsPerSheet));
    const QString name = QStringLiteral("Üye %1").arg(label);
    // Checked before find is used, so the pointer read below has a match behind it.
    QCOMPARE(doc.pageOf(name), page);
    const PageText* t = find(doc.pages[page], name);
    // Margin, then the text's place in the label, then whole pitches. Label 21 of 3x7 sits in
    // column 2, row 6: x = 5 + 2 + 140 = 147, y = 10 + 2 + 228 = 240.
    QCOMPARE(t->rect.topLeft(), QPointF(5 + 2 + column * 70, 10 + 2 + row * 38));
  }

  void formPrintsCopiesPerRecord() {
    ReportDefinition def;
    Section& s = def.addSection("rows", SectionKind::Form);
    // The copies of a record are stacked on one page, 95 mm apart. The third ends at 10 + 190 + 90
    // = 290 mm, which still fits the 297 mm of A4.
    s.copies = 3;
    s.copyPitch = 95;
    s.detail.height = 90;
    s.detail.text(10, 20, 80, 6, field("ADI"));
    s.detail.text(100, 20, 40, 6, field("TUTAR")).withMask("#.###,##").right();
    s.detail.text(10, 40, 170, 6, firstOf(var("SIGNER"), side("site", "ADI_SOYADI")));
    ReportData data = dataWith(fixture::payments(2));
    // Variable names match without regard to case: the layout asks for SIGNER. As it now has a
    // value, firstOf prefers it to the name in the site row.
    data.setVariable("signer", "ahmet");
    Document doc = render(def, data);
    QCOMPARE(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
      QList<double> tops;
      for (const PageText& t : doc.pages[p].texts)
        if (t.text == QStringLiteral("Üye %1").arg(p + 1)) tops << t.rect.top();
      // Top margin 10 plus 20 within the band gives 30, and each further copy adds 95.
      QCOMPARE(tops, QList<double>({30, 125, 220}));
      QCOMPARE(texts(doc.pages[p]).count("ahmet"), 3);
    }
    // The second payment is 2.5, and the optional decimals of the mask drop the trailing zero.
    QCOMPARE(texts(doc.pages[1]).count("2,5"), 3);
  }

  void variablesAndSideFieldsLandInTheirFields() {
    ReportDefinition def = fixture::paymentList(false);
    def.title.text(0, 8, 100, 5, var("memo27"));
    def.pageHeader.image(QRectF(150, 0, 40, 10), side("site", "LOGO"));
    def.summary.height = 10;
    def.summary.text(100, 2, 90, 6, cat({"Yönetim Kurulu ", side("site", "ADI_SOYADI")}));
    ReportData data = dataWith(fixture::payments(120));
    // Set in capitals while the layout asks for memo27; both mean the same variable.
    data.setVariable("MEMO27", "Aidat 01.01.2024 - 31.01.2024");
    // The logo as the site row's blob holds it: the bytes of a picture file.
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saving through the open buffer leaves encoded PNG bytes in `png`, so render has to decode
    // them itself.
    logo.save(&buffer, "PNG");
    data.setSide("site", QVariantMap{{"ADI_SOYADI", "Şükrü Öztürk"}, {"LOGO", png}});
    Document doc = render(def, data);
    QVERIFY(doc.pageCount() > 1);
    const PageText* period = find(doc.pages[0], "Aidat 01.01.2024 - 31.01.2024");
    QVERIFY(period);
    // The title band starts below the page header, so its text at y 8 lands at 10 + 10 + 8 = 28
    // mm.
    QCOMPARE(period->rect.topLeft(), QPointF(def.margins.left(), def.margins.top() + def.pageHeader.height + 8));
    // The summary prints once, after the last row, and therefore on the last page.
    QCOMPARE(doc.pageOf("Yönetim Kurulu Şükrü Öztürk"), doc.pageCount() - 1);
    for (const Page& page : doc.pages) {
      QVERIFY(find(page, "05.03.2024"));
      // QCOMPARE wants both sides to be of the same type, hence the size_t.
      QCOMPARE(page.images.size(), size_t(1));
      // The picture keeps its own pixels; the 40 x 10 mm of the layout is in the rectangle alone,
      // moved by the margins of 10.
      QCOMPARE(page.images[0].image.size(), QSize(20, 10));
      QCOMPARE(page.images[0].rect, QRectF(160, 10, 40, 10));
    }
  }

  void emptyRowSet_data() {
    QTest::addColumn<bool>("printWhenEmpty");
    QTest::newRow("layout without lines") << true;
    QTest::newRow("nothing") << false;
  }
  void emptyRowSet() {
    QFETCH(bool, printWhenEmpty);
    ReportDefinition def = fixture::paymentList(true);
    // This flag decides between one page without lines and no page at all.
    def.printWhenEmpty = printWhenEmpty;
    Document doc = render(def, dataWith(fixture::payments(0)));
    if (!printWhenEmpty) {
      QCOMPARE(doc.pageCount(), 0);
      return;
    }
    QCOMPARE(doc.pageCount(), 1);
    // Without rows there is no group, so no "Blok" header or group sum appears. The grand total
    // keeps its caption but prints no amount, while the line count does print 0.
    QCOMPARE(rowTexts(doc.pages[0]), QStringList({"Çınar Sitesi", "ÖDEME LİSTESİ", "Sıra No | Adı | Tutar",
                                                  "Genel Toplam :", "05.03.2024 | 0 Adet İşlem | Sayfa : 1 / 1"}));
  }

  void bookOfSectionsWithTotals() {
    ReportDefinition def;
    def.title.height = 8;
    def.title.text(0, 0, 190, 8, "İŞLETME DEFTERİ");
    // Sections print in the order they are added, and each finds its rows under its own name.
    for (const char* name : {"GENEL GİDERLER", "DAİRE GELİRLERİ", "GENEL GELİRLER"}) {
      Section& s = def.addSection(QString::fromUtf8(name));
      // Only the middle section disappears when it has no rows, caption and all; its row set still
      // has to be bound below.
      s.printWhenEmpty = QString::fromUtf8(name) != "DAİRE GELİRLERİ";
      s.header.height = 7;
      s.header.text(0, 0, 100, 7, QString::fromUtf8(name)).withBold();
      Columns c(s);
      // Line numbers and sums belong to their section: the third starts again at 1 and adds up to
      // 150 + 50 = 200.
      c.add("Sıra No", 15, lineNo());
      int amount = c.add("Tutar", 30, field("TUTAR"), ",0.00", Qt::AlignRight);
      c.sumUnder(s.footer, amount);
    }
    Expr t1 = side("T", "T1"), t2 = side("T", "T2"), t3 = side("T", "T3"), t4 = side("T", "T4");
    def.summary.height = 6;
    def.summary.text(0, 0, 40, 6, "Kalan :");
    // 1000 + 200 + 50 - 400 = 850, taken from the side row and not from the sums printed above it.
    def.summary.text(40, 0, 30, 6, t1 + t3 + t4 - t2).withMask(",0.00");
    ReportData data;
    data.setRows("GENEL GİDERLER", rows({"TUTAR"}, {{400.0}}));
    data.setRows("DAİRE GELİRLERİ", rows({"TUTAR"}, {}));
    data.setRows("GENEL GELİRLER", rows({"TUTAR"}, {{150.0}, {50.0}}));
    data.setSide("T", QVariantMap{{"T1", 1000}, {"T2", 400}, {"T3", 200}, {"T4", 50}});
    Document doc = render(def, data);
    QCOMPARE(rowTexts(doc.pages[0]), QStringList({"İŞLETME DEFTERİ", "GENEL GİDERLER", "Sıra No | Tutar",
                                                  "1 | 400,00", "400,00", "GENEL GELİRLER", "Sıra No | Tutar",
                                                  "1 | 150,00", "2 | 50,00", "200,00", "Kalan : | 850,00"}));
  }

  void unboundRowSetIsAnError() {
    ReportDefinition def;
    // No data is bound under this name. That is an error, in contrast to a row set that is bound
    // but has no rows.
    def.addSection("YOK");
    QVERIFY_THROWS_EXCEPTION(ReportError, render(def, ReportData()));
  }

  // A query of the database, read into a row set, prints its Turkish texts
  // and keeps an empty amount empty.
  void rowsFromAQuery() {
    testsupport::TempFolder tmp;
    const QString file = tmp.path("REPORT.GDB");
    testsupport::createDatabase(file, {"CREATE TABLE ODEME (SIRA INTEGER, ADI VARCHAR(40), TUTAR DOUBLE PRECISION)"});
    db::Connection c;
    c.open(testsupport::localParams(file));
    db::Transaction t{&c};
    db::Query::exec(c, t, "INSERT INTO ODEME VALUES (1, :ADI, :TUTAR)", {"Çağrı Şen", 12.5});
    // NULL is written into the statement itself, so just the name is passed as a parameter.
    db::Query::exec(c, t, "INSERT INTO ODEME VALUES (2, :ADI, NULL)", {"İpek Ünal"});
    db::Query q(c, t, "SELECT * FROM ODEME ORDER BY SIRA");
    ReportDefinition def = fixture::paymentList(false);
    // The rows are read here, while the query is open. Query, transaction and connection are
    // closed before render runs, so the row set must not depend on them.
    ReportData data = dataWith(RowSet::fromQuery(q));
    q.close();
    t.commit();
    c.close();
    Document doc = render(def, data);
    QStringList rowsPrinted = rowTexts(doc.pages[0]);
    QVERIFY(rowsPrinted.contains("1 | Çağrı Şen | 12,50"));
    // The NULL amount comes through as empty, not as 0,00, and adds nothing to the total.
    QVERIFY(rowsPrinted.contains("2 | İpek Ünal"));
    QVERIFY(rowsPrinted.contains("Genel Toplam : | 12,50"));
  }
};

// Building the page model needs no windows, so this test runs without a GUI application, unlike
// the export and preview tests.
QTEST_GUILESS_MAIN(TestReportRender)
#include "test_report_render.moc"
