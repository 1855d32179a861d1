// The picture commands of a record screen, through the database and back:
// a scan from SANE's test backend, a picture pasted from the clipboard and
// one loaded from a file are stored as bitmaps in the row; a cancelled scan,
// an empty clipboard or a file that is no picture change nothing; a
// computer without scanners gets the system's messages. Both kinds of
// picture column are used: KART.RESIM (binary) and AILE.RESIM (text blob).

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

#include "core/picture_commands.h"
#include "core/registerscreen.h"
#include "platform/scan/scanner.h"
#include "platform/ui/choicedialog.h"
#include "platform/ui/picture.h"
#include "dm_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

class PictureScreen : public RegisterScreen {
  Q_OBJECT
 public:
  static Choices choicesFor(const QString& table) {
    Choices c;
    c.table = table;
    c.showPosition = ShowPosition::First;
    return c;
  }
  explicit PictureScreen(const QString& table)
      : RegisterScreen(choicesFor(table)), picture(new ui::DbImage(body())) {
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(picture);
    picture->bind(this->table(), "RESIM");
    commands = new PictureCommands(picture, PictureCommands::jpegOrBitmap(), this);
  }
  ui::DbImage* picture;
  PictureCommands* commands;
};

// SANE's configuration folder for this process (SANE reads where it is
// once): the tests' test backend, or no backend at all. A small picture fits
// the smallest pipe buffer, so the backend's reader has written all of it and
// ended by the time a cancel reaches it.
void useScanners(bool present, bool smallPicture = false) {
  static testsupport::TempFolder folder;
  QFile base(QFINDTESTDATA("../platform/scan/sane/test.conf"));
  if (!base.open(QIODevice::ReadOnly)) qFatal("missing test.conf fixture");
  QString config = QString::fromUtf8(base.readAll());
  if (smallPicture) config.replace(QRegularExpression("^resolution .*$", QRegularExpression::MultilineOption), "resolution 10");
  QFile conf(folder.path("test.conf"));
  if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write test.conf");
  conf.write(config.toUtf8());
  conf.close();
  QFile dll(folder.path("dll.conf"));
  if (!dll.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write dll.conf");
  if (present) dll.write("test\n");
  dll.close();
  qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
  scan::ScannerManager::instance().CloseManager();
}

QImage sample(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 13) % 256, (y * 29) % 256, 90));
  return image;
}

}  // namespace

