// Every exporter's file read back by a real reader: the PDF's text through
// pdftotext, the spreadsheet through unzip, page images through the image
// readers, the text formats as files; what was printed must be there.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "platform/report/export.h"
#include "platform/report/render.h"
#include "report_fixture.h"
#include "testsupport.h"

using namespace report;

namespace {

// Two pages (one per block), Turkish texts, an amount with thousands, a text
// that needs escaping, an empty amount.
Document sample() {
  // Group A holds two rows and group B one, so a break per group gives two pages. The form feed
  // counts and the two image names expected below depend on that, so changing these rows means
  // changing them too.
  ReportDefinition def = fixture::paymentList(true);
  def.sections[0].newPagePerGroup = true;
  ReportData data;
  data.setRows("rows", fixture::rows({"GRUBU", "ADI", "TUTAR"}, {{"A", "Şükrü Çağlayan", 1234.5},
                                                                {"A", "Ali & Veli", QVariant()},
                                                                {"B", "İğde Ağacı", 20.0}}));
  data.setSide("site", QVariantMap{{"UNVANI", "Çınar Sitesi"}});
  // A fixed date keeps the printed footer the same on every run.
  data.setPrintDate(QDate(2024, 3, 5));
  return render(def, data);
}

// Returns the program's standard output as UTF-8. A program that does not start, runs over 30
// seconds, crashes or exits with a non-zero code gives a null string, which the caller's check for
// empty text turns into a failure.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // The wait comes first because exit status and exit code mean something only once the process
  // has finished.
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    qWarning() << program << args << p.readAllStandardError();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that cannot be opened reads the same as an empty one. The file is opened without text
// mode, so '\r' survives, and the csv patterns look for it.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// RTF keeps non-ASCII letters as \uN? escapes.
QString readRtf(const QString& path) {
  QString text = readFile(path);
  static const QRegularExpression escape(QStringLiteral("\\\\u(-?\\d+)\\?"));
  QString out;
  qsizetype at = 0;
  // Text between escapes is copied as it stands, then `at` moves past the '?' that ends the
  // escape. Without any match, `at` stays 0 and the whole text comes back.
  for (auto it = escape.globalMatch(text); it.hasNext();) {
    auto m = it.next();
    // RTF writes code units as signed 16-bit numbers: 350 gives 'Ş' directly, while one above
    // 32767 arrives negative, so -3 becomes 65533 through the cast.
    out += text.mid(at, m.capturedStart() - at) + QChar(ushort(m.captured(1).toShort()));
    at = m.capturedEnd();
  }
  return out + text.mid(at);
}

}  // namespace

// The document is rendered once in initTestCase and shared by the tests, which export it under
// names in the temporary folder. If initTestCase fails, Qt runs none of them.
class TestReportExport : public QObject {
  Q_OBJECT

  testsupport::TempFolder tmp;
  Document doc;

 private slots:
  void initTestCase() {
    doc = sample();
    QCOMPARE(doc.pageCount(), 2);
  }

