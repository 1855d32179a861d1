// Bulk receivable: this desktop's staging rows credited to the flats the
// plan's filters select, with their linked bank movements (a flat without a
// door number gets the movement only, no bank no movement), the plan's
// currency and means of payment, checked input, all or nothing, the quick
// payment's and other desktops' rows left alone, and the screen offscreen
// ("Dağıtım" appending a series, "Gönder" closing the screen, closing
// deleting only its own rows).
//
// The site works in its own file; what another desktop would see is read
// through a second connection to it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "billing/bulk_receivable.h"
#include "billing/quick_payment.h"
#include "billing/unttaksit.h"
#include "billing/unttoplualacak.h"
#include "core/site_selection.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "site_file.h"
#include "site_fixture.h"

namespace {

QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

const QString kOtherDesktop = QStringLiteral("ZZZZZZZZZZZZZZZZ:TOPLUALACAK");

struct Filters {
  QString group = {}, block = {}, area = {}, type = {};
};

}  // namespace

Q_DECLARE_METATYPE(Filters)

class TestBulkReceivable : public QObject, sitefile::SiteTest {
  Q_OBJECT

  int nextStaged_ = 1;

  QString own() const { return bulkreceive::owner(*dm); }

  void stage(double amount, const QString& bank, const QVariant& owner = {}, const QString& note = "Kira geliri") {
    exec("INSERT INTO TEMPALACAK (SIRA, ISLEMTAR, VADETAR, ODEMETURU, TUTAR, PARABIRIMI, BANKNO, ACIKLAMA, OTURUM) "
         "VALUES (?, '2024-05-03', '2024-05-13', '1', ?, '$', ?, ?, ?)",
         {nextStaged_++, amount, bank.isEmpty() ? QVariant() : QVariant(bank), note,
          owner.isNull() ? QVariant(own()) : owner});
    dm->Tr1.commitRetaining();
  }
  void setPlan(const Filters& f) {
    dm->InstalmentGroup = f.group;
    dm->InstalmentBlock = f.block;
    dm->InstalmentAreaFilter = f.area;
    dm->InstalmentType = f.type;
    dm->InstalmentLandFilter = QStringLiteral("999");  // not a filter of this run
    dm->InstalmentCurrency = QStringLiteral("TL");
    dm->InstalmentMethod = QStringLiteral("Havale");
  }

