// The accrual screen: opened for a flat it rebuilds that flat as of today
// and shows its ledger with the balance row in the footer; its single-flat
// and all-flats commands rebuild as of the date field (the all-flats run
// telling which flat of how many, cancellable, all or nothing); a date that
// is no date changes nothing; "Temizle" empties the ledger of every flat
// and commits. The footer rule on its own: "Kalan" is the flat's balance
// whenever it has a balance row.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "billing/Unttahakkuk.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "accrual_fixture.h"

using accrualtest::Site;

namespace {

// Four flats of a monthly site at 2 %: flat 5 (door 1) with a debt, flat 3
// (door 2) with a debt in euro, flat 7 (door 2, block B) with a payment
// only, flat 9 (door 3) with a later debt.
void fourFlats(Site& s) {
  s.reset(QStringLiteral("Aylık"), 2, 0);
  s.flat(5, {}, 1, "A");
  s.flat(3, {}, 2, "A");
  s.flat(7, {}, 2, "B");
  s.flat(9, {}, 3, "A");
  s.debt(5, "10.01.2023", 1000, 2);
  s.debt(3, "10.01.2023", 500, 2, "1", QStringLiteral("€"));
  s.payment(7, "10.02.2023", 250, 2);
  s.debt(9, "15.03.2023", 200, 2);
}

// The grid's cells of one column, top to bottom (footer row left out).
QStringList column(const Tfrmtahakkuk& w, int c) {
  QStringList out;
  const ui::DatasetModel* m = w.ledgerModel();
  for (int r = 0; r < m->footerRow(); ++r) out << m->data(m->index(r, c), Qt::DisplayRole).toString();
  return out;
}

QStringList footer(const Tfrmtahakkuk& w) {
  QStringList out;
  for (const char* f : {"ODEMETIPI", "BORC", "ODENEN", "FAIZ", "KALAN"}) out << w.footerText(QString::fromLatin1(f));
  return out;
}

constexpr int kDateColumn = 2, kBorcColumn = 7, kKalanColumn = 10;

}  // namespace

