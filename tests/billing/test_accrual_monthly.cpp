// The monthly method ("Aylık") of every rule set, line by line. The expected
// figures are worked out by hand from the rules of each entry point; the
// comments give the sums they come from (B counted debts, A counted payments,
// N debts without a rate, T interest so far, c the rate).

#include "accrual_fixture.h"

using accrual::Run;
using accrualtest::d;
using accrualtest::Site;

namespace {

enum Fixture {
  Worked,       // 1,000 on 10.01.2023 at 2 %, nothing paid, as of 15.04.2023
  Grace,        // G = 10, 1,000 on 05.01 at 3 %, 400 paid on 05.02 (inside the grace days)
  Unrated,      // a debt without a rate and a payment with rate 0 beside a 2 % debt
  LaterDebt,    // a 5 % debt after the accrual date
  Exempt,       // the worked example on a flat marked "Faiz İşlemesin"
  AlmostExempt, // ... marked "Faiz işlemesin" (another text)
  NoDebts,      // one payment only
  Credit,       // paid more than owed, before the debt
  YearEnd,      // 15.12.2023 with G = 10: interest dated in January, month December
  Leap,         // month ends through 29.02.2024
  LateInMonth,  // G = 10, a debt on 25.01: within G days of its month end
  LongGrace,    // G = 30, debts on 10.01 and 10.02
  LongGrace3,   // ... and on 10.03
  UnratedLast,  // paid up, then a debt without a rate: only N is overdue
  GracePayment, // G = 10, a payment in the grace days of a continuation month end
  RateChange,   // G = 10, a 4 % debt inside the grace days of January's month end
  HalfDown,     // the worked example at 2.5 %: used as 2
  HalfUp,       // ... at 3.5 %: used as 4
};

void setUp(Site& s, Fixture f) {
  switch (f) {
    case Worked:
    case Exempt:
    case AlmostExempt:
    case HalfDown:
    case HalfUp: {
      s.reset(QStringLiteral("Aylık"), f == HalfUp ? 3.5 : f == HalfDown ? 2.5 : 2, 0);
      s.flat(7, f == Exempt ? QStringLiteral("Faiz İşlemesin")
                            : f == AlmostExempt ? QStringLiteral("Faiz işlemesin") : QString());
      const double rate = f == HalfUp ? 3.5 : f == HalfDown ? 2.5 : 2;
      s.debt(7, "10.01.2023", 1000, rate, "1", QStringLiteral("€"));
      break;
    }
    case Grace:
      s.reset(QStringLiteral("Aylık"), 3, 10);
      s.flat(7);
      s.debt(7, "05.01.2023", 1000, 3);
      s.payment(7, "05.02.2023", 400, 3, "1", nullptr, QStringLiteral("$"));
      break;
    case Unrated:
      s.reset(QStringLiteral("Aylık"), 4, 0);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.debt(7, "15.01.2023", 500, QVariant());
      s.payment(7, "20.01.2023", 300, 0);
      break;
    case LaterDebt:
      s.reset(QStringLiteral("Aylık"), 2, 0);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.debt(7, "20.04.2023", 200, 5, "1", QStringLiteral("$"));
      break;
    case NoDebts:
      s.reset(QStringLiteral("Aylık"), 2, 0);
      s.flat(7);
      s.payment(7, "10.02.2023", 250, 2);
      break;
    case Credit:
      s.reset(QStringLiteral("Aylık"), 2, 0);
      s.flat(7);
      s.debt(7, "10.01.2023", 100, 2);
      s.payment(7, "05.01.2023", 300, 2);
      break;
    case YearEnd:
      s.reset(QStringLiteral("Aylık"), 2, 10);
      s.flat(7);
      s.debt(7, "15.12.2023", 1000, 2);
      break;
    case LateInMonth:
      s.reset(QStringLiteral("Aylık"), 2, 10);
      s.flat(7);
      s.debt(7, "25.01.2023", 1000, 2);
      break;
    case LongGrace:
    case LongGrace3:
      s.reset(QStringLiteral("Aylık"), 2, 30);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.debt(7, "10.02.2023", 1000, 2);
      if (f == LongGrace3) s.debt(7, "10.03.2023", 1000, 2);
      break;
    case UnratedLast:
      s.reset(QStringLiteral("Aylık"), 2, 0);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.payment(7, "20.01.2023", 1000, 2);
      s.debt(7, "15.02.2023", 500, QVariant());
      break;
    case GracePayment:
      s.reset(QStringLiteral("Aylık"), 2, 10);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.payment(7, "05.03.2023", 300, 2);
      break;
    case RateChange:
      s.reset(QStringLiteral("Aylık"), 2, 10);
      s.flat(7);
      s.debt(7, "10.01.2023", 1000, 2);
      s.debt(7, "05.02.2023", 500, 4);
      break;
    case Leap:
      s.reset(QStringLiteral("Aylık"), 2, 0);
      s.flat(7);
      s.debt(7, "10.01.2024", 1000, 2);
      break;
  }
}

void row(const char* name, Fixture f, Run r, const char* asOf, const QStringList& lines, const char* balance) {
  QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(accrualtest::runName(r)))))
      << int(f) << int(r) << QString::fromLatin1(asOf) << lines << QString::fromUtf8(balance);
}

}  // namespace

