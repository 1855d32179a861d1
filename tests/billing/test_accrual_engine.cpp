// The accrual engine around the rules: the data module's entry, keys counted
// on from the file's largest, what a run deletes, the texts a line copies
// (cut to their columns), which kind codes the sums leave out, and the order
// of the Last pass, and a flat's rebuild in place.

#include "billing/accrual_last_pass.h"
#include "accrual_fixture.h"

using accrual::Build;
using accrual::Run;
using accrualtest::d;
using accrualtest::Site;

class TestAccrualEngine : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }

  // The data module's entry reads the site of SiteCode from the master file
  // and replaces only the flat's rows; keys go on from the largest left
  // after the flat's own rows are deleted.
  void recalcReplacesOnlyTheFlatsRows() {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->debt(7, "10.01.2023", 1000, 2);
    site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (40, 3, 'Borç')");
    site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (41, 7, 'Ödenen')");
    site->exec("INSERT INTO DURUM (SIRA, KARTID) VALUES (9, 3)");
    site->exec("INSERT INTO DURUM (SIRA, KARTID) VALUES (10, 7)");
    accrual::RecalcFlatAccruals(*site->module, QStringLiteral("7"), d("15.04.2023"));
    QCOMPARE(site->columns(7, "SIRAKOD, ISLEMTARIHI, KALAN"),
             (QStringList{"41|10.01.2023|1000", "42|31.01.2023|1020", "43|28.02.2023|1040", "44|31.03.2023|1060"}));
    QCOMPARE(site->scalar("SELECT SIRA FROM DURUM WHERE KARTID = 7").toInt(), 10);
    QCOMPARE(site->count("TAHAKKUK WHERE KARTID = 3"), 1);
    QCOMPARE(site->count("DURUM WHERE KARTID = 3"), 1);
  }

  void whatARunLeaves_data() {
    QTest::addColumn<QString>("flatId");
    QTest::addColumn<QString>("siteCode");
    QTest::addColumn<int>("lines");     // TAHAKKUK rows of flats 7 and 8 after the run
    QTest::addColumn<int>("balances");  // DURUM rows of flats 7 and 8
    QTest::newRow("the flat") << "7" << "1" << 4 + 1 << 1 + 1;  // flat 8's old rows stay
    QTest::newRow("a flat id of no flat") << "8" << "1" << 1 << 1;  // 8's rows deleted, nothing written
    QTest::newRow("not a flat id") << "abc" << "1" << 2 << 2;
    QTest::newRow("no site row") << "7" << "5" << 1 << 1;
    QTest::newRow("no site chosen") << "7" << "" << 1 << 1;
  }
  void whatARunLeaves() {
    QFETCH(QString, flatId);
    QFETCH(QString, siteCode);
    QFETCH(int, lines);
    QFETCH(int, balances);
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->debt(7, "10.01.2023", 1000, 2);
    for (int flat : {7, 8}) {
      site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (?, ?, 'Borç')", {100 + flat, flat});
      site->exec("INSERT INTO DURUM (SIRA, KARTID) VALUES (?, ?)", {100 + flat, flat});
    }
    site->module->SiteCode = siteCode;
    accrual::singleFlatRun(site->target(), Build::Main, flatId, d("15.04.2023"));
    site->module->SiteCode = QStringLiteral("1");
    QCOMPARE(site->count("TAHAKKUK"), lines);
    QCOMPARE(site->count("DURUM"), balances);
  }

  void invalidDateChangesNothing() {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->debt(7, "10.01.2023", 1000, 2);
    accrual::RecalcFlatAccruals(site->target(), QStringLiteral("7"), d("15.04.2023"));
    QVERIFY_THROWS_EXCEPTION(accrual::InputError,
                             accrual::RecalcFlatAccruals(site->target(), QStringLiteral("7"), QDate()));
    QVERIFY_THROWS_EXCEPTION(accrual::InputError, accrual::singleFlatRun(site->target(), Build::Main,
                                                                         QStringLiteral("7"), QStringLiteral("31.04.2023")));
    QCOMPARE(site->count("TAHAKKUK"), 4);
    QCOMPARE(site->count("DURUM"), 1);
  }

  // What a line copies from its debt, payment and kind.
  void linesCopyTheirRowsAndKinds() {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->debt(7, "10.01.2023", 1000, 2);
    site->debt(7, "12.01.2023", 50, QVariant(), "9");  // a kind without a TURTANIM row
    site->payment(7, "20.01.2023", 100, 2);
    accrual::singleFlatRun(site->target(), Build::Main, QStringLiteral("7"), d("15.02.2023"));
    QCOMPARE(site->columns(7, "ISLEMTUR, TAHAKKUKTARIH, ODEMETURU, ODEMEAD, RENGI, KULLANICI, ISLEMADI, MAKBUZNO"),
             (QStringList{"Borç|15.02.2023|1|Aidat|clAqua|Veli||", "Gecikme Faizi|15.02.2023|25|Gecikme Faizi|clRed|||",
                          "Borç|15.02.2023|9|||Veli||", "Ödenen|15.02.2023|1|Aidat|clAqua|Ayşe|Banka|101"}));
  }

  // Texts longer than their column are cut to it: a kind name of 90
  // characters into ODEMEAD (80), and the daily interest name with its day count.
  void longTextsAreCutToTheirColumns() {
    site->reset(QStringLiteral("Günlük"), 3, 0);
    const QString longName = QString(90, u'Ş');
    const QString interestName = QString(70, u'G');
    site->exec("UPDATE TURTANIM SET ACIKLAMA = ? WHERE TURAD = '1'", {longName});
    site->exec("UPDATE TURTANIM SET ACIKLAMA = ? WHERE TURAD = '25'", {interestName});
    site->flat(7);
    site->debt(7, "10.01.2023", 1000, 3);
    site->payment(7, "20.01.2023", 1000, 3);
    accrual::singleFlatRun(site->target(), Build::Main, QStringLiteral("7"), d("31.01.2023"));
    QCOMPARE(site->columns(7, "ODEMEAD"),
             (QStringList{longName.left(80), (interestName + " (10) günlük gecikme").left(80), longName.left(80)}));
  }

  // Which kind codes B leaves out: the main screen compares the text with
  // '25' (trailing blanks ignored), the second build compares it as a number,
  // RecalcFlatAccruals counts every debt. A debt of 1,000 and one of 500 of
  // the kind below, at 2 %: the January interest is 2 % of what B counts.
  void kindCodesLeftOutOfTheSums_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("recalc");
    QTest::newRow("25") << "25" << "20" << "20" << "30";
    QTest::newRow("25 with a trailing blank") << "25 " << "20" << "20" << "30";
    QTest::newRow("25.0") << "25.0" << "30" << "20" << "30";
    QTest::newRow(" 25") << " 25" << "30" << "20" << "30";
    QTest::newRow("not a number") << "ABC" << "30" << "30" << "30";
  }
  void kindCodesLeftOutOfTheSums() {
    QFETCH(QString, kind);
    QFETCH(QString, single);
    QFETCH(QString, second);
    QFETCH(QString, recalc);
    const std::pair<Run, QString> runs[] = {{Run::Single, single}, {Run::SecondSingle, second}, {Run::Recalc, recalc}};
    for (const auto& [run, faiz] : runs) {
      site->reset(QStringLiteral("Aylık"), 2, 0);
      site->flat(7);
      site->debt(7, "10.01.2023", 1000, 2);
      site->debt(7, "11.01.2023", 500, 2, kind);
      site->run(run, d("15.02.2023"));
      QCOMPARE(site->columns(7, "ISLEMTUR, FAIZ").filter("Gecikme Faizi"), QStringList{"Gecikme Faizi|" + faiz});
      QCOMPARE(site->balance(7).value(0).section(u'|', 0, 0), QString("1500"));
    }
  }

  // A payment of kind "25" is left out of A by the second build and by
  // RecalcFlatAccruals; the main screen runs count it (its rate is not 0).
  void interestPaymentsLeftOutOfA() {
    for (const auto& [run, faiz] : {std::pair{Run::Single, "16"}, {Run::SecondSingle, "20"}, {Run::Recalc, "20"}}) {
      site->reset(QStringLiteral("Aylık"), 2, 0);
      site->flat(7);
      site->debt(7, "10.01.2023", 1000, 2);
      site->payment(7, "15.01.2023", 200, 2, "25");
      site->run(run, d("15.02.2023"));
      QCOMPARE(site->columns(7, "ISLEMTUR, FAIZ").filter("Gecikme Faizi"),
               QStringList{QStringLiteral("Gecikme Faizi|") + faiz});
    }
  }

  // On one date the screens' ledger order is "Borç", "Gecikme Faizi",
  // "Ödenen"; RecalcFlatAccruals orders by kind code, then paid amount.
  void lastPassOrderOnOneDate_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<QStringList>("kalan");  // debt, interest, payment lines in key order
    QTest::newRow("single-flat") << int(Run::Single) << QStringList{"1000", "1018", "918"};
    QTest::newRow("recalc") << int(Run::Recalc) << QStringList{"1000", "918", "900"};
  }
  void lastPassOrderOnOneDate() {
    QFETCH(int, run);
    QFETCH(QStringList, kalan);
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->debt(7, "31.01.2023", 1000, 2);
    site->payment(7, "31.01.2023", 100, 2);
    site->run(Run(run), d("15.02.2023"));
    QCOMPARE(site->columns(7, "KALAN"), kalan);
  }

  void rewriteRunningBalanceFollowsTheLedgerOrder() {
    site->reset();
    const char* rows[][5] = {
        {"1", "31.01.2023", "Ödenen", "ODENEN", "100"}, {"2", "31.01.2023", "Borç", "BORC", "1000"},
        {"3", "10.01.2023", "Borç", "BORC", "50"},      {"4", "31.01.2023", "Gecikme Faizi", "FAIZ", "7"}};
    for (const auto& r : rows)
      site->exec(QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, %1) VALUES (?, 7, ?, ?, ?)")
                     .arg(QLatin1String(r[3])),
                 {QString(r[0]).toInt(), d(r[1]), QString::fromUtf8(r[2]), QString(r[4]).toDouble()});
    accrual::rewriteRunningBalance(site->module->database, site->module->Tr1, 7);
    QCOMPARE(site->columns(7, "KALAN"), (QStringList{"957", "1050", "50", "1057"}));
  }

  void compareTurkish_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("codes as text") << "1" << "25";
    QTest::newRow("25 before 3") << "25" << "3";
    QTest::newRow("10 before 9") << "10" << "9";
    QTest::newRow("digits before letters") << "9" << "a";
    QTest::newRow("case folded") << "a" << "B";
    QTest::newRow("c before ç") << "c" << "ç";
    QTest::newRow("ç before d") << "Ç" << "d";
    QTest::newRow("dotless i first") << "I" << "i";
    QTest::newRow("o before ö") << "Ozan" << "Ödenen";
    QTest::newRow("line kinds") << "Gecikme Faizi" << "Ödenen";
    QTest::newRow("upper case first when equal") << "Aidat" << "aidat";
  }
  void compareTurkish() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY(accrual::compareTurkish(a, b) < 0);
    QVERIFY(accrual::compareTurkish(b, a) > 0);
    QCOMPARE(accrual::compareTurkish(a + "  ", a), 0);
  }

  // RecalcFlatAccruals' order: empty kinds first, codes as text ("25" before
  // "3"), then paid amounts with empty ones first; ties keep key order.
  // A flat's rebuild brings its stored rows to the new ledger in place: after
  // each change the flat holds exactly what clearing its rows and building
  // anew gives, in the same key order, and no other flat's row is touched
  // (flat 8 holds a line under one of flat 7's keys).
  void inPlaceRebuildEqualsAFreshOne_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing changed") << "";
    QTest::newRow("a payment on the last day") << "INSERT INTO ODEME (SIRA, KARTID, KOOPID, ODEMETARIHI, ISLEMTAR, "
        "VADETAR, TUTAR, ORAN, ODEMETURU, ODEMEAD, ISLEMTUR, TUR, PARABIRIMI) VALUES (90, 7, '1', '2023-04-15', "
        "'2023-04-15', '2023-04-15', 300, 2, '1', 'Aidat', 'Nakit', 'Alacak', 'TL')";
    QTest::newRow("a payment early on") << "INSERT INTO ODEME (SIRA, KARTID, KOOPID, ODEMETARIHI, ISLEMTAR, VADETAR, "
        "TUTAR, ORAN, ODEMETURU, ODEMEAD, ISLEMTUR, TUR, PARABIRIMI) VALUES (90, 7, '1', '2023-01-12', '2023-01-12', "
        "'2023-01-12', 300, 2, '1', 'Aidat', 'Nakit', 'Alacak', 'TL')";
    QTest::newRow("a debt deleted") << "DELETE FROM BORC WHERE KARTID = 7 AND TUTAR = 500";
    QTest::newRow("an amount changed") << "UPDATE BORC SET TUTAR = 750 WHERE KARTID = 7 AND TUTAR = 500";
    QTest::newRow("a line holds a note") << "UPDATE TAHAKKUK SET ACIKLAMA = 'not', GENELTUTAR = 1 WHERE KARTID = 7 "
        "AND ISLEMTUR = 'Borç'";
    QTest::newRow("a line's amount tampered") << "UPDATE TAHAKKUK SET KALAN = 0 WHERE KARTID = 7";
    QTest::newRow("a key held twice") << "UPDATE TAHAKKUK SET SIRAKOD = (SELECT MIN(SIRAKOD) FROM TAHAKKUK WHERE "
        "KARTID = 7) WHERE KARTID = 7 AND ISLEMTUR = 'Ödenen'";
    QTest::newRow("two balance rows") << "INSERT INTO DURUM (SIRA, KARTID, BORC) VALUES (500, 7, 1)";
  }
  void inPlaceRebuildEqualsAFreshOne() {
    QFETCH(QString, change);
    const QString all = QStringLiteral(
        "TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, AY, MAY, TUTAR, BORC, ODENEN, FAIZ, KALAN, ODEMETURU, ODEMEAD, "
        "ODEMETIPI, RENGI, PARABIRIMI, MAKBUZNO, ISLEMADI, KULLANICI, ACIKLAMA, GENELTUTAR");
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(7);
    site->flat(8);
    site->debt(7, "10.01.2023", 1000, 2);
    site->debt(7, "10.02.2023", 500, 2);
    site->payment(7, "20.02.2023", 400, 2);
    site->debt(8, "10.01.2023", 100, 2);
    const QDate asOf = d("15.04.2023");
    for (const char* flat : {"7", "8"}) accrual::RecalcFlatAccruals(*site->module, QString::fromLatin1(flat), asOf);
    site->exec("UPDATE TAHAKKUK SET SIRAKOD = (SELECT MAX(SIRAKOD) FROM TAHAKKUK WHERE KARTID = 7) WHERE KARTID = 8");
    const QStringList otherFlat = site->columns(8, QStringLiteral("SIRAKOD, ") + all);
    const QStringList otherBalance = site->balance(8);

    if (!change.isEmpty()) site->exec(change);
    accrual::RecalcFlatAccruals(*site->module, QStringLiteral("7"), asOf);
    const QStringList inPlace = site->columns(7, all);
    const QStringList balance = site->balance(7);
    const QStringList keys = site->columns(7, QStringLiteral("SIRAKOD"));
    for (int i = 1; i < keys.size(); ++i) QVERIFY2(keys[i - 1].toLongLong() < keys[i].toLongLong(), qPrintable(keys.join(u' ')));
    QCOMPARE(site->columns(8, QStringLiteral("SIRAKOD, ") + all), otherFlat);
    QCOMPARE(site->balance(8), otherBalance);

    site->exec("DELETE FROM TAHAKKUK WHERE KARTID = 7");
    site->exec("DELETE FROM DURUM WHERE KARTID = 7");
    accrual::RecalcFlatAccruals(*site->module, QStringLiteral("7"), asOf);
    QVERIFY(!inPlace.isEmpty());
    QCOMPARE(inPlace, site->columns(7, all));
    QCOMPARE(balance, site->balance(7));
  }

  void runningBalanceByCodeAndPaid() {
    using accrual::LedgerLine;
    auto line = [](const char* code, std::optional<double> debt, std::optional<double> paid) {
      LedgerLine l;
      l.date = QDate(2023, 1, 31);
      if (code) l.code = QString::fromLatin1(code);
      l.debt = debt;
      l.paid = paid;
      return l;
    };
    std::vector<LedgerLine> lines{line("3", 1, std::nullopt), line("25", 10, std::nullopt), line("25", std::nullopt, 100),
                                  line(nullptr, 1000, std::nullopt), line("3", 10000, std::nullopt)};
    lines[1].kind = accrual::LineKind::Interest;
    lines[2].kind = accrual::LineKind::Payment;
    accrual::applyRunningBalance(lines, accrual::LedgerOrder::DateCodePaid);
    // Order: empty kind (1000), "25" unpaid (10), "25" paid (−100), "3" (1), "3" (10000).
    QCOMPARE(lines[3].balance, 1000.0);
    QCOMPARE(lines[1].balance, 1010.0);
    QCOMPARE(lines[2].balance, 910.0);
    QCOMPARE(lines[0].balance, 911.0);
    QCOMPARE(lines[4].balance, 10911.0);
  }
};

QTEST_GUILESS_MAIN(TestAccrualEngine)
#include "test_accrual_engine.moc"
