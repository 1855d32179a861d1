// Schema upgrades on the real engine: an older file gets what it lacks, one
// column at a time, and a second run changes nothing; the lists report a
// failing statement each in its own way.

#include <QtTest>

#include "core/database_file.h"
#include "core/schema_upgrade.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

using db::Query;

namespace {

const QStringList kOldFile = {
    "CREATE TABLE CARI (BLRSKODU FLOAT NOT NULL, UNVANI VARCHAR(80), HESAPNO VARCHAR(90))",
    "CREATE TABLE KOOPERATIF (BLGLKODU FLOAT NOT NULL, UNVANI VARCHAR(80), VERGIDAIRE DATE, SUBE VARCHAR(90))",
    "CREATE TABLE ODEME (SIRA INTEGER, KARTID INTEGER, TUTAR FLOAT)",
    "CREATE TABLE PERSONEL (SIRA INTEGER, TEL1 INTEGER, CEPTEL INTEGER)",
    "CREATE TABLE KART (SIRA FLOAT NOT NULL, ILETISIMADRESI INTEGER)",
    "CREATE TABLE TEMPBORC (SIRA INTEGER, TUTAR FLOAT)",
};

QString columnType(db::Connection& c, db::Transaction& t, const QString& table, const QString& column) {
  return Query::scalar(c, t,
                       "SELECT F.RDB$FIELD_TYPE || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?",
                       {table, column})
      .toString();
}

}  // namespace

class TestUpgrade : public QObject {
  Q_OBJECT
  testsupport::TempFolder tmp;
  int n = 0;

  QString oldFile() {
    QString f = tmp.path(QString("old%1.fdb").arg(++n));
    testsupport::createDatabase(f, kOldFile);
    return f;
  }

 private slots:
  void olderFileIsBroughtUpToDateOnce() {
    db::Connection c;
    c.open(testsupport::localParams(oldFile()));
    db::Transaction t({&c});
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, TUTAR) VALUES (1, 12.5)");
    t.commitRetaining();

    runUpgradeList(c, t, UpgradeList::Login);

    // CARI: the columns it lacked, though it had HESAPNO already.
    for (const char* col : {"BANKA", "HESAPNO", "SUBE", "IBANNO"}) QVERIFY2(!columnType(c, t, "CARI", col).isEmpty(), col);
    for (const char* col : {"BANKAAD", "SUBE", "HESAPNO", "IBANNO"})
      QVERIFY2(!columnType(c, t, "KOOPERATIF", col).isEmpty(), col);
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KOOPERATIF_BLGLKODU'").toInt(), 1);
    // Money widened to DOUBLE PRECISION, keeping the rows it had.
    QCOMPARE(columnType(c, t, "ODEME", "TUTAR"), QStringLiteral("27/0"));
    QCOMPARE(Query::scalar(c, t, "SELECT TUTAR FROM ODEME").toDouble(), 12.5);
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, TUTAR) VALUES (2, 300000.01)");
    QCOMPARE(Query::scalar(c, t, "SELECT TUTAR FROM ODEME WHERE SIRA = 2").toDouble(), 300000.01);
    // Columns that hold texts their screens write.
    QCOMPARE(columnType(c, t, "PERSONEL", "TEL1"), QStringLiteral("37/20"));
    QCOMPARE(columnType(c, t, "KART", "ILETISIMADRESI"), QStringLiteral("37/34"));
    QVERIFY(columnType(c, t, "KOOPERATIF", "VERGIDAIRE").startsWith("37/"));
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, TEL1) VALUES (1, '0 212 555 12 34')");
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ODEME_KARTID'").toInt(), 1);
    // Staging rows get their owner.
    QVERIFY(!columnType(c, t, "TEMPBORC", "OTURUM").isEmpty());

    for (UpgradeList list : {UpgradeList::Login, UpgradeList::SiteSelection, UpgradeList::SqlScreen})
      QCOMPARE(pendingUpgrades(c, t, list), QStringList());
  }

  void currentFileNeedsNothing() {
    QString f = tmp.path("current.fdb");
    createCatalogueFile(testsupport::localParams(f));
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    for (UpgradeList list : {UpgradeList::Login, UpgradeList::SiteSelection, UpgradeList::SqlScreen})
      QCOMPARE(pendingUpgrades(c, t, list), QStringList());
  }

  void fileMissingOneColumnGetsJustThat() {
    db::Connection c;
    c.open(testsupport::localParams(oldFile()));
    db::Transaction t({&c});
    runUpgradeList(c, t, UpgradeList::SqlScreen);
    Query::exec(c, t, "ALTER TABLE KOOPERATIF DROP IBANNO");
    t.commitRetaining();
    const QStringList pending = pendingUpgrades(c, t, UpgradeList::SiteSelection);
    QCOMPARE(pending.size(), 1);
    QVERIFY(pending[0].contains("IBANNO"));
    runUpgradeList(c, t, UpgradeList::SiteSelection);
    QVERIFY(!columnType(c, t, "KOOPERATIF", "IBANNO").isEmpty());
  }

  void failingStatementIsReportedByList_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("reported");
    QTest::newRow("login: silent") << int(UpgradeList::Login) << false;
    QTest::newRow("site selection: message") << int(UpgradeList::SiteSelection) << true;
    QTest::newRow("SQL screen: message") << int(UpgradeList::SqlScreen) << true;
  }
  void failingStatementIsReportedByList() {
    QFETCH(int, list);
    QFETCH(bool, reported);
    // A KOOPERATIF that is a view cannot take new columns.
    QString f = tmp.path(QString("view%1.fdb").arg(++n));
    testsupport::createDatabase(f, {"CREATE TABLE CARI (BLRSKODU FLOAT NOT NULL, BANKA VARCHAR(120), HESAPNO VARCHAR(90), "
                                    "SUBE VARCHAR(80), IBANNO VARCHAR(80))",
                                    "CREATE TABLE SITES (BLGLKODU FLOAT NOT NULL)",
                                    "CREATE VIEW KOOPERATIF (BLGLKODU) AS SELECT BLGLKODU FROM SITES"});
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    bool thrown = false;
    try {
      runUpgradeList(c, t, UpgradeList(list));
    } catch (const db::DbError& e) {
      thrown = true;
      QVERIFY(!e.message().isEmpty());
    }
    QCOMPARE(thrown, reported);
  }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "test_upgrade.moc"