class TestAccrualMonthly : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }

  void ledgerLines_data() {
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("asOf");
    QTest::addColumn<QStringList>("lines");  // ISLEMTARIHI|ISLEMTUR|AY|MAY|TUTAR|BORC|ODENEN|FAIZ|KALAN|ODEMETIPI|PARABIRIMI
    QTest::addColumn<QString>("balance");    // BORC|ALACAK|FAIZ|TOPLAM|BIRIM|TAHAKKUK TARIHI

    // The worked example: month end 31.01 at 2 % of 1,000; continuation
    // TUTAR (T + 1,000)·2 %, FAIZ 1,000·2 %; no line for 30.04 (after 15.04).
    row("worked example", Worked, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"},
        "1000|0|60|1060||15.04.2023");
    // Not the current flat: KALAN stays per line (T + B − A; D·c/100 + D), currencies the debt's.
    row("worked example", Worked, Run::AllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|€",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|€",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1020|Gecikme Faizi|€",
         "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1020|Gecikme Faizi|€"},
        "1000|0|60|1060|TL|15.04.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("worked example", Worked, r, "15.04.2023",
          {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
           "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040||TL", "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060||TL"},
          "1000|0|60|1060||15.04.2023");
    row("worked example", Worked, Run::SecondAllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|€", "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020||€",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1020||€", "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1020||€"},
        "1000|0|60|1060|TL|15.04.2023");

    // Grace days: interest dated E + 10; the payment of 05.02 counts in
    // A(E + G) = 400, so D = 600 and every interest line is 18 (FAIZ).
    // Continuation TUTAR (18 + 600)·3 % = 18.54, then (36 + 600)·3 % = 19.08.
    row("grace days", Grace, Run::Single, "20.04.2023",
        {"05.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|18|||18|618|Gecikme Faizi|TL",
         "05.02.2023|Ödenen|Şubat|2|400||400||600|Banka|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|18.54|||18|636|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|19.08|||18|654|Gecikme Faizi|TL"},
        "1000|400|54|654||20.04.2023");
    row("grace days", Grace, Run::AllFlats, "20.04.2023",
        {"05.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|18|||18|618|Gecikme Faizi|TL",
         "05.02.2023|Ödenen|Şubat|2|400||400||618|Banka|$",
         "10.03.2023|Gecikme Faizi|Şubat|2|18.54|||18|618|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|19.08|||18|618|Gecikme Faizi|TL"},
        "1000|400|54|654|TL|20.04.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("grace days", Grace, r, "20.04.2023",
          {"05.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|18|||18|618||TL",
           "05.02.2023|Ödenen|Şubat|2|400||400||600|Banka|TL", "10.03.2023|Gecikme Faizi|Şubat|2|18.54|||18|636||TL",
           "10.04.2023|Gecikme Faizi|Mart|3|19.08|||18|654||TL"},
          "1000|400|54|654||20.04.2023");
    row("grace days", Grace, Run::SecondAllFlats, "20.04.2023",
        {"05.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|18|||18|618||TL",
         "05.02.2023|Ödenen|Şubat|2|400||400||618|Banka|$", "10.03.2023|Gecikme Faizi|Şubat|2|18.54|||18|618||TL",
         "10.04.2023|Gecikme Faizi|Mart|3|19.08|||18|618||TL"},
        "1000|400|54|654|TL|20.04.2023");

    // Screen sums: B = 1,000 (the 500 without a rate is N), A = 0 (rate 0).
    // Single: FAIZ (N + D)·2 % = 30, TUTAR D·2 % = 20; one line for the month
    // end of both January debts; continuation TUTAR (30 + 1,000)·2 % = 20.6.
    row("debts without a rate", Unrated, Run::Single, "10.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||30|1230|Gecikme Faizi|TL",
         "15.01.2023|Borç|Ocak|1|500|500|||1500|Nakit|TL", "20.01.2023|Ödenen|Ocak|1|300||300||1200|Banka|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.6|||30|1260|Gecikme Faizi|TL"},
        "1500|300|60|1260||10.03.2023");
    // All-flats: TUTAR (N + D)·2 % = 30, FAIZ 20; continuation FAIZ (N + D)·2 % = 30.
    row("debts without a rate", Unrated, Run::AllFlats, "10.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|30|||20|1020|Gecikme Faizi|TL",
         "15.01.2023|Borç|Ocak|1|500|500|||1020|Aidat|TL", "20.01.2023|Ödenen|Ocak|1|300||300||1020|Banka|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||30|1020|Gecikme Faizi|TL"},
        "1500|300|50|1250|TL|10.03.2023");
    // Recalc: the rate is that of the last debt in key order up to E, the
    // 500 without a rate: 0, so no interest at all.
    row("debts without a rate", Unrated, Run::Recalc, "10.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "15.01.2023|Borç|Ocak|1|500|500|||1500|Aidat|TL",
         "20.01.2023|Ödenen|Ocak|1|300||300||1200|Banka|TL"},
        "1500|300|0|1200||10.03.2023");
    // Second build: every debt and payment counts, D = 1,500 − 300 = 1,200 at 2 %.
    row("debts without a rate", Unrated, Run::SecondSingle, "10.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|24|||24|1224||TL",
         "15.01.2023|Borç|Ocak|1|500|500|||1500|Aidat|TL", "20.01.2023|Ödenen|Ocak|1|300||300||1200|Banka|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|24.48|||24|1248||TL"},
        "1500|300|48|1248||10.03.2023");
    row("debts without a rate", Unrated, Run::SecondAllFlats, "10.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1200|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|24|||24|1224||TL",
         "15.01.2023|Borç|Ocak|1|500|500|||1224|Aidat|TL", "20.01.2023|Ödenen|Ocak|1|300||300||1224|Banka|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|24.48|||24|1224||TL"},
        "1500|300|48|1248|TL|10.03.2023");

    // A debt after the accrual date writes nothing, yet the screen runs take
    // the continuation rate from the flat's last debt: 5 %.
    row("debt after the accrual date", LaterDebt, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|51|||50|1070|Gecikme Faizi|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|53.5|||50|1120|Gecikme Faizi|TL"},
        "1000|0|120|1120||15.04.2023");
    row("debt after the accrual date", LaterDebt, Run::AllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|51|||50|1050|Gecikme Faizi|$",
         "31.03.2023|Gecikme Faizi|Mart|3|53.5|||50|1050|Gecikme Faizi|$"},
        "1000|0|120|1120|TL|15.04.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("debt after the accrual date", LaterDebt, r, "15.04.2023",
          {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
           "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040||TL", "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060||TL"},
          "1000|0|60|1060||15.04.2023");
    row("debt after the accrual date", LaterDebt, Run::SecondAllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1020||$", "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1020||$"},
        "1000|0|60|1060|TL|15.04.2023");

    // "Faiz İşlemesin": no interest anywhere; any other text is no exemption.
    row("exempt", Exempt, Run::Single, "15.04.2023", {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL"},
        "1000|0|0|1000||15.04.2023");
    row("exempt", Exempt, Run::AllFlats, "15.04.2023", {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|€"},
        "1000|0|0|1000|TL|15.04.2023");
    row("exempt", Exempt, Run::Recalc, "15.04.2023", {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL"},
        "1000|0|0|1000||15.04.2023");
    row("exempt", Exempt, Run::SecondSingle, "15.04.2023", {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL"},
        "1000|0|0|1000||15.04.2023");
    row("exempt", Exempt, Run::SecondAllFlats, "15.04.2023", {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|€"},
        "1000|0|0|1000|TL|15.04.2023");
    row("another mark", AlmostExempt, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"},
        "1000|0|60|1060||15.04.2023");

    // Payments only: one line with the flat's KARTID, a negative balance.
    for (Run r : accrualtest::kRuns) {
      const bool allFlats = r == Run::AllFlats || r == Run::SecondAllFlats;
      row("no debts", NoDebts, r, "15.04.2023", {"10.02.2023|Ödenen|Şubat|2|250||250||-250|Banka|TL"},
          allFlats ? "0|250|0|-250|TL|15.04.2023" : "0|250|0|-250||15.04.2023");
    }
    // A credit before the debt: D is negative, no interest; the Last pass
    // runs by date (the payment of 05.01 first).
    row("credit", Credit, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|100|100|||-200|Nakit|TL", "05.01.2023|Ödenen|Ocak|1|300||300||-300|Banka|TL"},
        "100|300|0|-200||15.04.2023");
    for (Run r : {Run::AllFlats, Run::Recalc, Run::SecondSingle, Run::SecondAllFlats}) {
      const bool allFlats = r == Run::AllFlats || r == Run::SecondAllFlats;
      row("credit", Credit, r, "15.04.2023",
          {"10.01.2023|Borç|Ocak|1|100|100|||-200|Aidat|TL", "05.01.2023|Ödenen|Ocak|1|300||300||-300|Banka|TL"},
          allFlats ? "100|300|0|-200|TL|15.04.2023" : "100|300|0|-200||15.04.2023");
    }

    // December to January: month end 31.12.2023, line on 10.01.2024 with AY
    // "Aralık", MAY 12; the next month end is 31.01.2024 (line 10.02.2024).
    row("December to January", YearEnd, Run::Single, "15.02.2024",
        {"15.12.2023|Borç|Aralık|12|1000|1000|||1000|Nakit|TL",
         "10.01.2024|Gecikme Faizi|Aralık|12|20|||20|1020|Gecikme Faizi|TL",
         "10.02.2024|Gecikme Faizi|Ocak|1|20.4|||20|1040|Gecikme Faizi|TL"},
        "1000|0|40|1040||15.02.2024");
    row("December to January", YearEnd, Run::AllFlats, "15.02.2024",
        {"15.12.2023|Borç|Aralık|12|1000|1000|||1000|Aidat|TL",
         "10.01.2024|Gecikme Faizi|Aralık|12|20|||20|1020|Gecikme Faizi|TL",
         "10.02.2024|Gecikme Faizi|Ocak|1|20.4|||20|1020|Gecikme Faizi|TL"},
        "1000|0|40|1040|TL|15.02.2024");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("December to January", YearEnd, r, "15.02.2024",
          {"15.12.2023|Borç|Aralık|12|1000|1000|||1000|Aidat|TL",
           "10.01.2024|Gecikme Faizi|Aralık|12|20|||20|1020||TL",
           "10.02.2024|Gecikme Faizi|Ocak|1|20.4|||20|1040||TL"},
          "1000|0|40|1040||15.02.2024");
    // A leap February, and an accrual date on a month end counts that month end.
    row("leap February", Leap, Run::Single, "31.03.2024",
        {"10.01.2024|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2024|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "29.02.2024|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
         "31.03.2024|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"},
        "1000|0|60|1060||31.03.2024");
    row("leap February", Leap, Run::SecondAllFlats, "31.03.2024",
        {"10.01.2024|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2024|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "29.02.2024|Gecikme Faizi|Şubat|2|20.4|||20|1020||TL", "31.03.2024|Gecikme Faizi|Mart|3|20.8|||20|1020||TL"},
        "1000|0|60|1060|TL|31.03.2024");

    // A debt within G days of its month end: RecalcFlatAccruals counts debts
    // up to E − G (none) and takes the rate of the last one up to then (0).
    row("late in the month", LateInMonth, Run::Single, "15.04.2023",
        {"25.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"},
        "1000|0|60|1060||15.04.2023");
    row("late in the month", LateInMonth, Run::AllFlats, "15.04.2023",
        {"25.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|20.4|||20|1020|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|20.8|||20|1020|Gecikme Faizi|TL"},
        "1000|0|60|1060|TL|15.04.2023");
    row("late in the month", LateInMonth, Run::Recalc, "15.04.2023",
        {"25.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL"}, "1000|0|0|1000||15.04.2023");
    row("late in the month", LateInMonth, Run::SecondSingle, "15.04.2023",
        {"25.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040||TL", "10.04.2023|Gecikme Faizi|Mart|3|20.8|||20|1060||TL"},
        "1000|0|60|1060||15.04.2023");
    row("late in the month", LateInMonth, Run::SecondAllFlats, "15.04.2023",
        {"25.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|20.4|||20|1020||TL", "10.04.2023|Gecikme Faizi|Mart|3|20.8|||20|1020||TL"},
        "1000|0|60|1060|TL|15.04.2023");

    // Thirty grace days: interest dated E + 30. RecalcFlatAccruals counts
    // January's debt only from February's month end on (B(E − G)).
    row("long grace", LongGrace, Run::Single, "30.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "02.03.2023|Gecikme Faizi|Ocak|1|20|||20|2020|Gecikme Faizi|TL",
         "10.02.2023|Borç|Şubat|2|1000|1000|||2000|Nakit|TL",
         "30.03.2023|Gecikme Faizi|Şubat|2|40|||40|2060|Gecikme Faizi|TL",
         "30.04.2023|Gecikme Faizi|Mart|3|41.2|||40|2100|Gecikme Faizi|TL"},
        "2000|0|100|2100||30.04.2023");
    row("long grace", LongGrace, Run::AllFlats, "30.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "02.03.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "10.02.2023|Borç|Şubat|2|1000|1000|||2020|Aidat|TL",
         "30.03.2023|Gecikme Faizi|Şubat|2|40|||40|2040|Gecikme Faizi|TL",
         "30.04.2023|Gecikme Faizi|Mart|3|41.2|||40|2040|Gecikme Faizi|TL"},
        "2000|0|100|2100|TL|30.04.2023");
    row("long grace", LongGrace, Run::Recalc, "30.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Borç|Şubat|2|1000|1000|||2000|Aidat|TL",
         "30.03.2023|Gecikme Faizi|Şubat|2|20|||20|2020||TL", "30.04.2023|Gecikme Faizi|Mart|3|40.4|||40|2060||TL"},
        "2000|0|60|2060||30.04.2023");

    row("long grace", LongGrace, Run::SecondSingle, "30.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "02.03.2023|Gecikme Faizi|Ocak|1|20|||20|2020||TL",
         "10.02.2023|Borç|Şubat|2|1000|1000|||2000|Aidat|TL", "30.03.2023|Gecikme Faizi|Şubat|2|40|||40|2060||TL",
         "30.04.2023|Gecikme Faizi|Mart|3|41.2|||40|2100||TL"},
        "2000|0|100|2100||30.04.2023");
    row("long grace", LongGrace, Run::SecondAllFlats, "30.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "02.03.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "10.02.2023|Borç|Şubat|2|1000|1000|||2020|Aidat|TL", "30.03.2023|Gecikme Faizi|Şubat|2|40|||40|2040||TL",
         "30.04.2023|Gecikme Faizi|Mart|3|41.2|||40|2040||TL"},
        "2000|0|100|2100|TL|30.04.2023");
    // RecalcFlatAccruals needs the mark plus G days before E: no line for March.
    row("long grace, three debts", LongGrace3, Run::Recalc, "31.05.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Borç|Şubat|2|1000|1000|||2000|Aidat|TL",
         "30.03.2023|Gecikme Faizi|Şubat|2|20|||20|3020||TL", "10.03.2023|Borç|Mart|3|1000|1000|||3000|Aidat|TL",
         "30.05.2023|Gecikme Faizi|Nisan|4|60.4|||60|3080||TL"},
        "3000|0|80|3080||31.05.2023");

    // Everything rated is paid; the single-flat run's continuation still
    // charges the 500 without a rate: FAIZ (N + D)·2 % = 10 with D = 0.
    row("only a debt without a rate left", UnratedLast, Run::Single, "10.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL", "15.02.2023|Borç|Şubat|2|500|500|||500|Nakit|TL",
         "20.01.2023|Ödenen|Ocak|1|1000||1000||0|Banka|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|0|||10|510|Gecikme Faizi|TL"},
        "1500|1000|10|510||10.04.2023");
    row("only a debt without a rate left", UnratedLast, Run::AllFlats, "10.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||0|Aidat|TL", "15.02.2023|Borç|Şubat|2|500|500|||0|Aidat|TL",
         "20.01.2023|Ödenen|Ocak|1|1000||1000||0|Banka|TL"},
        "1500|1000|0|500|TL|10.04.2023");
    // Recalc counts the 500, but takes its empty rate: 0.
    row("only a debt without a rate left", UnratedLast, Run::Recalc, "10.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "15.02.2023|Borç|Şubat|2|500|500|||500|Aidat|TL",
         "20.01.2023|Ödenen|Ocak|1|1000||1000||0|Banka|TL"},
        "1500|1000|0|500||10.04.2023");

    // The payment of 05.03 falls between the month end 28.02 and its line of
    // 10.03: the single-flat run counts it from 31.03 on (A(E)), the others
    // already for 28.02 (A(E + G)).
    row("payment in the grace days", GracePayment, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "05.03.2023|Ödenen|Mart|3|300||300||720|Banka|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|20.4|||20|740|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|14.8|||14|754|Gecikme Faizi|TL"},
        "1000|300|54|754||15.04.2023");
    row("payment in the grace days", GracePayment, Run::AllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "05.03.2023|Ödenen|Mart|3|300||300||720|Banka|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|14.4|||14|714|Gecikme Faizi|TL",
         "10.04.2023|Gecikme Faizi|Mart|3|14.68|||14|714|Gecikme Faizi|TL"},
        "1000|300|48|748|TL|15.04.2023");
    for (Run r : {Run::Recalc, Run::SecondSingle})
      row("payment in the grace days", GracePayment, r, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "05.03.2023|Ödenen|Mart|3|300||300||720|Banka|TL", "10.03.2023|Gecikme Faizi|Şubat|2|14.4|||14|734||TL",
         "10.04.2023|Gecikme Faizi|Mart|3|14.68|||14|748||TL"},
        "1000|300|48|748||15.04.2023");

    row("payment in the grace days", GracePayment, Run::SecondAllFlats, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "05.03.2023|Ödenen|Mart|3|300||300||720|Banka|TL", "10.03.2023|Gecikme Faizi|Şubat|2|14.4|||14|714||TL",
         "10.04.2023|Gecikme Faizi|Mart|3|14.68|||14|714||TL"},
        "1000|300|48|748|TL|15.04.2023");

    // The single-flat run takes the rate again at E + G: 4 % from the debt of
    // 05.02 already for January; the all-flats run keeps R(E) = 2 %.
    row("rate change in the grace days", RateChange, Run::Single, "20.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|40|||40|1540|Gecikme Faizi|TL",
         "05.02.2023|Borç|Şubat|2|500|500|||1500|Nakit|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|60|||60|1600|Gecikme Faizi|TL"},
        "1500|0|100|1600||20.03.2023");
    row("rate change in the grace days", RateChange, Run::SecondSingle, "20.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|40|||40|1540||TL",
         "05.02.2023|Borç|Şubat|2|500|500|||1500|Aidat|TL", "10.03.2023|Gecikme Faizi|Şubat|2|60|||60|1600||TL"},
        "1500|0|100|1600||20.03.2023");
    // RecalcFlatAccruals: the rate of the last debt up to E − G, 2 % then 4 %.
    row("rate change in the grace days", RateChange, Run::Recalc, "20.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1520||TL",
         "05.02.2023|Borç|Şubat|2|500|500|||1500|Aidat|TL", "10.03.2023|Gecikme Faizi|Şubat|2|60|||60|1580||TL"},
        "1500|0|80|1580||20.03.2023");
    row("rate change in the grace days", RateChange, Run::SecondAllFlats, "20.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020||TL",
         "05.02.2023|Borç|Şubat|2|500|500|||1520|Aidat|TL", "10.03.2023|Gecikme Faizi|Şubat|2|60|||60|1560||TL"},
        "1500|0|80|1580|TL|20.03.2023");
    row("rate change in the grace days", RateChange, Run::AllFlats, "20.03.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL",
         "10.02.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "05.02.2023|Borç|Şubat|2|500|500|||1520|Aidat|TL",
         "10.03.2023|Gecikme Faizi|Şubat|2|60|||60|1560|Gecikme Faizi|TL"},
        "1500|0|80|1580|TL|20.03.2023");

    // Rates are whole percents, halves to the even neighbour.
    row("rate 2.5", HalfDown, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|20|||20|1020|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|20.4|||20|1040|Gecikme Faizi|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|20.8|||20|1060|Gecikme Faizi|TL"},
        "1000|0|60|1060||15.04.2023");
    row("rate 3.5", HalfUp, Run::Single, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Nakit|TL",
         "31.01.2023|Gecikme Faizi|Ocak|1|40|||40|1040|Gecikme Faizi|TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|41.6|||40|1080|Gecikme Faizi|TL",
         "31.03.2023|Gecikme Faizi|Mart|3|43.2|||40|1120|Gecikme Faizi|TL"},
        "1000|0|120|1120||15.04.2023");
    row("rate 3.5", HalfUp, Run::Recalc, "15.04.2023",
        {"10.01.2023|Borç|Ocak|1|1000|1000|||1000|Aidat|TL", "31.01.2023|Gecikme Faizi|Ocak|1|40|||40|1040||TL",
         "28.02.2023|Gecikme Faizi|Şubat|2|41.6|||40|1080||TL", "31.03.2023|Gecikme Faizi|Mart|3|43.2|||40|1120||TL"},
        "1000|0|120|1120||15.04.2023");
  }

  void ledgerLines() {
    QFETCH(int, fixture);
    QFETCH(int, run);
    QFETCH(QString, asOf);
    QFETCH(QStringList, lines);
    QFETCH(QString, balance);
    setUp(*site, Fixture(fixture));
    site->run(Run(run), d(asOf.toLatin1().constData()));
    QCOMPARE(site->lines(7), lines);
    QCOMPARE(site->balance(7), QStringList{balance});
  }

  // An unpaid debt far back: 66 continuation month ends in the main screen
  // runs, 36 in RecalcFlatAccruals and in the second build.
  void continuationStopsAfterItsMonths_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("interestLines");
    QTest::addColumn<QString>("lastDate");
    // One month-end line (31.01.2015), then month ends from February 2015 on.
    QTest::newRow("single-flat") << int(Run::Single) << 67 << "31.07.2020";
    QTest::newRow("all-flats") << int(Run::AllFlats) << 67 << "31.07.2020";
    QTest::newRow("recalc") << int(Run::Recalc) << 37 << "31.01.2018";
    QTest::newRow("second single-flat") << int(Run::SecondSingle) << 37 << "31.01.2018";
    QTest::newRow("second all-flats") << int(Run::SecondAllFlats) << 37 << "31.01.2018";
  }
  void continuationStopsAfterItsMonths() {
    QFETCH(int, run);
    QFETCH(int, interestLines);
    QFETCH(QString, lastDate);
    site->reset(QStringLiteral("Aylık"), 1, 0);
    site->flat(7);
    site->debt(7, "15.01.2015", 100, 1);
    site->run(Run(run), d("15.01.2024"));
    const QStringList interest = site->columns(7, "ISLEMTARIHI, ISLEMTUR").filter("Gecikme Faizi");
    QCOMPARE(interest.size(), interestLines);
    QCOMPARE(interest.last(), lastDate + "|Gecikme Faizi");
  }
};

QTEST_GUILESS_MAIN(TestAccrualMonthly)
#include "test_accrual_monthly.moc"
