// The all-flats run: every flat in door order, the flat on screen finished
// by its own rules, what other flats keep in KALAN, keys counted on from one
// read, progress, and all or nothing: a bad date deletes nothing, a database
// error leaves the ledger as it was and reaches the caller.

#include "accrual_fixture.h"

using accrual::Build;
using accrualtest::d;
using accrualtest::Site;

namespace {

// Four flats, one of them left: flat 5 (door 1, the one on screen), flat 3
// (door 2, block A), flat 7 (door 2, block B: payments only) and flat 9
// (door 3, resident left).
void fourFlats(Site& s) {
  s.reset(QStringLiteral("Aylık"), 2, 0);
  s.flat(5, {}, 1, "A");
  s.flat(3, {}, 2, "A");
  s.flat(7, {}, 2, "B");
  s.flat(9, {}, 3, "A");
  s.exec("UPDATE KART SET ISLEM = 'AYRILDI' WHERE SIRA = 9");
  s.debt(5, "10.01.2023", 1000, 2);
  s.debt(3, "10.01.2023", 500, 2, "1", QStringLiteral("€"));
  s.payment(7, "10.02.2023", 250, 2);
  s.debt(9, "15.03.2023", 200, 2);
}

QString keys(Site& s, const QString& sql) {
  db::Query q(s.module->database, s.module->Tr1, sql);
  q.execute();
  QStringList out;
  while (q.next()) out << q.text(0);
  return out.join(u',');
}

}  // namespace

