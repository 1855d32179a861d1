// The spreadsheet list over a small ledger of the site's own file: the
// sums per flat and kind against sums added up here, for a table of field
// settings, through the routine and the screen's grid; the hand-made
// figure of a flat with debt, payment and interest; the six layouts, their
// group and grand totals equal to the lines they print; "Sırala" by entry;
// the door number's drop-down list; a period that cannot be used.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>
#include <array>
#include <optional>
#include <set>

#include "accounting/spreadsheet_list.h"
#include "accounting/untcarsaf.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/grid.h"
#include "platform/ui/lookupdialog.h"
#include "printed_rows.h"
#include "site_fixture.h"

using spreadsheet::Command;
// Lets a Command sit in a QVariant, which the "command" column and its QFETCH in
// groupTotalsEqualThePrintedLines need.
Q_DECLARE_METATYPE(spreadsheet::Command)

namespace {

// One row of KART. block goes to the column GRUBU and group to OZEL_KODU3, so the table's column
// names do not match these fields.
struct Flat {
  int key;
  const char *first, *last, *title, *block, *group, *status;
};
// Keys run 1, 2, 3, 4 without gaps, because expected() finds a flat by key - 1. Values are picked
// to catch loose comparison: "Kiracı" is the beginning of "Kiracılar", and the last name "Ak"
// begins with the block letter "A".
const Flat kFlats[] = {
    {1, "Zeynep", "Kaya", "Dr.", "A", "Kiracı", "NORMAL"},
    {2, "Mehmet", "Demir", "", "B", "Ev Sahibi", "NORMAL"},
    {3, "Selin", "Ak", "", "A", "Kiracılar", "AYRILDI"},
    {4, "Can", "Boş", "", "B", "Boş", "NORMAL"},  // no ledger lines
};

// One row of TAHAKKUK. flat must be a key of kFlats, and kind is the code as text, the way it is
// stored and compared.
struct Line {
  int flat;
  const char* date;
  const char* kind;
  const char* name;
  const char* what;
  double debt, paid, interest;  // 0: the line leaves it empty
};
// The dates matter to the filter tests: 31.01.2024 and 20.02.2024 serve as period bounds, and
// 10.12.2023 lies outside 2024. Flat 1's debt and payment of kind 1 fall in different years, so a
// period can part them.
const Line kLedger[] = {
    {1, "10.12.2023", "1", "Su", "Borç", 100, 0, 0},
    {1, "15.01.2024", "1", "Su", "Ödenen", 0, 60, 0},
    {1, "31.01.2024", "25", "Gecikme Faizi", "Gecikme Faizi", 0, 0, 5},
    {2, "01.01.2024", "10", "Aidat", "Borç", 200, 0, 0},
    {2, "20.02.2024", "10", "Aidat", "Ödenen", 0, 200, 0},
    {2, "01.02.2024", "1", "Su", "Borç", 30, 0, 0},
    {3, "01.01.2024", "10", "Aidat", "Borç", 200, 0, 0},
    {3, "31.03.2024", "25", "Gecikme Faizi", "Gecikme Faizi", 0, 0, 2.5},
};

// Takes the parsed date without checking it, so the text has to be a real date in the form
// dd.mm.yyyy; an empty optional here would be undefined behaviour.
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }
// Amounts become whole cents before they are added or compared, so equality is exact: 2.5 gives
// 250.
qint64 c(double v) { return std::llround(v * 100); }

struct Sums {
  qint64 debt = 0, paid = 0, interest = 0;
  // Interest raises what is owed and a payment lowers it: 100 - 60 + 0 = 40 for kind 1 of flat 1,
  // 0 - 0 + 5 = 5 for its kind 25.
  qint64 amount() const { return debt - paid + interest; }
};

