// Two desktops on one site file through the database server: while desktop
// B rebuilds flat 7's ledger (its transaction holds the flat's ledger and
// balance rows, uncommitted), desktop A saves a debt of that flat in the debt
// entry. A's ledger rebuild waits for B: when B commits within the wait, A's
// debt is stored and the ledger rebuilt after B's commit holds it, with no
// box but the saved message; when B holds on past the wait, A is told in
// Turkish that the debt is saved and the ledger was not rebuilt, and the debt
// is stored all the same. Two desktops counting the same receipt number
// save two payments under two numbers.

#include <QElapsedTimer>
#include <QToolButton>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <thread>

#include "billing/Untborcislemi.h"
#include "billing/untodeme.h"
#include "billing/accrual_engine.h"
#include "core/database_file.h"
#include "platform/ui/editors.h"
#include "dm_fixture.h"

using RC = ui::RecordCommand;

class TestLedgerLockWait : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  QString siteFile_;  // host:path of the site's file on the server

  db::ConnectParams siteParams() const {
    db::ConnectParams p = fx_->module->paramsFor(siteFile_);
    p.password = testsupport::testServerPassword();
    return p;
  }
  // Another desktop's view of the site file: what is committed.
  QVariant committed(const QString& sql) {
    db::Connection c;
    c.open(siteParams());
    db::Transaction t({&c});
    return db::Query::scalar(c, t, sql);
  }
  int committedCount(const QString& where) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM TAHAKKUK WHERE ") + where).toInt();
  }

  // The data module of desktop A, with the given lock wait, working in the
  // site's file on the server; flat 7 with a debt of 100 and its ledger.
  void openSite(int lockWaitSeconds) {
    Settings s = fx_->module->settings();
    s.lockWaitSeconds = lockWaitSeconds;
    fx_->module.reset();
    fx_->module = std::make_unique<Tdm>(s);
    Tdm& m = *fx_->module;
    db::Query::exec(m.IBDatabase1, m.Tr1,
                    "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                    "VALUES (1, 'Site', 'Aylık', 2, 0)");
    m.Tr1.commitRetaining();
    createCatalogueFile(siteParams());
    m.repointDatabase(siteFile_);
    m.SiteCode = "1";
    m.CurrentFlatId = "7";
    fx_->exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) "
              "VALUES (7, '1', 7, 'A', 'NORMAL', 'Ayşe', 'Yılmaz')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, FIYATI, ODEMETURU, ISLEMTUR, TUR) "
              "VALUES (1, 7, '2024-05-01', '2024-05-01', 100, 100, '1', 'Nakit', 'Borç')");
    m.Tr1.commitRetaining();
    m.RecalcFlatAccruals(QDate(2024, 5, 17));
  }

 private slots:
  void init() {
    if (testsupport::testServer().isEmpty()) QSKIP("no test server");
    fx_ = std::make_unique<DmFixture>();
    fx_->script->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    siteFile_ = testsupport::testServer() + u':' + fx_->folder.path(QStringLiteral("SITE1.GDB"));
  }
  void cleanup() { fx_.reset(); }

  void debtSavedWhileAnotherDesktopRebuilds_data() {
    QTest::addColumn<int>("waitSeconds");
    QTest::addColumn<int>("holdMs");  // how long B's rebuild stays uncommitted
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("B commits within the wait") << 30 << 2000 << true;
    QTest::newRow("B holds on past a short wait") << 1 << 4000 << false;
  }
  void debtSavedWhileAnotherDesktopRebuilds() {
    QFETCH(int, waitSeconds);
    QFETCH(int, holdMs);
    QFETCH(bool, rebuilt);
    openSite(waitSeconds);
    QCOMPARE(committedCount("KARTID = 7 AND BORC = 100"), 1);
    const accrual::Site site = accrual::readSite(dm->IBDatabase1, dm->Tr1, "1");

    Tfrmborcislemi screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    screen.dxturDblClick("1");
    screen.fiyatiEdit()->clear();
    QTest::keyClicks(screen.fiyatiEdit(), "250");
    QTest::keyClick(screen.fiyatiEdit(), Qt::Key_Tab);

    // Desktop B: the flat's rebuild, left uncommitted for holdMs.
    QSemaphore holding;
    std::thread other([&] {
      db::Connection b;
      b.open(siteParams());
      db::Transaction tb({&b});
      {
        db::UnitOfWork run(tb);  // an outer unit: the rebuild inside it does not commit
        accrual::RecalcFlatAccruals(
            accrual::Target{.database = b, .transaction = tb, .site = site, .today = QDate(2024, 5, 17)}, "7",
            QDate(2024, 5, 17));
        holding.release();
        QThread::msleep(holdMs);
        run.commit();
      }
      tb.commit();
    });
    holding.acquire();
    QElapsedTimer clock;
    clock.start();
    screen.toolbar()->action(RC::Save)->trigger();
    const qint64 waited = clock.elapsed();
    other.join();

    // The debt is stored either way.
    QCOMPARE(committed("SELECT COUNT(*) FROM BORC WHERE KARTID = 7 AND TUTAR = 250").toInt(), 1);
    if (rebuilt) {
      QCOMPARE(fx_->script->messageTexts(), QStringList{Tfrmborcislemi::savedMessage()});
      QVERIFY2(waited >= holdMs - 200, qPrintable(QString::number(waited)));
      // Rebuilt after B's commit: both debts, each once.
      QCOMPARE(committedCount("KARTID = 7 AND BORC = 250"), 1);
      QCOMPARE(committedCount("KARTID = 7 AND BORC = 100"), 1);
    } else {
      QCOMPARE(fx_->script->messageTexts(), QStringList{accrual::ledgerNotRebuiltMessage()});
      QVERIFY2(waited < holdMs, qPrintable(QString::number(waited)));
      // The ledger is B's, without the new debt.
      QCOMPARE(committedCount("KARTID = 7 AND BORC = 250"), 0);
      QCOMPARE(committedCount("KARTID = 7 AND BORC = 100"), 1);
    }
  }

  // Desktop A counts receipt number 1 for its payment; desktop B saves a
  // payment under that number first: A's payment is saved under the next
  // free one, and A's screen shows it.
  void twoDesktopsTakeReceiptNumbersAtOnce() {
    openSite(30);
    Tfrmodeme screen;
    screen.show();
    screen.fiyatiEdit()->clear();
    QTest::keyClicks(screen.fiyatiEdit(), "80");
    QTest::keyClick(screen.fiyatiEdit(), Qt::Key_Tab);
    screen.receiptButton()->click();
    QCOMPARE(screen.table().value("MAKBUZNO").toInt(), 1);
    {
      db::Connection b;
      b.open(siteParams());
      db::Transaction tb({&b});
      tb.start();
      db::Query::exec(b, tb, "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR, MAKBUZNO) "
                             "VALUES (50, 7, '2024-05-17', 20, 'Alacak', 1)");
      tb.commit();
    }
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committed("SELECT COUNT(*) FROM ODEME WHERE MAKBUZNO = 1").toInt(), 1);
    QCOMPARE(committed("SELECT MAKBUZNO FROM ODEME WHERE TUTAR = 80").toInt(), 2);
    QCOMPARE(screen.makbuznoEdit()->text(), QStringLiteral("2"));
  }
};

QTEST_MAIN(TestLedgerLockWait)
#include "test_ledger_lock_wait.moc"