class TestPictures : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  // The picture bytes another desktop reads from the row.
  QByteArray storedPicture(const QString& table) {
    return fx_->committed(QStringLiteral("SELECT RESIM FROM %1 WHERE SIRA = 1").arg(table)).toByteArray();
  }
  QString tmpPath(const QString& name) const { return fx_->folder.path(name); }

  void addTableColumn() {
    QTest::addColumn<QString>("table");
    QTest::newRow("binary blob") << "KART";
    QTest::newRow("text blob") << "AILE";
  }

 private slots:
  void init() {
    useScanners(true);
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    fx_->exec("INSERT INTO KART (SIRA) VALUES (1)");
    fx_->exec("INSERT INTO AILE (SIRA) VALUES (1)");
    dm->Tr1.commitRetaining();
  }
  void cleanup() { fx_.reset(); }

  void scanLandsInThePictureAndIsStored_data() { addTableColumn(); }
  void scanLandsInThePictureAndIsStored() {
    QFETCH(QString, table);
    PictureScreen screen(table);
    screen.show();
    QVERIFY(screen.commands->ScannerInstalled);
    QVERIFY(!screen.commands->ScannerSelected);
    script_->onModal([](QDialog& d) {
      auto* choice = qobject_cast<ui::ChoiceDialog*>(&d);
      if (!choice || choice->windowTitle() != QStringLiteral("Tarayıcı Seç")) return int(QDialog::Rejected);
      choice->setChosen(1);
      return int(QDialog::Accepted);
    });
    screen.commands->action(PictureCommands::AcquireFromScanner)->trigger();
    // Not chosen yet: the warning, then the choice, then the scan.
    QCOMPARE(script_->messageTexts(), QStringList{"Lütfen önce tarayıcıyı seçiniz..."});
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QVERIFY(screen.commands->ScannerSelected);
    QCOMPARE(scan::ScannerManager::instance().source().name, QStringLiteral("test:1"));
    QVERIFY(script_->progressSteps > 0);
    QCOMPARE(screen.table().state(), State::Edit);
    QCOMPARE(screen.picture->picture().size(), QSize(157, 196));
    const QImage scanned = screen.picture->picture();
    screen.toolbar()->action(RC::Save)->trigger();
    const QByteArray stored = storedPicture(table);
    QVERIFY(stored.startsWith("BM"));  // kept as a bitmap
    QVERIFY(samePixels(ui::decodePicture(stored), scanned));
    // A second scan needs no choice.
    screen.commands->acquireFromScanner();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->modalCount, 1);
  }

  void cancelledScanChangesNothing() {
    useScanners(true, true);
    fx_->exec("UPDATE KART SET RESIM = ? WHERE SIRA = 1", {ui::encodePicture(sample(4, 4))});
    dm->Tr1.commitRetaining();
    PictureScreen screen("KART");
    screen.show();
    screen.commands->ScannerSelected = true;  // the first source, as after a choice
    script_->cancelProgressAfter(0);
    screen.commands->acquireFromScanner();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(screen.picture->picture().size(), QSize(4, 4));
    QVERIFY(!scan::ScannerManager::instance().isSourceOpen());
  }

  void withoutScanners() {
    useScanners(false);
    PictureScreen screen("KART");
    screen.show();
    screen.commands->acquireFromScanner();
    QCOMPARE(script_->messageTexts(),
             (QStringList{"Lütfen önce tarayıcıyı seçiniz...",
                          "DSM Error at TWOpenDS:\rSource Manager unable to find the specified Source."}));
    QCOMPARE(script_->messages[1].kind, ui::MessageKind::Error);
    QCOMPARE(script_->modalCount, 0);  // there was nothing to choose from
    QVERIFY(!screen.commands->ScannerSelected);
    QCOMPARE(screen.table().state(), State::Browse);

    // A computer where the scanner library itself does not answer.
    script_->messages.clear();
    screen.commands->ScannerInstalled = false;
    screen.commands->selectScanner();
    screen.commands->acquireFromScanner();
    const QString missing = QStringLiteral("Bilgisayarınızda Tarayıcı Programı Kurulu Değil!\rTaramaİşlemi Yapılamaz.");
    QCOMPARE(script_->messageTexts(), (QStringList{missing, missing}));
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::Ok);
  }

  void clipboardRoundTrip_data() { addTableColumn(); }
  void clipboardRoundTrip() {
    QFETCH(QString, table);
    const QImage pasted = sample(31, 17);
    {
      PictureScreen screen(table);
      screen.show();
      script_->clipboardPicture = pasted;
      screen.commands->action(PictureCommands::PasteFromClipboard)->trigger();
      QCOMPARE(screen.table().state(), State::Edit);
      screen.toolbar()->action(RC::Save)->trigger();
    }
    QVERIFY(samePixels(ui::decodePicture(storedPicture(table)), pasted));
    // Shown again by a new screen, and copied back out.
    script_->clipboardPicture = QImage();
    PictureScreen again(table);
    again.show();
    again.commands->action(PictureCommands::CopyToClipboard)->trigger();
    QVERIFY(samePixels(script_->clipboardPicture, pasted));
  }

  void emptyClipboardChangesNothing() {
    PictureScreen screen("KART");
    screen.show();
    screen.commands->pasteFromClipboard();
    QCOMPARE(script_->messageTexts(), QStringList{"Panoda alınabilecek formatta bir görüntü yok !..."});
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::Ok);
    QCOMPARE(screen.table().state(), State::Browse);
  }

  void fileRoundTrip_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp into binary blob") << "KART" << "resim.bmp" << QByteArray("BMP");
    QTest::newRow("jpeg into text blob") << "AILE" << "foto.JPG" << QByteArray("JPEG");
    QTest::newRow("png with another name") << "KART" << "resim.jpg" << QByteArray("PNG");
  }
  void fileRoundTrip() {
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QImage original = sample(40, 24);
    const QString path = tmpPath(name);
    QVERIFY(original.save(path, format.constData(), 100));
    const QImage onDisk(path, format.constData());
    {
      PictureScreen screen(table);
      screen.show();
      script_->chooseFile(path);
      screen.commands->action(PictureCommands::LoadFromFile)->trigger();
      QCOMPARE(script_->fileDialogCaptions, QStringList{"Resim Seç"});
      QCOMPARE(script_->fileDialogFilters, QStringList{"Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)"});
      QCOMPARE(screen.table().state(), State::Edit);
      screen.toolbar()->action(RC::Save)->trigger();
    }
    const QByteArray stored = storedPicture(table);
    QVERIFY(stored.startsWith("BM"));  // a bitmap of the same size, whatever the file was
    QVERIFY(samePixels(ui::decodePicture(stored), onDisk));
  }

  void fileThatIsNoPictureChangesNothing() {
    const QString path = tmpPath("bozuk.jpg");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("bu bir resim değil");
    f.close();
    PictureScreen screen("KART");
    screen.show();
    script_->chooseFile(path);
    screen.commands->loadFromFile();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(screen.table().state(), State::Browse);
    screen.commands->loadFromFile();  // the dialog cancelled: nothing at all
    QCOMPARE(script_->messages.size(), 1);
  }

  void olderPictureIsShownAndClearIsStored() {
    // An older row holds a JPEG behind a picture class name.
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    sample(12, 9).save(&b, "JPEG");
    fx_->exec("UPDATE KART SET RESIM = ? WHERE SIRA = 1", {QByteArray("\x0ATJPEGImage") + jpeg});
    dm->Tr1.commitRetaining();
    PictureScreen screen("KART");
    screen.show();
    QCOMPARE(screen.picture->picture().size(), QSize(12, 9));
    QCOMPARE(screen.table().state(), State::Browse);  // reading rewrites nothing
    screen.commands->action(PictureCommands::ClearPicture)->trigger();
    QCOMPARE(screen.table().state(), State::Edit);
    QVERIFY(screen.picture->picture().isNull());
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(storedPicture("KART").isEmpty());
  }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
