// The payment receipts: the rows the receipt screen's filters and sort
// entries choose, every receipt kind as the pages it renders (copies, logo,
// signer, amounts, the kind looked up by its code), and the screen's
// "Rapor Al" with a bad date and with a database error.
//
// The site works in its own file; its row in the master (title, manager,
// logo) is what the receipts head and sign with, while the copy of the site
// rows in the site's file carries other words a wrong read would print.

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "accounting/receipt_layouts.h"
#include "accounting/receipt_query.h"
#include "accounting/untrapormakbuz.h"
#include "core/site_selection.h"
#include "printed_rows.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "site_fixture.h"

namespace {

// Dereferences the parse result unchecked, so it accepts only real dates written as dd.mm.yyyy;
// the callers pass literals.
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

// Here fill sets the ReceiptFilter itself, not the screen, so these cases test the query alone.
// Keys are compared in row order, so every case also fixes the order.
struct QueryCase {
  const char* name;
  std::function<void(ReceiptFilter&)> fill;
  QString keys;  // payment SIRA, in order
};

// Flat 8 (door 5): payment 4. Flat 7 (door 12): 1 (2020), 3, 2. Flat 9 (door 30): 5.
// Payment 6 is site income (KARTID 0) and never a receipt.
const std::vector<QueryCase>& queryCases() {
  // Flats are chosen by key but listed by door, so the range 7 to 8 gives payment 4 first: flat 8
  // has door 5. Value dates run 15.01.2020, then 05.01, 10.02, 15.02 and 15.03.2024 for payments
  // 1, 5, 4, 3, 2, while entry dates put payment 5 last with 02.04.2024. Kind codes "1" to "2"
  // leave out payment 3 under "9". The group is matched as a pattern exactly as typed, so "G"
  // finds nothing and "G%" finds both groups.
  static const std::vector<QueryCase> cases{
      {"nothing filled: every flat's payments by door, date", [](auto&) {}, "4,1,3,2,5"},
      {"one flat", [](auto& f) { f.flatFrom = f.flatTo = 7; }, "1,3,2"},
      {"one end of a pair narrows nothing", [](auto& f) { f.flatFrom = 7; }, "4,1,3,2,5"},
      {"flat range", [](auto& f) { f.flatFrom = 7, f.flatTo = 8; }, "4,1,3,2"},
      {"first names", [](auto& f) { f.firstNameFrom = f.firstNameTo = "Ayşe"; }, "1,3,2"},
      {"last names", [](auto& f) { f.lastNameFrom = "Aksoy", f.lastNameTo = "Demir"; }, "1,3,2,5"},
      {"dates, both ends included",
       [](auto& f) { f.dateFrom = day("01.02.2024"), f.dateTo = day("20.02.2024"); }, "4,3"},
      {"one kind code", [](auto& f) { f.kindFrom = f.kindTo = "2"; }, "2,5"},
      {"kind codes", [](auto& f) { f.kindFrom = "1", f.kindTo = "2"; }, "4,1,2,5"},
      {"group", [](auto& f) { f.group = "G1"; }, "1,3,2,5"},
      {"group: no wildcard added", [](auto& f) { f.group = "G"; }, ""},
      {"group with a typed wildcard", [](auto& f) { f.group = "G%"; }, "4,1,3,2,5"},
      {"bank numbers", [](auto& f) { f.bankFrom = f.bankTo = "10"; }, "4,1"},
      {"a quote cannot widen the query", [](auto& f) { f.lastNameFrom = f.lastNameTo = "x' OR '1'='1"; }, ""},
      {"by member number", [](auto& f) { f.sortEntry = "Ortak Numarasına Göre Sırala"; }, "1,3,2,4,5"},
      {"by value date", [](auto& f) { f.sortEntry = "Valör Tarihine Göre Sırala"; }, "1,5,4,3,2"},
      {"by entry date", [](auto& f) { f.sortEntry = "İşlem Tarihine Göre Sırala"; }, "1,4,3,2,5"},
      {"an unknown entry falls back", [](auto& f) { f.sortEntry = "Başka"; }, "4,1,3,2,5"},
  };
  return cases;
}

// Counts texts equal to the given one, not merely containing it. Copies of a receipt can share a
// page, so the count of a text shows how many copies were drawn there.
int countOf(const report::Page& page, const QString& text) {
  int n = 0;
  for (const report::PageText& t : page.texts) n += t.text == text;
  return n;
}

}  // namespace

