// The meter debt "Sayaç Girişi": the charge cases worked out by hand, each
// written as a real debt row (the reading screen's rule with the site's
// surcharge and FIYATI u, the quick entry's rule with rounded indexes, no
// surcharge and FIYATI empty); the columns of the row, with the interest
// rate from the master file's row of the site; the look-up by flat, date and
// meter kind for one-off and bulk writers; both ways of counting keys; and
// that the writer leaves the commit to its caller.
//
// The site works in its own file, whose own KOOPERATIF row holds other
// terms; what another desktop would see is read through a second connection.

#include <QtTest>
#include <cmath>
#include <limits>

#include "billing/meter_charge.h"
#include "core/site_selection.h"
#include "platform/rtl/rtl.h"
#include "site_file.h"
#include "site_fixture.h"

using metercharge::DebtRule;
using metercharge::DebtWriter;
using Keys = metercharge::DebtWriter::Keys;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
std::optional<double> opt(double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); }

const QString kWater = QStringLiteral("30");
const QString kPower = QStringLiteral("31");

enum Rule { Saved, Distributed };

}  // namespace

class TestMeterCharge : public QObject, sitefile::SiteTest {
  Q_OBJECT

  void setMasterTerms(const QVariant& rate, const QVariant& surcharge) {
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET FAIZORANI = ?, INDIRIM = ? WHERE BLGLKODU = ?",
                    {rate, surcharge, double(siteCode_)});
    dm->Tr1.commitRetaining();
  }
  QVariantMap debt(qint64 key) { return rowOf("SELECT * FROM BORC WHERE SIRA = ?", {key}); }
  int meterDebts() {
    return db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'")
        .toInt();
  }
  static metercharge::MeterReading reading(qint64 flat, const QDate& date, const QString& kind, double first = 1,
                                           double last = 2, double price = 1) {
    metercharge::MeterReading r;
    r.flat = flat;
    r.date = date;
    r.kind = kind;
    r.indexes.first = first;
    r.indexes.last = last;
    r.indexes.price = price;
    return r;
  }

 private slots:
  void initTestCase() {
    QVERIFY(openSite(QStringLiteral("Çamlık Sitesi")));
    // The site file's own site rows (another site's first, then this one's)
    // say something else; a wrong read shows.
    exec("DELETE FROM KOOPERATIF");
    exec("INSERT INTO KOOPERATIF (BLGLKODU, FAIZORANI, INDIRIM) VALUES (?, 7, 50)", {double(siteCode_ - 1)});
    exec("INSERT INTO KOOPERATIF (BLGLKODU, FAIZORANI, INDIRIM) VALUES (?, 7, 50)", {double(siteCode_)});
    dm->Tr1.commitRetaining();
  }
  void init() {
    setMasterTerms(2.5, QVariant());
    exec("DELETE FROM BORC");
    // Keys count over every row of the table, whatever it is.
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA) VALUES (50, 77, '2020-01-01', 1, 'Aidat')");
    dm->Tr1.commitRetaining();
  }
  void cleanupTestCase() { fx_.reset(); }

  // ---- the charge ------------------------------------------------------------

  void chargeCases_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QVariant>("surcharge");  // the site's INDIRIM
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("secondFirst");
    QTest::addColumn<double>("secondLast");
    QTest::addColumn<double>("secondPrice");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("basePrice");  // FIYATI; kNone: empty
    QTest::addColumn<double>("amount");     // TUTAR

    // u = 50 × 2.5 + 20 × 4 = 205; with 10 % on top 110 × 205 / 100 = 225.5.
    QTest::newRow("saved, INDIRIM 10") << int(Saved) << QVariant(10.0) << 1200.0 << 1250.0 << 2.5 << 10.0 << 30.0
                                       << 4.0 << true << 205.0 << 225.5;
    QTest::newRow("saved, INDIRIM 0") << int(Saved) << QVariant(0.0) << 1200.0 << 1250.0 << 2.5 << 10.0 << 30.0 << 4.0
                                      << true << 205.0 << 205.0;
    QTest::newRow("saved, INDIRIM empty") << int(Saved) << QVariant() << 1200.0 << 1250.0 << 2.5 << 10.0 << 30.0
                                          << 4.0 << true << 205.0 << 205.0;
    // Unrounded: 0.4 × 2.5 = 1, 10 % on top 1.1.
    QTest::newRow("saved, fractions kept") << int(Saved) << QVariant(10.0) << 100.4 << 100.8 << 2.5 << kNone << kNone
                                           << kNone << true << 1.0 << 1.1;
    // A reading without indexes is still charged, with 0.
    QTest::newRow("saved, nothing typed") << int(Saved) << QVariant(10.0) << kNone << kNone << kNone << kNone << kNone
                                          << kNone << true << 0.0 << 0.0;
    // The quick entry rounds halves to even: 100.5 → 100, 101.5 → 102.
    QTest::newRow("quick, 100.5 to 101.5") << int(Distributed) << QVariant(10.0) << 100.5 << 101.5 << 3.0 << kNone
                                           << kNone << kNone << true << kNone << 6.0;
    // 100.4 → 100, 100.6 → 101.
    QTest::newRow("quick, 100.4 to 100.6") << int(Distributed) << QVariant() << 100.4 << 100.6 << 3.0 << kNone << kNone
                                           << kNone << true << kNone << 3.0;
    // 100.6 and 101.4 both → 101: nothing to charge.
    QTest::newRow("quick, 100.6 to 101.4") << int(Distributed) << QVariant() << 100.6 << 101.4 << 3.0 << kNone << kNone
                                           << kNone << false << kNone << 0.0;
    QTest::newRow("quick, no price") << int(Distributed) << QVariant() << 100.0 << 110.0 << kNone << kNone << kNone
                                     << kNone << false << kNone << 0.0;
    // Second pair 5.5 → 6, 8.5 → 8: 2 × 1.5 = 3 on top of 6; the surcharge adds nothing.
    QTest::newRow("quick, second meter") << int(Distributed) << QVariant(10.0) << 100.5 << 101.5 << 3.0 << 5.5 << 8.5
                                         << 1.5 << true << kNone << 9.0;
    // 1 × 0.004 is 0 in cents: nothing to charge.
    QTest::newRow("quick, below a cent") << int(Distributed) << QVariant() << 100.0 << 101.0 << 0.004 << kNone << kNone
                                         << kNone << false << kNone << 0.0;
  }
  void chargeCases() {
    QFETCH(int, rule);
    QFETCH(QVariant, surcharge);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(double, price);
    QFETCH(double, secondFirst);
    QFETCH(double, secondLast);
    QFETCH(double, secondPrice);
    QFETCH(bool, written);
    QFETCH(double, basePrice);
    QFETCH(double, amount);

    setMasterTerms(2.5, surcharge);
    metercharge::MeterReading r = reading(3, QDate(2024, 3, 1), kWater);
    r.indexes = {opt(first), opt(last), opt(price), opt(secondFirst), opt(secondLast), opt(secondPrice)};

    if (rule == Distributed) {
      const std::optional<double> quick = metercharge::quickEntryCharge(r.indexes);
      QCOMPARE(quick.has_value(), written);
      if (written) QCOMPARE(*quick, amount);
    }

    DebtWriter writer(*dm, rule == Saved ? DebtRule::saved() : DebtRule::distributed());
    const std::optional<qint64> key = writer.write(r);
    QCOMPARE(key.has_value(), written);
    QCOMPARE(meterDebts(), written ? 1 : 0);
    if (!written) return;
    const QVariantMap row = debt(*key);
    QCOMPARE(row.value("TUTAR").toDouble(), amount);
    QCOMPARE(row.value("FIYATI").isNull(), std::isnan(basePrice));
    if (!std::isnan(basePrice)) QCOMPARE(row.value("FIYATI").toDouble(), basePrice);
  }

  // ---- the row ---------------------------------------------------------------

  void theDebtRowCarriesTheReadingAndTheMastersRate_data() {
    QTest::addColumn<QVariant>("masterRate");
    QTest::addColumn<double>("rate");
    QTest::newRow("2.5 halves down") << QVariant(2.5) << 2.0;
    QTest::newRow("3.5 halves up") << QVariant(3.5) << 4.0;
    QTest::newRow("empty") << QVariant() << 0.0;
  }
  void theDebtRowCarriesTheReadingAndTheMastersRate() {
    QFETCH(QVariant, masterRate);
    QFETCH(double, rate);
    setMasterTerms(masterRate, QVariant());
    DebtWriter writer(*dm, DebtRule::saved());
    // A kind code longer than the debt's column is cut to it.
    const QString longKind = QStringLiteral("K").repeated(30);
    const std::optional<qint64> key = writer.write(reading(3, QDate(2024, 3, 1), longKind, 10, 12, 1.5));
    QCOMPARE(key, std::optional<qint64>(51));
    const QVariantMap row = debt(51);
    QCOMPARE(row.value("KARTID").toInt(), 3);
    QCOMPARE(row.value("ISLEMTAR").toDate(), QDate(2024, 3, 1));
    QCOMPARE(row.value("VADETAR").toDate(), QDate(2024, 3, 1));
    QCOMPARE(row.value("ODEMETURU").toString(), QStringLiteral("K").repeated(20));
    QCOMPARE(row.value("ACIKLAMA").toString(), QStringLiteral("Sayaç Girişi"));
    QCOMPARE(row.value("TUR").toString(), QStringLiteral("Borç"));
    QCOMPARE(row.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
    QCOMPARE(row.value("PARABIRIMI").toString(), QStringLiteral("TL"));
    QCOMPARE(row.value("ORAN").toDouble(), rate);
    QCOMPARE(row.value("TUTAR").toDouble(), 3.0);
    // The same reading is found again under its cut kind.
    QVERIFY(!writer.write(reading(3, QDate(2024, 3, 1), longKind)));
  }

  void theWriterLeavesTheCommitToItsCaller() {
    {
      db::UnitOfWork unit(dm->Tr1);
      DebtWriter writer(*dm, DebtRule::saved());
      QVERIFY(writer.write(reading(3, QDate(2024, 3, 1), kWater)));
      QCOMPARE(committed("SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'").toInt(), 0);
    }
    // The unit was not committed: the debt went with it.
    QCOMPARE(meterDebts(), 0);
    db::UnitOfWork unit(dm->Tr1);
    DebtWriter writer(*dm, DebtRule::saved());
    QVERIFY(writer.write(reading(3, QDate(2024, 3, 1), kWater)));
    unit.commit();
    QCOMPARE(committed("SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'").toInt(), 1);
  }

  // ---- one debt per flat, date and kind ----------------------------------------

  void oneDebtPerFlatDateAndKind_data() {
    QTest::addColumn<int>("keys");
    QTest::newRow("key read each time") << int(Keys::ReadEach);
    QTest::newRow("bulk, counted on") << int(Keys::CountOn);
  }
  void oneDebtPerFlatDateAndKind() {
    QFETCH(int, keys);
    const QDate day(2024, 3, 1);
    // Written earlier: flat 4's water debt of the day, and flat 3's dues of the day.
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, ODEMETURU, TUTAR, ACIKLAMA) VALUES (40, 4, ?, ?, 9, ?)",
         {day, kWater, QStringLiteral("Sayaç Girişi")});
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, ODEMETURU, TUTAR, ACIKLAMA) VALUES (41, 3, ?, ?, 9, 'Aidat')",
         {day, kWater});
    dm->Tr1.commitRetaining();

    DebtWriter writer(*dm, DebtRule::saved(), Keys(keys));
    QVERIFY(writer.write(reading(3, day, kWater)));
    QVERIFY2(!writer.write(reading(3, day, kWater, 5, 9)), "the same flat, date and kind again");
    QVERIFY2(writer.write(reading(3, day, kPower)), "another kind read the same day");
    QVERIFY2(!writer.write(reading(4, day, kWater)), "a debt written before the writer");
    QVERIFY(writer.write(reading(4, day, kPower)));
    QVERIFY(writer.write(reading(3, day.addDays(1), kWater)));
    QVERIFY2(writer.write(reading(3, day, QString())), "a reading without a kind");
    QVERIFY(!writer.write(reading(3, day, QString())));
    QCOMPARE(meterDebts(), 1 + 5);
    // The one debt of flat 3's water on the day is the first one's.
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1,
                               "SELECT TUTAR FROM BORC WHERE KARTID = 3 AND ISLEMTAR = ? AND ODEMETURU = ? "
                               "AND ACIKLAMA = 'Sayaç Girişi'",
                               {day, kWater})
                 .toDouble(),
             1.0);
  }

  void regenerationWritesEveryReading() {
    const QDate day(2024, 3, 1);
    DebtWriter writer(*dm, DebtRule::regenerated(), Keys::CountOn);
    QVERIFY(writer.write(reading(3, day, kWater)));
    QVERIFY(writer.write(reading(3, day, kWater)));
    QCOMPARE(meterDebts(), 2);
  }

  // ---- keys ----------------------------------------------------------------

  void keysAreReadJustBeforeTheInsertOrCountedOn() {
    const QDate day(2024, 3, 1);
    {
      DebtWriter one(*dm, DebtRule::regenerated(), Keys::ReadEach);
      QCOMPARE(one.write(reading(3, day, kWater)), std::optional<qint64>(51));
      exec("INSERT INTO BORC (SIRA, KARTID, TUTAR, ACIKLAMA) VALUES (70, 8, 1, 'Aidat')");
      QCOMPARE(one.write(reading(3, day, kWater)), std::optional<qint64>(71));
    }
    // A bulk writer reads the key at its first insert, not when it is made.
    DebtWriter bulk(*dm, DebtRule::regenerated(), Keys::CountOn);
    exec("INSERT INTO BORC (SIRA, KARTID, TUTAR, ACIKLAMA) VALUES (80, 8, 1, 'Aidat')");
    QCOMPARE(bulk.write(reading(3, day, kWater)), std::optional<qint64>(81));
    QCOMPARE(bulk.write(reading(4, day, kWater)), std::optional<qint64>(82));
    QCOMPARE(bulk.write(reading(5, day, kPower)), std::optional<qint64>(83));
  }
};

QTEST_MAIN(TestMeterCharge)
#include "test_meter_charge.moc"
