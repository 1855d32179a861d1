// The payment entry's own receipts: the collective receipt of the ticked
// payments (their lines, their sum, the ticks cleared afterwards), and every
// receipt of one payment as the pages it renders: title, copies, month,
// signer, member block, the cheque or bond line, the kind looked up by its
// code.
//
// The site works in its own file; its row in the master (title, manager,
// address, logo) is what the receipts head, sign and close with, while the
// copy of the site rows in the site's file says something else.

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "billing/payment_receipts.h"
#include "core/site_selection.h"
#include "platform/db/transaction.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "printed_rows.h"
#include "site_fixture.h"

using paymentreceipts::Command;
// One site is seeded once in `initTestCase`, and all tests read the same rows. Most of them turn a
// command, a payment key, a flat and a date into a rendered document and compare its page texts by
// exact match, by substring or by position, while two go through `print` to cover the preview and
// the error message. Order matters: the collective receipt uses up the ticks of flat 7, and the
// last test drops a table. The metatype declaration lets `Command` be a column of test data.
Q_DECLARE_METATYPE(paymentreceipts::Command)

namespace {

// Reads day first, so "05.03.2024" is 5 March. The parse result is dereferenced unchecked, so pass
// only valid dates.
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

// Counts text items equal to the whole string, so "Aidat" is not counted inside "Aidat MAKBUZU".
// Each comparison adds 0 or 1.
int countOf(const report::Page& page, const QString& text) {
  int n = 0;
  for (const report::PageText& t : page.texts) n += t.text == text;
  return n;
}

// Texts of a page that print over one another (a copy running into the next).
QStringList overlappingTexts(const report::Document& doc) {
  QStringList out;
  for (const report::Page& p : doc.pages)
    for (size_t i = 0; i < p.texts.size(); ++i)
      for (size_t j = i + 1; j < p.texts.size(); ++j) {
        // Starting `j` at `i + 1` visits each pair of a page once and never compares a text with
        // itself. Empty texts print nothing, so their boxes may lie anywhere.
        const report::PageText &a = p.texts[i], &b = p.texts[j];
        if (a.text.isEmpty() || b.text.isEmpty()) continue;
        // Both sides of the intersection must exceed 0.01. Two lines stacked edge to edge share a
        // width but no height, so they pass, as do rounding differences.
        if (a.rect.intersected(b.rect).height() > 0.01 && a.rect.intersected(b.rect).width() > 0.01)
          out << QString("\"%1\" / \"%2\"").arg(a.text, b.text);
      }
  return out;
}

// Built from the address, e-mail and two phone values that `initTestCase` writes to the master
// row. Change them together, since the receipts are compared with this exact line.
const QString kAddress =
    QStringLiteral("Adres : Gül Sokak 5 İzmir E Mail : site@ornek.com Tel : 0232 111 22 33 Cep Tel : 0555 444 55 66");
const QString kThanks = QStringLiteral("Yapmış Olduğunuz Ödemelerinizden Dolayı Teşekkür Ederiz");

}  // namespace

