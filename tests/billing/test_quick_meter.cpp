// Quick meter entry: the monthly list (the dialog's "Vazgeç" builds none;
// the flats in use of the chosen block in key order, each with its latest
// reading of the kind; added after the rows already staged), the
// distribution (the charge cases of the quick entry, skipped rows kept and
// counted, an existing meter debt of the flat, date and kind, all or nothing
// with a rerun that writes each row once), another desktop's rows left
// alone, and the notice of the current row.
//
// The site works in its own file; what another desktop would see is read
// through a second connection to it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "billing/quick_meter.h"
#include "billing/unthizlisayac.h"
#include "billing/untayliksayacolustur.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/rtl/rtl.h"
#include "printed_rows.h"
#include "site_file.h"
#include "site_fixture.h"

namespace {

QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }
QVariant numberOrNull(double v) { return std::isnan(v) ? QVariant() : QVariant(v); }
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Another installation's rows of this screen.
const QString kOtherDesktop = QStringLiteral("ZZZZZZZZZZZZZZZZ:HIZLISAYAC");

// Water is kind code "30" under key 1, electricity "31" under key 2: what
// the dialog and the rows carry is the code.
const QString kWater = QStringLiteral("30");
const QString kPower = QStringLiteral("31");

struct Staged {
  qint64 flat = 0;  // 0: no flat picked
  QString door;
  QDate date;
  QString kind;
  double first = kNone, last = kNone, price = kNone;
  double secondFirst = kNone, secondLast = kNone, secondPrice = kNone;
  QVariant owner;  // OTURUM; the test's own unless set
};

Staged row(qint64 flat, const QString& door, const QDate& date, const QString& kind, double first, double last,
           double price, double secondFirst = kNone, double secondLast = kNone, double secondPrice = kNone) {
  Staged s;
  s.flat = flat;
  s.door = door;
  s.date = date;
  s.kind = kind;
  s.first = first;
  s.last = last;
  s.price = price;
  s.secondFirst = secondFirst;
  s.secondLast = secondLast;
  s.secondPrice = secondPrice;
  return s;
}

}  // namespace

class TestQuickMeter : public QObject, sitefile::SiteTest {
  Q_OBJECT

  int nextStaged_ = 1;

  QString own() const { return quickmeter::owner(*dm); }

