// The scanner layer against SANE's own test backend: the picture acquired
// is the one SANE's scanimage gets from the same device, in each mode the
// backend offers; a cancel gives nothing; failures and a computer without
// scanners give the system's messages; the condition texts.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sane/sane.h>

#include "platform/scan/frames.h"
#include "platform/scan/scanner.h"
#include "testsupport.h"

using scan::ScannerManager;

namespace {

// The configuration folder of the tests: the test backend only, with the
// given lines of its configuration replaced (or no backend at all). SANE
// reads where its folder is once per process, so there is one folder whose
// files each test rewrites.
class SaneConfig {
 public:
  explicit SaneConfig(const QMap<QString, QString>& changes = {}, bool noBackend = false) {
    QFile base(QFINDTESTDATA("sane/test.conf"));
    if (!base.open(QIODevice::ReadOnly)) qFatal("missing test.conf fixture");
    QStringList lines = QString::fromUtf8(base.readAll()).split('\n');
    for (QString& line : lines) {
      const QString option = line.section(' ', 0, 0);
      if (changes.contains(option)) line = option + ' ' + changes[option];
    }
    write("test.conf", lines.join('\n'));
    write("dll.conf", noBackend ? QString() : QStringLiteral("test\n"));
    qputenv("SANE_CONFIG_DIR", folder().path().toLocal8Bit());
    ScannerManager::instance().CloseManager();  // the next use reads the files again
  }

 private:
  void write(const QString& name, const QString& text) {
    QFile f(folder().path(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the SANE configuration");
    f.write(text.toUtf8());
  }
  static testsupport::TempFolder& folder() {
    static testsupport::TempFolder dir;
    return dir;
  }
};

// A picture that fits the smallest pipe buffer: the backend's reader has
// written all of it and ended by the time a cancel or a failure stops it.
const std::pair<QString, QString> kSmallPicture{"resolution", "10"};

QImage scanimage(const QString& device) {
  QProcess p;
  p.start("scanimage", {"-d", device, "--format=pnm"});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage::fromData(p.readAllStandardOutput());
}

bool samePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int r = 0; r < x.height(); ++r)
    if (memcmp(x.scanLine(r), y.scanLine(r), size_t(x.width()) * 4) != 0) return false;
  return true;
}

int chooseSecond(const QList<scan::ScannerSource>& sources, int) { return sources.size() > 1 ? 1 : -1; }

}  // namespace

class TestScan : public QObject {
  Q_OBJECT

