// A new file built from the catalogue on the real engine: every table is
// there, money keeps its cents, Turkish texts sort the Turkish way, quoted
// names work and the declared constraints hold.

#include <QFile>
#include <QtTest>

#include "core/catalogue.h"
#include "core/database_file.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/db/query.h"
#include "testsupport.h"

using db::Query;

// Creates one database file from the catalogue and checks it through a single connection and
// transaction that the slots share. Rows written by one slot stay visible to the later ones, so
// the slots depend on their order; the final row count adds up what earlier slots stored. The
// members are destroyed in reverse order: transaction, connection, then the folder with the file.
class TestCatalogueFile : public QObject {
  Q_OBJECT

  testsupport::TempFolder tmp;
  QString file;
  db::Connection c;
  db::Transaction t{&c};

 private slots:
  // Runs once before the other slots. The file has to be created before the connection can open
  // it.
  void initTestCase() {
    file = tmp.path("MENDRIX.GDB");
    createCatalogueFile(testsupport::localParams(file));
    c.open(testsupport::localParams(file));
  }

  void everyTableAndIndexIsThere() {
    QStringList tables;
    // The engine's system tables pad names with blanks, so TRIM is needed before they are compared
    // with the catalogue's.
    Query q(c, t, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    q.execute();
    while (q.next()) tables << q.value(0).toString();
    QStringList expected;
    int indexes = 0;
    for (const auto& table : catalogue::tables()) {
      expected << table.name;
      indexes += int(table.indexes.size());
    }
    expected.sort();
    QCOMPARE(tables, expected);
    // The engine adds an index of its own for each primary key and unique constraint. These are
    // left out because the catalogue lists them as constraints, not as indexes.
    QCOMPARE(Query::scalar(c, t,
                           "SELECT COUNT(*) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                           "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)")
                 .toInt(),
             indexes);
  }

  void moneyKeepsItsCents_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("payment") << "ODEME" << "TUTAR";
    QTest::newRow("debt") << "BORC" << "TUTAR";
    QTest::newRow("balance") << "DURUM" << "TOPLAM";
    QTest::newRow("ledger") << "TAHAKKUK" << "KALAN";
    QTest::newRow("bank") << "BANKAHAREKET" << "BORCTUTAR";
  }
  void moneyKeepsItsCents() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    Query::exec(c, t, QString("DELETE FROM %1").arg(table));
    // A single precision column could not hold this amount: near 300000 its steps are about 0.03,
    // so 300000.01 would come back as 300000. The delete above leaves this row as the only one to
    // read.
    Query::exec(c, t, QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {300000.01});
    QCOMPARE(Query::scalar(c, t, QString("SELECT %2 FROM %1").arg(table, column)).toDouble(), 300000.01);
  }

  void turkishTextsRoundTripAndSort() {
    const QStringList names = {"Şule", "Zeynep", "Çağrı", "İsmail", "Irmak", "Ömer", "Ülkü", "Oğuz", "Cengiz", "Ğ"};
    for (int i = 0; i < names.size(); ++i)
      Query::exec(c, t, "INSERT INTO KART (SIRA, ADI) VALUES (?, ?)", {i + 1, names[i]});
    Query q(c, t, "SELECT ADI FROM KART ORDER BY ADI");
    q.execute();
    QStringList got;
    while (q.next()) got << q.value(0).toString();
    // Sorting by character code would put Zeynep before Çağrı and Şule last. The extra brackets
    // keep the macro from splitting the list at its commas.
    QCOMPARE(got, (QStringList{"Cengiz", "Çağrı", "Ğ", "Irmak", "İsmail", "Oğuz", "Ömer", "Şule", "Ülkü", "Zeynep"}));
  }

  void quotedNamesWork() {
    db::Dataset balance(c, t);
    balance.setTable("DURUM");
    balance.open();
    balance.append();
    balance.setValue("SIRA", 1);
    balance.setValue("TAHAKKUK TARIHI", QDate(2024, 5, 1));
    balance.post();
    // An earlier slot left a DURUM row without SIRA, so the row is picked by its key.
    QCOMPARE(Query::scalar(c, t, "SELECT \"TAHAKKUK TARIHI\" FROM DURUM WHERE SIRA = 1").toDate(), QDate(2024, 5, 1));
    Query::exec(c, t, "INSERT INTO BANKA (SIRA, \"NOT\") VALUES (1, 'Notlar')");
    QCOMPARE(Query::scalar(c, t, "SELECT \"NOT\" FROM BANKA").toString(), QStringLiteral("Notlar"));
  }

  void columnsHoldWhatTheirEditorsStore() {
    // Key 100 stays clear of keys 1 to 10 used by the sorting slot.
    Query::exec(c, t, "INSERT INTO KART (SIRA, ILETISIMADRESI) VALUES (100, 'TR330006100519786457841326')");
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, TEL1, CEPTEL) VALUES (1, '0 (212) 555 12 34', '0532 555 12 34')");
    Query::exec(c, t, "INSERT INTO KOOPERATIF (BLGLKODU, VERGIDAIRE) VALUES (1, 'Kadıköy Vergi Dairesi')");
    QCOMPARE(Query::scalar(c, t, "SELECT ILETISIMADRESI FROM KART WHERE SIRA = 100").toString(),
             QStringLiteral("TR330006100519786457841326"));
    QCOMPARE(Query::scalar(c, t, "SELECT VERGIDAIRE FROM KOOPERATIF").toString(), QStringLiteral("Kadıköy Vergi Dairesi"));
  }

  void firmTypeNamesAreUnique() {
    Query::exec(c, t, "INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (1, 'Tedarikçi')");
    try {
      Query::exec(c, t, "INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (2, 'Tedarikçi')");
      QFAIL("a second type of the same name was stored");
    } catch (const db::DbError& e) {
      // The engine's message must name the constraint, which shows that this rule and no other
      // error refused the row.
      QVERIFY(e.message().contains("UNQ_CARIGRUP"));
    }
  }

  void anExistingFileIsNeverRebuilt() {
    QVERIFY_THROWS_EXCEPTION(db::DbError, createCatalogueFile(testsupport::localParams(file)));
    // Ten names from the sorting slot and the row with key 100 make 11. A rebuilt file would have
    // none.
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM KART").toInt(), 11);
  }
};

// A core application without a display is enough here.
QTEST_GUILESS_MAIN(TestCatalogueFile)
#include "test_catalogue_file.moc"