// Tests run in the order they are declared and share one site file. The last one drops the
// payments table, so a new test that reads payments has to be placed before it.
class TestReceipts : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  void insert(const QString& table, const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // Paid, entered and due are separate dates so that the sort entries can be tested against
  // different columns. The kind is a code, not a key, and may name a kind that does not exist;
  // flat 0 stands for site income.
  void payment(int sira, int flat, int receipt, const char* paid, const char* entered, const char* due, double amount,
               const char* kind, const char* bank) {
    insert("ODEME", {{"SIRA", sira},
                     {"KARTID", flat},
                     {"MAKBUZNO", receipt},
                     {"ODEMETARIHI", day(paid)},
                     {"ISLEMTAR", day(entered)},
                     {"VADETAR", day(due)},
                     {"TUTAR", amount},
                     {"PARABIRIMI", "TL"},
                     {"ODEMETURU", kind},
                     {"BANKNO", bank},
                     {"TUR", "Alacak"}});
  }
  // "Rapor Al" on a receipt screen opened for the flat; the preview's
  // document when one was shown.
  std::optional<report::Document> receiptsOf(int kind, int flat = 7,
                                             const std::function<void(Tfrmrapormakbuz&)>& fill = {}) {
    // Kind and flat are set before the screen is built because it opens on them; fill runs after
    // show() so that it can replace the flat the screen chose itself.
    dm->ReportKind = kind;
    dm->ReceiptFlatId = flat;
    Tfrmrapormakbuz s;
    s.show();
    if (fill) fill(s);
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    // A screen still open means the report did not finish, so a document is returned only if the
    // screen closed as well.
    if (s.isVisible()) return std::nullopt;
    return shown;
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    // Another site comes first in the master, so a read that takes the first row in place of the
    // selected site's would print "Birinci Site", which a later test rules out.
    fx_->addSite(QStringLiteral("Birinci Site"));
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1,
                    "UPDATE KOOPERATIF SET ADI_SOYADI = ?, LOGO = ? WHERE BLGLKODU = ?",
                    {QStringLiteral("Ali Yönetici"), png, double(code)});
    const QString stored =
        db::Query::scalar(fx_->module->IBDatabase1, fx_->module->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                          {double(code)})
            .toString();
    fx_->module->Tr1.commitRetaining();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // Without a file of its own the site would share the master's KOOPERATIF, and the UPDATE below
    // would overwrite the title and manager that the receipts must print.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own copy of the site rows says something else.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık', ADI_SOYADI = 'Yanlış Yönetici'");
    fx_->exec("DELETE FROM TURTANIM");

    insert("TURTANIM", {{"SIRA", 1}, {"TURAD", "1"}, {"ACIKLAMA", "Aidat"}});
    insert("TURTANIM", {{"SIRA", 2}, {"TURAD", "2"}, {"ACIKLAMA", "Yakıt"}});
    insert("TURTANIM", {{"SIRA", 3}, {"TURAD", "2"}, {"ACIKLAMA", "Yakıt İkinci"}});  // the code again
    insert("KURAGRUPTANIM", {{"SIRA", 1}, {"KURAAD", "G1"}});
    // WEBPAROLA is filled with a recognisable text so the tests can show that it reaches neither
    // the query's rows nor a receipt.
    insert("KART", {{"SIRA", 7}, {"CARIKODU", 12}, {"ADI", "Ayşe"}, {"SOYADI", "Demir"}, {"GRUBU", "A"},
                    {"OZEL_KODU3", "G1"}, {"ISLEM", "NORMAL"}, {"WEBPAROLA", "Sır-Parola-7"}});
    insert("KART", {{"SIRA", 8}, {"CARIKODU", 5}, {"ADI", "Mehmet"}, {"SOYADI", "Kaya"}, {"GRUBU", "B"},
                    {"OZEL_KODU3", "G2"}, {"ISLEM", "NORMAL"}, {"WEBPAROLA", "Sır-Parola-8"}});
    insert("KART", {{"SIRA", 9}, {"CARIKODU", 30}, {"ADI", "Zeynep"}, {"SOYADI", "Aksoy"}, {"GRUBU", "A"},
                    {"OZEL_KODU3", "G1"}, {"ISLEM", "NORMAL"}});
    // Payments of flat 7 add up to 1234.56 + 100 + 50.5 = 1385.06, the sum on the per-flat
    // receipt. The first is years older than the rest, which shows that a screen with empty dates
    // leaves nothing out.
    payment(1, 7, 41, "05.01.2020", "06.01.2020", "15.01.2020", 1234.56, "1", "10");
    payment(2, 7, 42, "10.03.2024", "09.03.2024", "15.03.2024", 100, "2", "20");
    payment(3, 7, 43, "20.02.2024", "21.02.2024", "15.02.2024", 50.5, "9", "");  // its kind was deleted
    payment(4, 8, 44, "01.02.2024", "01.02.2024", "10.02.2024", 300, "1", "10");
    payment(5, 9, 45, "01.01.2024", "02.04.2024", "05.01.2024", 70, "2", "");
    // No KART row inserted here has key 0, so this payment belongs to no flat; its amount 999
    // occurs in no other payment and would betray it on a page.
    payment(6, 0, 46, "01.01.2024", "01.01.2024", "01.01.2024", 999, "1", "");
    fx_->module->Tr1.commitRetaining();
  }
  // The login name is cleared because theLoggedInUserSigns() sets it, and a name left over would
  // replace the manager as signer in later tests.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
    dm->LoginUserName.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void everyValueIsAParameter() {
    ReceiptFilter f;
    f.flatFrom = 1, f.flatTo = 2;
    f.firstNameFrom = "a", f.firstNameTo = "b";
    f.lastNameFrom = "c", f.lastNameTo = "d";
    f.dateFrom = day("01.01.2024"), f.dateTo = day("31.01.2024");
    f.kindFrom = "1", f.kindTo = "2";
    f.group = "G1";
    f.bankFrom = "10", f.bankTo = "11";
    const ReceiptQuery q = buildReceiptQuery(f);
    // Six pairs and the group make 2 x 6 + 1 = 13 values, so every condition is switched on at
    // once. A value put into the text directly would lower the count of marks or show up in
    // quotes.
    QCOMPARE(q.params.size(), 13);
    QCOMPARE(q.sql.count('?'), 13);
    for (const char* typed : {"'a'", "'G1'", "'10'"}) QVERIFY2(!q.sql.contains(typed), qPrintable(q.sql));
    // No star in the select: the columns are named, which keeps WEBPAROLA out of the rows.
    QVERIFY(!q.sql.contains("*"));
    // With no sort entry the payments go by door, then payment date; SIRA settles payments of one
    // day so that the order is fixed.
    QVERIFY2(q.sql.endsWith("ORDER BY K.CARIKODU, O.ODEMETARIHI, O.SIRA"), qPrintable(q.sql));
  }

  void filtersAndOrders_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(queryCases().size()); ++i) QTest::newRow(queryCases()[size_t(i)].name) << i;
  }
  void filtersAndOrders() {
    QFETCH(int, index);
    const QueryCase& c = queryCases()[size_t(index)];
    ReceiptFilter f;
    c.fill(f);
    const report::RowSet rows = runReceiptQuery(*dm, buildReceiptQuery(f));
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r) keys << QString::number(rows.value(r, "SIRA").toInt());
    QCOMPARE(keys.join(','), c.keys);
    QCOMPARE(rows.fieldIndex("WEBPAROLA"), -1);
  }

  // Opened from the payment entry: both flat ends hold the flat, no sort
  // entry is chosen, and the code defined twice is offered once.
  void openingState() {
    dm->ReceiptFlatId = 7;
    Tfrmrapormakbuz s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Makbuz Basımı"));
    QCOMPARE(ReportScreen::listValue(s.flatFromBox()).toInt(), 7);
    QCOMPARE(ReportScreen::listValue(s.flatToBox()).toInt(), 7);
    QCOMPARE(s.sortBox()->currentIndex(), -1);
    QCOMPARE(s.sortEntry(), QString());
    QCOMPARE(s.kindFromBox()->count(), 3);  // the empty entry, "1", "2"
    QCOMPARE(s.groupBox()->findText("G1"), 1);
    const ReceiptFilter f = s.filter();
    QVERIFY(f.firstNameFrom.isEmpty() && f.dateFrom.isNull() && f.kindFrom.isEmpty() && f.bankFrom.isEmpty());
  }

  // Kinds 1 and 2: a receipt per payment of the flat, of every date, in
  // three or two copies, with or without the logo.
  void oneReceiptPerPayment_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("logo");
    QTest::newRow("1: three copies") << 1 << 3 << true;
    QTest::newRow("2: two copies") << 2 << 2 << false;
  }
  void oneReceiptPerPayment() {
    QFETCH(int, kind);
    QFETCH(int, copies);
    QFETCH(bool, logo);
    const std::optional<report::Document> doc = receiptsOf(kind);
    QVERIFY(doc.has_value());
    // Payments 1 (2020), 3 and 2 of flat 7, each on its page.
    QCOMPARE(doc->pageCount(), 3);
    // Page order is by payment date, not number: payment 3 (20.02.2024) comes before payment 2
    // (10.03.2024).
    const QStringList receiptNos{"Makbuz No : 41", "Makbuz No : 43", "Makbuz No : 42"};
    for (int p = 0; p < 3; ++p) {
      const report::Page& page = doc->pages[size_t(p)];
      QCOMPARE(countOf(page, receiptNos[p]), copies);
      QCOMPARE(countOf(page, "Güneş Sitesi"), copies);
      QCOMPARE(countOf(page, "ÖDEME MAKBUZU"), copies);
      QCOMPARE(countOf(page, "Ali Yönetici"), copies);  // signer: the master's manager
      QCOMPARE(countOf(page, "Ayşe Demir"), 2 * copies);  // in the block and at the foot
      QCOMPARE(int(page.images.size()), logo ? copies : 0);
    }
    const QStringList rows = printedRows(*doc);
    // Amounts carry no padding zeros: 50.5 prints as 50,5 and 100 as 100, while thousands get a
    // point, as in 1.234,56. The list runs across all pages, and later copies on a page are
    // skipped over on the way to the next expected row.
    const QString missing = missingInOrder(
        rows, {"Adı Soyadı | Ayşe Demir | Blok No | A", "Daire No | 12 | Grubu | G1",
               "Ödeme Tarihi | 05.01.2020 | Makbuz No : 41", "Ödeme Adı | Tutar", "Aidat | 1.234,56",
               "Toplam : 1.234,56", "Yukarda Yazılı 1.234,56 TL , Aidat  ' na borcuma mahsuben aldım.",
               "Yönetim Kurulu", "Ayşe Demir | Ali Yönetici",
               // the payment whose kind was deleted prints without a kind name
               "Makbuz No : 43", "50,5", "Yukarda Yazılı 50,5 TL ,   ' na borcuma mahsuben aldım.",
               // the code defined twice: its first kind
               "Makbuz No : 42", "Yakıt | 100", "Yukarda Yazılı 100 TL , Yakıt  ' na borcuma mahsuben aldım."});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("Yakıt İkinci") && !all.contains("Mehmet") && !all.contains("999"), qPrintable(all));
    QVERIFY2(!all.contains("Yanlış") && !all.contains("Birinci Site") && !all.contains("Sır-Parola"), qPrintable(all));
    QCOMPARE(textsWiderThanTheirBoxes(*doc), QStringList());
  }

  void theLoggedInUserSigns() {
    dm->LoginUserName = "ayse";
    // When someone is logged in, that name takes the manager's place as signer. The texts of the
    // whole document are searched, so the manager must be missing from every copy.
    for (int kind : {1, 3, 4}) {
      const std::optional<report::Document> doc = receiptsOf(kind);
      QVERIFY(doc.has_value());
      const QString all = doc->allTexts().join('\n');
      QVERIFY2(all.contains("ayse") && !all.contains("Ali Yönetici"), qPrintable(all));
    }
  }

  // Kind 3: a receipt per flat, one line per payment, the flat's sum in the sentence.
  void oneReceiptPerFlat() {
    // The screen opens on flat 7 alone, so both ends are set anew to cover keys 7 to 8. Pages go
    // by door, which puts flat 8 (door 5) before flat 7 (door 12).
    const std::optional<report::Document> doc = receiptsOf(3, 7, [](Tfrmrapormakbuz& s) {
      ReportScreen::chooseKey(s.flatFromBox(), 7);
      ReportScreen::chooseKey(s.flatToBox(), 8);
    });
    QVERIFY(doc.has_value());
    QCOMPARE(doc->pageCount(), 2);
    const QStringList first = report::rowTexts(doc->pages[0]);
    const QStringList second = report::rowTexts(doc->pages[1]);
    QString missing = missingInOrder(first, {"Güneş Sitesi", "ÖDEME MAKBUZU", "Adı Soyadı | Mehmet Kaya | Blok No | B",
                                             "Daire No | 5 | Grubu | G2", "Ödeme Adı | Tutar | Birimi", "Aidat | 300 | TL",
                                             "Toplam : 300",
                                             "Yukarda Yazılı 300 , Aidat  ' na borcuma mahsuben aldım.",
                                             "Yönetim Kurulu", "Ali Yönetici"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The sum is 1.234,56 + 50,5 + 100 = 1.385,06. The sentence names a single kind and takes that
    // of the last payment, "Yakıt", even though the lines above it list others.
    missing = missingInOrder(second, {"Ayşe Demir", "Aidat | 1.234,56 | TL", "50,5 | TL", "Yakıt | 100 | TL",
                                      "Toplam : 1.385,06", "Yukarda Yazılı 1.385,06 , Yakıt  ' na borcuma mahsuben aldım."});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(!first.join('\n').contains("Ayşe") && !second.join('\n').contains("Mehmet"));
    QCOMPARE(int(doc->pages[0].images.size()), 1);
    QCOMPARE(textsWiderThanTheirBoxes(*doc), QStringList());
  }

  // Kind 4: titled with the kind's name, two copies, "Sayın ... bedelini aldım.".
  void receivedFromReceipt() {
    const std::optional<report::Document> doc = receiptsOf(4);
    QVERIFY(doc.has_value());
    QCOMPARE(doc->pageCount(), 3);
    const report::Page& page = doc->pages[0];
    QCOMPARE(countOf(page, "Aidat MAKBUZU"), 2);
    QCOMPARE(countOf(page, "Makbuz No : 41"), 2);
    QCOMPARE(countOf(page, "A / 12 Daire"), 2);
    // The date line shows the day of printing, while the sentence below carries the payment's
    // entry date, 06.01.2020.
    QCOMPARE(countOf(page, "Ödeme Tarihi : " + rtl::dateText(QDate::currentDate())), 2);
    QCOMPARE(countOf(page, "Sayın Ayşe Demir' dan 06.01.2020 Tarihinde .................... ayı Aidat bedelini aldım."),
             2);
    QCOMPARE(countOf(page, "1.234,56 TL"), 2);
    QCOMPARE(countOf(page, "Ali Yönetici"), 2);
    QCOMPARE(int(page.images.size()), 2);
    // The payment without a kind is titled by the suffix alone.
    QCOMPARE(countOf(doc->pages[1], " MAKBUZU"), 2);
    QCOMPARE(countOf(doc->pages[2], "Yakıt MAKBUZU"), 2);
    QCOMPARE(textsWiderThanTheirBoxes(*doc), QStringList());
  }

  // What the family offers the receipts of other screens: English captions,
  // no signer, and a receipt of many lines repeated in its copies.
  void styleOptions() {
    // Rows are built by hand, so this test needs neither screen nor database. Values are given by
    // position, in the order of the field names here: two payments of flat 7 and one of flat 8.
    report::RowSet rows({"KARTID", "MAKBUZNO", "ADI", "SOYADI", "CARIKODU", "TUTAR", "PARABIRIMI", receipts::kKindName});
    rows.addRow({7, 41, "Ayşe", "Demir", 12, 10.25, "TL", "Aidat"});
    rows.addRow({7, 42, "Ayşe", "Demir", 12, 5, "TL", "Yakıt"});
    rows.addRow({8, 44, "Mehmet", "Kaya", 5, 300, "TL", "Aidat"});
    report::ReportData data;
    data.setRows(receipts::kRows, rows);
    data.setSide("SITE", QVariantMap{{"UNVANI", "Güneş Sitesi"}});
    data.setVariable(receipts::kSigner, "Ali Yönetici");

    receipts::Style english;
    english.title = "PAYMENT RECİPT";
    english.copies = 2;
    english.logo = false;
    english.language = receipts::Language::English;
    english.signer = receipts::Signer::None;
    // Ungrouped, each payment has its own page with both copies on it, so three rows give three
    // pages.
    report::Document doc = report::render(receipts::definition(english), data);
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(countOf(doc.pages[0], "Receipt No : 41"), 2);
    QCOMPARE(countOf(doc.pages[0], "PAYMENT RECİPT"), 2);
    QCOMPARE(countOf(doc.pages[0], "Name Surname"), 2);
    QCOMPARE(countOf(doc.pages[0], "Total : 10,25"), 2);
    QString all = doc.allTexts().join('\n');
    QVERIFY2(!all.contains("Ali Yönetici") && !all.contains("Board") && !all.contains("Makbuz"), qPrintable(all));
    QCOMPARE(textsWiderThanTheirBoxes(doc), QStringList());

    receipts::Style grouped = *receipts::paymentReceipt(3);
    grouped.copies = 2;
    grouped.title = " RECEIVED";
    grouped.titleAfterKind = true;
    // Copies of a grouped receipt repeat the whole run rather than share a page: 2 flats x 2
    // copies = 4 pages, with flat 7 on pages 0 and 2 (10,25 + 5 = 15,25). The title takes the
    // flat's first kind, "Aidat", although its second payment is "Yakıt".
    doc = report::render(receipts::definition(grouped), data);
    // Both flats' receipts, then both again.
    QCOMPARE(doc.pageCount(), 4);
    for (int p : {0, 2}) {
      const QString page = report::rowTexts(doc.pages[size_t(p)]).join('\n');
      QVERIFY2(page.contains("Aidat RECEIVED") && page.contains("Toplam : 15,25") && !page.contains("Mehmet"),
               qPrintable(page));
    }
    QVERIFY(report::rowTexts(doc.pages[3]).join('\n').contains("Toplam : 300"));
  }

  // Nothing chosen: the receipt prints once, without a payment.
  void emptySelection() {
    // Both dates are set because one alone narrows nothing. No payment lies in 2030, yet a page
    // with the site's title still comes out and the preview opens.
    const std::optional<report::Document> doc = receiptsOf(1, 7, [](Tfrmrapormakbuz& s) {
      s.dateFromEdit()->setText("01.01.2030");
      s.dateToEdit()->setText("31.12.2030");
    });
    QVERIFY(doc.has_value());
    QCOMPARE(doc->pageCount(), 1);
    const QString all = doc->allTexts().join('\n');
    QVERIFY2(all.contains("Güneş Sitesi") && !all.contains("Ayşe") && !all.contains("Aidat"), qPrintable(all));
  }

  void kindWithoutReceiptClosesWithoutOne() {
    // 0 and 5 lie just outside the kinds 1 to 4. The screen still ends as Accepted, so the zero
    // dialog count is what shows that nothing was printed.
    for (int kind : {0, 5}) {
      dm->ReportKind = kind;
      Tfrmrapormakbuz s;
      s.show();
      s.reportButton()->click();
      QCOMPARE(script_->modalCount, 0);
      QVERIFY(!s.isVisible());
      QCOMPARE(s.result(), int(QDialog::Accepted));
    }
  }

  void aBadDateIsToldAndNothingPrints() {
    dm->ReportKind = 1;
    dm->ReceiptFlatId = 7;
    Tfrmrapormakbuz s;
    s.show();
    // 30 February does not exist. The other end is a real date, so the warning must come from this
    // one, and the screen stays open for a correction.
    s.dateFromEdit()->setText("30.02.2024");
    s.dateToEdit()->setText("31.03.2024");
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QVERIFY(script_->messages[0].text.contains("30.02.2024"));
  }

  void vazgecClosesWithoutReceipt() {
    dm->ReportKind = 1;
    Tfrmrapormakbuz s;
    s.show();
    // Cancelling ends as Rejected, unlike a kind without a receipt, which ends as Accepted.
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(script_->modalCount, 0);
  }

  // Last: it drops the payments of the shared file.
  void databaseErrorKeepsTheScreenOpen() {
    dm->ReportKind = 1;
    Tfrmrapormakbuz s;
    s.show();
    // The table goes after the screen is shown, so the opening is not what fails, and the drop is
    // committed before the click. The error must name the table, open no preview and keep the
    // screen open.
    fx_->exec("DROP TABLE ODEME");
    fx_->module->Tr1.commitRetaining();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(script_->messages[0].text.contains("ODEME"));
  }
};

QTEST_MAIN(TestReceipts)
#include "test_receipts.moc"