 private slots:
  void acquiredPictureIsWhatTheDeviceGives_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("threePass");
    QTest::addColumn<QString>("picture");
    QTest::newRow("colour") << "Color" << "false" << "\"Color pattern\"";
    QTest::newRow("colour in three passes") << "Color" << "true" << "\"Color pattern\"";
    QTest::newRow("gray") << "Gray" << "false" << "\"Grid\"";
    QTest::newRow("line art") << "Lineart" << "false" << "\"Grid\"";
  }
  void acquiredPictureIsWhatTheDeviceGives() {
    QFETCH(QString, mode);
    QFETCH(QString, threePass);
    QFETCH(QString, picture);
    SaneConfig config({{"mode", mode}, {"three-pass", threePass}, {"test-picture", picture}});
    auto& m = ScannerManager::instance();
    QVERIFY(m.LoadScannerLibrary());
    m.SelectScannerSource(chooseSecond);
    QCOMPARE(m.source().name, QStringLiteral("test:1"));
    int steps = 0;
    const QImage image = m.AcquireScannerImage([&](int) { return ++steps > 0; });
    QVERIFY(steps > 0);
    QCOMPARE(image.size(), QSize(157, 196));
    const QImage expected = scanimage("test:1");
    QVERIFY2(!expected.isNull(), "scanimage gave no picture");
    QVERIFY(samePixels(image, expected));
    QVERIFY(!m.isSourceOpen());  // closed again for the next acquisition
    QVERIFY(!m.isSourceEnabled());
  }

  void withoutAChoiceTheFirstSourceIsUsed() {
    SaneConfig config;
    auto& m = ScannerManager::instance();
    QVERIFY(m.source().isNull());
    QCOMPARE(m.AcquireScannerImage().size(), QSize(157, 196));
    m.SelectScannerSource([](const QList<scan::ScannerSource>& s, int current) {
      return s.size() == 2 && current == 0 ? -1 : 0;  // cancel
    });
    QVERIFY(m.source().isNull());  // a cancel changes nothing
  }

  void cancelledTransferGivesNothing_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("cancelAfter");
    QTest::newRow("user cancels") << "\"Default\"" << 1;
    QTest::newRow("source cancels") << "\"SANE_STATUS_CANCELLED\"" << -1;
  }
  void cancelledTransferGivesNothing() {
    QFETCH(QString, status);
    QFETCH(int, cancelAfter);
    SaneConfig config({{"read-status-code", status}, kSmallPicture});
    auto& m = ScannerManager::instance();
    int steps = 0;
    const QImage image = m.AcquireScannerImage([&](int) { return cancelAfter < 0 || ++steps < cancelAfter; });
    QVERIFY(image.isNull());
    QVERIFY(!m.isSourceOpen());
    QCOMPARE(m.AcquireScannerImage().isNull(), status != "\"Default\"");  // and the next one works again
  }

  void sourceFailuresCarryTheirCondition_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("jammed") << "\"SANE_STATUS_JAMMED\"" << "DS Error at TWImageXfer:\rTransfer failed because of a feeder error";
    QTest::newRow("out of memory") << "\"SANE_STATUS_NO_MEM\"" << "DS Error at TWImageXfer:\rNot enough memory to complete operation.";
    QTest::newRow("i/o") << "\"SANE_STATUS_IO_ERROR\"" << "DS Error at TWImageXfer:\rGeneral failure. Unload Source immediately.";
  }
  void sourceFailuresCarryTheirCondition() {
    QFETCH(QString, status);
    QFETCH(QString, text);
    SaneConfig config({{"read-status-code", status}, kSmallPicture});
    auto& m = ScannerManager::instance();
    try {
      m.AcquireScannerImage();
      QFAIL("no error");
    } catch (const scan::ETwainError& e) {
      QCOMPARE(e.text(), text);
    }
    QVERIFY(!m.isSourceOpen());
  }

  void noScannerOnTheComputer() {
    SaneConfig config({}, true);
    auto& m = ScannerManager::instance();
    QVERIFY(m.LoadScannerLibrary());
    QVERIFY(m.sources().isEmpty());
    const QString missing = QStringLiteral("Source Manager unable to find the specified Source.");
    try {
      m.SelectScannerSource(chooseSecond);
      QFAIL("selected a source that is not there");
    } catch (const scan::ETwainError& e) {
      QCOMPARE(e.text(), "DSM Error at TWSelectDS:Select Default:\r" + missing);
    }
    try {
      m.AcquireScannerImage();
      QFAIL("acquired from nothing");
    } catch (const scan::ETwainError& e) {
      QCOMPARE(e.text(), "DSM Error at TWOpenDS:\r" + missing);
    }
  }

  void selectingWhileASourceIsOpenFails() {
    SaneConfig config;
    auto& m = ScannerManager::instance();
    QVERIFY_THROWS_EXCEPTION(scan::ETwainError, m.OpenSource());  // the manager first
    m.OpenSourceManager();
    m.OpenSource();
    try {
      m.SelectScannerSource(chooseSecond);
      QFAIL("selected while open");
    } catch (const scan::ETwainError& e) {
      QCOMPARE(e.text(), QStringLiteral("Source must not be open"));
    }
    QVERIFY(m.source().isNull());
    m.CloseSource();
    m.SelectScannerSource(chooseSecond);
    QCOMPARE(m.source().name, QStringLiteral("test:1"));
  }

  void conditionTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Operation worked.";
    QTest::newRow("5") << 5 << "Source or Source Manager reported an error to the\ruser and handled the error; no application action required.";
    QTest::newRow("7") << 7 << "Unknown Condition 0007";
    QTest::newRow("15") << 15 << "Capability has dependencies on other capabilities and \rcannot be operated upon at this time.";
    QTest::newRow("21") << 21 << "Transfer failed because of a feeder error";
    QTest::newRow("22") << 22 << "Unknown Condition 0016";
    QTest::newRow("300") << 300 << "Unknown Condition 012C";
  }
  void conditionTexts() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(scan::TwainConditionText(code), text);
  }

  void framesMakeAPicture() {
    // 16-bit gray in the machine's byte order; only the high byte counts.
    scan::Frame gray{SANE_FRAME_GRAY, 16, 2, 4, 1, {}};
    const quint16 samples[2] = {0x1234, 0xFF01};
    gray.data = QByteArray(reinterpret_cast<const char*>(samples), 4);
    QImage g = scan::imageOfFrames({gray});
    QCOMPARE(qGray(g.pixel(0, 0)), 0x12);
    QCOMPARE(qGray(g.pixel(1, 0)), 0xFF);
    // 1 bit: a set bit is black; lines padded to whole bytes; the length
    // unknown beforehand (-1) is taken from the data.
    scan::Frame art{SANE_FRAME_GRAY, 1, 10, 2, -1, QByteArray("\x80\x40\x00\x00", 4)};
    QImage a = scan::imageOfFrames({art});
    QCOMPARE(a.size(), QSize(10, 2));
    QCOMPARE(qGray(a.pixel(0, 0)), 0);
    QCOMPARE(qGray(a.pixel(1, 0)), 255);
    QCOMPARE(qGray(a.pixel(9, 0)), 0);
    QCOMPARE(qGray(a.pixel(0, 1)), 255);
    // Three passes, in any order.
    scan::Frame b{SANE_FRAME_BLUE, 8, 1, 1, 1, QByteArray("\x03", 1)};
    scan::Frame r{SANE_FRAME_RED, 8, 1, 1, 1, QByteArray("\x01", 1)};
    scan::Frame gr{SANE_FRAME_GREEN, 8, 1, 1, 1, QByteArray("\x02", 1)};
    QCOMPARE(scan::imageOfFrames({b, r, gr}).pixel(0, 0), qRgb(1, 2, 3));
    QVERIFY(scan::imageOfFrames({r, gr}).isNull());  // a band missing
    QVERIFY(scan::imageOfFrames({}).isNull());
  }
};

QTEST_GUILESS_MAIN(TestScan)
#include "test_scan.moc"
