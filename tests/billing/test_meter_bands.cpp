// The meter tariff band register driven offscreen on a site working in its
// own file: keys from an empty table on, the toolbar moving from the moment
// the screen opens, bands kept as typed (a lower bound above the upper one,
// overlaps, more decimals than are shown), the simple save, the confirmed
// delete, an untouched new band dropped on closing, and a number another
// desktop took meanwhile. What another desktop would see is read through a
// second connection to the site file.

#include <QtTest>

#include "billing/untsayactutartanim.h"
#include "core/site_selection.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "site_file.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

class TestMeterBands : public QObject, sitefile::SiteTest {
  Q_OBJECT

  // Each statement committed at once.
  void exec(const QString& sql, const QVariantList& params = {}) {
    fx_->exec(sql, params);
    dm->Tr1.commitRetaining();
  }
  // Runs and commits on a connection of its own, as another desktop would.
  void execElsewhere(const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(dm->paramsFor(siteFile_));
    db::Transaction t({&other});
    t.start();
    db::Query::exec(other, t, sql, params);
    t.commit();
  }
  int storedBands() { return committed("SELECT COUNT(*) FROM SAYACTUTARTANIM").toInt(); }
  void addBand(int sira, double bas, double bit, double tutar) {
    exec("INSERT INTO SAYACTUTARTANIM (SIRA, BAS, BIT, TUTAR) VALUES (?, ?, ?, ?)", {sira, bas, bit, tutar});
  }
  static void type(ui::DbEdit* editor, const QString& text) {
    editor->clear();
    QTest::keyClicks(editor, text);
  }
  static void typeBand(Tfrmsayactutartanim& screen, const QString& bas, const QString& bit, const QString& tutar) {
    type(screen.basEdit(), bas);
    type(screen.bitEdit(), bit);
    type(screen.tutarEdit(), tutar);
  }
  static int siraNow(Tfrmsayactutartanim& screen) { return screen.table().value("SIRA").toInt(); }

 private slots:
  void init() {
    QVERIFY(openSite(QStringLiteral("Deneme Sitesi")));
    QVERIFY(siteFile_ != dm->settings().masterFile());
  }
  void cleanup() { fx_.reset(); }

  void keysFromAnEmptyTable() {
    Tfrmsayactutartanim screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Sayaç Fark Tanım"));
    QVERIFY(screen.table().isOpen());
    QCOMPARE(screen.table().rowCount(), 0);

    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(siraNow(screen), 1);
    typeBand(screen, "0", "10", "25,5");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(screen.table().state(), State::Browse);
    QVERIFY(fx_->script->messages.isEmpty());  // saved without a word, and durable at once
    QCOMPARE(committed("SELECT TUTAR FROM SAYACTUTARTANIM WHERE SIRA = 1").toDouble(), 25.5);

    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(siraNow(screen), 2);
    typeBand(screen, "10", "20", "40");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committed("SELECT BIT FROM SAYACTUTARTANIM WHERE SIRA = 2").toDouble(), 20.0);
    QCOMPARE(storedBands(), 2);

