// The payment entry driven offscreen on a site working in its own file: the
// defaults of a new payment and the site's rate rounded halves to even, the
// marks cleared and nothing stored by opening or closing, a saved payment in
// the flat's balance at once and out of it when deleted, the receipt number
// over every flat, an amount with letters refused, the hand-over to the
// transfer dialog in TL and in dollars, one bank movement per payment, and a
// deleted payment taking its movement and its cheque along.
// What is durable is read through a second connection to the site's file.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "accounting/untbankaislemi.h"
#include "accounting/untcekislemi.h"
#include "accounting/untrapormakbuz.h"
#include "billing/Unttahakkukmakbuz.h"
#include "billing/accrual_engine.h"
#include "billing/untodeme.h"
#include "billing/unttaksit.h"
#include <QPushButton>
#include <QSpinBox>
#include "platform/report/preview.h"
#include "platform/ui/editgrid.h"
#include "printed_rows.h"
#include "core/site_selection.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "platform/ui/scripted_services.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

class TestPaymentEntry : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;
  qint64 site_ = 0;

  Tdm& m() { return *fx_->module; }

  // The first column of the first row as another connection to the site's
  // file reads it: what a save made durable.
  QVariant committed(const QString& sql) {
    db::Connection other;
    other.open(m().paramsFor(fx_->siteFile(site_)));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql);
    t.commit();
    return v;
  }
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  QString lastMessage() const { return script_->messages.isEmpty() ? QString() : script_->messages.last().text; }
  double balance() { return committed("SELECT SUM(TOPLAM) FROM DURUM WHERE KARTID = 7").toDouble(); }

  void setRate(double rate) {
    db::Query::exec(m().IBDatabase1, m().Tr1, "UPDATE KOOPERATIF SET FAIZORANI = ? WHERE BLGLKODU = ?",
                    {rate, double(site_)});
    m().Tr1.commitRetaining();
  }
  void typeAmount(Tfrmodeme& s, const QString& text) {
    s.fiyatiEdit()->clear();
    QTest::keyClicks(s.fiyatiEdit(), text);
    QTest::keyClick(s.fiyatiEdit(), Qt::Key_Tab);
  }
  void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  // The transfer dialog as a user fills it in: the amount and the receipt
  // number typed (empty: left as handed), "Kaydet" or "Vazgeç".
  void answerTransfer(const QString& amount, const QString& receipt, bool save) {
    script_->onModal([=](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmbankaislemi*>(&dialog);
      if (!t) return int(QDialog::Rejected);
      t->FormShow();
      t->bankBox()->setCurrentIndex(t->bankBox()->findData(QStringLiteral("0001")));
      if (!amount.isEmpty()) t->amountEdit()->setText(amount);
      if (!receipt.isEmpty()) t->receiptEdit()->setText(receipt);
      if (!save) return int(QDialog::Rejected);
      t->KaydetClick();
      return t->result();
    });
  }

 private slots:
  void init() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    site_ = fx_->addSite(QStringLiteral("Deneme Sitesi"));
    const QString stored = db::Query::scalar(m().IBDatabase1, m().Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                                             {double(site_)})
                               .toString();
    QVERIFY(selectSite(m(), site_, stored).selected());
    QVERIFY(m().database.databaseName() != m().settings().masterFile());
    m().SiteCode = QString::number(site_);
    m().CurrentFlatId = "7";
    m().UserFullName = "Veli Can";
    db::Query::exec(m().IBDatabase1, m().Tr1,
                    "UPDATE KOOPERATIF SET FAIZTIPI = 'Aylık', FAIZORANI = 2.5, OPSIYONGUN = 0 WHERE BLGLKODU = ?",
                    {double(site_)});
    fx_->exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) "
              "VALUES (7, '1', 7, 'A', 'NORMAL', 'Ayşe', 'Yılmaz')");
    fx_->exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM) VALUES (8, '1', 8, 'A', 'NORMAL')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '0001', 'Ziraat')");
    // Another flat's payment: keys and receipt numbers count over the whole table.
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR, MAKBUZNO) "
              "VALUES (41, 8, '2024-01-10', 10, 'Alacak', 41)");
    // A debt of the flat, due today: no interest yet.
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, TUR, ODEMETURU) "
              "VALUES (1, 7, '2024-05-17', '2024-05-17', 100, 'Borç', '1')");
    m().Tr1.commitRetaining();
  }
  void cleanup() { fx_.reset(); }

  void opensOnANewPaymentAndStoresNothing_data() {
    QTest::addColumn<double>("siteRate");
    QTest::addColumn<double>("oran");
    QTest::newRow("2.5 to 2") << 2.5 << 2.0;
    QTest::newRow("3.5 to 4") << 3.5 << 4.0;
  }
  void opensOnANewPaymentAndStoresNothing() {
    QFETCH(double, siteRate);
    QFETCH(double, oran);
    setRate(siteRate);
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR, GRUP) "
              "VALUES (30, 9, '2024-01-10', 5, 'Alacak', 'True')");  // another flat's mark stays
    m().Tr1.commitRetaining();
    {
      Tfrmodeme screen;
      screen.show();
      QCOMPARE(screen.windowTitle(), QStringLiteral("Ödeme Giriş İşlemi"));
      QCOMPARE(screen.titleLabel()->text(), QStringLiteral("Ayşe Yılmaz"));
      db::Dataset& t = screen.table();
      QCOMPARE(t.state(), State::Insert);
      QCOMPARE(t.value("SIRA").toInt(), 42);
      QCOMPARE(t.value("KARTID").toInt(), 7);
      QCOMPARE(t.value("ODEMETARIHI").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.value("ISLEMTAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.value("VADETAR").toDate(), QDate(2024, 5, 15));
      QCOMPARE(t.text("DEKONTNO"), QStringLiteral("Nakit"));
      QCOMPARE(t.text("ISLEMTUR"), QStringLiteral("Nakit"));
      QCOMPARE(t.text("PARABIRIMI"), QStringLiteral("TL"));
      QCOMPARE(t.text("TUR"), QStringLiteral("Alacak"));
      QCOMPARE(t.text("KULLANICI"), QStringLiteral("Veli Can"));
      QCOMPARE(t.value("ORAN").toDouble(), oran);
      screen.toolbar()->action(RC::New)->trigger();  // "Yeni Kayıt" again: still nothing stored
      QCOMPARE(committedCount("ODEME", "KARTID = 7"), 0);
    }
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 0);
    QCOMPARE(committedCount("ODEME", "GRUP = 'True'"), 1);
  }

  void marksOfTheFlatAreClearedOnOpening() {
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR, GRUP) "
              "VALUES (50, 7, '2024-05-01', 5, 'Alacak', 'True')");
    m().Tr1.commitRetaining();
    Tfrmodeme screen;
    screen.show();
    QCOMPARE(committedCount("ODEME", "GRUP = 'True'"), 0);
    QCOMPARE(screen.table().state(), State::Browse);  // the flat has a payment: no new row
  }

  void aSavedPaymentLowersTheBalanceAndADeletedOneRestoresIt() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "40");
    QCOMPARE(screen.table().value("TUTAR").toDouble(), 40.0);
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(lastMessage().contains(Tfrmodeme::savedMessage()));
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND TUTAR = 40"), 1);
    QCOMPARE(balance(), 60.0);

    script_->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 0);
    QCOMPARE(balance(), 100.0);
  }

  void anAmountWithLettersStoresNothing() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "12a");
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(!lastMessage().isEmpty());
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 0);
  }

  void receiptNumberFollowsTheWholeTable() {
    Tfrmodeme screen;
    screen.show();
    screen.receiptButton()->click();
    QCOMPARE(screen.table().value("MAKBUZNO").toInt(), 42);
  }

  // A number another desktop took while this one was being entered: the
  // payment is saved under the next free one and shows it.
  void aReceiptNumberTakenMeanwhileIsTakenAgain() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "25");
    screen.receiptButton()->click();
    QCOMPARE(screen.table().value("MAKBUZNO").toInt(), 42);
    {
      db::Connection other;
      other.open(m().paramsFor(fx_->siteFile(site_)));
      db::Transaction t({&other});
      t.start();
      db::Query::exec(other, t, "INSERT INTO ODEME (SIRA, KARTID, TUTAR, TUR, MAKBUZNO) VALUES (90, 8, 1, 'Alacak', 42)");
      t.commit();
    }
    m().Tr1.commitRetaining();  // this desktop's next statement sees the other's row
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND MAKBUZNO = 43"), 1);
    QCOMPARE(screen.makbuznoEdit()->text(), QStringLiteral("43"));
  }

  void cashOnlyPostsThePayment() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "30");
    screen.methodButton()->click();
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND TUTAR = 30"), 1);
    QCOMPARE(m().ChequeBondLink, 42);
  }

  // What comes back from the transfer dialog, in TL and in dollars.
  void transferHandOver_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("price");    // typed as "Fiyatı"
    QTest::addColumn<QString>("rate");     // typed as "Kur"
    QTest::addColumn<QString>("returned"); // typed in the dialog; empty: left
    QTest::addColumn<bool>("save");
    QTest::addColumn<double>("fiyati");
    QTest::addColumn<double>("tutar");
    QTest::newRow("TL back 1.250,50") << "TL" << "" << "" << "1.250,50" << true << 1250.5 << 1250.5;
    QTest::newRow("dollar unchanged") << "$" << "100" << "30" << "" << true << 100.0 << 3000.0;
    QTest::newRow("dollar cancelled") << "$" << "100" << "30" << "4.500" << false << 100.0 << 3000.0;
    QTest::newRow("dollar changed") << "$" << "100" << "30" << "3.600" << true << 120.0 << 3600.0;
  }
  void transferHandOver() {
    QFETCH(QString, currency);
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, returned);
    QFETCH(bool, save);
    QFETCH(double, fiyati);
    QFETCH(double, tutar);
    Tfrmodeme screen;
    screen.show();
    choose(screen.islemturBox(), "Banka");
    choose(screen.parabirimiBox(), currency);
    if (!rate.isEmpty()) {
      screen.kurEdit()->clear();
      QTest::keyClicks(screen.kurEdit(), rate);
    }
    if (!price.isEmpty()) typeAmount(screen, price);
    answerTransfer(returned, QString(), save);
    screen.methodButton()->click();
    QCOMPARE(m().ChequeBondLink, 42);
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committed("SELECT FIYATI FROM ODEME WHERE SIRA = 42").toDouble(), fiyati);
    QCOMPARE(committed("SELECT TUTAR FROM ODEME WHERE SIRA = 42").toDouble(), tutar);
  }

  void aReceiptNumberWithLettersIsRefused() {
    Tfrmodeme screen;
    screen.show();
    choose(screen.islemturBox(), "Banka");
    typeAmount(screen, "50");
    screen.receiptButton()->click();
    answerTransfer(QString(), "12a", true);
    screen.methodButton()->click();
    QVERIFY(lastMessage().contains("12a"));
    QCOMPARE(screen.table().value("MAKBUZNO").toInt(), 42);
  }

  void oneMovementPerPaymentThatFollowsItAndGoesWithIt() {
    Tfrmodeme screen;
    screen.show();
    screen.cxGridDBTableView1DblClick("0001");  // a bank before the amount
    screen.cxGridDBTableView1DblClick("0001");  // and again
    typeAmount(screen, "75");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("BANKAHAREKET"), 1);
    QCOMPARE(committedCount("BANKAHAREKET", "BAG = 42 AND KARTID = 7 AND BORCTUTAR = 75 AND ACIKLAMA = 'Aidat'"), 0);
    // The kind was never chosen: the movement names none; choose it and save.
    screen.dxturDblClick("1");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("BANKAHAREKET", "BAG = 42 AND KARTID = 7 AND BORCTUTAR = 75"), 1);
    QCOMPARE(committed("SELECT DEKONTNO FROM ODEME WHERE SIRA = 42").toString(), QStringLiteral("Banka"));

    // The transfer dialog finds the same movement.
    choose(screen.islemturBox(), "Banka");
    answerTransfer(QString(), QString(), true);
    screen.methodButton()->click();
    QCOMPARE(committedCount("BANKAHAREKET"), 1);

    // The amount changed and saved: the movement follows.
    typeAmount(screen, "80");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("BANKAHAREKET", "BAG = 42 AND BORCTUTAR = 80"), 1);

    // A cheque of the payment, then the payment deleted: nothing is left.
    fx_->exec("INSERT INTO CEKSENET (SIRA, KARTID, BAG, CEKSENETNO, ISLEMAD) VALUES (1, 7, 42, 'C-1', 'Çek İşlemi')");
    m().Tr1.commitRetaining();
    script_->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 0);
    QCOMPARE(committedCount("BANKAHAREKET"), 0);
    QCOMPARE(committedCount("CEKSENET"), 0);
  }

  void twoBankPaymentsOfADayKeepTwoMovements() {
    Tfrmodeme screen;
    screen.show();
    screen.cxGridDBTableView1DblClick("0001");
    typeAmount(screen, "10");
    screen.toolbar()->action(RC::Save)->trigger();
    screen.toolbar()->action(RC::New)->trigger();
    screen.cxGridDBTableView1DblClick("0001");
    typeAmount(screen, "20");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("BANKAHAREKET"), 2);
    QCOMPARE(committedCount("BANKAHAREKET", "BAG = 42 AND BORCTUTAR = 10"), 1);
    QCOMPARE(committedCount("BANKAHAREKET", "BAG = 43 AND BORCTUTAR = 20"), 1);
  }

  // Marks on 100, 50 and 25,5, the last typed and not saved yet: the
  // collective receipt prints the three and their sum, and no mark is left.
  void theCollectiveReceiptPrintsTheMarkedPayments() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "100");
    screen.toolbar()->action(RC::Save)->trigger();
    screen.toolbar()->action(RC::New)->trigger();
    typeAmount(screen, "50");
    screen.toolbar()->action(RC::Save)->trigger();
    screen.toolbar()->action(RC::New)->trigger();
    typeAmount(screen, "25,5");
    db::Dataset& t = screen.table();
    QCOMPARE(t.state(), State::Insert);
    const int markColumn = 0;
    QCOMPARE(screen.grid()->gridModel()->headerData(markColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Seç"));
    for (int row = 0; row < 3; ++row) screen.markPayment(row, true);
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND GRUP = 'True'"), 3);
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND TUTAR = 25.5"), 1);
    screen.markPayment(1, false);
    screen.markPayment(1, true);
    QVERIFY(screen.grid()->gridModel()->isChecked(1, markColumn));

    std::optional<report::Document> shown;
    script_->onModal([&](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    screen.printReceipt(QStringLiteral("Ödeme Makbuzu Bas"));
    QVERIFY(shown.has_value());
    const QStringList rows = printedRows(*shown);
    QVERIFY2(rows.join('\n').contains("175,5"), qPrintable(rows.join('\n')));
    for (const char* amount : {"100", "50", "25,5"})
      QVERIFY2(rows.join('\n').contains(amount), amount);
    QCOMPARE(committedCount("ODEME", "GRUP = 'True'"), 0);
    for (int row = 0; row < 3; ++row) QVERIFY(!screen.grid()->gridModel()->isChecked(row, markColumn));
  }

  // The drop-down's commands in their order; the receipt form's and the
  // accrual receipt's open on the payment's flat with their kind.
  void receiptCommandsOpenTheirScreens() {
    Tfrmodeme screen;
    screen.show();
    typeAmount(screen, "40");
    screen.toolbar()->action(RC::Save)->trigger();
    QStringList captions;
    for (QAction* a : screen.receiptMenuButton()->menu()->actions()) captions << a->text();
    QCOMPARE(captions.size(), 15);
    QCOMPARE(captions.first(), QStringLiteral("Ödeme Makbuzu Bas"));
    QCOMPARE(captions.mid(3, 5), (QStringList{"Makbuz Bas (2 li)", "Makbuz Bas (3 li)", "Toplu Makbuz Basımı",
                                              "Tahakkuk Makbuzu", "Makbuz Bas (2 li) Özel"}));
    QVERIFY(screen.smsButton()->isEnabled());

    struct Case {
      const char* caption;
      int kind;  // -1: the accrual receipt
    };
    for (const Case& c : {Case{"Makbuz Bas (2 li)", 2}, Case{"Makbuz Bas (3 li)", 1}, Case{"Toplu Makbuz Basımı", 3},
                          Case{"Makbuz Bas (2 li) Özel", 4}, Case{"Tahakkuk Makbuzu", -1}}) {
      m().ReportKind = 99;
      m().ReceiptFlatId = 0;
      bool opened = false;
      script_->onModal([&](QDialog& d) {
        opened = c.kind < 0 ? qobject_cast<Tfrmtahakkukmakbuzu*>(&d) != nullptr
                            : qobject_cast<Tfrmrapormakbuz*>(&d) != nullptr;
        return int(QDialog::Rejected);
      });
      screen.printReceipt(QString::fromUtf8(c.caption));
      QVERIFY2(opened, c.caption);
      QCOMPARE(m().ReceiptFlatId, 7);
      if (c.kind > 0) QCOMPARE(m().ReportKind, c.kind);
    }
  }

  // A rebuild that fails is undone alone: the payment is saved, the ledger
  // stays as it was and the message says so.
  void aFailingRebuildLeavesThePaymentSaved() {
    {
      Tfrmodeme first;
      first.show();
      typeAmount(first, "10");
      first.toolbar()->action(RC::Save)->trigger();
    }
    QCOMPARE(balance(), 90.0);
    m().Tr1.commit();
    m().database.executeImmediate("CREATE EXCEPTION NO_LEDGER 'defter kapalı'");
    m().database.executeImmediate(
        "CREATE TRIGGER TAHAKKUK_CLOSED FOR TAHAKKUK BEFORE INSERT AS BEGIN EXCEPTION NO_LEDGER; END");
    Tfrmodeme screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    typeAmount(screen, "40");
    script_->messages.clear();
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY2(!script_->messages.isEmpty() && script_->messages.first().text.startsWith(accrual::ledgerRebuildFailedLead()),
             qPrintable(script_->messageTexts().join(" / ")));
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND TUTAR = 40"), 1);
    QCOMPARE(balance(), 90.0);  // the ledger of the first payment, untouched
  }

  // "Dağıtım": the series of payments the dialog plans, with the plan's
  // means, bank and kind, no user and no movement.
  void distributionWritesTheSeries() {
    Tfrmodeme screen;
    screen.show();
    script_->onModal([](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
      if (!t) return int(QDialog::Rejected);
      QTest::keyClicks(t->startDateEdit(), "31.01.2024");
      t->countSpin()->setValue(4);
      t->monthSpin()->setValue(1);
      t->daySpin()->setValue(0);
      QTest::keyClicks(t->amountEdit(), "125");
      QTest::keyClicks(t->paymentKindEdit(), "1");
      QTest::keyClicks(t->descriptionEdit(), "Taksit");
      QTest::keyClicks(t->bankEdit(), "0001");
      t->distributeButton()->click();
      return t->result();
    });
    screen.distributionButton()->click();
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 4);
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND TUTAR = 125 AND FIYATI = 125 AND ISLEMTUR = 'Nakit' AND "
                                     "TUR = 'Alacak' AND BANKNO = '0001' AND ODEMETURU = '1' AND ORAN = 2 AND "
                                     "ACIKLAMA = 'Taksit' AND KULLANICI IS NULL AND "
                                     "ODEMETARIHI = ISLEMTAR AND VADETAR = ISLEMTAR"),
             4);
    QCOMPARE(committed("SELECT MIN(SIRA) FROM ODEME WHERE KARTID = 7").toInt(), 42);
    QCOMPARE(committedCount("BANKAHAREKET"), 0);
    QCOMPARE(screen.table().rowCount(), 4);
  }
};

QTEST_MAIN(TestPaymentEntry)
#include "test_payment_entry.moc"