  void stage(Staged s) {
    if (s.owner.isNull()) s.owner = own();
    exec("INSERT INTO TEMPSAYAC (SIRAKOD, KARTID, CARIKODU, KOOPID, TARIH, SUTURU, ILKSAYAC, SONSAYAC, FIYAT, "
         "SILKSAYAC, SSONSAYAC, FIYAT2, OTURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {nextStaged_++, s.flat ? QVariant(s.flat) : QVariant(), s.door, dm->SiteCode,
          s.date.isValid() ? QVariant(s.date) : QVariant(), s.kind, numberOrNull(s.first), numberOrNull(s.last),
          numberOrNull(s.price), numberOrNull(s.secondFirst), numberOrNull(s.secondLast), numberOrNull(s.secondPrice),
          s.owner});
    dm->Tr1.commitRetaining();
  }

  int ownStaged() { return committedCount("TEMPSAYAC", "OTURUM = ?", {own()}); }
  int newReadings() { return committedCount("SAYAC", "SIRAKOD > 20"); }
  int newDebts() { return committedCount("BORC", "SIRA > 50"); }


  // The dialog as the user fills it, answered with its create button.
  void fillDialog(const QString& date, const QString& due, const QString& block, const QString& kind,
                  const QString& price) {
    script_->onModal([=](QDialog& d) {
      auto* dialog = qobject_cast<Tfrmayliksayacolustur*>(&d);
      if (!dialog) return int(QDialog::Rejected);
      dialog->readingDateEdit()->setText(date);
      dialog->dueDateEdit()->setText(due);
      dialog->blockBox()->setEditText(block);
      dialog->dxsayacturDblClick(kind);
      dialog->priceEdit()->setText(price);
      dialog->createButton()->click();
      return d.result();
    });
  }

 private slots:
  void initTestCase() {
    newFixture();
    script_->setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // The surcharge must not reach these debts; the rate comes from the master file.
    QVERIFY(openSite(QStringLiteral("Çamlık Sitesi"), "FAIZORANI = 2.5, INDIRIM = 10"));
    // The site file's own copy of its row says something else; a wrong read shows.
    exec("UPDATE KOOPERATIF SET FAIZORANI = 7");
    sitefile::putKinds(*fx_, {{"30", "Su", "Sayaç"}, {"31", "Elektrik", "Sayaç"}, {"1", "Aidat", "Aidat"}});
    // Block A holds flats 5, 2 and 9 (9 has left); flat 4 is in block B.
    exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) VALUES (5, 12, 'A', 'NORMAL', 'Ayşe', 'Kaya')");
    exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) VALUES (2, 3, 'A', 'NORMAL', 'Can', 'Ak')");
    exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) VALUES (9, 7, 'A', 'AYRILDI', 'Ece', 'Su')");
    exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) VALUES (4, 1, 'B', 'NORMAL', 'Efe', 'Öz')");
    dm->Tr1.commitRetaining();
  }
  void init() {
    emptyTables({"TEMPSAYAC", "SAYAC", "BORC"});
    // Keys count over the whole tables.
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, TARIH, SUTURU, SONSAYAC, SONTARIH) VALUES (20, 77, '2020-01-01', '99', "
         "1, '2020-01-01')");
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA) VALUES (50, 77, '2020-01-01', 1, 'Aidat')");
    dm->Tr1.commitRetaining();
    nextStaged_ = 1;
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  // ---- the monthly list ---------------------------------------------------

  void cancellingTheDialogBuildsNoList() {
    dm->MeterKind = QStringLiteral("left over");
    Tfrmhizlisayac screen;
    screen.show();
    script_->onModal([](QDialog& d) {
      auto* dialog = qobject_cast<Tfrmayliksayacolustur*>(&d);
      if (!dialog) return int(QDialog::Rejected);
      dialog->dxsayacturDblClick(QStringLiteral("30"));
      dialog->cancelButton()->click();
      return d.result();
    });
    screen.listButton()->click();
    QCOMPARE(script_->modalCount, 1);
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(screen.table().rowCount(), 0);
    // The fields were emptied before the dialog and "Vazgeç" stored nothing.
    QCOMPARE(dm->MeterKind, QString());
    QVERIFY(script_->messages.isEmpty());
  }

  void theListHoldsTheBlocksFlatsInUseWithTheirLatestReading() {
    // Flat 5's readings of water: the latest by date is not the highest index.
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, TARIH, SUTURU, SONSAYAC, SONTARIH) VALUES (1, 5, '2024-01-01', '30', "
         "100, '2024-01-01')");
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, TARIH, SUTURU, SONSAYAC, SONTARIH) VALUES (2, 5, '2024-02-01', '30', "
         "90.5, '2024-02-01')");
    // Electricity of flat 5 and water of flat 4 (another block) are not taken.
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, TARIH, SUTURU, SONSAYAC, SONTARIH) VALUES (3, 5, '2024-02-20', '31', "
         "555, '2024-02-20')");
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, TARIH, SUTURU, SONSAYAC, SONTARIH) VALUES (4, 4, '2024-02-20', '30', "
         "444, '2024-02-20')");
    dm->Tr1.commitRetaining();
    // A row staged earlier stays first; another desktop's row is not shown.
    stage(row(4, "1", day("01.03.2024"), kPower, 1, 2, 3));
    Staged foreign = row(4, "1", day("01.03.2024"), kWater, 1, 9, 1);
    foreign.owner = kOtherDesktop;
    stage(foreign);

    Tfrmhizlisayac screen;
    screen.show();
    QCOMPARE(screen.table().rowCount(), 1);
    fillDialog("01.03.2024", "15.03.2024", "A", kWater, "2,5");
    screen.listButton()->click();
    QCOMPARE(screen.table().rowCount(), 3);
    QCOMPARE(screen.table().currentRow(), 0);

    const QList<QVariantMap> rows = rowsOf("SELECT * FROM TEMPSAYAC WHERE OTURUM = ? ORDER BY SIRAKOD", {own()});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].value("SUTURU").toString(), kPower);
    // Flat 2 before flat 5 (key order); flat 9 has left; keys after the foreign row's.
    const QVariantMap a = rows[1], b = rows[2];
    QCOMPARE(a.value("SIRAKOD").toInt(), 3);
    QCOMPARE(b.value("SIRAKOD").toInt(), 4);
    QCOMPARE(a.value("KARTID").toInt(), 2);
    QCOMPARE(b.value("KARTID").toInt(), 5);
    QCOMPARE(a.value("ILKSAYAC"), QVariant());
    QCOMPARE(a.value("ILKTARIH"), QVariant());
    QCOMPARE(b.value("ILKSAYAC").toDouble(), 90.5);
    QCOMPARE(b.value("ILKTARIH").toDate(), day("01.02.2024"));
    QCOMPARE(b.value("SONSAYAC"), QVariant());
    QCOMPARE(b.value("CARIKODU").toString(), QStringLiteral("12"));
    QCOMPARE(b.value("CARKODU").toInt(), 12);
    QCOMPARE(b.value("ADSOYAD").toString(), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(b.value("BLOK").toString(), QStringLiteral("A"));
    QCOMPARE(b.value("KOOPID").toString(), QString::number(siteCode_));
    QCOMPARE(b.value("TARIH").toDate(), day("01.03.2024"));
    QCOMPARE(b.value("SSONTARIH").toDate(), day("15.03.2024"));
    QCOMPARE(b.value("SUTURU").toString(), kWater);
    QCOMPARE(b.value("ACIKLAMA").toString(), QStringLiteral("Su"));
    QCOMPARE(b.value("FIYAT").toDouble(), 2.5);
    QCOMPARE(committedCount("TEMPSAYAC", "OTURUM = ?", {kOtherDesktop}), 1);
  }

  void aDateThatCannotBeReadStagesNothing() {
    quickmeter::ListChoices c;
    c.readingDate = QStringLiteral("31.02.2024");
    c.kind = kWater;
    const quickmeter::ListOutcome out = quickmeter::buildList(*dm, c);
    QVERIFY(!out.done);
    QVERIFY2(out.error.contains(QStringLiteral("31.02.2024")), qPrintable(out.error));
    QCOMPARE(ownStaged(), 0);
  }

  // ---- the distribution ---------------------------------------------------

  void chargeCases_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("secondFirst");
    QTest::addColumn<double>("secondLast");
    QTest::addColumn<double>("secondPrice");
    QTest::addColumn<double>("debt");  // NaN: no reading, the row stays staged
    // 100.5 counts as 100 and 101.5 as 102: 2 × 3.
    QTest::newRow("halves to even") << 100.5 << 101.5 << 3.0 << kNone << kNone << kNone << 6.0;
    QTest::newRow("nearest") << 100.4 << 100.6 << 3.0 << kNone << kNone << kNone << 3.0;
    QTest::newRow("rounded to no use") << 100.6 << 101.4 << 3.0 << kNone << kNone << kNone << kNone;
    QTest::newRow("no price") << 100.0 << 110.0 << kNone << kNone << kNone << kNone << kNone;
    // 5.5 counts as 6 and 8.5 as 8: 2 × 1.5 more.
    QTest::newRow("second meter") << 100.5 << 101.5 << 3.0 << 5.5 << 8.5 << 1.5 << 9.0;
  }
  void chargeCases() {
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(double, price);
    QFETCH(double, secondFirst);
    QFETCH(double, secondLast);
    QFETCH(double, secondPrice);
    QFETCH(double, debt);
    stage(row(5, "12", day("01.03.2024"), kWater, first, last, price, secondFirst, secondLast, secondPrice));
    const quickmeter::DistributeOutcome out = quickmeter::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    if (std::isnan(debt)) {
      QCOMPARE(out.skipped, 1);
      QCOMPARE(newReadings(), 0);
      QCOMPARE(newDebts(), 0);
      QCOMPARE(ownStaged(), 1);
      return;
    }
    QCOMPARE(out.skipped, 0);
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(newReadings(), 1);
    QCOMPARE(newDebts(), 1);
    const QVariantMap r = rowsOf("SELECT * FROM SAYAC WHERE SIRAKOD > 20").value(0);
    QCOMPARE(r.value("SIRAKOD").toInt(), 21);
    QCOMPARE(r.value("KARTID").toInt(), 5);
    QCOMPARE(r.value("ILKSAYAC").toDouble(), first);  // as typed, not rounded
    QCOMPARE(r.value("SONSAYAC").toDouble(), last);
    QCOMPARE(r.value("SUTURU").toString(), kWater);
    QCOMPARE(r.value("KOOPID").toString(), QString::number(siteCode_));
    QCOMPARE(r.value("TARIH").toDate(), day("01.03.2024"));
    const QVariantMap d = rowsOf("SELECT * FROM BORC WHERE SIRA > 50").value(0);
    QCOMPARE(d.value("SIRA").toInt(), 51);
    QCOMPARE(d.value("KARTID").toInt(), 5);
    QCOMPARE(d.value("TUTAR").toDouble(), debt);  // no surcharge
    QCOMPARE(d.value("FIYATI"), QVariant());
    QCOMPARE(d.value("ORAN").toDouble(), 2.0);  // the master file's 2.5, halves to even
    QCOMPARE(d.value("ODEMETURU").toString(), kWater);
    QCOMPARE(d.value("ISLEMTAR").toDate(), day("01.03.2024"));
    QCOMPARE(d.value("VADETAR").toDate(), day("01.03.2024"));
    QCOMPARE(d.value("ACIKLAMA").toString(), QStringLiteral("Sayaç Girişi"));
    QCOMPARE(d.value("TUR").toString(), QStringLiteral("Borç"));
    QCOMPARE(d.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
    QCOMPARE(d.value("PARABIRIMI").toString(), QStringLiteral("TL"));
  }

  void anExistingMeterDebtOfTheFlatDateAndKindIsNotRepeated() {
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, ODEMETURU, ACIKLAMA) "
         "VALUES (60, 5, '2024-03-01', '2024-03-01', 40, '30', 'Sayaç Girişi')");
    dm->Tr1.commitRetaining();
    stage(row(5, "12", day("01.03.2024"), kWater, 10, 20, 2));
    // Electricity of the same flat and day is another meter: its own debt.
    stage(row(5, "12", day("01.03.2024"), kPower, 10, 15, 4));
    const quickmeter::DistributeOutcome out = quickmeter::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(out.readings, 2);
    QCOMPARE(out.debts, 1);
    QCOMPARE(committedCount("SAYAC", "KARTID = 5"), 2);
    QCOMPARE(committedCount("BORC", "KARTID = 5 AND ODEMETURU = '30'"), 1);
    QCOMPARE(committed("SELECT TUTAR FROM BORC WHERE KARTID = 5 AND ODEMETURU = '30'").toDouble(), 40.0);
    QCOMPARE(committed("SELECT TUTAR FROM BORC WHERE KARTID = 5 AND ODEMETURU = '31'").toDouble(), 20.0);
    // Keys go on from the largest.
    QCOMPARE(committed("SELECT SIRA FROM BORC WHERE ODEMETURU = '31'").toInt(), 61);
  }

  void anotherDesktopsRowsAreLeftAlone() {
    Staged foreign = row(2, "3", day("01.03.2024"), kWater, 1, 9, 1);
    foreign.owner = kOtherDesktop;
    stage(foreign);
    stage(row(5, "12", day("01.03.2024"), kWater, 10, 20, 2));
    const quickmeter::DistributeOutcome out = quickmeter::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(out.readings, 1);
    QCOMPARE(committedCount("SAYAC", "KARTID = 2"), 0);
    QCOMPARE(committedCount("BORC", "KARTID = 2"), 0);
    QCOMPARE(committedCount("TEMPSAYAC", "OTURUM = ?", {kOtherDesktop}), 1);

    // Nor does "Tüm Sayaç Girişlerini Sil" take it.
    stage(row(5, "12", day("02.03.2024"), kWater, 10, 20, 2));
    Tfrmhizlisayac screen;
    screen.show();
    QCOMPARE(screen.table().rowCount(), 1);
    script_->answer(ui::Answer::Yes);
    screen.deleteAllButton()->click();
    QCOMPARE(script_->messages.value(0).text, Tfrmhizlisayac::deleteAllQuestion());
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(screen.table().rowCount(), 0);
    QCOMPARE(committedCount("TEMPSAYAC", "OTURUM = ?", {kOtherDesktop}), 1);
  }

  void aFailingRunWritesNothingAndTheRerunWritesEachOnce_data() {
    QTest::addColumn<bool>("databaseFails");  // else the last row has no date
    QTest::newRow("database refuses the last reading") << true;
    QTest::newRow("last row without a date") << false;
  }
  void aFailingRunWritesNothingAndTheRerunWritesEachOnce() {
    QFETCH(bool, databaseFails);
    stage(row(5, "12", day("01.03.2024"), kWater, 10, 20, 2));
    stage(row(2, "3", day("01.03.2024"), kWater, 10, 11, 2));
    stage(row(4, "1", databaseFails ? day("01.03.2024") : QDate(), kWater, 10, 13, 2));
    if (databaseFails) {
      exec("ALTER TABLE SAYAC ADD CONSTRAINT SAYAC_TEST_NO_FLAT_4 CHECK (KARTID <> 4)");
      dm->Tr1.commitRetaining();
    }
    const quickmeter::DistributeOutcome failed = quickmeter::distribute(*dm);
    QVERIFY(!failed.done);
    QVERIFY(!failed.error.isEmpty());
    if (!databaseFails) QVERIFY2(failed.error.contains(QStringLiteral("Daire No 1")), qPrintable(failed.error));
    QCOMPARE(newReadings(), 0);
    QCOMPARE(newDebts(), 0);
    QCOMPARE(ownStaged(), 3);

    if (databaseFails) {
      exec("ALTER TABLE SAYAC DROP CONSTRAINT SAYAC_TEST_NO_FLAT_4");
    } else {
      exec("UPDATE TEMPSAYAC SET TARIH = '2024-03-01' WHERE KARTID = 4");
    }
    dm->Tr1.commitRetaining();
    const quickmeter::DistributeOutcome rerun = quickmeter::distribute(*dm);
    QVERIFY2(rerun.done, qPrintable(rerun.error));
    QCOMPARE(newReadings(), 3);
    QCOMPARE(newDebts(), 3);
    QCOMPARE(committed("SELECT SUM(TUTAR) FROM BORC WHERE SIRA > 50").toDouble(), 20.0 + 2.0 + 6.0);
    QCOMPARE(committed("SELECT MAX(SIRAKOD) FROM SAYAC").toInt(), 23);
    QCOMPARE(ownStaged(), 0);
  }

  // ---- the screen ---------------------------------------------------------

  void theScreenAsksThenDistributesAndClosesCountingTheSkippedRows() {
    stage(row(5, "12", day("01.03.2024"), kWater, 10, 20, 2));
    stage(row(2, "3", day("01.03.2024"), kWater, 10, kNone, 2));  // no last index typed yet
    Tfrmhizlisayac screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Hızlı Sayaç Giriş İşlemi"));
    script_->answer(ui::Answer::No);
    screen.distributeButton()->click();
    QCOMPARE(script_->messages.value(0).text, Tfrmhizlisayac::distributeQuestion());
    QCOMPARE(script_->messages.value(0).kind, ui::MessageKind::Warning);
    QVERIFY(screen.isVisible());
    QCOMPARE(newReadings(), 0);

    script_->answer(ui::Answer::Yes);
    screen.distributeButton()->click();
    QVERIFY(!screen.isVisible());
    QCOMPARE(newReadings(), 1);
    QCOMPARE(ownStaged(), 1);
    const QString closing = script_->messages.last().text;
    QVERIFY2(closing.contains(QStringLiteral("Tutarı Olmayan 1 Sayaç Girişi")), qPrintable(closing));
  }

  void theNoticePrintsTheCurrentRowWithoutSurcharge() {
    stage(row(5, "12", day("01.03.2024"), kWater, 10, 20, 2));
    stage(row(4, "1", day("01.03.2024"), kPower, 100, 130, 1.5, 4, 6, 9));
    Tfrmhizlisayac screen;
    screen.show();
    QVERIFY(screen.table().locate("KARTID", 4));
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Rejected);
    });
    screen.receiptButton()->click();
    QVERIFY(shown.has_value());
    QCOMPARE(int(shown->pages.size()), 1);
    const QStringList rows = printedRows(*shown);
    // 30 × 1.5 = 45 for the first meter; the second at the same price: 2 × 1.5.
    const QString order =
        missingInOrder(rows, {"Efe Öz", "Kw/h", "Elektrik | 100 | 130 | 30 | 1,50 | 45,00", "48,00"});
    QVERIFY2(order.isEmpty(), qPrintable(order));
    QVERIFY(!rows.join('\n').contains(QStringLiteral("Ayşe")));
  }
};

QTEST_MAIN(TestQuickMeter)
#include "test_quick_meter.moc"
