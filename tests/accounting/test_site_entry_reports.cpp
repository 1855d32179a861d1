// The general income and expense reports and the two group registers, on a
// site working in its own file: every kind as the pages it renders (the
// site-level rows only, kinds named by their code, the sums and totals),
// which filters each kind applies, the means of payment read from the
// column the entry screens write, how "Rapor Al" ends, and the groups'
// "Yeni", "Kaydet" and "Sil" (refused while entries name the group).

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "accounting/Untgenelgelir.h"
#include "accounting/Untraporgenelgider.h"
#include "accounting/untgelirgrup.h"
#include "accounting/untgidergruptanim.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "platform/ui/editors.h"
#include "printed_rows.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;

namespace {

// Fills a report screen's filters (either kind of screen).
using Fill = std::function<void(QLineEdit* dateFrom, QLineEdit* dateTo, QComboBox* kind, QComboBox* group,
                                QComboBox* firm, QComboBox* means)>;

// For the rows that leave the filters as the screen opens them.
void noFilter(QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox*) {}

// Picks an item by its exact text. A missing item fails the test, but QVERIFY2 returns from this
// function only, so the calling case still runs on with the filter unchanged.
void choose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  QVERIFY2(i >= 0, qPrintable(text));
  box->setCurrentIndex(i);
}

}  // namespace

// Lets a test row carry its filter step as a value. The stream operator needs the column's exact
// type, which is why the rows wrap functions and lambdas in Fill(...).
Q_DECLARE_METATYPE(Fill)