    // "Kaydet" on a band that is neither new nor edited changes nothing.
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(storedBands(), 2);
    QVERIFY(fx_->script->messages.isEmpty());
  }

  void theToolbarMovesFromOpening() {
    addBand(2, 0, 100, 10);
    addBand(5, 100.25, 200, 20);
    addBand(9, 1250.46, 2000, 1234.5);
    Tfrmsayactutartanim screen;
    screen.show();
    QCOMPARE(screen.table().rowCount(), 3);
    QCOMPARE(siraNow(screen), 9);  // on the last band
    // Bounds with one decimal, the amount with two.
    QCOMPARE(screen.basEdit()->text(), QStringLiteral("1.250,5"));
    QCOMPARE(screen.tutarEdit()->text(), QStringLiteral("1.234,50"));
    ui::DatasetModel* model = screen.grid()->gridModel();
    QCOMPARE(model->cellText(1, 1), QStringLiteral("100,3"));
    QCOMPARE(model->cellText(1, 2), QStringLiteral("200,0"));
    QCOMPARE(model->cellText(2, 3), QStringLiteral("1.234,50"));

    const QList<QPair<RC, int>> steps{{RC::First, 2}, {RC::Next, 5}, {RC::Next, 9}, {RC::Prior, 5}, {RC::Last, 9}};
    for (const auto& [command, sira] : steps) {
      screen.toolbar()->action(command)->trigger();
      QCOMPARE(siraNow(screen), sira);
    }
    QVERIFY(fx_->script->messages.isEmpty());

    // "Sil" asks first; No keeps the band, Yes removes it for good.
    screen.toolbar()->action(RC::Prior)->trigger();
    fx_->script->answer(ui::Answer::No);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(storedBands(), 3);
    QCOMPARE(fx_->script->messages.last().text, RegisterScreen::deleteQuestion());
    fx_->script->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(storedBands(), 2);
    QCOMPARE(committed("SELECT COUNT(*) FROM SAYACTUTARTANIM WHERE SIRA = 5").toInt(), 0);

    // A new key follows the largest, not the count.
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(siraNow(screen), 10);
  }

  void bandsAreStoredAsTyped_data() {
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<double>("storedBas");
    QTest::addColumn<double>("storedBit");
    QTest::addColumn<double>("storedTutar");
    QTest::addColumn<QString>("shownBas");
    // An existing band 0..100 is in the table for every case.
    QTest::newRow("lower bound above the upper") << "150" << "50" << "12" << 150.0 << 50.0 << 12.0 << "150,0";
    QTest::newRow("overlapping the existing band") << "50" << "150" << "30" << 50.0 << 150.0 << 30.0 << "50,0";
    QTest::newRow("more decimals than shown") << "12,34" << "99,96" << "7,125" << 12.34 << 99.96 << 7.125 << "12,3";
  }
  void bandsAreStoredAsTyped() {
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(QString, tutar);
    QFETCH(double, storedBas);
    QFETCH(double, storedBit);
    QFETCH(double, storedTutar);
    QFETCH(QString, shownBas);
    addBand(1, 0, 100, 10);
    Tfrmsayactutartanim screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    typeBand(screen, bas, bit, tutar);
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(fx_->script->messages.isEmpty());
    QCOMPARE(storedBands(), 2);
    QCOMPARE(committed("SELECT BAS FROM SAYACTUTARTANIM WHERE SIRA = 2").toDouble(), storedBas);
    QCOMPARE(committed("SELECT BIT FROM SAYACTUTARTANIM WHERE SIRA = 2").toDouble(), storedBit);
    QCOMPARE(committed("SELECT TUTAR FROM SAYACTUTARTANIM WHERE SIRA = 2").toDouble(), storedTutar);
    QCOMPARE(screen.basEdit()->text(), shownBas);
    QCOMPARE(screen.grid()->gridModel()->cellText(1, 1), shownBas);
    // The band that was there is untouched.
    QCOMPARE(committed("SELECT COUNT(*) FROM SAYACTUTARTANIM WHERE SIRA = 1 AND BAS = 0 AND BIT = 100").toInt(), 1);
  }

  void anUntouchedNewBandIsNotStored() {
    {
      Tfrmsayactutartanim screen;
      screen.show();
      screen.toolbar()->action(RC::New)->trigger();
      QCOMPARE(siraNow(screen), 1);
      // "Yeni" again drops the untouched band: its number is not used up.
      screen.toolbar()->action(RC::New)->trigger();
      QCOMPARE(screen.table().rowCount(), 1);
      QCOMPARE(siraNow(screen), 1);
      screen.toolbar()->action(RC::Exit)->trigger();
      QVERIFY(!screen.isVisible());
    }
    QCOMPARE(storedBands(), 0);
    QVERIFY(fx_->script->messages.isEmpty());
    // The next opening starts again from 1.
    Tfrmsayactutartanim again;
    again.show();
    QCOMPARE(again.table().rowCount(), 0);
    again.toolbar()->action(RC::New)->trigger();
    QCOMPARE(siraNow(again), 1);
  }

  void aNumberTakenMeanwhileIsTakenAgain() {
    Tfrmsayactutartanim screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(siraNow(screen), 1);
    execElsewhere("INSERT INTO SAYACTUTARTANIM (SIRA, BAS, BIT, TUTAR) VALUES (1, 0, 5, 1)");
    typeBand(screen, "5", "10", "2");
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(fx_->script->messages.isEmpty());
    QCOMPARE(siraNow(screen), 2);  // the screen shows the number it was saved under
    QCOMPARE(committed("SELECT COUNT(*) FROM SAYACTUTARTANIM WHERE SIRA = 1").toInt(), 1);
    QCOMPARE(committed("SELECT BAS FROM SAYACTUTARTANIM WHERE SIRA = 2").toDouble(), 5.0);
  }
};

QTEST_MAIN(TestMeterBands)
#include "test_meter_bands.moc"
