// The accrual reports of "Tahakkuk Raporu" over a site working in its own
// file: a small ledger, balance rows and payments written here, every
// kind's printed rows and totals against figures worked out by hand, the
// work tables and the running balance they rewrite, the filters, the
// opening dates and the refusals.
//
// Flats (SIRA = door, name, block, group, owner, status):
//   1 Ali Demir (member A1) A G1 Mert Yılmaz   ledger: 10.02.2024 debt 100,
//     05.03 debt 100, 20.03 paid 150, 05.04 debt 100, 30.04 interest 1.5
//   2 Ayşe Kaya B G2 Mert Yılmaz   15.01.2023 debt 100 (kind 1), 15.01.2024
//     debt 50 and 20.01.2024 paid 30 (kind 2)
//   3 Can Öz A G1 Selin Ak, has left   10.03.2024 debt 100, paid 99.99 and 0.01
//   4 Deniz Er B G2 Selin Ak   nothing
//   5 Ece Su A G2 Selin Ak   10.01.2024 debt 100, paid 97.99 (net 2.01)
//   6 Fatma Ay B G1 Mert Yılmaz   10.01.2024 debt 100, paid 98 (net 2.00)
//   7 Gül Tan A G1 Selin Ak   10.01.2024 debt 500, and no balance row
// Every flat with lines but 7 has its balance row. The engine leaves the
// amounts a line does not carry empty; init() empties the zeros again.

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "billing/Untraportahakkuk.h"
#include "billing/accrual_reports.h"
#include "core/printout_common.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "printed_rows.h"
#include "site_fixture.h"