class TestSiteEntryReports : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Owned by fx_ and usable until cleanupTestCase() resets it.
  ui::ScriptedUiServices* script_ = nullptr;
  QString siteFile_;

  // Builds the statement from the map. QVariantMap keeps its entries sorted by key, so keys() and
  // values() come in the same order and each value meets its own column, however the caller wrote
  // them. Nothing is committed here.
  void insert(const QString& table, const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // A general income (KARTID 0) or a flat's payment.
  void income(int key, int flat, QDate date, const QString& invoice, const QString& kind, const QString& note,
              const QString& firm, const QString& means, const QVariant& amount, const QString& group) {
    // The firm is stored by name in GRUP and the group by name in OZELKOD, so the reports' filters
    // compare texts. ISLEMTUR is the means of payment; ODEMETIPI is left empty, as on rows from
    // the income screen.
    insert("ODEME", {{"SIRA", key}, {"KARTID", flat}, {"ODEMETARIHI", date}, {"EVRAKNO", invoice},
                     {"ODEMETURU", kind}, {"ACIKLAMA", note}, {"GRUP", firm}, {"HIZMETTUR", "Fatura"},
                     {"ISLEMTUR", means}, {"TUTAR", amount}, {"OZELKOD", group}});
  }
  void expense(int key, int flat, QDate date, const QString& invoice, const QString& kind, const QString& note,
               const QString& firm, const QString& means, const QVariant& amount, const QString& group) {
    // ODEMETIPI is "Nakit" on each expense while ISLEMTUR varies. A means filter that read the
    // wrong column would find no row for "Havale" and all of them for "Nakit".
    insert("BORC", {{"SIRA", key}, {"KARTID", flat}, {"ISLEMTAR", date}, {"EVRAKNO", invoice}, {"ODEMETURU", kind},
                    {"ACIKLAMA", note}, {"GRUP", firm}, {"HIZMETTUR", "Fatura"}, {"ISLEMTUR", means},
                    {"ODEMETIPI", "Nakit"}, {"TUTAR", amount}, {"OZELKOD", group}});
  }
  // The first column of the first row, as another connection reads the site's file.
  QVariant committed(const QString& sql) {
    // Opened anew for each read, so that only committed rows are seen and a save without its
    // commit fails the case.
    db::Connection other;
    other.open(fx_->module->paramsFor(siteFile_));
    db::Transaction t({&other});
    const QVariant v = db::Query::scalar(other, t, sql);
    t.commit();
    return v;
  }
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  // "Rapor Al" on a screen; the preview's document when one was shown.
  std::optional<report::Document> takeReport(ReportScreen& s) {
    // Stays empty when no dialog opens or when the dialog is not a preview, which lets the caller
    // tell "no report" from "wrong report".
    std::optional<report::Document> shown;
    // Called while the preview is open, inside the click below. The document is taken out here,
    // because the dialog need not outlive the click; the local variable can be captured by
    // reference for the same reason.
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    return shown;
  }

 private slots:
  // One site for every case: the report cases only read its file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Kuzey Sitesi"));
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    siteFile_ = dm->database.databaseName();
    // The deletes that follow empty whole tables, so the run must stop here if the connection
    // still points at the master file.
    QVERIFY(dm->database.databaseName() != fx_->module->settings().masterFile());
    // The site's own file holds a site row with another title: printing it
    // would head the lists with it.
    fx_->exec("DELETE FROM KOOPERATIF");
    fx_->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (?, 'Dosyadaki Başlık')", {double(code)});
    for (const char* table : {"TURTANIM", "ODEME", "BORC", "CARI", "GELIRGRUPTANIM", "GIDERGRUPTANIM"})
      fx_->exec(QStringLiteral("DELETE FROM %1").arg(table));
    // Kinds by code; "G1" is defined twice and prints with its lowest key.
    insert("TURTANIM", {{"SIRA", 9}, {"TURAD", "G1"}, {"ACIKLAMA", "Eski Kira"}});
    insert("TURTANIM", {{"SIRA", 1}, {"TURAD", "G1"}, {"ACIKLAMA", "Kira Geliri"}});
    insert("TURTANIM", {{"SIRA", 2}, {"TURAD", "G2"}, {"ACIKLAMA", "Reklam Geliri"}});
    insert("TURTANIM", {{"SIRA", 3}, {"TURAD", "E1"}, {"ACIKLAMA", "Temizlik"}});
    insert("TURTANIM", {{"SIRA", 4}, {"TURAD", "E2"}, {"ACIKLAMA", "Elektrik"}});
    // These rows fill the firm box. The entries below do not refer to their keys but repeat the
    // names.
    insert("CARI", {{"BLRSKODU", 1}, {"UNVANI", "Kafe Ltd"}});
    insert("CARI", {{"BLRSKODU", 2}, {"UNVANI", "Reklamcı AŞ"}});
    insert("CARI", {{"BLRSKODU", 3}, {"UNVANI", "Işık Temizlik"}});
    insert("CARI", {{"BLRSKODU", 4}, {"UNVANI", "Enerji AŞ"}});
    // Two groups on each side, so the register cases expect 3 as the next number and 3 rows after
    // a save.
    insert("GELIRGRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Kira"}});
    insert("GELIRGRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "Reklam"}});
    insert("GIDERGRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Bakım"}});
    insert("GIDERGRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "Faturalar"}});
    // Incomes: cash 1000 + 1000 + (no amount), by bank 250,50; a flat's
    // payment of the same kind and day stays out of every list.
    income(1, 0, QDate(2024, 3, 5), "F-1", "G1", "Mart kirası", "Kafe Ltd", "Nakit", 1000.0, "Kira");
    income(2, 0, QDate(2024, 3, 10), "F-2", "G2", "Pano", "Reklamcı AŞ", "Banka", 250.5, "Reklam");
    // Dated before entries 1 and 2 although its number is higher, so a list sorted by SIRA would
    // not pass for one sorted by date.
    income(3, 0, QDate(2024, 2, 1), "F-3", "G1", "Şubat kirası", "Kafe Ltd", "Nakit", 1000.0, "Kira");
    // No firm and no amount: the row must still be listed, must print a sum of 0,00 when it is
    // alone in its kind, and must drop out when a firm is chosen.
    income(4, 0, QDate(2024, 3, 20), "F-4", "G2", "Afiş", "", "Nakit", QVariant(), "Reklam");
    // Equal to income 1 in day, kind, firm, means and group; KARTID is what keeps it out.
    income(5, 12, QDate(2024, 3, 5), "F-9", "G1", "Daire ödemesi", "Kafe Ltd", "Nakit", 999.0, "Kira");
    // No screen writes an income's ODEMETIPI; a value left there by hand
    // must not make a bank income a cash one.
    fx_->exec("UPDATE ODEME SET ODEMETIPI = 'Nakit' WHERE SIRA = 2");
    // Expenses: Temizlik 400 + 150, Elektrik 1200 + 300; a flat's debt stays out.
    expense(1, 0, QDate(2024, 3, 3), "A-1", "E1", "Merdiven", "Işık Temizlik", "Nakit", 400.0, "Bakım");
    expense(2, 0, QDate(2024, 3, 8), "A-2", "E2", "Mart elektrik", "Enerji AŞ", "Banka", 1200.0, "Faturalar");
    expense(3, 0, QDate(2024, 2, 12), "A-3", "E1", "Cam", "Işık Temizlik", "Nakit", 150.0, "Bakım");
    expense(4, 0, QDate(2024, 3, 25), "A-4", "E2", "Ek tüketim", "Enerji AŞ", "Havale", 300.0, "Faturalar");
    // Matches expense 1 in the same way. If it slipped in, Temizlik would come to 550 + 777 =
    // 1.327,00, the text that the sums case forbids.
    expense(5, 7, QDate(2024, 3, 3), "A-9", "E1", "Daire borcu", "Işık Temizlik", "Nakit", 777.0, "Bakım");
    // The commit makes the rows visible to committed(), which reads over another connection.
    fx_->module->Tr1.commitRetaining();
  }
  // Resets the counters that the cases compare with exact numbers. The tables are not filled
  // again, so a case that writes to them has to take its rows out itself.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() { fx_.reset(); }

  // Checks what the filter boxes offer on each side before a report is taken. Finding a name at an
  // index above 0 also shows that the first item is something else, so a fresh screen does not
  // start on a real group, firm or kind.
  void opening() {
    dm->ReportKind = 1;
    Tfrmgenelgelir in;
    in.show();
    QCOMPARE(in.windowTitle(), QStringLiteral("Genel Gelir Raporları"));
    QCOMPARE(in.sortBox()->currentText(), QStringLiteral("İşlem Tarihine Göre Sırala"));
    QCOMPARE(in.groupBox()->findText("Bakım"), -1);  // the income groups only
    QVERIFY(in.groupBox()->findText("Kira") > 0);
    QVERIFY(in.firmBox()->findText("Işık Temizlik") > 0);
    QVERIFY(in.kindBox()->findText("G2") > 0);
    QCOMPARE(in.meansBox()->count(), 12);
    TFrmgenelgider out;
    out.show();
    QCOMPARE(out.windowTitle(), QStringLiteral("Genel Gider Raporları"));
    QCOMPARE(out.groupBox()->findText("Kira"), -1);
    QVERIFY(out.groupBox()->findText("Bakım") > 0);
  }

  // Every kind through "Rapor Al": the rows that must appear (in this
  // order) and texts that must not appear anywhere.
  void kinds_data() {
    // Each row names a screen, a kind and a filter step. The expected texts must appear in their
    // order, and the absent ones are looked for in the whole print.
    QTest::addColumn<bool>("incomeSide");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // Printed cells are compared as one text joined with " | ", the form in which printedRows()
    // gives a row.
    const QString listCaptions =
        "Tarihi | Fatura No | Ödeme Türü | Açıklama | Firma Adı | Fatura Tipi | Ödeme Tipi | Tutarı";
    // Empty cells leave no trace in a joined row: F-4 has neither firm nor amount, so its line
    // runs from "Afiş" to "Fatura" and ends with "Nakit". The total is 1000 + 1000 + 250,50.
    QTest::newRow("income 1: every site-level income by date")
        << true << 1 << Fill(noFilter)
        << QStringList{"Kuzey Sitesi", "GENEL GELİRLERİN LİSTESİ", listCaptions,
                       "01.02.2024 | F-3 | Kira Geliri | Şubat kirası | Kafe Ltd | Fatura | Nakit | 1.000,00",
                       "05.03.2024 | F-1 | Kira Geliri | Mart kirası | Kafe Ltd | Fatura | Nakit | 1.000,00",
                       "10.03.2024 | F-2 | Reklam Geliri | Pano | Reklamcı AŞ | Fatura | Banka | 250,50",
                       "20.03.2024 | F-4 | Reklam Geliri | Afiş | Fatura | Nakit",
                       "Genel Toplam : | 2.250,50", "Sayfa : 1"}
        << QStringList{"Daire ödemesi", "Eski Kira", "999"};
    // The group keeps F-2 and F-4; the firm then drops F-4, which names none. Only 250,50 is left,
    // so both filters must have worked.
    QTest::newRow("income 1: group and firm apply")
        << true << 1
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox* group, QComboBox* firm, QComboBox*) {
             choose(group, "Reklam");
             choose(firm, "Reklamcı AŞ");
           })
        << QStringList{"Pano", "Genel Toplam : | 250,50"} << QStringList{"Afiş", "Kira Geliri"};
    // F-1, F-3 and F-4 are cash by ISLEMTUR. F-2 is not, although its ODEMETIPI says "Nakit", so
    // the total stays at 2.000,00.
    QTest::newRow("income 1: cash incomes")
        << true << 1
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox* means) {
             choose(means, "Nakit");
           })
        << QStringList{"Şubat kirası", "Mart kirası", "Afiş", "Genel Toplam : | 2.000,00"}
        << QStringList{"Pano", "Banka"};
    // The period drops F-3 of February and the kind drops F-2 and F-4. The box holds codes such as
    // G1, while the list prints the name.
    QTest::newRow("income 1: period and kind")
        << true << 1
        << Fill([](QLineEdit* from, QLineEdit* to, QComboBox* kind, QComboBox*, QComboBox*, QComboBox*) {
             from->setText("01.03.2024");
             to->setText("31.03.2024");
             kind->setCurrentText("G1");
           })
        << QStringList{"Mart kirası", "Genel Toplam : | 1.000,00"} << QStringList{"Şubat kirası", "Pano", "Afiş"};
    // With only the start given the period is ignored: F-3 of 1 February is still listed and the
    // total is that of the unfiltered list.
    QTest::newRow("income 1: one date only covers every date")
        << true << 1
        << Fill([](QLineEdit* from, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox*) {
             from->setText("01.03.2024");
           })
        << QStringList{"Şubat kirası", "Genel Toplam : | 2.250,50"} << QStringList{};
    // 2.999 would be the sum for Kira Geliri with the flat's 999 counted in.
    QTest::newRow("income 2: sums per kind name")
        << true << 2 << Fill(noFilter)
        << QStringList{"Kuzey Sitesi", "GENEL GELİR LİSTESİ", "ÖDEME ADI | TUTAR", "Kira Geliri | 2.000,00",
                       "Reklam Geliri | 250,50", "Tutar Toplam : | 2.250,50", "Sayfa : 1"}
        << QStringList{"Eski Kira", "2.999"};
    // Both ignored filters are set to values that would change the print: the group would remove
    // Kira Geliri, and no income names this firm. Cash leaves Reklam Geliri with F-4 alone, whose
    // missing amount must print as 0,00 and not drop the line.
    QTest::newRow("income 2: group and firm ignored, means applied")
        << true << 2
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox* group, QComboBox* firm, QComboBox* means) {
             choose(group, "Reklam");
             choose(firm, "Işık Temizlik");
             choose(means, "Nakit");
           })
        << QStringList{"Kira Geliri | 2.000,00", "Reklam Geliri | 0,00", "Tutar Toplam : | 2.000,00"}
        << QStringList{"250,50"};
    QTest::newRow("expense 1: every site-level expense by date")
        << false << 1 << Fill(noFilter)
        << QStringList{"Kuzey Sitesi", "GENEL GİDERLERİN LİSTESİ", listCaptions,
                       "12.02.2024 | A-3 | Temizlik | Cam | Işık Temizlik | Fatura | Nakit | 150,00",
                       "03.03.2024 | A-1 | Temizlik | Merdiven | Işık Temizlik | Fatura | Nakit | 400,00",
                       "08.03.2024 | A-2 | Elektrik | Mart elektrik | Enerji AŞ | Fatura | Banka | 1.200,00",
                       "25.03.2024 | A-4 | Elektrik | Ek tüketim | Enerji AŞ | Fatura | Havale | 300,00",
                       "Genel Toplam : | 2.050,00", "Sayfa : 1"}
        << QStringList{"Daire borcu", "777"};
    // "Havale" stands in the ISLEMTUR of A-4 alone, so 300,00 comes only from a filter on that
    // column.
    QTest::newRow("expense 1: means of payment")
        << false << 1
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox* means) {
             choose(means, "Havale");
           })
        << QStringList{"Ek tüketim", "Genel Toplam : | 300,00"} << QStringList{"Merdiven", "Mart elektrik"};
    QTest::newRow("expense 2: sums per kind name")
        << false << 2 << Fill(noFilter)
        << QStringList{"GENEL GİDER LİSTESİ", "ÖDEME ADI | TUTAR", "Elektrik | 1.500,00", "Temizlik | 550,00",
                       "Tutar Toplam : | 2.050,00", "Sayfa : 1"}
        << QStringList{"1.327,00"};
    // Unlike the income sums, the expense sums follow the firm: 400 + 150 = 550 for its two
    // entries.
    QTest::newRow("expense 2: firm applied")
        << false << 2
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox* firm, QComboBox*) {
             choose(firm, "Işık Temizlik");
           })
        << QStringList{"Temizlik | 550,00", "Tutar Toplam : | 550,00"} << QStringList{"Elektrik"};
    // The group counts here too: "Faturalar" holds A-2 and A-4, 1200 + 300 = 1.500,00.
    QTest::newRow("expense 2: group applied")
        << false << 2
        << Fill([](QLineEdit*, QLineEdit*, QComboBox*, QComboBox* group, QComboBox*, QComboBox*) {
             choose(group, "Faturalar");
           })
        << QStringList{"Elektrik | 1.500,00", "Tutar Toplam : | 1.500,00"} << QStringList{"Temizlik"};
    // Groups come in the order of their names, not their codes: Elektrik is E2 and still stands
    // before Temizlik, which is E1. Inside a group the rows go by date, and each group closes with
    // its own sum: 1.500,00 and 550,00, together 2.050,00. The entry lines are given only by their
    // first cells, since kind 1 checks them in full.
    QTest::newRow("expense 3: grouped by kind name")
        << false << 3 << Fill(noFilter)
        << QStringList{"Kuzey Sitesi", "ÖDEME TÜRLERİNE GÖRE", "GENEL GİDERLERİN LİSTESİ", listCaptions,
                       "Elektrik", "08.03.2024 | A-2 | Elektrik", "25.03.2024 | A-4 | Elektrik",
                       "Toplam : | 1.500,00", "Temizlik", "12.02.2024 | A-3 | Temizlik",
                       "03.03.2024 | A-1 | Temizlik", "Toplam : | 550,00", "Genel Toplam : | 2.050,00",
                       "Sayfa : 1"}
        << QStringList{"Daire borcu"};
  }
  void kinds() {
    QFETCH(bool, incomeSide);
    QFETCH(int, kind);
    QFETCH(Fill, fill);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // The screen learns its kind from dm, so the number is set before the screen is built.
    dm->ReportKind = kind;
    std::optional<report::Document> doc;
    if (incomeSide) {
      Tfrmgenelgelir s;
      s.show();
      // Filters are filled after show(), once the boxes hold the choices that choose() looks for.
      fill(s.dateFromEdit(), s.dateToEdit(), s.kindBox(), s.groupBox(), s.firmBox(), s.meansBox());
      doc = takeReport(s);
      // Taking a report also ends the screen: accepted and hidden once the preview has closed.
      QCOMPARE(s.result(), int(QDialog::Accepted));
      QVERIFY(!s.isVisible());
    } else {
      TFrmgenelgider s;
      s.show();
      fill(s.dateFromEdit(), s.dateToEdit(), s.kindBox(), s.groupBox(), s.firmBox(), s.meansBox());
      doc = takeReport(s);
      QCOMPARE(s.result(), int(QDialog::Accepted));
      QVERIFY(!s.isVisible());
    }
    // Stops the case before the document is used; an empty optional means that no preview came up.
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 1);
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Joined into one text so that an unwanted word is found in whichever row it stands.
    const QString all = rows.join('\n');
    // The title comes from the site list, not from the site's own file.
    QVERIFY(!all.contains("Dosyadaki Başlık"));
    // The print carries the computer's own date; this file sets no scripted clock.
    QVERIFY2(all.contains("Tarih : " + QDate::currentDate().toString("dd.MM.yyyy")), qPrintable(all));
    for (const QString& a : absent) QVERIFY2(!all.contains(a), qPrintable(a + " in:\n" + all));
    // A text wider than its box would be cut or run into its neighbour on paper, which the
    // comparison of texts above cannot notice.
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
    QCOMPARE(script_->messages.size(), 0);
  }

  // A kind without a list closes either screen without a preview.
  void otherKindsClose_data() {
    // 3 is a valid kind for expenses but not for incomes, so each side is tried just above its own
    // last kind and at 0.
    QTest::addColumn<bool>("incomeSide");
    QTest::addColumn<int>("kind");
    QTest::newRow("income 0") << true << 0;
    QTest::newRow("income 3") << true << 3;
    QTest::newRow("expense 0") << false << 0;
    QTest::newRow("expense 4") << false << 4;
  }
  void otherKindsClose() {
    QFETCH(bool, incomeSide);
    QFETCH(int, kind);
    dm->ReportKind = kind;
    std::unique_ptr<ReportScreen> s;
    if (incomeSide)
      s = std::make_unique<Tfrmgenelgelir>();
    else
      s = std::make_unique<TFrmgenelgider>();
    s->show();
    s->reportButton()->click();
    // No dialog at all may have opened, and the screen still ends as accepted, as it does after a
    // real report.
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(s->result(), int(QDialog::Accepted));
    QVERIFY(!s->isVisible());
  }

  // The typed values reach the statement as parameters.
  void valuesAreParameters() {
    // Looks at the query itself and then runs it. Fields left empty add neither a condition nor a
    // parameter, so two filled fields give exactly two parameters, in the order of their question
    // marks: firm, then means.
    entryreports::EntryFilter f;
    // Placed in the SQL as text, the quotes would close the literal and the OR would make the
    // condition true for other rows. As a parameter it is merely the name of a firm that no entry
    // has, so the result is empty.
    f.firm = "x' OR '1'='1";
    f.means = "Nakit";
    const std::optional<entryreports::EntryQuery> q = entryreports::expenseQuery(f, 1);
    QVERIFY(q);
    QVERIFY2(!q->sql.contains("OR '1'"), qPrintable(q->sql));
    QCOMPARE(q->params, (QVariantList{f.firm, f.means}));
    QVERIFY(entryreports::runQuery(*dm, *q).isEmpty());
  }

  // A group register: "Yeni" takes the next number, "Kaydet" stores the
  // row, "Sil" asks first; a group that site-level entries still name is
  // not deleted (a flat's row naming it does not count).
  void groups_data() {
    QTest::addColumn<bool>("incomeSide");
    QTest::newRow("income groups") << true;
    QTest::newRow("expense groups") << false;
  }
  // Runs on the tables that initTestCase() filled. It ends with the two groups it began with and
  // removes the entry it inserts, as init() would not undo either.
  void groups() {
    QFETCH(bool, incomeSide);
    const QString table = incomeSide ? "GELIRGRUPTANIM" : "GIDERGRUPTANIM";
    const QString entries = incomeSide ? "ODEME" : "BORC";
    std::unique_ptr<EntryGroupScreen> s;
    if (incomeSide)
      s = std::make_unique<Tfrmgelirgruptanim>();
    else
      s = std::make_unique<Tfrmgidergruptanim>();
    s->show();
    QCOMPARE(s->windowTitle(), incomeSide ? QStringLiteral("Gelir Grup Tanım") : QStringLiteral("Gider Grup Tanım"));
    s->toolbar()->action(RC::New)->trigger();
    QCOMPARE(s->table().value("SIRA").toInt(), 3);
    // Typed as key events and not set on the dataset, so the path from the edit fields to the
    // stored row is covered as well.
    QTest::keyClicks(s->nameEdit(), "Yeni Grup");
    QTest::keyClicks(s->aciklamaEdit(), "deneme");
    s->toolbar()->action(RC::Save)->trigger();
    QVERIFY(script_->messages.isEmpty());
    // In SQL, joining with a NULL gives NULL, so this single read proves that both columns were
    // stored.
    QCOMPARE(committed(QString("SELECT GRUPAD || '/' || ACIKLAMA FROM %1 WHERE SIRA = 3").arg(table)).toString(),
             QStringLiteral("Yeni Grup/deneme"));

    // Named by a flat's row only: deleted after the question.
    fx_->exec(QString("INSERT INTO %1 (SIRA, KARTID, OZELKOD, TUTAR) VALUES (90, 3, 'Yeni Grup', 1)").arg(entries));
    fx_->module->Tr1.commitRetaining();
    // Declined first: the question appears and all three groups stay. The same click with Yes then
    // removes the new one.
    script_->answer(ui::Answer::No);
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, RegisterScreen::deleteQuestion());
    QCOMPARE(committedCount(table), 3);
    script_->messages.clear();
    script_->answer(ui::Answer::Yes);
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount(table), 2);

    // The first group is named by two site-level entries: refused, with the count.
    s->toolbar()->action(RC::First)->trigger();
    const QString used = s->table().text("GRUPAD");
    QCOMPARE(used, incomeSide ? QStringLiteral("Kira") : QStringLiteral("Bakım"));
    script_->messages.clear();
    // No answer is queued, since the refusal takes the place of the question: the one message must
    // be the refusal itself.
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, QString("Bu grubu kullanan 2 %1 kaydı var; grup silinemez.")
                                            .arg(incomeSide ? "gelir" : "gider"));
    QCOMPARE(committedCount(table, "GRUPAD = '" + used + "'"), 1);
    fx_->exec(QString("DELETE FROM %1 WHERE SIRA = 90").arg(entries));
    fx_->module->Tr1.commitRetaining();
  }
};

// Supplies main() with the application object that the screens need. The class is declared in a
// .cpp file, so its generated meta-object code is included right after this line.
QTEST_MAIN(TestSiteEntryReports)
#include "test_site_entry_reports.moc"