// "flat/kind" -> sums over the lines a filter keeps.
using Expected = QMap<QString, Sums>;
// Adds up the ledger lines that pass both predicates. A flat and kind with no kept line gets no
// entry at all, not a zero one, so flat 4 is absent from the result. With everything kept there
// are six entries: 1/1, 1/25, 2/1, 2/10, 3/10 and 3/25.
Expected expected(const std::function<bool(const Flat&)>& flat, const std::function<bool(const Line&)>& line) {
  Expected out;
  for (const Line& l : kLedger) {
    const Flat& f = kFlats[l.flat - 1];
    if (!flat(f) || !line(l)) continue;
    // The first line of a flat and kind creates its entry with zero sums; later ones add to it.
    Sums& s = out[QString("%1/%2").arg(l.flat).arg(l.kind)];
    s.debt += c(l.debt), s.paid += c(l.paid), s.interest += c(l.interest);
  }
  return out;
}

// Puts the routine's rows in the same shape as expected(), so that both can go through
// described(). The figures are assigned, not added: a flat and kind split over two rows is not
// quietly summed to the right total here.
Expected got(const report::RowSet& rows) {
  Expected out;
  for (int r = 0; r < rows.rowCount(); ++r) {
    Sums& s = out[QString("%1/%2").arg(rows.value(r, "SIRA").toInt()).arg(rows.value(r, "ODEMETURU").toString())];
    // An empty amount reads as 0 here, so this comparison does not tell NULL from zero; the
    // printed "0,00" in aFlatsDebtPaymentAndInterest does.
    s.debt = c(rows.value(r, "BORC").toDouble());
    s.paid = c(rows.value(r, "ALACAK").toDouble());
    s.interest = c(rows.value(r, "FAIZ").toDouble());
    // TUTAR is not part of Sums, which derives the amount itself. A row whose own TUTAR disagrees
    // gets an interest that no ledger sum reaches, and the comparison of the texts then fails.
    if (c(rows.value(r, "TUTAR").toDouble()) != s.amount()) s.interest = -999999;  // shows as a difference
  }
  return out;
}

// One text per entry, in cents, for example "1/1 10000/6000/0/4000", so a failed comparison shows
// readable figures. QMap walks its keys in text order, which makes the result independent of the
// order of the rows.
QStringList described(const Expected& e) {
  QStringList out;
  for (auto it = e.begin(); it != e.end(); ++it)
    out << QString("%1 %2/%3/%4/%5").arg(it.key()).arg(it->debt).arg(it->paid).arg(it->interest).arg(it->amount());
  return out;
}

// The four amounts at a printed row's end, in cents; nullopt for a row
// that does not end in four amounts.
std::optional<std::array<qint64, 4>> amountsOf(const QString& row) {
  // The cells are split at the same separator that the printed rows in this test are written with.
  const QStringList cells = row.split(QStringLiteral(" | "));
  // A line needs a label besides its four amounts. Flat headings such as "1 | A / Kiracı | Zeynep
  // Kaya | Dr." have four cells and drop out here.
  if (cells.size() < 5) return std::nullopt;
  std::array<qint64, 4> out{};
  for (int i = 0; i < 4; ++i) {
    QString t = cells[cells.size() - 4 + i];
    // A printed amount has a decimal comma, so a plain number such as a door number or a kind code
    // is not taken for one; the caption row drops out here too.
    if (!t.contains(u',')) return std::nullopt;
    bool ok = false;
    // Thousands points go first, then the comma becomes the decimal point: "1.150,00" turns into
    // "1150,00" and then "1150.00". The other way round would remove the decimal point as well and
    // read 115000.
    const double v = t.remove(u'.').replace(u',', u'.').toDouble(&ok);
    if (!ok) return std::nullopt;
    out[size_t(i)] = c(v);
  }
  return out;
}

}  // namespace

