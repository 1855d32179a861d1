// The generated site the benchmarks stand on: it writes the rows asked for,
// keys without gaps counted on from the file's largest key, and equal
// options give equal files (a different seed a different one).

#include <QRegularExpression>
#include <QtTest>
#include <cmath>

#include "bench/generator.h"
#include "core/database_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

using db::Query;

namespace {

// A fresh catalogue file, open.
struct SiteFile {
  db::Connection c;
  db::Transaction t{&c};

  explicit SiteFile(const QString& path) {
    createCatalogueFile(testsupport::localParams(path));
    c.open(testsupport::localParams(path));
  }
  int count(const QString& sql, const QVariantList& params = {}) { return Query::scalar(c, t, sql, params).toInt(); }
  // One row of a query as text, columns joined by '|'.
  QString row(const QString& sql) {
    Query q(c, t, sql);
    q.execute();
    if (!q.next()) return {};
    QStringList parts;
    for (int i = 0; i < q.columnCount(); ++i) parts << q.text(i);
    return parts.join(u'|');
  }
  // Every generated value of the money tables and the flats, summed; amounts
  // in whole cents so the sums are exact.
  QString fingerprint() {
    return QStringList{
        row("SELECT COUNT(*), SUM(ROUND(TUTAR * 100)), SUM(KARTID), SUM(EXTRACT(DAY FROM ISLEMTAR)), "
            "SUM(EXTRACT(MONTH FROM ISLEMTAR)), SUM(CAST(EVRAKNO AS INTEGER)), LIST(DISTINCT ODEMETURU) FROM BORC"),
        row("SELECT COUNT(*), SUM(ROUND(TUTAR * 100)), SUM(KARTID), SUM(MAKBUZNO), "
            "SUM(EXTRACT(DAY FROM ODEMETARIHI)), LIST(DISTINCT ODEMETURU) FROM ODEME"),
        row("SELECT COUNT(*), SUM(ROUND(M2 * 100)), SUM(ROUND(YAPIALANI * 100)), LIST(DISTINCT GRUBU) FROM KART"),
        row("SELECT LIST(X, ',') FROM (SELECT ADI || ' ' || SOYADI X FROM KART ORDER BY SIRA)"),
    }
        .join(u'\n');
  }
  // The keys of a table's rows (those the condition picks) run 1..n without
  // gaps or repeats.
  void checkKeysRunFromOne(const QString& table, const QString& key, int n, const QString& where = "1 = 1") {
    QCOMPARE(row(QString("SELECT COUNT(*), COUNT(DISTINCT \"%2\"), MIN(\"%2\"), MAX(\"%2\") FROM \"%1\" WHERE %3")
                     .arg(table, key, where)),
             n == 0 ? QString("0|0||") : QString("%1|%1|1|%1").arg(n));
  }
};

}  // namespace

class TestGenerator : public QObject {
  Q_OBJECT

  testsupport::TempFolder tmp;
  int files = 0;
  QString nextPath() { return tmp.path(QString("site%1.fdb").arg(++files)); }

