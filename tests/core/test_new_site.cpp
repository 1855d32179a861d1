// New sites: numbered after the master's largest and past every file already
// there, a file of their own made by the engine and emptied of every table
// of one site's own rows, never over an existing file; a new installation's
// first site works in a file of its own too.

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include "core/database_file.h"
#include "core/dmpas.h"
#include "core/new_site.h"
#include "core/catalogue.h"
#include "core/startup.h"
#include "platform/db/query.h"
#include "testsupport.h"

using db::Query;

class TestNewSite : public QObject {
  Q_OBJECT

  static void makeMaster(const Settings& s) {
    db::ConnectParams p;
    p.database = s.masterFile();
    p.password = s.adminPassword;
    createCatalogueFile(p);
  }

 private slots:
  void twoNewSitesMakeTwoFilesAndTheCopyIsEmptied() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    makeMaster(s);
    Tdm module(s);
    Query::exec(module.database, module.Tr1, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '25', 'Gecikme Faizi')");
    Query::exec(module.database, module.Tr1, "INSERT INTO KART (SIRA, ADI) VALUES (1, 'Ali')");
    Query::exec(module.database, module.Tr1, "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (1, 1, 10)");
    Query::exec(module.database, module.Tr1, "INSERT INTO AILE (SIRA, ORTAKNO) VALUES (1, '1')");
    module.Tr1.commitRetaining();