class TestAccrualScreen : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;
  std::unique_ptr<ui::ScriptedUiServices> script;

  // Lines of the file as another desktop sees them (only what Tr1 committed).
  int committedLines() {
    db::Connection other;
    other.open(site->module->paramsFor(site->settings.masterFile()));
    db::Transaction t({&other});
    t.start();
    const int n = db::Query::scalar(other, t, QStringLiteral("SELECT COUNT(*) FROM TAHAKKUK")).toInt();
    t.commit();
    return n;
  }

  std::unique_ptr<Tfrmtahakkuk> openFor(const char* flat) {
    site->module->CurrentFlatId = QString::fromLatin1(flat);
    auto w = std::make_unique<Tfrmtahakkuk>();
    w->show();  // every showing runs the show handler
    return w;
  }

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }
  void init() {
    script = std::make_unique<ui::ScriptedUiServices>();
    script->setNow(QDateTime(QDate(2023, 4, 15), QTime(10, 0)));
  }
  void cleanup() { script.reset(); }

  void showsTheFlatsLedgerAndFooter_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("kalan");
    QTest::addColumn<QStringList>("footer");  // Ödeme Tipi, Borç, Ödenen, Faiz, Kalan
    // Balance row above zero: the footers show it, ",#.00".
    QTest::newRow("debt with interest")
        << "debt" << QStringList{"10.01.2023", "31.01.2023", "28.02.2023", "31.03.2023"}
        << QStringList{"1.000,00", "1.020,00", "1.040,00", "1.060,00"}
        << QStringList{"Toplam", "1.000,00", "0,00", "60,00", "1.060,00"};
    // A credit: "Kalan" shows the balance TOPLAM below zero, not the
    // interest total (40); "Ödenen" shows ALACAK.
    QTest::newRow("credit")
        << "credit" << QStringList{"10.01.2023", "31.01.2023", "28.02.2023", "15.03.2023"}
        << QStringList{"1.000,00", "1.020,00", "1.040,00", "-60,00"}
        << QStringList{"Toplam", "1.000,00", "1.100,00", "40,00", "-60,00"};
    // Below one: ",#.00" writes no leading zero.
    QTest::newRow("small payment") << "small" << QStringList{"01.02.2023"} << QStringList{"-0,50"}
                                   << QStringList{"Toplam", "0,00", ",50", "0,00", "-,50"};
    // Nothing to accrue: a balance row of zeros, the grid's own (zero) sums,
    // and under "Kalan" the zero balance.
    QTest::newRow("no debts, no payments") << "none" << QStringList{} << QStringList{}
                                           << QStringList{"Toplam", "0,00", "0,00", "0,00", ",00"};
  }
  void showsTheFlatsLedgerAndFooter() {
    QFETCH(QString, setup);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, kalan);
    QFETCH(QStringList, footer);
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(5);
    site->flat(6);
    site->debt(6, "10.01.2023", 777, 2);  // another flat: never on this screen
    if (setup == "debt" || setup == "credit") site->debt(5, "10.01.2023", 1000, 2);
    if (setup == "credit") site->payment(5, "15.03.2023", 1100, 2);
    if (setup == "small") site->payment(5, "01.02.2023", 0.5, 2);

    auto w = openFor("5");
    QCOMPARE(w->dateField()->text(), QStringLiteral("15.04.2023"));
    QCOMPARE(column(*w, kDateColumn), dates);
    QCOMPARE(column(*w, kKalanColumn), kalan);
    QCOMPARE(::footer(*w), footer);
    // The opening rebuilt the flat as of today, and nothing else.
    QCOMPARE(site->balance(5).size(), 1);
    QVERIFY(site->balance(5).front().endsWith(QStringLiteral("|15.04.2023")));
    QCOMPARE(site->count("DURUM"), 1);
    QVERIFY(w->ledgerGrid()->isColumnHidden(0) && w->ledgerGrid()->isColumnHidden(1));
    QVERIFY(script->messages.isEmpty());
  }

  void singleFlatRunRebuildsAsOfTheDateField() {
    fourFlats(*site);
    auto w = openFor("5");
    QCOMPARE(w->IBTAHAKKUK().rowCount(), 4);
    site->payment(5, "20.04.2023", 1060, 2);
    w->dateField()->setText(QStringLiteral("15.05.2023"));
    w->command(QStringLiteral("Tek Tahakkuk Yap"))->trigger();
    QCOMPARE(column(*w, kDateColumn),
             (QStringList{"10.01.2023", "31.01.2023", "28.02.2023", "31.03.2023", "20.04.2023"}));
    QCOMPARE(column(*w, kBorcColumn), (QStringList{"1.000,00", "", "", "", ""}));
    QCOMPARE(site->balance(5), QStringList{"1000|1060|60|0||15.05.2023"});
    // A zero balance: "Kalan" shows it, not the sum of FAIZ.
    QCOMPARE(::footer(*w), (QStringList{"Toplam", "1.000,00", "1.060,00", "60,00", ",00"}));
    QCOMPARE(site->count("DURUM"), 1);  // the other flats were not touched
    QVERIFY(script->messages.isEmpty());
  }

  void allFlatsRunUpdatesEveryFlatAndTellsProgress() {
    fourFlats(*site);
    auto w = openFor("5");
    QCOMPARE(site->count("DURUM"), 1);
    w->dateField()->setText(QStringLiteral("15.04.2023"));
    w->command(QStringLiteral("Toplu Tahakkuk Yap"))->trigger();
    QVERIFY(script->messages.isEmpty());
    QCOMPARE(script->progressSteps, 4);
    QCOMPARE(w->progressText(), QStringLiteral("Daire 4 / 4"));
    QCOMPARE(site->count("DURUM"), 4);
    QCOMPARE(site->lines(3).size(), 4);
    QCOMPARE(site->lines(9).size(), 2);
    QCOMPARE(site->lines(7).size(), 1);
    // The screen stays on its flat, which ends by the single-flat rules.
    QCOMPARE(site->module->CurrentFlatId, QStringLiteral("5"));
    QCOMPARE(column(*w, kKalanColumn), (QStringList{"1.000,00", "1.020,00", "1.040,00", "1.060,00"}));
    QCOMPARE(::footer(*w), (QStringList{"Toplam", "1.000,00", "0,00", "60,00", "1.060,00"}));
    QCOMPARE(committedLines(), site->count("TAHAKKUK"));  // one unit, committed at its end
  }

  void cancelledAllFlatsRunChangesNothing() {
    fourFlats(*site);
    auto w = openFor("5");
    const QStringList before = site->lines(5);
    script->cancelProgressAfter(2);  // the user cancels at the third flat
    w->command(QStringLiteral("Toplu Tahakkuk Yap"))->trigger();
    QCOMPARE(script->progressSteps, 3);
    QCOMPARE(w->progressText(), QStringLiteral("Daire 3 / 4"));
    QCOMPARE(site->lines(5), before);
    QVERIFY(site->lines(3).isEmpty());
    QCOMPARE(site->count("DURUM"), 1);
    QCOMPARE(w->IBTAHAKKUK().rowCount(), before.size());
    QVERIFY(script->messages.isEmpty());
  }

  void impossibleDateChangesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    for (const char* c : {"Tek Tahakkuk Yap", "Toplu Tahakkuk Yap"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, 30 February").arg(QString::fromUtf8(c))))
          << QString::fromUtf8(c) << "30.02.2023" << QString::fromUtf8("\"30.02.2023\" geçerli bir tarih değil (gün.ay.yıl)");
      QTest::newRow(qPrintable(QStringLiteral("%1, empty").arg(QString::fromUtf8(c))))
          << QString::fromUtf8(c) << "" << rtl::parseDateError(QString());
    }
  }
  void impossibleDateChangesNothing() {
    QFETCH(QString, command);
    QFETCH(QString, date);
    QFETCH(QString, message);
    fourFlats(*site);
    accrual::allFlatsRun(site->target(), accrual::Build::Main, QStringLiteral("5"), accrualtest::d("15.04.2023"));
    auto w = openFor("5");
    const int lines = site->count("TAHAKKUK"), balances = site->count("DURUM");
    const QStringList flat5 = site->lines(5), flat3 = site->lines(3);
    w->dateField()->setText(date);
    w->command(command)->trigger();
    QCOMPARE(script->messages.size(), 1);
    QCOMPARE(script->messages.front().kind, ui::MessageKind::Error);
    QVERIFY(!message.isEmpty());
    QCOMPARE(script->messages.front().text, message);
    QCOMPARE(site->count("TAHAKKUK"), lines);
    QCOMPARE(site->count("DURUM"), balances);
    QCOMPARE(site->lines(5), flat5);
    QCOMPARE(site->lines(3), flat3);
    QCOMPARE(script->progressSteps, 0);
    QCOMPARE(w->IBTAHAKKUK().rowCount(), flat5.size());
  }

  void databaseErrorReachesTheUserAndRollsBack() {
    fourFlats(*site);
    auto w = openFor("5");
    const QStringList before = site->lines(5);
    site->exec("ALTER TABLE DURUM ADD CONSTRAINT DURUM_NOT_NINE CHECK (KARTID <> 9)");
    site->module->Tr1.commitRetaining();
    w->command(QStringLiteral("Toplu Tahakkuk Yap"))->trigger();
    const QList<ui::ShownMessage> shown = script->messages;
    site->exec("ALTER TABLE DURUM DROP CONSTRAINT DURUM_NOT_NINE");
    site->module->Tr1.commitRetaining();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().kind, ui::MessageKind::Error);
    QVERIFY2(shown.front().text.contains(QStringLiteral("DURUM_NOT_NINE")), qPrintable(shown.front().text));
    QCOMPARE(site->lines(5), before);
    QVERIFY(site->lines(3).isEmpty());
    QCOMPARE(site->count("DURUM"), 1);
  }

  void clearDeletesEveryLineDurably() {
    fourFlats(*site);
    accrual::allFlatsRun(site->target(), accrual::Build::Main, QStringLiteral("5"), accrualtest::d("15.04.2023"));
    auto w = openFor("5");
    const int committed = committedLines();
    QVERIFY(committed > 4);
    w->command(QStringLiteral("Temizle"))->trigger();
    QVERIFY(script->messages.isEmpty());  // no question: the runs rebuild what it deletes
    QCOMPARE(site->count("TAHAKKUK"), 0);
    QCOMPARE(site->count("DURUM"), 4);  // balance rows stay
    QCOMPARE(w->IBTAHAKKUK().rowCount(), 0);
    // The footers still show the flat's balance row.
    QCOMPARE(::footer(*w), (QStringList{"Toplam", "1.000,00", "0,00", "60,00", "1.060,00"}));
    QCOMPARE(committedLines(), 0);  // durable at once
    w->command(QStringLiteral("Çıkış"))->trigger();
    QCOMPARE(committedLines(), 0);
  }

  // The footer under each column for a balance row above zero, of zero, a
  // credit, and no balance row at all; gridSum is the grid's own summary.
  void footerRule_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("balance");  // null: no balance row
    QTest::addColumn<double>("gridSum");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Kalan, positive balance") << "KALAN" << QVariant(1060.0) << 60.0 << "1.060,00";
    QTest::newRow("Kalan, zero balance") << "KALAN" << QVariant(0.0) << 60.0 << ",00";
    QTest::newRow("Kalan, credit") << "KALAN" << QVariant(-250.75) << 40.0 << "-250,75";
    QTest::newRow("Kalan, no balance row") << "KALAN" << QVariant() << 40.0 << "40,00";
    QTest::newRow("Borç, positive balance") << "BORC" << QVariant(1000.0) << 900.0 << "1.000,00";
    QTest::newRow("Ödenen, zero balance") << "ODENEN" << QVariant(0.0) << 1060.0 << "1.060,00";
    QTest::newRow("Faiz, below a cent") << "FAIZ" << QVariant(0.004) << 12.5 << "12,50";
    QTest::newRow("Faiz, negative balance") << "FAIZ" << QVariant(-5.0) << 12.5 << "12,50";
    QTest::newRow("Faiz, no balance row") << "FAIZ" << QVariant() << 60.0 << "60,00";
    QTest::newRow("Ödeme Tipi") << "ODEMETIPI" << QVariant(5.0) << 0.0 << "Toplam";
    QTest::newRow("a text column") << "ODEMEAD" << QVariant(5.0) << 0.0 << "";
  }
  void footerRule() {
    QFETCH(QString, field);
    QFETCH(QVariant, balance);
    QFETCH(double, gridSum);
    QFETCH(QString, shown);
    const std::optional<double> b = balance.isNull() ? std::nullopt : std::optional<double>(balance.toDouble());
    QCOMPARE(tahakkukFooter(field, b, gridSum), shown);
  }
};

QTEST_MAIN(TestAccrualScreen)
#include "test_accrual_screen.moc"
