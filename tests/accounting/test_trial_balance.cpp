// The trial balance over a small ledger of the site's own file: kinds "3",
// "25", "100" and "A1", a code no kind defines and a code defined twice;
// flat lines and the site's own (KARTID 0). A table of field settings, each
// run through the screen and through the routine alone, against sums added
// up here from the ledger; the code range taking whole-number codes only;
// a kind with debt lines only keeping its balance; the printout and the
// grid differing by the site's lines alone; input that cannot be used
// stopping every run; the printed layout.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <optional>

#include "accounting/trial_balance.h"
#include "accounting/untmizan.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/grid.h"
#include "printed_rows.h"
#include "site_fixture.h"

using trialbalance::Order;
using trialbalance::Run;
// Lets a Run sit in a QVariant, which the "run" column of runsSumTheLedger and its QFETCH need.
Q_DECLARE_METATYPE(trialbalance::Run)

namespace {

// One row of TAHAKKUK. An amount without a value is stored as NULL, which is kept apart from a
// stored 0.
struct Line {
  int flat;  // 0: the site's own
  const char* date;
  const char* code;
  std::optional<double> debt, paid, interest, amount;
};

// Keeps the table below readable; runsSumTheLedger_data hides this name with an invalid QDate of
// its own.
constexpr std::nullopt_t none = std::nullopt;

// "100" has debt lines only (nothing paid, no interest anywhere); "40" is a
// code no kind defines; "25" is defined twice.
const Line kLedger[] = {
    {1, "10.01.2024", "3", 100, none, none, 100},
    {1, "20.01.2024", "3", none, 60, none, 60},
    {2, "10.02.2024", "3", 50, none, none, 50},
    {2, "01.03.2024", "3", none, none, 2.5, 2.5},
    {0, "15.01.2024", "3", 1000, 400, none, 1000},
    {1, "01.02.2024", "25", none, none, 7.25, 7.25},
    {2, "05.02.2024", "25", none, 3, 3, 3},
    {0, "05.02.2024", "25", none, none, 11, 11},
    {1, "05.03.2024", "100", 200, none, none, 200},
    {2, "06.03.2024", "100", 300.5, none, none, 300.5},
    {1, "12.02.2024", "A1", 40, 40, none, 40},
    {0, "13.02.2024", "A1", none, 15, none, 15},
    {2, "14.02.2024", "40", 11, none, none, 11},
};

// Reads the parsed date unchecked, so the text has to be a real date; an empty optional here would
// be undefined behaviour.
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

struct Sums {
  double debt = 0, paid = 0, interest = 0, amount = 0;
  double balance() const { return debt - paid + interest; }
};

// Per code, the lines a run takes: the site's lines or not, and the days.
QMap<QString, Sums> expected(bool siteLines, const QDate& from = {}, const QDate& to = {}) {
  QMap<QString, Sums> out;
  for (const Line& l : kLedger) {
    // Lines with flat 0 count just for a run that takes the site's lines.
    if (!siteLines && l.flat == 0) continue;
    // Without a valid from there is no period and to is not looked at. Both bounds are inclusive,
    // so a caller that gives from has to give to as well.
    if (from.isValid() && (day(l.date) < from || day(l.date) > to)) continue;
    Sums& s = out[QString::fromLatin1(l.code)];
    s.debt += l.debt.value_or(0);
    s.paid += l.paid.value_or(0);
    s.interest += l.interest.value_or(0);
    s.amount += l.amount.value_or(0);
  }
  return out;
}

// Comparing texts with two decimals keeps tiny differences of binary fractions from failing a
// test.
QString cents(double v) { return QString::number(v, 'f', 2); }
// The form the printout uses, with thousands points and a decimal comma: 1150 gives "1.150,00".
QString money(double v) { return rtl::formatFloat(QStringLiteral(",0.00"), v); }

// "code name debt paid interest amount balance" per row, in the rows' order.
QStringList described(const report::RowSet& rows) {
  QStringList out;
  for (int r = 0; r < rows.rowCount(); ++r) {
    QStringList parts{rows.value(r, "ODEMETURU").toString(), rows.value(r, "ACIKLAMA").toString()};
    for (const char* c : {"BORC", "ODENEN", "FAIZ", "TUTAR", "KALAN"}) {
      const QVariant v = rows.value(r, c);
      // NULL is written out as a word, so a sum left NULL differs from "0.00". Code 100 has no
      // payment and no interest in the ledger and would show it.
      parts << (v.isNull() ? QStringLiteral("NULL") : cents(v.toDouble()));
    }
    out << parts.join(u' ');
  }
  return out;
}

// The same texts from the data set behind the grid, so the screen can be compared with the
// routine's rows directly.
QStringList described(db::Dataset& d) {
  QStringList out;
  // A list that was not run is told apart from one that ran and found nothing, which gives an
  // empty result.
  if (!d.isOpen()) return {QStringLiteral("closed")};
  for (int r = 0; r < d.rowCount(); ++r) {
    QStringList parts{d.value(r, d.fieldIndex("ODEMETURU")).toString(), d.value(r, d.fieldIndex("ACIKLAMA")).toString()};
    for (const char* c : {"BORC", "ODENEN", "FAIZ", "TUTAR", "KALAN"}) {
      const QVariant v = d.value(r, d.fieldIndex(c));
      parts << (v.isNull() ? QStringLiteral("NULL") : cents(v.toDouble()));
    }
    out << parts.join(u' ');
  }
  return out;
}

// The name a row should carry for its code: for 25 that of its first definition, and an empty text
// for 40, which has no definition.
const QMap<QString, QString> kNames{
    {"3", "Su"}, {"25", "Gecikme Faizi"}, {"100", "Yakıt"}, {"A1", "Asansör"}, {"40", ""}};

// Follows the order of codes, so a comparison with it checks the order of the rows too. Without
// the site's lines, code 25 gives "25 Gecikme Faizi 0.00 3.00 10.25 10.25 7.25".
QStringList describedExpected(const QStringList& codes, const QMap<QString, Sums>& sums) {
  QStringList out;
  for (const QString& c : codes) {
    // A code with no line in sums gives zeros here instead of failing, so codes has to list just
    // what the run should show.
    const Sums s = sums.value(c);
    out << QStringList{c,           kNames.value(c),      cents(s.debt),     cents(s.paid),
                       cents(s.interest), cents(s.amount), cents(s.balance())}
               .join(u' ');
  }
  return out;
}

}  // namespace

