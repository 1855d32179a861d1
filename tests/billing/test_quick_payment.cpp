// Quick payment: the run that turns this desktop's staging rows into payments
// and bank movements (a table of rows, checked input, all or nothing, texts
// cut to their columns, other desktops' and the bulk receivable's rows left
// alone), staged rows kept across a restart, the screen offscreen (a new
// row's defaults, nothing stored by opening and closing, the flat and kind
// pickers, a row typed in the grid, the run closing the screen or staying
// open on a refusal) and the collection receipt of a flat's staged rows.
//
// The site works in its own file; what another desktop would see is read
// through a second connection to it.

#include <QPushButton>
#include <QtTest>

#include "billing/Unthizliodeme.h"
#include "billing/quick_payment.h"
#include "core/site_selection.h"
#include "flat_picker_script.h"
#include "platform/report/preview.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "printed_rows.h"
#include "site_file.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }
QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// Another installation's id, and the bulk receivable's mark on this one's.
const QString kOtherDesktop = QStringLiteral("ZZZZZZZZZZZZZZZZ:HIZLIODEME");
QString bulkReceivableOwner() { return dm->settings().stagingId + QStringLiteral(":TOPLUALACAK"); }

struct Staged {
  QVariant flat;  // KARTID; null for a row whose flat was never picked
  QString door, name;
  QDate date;
  QString kind;
  double amount = 0;
  QString bank, receipt, note;
  QString means = QStringLiteral("Havale");
  QVariant owner;  // OTURUM; null for a row of an older file
};

int countOf(const report::Page& page, const QString& text) {
  int n = 0;
  for (const report::PageText& t : page.texts) n += t.text == text;
  return n;
}

}  // namespace

class TestQuickPayment : public QObject, sitefile::SiteTest {
  Q_OBJECT

  int nextStaged_ = 1;

  void selectTheSite() {
    siteFile_ = sitefile::select(*dm, siteCode_);
    QVERIFY(!siteFile_.isEmpty());
  }
  QString own() const { return quickpay::owner(*dm); }

  void stage(const Staged& s) {
    exec("INSERT INTO TEMPALACAK (SIRA, KARTID, ORTAKNO, EVRAKNO, ISLEMTAR, VADETAR, ODEMETURU, TUTAR, PARABIRIMI, "
         "OZELKOD, BANKNO, MAKBUZNO, ACIKLAMA, OTURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'TL', ?, ?, ?, ?, ?)",
         {nextStaged_++, s.flat, s.door.isEmpty() ? QVariant() : QVariant(s.door),
          s.name.isEmpty() ? QVariant() : QVariant(s.name), dateOrNull(s.date), dateOrNull(s.date),
          s.kind, s.amount, s.means, s.bank.isEmpty() ? QVariant() : QVariant(s.bank),
          s.receipt.isEmpty() ? QVariant() : QVariant(s.receipt), s.note, s.owner});
    dm->Tr1.commitRetaining();
  }
  Staged flatA() const {
    return {7, "12", "Ayşe Yılmaz", day("03.05.2024"), "1", 500, "0001", "17", "Mayıs aidatı", "Havale", own()};
  }
  Staged noFlat() const {
    return {{}, {}, {}, day("04.05.2024"), "1", 100, "0002", {}, "Kimden geldiği belirsiz", "Eft", own()};
  }
  Staged flatB() const { return {8, "3", "Mehmet Demir", day("06.05.2024"), "25", 50, {}, "18", "Faiz", "Nakit", own()}; }
  // Rows of this screen no run of this desktop may take.
  void stageForeignRows() {
    Staged other = flatA();
    other.owner = kOtherDesktop;
    other.amount = 901;
    stage(other);
    Staged bulk = flatB();
    bulk.owner = bulkReceivableOwner();
    bulk.amount = 902;
    stage(bulk);
  }

  int ownStaged() { return committedCount("TEMPALACAK", "OTURUM = ? OR OTURUM IS NULL", {own()}); }
  int newPayments() { return committedCount("ODEME", "SIRA > 40"); }
  int newMovements() { return committedCount("BANKAHAREKET", "SIRA > 9"); }


