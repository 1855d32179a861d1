// The preview without a display: it opens, pages, zooms, exports and prints
// through prompts a test scripts, and shows nothing for a report without pages.

#include <QAction>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "report_fixture.h"
#include "testsupport.h"

using namespace report;

namespace {

// Answers the preview's questions from fields a test fills beforehand and records what was asked.
// File names are used up one by one, while printerPdf stays in force until the test changes it.
class ScriptedPrompts : public PreviewPrompts {
 public:
  QStringList files;   // answers of saveFileName, in turn
  QString printerPdf;  // the printer chosen prints into this file; empty: the user gives up
  QStringList errors;

  QString saveFileName(QWidget*, const QString&, const QStringList& filters) override {
    offeredFilters = filters;
    // An exhausted list answers with a null string, which stands for a user who cancels.
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  // Sends the print into a PDF file, so no printer is needed and the result can be read back. On
  // false the printer is left untouched.
  bool setupPrinter(QWidget*, QPrinter& printer) override {
    if (printerPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printerPdf);
    return true;
  }
  bool defaultPrinter(QPrinter& printer) override {
    // Counted before the answer, so a request that finds no printer counts too.
    ++defaultAsked;
    return setupPrinter(nullptr, printer);
  }
  void showError(QWidget*, const QString& message) override { errors << message; }
  int defaultAsked = 0;
  QStringList offeredFilters;
};

// Six payments in blocks of two make three groups: 1-2, 3-4 and 5-6, each on its own page.
Document threePages() {
  ReportDefinition def = fixture::paymentList(true);
  def.sections[0].newPagePerGroup = true;
  ReportData data;
  data.setRows("rows", fixture::payments(6, 2));
  data.setSide("site", QVariantMap{{"UNVANI", "Çınar Sitesi"}});
  return render(def, data);
}

// Actions are looked up by object name. A missing one is recorded as a failure, but QVERIFY2
// returns from this helper only, so the calling test runs on.
void trigger(QWidget* dialog, const char* action) {
  auto* a = dialog->findChild<QAction*>(QString::fromLatin1(action));
  QVERIFY2(a, action);
  a->trigger();
}

}  // namespace

class TestReportPreview : public QObject {
  Q_OBJECT

  testsupport::TempFolder tmp;

