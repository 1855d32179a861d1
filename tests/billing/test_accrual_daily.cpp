// The daily method ("Günlük") of every rule set, line by line, with figures
// worked out by hand: late days K, factor f = c·K/3000, the settlement date
// S, and the amounts of each entry point's interest line.

#include "accrual_fixture.h"

using accrual::Run;
using accrualtest::d;
using accrualtest::Site;

namespace {

const QDate kToday(2023, 4, 10);  // the machine's date in these tests

enum Fixture {
  Paid,       // 1,000 on 01.03.2023, paid in full on 31.03, c = 3, G = 5
  Unpaid,     // 1,000 on 10.01.2023, never paid, c = 3
  Partly,     // 1,000 on 10.01.2023, 600 on 20.01 and 400 on 25.02 (due dates the other way round), G = 5
  Covered,    // paid before the debt, and a later payment
  Exempt,     // Unpaid on a flat marked "Faiz İşlemesin"
  HalfUp,     // Unpaid at 3.5 %: used as 4
  HalfDown,   // Unpaid at 2.5 %: used as 2
  Unrated,    // a second debt without a rate, all paid on 20.01
};

void setUp(Site& s, Fixture f) {
  switch (f) {
    case Paid:
      s.reset(QStringLiteral("Günlük"), 3, 5);
      s.flat(7);
      s.debt(7, "01.03.2023", 1000, 3);
      s.payment(7, "31.03.2023", 1000, 3, "1", nullptr, QStringLiteral("$"));
      break;
    case Unpaid:
    case Exempt:
    case HalfUp:
    case HalfDown:
      s.reset(QStringLiteral("Günlük"), f == HalfUp ? 3.5 : f == HalfDown ? 2.5 : 3, 0);
      s.flat(7, f == Exempt ? QStringLiteral("Faiz İşlemesin") : QString());
      s.debt(7, "10.01.2023", 1000, 3);
      break;
    case Partly:
      s.reset(QStringLiteral("Günlük"), 3, 5);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 3);
      s.payment(7, "20.01.2023", 600, 3, "1", "15.03.2023");
      s.payment(7, "25.02.2023", 400, 3, "1", "15.02.2023", QStringLiteral("$"));
      break;
    case Unrated:
      s.reset(QStringLiteral("Günlük"), 3, 0);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 3);
      s.debt(7, "12.01.2023", 200, QVariant());
      s.payment(7, "20.01.2023", 1200, 3);
      break;
    case Covered:
      s.reset(QStringLiteral("Günlük"), 3, 0);
      s.flat(7);
      s.payment(7, "05.01.2023", 1000, 3);
      s.debt(7, "10.01.2023", 1000, 3);
      s.payment(7, "20.01.2023", 100, 3);
      break;
  }
}

void row(const char* name, Fixture f, Run r, const char* asOf, const QStringList& lines, const QStringList& interest,
         const char* balance) {
  QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(accrualtest::runName(r)))))
      << int(f) << int(r) << QString::fromLatin1(asOf) << lines << interest << QString::fromUtf8(balance);
}

}  // namespace

