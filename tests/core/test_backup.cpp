// The backup window: a file the data module holds open is copied by the
// engine with its committed rows; a backup never replaces a file and the box
// says why nothing was copied. And the list of a folder's database files.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/backup.h"
#include "core/untyedekal.h"
#include "site_file.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class TestBackup : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  sitefile::Site site_;
  testsupport::TempFolder into_;

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    site_ = sitefile::open(*fx_, QStringLiteral("Güneş Sitesi"));
    QVERIFY(!site_.file.isEmpty());
    for (int flat = 1; flat <= 3; ++flat)
      fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU) VALUES (?, ?, 'A')", {flat, flat});
    fx_->module->Tr1.commitRetaining();
    // Pending, not committed: a backup holds what the file has committed.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU) VALUES (4, 4, 'A')");
  }
  void cleanupTestCase() { fx_.reset(); }

  void window() {
    TfYedekAl w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Yedek"));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w.sourceEdit()->text(), fx_->module->settings().installFolder);
    QCOMPARE(w.backupButton()->text(), QStringLiteral("Yedek Al"));
  }

  void openFileIsCopied_data() {
    QTest::addColumn<bool>("stored");  // typed as the site list stores it
    QTest::newRow("its path") << false;
    QTest::newRow("C:\\Quendravole\\ form") << true;
  }
  void openFileIsCopied() {
    QFETCH(bool, stored);
    const QString folder = into_.path(stored ? "stored" : "plain");
    QVERIFY(QDir().mkpath(folder));
    TfYedekAl w;
    w.selectFolder(folder);
    QCOMPARE(w.folderEdit()->text(), folder);
    w.sourceEdit()->setText(stored ? QStringLiteral("C:\\Quendravole\\Mendrix%1.GDB").arg(site_.code) : site_.file);
    fx_->script->messages.clear();
    w.BackupClick();
    QCOMPARE(fx_->script->messageTexts(), QStringList{TfYedekAl::successMessage()});
    const QString copy = QDir(folder).filePath(QFileInfo(site_.file).fileName());
    QCOMPARE(sitefile::committedCount(*fx_->module, copy, "KART"), 3);
    QCOMPARE(sitefile::committedCount(*fx_->module, copy, "KART", "CARIKODU = 2"), 1);
  }

  // Nothing copied: the box says so and why; a file in the way stays as it was.
  void refused_data() {
    QTest::addColumn<QString>("source");  // "SITE" stands for the site's file
    QTest::addColumn<QString>("folder");  // "INTO" for an existing folder
    QTest::addColumn<bool>("inTheWay");   // a file of the source's name is in the folder
    QTest::addColumn<QString>("reason");  // a part of the message
    QTest::newRow("target exists") << "SITE" << "INTO" << true << "üzerine yazılmadı";
    QTest::newRow("source missing") << "/yok/Mendrix9.GDB" << "INTO" << false << "bulunamadı";
    QTest::newRow("source empty") << "" << "INTO" << false << "yazılmadı";
    QTest::newRow("source is a folder") << "INSTALL" << "INTO" << false << "dosya değil";
    QTest::newRow("no folder chosen") << "SITE" << "" << false << "klasör";
    QTest::newRow("folder missing") << "SITE" << "/yok/klasor" << false << "klasör";
    QTest::newRow("a host's file") << "sunucu:/veri/MENDRIX.GDB" << "INTO" << false << backupHostMessage();
  }
  void refused() {
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(bool, inTheWay);
    QFETCH(QString, reason);
    const QString into = into_.path(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(into));
    const QString target = QDir(into).filePath(QFileInfo(site_.file).fileName());
    if (inTheWay) writeFile(target, "older backup");
    TfYedekAl w;
    w.selectFolder(folder == "INTO" ? into : folder);
    w.sourceEdit()->setText(source == "SITE"      ? site_.file
                            : source == "INSTALL" ? fx_->module->settings().installFolder
                                                  : source);
    fx_->script->messages.clear();
    w.BackupClick();
    QCOMPARE(fx_->script->messages.size(), 1);
    const QString text = fx_->script->messages.first().text;
    QVERIFY2(text.startsWith(TfYedekAl::failureMessage() + "\n"), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QCOMPARE(QDir(into).entryList(QDir::Files).size(), inTheWay ? 1 : 0);
    if (inTheWay) QCOMPARE(bytesOf(target), QByteArray("older backup"));
  }

  void gdbFiles_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("folder");  // "HERE" for the made folder
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("files in any case, not a folder")
        << QStringList{"A.GDB", "b.gdb", "c.txt", "D.GDB.bak"} << QStringList{"X.GDB"} << "HERE"
        << QStringList{"önce", "A.GDB", "b.gdb"};
    QTest::newRow("empty folder") << QStringList{} << QStringList{} << "HERE" << QStringList{"önce"};
    QTest::newRow("missing folder") << QStringList{} << QStringList{} << "/yok/klasor" << QStringList{"önce"};
    QTest::newRow("no folder") << QStringList{} << QStringList{} << "" << QStringList{"önce"};
  }
  void gdbFiles() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, folder);
    QFETCH(QStringList, listed);
    testsupport::TempFolder here;
    for (const QString& f : files) writeFile(here.path(f), "x");
    for (const QString& d : folders) QVERIFY(QDir().mkpath(here.path(d)));
    QStringList list{"önce"};  // the list is not cleared
    ListGdbFiles(folder == "HERE" ? here.path() + "/" : folder, list);
    QCOMPARE(list, listed);
  }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
