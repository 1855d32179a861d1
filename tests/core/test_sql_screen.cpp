// The SQL screen on the real engine: a typed statement is run and committed
// at once, a SELECT shows nothing and says nothing, a failing statement shows
// the database's message and rolls nothing back, a typed COMMIT or ROLLBACK
// works on the program's own transaction, which goes on working, and "Yeni
// SQL ler" brings the file up to date. What is committed is read through a
// second connection.

#include <QAbstractItemView>
#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/schema_upgrade.h"
#include "core/untsql.h"
#include "dm_fixture.h"

class TestSqlScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;

  void run(Tfrmsql& screen, const QString& sql) {
    screen.sqlText()->setPlainText(sql);
    screen.runAction()->trigger();
  }
  int committedColumn(const QString& table, const QString& column) {
    return fx_->committed("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND "
                          "RDB$FIELD_NAME = ?",
                          {table, column})
        .toInt();
  }

 private slots:
  void init() { fx_ = std::make_unique<DmFixture>(); }
  void cleanup() { fx_.reset(); }

  void captionsAndClose() {
    Tfrmsql screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("SQL Ekranı"));
    QCOMPARE(screen.runAction()->text(), QStringLiteral("SQL Çalıştır"));
    QCOMPARE(screen.commitAction()->text(), QStringLiteral("Commit"));
    QCOMPARE(screen.closeAction()->text(), QStringLiteral("Vazgeç"));
    QCOMPARE(screen.upgradeAction()->text(), QStringLiteral("Yeni SQL ler"));
    QVERIFY(screen.isVisible());
    screen.closeAction()->trigger();
    QVERIFY(!screen.isVisible());
  }

  void typedStatementIsCommitted() {
    Tfrmsql screen;
    run(screen, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (7, 'C Blok')");
    QVERIFY(fx_->script->messages.isEmpty());
    QCOMPARE(fx_->committed("SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = 7").toString(), QStringLiteral("C Blok"));
  }

  void selectShowsNothing() {
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A Blok')");
    Tfrmsql screen;
    screen.show();
    const QString typed = "SELECT * FROM GRUPTANIM";
    run(screen, typed);
    QVERIFY(fx_->script->messages.isEmpty());
    QVERIFY(screen.findChildren<QAbstractItemView*>().isEmpty());
    QCOMPARE(screen.sqlText()->toPlainText(), typed);
    // The run committed what Tr1 held, and the screen goes on working.
    QCOMPARE(fx_->committedCount("GRUPTANIM"), 1);
    run(screen, "DELETE FROM GRUPTANIM");
    QCOMPARE(fx_->committedCount("GRUPTANIM"), 0);
  }

  void failureShowsTheMessageAndRollsNothingBack_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("inMessage");
    QTest::newRow("syntax") << "SELEC 1 FROM RDB$DATABASE" << "SELEC";
    QTest::newRow("no such table") << "INSERT INTO NOSUCHTABLE VALUES (1)" << "NOSUCHTABLE";
    QTest::newRow("wrong type") << "INSERT INTO GRUPTANIM (SIRA) VALUES ('abc')" << "conversion";
  }
  void failureShowsTheMessageAndRollsNothingBack() {
    QFETCH(QString, sql);
    QFETCH(QString, inMessage);
    // Work of Tr1 not yet committed when the statement fails.
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (3, 'B Blok')");
    Tfrmsql screen;
    run(screen, sql);
    QCOMPARE(fx_->script->messages.size(), 1);
    QCOMPARE(fx_->script->messages[0].kind, ui::MessageKind::Error);
    QVERIFY2(fx_->script->messages[0].text.contains(inMessage, Qt::CaseInsensitive),
             qPrintable(fx_->script->messages[0].text));
    QCOMPARE(fx_->committedCount("GRUPTANIM"), 0);
    // "Commit" makes the earlier work durable: it was not rolled back.
    screen.commitAction()->trigger();
    QCOMPARE(fx_->committedCount("GRUPTANIM", "SIRA = 3"), 1);
    QCOMPARE(fx_->script->messages.size(), 1);
  }

  // Tr1 holds an insert not yet committed when the user types a statement
  // that would end a transaction. It is carried out on Tr1, which every
  // screen goes on using: the next query, dataset and typed statement work.
  void typedCommitAndRollbackWorkOnTheProgramsTransaction_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("committedAfter");  // rows with SIRA 3 another connection reads
    QTest::addColumn<int>("visibleAfter");    // rows with SIRA 3 Tr1 reads
    QTest::addColumn<bool>("told");           // an information box says nothing was needed
    QTest::newRow("COMMIT") << "COMMIT" << 1 << 1 << false;
    QTest::newRow("commit;") << "commit;" << 1 << 1 << false;
    QTest::newRow("COMMIT RETAINING") << "COMMIT RETAINING" << 1 << 1 << false;
    QTest::newRow("commit work retain") << "  Commit\n   WORK  retain ; " << 1 << 1 << false;
    QTest::newRow("commented commit") << "/* bitir */ commit -- hemen\n;" << 1 << 1 << false;
    QTest::newRow("ROLLBACK") << "ROLLBACK" << 0 << 0 << false;
    QTest::newRow("rollback retaining;") << "rollback retaining;" << 0 << 0 << false;
    QTest::newRow("Rollback Work") << "\tRollback Work" << 0 << 0 << false;
    QTest::newRow("SET TRANSACTION") << "SET TRANSACTION READ ONLY WAIT;" << 0 << 1 << true;
    QTest::newRow("set transaction") << "set  transaction" << 0 << 1 << true;
    QTest::newRow("the word in a text") << "UPDATE GRUPTANIM SET GRUPAD = 'COMMIT' WHERE SIRA = 3" << 1 << 1 << false;
  }
  void typedCommitAndRollbackWorkOnTheProgramsTransaction() {
    QFETCH(QString, sql);
    QFETCH(int, committedAfter);
    QFETCH(int, visibleAfter);
    QFETCH(bool, told);
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (3, 'B Blok')");
    db::Dataset blocks(fx_->module->database, fx_->module->Tr1);
    blocks.setTable("GRUPTANIM");
    blocks.open();
    QCOMPARE(blocks.rowCount(), 1);
    Tfrmsql screen;
    screen.show();
    run(screen, sql);
    if (told) {
      QCOMPARE(fx_->script->messages.size(), 1);
      QCOMPARE(fx_->script->messages[0].kind, ui::MessageKind::Information);
      QVERIFY(fx_->script->messages[0].text.contains("SET TRANSACTION"));
    } else {
      QCOMPARE(fx_->script->messageTexts(), QStringList());
    }
    QVERIFY(fx_->module->Tr1.isActive());
    QCOMPARE(fx_->committedCount("GRUPTANIM", "SIRA = 3"), committedAfter);
    QCOMPARE(db::Query::scalar(fx_->module->database, fx_->module->Tr1, "SELECT COUNT(*) FROM GRUPTANIM WHERE SIRA = 3")
                 .toInt(),
             visibleAfter);
    // Tr1 spans the master connection too.
    QVERIFY(db::Query::scalar(fx_->module->IBDatabase1, fx_->module->Tr1, "SELECT COUNT(*) FROM KOOPERATIF").isValid());
    blocks.refresh();
    QCOMPARE(blocks.rowCount(), visibleAfter);
    blocks.append();
    blocks.setValue("SIRA", 8);
    blocks.setValue("GRUPAD", "D Blok");
    blocks.post();
    run(screen, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (9, 'E Blok')");
    QCOMPARE(fx_->script->messages.size(), told ? 1 : 0);
    QCOMPARE(fx_->committedCount("GRUPTANIM", "SIRA IN (8, 9)"), 2);
  }

  void upgradeListRestoresWhatTheFileLacks() {
    Tfrmsql screen;
    run(screen, "ALTER TABLE CARI DROP BANKA");
    run(screen, "ALTER TABLE CARI DROP IBANNO");
    run(screen, "ALTER TABLE KOOPERATIF DROP BANKAAD");
    QVERIFY(fx_->script->messages.isEmpty());
    QCOMPARE(committedColumn("CARI", "BANKA"), 0);
    QVERIFY(!pendingUpgrades(fx_->module->database, fx_->module->Tr1, UpgradeList::SqlScreen).isEmpty());

    screen.upgradeAction()->trigger();
    QVERIFY(fx_->script->messages.isEmpty());
    for (const char* column : {"BANKA", "IBANNO"}) QCOMPARE(committedColumn("CARI", column), 1);
    QCOMPARE(committedColumn("KOOPERATIF", "BANKAAD"), 1);
    QCOMPARE(pendingUpgrades(fx_->module->database, fx_->module->Tr1, UpgradeList::SqlScreen), QStringList());
    // A second run has nothing to do and says nothing.
    screen.upgradeAction()->trigger();
    QVERIFY(fx_->script->messages.isEmpty());
  }
};

QTEST_MAIN(TestSqlScreen)
#include "test_sql_screen.moc"
