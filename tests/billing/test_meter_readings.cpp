// The meter reading screen driven offscreen on a site working in its own
// file: "Kaydet" writes one debt per flat, date and kind and leaves later
// index changes to "Refresh"; "Refresh" asks first, rewrites every meter
// debt from the readings of every flat (deleted readings' debts gone, two
// same-day readings two debts), puts CurrentFlatId back, and on a failure
// halfway leaves every meter debt as it was; "Sil" leaves the debt; the
// previous-reading fill; the grid's "Tutar" and its footer; the two notices'
// amounts, worked out by hand; and what "Makbuz Listesi" hands the receipt
// form. What another desktop would see is read through a second connection.

#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "billing/Untsayac.h"
#include "core/site_selection.h"
#include "platform/report/page.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "printed_rows.h"
#include "site_file.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;
using Language = Tfrmsayac::Language;

namespace {

const QString kWater = QStringLiteral("30");
const QString kPower = QStringLiteral("31");
const QDate kDay(2024, 3, 15);

QAction* menuItem(QToolButton* button, const QString& text) {
  for (QAction* a : button->menu()->actions())
    if (a->text() == text) return a;
  return nullptr;
}

}  // namespace

class TestMeterReadings : public QObject, sitefile::SiteTest {
  Q_OBJECT

