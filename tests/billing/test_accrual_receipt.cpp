// The accrual receipt: which ledger lines of the flat it prints for the
// dates typed, its sum, the receipt of a flat without such lines, the lines
// the accrual engine writes, and the dialog's "Rapor Al" with a bad date.
//
// The site works in its own file; the heading and the sign-off come from
// its row in the master, while its own copy of the site rows says otherwise.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "billing/Unttahakkukmakbuz.h"
#include "core/site_selection.h"
#include "printed_rows.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "site_fixture.h"

namespace {

// Dereferences the parse result unchecked, so pass only literals that are valid dd.MM.yyyy dates.
QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

}  // namespace

// One site database, filled in initTestCase, serves all the slots, and Qt Test runs them in the
// order declared. Flats 7, 8 and 9 are only read afterwards; the engine test replaces the payment
// kinds and adds flat 10 for itself. A new slot that changes the lines of 7 or 9 would upset the
// totals expected here.
class TestAccrualReceipt : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Owned by fx_, so it dangles once cleanupTestCase resets the fixture.
  ui::ScriptedUiServices* script_ = nullptr;
  int lineKey_ = 0;

  // Adds one ledger line without going through the accrual engine. A receipt number or note left
  // out is stored as NULL.
  void line(int flat, const char* kind, const char* date, const char* name, double amount,
            const QVariant& receipt = {}, const QVariant& note = {}) {
    // The values bind in column order, amount before name, the reverse of the arguments. The
    // currency is a literal, so ten columns take nine parameters.
    fx_->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, TUTAR, ODEMEAD, "
              "PARABIRIMI, MAKBUZNO, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, 'TL', ?, ?)",
              {++lineKey_, flat, day("30.04.2024"), day(date), QString::fromUtf8(kind), amount, QString::fromUtf8(name),
               receipt, note});
  }
  // "Rapor Al" for the flat with the dates typed; the preview's document.
  std::optional<report::Document> receiptOf(int flat, const QString& from, const QString& to) {
    // The dialog takes no flat argument; the flat reaches it through the shared data module.
    dm->ReceiptFlatId = flat;
    Tfrmtahakkukmakbuzu s;
    s.show();
    s.dateFromEdit()->setText(from);
    s.dateToEdit()->setText(to);
    std::optional<report::Document> shown;
    // Installed before the click, because the preview runs modally inside it. The document is
    // stored in `shown` while the preview still exists; another kind of dialog leaves `shown`
    // empty.
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    // A dialog that stays open has refused the input. A value therefore means both that a preview
    // opened and that the dialog closed.
    if (s.isVisible()) return std::nullopt;
    return shown;
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    fx_->addSite(QStringLiteral("Birinci Site"));
    // The second site is the one selected, so a heading read from merely the first row would print
    // "Birinci Site" and be caught.
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored =
        db::Query::scalar(fx_->module->IBDatabase1, fx_->module->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                          {double(code)})
            .toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // The update below must hit the site's own copy. Were this the master file, it would overwrite
    // the very title the receipt is expected to print.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Yanlış Başlık'");

    // The code 12 differs from the key 7, so "Daire No | 12" proves which of the two is printed.
    // The password is there to show that it stays off the paper.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, ISLEM, WEBPAROLA) "
              "VALUES (7, 12, 'Ayşe', 'Demir', 'A', 'G1', 'NORMAL', 'Sır-Parola')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, ISLEM) VALUES (8, 5, 'Mehmet', 'Kaya', 'NORMAL')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, ISLEM) VALUES (9, 30, 'Zeynep', 'Aksoy', 'NORMAL')");
    // Without the charge, flat 7 comes to 400 + 12,5 + 834,06 = 1.246,56. Flat 8's payment shares
    // the date 10.01.2024, so only the flat condition can keep it out.
    line(7, "Borç", "05.01.2024", "Aidat", 500);
    line(7, "Ödenen", "10.01.2024", "Aidat", 400, "41", "Ocak aidatı");
    line(7, "Gecikme Faizi", "31.01.2024", "Gecikme Faizi", 12.5);
    line(7, "Ödenen", "15.03.2024", "Aidat", 834.06, "42");
    line(8, "Ödenen", "10.01.2024", "Aidat", 999, "43");
    line(9, "Borç", "05.01.2024", "Aidat", 500);  // a charge only
    fx_->module->Tr1.commitRetaining();
  }
  // Also runs before each data row, so message and modal counts belong to that run alone.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() { fx_.reset(); }

  void theFlatAndTheDatesAreParameters() {
    const AccrualReceiptQuery q = buildAccrualReceiptQuery({7, day("01.01.2024"), day("31.01.2024")});
    // The second parameter is the kind left out, not one asked for: whatever is not "Borç" counts
    // as paid or interest.
    QCOMPARE(q.params, (QVariantList{7, QStringLiteral("Borç"), day("01.01.2024"), day("31.01.2024")}));
    QCOMPARE(q.sql.count('?'), 4);
    QVERIFY(!q.sql.contains("*"));
    // One date: no date condition.
    QCOMPARE(buildAccrualReceiptQuery({7, day("01.01.2024"), {}}).params.size(), 2);
  }

  // Paid and interest lines by kind name, never a charge or another flat's line.
  void linesForTheDates_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("total");
    // Empty cells print nothing, so a line without a note or receipt number has fewer cells.
    // Amounts drop trailing zeros: 400, not 400,00.
    const QString paid1 = "10.01.2024 | Aidat | Ocak aidatı | 400 | TL | 41";
    const QString paid2 = "15.03.2024 | Aidat | 834,06 | TL | 42";
    const QString interest = "31.01.2024 | Gecikme Faizi | 12,5 | TL";
    // The expected order is not by date: the March payment stands before the January interest.
    QTest::newRow("no dates") << "" << "" << QStringList{paid1, paid2, interest} << "1.246,56";
    // Applied on its own, 01.02.2024 would leave just the March payment; the full total shows that
    // a lone date is ignored.
    QTest::newRow("first date only") << "01.02.2024" << "" << QStringList{paid1, paid2, interest} << "1.246,56";
    QTest::newRow("second date only") << "" << "31.01.2024" << QStringList{paid1, paid2, interest} << "1.246,56";
    QTest::newRow("January") << "01.01.2024" << "31.01.2024" << QStringList{paid1, interest} << "412,5";
    // With both ends on 31.01.2024 the interest line of that day remains, so neither bound is
    // exclusive.
    QTest::newRow("ends included") << "31.01.2024" << "31.01.2024" << QStringList{interest} << "12,5";
  }
  void linesForTheDates() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    QFETCH(QString, total);
    const std::optional<report::Document> doc = receiptOf(7, from, to);
    QVERIFY(doc.has_value());
    QCOMPARE(doc->pageCount(), 1);
    const QStringList rows = printedRows(*doc);
    QStringList expected{"Güneş Sitesi", "ÖDEME MAKBUZU", "Adı Soyadı | Ayşe Demir | Blok No | A",
                         "Daire No | 12 | Grubu | G1", "Ödeme Tarihi | Ödeme Adı | Açıklama | Tutar | Birimi | Makbuz No"};
    // The sum is expected twice, in the total row and in the sign-off sentence, and the site's
    // title closes the page as it opened it.
    expected << lines
             << "Toplam : " + total
             << "Yukarda Yazılı ......................................................... borcuna mahsuben aldım.  " + total
             << "Yönetim Kurulu" << "Güneş Sitesi";
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Exactly those lines: nothing else carries a currency.
    QCOMPARE(int(rows.filter(" | TL").size()), int(lines.size()));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("500") && !all.contains("999") && !all.contains("Mehmet"), qPrintable(all));
    QVERIFY2(!all.contains("Yanlış") && !all.contains("Birinci Site") && !all.contains("Sır-Parola"), qPrintable(all));
    QCOMPARE(textsWiderThanTheirBoxes(*doc), QStringList());
  }

  // A flat with nothing paid gets the receipt without lines: its heading,
  // captions and sign-off, no amount.
  void aFlatWithoutPaidLinesGetsAnEmptyReceipt() {
    // Flat 9 has a charge but no payment or interest, so the query finds no line for it.
    const std::optional<report::Document> doc = receiptOf(9, "", "");
    QVERIFY(doc.has_value());
    QCOMPARE(doc->pageCount(), 1);
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(
        rows, {"Güneş Sitesi", "ÖDEME MAKBUZU", "Ödeme Adı", "Toplam : ", "borcuna mahsuben aldım.", "Yönetim Kurulu"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(rows.filter(" | TL").isEmpty());
    const QString all = rows.join('\n');
    // The owner's name is missing too: without lines the flat's own details are not printed.
    QVERIFY2(!all.contains("500") && !all.contains("Zeynep"), qPrintable(all));
  }

  // The lines the engine writes for a charge paid late: the payment and its
  // interest print, the charge does not.
  void theEnginesLinesPrint() {
    // Leaves exactly two kinds: '1', which the debt and the payment below refer to, and '25' for
    // interest.
    fx_->exec("DELETE FROM TURTANIM");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, ISLEM) VALUES (10, 40, 'Can', 'Öz', 'NORMAL')");
    fx_->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, ODEMEAD, ISLEMTUR, TUR, "
              "PARABIRIMI) VALUES (1, 10, ?, ?, 1000, 5, '1', 'Aidat', 'Nakit', 'Borç', 'TL')",
              {day("01.01.2024"), day("01.01.2024")});
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, ODEMEAD, "
              "ISLEMTUR, DEKONTNO, TUR, PARABIRIMI, MAKBUZNO) VALUES (1, 10, ?, ?, ?, 600, 5, '1', 'Aidat', 'Nakit', "
              "'Nakit', 'Alacak', 'TL', 77)",
              {day("10.03.2024"), day("10.03.2024"), day("15.03.2024")});
    // The recalculation is given only the date and takes the flat from this field, so it has to be
    // set first.
    dm->CurrentFlatId = "10";
    dm->RecalcFlatAccruals(day("30.04.2024"));
    const int interestLines =
        db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 10 AND ISLEMTUR = ?",
                          {QStringLiteral("Gecikme Faizi")})
            .toInt();
    // The number of interest lines is read back instead of fixed, so a count of zero would let the
    // comparisons below pass without testing interest.
    QVERIFY(interestLines > 0);
    const double paidAndInterest =
        db::Query::scalar(dm->database, dm->Tr1, "SELECT SUM(TUTAR) FROM TAHAKKUK WHERE KARTID = 10 AND ISLEMTUR <> ?",
                          {QStringLiteral("Borç")})
            .toDouble();

    const std::optional<report::Document> doc = receiptOf(10, "", "");
    QVERIFY(doc.has_value());
    const QStringList rows = printedRows(*doc);
    // The one added is the single payment of 600.
    QCOMPARE(int(rows.filter(" | TL").size()), interestLines + 1);
    QCOMPARE(int(rows.filter("| Aidat | 600 | TL | 77").size()), 1);
    QCOMPARE(int(rows.filter("| Gecikme Faizi |").size()), interestLines);
    const QString total = "Toplam : " + rtl::formatFloat("#.###,##", paidAndInterest);
    // A list's contains matches a whole row, so the total must fill its row exactly.
    QVERIFY2(rows.contains(total), qPrintable(total + "\n" + rows.join('\n')));
    QVERIFY2(!rows.join('\n').contains("1.000"), qPrintable(rows.join('\n')));
  }

  // Drives the dialog directly, since receiptOf gives the same empty result for a refusal and for
  // a preview that never opened. Month 13 is refused although a valid lone first date would not
  // have narrowed the lines.
  void aBadDateIsToldAndNothingPrints() {
    dm->ReceiptFlatId = 7;
    Tfrmtahakkukmakbuzu s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Tahakkuk Makbuzu"));
    s.dateFromEdit()->setText("01.13.2024");
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
  }

  void vazgecCloses() {
    Tfrmtahakkukmakbuzu s;
    s.show();
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(script_->modalCount, 0);
  }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included below the class.
QTEST_MAIN(TestAccrualReceipt)
#include "test_accrual_receipt.moc"
