// The ledger lines overview and the balance overview over a site working in
// its own file: which rows each filter and command chooses and in what
// order, the debtor tests in cents and the check boxes that stay ticked, the
// marker columns of the sued, enforced and warned lists, "Fiyat" to the cent
// and its bad amount, the flat picker, and the printed lists (the English
// balance computed from its amounts, bold debt lines, lines grouped by user).

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "billing/Untdurum.h"
#include "billing/Unttahakkukekrani.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/ui/grid.h"
#include "platform/ui/lookupdialog.h"
#include "printed_rows.h"
#include "site_fixture.h"

using overviews::BalanceCommand;

namespace {

// Flats (SIRA = door, name, owner, block, group, status, marker columns):
// 1 Ali Kaya "Kaya Ltd" A "Ev Sahibi" NORMAL, enforced;
// 2 Ayşe Demir (member no "U2") B "Kiracı" NORMAL, sued;
// 3 Mehmet Yıldız A "Ev Sahibi" AYRILDI, enforced and warned;
// 4 Zeynep Aksoy B "Oturan" NORMAL, 'True' only in the old BELGE5-7 columns;
// 5 Can Ak A: never accrued, no balance row and no ledger line;
// 6 Ece Su B "Ev Sahibi" NORMAL; 7 Veli Er A "Ev Sahibi" NORMAL, warned.
// Balance rows (BORC ALACAK FAIZ TOPLAM BIRIM):
// 1: 100 99.75 0.25 0.5 TL; 2: 1000.3 0 60.1 (1000.3 + 60.1) TL;
// 3: 500 450 0 0 $ (a stale TOPLAM); 4: 300 60 10 250 TL;
// 6: 100 130 10 -20 TL; 7: 1.004 0 0 1.004 €.
struct BalanceCase {
  // Serves as the data row's tag in balanceCommands_data(), so it is the text a failing case is
  // reported under.
  const char* name;
  BalanceCommand command;
  // Runs on a screen that is already shown and before the command, so it acts like a user filling
  // the fields of an open form.
  std::function<void(Tfrmdurum&)> fill;
  // CARIKODU values joined by commas, as column() builds them. The flats are stored with CARIKODU
  // equal to SIRA, so they read as door numbers; an empty string expects no rows.
  QString doors;  // in order
  // Also decides how many dialogs the case expects: a title means exactly one preview, none means
  // that no modal screen may open.
  QString title;  // of the printout; empty: none
};

// Types the amount as raw text, so a case can pass a Turkish amount such as "1.060,40" or one that
// is no number, such as "12a".
void relation(Tfrmdurum& s, const QString& op, const QString& amount) {
  s.relationBox()->setCurrentText(op);
  s.amountEdit()->setText(amount);
}

// Builds the same list on each call. The data function and the test both call it and share only an
// index, so the order must not depend on anything that changes between the calls.
std::vector<BalanceCase> balanceCases() {
  using C = BalanceCommand;
  using S = Tfrmdurum;
  const QString status = QStringLiteral("BORÇ  ÖDENEN DURUM LİSTESİ");
  // The debtor cases rest on the balances of flats 1 and 7. Flat 7's 1.004 counts as 1.00: not
  // above 1 for the filter, not below 1 for "price <", yet above 0 for the status list. Flat 1's
  // 0.5 passes the test above 0 but not the one above 1. Flat 5 has no balance row, so no case
  // expects it.
  return {
      {"opening: every accrued flat by door", C::Opening, [](S&) {}, "1,2,3,4,6,7", {}},
      {"filter: nothing filled", C::Filter, [](S&) {}, "1,2,3,4,6,7", {}},
      {"filter: debtors above 1 in cents", C::Filter, [](S& s) { s.debtorsBox()->setChecked(true); }, "2,4", {}},
      {"filter: currency", C::Filter, [](S& s) { s.currencyBox()->setCurrentText("TL"); }, "1,2,4,6", {}},
      {"filter: currency $", C::Filter, [](S& s) { s.currencyBox()->setCurrentText("$"); }, "3", {}},
      {"filter: status", C::Filter, [](S& s) { s.statusBox()->setCurrentText("AYRILDI"); }, "3", {}},
      {"filter: block", C::Filter, [](S& s) { s.blockBox()->setCurrentText("B"); }, "2,4,6", {}},
      {"filter: group", C::Filter, [](S& s) { s.groupBox()->setCurrentText("Kiracı"); }, "2", {}},
      {"filter: door", C::Filter, [](S& s) { s.doorEdit()->setText("4"); }, "4", {}},
      {"filter: owner", C::Filter, [](S& s) { s.ownerEdit()->setText("Kaya Ltd"); }, "1", {}},
      {"filter: first and last name", C::Filter, [](S& s) {
         // Both names are filled, and flat 6 is the one flat that matches them.
         s.firstNameEdit()->setText("Ece");
         s.lastNameEdit()->setText("Su");
       }, "6", {}},
      {"filter: name compared whole", C::Filter, [](S& s) { s.firstNameEdit()->setText("Ec"); }, "", {}},
      {"price = to the cent", C::Filter, [](S& s) { relation(s, "=", "1060.40"); }, "2", {}},
      {"price = Turkish amount", C::Filter, [](S& s) { relation(s, "=", "1.060,40"); }, "2", {}},
      {"price <", C::Filter, [](S& s) { relation(s, "<", "1"); }, "1,3,6", {}},
      {"price > is strict", C::Filter, [](S& s) { relation(s, ">", "250"); }, "2", {}},
      {"price without a relation: no condition", C::Filter, [](S& s) { relation(s, "", "5"); }, "1,2,3,4,6,7", {}},
      {"sort by first name", C::Filter, [](S& s) { s.sortBox()->setCurrentIndex(1); }, "1,2,6,3,7,4", {}},
      {"sort by block", C::Filter, [](S& s) { s.sortBox()->setCurrentIndex(4); }, "1,3,7,2,4,6", {}},
      {"all: filters and sort ignored", C::All, [](S& s) {
         // If these were applied, the list would shrink to 2,4. The sort by first name would put 6
         // before 3, so the plain door order shows that the sort is ignored too.
         s.blockBox()->setCurrentText("B");
         s.debtorsBox()->setChecked(true);
         s.sortBox()->setCurrentIndex(1);
       }, "1,2,3,4,6,7", {}},
      {"status list: every flat", C::StatusList, [](S&) {}, "1,2,3,4,6,7", status},
      {"status list: debtors above 0, 0.5 included", C::StatusList,
       [](S& s) { s.debtorsBox()->setChecked(true); }, "1,2,4,7", status},
      {"status list: currency ignored", C::StatusList, [](S& s) { s.currencyBox()->setCurrentText("$"); },
       "1,2,3,4,6,7", status},
      {"status list: price", C::StatusList, [](S& s) { relation(s, ">", "100"); }, "2,4", status},
      {"status list: flat fields", C::StatusList, [](S& s) { s.blockBox()->setCurrentText("A"); }, "1,3,7", status},
      {"English list: price ignored", C::EnglishStatusList, [](S& s) { relation(s, "=", "12a"); },
       "1,2,3,4,6,7", "OWED AND PAİD ACCOUNTS LİST"},
      {"English list: debtors above 0", C::EnglishStatusList, [](S& s) { s.debtorsBox()->setChecked(true); },
       "1,2,4,7", "OWED AND PAİD ACCOUNTS LİST"},
      {"debtors list: above 1, price ignored", C::DebtorsList, [](S& s) { relation(s, "=", "0"); }, "2,4",
       "BORCU OLAN DAİRELERİN  LİSTESİ"},
      {"enforcement: currency and debtor box ignored", C::EnforcementList, [](S& s) {
         // Either condition would drop flat 3, whose balance is 0 and in $. Its presence next to
         // flat 1 shows that neither was applied.
         s.currencyBox()->setCurrentText("TL");
         s.debtorsBox()->setChecked(true);
       }, "1,3", "İCRAYA VERİLEN DAİRELERİN  LİSTESİ"},
      {"enforcement: price", C::EnforcementList, [](S& s) { relation(s, "=", "0"); }, "3",
       "İCRAYA VERİLEN DAİRELERİN  LİSTESİ"},
      {"lawsuit: currency and debtor box ignored", C::LawsuitList, [](S& s) {
         // Flat 2 is kept in TL, so a currency condition on "$" would empty this list.
         s.currencyBox()->setCurrentText("$");
         s.debtorsBox()->setChecked(true);
       }, "2", "DAVA EDİLEN DAİRELERİN  LİSTESİ"},
      {"warning: currency and debtor box ignored", C::WarningList, [](S& s) {
         // Flats 3 and 7 are in $ and €, so a condition on TL would leave nothing, and a debtor
         // test would drop at least flat 3 with its balance of 0.
         s.currencyBox()->setCurrentText("TL");
         s.debtorsBox()->setChecked(true);
       }, "3,7", "İHTAR EDİLEN DAİRELERİN  LİSTESİ"},
      {"warning: flat fields", C::WarningList, [](S& s) { s.statusBox()->setCurrentText("NORMAL"); }, "7",
       "İHTAR EDİLEN DAİRELERİN  LİSTESİ"},
  };
}

// Ledger lines (SIRAKOD flat date kind month user):
// 1 flat 1 05.01.2024 Ödenen Ocak Ayşe (80, Nakit, Aidat);
// 2 flat 1 05.01.2024 Borç Ocak Ali (100, Aidat);
// 3 flat 2 05.02.2024 Borç Şubat Alican (200.5, Yakıt);
// 4 flat 2 01.03.2024 Gecikme Faizi Mart Ali (interest 3.25);
// 5 flat 3 15.01.2024 Borç Ocak Mehmet (50, $, Aidat);
// 6 flat 4 20.02.2024 Ödenen Şubat Ayşe (120, Banka, Yakıt).
struct LineCase {
  const char* name;
  // Fills the fields before lineFilters() clicks the filter button; an empty body leaves the
  // screen as it opened.
  std::function<void(Tfrmtahakkukekrani&)> fill;
  // The order counts as much as the choice of rows, since the text is compared whole.
  QString keys;  // SIRAKOD in order
};

// Takes dates as typed text, so a test can leave one end empty or pass a day that does not exist.
void dates(Tfrmtahakkukekrani& s, const QString& from, const QString& to) {
  s.dateFromEdit()->setText(from);
  s.dateToEdit()->setText(to);
}

std::vector<LineCase> lineCases() {
  using S = Tfrmtahakkukekrani;
  return {
      {"nothing filled: by door, block, date", [](S&) {}, "1,2,3,4,5,6"},
      {"user pattern A%", [](S& s) { s.userEdit()->setText("A%"); }, "1,2,3,4,6"},
      {"user without wildcards is exact", [](S& s) { s.userEdit()->setText("Ali"); }, "2,4"},
      {"user with _", [](S& s) { s.userEdit()->setText("Ay_e"); }, "1,6"},
      {"dates: both ends included", [](S& s) { dates(s, "05.01.2024", "05.02.2024"); }, "1,2,3,5"},
      {"dates: February", [](S& s) { dates(s, "01.02.2024", "29.02.2024"); }, "3,6"},
      {"first date only: no condition", [](S& s) { dates(s, "01.02.2024", ""); }, "1,2,3,4,5,6"},
      {"second date only: no condition", [](S& s) { dates(s, "", "01.02.2024"); }, "1,2,3,4,5,6"},
      {"door", [](S& s) { s.doorEdit()->setText("2"); }, "3,4"},
      {"owner", [](S& s) { s.ownerEdit()->setText("Kaya Ltd"); }, "1,2"},
      {"first name", [](S& s) { s.firstNameEdit()->setText("Ayşe"); }, "3,4"},
      {"last name", [](S& s) { s.lastNameEdit()->setText("Aksoy"); }, "6"},
      {"month", [](S& s) { s.monthBox()->setCurrentText("Ocak"); }, "1,2,5"},
      {"block", [](S& s) { s.blockBox()->setCurrentText("B"); }, "3,4,6"},
      {"means", [](S& s) { s.meansBox()->setCurrentText("Nakit"); }, "1"},
      {"group", [](S& s) { s.groupBox()->setCurrentText("Kiracı"); }, "3,4"},
      {"currency", [](S& s) { s.currencyBox()->setCurrentText("$"); }, "5"},
      {"flat status", [](S& s) { s.statusBox()->setCurrentText("AYRILDI"); }, "5"},
      {"kind of line", [](S& s) { s.kindBox()->setCurrentText("Ödenen"); }, "1,6"},
      {"payment kind", [](S& s) { s.paymentKindBox()->setCurrentText("Yakıt"); }, "3,6"},
      {"two fields: both must hold", [](S& s) {
         s.userEdit()->setText("Ayşe");
         s.blockBox()->setCurrentText("B");
       }, "6"},
      {"by date, door, kind", [](S& s) { s.sortBox()->setCurrentIndex(1); }, "2,1,5,3,6,4"},
      {"by user, date, door", [](S& s) { s.sortBox()->setCurrentIndex(2); }, "2,4,3,1,6,5"},
      {"by block, door", [](S& s) { s.sortBox()->setCurrentIndex(3); }, "1,2,5,3,4,6"},
  };
}

// Turns one column into a text that holds both the rows and their order, so that a single
// comparison checks both. An empty result gives an empty string.
QString column(const db::Dataset& rows, const char* field) {
  QStringList out;
  const int f = rows.fieldIndex(QString::fromLatin1(field));
  // Going through a whole number gives "2" whether the database hands the key over as an integer
  // or as a double.
  for (int r = 0; r < rows.rowCount(); ++r) out << QString::number(rows.value(r, f).toLongLong());
  return out.join(',');
}

// Counts rows, not hits: a row that holds the text twice counts once. The match is a
// case-sensitive substring.
int rowsContaining(const QStringList& rows, const QString& text) {
  int n = 0;
  for (const QString& r : rows) n += r.contains(text) ? 1 : 0;
  return n;
}

// Finds the first text, in page order, that equals the given one as a whole, so "50,00" does not
// match "150,00". The pointer leads into the document and is valid only as long as that document
// stays in place.
const report::PageText* printed(const report::Document& doc, const QString& text) {
  for (const report::Page& p : doc.pages)
    for (const report::PageText& t : p.texts)
      if (t.text == text) return &t;
  return nullptr;
}

}  // namespace