 private slots:
  void initTestCase() {
    newFixture();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    QVERIFY(openSite(QStringLiteral("Güneş Sitesi"),
                     "FAIZORANI = 2.5, ADI_SOYADI = 'Ali Yönetici', ADRESI = 'Çınar Sok. 4', "
                     "EMAIL = 'site@ornek.tr', TEL = '0212 555 11 22', CEP = '0532 555 33 44'"));
    // The site's own copy of its row says something else; a wrong read shows.
    exec("UPDATE KOOPERATIF SET FAIZORANI = 7, ADI_SOYADI = 'Yanlış Yönetici'");
    sitefile::putKinds(*fx_, {{"1", "Aidat"}, {"25", "Gecikme Faizi"}});
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, OZEL_KODU3, ISLEM, ADI, SOYADI) "
         "VALUES (7, '1', 12, 'A', 'G1', 'NORMAL', 'Ayşe', 'Yılmaz')");
    exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM, ADI, SOYADI) "
         "VALUES (8, '1', 3, 'B', 'NORMAL', 'Mehmet', 'Demir')");
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE) VALUES (1, '0001', 'Ziraat', 'Merkez')");
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE) VALUES (2, '0002', 'Vakıf', 'Çarşı')");
    dm->Tr1.commitRetaining();
  }
  void init() {
    emptyTables({"TEMPALACAK", "ODEME", "BANKAHAREKET", "TAHAKKUK"});
    // Keys count over the whole tables: another flat's payment and a movement.
    exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR) VALUES (40, 9, '2024-01-01', 10, 'Alacak')");
    exec("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI, BORCTUTAR) VALUES (9, '0001', 'Giriş', 10)");
    dm->Tr1.commitRetaining();
    nextStaged_ = 1;
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void aTableOfRowsBecomesPaymentsAndMovements() {
    stage(flatA());
    stage(noFlat());
    stage(flatB());
    stageForeignRows();
    const quickpay::Outcome out = quickpay::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(out.payments, 2);
    QCOMPARE(out.movements, 2);

    // What another desktop sees: two payments under new keys, two movements.
    QCOMPARE(newPayments(), 2);
    QCOMPARE(newMovements(), 2);
    QCOMPARE(committed("SELECT MAX(SIRA) FROM ODEME").toInt(), 42);
    QCOMPARE(committed("SELECT MAX(SIRA) FROM BANKAHAREKET").toInt(), 11);
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND TUTAR = 901", {kOtherDesktop}), 1);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM = ? AND TUTAR = 902", {bulkReceivableOwner()}), 1);
    // The run rebuilds no ledger.
    QCOMPARE(committedCount("TAHAKKUK"), 0);

    const QVariantMap a = rowOf("SELECT * FROM ODEME WHERE KARTID = 7");
    QCOMPARE(a.value("TUTAR").toDouble(), 500.0);
    QCOMPARE(a.value("FIYATI").toDouble(), 500.0);
    QCOMPARE(a.value("GENELTOPLAM").toDouble(), 500.0);
    QCOMPARE(a.value("MAKBUZNO").toInt(), 17);
    QCOMPARE(a.value("ODEDI").toInt(), 1);
    QCOMPARE(a.value("BANKNO").toString(), QStringLiteral("0001"));
    QCOMPARE(a.value("DEKONTNO").toString(), QStringLiteral("Havale"));
    QCOMPARE(a.value("ODEMETURU").toString(), QStringLiteral("1"));
    QCOMPARE(a.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
    QCOMPARE(a.value("TUR").toString(), QStringLiteral("Alacak"));
    QCOMPARE(a.value("PARABIRIMI").toString(), QStringLiteral("TL"));
    QCOMPARE(a.value("ACIKLAMA").toString(), QStringLiteral("Mayıs aidatı"));
    QCOMPARE(a.value("ORAN").toDouble(), 2.0);  // the master's 2.5, halves to even
    for (const char* date : {"ODEMETARIHI", "ISLEMTAR", "VADETAR"}) QCOMPARE(a.value(date).toDate(), day("03.05.2024"));
    QVERIFY(a.value("KULLANICI").isNull());

    const QVariantMap b = rowOf("SELECT * FROM ODEME WHERE KARTID = 8");
    QCOMPARE(b.value("TUTAR").toDouble(), 50.0);
    QCOMPARE(b.value("MAKBUZNO").toInt(), 18);
    QVERIFY(b.value("ODEDI").isNull());
    QVERIFY(b.value("BANKNO").isNull());
    QCOMPARE(b.value("ODEMETURU").toString(), QStringLiteral("25"));
    QVERIFY(a.value("SIRA").toInt() != b.value("SIRA").toInt());

    const QVariantMap ma = rowOf("SELECT * FROM BANKAHAREKET WHERE BANKANO = '0001' AND SIRA > 9");
    QCOMPARE(ma.value("BAG").toInt(), a.value("SIRA").toInt());
    QCOMPARE(ma.value("ISLEMTIPI").toString(), QStringLiteral("Giriş"));
    QCOMPARE(ma.value("BORCTUTAR").toDouble(), 500.0);
    QVERIFY(ma.value("ALACAKTUTAR").isNull());
    QCOMPARE(ma.value("ODETAR").toDate(), day("03.05.2024"));
    QCOMPARE(ma.value("KARTID").toInt(), 7);
    QCOMPARE(ma.value("ADSOYAD").toString(), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(ma.value("DEKONT").toString(), QStringLiteral("Mayıs aidatı"));

    // The row without a flat: its movement only, linked to nothing.
    const QVariantMap m2 = rowOf("SELECT * FROM BANKAHAREKET WHERE BANKANO = '0002'");
    QCOMPARE(m2.value("BORCTUTAR").toDouble(), 100.0);
    QCOMPARE(m2.value("ODETAR").toDate(), day("04.05.2024"));
    QVERIFY(m2.value("KARTID").isNull());
    QVERIFY(m2.value("BAG").isNull());
    QCOMPARE(committedCount("ODEME", "TUTAR = 100"), 0);
    // The foreign rows made nothing.
    QCOMPARE(committedCount("ODEME", "TUTAR IN (901, 902)"), 0);
  }

  // Rows of an older file carry no owner: they are this screen's.
  void rowsWithoutOwnerAreThisScreens() {
    Staged old = flatB();
    old.owner = QVariant();
    stage(old);
    stageForeignRows();
    QVERIFY(quickpay::distribute(*dm).done);
    QCOMPARE(newPayments(), 1);
    QCOMPARE(committedCount("TEMPALACAK"), 2);
    QCOMPARE(committedCount("TEMPALACAK", "OTURUM IS NULL"), 0);
  }

  void aBadRowStopsTheRunBeforeAnythingIsWritten_data() {
    QTest::addColumn<int>("row");       // 0 flat A, 1 no flat, 2 flat B
    QTest::addColumn<QString>("receipt");
    QTest::addColumn<bool>("noDate");
    QTest::addColumn<QString>("door");  // named in the message
    QTest::newRow("receipt number with a letter") << 2 << "12a" << false << "Daire No 3";
    QTest::newRow("receipt number with a fraction") << 0 << "17,5" << false << "Daire No 12";
    QTest::newRow("receipt number beyond the column") << 2 << "99999999999" << false << "Daire No 3";
    QTest::newRow("payment without a date") << 2 << "18" << true << "Daire No 3";
    QTest::newRow("movement without a date") << 1 << "" << true << "Daire No (seçilmemiş)";
  }
  void aBadRowStopsTheRunBeforeAnythingIsWritten() {
    QFETCH(int, row);
    QFETCH(QString, receipt);
    QFETCH(bool, noDate);
    QFETCH(QString, door);
    std::vector<Staged> rows{flatA(), noFlat(), flatB()};
    rows[size_t(row)].receipt = receipt;
    if (noDate) rows[size_t(row)].date = QDate();
    for (const Staged& s : rows) stage(s);

    const quickpay::Outcome refused = quickpay::distribute(*dm);
    QVERIFY(!refused.done);
    QVERIFY2(refused.error.startsWith(door + ":"), qPrintable(refused.error));
    if (!receipt.isEmpty() && !noDate) QVERIFY2(refused.error.contains(receipt), qPrintable(refused.error));
    QCOMPARE(newPayments(), 0);
    QCOMPARE(newMovements(), 0);
    QCOMPARE(ownStaged(), 3);

    // Mended, the second run writes every payment once.
    exec("UPDATE TEMPALACAK SET MAKBUZNO = '5', ISLEMTAR = COALESCE(ISLEMTAR, '2024-05-10') WHERE SIRA = ?", {row + 1});
    dm->Tr1.commitRetaining();
    const quickpay::Outcome out = quickpay::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(newPayments(), 2);
    QCOMPARE(committedCount("ODEME", "KARTID = 7"), 1);
    QCOMPARE(committedCount("ODEME", "KARTID = 8"), 1);
    QCOMPARE(newMovements(), 2);
    QCOMPARE(ownStaged(), 0);
  }

  // A receipt number on a row without a flat is carried by nothing: it does
  // not stop the run.
  void aRowWithoutAFlatNeedsNoReceiptNumber() {
    Staged s = noFlat();
    s.receipt = "12a";
    stage(s);
    QVERIFY(quickpay::distribute(*dm).done);
    QCOMPARE(newMovements(), 1);
    QCOMPARE(newPayments(), 0);
  }

  // A database error midway rolls the whole run back and keeps the rows.
  void aDatabaseFailureWritesNothing() {
    stage(flatA());
    stage(flatB());
    // Flat A's receipt number is taken under a unique index, so its payment
    // fails after flat B's is written.
    exec("CREATE UNIQUE INDEX QUICKF_TEST_UNIQUE ON ODEME (MAKBUZNO)");
    exec("INSERT INTO ODEME (SIRA, KARTID, MAKBUZNO, TUTAR) VALUES (1, 9, 17, 1)");
    dm->Tr1.commitRetaining();
    const quickpay::Outcome out = quickpay::distribute(*dm);
    exec("DROP INDEX QUICKF_TEST_UNIQUE");
    dm->Tr1.commitRetaining();
    QVERIFY(!out.done);
    QVERIFY(!out.error.isEmpty());
    QCOMPARE(committedCount("ODEME", "SIRA > 40"), 0);
    QCOMPARE(newMovements(), 0);
    QCOMPARE(ownStaged(), 2);
  }

  void longTextsAreCutToTheirColumns() {
    Staged s = flatA();
    s.note = QString(100, QChar(u'ş'));
    s.name = QString(80, QChar(u'a'));
    s.means = QString(100, QChar(u'm'));
    stage(s);
    const quickpay::Outcome out = quickpay::distribute(*dm);
    QVERIFY2(out.done, qPrintable(out.error));
    const QVariantMap p = rowOf("SELECT ACIKLAMA, DEKONTNO FROM ODEME WHERE KARTID = 7");
    QCOMPARE(p.value("ACIKLAMA").toString(), QString(100, QChar(u'ş')));
    QCOMPARE(p.value("DEKONTNO").toString(), QString(20, QChar(u'm')));
    const QVariantMap m = rowOf("SELECT DEKONT, ADSOYAD FROM BANKAHAREKET WHERE SIRA > 9");
    QCOMPARE(m.value("DEKONT").toString(), QString(30, QChar(u'ş')));
    QCOMPARE(m.value("ADSOYAD").toString(), QString(70, QChar(u'a')));
  }

  void stagedRowsSurviveARestart() {
    {
      Tfrmhizliodeme screen;
      screen.show();
      pickFlatNext(*script_, 7);
      screen.dxTEMPDBTableView1Column2PropertiesButtonClick();
      screen.table().setValue("TUTAR", 250.0);
      screen.toolbar()->action(RC::Save)->trigger();
      QCOMPARE(script_->messages.size(), 1);
      QCOMPARE(script_->messages.last().text, Tfrmhizliodeme::savedMessage());
    }
    QCOMPARE(ownStaged(), 1);
    // Another run of the program: a new data module on the same install folder.
    const QString folder = fx_->module->settings().installFolder;
    fx_->module.reset();
    fx_->module = std::make_unique<Tdm>(Settings::load(folder));
    selectTheSite();
    Tfrmhizliodeme screen;
    screen.show();
    QCOMPARE(screen.table().rowCount(), 1);
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(screen.table().value("KARTID").toInt(), 7);
    QCOMPARE(screen.table().number("TUTAR"), 250.0);
  }

  void opensOnANewRowAndStoresNothing() {
    stageForeignRows();
    {
      Tfrmhizliodeme screen;
      screen.show();
      QCOMPARE(screen.windowTitle(), QStringLiteral("Hızlı Aidat Ödeme İşlemi"));
      db::Dataset& t = screen.table();
      QCOMPARE(t.rowCount(), 1);  // the other rows are not this screen's
      QCOMPARE(t.state(), State::Insert);
      QCOMPARE(t.value("SIRA").toInt(), 3);
      QCOMPARE(t.value("ISLEMTAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.value("VADETAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.text("PARABIRIMI"), QStringLiteral("TL"));
      QCOMPARE(t.text("OZELKOD"), QStringLiteral("Nakit"));
      QCOMPARE(t.text("OTURUM"), own());
      // The captions of the grid, the flat's key and the receipt text hidden.
      QStringList shown;
      ui::EditGrid* g = screen.grid();
      for (int c = 0; c < g->gridModel()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) shown << g->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      QCOMPARE(shown, QStringList({"Daire No", "Ad Soyad", "İşlem Tarihi", "Ödeme Türü", "Ödeme Tipi", "Makbuz No",
                                   "Tutar", "Para Birimi", "Banka No", "Açıklama"}));
      screen.toolbar()->action(RC::Exit)->trigger();
    }
    QCOMPARE(committedCount("TEMPALACAK"), 2);
  }

  // The flat picker cancelled changes nothing; a flat picked fills the row;
  // a kind picked brings its name; Enter past the last cell starts a row
  // that gets its key and owner; the run then closes the screen.
  void rowsTypedOnTheScreenAreDistributed() {
    Tfrmhizliodeme screen;
    screen.show();
    db::Dataset& t = screen.table();
    pickFlatNext(*script_, 0);
    screen.dxTEMPDBTableView1Column2PropertiesButtonClick();
    QVERIFY(t.value("KARTID").isNull());
    QVERIFY(!t.isModified());
    pickFlatNext(*script_, 8);
    screen.dxTEMPDBTableView1Column2PropertiesButtonClick();
    QCOMPARE(t.value("KARTID").toInt(), 8);
    QCOMPARE(t.text("ORTAKNO"), QStringLiteral("3"));
    QCOMPARE(t.text("EVRAKNO"), QStringLiteral("Mehmet Demir"));
    screen.dxturDblClick("25");
    QCOMPARE(t.text("ODEMETURU"), QStringLiteral("25"));
    QCOMPARE(t.text("ACIKLAMA"), QStringLiteral("Gecikme Faizi"));
    screen.dxbankaDblClick("0002");
    t.setValue("TUTAR", 75.0);
    t.setValue("MAKBUZNO", "30");

    // Enter through the last cell: the row is stored, a new one begins.
    ui::EditGrid* g = screen.grid();
    QVERIFY(g->editCell(t.currentRow(), g->editableColumnOf("ACIKLAMA")));
    g->nextCell();
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(ownStaged(), 1);
    QCOMPARE(committedCount("TEMPALACAK", "KARTID = 8 AND SIRA = 1 AND OTURUM = ?", {own()}), 1);
    // The door cell's button opens the flat picker as well.
    QVERIFY(g->editCell(t.currentRow(), g->editableColumnOf("ORTAKNO")));
    pickFlatNext(*script_, 7);
    QVERIFY(g->pickInCell());
    QCOMPARE(t.text("ORTAKNO"), QStringLiteral("12"));
    QCOMPARE(t.text("EVRAKNO"), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(g->currentIndex().column(), g->editableColumnOf("ISLEMTAR"));
    t.setValue("TUTAR", 20.0);
    t.post();
    QCOMPARE(committedCount("TEMPALACAK", "KARTID = 7 AND SIRA = 2 AND OTURUM = ?", {own()}), 1);

    // A refusal keeps the screen open with the rows.
    exec("UPDATE TEMPALACAK SET MAKBUZNO = 'x1' WHERE KARTID = 7");
    dm->Tr1.commitRetaining();
    screen.distributeButton()->click();
    QVERIFY(screen.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY2(script_->messages.last().text.startsWith("Daire No 12:"), qPrintable(script_->messages.last().text));
    QCOMPARE(ownStaged(), 2);
    QCOMPARE(newPayments(), 0);

    exec("UPDATE TEMPALACAK SET MAKBUZNO = '31' WHERE KARTID = 7");
    dm->Tr1.commitRetaining();
    screen.distributeButton()->click();
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    QCOMPARE(ownStaged(), 0);
    QCOMPARE(committedCount("ODEME", "KARTID = 8 AND MAKBUZNO = 30 AND BANKNO = '0002' AND ODEDI = 1"), 1);
    QCOMPARE(committedCount("ODEME", "KARTID = 7 AND MAKBUZNO = 31 AND TUTAR = 20"), 1);
    QCOMPARE(committedCount("BANKAHAREKET", "BANKANO = '0002' AND BORCTUTAR = 75 AND KARTID = 8"), 1);
  }

  // One receipt per staged row of the focused row's flat, in the order of
  // their dates, two copies to a page; other flats' and other desktops'
  // rows do not print.
  void theReceiptOfAFlatHasOnePerStagedRow() {
    Staged a = flatA();
    a.date = day("20.03.2024"), a.amount = 1250.5, a.receipt = "71";
    stage(a);
    a.date = day("05.03.2024"), a.amount = 100, a.receipt = "72", a.kind = "25";
    stage(a);
    a.date = day("12.03.2024"), a.amount = 30, a.receipt = "73", a.kind = "9";  // a kind that does not exist
    stage(a);
    stage(flatB());
    stageForeignRows();

    Tfrmhizliodeme screen;
    screen.show();
    QVERIFY(screen.table().locate("MAKBUZNO", "72"));
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    screen.receiptButton()->click();
    QVERIFY(shown.has_value());
    QCOMPARE(shown->pageCount(), 3);
    const QStringList receiptNos{"Makbuz No : 72", "Makbuz No : 73", "Makbuz No : 71"};
    for (int p = 0; p < 3; ++p) {
      const report::Page& page = shown->pages[size_t(p)];
      QCOMPARE(countOf(page, "TAHSİLAT MAKBUZU"), 2);
      QCOMPARE(countOf(page, "Güneş Sitesi"), 2);
      QCOMPARE(countOf(page, receiptNos[p]), 2);
      QCOMPARE(countOf(page, "Ali Yönetici"), 2);
    }
    const QStringList rows = printedRows(*shown);
    const QString missing = missingInOrder(
        rows, {"Makbuz No : 72", "Üye Ad Soyad | Ayşe Yılmaz | Blok No | A", "Daire No | 12 | Grubu | G1",
               "Ödeme Tarihi | 05.03.2024", "Ödeme Adı | Tutar", "Gecikme Faizi | 100 TL", "Toplam : 100 TL",
               "Açıklama | Mayıs aidatı", "Yukarda Yazılı 100 TL tahsil edilmiştir.", "Yönetim Kurulu", "Ali Yönetici",
               "Adres : Çınar Sok. 4 E Mail : site@ornek.tr Tel : 0212 555 11 22 Cep Tel : 0532 555 33 44",
               "Makbuz No : 73", "Ödeme Tarihi | 12.03.2024", "30 TL", "Makbuz No : 71", "Ödeme Tarihi | 20.03.2024",
               "Aidat | 1.250,5 TL", "Yukarda Yazılı 1.250,5 TL tahsil edilmiştir."});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("Mehmet") && !all.contains("901") && !all.contains("Yanlış"), qPrintable(all));
    QCOMPARE(textsWiderThanTheirBoxes(*shown), QStringList());
  }
};

QTEST_MAIN(TestQuickPayment)
#include "test_quick_payment.moc"
