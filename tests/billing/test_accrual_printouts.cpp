// The accrual screen's printouts and its SMS hand-over: the statement (the
// running balance written and committed first, the totals of the balance
// row, each line once whatever the payment kinds), the warning letter's
// amounts, the payment plan's debts and "Kalan", nothing for a flat without
// lines, and "Sms Gönder" naming this flat whatever another screen left.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

#include "accounting/untteksms.h"
#include "billing/Unttahakkuk.h"
#include "platform/report/preview.h"
#include "platform/ui/scripted_services.h"
#include "accrual_fixture.h"
#include "printed_rows.h"

using accrualtest::Site;

namespace {

// The printed rows that hold `text`.
QStringList rowsWith(const QStringList& rows, const QString& text) {
  QStringList out;
  for (const QString& r : rows)
    if (r.contains(text)) out << r;
  return out;
}

// The ledger rows of a printout: those that start with a line number and a date.
QStringList ledgerRows(const QStringList& rows) {
  static const QRegularExpression line(QStringLiteral("^\\d+ \\| \\d\\d\\.\\d\\d\\.\\d{4} \\|"));
  QStringList out;
  for (const QString& r : rows)
    if (line.match(r).hasMatch()) out << r;
  return out;
}

// The cell `index` of a printed row (cells joined by " | "), counted from the end when negative.
QString cell(const QString& row, int index) {
  const QStringList cells = row.split(QStringLiteral(" | "));
  return cells.value(index < 0 ? cells.size() + index : index);
}

}  // namespace

class TestAccrualPrintouts : public QObject {
  Q_OBJECT
  std::unique_ptr<Site> site;
  std::unique_ptr<ui::ScriptedUiServices> script;

  std::unique_ptr<Tfrmtahakkuk> openFor(const char* flat) {
    site->module->CurrentFlatId = QString::fromLatin1(flat);
    auto w = std::make_unique<Tfrmtahakkuk>();
    w->show();  // the showing rebuilds the flat as of today
    return w;
  }

  QStringList print(Tfrmtahakkuk& w, const QString& caption) {
    QAction* a = w.command(caption);
    if (!a || !a->isEnabled()) return {QStringLiteral("no command ") + caption};
    a->trigger();
    if (!w.lastPreview()) return {};
    return printedRows(w.lastPreview()->document());
  }

