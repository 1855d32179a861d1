// Instalment series: the 30-day-month date stepping, case by case, and the
// series as one unit of work (all rows or none), read through a second
// connection that sees only what Tr1 has committed.

#include <QtTest>
#include <stdexcept>

#include "billing/instalment_plan.h"
#include "platform/db/error.h"
#include "dm_fixture.h"

namespace {
// Text that does not fit dd.MM.yyyy gives a null date rather than an error, so a mistyped row
// shows up as a failed comparison.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }
}  // namespace

class TestInstalmentPlan : public QObject {
  Q_OBJECT
 private slots:
  // A month counts 30 days. Months and days are added first, a day above 30 moves into the next
  // month less 30, and a day the target month lacks falls back to its last one.
  void step_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("one month") << d("15.01.2024") << 1 << 0 << d("15.02.2024");
    QTest::newRow("into March") << d("15.02.2024") << 1 << 0 << d("15.03.2024");
    QTest::newRow("year end") << d("15.12.2024") << 1 << 0 << d("15.01.2025");
    // One month on from 31 January is day 31 of February; 31 - 30 = 1 carries into March, giving
    // 01.03.
    QTest::newRow("31st carries a day") << d("31.01.2024") << 1 << 0 << d("01.03.2024");
    QTest::newRow("from 01.03 on") << d("01.03.2024") << 1 << 0 << d("01.04.2024");
    // Day 30 is still inside the month, so it does not carry; only 31 and above do.
    QTest::newRow("30th into December") << d("30.11.2024") << 1 << 0 << d("30.12.2024");
    QTest::newRow("30th into November") << d("30.10.2024") << 1 << 0 << d("30.11.2024");
    QTest::newRow("30th December into January") << d("30.12.2024") << 1 << 0 << d("30.01.2025");
    QTest::newRow("29 February of a leap year") << d("29.01.2024") << 1 << 0 << d("29.02.2024");
    // Day 30 does not carry, but February 2025 ends at 28, so the date is cut back to 28.02 and
    // does not run into March.
    QTest::newRow("30 February is its last day") << d("30.01.2025") << 1 << 0 << d("28.02.2025");
    QTest::newRow("30 February of a leap year") << d("30.01.2024") << 1 << 0 << d("29.02.2024");
    QTest::newRow("29 February of a common year") << d("29.01.2025") << 1 << 0 << d("28.02.2025");
    QTest::newRow("15 days") << d("01.01.2024") << 0 << 15 << d("16.01.2024");
    // 16 + 15 = 31, one more than 30, hence 1 February, although January has a 31st.
    QTest::newRow("15 days over 30") << d("16.01.2024") << 0 << 15 << d("01.02.2024");
    // 20 + 15 = 35 leaves day 5 of a thirteenth month, which becomes January of the next year.
    QTest::newRow("day steps over the year end") << d("20.12.2024") << 0 << 15 << d("05.01.2025");
    QTest::newRow("no step") << d("17.05.2024") << 0 << 0 << d("17.05.2024");
    QTest::newRow("three months") << d("10.11.2024") << 3 << 0 << d("10.02.2025");
    QTest::newRow("twelve months") << d("10.03.2024") << 12 << 0 << d("10.03.2025");
    // Both steps apply together: 25 June becomes day 35 of July, and 35 - 30 = 5 carries into
    // August.
    QTest::newRow("month and days") << d("25.06.2024") << 1 << 10 << d("05.08.2024");
  }
  void step() {
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(int, days);
    QFETCH(QDate, expected);
    QCOMPARE(StepInstalmentDate(from, months, days), expected);
  }

  void dates_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<QDate>>("expected");
    QTest::newRow("three monthly") << d("15.01.2024") << 3 << 1 << 0
                                   << QList<QDate>{d("15.01.2024"), d("15.02.2024"), d("15.03.2024")};
    // The carry of the 31st moves the rest of the series to the 1st, and no instalment falls in
    // February.
    QTest::newRow("from the 31st") << d("31.01.2024") << 3 << 1 << 0
                                   << QList<QDate>{d("31.01.2024"), d("01.03.2024"), d("01.04.2024")};
    QTest::newRow("half months") << d("01.01.2024") << 3 << 0 << 15
                                 << QList<QDate>{d("01.01.2024"), d("16.01.2024"), d("01.02.2024")};
    // Without a step the same date repeats; the count decides the length and equal dates are not
    // merged.
    QTest::newRow("no step") << d("05.05.2024") << 2 << 0 << 0 << QList<QDate>{d("05.05.2024"), d("05.05.2024")};
    // The first date belongs to the series only when the count is at least 1; zero and negative
    // counts give an empty list.
    QTest::newRow("count 0") << d("05.05.2024") << 0 << 1 << 0 << QList<QDate>{};
    QTest::newRow("negative count") << d("05.05.2024") << -2 << 1 << 0 << QList<QDate>{};
  }
  void dates() {
    QFETCH(QDate, first);
    QFETCH(int, count);
    QFETCH(int, months);
    QFETCH(int, days);
    QFETCH(QList<QDate>, expected);
    QCOMPARE(instalmentDates(first, count, months, days), expected);
  }

  void clearingLeavesNoSeries() {
    DmFixture f;
    Tdm& m = *f.module;
    // Fills the plan first, so that the checks below show the clearing and not just the initial
    // state.
    m.ReportKind = 5;
    m.InstalmentFirstDate = m.InstalmentStartDate = d("01.01.2024");
    m.InstalmentMonthStep = 1;
    m.InstalmentDayStep = 2;
    m.SelectedBankNo = "B1";
    m.InstalmentDescription = "x";
    clearInstalmentPlan(m);
    QCOMPARE(m.ReportKind, 0);
    QVERIFY(m.InstalmentFirstDate.isNull());
    QVERIFY(m.InstalmentStartDate.isNull());
    QCOMPARE(m.InstalmentMonthStep + m.InstalmentDayStep, 0);
    QVERIFY(m.SelectedBankNo.isEmpty() && m.InstalmentDescription.isEmpty());
    int calls = 0;
    // After clearing, the first date is null as well, yet with a count of 0 the call returns 0
    // rows without running the callback.
    QCOMPARE(writeInstalmentSeries(m, m.Tr1, [&](const QDate&) { ++calls; }), 0);
    QCOMPARE(calls, 0);
  }

  void aSeriesWithoutFirstDateIsRefused() {
    DmFixture f;
    f.module->ReportKind = 2;
    // A count of 2 with a null first date yields an error text; an empty text means that the plan
    // can be used.
    QVERIFY(!instalmentPlanError(*f.module).isEmpty());
    f.module->InstalmentFirstDate = d("01.01.2024");
    QVERIFY(instalmentPlanError(*f.module).isEmpty());
  }

  // The series as one unit: twelve rows committed together, or none of them
  // when a row fails (here the database refuses a statement of the ninth).
  void series_data() {
    QTest::addColumn<int>("failAt");  // 0: no failure
    QTest::addColumn<int>("expectedRows");
    QTest::newRow("all twelve") << 0 << 12;
    QTest::newRow("fails at the ninth") << 9 << 0;
    QTest::newRow("fails at the first") << 1 << 0;
  }
  void series() {
    QFETCH(int, failAt);
    QFETCH(int, expectedRows);
    DmFixture f;
    Tdm& m = *f.module;
    f.exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    // Committed before the series starts, so a rollback of the series cannot take this row along.
    m.Tr1.commitRetaining();
    m.ReportKind = 12;
    m.InstalmentFirstDate = d("31.01.2024");
    m.InstalmentMonthStep = 1;
    int n = 0;
    QList<QDate> seen;
    // Called once per instalment. It captures n and seen by reference, so the calls can still be
    // checked after the series has thrown.
    auto write = [&](const QDate& date) {
      ++n;
      // The running date must already be set when the callback is entered. A failing QCOMPARE
      // leaves only this lambda, not the test slot.
      QCOMPARE(m.InstalmentRunningDate, date);
      seen.append(date);
      // Key 1 belongs to the row inserted above, so the series uses 2 to 13.
      const int key = n + 1;
      f.exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD, ACIKLAMA) VALUES (?, ?, ?)",
             {key, QStringLiteral("R%1").arg(n), date.toString("dd.MM.yyyy")});
      // n starts at 1, so a failAt of 0 does not match and the series runs through. Otherwise the
      // server cannot convert 'x' to a number and the query throws db::DbError out of the
      // callback.
      if (n == failAt) {
        // The row is written; the failure after it is the database's own.
        db::Query::scalar(m.database, m.Tr1, "SELECT CAST('x' AS INTEGER) FROM RDB$DATABASE");
      }
    };
    if (failAt) {
      // The error must reach the caller and stop the series at once: with failAt 9 the callback
      // has run nine times, not twelve.
      QVERIFY_THROWS_EXCEPTION(db::DbError, writeInstalmentSeries(m, m.Tr1, write));
      QCOMPARE(n, failAt);
    } else {
      QCOMPARE(writeInstalmentSeries(m, m.Tr1, write), 12);
      QCOMPARE(seen.first(), d("31.01.2024"));
      QCOMPARE(seen.at(1), d("01.03.2024"));
      // The second date is 01.03.2024, and ten more monthly steps lead to 01.01.2025 as the
      // twelfth.
      QCOMPARE(seen.last(), d("01.01.2025"));
    }
    // The row that was there before the series stays in every case.
    QCOMPARE(f.committedCount("GRUPTANIM"), expectedRows + 1);
    QCOMPARE(f.committedCount("GRUPTANIM", "SIRA = 1"), 1);
    // Tr1 goes on working after a rolled-back series.
    f.exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (99, 'Z')");
    // The count below is read through a second connection, which sees the new row only after this
    // commit.
    m.Tr1.commitRetaining();
    QCOMPARE(f.committedCount("GRUPTANIM", "SIRA = 99"), 1);
  }
};

QTEST_MAIN(TestInstalmentPlan)
#include "test_instalment_plan.moc"
