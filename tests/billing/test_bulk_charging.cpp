// Bulk charging: the planner and writer on a fixture of flats (active, left,
// without door number, without shares) with the figures worked out by hand,
// the cent split by largest remainders, the checks before anything is
// written, all or nothing against a database failure, this desktop's staging
// rows only, and the screens offscreen (the by-block screen after an
// all-flats dialog, "Dağıtım" replacing the staged series, a refused
// "Gönder" keeping the screen open).
//
// The site works in its own file; what another desktop would see is read
// through a second connection to it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <random>

#include "billing/bulk_charging.h"
#include "billing/unttaksit.h"
#include "billing/unttaksittt.h"
#include "billing/unttopluborc.h"
#include "core/site_selection.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "site_file.h"
#include "site_fixture.h"

using bulkcharge::Variant;

namespace {

// Dereferences the parse result without looking at it, so it is meant for literals that are real
// dates in day.month.year form, such as "15.01.2024".
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

// A flat of the fixture; empty texts and invalid numbers are stored as NULL.
struct FlatRow {
  // The flat's key. The debts refer to it as KARTID, and both the charging order and the tie rule
  // for spare cents go by it, so keep it unique within a fixture.
  int sira = 0;
  int door = 0;  // CARIKODU; 0: none
  QString block = {}, group = {}, type = {};
  QString status = QStringLiteral("NORMAL");
  // A negative number becomes NULL while 0 is stored as 0, which lets the fixture hold both kinds
  // of missing share: flat 5 has NULL and flat 6 has 0, and a land-share run charges both 0.00.
  double land = -1, area = -1;  // YAPIALANI, M2; negative: none
};
using Flats = QList<FlatRow>;

// The standard fixture. Active land shares 60 + 40 + 100 = 200 (the flat
// that left holds 50, flats 5 and 6 none); active floor areas 80 + 120 + 100
// + 0 = 300, block "B" active 80 + 120, type "Dükkan" active 80 + 100.
Flats standardFlats() {
  // Values stand in member order: key, door, block, group, type, status, land, area. Changing a
  // share, a status or a block here shifts the totals from which the expected figures below were
  // worked out.
  return {
      {1, 101, "B", "A", "Dükkan", "NORMAL", 60, 80},
      {2, 102, "B", "A", "", "NORMAL", 40, 120},
      {3, 103, "C", "A", "Dükkan", "NORMAL", 100, 100},
      {4, 104, "B", "A", "Dükkan", "AYRILDI", 50, 90},
      {5, 0, "C", "A", "", "NORMAL", -1, -1},
      {6, 106, "C", "K", "", "NORMAL", 0, 0},
  };
}
// Three active flats of equal land share, the last two in block "Y".
Flats equalShares() {
  // The area of 0 keeps these flats out of any floor-area reckoning; they serve the land-share
  // cases, where 10 of 30 gives a third that never comes out in whole cents.
  return {{1, 1, "X", "", "", "NORMAL", 10, 0}, {2, 2, "Y", "", "", "NORMAL", 10, 0},
          {3, 3, "Y", "", "", "NORMAL", 10, 0}};
}

// One test row's plan, filled by position, so the empty braces in the tables are placeholders: the
// eighth value is the M2 filter and the ninth the Arsa filter. Inserting a member in the middle
// would silently move the later values.
struct PlanRow {
  Variant variant = Variant::AllFlats;
  bool byLand = false, byArea = false;
  double amount = 0;  // the plan's amount
  QString group = {}, block = {}, type = {}, area = {}, land = {};
};

// An OTURUM value that must differ from own(); rows staged under it have to survive whatever this
// desktop sends, shows or closes.
const QString kOtherDesktop = QStringLiteral("ZZZZZZZZZZZZZZZZ:TOPLUBORC");

}  // namespace

// QFETCH carries these types through QVariant, which needs the declaration. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Flats)
Q_DECLARE_METATYPE(PlanRow)

class TestBulkCharging : public QObject, sitefile::SiteTest {
  Q_OBJECT

  int nextStaged_ = 1;

  // The OTURUM value under which the code being tested stages its rows; taken from the same
  // function, so the tests need not know its form.
  QString own() const { return bulkcharge::owner(*dm); }