 private slots:
  void writesTheRowsAskedFor_data() {
    QTest::addColumn<int>("flats");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("incomes");
    QTest::addColumn<int>("expenses");
    QTest::newRow("small site") << 3 << 2 << 1 << 1;
    QTest::newRow("over a year end") << 7 << 14 << 0 << 2;
    QTest::newRow("no flats") << 0 << 3 << 2 << 1;
  }
  void writesTheRowsAskedFor() {
    QFETCH(int, flats);
    QFETCH(int, months);
    QFETCH(int, incomes);
    QFETCH(int, expenses);
    SiteFile f(nextPath());
    bench::GeneratorOptions o;
    o.flats = flats;
    o.months = months;
    o.incomesPerMonth = incomes;
    o.expensesPerMonth = expenses;
    o.start = QDate(2022, 11, 20);
    bench::generateSite(f.c, f.t, o);

    QCOMPARE(f.row("SELECT BLGLKODU, FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF"), QString("1|Aylık|5|0"));
    QCOMPARE(f.count("SELECT COUNT(*) FROM KOOPERATIF"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = '25' AND ACIKLAMA = 'Gecikme Faizi'"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = '1' AND ACIKLAMA = 'Aidat'"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM GRUPTANIM"), o.blocks);

    QCOMPARE(f.count("SELECT COUNT(*) FROM KART WHERE KOOPID = '1' AND ISLEM = 'NORMAL'"), flats);
    QCOMPARE(f.count("SELECT COUNT(*) FROM BORC WHERE KARTID > 0"), flats * months);
    QCOMPARE(f.count("SELECT COUNT(*) FROM ODEME WHERE KARTID > 0"), flats * months);
    QCOMPARE(f.count("SELECT COUNT(*) FROM ODEME WHERE KARTID = 0"), months * incomes);
    QCOMPARE(f.count("SELECT COUNT(*) FROM BORC WHERE KARTID = 0"), months * expenses);
    f.checkKeysRunFromOne("KART", "SIRA", flats);
    f.checkKeysRunFromOne("BORC", "SIRA", flats * months + months * expenses);
    f.checkKeysRunFromOne("ODEME", "SIRA", flats * months + months * incomes);
    f.checkKeysRunFromOne("ODEME", "MAKBUZNO", flats * months, "KARTID > 0");
    f.checkKeysRunFromOne("TURTANIM", "SIRA", f.count("SELECT COUNT(*) FROM TURTANIM"));
    f.checkKeysRunFromOne("GRUPTANIM", "SIRA", o.blocks);

    // Every flat is charged once a month on the 1st, from the start month
    // on, and pays once within that month; its block is a GRUPTANIM row.
    QCOMPARE(f.count("SELECT COUNT(DISTINCT KARTID || '/' || ISLEMTAR) FROM BORC B JOIN KART K ON K.SIRA = B.KARTID "
                     "WHERE EXTRACT(DAY FROM ISLEMTAR) = 1 AND ISLEMTAR >= '2022-11-01' AND ISLEMTAR < ?",
                     {QDate(2022, 11, 1).addMonths(months)}),
             flats * months);
    QCOMPARE(f.count("SELECT COUNT(DISTINCT KARTID || '/' || EXTRACT(YEAR FROM ODEMETARIHI) || '/' || "
                     "EXTRACT(MONTH FROM ODEMETARIHI)) FROM ODEME P JOIN KART K ON K.SIRA = P.KARTID"),
             flats * months);
    QCOMPARE(f.count("SELECT COUNT(*) FROM KART K JOIN GRUPTANIM G ON G.GRUPAD = K.GRUBU"), flats);
  }

  void amountsAndTextsLookReal() {
    SiteFile f(nextPath());
    bench::GeneratorOptions o;
    o.flats = 30;
    o.months = 4;
    bench::generateSite(f.c, f.t, o);
    // Whole cents, and not all of them whole liras.
    QCOMPARE(f.count("SELECT COUNT(*) FROM BORC WHERE TUTAR <= 0 OR ABS(TUTAR * 100 - ROUND(TUTAR * 100)) > 1e-6"), 0);
    QCOMPARE(f.count("SELECT COUNT(*) FROM ODEME WHERE TUTAR <= 0 OR ABS(TUTAR * 100 - ROUND(TUTAR * 100)) > 1e-6"), 0);
    QVERIFY(f.count("SELECT COUNT(*) FROM BORC WHERE TUTAR <> ROUND(TUTAR)") > 0);
    // A payment never exceeds its month's charge; some flats pay less.
    const QString pairs = "FROM ODEME P JOIN BORC B ON B.KARTID = P.KARTID AND B.ISLEMTAR = "
                          "DATEADD(1 - EXTRACT(DAY FROM P.ODEMETARIHI) DAY TO P.ODEMETARIHI) WHERE P.KARTID > 0";
    QCOMPARE(f.count("SELECT COUNT(*) " + pairs), o.flats * o.months);
    QCOMPARE(f.count("SELECT COUNT(*) " + pairs + " AND P.TUTAR > B.TUTAR"), 0);
    QVERIFY(f.count("SELECT COUNT(*) " + pairs + " AND P.TUTAR < B.TUTAR") > 0);
    // Turkish letters come back as they went in.
    Query q(f.c, f.t, "SELECT ADI || SOYADI FROM KART");
    q.execute();
    QString names;
    while (q.next()) names += q.value(0).toString();
    QVERIFY(names.contains(QRegularExpression("[ÇĞİÖŞÜçğıöşü]")));
    QVERIFY(!names.contains(u'?'));
  }

  void equalOptionsWriteEqualFiles() {
    bench::GeneratorOptions o;
    o.flats = 12;
    o.months = 15;
    SiteFile a(nextPath()), b(nextPath()), other(nextPath());
    bench::generateSite(a.c, a.t, o);
    bench::generateSite(b.c, b.t, o);
    QCOMPARE(a.fingerprint(), b.fingerprint());
    bench::GeneratorOptions reseeded = o;
    reseeded.seed = o.seed + 1;
    bench::generateSite(other.c, other.t, reseeded);
    QVERIFY(a.fingerprint() != other.fingerprint());
    QCOMPARE(other.count("SELECT COUNT(*) FROM BORC"), a.count("SELECT COUNT(*) FROM BORC"));

    // The rows handed out without writing are the rows written.
    const auto site = bench::siteRows(o);
    const bench::TableRows& debts = bench::tableOf(site, "BORC");
    const int amount = int(debts.columns.indexOf("TUTAR"));
    double cents = 0;
    for (const auto& r : debts.rows) cents += std::round(r[size_t(amount)].toDouble() * 100);
    QCOMPARE(int(debts.rows.size()), a.count("SELECT COUNT(*) FROM BORC"));
    QCOMPARE(cents, Query::scalar(a.c, a.t, "SELECT SUM(ROUND(TUTAR * 100)) FROM BORC").toDouble());
  }

  void aSecondRunCountsOnFromTheLargestKey() {
    SiteFile f(nextPath());
    // A gap: the next key is the largest plus one, not the row count plus one.
    Query::exec(f.c, f.t, "INSERT INTO BORC (SIRA, KARTID) VALUES (50, 0)");
    Query::exec(f.c, f.t, "INSERT INTO ODEME (SIRA, KARTID, MAKBUZNO) VALUES (7, 0, 300)");
    bench::GeneratorOptions o;
    o.flats = 2;
    o.months = 3;
    o.incomesPerMonth = o.expensesPerMonth = 0;
    bench::generateSite(f.c, f.t, o);
    QCOMPARE(f.row("SELECT MIN(SIRA), MAX(SIRA), COUNT(*) FROM BORC WHERE KARTID > 0"), QString("51|56|6"));
    QCOMPARE(f.row("SELECT MIN(SIRA), MAX(SIRA), MIN(MAKBUZNO), MAX(MAKBUZNO) FROM ODEME WHERE KARTID > 0"),
             QString("8|13|301|306"));

    const int kinds = f.count("SELECT COUNT(*) FROM TURTANIM");
    o.flats = 3;
    bench::generateSite(f.c, f.t, o);
    f.checkKeysRunFromOne("KART", "SIRA", 5);
    QCOMPARE(f.row("SELECT MIN(SIRA), MAX(SIRA), COUNT(*) FROM BORC WHERE KARTID > 0"), QString("51|65|15"));
    // The new flats' rows belong to the new flats; the site's own rows are not repeated.
    QCOMPARE(f.count("SELECT COUNT(*) FROM BORC WHERE SIRA > 56 AND KARTID IN (3, 4, 5)"), 9);
    QCOMPARE(f.count("SELECT COUNT(*) FROM ODEME WHERE SIRA > 13 AND KARTID IN (3, 4, 5)"), 9);
    QCOMPARE(f.count("SELECT COUNT(*) FROM KOOPERATIF"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM TURTANIM"), kinds);
  }
};

QTEST_GUILESS_MAIN(TestGenerator)
#include "test_generator.moc"
