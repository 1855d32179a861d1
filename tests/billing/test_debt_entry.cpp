// The debt entry screen driven offscreen: the defaults of a new row and the
// site's rate rounded halves to even, nothing stored by opening or closing,
// a saved debt in the flat's ledger at once and gone from it when deleted,
// the amount rule of foreign currencies, an amount typed with letters, and
// the instalment series of the distribution dialog (all rows or none), and a
// debt typed in the grid.
// Durability is read through a second connection.

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "billing/Untborcislemi.h"
#include "billing/Untborcislemi_list.h"
#include "billing/unttaksit.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/lookupdialog.h"
#include "dm_fixture.h"
#include "printed_rows.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {
QDate d(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }
}  // namespace

// Each test function, and each data row of one, runs on its own DmFixture, built by init() and
// dropped by cleanup(). Tests may therefore change kinds, rates or triggers freely, and can count
// on flat 7 starting without debts and the first free BORC key being 42.
class TestDebtEntry : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;
  // Borrowed from fx_ and set again by init(); it must not be used once cleanup() has reset fx_.
  ui::ScriptedUiServices* script_ = nullptr;

  // Updates KOOPERATIF without a WHERE, which is enough because init() stores a single row there.
  // Call it before the screen is created, since the new row the screen opens on already carries
  // the rounded rate.
  void setRate(double rate) {
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1, "UPDATE KOOPERATIF SET FAIZORANI = ?", {rate});
    fx_->module->Tr1.commitRetaining();
  }
  // Counts committed rows only, so a debt still pending in the screen's transaction is not seen.
  // The debt of flat 8 from init() is left out by the key.
  int debtsOfFlat() { return fx_->committedCount("BORC", "KARTID = 7"); }
  // The amount becomes part of the SQL text, and arg() writes a double with six significant
  // digits. 1250.75 just fits; 12345.67 would turn into 12345.7 and match nothing, so keep test
  // amounts within six digits.
  int ledgerLinesOf(double amount) {
    return fx_->committedCount("TAHAKKUK", QStringLiteral("KARTID = 7 AND BORC = %1").arg(amount));
  }
  // The distribution dialog as a user fills it in and presses "Dağıt".
  void distribute(const QString& start, int count, const QString& amount, int months = 1, int days = 0) {
    // Only registers the handler; it runs when the screen opens the dialog, so distribute() has to
    // be called before the button is clicked. The arguments are captured by copy because
    // distribute() has returned by then.
    script_->onModal([=](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
      // Any other dialog is rejected, so a wrong one shows up as missing rows in the test's
      // counts.
      if (!t) return int(QDialog::Rejected);
      QTest::keyClicks(t->startDateEdit(), start);
      t->countSpin()->setValue(count);
      t->monthSpin()->setValue(months);
      t->daySpin()->setValue(days);
      QTest::keyClicks(t->amountEdit(), amount);
      QTest::keyClicks(t->paymentKindEdit(), "1");
      QTest::keyClicks(t->descriptionEdit(), "Aidat taksiti");
      t->distributeButton()->click();
      return t->result();
    });
  }
  // The field is cleared first because key clicks add to the text already there. Tab then leaves
  // the field, so that the typed text reaches the record before the test reads TUTAR.
  void typeAmount(Tfrmborcislemi& s, const QString& text) {
    s.fiyatiEdit()->clear();
    QTest::keyClicks(s.fiyatiEdit(), text);
    QTest::keyClick(s.fiyatiEdit(), Qt::Key_Tab);
  }
  // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so it is
  // emitted by hand to make the screen react. The currency must be in the list: findText() gives
  // -1 otherwise, which would deselect the box.
  void chooseCurrency(Tfrmborcislemi& s, const QString& currency) {
    const int i = s.parabirimiBox()->findText(currency);
    s.parabirimiBox()->setCurrentIndex(i);
    emit s.parabirimiBox()->activated(i);
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    // Pins the clock, so the date defaults of a new row and the month name shown in the grid can
    // be compared with fixed values.
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    Tdm& m = *fx_->module;
    m.SiteCode = "1";
    // The screen takes no flat as an argument; it works on the module's current flat, so this must
    // be set before a screen is created.
    m.CurrentFlatId = "7";
    m.UserFullName = "Veli Can";
    db::Query::exec(m.IBDatabase1, m.Tr1,
                    "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                    "VALUES (1, 'Site', 'Aylık', 2.5, 0)");
    fx_->exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) "
              "VALUES (7, '1', 7, 'A', 'NORMAL', 'Ayşe', 'Yılmaz')");
    fx_->exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM) VALUES (8, '1', 8, 'A', 'NORMAL')");
    // TURAD holds the code that a debt stores in ODEMETURU, and ACIKLAMA the name shown for it:
    // '1' reads "Aidat".
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')");
    // Another flat's debt: keys count over the whole table.
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, TUR) "
              "VALUES (41, 8, '2024-01-10', '2024-01-10', 10, 'Borç')");
    // Without this commit the counts read through the second connection would miss the rows above.
    m.Tr1.commitRetaining();
  }
  void cleanup() { fx_.reset(); }

  // 2.5 and 3.5 together pin the rule: rounding halves up would turn 2.5 into 3, and cutting the
  // decimals would turn 3.5 into 3. 2.4 covers a rate that is not a half.
  void opensOnANewRowAndStoresNothing_data() {
    QTest::addColumn<double>("siteRate");
    QTest::addColumn<double>("oran");
    QTest::newRow("2.5 to 2") << 2.5 << 2.0;
    QTest::newRow("3.5 to 4") << 3.5 << 4.0;
    QTest::newRow("2.4 to 2") << 2.4 << 2.0;
  }
  void opensOnANewRowAndStoresNothing() {
    QFETCH(double, siteRate);
    QFETCH(double, oran);
    setRate(siteRate);
    {
      // The inner block destroys the screen before the last counts, so anything stored while
      // closing would be found by them.
      Tfrmborcislemi screen;
      screen.show();
      QCOMPARE(screen.windowTitle(), QStringLiteral("Borç Giriş İşlemi"));
      QCOMPARE(screen.titleLabel()->text(), QStringLiteral("Ayşe Yılmaz"));
      db::Dataset& t = screen.table();
      QCOMPARE(t.state(), State::Insert);
      // Flat 8's debt has key 41, so the new row gets 42 although flat 7 has no debts.
      QCOMPARE(t.value("SIRA").toInt(), 42);
      QCOMPARE(t.value("KARTID").toInt(), 7);
      QCOMPARE(t.value("ISLEMTAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.value("VADETAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.text("ISLEMTUR"), QStringLiteral("Nakit"));
      QCOMPARE(t.text("PARABIRIMI"), QStringLiteral("TL"));
      QCOMPARE(t.text("TUR"), QStringLiteral("Borç"));
      QCOMPARE(t.text("KULLANICI"), QStringLiteral("Veli Can"));
      QCOMPARE(t.number("ORAN"), oran);
      // "Yeni" and moving on an untouched new row drop it instead of storing it.
      screen.toolbar()->action(RC::New)->trigger();
      screen.toolbar()->action(RC::First)->trigger();
      QCOMPARE(debtsOfFlat(), 0);
    }
    QCOMPARE(debtsOfFlat(), 0);
    // The only debt in the table is still the one from init(), so nothing was stored under another
    // flat either.
    QCOMPARE(fx_->committedCount("BORC"), 1);
  }

  void savedDebtIsInTheLedgerAndDeletedLeavesIt() {
    Tfrmborcislemi screen;
    screen.show();
    // Picks the kind by its code, which is stored as ODEMETURU and checked below.
    screen.dxturDblClick("1");
    // Turkish notation: the dot groups thousands and the comma starts the decimals, giving 1250.5.
    typeAmount(screen, "1.250,50");
    QCOMPARE(screen.table().number("TUTAR"), 1250.5);  // TL: the amount is the price
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages.last().text, Tfrmborcislemi::savedMessage());
    QCOMPARE(fx_->committed("SELECT TUTAR FROM BORC WHERE SIRA = 42").toDouble(), 1250.5);
    QCOMPARE(fx_->committed("SELECT ODEMETURU FROM BORC WHERE SIRA = 42").toString(), QStringLiteral("1"));
    QCOMPARE(ledgerLinesOf(1250.5), 1);  // the ledger has it at once
    QCOMPARE(screen.kindName("1"), QStringLiteral("Aidat"));

    // "Sil" answered No changes nothing.
    script_->answer(ui::Answer::No);
    // The question is asked inside trigger(), so the answer has to be set before it.
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(debtsOfFlat(), 1);
    script_->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messages.last().text, RegisterScreen::deleteQuestion());
    QCOMPARE(debtsOfFlat(), 0);
    // The test does nothing to refresh the ledger; the deletion alone has to take the line out.
    QCOMPARE(ledgerLinesOf(1250.5), 0);
  }

  // The price is 100 in each row, so the amount is 100 times the rate: "35,5" gives 3550. An empty
  // rate in a foreign currency gives 0, while TL keeps 100 whatever the rate.
  void foreignCurrencyTakesTheRate_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("amount");
    QTest::newRow("dollar at 30") << "$" << "30" << 3000.0;
    QTest::newRow("euro at 35,5") << "€" << "35,5" << 3550.0;
    QTest::newRow("no rate") << "GBP" << "" << 0.0;
    QTest::newRow("TL ignores the rate") << "TL" << "30" << 100.0;
  }
  void foreignCurrencyTakesTheRate() {
    QFETCH(QString, currency);
    QFETCH(QString, rate);
    QFETCH(double, amount);
    Tfrmborcislemi screen;
    screen.show();
    typeAmount(screen, "100");
    chooseCurrency(screen, currency);
    // For the "no rate" row this sends no keys at all, and only the Tab below passes through the
    // empty field.
    QTest::keyClicks(screen.kurEdit(), rate);
    QTest::keyClick(screen.kurEdit(), Qt::Key_Tab);
    QCOMPARE(screen.table().number("TUTAR"), amount);
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(fx_->committed("SELECT TUTAR FROM BORC WHERE KARTID = 7").toDouble(), amount);
    // Back to TL: the amount is the price again.
    chooseCurrency(screen, "TL");
    QCOMPARE(screen.table().number("TUTAR"), 100.0);
  }

  void typedAmountIsKeptUntilThePriceChanges() {
    Tfrmborcislemi screen;
    screen.show();
    typeAmount(screen, "100");
    screen.tutarEdit()->clear();
    QTest::keyClicks(screen.tutarEdit(), "90");
    QTest::keyClick(screen.tutarEdit(), Qt::Key_Tab);
    // An edit of an unrelated field must not work the amount out again from the price: 90 stays,
    // though the price is still 100.
    QTest::keyClicks(screen.aciklamaEdit(), "indirimli");
    QCOMPARE(screen.table().number("TUTAR"), 90.0);
    typeAmount(screen, "120");
    QCOMPARE(screen.table().number("TUTAR"), 120.0);
  }

  void amountWithLettersStoresNothing() {
    Tfrmborcislemi screen;
    screen.show();
    screen.dxturDblClick("1");
    // No Tab follows, so the text is still being edited when "Kaydet" is triggered, and saving
    // itself has to check it.
    QTest::keyClicks(screen.fiyatiEdit(), "12a");
    screen.toolbar()->action(RC::Save)->trigger();
    // A single message means that the refusal was not followed by the saved message.
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages.last().text, rtl::amountError("12a"));
    QCOMPARE(debtsOfFlat(), 0);
    QCOMPARE(fx_->committedCount("TAHAKKUK"), 0);
  }

  void debtTypedInTheGridIsInTheLedgerAtOnce() {
    // A kind defined twice is named by its row of the lowest key, whatever
    // the order the rows were written in.
    fx_->exec("DELETE FROM TURTANIM WHERE SIRA = 2");
    // Key 9 is written before key 2, so taking the first row written would show "Eski Faiz" in the
    // grid.
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (9, '25', 'Eski Faiz')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')");
    dm->Tr1.commitRetaining();
    Tfrmborcislemi screen;
    screen.show();
    ui::EditGrid* grid = screen.grid();
    const int row = screen.table().currentRow();
    // Stays -1 if the lookup dialog never opens, which the check for 1 then reports.
    int shown = -1;
    // Capturing by reference is fine here: the dialog opens within the key click below, while the
    // locals are alive.
    script_->onModal([&](QDialog& dialog) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&dialog);
      if (!lookup) return int(QDialog::Rejected);
      // Of the kind names only "Gecikme Faizi" contains these letters, so one row is left for
      // Return to pick.
      QTest::keyClicks(lookup->filterEdit(), "ecikme");
      shown = lookup->shownCount();
      QTest::keyClick(lookup->filterEdit(), Qt::Key_Return);
      return dialog.result();
    });
    QVERIFY(grid->editCell(row, grid->editableColumnOf("ODEMETURU")));
    QTest::keyClick(grid->cellEditor(), 'G');
    QCOMPARE(shown, 1);
    QCOMPARE(screen.table().text("ODEMETURU"), QStringLiteral("25"));
    // The pick moves on to "Fiyatı", where the amount is typed the Turkish way.
    QCOMPARE(grid->currentIndex().column(), grid->editableColumnOf("FIYATI"));
    // The editor is asked for again because the pick has moved the grid to another cell.
    QTest::keyClicks(grid->cellEditor(), "1.250,75");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Return);
    QCOMPARE(screen.table().number("TUTAR"), 1250.75);  // TL: the amount is the price
    // Column 3 shows the name for code 25 and column 0 the month of the transaction date,
    // 17.05.2024.
    QCOMPARE(grid->gridModel()->cellText(row, 3), QStringLiteral("Gecikme Faizi"));
    QCOMPARE(grid->gridModel()->cellText(row, 0), QStringLiteral("Mayıs"));
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmborcislemi::savedMessage()});
    QCOMPARE(fx_->committed("SELECT ODEMETURU FROM BORC WHERE SIRA = 42").toString(), QStringLiteral("25"));
    QCOMPARE(fx_->committed("SELECT FIYATI FROM BORC WHERE SIRA = 42").toDouble(), 1250.75);
    QCOMPARE(ledgerLinesOf(1250.75), 1);
    // The flat has just this one debt, so the footer's sum equals its amount, written the Turkish
    // way.
    const int footer = grid->gridModel()->footerRow();
    QCOMPARE(grid->gridModel()->cellText(footer, grid->editableColumnOf("TUTAR")), QStringLiteral("1.250,75"));
  }

  void distributionWritesTwelveInstalments() {
    Tfrmborcislemi screen;
    screen.show();
    distribute("31.01.2024", 12, "250");
    screen.distributionButton()->click();
    QCOMPARE(debtsOfFlat(), 12);
    QCOMPARE(fx_->committedCount("BORC", "KARTID = 7 AND TUTAR = 250 AND FIYATI = 250"), 12);
    QCOMPARE(fx_->committed("SELECT MIN(ISLEMTAR) FROM BORC WHERE KARTID = 7").toDate(), d("31.01.2024"));
    // February has no 31st, so the second instalment falls on 1 March and the later ones go on
    // from there: 1 April, 1 May and so forth, which makes 1 January 2025 the twelfth.
    QCOMPARE(fx_->committed("SELECT MAX(ISLEMTAR) FROM BORC WHERE KARTID = 7").toDate(), d("01.01.2025"));
    QCOMPARE(fx_->committedCount("BORC", "KARTID = 7 AND ISLEMTAR = '2024-03-01' AND VADETAR = ISLEMTAR"), 1);
    QCOMPARE(fx_->committedCount("BORC", "KARTID = 7 AND ISLEMTAR = '2024-06-01'"), 1);
    // Keys go on from the table's largest; the rows carry the plan and the rate.
    QCOMPARE(fx_->committed("SELECT MIN(SIRA) FROM BORC WHERE KARTID = 7").toInt(), 42);
    QCOMPARE(fx_->committed("SELECT MAX(SIRA) FROM BORC WHERE KARTID = 7").toInt(), 53);
    // ORAN is 2 because the site's 2.5 is rounded to even. KULLANICI stays null here, unlike in a
    // row begun on the screen, which carries the user's name.
    QCOMPARE(fx_->committedCount("BORC", "KARTID = 7 AND ODEMETURU = '1' AND ISLEMTUR = 'Nakit' AND "
                                         "PARABIRIMI = 'TL' AND TUR = 'Borç' AND ORAN = 2 AND "
                                         "ACIKLAMA = 'Aidat taksiti' AND KULLANICI IS NULL"),
             12);
    // Twelve and not thirteen: the untouched new row the screen opened on is not among them.
    QCOMPARE(screen.table().rowCount(), 12);  // the screen shows them
    QCOMPARE(dm->ReportKind, 12);
  }

  void distributionClosedWritesNothing() {
    Tfrmborcislemi screen;
    screen.show();
    dm->ReportKind = 5;  // left from an earlier run: cleared before the dialog
    script_->onModal([](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
      if (t) t->closeButton()->click();
      return dialog.result();
    });
    screen.distributionButton()->click();
    QCOMPARE(dm->ReportKind, 0);
    QCOMPARE(debtsOfFlat(), 0);
  }

  void distributionAmountWithLettersStaysOpen() {
    Tfrmborcislemi screen;
    screen.show();
    bool stayedOpen = false;
    script_->onModal([&](QDialog& dialog) {
      auto* t = qobject_cast<Tfrmtaksit*>(&dialog);
      if (!t) return int(QDialog::Rejected);
      QTest::keyClicks(t->startDateEdit(), "15.01.2024");
      t->countSpin()->setValue(3);
      QTest::keyClicks(t->amountEdit(), "25O");
      t->distributeButton()->click();
      // Noted before the close button is pressed, since an accepted dialog would have a result of
      // 1 and a finished run would have set ReportKind to the number of instalments.
      stayedOpen = t->result() == 0 && dm->ReportKind == 0;
      // The handler has to end the dialog itself, as the refused amount left it open.
      t->closeButton()->click();
      return t->result();
    });
    screen.distributionButton()->click();
    QVERIFY(stayedOpen);
    QCOMPARE(script_->messages.last().text, rtl::amountError("25O"));
    QCOMPARE(debtsOfFlat(), 0);
  }

  // The debt list: the flat's debts of known kinds in date order, their sum,
  // the site title and signer from the master file.
  void debtList() {
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET ADI_SOYADI = 'Ali Veli'");
    // The February debt has the lower key and is written first, so listing by key or by order of
    // writing would fail the date check below.
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU, ISLEMTUR, ACIKLAMA) "
              "VALUES (50, 7, '2024-02-01', 300, '1', 'Nakit', 'Şubat aidatı')");
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU, ISLEMTUR, ACIKLAMA) "
              "VALUES (51, 7, '2024-01-01', 1234.5, '25', 'Nakit', 'Ocak faizi')");
    // Kind 77 has no TURTANIM row, so this debt is left out of both the lines and the sum: 300 +
    // 1234.5 = 1534.5.
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU, ACIKLAMA) "
              "VALUES (52, 7, '2024-03-01', 999, '77', 'Türü olmayan')");
    dm->Tr1.commitRetaining();
    const report::Document doc = report::render(debtlist::definition(), debtlist::data(*dm, "7"));
    const QStringList texts = doc.allTexts();
    const QString all = texts.join('|');
    QVERIFY2(texts.contains("BORÇ LİSTESİ") && texts.contains("Site") && texts.contains("Ali Veli"), qPrintable(all));
    QVERIFY2(texts.contains("Ayşe Yılmaz") && texts.contains("Gecikme Faizi"), qPrintable(all));
    QVERIFY2(texts.contains("1.534,50"), qPrintable(all));  // the sum of the two known kinds
    QVERIFY(!texts.contains("Türü olmayan"));
    QVERIFY(texts.indexOf("Ocak faizi") < texts.indexOf("Şubat aidatı"));  // date order
    QVERIFY2(textsWiderThanTheirBoxes(doc).isEmpty(), qPrintable(textsWiderThanTheirBoxes(doc).join(", ")));  // no caption runs into its neighbour
  }

  void seriesFailingHalfwayWritesNone() {
    // The database refuses the sixth instalment (01.06.2024).
    fx_->exec("CREATE EXCEPTION E_NO_JUNE 'Haziran borcu yazılamaz'");
    fx_->module->Tr1.commitRetaining();
    fx_->exec("CREATE TRIGGER BORC_NO_JUNE FOR BORC BEFORE INSERT AS BEGIN "
              "IF (NEW.ISLEMTAR = '2024-06-01') THEN EXCEPTION E_NO_JUNE; END");
    // The trigger is committed before the screen starts its run. It refuses one date inside the
    // series, so finding no rows shows that the instalments dated before it were taken back too.
    fx_->module->Tr1.commitRetaining();
    Tfrmborcislemi screen;
    screen.show();
    distribute("31.01.2024", 12, "250");
    screen.distributionButton()->click();
    QCOMPARE(debtsOfFlat(), 0);
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY2(script_->messages.last().text.contains("Haziran borcu yazılamaz"),
             qPrintable(script_->messages.last().text));
    // A second run after the fix writes every row exactly once.
    fx_->exec("DROP TRIGGER BORC_NO_JUNE");
    fx_->module->Tr1.commitRetaining();
    distribute("31.01.2024", 12, "250");
    screen.distributionButton()->click();
    QCOMPARE(debtsOfFlat(), 12);
    // 41 + 12 = 53: the failed run used up no keys.
    QCOMPARE(fx_->committed("SELECT MAX(SIRA) FROM BORC").toInt(), 53);
  }
};

// Supplies main() with the application object that the widgets need, and runs the private slots as
// tests. The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDebtEntry)
#include "test_debt_entry.moc"