class TestAccrualDaily : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }

  void ledgerLines_data() {
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("asOf");
    QTest::addColumn<QStringList>("lines");     // ISLEMTARIHI|ISLEMTUR|AY|MAY|TUTAR|BORC|ODENEN|FAIZ|KALAN|ODEMETIPI|PARABIRIMI
    QTest::addColumn<QStringList>("interest");  // TAHAKKUKTARIH|ODEMEAD|KULLANICI of the interest lines
    QTest::addColumn<QString>("balance");       // BORC|ALACAK|FAIZ|TOPLAM|BIRIM|TAHAKKUK TARIHI

    // The worked example: K = 30 − 5 = 25, f = 0.025, FAIZ 25, TUTAR
    // (T + B − P)·f = 0, KALAN (B − A)·f + (B − A) = 1,025 (kept by all-flats).
    row("paid in full", Paid, Run::Single, "30.04.2023",
        {"01.03.2023|Borç|Mart||1000|1000|||1000|Nakit|TL", "01.04.2023|Gecikme Faizi|Mart||0|||25|25|Gecikme Faizi|TL",
         "31.03.2023|Ödenen|Mart||1000||1000||0|Banka|TL"},
        {"31.03.2023|Gecikme Faizi (25) günlük gecikme|Ayşe"}, "1000|1000|25|25|TL|30.04.2023");
    row("paid in full", Paid, Run::AllFlats, "30.04.2023",
        {"01.03.2023|Borç|Mart||1000|1000|||1000||TL", "01.04.2023|Gecikme Faizi|Mart||0|||25|1025|Gecikme Faizi|TL",
         "31.03.2023|Ödenen|Mart||1000||1000||25||$"},
        {"31.03.2023|Gecikme Faizi (25) günlük gecikme|Ayşe"}, "1000|1000|25|25||30.04.2023");
    // By settlement: sums at the month end 31.03 see the payment, nothing is
    // owed (S = day zero), so K = S − E < 0: no interest.
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("paid in full", Paid, r, "30.04.2023",
          {"01.03.2023|Borç|Mart||1000|1000|||1000||TL", "31.03.2023|Ödenen|Mart||1000||1000||0||TL"}, {},
          "1000|1000|0|0|TL|30.04.2023");
    row("paid in full", Paid, Run::SecondAllFlats, "30.04.2023",
        {"01.03.2023|Borç|Mart||1000|1000|||0||TL", "31.03.2023|Ödenen|Mart||1000||1000||0||$"}, {},
        "1000|1000|0|0||30.04.2023");

    // Never paid: K counts to today (10.04: 90 days, f = 0.09) in the screen
    // runs; by settlement S = the accrual date, K = 31.01 → 31.03 = 59.
    row("unpaid", Unpaid, Run::Single, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000|Nakit|TL",
         "11.01.2023|Gecikme Faizi|Ocak||90|||90|1090|Gecikme Faizi|TL"},
        {"31.03.2023|Gecikme Faizi (90) günlük gecikme|"}, "1000|0|90|1090|TL|31.03.2023");
    row("unpaid", Unpaid, Run::AllFlats, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "11.01.2023|Gecikme Faizi|Ocak||90|||90|1090|Gecikme Faizi|TL"},
        {"31.03.2023|Gecikme Faizi (90) günlük gecikme|"}, "1000|0|90|1090||31.03.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("unpaid", Unpaid, r, "31.03.2023",
          {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||59|||59|1059||TL"},
          {"31.01.2023|Gecikme Faizi|"}, "1000|0|59|1059|TL|31.03.2023");
    // No payment, so the interest line's currency (the first payment's) is empty.
    row("unpaid", Unpaid, Run::SecondAllFlats, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||59|||59|1000||"},
        {"31.01.2023|Gecikme Faizi|"}, "1000|0|59|1059||31.03.2023");

    // A payment in the middle of the month: Q = 20.01 (600), K = 10 − 5 = 5,
    // f = 0.005, TUTAR (1,000 − 600)·f = 2; the 400 of 25.02 settles it (S).
    // Payment lines come in due-date order: 25.02 (due 15.02) first.
    row("paid in parts", Partly, Run::Single, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000|Nakit|TL", "21.01.2023|Gecikme Faizi|Ocak||2|||5|405|Gecikme Faizi|TL",
         "25.02.2023|Ödenen|Şubat||400||400||5|Banka|TL", "20.01.2023|Ödenen|Ocak||600||600||400|Banka|TL"},
        {"25.02.2023|Gecikme Faizi (5) günlük gecikme|Ayşe"}, "1000|1000|5|5|TL|31.03.2023");
    row("paid in parts", Partly, Run::AllFlats, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "21.01.2023|Gecikme Faizi|Ocak||2|||5|1005|Gecikme Faizi|TL",
         "25.02.2023|Ödenen|Şubat||400||400||5||$", "20.01.2023|Ödenen|Ocak||600||600||405||TL"},
        {"25.02.2023|Gecikme Faizi (5) günlük gecikme|Ayşe"}, "1000|1000|5|5||31.03.2023");
    // By settlement: K = 31.01 → 25.02 = 25 days on the whole 1,000: 25.
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("paid in parts", Partly, r, "31.03.2023",
          {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||25|||25|425||TL",
           "25.02.2023|Ödenen|Şubat||400||400||25||TL", "20.01.2023|Ödenen|Ocak||600||600||400||TL"},
          {"31.01.2023|Gecikme Faizi|Ayşe"}, "1000|1000|25|25|TL|31.03.2023");
    row("paid in parts", Partly, Run::SecondAllFlats, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||400||TL", "31.01.2023|Gecikme Faizi|Ocak||25|||25|1000||$",
         "25.02.2023|Ödenen|Şubat||400||400||25||$", "20.01.2023|Ödenen|Ocak||600||600||425||TL"},
        {"31.01.2023|Gecikme Faizi|Ayşe"}, "1000|1000|25|25||31.03.2023");

    // Covered by an earlier payment: still an interest line (K = 10 to the
    // payment of 20.01), dated with day zero as its settlement date.
    row("covered before", Covered, Run::Single, "31.01.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||0|Nakit|TL", "21.01.2023|Gecikme Faizi|Ocak||9|||10|-90|Gecikme Faizi|TL",
         "05.01.2023|Ödenen|Ocak||1000||1000||-1000|Banka|TL", "20.01.2023|Ödenen|Ocak||100||100||-100|Banka|TL"},
        {"30.12.1899|Gecikme Faizi (10) günlük gecikme|Ayşe"}, "1000|1100|10|-90|TL|31.01.2023");

    // Exempt: the screen runs write no interest; by settlement a line of 0.
    row("exempt", Exempt, Run::Single, "31.03.2023", {"10.01.2023|Borç|Ocak||1000|1000|||1000|Nakit|TL"}, {},
        "1000|0|0|1000|TL|31.03.2023");
    row("exempt", Exempt, Run::AllFlats, "31.03.2023", {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL"}, {},
        "1000|0|0|1000||31.03.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("exempt", Exempt, r, "31.03.2023",
          {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||0|||0|1000||TL"},
          {"31.01.2023|Gecikme Faizi|"}, "1000|0|0|1000|TL|31.03.2023");
    row("exempt", Exempt, Run::SecondAllFlats, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||0|||0|1000||"},
        {"31.01.2023|Gecikme Faizi|"}, "1000|0|0|1000||31.03.2023");

    // A debt without a rate is left out of B but bears interest on its own
    // amount (FAIZ 200·0.008); TUTAR goes negative when the payment exceeds
    // B. The single-flat balance counts all debts, the all-flats one B.
    row("debt without a rate", Unrated, Run::Single, "31.01.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000|Nakit|TL", "21.01.2023|Gecikme Faizi|Ocak||-2|||10|10|Gecikme Faizi|TL",
         "12.01.2023|Borç|Ocak||200|200|||1200|Nakit|TL",
         "21.01.2023|Gecikme Faizi|Ocak||-1.52|||1.6|11.6|Gecikme Faizi|TL",
         "20.01.2023|Ödenen|Ocak||1200||1200||0|Banka|TL"},
        {"20.01.2023|Gecikme Faizi (10) günlük gecikme|Ayşe", "20.01.2023|Gecikme Faizi (8) günlük gecikme|Ayşe"},
        "1200|1200|11.6|11.6|TL|31.01.2023");
    row("debt without a rate", Unrated, Run::AllFlats, "31.01.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "21.01.2023|Gecikme Faizi|Ocak||-2|||10|1010|Gecikme Faizi|TL",
         "12.01.2023|Borç|Ocak||200|200|||1010||TL",
         "21.01.2023|Gecikme Faizi|Ocak||-1.52|||1.6|1008|Gecikme Faizi|TL",
         "20.01.2023|Ödenen|Ocak||1200||1200||-188.4||TL"},
        {"20.01.2023|Gecikme Faizi (10) günlük gecikme|Ayşe", "20.01.2023|Gecikme Faizi (8) günlük gecikme|Ayşe"},
        "1000|1200|11.6|-188.4||31.01.2023");

    // The site's rate taken to a whole percent, halves to even.
    row("rate 3.5", HalfUp, Run::Single, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000|Nakit|TL",
         "11.01.2023|Gecikme Faizi|Ocak||120|||120|1120|Gecikme Faizi|TL"},
        {"31.03.2023|Gecikme Faizi (90) günlük gecikme|"}, "1000|0|120|1120|TL|31.03.2023");
    row("rate 2.5", HalfDown, Run::Recalc, "31.03.2023",
        {"10.01.2023|Borç|Ocak||1000|1000|||1000||TL", "31.01.2023|Gecikme Faizi|Ocak||39.3333|||39.3333|1039.3333||TL"},
        {"31.01.2023|Gecikme Faizi|"}, "1000|0|39.3333|1039.3333|TL|31.03.2023");
  }

  void ledgerLines() {
    QFETCH(int, fixture);
    QFETCH(int, run);
    QFETCH(QString, asOf);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, interest);
    QFETCH(QString, balance);
    setUp(*site, Fixture(fixture));
    site->run(Run(run), d(asOf.toLatin1().constData()), kToday);
    QCOMPARE(site->lines(7), lines);
    QStringList got;
    for (const QString& l : site->columns(7, "ISLEMTUR, TAHAKKUKTARIH, ODEMEAD, KULLANICI"))
      if (l.startsWith(QStringLiteral("Gecikme Faizi|"))) got << l.mid(14);
    QCOMPARE(got, interest);
    QCOMPARE(site->balance(7), QStringList{balance});
    // The daily method writes no month number and no receipt number.
    QCOMPARE(site->scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE MAY IS NOT NULL OR MAKBUZNO IS NOT NULL").toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(TestAccrualDaily)
#include "test_accrual_daily.moc"