  int newPayments() { return committedCount("ODEME", "SIRA > 40"); }
  int newMovements() { return committedCount("BANKAHAREKET", "SIRA > 9"); }
  int ownStaged() { return committedCount("TEMPALACAK", "OTURUM = ?", {own()}); }
  // The rows another screen or desktop staged: still there, never credited.
  void foreignRowsUntouched() {
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM IS NULL AND TUTAR = 901"), 1);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND TUTAR = 902", {quickpay::owner(*dm)}), 1);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND TUTAR = 903", {kOtherDesktop}), 1);
    QCOMPARE(committedCount("ODEME", "TUTAR IN (901, 902, 903)"), 0);
    QCOMPARE(committedCount("BANKAHAREKET", "BORCTUTAR IN (901, 902, 903)"), 0);
  }

 private slots:
  void initTestCase() {
    newFixture();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    QVERIFY(openSite(QStringLiteral("Güneş Sitesi"), "FAIZORANI = 3.5"));
    exec("UPDATE KOOPERATIF SET FAIZORANI = 7");
    sitefile::putKinds(*fx_, {{"1", "Aidat"}, {"25", "Gecikme Faizi"}});
    // Group "G" has twelve flats: ten active in block "A", one that left
    // (block "B"), one without a door number (block "B", 95 m²). Flat 13 is
    // of another group; flats 1-6 are of type "Mesken".
    for (int i = 1; i <= 12; ++i)
      exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, OZEL_KODU3, KAYDEDEN, ISLEM, ADI, SOYADI, M2) "
           "VALUES (?, '1', ?, ?, 'G', ?, ?, ?, 'Soyadı', ?)",
           {i, i == 12 ? QVariant() : QVariant(100 + i), i <= 10 ? "A" : "B", i <= 6 ? QVariant("Mesken") : QVariant(),
            i == 11 ? "AYRILDI" : "NORMAL", QStringLiteral("Ad%1").arg(i), i == 12 ? 95.0 : 80.0});
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, OZEL_KODU3, ISLEM, ADI, SOYADI, M2) "
         "VALUES (13, '1', 113, 'A', 'H', 'NORMAL', 'Başka', 'Grup', 80)");
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '0002', 'Vakıf')");
    dm->Tr1.commitRetaining();
  }
  void init() {
    emptyTables({"TEMPALACAK", "ODEME", "BANKAHAREKET", "TAHAKKUK"});
    exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR) VALUES (40, 99, '2024-01-01', 10, 'Alacak')");
    exec("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI, BORCTUTAR) VALUES (9, '0002', 'Giriş', 10)");
    // The quick payment's rows (one of an older file without an owner) and
    // another desktop's row of this screen.
    exec("INSERT INTO TEMPALACAK (SIRA, KARTID, ISLEMTAR, TUTAR, BANKNO) VALUES (90, 1, '2024-05-01', 901, '0002')");
    exec("INSERT INTO TEMPALACAK (SIRA, KARTID, ISLEMTAR, TUTAR, OTURUM) VALUES (91, 2, '2024-05-01', 902, ?)",
         {quickpay::owner(*dm)});
    exec("INSERT INTO TEMPALACAK (SIRA, ISLEMTAR, TUTAR, BANKNO, OTURUM) VALUES (92, '2024-05-01', 903, '0002', ?)",
         {kOtherDesktop});
    dm->Tr1.commitRetaining();
    nextStaged_ = 1;
    setPlan({});
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void theFiltersSelectTheFlats_data() {
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("payments");
    QTest::addColumn<int>("movements");
    // Group "G": twelve flats, the one without a door number gets its movement only.
    QTest::newRow("group, bank 0002") << Filters{"G"} << "0002" << 11 << 12;
    QTest::newRow("group, no bank") << Filters{"G"} << "" << 11 << 0;
    QTest::newRow("no filter: every flat, the one that left too") << Filters{} << "0002" << 12 << 13;
    QTest::newRow("block B") << Filters{{}, "B"} << "0002" << 1 << 2;
    QTest::newRow("floor area 95") << Filters{{}, {}, "95"} << "0002" << 0 << 1;
    QTest::newRow("type and group") << Filters{"G", {}, {}, "Mesken"} << "0002" << 6 << 6;
    QTest::newRow("nothing matches") << Filters{"Z"} << "0002" << 0 << 0;
  }
  void theFiltersSelectTheFlats() {
    QFETCH(Filters, filters);
    QFETCH(QString, bank);
    QFETCH(int, payments);
    QFETCH(int, movements);
    stage(100, bank);
    setPlan(filters);
    const bulkreceive::Outcome out = bulkreceive::send(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(out.payments, payments);
    QCOMPARE(out.movements, movements);
    QCOMPARE(newPayments(), payments);
    QCOMPARE(newMovements(), movements);
    QCOMPARE(committedCount("ODEME", "SIRA > 40 AND (ODEDI <> 1 OR ODEDI IS NULL OR TUTAR <> 100)"), 0);
    QCOMPARE(committedCount("BANKAHAREKET", "SIRA > 9 AND BORCTUTAR <> 100"), 0);
    // Every payment's movement is linked to it, one movement per payment.
    if (!bank.isEmpty())
      QCOMPARE(committedCount("ODEME O", "O.SIRA > 40 AND (SELECT COUNT(*) FROM BANKAHAREKET B WHERE B.BAG = O.SIRA "
                                         "AND B.KARTID = O.KARTID) = 1"),
               payments);
    QCOMPARE(ownStaged(), 0);
    foreignRowsUntouched();
    QCOMPARE(committedCount("TAHAKKUK"), 0);
  }

  void theColumnsOfAPaymentAndItsMovement() {
    stage(100, "0002", {}, QString(100, QChar(u'ş')));
    exec("UPDATE KART SET ADI = ? WHERE SIRA = 3", {QString(25, QChar(u'a'))});
    exec("UPDATE KART SET SOYADI = ? WHERE SIRA = 3", {QString(25, QChar(u'b'))});
    dm->Tr1.commitRetaining();
    setPlan({"G"});
    dm->InstalmentCurrency = QStringLiteral("€");
    QVERIFY(bulkreceive::send(*dm).done);
    const QVariantMap p = rowOf("SELECT * FROM ODEME WHERE KARTID = 3 AND SIRA > 40");
    QCOMPARE(p.value("SIRA").toInt(), 43);  // largest key + 1, counted on flat by flat
    QCOMPARE(p.value("TUTAR").toDouble(), 100.0);
    QCOMPARE(p.value("FIYATI").toDouble(), 100.0);
    QCOMPARE(p.value("GENELTOPLAM").toDouble(), 100.0);
    QCOMPARE(p.value("ODEDI").toInt(), 1);
    QCOMPARE(p.value("TUR").toString(), QStringLiteral("Alacak"));
    QCOMPARE(p.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
    QCOMPARE(p.value("DEKONTNO").toString(), QStringLiteral("Havale"));   // the plan's means of payment
    QCOMPARE(p.value("PARABIRIMI").toString(), QStringLiteral("€"));      // the plan's, not the row's "$"
    QCOMPARE(p.value("ORAN").toDouble(), 4.0);                            // 3.5 halves to even
    QCOMPARE(p.value("BANKNO").toString(), QStringLiteral("0002"));
    QCOMPARE(p.value("ODEMETURU").toString(), QStringLiteral("1"));
    QCOMPARE(p.value("ODEMETARIHI").toDate(), day("03.05.2024"));
    QCOMPARE(p.value("ISLEMTAR").toDate(), day("03.05.2024"));
    QCOMPARE(p.value("VADETAR").toDate(), day("13.05.2024"));
    QVERIFY(p.value("KULLANICI").isNull());
    const QVariantMap m = rowOf("SELECT * FROM BANKAHAREKET WHERE KARTID = 3 AND SIRA > 9");
    QCOMPARE(m.value("BAG").toInt(), 43);
    QCOMPARE(m.value("ISLEMTIPI").toString(), QStringLiteral("Giriş"));
    QCOMPARE(m.value("BANKANO").toString(), QStringLiteral("0002"));
    QCOMPARE(m.value("ODETAR").toDate(), day("03.05.2024"));
    QCOMPARE(m.value("BORCTUTAR").toDouble(), 100.0);
    QCOMPARE(m.value("DEKONT").toString(), QString(30, QChar(u'ş')));  // cut to the column
    QCOMPARE(m.value("ADSOYAD").toString(), QString(25, QChar(u'a')) + ' ' + QString(25, QChar(u'b')));
    // The flat without a door number: a movement linked to nothing.
    const QVariantMap lone = rowOf("SELECT * FROM BANKAHAREKET WHERE KARTID = 12");
    QVERIFY(!lone.isEmpty());
    QVERIFY(lone.value("BAG").isNull());
    QCOMPARE(committedCount("ODEME", "KARTID = 12"), 0);
  }

  void aRefusedRunWritesNothing_data() {
    QTest::addColumn<QString>("breakSql");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("message");
    QTest::newRow("row without a date") << "UPDATE TEMPALACAK SET ISLEMTAR = NULL WHERE SIRA = 2" << "" << "İşlem tarihi";
    QTest::newRow("row without an amount") << "UPDATE TEMPALACAK SET TUTAR = NULL WHERE SIRA = 1" << "" << "Tutarı";
    QTest::newRow("M2 filter not a number") << "" << "8O" << "M2: \"8O\"";
  }
  void aRefusedRunWritesNothing() {
    QFETCH(QString, breakSql);
    QFETCH(QString, area);
    QFETCH(QString, message);
    stage(100, "0002");
    stage(50, "0002");
    if (!breakSql.isEmpty()) exec(breakSql);
    dm->Tr1.commitRetaining();
    setPlan({"G", {}, area});
    const bulkreceive::Outcome out = bulkreceive::send(*dm);
    QVERIFY(!out.done);
    QVERIFY2(out.error.contains(message), qPrintable(out.error));
    QCOMPARE(newPayments(), 0);
    QCOMPARE(newMovements(), 0);
    QCOMPARE(ownStaged(), 2);
  }

  void aDatabaseFailureWritesNothing() {
    stage(100, "0002");
    stage(50, "0002");
    exec("CREATE EXCEPTION BULKR_TEST_FAILURE 'flat 7 refused'");
    exec("CREATE TRIGGER BULKR_TEST_FAIL FOR ODEME BEFORE INSERT AS BEGIN "
         "IF (NEW.KARTID = 7 AND NEW.TUTAR = 50) THEN EXCEPTION BULKR_TEST_FAILURE; END");
    dm->Tr1.commitRetaining();
    setPlan({"G"});
    const bulkreceive::Outcome out = bulkreceive::send(*dm);
    exec("DROP TRIGGER BULKR_TEST_FAIL");
    exec("DROP EXCEPTION BULKR_TEST_FAILURE");
    dm->Tr1.commitRetaining();
    QVERIFY(!out.done);
    QVERIFY2(out.error.contains("flat 7 refused"), qPrintable(out.error));
    QCOMPARE(newPayments(), 0);
    QCOMPARE(newMovements(), 0);
    QCOMPARE(ownStaged(), 2);
    const bulkreceive::Outcome again = bulkreceive::send(*dm);
    QVERIFY2(again.done, qPrintable(again.error));
    QCOMPARE(newPayments(), 22);
    QCOMPARE(newMovements(), 24);
    foreignRowsUntouched();
  }

  // The screen, offscreen.

  void theScreenStagesSendsAndCloses() {
    stage(100, "0002");  // staged before, by hand: it stays and is sent too
    Tfrmtoplualacak screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral("Toplu Alacak"));
    screen.show();
    QCOMPARE(screen.table().rowCount(), 1);
    QCOMPARE(screen.dxTEMPDBTableView1Column10GetDataText(0), QStringLiteral("Aidat"));
    script_->onModal([](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
      if (!t) return int(QDialog::Rejected);
      QTest::keyClicks(t->startDateEdit(), "15.01.2024");
      t->countSpin()->setValue(3);
      QTest::keyClicks(t->amountEdit(), "75,5");
      QTest::keyClicks(t->paymentKindEdit(), "25");
      QTest::keyClicks(t->bankEdit(), "0002");
      t->groupBox()->setEditText("G");
      t->methodBox()->setCurrentText("Banka");
      QTest::keyClicks(t->descriptionEdit(), "Taksit");
      t->distributeButton()->click();
      return t->result();
    });
    screen.distributionButton()->click();
    QCOMPARE(screen.table().rowCount(), 4);
    QCOMPARE(committed("SELECT SUM(TUTAR) FROM TEMPALACAK WHERE OTURUM = ?", {own()}).toDouble(), 100 + 3 * 75.5);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND ISLEMTAR IN ('2024-01-15', '2024-02-15', '2024-03-15')",
                            {own()}),
             3);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND OZELKOD = 'G' AND BANKNO = '0002' AND ODEMETURU = '25'",
                            {own()}),
             3);
    screen.sendButton()->click();
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('|')));
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    // Four rows over group "G": 11 payments and 12 movements each.
    QCOMPARE(newPayments(), 44);
    QCOMPARE(newMovements(), 48);
    QCOMPARE(committedCount("ODEME", "SIRA > 40 AND DEKONTNO = 'Banka'"), 44);
    QCOMPARE(ownStaged(), 0);
    foreignRowsUntouched();
  }

  void aNewRowIsCommittedAndClosingDeletesOwnRowsOnly() {
    {
      Tfrmtoplualacak screen;
      screen.show();
      screen.RzToolButton18Click();  // "Yeni Kayıt": today, "TL"
      QCOMPARE(screen.table().value("ISLEMTAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(screen.table().text("PARABIRIMI"), QStringLiteral("TL"));
      screen.table().setValue("TUTAR", 40.0);
      screen.RzToolButton5Click();  // "Kaydet", committed at once
      QCOMPARE(ownStaged(), 1);
      screen.close();
    }
    QCOMPARE(ownStaged(), 0);
    foreignRowsUntouched();
  }
};

QTEST_MAIN(TestBulkReceivable)
#include "test_bulk_receivable.moc"