  // KALAN of the flat's lines as another desktop reads them (what Tr1 committed).
  QStringList committedKalan(int flat) {
    db::Connection other;
    other.open(site->module->paramsFor(site->settings.masterFile()));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t, "SELECT KALAN FROM TAHAKKUK WHERE KARTID = ? ORDER BY ISLEMTARIHI, ISLEMTUR, SIRAKOD");
    q.setParam(0, flat);
    q.execute();
    QStringList out;
    while (q.next()) out << accrualtest::amount(q.value(0));
    q.close();
    t.commit();
    return out;
  }

  // W1: one debt of 1,000 on 10.01.2023 at 2 % on a monthly site.
  void oneDebt() {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(5);
    site->flat(6);
    site->debt(5, "10.01.2023", 1000, 2);
    site->debt(6, "10.01.2023", 333, 2);  // another flat's debt: on no printout of flat 5
  }

 private slots:
  void initTestCase() { site = std::make_unique<Site>(); }
  void init() {
    script = std::make_unique<ui::ScriptedUiServices>();
    script->setNow(QDateTime(QDate(2023, 4, 15), QTime(10, 0)));
  }
  void cleanup() { script.reset(); }

  void statementWritesAndCommitsTheRunningBalance() {
    oneDebt();
    auto w = openFor("5");
    // A stale running balance, as another order of the ledger leaves it.
    site->exec("UPDATE TAHAKKUK SET KALAN = 0 WHERE KARTID = 5");
    const QStringList rows = print(*w, QStringLiteral("Cari Hesap Ekstresi"));
    const QStringList lines = ledgerRows(rows);
    QStringList kalan;
    for (const QString& l : lines) kalan << cell(l, -2);
    QCOMPARE(kalan, (QStringList{"1.000,00", "1.020,00", "1.040,00", "1.060,00"}));
    QVERIFY2(rowsWith(rows, QStringLiteral("333")).isEmpty(), qPrintable(rows.join('\n')));
    QCOMPARE(missingInOrder(rows, {"CARİ HESAP EKSTRESİ", "Tarih : 15.04.2023", "Toplam Borç | 1.000,00",
                                   "Toplam Ödenen | 0,00", "Toplam Gecikme Faizi | 60,00", "Kalan | 1.060,00",
                                   "BANKA HESAP BİLGİLERİ"}),
             QString());
    QCOMPARE(committedKalan(5), (QStringList{"1000", "1020", "1040", "1060"}));
    QVERIFY(!w->lastPreview()->isModal());
    QVERIFY(w->lastPreview()->isVisible());
    QVERIFY(script->messages.isEmpty());
  }

  void warningLetterStatesTheBalance() {
    oneDebt();
    auto w = openFor("5");
    site->exec("UPDATE TAHAKKUK SET KALAN = 0 WHERE KARTID = 5");
    const QStringList rows = print(*w, QStringLiteral("İhtar İkaz Yazısı"));
    const QString all = rows.join(' ');
    QVERIFY2(all.contains(QStringLiteral("15.04.2023 tarihi itibari ile 1.000 TL odeme, 60 TL gecikme cezası olmak "
                                         "üzere toplam 1.060 TL Borcunuz olduğu tespit edilmiştir")),
             qPrintable(rows.join('\n')));
    QCOMPARE(missingInOrder(rows, {"İHTAR İKAZ YAZISI", "NETİCE", "Toplam Borcunuz : | 1.060,00", "İHTAR EDENLER"}),
             QString());
    QCOMPARE(ledgerRows(rows).size(), 4);
    QCOMPARE(committedKalan(5), (QStringList{"1000", "1020", "1040", "1060"}));
    QVERIFY(!w->lastPreview()->isModal());
  }

  // W4: a second debt after the accrual date counts in the plan's "Kalan",
  // not in the balance the statement prints.
  void paymentPlanListsEveryDebt() {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(5);
    site->debt(5, "10.01.2023", 1000, 2);
    site->debt(5, "10.06.2023", 500, 4);
    auto w = openFor("5");
    const QStringList plan = print(*w, QStringLiteral("Ödeme Planı Ekstresi"));
    QCOMPARE(missingInOrder(plan, {"ÖDEME RAPORU", "ÖDEME PLANI", "10.01.2023 | Borç | Aidat | 1.000,00 | TL",
                                   "10.06.2023 | Borç | Aidat | 500,00 | TL", "Toplam : | 1.500,00",
                                   "YAPILAN ÖDEMELER", "Kalan | 1.600,00", "YÖNETİM KURULU"}),
             QString());
    const QStringList statement = print(*w, QStringLiteral("Cari Hesap Ekstresi"));
    QCOMPARE(statement.filter(QRegularExpression(QStringLiteral("^Kalan \\| "))), QStringList{"Kalan | 1.100,00"});
  }

  // The statement's lines are the ledger's, each once with its own name,
  // whether a line's kind was deleted or defined twice; they add up to the
  // balance row's totals.
  void statementPrintsEachLineOnce_data() {
    QTest::addColumn<QString>("kinds");
    QTest::newRow("kinds as defined") << "";
    QTest::newRow("interest kind deleted") << "DELETE FROM TURTANIM WHERE TURAD = '25'";
    QTest::newRow("dues kind defined twice")
        << "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (3, '1', 'Aidat İkinci', 'clRed')";
  }
  void statementPrintsEachLineOnce() {
    QFETCH(QString, kinds);
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(5);
    site->debt(5, "10.01.2023", 1000, 2);
    site->payment(5, "20.02.2023", 300, 2);
    auto w = openFor("5");
    if (!kinds.isEmpty()) site->exec(kinds);
    const QStringList rows = print(*w, QStringLiteral("Cari Hesap Ekstresi"));
    const QStringList lines = ledgerRows(rows);
    // The debt, the payment and three month-ends of interest, each once.
    QCOMPARE(lines.size(), site->count("TAHAKKUK"));
    QCOMPARE(lines.size(), 5);
    double debt = 0, paid = 0, interest = 0;
    QStringList names;
    // A line prints one amount (empty cells print nothing): the debt, the
    // payment or the interest, as its kind of transaction says.
    for (const QString& l : lines) {
      const QStringList c = l.split(QStringLiteral(" | "));
      QCOMPARE(c.size(), 8);
      names << c.value(3);
      const double amount = rtl::parseAmount(c.value(5).remove(u'.')).value_or(-1);
      if (c.value(4) == QStringLiteral("Borç")) debt += amount;
      else if (c.value(4) == QStringLiteral("Ödenen")) paid += amount;
      else interest += amount;
    }
    QCOMPARE(names.count(QStringLiteral("Aidat")), 2);
    QCOMPARE(names.count(QStringLiteral("Gecikme Faizi")), 3);
    const QString shown = QStringLiteral(",0.00");
    QCOMPARE(missingInOrder(rows, {QStringLiteral("Toplam Borç | ") + rtl::formatFloat(shown, debt),
                                   QStringLiteral("Toplam Ödenen | ") + rtl::formatFloat(shown, paid),
                                   QStringLiteral("Toplam Gecikme Faizi | ") + rtl::formatFloat(shown, interest),
                                   QStringLiteral("Kalan | ") + cell(lines.back(), -2)}),
             QString());
    QCOMPARE(cell(lines.back(), -2), rtl::formatFloat(shown, debt - paid + interest));
  }

  // A flat without ledger lines: neither the statement nor the letter opens a preview.
  void nothingToPrintWithoutLines_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("statement") << "Cari Hesap Ekstresi";
    QTest::newRow("warning letter") << "İhtar İkaz Yazısı";
  }
  void nothingToPrintWithoutLines() {
    QFETCH(QString, caption);
    site->reset(QStringLiteral("Aylık"), 2, 0);
    site->flat(5);
    site->flat(6);
    site->debt(6, "10.01.2023", 1000, 2);
    auto w = openFor("5");
    QVERIFY(print(*w, caption).isEmpty());
    QVERIFY(!w->lastPreview());
    QVERIFY(script->messages.isEmpty());
  }

  // "Sms Gönder": this flat's numbers and names, its balance as the debt,
  // whatever another screen left in the hand-over fields.
  void smsNamesThisFlat() {
    oneDebt();
    site->exec("UPDATE KART SET EVCEP = '5321112233', ISCEP = '5334445566', ADI = 'Ali', SOYADI = 'Kaya' WHERE SIRA = 5");
    auto w = openFor("5");
    Tdm& m = *site->module;
    m.FlatMobile = QStringLiteral("5550000000");
    m.FlatWorkMobile = QStringLiteral("5551111111");
    m.FlatFirstName = QStringLiteral("Başka");
    m.FlatLastName = QStringLiteral("Daire");
    m.SmsPaidAmount = 75;
    QStringList numbers;
    QString text;
    script->onModal([&](QDialog& d) {
      auto& single = dynamic_cast<Tfrmteksms&>(d);
      single.show();
      numbers = single.numbers();
      text = single.messageEdit()->toPlainText();
      return int(QDialog::Rejected);
    });
    w->command(QStringLiteral("Sms Gönder"))->trigger();
    QCOMPARE(script->modalCount, 1);
    QCOMPARE(numbers, (QStringList{"5321112233", "5334445566"}));
    QVERIFY2(text.startsWith(QStringLiteral("Sayin Ali Kaya 15.04.2023")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" 1.060 TL site aidat borcunuz bulunmaktadir")), qPrintable(text));
    QCOMPARE(m.SmsDebtAmount, 1060.0);
    QCOMPARE(m.SmsPaidAmount, 0.0);
  }
};

QTEST_MAIN(TestAccrualPrintouts)
#include "test_accrual_printouts.moc"