// The tests read one site file filled by initTestCase and open a screen of their own each time, so
// they do not depend on the order they run in.
class TestTrialBalance : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Not owned: it points into fx_ and ends with it in cleanupTestCase.
  ui::ScriptedUiServices* script_ = nullptr;

  // Sets just the fields named in settings and leaves the others as they are;
  // unusableInputRunsNothing calls it twice on one screen and relies on that.
  void type(Tfrmmizancetveli& s, const QStringList& settings) {
    for (const QString& setting : settings) {
      const QString name = setting.section(u'=', 0, 0);
      const QString value = setting.section(u'=', 1);
      // Codes such as "1" and "30" are not in the list, so the boxes must be editable for
      // setCurrentText to take them. For order, "name" is the one accepted value; another one ends
      // in the failure below.
      if (name == "dateFrom") s.dateFromEdit()->setText(value);
      else if (name == "dateTo") s.dateToEdit()->setText(value);
      else if (name == "codeFrom") s.codeFromBox()->setCurrentText(value);
      else if (name == "codeTo") s.codeToBox()->setCurrentText(value);
      else if (name == "name") s.nameBox()->setCurrentText(value);
      else if (name == "order" && value == "name") s.byNameButton()->setChecked(true);
      else QFAIL(qPrintable("no field " + name));
    }
  }

  // The printout "Mizan Cetveli Rapor" shows, if any. A handler left over
  // when no preview ran serves the next call.
  std::optional<report::Document> shown_;
  // True while a registered handler has not yet met a dialog.
  bool handlerPending_ = false;
  // Clicks the report button and returns the document the preview showed, or nullopt when none
  // came up.
  std::optional<report::Document> printed(Tfrmmizancetveli& s) {
    // Keeps an earlier printout from passing for this one.
    shown_.reset();
    if (!handlerPending_)
      script_->onModal([this](QDialog& d) {
        if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown_ = p->document();
        return int(QDialog::Accepted);
      });
    handlerPending_ = true;
    const int before = script_->modalCount;
    s.reportButton()->click();
    // The handler is used up just when a dialog appeared, which the count tells. If the click was
    // refused, it stays registered and the flag keeps the next call from adding a second.
    if (script_->modalCount != before) handlerPending_ = false;
    return shown_;
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    // The printout shows this date as "Tarih : 17.05.2024", so it must not depend on the day of
    // the run.
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // Written and committed before the site is selected. This is the name the printout has to
    // show, as opposed to the one put into the site's own file further down.
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET ADI_SOYADI = 'Ali Yönetici' WHERE BLGLKODU = ?",
                    {double(code)});
    dm->Tr1.commitRetaining();
    const QString stored =
        db::Query::scalar(dm->IBDatabase1, dm->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)})
            .toString();
    QVERIFY(selectSite(*dm, code, stored).selected());
    // Makes sure the selection has moved on from the master file, because the statements below
    // change and empty whole tables without a WHERE.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own copy of its row says something else; a wrong read shows.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık', ADI_SOYADI = 'Yanlış Yönetici'");
    fx_->exec("DELETE FROM TURTANIM");
    fx_->exec("DELETE FROM TAHAKKUK");
    const char* kind = "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (?, ?, ?)";
    fx_->exec(kind, {1, "3", "Su"});
    fx_->exec(kind, {2, "25", "Gecikme Faizi"});
    fx_->exec(kind, {3, "100", QStringLiteral("Yakıt")});
    fx_->exec(kind, {4, "A1", QStringLiteral("Asansör")});
    fx_->exec(kind, {5, "25", QStringLiteral("Faiz İkinci")});  // the code again: its first row names it
    int key = 1;
    for (const Line& l : kLedger) {
      // A missing amount becomes a null QVariant and is bound as NULL.
      auto value = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
      fx_->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ODEMETURU, BORC, ODENEN, FAIZ, TUTAR) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {key++, l.flat, day(l.date), QString::fromLatin1(l.code), value(l.debt), value(l.paid),
                 value(l.interest), value(l.amount)});
    }
    dm->Tr1.commitRetaining();
  }
  void cleanupTestCase() { fx_.reset(); }
  // Messages are compared as a complete list, so those of the test before have to go.
  void init() { script_->messages.clear(); }

  void openingOffersTheKinds() {
    Tfrmmizancetveli s;
    s.show();
    QCOMPARE(s.windowTitle(), QString("Mizan Cetveli"));
    // A new screen sorts by code, which the rows of runsSumTheLedger without an order setting
    // count on.
    QVERIFY(s.byCodeButton()->isChecked());
    QCOMPARE(s.byCodeButton()->text(), QString("Hesap Koduna Göre Sırala"));
    QCOMPARE(s.byNameButton()->text(), QString("Hesap Adına Göre Sırala"));
    auto items = [](QComboBox* b) {
      QStringList out;
      for (int i = 0; i < b->count(); ++i) out << b->itemText(i);
      return out;
    };
    // Code 25 appears once although two rows define it, while the name list below offers both of
    // its names.
    QCOMPARE(items(s.codeFromBox()), QStringList({"", "3", "25", "100", "A1"}));
    QCOMPARE(items(s.codeToBox()), items(s.codeFromBox()));
    QCOMPARE(items(s.nameBox()), QStringList({"", "Su", "Gecikme Faizi", "Yakıt", "Asansör", "Faiz İkinci"}));
    QStringList captions;
    for (int c = 0; c < s.grid()->model()->columnCount(); ++c)
      captions << s.grid()->model()->headerData(c, Qt::Horizontal).toString();
    // The grid's last column is "Tutar", the sum of the stored amounts; the printout has "Kalan",
    // the balance, in that place.
    QCOMPARE(captions, QStringList({"Hesap Kodu", "Hesap Adı", "Borç", "Ödenen", "Faiz", "Tutar"}));
    QCOMPARE(script_->messages.size(), 0);
  }

  // codes says which rows should appear and in what order; the figures are added up from the
  // ledger. from and to repeat the period in settings for that sum and stay invalid where no
  // period should apply.
  void runsSumTheLedger_data() {
    QTest::addColumn<Run>("run");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("codes");  // in the order shown
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // An invalid date, which expected() takes as no period.
    const QDate none;
    const QStringList byCode{"100", "25", "3", "40", "A1"};  // codes order as texts
    QTest::newRow("filter, nothing filled") << Run::Filtered << QStringList{} << byCode << none << none;
    QTest::newRow("report, nothing filled") << Run::Report << QStringList{} << byCode << none << none;
    // Compared as numbers, 3 and 25 lie in the range and 100 does not; as texts "100" would fall
    // between "1" and "30". A1 is no number and drops out.
    QTest::newRow("filter, codes 1-30") << Run::Filtered << QStringList{"codeFrom=1", "codeTo=30"}
                                        << QStringList{"25", "3"} << none << none;
    QTest::newRow("report, codes 1-30") << Run::Report << QStringList{"codeFrom=1", "codeTo=30"}
                                        << QStringList{"25", "3"} << none << none;
    // As texts "3" comes after "100", so the range would be empty. As numbers it takes four codes,
    // which are still shown in text order.
    QTest::newRow("codes 3-100 as numbers") << Run::Filtered << QStringList{"codeFrom=3", "codeTo=100"}
                                            << QStringList{"100", "25", "3", "40"} << none << none;
    // Code 40 is found by its number although no kind defines it.
    QTest::newRow("codes 26-99") << Run::Filtered << QStringList{"codeFrom=26", "codeTo=99"} << QStringList{"40"}
                                 << none << none;
    QTest::newRow("one code bound: no condition") << Run::Filtered << QStringList{"codeFrom=1"} << byCode << none
                                                  << none;
    QTest::newRow("name") << Run::Report << QStringList{"name=Gecikme Faizi"} << QStringList{"25"} << none << none;
    // Code 25 goes by the name of its first row, so a search for the second name finds nothing,
    // even though the screen offers it.
    QTest::newRow("name of a code's second row") << Run::Report << QStringList{"name=Faiz İkinci"} << QStringList{}
                                                 << none << none;
    // Code 100 has lines in March alone and drops out. Code 3 keeps just its debt of 50 from
    // 10.02.
    QTest::newRow("dates") << Run::Report << QStringList{"dateFrom=01.02.2024", "dateTo=29.02.2024"}
                           << QStringList{"25", "3", "40", "A1"} << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("one date: no condition") << Run::Filtered << QStringList{"dateFrom=01.02.2024"} << byCode << none
                                            << none;
    // The empty name of code 40 sorts first, then Asansör, Gecikme Faizi, Su, Yakıt.
    QTest::newRow("order by name") << Run::Filtered << QStringList{"order=name"}
                                   << QStringList{"40", "A1", "25", "3", "100"} << none << none;
    // The dates are given without leading zeros. With the site's line, January has for code 3
    // debts of 1100 and payments of 460, a balance of 640.
    QTest::newRow("everything together") << Run::Report
                                         << QStringList{"codeFrom=1", "codeTo=30", "dateFrom=1.1.2024",
                                                        "dateTo=31.1.2024", "name=Su"}
                                         << QStringList{"3"} << QDate(2024, 1, 1) << QDate(2024, 1, 31);
  }
  void runsSumTheLedger() {
    QFETCH(Run, run);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, codes);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // Just the report takes the site's lines, so the same settings give other figures for the two
    // runs.
    const QStringList want = describedExpected(codes, expected(run == Run::Report, from, to));
    Tfrmmizancetveli s;
    s.show();
    type(s, settings);
    // A failed type() returns here without ending the test, so it is stopped by hand.
    if (QTest::currentTestFailed()) return;
    // Checks first that the settings are usable; otherwise an empty result could come from refused
    // input.
    QCOMPARE(trialbalance::problem(s.filter()).field, trialbalance::Problem::Field::None);
    // The routine alone.
    QCOMPARE(described(trialbalance::sums(*dm, s.filter(), run)), want);
    // The screen: "Filtrele" in the grid, the report in the printout.
    if (run == Run::Filtered) {
      s.filterButton()->click();
      QCOMPARE(described(s.results()), want);
    } else {
      const std::optional<report::Document> doc = printed(s);
      QVERIFY(doc.has_value());
      const QStringList rows = printedRows(*doc);
      // One printed line per kind, in the order of the sums.
      const QMap<QString, Sums> sums = expected(true, from, to);
      QStringList lines;
      for (const QString& c : codes) {
        const Sums v = sums.value(c);
        // The last amount of a printed line is the balance, where the routine's text above also
        // has the stored amount.
        QStringList cells{c, kNames.value(c), money(v.debt), money(v.paid), money(v.interest), money(v.balance())};
        // Code 40 has no name, so its printed row is one cell shorter: "40 | 11,00 | 0,00 | 0,00 |
        // 11,00".
        cells.removeAll(QString());  // an empty text prints nothing
        lines << cells.join(QStringLiteral(" | "));
      }
      // The rows between the captions and the totals.
      const qsizetype first = rows.indexOf(QStringLiteral("Hesap Kodu | Hesap Adı | Borç | Ödenen | Faiz | Kalan"));
      // Starts at the caption row and moves to the totals. If the captions are missing it stays
      // -1, the loop does not run and the check below fails with the rows as its message.
      qsizetype end = first;
      while (end >= 0 && end < rows.size() && !rows[end].startsWith(QStringLiteral("Toplam :"))) ++end;
      QVERIFY2(first >= 0 && end < rows.size(), qPrintable(rows.join('\n')));
      // Compares the whole stretch between captions and totals, so an additional line fails as
      // well as a missing one.
      QCOMPARE(rows.mid(first + 1, end - first - 1), lines);
    }
    QCOMPARE(script_->messages.size(), 0);
    // "Hepsi" drops every field and the order: every line, every code.
    s.allButton()->click();
    // Both lists are sorted before the comparison, so this checks the rows and their figures but
    // not their order.
    QStringList all = described(s.results());
    all.sort();
    // Here the grid has to include the site's lines, which "Filtrele" leaves out.
    QStringList everyCode = describedExpected({"100", "25", "3", "40", "A1"}, expected(true));
    everyCode.sort();
    QCOMPARE(all, everyCode);
  }

  // The printout takes the site's lines that "Filtrele" leaves out, and
  // nothing else: per code, the difference is those lines' sums.
  void reportDiffersFromFilterBySiteLinesOnly() {
    // A filter with nothing set, so the two runs differ in their kind alone.
    const trialbalance::Filter f;
    const report::RowSet flats = trialbalance::sums(*dm, f, Run::Filtered);
    const report::RowSet all = trialbalance::sums(*dm, f, Run::Report);
    QMap<QString, Sums> site;
    for (const Line& l : kLedger)
      if (l.flat == 0) {
        Sums& s = site[QString::fromLatin1(l.code)];
        s.debt += l.debt.value_or(0), s.paid += l.paid.value_or(0), s.interest += l.interest.value_or(0);
      }
    // The two results are paired row by row below. That works because each code in the ledger has
    // at least one line of a flat, so leaving out the site's lines removes no row.
    QCOMPARE(all.rowCount(), flats.rowCount());
    QCOMPARE(site.size(), 3);  // the test has site lines to tell apart
    for (int r = 0; r < all.rowCount(); ++r) {
      const QString code = all.value(r, "ODEMETURU").toString();
      QCOMPARE(flats.value(r, "ODEMETURU").toString(), code);
      // Codes 100 and 40 have no site lines and get zeros, so their figures must be equal in both
      // runs.
      const Sums s = site.value(code);
      // For code 3 this is 1150 - 150 = 1000, the debt on the site's line.
      QCOMPARE(cents(all.value(r, "BORC").toDouble() - flats.value(r, "BORC").toDouble()), cents(s.debt));
      QCOMPARE(cents(all.value(r, "ODENEN").toDouble() - flats.value(r, "ODENEN").toDouble()), cents(s.paid));
      QCOMPARE(cents(all.value(r, "FAIZ").toDouble() - flats.value(r, "FAIZ").toDouble()), cents(s.interest));
    }
  }

  void printoutListsEveryKindWithItsBalance() {
    Tfrmmizancetveli s;
    s.show();
    const std::optional<report::Document> doc = printed(s);
    QVERIFY(doc.has_value());
    // The figures include the site's lines. A1 shows that a balance can go below zero: 40 - 55 =
    // -15.
    const QStringList rows = printedRows(*doc);
    // Sums of every line: debts 1701,50, paid 518, interest 23,75, balance 1207,25.
    const QString missing = missingInOrder(
        rows, {"Güneş Sitesi", "MİZAN CETVELİ", "Hesap Kodu | Hesap Adı | Borç | Ödenen | Faiz | Kalan",
               "100 | Yakıt | 500,50 | 0,00 | 0,00 | 500,50",  // debt lines only: its balance
               "25 | Gecikme Faizi | 0,00 | 3,00 | 21,25 | 18,25", "3 | Su | 1.150,00 | 460,00 | 2,50 | 692,50",
               "40 | 11,00 | 0,00 | 0,00 | 11,00", "A1 | Asansör | 40,00 | 55,00 | 0,00 | -15,00",
               "Toplam : | 1.701,50 | 518,00 | 23,75 | 1.207,25", "Tarih : 17.05.2024 | Yönetim Kurulu",
               "Ali Yönetici", "Sayfa : 1"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // initTestCase put "Yanlış" into the title and the manager's name of the site's own row, so
    // finding it means the heading or signature was read from there.
    QVERIFY(!rows.join('\n').contains("Yanlış"));
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(", ")));
  }

  // The wanted message is taken from the routines that produce it, so a new wording needs no
  // change here.
  void unusableInputRunsNothing_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("message");
    // A1 is a code the list itself offers, but it cannot bound a range of numbers.
    QTest::newRow("code from not a number") << QStringList{"codeFrom=A1", "codeTo=30"} << trialbalance::codeMessage();
    QTest::newRow("code to a fraction") << QStringList{"codeFrom=1", "codeTo=1.5"} << trialbalance::codeMessage();
    // A single bound sets no condition, yet it is checked all the same, as is the date below.
    QTest::newRow("one bound, not a number") << QStringList{"codeTo=x"} << trialbalance::codeMessage();
    QTest::newRow("impossible date") << QStringList{"dateFrom=30.02.2024", "dateTo=31.03.2024"}
                                     << rtl::parseDateError("30.02.2024");
  }
  void unusableInputRunsNothing() {
    QFETCH(QStringList, settings);
    QFETCH(QString, message);
    Tfrmmizancetveli s;
    s.show();
    // A good run first, so there is a list on the screen that a refused run could spoil.
    type(s, {"name=Su"});
    s.filterButton()->click();
    const QStringList before = described(s.results());
    QCOMPARE(before.size(), 1);
    // "name=Su" is still set; just the fields named here change.
    type(s, settings);
    s.filterButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{message});
    QCOMPARE(described(s.results()), before);  // the list stays as it was
    // The report has to bring its own message, which is counted separately from that of the
    // filter.
    script_->messages.clear();
    const int modals = script_->modalCount;
    // The handler registered here meets no dialog and stays pending for a later call of printed().
    QVERIFY(!printed(s).has_value());
    QCOMPARE(script_->modalCount, modals);  // no preview
    QCOMPARE(script_->messageTexts(), QStringList{message});
    // The screen shows the text of problem() as it is.
    QCOMPARE(trialbalance::problem(s.filter()).message, message);
    // The routine alone takes such a range for no line rather than failing.
    if (settings.size() == 2) QCOMPARE(trialbalance::sums(*dm, s.filter(), Run::Filtered).rowCount(), 0);
  }
};

// Supplies main() and the application object for the widgets; the moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTrialBalance)
#include "test_trial_balance.moc"
