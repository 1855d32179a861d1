// The data module and the installation settings: the master file opens (or
// the engine's message stops the start), key allocation, ReplaceAll,
// EnterAsTab, working fields, and the settings file.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSettings>
#include <QtTest>

#include "core/database_file.h"
#include "core/dmpas.h"
#include "core/startup.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "testsupport.h"

namespace {

// Exercises settings, start and data module against real files, each database slot in a temporary
// folder of its own. The usual path is to load Settings, create the catalogue file with parameters
// from paramsOf, construct Tdm on it and check the outcome with direct queries. A constructed Tdm
// is reachable through the global dm, so a slot keeps one module at a time and uses inner blocks
// where it must be gone before the next step. Slots for text replacement, stored paths and
// keyboard focus need no database.
db::ConnectParams paramsOf(const Settings& s, const QString& path) {
  db::ConnectParams p;
  p.database = path;
  p.user = s.adminUser;
  p.password = s.adminPassword;
  return p;
}

}  // namespace

class TestDm : public QObject {
  Q_OBJECT

 private slots:
  void settingsFileIsCreatedPrivateWithDefaults() {
    testsupport::TempFolder tmp;
    // Neither level of this folder exists yet, so load has to create the whole path before it can
    // write the file.
    const QString folder = tmp.path("kurulum/alt");
    Settings s = Settings::load(folder);
    QVERIFY(QFile::exists(s.filePath()));
    const auto perms = QFile::permissions(s.filePath());
    QVERIFY(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The permissions are tested by mask instead of equality because Qt also reports flags for the
    // current user. One bit for group or others is enough to fail.
    QVERIFY(!(perms & others));
    QCOMPARE(s.fallbackLogin, QStringLiteral("ZQV"));
    QCOMPARE(s.carryOverCode, QStringLiteral("52936418"));

    s.fallbackLogin = "ABC";
    s.smtpHost = "mail.example.org";
    s.save();
    Settings again = Settings::load(folder);
    QCOMPARE(again.fallbackLogin, QStringLiteral("ABC"));
    QCOMPARE(again.smtpHost, QStringLiteral("mail.example.org"));
    // Saving two changed fields must not disturb the others.
    QCOMPARE(again.adminPassword, s.adminPassword);
  }

  // database/lockWaitSeconds: how long the ledger rebuild after a save
  // waits for another desktop; a value that is no count of seconds keeps 30.
  void lockWaitSetting_data() {
    QTest::addColumn<QString>("written");  // empty: not in the file
    QTest::addColumn<int>("seconds");
    QTest::newRow("default") << "" << 30;
    QTest::newRow("five") << "5" << 5;
    QTest::newRow("no wait") << "0" << 0;
    // The value -3 is a number but below zero, while otuz is no number at all; both lead to the
    // default. Zero is accepted and must not be mistaken for a missing value.
    QTest::newRow("negative") << "-3" << 30;
    QTest::newRow("letters") << "otuz" << 30;
  }
  void lockWaitSetting() {
    QFETCH(QString, written);
    QFETCH(int, seconds);
    testsupport::TempFolder tmp;
    // The first load writes the settings file and gives the path that the lines below edit.
    const Settings fresh = Settings::load(tmp.path());
    QCOMPARE(fresh.lockWaitSeconds, 30);
    if (!written.isEmpty()) {
      // QSettings writes its changes when it is destroyed, here at the end of the block, so the
      // next load reads the new value. The temporary in the other branch does so at the end of its
      // statement.
      QSettings file(fresh.filePath(), QSettings::IniFormat);
      file.setValue("database/lockWaitSeconds", written);
    } else {
      QSettings(fresh.filePath(), QSettings::IniFormat).remove("database/lockWaitSeconds");
    }
    QCOMPARE(Settings::load(tmp.path()).lockWaitSeconds, seconds);
  }

  // staging/id: made once per installation and kept, also for a settings
  // file written before it existed; another installation gets another.
  void stagingIdIsMadeOnceAndKept() {
    testsupport::TempFolder tmp;
    const Settings first = Settings::load(tmp.path("a"));
    QCOMPARE(first.stagingId.size(), 16);
    QCOMPARE(Settings::load(tmp.path("a")).stagingId, first.stagingId);
    QVERIFY(Settings::load(tmp.path("b")).stagingId != first.stagingId);

    // Removing the key stands for a settings file written before the id existed. The id made next
    // differs from the first, and the last load shows that it was stored.
    QSettings(first.filePath(), QSettings::IniFormat).remove("staging/id");
    const QString made = Settings::load(tmp.path("a")).stagingId;
    QCOMPARE(made.size(), 16);
    QVERIFY(made != first.stagingId);
    QCOMPARE(Settings::load(tmp.path("a")).stagingId, made);

    // The screen name has 29 characters, so id, colon and name would make 16 + 1 + 29 = 46. The
    // result is cut to 40, which leaves 23 characters of the name and keeps the id whole. The
    // catalogue test expects the same width of the OTURUM columns.
    const QString owner = first.stagingOwner(QStringLiteral("HIZLIODEME-UZUN-BIR-EKRAN-ADI"));
    QCOMPARE(owner.size(), 40);
    QVERIFY(owner.startsWith(first.stagingId + ':'));
  }

  void storedPathsMapOntoTheInstallFolder_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");  // relative to the install folder, or absolute when it starts with '/'
    QTest::newRow("master") << "C:\\Quendravole\\MENDRIX.GDB" << "MENDRIX.GDB";
    // The folder is matched without regard to case, and the name on disk wins over the stored
    // spelling. Mendrix3.GDB in the next row does not exist, so it keeps its own spelling.
    QTest::newRow("other case") << "c:\\QUENDRAVOLE\\Mendrix.GDB" << "MENDRIX.GDB";  // the existing file's name
    QTest::newRow("site file") << "C:\\Quendravole\\Mendrix3.GDB" << "Mendrix3.GDB";
    QTest::newRow("subfolder") << "C:\\QueNDRAVOLE\\EMAIL\\a_1.jpg" << "EMAIL/a_1.jpg";
    QTest::newRow("mixed slashes") << "C:\\Quendravole\\VideoAnlatim/raporlar.wmv" << "VideoAnlatim/raporlar.wmv";
    QTest::newRow("not ours") << "/srv/data/site.fdb" << "/srv/data/site.fdb";
    // The folder name must end at a separator, so QuendravoleX is another folder and the path
    // stays as stored. The leading slash only marks the expectation as absolute.
    QTest::newRow("similar prefix") << "C:\\QuendravoleX\\a.gdb" << "/C:\\QuendravoleX\\a.gdb";
  }
  void storedPathsMapOntoTheInstallFolder() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    // An empty file is enough, because the mapping needs its name and not its contents.
    QFile master(tmp.path("MENDRIX.GDB"));
    QVERIFY(master.open(QIODevice::WriteOnly));
    master.close();
    // For /C:\QuendravoleX\a.gdb the marker slash is cut off; /srv/data/site.fdb is taken
    // unchanged; the remaining rows get the temporary folder in front.
    QString want = expected.startsWith('/') ? expected.mid(expected.startsWith("/C:") ? 1 : 0)
                                            : tmp.path() + '/' + expected;
    QCOMPARE(s.mapStoredPath(stored), want);
  }

  void firstStartMakesFolderSettingsAndMaster() {
    testsupport::TempFolder tmp;
    const QString folder = tmp.path("yeni");
    {
      // The block ends the first start before the second begins, so the second one has to find
      // everything in the files.
      StartResult r = startDataModule(folder);
      QVERIFY2(r.module, qPrintable(r.error));
      QVERIFY(QFile::exists(folder + "/mendrix.conf"));
      QVERIFY(QFile::exists(folder + "/MENDRIX.GDB"));
      // One site to choose at the first login, in a file of its own.
      const QString oda = db::Query::scalar(r.module->IBDatabase1, r.module->Tr1, "SELECT ODA FROM KOOPERATIF").toString();
      QCOMPARE(r.module->settings().mapStoredPath(oda), folder + "/Mendrix1.GDB");
      QVERIFY(QFile::exists(folder + "/Mendrix1.GDB"));
      db::Query::exec(r.module->database, r.module->Tr1, "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'G')");
    }
    StartResult again = startDataModule(folder);  // the second start keeps the file it made
    QVERIFY2(again.module, qPrintable(again.error));
    // The row with key 1 from the first start makes the next key 2. A master file created anew
    // would give 1.
    QCOMPARE(again.module->NextKey("KURAGRUPTANIM", "SIRA"), qint64(2));

    QFile garbage(tmp.path("bozuk/MENDRIX.GDB"));
    // The QFile above only holds a path; the folder has to exist before open is called.
    QVERIFY(QDir().mkpath(tmp.path("bozuk")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    // A master file that exists but is no database must be reported, not replaced by a new one.
    StartResult broken = startDataModule(tmp.path("bozuk"));
    QVERIFY(!broken.module);
    QVERIFY(!broken.error.isEmpty());  // the engine's message, shown before the program stops
  }

  void masterFileThatCannotBeOpenedStopsTheStart() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());  // no master file in it
    try {
      Tdm module(s);
      QFAIL("opened a missing master file");
    } catch (const db::DbError& e) {
      QVERIFY(!e.message().isEmpty());
    }
    // A constructor that throws must not leave the global pointing at an object that was never
    // completed.
    QVERIFY(dm == nullptr);
  }

  void keysAreLargestPlusOne() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    createCatalogueFile(paramsOf(s, s.masterFile()));
    Tdm module(s);
    QCOMPARE(dm, &module);
    QCOMPARE(module.NextKey("GRUPTANIM", "SIRA"), qint64(1));
    for (int k : {1, 2, 7}) db::Query::exec(module.database, module.Tr1, "INSERT INTO GRUPTANIM (SIRA) VALUES (?)", {k});
    // The next key follows the largest one, so the gap between 2 and 7 is not filled. An empty
    // table starts at 1.
    QCOMPARE(module.NextKey("GRUPTANIM", "SIRA"), qint64(8));
    // Keys counted within a scope (site-level rows of BORC).
    db::Query::exec(module.database, module.Tr1, "INSERT INTO BORC (SIRA, KARTID) VALUES (40, 3)");
    db::Query::exec(module.database, module.Tr1, "INSERT INTO BORC (SIRA, KARTID) VALUES (4, 0)");
    // Within KARTID 0 the largest key is 4, giving 5. Without a condition the row with key 40
    // counts too, giving 41.
    QCOMPARE(module.NextKey("BORC", "SIRA", "KARTID = ?", {0}), qint64(5));
    QCOMPARE(module.NextKey("BORC", "SIRA"), qint64(41));
  }

  void replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // The text left by one replacement is searched again: aaa becomes aa, and that becomes a.
    QTest::newRow("restarts from the start") << "aaa" << "aa" << "a" << "a";
    QTest::newRow("three letters") << QStringLiteral("üzüntülü") << QStringLiteral("ü") << "u" << "uzuntulu";
    QTest::newRow("absent") << "kitap" << "z" << "y" << "kitap";
    QTest::newRow("empty search") << "kitap" << "" << "y" << "kitap";
    // The replacement contains the search text, so searching the result again would never end.
    // Each a of the original is replaced once.
    QTest::newRow("replacement holds the search") << "aXa" << "a" << "aa" << "aaXaa";
    // Only the small i is replaced; the dotted capital İ is a different letter to the search.
    QTest::newRow("case counts") << QStringLiteral("İi") << "i" << "x" << QStringLiteral("İx");
  }
  void replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(Tdm::ReplaceAll(text, search, replacement), expected);
  }

  void enterMovesToTheNextControlOnly() {
    QWidget form;
    // The controls have no parent when created. Adding them to the layout makes them children of
    // the form, which deletes them and sets their tab order by insertion.
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* button = new QPushButton("Kaydet");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(button);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    first->setFocus();
    // Focus arrives only after the window system has activated the form, so this waits for it
    // instead of checking once.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    Tdm::EnterAsTab(&form, QChar('a'));
    QCOMPARE(QApplication::focusWidget(), first);
    // Character 13 is the Enter key. It moves the focus by one control per call, while the letter
    // above leaves it alone.
    Tdm::EnterAsTab(&form, QChar(13));
    QCOMPARE(QApplication::focusWidget(), second);
    Tdm::EnterAsTab(&form, QChar(13));
    QCOMPARE(QApplication::focusWidget(), button);
  }

  void workingFieldsOutliveASiteChange() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    createCatalogueFile(paramsOf(s, s.masterFile()));
    const QString site = tmp.path("Mendrix1.GDB");
    createCatalogueFile(paramsOf(s, site));
    Tdm module(s);
    module.CurrentFlatId = "12";
    module.ReportKind = 7;
    // The amount is kept as a fixed point number, and the comparison after the change of site
    // shows that its third decimal survives.
    module.TransferAmount = rtl::toFixed(12.345);
    module.InstalmentStartDate = QDate(2024, 1, 31);
    db::Query::exec(module.database, module.Tr1, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A Blok')");
    module.repointDatabase(site);  // closing the working file commits Tr1
    module.SiteCode = "1";
    QCOMPARE(module.CurrentFlatId, QStringLiteral("12"));
    QCOMPARE(module.ReportKind, 7);
    QCOMPARE(rtl::fromFixed(module.TransferAmount), 12.345);
    QCOMPARE(module.InstalmentStartDate, QDate(2024, 1, 31));
    QCOMPARE(module.database.databaseName(), site);
    QCOMPARE(module.IBDatabase1.databaseName(), s.masterFile());
    // The same key is used in both files. Reading A Blok through IBDatabase1 afterwards shows that
    // this row went to the site file and the master file kept its own.
    db::Query::exec(module.database, module.Tr1, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'B Blok')");
    QCOMPARE(db::Query::scalar(module.IBDatabase1, module.Tr1, "SELECT GRUPAD FROM GRUPTANIM").toString(),
             QStringLiteral("A Blok"));
  }

  void normalExitCommits() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    createCatalogueFile(paramsOf(s, s.masterFile()));
    {
      // Nothing in this block commits explicitly. The dataset is destroyed before the module,
      // being declared after it, and the module's end has to store the posted row.
      Tdm module(s);
      db::Dataset blocks(module.database, module.Tr1);
      blocks.setTable("GRUPTANIM");
      blocks.open();
      blocks.append();
      blocks.setValue("SIRA", 1);
      blocks.setValue("GRUPAD", QStringLiteral("Çınar"));
      blocks.post();
    }
    // A new connection with its own transaction sees only committed data, so finding the row
    // proves the commit.
    db::Connection c;
    c.open(paramsOf(s, s.masterFile()));
    db::Transaction t({&c});
    QCOMPARE(db::Query::scalar(c, t, "SELECT GRUPAD FROM GRUPTANIM").toString(), QStringLiteral("Çınar"));
  }
};

// The focus test uses widgets, which need a full QApplication.
QTEST_MAIN(TestDm)
#include "test_dm.moc"
