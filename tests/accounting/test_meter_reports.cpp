// The meter printouts: the notices of a flat's readings ("Sayac Makbuz Bas")
// and the reading lists ("Sayaç Listesi"), on a site working in its own
// file: the filters and orders as the rows they choose, every kind as the
// pages it renders (amounts with and without the site's surcharge, kinds
// named by their code), the meter-kind look-up, the flat picker, and how
// "Rapor Al" ends.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "accounting/Unsayacsorgu.h"
#include "accounting/Untraporsayac.h"
#include "accounting/meter_reports.h"
#include "core/site_selection.h"
#include "flat_picker_script.h"
#include "platform/report/preview.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/lookupdialog.h"
#include "printed_rows.h"
#include "site_fixture.h"

using namespace meterreports;

namespace {

// A case drives the screen's own widgets and not a filter struct, so the tests also cover how
// filter() reads those widgets. When ordered is false the found keys are sorted first, so keys
// must then be written in ascending order.
template <typename Screen>
struct QueryCase {
  const char* name;
  std::function<void(Screen&)> fill;
  QString keys;  // SIRAKOD of the rows
  bool ordered;  // in this order; else as a set
};

// QVERIFY2 returns only from this helper, not from the test that called it. A text missing from
// the box therefore marks the test failed and leaves the earlier choice in place, and the caller
// runs on with it.
void choose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  QVERIFY2(i >= 0, qPrintable(text));
  box->setCurrentIndex(i);
}

// Readings (SIRAKOD: flat, date, kind code, previous -> last at price):
//  1: flat 1 (door 12, G1, block B)  31.01.2024  "2"   100 -> 110 at 10
//  2: flat 1                          29.02.2024  "1"    50 ->  70 at 2,5
//  3: flat 2 (door 11, G2, block A)  15.01.2024  "2"     0 ->   4 at 10
//  4: flat 3 (door 13, G1, block A, left the site)  20.01.2024  "2"  0 -> 1 at 10
//  5: flat 2                          10.03.2024  "99" (no such kind)  1 -> 2 at 1
// Kind "2" is key 1 ("Su Sayacı"), kind "1" is key 2 ("Elektrik Sayacı"), so
// a join by key would swap their names.
const std::vector<QueryCase<Tfrmraporsayacbas>>& noticeCases() {
  using S = Tfrmraporsayacbas;
  // The screen opens with both flat ends on flat 1, as init() sets it, so a case about other flats
  // first puts the "from" box on its empty entry, index 0; a pair with one end empty sets no
  // condition. The range case runs over keys 1 to 3, not doors 12 to 13: flat 2 with door 11 is
  // inside, while flat 3 drops out because it left the site.
  static const std::vector<QueryCase<S>> cases{
      {"opening: the flat's readings", [](S&) {}, "1,2", false},
      {"flats by key, from door 12 to door 13: only flats in use",
       [](S& s) { ReportScreen::chooseKey(s.flatToBox(), 3); }, "1,2,3,5", false},
      {"one flat end only: no condition", [](S& s) { s.flatToBox()->setCurrentIndex(0); }, "1,2,3,5", false},
      {"dates",
       [](S& s) {
         s.flatFromBox()->setCurrentIndex(0);
         s.dateFromEdit()->setText("01.01.2024");
         s.dateToEdit()->setText("31.01.2024");
       },
       "1,3", false},
      {"kind by code", [](S& s) { s.flatFromBox()->setCurrentIndex(0); s.kindEdit()->setText("2"); }, "1,3", false},
      {"group", [](S& s) { s.flatFromBox()->setCurrentIndex(0); s.groupBox()->setCurrentText("G2"); }, "3,5", false},
      {"first names between",
       [](S& s) {
         s.flatFromBox()->setCurrentIndex(0);
         s.firstNameFromBox()->setCurrentText("Ayşe");
         s.firstNameToBox()->setCurrentText("Can");
       },
       "1,2", false},
      {"last names between",
       [](S& s) {
         s.flatFromBox()->setCurrentIndex(0);
         s.lastNameFromBox()->setCurrentText("Aksoy");
         s.lastNameToBox()->setCurrentText("Kaya");
       },
       "1,2,3,5", false},
      {"bank numbers narrow nothing",
       [](S& s) {
         s.bankFromBox()->setCurrentText("B1");
         s.bankToBox()->setCurrentText("B1");
       },
       "1,2", false},
      {"by date",
       [](S& s) {
         s.flatFromBox()->setCurrentIndex(0);
         choose(s.sortBox(), "İşlem Tarihine Göre Srala");
       },
       "3,1,2,5", true},
  };
  return cases;
}