    NewSiteResult first = createNewSite(module);
    QVERIFY2(first.created, qPrintable(first.error));
    QCOMPARE(first.siteCode, qint64(1));
    QCOMPARE(first.file, tmp.path("Mendrix1.GDB"));
    NewSiteResult second = createNewSite(module);
    QVERIFY2(second.created, qPrintable(second.error));
    QCOMPARE(second.siteCode, qint64(2));
    QVERIFY(QFile::exists(tmp.path("Mendrix1.GDB")) && QFile::exists(tmp.path("Mendrix2.GDB")));
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, "SELECT LIST(ODA, '|') FROM KOOPERATIF").toString(),
             QStringLiteral("C:\\Quendravole\\Mendrix1.GDB|C:\\Quendravole\\Mendrix2.GDB"));

    db::Connection site;
    site.open(module.paramsFor(s.mapStoredPath("C:\\Quendravole\\Mendrix2.GDB")));
    db::Transaction t({&site});
    for (const QString& table : newSiteEmptiedTables())
      QVERIFY2(Query::scalar(site, t, "SELECT COUNT(*) FROM " + table).toInt() == 0, qPrintable(table));
    QCOMPARE(Query::scalar(site, t, "SELECT ACIKLAMA FROM TURTANIM").toString(), QStringLiteral("Gecikme Faizi"));
  }

  void numberFollowsTheLargestSite() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    makeMaster(s);
    Tdm module(s);
    for (int k : {1, 2, 7}) Query::exec(module.IBDatabase1, module.Tr1, "INSERT INTO KOOPERATIF (BLGLKODU) VALUES (?)", {k});
    NewSiteResult r = createNewSite(module);
    QVERIFY2(r.created, qPrintable(r.error));
    QCOMPARE(r.siteCode, qint64(8));
    QVERIFY(QFile::exists(tmp.path("Mendrix8.GDB")));
  }

  // A file of the next number that is already there (another case names the
  // same file to the office) is passed over and stays as it is.
  void anExistingFileIsNeverReplaced() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    makeMaster(s);
    QFile other(tmp.path("mendrix1.gdb"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("a site that must stay");
    other.close();
    Tdm module(s);
    NewSiteResult r = createNewSite(module);
    QVERIFY2(r.created, qPrintable(r.error));
    QCOMPARE(r.siteCode, qint64(2));
    QCOMPARE(r.file, tmp.path("Mendrix2.GDB"));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("a site that must stay"));
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 1);
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, "SELECT MAX(BLGLKODU) FROM KOOPERATIF").toInt(), 2);
  }

  // Which tables are one site's own rows and which the office's shared
  // definitions is decided for every table of the catalogue.
  void everyTableIsEmptiedOrKept() {
    QStringList all;
    for (const auto& t : catalogue::tables()) all << QString::fromLatin1(t.name);
    QStringList listed = newSiteEmptiedTables() + newSiteKeptTables();
    QCOMPARE(listed.size(), QSet<QString>(listed.begin(), listed.end()).size());  // none in both
    all.sort();
    listed.sort();
    QCOMPARE(listed, all);
  }

  // The master may still hold the rows of a site that once worked in it: a
  // new site's copy takes none of them, and keeps the shared definitions.
  void aNewSiteCarriesNoOtherSitesRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<bool>("kept");
    QTest::newRow("banks") << "BANKA" << "INSERT INTO BANKA (SIRA, BANKAAD, BANKANO) VALUES (1, 'Ziraat', 7)" << false;
    QTest::newRow("bank movements") << "BANKAHAREKET" << "INSERT INTO BANKAHAREKET (SIRA, BANKANO) VALUES (1, 7)" << false;
    QTest::newRow("firms") << "CARI" << "INSERT INTO CARI (BLRSKODU, ADI) VALUES (1, 'Asansör Ltd')" << false;
    QTest::newRow("firm movements") << "CARIKART" << "INSERT INTO CARIKART (BILKOD) VALUES (1)" << false;
    QTest::newRow("fixtures") << "DEMIRBAS" << "INSERT INTO DEMIRBAS (SIRAKODU, ADI) VALUES (1, 'Jeneratör')" << false;
    QTest::newRow("decision book") << "ISLEM"
                                   << "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (1, 'Yönetim Kurulu Karar Defteri')"
                                   << false;
    QTest::newRow("blocks") << "GRUPTANIM" << "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A Blok')" << false;
    QTest::newRow("visitors") << "ZIYARETCI" << "INSERT INTO ZIYARETCI (SIRA) VALUES (1)" << false;
    QTest::newRow("cheques") << "CEKSENET" << "INSERT INTO CEKSENET (SIRA) VALUES (1)" << false;
    QTest::newRow("flats") << "KART" << "INSERT INTO KART (SIRA, ADI) VALUES (1, 'Ali')" << false;
    QTest::newRow("payment kinds") << "TURTANIM"
                                   << "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')" << true;
    QTest::newRow("users") << "PERSONEL" << "INSERT INTO PERSONEL (SIRA, KULLANICI) VALUES (1, 'ayse')" << true;
    QTest::newRow("chart of accounts") << "HESAPKOD" << "INSERT INTO HESAPKOD (SIRANO, TANIMNO) VALUES (1, '100')"
                                       << true;
    QTest::newRow("income groups") << "GELIRGRUPTANIM" << "INSERT INTO GELIRGRUPTANIM (SIRA) VALUES (1)" << true;
    QTest::newRow("firm types") << "CARIGRUP" << "INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (1, 'Tamirci')"
                                << true;
  }
  void aNewSiteCarriesNoOtherSitesRows() {
    QFETCH(QString, table);
    QFETCH(QString, insert);
    QFETCH(bool, kept);
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    makeMaster(s);
    Tdm module(s);
    Query::exec(module.IBDatabase1, module.Tr1, insert);
    module.Tr1.commitRetaining();
    NewSiteResult r = createNewSite(module);
    QVERIFY2(r.created, qPrintable(r.error));
    db::Connection site;
    site.open(module.paramsFor(r.file));
    db::Transaction t({&site});
    QCOMPARE(Query::scalar(site, t, "SELECT COUNT(*) FROM " + table).toInt(), kept ? 1 : 0);
    // The master keeps its rows.
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, "SELECT COUNT(*) FROM " + table).toInt(), 1);
  }

  // The first start makes the master file (the site list and the template)
  // and the first site in a file of its own, both holding the late-payment
  // interest kind.
  void firstStartGivesTheFirstSiteItsOwnFile() {
    testsupport::TempFolder tmp;
    StartResult start = startDataModule(tmp.path("kurulum"));
    QVERIFY2(start.module, qPrintable(start.error));
    Tdm& module = *start.module;
    const Settings& s = module.settings();
    Query q(module.IBDatabase1, module.Tr1, "SELECT BLGLKODU, UNVANI, ODA, FAIZTIPI FROM KOOPERATIF");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Yeni Site"));
    const QString file = s.mapStoredPath(q.value(2).toString());
    QCOMPARE(q.value(3).toString(), QStringLiteral("Aylık"));
    QVERIFY(!q.next());
    q.close();
    QVERIFY(file != s.masterFile());
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Mendrix1.GDB"));
    QVERIFY(QFile::exists(file));

    const QString kind = "SELECT COUNT(*) FROM TURTANIM WHERE TURAD = '25' AND ACIKLAMA = 'Gecikme Faizi' AND TIPI = 'Gelir'";
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, kind).toInt(), 1);
    db::Connection site;
    site.open(module.paramsFor(file));
    db::Transaction t({&site});
    QCOMPARE(Query::scalar(site, t, kind).toInt(), 1);
    t.commit();
    site.close();

    // A second start keeps both files and adds no site.
    start.module.reset();
    StartResult again = startDataModule(tmp.path("kurulum"));
    QVERIFY2(again.module, qPrintable(again.error));
    QCOMPARE(Query::scalar(again.module->IBDatabase1, again.module->Tr1, "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 1);
  }
};

QTEST_GUILESS_MAIN(TestNewSite)
#include "test_new_site.moc"