// The site and its rows are built once in initTestCase() and shared by the tests, while init()
// replaces the desktop services before each test and each data row. The expected lists and sums
// all depend on those shared rows, so a changed or added row has to be followed through the case
// tables and the printed totals.
class TestAccrualOverviews : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_->script, which owns the object; it has to be fetched again whenever that one
  // is replaced, as init() does.
  ui::ScriptedUiServices* script_ = nullptr;
  // Holds documents by value, so they can still be read after the preview dialog they came from is
  // gone. They stand in the order in which the previews opened.
  std::vector<report::Document> shown_;

  // Every preview the flow opens is read, not run.
  void capturePreviews(int count = 1) {
    // One answer is registered for each expected dialog, so count has to match the number of
    // previews the test opens next, and the call must come before the command that opens them.
    for (int i = 0; i < count; ++i)
      script_->onModal([this](QDialog& d) {
        // A dialog of another type is accepted but not recorded, so the tests' check on the size
        // of shown_ tells it from a preview.
        if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown_.push_back(p->document());
        return int(QDialog::Accepted);
      });
  }
  // Compares the whole caption and gives null when no entry has it, so the captions in the tests
  // must follow the menu's text to the letter.
  QAction* menuEntry(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }

 private slots:
  // The order matters: the site is created and its chairman's name committed, then the site is
  // selected, which points dm->database at its own file, and only then are the flats, balances and
  // ledger lines inserted.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1,
                    "UPDATE KOOPERATIF SET ADI_SOYADI = 'Hasan Başkan' WHERE BLGLKODU = ?", {double(code)});
    // Makes the chairman's name permanent before the site is selected, and keeps Tr1 usable for
    // the commit at the end of the setup.
    fx_->module->Tr1.commitRetaining();
    // The stored value is read back and handed to selectSite(), so the setup does not depend on
    // what addSite() wrote there.
    const QString stored = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // Guards the rest of the setup: the rows below belong in the site's own file, and the screens
    // would list something else if another one were open.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    // The site's copy of its row carries another title: a heading read from
    // the wrong file shows.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Eski Başlık', ADI_SOYADI = 'Eski Başkan' WHERE BLGLKODU = ?",
              {double(code)});

    // These definition rows carry the blocks, groups and payment kinds that the cases choose by
    // their text. Flat 4's group "Oturan" has no row here.
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Ev Sahibi')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'Kiracı')");
    // The ledger lines carry the text in ACIKLAMA ("Aidat", "Yakıt") as their payment name, not
    // the number in TURAD.
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '2', 'Yakıt')");
    // GRUBU holds the block, OZEL_KODU3 the group and ISLEM the status. SIRA and CARIKODU get the
    // same number for each flat, which is why the expected lists can be read as doors.
    const char* flat =
        "INSERT INTO KART (SIRA, CARIKODU, UYENO, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, ISLEM, ICRAYAVERILDI, "
        "DAVAEDILDI, IHTAREDILDI, BELGE5, BELGE6, BELGE7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // An invalid QVariant, bound wherever a column is to stay without a value.
    const QVariant none;
    // Marked as enforced only; the "Evet" in BELGE5-7 must not bring it into the lawsuit or
    // warning list.
    fx_->exec(flat, {1, 1, none, "Ali", "Kaya", "Kaya Ltd", "A", "Ev Sahibi", "NORMAL", "True", "False", "False",
                     "Evet", "Evet", "Evet"});
    // The one flat with a member number, which the printed lists show behind the door as "2 U2".
    fx_->exec(flat, {2, 2, "U2", "Ayşe", "Demir", "Demir Ev", "B", "Kiracı", "NORMAL", "False", "True", "False",
                     "Hayır", "Hayır", "Hayır"});
    fx_->exec(flat, {3, 3, none, "Mehmet", "Yıldız", "Yıldız", "A", "Ev Sahibi", "AYRILDI", "True", "False", "True",
                     none, none, none});
    // Must be missing from the three marker lists: a query that read BELGE5-7 in place of the
    // marker columns would show this flat.
    fx_->exec(flat, {4, 4, none, "Zeynep", "Aksoy", "Aksoy", "B", "Oturan", "NORMAL", "False", "False", "False",
                     "True", "True", "True"});
    // Carries all three markers, so the marker lists would show it if they did not require a
    // balance row. The flat picker still counts it.
    fx_->exec(flat, {5, 5, none, "Can", "Ak", "Ak", "A", "Ev Sahibi", "NORMAL", "True", "True", "True", none, none,
                     none});
    // Its markers hold no value at all, which must count as not marked.
    fx_->exec(flat, {6, 6, none, "Ece", "Su", "Su", "B", "Ev Sahibi", "NORMAL", none, none, none, none, none, none});
    fx_->exec(flat, {7, 7, none, "Veli", "Er", "Er", "A", "Ev Sahibi", "NORMAL", "False", "False", "True", none, none,
                     none});

    // A balance summed from doubles, as the accrual run stores it: it is
    // not the double a typed 1060.40 reads as.
    const double summed = 1000.3 + 60.1;
    // Checks the premise of the "to the cent" case: if both doubles were equal, a plain comparison
    // would pass and the case would prove nothing.
    QVERIFY(summed != 1060.4);
    // KARTID names the flat. SIRA runs from 11, apart from the flat numbers, so a mix-up of the
    // two keys cannot go unnoticed.
    const char* balance =
        "INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM, BIRIM) VALUES (?, ?, ?, ?, ?, ?, ?)";
    fx_->exec(balance, {11, 1, 100.0, 99.75, 0.25, 0.5, "TL"});
    fx_->exec(balance, {12, 2, 1000.3, 0.0, 60.1, summed, "TL"});
    // The amounts give 500 - 450 + 0 = 50 while the stored balance says 0. This row alone
    // separates lists that print TOPLAM from the English one, which computes its balance.
    fx_->exec(balance, {13, 3, 500.0, 450.0, 0.0, 0.0, "$"});
    fx_->exec(balance, {14, 4, 300.0, 60.0, 10.0, 250.0, "TL"});
    // An overpaid flat: 100 - 130 + 10 = -20. It passes "price < 1" but no debtor test.
    fx_->exec(balance, {16, 6, 100.0, 130.0, 10.0, -20.0, "TL"});
    // Above 1 as a double but 1.00 in cents, so it shows whether a debtor test compares raw
    // doubles.
    fx_->exec(balance, {17, 7, 1.004, 0.0, 0.0, 1.004, "€"});

    // Each line fills just one of BORC, ODENEN and FAIZ and leaves the other two without a value,
    // so sums and printed rows also have to cope with missing amounts.
    const char* line =
        "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, AY, ODEMEAD, ISLEMADI, BORC, ODENEN, FAIZ, "
        "PARABIRIMI, KULLANICI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    fx_->exec(line, {1, 1, QDate(2024, 1, 5), "Ödenen", "Ocak", "Aidat", "Nakit", none, 80.0, none, "TL", "Ayşe"});
    fx_->exec(line, {2, 1, QDate(2024, 1, 5), "Borç", "Ocak", "Aidat", none, 100.0, none, none, "TL", "Ali"});
    fx_->exec(line, {3, 2, QDate(2024, 2, 5), "Borç", "Şubat", "Yakıt", none, 200.5, none, none, "TL", "Alican"});
    fx_->exec(line, {4, 2, QDate(2024, 3, 1), "Gecikme Faizi", "Mart", "Gecikme Faizi", none, none, none, 3.25,
                     "TL", "Ali"});
    fx_->exec(line, {5, 3, QDate(2024, 1, 15), "Borç", "Ocak", "Aidat", none, 50.0, none, none, "$", "Mehmet"});
    fx_->exec(line, {6, 4, QDate(2024, 2, 20), "Ödenen", "Şubat", "Yakıt", "Banka", none, 120.0, none, "TL", "Ayşe"});
    fx_->module->Tr1.commitRetaining();
  }
  // Fresh desktop services for every test, so that a screen a failed test
  // left unanswered is not answered in the next one.
  void init() {
    // Destroys the old services before the new ones are built; a plain assignment would have both
    // alive for a moment.
    fx_->script.reset();
    fx_->script = std::make_unique<ui::ScriptedUiServices>();
    // The old pointer dangles once the services are replaced, so it is renewed before a test can
    // use it.
    script_ = fx_->script.get();
    // Lets each test count its previews from shown_[0].
    shown_.clear();
  }

  // ---------------------------------------------------------------- balances

  void balanceCommands_data() {
    // The row carries just an index into balanceCases(), because a case holds a std::function and
    // would otherwise have to be made known to Qt's meta types.
    QTest::addColumn<int>("at");
    const auto cases = balanceCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
  }
  void balanceCommands() {
    QFETCH(int, at);
    const BalanceCase c = balanceCases()[at];
    Tfrmdurum s;
    // Showing the screen already fills the list, with no filter set; the case's fields are filled
    // after that.
    s.show();
    c.fill(s);
    // Has to be registered first, because the preview opens and is answered while command() is
    // still running.
    if (!c.title.isEmpty()) capturePreviews();
    s.command(c.command);
    // Checked before the rows, so that an unexpected message is reported with its text instead of
    // as a puzzling wrong list.
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
    QCOMPARE(column(s.results(), "CARIKODU"), c.doors);
    // Counts modal screens of whatever kind, while the next check counts previews; together they
    // rule out some other dialog in the preview's place.
    QCOMPARE(script_->modalCount, c.title.isEmpty() ? 0 : 1);
    QCOMPARE(int(shown_.size()), c.title.isEmpty() ? 0 : 1);
    if (!c.title.isEmpty()) {
      const QStringList rows = printedRows(shown_[0]);
      QVERIFY2(rowsContaining(rows, c.title) == 1, qPrintable(rows.join('\n')));
      // This title comes from the main file's row. The site's own copy says "Eski Başlık", so a
      // heading read from there would fail here.
      QVERIFY(rowsContaining(rows, "Güneş Sitesi") == 1);
    }
  }

  // A list command ticks its box and leaves it ticked; the debtor test then
  // holds for "Filtrele" (above 1) and the status list (above 0) until the
  // box is cleared.
  void boxesStayTicked() {
    Tfrmdurum s;
    s.show();
    // One answer for the debtors list and one for the status list opened from the menu; "Filtrele"
    // opens no dialog.
    capturePreviews(2);
    s.command(BalanceCommand::DebtorsList);
    QVERIFY(s.debtorsBox()->isChecked());
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("2,4"));
    s.filterButton()->click();
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("2,4"));
    menuEntry(s.reportsMenu(), "Borç Ödenen Durum Listesi")->trigger();
    // The box is still ticked, but the limit is now 0, which adds flat 1 with 0.50 and flat 7 with
    // 1.00 to flats 2 and 4.
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("1,2,4,7"));
    QCOMPARE(int(shown_.size()), 2);
    s.debtorsBox()->setChecked(false);
    s.filterButton()->click();
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("1,2,3,4,6,7"));

    const std::pair<BalanceCommand, QCheckBox*> marked[] = {{BalanceCommand::EnforcementList, s.enforcedBox()},
                                                            {BalanceCommand::LawsuitList, s.suedBox()},
                                                            {BalanceCommand::WarningList, s.warnedBox()}};
    for (const auto& [command, box] : marked) {
      // Also shows that the list commands before this one ticked no box but their own.
      QVERIFY(!box->isChecked());
      capturePreviews();
      s.command(command);
      QVERIFY(box->isChecked());
    }
    // The box cleared above must stay clear: the marker lists do not tick it.
    QVERIFY(!s.debtorsBox()->isChecked());
  }

  // "Fiyat" with an amount that is none: its message, the list and the
  // boxes as they were, no printout; without a relation it is not read.
  void badPrice() {
    Tfrmdurum s;
    s.show();
    // Leaves a list of block B on the screen and then empties the field. Had a bad amount still
    // run the query, the rows would change from 2,4,6 to another list.
    s.blockBox()->setCurrentText("B");
    s.filterButton()->click();
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("2,4,6"));
    s.blockBox()->setCurrentText("");
    relation(s, "=", "12a");
    for (BalanceCommand c : {BalanceCommand::Filter, BalanceCommand::StatusList, BalanceCommand::EnforcementList}) {
      // Makes the count of one below stand for this command alone.
      script_->messages.clear();
      s.command(c);
      QCOMPARE(script_->messages.size(), 1);
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
      QVERIFY(script_->messages[0].text.contains("12a"));
      QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("2,4,6"));
      // QWidget::focusWidget() names the child that last took the focus inside the window, so this
      // holds even if the window is not the active one.
      QCOMPARE(s.focusWidget(), s.amountEdit());
    }
    // The enforcement command was refused too, so the amount has to be read before the box is
    // ticked.
    QVERIFY(!s.enforcedBox()->isChecked());
    QCOMPARE(script_->modalCount, 0);
    script_->messages.clear();
    // The amount stays unreadable; with no relation chosen it must be neither checked nor used as
    // a condition.
    relation(s, "", "12a");
    s.filterButton()->click();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("1,2,3,4,6,7"));
  }

  // The grid's footer sums what it lists; the Turkish list prints the stored
  // balance and its sum, "Daire Durumu" as the list says, the chairman.
  void statusListPrints() {
    Tfrmdurum s;
    s.show();
    // Adds across currencies: 0.5 + 1060.4 + 0 + 250 - 20 + 1.004 = 1291.904, which the printed
    // total below shows as 1.291,90.
    QCOMPARE(s.grid()->gridModel()->sum("TOPLAM"), 0.5 + (1000.3 + 60.1) + 0.0 + 250.0 - 20.0 + 1.004);
    capturePreviews();
    s.command(BalanceCommand::StatusList);
    QCOMPARE(int(shown_.size()), 1);
    const QStringList rows = printedRows(shown_[0]);
    const QString all = rows.join('\n');
    // The expected rows must appear in this order but need not follow each other directly; flats 4
    // and 7 are not listed, yet the totals include them.
    QVERIFY2(missingInOrder(rows, {"Daire No | Blok No | Adı Soyadı | Grup Kodu | Daire Durumu | Ünvanı | Birim | "
                                   "Toplam Borç | Toplam Ödenen | Toplam Faiz | Kalan Borç",
                                   "1 | A | Ali Kaya | Ev Sahibi | NORMAL | Kaya Ltd | TL | 100,00 | 99,75 | 0,25 | 0,50",
                                   "2 U2 | B | Ayşe Demir | Kiracı | NORMAL | Demir Ev | TL | 1.000,30 | 0,00 | 60,10 | 1.060,40",
                                   "3 | A | Mehmet Yıldız | Ev Sahibi | AYRILDI | Yıldız | $ | 500,00 | 450,00 | 0,00 | 0,00",
                                   "6 | B | Ece Su | Ev Sahibi | NORMAL | Su | TL | 100,00 | 130,00 | 10,00 | -20,00",
                                   "Toplam : | 2.001,30 | 739,75 | 80,35 | 1.291,90", "Yönetim Kurulu",
                                   "Hasan Başkan"})
                  .isEmpty(),
             qPrintable(all));
    // Covers both the old title and the old chairman, since both names in the site's copy begin
    // with "Eski".
    QVERIFY(!all.contains("Eski"));
    QCOMPARE(textsWiderThanTheirBoxes(shown_[0]), QStringList());
    QVERIFY(all.contains("Tarih : " + QDate::currentDate().toString("dd.MM.yyyy")));

    capturePreviews();
    s.command(BalanceCommand::EnforcementList);
    const QStringList enforced = printedRows(shown_[1]);
    // Flats 1 and 3. This list prints the marker's text where the status would stand, so flat 3's
    // own AYRILDI must not appear, as the next check shows.
    QCOMPARE(rowsContaining(enforced, "| İcraye Verildi |"), 2);
    QCOMPARE(rowsContaining(enforced, "AYRILDI"), 0);
  }

  // The English list: BORC - ALACAK + FAIZ per line (flat 3's stored
  // balance is 0, its amounts give 50) and as the total.
  void englishStatusList() {
    Tfrmdurum s;
    s.show();
    capturePreviews();
    menuEntry(s.reportsMenu(), "Borç Ödenen Durum Listesi (İngilizce)")->trigger();
    QCOMPARE(int(shown_.size()), 1);
    const QStringList rows = printedRows(shown_[0]);
    // The total is 2001.304 - 739.75 + 80.35 = 1341.904, printed as 1.341,90. It exceeds the
    // Turkish list's 1.291,90 by exactly the 50 that flat 3's stored balance lacks.
    QVERIFY2(missingInOrder(rows, {"OWED AND PAİD ACCOUNTS LİST",
                                   "HOUSE TYPE | NAME / SURNAME | HOUSE NAME | Grup Kodu | TOTAL OWED | TOTAL PAİD | "
                                   "TOTAL İNTEREST | BALANCE",
                                   "A | Ali Kaya | 1 | Ev Sahibi | 100,00 | 99,75 | 0,25 | 0,50",
                                   "B | Ayşe Demir | 2 U2 | Kiracı | 1.000,30 | 0,00 | 60,10 | 1.060,40",
                                   "A | Mehmet Yıldız | 3 | Ev Sahibi | 500,00 | 450,00 | 0,00 | 50,00",
                                   "B | Zeynep Aksoy | 4 | Oturan | 300,00 | 60,00 | 10,00 | 250,00",
                                   "B | Ece Su | 6 | Ev Sahibi | 100,00 | 130,00 | 10,00 | -20,00",
                                   "A | Veli Er | 7 | Ev Sahibi | 1,00 | 0,00 | 0,00 | 1,00",
                                   "TOTAL : | 2.001,30 | 739,75 | 80,35 | 1.341,90", "Yönetim Kurulu"})
                  .isEmpty(),
             qPrintable(rows.join('\n')));
    QCOMPARE(textsWiderThanTheirBoxes(shown_[0]), QStringList());
  }

  // The drop-down lists every flat by door number; a pick fills door, names
  // and owner and moves on to "Blok"; closing it changes nothing.
  void flatPicker() {
    Tfrmdurum s;
    s.show();
    // Stays -1 if the lookup never opens, which tells that case from an empty list.
    int listed = -1;
    script_->onModal([&listed](QDialog& d) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&d);
      if (!lookup) return int(QDialog::Rejected);
      listed = lookup->shownCount();
      lookup->selectKey(2.0);
      lookup->pick();
      // Hands back what pick() made of the dialog, so a pick that failed to accept would not be
      // hidden by a fixed answer.
      return d.result();
    });
    s.doorButton()->click();
    // Seven, not six: flat 5 has no balance row but can still be picked.
    QCOMPARE(listed, 7);
    QCOMPARE(s.doorEdit()->text(), QStringLiteral("2"));
    QCOMPARE(s.firstNameEdit()->text(), QStringLiteral("Ayşe"));
    QCOMPARE(s.lastNameEdit()->text(), QStringLiteral("Demir"));
    QCOMPARE(s.ownerEdit()->text(), QStringLiteral("Demir Ev"));
    QCOMPARE(s.focusWidget(), s.blockBox());
    s.filterButton()->click();
    // The picked door, names and owner now all act as conditions, and together they must still
    // find flat 2.
    QCOMPARE(column(s.results(), "CARIKODU"), QStringLiteral("2"));

    Tfrmtahakkukekrani t;
    t.show();
    // No flat has door 9, so the text can survive only if the rejected picker leaves the field
    // alone.
    t.doorEdit()->setText("9");
    script_->onModal([](QDialog&) { return int(QDialog::Rejected); });
    t.doorButton()->click();
    QCOMPARE(t.doorEdit()->text(), QStringLiteral("9"));
    script_->onModal([](QDialog& d) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&d);
      if (!lookup) return int(QDialog::Rejected);
      lookup->selectKey(1.0);
      lookup->pick();
      return d.result();
    });
    t.doorButton()->click();
    QCOMPARE(t.doorEdit()->text(), QStringLiteral("1"));
    QCOMPARE(t.ownerEdit()->text(), QStringLiteral("Kaya Ltd"));
    QCOMPARE(t.focusWidget(), t.blockBox());
  }

  // ------------------------------------------------------------ ledger lines

  void lineFilters_data() {
    QTest::addColumn<int>("at");
    const auto cases = lineCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
  }
  void lineFilters() {
    QFETCH(int, at);
    const LineCase c = lineCases()[at];
    Tfrmtahakkukekrani s;
    s.show();
    c.fill(s);
    // Goes through the button, so its connection to the query is tested along with the conditions.
    s.filterButton()->click();
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
    QCOMPARE(column(s.results(), "SIRAKOD"), c.keys);
  }

  // Opening lists every line by door, block, date and kind of line; "Hepsi"
  // ignores the filters and keeps the chosen order; a bad date keeps the list.
  void lineOpeningAllAndBadDate() {
    Tfrmtahakkukekrani s;
    s.show();
    QCOMPARE(s.sortBox()->currentIndex(), 0);
    QCOMPARE(column(s.results(), "SIRAKOD"), QStringLiteral("2,1,3,4,5,6"));
    // Debts of 100 + 200.5 + 50, the last in $; the payments below are 80 + 120. Lines without the
    // amount add nothing.
    QCOMPARE(s.grid()->gridModel()->sum("BORC"), 350.5);
    QCOMPARE(s.grid()->gridModel()->sum("ODENEN"), 200.0);
    s.blockBox()->setCurrentText("B");
    s.userEdit()->setText("Ali");
    s.sortBox()->setCurrentIndex(1);
    s.allButton()->click();
    QCOMPARE(column(s.results(), "SIRAKOD"), QStringLiteral("2,1,5,3,6,4"));
    // The first date is valid and 31 February is not, so the focus has to go to the second field.
    dates(s, "01.01.2024", "31.02.2024");
    s.filterButton()->click();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(s.focusWidget(), s.dateToEdit());
    // The block and user filters are still filled in, so a query run in spite of the bad date
    // would have changed these rows.
    QCOMPARE(column(s.results(), "SIRAKOD"), QStringLiteral("2,1,5,3,6,4"));
  }

  // The three lists print the lines in the grid: sums after "Tutar :",
  // debt lines bold in the English list, one group per user.
  void lineReports() {
    Tfrmtahakkukekrani s;
    s.show();
    s.blockBox()->setCurrentText("A");
    s.filterButton()->click();
    QCOMPARE(column(s.results(), "SIRAKOD"), QStringLiteral("1,2,5"));
    capturePreviews(2);
    // The order of these two calls decides the indexes: shown_[0] is the Turkish list, shown_[1]
    // the English one.
    menuEntry(s.reportsMenu(), "Tahakkuk Listesi")->trigger();
    menuEntry(s.reportsMenu(), "Tahakkuk Listesi İngilizce")->trigger();
    QCOMPARE(int(shown_.size()), 2);
    const QStringList list = printedRows(shown_[0]);
    // The sums cover the filtered rows only: debts 100 + 50 = 150 and payments 80, with TL and $
    // added together.
    QVERIFY2(missingInOrder(list, {"Güneş Sitesi", "BORÇ ÖDENEN TAHAKKUK LİSTESİ",
                                   "Daire No | Blok No | Adı Soyadı | Grup Kodu | Mülk Sahibi | İşlem Türü | "
                                   "İşlem Tarihi | Ödeme Adı | Borç | Ödenen | Faiz",
                                   "1 | A | Ali Kaya | Ev Sahibi | Kaya Ltd | Ödenen | 05.01.2024 | Aidat | 80,00",
                                   "1 | A | Ali Kaya | Ev Sahibi | Kaya Ltd | Borç | 05.01.2024 | Aidat | 100,00",
                                   "3 | A | Mehmet Yıldız | Ev Sahibi | Yıldız | Borç | 15.01.2024 | Aidat | 50,00",
                                   "Tutar : | 150,00 | 80,00", "Tarih : "})
                  .isEmpty(),
             qPrintable(list.join('\n')));

    const QStringList english = printedRows(shown_[1]);
    QVERIFY2(missingInOrder(english, {"LIST OF OWED-PAID MONIES",
                                      "NUMBER | NAME | TYPE OF SERVICE | DATE OF SERVİCE | PAYMENT TYPE | CURRENCY | "
                                      "OWED | PAİD | INTREST",
                                      "1 | Ali Kaya | Aidat | 05.01.2024 | Ödenen | TL | 80,00",
                                      "1 | Ali Kaya | Aidat | 05.01.2024 | Borç | TL | 100,00",
                                      "TOTAL : | 150,00 | 80,00"})
                  .isEmpty(),
             qPrintable(english.join('\n')));
    for (const report::Document& doc : shown_) QCOMPARE(textsWiderThanTheirBoxes(doc), QStringList());
    for (const auto& [text, bold] : {std::pair{"100,00", true}, {"50,00", true}, {"80,00", false}}) {
      const report::PageText* t = printed(shown_[1], text);
      // Stops the test if the amount was not printed, before the pointer is used for its font.
      QVERIFY2(t, text);
      QCOMPARE(t->font.bold, bold);
    }
  }

  void linesByUser() {
    Tfrmtahakkukekrani s;
    s.show();  // by door: users Ali, Ayşe, Alican, Ali, Mehmet, Ayşe
    capturePreviews();
    menuEntry(s.reportsMenu(), "Kullanıcı Adına Göre Liste")->trigger();
    QCOMPARE(int(shown_.size()), 1);
    // The report groups on its own: the rows on the screen keep the order they opened in.
    QCOMPARE(column(s.results(), "SIRAKOD"), QStringLiteral("2,1,3,4,5,6"));
    const QStringList rows = printedRows(shown_[0]);
    for (const char* user : {"Ali", "Ayşe", "Alican", "Mehmet"})
      QCOMPARE(rows.count(QStringLiteral("Kullanıcı Adı : ") + QString::fromUtf8(user)), 1);
    // The groups follow each user's first line in the grid, not the alphabet, which would put
    // Alican before Ayşe. The last row sums the three amounts over the whole list.
    QVERIFY2(missingInOrder(rows, {"Kullanıcı Adı : Ali", "| 100,00", "| 3,25", "Kullanıcı Adı : Ayşe", "| 80,00",
                                   "| 120,00", "Kullanıcı Adı : Alican", "| 200,50", "Kullanıcı Adı : Mehmet",
                                   "| 50,00", "Tutar : | 350,50 | 200,00 | 3,25"})
                 .isEmpty(),
             qPrintable(rows.join('\n')));
  }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestAccrualOverviews)
#include "test_accrual_overviews.moc"