// The tests share one site file that initTestCase fills and that they just read, while each opens
// a screen of its own, so field settings do not carry over from one test to the next.
class TestSpreadsheetList : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Not owned: it points into fx_ and is valid from initTestCase until cleanupTestCase.
  ui::ScriptedUiServices* script_ = nullptr;

  // Builds the statement from the map. keys() and values() of a QVariantMap come in the same
  // ascending key order, so each column name meets its own value. Table and column names go into
  // the text as they are; the values are bound.
  void insert(const QString& table, const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // Fills fields from texts of the form "name=value". An unknown name fails the test, but QFAIL
  // returns from this function alone, so a caller that must not go on has to ask
  // currentTestFailed().
  void type(Tfrmcarsaf& s, const QStringList& settings) {
    for (const QString& setting : settings) {
      const QString name = setting.section(u'=', 0, 0);
      // Takes everything after the first "=", so a value may contain that sign itself.
      const QString value = setting.section(u'=', 1);
      // Block and kind name are typed as free text. Group and status are looked up in their lists
      // by exact text, and a text that is not there gives index -1, which selects nothing. sort
      // takes the entry's index.
      if (name == "from") s.dateFromEdit()->setText(value);
      else if (name == "to") s.dateToEdit()->setText(value);
      else if (name == "door") s.doorEdit()->setText(value);
      else if (name == "title") s.titleEdit()->setText(value);
      else if (name == "first") s.firstNameEdit()->setText(value);
      else if (name == "last") s.lastNameEdit()->setText(value);
      else if (name == "block") s.blockBox()->setEditText(value);
      else if (name == "group") s.groupBox()->setCurrentIndex(s.groupBox()->findText(value));
      else if (name == "status") s.statusBox()->setCurrentIndex(s.statusBox()->findText(value));
      else if (name == "kind") s.kindNameBox()->setEditText(value);
      else if (name == "sort") s.sortBox()->setCurrentIndex(value.toInt());
      else QFAIL(qPrintable("no field " + name));
    }
  }
  // One scripted answer at a time: the preview's document is kept, a
  // look-up is answered by onLookup_. An answer left unused by a click that
  // showed nothing serves the next one.
  std::optional<report::Document> shown_;
  // Read when the dialog appears, not when arm() runs, so it can be set while an answer is already
  // waiting. Its return value becomes the dialog's result. Whoever sets it has to clear it if the
  // function refers to local variables.
  std::function<int(QDialog&)> onLookup_;
  // True from handing over a handler until a dialog has used it.
  bool armed_ = false;
  void arm() {
    // A handler still waiting does the same job, so a second one is not registered on top of it.
    if (armed_) return;
    script_->onModal([this](QDialog& d) {
      // The handler is used up once it runs; clearing the flag lets the next arm() register a new
      // one.
      armed_ = false;
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) {
        shown_ = p->document();
        return int(QDialog::Accepted);
      }
      // A dialog that is neither a preview nor expected by the test is turned down.
      return onLookup_ ? onLookup_(d) : int(QDialog::Rejected);
    });
    armed_ = true;
  }
  // Runs a command through the screen's menu and returns the document its preview showed, or
  // nullopt when no preview came up. The latter is how unusablePeriodRunsNothing sees that nothing
  // ran.
  std::optional<report::Document> printed(Tfrmcarsaf& s, Command command) {
    // Without this the document of an earlier command could pass for the answer to this one.
    shown_.reset();
    arm();
    // The command's number is used as the position in the menu, so the menu has to begin with the
    // commands in the order of the enum, with no separator between them.
    s.commandMenu()->actions().at(int(command))->trigger();
    return shown_;
  }

 private slots:
  // Runs once. The site has to be selected before its tables are emptied and filled, and a failed
  // check in here makes Qt Test skip the test functions.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    // A fixed time, so that what asks these services for the date gets the same answer whenever
    // the tests run.
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored =
        db::Query::scalar(dm->IBDatabase1, dm->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)})
            .toString();
    QVERIFY(selectSite(*dm, code, stored).selected());
    // Done after the selection. The printed tests still expect "Güneş Sitesi", so a heading taken
    // from this row would show as a difference.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık'");
    for (const char* table : {"TURTANIM", "TAHAKKUK", "KART", "GRUPTANIM"})
      fx_->exec(QStringLiteral("DELETE FROM %1").arg(table));
    // SIRA runs against both name and code order: Su, Gecikme Faizi, Aidat with the codes 1, 25,
    // 10. screenOpensWithItsLists expects the kind names in exactly this order.
    insert("TURTANIM", {{"SIRA", 1}, {"TURAD", "1"}, {"ACIKLAMA", "Su"}});
    insert("TURTANIM", {{"SIRA", 2}, {"TURAD", "25"}, {"ACIKLAMA", "Gecikme Faizi"}});
    insert("TURTANIM", {{"SIRA", 3}, {"TURAD", "10"}, {"ACIKLAMA", "Aidat"}});
    // These names fill the screen's block list, not its group list.
    insert("GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "A"}});
    insert("GRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "B"}});
    // SIRA and CARIKODU get the same number, so the tests can use one number for a flat whether
    // they mean its key or its door.
    for (const Flat& f : kFlats)
      insert("KART", {{"SIRA", f.key}, {"CARIKODU", f.key}, {"ADI", QString::fromUtf8(f.first)},
                      {"SOYADI", QString::fromUtf8(f.last)}, {"UNVANI", QString::fromUtf8(f.title)},
                      {"GRUBU", f.block}, {"OZEL_KODU3", QString::fromUtf8(f.group)}, {"ISLEM", f.status}});
    int key = 1;
    auto amount = [](double v) { return v == 0 ? QVariant() : QVariant(v); };  // the ledger leaves the others empty
    for (const Line& l : kLedger) {
      const QDate d = day(l.date);
      // TUTAR holds the line's own figure without a sign: the payment of 60 stores 60. The flat's
      // amount of 40 therefore cannot come from adding up this column. AY holds the month's name
      // as text, which is what the month layout groups by.
      insert("TAHAKKUK", {{"SIRAKOD", key++}, {"KARTID", l.flat}, {"ISLEMTARIHI", d},
                          {"ISLEMTUR", QString::fromUtf8(l.what)}, {"AY", rtl::monthName(d.month())},
                          {"ODEMETURU", l.kind}, {"ODEMEAD", QString::fromUtf8(l.name)}, {"BORC", amount(l.debt)},
                          {"ODENEN", amount(l.paid)}, {"FAIZ", amount(l.interest)},
                          {"TUTAR", amount(l.debt + l.paid + l.interest)}});
    }
    dm->Tr1.commitRetaining();
  }
  void cleanupTestCase() { fx_.reset(); }
  // Runs before each data row as well. Messages are compared as a whole list, so earlier ones must
  // go; modalCount is not reset, which is why a test compares it with its value before the click.
  void init() { script_->messages.clear(); }

  // The wanted texts are computed from kLedger by expected(), with the same condition written as a
  // predicate, so a change to the ledger needs no new figures here.
  void fieldsNarrowThePerKindSums_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("want");
    auto all = [](const Flat&) { return true; };
    auto any = [](const Line&) { return true; };
    // The returned predicate keeps its own copy of the keys, because the parameter is gone by the
    // time expected() calls it.
    auto flats = [](std::set<int> keys) { return [keys](const Flat& f) { return keys.count(f.key) > 0; }; };
    QTest::newRow("nothing filled") << QStringList{} << described(expected(all, any));
    QTest::newRow("door") << QStringList{"door=1"} << described(expected(flats({1}), any));
    // A door that is not a number matches no flat; it neither lifts the condition nor brings up a
    // message.
    QTest::newRow("door not a number") << QStringList{"door=x"} << QStringList{};
    QTest::newRow("title") << QStringList{"title=Dr."} << described(expected(flats({1}), any));
    QTest::newRow("first name") << QStringList{"first=Mehmet"} << described(expected(flats({2}), any));
    // "A" finds nothing although flat 3 is called "Ak": the last name is compared whole, not by
    // its beginning.
    QTest::newRow("last name, whole value") << QStringList{"last=A"} << QStringList{};
    QTest::newRow("last name") << QStringList{"last=Ak"} << described(expected(flats({3}), any));
    QTest::newRow("block") << QStringList{"block=A"} << described(expected(flats({1, 3}), any));
    // Flat 3 with "Kiracılar" must stay out, which a comparison by beginning would let in.
    QTest::newRow("group exactly Kiracı") << QStringList{"group=Kiracı"} << described(expected(flats({1}), any));
    QTest::newRow("status") << QStringList{"status=AYRILDI"} << described(expected(flats({3}), any));
    QTest::newRow("kind name") << QStringList{"kind=Gecikme Faizi"}
                               << described(expected(all, [](const Line& l) { return QString(l.kind) == "25"; }));
    // The debt of December drops out and the payment of 15.01. stays, so flat 1 has 0/6000/0/-6000
    // for kind 1: an amount may be negative.
    QTest::newRow("period") << QStringList{"from=01.01.2024", "to=31.01.2024"}
                            << described(expected(all, [](const Line& l) {
                                 return day(l.date) >= QDate(2024, 1, 1) && day(l.date) <= QDate(2024, 1, 31);
                               }));
    // Both bounds fall on ledger lines, the interest of 31.01. and the payment of 20.02. An
    // exclusive bound would lose one of them.
    QTest::newRow("period, bounds inclusive") << QStringList{"from=31.01.2024", "to=20.02.2024"}
                                              << described(expected(all, [](const Line& l) {
                                                   return day(l.date) >= QDate(2024, 1, 31) &&
                                                          day(l.date) <= QDate(2024, 2, 20);
                                                 }));
    // Were the single date applied, just the interest of 31.03.2024 would be left; the wanted
    // result is the whole ledger.
    QTest::newRow("one date only: no period") << QStringList{"from=01.03.2024"} << described(expected(all, any));
    // Conditions of different fields have to hold together: flats 1 and 3, and of flat 1 just the
    // lines of 2024.
    QTest::newRow("block and period") << QStringList{"block=A", "from=01.01.2024", "to=31.12.2024"}
                                      << described(expected(flats({1, 3}), [](const Line& l) {
                                           return day(l.date).year() == 2024;
                                         }));
  }
  void fieldsNarrowThePerKindSums() {
    QFETCH(QStringList, settings);
    QFETCH(QStringList, want);
    Tfrmcarsaf s;
    s.show();
    type(s, settings);
    // A failure inside type() does not end this function, so it is left here rather than run with
    // half the fields set.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(described(got(spreadsheet::rows(*dm, s.filter(), Command::General))), want);
    // The screen's grid shows the rows of the command it ran.
    const auto doc = printed(s, Command::ByKindName);
    // With no line to print a preview may be missing, so its absence is accepted just for an empty
    // result.
    QVERIFY(doc.has_value() || want.isEmpty());
    // ByKindName also gives one row per flat and kind, so its row count equals the number of
    // General sums.
    QCOMPARE(s.results().rowCount(), int(want.size()));
    QCOMPARE(script_->messages.size(), 0);
  }

  // A flat with a kind-1 debt of 100, a payment of 60 and kind-25 interest
  // of 5: 100/60/0/40 and 0/0/5/5, every empty amount as 0.
  void aFlatsDebtPaymentAndInterest() {
    Tfrmcarsaf s;
    s.show();
    type(s, {"door=1"});
    // If no preview came up, an empty document takes its place and the missing texts below report
    // the failure, instead of an empty optional being read.
    const QStringList rows = printedRows(printed(s, Command::General).value_or(report::Document{}));
    const QString missing =
        missingInOrder(rows, {"Güneş Sitesi", "ÇARŞAF LİSTE",
                              "Daire No | Ünvanı | Adı Soyadı | Blok | Grubu | Ödeme Türü | Ödeme Adı | Borç | Ödenen | "
                              "Faiz | Tutar",
                              "1 | Dr. | Zeynep Kaya | A | Kiracı | 1 | Su | 100,00 | 60,00 | 0,00 | 40,00",
                              "1 | Dr. | Zeynep Kaya | A | Kiracı | 25 | Gecikme Faizi | 0,00 | 0,00 | 5,00 | 5,00",
                              "Toplam Tutar :  | 100,00 | 60,00 | 5,00 | 45,00"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The general layout ends with its one total, 40 + 5 = 45; the grand total belongs to the
    // grouped layouts.
    QVERIFY(!rows.join('\n').contains("Genel Toplam"));
    // The grid: the same two rows.
    QCOMPARE(s.results().rowCount(), 2);
    const int amount = s.results().fieldIndex("TUTAR");
    // Within a flat, kind 1 comes before kind 25, so the rows hold 40.00 and then 5.00, here in
    // cents.
    QCOMPARE(c(s.results().value(0, amount).toDouble()), 4000);
    QCOMPARE(c(s.results().value(1, amount).toDouble()), 500);
  }

  // Each grouped layout: its group headings in order, every group closed by
  // totals equal to its printed lines, the grand total equal to all lines
  // and to the ledger added up here. No flat without lines is printed.
  void groupTotalsEqualThePrintedLines_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    // The groups follow the kind's name, Aidat, Gecikme Faizi, Su; by code the order would start
    // with 1.
    QTest::newRow("by kind name") << Command::ByKindName << "ÖDEME ADINA GÖRE ÇARŞAF LİSTE"
                                  << QStringList{"10 - Aidat", "25 - Gecikme Faizi", "1 - Su"};
    QTest::newRow("by block") << Command::ByBlock << "BLOĞUNA GÖRE ÇARŞAF LİSTE" << QStringList{"A", "B"};
    // "Kiracı" and "Kiracılar" must stay two groups.
    QTest::newRow("by group") << Command::ByGroup << "GRUBUNA GÖRE ÇARŞAF LİSTE"
                              << QStringList{"Ev Sahibi", "Kiracı", "Kiracılar"};
    // Months by name as text: "Aralık" before "Ocak".
    QTest::newRow("by month") << Command::ByMonth << "AYLARA GÖRE ÇARŞAF LİSTE"
                              << QStringList{"Aralık Ayı", "Mart Ayı", "Ocak Ayı", "Şubat Ayı"};
    // Flat 2 has no title, and an empty text leaves no cell, so its heading is one cell shorter
    // than that of flat 1.
    QTest::newRow("by flat") << Command::ByFlat << "DAİRELERE GÖRE ÇARŞAF LİSTE"
                             << QStringList{"1 | A / Kiracı | Zeynep Kaya | Dr.", "2 | B / Ev Sahibi | Mehmet Demir",
                                            "3 | A / Kiracılar | Selin Ak"};
  }
  void groupTotalsEqualThePrintedLines() {
    QFETCH(Command, command);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    Tfrmcarsaf s;
    s.show();
    const std::optional<report::Document> doc = printed(s, command);
    QVERIFY(doc.has_value());
    const QStringList rows = printedRows(*doc);
    QVERIFY2(missingInOrder(rows, QStringList{"Güneş Sitesi", title} + headings).isEmpty(), qPrintable(rows.join('\n')));
    // Running sums of debt, paid, interest and amount, in the order amountsOf() returns them.
    // group starts again after each group total, grand runs to the end.
    std::array<qint64, 4> group{}, grand{};
    int groups = 0, lines = 0;
    bool closedAll = false;
    for (const QString& r : rows) {
      const auto a = amountsOf(r);
      if (!a) continue;
      // The grand total's row also contains these words but starts with "Genel", so it does not
      // match here.
      if (r.startsWith("Toplam Tutar : ")) {
        // Compared with the lines printed since the last total, then reset; a line printed under
        // the wrong total makes this or the next comparison fail.
        QCOMPARE(*a, group);
        group = {};
        ++groups;
      } else if (r.startsWith("Genel Toplam Tutar : ")) {
        QCOMPARE(*a, grand);
        closedAll = true;
      } else {
        QVERIFY2(!r.startsWith("4 |") && !r.contains("Boş"), qPrintable(r));
        // The printed fourth amount is added as it stands, not worked out again from the other
        // three, so the amount column is checked by itself.
        for (size_t i = 0; i < 4; ++i) group[i] += (*a)[i], grand[i] += (*a)[i];
        ++lines;
      }
    }
    // One total per expected heading: neither an extra group nor one left open passes.
    QCOMPARE(groups, int(headings.size()));
    QVERIFY(closedAll);
    QVERIFY(lines >= groups);
    // The grand total is the whole ledger.
    Sums all;
    for (const Line& l : kLedger) all.debt += c(l.debt), all.paid += c(l.paid), all.interest += c(l.interest);
    // In cents 53000, 26000, 750 and 27750, from 530 - 260 + 7.50 = 277.50. The figure is the same
    // in the five layouts, since they group the same lines.
    QCOMPARE(grand, (std::array<qint64, 4>{all.debt, all.paid, all.interest, all.amount()}));
    // The grid follows the per-kind commands only (the month list has no kind).
    if (command == Command::ByMonth) QVERIFY(!s.results().isOpen());
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(", ")));
  }

  // The row's tag is the entry's own caption, which the test compares with the list on the screen.
  void sortEntryOrdersTheGeneralList_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("flats");  // in printed order
    QTest::newRow("Daire Numarasına Göre Sırala") << 0 << QList<int>{1, 2, 3};
    // Mehmet, Selin, Zeynep. The last names below give Ak, Demir, Kaya, so the two orders differ
    // and cannot be mixed up.
    QTest::newRow("Adına Göre Sırala") << 1 << QList<int>{2, 3, 1};
    QTest::newRow("Soyadına Göre Sırala") << 2 << QList<int>{3, 2, 1};
    // Flats 1 and 3 share block A and come by door number within it.
    QTest::newRow("Bloğuna Göre Sırala") << 3 << QList<int>{1, 3, 2};
    QTest::newRow("Grubunu Göre Sırala") << 4 << QList<int>{2, 1, 3};
  }
  void sortEntryOrdersTheGeneralList() {
    QFETCH(int, entry);
    QFETCH(QList<int>, flats);
    Tfrmcarsaf s;
    s.show();
    QCOMPARE(s.sortBox()->currentIndex(), 0);  // the first entry on opening
    QCOMPARE(s.sortBox()->itemText(entry), QString::fromUtf8(QTest::currentDataTag()));
    type(s, {QString("sort=%1").arg(entry)});
    const QStringList rows = printedRows(printed(s, Command::General).value_or(report::Document{}));
    QList<int> order;
    for (const QString& r : rows)
      if (amountsOf(r) && !r.startsWith("Toplam")) {
        const int flat = r.section(" | ", 0, 0).toInt();
        // Notes a flat when it differs from the one before, so its several lines count once. A
        // flat whose lines were scattered would appear twice and fail the comparison.
        if (order.isEmpty() || order.last() != flat) order << flat;
      }
    QCOMPARE(order, flats);
  }

  // The door number's drop-down lists the flats by door number; picking one
  // fills the door number, the title and the names.
  void doorDropDownFillsFourFields() {
    Tfrmcarsaf s;
    s.show();
    // Old texts stand in two of the fields. Flat 2 has no title, so picking it has to empty that
    // field, not leave "Eski" in it.
    type(s, {"first=Eski", "title=Eski"});
    QStringList listed;
    // Refers to the local list, so it must be cleared before this function ends. If another kind
    // of dialog appears, nothing is listed and the comparison below fails.
    onLookup_ = [&listed](QDialog& d) {
      auto* l = qobject_cast<ui::LookupDialog*>(&d);
      if (!l) return int(QDialog::Rejected);
      for (int i = 0; i < l->list()->topLevelItemCount(); ++i) listed << l->list()->topLevelItem(i)->text(0);
      l->selectKey(2);
      l->pick();
      return l->result();
    };
    // The dialog is modal and would hold up trigger(), so its answer has to be in place first.
    arm();
    s.doorPickAction()->trigger();
    onLookup_ = nullptr;
    // Flat 4 is offered too: the list comes from the flats, whether or not they have ledger lines.
    QCOMPARE(listed, QStringList({"1", "2", "3", "4"}));
    QCOMPARE(s.doorEdit()->text(), QString("2"));
    QCOMPARE(s.titleEdit()->text(), QString());
    QCOMPARE(s.firstNameEdit()->text(), QString("Mehmet"));
    QCOMPARE(s.lastNameEdit()->text(), QString("Demir"));
  }

  void screenOpensWithItsLists() {
    Tfrmcarsaf s;
    s.show();
    auto items = [](QComboBox* b) {
      QStringList out;
      for (int i = 0; i < b->count(); ++i) out << b->itemText(i);
      return out;
    };
    // The empty first entry stands for no condition.
    QCOMPARE(items(s.blockBox()), QStringList({"", "A", "B"}));
    // "Oturan" is offered although no flat has it, and "Kiracılar" of flat 3 is not, so this list
    // does not follow the groups stored with the flats.
    QCOMPARE(items(s.groupBox()), QStringList({"", "Ev Sahibi", "Kiracı", "Oturan", "Boş"}));
    QCOMPARE(items(s.statusBox()), QStringList({"", "NORMAL", "AYRILDI"}));
    QCOMPARE(items(s.kindNameBox()), QStringList({"", "Su", "Gecikme Faizi", "Aidat"}));
    QStringList commands;
    for (QAction* a : s.commandMenu()->actions())
      if (!a->isSeparator()) commands << a->text();
    // The captions come in the order of commandCaptions(), with the exit entry last; printed()
    // depends on the commands coming first.
    QCOMPARE(commands, spreadsheet::commandCaptions() + QStringList{"Çıkış"});
    QStringList captions;
    for (int i = 0; i < s.grid()->model()->columnCount(); ++i)
      captions << s.grid()->model()->headerData(i, Qt::Horizontal).toString();
    // The grid keeps first and last name in two columns and has no title, unlike the printout with
    // its "Ünvanı" and "Adı Soyadı".
    QCOMPARE(captions, QStringList({"Daire No", "Adı", "Soyadı", "Blok", "Grubu", "Ödeme Türü", "Ödeme Adı", "Borç",
                                    "Ödenen", "Faiz", "Tutar"}));
  }

  void unusablePeriodRunsNothing_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("message");
    QTest::newRow("from after to") << QStringList{"from=01.02.2024", "to=31.01.2024"} << QString("Başlangıç tarihi bitiş tarihinden sonra olamaz.");
    // A single date sets no period, yet it is still checked: an impossible one stops the run
    // instead of being ignored.
    QTest::newRow("impossible day") << QStringList{"from=31.04.2024"} << rtl::parseDateError("31.04.2024");
  }
  void unusablePeriodRunsNothing() {
    QFETCH(QStringList, settings);
    QFETCH(QString, message);
    Tfrmcarsaf s;
    s.show();
    type(s, settings);
    // The count runs through the whole test program, so just the difference tells whether a dialog
    // came up.
    const int modals = script_->modalCount;
    QVERIFY(!printed(s, Command::General).has_value());
    QCOMPARE(script_->modalCount, modals);
    QCOMPARE(script_->messageTexts(), QStringList{message});
    // The screen is new, so a result set that is still closed shows that no query ran for it.
    QVERIFY(!s.results().isOpen());
  }
};

// Supplies main() with the application object the widgets need. The moc output has to be included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSpreadsheetList)
#include "test_spreadsheet_list.moc"