  void filesHoldWhatIsPrinted_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("patterns");  // regular expressions, line by line
    QTest::addColumn<int>("pageBreaks");        // '\f' in what the reader gives; -1: not counted
    // The last two patterns stand on the second page, so an export that stops after the first page
    // fails in each format.
    const QStringList common{"Çınar Sitesi", "ÖDEME LİSTESİ", "Blok : B", "İğde Ağacı"};
    // pdftotext ends each page with a form feed, so two pages give 2. The text format below puts
    // one between pages and gives 1.
    QTest::newRow("pdf") << "out.pdf" << common + QStringList{"Şükrü Çağlayan +1\\.234,50", "Ali & Veli", "Sayfa : 2 / 2"} << 2;
    // Cells hold the raw number 1234.5, not the masked 1.234,50, and texts are XML-escaped.
    QTest::newRow("xlsx") << "out.xlsx"
                          << common + QStringList{"Şükrü Çağlayan", "Ali &amp; Veli", "<v>1234.5</v>", "<v>20</v>"} << -1;
    QTest::newRow("html") << "out.html" << common + QStringList{">Şükrü Çağlayan<", ">1\\.234,50<", ">Ali &amp; Veli<"} << -1;
    // Lines end in "\r\n", and the row with the empty amount stops after the name, without a
    // trailing separator.
    QTest::newRow("csv") << "out.csv" << common + QStringList{"^1;Şükrü Çağlayan;1\\.234,50\r$", "^2;Ali & Veli\r$"} << -1;
    QTest::newRow("text") << "out.txt" << common + QStringList{"^ *1 Şükrü Çağlayan +1\\.234,50$", "Sayfa : 1 / 2$"} << 1;
    // Each cell is a group after a \tab; [^}]* skips the formatting words while staying inside
    // that same group.
    QTest::newRow("rtf") << "out.rtf" << common + QStringList{"\\\\tab\\{[^}]* Şükrü Çağlayan\\}\\\\tab\\{[^}]* 1\\.234,50\\}"} << -1;
  }
  void filesHoldWhatIsPrinted() {
    QFETCH(QString, file);
    QFETCH(QStringList, patterns);
    QFETCH(int, pageBreaks);
    const QString path = tmp.path(file);
    auto format = formatForFile(path);
    QVERIFY(format);
    QCOMPARE(exportDocument(doc, *format, path), QStringList{path});

    QString text;
    // -layout keeps a row's name and amount on one line, which the pattern spanning both needs;
    // "-" sends the text to standard output.
    if (*format == ExportFormat::Pdf)
      text = run("pdftotext", {"-layout", path, "-"});
    else if (*format == ExportFormat::Xlsx)
      text = run("unzip", {"-p", path, "xl/sharedStrings.xml"}) + run("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    else if (*format == ExportFormat::Rtf)
      text = readRtf(path);
    else
      text = readFile(path);
    QVERIFY2(!text.isEmpty(), qPrintable(path));
    for (const QString& pattern : patterns) {
      // Multiline lets ^ and $ match at each line instead of just at the ends of the whole text.
      QRegularExpression re(pattern, QRegularExpression::MultilineOption);
      QVERIFY2(re.match(text).hasMatch(), qPrintable(pattern + "\n--- in ---\n" + text.left(3000)));
    }
    if (pageBreaks >= 0) QCOMPARE(int(text.count('\f')), pageBreaks);
  }

  void oneImagePerPage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("monochrome");
    QTest::newRow("jpeg for mail") << "CariHesap.jpg" << true;
    QTest::newRow("bmp") << "sayfa.bmp" << false;
    QTest::newRow("png") << "sayfa.png" << false;
    QTest::newRow("tiff") << "sayfa.tif" << false;
  }
  void oneImagePerPage() {
    QFETCH(QString, file);
    QFETCH(bool, monochrome);
    const QString path = tmp.path(file);
    ImageOptions options;
    options.dpi = 100;
    options.monochrome = monochrome;
    QStringList written = exportDocument(doc, *formatForFile(path), path, options);
    const QString suffix = QFileInfo(file).suffix(), base = QFileInfo(file).completeBaseName();
    // With two pages the path serves as a pattern: CariHesap.jpg becomes CariHesap_1.jpg and
    // CariHesap_2.jpg, and no file has the plain name.
    QCOMPARE(written, QStringList({tmp.path(base + "_1." + suffix), tmp.path(base + "_2." + suffix)}));
    QVERIFY(!QFile::exists(path));
    for (const QString& page : written) {
      QImage image(page);
      QVERIFY2(!image.isNull(), qPrintable(page));
      // 210 / 25.4 * 100 = 826.8 and 297 / 25.4 * 100 = 1169.3, rounded.
      QCOMPARE(image.size(), QSize(827, 1169));  // A4 at 100 dpi
      if (monochrome) QVERIFY(image.isGrayscale());
      // Something is printed on it.
      int dark = 0;
      // Every second pixel in both directions is enough to tell a printed page from a blank one,
      // and reads a quarter of the image.
      for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, y)) < 128;
      QVERIFY(dark > 50);
    }
  }

  // Two causes are covered: a document without pages, and a folder that does not exist.
  void failuresAreReported_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("file");
    QTest::newRow("no pages, pdf") << true << tmp.path("empty.pdf");
    QTest::newRow("no pages, csv") << true << tmp.path("empty.csv");
    QTest::newRow("no folder, pdf") << false << "/nonexistent/folder/x.pdf";
    QTest::newRow("no folder, xlsx") << false << "/nonexistent/folder/x.xlsx";
    QTest::newRow("no folder, text") << false << "/nonexistent/folder/x.txt";
    QTest::newRow("no folder, jpeg") << false << "/nonexistent/folder/x.jpg";
  }
  void failuresAreReported() {
    QFETCH(bool, empty);
    QFETCH(QString, file);
    Document target = empty ? Document() : doc;
    QVERIFY_THROWS_EXCEPTION(ReportError, exportDocument(target, *formatForFile(file), file));
    // A failed export must not leave a file behind, not even an empty one.
    QVERIFY(!QFile::exists(file));
  }
};

QTEST_MAIN(TestReportExport)
#include "test_report_export.moc"
