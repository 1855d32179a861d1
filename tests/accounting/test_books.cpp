// The site's books on a small ledger of the site's own file: the operating
// book, its detailed version, its balance book and the two lists; the cash
// book with its block and means-of-payment filters; the balance book
// screen. Figures added up here by hand from the fixture; the books adding
// up over a table of period cases (the parts of a period sum to the whole,
// opening + movements = closing); each layout as the pages it renders;
// periods that cannot be used stopping every screen.

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <optional>

#include "accounting/book_reports.h"
#include "accounting/book_totals.h"
#include "accounting/untbilancohesap.h"
#include "accounting/unthesapdefteri.h"
#include "accounting/untisletmedefteri.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "printed_rows.h"
#include "site_fixture.h"

using books::Book;
using books::Layout;
// Checks the books in two ways over one shared ledger: totalsOf() asks books::totals() for bare
// figures, while printLayout() fills in a screen, gives its print command and takes the document
// from the preview. initTestCase() writes the rows once and the tests read those same rows, so a
// test that adds a row must remove it again. The scripted UI stands between test and screen:
// printed() answers its modals, and its messages and modalCount show what a screen did when
// nothing was printed. The metatype lines let Layout and Book be columns of the QTest tables.
Q_DECLARE_METATYPE(books::Layout)
Q_DECLARE_METATYPE(books::Book)