const std::vector<QueryCase<Tfrmraporsayac>>& listCases() {
  using S = Tfrmraporsayac;
  // Unlike the notices, the lists keep the flat that left, so reading 4 appears. Every case
  // compares the order as well: the January case gives 3,1,4 although reading 4 (20.01) is older
  // than reading 1 (31.01), because the door comes before the date. The pattern "_" admits the
  // one-character codes "1" and "2" and loses reading 5 under "99".
  static const std::vector<QueryCase<S>> cases{
      {"opening: every flat by door and date", [](S&) {}, "3,5,1,2,4", true},
      {"door", [](S& s) { s.doorEdit()->setText("12"); }, "1,2", true},
      {"door: no wildcard added", [](S& s) { s.doorEdit()->setText("1"); }, "", true},
      {"first name, flat that left", [](S& s) { s.firstNameEdit()->setText("Can"); }, "4", true},
      {"last name", [](S& s) { s.lastNameEdit()->setText("Kaya"); }, "3,5", true},
      {"dates",
       [](S& s) {
         s.dateFromEdit()->setText("01.01.2024");
         s.dateToEdit()->setText("31.01.2024");
       },
       "3,1,4", true},
      {"one date only: no condition", [](S& s) { s.dateToEdit()->setText("31.01.2024"); }, "3,5,1,2,4", true},
      {"group", [](S& s) { s.groupBox()->setCurrentText("G1"); }, "1,2,4", true},
      {"kind by code", [](S& s) { s.kindEdit()->setText("2"); }, "3,1,4", true},
      {"kind pattern as typed", [](S& s) { s.kindEdit()->setText("_"); }, "3,1,2,4", true},
      {"block", [](S& s) { s.blockBox()->setCurrentText("A"); }, "3,5,4", true},
      {"by date", [](S& s) { choose(s.sortBox(), "İşlem Tarihine Göre Srala"); }, "3,4,1,2,5", true},
  };
  return cases;
}

// Joins the rows' keys into the form the cases use, such as "1,2,3". Keys are sorted as numbers
// when order does not matter, and no rows give an empty string, which is what the case without a
// match expects.
QString keysOf(const report::RowSet& rows, bool ordered) {
  QList<int> keys;
  for (int r = 0; r < rows.rowCount(); ++r) keys << rows.value(r, "SIRAKOD").toInt();
  if (!ordered) std::sort(keys.begin(), keys.end());
  QStringList out;
  for (int k : keys) out << QString::number(k);
  return out.join(',');
}

}  // namespace