class TestAccrualAllFlats : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }

  void rebuildsEveryFlat_data() {
    QTest::addColumn<int>("build");
    QTest::addColumn<QStringList>("current");  // flat 5, by the build's single-flat rules
    QTest::addColumn<QStringList>("other");    // flat 3: KALAN per line, the debt's currency
    QTest::addColumn<QStringList>("left");     // flat 9
    QTest::addColumn<QStringList>("balances"); // flats 5, 3, 7, 9
    QTest::newRow("main build")
        << int(Build::Main)
        << QStringList{"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
                       "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
                       "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
                       "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"}
        << QStringList{"10.01.2023|Borç|Ocak|1|500|500|||500|Aidat|€",
                       "31.01.2023|Gecikme Faizi|Ocak|1|10|||10|510|Gecikme Faizi|€",
                       "28.02.2023|Gecikme Faizi|Şubat|2|10.2|||10|510|Gecikme Faizi|€",
                       "31.03.2023|Gecikme Faizi|Mart|3|10.4|||10|510|Gecikme Faizi|€"}
        << QStringList{"15.03.2023|Borç|Mart|3|200|200|||200|Aidat|TL",
                       "31.03.2023|Gecikme Faizi|Mart|3|4|||4|204|Gecikme Faizi|TL"}
        << QStringList{"1000|0|60|1060||15.04.2023", "500|0|30|530|TL|15.04.2023", "0|250|0|-250|TL|15.04.2023",
                       "200|0|4|204|TL|15.04.2023"};
    QTest::newRow("second build")
        << int(Build::Second)
        << QStringList{"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
                       "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
                       "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040||TL",
                       "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060||TL"}
        << QStringList{"10.01.2023|Borç|Ocak|1|500|500|||500|Aidat|€", "31.01.2023|Gecikme Faizi|Ocak|1|10|||10|510||€",
                       "28.02.2023|Gecikme Faizi|Şubat|2|10.2|||10|510||€",
                       "31.03.2023|Gecikme Faizi|Mart|3|10.4|||10|510||€"}
        << QStringList{"15.03.2023|Borç|Mart|3|200|200|||200|Aidat|TL", "31.03.2023|Gecikme Faizi|Mart|3|4|||4|204||TL"}
        << QStringList{"1000|0|60|1060||15.04.2023", "500|0|30|530|TL|15.04.2023", "0|250|0|-250|TL|15.04.2023",
                       "200|0|4|204|TL|15.04.2023"};
  }
  void rebuildsEveryFlat() {
    QFETCH(int, build);
    QFETCH(QStringList, current);
    QFETCH(QStringList, other);
    QFETCH(QStringList, left);
    QFETCH(QStringList, balances);
    fourFlats(*site);
    // Rows of the site itself and of a flat no longer registered go too.
    site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (500, 0, 'Borç')");
    site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (501, 42, 'Borç')");
    site->exec("INSERT INTO DURUM (SIRA, KARTID) VALUES (77, 42)");

    QList<QPair<int, int>> progress;
    const accrual::AllFlatsResult r =
        accrual::allFlatsRun(site->target(), Build(build), QStringLiteral("5"), d("15.04.2023"),
                             [&](int done, int total) { progress.append({done, total}); });

    QCOMPARE(site->lines(5), current);
    QCOMPARE(site->lines(3), other);
    QCOMPARE(site->lines(7), QStringList{"10.02.2023|Ödenen|Şubat|2|250||250||-250|Banka|TL"});
    QCOMPARE(site->lines(9), left);
    QCOMPARE(site->balance(5) + site->balance(3) + site->balance(7) + site->balance(9), balances);
    QCOMPARE(site->count("TAHAKKUK"), 11);
    QCOMPARE(site->count("DURUM"), 4);
    QCOMPARE(r.flats, 4);
    QCOMPARE(r.lines, 11);
    QCOMPARE(progress, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // Door order (5, 3, 7, 9) with keys from 1, then flat 5 again above the largest.
    QCOMPARE(keys(*site, "SELECT KARTID FROM TAHAKKUK ORDER BY SIRAKOD"), QString("3,3,3,3,7,9,9,5,5,5,5"));
    QCOMPARE(keys(*site, "SELECT SIRAKOD FROM TAHAKKUK WHERE KARTID = 3 ORDER BY SIRAKOD"), QString("5,6,7,8"));
    QCOMPARE(keys(*site, "SELECT SIRAKOD FROM TAHAKKUK WHERE KARTID = 5 ORDER BY SIRAKOD"), QString("12,13,14,15"));
    QCOMPARE(keys(*site, "SELECT KARTID FROM DURUM ORDER BY SIRA"), QString("3,7,9,5"));

    // Committed: another connection sees the rows.
    db::Connection other2;
    other2.open(site->module->paramsFor(site->settings.masterFile()));
    db::Transaction t2{&other2};
    QCOMPARE(db::Query::scalar(other2, t2, "SELECT COUNT(*) FROM TAHAKKUK").toInt(), 11);
    t2.commit();
  }

  // On a daily site the flat on screen keeps the all-flats rules and gets
  // its running balance; the others keep their per-line KALAN.
  void dailySiteGivesTheCurrentFlatItsRunningBalance() {
    site->reset(QStringLiteral("Günlük"), 3, 5);
    for (int flat : {5, 3}) {
      site->flat(flat);
      site->debt(flat, "10.01.2023", 1000, 3);
      site->payment(flat, "20.01.2023", 600, 3, "1", "15.03.2023");
      site->payment(flat, "25.02.2023", 400, 3, "1", "15.02.2023", QStringLiteral("$"));
    }
    accrual::allFlatsRun(site->target(QDate(2023, 4, 10)), Build::Main, QStringLiteral("5"), d("31.03.2023"));
    QCOMPARE(site->lines(5), (QStringList{"10.01.2023|Borç|Ocak||1000|1000|||1000||TL",
                                          "21.01.2023|Gecikme Faizi|Ocak||2|||5|405|Gecikme Faizi|TL",
                                          "25.02.2023|Ödenen|Şubat||400||400||5||$",
                                          "20.01.2023|Ödenen|Ocak||600||600||400||TL"}));
    QCOMPARE(site->lines(3), (QStringList{"10.01.2023|Borç|Ocak||1000|1000|||1000||TL",
                                          "21.01.2023|Gecikme Faizi|Ocak||2|||5|1005|Gecikme Faizi|TL",
                                          "25.02.2023|Ödenen|Şubat||400||400||5||$",
                                          "20.01.2023|Ödenen|Ocak||600||600||405||TL"}));
    QCOMPARE(site->balance(5), QStringList{"1000|1000|5|5||31.03.2023"});
  }

  void impossibleDateDeletesNothing_data() {
    QTest::addColumn<QString>("date");
    QTest::newRow("30 February") << "30.02.2023";
    QTest::newRow("empty") << "";
    QTest::newRow("not a date") << "15/04/2023x";
  }
  void impossibleDateDeletesNothing() {
    QFETCH(QString, date);
    fourFlats(*site);
    accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("15.04.2023"));
    const QStringList before = site->lines(3) + site->lines(5) + site->balance(3);
    try {
      accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), date);
      QFAIL("the run took an impossible date");
    } catch (const accrual::InputError& e) {
      QCOMPARE(e.message(), rtl::parseDateError(date));
      QVERIFY(!e.message().isEmpty());
    }
    QCOMPARE(site->lines(3) + site->lines(5) + site->balance(3), before);
    QCOMPARE(site->count("TAHAKKUK"), 11);
    QCOMPARE(site->count("DURUM"), 4);
  }

  // A flat whose id does not fit KARTID makes the engine refuse a row half-way:
  // everything rolls back, the old ledger stays, the engine's message arrives.
  void databaseErrorRollsBackTheWholeRun() {
    fourFlats(*site);
    accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("15.04.2023"));
    const QStringList before = site->lines(3) + site->lines(9) + site->balance(9);
    site->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU) VALUES (3000000000, 99, 'A')");
    bool failed = false;
    try {
      accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("30.04.2023"));
    } catch (const db::DbError& e) {
      failed = true;
      QVERIFY(!e.message().isEmpty());
    }
    QVERIFY(failed);
    QCOMPARE(site->lines(3) + site->lines(9) + site->balance(9), before);
    QCOMPARE(site->count("TAHAKKUK"), 11);
    QCOMPARE(site->count("DURUM"), 4);
    // The transaction goes on: the run succeeds once the flat is gone.
    site->exec("DELETE FROM KART WHERE SIRA = 3000000000");
    QCOMPARE(accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("30.04.2023")).flats, 4);
  }

  // A site without a row, or with another interest method, leaves the ledger empty.
  void unknownMethodLeavesTheLedgerEmpty_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("siteCode");
    QTest::newRow("empty method") << "" << "1";
    QTest::newRow("other method") << "Yıllık" << "1";
    QTest::newRow("no site row") << "Aylık" << "2";
  }
  void unknownMethodLeavesTheLedgerEmpty() {
    QFETCH(QString, method);
    QFETCH(QString, siteCode);
    fourFlats(*site);
    accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("15.04.2023"));
    db::Query::exec(site->module->IBDatabase1, site->module->Tr1, "UPDATE KOOPERATIF SET FAIZTIPI = ?", {method});
    site->module->SiteCode = siteCode;
    const accrual::AllFlatsResult r =
        accrual::allFlatsRun(site->target(), Build::Main, QStringLiteral("5"), d("15.04.2023"));
    site->module->SiteCode = QStringLiteral("1");
    QCOMPARE(r.flats, 0);
    QCOMPARE(site->count("TAHAKKUK"), 0);
    QCOMPARE(site->count("DURUM"), 0);
  }
};

QTEST_GUILESS_MAIN(TestAccrualAllFlats)
#include "test_accrual_all_flats.moc"