class TestPaymentReceipts : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Points into the fixture without owning it, so it is valid from `initTestCase` until
  // `cleanupTestCase` resets the fixture.
  ui::ScriptedUiServices* script_ = nullptr;

  // A QVariantMap returns its keys and its values in the same key order, so columns and bound
  // values line up. The first kind becomes "INSERT INTO TURTANIM (ACIKLAMA, SIRA, TURAD) VALUES
  // (?, ?, ?)". Table and column names go into the SQL as they are; only the values are bound.
  void insert(const QString& table, const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // `mark` goes to GRUP, where "True" means ticked and the empty text means not. `kind` is the
  // TURAD code and not the key of the kind, and `paid` fills both date columns.
  void payment(int sira, int flat, int receipt, const char* paid, double amount, const char* kind, const char* mark,
               const QString& note = {}) {
    insert("ODEME", {{"SIRA", sira},
                     {"KARTID", flat},
                     {"MAKBUZNO", receipt},
                     {"ODEMETARIHI", day(paid)},
                     {"ISLEMTAR", day(paid)},
                     {"TUTAR", amount},
                     {"PARABIRIMI", "TL"},
                     {"ODEMETURU", kind},
                     {"GRUP", mark},
                     {"ACIKLAMA", note},
                     {"TUR", "Alacak"}});
  }
  // `link` is the SIRA of the payment the paper belongs to, stored in BAG. Flat and operation are
  // stored beside it because a receipt has to match all three.
  void paper(int sira, int flat, int link, const char* operation, const char* number, const char* place,
             const char* guarantor) {
    insert("CEKSENET", {{"SIRA", sira},
                        {"KARTID", flat},
                        {"BAG", link},
                        {"ISLEMAD", operation},
                        {"CEKSENETNO", number},
                        {"YERI", place},
                        {"KEFILADSOYAD", guarantor}});
  }
  // Reads inside the module's own transaction, so it would also see a change not yet committed.
  // That is why the collective test asks again over a second connection.
  int ticks(int flat) {
    return db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM ODEME WHERE KARTID = ? AND GRUP = 'True'",
                             {flat})
        .toInt();
  }
  // Renders without the preview dialog. This is not a pure read for every command: with
  // `Collective` the ticks of the flat are cleared as well.
  static report::Document receipt(Command command, int key, int flat, const QDate& date) {
    return report::render(paymentreceipts::definition(command),
                          paymentreceipts::data(*dm, command, {key, flat, date}));
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    // A second site gives the receipts a wrong row to pick; its title is among the texts that must
    // not print.
    fx_->addSite(QStringLiteral("Birinci Site"));
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // A real PNG is encoded in memory so that the logo can be decoded and counted as one image per
    // copy.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1,
                    "UPDATE KOOPERATIF SET ADI_SOYADI = ?, LOGO = ?, ADRESI = ?, EMAIL = ?, TEL = ?, CEP = ? "
                    "WHERE BLGLKODU = ?",
                    {QStringLiteral("Ali Yönetici"), png, QStringLiteral("Gül Sokak 5 İzmir"),
                     QStringLiteral("site@ornek.com"), QStringLiteral("0232 111 22 33"),
                     QStringLiteral("0555 444 55 66"), double(code)});
    const QString stored =
        db::Query::scalar(fx_->module->IBDatabase1, fx_->module->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                          {double(code)})
            .toString();
    // The title, manager and address values must be in the master before the site is selected;
    // from then on `exec` is used for the site's own file.
    fx_->module->Tr1.commitRetaining();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // If both names were the same file, the update below would overwrite the master row, and the
    // tests could no longer tell which copy a receipt reads.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own copy of the site rows says something else.
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık', ADI_SOYADI = 'Yanlış Yönetici', ADRESI = 'Yanlış'");
    // Removes whatever kinds are already there, so that code "2" is defined exactly twice and code
    // "9" not at all.
    fx_->exec("DELETE FROM TURTANIM");

    insert("TURTANIM", {{"SIRA", 1}, {"TURAD", "1"}, {"ACIKLAMA", "Aidat"}});
    insert("TURTANIM", {{"SIRA", 2}, {"TURAD", "2"}, {"ACIKLAMA", "Yakıt"}});
    insert("TURTANIM", {{"SIRA", 3}, {"TURAD", "2"}, {"ACIKLAMA", "Yakıt İkinci"}});  // the code again
    // UNVANI is the name the owner's receipt prints in place of "Ayşe Demir". The WEBPAROLA value
    // is a marker: `onePayment` checks that it reaches no page.
    insert("KART", {{"SIRA", 7}, {"CARIKODU", 12}, {"ADI", "Ayşe"}, {"SOYADI", "Demir"}, {"UNVANI", "Hasan Mülk"},
                    {"GRUBU", "A"}, {"OZEL_KODU3", "Kiracı"}, {"ISLEM", "NORMAL"}, {"WEBPAROLA", "Sır-Parola-7"}});
    insert("KART", {{"SIRA", 8}, {"CARIKODU", 5}, {"ADI", "Mehmet"}, {"SOYADI", "Kaya"}, {"GRUBU", "B"},
                    {"ISLEM", "NORMAL"}});
    // Flat 7: three ticked payments and one that is not; flat 8 and the
    // site's own income each have a tick of their own.
    payment(1, 7, 41, "05.03.2024", 100, "1", "True", "Mart aidatı");
    payment(2, 7, 42, "10.03.2024", 50, "2", "True");
    payment(3, 7, 43, "12.03.2024", 25.5, "9", "True");  // its kind was deleted
    payment(4, 7, 44, "15.04.2024", 1234.56, "1", "", "Nisan aidatı");
    payment(5, 8, 45, "01.03.2024", 999, "1", "True");
    payment(6, 0, 46, "01.03.2024", 777, "1", "True");
    // Payment 4's cheque and bond, another payment's cheque, and a paper of
    // another flat that carries the same key.
    paper(1, 7, 2, "Çek İşlemi", "CK-999", "Bursa", "");
    paper(2, 8, 4, "Çek İşlemi", "CK-888", "Ankara", "");
    // The one paper the cheque receipt of payment 4 may use. CK-999 has the wrong payment, CK-888
    // the wrong flat and SN-12 the wrong operation.
    paper(3, 7, 4, "Çek İşlemi", "CK-778", "İzmir", "");
    paper(4, 7, 4, "Senet İşlemi", "SN-12", "", "Veli Kefil");
    fx_->module->Tr1.commitRetaining();
  }
  // Runs before every test but leaves the database alone. The user name is cleared because some
  // tests set it and it decides who signs.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
    dm->LoginUserName.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void monthText() {
    QCOMPARE(paymentreceipts::monthText(day("15.04.2024")), QStringLiteral("Nisan Ayı"));
    QCOMPARE(paymentreceipts::monthText(day("01.08.2024")), QStringLiteral("Ağustos Ayı"));
    // An invalid date gives an empty text instead of a month.
    QCOMPARE(paymentreceipts::monthText(QDate()), QString());
  }

  // Every receipt of one payment: payment 4 of flat 7, 1.234,56 of "Aidat".
  void onePayment_data() {
    // The values streamed into each row below must follow this column order and these types, and
    // `onePayment` fetches them by these names.
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("hasSigner");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("texts");   // each printed once per copy
    QTest::addColumn<QStringList>("absent");  // never printed
    const QStringList collected{
        "Yukarda Yazılı .............................. Aidat borcuna mahsuben aldım.", kThanks, kAddress,
        "Makbuz No : 44", "Açıklama", "Nisan aidatı", "Toplam : 1.234,56"};
    // Shared list of what must stay off receipts that carry no cheque or bond. The cheque and bond
    // rows spell out their own lists, since each prints one of these papers.
    const QStringList papers{"CK-999", "CK-888", "Bursa", "Ankara", "SN-12", "Veli Kefil", "Çek No : CK-778"};
    QTest::newRow("1 li") << Command::Single << "TAHSİLAT MAKBUZU" << 2 << true << "Ayşe Demir" << collected
                          << (papers + QStringList{"Hasan Mülk", "Mülk Sahibi"});
    QTest::newRow("1 li Ev Sahibi") << Command::SingleOwner << "TAHSİLAT MAKBUZU" << 2 << true << "Hasan Mülk"
                                    << (collected + QStringList{"Mülk Sahibi"}) << (papers + QStringList{"Ayşe Demir"});
    QTest::newRow("1 li Çek") << Command::SingleCheque << "TAHSİLAT MAKBUZU" << 2 << true << "Ayşe Demir"
                              << (collected + QStringList{"Çek No : CK-778", "Kaşide Yeri : İzmir"})
                              << QStringList{"CK-999", "CK-888", "SN-12", "Kefil Ad Soyad : "};
    QTest::newRow("1 li Senet") << Command::SingleBond << "TAHSİLAT MAKBUZU" << 2 << true << "Ayşe Demir"
                                << (collected + QStringList{"Çek No : SN-12", "Kefil Ad Soyad : Veli Kefil"})
                                << QStringList{"CK-778", "Kaşide Yeri : "};
    QTest::newRow("2 li Özel 2") << Command::DoubleSpecial2 << "Aidat MAKBUZU" << 2 << true << "Ayşe Demir"
                                 << QStringList{"Sayın Ayşe Demir' dan 15.04.2024 Tarihinde Aidat bedeli olarak "
                                                "1.234,56 TL alınmıştır.",
                                                kAddress, "Makbuz No : 44", "Nisan aidatı"}
                                 << (papers + QStringList{kThanks});
    QTest::newRow("3 li") << Command::Triple << "ÖDEME MAKBUZU" << 3 << true << "Ayşe Demir"
                          << QStringList{kAddress, "Makbuz No : 44", "Toplam : 1.234,56", "Nisan aidatı"}
                          << (papers + QStringList{kThanks});
    QTest::newRow("Özel") << Command::Special << "ÖDEME MAKBUZU" << 2 << true << "Ayşe Demir"
                          << QStringList{"Yukarda Yazılı 1.234,56 TL tahsil edilmiştir.", kAddress, "Makbuz No : 44"}
                          << (papers + QStringList{kThanks});
    QTest::newRow("1 İngilizce") << Command::English1 << "PAYMENT RECİPT" << 2 << true << "Ayşe Demir"
                                 << QStringList{"Receipt No : 44", "Total : 1.234,56", "Name Surname"}
                                 << (papers + QStringList{"Makbuz No : 44", "Adres : "});
    QTest::newRow("2 İngilizce") << Command::English2 << "Aidat RECEIVED" << 2 << false << "Ayşe Demir"
                                 << QStringList{"Receipt No : 44", "Total : 1.234,56"}
                                 << (papers + QStringList{"Board of Management", "Yönetim Kurulu"});
  }
  void onePayment() {
    QFETCH(Command, command);
    QFETCH(QString, title);
    QFETCH(int, copies);
    QFETCH(bool, hasSigner);
    QFETCH(QString, member);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    // The screen's month comes from the payment's own date.
    for (const QString& user : {QString(), QStringLiteral("ayse.k")}) {
      dm->LoginUserName = user;
      const report::Document doc = receipt(command, 4, 7, day("15.04.2024"));
      // All copies of these receipts share one page, so the counts below are per page and equal
      // the number of copies.
      QCOMPARE(doc.pageCount(), 1);
      const report::Page& page = doc.pages[0];
      QCOMPARE(countOf(page, title), copies);
      QCOMPARE(countOf(page, "Güneş Sitesi"), copies);
      QCOMPARE(countOf(page, "Nisan Ayı"), copies);
      QCOMPARE(countOf(page, member), copies);
      QCOMPARE(int(page.images.size()), copies);  // the logo
      const QString signer = user.isEmpty() ? QStringLiteral("Ali Yönetici") : user;
      QCOMPARE(countOf(page, signer), hasSigner ? copies : 0);
      for (const QString& text : texts) QVERIFY2(countOf(page, text) == copies, qPrintable(text));
      const QString all = doc.allTexts().join('\n');
      // Absence is tested as a substring of the whole document, which is stricter than `countOf`.
      // "Yakıt" belongs here because payment 4 is of kind "Aidat".
      for (const QString& text : absent + QStringList{"Yanlış", "Birinci Site", "Sır-Parola", "Mehmet", "Yakıt"})
        QVERIFY2(!all.contains(text), qPrintable(text + " in:\n" + all));
      if (!user.isEmpty()) QVERIFY2(!all.contains("Ali Yönetici"), qPrintable(all));
      QCOMPARE(overlappingTexts(doc), QStringList());
      QCOMPARE(textsWiderThanTheirBoxes(doc), QStringList());
    }
  }

  // A code defined twice prints one receipt, with the kind of the lower key.
  void aKindDefinedTwicePrintsOnce() {
    // Payment 2 has code "2", which matches the kinds with keys 2 and 3. Taking both would double
    // the receipt; key 2, "Yakıt", must win.
    for (Command command : {Command::Single, Command::English2}) {
      const report::Document doc = receipt(command, 2, 7, day("10.03.2024"));
      QCOMPARE(doc.pageCount(), 1);
      const QString all = doc.allTexts().join('\n');
      QVERIFY2(all.contains("Yakıt") && !all.contains("Yakıt İkinci") && all.contains("Mart Ayı"), qPrintable(all));
    }
    QCOMPARE(countOf(receipt(Command::English2, 2, 7, day("10.03.2024")).pages[0], "Yakıt RECEIVED"), 2);
  }

  // The payment is looked for in its own flat only, and site income never prints.
  void aPaymentOutsideItsFlatPrintsNothing() {
    QCOMPARE(receipt(Command::Single, 4, 8, day("15.04.2024")).pageCount(), 0);
    // Payment 6 really is stored under flat 0, so key and flat match here and the refusal comes
    // from the flat being 0. The line above fails on the flat, the line below on an unknown key.
    QCOMPARE(receipt(Command::Single, 6, 0, day("01.03.2024")).pageCount(), 0);
    QCOMPARE(receipt(Command::SingleCheque, 99, 7, day("01.03.2024")).pageCount(), 0);
  }

  void commandCaptions() {
    QStringList captions;
    for (Command c : paymentreceipts::commands()) captions << paymentreceipts::caption(c);
    // The list fixes the order of the commands as well as their wording, including the trailing
    // space after "(3 li)".
    QCOMPARE(captions, (QStringList{"Ödeme Makbuzu Bas", "Makbuz Bas (1 li)", "Makbuz Bas (1 li) Ev Sahibi",
                                    "Makbuz Bas (2 li) Özel 2", "Makbuz Bas (3 li) ", "Makbuz Bas Özel",
                                    "Makbuz Bas 1 İngilizce", "Makbuz Bas 2 İngilizce", "Makbuz Bas (1 li) Çek",
                                    "Makbuz Bas (1 li) Senet"}));
  }

  // The ticked payments of 100, 50 and 25.5: one receipt in two copies, a
  // line each, the total 175,5; afterwards the flat has no tick left, while
  // another flat's tick and the site's stay. Runs before the test that
  // drops a table.
  void collectiveReceipt() {
    // Payments 1 to 3 must still be ticked, so no earlier test may render the collective receipt
    // for flat 7.
    QCOMPARE(ticks(7), 3);
    dm->LoginUserName = "ayse.k";
    // The focused payment (4) is not ticked: it names the month only.
    const report::Document doc = receipt(Command::Collective, 4, 7, day("15.04.2024"));
    QCOMPARE(ticks(7), 0);
    QCOMPARE(ticks(8), 1);
    QCOMPARE(ticks(0), 1);
    // Here each copy is a page of its own, unlike the receipts of one payment.
    QCOMPARE(doc.pageCount(), 2);
    for (const report::Page& page : doc.pages) {
      const QStringList rows = report::rowTexts(page);
      // Empty cells leave no gap in a row text: payment 2 has no note, and payment 3 has neither a
      // note nor a known kind, so its row goes from the date straight to 25,5.
      const QString missing = missingInOrder(
          rows, {"Güneş Sitesi", "TAHSİLAT MAKBUZU | Nisan Ayı", "Adı Soyadı | Ayşe Demir | Blok No | A",
                 "Daire No | 12 | Grubu | Kiracı", "Ödeme Tarihi | Ödeme Adı | Açıklama | Tutar | Birimi | Makbuz No",
                 "05.03.2024 | Aidat | Mart aidatı | 100 | TL | 41", "10.03.2024 | Yakıt | 50 | TL | 42",
                 "12.03.2024 | 25,5 | TL | 43", "Toplam : 175,5",
                 "Yukarda Yazılı .............................. borcuna mahsuben aldım.", kThanks,
                 "Yönetim Kurulu", "ayse.k", kAddress});
      QVERIFY2(missing.isEmpty(), qPrintable(missing));
      const QString all = rows.join('\n');
      for (const char* text : {"1.234,56", "999", "777", "Mehmet", "Yakıt İkinci", "Ali Yönetici", "Yanlış"})
        QVERIFY2(!all.contains(text), qPrintable(QString(text) + " in:\n" + all));
      QCOMPARE(int(page.images.size()), 1);
    }
    QCOMPARE(overlappingTexts(doc), QStringList());
    QCOMPARE(textsWiderThanTheirBoxes(doc), QStringList());
    // The cleared ticks are durable (another desktop sees them), and a
    // second run has nothing to print.
    {
      // A separate connection with its own transaction sees committed rows only. The two ticks
      // left are those of payments 5 and 6.
      db::Connection other;
      other.open(dm->paramsFor(dm->database.databaseName()));
      db::Transaction t({&other});
      t.start();
      QCOMPARE(db::Query::scalar(other, t, "SELECT COUNT(*) FROM ODEME WHERE KARTID = 7 AND GRUP = 'True'").toInt(), 0);
      QCOMPARE(db::Query::scalar(other, t, "SELECT COUNT(*) FROM ODEME WHERE GRUP = 'True'").toInt(), 2);
      t.commit();
    }
    QCOMPARE(receipt(Command::Collective, 4, 7, day("15.04.2024")).pageCount(), 0);
  }

  void printShowsThePreview() {
    std::optional<report::Document> shown;
    // The handler stands in for the user: it keeps the previewed document and closes the dialog as
    // accepted. `shown` stays empty if no preview opens, which the check after printing catches.
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    paymentreceipts::print(nullptr, *dm, Command::SingleCheque, {4, 7, day("15.04.2024")});
    QVERIFY(shown.has_value());
    QCOMPARE(countOf(shown->pages[0], "Çek No : CK-778"), 2);
    QVERIFY(script_->messages.isEmpty());
  }

  // Last: it drops the cheque table of the shared file.
  void aDatabaseErrorIsShown() {
    fx_->exec("DROP TABLE CEKSENET");
    fx_->module->Tr1.commitRetaining();
    paymentreceipts::print(nullptr, *dm, Command::SingleCheque, {4, 7, day("15.04.2024")});
    // The failure must surface before any preview opens. Zero is a fair expectation because `init`
    // resets the count that the preview test raised.
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(script_->messages[0].text.contains("CEKSENET"));
  }
};

QTEST_MAIN(TestPaymentReceipts)
#include "test_payment_receipts.moc"
