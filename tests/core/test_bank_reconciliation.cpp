// Bank reconciliation: movements rebuilt from bank payments and bank
// expenses, named as the office reads them; all or nothing.

#include <QtTest>

#include "core/bank_reconciliation.h"
#include "core/database_file.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

using db::Query;

// Each test builds its own small catalogue with fixture(), runs rebuildBankMovements() on it and
// reads BANKAHAREKET back through the same transaction. Two tests compare the rebuilt rows in
// full, and the third makes the rebuild fail half-way and checks that the old row is still there.
class TestBankReconciliation : public QObject {
  Q_OBJECT
  testsupport::TempFolder tmp;
  // Numbers the database files: b1.fdb for the first test, b2.fdb for the next, so no test meets
  // the rows of another.
  int n = 0;

  // Opens c itself, so the caller passes a closed connection with t already attached to it.
  // Nothing is committed here; a test that needs the rows to outlast a rollback commits them.
  void fixture(db::Connection& c, db::Transaction& t) {
    // The payments go in with keys 3, 1, 2, 4, so the order of the expected rows cannot come from
    // the order of insertion.
    QString f = tmp.path(QString("b%1.fdb").arg(++n));
    createCatalogueFile(testsupport::localParams(f));
    c.open(testsupport::localParams(f));
    Query::exec(c, t, "INSERT INTO KART (SIRA, ADI, SOYADI, UNVANI) VALUES (1, 'Ayşe', 'Kaya', 'Mülk A')");
    Query::exec(c, t, "INSERT INTO KART (SIRA, UNVANI) VALUES (2, 'Mülk B')");
    Query::exec(c, t, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    // key, flat, means, type, kind, amount, unit price
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, KARTID, ISLEMTUR, DEKONTNO, ODEMETURU, ODEMEAD, TUTAR, FIYATI, BANKNO, "
                      "ODEMETARIHI, PARABIRIMI) VALUES (3, 1, 'Banka', NULL, '1', 'x', 150.25, 1, '11', '2024-01-05', 'TL')");
    // Cash by ISLEMTUR but 'Banka' in DEKONTNO: it still counts as a bank payment and becomes the
    // first movement.
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, KARTID, ISLEMTUR, DEKONTNO, ODEMETURU, ODEMEAD, TUTAR, FIYATI, BANKNO, "
                      "ODEMETARIHI, PARABIRIMI) VALUES (1, 2, 'Nakit', 'Banka', '1', 'x', 80, 1, '11', '2024-01-02', 'TL')");
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, KARTID, ISLEMTUR, ODEMEAD, TUTAR, FIYATI, BANKNO, ODEMETARIHI) "
                      "VALUES (2, 0, 'Banka', 'Kira geliri', 999, 500, '12', '2024-01-03')");
    // 'Banka' in neither column, so this payment gives no movement: four payments, three deposits.
    Query::exec(c, t, "INSERT INTO ODEME (SIRA, KARTID, ISLEMTUR, TUTAR) VALUES (4, 1, 'Nakit', 40)");
    Query::exec(c, t, "INSERT INTO BORC (SIRA, KARTID, ISLEMTUR, ODEMEAD, TUTAR, BANKNO, EVRAKNO, ISLEMTAR) "
                      "VALUES (1, 0, 'Banka', 'Elektrik', 320.5, '11', 778, '2024-01-10')");
    Query::exec(c, t, "INSERT INTO BORC (SIRA, KARTID, ISLEMTUR, TUTAR) VALUES (2, 1, 'Banka', 10)");  // a flat's debt
    Query::exec(c, t, "INSERT INTO BANKAHAREKET (SIRA, ISLEMTIPI, BORCTUTAR) VALUES (9, 'Giriş', 1)");  // entered by hand
  }

 private slots:
  void movementsAreRebuilt() {
    db::Connection c;
    db::Transaction t({&c});
    fixture(c, t);
    ReconciliationResult r = rebuildBankMovements(c, t);
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(r.deposits, 3);
    QCOMPARE(r.withdrawals, 1);
    Query q(c, t, "SELECT SIRA, KARTID, ISLEMTIPI, BORCTUTAR, ALACAKTUTAR, ADSOYAD, ACIKLAMA, DEKONT, PARABIRIMI "
                  "FROM BANKAHAREKET ORDER BY SIRA");
    q.execute();
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < 9; ++i) cells << q.text(i);
      rows << cells.join('|');
    }
    // Numbering restarts at 1, deposits before withdrawals, and the hand-entered row 9 is gone. A
    // kind found in TURTANIM gives the description ('Aidat', not the payment's own 'x'); without a
    // kind ODEMEAD is used.
    QCOMPARE(rows, (QStringList{
                       "1|2|Giriş|80||Mülk B|Aidat||TL",             // payment key 1: named after the owner
                       "2|0|Giriş|500||GENEL ÖDEME|Kira geliri||",   // site income: its unit price
                       "3|1|Giriş|150.25||Ayşe Kaya|Aidat||TL",
                       "4|0|Çıkış||320.5|GENEL ÖDEME|Elektrik|778|TL",
                   }));
  }

  // A rebuilt movement names the payment or the expense it stands for, so
  // the transfer dialog of that payment finds it again.
  void movementsCarryTheirSourcesKey() {
    db::Connection c;
    db::Transaction t({&c});
    fixture(c, t);
    ReconciliationResult r = rebuildBankMovements(c, t);
    QVERIFY2(r.done, qPrintable(r.error));
    // BAG alone is ambiguous: payment 1 and expense 1 both give 1, and only ISLEMTIPI tells them
    // apart.
    QCOMPARE(Query::scalar(c, t, "SELECT LIST(ISLEMTIPI || ':' || KARTID || ':' || BAG, ' ') FROM "
                                 "(SELECT ISLEMTIPI, KARTID, BAG FROM BANKAHAREKET ORDER BY SIRA)")
                 .toString(),
             QStringLiteral("Giriş:2:1 Giriş:0:2 Giriş:1:3 Çıkış:0:1"));
  }

  void failureChangesNothing() {
    db::Connection c;
    db::Transaction t({&c});
    fixture(c, t);
    // Once committed, the fixture rows survive even a full rollback of the transaction by the
    // failing rebuild.
    t.commitRetaining();
    // Without its voucher column every insert fails, after the delete ran.
    Query::exec(c, t, "ALTER TABLE BANKAHAREKET DROP DEKONT");
    // Firebird carries out the column drop at commit, so it has to come before the rebuild.
    t.commitRetaining();
    ReconciliationResult r = rebuildBankMovements(c, t);
    QVERIFY(!r.done);
    QVERIFY(r.error.contains("DEKONT"));
    // Only key 9 is left: the delete was undone and no rebuilt row stayed behind.
    QCOMPARE(Query::scalar(c, t, "SELECT LIST(SIRA) FROM BANKAHAREKET").toString(), QStringLiteral("9"));
  }
};

QTEST_GUILESS_MAIN(TestBankReconciliation)
#include "test_bank_reconciliation.moc"