namespace {

using Fill = std::function<void(Tfrmraportahakkuk&)>;

// The dates are typed as text in day.month.year form, as a user would; an empty string clears a
// date the screen opened with. Both ends are set in one call, so a case that wants one end open
// passes "" for it.
void period(Tfrmraportahakkuk& s, const QString& from, const QString& to) {
  s.dateFromEdit()->setText(from);
  s.dateToEdit()->setText(to);
}
// Door numbers go in as text, which lets a case type something that is no number, such as "2a".
void doors(Tfrmraportahakkuk& s, const QString& from, const QString& to) {
  s.doorFromEdit()->setText(from);
  s.doorToEdit()->setText(to);
}
// Index 1 is the entry "Bloğuna Göre Sırala", which openingState() pins. The signature is that of
// Fill, so the case tables can name this function directly.
void byBlock(Tfrmraportahakkuk& s) { s.sortBox()->setCurrentIndex(1); }

// One run of "Rapor Al": the kind, what is typed before the click, and the texts to look for
// afterwards. printouts() reads these, and puts the site's title in front of the expected rows.
struct PrintCase {
  const char* name;
  int kind;
  Fill fill;
  // An entry may be only part of a printed row, as "5 | Ece Su" is, where the remaining cells do
  // not matter to the case.
  QStringList rows;     // printed in this order
  // Each entry is sought as a substring of the whole printout, so headings count too: "Kalan" in
  // the kind 4 case also forbids a column of that name.
  QStringList absent;   // printed nowhere
};

// Figures worked out from the ledger above.
std::vector<PrintCase> printCases() {
  // Leaves the screen as it opened. This suits kinds that open without dates; kind 22 opens on the
  // current month, so its cases set their own period to stay independent of the day of the run.
  const Fill none = [](Tfrmraportahakkuk&) {};
  return {
      {"1: a flat's lines with their running balance", 1, none,
       {"CARİ HESAP LİSTESİ", "Sıra | İşlem Tarihi | Kod | Ödeme Adı | İşlem Türü | Borç | Ödenen | Faiz | Kalan",
        "Daire No : 1 / A1 | Ali Demir | Blok : A | Grup : G1",
        "Mülk Sahibi : Mert Yılmaz | Tahakkuk Tarihi : 30.04.2024",
        "1 | 10.02.2024 | 1 | Aidat | Borç | 100,00 | 0,00 | 0,00 | 100,00",
        "2 | 05.03.2024 | 1 | Aidat | Borç | 100,00 | 0,00 | 0,00 | 200,00",
        "3 | 20.03.2024 | 1 | Aidat | Ödenen | 0,00 | 150,00 | 0,00 | 50,00",
        "4 | 05.04.2024 | 1 | Aidat | Borç | 100,00 | 0,00 | 0,00 | 150,00",
        "5 | 30.04.2024 | 25 | Gecikme Faizi | Gecikme Faizi | 0,00 | 0,00 | 1,50 | 151,50",
        "Toplam : | 300,00 | 150,00 | 1,50 | 151,50", "Daire No : 2 | Ayşe Kaya",
        "1 | 15.01.2023 | 1 | Aidat | Borç | 100,00 | 0,00 | 0,00 | 100,00",
        "2 | 15.01.2024 | 2 | Yakıt | Borç | 50,00 | 0,00 | 0,00 | 150,00",
        "3 | 20.01.2024 | 2 | Yakıt | Ödenen | 0,00 | 30,00 | 0,00 | 120,00", "Toplam : | 150,00 | 30,00 | 0,00 | 120,00",
        "Daire No : 3 | Can Öz", "Toplam : | 100,00 | 100,00 | 0,00 | 0,00", "Daire No : 5 | Ece Su",
        "Toplam : | 100,00 | 97,99 | 0,00 | 2,01", "Daire No : 6 | Fatma Ay", "Toplam : | 100,00 | 98,00 | 0,00 | 2,00"},
       {"Gül Tan", "Deniz Er", "İkinci", "999"}},
      {"2: balances by owner, without the date range", 2,
       [](Tfrmraportahakkuk& s) { period(s, "01.03.2024", "31.03.2024"); },
       {"MÜLK SAHİBİNE GÖRE", "BORÇ ÖDEME LİSTESİ",
        "Daire No | Blok | Adı Soyadı | Grup | Ödenen | Faiz | Borç | Kalan Borç", "Mülk Sahibi : Mert Yılmaz",
        "1 | A | Ali Demir | G1 | 150,00 | 1,50 | 300,00 | 151,50", "2 | B | Ayşe Kaya | G2 | 30,00 | 0,00 | 150,00 | 120,00",
        "6 | B | Fatma Ay | G1 | 98,00 | 0,00 | 100,00 | 2,00", "Toplam :  | 278,00 | 1,50 | 550,00 | 273,50",
        "Mülk Sahibi : Selin Ak", "3 | A | Can Öz | G1 | 100,00 | 0,00 | 100,00 | 0,00",
        "5 | A | Ece Su | G2 | 97,99 | 0,00 | 100,00 | 2,01", "Toplam :  | 197,99 | 0,00 | 200,00 | 2,01",
        "Genel Toplam :  | 475,99 | 1,50 | 750,00 | 275,51", "Tarih : "},
       {"Gül Tan", "Deniz Er"}},
      {"3: months of each flat, the years of a month together", 3, none,
       {"AYLARA GÖRE DURUM LİSTESİ", "Ay | Borç | Ödenen | Faiz | Kalan", "Daire No : 1 / A1 | Ali Demir",
        "Şubat Ayı | 100,00 | 0,00 | 0,00 | 100,00", "Mart Ayı | 100,00 | 150,00 | 0,00 | -50,00",
        "Nisan Ayı | 100,00 | 0,00 | 1,50 | 101,50", "Toplam : | 300,00 | 150,00 | 1,50 | 151,50",
        "Daire No : 2 | Ayşe Kaya", "Ocak Ayı | 150,00 | 30,00 | 0,00 | 120,00", "Daire No : 7 | Gül Tan",
        "Ocak Ayı | 500,00 | 0,00 | 0,00 | 500,00", "Genel Toplam : | 1.250,00 | 475,99 | 1,50 | 775,51"},
       {"Deniz Er"}},
      {"3: within the period", 3, [](Tfrmraportahakkuk& s) { period(s, "01.03.2024", "31.03.2024"); },
       {"Daire No : 1 / A1", "Mart Ayı | 100,00 | 150,00 | 0,00 | -50,00", "Daire No : 3 | Can Öz",
        "Mart Ayı | 100,00 | 100,00 | 0,00 | 0,00", "Genel Toplam : | 200,00 | 250,00 | 0,00 | -50,00"},
       {"Şubat Ayı", "Ocak Ayı", "Ayşe Kaya"}},
      {"4: a flat's kinds", 4, none,
       {"ÖDEME ADINA GÖRE", "DURUM LİSTESİ", "Ödeme Türü | Ödeme Adı | Borç | Ödenen | Faiz", "Daire No : 1 / A1",
        "1 | Aidat | 300,00 | 150,00 | 0,00", "25 | Gecikme Faizi | 0,00 | 0,00 | 1,50",
        "Toplam : | 300,00 | 150,00 | 1,50", "Daire No : 2 | Ayşe Kaya", "1 | Aidat | 100,00 | 0,00 | 0,00",
        "2 | Yakıt | 50,00 | 30,00 | 0,00", "Toplam : | 150,00 | 30,00 | 0,00",
        "Genel Toplam : | 1.250,00 | 475,99 | 1,50"},
       {"Kalan"}},
      {"4: by block", 4, byBlock,
       {"Daire No : 1 / A1", "Daire No : 3", "Daire No : 5", "Daire No : 7", "Daire No : 2", "Daire No : 6"}, {}},
      {"7: a flat's kinds with what remains", 7, [](Tfrmraportahakkuk& s) { s.kindBox()->setEditText("2"); },
       {"DAİRELERE GÖRE DURUM LİSTESİ", "Ödeme Türü | Ödeme Adı | Borç | Ödenen | Faiz | Kalan",
        "Daire No : 2 | Ayşe Kaya", "2 | Yakıt | 50,00 | 30,00 | 0,00 | 20,00", "Toplam : | 50,00 | 30,00 | 0,00 | 20,00",
        "Genel Toplam : | 50,00 | 30,00 | 0,00 | 20,00"},
       {"Aidat", "Ali Demir"}},
      {"10: owing more than 2, with a balance row", 10, none,
       {"BORCU OLAN DAİRELERİN LİSTESİ", " - ",
        "Daire No | Adı Soyadı | Blok | Grup | Mülk Sahibi | Borç | Ödenen | Faiz | Kalan | Durum",
        "1 | Ali Demir | A | G1 | Mert Yılmaz | 300,00 | 150,00 | 1,50 | 151,50 | Borçlu",
        "2 | Ayşe Kaya | B | G2 | Mert Yılmaz | 150,00 | 30,00 | 0,00 | 120,00 | Borçlu",
        "5 | Ece Su | A | G2 | Selin Ak | 100,00 | 97,99 | 0,00 | 2,01 | Borçlu",
        "Genel Toplam : | 550,00 | 277,99 | 1,50 | 273,51", "Sayfa : 1"},
       {"Fatma Ay", "Gül Tan", "Can Öz", "Deniz Er"}},
      {"10: one kind in a period", 10,
       [](Tfrmraportahakkuk& s) {
         // Ayşe's kind 1 debt is from 2023 and falls out with the year, and Ali's interest is kind
         // 25, so he owes 300 - 150 = 150,00 instead of 151,50. Fatma's 2,00 is not more than 2.
         // The total is 150,00 + 2,01 = 152,01.
         period(s, "01.01.2024", "31.12.2024");
         s.kindBox()->setEditText("1");
       },
       {"Aidat 01.01.2024 - 31.12.2024", "1 | Ali Demir | A | G1 | Mert Yılmaz | 300,00 | 150,00 | 0,00 | 150,00 | Borçlu",
        "5 | Ece Su", "Genel Toplam : | 400,00 | 247,99 | 0,00 | 152,01"},
       {"Ayşe Kaya", "Fatma Ay"}},
      {"15: owners and residents", 15, none,
       {"MÜLK SAHİBİ - KİRACI LİSTESİ", "Mülk Sahibi | Daire No | Adı Soyadı | Blok | Grup | Durum",
        "Mert Yılmaz | 1 / A1 | Ali Demir | A | G1 | NORMAL", "Mert Yılmaz | 2 | Ayşe Kaya | B | G2 | NORMAL",
        "Selin Ak | 3 | Can Öz | A | G1 | AYRILDI", "Selin Ak | 4 | Deniz Er | B | G2 | NORMAL",
        "Selin Ak | 5 | Ece Su", "Mert Yılmaz | 6 | Fatma Ay", "Selin Ak | 7 | Gül Tan", "7 Adet İşlem"},
       {}},
      {"15: by block, the date and the kind not applied", 15,
       [](Tfrmraportahakkuk& s) {
         // A period before the first ledger line and a kind with no definition would empty the
         // list if either were applied. The seven flats are still expected, block A before B and
         // by door within a block.
         byBlock(s);
         period(s, "01.01.2000", "02.01.2000");
         s.kindBox()->setEditText("99");
       },
       {"| 1 / A1 |", "| 3 | Can Öz", "| 5 | Ece Su", "| 7 | Gül Tan", "| 2 | Ayşe Kaya", "| 4 | Deniz Er",
        "| 6 | Fatma Ay"},
       {}},
      {"16: month names over all years", 16, none,
       {"AYLARA GÖRE BORÇ LİSTESİ",
        "Daire No | Adı Soyadı | Ocak | Şubat | Mart | Nisan | Mayıs | Haziran | Temmuz | Ağustos | Eylül | Ekim | "
        "Kasım | Aralık | Tutar",
        "1 | Ali Demir | 0,00 | 100,00 | -50,00 | 101,50 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 151,50",
        "2 | Ayşe Kaya | 120,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 120,00",
        "3 | Can Öz", "4 | Deniz Er | 0,00 |", "5 | Ece Su | 2,01 |", "6 | Fatma Ay | 2,00 |", "7 | Gül Tan | 500,00 |",
        "Toplam : | 624,01 | 100,00 | -50,00 | 101,50 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 775,51"},
       {"Eski"}},
      {"22: brought forward and the month's movements", 22,
       [](Tfrmraportahakkuk& s) { period(s, "01.03.2024", "31.03.2024"); },
       {"BORCU OLAN DAİRELERİN LİSTESİ", "Mart Ayı", "01.03.2024 - 31.03.2024",
        "Sıra | Daire No | Adı Soyadı | Blok | Grup | Geçen Aylardan Devreden Bakiye | Borç | Ödenen | Faiz | Kalan | Durum",
        "1 | 1 | Ali Demir | A | G1 | 100,00 | 100,00 | 150,00 | 0,00 | 50,00 | Borçlu",
        "2 | 2 | Ayşe Kaya | B | G2 | 120,00 | 0,00 | 0,00 | 0,00 | 120,00 | Borçlu",
        "3 | 3 | Can Öz | A | G1 | 0,00 | 100,00 | 100,00 | 0,00 | 0,00 | Borcu Yok",
        "4 | 4 | Deniz Er | B | G2 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | Borcu Yok",
        "5 | 5 | Ece Su | A | G2 | 2,01 | 0,00 | 0,00 | 0,00 | 2,01 | Borçlu",
        "6 | 6 | Fatma Ay | B | G1 | 2,00 | 0,00 | 0,00 | 0,00 | 2,00 | Borçlu",
        "7 | 7 | Gül Tan | A | G1 | 500,00 | 0,00 | 0,00 | 0,00 | 500,00 | Borçlu",
        "Toplam : | 724,01 | 200,00 | 250,00 | 0,00 | 674,01"},
       {"Alacaklı"}},
      {"22: one kind, by block", 22,
       [](Tfrmraportahakkuk& s) {
         // Only Ayşe has kind 2 lines in January: 50 - 30 = 20,00. Her 2023 debt of 100 is kind 1,
         // so nothing is brought forward. The flats without such lines still get a row of zeros.
         period(s, "01.01.2024", "31.01.2024");
         s.kindBox()->setEditText("2");
         byBlock(s);
       },
       {"Ocak Ayı", "1 | 1 | Ali Demir | A | G1 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | Borcu Yok", "| 3 | Can Öz",
        "| 5 | Ece Su", "| 7 | Gül Tan", "| 2 | Ayşe Kaya | B | G2 | 0,00 | 50,00 | 30,00 | 0,00 | 20,00 | Borçlu",
        "| 4 | Deniz Er", "| 6 | Fatma Ay", "Toplam : | 0,00 | 50,00 | 30,00 | 0,00 | 20,00"},
       {}},
  };
}

// One filter setting and the keys the query must return for it. filters() runs the query alone,
// without the work that "Rapor Al" does first.
struct FilterCase {
  const char* name;
  int kind;     // 15 lists flats (FLAT), 12 payments (SIRA)
  Fill fill;
  // Comma-joined in the order of the rows, so a case checks the sorting as well as the selection.
  // An empty string means that no row may come back.
  QString keys;
};

std::vector<FilterCase> filterCases() {
  return {
      {"no filter, by door", 15, [](Tfrmraportahakkuk&) {}, "1,2,3,4,5,6,7"},
      {"doors", 15, [](Tfrmraportahakkuk& s) { doors(s, "2", "5"); }, "2,3,4,5"},
      {"first door only: no condition", 15, [](Tfrmraportahakkuk& s) { doors(s, "2", ""); }, "1,2,3,4,5,6,7"},
      {"last door only: no condition", 15, [](Tfrmraportahakkuk& s) { doors(s, "", "5"); }, "1,2,3,4,5,6,7"},
      {"a door that is no number", 15, [](Tfrmraportahakkuk& s) { doors(s, "2a", "5"); }, ""},
      {"first name as typed", 15, [](Tfrmraportahakkuk& s) { s.firstNameEdit()->setText("Ay"); }, ""},
      {"first name, a typed wildcard", 15, [](Tfrmraportahakkuk& s) { s.firstNameEdit()->setText("A%"); }, "1,2"},
      {"last name", 15, [](Tfrmraportahakkuk& s) { s.lastNameEdit()->setText("Öz"); }, "3"},
      {"owner", 15, [](Tfrmraportahakkuk& s) { s.ownerEdit()->setText("Selin Ak"); }, "3,4,5,7"},
      {"a quote widens nothing", 15, [](Tfrmraportahakkuk& s) { s.ownerEdit()->setText("x' OR '1'='1"); }, ""},
      {"status: left", 15, [](Tfrmraportahakkuk& s) { s.statusBox()->setCurrentText("Ayrıldı"); }, "3"},
      {"status: living there", 15, [](Tfrmraportahakkuk& s) { s.statusBox()->setCurrentText("Normal"); },
       "1,2,4,5,6,7"},
      {"block", 15, [](Tfrmraportahakkuk& s) { s.blockBox()->setEditText("B"); }, "2,4,6"},
      {"group", 15, [](Tfrmraportahakkuk& s) { s.groupBox()->setEditText("G2"); }, "2,4,5"},
      {"by block", 15, byBlock, "1,3,5,7,2,4,6"},
      {"payments of the period", 12, [](Tfrmraportahakkuk& s) { period(s, "01.01.2024", "31.01.2024"); }, "3,2"},
      {"first date only: no condition", 12, [](Tfrmraportahakkuk& s) { period(s, "01.03.2024", ""); }, "3,2,5,1"},
      {"last date only: no condition", 12, [](Tfrmraportahakkuk& s) { period(s, "", "31.01.2024"); }, "3,2,5,1"},
      {"payment kind", 12, [](Tfrmraportahakkuk& s) { s.kindBox()->setEditText("2"); }, "2"},
      {"payments of a block", 12, [](Tfrmraportahakkuk& s) { s.blockBox()->setEditText("A"); }, "3,5,1"},
  };
}

// Goes through double and rounds, so a key prints as a plain whole number whichever numeric type
// the column delivers. An empty key would come out as 0, and no rows give an empty string.
QString keysOf(const report::RowSet& rows, const QString& column) {
  QStringList keys;
  for (int r = 0; r < rows.rowCount(); ++r) keys << QString::number(qRound(rows.value(r, column).toDouble()));
  return keys.join(',');
}

}  // namespace