// Shares one site among all tests: initTestCase() builds it, init() resets the script and the
// module's opening values before each test or data row, and the tests then read through the
// screens or the query builders. A test that changed rows would alter the expected keys and totals
// of the others.
class TestMeterReports : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  // QVariantMap gives keys() and values() in the same key order, so the columns line up with the
  // bound values whatever order the caller wrote them in. Only values are bound; table and column
  // names go into the text as they are and so must be literals from the tests.
  void insert(const QString& table, const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // Derives the other dates from the reading date: the period starts one month earlier and the
  // last payment day is 15 days later. For 31.01.2024 that gives 31.12.2023 and 15.02.2024, the
  // dates the Turkish notice must print. KOOPID takes the current SiteCode, so the site has to be
  // selected before readings are added.
  void reading(int key, int flat, QDate date, const QString& kind, double previous, double last, double price,
               const QString& note = {}) {
    insert("SAYAC", {{"SIRAKOD", key}, {"KARTID", flat}, {"TARIH", date}, {"SUTURU", kind}, {"ILKSAYAC", previous},
                     {"SONSAYAC", last}, {"FIYAT", price}, {"ILKTARIH", date.addMonths(-1)}, {"SONTARIH", date},
                     {"SSONTARIH", date.addDays(15)}, {"ACIKLAMA", note}, {"KOOPID", fx_->module->SiteCode}});
  }
  // "Rapor Al" on a screen; the preview's document when one was shown.
  std::optional<report::Document> takeReport(ReportScreen& s) {
    // The answer to the preview is registered before the click, because the click does not come
    // back until the modal dialog has been answered. The document is copied out while the dialog
    // exists; the result stays empty when no preview appeared, and another kind of dialog is
    // accepted without giving a document.
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    return shown;
  }
  // Picks `key` in the next look-up, checking what it offers.
  void pickKindNext(const QString& key, int* offered) {
    // The count is taken before the pick, while the full offer is still shown. A dialog that is
    // not a look-up is rejected and leaves *offered untouched, so a caller that checks it must
    // start it at a value that cannot pass. The pointer has to stay valid until the dialog has
    // run.
    script_->onModal([key, offered](QDialog& d) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&d);
      if (!lookup) return int(QDialog::Rejected);
      *offered = lookup->shownCount();
      lookup->selectKey(key);
      lookup->pick();
      return d.result();
    });
  }

 private slots:
  // One site for every case: the cases only read its file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Kuzey Sitesi"));
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1,
                    "UPDATE KOOPERATIF SET ADI_SOYADI = ?, ADRESI = ?, TEL = ?, INDIRIM = ? WHERE BLGLKODU = ?",
                    {"Ali Yönetici", "Gül Cad. No 5 Ankara", "0312 555", 10.0, double(code)});
    fx_->module->Tr1.commitRetaining();
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // Guards the statements below: if the site still worked in the master file, deleting from
    // KOOPERATIF would remove the very row the printouts take their title and surcharge from.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own file holds a site row of other values: printing it
    // would show another title and a surcharge of 50.
    fx_->exec("DELETE FROM KOOPERATIF");
    fx_->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, INDIRIM) VALUES (?, 'Dosyadaki Başlık', "
              "'Başka Yönetici', 50)",
              {double(code)});
    for (const char* table : {"TURTANIM", "KART", "SAYAC", "GRUPTANIM", "KURAGRUPTANIM", "BANKA"})
      fx_->exec(QStringLiteral("DELETE FROM %1").arg(table));
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'G1')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'G2')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, 'B1', 'Ziraat')");
    // A code defined twice prints with its lowest key; a kind of another class is not offered.
    insert("TURTANIM", {{"SIRA", 9}, {"TURAD", "2"}, {"ACIKLAMA", "Eski Su"}, {"TIPI", "Sayaç"}});
    // Key 9 was inserted before key 1 under the same code, so taking the first row stored would
    // print "Eski Su". Only choosing the lowest key yields "Su Sayacı".
    insert("TURTANIM", {{"SIRA", 1}, {"TURAD", "2"}, {"ACIKLAMA", "Su Sayacı"}, {"TIPI", "Sayaç"}});
    insert("TURTANIM", {{"SIRA", 2}, {"TURAD", "1"}, {"ACIKLAMA", "Elektrik Sayacı"}, {"TIPI", "Sayaç"}});
    insert("TURTANIM", {{"SIRA", 3}, {"TURAD", "7"}, {"ACIKLAMA", "Aidat"}, {"TIPI", "Gelir"}});
    // Keys and doors run in different orders (key 1 is door 12, key 2 is door 11), which lets a
    // test tell a range or order by key from one by door.
    insert("KART", {{"SIRA", 1}, {"CARIKODU", 12}, {"ADI", "Ayşe"}, {"SOYADI", "Demir"}, {"GRUBU", "B"},
                    {"OZEL_KODU3", "G1"}, {"ISLEM", "NORMAL"}});
    insert("KART", {{"SIRA", 2}, {"CARIKODU", 11}, {"ADI", "Mehmet"}, {"SOYADI", "Kaya"}, {"GRUBU", "A"},
                    {"OZEL_KODU3", "G2"}, {"ISLEM", "NORMAL"}});
    insert("KART", {{"SIRA", 3}, {"CARIKODU", 13}, {"ADI", "Can"}, {"SOYADI", "Aksoy"}, {"GRUBU", "A"},
                    {"OZEL_KODU3", "G1"}, {"ISLEM", "AYRILDI"}});
    reading(1, 1, QDate(2024, 1, 31), "2", 100, 110, 10, "Ocak okuması");
    reading(2, 1, QDate(2024, 2, 29), "1", 50, 70, 2.5);
    reading(3, 2, QDate(2024, 1, 15), "2", 0, 4, 10);
    reading(4, 3, QDate(2024, 1, 20), "2", 0, 1, 10);
    reading(5, 2, QDate(2024, 3, 10), "99", 1, 2, 1);
    fx_->module->Tr1.commitRetaining();
  }
  // Qt Test runs this before each test and each data row. The counters start at zero so that a
  // test can assert on its own dialogs and messages, and the kind is restored because some tests
  // overwrite ReportKind.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
    dm->ReceiptFlatId = 1;
    dm->ReportKind = 1;
  }
  void cleanupTestCase() { fx_.reset(); }

  void noticeOpening() {
    Tfrmraporsayacbas s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Sayac Makbuz Bas"));
    QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Daire No'suna Göre Sırala"));
    // The flat lists show door numbers and hold the opener's flat by its key.
    QCOMPARE(s.flatFromBox()->itemText(1), QStringLiteral("11"));
    QCOMPARE(s.flatFromBox()->currentText(), QStringLiteral("12"));
    QCOMPARE(s.flatToBox()->currentText(), QStringLiteral("12"));
    QCOMPARE(ReportScreen::listValue(s.flatToBox()).toInt(), 1);
  }

  // The statement: the kind joined by its code, every value a parameter,
  // and the bank numbers adding nothing to it.
  void noticeStatement() {
    MeterNoticeFilter f;
    f.flatFrom = 1;
    f.flatTo = 3;
    // Quotes and an OR in the kind would match every row if pasted into the statement; bound as a
    // value it is just a text that equals no code, so running the query finds nothing.
    f.kind = "2' OR '1'='1";
    f.sortEntry = "İşlem Tarihine Göre Srala";
    const MeterQuery q = buildNoticeQuery(f);
    QVERIFY2(q.sql.contains("WHERE GK.TURAD = S.SUTURU"), qPrintable(q.sql));
    // Conditions and parameters are built in the same order: two marks for the flat range, then
    // one for the kind. Marks are bound by position, so a new condition must add its values at the
    // same point as its text.
    QVERIFY2(q.sql.endsWith(" WHERE K.ISLEM = 'NORMAL' AND K.SIRA BETWEEN ? AND ? AND G.TURAD LIKE ? ORDER BY S.TARIH"),
             qPrintable(q.sql));
    QCOMPARE(q.params, (QVariantList{1, 3, "2' OR '1'='1"}));
    QVERIFY(runQuery(*dm, q).isEmpty());
    MeterNoticeFilter banked = f;
    banked.bankFrom = "B1";
    banked.bankTo = "B9";
    QCOMPARE(buildNoticeQuery(banked).sql, q.sql);
    QCOMPARE(buildNoticeQuery(banked).params, q.params);
  }

  void noticeFilters_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(noticeCases().size()); ++i) QTest::newRow(noticeCases()[size_t(i)].name) << i;
  }
  void noticeFilters() {
    QFETCH(int, index);
    const auto& c = noticeCases()[size_t(index)];
    Tfrmraporsayacbas s;
    s.show();
    c.fill(s);
    QCOMPARE(keysOf(runQuery(*dm, buildNoticeQuery(s.filter())), c.ordered), c.keys);
  }

  void listFilters_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(listCases().size()); ++i) QTest::newRow(listCases()[size_t(i)].name) << i;
  }
  void listFilters() {
    QFETCH(int, index);
    const auto& c = listCases()[size_t(index)];
    Tfrmraporsayac s;
    s.show();
    c.fill(s);
    QCOMPARE(keysOf(runQuery(*dm, buildListQuery(s.filter(), 1)), c.ordered), c.keys);
  }

  // The list grouped per flat keeps a flat's readings together whatever the order.
  void perFlatListGoesByFlat() {
    MeterListFilter f;
    f.sortEntry = "İşlem Tarihine Göre Srala";
    // Flat 2 owns readings 3 and 5. By date they stand first and last (3,4,1,2,5), which would
    // split its group in two; kind 2 therefore puts the door first and uses the date only inside a
    // flat, giving 3,5,1,2,4.
    QCOMPARE(keysOf(runQuery(*dm, buildListQuery(f, 2)), true), QStringLiteral("3,5,1,2,4"));
    QCOMPARE(keysOf(runQuery(*dm, buildListQuery(f, 1)), true), QStringLiteral("3,4,1,2,5"));
  }

  // Every kind through "Rapor Al" (notices of flat 1 in date order, lists of every flat).
  void kinds_data() {
    QTest::addColumn<bool>("notice");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");  // rows that must appear, in this order
    // Flat 1 has two readings, hence two pages. The second one is 70 - 50 = 20 units at 2,50,
    // which is 50,00 and becomes 55,00 with the site's 10 percent on top.
    QTest::newRow("notice 1 Turkish")
        << true << 1 << 2
        << QStringList{"Kuzey Sitesi", "Ali Yönetici", "Gül Cad. No 5 Ankara", "Tel : 0312 555",
                       "15.02.2024 Tarihine Kadar Ödeyiniz.", "12 NO'LU DAİRE Ayşe Demir SAYAC BİLDİRİMİ",
                       "Okuma | Fark | Fiyat | Okuma Tarihleri", "Ödeme Türü | Tutarı TL",
                       "Önceki | Son | m3/TL | Önceki | Son",
                       "Su Sayacı | 100 | 110 | 10 | 10,00 | 110,00 | 31.12.2023 | 31.01.2024",
                       "Ödenecek Miktar Toplamı : | 110,00", "Ocak okuması",
                       // The second reading on a page of its own.
                       "Kuzey Sitesi", "Elektrik Sayacı | 50 | 70 | 20 | 2,50 | 55,00",
                       "Ödenecek Miktar Toplamı : | 55,00"};
    QTest::newRow("notice 2 English")
        << true << 2 << 2
        << QStringList{"Kuzey Sitesi", "Ali Yönetici", "PAYMENT DUE BY 31.01.2024",
                       "APARTMENT NO: 12  Ayşe Demir  ELECTRİC METER  İNFORMATİON",
                       "METER READİNG | TOTAL | PRİCE PER | METER READING DATE", "PAYMENT TYPE | TOTAL TL",
                       "PREVİOUS READİNG | LAST READİNG | Kw/h | Kw/TL | PREVİOUS | LAST",
                       "Su Sayacı | 100 | 110 | 10 | 10,00 | 110,00", "TOTAL DUE  : | 110,00",
                       "PAYMENT DUE BY 29.02.2024", "TOTAL DUE  : | 55,00"};
    // Units add up as 4 + 1 + 10 + 20 + 1 = 36 and amounts, each with 10 percent added, as 44,00 +
    // 1,10 + 110,00 + 55,00 + 11,00 = 221,10.
    QTest::newRow("list 1")
        << false << 1 << 1
        << QStringList{"Kuzey Sitesi", "SAYAÇ OKUMA LİSTESİ",
                       "Daire No | Adı Soyadı | Sayaç Türü | İlk Endeks | İlk Tarih | Son Endeks | Son Tarih | "
                       "Kalan | Fiyat | Tutar",
                       "11 | Mehmet Kaya | Su Sayacı | 0 | 15.12.2023 | 4 | 15.01.2024 | 4 | 10,00 | 44,00",
                       // A kind that was deleted prints with an empty name.
                       "11 | Mehmet Kaya | 1 | 10.02.2024 | 2 | 10.03.2024 | 1 | 1,00 | 1,10",
                       "12 | Ayşe Demir | Su Sayacı | 100 | 31.12.2023 | 110 | 31.01.2024 | 10 | 10,00 | 110,00",
                       "12 | Ayşe Demir | Elektrik Sayacı | 50 | 29.01.2024 | 70 | 29.02.2024 | 20 | 2,50 | 55,00",
                       "13 | Can Aksoy | Su Sayacı", "Toplam : | 36 | 221,10", "Sayfa : 1"};
    // This kind prints amounts without the surcharge and a sum for each flat: 40,00 + 1,00 = 41,00
    // for door 11 and 100,00 + 50,00 = 150,00 for door 12. The flats share a single page.
    QTest::newRow("list 2 per flat")
        << false << 2 << 1
        << QStringList{"SAYAÇ OKUMA LİSTESİ", "Daire No :  | 11 | Adı Soyadı :  | Mehmet Kaya",
                       "Su Sayacı | 0 | 15.12.2023 | 4 | 15.01.2024 | 4 | 10,00 | 40,00", "Toplam : | 5 | 41,00",
                       "Daire No :  | 12 | Adı Soyadı :  | Ayşe Demir",
                       "Su Sayacı | 100 | 31.12.2023 | 110 | 31.01.2024 | 10 | 10,00 | 100,00",
                       "Elektrik Sayacı | 50 | 29.01.2024 | 70 | 29.02.2024 | 20 | 2,50 | 50,00",
                       "Toplam : | 30 | 150,00", "Daire No :  | 13 | Adı Soyadı :  | Can Aksoy",
                       "Toplam : | 1 | 10,00"};
    QTest::newRow("list 3 English")
        << false << 3 << 1
        << QStringList{"Kuzey Sitesi", "METER READİNGS",
                       "APARTMENT NO | NAME SURNAME | PAYMENT TYPE | PREVİOUS READİNG | PREVİOUS | LAST READİNG "
                       "| LAST | TOTAL | PRİCE | TOTAL TL",
                       "12 | Ayşe Demir | Su Sayacı | 100 | 31.12.2023 | 110 | 31.01.2024 | 10 | 10,00 | 110,00",
                       "TOTAL : | 36 | 221,10", "Page : 1"};
  }
  void kinds() {
    QFETCH(bool, notice);
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);
    dm->ReportKind = kind;
    std::optional<report::Document> doc;
    if (notice) {
      Tfrmraporsayacbas s;
      s.show();
      choose(s.sortBox(), "İşlem Tarihine Göre Srala");
      doc = takeReport(s);
      QCOMPARE(s.result(), int(QDialog::Accepted));
    } else {
      Tfrmraporsayac s;
      s.show();
      doc = takeReport(s);
      QCOMPARE(s.result(), int(QDialog::Accepted));
    }
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), pages);
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Title and surcharge come from the site list, not from the site's own file.
    QVERIFY(!rows.join('\n').contains("Dosyadaki Başlık"));
    // 150,00 is what reading 1 would cost at the wrong surcharge of 50 (100,00 x 1.5). Kind 2 is
    // exempt because the per-flat list rightly prints 150,00 as the sum for door 12.
    QVERIFY(!rows.join('\n').contains("150,00") || kind == 2);
    QVERIFY(!rows.join('\n').contains("Eski Su"));
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
    QCOMPARE(script_->messages.size(), 0);
  }

  // A kind with nothing to print closes the screen without a preview.
  void kindWithoutLayoutCloses() {
    // Notices have kinds 1 and 2 and lists 1 to 3, so 3 and 4 are the first numbers past each
    // range. The screens still end as Accepted, the same as after a printout; the dialog count is
    // what tells the two apart.
    dm->ReportKind = 3;
    Tfrmraporsayacbas notices;
    notices.show();
    notices.reportButton()->click();
    dm->ReportKind = 4;
    Tfrmraporsayac list;
    list.show();
    list.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(notices.result(), int(QDialog::Accepted));
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QVERIFY(!notices.isVisible() && !list.isVisible());
  }

  void badDateIsReported() {
    Tfrmraporsayac s;
    s.show();
    s.dateFromEdit()->setText("31.02.2024");
    // Both ends are filled because one date alone sets no condition. This one is valid, so the
    // message must name the first, and the screen stays open for a correction.
    s.dateToEdit()->setText("31.03.2024");
    s.reportButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{rtl::parseDateError("31.02.2024")});
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
  }

  // A pick in "Sayaç Türü" writes the kind's code and moves to the next filter.
  void kindLookUpFillsTheCode() {
    int offered = 0;
    {
      Tfrmraporsayacbas s;
      s.show();
      s.activateWindow();
      // Focus can only be checked in an active window, so the test waits for activation before it
      // opens the look-up.
      QVERIFY(QTest::qWaitForWindowActive(&s));
      pickKindNext("1", &offered);
      s.kindEdit()->actions().first()->trigger();
      QCOMPARE(offered, 3);  // the three meter kinds, not "Aidat"
      QCOMPARE(s.kindEdit()->text(), QStringLiteral("1"));
      QVERIFY(s.groupBox()->hasFocus() || s.groupBox()->isAncestorOf(QApplication::focusWidget()));
      // It narrows the notices to that kind.
      s.flatFromBox()->setCurrentIndex(0);
      QCOMPARE(keysOf(runQuery(*dm, buildNoticeQuery(s.filter())), false), QStringLiteral("2"));
    }
    Tfrmraporsayac s;
    s.show();
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    pickKindNext("2", &offered);
    QTest::mouseDClick(s.kindEdit(), Qt::LeftButton);
    QCOMPARE(s.kindEdit()->text(), QStringLiteral("2"));
    QVERIFY(s.blockBox()->hasFocus() || s.blockBox()->isAncestorOf(QApplication::focusWidget()));
  }

  void flatSearchFillsTheList() {
    Tfrmraporsayac s;
    s.show();
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // Flat key 2 is chosen, and the door, first name and last name written back must together lead
    // to its readings 3 and 5 alone. The focus goes on to the first date, the next filter to fill.
    pickFlatNext(*script_, 2);
    s.searchButton()->click();
    QCOMPARE(s.doorEdit()->text(), QStringLiteral("11"));
    QCOMPARE(s.firstNameEdit()->text(), QStringLiteral("Mehmet"));
    QCOMPARE(s.lastNameEdit()->text(), QStringLiteral("Kaya"));
    QCOMPARE(QApplication::focusWidget(), s.dateFromEdit());
    QCOMPARE(keysOf(runQuery(*dm, buildListQuery(s.filter(), 1)), true), QStringLiteral("3,5"));
  }
};

QTEST_MAIN(TestMeterReports)
#include "test_meter_reports.moc"