  // Each statement committed at once.
  void exec(const QString& sql, const QVariantList& params = {}) {
    fx_->exec(sql, params);
    dm->Tr1.commitRetaining();
  }
  int meterDebts(const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi' AND ") + where).toInt();
  }
  // Every meter debt as "key/flat/date/kind/amount", in key order.
  QString meterDebtRows() {
    db::Connection other;
    other.open(dm->paramsFor(siteFile_));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t,
                "SELECT SIRA, KARTID, ISLEMTAR, ODEMETURU, TUTAR FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi' ORDER BY SIRA");
    q.execute();
    QStringList rows;
    while (q.next())
      rows << QString("%1/%2/%3/%4/%5")
                  .arg(q.value(0).toString(), q.value(1).toString(), rtl::dateText(q.value(2).toDate()), q.text(3))
                  .arg(q.value(4).toDouble());
    q.close();
    t.commit();
    return rows.join(';');
  }
  void addReading(int key, int flat, const QDate& date, const QString& kind, double first, double last, double price,
                  const QVariant& site = QVariant()) {
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, KOOPID, TARIH, SUTURU, ILKSAYAC, SONSAYAC, FIYAT, SONTARIH) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {key, flat, site.isNull() ? QVariant(rtl::keyText(siteCode_)) : site, date, kind, first, last, price, date});
  }
  // The reading on screen as a user fills it in: the kind picked, then the
  // indexes and the price.
  void fill(Tfrmsayac& s, const QString& kind, double last, double price) {
    s.dxturDblClick(kind);
    s.table().setValue("SONSAYAC", last);
    s.table().setValue("FIYAT", price);
  }
  void trigger(Tfrmsayac& s, RC c) { s.toolbar()->action(c)->trigger(); }
  int columnOf(const ui::DbGrid& g, const QString& caption) {
    for (int c = 0; c < g.gridModel()->columnCount(); ++c)
      if (g.gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
  }

 private slots:
  void initTestCase() {
    QVERIFY(openSite(QStringLiteral("Çamlık Sitesi")));
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET FAIZORANI = 2, INDIRIM = 10 WHERE BLGLKODU = ?",
                    {double(siteCode_)});
    dm->Tr1.commitRetaining();
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) "
         "VALUES (7, ?, 12, 'A', 'NORMAL', 'Ayşe', 'Yılmaz')",
         {rtl::keyText(siteCode_)});
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI) VALUES (8, ?, 13, 'A', 'NORMAL', 'Ali')",
         {rtl::keyText(siteCode_)});
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (5, '30', 'Su', 'Sayaç')");
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (6, '31', 'Elektrik', 'Sayaç')");
  }
  void init() {
    script_->setNow(QDateTime(kDay, QTime(10, 0)));
    script_->messages.clear();
    exec("DELETE FROM SAYAC");
    exec("DELETE FROM BORC");
    // Another debt of the flat: it stays, and keys count over it.
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA) VALUES (40, 7, '2024-01-01', 100, 'Aidat')");
    dm->CurrentFlatId = "7";
  }
  void cleanupTestCase() { fx_.reset(); }

  void savedTwiceIsOneDebtAndAnotherKindASecond() {
    Tfrmsayac s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Sayaç Giriş İşlemi"));
    QCOMPARE(s.flatEditor("ADI")->text(), QStringLiteral("Ayşe"));
    // A flat without readings opens on a new one of today, of this flat and site.
    QCOMPARE(s.table().state(), State::Insert);
    QCOMPARE(s.table().value("TARIH").toDate(), kDay);
    QCOMPARE(s.table().value("KARTID").toInt(), 7);
    QCOMPARE(s.table().text("KOOPID"), rtl::keyText(siteCode_));
    QCOMPARE(s.table().value("SIRAKOD").toInt(), 1);

    fill(s, kWater, 120, 2.5);  // no earlier water reading: from empty, 120 × 2.5 = 300, 330 with 10 %
    QVERIFY(s.table().value("ILKSAYAC").isNull());
    trigger(s, RC::Save);
    trigger(s, RC::Save);
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join(" / ")));
    QCOMPARE(committed("SELECT COUNT(*) FROM SAYAC WHERE KARTID = 7").toInt(), 1);
    QCOMPARE(meterDebts(), 1);
    QCOMPARE(committed("SELECT TUTAR FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'").toDouble(), 330.0);
    QCOMPARE(committed("SELECT SIRA FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'").toInt(), 41);

    // New indexes are saved, the debt stays as it was.
    s.table().setValue("SONSAYAC", 140);
    trigger(s, RC::Save);
    QCOMPARE(committed("SELECT SONSAYAC FROM SAYAC WHERE KARTID = 7").toDouble(), 140.0);
    QCOMPARE(meterDebts(), 1);
    QCOMPARE(committed("SELECT TUTAR FROM BORC WHERE ACIKLAMA = 'Sayaç Girişi'").toDouble(), 330.0);

    // Electricity read the same day: a debt of its own.
    trigger(s, RC::New);
    fill(s, kPower, 50, 2);
    trigger(s, RC::Save);
    QCOMPARE(meterDebts(), 2);
    QCOMPARE(meterDebts("ODEMETURU = '31' AND TUTAR = 110"), 1);

    // "Refresh" answered No changes nothing; Yes prices the new indexes.
    script_->answer(ui::Answer::No);
    s.refreshButton()->click();
    QCOMPARE(script_->messages.last().text, Tfrmsayac::refreshQuestion());
    QCOMPARE(meterDebts("TUTAR = 330"), 1);
    script_->answer(ui::Answer::Yes);
    s.refreshButton()->click();
    QCOMPARE(meterDebts(), 2);
    QCOMPARE(meterDebts("ODEMETURU = '30' AND TUTAR = 385"), 1);  // 140 × 2.5 × 1.1
    QCOMPARE(meterDebts("ODEMETURU = '31' AND TUTAR = 110"), 1);
    QCOMPARE(dm->CurrentFlatId, QString("7"));
  }

  void deletedReadingKeepsItsDebtUntilRefresh() {
    addReading(1, 7, kDay, kWater, 100, 110, 1);
    Tfrmsayac s;
    s.show();
    trigger(s, RC::Save);
    QCOMPARE(meterDebts(), 1);
    script_->answer(ui::Answer::Yes);
    trigger(s, RC::Delete);
    QCOMPARE(script_->messages.last().text, RegisterScreen::deleteQuestion());
    QCOMPARE(committed("SELECT COUNT(*) FROM SAYAC").toInt(), 0);
    QCOMPARE(meterDebts(), 1);
    script_->answer(ui::Answer::Yes);
    s.refreshButton()->click();
    QCOMPARE(meterDebts(), 0);
    QCOMPARE(committed("SELECT COUNT(*) FROM BORC").toInt(), 1);  // the dues debt stays
  }

  void refreshWritesOneDebtPerReadingOfEveryFlat() {
    addReading(1, 7, kDay, kWater, 100, 110, 1);  // 10 → 11
    addReading(2, 7, kDay, kWater, 110, 130, 1);  // same day, same kind: 20 → 22
    addReading(3, 8, kDay, kPower, 0, 5, 3);      // another flat: 15 → 16.5
    addReading(4, 9, kDay, kWater, 0, 5, 3);      // no such flat: not charged
    // A meter debt of a reading since deleted, and one of the other flat.
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA, ODEMETURU) "
         "VALUES (45, 7, '2024-02-01', 9, 'Sayaç Girişi', '30')");
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA, ODEMETURU) "
         "VALUES (46, 8, '2024-02-01', 9, 'Sayaç Girişi', '31')");
    Tfrmsayac s;
    s.show();
    script_->answer(ui::Answer::Yes);
    s.refreshButton()->click();
    QVERIFY2(script_->messages.size() == 1, qPrintable(script_->messageTexts().join(" / ")));
    // The old ones deleted first: keys go on from the largest left, 40.
    QCOMPARE(meterDebtRows(), QString("41/7/15.03.2024/30/11;42/7/15.03.2024/30/22;43/8/15.03.2024/31/16.5"));
    QCOMPARE(committed("SELECT FIYATI FROM BORC WHERE SIRA = 42").toDouble(), 20.0);
    QCOMPARE(committed("SELECT ORAN FROM BORC WHERE SIRA = 43").toDouble(), 2.0);
    QCOMPARE(dm->CurrentFlatId, QString("7"));
  }

  void previousReadingIsTheHighestIndex_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QDate>("date");
    QTest::newRow("water: 100 over a later 90") << kWater << QVariant(100.0) << QDate(2024, 1, 1);
    QTest::newRow("electricity: the tie's later date") << kPower << QVariant(70.0) << QDate(2024, 2, 10);
    QTest::newRow("no reading of the kind") << QString("99") << QVariant() << QDate();
  }
  void previousReadingIsTheHighestIndex() {
    QFETCH(QString, kind);
    QFETCH(QVariant, index);
    QFETCH(QDate, date);
    addReading(1, 7, QDate(2024, 1, 1), kWater, 0, 100, 1);
    addReading(2, 7, QDate(2024, 2, 1), kWater, 0, 90, 1);
    addReading(3, 7, QDate(2024, 1, 10), kPower, 0, 70, 1);
    addReading(4, 7, QDate(2024, 2, 10), kPower, 0, 70, 1);
    addReading(5, 7, QDate(2024, 2, 20), kWater, 0, 900, 1, QString("999"));  // another site's
    addReading(6, 8, QDate(2024, 2, 20), kWater, 0, 800, 1);                 // another flat's
    Tfrmsayac s;
    s.show();
    trigger(s, RC::New);
    s.table().setValue("ILKSAYAC", 5);  // what was there goes
    s.dxturDblClick(kind);
    QCOMPARE(s.table().text("SUTURU"), kind);
    QCOMPARE(s.table().value("ILKSAYAC").isNull(), index.isNull());
    if (!index.isNull()) QCOMPARE(s.table().number("ILKSAYAC"), index.toDouble());
    QCOMPARE(s.table().value("ILKTARIH").toDate(), date);
  }

  void gridAmountAndNoticesPriceTheReadingTheirOwnWay_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("printed");
    // SON 1250, ILK 1200, FIYAT 2.5, SSON 30, SILK 10, FIYAT2 4, INDIRIM 10:
    // Turkish 50 × 2.5 = 125 plus 10 % = 137.5; English 125 + 20 × 2.5 = 175.
    QTest::newRow("Türkçe") << int(Language::Turkish)
                            << QStringList{"01.04.2024 Tarihine Kadar Ödeyiniz.",
                                           "12 NO'LU DAİRE Ayşe Yılmaz SAYAÇ BİLDİRİMİ",
                                           "Su | 1.200 | 1.250 | 50 | 2,500 | 137,50",
                                           "Ödenecek Miktar Toplamı : | 137,50"};
    QTest::newRow("English") << int(Language::English)
                             << QStringList{"PAYMENT DUE BY 15.03.2024",
                                            "APARTMENT NO: 12  Ayşe Yılmaz  ELECTRİC METER  İNFORMATİON",
                                            "Su | 1.200 | 1.250 | 50 | 2,500 | 125,00", "TOTAL DUE  : | 175,00"};
  }
  void gridAmountAndNoticesPriceTheReadingTheirOwnWay() {
    QFETCH(int, language);
    QFETCH(QStringList, printed);
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, KOOPID, TARIH, SSONTARIH, SUTURU, ILKSAYAC, SONSAYAC, FIYAT, "
         "SILKSAYAC, SSONSAYAC, FIYAT2, TUTAR2) VALUES (1, 7, ?, ?, '2024-04-01', '30', 1200, 1250, 2.5, 10, 30, 4, 40)",
         {rtl::keyText(siteCode_), kDay});
    exec("INSERT INTO SAYAC (SIRAKOD, KARTID, KOOPID, TARIH, SUTURU, TUTAR2) VALUES (2, 7, ?, ?, '31', 2.5)",
         {rtl::keyText(siteCode_), kDay});
    Tfrmsayac s;
    s.show();
    const ui::DatasetModel* m = s.grid()->gridModel();
    const int amount = columnOf(*s.grid(), "Tutar");
    QCOMPARE(m->cellText(0, amount), QString("125"));
    QCOMPARE(m->cellText(0, columnOf(*s.grid(), "Sayaç Adı")), QString("Su"));
    QCOMPARE(m->cellText(m->footerRow(), amount), rtl::gridAmount(42.5));  // the stored TUTAR2

    s.toolbar()->action(RC::First)->trigger();
    QStringList rows;
    script_->onModal([&](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) rows = printedRows(p->document());
      return int(QDialog::Rejected);
    });
    menuItem(s.noticeButton(), language == int(Language::Turkish) ? "Türkçe" : "English")->trigger();
    const QString missing = missingInOrder(rows, printed);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const report::Document doc =
        report::render(Tfrmsayac::noticeDefinition(Language(language)), Tfrmsayac::noticeData(*dm, 1));
    QVERIFY2(textsWiderThanTheirBoxes(doc).isEmpty(), qPrintable(textsWiderThanTheirBoxes(doc).join(", ")));
  }

  void receiptListGetsLanguageAndFlat_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("Türkçe") << "Türkçe" << 1;
    QTest::newRow("English") << "English" << 2;
  }
  void receiptListGetsLanguageAndFlat() {
    QFETCH(QString, item);
    QFETCH(int, kind);
    addReading(1, 7, kDay, kWater, 100, 110, 1);
    Tfrmsayac s;
    s.show();
    QString opened;
    int flat = -1;
    script_->onModal([&](QDialog& d) {
      opened = d.metaObject()->className();
      flat = dm->ReceiptFlatId;
      return int(QDialog::Rejected);
    });
    dm->ReportKind = 0;
    menuItem(s.receiptListButton(), item)->trigger();
    QCOMPARE(opened, QString("Tfrmraporsayacbas"));
    QCOMPARE(dm->ReportKind, kind);
    QCOMPARE(flat, 7);
  }

  void refreshFailingHalfwayLeavesEveryDebt() {
    addReading(1, 7, kDay, kWater, 100, 110, 1);
    addReading(2, 8, kDay, kWater, 100, 120, 1);
    exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ACIKLAMA, ODEMETURU) "
         "VALUES (45, 7, '2024-02-01', 9, 'Sayaç Girişi', '30')");
    const QString before = meterDebtRows();
    exec("CREATE EXCEPTION E_NO_METER 'Sayaç borcu yazılamaz'");
    exec("CREATE TRIGGER BORC_NO_METER FOR BORC BEFORE INSERT AS BEGIN "
         "IF (NEW.KARTID = 8) THEN EXCEPTION E_NO_METER; END");
    Tfrmsayac s;
    s.show();
    script_->answer(ui::Answer::Yes);
    s.refreshButton()->click();
    QVERIFY2(script_->messages.last().text.contains("Sayaç borcu yazılamaz"), qPrintable(script_->messages.last().text));
    QCOMPARE(meterDebtRows(), before);
    QCOMPARE(dm->CurrentFlatId, QString("7"));
    // After the fix the run writes each debt once.
    exec("DROP TRIGGER BORC_NO_METER");
    script_->answer(ui::Answer::Yes);
    s.refreshButton()->click();
    QCOMPARE(meterDebtRows(), QString("41/7/15.03.2024/30/11;42/8/15.03.2024/30/22"));
  }
};

QTEST_MAIN(TestMeterReadings)
#include "test_meter_readings.moc"