// The tests share one site, built once in initTestCase(), and init() puts the ledger's empty
// amounts back before each of them. Other changes stay: work rows, balances and the dropped table
// of the last test. Qt Test runs the slots in the order of their declaration, so that order
// matters here.
class TestAccrualReports : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it; valid from initTestCase() until cleanupTestCase() resets the
  // fixture.
  ui::ScriptedUiServices* script_ = nullptr;

  // "Rapor Al" on the screen of `kind` after `fill`; the preview's document
  // when one was shown.
  std::optional<report::Document> takeReport(int kind, const Fill& fill, Tfrmraportahakkuk** kept = nullptr) {
    // The kind has to be set before the screen is built and shown, because the dates it opens with
    // depend on it, as openingPeriod() checks.
    dm->ReportKind = kind;
    // On the heap because the screen may outlive this function when the caller asks to keep it.
    auto* s = new Tfrmraportahakkuk;
    s->show();
    fill(*s);
    std::optional<report::Document> shown;
    // Stands in for the user at a modal dialog: it copies the document while the preview still
    // exists and answers Accepted at once, so the run does not wait. A dialog of another type
    // leaves `shown` empty.
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    // click() calls the connected code directly, so the report has run and `shown` is settled when
    // it returns.
    s->reportButton()->click();
    // With `kept` the screen passes to the caller, who must delete it; printouts() puts it into a
    // unique_ptr.
    if (kept)
      *kept = s;
    else
      delete s;
    return shown;
  }
  // Reads inside the program's own transaction Tr1, so it also sees changes not yet committed. Use
  // committed() where a test is about what has been saved.
  QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return db::Query::scalar(dm->database, dm->Tr1, sql, params);
  }
  // The first column of the first row as another desktop reads the site's
  // file: what Tr1 has committed.
  QVariant committed(const QString& sql) {
    // A separate connection with its own transaction cannot see what Tr1 has pending; reading
    // through dm->database would hide a forgotten commit.
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql);
    t.commit();
    return v;
  }
  // Table and condition are put into the statement as text, since a table name cannot be bound as
  // a parameter. Callers pass their own literals and the work table owner's name. The default
  // condition counts the whole table.
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  // Counts lines with at least one empty amount, not the empty amounts themselves. A ledger line
  // here carries one of the three, so it counts once although two of its amounts are empty.
  int emptyAmounts() {
    return scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE BORC IS NULL OR ODENEN IS NULL OR FAIZ IS NULL").toInt();
  }
  // A flat's running balances in the order of the ledger keys, joined by commas. Rounding to the
  // cent comes before formatting, so the 100 - 99.99 of flat 3 reads as 0.01 without the binary
  // remainder, and 151.5 prints without a trailing zero.
  QString kalanOf(int flat) {
    db::Query q(dm->database, dm->Tr1, "SELECT KALAN FROM TAHAKKUK WHERE KARTID = ? ORDER BY SIRAKOD");
    q.setParam(0, flat);
    q.execute();
    QStringList out;
    while (q.next()) out << QString::number(std::round(q.value(0).toDouble() * 100) / 100, 'g', 10);
    return out.join(',');
  }

 private slots:
  // Builds the site once for the whole run. If a check fails here, Qt Test runs none of the tests,
  // so they can take the selected site and its rows for granted.
  void initTestCase() {
    // Under the C locale a comma as decimal sign, Turkish month names or day.month.year dates
    // cannot come from the default locale; the report code has to produce them itself.
    QLocale::setDefault(QLocale::c());
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // The rows below must land in the site's own file, so the switch of database is checked before
    // anything is written.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    // The site's row in its own file carries an old title: a heading read
    // from there would show it.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Eski Başlık' WHERE BLGLKODU = ?", {double(code)});

    // GRUPTANIM feeds the block list and KURAGRUPTANIM the group list; the flats below refer to
    // both by name, not by key.
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'G1')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'G2')");
    // Kind "2" is defined twice, its later definition with the lower key
    // last; kind "9" is gone.
    const char* kind = "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (?, ?, ?)";
    fx_->exec(kind, {101, "1", "Aidat"});
    // Inserted before the row with key 102, so taking the first definition written would print
    // "İkinci", which the absent texts catch. Matching both definitions would count Ayşe's kind 2
    // lines twice.
    fx_->exec(kind, {103, "2", "Yakıt İkinci"});
    fx_->exec(kind, {102, "2", "Yakıt"});
    fx_->exec(kind, {125, "25", "Gecikme Faizi"});
    // In the printouts CARIKODU is the door, UYENO the member number, GRUBU the block, OZEL_KODU3
    // the group, UNVANI the owner and ISLEM the status. The door equals the key SIRA for these
    // flats, so a door range can be read directly as a list of keys.
    const char* flat = "INSERT INTO KART (SIRA, CARIKODU, UYENO, ADI, SOYADI, GRUBU, OZEL_KODU3, UNVANI, ISLEM) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    fx_->exec(flat, {1, 1, "A1", "Ali", "Demir", "A", "G1", "Mert Yılmaz", "NORMAL"});
    // Without a member number the door prints alone, "2", where Ali's prints as "1 / A1".
    fx_->exec(flat, {2, 2, QVariant(), "Ayşe", "Kaya", "B", "G2", "Mert Yılmaz", "NORMAL"});
    fx_->exec(flat, {3, 3, QVariant(), "Can", "Öz", "A", "G1", "Selin Ak", "AYRILDI"});
    // Has neither ledger lines nor a balance row: it appears in kinds 15, 16 and 22, which list
    // flats as such, and is expected to be missing from the kinds 1, 2, 3 and 10.
    fx_->exec(flat, {4, 4, QVariant(), "Deniz", "Er", "B", "G2", "Selin Ak", "NORMAL"});
    fx_->exec(flat, {5, 5, QVariant(), "Ece", "Su", "A", "G2", "Selin Ak", "NORMAL"});
    fx_->exec(flat, {6, 6, QVariant(), "Fatma", "Ay", "B", "G1", "Mert Yılmaz", "NORMAL"});
    fx_->exec(flat, {7, 7, QVariant(), "Gül", "Tan", "A", "G1", "Selin Ak", "NORMAL"});

    // Ledger lines as the engine writes them: only the line's own amount,
    // KALAN from an earlier run (999).
    int key = 0;
    // Writes one ledger line and numbers it, so the order of the calls below is the order of
    // SIRAKOD, from 1 to 16. Month name and month number come from the same argument, and callers
    // must keep it in step with the date.
    auto line = [&](int flatKey, QDate date, const char* lineKind, int month, const QVariant& debt,
                    const QVariant& paid, const QVariant& interest, const char* code, const char* name) {
      fx_->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, AY, MAY, BORC, ODENEN, "
                "FAIZ, KALAN, ODEMETURU, ODEMEAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 999, ?, ?)",
                {++key, flatKey, QDate(2024, 4, 30), date, lineKind, rtl::monthName(month), month, debt, paid,
                 interest, code, name});
    };
    // An invalid QVariant is bound as NULL: this is the empty amount that a report has to turn
    // into zero before it adds up.
    const QVariant e;
    const char* debt = "Borç";
    const char* paid = "Ödenen";
    line(1, QDate(2024, 2, 10), debt, 2, 100.0, e, e, "1", "Aidat");
    line(1, QDate(2024, 3, 5), debt, 3, 100.0, e, e, "1", "Aidat");
    line(1, QDate(2024, 3, 20), paid, 3, e, 150.0, e, "1", "Aidat");
    line(1, QDate(2024, 4, 5), debt, 4, 100.0, e, e, "1", "Aidat");
    line(1, QDate(2024, 4, 30), "Gecikme Faizi", 4, e, e, 1.5, "25", "Gecikme Faizi");
    // The same month as the next two lines but a year earlier. Kinds 3 and 16 add January over the
    // years: 100 + 50 - 30 = 120.
    line(2, QDate(2023, 1, 15), debt, 1, 100.0, e, e, "1", "Aidat");
    line(2, QDate(2024, 1, 15), debt, 1, 50.0, e, e, "2", "Yakıt");
    line(2, QDate(2024, 1, 20), paid, 1, e, 30.0, e, "2", "Yakıt");
    line(3, QDate(2024, 3, 10), debt, 3, 100.0, e, e, "1", "Aidat");
    // Paying 99.99 and then 0.01 leaves a tiny remainder instead of zero in binary arithmetic, so
    // a state read from the raw balance would call this flat a debtor.
    line(3, QDate(2024, 3, 11), paid, 3, e, 99.99, e, "1", "Aidat");
    line(3, QDate(2024, 3, 12), paid, 3, e, 0.01, e, "1", "Aidat");
    line(5, QDate(2024, 1, 10), debt, 1, 100.0, e, e, "1", "Aidat");
    // Leaves 2.01, the smallest amount above the limit of 2 in kind 10; this flat must be listed.
    line(5, QDate(2024, 1, 15), paid, 1, e, 97.99, e, "1", "Aidat");
    line(6, QDate(2024, 1, 10), debt, 1, 100.0, e, e, "1", "Aidat");
    // Leaves exactly 2.00, which is not more than 2, so kind 10 must leave this flat out.
    line(6, QDate(2024, 1, 15), paid, 1, e, 98.0, e, "1", "Aidat");
    line(7, QDate(2024, 1, 10), debt, 1, 500.0, e, e, "1", "Aidat");
    const char* balance = "INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM) VALUES (?, ?, ?, ?, ?, ?)";
    fx_->exec(balance, {1, 1, 300.0, 150.0, 1.5, 151.5});
    fx_->exec(balance, {2, 2, 150.0, 30.0, 0.0, 120.0});
    fx_->exec(balance, {3, 3, 100.0, 100.0, 0.0, 0.0});
    // From here on the row's own key and the flat differ: row 4 belongs to flat 5. Matching a
    // balance by SIRA instead of KARTID would give it to the wrong flat.
    fx_->exec(balance, {4, 5, 100.0, 97.99, 0.0, 2.01});
    fx_->exec(balance, {5, 6, 100.0, 98.0, 0.0, 2.0});
    const char* payment = "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, MAKBUZNO, TUTAR, PARABIRIMI, DEKONTNO, "
                          "ODEMETURU) VALUES (?, ?, ?, ?, ?, 'TL', ?, ?)";
    fx_->exec(payment, {1, 1, QDate(2024, 3, 20), 11, 150.0, "Nakit", "1"});
    fx_->exec(payment, {2, 2, QDate(2024, 1, 20), 7, 30.0, "Banka", "2"});
    // Kind "9" has no definition in TURTANIM. The payment must still be listed, with "9-" and no
    // name.
    fx_->exec(payment, {3, 5, QDate(2024, 1, 15), 8, 97.99, "Nakit", "9"});
    fx_->exec(payment, {4, 0, QDate(2024, 1, 18), 9, 500.0, "Nakit", "1"});  // the site's own
    fx_->exec(payment, {5, 3, QDate(2024, 3, 11), 12, 99.99, "Çek", "1"});
    // Another desktop's work rows, which no run of this one takes.
    fx_->exec("INSERT INTO TAHAKKUKAY (KARTID, CARIKODU, ADSOYAD, OCAK, OTURUM) VALUES (1, 1, 'Başka Masa', 5, "
              "'other:TAHAKKUKAY')");
    fx_->exec("INSERT INTO AYLIKBAKIYE (SIRA, CARIKODU, ADSOYAD, GDONEM, OTURUM) VALUES (1, 1, 'Başka Masa', 5, "
              "'other:AYLIKBAKIYE')");
    // Saves the rows so that the second connection of committed() can see them, and keeps the
    // transaction open for the statements that follow.
    dm->Tr1.commitRetaining();
  }
  // Each case meets the ledger as the engine leaves it: the amounts a line
  // does not carry empty.
  void init() {
    // A column name cannot be bound, so it is put into the text from this fixed list. Setting
    // zeros to NULL undoes what the previous report run did to the ledger.
    for (const char* column : {"BORC", "ODENEN", "FAIZ"})
      fx_->exec(QStringLiteral("UPDATE TAHAKKUK SET %1 = NULL WHERE %1 = 0").arg(QLatin1String(column)));
    dm->Tr1.commitRetaining();
    // All sixteen lines count, as each lacks two of its amounts. A different number means that an
    // earlier test left the ledger changed.
    QCOMPARE(emptyAmounts(), 16);
    // Messages and the count of modal dialogs add up over the run; starting from nothing lets a
    // test compare them with exact numbers.
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() {
    QLocale::setDefault(QLocale());
    // script_ points into the fixture and must not be used after this.
    fx_.reset();
  }

  void openingState() {
    dm->ReportKind = 1;
    Tfrmraportahakkuk s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Tahakkuk Raporu"));
    QCOMPARE(s.pages()->tabText(0), QStringLiteral("Sorgu Ekranı"));
    QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Daire No'ya Göre Sırala"));
    QCOMPARE(s.sortBox()->itemText(1), QStringLiteral("Bloğuna Göre Sırala"));
    QCOMPARE(s.statusBox()->currentText(), QString());
    QCOMPARE(s.statusBox()->itemText(2), QStringLiteral("Ayrıldı"));
    // findText() gives -1 when the code is missing and 0 for the first entry, so this also
    // requires that another entry comes before it.
    QVERIFY(s.kindBox()->findText("25") > 0);
    QCOMPARE(s.kindBox()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ödeme Adı"));
    // G2 was defined second, and index 2 means one more entry stands before G1.
    QCOMPARE(s.groupBox()->findText("G2"), 2);
    QCOMPARE(s.blockBox()->findText("B"), 2);
    // Kinds other than 12 and 22 open without dates.
    QCOMPARE(s.dateFromEdit()->text(), QString());
    QCOMPARE(s.dateToEdit()->text(), QString());
  }

  // Kinds 12 and 22 open on the month of today, whatever the locale.
  void openingPeriod_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("12 in December") << 12 << QDate(2024, 12, 15) << "01.12.2024" << "31.12.2024";
    // The last day has to come from the calendar: 29 in February 2024, where a fixed 28 or 30
    // would fail.
    QTest::newRow("22 in a leap February") << 22 << QDate(2024, 2, 10) << "01.02.2024" << "29.02.2024";
    QTest::newRow("22 on a month's last day") << 22 << QDate(2023, 4, 30) << "01.04.2023" << "30.04.2023";
    QTest::newRow("10 keeps them empty") << 10 << QDate(2024, 12, 15) << "" << "";
  }
  void openingPeriod() {
    QFETCH(int, kind);
    QFETCH(QDate, today);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // One minute before midnight, so a date taken with the time rounded up or shifted forward
    // would land on the next day, and for 30.04.2023 in the next month.
    script_->setNow(QDateTime(today, QTime(23, 59)));
    dm->ReportKind = kind;
    Tfrmraportahakkuk s;
    s.show();
    // The set time is taken back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and would carry the date into the next tests.
    script_->setNow({});
    QCOMPARE(s.dateFromEdit()->text(), from);
    QCOMPARE(s.dateToEdit()->text(), to);
    // An empty field must give an empty QVariant rather than some default date. The parsed value
    // can be dereferenced here because the non-empty texts in the data are valid dates.
    QCOMPARE(s.filter().dateFrom, from.isEmpty() ? QVariant() : QVariant(*rtl::parseDate(from)));
  }

  // Every kind's printout, after which no ledger amount is empty.
  void printouts_data() {
    QTest::addColumn<int>("index");
    const auto cases = printCases();
    // Only the index goes into the test data; printouts() builds the list again and picks its
    // case, so a PrintCase need not be known to Qt's meta types.
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[size_t(i)].name) << i;
  }
  void printouts() {
    QFETCH(int, index);
    const PrintCase c = printCases()[size_t(index)];
    Tfrmraportahakkuk* s = nullptr;
    const std::optional<report::Document> doc = takeReport(c.kind, c.fill, &s);
    // Taken over before the first check: QVERIFY returns from the function on failure, and the
    // screen would otherwise be left behind.
    std::unique_ptr<Tfrmraportahakkuk> owned(s);
    QVERIFY(doc.has_value());
    QVERIFY(!s->isVisible());
    QCOMPARE(s->result(), int(QDialog::Accepted));
    // The run has filled the empty amounts with zeros, in the whole ledger and not just for the
    // flats printed.
    QCOMPARE(emptyAmounts(), 0);
    const QStringList rows = printedRows(*doc);
    QStringList expected{"Güneş Sitesi"};
    expected << c.rows;
    // The row that could not be found in its place, or an empty string when the expected rows all
    // occur in order.
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    // Two texts are forbidden in each case: the old title from the site's own file and the name on
    // the other desktop's work rows.
    for (const QString& a : c.absent + QStringList{"Eski Başlık", "Başka Masa"})
      QVERIFY2(!all.contains(a), qPrintable(a + " printed in:\n" + all));
    // Comparing texts alone would not show a cell that is cut off on paper, so the width of the
    // texts is checked against their boxes too.
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  // The state of a balance is read from the amount rounded to the cent, so
  // what prints as 0,00 is "Borcu Yok" (kind 22) and what prints as 1,00 is
  // not more than 1 (kind 10).
  void stateToTheCent_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantList>("amounts");  // 22: GDONEM BORC ODENEN FAIZ; 10: TUTAR
    QTest::addColumn<QString>("state");
    // The balance is GDONEM + BORC - ODENEN + FAIZ. Here that is a remainder far below a cent,
    // which rounds to 0,00 and must not read as a debt.
    QTest::newRow("22: 100 - 99.99 - 0.01") << 22 << QVariantList{100 - 99.99, 0.0, 0.01, 0.0} << "Borcu Yok";
    QTest::newRow("22: nothing") << 22 << QVariantList{0.0, 0.0, 0.0, 0.0} << "Borcu Yok";
    QTest::newRow("22: a cent owed") << 22 << QVariantList{0.0, 0.01, 0.0, 0.0} << "Borçlu";
    QTest::newRow("22: a cent paid over") << 22 << QVariantList{0.0, 0.0, 0.01, 0.0} << "Alacaklı";
    // -5.00 + 5.01 leaves one cent owed, so both the amount brought forward and the interest must
    // enter the state.
    QTest::newRow("22: brought forward and interest") << 22 << QVariantList{-5.0, 0.0, 0.0, 5.01} << "Borçlu";
    // Rounds to 1,00, which is not more than 1, so the state is "Alacaklı"; the next row, at 1.01,
    // is the first cent above the limit.
    QTest::newRow("10: a hair over 1") << 10 << QVariantList{1.000000001} << "Alacaklı";
    QTest::newRow("10: 1.01") << 10 << QVariantList{1.01} << "Borçlu";
  }
  void stateToTheCent() {
    QFETCH(int, kind);
    QFETCH(QVariantList, amounts);
    QFETCH(QString, state);
    const QStringList columns = kind == 22 ? QStringList{"GDONEM", "BORC", "ODENEN", "FAIZ"} : QStringList{"TUTAR"};
    // Only the columns the state is worked out from are supplied, and the report is rendered from
    // them directly, without screen, ledger or database.
    report::RowSet rows(columns);
    rows.addRow(amounts);
    report::ReportData data;
    data.setRows(accrualreports::kRows, rows);
    const report::Document doc = report::render(*accrualreports::definition(kind), data);
    const QStringList printed = printedRows(doc);
    const QStringList states{"Borçlu", "Alacaklı", "Borcu Yok"};
    QStringList found;
    for (const QString& row : printed)
      for (const QString& cell : row.split(" | "))
        if (states.contains(cell)) found << cell;
    // Whole cells are compared, so headings such as "Borç" do not count. Exactly one state must be
    // printed in the document.
    QCOMPARE(found, QStringList{state});
  }

  // Only the flats' payments of the period, also with the site's own card
  // in the register; a kind defined twice prints once, a missing one with
  // its code alone.
  void payersAreFlats() {
    // Without this card the site's payment of 500 could drop out merely because KARTID 0 matches
    // no flat. With it the match exists, and the report has to exclude the site itself.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, ISLEM) VALUES (0, 0, 'Site', 'Hesabı', 'A', "
              "'NORMAL')");
    const std::optional<report::Document> doc =
        takeReport(12, [](Tfrmraportahakkuk& s) { period(s, "01.01.2024", "31.01.2024"); });
    // Removed before the first check, since a failing one returns early and would leave an eighth
    // card for the tests after it.
    fx_->exec("DELETE FROM KART WHERE SIRA = 0");
    QVERIFY(doc.has_value());
    const QStringList rows = printedRows(*doc);
    // 97,99 + 30,00 = 127,99; with the site's own 500,00 of 18.01 the total would be 627,99.
    const QString missing = missingInOrder(
        rows, {"ÖDEYEN DAİRELERİN LİSTESİ", "01.01.2024 - 31.01.2024",
               "Ödeme Tarihi | Makbuz No | Daire No | Adı Soyadı | Blok | Grup | Ödeme Türü | Tutar | Para Birimi | "
               "Ödeme Tipi",
               "15.01.2024 | 8 | 5 | Ece Su | A | G2 | 9- | 97,99 | TL | Nakit",
               "20.01.2024 | 7 | 2 | Ayşe Kaya | B | G2 | 2-Yakıt | 30,00 | TL | Banka", "Genel Toplam : | 127,99"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("Site Hesabı") && !all.contains("500,00") && !all.contains("İkinci"), qPrintable(all));
  }

  // The running balance is rewritten for every flat, whatever the filter;
  // the printout holds the filtered flat only.
  void statementRewritesEveryFlat() {
    // Overwrites balances left by earlier runs, so the figures checked below can only come from
    // this one.
    fx_->exec("UPDATE TAHAKKUK SET KALAN = 999");
    dm->Tr1.commitRetaining();
    const std::optional<report::Document> doc = takeReport(1, [](Tfrmraportahakkuk& s) { doors(s, "1", "1"); });
    QVERIFY(doc.has_value());
    // Debts and interest add, payments subtract: 100, +100 = 200, -150 = 50, +100 = 150, +1.5 =
    // 151.5.
    QCOMPARE(kalanOf(1), QStringLiteral("100,200,50,150,151.5"));
    QCOMPARE(kalanOf(2), QStringLiteral("100,150,120"));
    QCOMPARE(kalanOf(3), QStringLiteral("100,0.01,0"));
    QCOMPARE(kalanOf(7), QStringLiteral("500"));
    // Durable: another desktop reads the balances.
    QCOMPARE(committed("SELECT KALAN FROM TAHAKKUK WHERE SIRAKOD = 16").toDouble(), 500.0);
    const QString all = printedRows(*doc).join('\n');
    QVERIFY2(all.contains("Ali Demir") && !all.contains("Ayşe Kaya"), qPrintable(all));
  }

  // The work tables: this desktop's rows rebuilt with the sums, another's
  // kept; CurrentFlatId on the last flat visited.
  void workTables() {
    // No flat has this key, so the value shows whether the run has set it.
    dm->CurrentFlatId = "99";
    QVERIFY(takeReport(16, [](Tfrmraportahakkuk&) {}).has_value());
    QCOMPARE(dm->CurrentFlatId, QStringLiteral("7"));
    // The owner's name marks this desktop's rows in OTURUM. It is asked for per table, so kind 22
    // below needs its own.
    const QString mine = QStringLiteral("OTURUM = '%1'").arg(dm->settings().stagingOwner("TAHAKKUKAY"));
    QCOMPARE(committedCount("TAHAKKUKAY", mine), 7);
    // January of 2023 and 2024 together: 100 + 50 - 30.
    QCOMPARE(committed("SELECT OCAK FROM TAHAKKUKAY WHERE KARTID = 2 AND " + mine).toDouble(), 120.0);
    QCOMPARE(committed("SELECT ADSOYAD FROM TAHAKKUKAY WHERE KARTID = 1 AND " + mine).toString(),
             QStringLiteral("Ali Demir"));
    QCOMPARE(committedCount("TAHAKKUKAY", "OTURUM = 'other:TAHAKKUKAY'"), 1);

    QVERIFY(takeReport(22, [](Tfrmraportahakkuk& s) { period(s, "01.03.2024", "31.03.2024"); }).has_value());
    const QString mine22 = QStringLiteral("OTURUM = '%1'").arg(dm->settings().stagingOwner("AYLIKBAKIYE"));
    QCOMPARE(committedCount("AYLIKBAKIYE", mine22), 7);
    // KALAN in the work table holds the movement of the period alone, 100 - 150 = -50. The amount
    // brought forward stays apart in GDONEM; the printout adds the two and shows 50,00.
    QCOMPARE(committed("SELECT KALAN FROM AYLIKBAKIYE WHERE CARIKODU = 1 AND " + mine22).toDouble(), -50.0);
    QCOMPARE(committed("SELECT GDONEM FROM AYLIKBAKIYE WHERE CARIKODU = 1 AND " + mine22).toDouble(), 100.0);
    QCOMPARE(committedCount("AYLIKBAKIYE", "OTURUM = 'other:AYLIKBAKIYE'"), 1);
  }

  // `filter` is an index into the list of fills in lastFlatVisited(), so the two must be changed
  // together. By block the order is 1,3,5,7,2,4,6, which makes 6 the last flat. When no flat
  // matches, the earlier "99" must remain.
  void lastFlatVisited_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("flat");
    QTest::newRow("16 by door") << 16 << 0 << "7";
    QTest::newRow("16 by block") << 16 << 1 << "6";
    QTest::newRow("16, one block") << 16 << 2 << "5";
    QTest::newRow("16, no flat") << 16 << 3 << "99";
    QTest::newRow("22 by door") << 22 << 0 << "7";
    QTest::newRow("22 by block") << 22 << 1 << "6";
    QTest::newRow("22, no flat") << 22 << 3 << "99";
  }
  void lastFlatVisited() {
    QFETCH(int, kind);
    QFETCH(int, filter);
    QFETCH(QString, flat);
    dm->CurrentFlatId = "99";
    const std::vector<Fill> fills{[](Tfrmraportahakkuk&) {}, byBlock,
                                  [](Tfrmraportahakkuk& s) {
                                    // Block A within doors 1 to 6 leaves 1, 3 and 5. The last flat
                                    // visited is then 5, neither the last of the block nor the
                                    // last of the register.
                                    s.blockBox()->setEditText("A");
                                    doors(s, "1", "6");
                                  },
                                  [](Tfrmraportahakkuk& s) { doors(s, "90", "99"); }};
    QVERIFY(takeReport(kind, [&](Tfrmraportahakkuk& s) {
              // The dates come first because kind 22 refuses to run without a start date, and then
              // no preview would be shown.
              period(s, "01.03.2024", "31.03.2024");
              fills[size_t(filter)](s);
            }).has_value());
    QCOMPARE(dm->CurrentFlatId, flat);
  }

  void filters_data() {
    QTest::addColumn<int>("index");
    const auto cases = filterCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[size_t(i)].name) << i;
  }
  void filters() {
    QFETCH(int, index);
    const FilterCase c = filterCases()[size_t(index)];
    dm->ReportKind = c.kind;
    Tfrmraportahakkuk s;
    s.show();
    // Kind 12 opens on the current month, which would hide the payments of 2024. The dates are
    // cleared before the case fills in its own.
    period(s, "", "");
    c.fill(s);
    const std::optional<accrualreports::Query> q = accrualreports::buildQuery(c.kind, s.filter());
    QVERIFY(q.has_value());
    // Typed text must reach the database as a parameter and never as part of the statement, so
    // neither the owner's name nor the typed quote may be found in it.
    QVERIFY2(!q->sql.contains("Selin") && !q->sql.contains("'1'='1"), qPrintable(q->sql));
    QCOMPARE(keysOf(queryRows(*dm, q->sql, q->params), c.kind == 12 ? "SIRA" : "FLAT"), c.keys);
  }

  // Kind 22 needs its start date: the message, nothing changed (not even
  // the empty amounts), no preview, the screen still open.
  void periodNeedsStartDate() {
    // Earlier tests may have left their work rows in the table, so the test compares with what it
    // finds here instead of a fixed number.
    const int before = committedCount("AYLIKBAKIYE");
    const double brought = committed("SELECT SUM(GDONEM) FROM AYLIKBAKIYE").toDouble();
    dm->ReportKind = 22;
    Tfrmraportahakkuk s;
    s.show();
    period(s, "", "31.03.2024");
    s.reportButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{QStringLiteral("Lütfen Başlangıç Tarihini Giriniz.")});
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    // Still the count from init(): the start date is checked before the ledger is prepared. In the
    // other order the zeros would already be written.
    QCOMPARE(emptyAmounts(), 16);
    QCOMPARE(committedCount("AYLIKBAKIYE"), before);
    QCOMPARE(committed("SELECT SUM(GDONEM) FROM AYLIKBAKIYE").toDouble(), brought);
  }

  // A kind without a report prepares the ledger and closes without a preview.
  void otherKindCloses() {
    // Kind 5 has no printout, yet the click runs through the same preparation, so the amounts are
    // filled although nothing is shown.
    const std::optional<report::Document> doc = takeReport(5, [](Tfrmraportahakkuk&) {});
    QVERIFY(!doc.has_value());
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(emptyAmounts(), 0);
    QVERIFY(!accrualreports::printsKind(5) && accrualreports::printsKind(22));
  }

  // A database error keeps the screen open with the engine's message.
  void databaseErrorKeepsOpen() {
    dm->ReportKind = 16;
    Tfrmraportahakkuk s;
    s.show();
    // Kind 16 writes its month sums to this table, so the run must fail. Nothing creates the table
    // again: tests that need it have to stand above this one.
    fx_->exec("DROP TABLE TAHAKKUKAY");
    dm->Tr1.commitRetaining();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    // Exactly one message, of kind Error: the failure is reported once and the screen does not
    // close as if the report had been printed.
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
  }
};

QTEST_MAIN(TestAccrualReports)
#include "test_accrual_reports.moc"