  // Replaces all flats. The columns are not named after the fixture's members: the block goes into
  // GRUBU, the group into OZEL_KODU3, the type into KAYDEDEN and the status into ISLEM. SQL
  // written in a test must use the column, as in GRUBU = 'B' for block B.
  void putFlats(const Flats& flats) {
    exec("DELETE FROM KART");
    for (const FlatRow& f : flats)
      exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, OZEL_KODU3, KAYDEDEN, ISLEM, ADI, SOYADI, YAPIALANI, M2) "
           "VALUES (?, '1', ?, ?, ?, ?, ?, 'Ad', 'Soyad', ?, ?)",
           {f.sira, f.door ? QVariant(f.door) : QVariant(), f.block.isEmpty() ? QVariant() : QVariant(f.block),
            f.group.isEmpty() ? QVariant() : QVariant(f.group), f.type.isEmpty() ? QVariant() : QVariant(f.type),
            f.status, f.land < 0 ? QVariant() : QVariant(f.land), f.area < 0 ? QVariant() : QVariant(f.area)});
    // Committed at once, so that checks made through the second connection see the same flats as
    // this one.
    dm->Tr1.commitRetaining();
  }
  // Adds one staging row, by default for this desktop. The due date is the date plus ten days, so
  // 15.01.2024 falls due on 25.01.2024; an invalid date stores NULL in both columns. SIRA counts
  // on across owners, so rows of two desktops never share a key.
  void stage(const QDate& date, const QVariant& amount, const QVariant& owner = {}, const QString& note = "Aidat") {
    exec("INSERT INTO TEMPBORC (SIRA, ISLEMTAR, VADETAR, ODEMETURU, TUTAR, PARABIRIMI, ACIKLAMA, OTURUM) "
         "VALUES (?, ?, ?, '1', ?, 'TL', ?, ?)",
         {nextStaged_++, date.isValid() ? QVariant(date) : QVariant(), date.isValid() ? QVariant(date.addDays(10)) : QVariant(),
          amount, note, owner.isNull() ? QVariant(own()) : owner});
    dm->Tr1.commitRetaining();
  }
  // Overwrites every plan field that the tests vary, so nothing is left from the row before. The
  // variant is not part of it: the caller hands that to send() separately.
  void setPlan(const PlanRow& p) {
    dm->InstalmentByLandShare = p.byLand;
    dm->InstalmentByAreaShare = p.byArea;
    dm->TransferAmount = rtl::toFixed(p.amount);
    dm->InstalmentGroup = p.group;
    dm->InstalmentBlock = p.block;
    dm->InstalmentType = p.type;
    dm->InstalmentAreaFilter = p.area;
    dm->InstalmentLandFilter = p.land;
    dm->InstalmentMethod = QStringLiteral("Banka");
    dm->InstalmentCurrency = QStringLiteral("TL");
  }

  // Both counters look at committed rows only, so a run that wrote but did not commit would show
  // up as a wrong count.
  int ownStaged() { return committedCount("TEMPBORC", "OTURUM = ?", {own()}); }
  // Key 40 is the foreign debt that init() inserts; whatever a run writes comes after it.
  int newDebts() { return committedCount("BORC", "SIRA > 40"); }

  // The new debts as "flat=amount" in the order they were written.
  QString written() {
    // Reads through the module's own transaction, unlike newDebts(), so it also sees rows not yet
    // committed. Compare both where the commit matters. Amounts are printed with two decimals,
    // which makes a zero share appear as "5=0.00".
    QStringList out;
    db::Query q(dm->database, dm->Tr1, "SELECT KARTID, TUTAR FROM BORC WHERE SIRA > 40 ORDER BY SIRA");
    q.execute();
    while (q.next()) out << QStringLiteral("%1=%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble(), 0, 'f', 2);
    return out.join(u' ');
  }

 private slots:
  // The rate 2.5 belongs to the master's row. Rounded halves to even it is 2, the ORAN expected of
  // the debts, while the 7 put into the site's own copy would give a different figure.
  void initTestCase() {
    QVERIFY(openSite(QStringLiteral("Güneş Sitesi"), "FAIZORANI = 2.5"));
    // The site's own copy of its row says something else; a wrong read shows.
    exec("UPDATE KOOPERATIF SET FAIZORANI = 7");
    // Kinds 1 and 3 are "Gider" and kind 2 is "Gelir"; the pop-up test relies on exactly this mix
    // to see that kind 2 is left out.
    sitefile::putKinds(*fx_, {{"1", "Aidat", "Gider"}, {"2", "Kira", "Gelir"}, {"3", "Yakıt", "Gider"}});
  }
  // Qt Test runs this before every test function and again before every data row, so rows cannot
  // influence one another through the tables or the plan.
  void init() {
    emptyTables({"TEMPBORC", "BORC", "TAHAKKUK"});
    // Keys count over the whole table: another flat's debt.
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, TUR) VALUES (40, 99, '2024-01-01', 10, 'Borç')");
    dm->Tr1.commitRetaining();
    putFlats(standardFlats());
    setPlan({});
    // The staging table has just been emptied, so keys start at 1 again. Tests that break a row by
    // "SIRA = 1" or "SIRA = 2" count on this.
    nextStaged_ = 1;
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  // Each staging row becomes one debt per selected flat, staging row by
  // staging row, flats by key.
  void theModesChargeTheirFlats_data() {
    QTest::addColumn<Flats>("flats");
    QTest::addColumn<PlanRow>("plan");
    QTest::addColumn<QString>("expected");
    // Group A is flats 1 to 5. Equal mode passes over neither the flat that left nor the one
    // without a door, and takes 250 from the staging row; the plan's 999 must not appear.
    const QString A2 = "1=250.00 2=250.00 3=250.00 4=250.00 5=250.00";
    QTest::newRow("equal, group A: the flat that left and the one without door too")
        << standardFlats() << PlanRow{Variant::AllFlats, false, false, 999, "A"} << A2 + " " + A2;
    QTest::newRow("equal, no filter: every flat") << standardFlats() << PlanRow{Variant::AllFlats, false, false, 0}
                                                  << "1=250.00 2=250.00 3=250.00 4=250.00 5=250.00 6=250.00 "
                                                     "1=250.00 2=250.00 3=250.00 4=250.00 5=250.00 6=250.00";
    // 1,000 over a total of 200: 60 gives 300, 40 gives 200 and 100 gives 500. Flats without land
    // are still written, with 0.00, while flat 4 gets no debt at all.
    const QString land = "1=300.00 2=200.00 3=500.00 5=0.00 6=0.00";
    QTest::newRow("land 1,000 over 60/40/100; the flat that left is not charged")
        << standardFlats() << PlanRow{Variant::AllFlats, true, false, 1000} << land + " " + land;
    QTest::newRow("both boxes: land share only") << standardFlats() << PlanRow{Variant::AllFlats, true, true, 1000}
                                                 << land + " " + land;
    // The filter narrows who is charged, not what the shares are measured against: flat 2 pays
    // 1,000 * 40 / 200 = 200, not the whole 1,000.
    QTest::newRow("land, filter Arsa 40") << standardFlats() << PlanRow{Variant::AllFlats, true, false, 1000, {}, {}, {}, {}, "40"}
                                          << "2=200.00 2=200.00";
    // 50,000 cents over 80/120/100/0 of 300: 13,333.33, 20,000, 16,666.67:
    // the cent left goes to flat 3; block B's flats take 133.33 and 200.
    QTest::newRow("area over all flats, block B: less than the amount")
        << standardFlats() << PlanRow{Variant::AllFlats, false, true, 500, {}, "B"}
        << "1=133.33 2=200.00 1=133.33 2=200.00";
    // Here the block is the whole: the total is 80 + 120 = 200, so flat 1 takes 500 * 80 / 200 =
    // 200 and the two debts add up to the amount, unlike the all-flats row before.
    QTest::newRow("area by block B: 80 and 120 of 500")
        << standardFlats() << PlanRow{Variant::ByBlock, false, true, 500, {}, "B"} << "1=200.00 2=300.00 1=200.00 2=300.00";
    QTest::newRow("by block ignores the land box and filters of an earlier dialog")
        << standardFlats() << PlanRow{Variant::ByBlock, true, true, 500, {}, "B", {}, "5", "999"}
        << "1=200.00 2=300.00 1=200.00 2=300.00";
    // Type "Dükkan" also covers flat 4, whose 90 would enlarge the total had it not left. With 80
    // + 100 = 180, flat 1 takes 900 * 80 / 180 = 400.
    QTest::newRow("area by type Dükkan: 80 and 100 of 900")
        << standardFlats() << PlanRow{Variant::ByType, false, true, 900, {}, {}, "Dükkan"}
        << "1=400.00 3=500.00 1=400.00 3=500.00";
    QTest::newRow("three equal shares of 1,000: the cent to the lowest key")
        << equalShares() << PlanRow{Variant::AllFlats, true, false, 1000}
        << "1=333.34 2=333.33 3=333.33 1=333.34 2=333.33 3=333.33";
    // The split is made over all three flats before the selection, so flat 1 holds the spare cent
    // although it is not charged, and the selected two come to 666.66.
    QTest::newRow("three equal shares, the last two selected")
        << equalShares() << PlanRow{Variant::AllFlats, true, false, 1000, {}, "Y"} << "2=333.33 3=333.33 2=333.33 3=333.33";
    // 2.5 cents become 2. Each third of that rounds down to 0, and the two cents left go to the
    // lowest keys, 1 and 2.
    QTest::newRow("an amount below the cent rounds halves to even") << equalShares()
                                                                    << PlanRow{Variant::AllFlats, true, false, 0.025}
                                                                    << "1=0.01 2=0.01 3=0.00 1=0.01 2=0.01 3=0.00";
  }
  void theModesChargeTheirFlats() {
    QFETCH(Flats, flats);
    QFETCH(PlanRow, plan);
    QFETCH(QString, expected);
    putFlats(flats);
    // Two rows of this desktop, so each expected list holds its flats twice, and a third row of
    // another desktop whose 777 must neither be charged nor deleted.
    stage(day("15.01.2024"), 250.0);
    stage(day("15.02.2024"), 250.0);
    stage(day("15.03.2024"), 777.0, kOtherDesktop);
    setPlan(plan);
    const bulkcharge::Outcome out = bulkcharge::send(*dm, plan.variant);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(written(), expected);
    QCOMPARE(out.debts, int(expected.split(u' ').size()));
    QCOMPARE(newDebts(), out.debts);
    // Own staging rows gone, the other desktop's kept; no ledger rebuilt.
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(committedCount("TEMPBORC", "OTURUM = ?", {kOtherDesktop}), 1);
    QCOMPARE(committedCount("TAHAKKUK"), 0);
    // Every debt carries the master's rate 2.5 rounded halves to even.
    QCOMPARE(committedCount("BORC", "SIRA > 40 AND ORAN <> 2"), 0);
  }

  void theColumnsOfADebt_data() {
    QTest::addColumn<bool>("byLand");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("method");
    QTest::newRow("equal mode: the staging amount, the plan's method") << false << 250.0 << "Banka";
    QTest::newRow("land share: the flat's part, cash") << true << 300.0 << "Nakit";
  }
  // The plan's amount is 1,000 in both rows. Equal mode must still charge the staged 250, while
  // land share charges flat 1 with 1,000 * 60 / 200 = 300.
  void theColumnsOfADebt() {
    QFETCH(bool, byLand);
    QFETCH(double, amount);
    QFETCH(QString, method);
    // The two long texts test the widths: the description of 100 letters must arrive whole,
    // whereas the payment kind of 30 letters is cut to 20 in the debt.
    stage(day("15.01.2024"), 250.0, {}, QString(100, QChar(u'ş')));
    exec("UPDATE TEMPBORC SET ODEMETURU = ?", {QString(30, QChar(u'k'))});
    dm->Tr1.commitRetaining();
    PlanRow p{Variant::AllFlats, byLand, false, 1000};
    setPlan(p);
    // The staging row says TL, so a euro sign in the debt shows that the currency comes from the
    // plan.
    dm->InstalmentCurrency = QStringLiteral("€");
    QVERIFY(bulkcharge::send(*dm, Variant::AllFlats).done);
    const QVariantMap d = rowOf("SELECT * FROM BORC WHERE KARTID = 1 AND SIRA > 40");
    QCOMPARE(d.value("SIRA").toInt(), 41);  // the largest key + 1, then counted on
    // The highest key equals 40 plus the number of debts, so the run numbers them without gaps.
    QCOMPARE(committed("SELECT MAX(SIRA) FROM BORC").toInt(), 40 + newDebts());
    QCOMPARE(d.value("TUTAR").toDouble(), amount);
    QCOMPARE(d.value("FIYATI").toDouble(), amount);
    QCOMPARE(d.value("ISLEMTUR").toString(), method);
    QCOMPARE(d.value("TUR").toString(), QStringLiteral("Borç"));
    QCOMPARE(d.value("PARABIRIMI").toString(), QStringLiteral("€"));
    QCOMPARE(d.value("ORAN").toDouble(), 2.0);
    QCOMPARE(d.value("ISLEMTAR").toDate(), day("15.01.2024"));
    QCOMPARE(d.value("VADETAR").toDate(), day("25.01.2024"));
    QCOMPARE(d.value("ACIKLAMA").toString(), QString(100, QChar(u'ş')));
    QCOMPARE(d.value("ODEMETURU").toString(), QString(20, QChar(u'k')));
    QVERIFY(d.value("KULLANICI").isNull());
  }

  // Checked before anything is written: the message, no debt, the staging
  // rows kept; after the fix one run writes each debt once.
  void aRefusedRunWritesNothing_data() {
    QTest::addColumn<PlanRow>("plan");
    QTest::addColumn<QString>("breakSql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fixSql");
    // Debts written after the repair, over two staging rows: 10 is five active flats twice, 4 is
    // two active flats of block B twice, and 12 is six flats twice in equal mode.
    QTest::addColumn<int>("debts");
    QTest::newRow("land total zero") << PlanRow{Variant::AllFlats, true, false, 1000} << "UPDATE KART SET YAPIALANI = NULL"
                                     << bulkcharge::zeroLandTotalMessage() << "UPDATE KART SET YAPIALANI = 10" << 10;
    QTest::newRow("block without floor area")
        << PlanRow{Variant::ByBlock, false, true, 500, {}, "B"} << "UPDATE KART SET M2 = 0 WHERE GRUBU = 'B'"
        << bulkcharge::zeroAreaTotalMessage() << "UPDATE KART SET M2 = 50 WHERE GRUBU = 'B'" << 4;
    QTest::newRow("staging row without a date") << PlanRow{} << "UPDATE TEMPBORC SET ISLEMTAR = NULL WHERE SIRA = 2"
                                                << "İşlem tarihi" << "UPDATE TEMPBORC SET ISLEMTAR = '2024-02-15'" << 12;
    QTest::newRow("equal-mode row without an amount") << PlanRow{} << "UPDATE TEMPBORC SET TUTAR = NULL WHERE SIRA = 1"
                                                     << "Tutarı" << "UPDATE TEMPBORC SET TUTAR = 100" << 12;
    QTest::newRow("M2 filter not a number") << PlanRow{Variant::AllFlats, false, false, 0, {}, {}, {}, "80a"} << ""
                                            << "M2: \"80a\"" << "" << 0;
    // The last character is a capital letter O, not a zero, so the text looks like 60 but is no
    // number.
    QTest::newRow("Arsa filter not a number") << PlanRow{Variant::AllFlats, true, false, 100, {}, {}, {}, {}, "6O"} << ""
                                              << "Arsa: \"6O\"" << "" << 0;
  }
  void aRefusedRunWritesNothing() {
    QFETCH(PlanRow, plan);
    QFETCH(QString, breakSql);
    QFETCH(QString, message);
    QFETCH(QString, fixSql);
    QFETCH(int, debts);
    stage(day("15.01.2024"), 250.0);
    stage(day("15.02.2024"), 250.0);
    if (!breakSql.isEmpty()) exec(breakSql);
    dm->Tr1.commitRetaining();
    setPlan(plan);
    const bulkcharge::Outcome refused = bulkcharge::send(*dm, plan.variant);
    QVERIFY(!refused.done);
    QVERIFY2(refused.error.contains(message), qPrintable(refused.error));
    QCOMPARE(newDebts(), 0);
    QCOMPARE(ownStaged(), 2);
    // The filter rows stop here: their error sits in the plan, not in the database, so there is no
    // SQL to repair it and their debt count is not used.
    if (fixSql.isEmpty()) return;
    exec(fixSql);
    dm->Tr1.commitRetaining();
    const bulkcharge::Outcome out = bulkcharge::send(*dm, plan.variant);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(newDebts(), debts);
    // Two staging rows give flat 1 two debts; more would mean that the refused run had left
    // something behind.
    QCOMPARE(committedCount("BORC", "SIRA > 40 AND KARTID = 1"), 2);
    QCOMPARE(ownStaged(), 0);
  }

  // A database error on one flat midway leaves no debt and the rows in place.
  void aDatabaseFailureWritesNothing() {
    stage(day("15.01.2024"), 250.0);
    stage(day("15.02.2024"), 250.0);
    exec("CREATE EXCEPTION BULK_TEST_FAILURE 'flat 3 refused'");
    // The trigger lets the first staging row through and fails at flat 3 of the second, so in key
    // order eight debts precede the failure and have to be undone.
    exec("CREATE TRIGGER BULK_TEST_FAIL FOR BORC BEFORE INSERT AS BEGIN "
         "IF (NEW.KARTID = 3 AND NEW.ISLEMTAR = '2024-02-15') THEN EXCEPTION BULK_TEST_FAILURE; END");
    dm->Tr1.commitRetaining();
    const bulkcharge::Outcome out = bulkcharge::send(*dm, Variant::AllFlats);
    // Dropped before the checks, because a failing check leaves the function at once and the
    // trigger would then break later tests. The trigger goes first since it depends on the
    // exception.
    exec("DROP TRIGGER BULK_TEST_FAIL");
    exec("DROP EXCEPTION BULK_TEST_FAILURE");
    dm->Tr1.commitRetaining();
    QVERIFY(!out.done);
    QVERIFY2(out.error.contains("flat 3 refused"), qPrintable(out.error));
    QCOMPARE(out.debts, 0);
    QCOMPARE(newDebts(), 0);
    QCOMPARE(ownStaged(), 2);
    // After the failure the run goes through once.
    QVERIFY(bulkcharge::send(*dm, Variant::AllFlats).done);
    QCOMPARE(newDebts(), 12);
  }

  // Having nothing to send counts as done, not as an error, and the other desktop's row is not
  // taken for one's own.
  void nothingStagedWritesNothing() {
    stage(day("15.01.2024"), 250.0, kOtherDesktop);
    const bulkcharge::Outcome out = bulkcharge::send(*dm, Variant::AllFlats);
    QVERIFY(out.done);
    QCOMPARE(newDebts(), 0);
    QCOMPARE(committedCount("TEMPBORC"), 1);
  }

  // Parts are rounded down first, then the cents left go to the largest remainders. With 11 cents
  // over 3, 3 and 1 the exact parts are 4.71, 4.71 and 1.57, so 4, 4 and 1 are given and the two
  // cents left make it 5, 5 and 1.
  void centsGoToTheLargestRemainders_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QList<double>>("shares");
    QTest::addColumn<QList<qint64>>("keys");
    QTest::addColumn<QList<qint64>>("parts");
    QTest::newRow("exact") << qint64(100000) << QList<double>{60, 40, 100} << QList<qint64>{1, 2, 3}
                           << QList<qint64>{30000, 20000, 50000};
    // Key 3 stands in the middle and takes the spare cent there: parts come back in the order of
    // the input, not sorted by key.
    QTest::newRow("tie to the lower key, whatever the order") << qint64(100000) << QList<double>{1, 1, 1}
                                                              << QList<qint64>{7, 3, 5} << QList<qint64>{33333, 33334, 33333};
    // 10 over 3/3/1 of 7: 4.29, 4.29, 1.43 -> 4, 4, 1 and one left for a 0.29 tie: key 2.
    QTest::newRow("two left over") << qint64(11) << QList<double>{3, 3, 1} << QList<qint64>{9, 2, 4}
                                   << QList<qint64>{5, 5, 1};
    // 1,001 over two equal shares is 500.5 each. The spare cent goes to key 2, not to the lower
    // key 1, whose zero share leaves no remainder.
    QTest::newRow("a flat without share takes nothing") << qint64(1001) << QList<double>{0, 1, 1} << QList<qint64>{1, 2, 3}
                                                        << QList<qint64>{0, 501, 500};
    QTest::newRow("a negative amount mirrors") << qint64(-100000) << QList<double>{1, 1, 1} << QList<qint64>{1, 2, 3}
                                               << QList<qint64>{-33334, -33333, -33333};
  }
  void centsGoToTheLargestRemainders() {
    QFETCH(qint64, cents);
    QFETCH(QList<double>, shares);
    QFETCH(QList<qint64>, keys);
    QFETCH(QList<qint64>, parts);
    std::vector<bulkcharge::Counted> flats;
    for (int i = 0; i < shares.size(); ++i) flats.push_back({keys[i], shares[i]});
    const std::vector<qint64> got = bulkcharge::splitCents(cents, flats);
    QCOMPARE(QList<qint64>(got.begin(), got.end()), parts);
  }

  // 2,000 flats of random land shares: the debts add up to the amount to the
  // cent, and each is its exact share rounded down or up by one cent.
  void randomSharesAddUpToTheAmount() {
    // The seed is fixed and the standard lays down this generator's sequence, so a failure can be
    // repeated with the same shares.
    std::mt19937 draw(20240115);
    std::vector<bulkcharge::Counted> counted;
    std::vector<qint64> selected;
    double total = 0;
    for (int i = 0; i < 2000; ++i) {
      // Shares run from 0.01 to 1000.00, so no flat in this run is without one.
      const double share = double(draw() % 100000) / 100.0 + 0.01;
      counted.push_back({i + 1, share});
      selected.push_back(i + 1);
      total += share;
    }
    bulkcharge::Plan p;
    p.byLand = true;
    p.amount = rtl::toFixed(987654.32);
    // The staged row carries no amount. That is accepted here because in land share the money
    // comes from the plan; equal mode refuses such a row.
    const bulkcharge::Planned planned = bulkcharge::planDebts({{day("15.01.2024"), {}, "1", "x", {}}}, p, selected, counted);
    QVERIFY(planned.error.isEmpty());
    QCOMPARE(planned.debts.size(), size_t(2000));
    qint64 sum = 0;
    for (size_t i = 0; i < planned.debts.size(); ++i) {
      // Rounded, not truncated, since a cent amount held as a double may lie slightly below its
      // true value; the next check then shows that nothing finer than a cent was lost.
      const qint64 c = qint64(std::llround(planned.debts[i].amount * 100));
      QCOMPARE(double(c) / 100.0, planned.debts[i].amount);  // whole cents
      const double exact = 98765432.0 * counted[i].share / total;
      // The range starts one cent below the rounded-down share because the total is itself a sum
      // of doubles, and the exact value computed here can end up just across a cent boundary.
      QVERIFY(c >= qint64(std::floor(exact)) - 1 && c <= qint64(std::floor(exact)) + 1);
      sum += c;
    }
    QCOMPARE(sum, qint64(98765432));
  }

  void theModeComesFromTheFlags_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("byLand");
    QTest::addColumn<bool>("byArea");
    QTest::addColumn<int>("mode");
    QTest::newRow("neither") << int(Variant::AllFlats) << false << false << int(bulkcharge::Mode::Equal);
    QTest::newRow("land") << int(Variant::AllFlats) << true << false << int(bulkcharge::Mode::LandShare);
    QTest::newRow("area") << int(Variant::AllFlats) << false << true << int(bulkcharge::Mode::AreaShare);
    QTest::newRow("both") << int(Variant::AllFlats) << true << true << int(bulkcharge::Mode::LandShare);
    // Only the area box counts for the by-block and by-type variants, so a land box left ticked
    // falls back to equal mode, not to land share.
    QTest::newRow("by block, land left ticked") << int(Variant::ByBlock) << true << false << int(bulkcharge::Mode::Equal);
    QTest::newRow("by type, both") << int(Variant::ByType) << true << true << int(bulkcharge::Mode::AreaShare);
  }
  void theModeComesFromTheFlags() {
    QFETCH(int, variant);
    QFETCH(bool, byLand);
    QFETCH(bool, byArea);
    QFETCH(int, mode);
    dm->InstalmentByLandShare = byLand;
    dm->InstalmentByAreaShare = byArea;
    QCOMPARE(int(bulkcharge::modeOf(bulkcharge::planOf(*dm, Variant(variant)))), mode);
  }

  // The screens, offscreen.

  void byBlockScreenAfterAnAllFlatsDialogChargesByFloorArea() {
    // An all-flats series with the land box ticked and an "Arsa" filter...
    {
      Tfrmtopluborclanma screen;
      screen.show();
      // The reply must be registered before the button is clicked: the dialog is modal, and the
      // click returns only once it has been answered.
      script_->onModal([](QDialog& dialog) {
        auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
        if (!t) return int(QDialog::Rejected);
        QTest::keyClicks(t->startDateEdit(), "15.01.2024");
        t->countSpin()->setValue(2);
        QTest::keyClicks(t->amountEdit(), "1000");
        QTest::keyClicks(t->landEdit(), "60");
        t->landShareBox()->setChecked(true);
        t->distributeButton()->click();
        return t->result();
      });
      screen.distributionButton()->click();
      QCOMPARE(ownStaged(), 2);
      // The share flags are staged as text: APAYI follows the land box, and MPAYI stays empty when
      // the area box is not ticked.
      QCOMPARE(committed("SELECT MAX(APAYI) FROM TEMPBORC").toString(), QStringLiteral("True"));
      QCOMPARE(committed("SELECT MAX(MPAYI) FROM TEMPBORC").toString(), QString());
      // Each instalment holds the full monthly amount, not a flat's part; 2 * 1,000 = 2,000. The
      // division among flats happens only on sending.
      QCOMPARE(committed("SELECT SUM(TUTAR) FROM TEMPBORC").toDouble(), 2000.0);
      QCOMPARE(screen.grid()->gridModel()->sum("TUTAR"), 2000.0);
      screen.close();
    }
    QCOMPARE(ownStaged(), 0);  // closing empties the staging rows
    // The flag outlives the closed screen. This is the condition for the second half, which would
    // prove nothing if the flag had been cleared.
    QVERIFY(dm->InstalmentByLandShare);
    // ...then the by-block screen: block "B", 500 a month.
    Tfrmtopluborclanmablok screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral("Toplu Aidat Borçlandırma"));
    screen.show();
    script_->onModal([](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksittt*>(&dialog);
      if (!t) return int(QDialog::Rejected);
      QTest::keyClicks(t->startDateEdit(), "15.01.2024");
      t->countSpin()->setValue(2);
      QTest::keyClicks(t->amountEdit(), "500");
      t->blockBox()->setEditText("B");
      QTest::keyClicks(t->paymentKindEdit(), "3");
      t->descriptionEdit()->setText("Çatı onarımı");
      t->distributeButton()->click();
      return t->result();
    });
    screen.distributionButton()->click();
    QCOMPARE(screen.table().rowCount(), 2);
    QCOMPARE(committed("SELECT MAX(APAYI) FROM TEMPBORC").toString(), QStringLiteral("False"));
    QCOMPARE(committed("SELECT MAX(BLOK) FROM TEMPBORC").toString(), QStringLiteral("B"));
    screen.sendButton()->click();
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('|')));
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    // 500 over the 80 and 120 of block B gives 200 and 300. Land share, had the old flag been
    // followed, would have given 300 and 200.
    QCOMPARE(written(), QStringLiteral("1=200.00 2=300.00 1=200.00 2=300.00"));
    // Keys 41 and 42 are January's debts of flats 1 and 2, so 43 is flat 1 in February.
    const QVariantMap d = rowOf("SELECT * FROM BORC WHERE SIRA = 43");
    QCOMPARE(d.value("ISLEMTAR").toDate(), day("15.02.2024"));
    QCOMPARE(d.value("ODEMETURU").toString(), QStringLiteral("3"));
    QCOMPARE(d.value("ACIKLAMA").toString(), QStringLiteral("Çatı onarımı"));
    QCOMPARE(ownStaged(), 0);
  }

  void showAndDistributionTouchOnlyOwnRows() {
    stage(day("15.01.2024"), 250.0);                 // left by an earlier screen of this desktop
    stage(day("15.01.2024"), 111.0, kOtherDesktop);  // another desktop's
    Tfrmtopluborclanma screen;
    // Showing the screen clears this desktop's staging rows; the leftover 250 must not reach the
    // grid or a later "Gönder".
    screen.show();
    QCOMPARE(screen.table().rowCount(), 0);
    QCOMPARE(ownStaged(), 0);
    // "Kapat" leaves nothing staged, so "Gönder" writes nothing and closes.
    script_->onModal([](QDialog& dialog) {
      if (auto* t = qobject_cast<Tfrmtaksit*>(&dialog)) t->closeButton()->click();
      return dialog.result();
    });
    screen.distributionButton()->click();
    QCOMPARE(ownStaged(), 0);
    screen.sendButton()->click();
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    QCOMPARE(newDebts(), 0);
    QCOMPARE(committedCount("TEMPBORC", "OTURUM = ? AND TUTAR = 111", {kOtherDesktop}), 1);
  }

  void aRefusedSendKeepsTheScreenOpen() {
    Tfrmtopluborclanma screen;
    screen.show();
    // Staged after show(), which would have deleted it, and followed by a refresh because the row
    // was inserted past the open table.
    stage(day("15.01.2024"), 250.0);
    screen.table().refresh();
    exec("UPDATE KART SET YAPIALANI = 0");
    dm->Tr1.commitRetaining();
    // Sets on the module what the distribution dialog would have left there, so the refusal can be
    // tested without opening the dialog.
    dm->InstalmentByLandShare = true;
    dm->TransferAmount = rtl::toFixed(1000);
    screen.sendButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{bulkcharge::zeroLandTotalMessage()});
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.table().rowCount(), 1);
    QCOMPARE(ownStaged(), 1);
    QCOMPARE(newDebts(), 0);
  }

  void theKindPopUpOffersExpenseKinds() {
    QStringList codes;
    for (const ui::LookupRow& r : Tfrmtopluborclanma::expenseKinds().rows()) codes << r.key.toString();
    QCOMPARE(codes, (QStringList{"1", "3"}));
    stage(day("15.01.2024"), 250.0);
    Tfrmtopluborclanma screen;
    // The row staged before the screen opens is gone; stage one after.
    screen.show();
    stage(day("15.01.2024"), 250.0);
    screen.table().refresh();
    // The double click and "Kaydet" act on the current row, so the table has to stand on one
    // first.
    screen.table().first();
    screen.dxturDblClick("3");
    screen.RzToolButton5Click();  // "Kaydet", committed at once
    // Read as committed, so the check fails if saving only posts the row without committing it.
    QCOMPARE(committed("SELECT ODEMETURU FROM TEMPBORC WHERE OTURUM = ?", {own()}).toString(), QStringLiteral("3"));
  }
};

QTEST_MAIN(TestBulkCharging)
#include "test_bulk_charging.moc"