 private slots:
  void pagesZoomsExportsAndPrints() {
    ScriptedPrompts prompts;
    // `prompts` is declared before the dialog's owner because locals are destroyed in reverse
    // order and the dialog holds a pointer to it.
    PreviewDialog* preview = showPreview(threePages(), nullptr, {.modal = false, .prompts = &prompts});
    QVERIFY(preview);
    // The scoped pointer deletes the dialog, so this test must not close it: a non-modal preview
    // deletes itself on closing, as thePreviewFitsItsScreen checks.
    QScopedPointer<PreviewDialog> owner(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->pageCount(), 3);
    QCOMPARE(preview->currentPage(), 0);

    trigger(preview, "nextPage");
    QCOMPARE(preview->currentPage(), 1);
    trigger(preview, "lastPage");
    // Going on from the last page stays there, just as going back from the first does further
    // down.
    trigger(preview, "nextPage");
    QCOMPARE(preview->currentPage(), 2);
    // The box counts pages from 1 while currentPage counts from 0, so index 2 shows as 3.
    auto* pageBox = preview->findChild<QSpinBox*>("pageBox");
    QCOMPARE(pageBox->value(), 3);
    pageBox->setValue(1);
    QCOMPARE(preview->currentPage(), 0);
    trigger(preview, "previousPage");
    QCOMPARE(preview->currentPage(), 0);

    const QSize atFull = preview->shownImage().size();
    // At zoom 1 a page is drawn at 96 dpi: 210 mm gives 793.7, so 794 pixels; one zoom step of
    // 1.25 gives 992.
    QCOMPARE(atFull.width(), qRound(210 / 25.4 * 96));
    trigger(preview, "zoomIn");
    QCOMPARE(preview->zoom(), 1.25);
    QCOMPARE(preview->shownImage().width(), qRound(210 / 25.4 * 96 * 1.25));
    // The zoom is limited to 4, so 100 is cut down, not refused.
    preview->setZoom(100);
    QCOMPARE(preview->zoom(), 4.0);

    // Export: the extension chooses the format; a name the layer does not know is refused.
    const QString csv = tmp.path("liste.csv"), unknown = tmp.path("liste.xyz");
    // The export action takes the first name, the first exportToFile call the second, and the last
    // call finds the list empty.
    prompts.files = {csv, unknown};
    trigger(preview, "export");
    QVERIFY(prompts.offeredFilters.contains("Excel (*.xlsx)"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The last payment stands on page three, so finding it shows that the export went beyond the
    // page on show.
    QVERIFY(QString::fromUtf8(file.readAll()).contains("Üye 6"));
    QVERIFY(!preview->exportToFile());
    QVERIFY(!QFile::exists(unknown));
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY(!preview->exportToFile());  // the user gives up
    // Cancelling is not an error, so the count stays at the one from the unknown extension.
    QCOMPARE(prompts.errors.size(), 1);

    // Print: nothing when the user gives up the printer dialog; else every page.
    QVERIFY(!preview->print());
    // Up to here printerPdf was empty, which made setupPrinter decline.
    prompts.printerPdf = tmp.path("printed.pdf");
    trigger(preview, "print");
    QProcess text;
    text.start("pdftotext", {prompts.printerPdf, "-"});
    QVERIFY(text.waitForFinished());
    QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so three pages give 3.
    QCOMPARE(int(printed.count('\f')), 3);
    QVERIFY(printed.contains("Blok : Blok 3"));
    QCOMPARE(prompts.errors.size(), 1);
    QCOMPARE(prompts.defaultAsked, 0);
  }

  // Where a report prints without the printer dialog, the print command takes
  // the default printer, and says so when there is none.
  void printsStraightToTheDefaultPrinter() {
    ScriptedPrompts prompts;
    PreviewDialog preview(threePages(), nullptr, &prompts);
    preview.setAskPrinter(false);
    // With printerPdf empty, defaultPrinter answers false. Unlike a cancelled printer dialog, this
    // does show an error.
    QVERIFY(!preview.print());
    QCOMPARE(prompts.defaultAsked, 1);
    QCOMPARE(prompts.errors, QStringList{"Varsayılan yazıcı bulunamadı"});
    prompts.printerPdf = tmp.path("default.pdf");
    QVERIFY(preview.print());
    QCOMPARE(prompts.defaultAsked, 2);
    QVERIFY(QFileInfo(prompts.printerPdf).size() > 0);
  }

  void modalPreviewWaitsUntilClosed() {
    bool sawIt = false;
    // The modal call below blocks in its own event loop, so the closing has to be queued before
    // it. Without it the call would not return.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
      sawIt = dialog && dialog->isModal() && dialog->pageCount() == 3;
      if (dialog) trigger(dialog, "close");
    });
    // A modal preview returns null after closing, and so does a report without pages; sawIt tells
    // the two apart.
    QCOMPARE(showPreview(threePages()), nullptr);
    QVERIFY(sawIt);
  }

  void thePreviewFitsItsScreen_data() {
    QTest::addColumn<bool>("overAWindow");
    QTest::newRow("alone") << false;
    QTest::newRow("over a window in the screen's corner") << true;
  }
  void thePreviewFitsItsScreen() {
    QFETCH(bool, overAWindow);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    if (overAWindow) {
      // The owner's right and bottom edges lie about 20 pixels from the corner, so a large dialog
      // centred on it would run off the screen.
      owner.setGeometry(QRect(free.bottomRight() - QPoint(260, 160), QSize(240, 140)));
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    QPointer<PreviewDialog> dialog = showPreview(threePages(), overAWindow ? &owner : nullptr, {.modal = false});
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The frame counts as part of the dialog, and its size is known only once the window is
    // exposed.
    const QRect at = dialog->frameGeometry();
    QVERIFY2(free.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                               .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                               .arg(free.width()).arg(free.height())));
    // Still a preview worth the name: it takes most of a small screen.
    QVERIFY(at.width() >= free.width() * 3 / 4);
    QVERIFY(at.height() >= free.height() * 3 / 4);
    dialog->close();
    // The deletion follows the close through the event loop, which this macro keeps running while
    // it waits for the pointer to clear.
    QTRY_VERIFY(dialog.isNull());
  }

  void aReportWithoutPagesShowsNothing() {
    QCOMPARE(showPreview(Document(), nullptr, {.modal = false}), nullptr);
    // A null result alone would not rule out a window left open, so the top-level widgets are
    // searched as well.
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!(qobject_cast<PreviewDialog*>(w) && w->isVisible()));
  }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