namespace {

// The text must be a real date, since the result of parseDate() is used without a check. Texts
// that are no dates go to the screens as typed and do not pass through here.
QDate day(const QString& text) { return *rtl::parseDate(text); }
// Gives amounts the form the layouts print, with grouping and two decimals: 1000 becomes
// "1.000,00".
QString money(double v) { return rtl::formatFloat(QStringLiteral(",0.00"), v); }
// Totals are compared as whole cents, so binary rounding of doubles cannot fail a test. The mark
// for an empty total equals a real total of minus one cent, which the whole amounts of this ledger
// cannot produce.
qint64 cents(const std::optional<double>& v) { return v ? std::llround(*v * 100) : -1; }  // -1: empty

// A total as printed beside its caption: "caption | 1.000,00", or the
// caption alone when the total is empty.
QString line(const QString& caption, const std::optional<double>& v) {
  // An empty total and a total of zero are different rows here: the first is the bare caption, the
  // second would end in "0,00".
  return v ? caption + QStringLiteral(" | ") + money(*v) : caption;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and init() before each data row.
// The fields keep their values from one test to the next, which matters for the keys, the waiting
// handler and closed_.
class TestBooks : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from the fixture, which owns it; it is valid from initTestCase() until
  // cleanupTestCase() resets fx_.
  ui::ScriptedUiServices* script_ = nullptr;
  // Next SIRAKOD of a TAHAKKUK row. It runs on through all tests, so a line added later by a test
  // does not reuse the key of a fixture row.
  int ledgerKey_ = 1;
  int paymentKey_ = 1;

  // A QVariantMap hands out keys() and values() in the same sorted order, so each value meets its
  // own column however the caller lists them. An empty QVariant is stored as NULL.
  void insert(const QString& table, const QVariantMap& values) {
    // The size and text form of the constructor makes one "?" for each column, three columns
    // giving "?, ?, ?" after the join.
    QStringList marks(values.size(), QStringLiteral("?"));
    // Only the table and column names go into the SQL text, so they must come from the test
    // itself; the values are bound as parameters.
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // A flat's payment and its "Ödenen" ledger line (the line only when withLine).
  void payment(int flat, const QString& date, const QString& kind, const QString& name, double amount,
               const QString& means, int receipt, bool withLine = true) {
    // The note "Makbuz 101" is built from the receipt number and comes back in the printed rows as
    // "Aidat - Makbuz 101", which ties a printed line to its payment.
    insert("ODEME", {{"SIRA", paymentKey_++}, {"KARTID", flat}, {"ODEMETARIHI", day(date)}, {"ODEMETURU", kind},
                     {"ODEMEAD", name}, {"ISLEMTUR", means}, {"MAKBUZNO", receipt}, {"TUTAR", amount},
                     {"ACIKLAMA", QStringLiteral("Makbuz %1").arg(receipt)}});
    // The amount goes in as the paid value, with debt and interest left NULL. Without this line
    // the payment exists in ODEME alone, and a total read from TAHAKKUK does not see it.
    if (withLine) ledger(flat, date, kind, name, "Ödenen", {}, amount, {}, means, receipt);
  }
  // Callers fill one of debt, paid and interest and pass {} for the others. The defaults suit
  // lines that are no payment: no means and no receipt.
  void ledger(int flat, const QString& date, const QString& kind, const QString& name, const QString& what,
              const QVariant& debt, const QVariant& paid, const QVariant& interest, const QString& means = {},
              int receipt = 0) {
    const QDate d = day(date);
    // TUTAR repeats the first of the three values that is not NULL: a debt of 1000 gives 1000, an
    // interest line of 4.5 gives 4.5. A debt of 0.0 is not NULL and would win over a paid value.
    const QVariant amount = !debt.isNull() ? debt : !paid.isNull() ? paid : interest;
    // The month name and number are derived from the date, so they cannot disagree with it. Empty
    // means and receipt 0 become NULL, and the receipt is stored as text here although ODEME gets
    // it as a number.
    insert("TAHAKKUK", {{"SIRAKOD", ledgerKey_++}, {"KARTID", flat}, {"ISLEMTARIHI", d}, {"ISLEMTUR", what},
                        {"AY", rtl::monthName(d.month())}, {"MAY", d.month()}, {"ODEMETURU", kind},
                        {"ODEMEAD", name}, {"BORC", debt}, {"ODENEN", paid}, {"FAIZ", interest},
                        {"TUTAR", amount}, {"ODEMETIPI", means.isEmpty() ? QVariant() : QVariant(means)},
                        {"MAKBUZNO", receipt ? QVariant(QString::number(receipt)) : QVariant()}});
  }
  // A general income (ODEME) or expense (BORC) of the site, KARTID 0.
  void general(const QString& table, int key, const QString& date, const QString& kind, double amount,
               const QString& state, const QString& means, const QString& number, const QString& note) {
    // Incomes and expenses share most columns but name the date and the second document number
    // differently; any table other than "ODEME" is treated as an expense. The expense key must be
    // unique in BORC, because the update below finds its row by SIRA.
    const bool income = table == "ODEME";
    // KARTID 0 sets these rows apart from the flats' payments, which lie in the same ODEME table.
    // Both document number columns get the same number.
    insert(table, {{"SIRA", key}, {"KARTID", 0}, {income ? "ODEMETARIHI" : "ISLEMTAR", day(date)},
                   {"ODEMETURU", kind}, {"TUTAR", amount}, {"ODEME", state}, {"ISLEMTUR", means},
                   {"EVRAKNO", number}, {income ? "DEKONTNO" : "CARINO", number}, {"ACIKLAMA", note},
                   {"GRUP", income ? "Kafe Ltd" : "Enerji AŞ"}, {"OZELKOD", income ? "Kira" : "Faturalar"}});
    // The entry screens write ODEMETIPI "Nakit" on expenses whatever the means.
    if (!income) fx_->exec("UPDATE BORC SET ODEMETIPI = 'Nakit' WHERE SIRA = ?", {key});
  }

  // The preview a click shows, if any.
  std::optional<report::Document> shown_;
  // True while a handler given to the script has not yet met a modal. A screen that refuses its
  // period shows none, so the handler stays for the next call, and registering a second one would
  // leave an extra handler behind.
  bool handlerPending_ = false;
  // Runs the click and returns the document of the preview it opened, or nothing. The handler
  // stores into a member and not into a local, because it may be called only during a later
  // printed() call.
  template <class Click>
  std::optional<report::Document> printed(Click click) {
    // Cleared first, so a click that shows nothing cannot return the document of an earlier one.
    shown_.reset();
    if (!handlerPending_)
      script_->onModal([this](QDialog& d) {
        // A modal that is not a preview is accepted as well but leaves shown_ empty, so the caller
        // sees that nothing was printed.
        if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown_ = p->document();
        return int(QDialog::Accepted);
      });
    handlerPending_ = true;
    const int before = script_->modalCount;
    click();
    // The count moves only when a modal was run, and that is taken as the sign that the handler
    // has been used up.
    if (script_->modalCount != before) handlerPending_ = false;
    return shown_;
  }
  QStringList rowsOf(const std::optional<report::Document>& doc) {
    if (!doc) return {QStringLiteral("(nothing shown)")};
    return printedRows(*doc);
  }
  // The operating book screen's command of a layout.
  void runCommand(Tfrmisletmedefteri& s, Layout layout) {
    // Calls the command handlers directly, without opening the menu. QFAIL leaves only this
    // function: the test is marked as failed, printed() goes on and finds no modal. Cash and
    // BalanceList have screens of their own and must not get here.
    switch (layout) {
      case Layout::Operating: s.IsletmeDefteriYazdirClick(); break;
      case Layout::Detailed: s.DetayliIsletmeDefteriYazdirClick(); break;
      case Layout::Balance: s.BilancoDefteriYazdirClick(); break;
      case Layout::ExpenseList: s.GenelGiderlerinListesiClick(); break;
      case Layout::IncomeList: s.GenelGelirlerinListesiClick(); break;
      default: QFAIL("not a command of the operating book screen");
    }
  }
  // What a layout prints over a period, through its screen.
  std::optional<report::Document> printLayout(Layout layout, const QString& from, const QString& to,
                                              const QString& block = {}, const QString& means = {}) {
    // Cash is the one layout that uses block and means; for the others these arguments have no
    // effect. The dates are set as text, so a wrong date reaches the screen's own check.
    if (layout == Layout::Cash) {
      Tfrmhesapdefteri s;
      s.show();
      s.dateFromEdit()->setText(from);
      s.dateToEdit()->setText(to);
      s.blockBox()->setEditText(block);
      // An empty means finds the blank first entry of the list. A text that is not in the list
      // gives index -1 and leaves the box without a choice, so a mistyped means would not filter
      // as intended.
      s.meansBox()->setCurrentIndex(s.meansBox()->findText(means));
      auto doc = printed([&s] { s.printButton()->click(); });
      // The screen is a local and is gone after the return, so its result is kept in closed_. When
      // nothing was shown, closed_ keeps its earlier value; it says something only after a
      // document was returned.
      if (doc) closed_ = s.result() == QDialog::Accepted;
      return doc;
    }
    if (layout == Layout::BalanceList) {
      Tfrmbilancohesap s;
      s.show();
      s.dateFromEdit()->setText(from);
      s.dateToEdit()->setText(to);
      auto doc = printed([&s] { s.printButton()->click(); });
      if (doc) closed_ = s.result() == QDialog::Accepted;
      return doc;
    }
    // The three books and two lists of this screen share one pair of date boxes and differ only in
    // the command given.
    Tfrmisletmedefteri s;
    s.show();
    s.dateFromEdit()->setText(from);
    s.dateToEdit()->setText(to);
    auto doc = printed([&] { runCommand(s, layout); });
    if (doc) closed_ = s.result() == QDialog::Accepted;
    return doc;
  }
  // Whether the screen of the last printed document closed as accepted.
  bool closed_ = false;

  // Asks for the figures without a screen. An empty date text leaves that bound of the filter as
  // it was constructed.
  books::Totals totalsOf(Book book, const QString& from, const QString& to, const QString& block = {},
                         const QString& means = {}) {
    books::Filter f;
    if (!from.isEmpty()) f.from = day(from);
    if (!to.isEmpty()) f.to = day(to);
    f.block = block;
    f.means = means;
    return books::totals(*dm, book, f);
  }

 private slots:
  // The order matters: the clock is set and the master row written first, then the site is
  // selected, and only then do the ledger rows go into the site's file. The final commit makes
  // them visible to other transactions too.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    // Fixed so that the screens' closing date can be checked as 17.05.2024 on whatever day the
    // tests run.
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // Written while dm still works on the master file. The books must print this name at their
    // foot, not the one put into the site's own copy of the row further down.
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET ADI_SOYADI = 'Ali Yönetici' WHERE BLGLKODU = ?",
                    {double(code)});
    dm->Tr1.commitRetaining();
    const QString stored =
        db::Query::scalar(dm->IBDatabase1, dm->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)})
            .toString();
    QVERIFY(selectSite(*dm, code, stored).selected());
    // Guards the rest of the setup: if the master were still open, the wrong title and the deletes
    // below would land in it and the heading checks would prove nothing.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own copy of its row says something else; a wrong read shows.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık', ADI_SOYADI = 'Yanlış Yönetici'");
    // Empties the tables the books read, so the figures consist only of the rows inserted here and
    // can be added up by hand.
    for (const char* table : {"TURTANIM", "TAHAKKUK", "ODEME", "BORC", "KART", "GRUPTANIM"})
      fx_->exec(QStringLiteral("DELETE FROM %1").arg(table));
    const std::pair<const char*, const char*> kinds[] = {
        {"10", "Aidat"},       {"25", "Gecikme Faizi"}, {"50", "Elektrik"}, {"60", "Kira Geliri"},
        {"1", "Su"},           {"36", "Demirbaş"},      {"10", "Aidat İkinci"}};  // "10" twice: its first row names it
    int k = 1;
    // SIRA follows the order of the array: the first "10" gets 1 and the second gets 7. A lookup
    // that took the later row would print "Aidat İkinci", which the operating book test rules out.
    for (const auto& [code, name] : kinds)
      insert("TURTANIM", {{"SIRA", k++}, {"TURAD", code}, {"ACIKLAMA", QString::fromUtf8(name)}});
    insert("GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "A"}});
    insert("GRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "B"}});
    // GRUBU puts flat 1 in block A and flat 2 in block B, and the block filter of the cash book
    // depends on this.
    insert("KART", {{"SIRA", 1}, {"CARIKODU", 1}, {"ADI", "Ayşe"}, {"SOYADI", "Kaya"}, {"GRUBU", "A"}});
    insert("KART", {{"SIRA", 2}, {"CARIKODU", 2}, {"ADI", "Mehmet"}, {"SOYADI", "Demir"}, {"GRUBU", "B"}});

    // March 2024, the period of the figures.
    payment(1, "10.03.2024", "10", "Aidat", 1000, "Banka", 101);
    payment(2, "15.03.2024", "25", "Gecikme Faizi", 50, "Nakit", 102);
    general("ODEME", 1, "05.03.2024", "60", 150, "Ödendi", "Nakit", "D-150", "Mart kirası");
    // Unpaid, yet the operating and balance books count it in their income total, 150 + 50 = 200,
    // while the cash book stays at 150. The printed income lists leave the row out in either case.
    general("ODEME", 2, "06.03.2024", "60", 50, "Ödenmedi", "Banka", "D-50", "Bekleyen kira");
    general("BORC", 1, "20.03.2024", "50", 400, "Ödendi", "Banka", "F-400", "Mart faturası");
    general("BORC", 2, "21.03.2024", "50", 100, "Ödenmedi", "Nakit", "F-100", "Ek fatura");
    // Kind "99" names no kind: in no list and no total.
    payment(1, "11.03.2024", "99", "", 777, "Banka", 103, false);
    // 777, 888 and 999 occur in no other row, so finding one on a page shows at once which row
    // slipped through.
    general("ODEME", 3, "12.03.2024", "99", 888, "Ödendi", "Banka", "D-888", "Tanımsız");
    general("BORC", 3, "12.03.2024", "99", 999, "Ödendi", "Banka", "F-999", "Tanımsız");
    // A row of each a day after the period.
    payment(1, "01.04.2024", "10", "Aidat", 7, "Banka", 104);
    // Small, distinct amounts make a wrong upper bound recognisable: a March that took in 1 April
    // would show interest of 53 in place of 50 and dues of 1.007 in place of 1.000.
    payment(2, "01.04.2024", "25", "Gecikme Faizi", 3, "Nakit", 105);
    general("ODEME", 4, "01.04.2024", "60", 11, "Ödendi", "Nakit", "D-11", "Nisan");
    general("ODEME", 5, "01.04.2024", "60", 17, "Ödenmedi", "Nakit", "D-17", "Nisan bekleyen");
    general("BORC", 4, "01.04.2024", "50", 13, "Ödendi", "Banka", "F-13", "Nisan");
    // On the leap day, and on the last day before the period.
    payment(1, "29.02.2024", "10", "Aidat", 20, "Nakit", 106);
    // With the dues of 20 on the same day, this tests the lower bound: a March that began one day
    // early would show expenses of 430 and dues of 1.020.
    general("BORC", 5, "29.02.2024", "50", 30, "Ödendi", "Nakit", "F-30", "Şubat");
    general("ODEME", 6, "28.02.2024", "60", 40, "Ödendi", "Nakit", "D-40", "Şubat");
    // Debt and interest lines of the ledger: only the balance book's dues
    // total reads the ledger, and neither kind of line adds to it.
    ledger(1, "01.03.2024", "10", "Aidat", "Borç", 1000.0, {}, {});
    // Together with the debt line it lies on the first and last day of March. Were both counted,
    // the balance book's dues would be 2.054,50 and not 1.050.
    ledger(2, "31.03.2024", "25", "Gecikme Faizi", "Gecikme Faizi", {}, {}, 4.5);
    // Earlier years: an opening balance to carry.
    payment(2, "15.06.2023", "10", "Aidat", 300, "Nakit", 90);
    // With the payment of 300 this leaves 180 to carry out of 2023, so an opening balance is not
    // zero.
    general("BORC", 6, "16.06.2023", "50", 120, "Ödendi", "Nakit", "F-120", "2023");
    dm->Tr1.commitRetaining();
  }
  void cleanupTestCase() { fx_.reset(); }
  // Messages start empty for each data row, but modalCount runs on; tests that expect no modal
  // compare it with a count taken beforehand.
  void init() { script_->messages.clear(); }

  // The figures of March 2024 added up by hand.
  void totalsOfTheFigures_data() {
    QTest::addColumn<Book>("book");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("means");
    // The values stand in the order dues, expenses, incomes, interest, remainder. As -1 is the
    // mark for empty, a remainder of exactly minus one cannot be written here.
    QTest::addColumn<QList<double>>("expected");  // T1, T2, T3, T4, Kalan; -1 empty
    using L = QList<double>;
    // T1 1000 (not the kind-25 50), T2 400 (not the unpaid 100), T3 150 + 50
    // (any state), T4 50: 1000 + 200 + 50 - 400.
    QTest::newRow("operating") << Book::Operating << "" << "" << L{1000, 400, 200, 50, 850};
    // T1 every paid line, the interest too: 1000 + 50; not added again.
    QTest::newRow("balance") << Book::Balance << "" << "" << L{1050, 400, 200, 50, 850};
    // "Ödendi" incomes only: 1000 + 50 - 400 + 150.
    QTest::newRow("cash") << Book::Cash << "" << "" << L{1000, 400, 150, 50, 800};
    // Of the four totals only the dues of 1000 and the expense of 400 went through the bank, so
    // 1000 - 400 = 600; the 150 and the interest of 50 were cash.
    QTest::newRow("cash, Banka") << Book::Cash << "" << "Banka" << L{1000, 400, -1, -1, 600};
    // The expense of 400 carries "Nakit" in ODEMETIPI but "Banka" in ISLEMTUR. An empty expense
    // total here proves that the filter reads ISLEMTUR.
    QTest::newRow("cash, Nakit") << Book::Cash << "" << "Nakit" << L{-1, -1, 150, 50, 200};
    // With nothing chosen the remainder is empty as well, not zero.
    QTest::newRow("cash, Kredi Kartı") << Book::Cash << "" << "Kredi Kartı" << L{-1, -1, -1, -1, -1};
    // The interest of 50 was paid by flat 2 of block B and still counts under block A: the block
    // narrows the dues alone.
    QTest::newRow("cash, block A") << Book::Cash << "A" << "" << L{1000, 400, 150, 50, 800};
    // Flat 2 paid only interest in March, so its dues are empty and the remainder turns negative:
    // 150 + 50 - 400 = -200.
    QTest::newRow("cash, block B: dues only") << Book::Cash << "B" << "" << L{-1, 400, 150, 50, -200};
    // Both filters hold at once: flat 1 is in block A but paid by bank, so no dues remain, and 150
    // + 50 = 200.
    QTest::newRow("cash, block A, Nakit") << Book::Cash << "A" << "Nakit" << L{-1, -1, 150, 50, 200};
  }
  void totalsOfTheFigures() {
    QFETCH(Book, book);
    QFETCH(QString, block);
    QFETCH(QString, means);
    QFETCH(QList<double>, expected);
    const books::Totals t = totalsOf(book, "01.03.2024", "31.03.2024", block, means);
    const QList<qint64> got{cents(t.dues), cents(t.expenses), cents(t.incomes), cents(t.interest), cents(t.remainder)};
    QList<qint64> want;
    // The mark -1 is passed on unscaled, as cents() returns it; multiplied like an amount it would
    // become -100 and match nothing empty.
    for (double v : expected) want << (v == -1 ? -1 : std::llround(v * 100));
    QCOMPARE(got, want);
    if (book != Book::Cash) return;
    // The printout says the same.
    const auto doc = printLayout(Layout::Cash, "01.03.2024", "31.03.2024", block, means);
    const QStringList rows = rowsOf(doc);
    // Turns the mark back into an empty optional, so that line() expects the bare caption. The
    // rows are compared whole, hence a printed "0,00" for an empty total fails.
    auto opt = [](double v) { return v == -1 ? std::optional<double>() : std::optional<double>(v); };
    for (const QString& l : {line("Aidat Gelirleri Toplamı", opt(expected[0])),
                             line("Aidat Faiz Toplamı", opt(expected[3])), line("Genel Gelir Toplamı", opt(expected[2])),
                             line("Genel Gider Toplamı", opt(expected[1])),
                             line("Toplam Kalan Tutar", opt(expected[4]))})
      QVERIFY2(rows.contains(l), qPrintable(l + "\n" + rows.join('\n')));
    QVERIFY(closed_);
  }

  void operatingBookPrintsItsFigures() {
    const auto doc = printLayout(Layout::Operating, "01.03.2024", "31.03.2024");
    const QStringList rows = rowsOf(doc);
    // An empty answer means that every text was found in this order. The income total is 200,00
    // though the only income line shows 150,00, because the total includes the unpaid 50.
    const QString missing = missingInOrder(
        rows, {"Güneş Sitesi", "İŞLETME DEFTERİ", "01.03.2024 - 31.03.2024", "GENEL GİDERLER",
               "Alınan Fatura veya Vesikanın", "Sıra No | Tarih | No | İzahat | Firma Adı | Tutar",
               "1 | 20.03.2024 | F-400 | Elektrik - Mart faturası | Enerji AŞ | 400,00", "DAİRE GELİRLERİ",
               "Verilen Fatura veya Vesikanın", "Sıra No | Tarih | No | İzahat | Blok | Adı Soyadı | Tutar",
               "1 | 10.03.2024 | 101 | Aidat - Makbuz 101 | A | 1 Ayşe Kaya | 1.000,00",
               "2 | 15.03.2024 | 102 | Gecikme Faizi - Makbuz 102 | B | 2 Mehmet Demir | 50,00", "GENEL GELİRLER",
               "1 | 05.03.2024 | D-150 | Kira Geliri - Mart kirası | Kafe Ltd | 150,00",
               "Genel Gider Toplamı: | 400,00", "Genel Gelir Toplamı: | 200,00", "Daire Gelirleri Toplamı: | 1.000,00",
               "Gecikme Faizi Toplamı: | 50,00", "Kalan : | 850,00", "Yönetim Kurulu", "Ali Yönetici"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    // These are searched as parts of the whole page, so none may occur inside an expected text.
    // "100,00" stands for the unpaid expense; an amount such as 1.100,00 added to March would trip
    // it.
    for (const char* absent : {"Yanlış", "100,00", "777", "888", "999", "Bekleyen", "Nisan", "Aidat İkinci"})
      QVERIFY2(!all.contains(QString::fromUtf8(absent)), absent);
    QVERIFY(closed_);
  }

  void otherLayoutsPrintTheirFigures_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("expected");  // in order
    QTest::newRow("detailed") << Layout::Detailed
                              << QStringList{"İ Ş L E T M E   D E F T E R İ", "01.03.2024 - 31.03.2024",
                                             "AİDAT GELİRLERİN LİSTESİ",
                                             "Sıra No | Blok | Adı Soyadı | Makbuz No | İşlem Tarihi | Ödeme Adı | Ödenen",
                                             "1 | A | 1 - Ayşe Kaya | 101 | 10.03.2024 | Aidat | 1.000,00",
                                             "2 | B | 2 - Mehmet Demir | 102 | 15.03.2024 | Gecikme Faizi | 50,00",
                                             "GENEL GİDERLERİN LİSTESİ",
                                             "Sıra No | Fatura No | Ödeme Türü | Açıklama | Ödeme Tarihi | Grubu | Tutarı",
                                             "1 | F-400 | Elektrik | Mart faturası | 20.03.2024 | Faturalar | 400,00",
                                             "GENEL GELİRLERİN LİSTESİ",
                                             "Sıra No | Makbuz No | Ödeme Türü | Açıklama | Ödeme Tarihi | Grubu | Tutarı",
                                             "1 | D-150 | Kira Geliri | Mart kirası | 05.03.2024 | Kira | 150,00",
                                             "Toplam Genel Gider : | 400,00", "Toplam Genel Gelir : | 200,00",
                                             "Toplam Aidat : | 1.000,00", "Toplam Gecikme Faizi : | 50,00",
                                             "Kalan : | 850,00", "Yönetim Kurulu", "Ali Yönetici"};
    // Dues are 1.000,00 here but 1.050,00 on the balance book screen below, which counts the
    // interest among the paid lines. Both end at 850,00, since that screen does not add the
    // interest a second time.
    QTest::newRow("balance of the operating book")
        << Layout::Balance
        << QStringList{"BİLANÇO", "01.03.2024 - 31.03.2024", "GİDERLER",
                       "1 | 20.03.2024 | F-400 | Elektrik - Mart faturası | Enerji AŞ | 400,00", "GELİRLER",
                       "1 | 10.03.2024 | 101 | Aidat - Makbuz 101 | A | 1 Ayşe Kaya | 1.000,00",
                       "2 | 15.03.2024 | 102 | Gecikme Faizi - Makbuz 102 | B | 2 Mehmet Demir | 50,00",
                       "Toplam Genel Gider : | 400,00", "Toplam Genel Gelir : | 200,00", "Toplam Aidat : | 1.000,00",
                       "Toplam Gecikme Faizi : | 50,00", "Kalan : | 850,00", "Ali Yönetici"};
    QTest::newRow("expense list") << Layout::ExpenseList
                                  << QStringList{"GENEL GİDERLER", "GENEL GİDERLER",
                                                 "1 | 20.03.2024 | F-400 | Elektrik - Mart faturası | Enerji AŞ | 400,00",
                                                 "Toplam :  | 400,00"};
    // The total is 200 + 1.000 = 1.200: the interest of 50 has its line in the list but is not
    // part of the sum.
    QTest::newRow("income list") << Layout::IncomeList
                                 << QStringList{"GENEL GELİRLER", "DAİRE GELİRLERİ",
                                                "1 | 101 | Aidat | 1 - Ayşe Kaya | 10.03.2024 | A | 1.000,00",
                                                "2 | 102 | Gecikme Faizi | 2 - Mehmet Demir | 15.03.2024 | B | 50,00",
                                                "GENEL GELİRLERİN LİSTESİ",
                                                "1 | D-150 | Kira Geliri | Mart kirası | 05.03.2024 | Kira | 150,00",
                                                "Toplam Genel Gelir : | 200,00", "Toplam Aidat : | 1.000,00",
                                                "TOPLAM: | 1.200,00"};
    // The sections print one line for a kind, without names or dates. Interest has no line under
    // the dues and appears only in the closing totals: 1.000 + 50 + 150 - 400 = 800.
    QTest::newRow("cash book") << Layout::Cash
                               << QStringList{"GELİR GİDER KASA DEFTERİ", "01.03.2024 - 31.03.2024", "AİDAT GELİRLERİ",
                                              "Sıra No | Türü | Ödeme Adı | Ödenen", "1 | 10 | Aidat | 1.000,00",
                                              "Toplam Tutar :  | 1.000,00", "GENEL GİDERLER",
                                              "Sıra No | Türü | Ödeme Adı | Tutar", "1 | 50 | Elektrik | 400,00",
                                              "Toplam Tutar :  | 400,00", "GENEL GELİRLERİ",
                                              "1 | 60 | Kira Geliri | 150,00", "Toplam Tutar :  | 150,00",
                                              "Aidat Gelirleri Toplamı | 1.000,00", "Aidat Faiz Toplamı | 50,00",
                                              "Genel Gelir Toplamı | 150,00", "Genel Gider Toplamı | 400,00",
                                              "Toplam Kalan Tutar | 800,00"};
    QTest::newRow("balance book") << Layout::BalanceList
                                  << QStringList{"BİLANÇO LİSTESİ", "01.03.2024 - 31.03.2024", "GİDERLER",
                                                 "1 | 20.03.2024 | F-400 | Elektrik - Mart faturası | Enerji AŞ | 400,00",
                                                 "GELİRLER",
                                                 "1 | 10.03.2024 | 101 | Aidat - Makbuz 101 | A | 1 Ayşe Kaya | 1.000,00",
                                                 "2 | 15.03.2024 | 102 | Gecikme Faizi - Makbuz 102 | B | 2 Mehmet Demir | 50,00",
                                                 "Toplam Genel Gider : | 400,00", "Toplam Genel Gelir : | 200,00",
                                                 "Toplam Aidat : | 1.050,00", "Toplam Gecikme Faizi : | 50,00",
                                                 "Kalan : | 850,00", "Yönetim Kurulu", "Ali Yönetici"};
  }
  void otherLayoutsPrintTheirFigures() {
    QFETCH(Layout, layout);
    QFETCH(QStringList, expected);
    const auto doc = printLayout(layout, "01.03.2024", "31.03.2024");
    const QStringList rows = rowsOf(doc);
    // The site's title is put in front, so it must come before everything else on the page.
    const QString missing = missingInOrder(rows, QStringList{"Güneş Sitesi"} + expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The period on the books, not on the lists.
    const bool list = layout == Layout::ExpenseList || layout == Layout::IncomeList;
    QCOMPARE(rows.join('\n').contains("01.03.2024 - 31.03.2024"), !list);
    QVERIFY(!rows.join('\n').contains("Yanlış"));
    QVERIFY(closed_);
    // The document can be read here because without one the order check above has already ended
    // the test.
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(", ")));
  }

  // A paid line of kind "36" is left out of the detailed book's dues list,
  // and of nothing else.
  void kind36IsLeftOutOfThePaidDuesOnly() {
    // Adds to the shared March figures, so the dues of the detailed book become 1.000 + 36 = 1.036
    // although its list does not show the line.
    payment(1, "12.03.2024", "36", "Demirbaş", 36, "Nakit", 136);
    dm->Tr1.commitRetaining();
    // A failing QVERIFY returns from the test at once, so the rows are removed in a destructor.
    // Left behind, they would raise the dues that later tests expect, for example 1.327 to 1.363.
    struct Undo {
      SiteFixture* fx;
      ~Undo() {
        fx->exec("DELETE FROM ODEME WHERE MAKBUZNO = 136");
        fx->exec("DELETE FROM TAHAKKUK WHERE MAKBUZNO = '136'");
        fx->module->Tr1.commitRetaining();
      }
    } undo{fx_.get()};
    const QStringList detailed = rowsOf(printLayout(Layout::Detailed, "01.03.2024", "31.03.2024"));
    QVERIFY(!detailed.join('\n').contains("Demirbaş"));
    QVERIFY2(detailed.contains("Toplam Aidat : | 1.036,00"), qPrintable(detailed.join('\n')));
    for (Layout l : {Layout::Operating, Layout::Balance, Layout::IncomeList, Layout::BalanceList}) {
      const QStringList rows = rowsOf(printLayout(l, "01.03.2024", "31.03.2024"));
      // The books print the kind before the receipt note, the income list prints the receipt
      // number before the kind; either form proves that the line is there.
      QVERIFY2(rows.join('\n').contains("Demirbaş - Makbuz 136") || rows.join('\n').contains("136 | Demirbaş"),
               qPrintable(rows.join('\n')));
    }
    // In cents: 1.000 + 50 + 36 = 1.086.
    QCOMPARE(cents(totalsOf(Book::Balance, "01.03.2024", "31.03.2024").dues), 108600);
  }

  // Totals over a period equal the sums over its parts, and the remainder
  // up to the end equals the remainder up to the day before plus the
  // remainder within.
  void booksAddUp_data() {
    // Splits must rise and lie after the start of the period, otherwise a part would end before it
    // begins. A row marked as holding dues must also have movements that do not cancel out,
    // because the remainder is required to change.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("splits");  // each starts a part
    QTest::addColumn<bool>("rows");           // the period holds dues
    QTest::newRow("a month in two halves") << "01.03.2024" << "31.03.2024" << QStringList{"16.03.2024"} << true;
    QTest::newRow("split on a row's day") << "01.03.2024" << "31.03.2024" << QStringList{"10.03.2024"} << true;
    QTest::newRow("split the day after a row") << "01.03.2024" << "31.03.2024" << QStringList{"11.03.2024"} << true;
    // The first part ends on 28.02.2024 here and on 29.02.2024 in the next row, so the leap day
    // falls once on each side of the cut.
    QTest::newRow("split at the leap day") << "01.02.2024" << "31.03.2024" << QStringList{"29.02.2024"} << true;
    QTest::newRow("split after the leap day") << "01.02.2024" << "31.03.2024" << QStringList{"01.03.2024"} << true;
    QStringList months;
    // Eleven starts, February to December, cut the year into twelve parts; January begins at the
    // period's own start.
    for (int m = 2; m <= 12; ++m) months << rtl::dateText(QDate(2024, m, 1));
    QTest::newRow("a year as its twelve months") << "01.01.2024" << "31.12.2024" << months << true;
    // Without splits the only part is the period itself, so what this row really tests is opening
    // plus movements.
    QTest::newRow("a single day") << "10.03.2024" << "10.03.2024" << QStringList{} << true;
    QTest::newRow("an empty period") << "01.01.2015" << "31.01.2015" << QStringList{"16.01.2015"} << false;
    QTest::newRow("years") << "01.01.2023" << "31.12.2024" << QStringList{"01.01.2024"} << true;
  }
  void booksAddUp() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, splits);
    QFETCH(bool, rows);
    // The parts: [from, split1 - 1], [split1, split2 - 1], ..., [splitN, to].
    QList<std::pair<QString, QString>> parts;
    QString start = from;
    for (const QString& s : splits) {
      // Both ends of a period are included, so a part stops the day before the next one starts.
      // For a split on 16.03.2024 the parts are 01.03 to 15.03 and 16.03 to 31.03, with no day
      // missing or counted twice.
      parts << std::pair{start, rtl::dateText(day(s).addDays(-1))};
      start = s;
    }
    parts << std::pair{start, to};
    // Must lie before every row of the ledger, the oldest being of 15.06.2023, and before every
    // period of the table.
    const QString opening = "01.01.2010";
    const QString dayBefore = rtl::dateText(day(from).addDays(-1));
    for (Book book : {Book::Operating, Book::Balance, Book::Cash}) {
      const books::Totals whole = totalsOf(book, from, to);
      QCOMPARE(whole.dues.has_value(), rows);
      // An empty total counts as 0 here.
      auto c = [](const std::optional<double>& v) { return std::llround(v.value_or(0) * 100); };
      qint64 sum[5] = {0, 0, 0, 0, 0};
      for (const auto& [a, b] : parts) {
        const books::Totals t = totalsOf(book, a, b);
        // Pointers to the five totals, in the same order as in w below, so that the sums and the
        // whole are compared index by index.
        const std::optional<double>* v[] = {&t.dues, &t.expenses, &t.incomes, &t.interest, &t.remainder};
        for (int i = 0; i < 5; ++i) sum[i] += c(*v[i]);
      }
      const std::optional<double>* w[] = {&whole.dues, &whole.expenses, &whole.incomes, &whole.interest,
                                          &whole.remainder};
      for (int i = 0; i < 5; ++i)
        QVERIFY2(c(*w[i]) == sum[i], qPrintable(QString("book %1 total %2: whole %3, parts %4")
                                                    .arg(int(book))
                                                    .arg(i)
                                                    .arg(w[i]->value_or(0))
                                                    .arg(sum[i] / 100.0)));
      // Opening + movements = closing.
      const books::Totals before = totalsOf(book, opening, dayBefore);
      const books::Totals closing = totalsOf(book, opening, to);
      // For March in the operating book: 320 dues + 40 income - 150 expenses = 210 before, 850
      // within, 1.060 at the end.
      QCOMPARE(c(before.remainder) + c(whole.remainder), c(closing.remainder));
      // Keeps the equation from being met by zeros alone.
      if (rows) QVERIFY(c(closing.remainder) != c(before.remainder));
    }
  }

  // The books and lists of a period without rows: every section empty, the
  // totals empty, no message.
  void anEmptyPeriodPrintsEmptySections_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("operating") << Layout::Operating
                               << QStringList{"GENEL GİDERLER", "DAİRE GELİRLERİ", "GENEL GELİRLER"}
                               << QStringList{"Genel Gider Toplamı:", "Kalan :"};
    QTest::newRow("detailed") << Layout::Detailed
                              << QStringList{"AİDAT GELİRLERİN LİSTESİ", "GENEL GİDERLERİN LİSTESİ",
                                             "GENEL GELİRLERİN LİSTESİ"}
                              << QStringList{"Toplam Aidat :", "Kalan :"};
    QTest::newRow("balance") << Layout::Balance << QStringList{"GİDERLER", "GELİRLER"} << QStringList{"Kalan :"};
    // The caption ends in a blank that belongs to the row, and whole rows are compared; the same
    // goes for "Toplam Tutar : ".
    QTest::newRow("expense list") << Layout::ExpenseList << QStringList{"GENEL GİDERLER"} << QStringList{"Toplam : "};
    QTest::newRow("income list") << Layout::IncomeList << QStringList{"DAİRE GELİRLERİ", "GENEL GELİRLERİN LİSTESİ"}
                                 << QStringList{"TOPLAM:"};
    QTest::newRow("cash") << Layout::Cash << QStringList{"AİDAT GELİRLERİ", "GENEL GİDERLER", "GENEL GELİRLERİ"}
                          << QStringList{"Toplam Tutar : ", "Toplam Kalan Tutar"};
    QTest::newRow("balance book") << Layout::BalanceList << QStringList{"GİDERLER", "GELİRLER"}
                                  << QStringList{"Toplam Aidat :", "Kalan :"};
  }
  void anEmptyPeriodPrintsEmptySections() {
    QFETCH(Layout, layout);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, totals);
    const auto doc = printLayout(layout, "01.01.2015", "31.01.2015");
    QVERIFY(doc.has_value());
    QCOMPARE(script_->messages.size(), 0);
    const QStringList rows = printedRows(*doc);
    QVERIFY2(missingInOrder(rows, sections).isEmpty(), qPrintable(rows.join('\n')));
    for (const QString& t : totals) QVERIFY2(rows.contains(t), qPrintable(t + "\n" + rows.join('\n')));
    // Catches a zero printed as "0,00" where the total should stay blank.
    for (const QString& r : rows) QVERIFY2(!r.contains(",00"), qPrintable(r));  // no amount anywhere
  }

  // Every book screen refuses a period it cannot use and prints nothing.
  void unusablePeriodPrintsNothing_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // The expected texts come from the functions that make them, so a new wording does not break
    // the test; what it checks is which message is shown.
    const QString order = books::periodOrderMessage();
    // The first two use the same screen through different commands, so the check is shown to hold
    // for a list as well as for a book.
    const Layout screens[] = {Layout::Operating, Layout::IncomeList, Layout::Cash, Layout::BalanceList};
    const char* names[] = {"operating", "income list", "cash", "balance book"};
    for (int i = 0; i < 4; ++i) {
      const QByteArray n = names[i];
      QTest::newRow(n + ": from after to") << screens[i] << "01.04.2024" << "31.03.2024" << order;
      // Well formed, but February 2024 has 29 days. The next row puts its wrong date into the
      // second box, so both boxes are covered.
      QTest::newRow(n + ": impossible day") << screens[i] << "30.02.2024" << "31.03.2024"
                                            << rtl::parseDateError("30.02.2024");
      QTest::newRow(n + ": not a date") << screens[i] << "01.03.2024" << "31/03/2024"
                                        << rtl::parseDateError("31/03/2024");
    }
    // The cash book has no such row, because it accepts empty dates.
    QTest::newRow("operating: empty box") << Layout::Operating << "" << "31.03.2024" << books::periodMissingMessage();
    QTest::newRow("balance book: empty box") << Layout::BalanceList << "01.03.2024" << ""
                                             << books::periodMissingMessage();
  }
  void unusablePeriodPrintsNothing() {
    QFETCH(Layout, layout);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    const int modals = script_->modalCount;
    closed_ = false;
    QVERIFY(!printLayout(layout, from, to).has_value());
    QCOMPARE(script_->modalCount, modals);
    // Exactly one message, so a period with a fault is not reported twice.
    QCOMPARE(script_->messageTexts(), QStringList{message});
  }

  // The cash book with one date filled sums every date.
  void cashBookWithOneDateSumsAllDates_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("from only") << "01.03.2024" << "";
    QTest::newRow("to only") << "" << "31.03.2024";
    QTest::newRow("none") << "" << "";
  }
  void cashBookWithOneDateSumsAllDates() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Every dated row added up by hand: dues 1000 + 7 + 20 + 300; expenses
    // 400 + 13 + 30 + 120; paid incomes 150 + 11 + 40; interest 50 + 3.
    const std::optional<double> dues = 1327, expenses = 563, incomes = 201, interest = 53, rest = 1018;
    const QStringList rows = rowsOf(printLayout(Layout::Cash, from, to));
    for (const QString& l : {line("Aidat Gelirleri Toplamı", dues), line("Genel Gider Toplamı", expenses),
                             line("Genel Gelir Toplamı", incomes), line("Aidat Faiz Toplamı", interest),
                             line("Toplam Kalan Tutar", rest)})
      QVERIFY2(rows.contains(l), qPrintable(l + "\n" + rows.join('\n')));
    QCOMPARE(script_->messages.size(), 0);
  }

  void screensOpenOnTheirPeriodAndLists() {
    Tfrmisletmedefteri book;
    // Read before the screen is shown, so the dates must be in place once it is constructed.
    QCOMPARE(book.dateFromEdit()->text(), QString("01.01.2010"));
    QCOMPARE(book.dateToEdit()->text(), QString("17.05.2024"));  // the desktop's today
    QStringList commands;
    for (QAction* a : book.reportMenu()->actions())
      if (!a->isSeparator()) commands << a->text();
    QCOMPARE(commands, QStringList({"İşletme Defteri Yazdır", "Detaylı İşletme Defteri Yazdır", "Bilanço Defteri Yazdır",
                                    "Genel Giderlerin Listesi", "Genel Gelirlerin Listesi", "Vazgeç"}));
    Tfrmhesapdefteri cash;
    cash.show();
    QCOMPARE(cash.dateFromEdit()->text(), QString("01.01.2010"));
    QStringList blocks, means;
    for (int i = 0; i < cash.blockBox()->count(); ++i) blocks << cash.blockBox()->itemText(i);
    for (int i = 0; i < cash.meansBox()->count(); ++i) means << cash.meansBox()->itemText(i);
    // A blank entry for no filter, then the groups of GRUPTANIM as the setup inserted them.
    QCOMPARE(blocks, QStringList({"", "A", "B"}));
    // The blank first entry is what printLayout() selects when no means is given.
    QCOMPARE(means, QStringList({"", "Nakit", "Çek", "Senet", "Banka", "Teminat", "Kredi Kartı", "Posta Çeki"}));
    Tfrmbilancohesap balance;
    QCOMPARE(balance.dateToEdit()->text(), QString("17.05.2024"));
    // "Vazgeç" and "Çıkış" close without printing.
    const int modals = script_->modalCount;
    book.cancelButton()->click();
    cash.exitButton()->click();
    balance.cancelButton()->click();
    QCOMPARE(script_->modalCount, modals);
    QCOMPARE(book.result(), int(QDialog::Rejected));
  }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestBooks)
#include "test_books.moc"
