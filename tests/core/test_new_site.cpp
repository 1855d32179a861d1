// New sites: numbered after the master's largest, a file of their own made by
// the engine and emptied of flats and money, never over an existing file.

#include <QFile>
#include <QtTest>

#include "core/database_file.h"
#include "core/dmpas.h"
#include "core/new_site.h"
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

  void anExistingFileIsNeverReplaced() {
    testsupport::TempFolder tmp;
    Settings s = Settings::load(tmp.path());
    makeMaster(s);
    QFile other(tmp.path("mendrix1.gdb"));  // another case names the same file to the office
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("a site that must stay");
    other.close();
    Tdm module(s);
    NewSiteResult r = createNewSite(module);
    QVERIFY(!r.created);
    QVERIFY(r.error.contains("zaten var"));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("a site that must stay"));
    QCOMPARE(Query::scalar(module.IBDatabase1, module.Tr1, "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(TestNewSite)
#include "test_new_site.moc"
