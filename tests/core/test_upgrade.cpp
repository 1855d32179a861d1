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
    "CREATE TABLE ODEME (SIRA INTEGER, KARTID INTEGER, TUTAR FLOAT, MAKBUZNO INTEGER)",
    "CREATE TABLE PERSONEL (SIRA INTEGER, TEL1 INTEGER, CEPTEL INTEGER)",
    "CREATE TABLE KART (SIRA FLOAT NOT NULL, ILETISIMADRESI INTEGER)",
    "CREATE TABLE TEMPBORC (SIRA INTEGER, TUTAR FLOAT)",
    "CREATE TABLE CARIDURUM (SIRA INTEGER, BORC FLOAT)",
    "CREATE TABLE BANKAHAREKET (SIRA INTEGER, BORCTUTAR FLOAT)",
    "CREATE TABLE BORC (SIRA INTEGER, KARTID INTEGER, TUTAR FLOAT)",
};

// Collation name, type/width and place of a column.
struct ColumnShape {
  QString collation;
  QString type;
  int position = -1;
};
ColumnShape shapeOf(db::Connection& c, db::Transaction& t, const QString& table, const QString& column) {
  Query q(c, t,
          "SELECT TRIM(CO.RDB$COLLATION_NAME), F.RDB$FIELD_TYPE || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
          "RF.RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS RF "
          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
          "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
          "AND CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
          "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?");
  q.setParam(0, table);
  q.setParam(1, column);
  q.execute();
  ColumnShape s;
  if (q.next()) s = {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
  return s;
}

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
    // Staging and report work rows get their owner; MAX() over keys and
    // receipt numbers gets its descending index.
    for (const char* table : {"TEMPBORC", "CARIDURUM"})
      QVERIFY2(!columnType(c, t, table, "OTURUM").isEmpty(), table);
    QCOMPARE(Query::scalar(c, t,
                           "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_TYPE = 1 AND RDB$INDEX_NAME IN "
                           "('ODEME_SIRA_DESC', 'ODEME_MAKBUZNO_DESC', 'BANKAHAREKET_SIRA_DESC', 'BORC_SIRA_DESC')")
                 .toInt(),
             4);
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KART_SIRA'").toInt(), 1);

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

  // A text column an older file holds as a number or a date is rebuilt as
  // text in the Turkish collation, keeping its values, its place among the
  // columns and the indexes over it.
  void textColumnsKeepTheTurkishCollation_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("oldDdl");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("index");
    QTest::newRow("telephone in an INTEGER")
        << "PERSONEL" << "TEL1" << "CREATE TABLE PERSONEL (SIRA INTEGER, TEL1 INTEGER, AD VARCHAR(20))"
        << "5551234" << "37/20" << "5551234" << "";
    QTest::newRow("address in an INTEGER, indexed")
        << "KART" << "ILETISIMADRESI"
        << "CREATE TABLE KART (SIRA FLOAT NOT NULL, ILETISIMADRESI INTEGER, ADI VARCHAR(25))" << "42" << "37/34"
        << "42" << "CREATE INDEX KART_ADRES ON KART (ADI, ILETISIMADRESI)";
    QTest::newRow("tax office in a DATE")
        << "KOOPERATIF" << "VERGIDAIRE"
        << "CREATE TABLE KOOPERATIF (BLGLKODU FLOAT NOT NULL, VERGIDAIRE DATE, BANKAAD VARCHAR(120), "
           "SUBE VARCHAR(90), HESAPNO VARCHAR(80), IBANNO VARCHAR(80))"
        << "2023-03-05" << "37/" << "2023-03-05" << "";
  }
  void textColumnsKeepTheTurkishCollation() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, oldDdl);
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, index);
    QString f = tmp.path(QString("text%1.fdb").arg(++n));
    QStringList ddl = {oldDdl};
    if (!index.isEmpty()) ddl << index;
    testsupport::createDatabase(f, ddl);
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    const QString keyColumn = table == "KOOPERATIF" ? "BLGLKODU" : "SIRA";
    Query::exec(c, t, QString("INSERT INTO %1 (%2, %3) VALUES (1, ?)").arg(table, keyColumn, column), {value});
    t.commitRetaining();
    const int position = shapeOf(c, t, table, column).position;

    runUpgradeList(c, t, UpgradeList::SiteSelection);

    const ColumnShape now = shapeOf(c, t, table, column);
    QVERIFY2(now.type.startsWith(type), qPrintable(now.type));
    QCOMPARE(now.collation, QStringLiteral("PXW_TURK"));
    QCOMPARE(now.position, position);
    QCOMPARE(Query::scalar(c, t, QString("SELECT %1 FROM %2").arg(column, table)).toString(), text);
    if (!index.isEmpty())
      QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'KART_ADRES'").toInt(), 2);
    // Nothing is left of the rebuild, and a second run changes nothing.
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?", {table}).toInt(),
             Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND "
                                 "RDB$FIELD_NAME NOT CONTAINING '$'",
                           {table})
                 .toInt());
    for (UpgradeList list : {UpgradeList::Login, UpgradeList::SiteSelection, UpgradeList::SqlScreen})
      QCOMPARE(pendingUpgrades(c, t, list), QStringList());
  }

  // The general incomes' and expenses' bank, firm and invoice columns of an
  // older file are widened to what the entry screens write, keeping their
  // values and collation; an invoice number held as a number becomes text,
  // with its index; a second run changes nothing.
  void entryColumnsAreWidened() {
    QString f = tmp.path(QString("entries%1.fdb").arg(++n));
    testsupport::createDatabase(
        f, {"CREATE TABLE BORC (SIRA INTEGER, KARTID INTEGER, EVRAKNO INTEGER, "
            "GRUP VARCHAR(60) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
            "BANKNO VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
            "BANKAAD VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK)",
            "CREATE INDEX BORC_EVRAKNO ON BORC (EVRAKNO)",
            "CREATE TABLE ODEME (SIRA INTEGER, KARTID INTEGER, "
            "BANKNO VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
            "BANKAAD VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK)",
            "INSERT INTO BORC VALUES (1, 0, 4711, 'Işıklar Temizlik', 'TR-0012345', 'Ziraat Bankası')",
            "INSERT INTO ODEME VALUES (1, 0, 'TR-0099', 'Vakıf')"});
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});

    runUpgradeList(c, t, UpgradeList::SiteSelection);

    struct Widened {
      const char* table;
      const char* column;
      const char* type;
      const char* value;
    };
    for (const Widened& w : {Widened{"BORC", "BANKNO", "37/20", "TR-0012345"},
                             Widened{"BORC", "BANKAAD", "37/80", "Ziraat Bankası"},
                             Widened{"BORC", "GRUP", "37/80", "Işıklar Temizlik"},
                             Widened{"BORC", "EVRAKNO", "37/30", "4711"},
                             Widened{"ODEME", "BANKNO", "37/20", "TR-0099"},
                             Widened{"ODEME", "BANKAAD", "37/80", "Vakıf"}}) {
      const QString where = QString("%1.%2").arg(w.table, w.column);
      const ColumnShape now = shapeOf(c, t, w.table, w.column);
      QVERIFY2(now.type == w.type, qPrintable(where + ": " + now.type));
      QVERIFY2(now.collation == "PXW_TURK", qPrintable(where + ": " + now.collation));
      QCOMPARE(Query::scalar(c, t, QString("SELECT %1 FROM %2").arg(w.column, w.table)).toString(),
               QString::fromUtf8(w.value));
    }
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'BORC_EVRAKNO' "
                                 "AND RDB$FIELD_NAME = 'EVRAKNO'")
                 .toInt(),
             1);
    // What the screens write now fits whole.
    Query::exec(c, t, "INSERT INTO BORC (SIRA, KARTID, EVRAKNO, BANKNO, GRUP) VALUES (2, 0, ?, ?, ?)",
                {QString(30, 'F'), QString(20, '7'), QString(80, 'G')});
    QCOMPARE(Query::scalar(c, t, "SELECT EVRAKNO || BANKNO || GRUP FROM BORC WHERE SIRA = 2").toString(),
             QString(30, 'F') + QString(20, '7') + QString(80, 'G'));
    for (UpgradeList list : {UpgradeList::Login, UpgradeList::SiteSelection, UpgradeList::SqlScreen})
      QCOMPARE(pendingUpgrades(c, t, list), QStringList());
  }

  // A repair that cannot be made (a ledger index over a column the file
  // lacks) is reported and the repairs after it still run; only the site
  // group stops its list.
  void aFailingRepairIsReportedAndTheRestRuns_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("login") << int(UpgradeList::Login);
    QTest::newRow("site selection") << int(UpgradeList::SiteSelection);
  }
  void aFailingRepairIsReportedAndTheRestRuns() {
    QFETCH(int, list);
    QString f = tmp.path(QString("repair%1.fdb").arg(++n));
    testsupport::createDatabase(f, {"CREATE TABLE BORC (SIRA INTEGER, TUTAR DOUBLE PRECISION)",
                                    "CREATE TABLE PERSONEL (SIRA INTEGER, TEL1 INTEGER)",
                                    "CREATE TABLE TEMPBORC (SIRA INTEGER)"});
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    QList<UpgradeFailure> failures;
    try {
      failures = runUpgradeList(c, t, UpgradeList(list));
    } catch (const db::DbError& e) {
      QFAIL(qPrintable("the list stopped: " + e.message()));
    }
    QVERIFY(!failures.isEmpty());
    for (const UpgradeFailure& failure : failures) {
      QVERIFY2(failure.statement.contains("INDEX") && failure.statement.contains("\"BORC\""),
               qPrintable(failure.statement));
      QVERIFY(!failure.message.isEmpty());
    }
    QVERIFY(upgradeFailuresText(failures).contains(failures[0].statement));
    // The repairs before and after the failing ones were made.
    QCOMPARE(columnType(c, t, "PERSONEL", "TEL1"), QStringLiteral("37/20"));
    QVERIFY(!columnType(c, t, "TEMPBORC", "OTURUM").isEmpty());
  }

  // A column a view reads cannot be rebuilt: the failure is reported and the
  // column stays as it was, with its values and its index, and nothing of
  // the rebuild is left behind.
  void aTextRepairCutShortLeavesTheColumnAsItWas() {
    QString f = tmp.path(QString("view%1.fdb").arg(++n));
    testsupport::createDatabase(f, {"CREATE TABLE PERSONEL (SIRA INTEGER, TEL1 INTEGER)",
                                    "CREATE INDEX PERSONEL_TEL ON PERSONEL (TEL1)",
                                    "CREATE VIEW TELEFONLAR (TEL1) AS SELECT TEL1 FROM PERSONEL",
                                    "INSERT INTO PERSONEL VALUES (1, 5551234)"});
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    const QList<UpgradeFailure> failures = runUpgradeList(c, t, UpgradeList::SiteSelection);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures[0].statement.contains("DROP \"TEL1\""), qPrintable(failures[0].statement));
    QCOMPARE(columnType(c, t, "PERSONEL", "TEL1"), QStringLiteral("8/0"));
    QCOMPARE(Query::scalar(c, t, "SELECT TEL1 FROM TELEFONLAR").toInt(), 5551234);
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PERSONEL'").toInt(), 2);
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PERSONEL_TEL'").toInt(), 1);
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
