// The bank reports of "Banka Raporları" over a site working in its own
// file: a table of filters and of the orders of every kind as the rows they
// choose, the movement list's totals, the bank list naming every account
// once (also one without movements), the detail list's groups with their
// totals, the account-standing list closing without a preview, a typed date
// that is none, and a database error keeping the screen open.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "accounting/bank_reports.h"
#include "accounting/untbankarapor.h"
#include "core/site_selection.h"
#include "platform/report/preview.h"
#include "printed_rows.h"
#include "site_fixture.h"

namespace {

using Fill = std::function<void(Tfrmbankarapor&)>;

struct QueryCase {
  const char* name;
  int kind;
  Fill fill;
  QString keys;  // movements (HAREKETSIRA) in order; for the bank list the accounts (SIRA)
};

void sortBy(Tfrmbankarapor& s, int entry) { s.sortBox()->setCurrentIndex(entry); }
void banks(Tfrmbankarapor& s, const QString& from, const QString& to) {
  s.bankFromBox()->setEditText(from);
  s.bankToBox()->setEditText(to);
}
void dates(Tfrmbankarapor& s, const QString& from, const QString& to) {
  s.dateFromEdit()->setText(from);
  s.dateToEdit()->setText(to);
}

// Accounts (SIRA BANKANO name branch): 1 100 Ziraat Kadıköy, 2 200 Akbank
// Moda (no movements), 3 300 Ziraat Bostancı, 4 400 Denizbank Acıbadem.
// Movements (SIRA account flat date): 1 100 3 05.03.2023 in 100; 2 100 1
// 10.03.2023 out 30; 3 300 2 01.02.2023 in 50; 4 400 1 20.03.2023 in 10.
// Every order of every kind puts them in a different sequence.
const std::vector<QueryCase>& queryCases() {
  static const std::vector<QueryCase> cases{
      // Orders of the movement list.
      {"1 by bank number (opening)", 1, [](auto&) {}, "2,4,3,1"},
      {"1 by bank name", 1, [](auto& s) { sortBy(s, 1); }, "4,2,3,1"},
      {"1 by branch", 1, [](auto& s) { sortBy(s, 2); }, "4,3,2,1"},
      {"1 by date", 1, [](auto& s) { sortBy(s, 3); }, "3,1,2,4"},
      {"1 no entry: as the first", 1, [](auto& s) { sortBy(s, -1); }, "2,4,3,1"},
      // The account-standing list ignores the entry.
      {"3 flat then name", 3, [](auto& s) { sortBy(s, 3); }, "4,2,3,1"},
      // The detail list keeps each account's movements together, accounts by bank name.
      {"4 by bank number", 4, [](auto&) {}, "4,2,1,3"},
      {"4 by date", 4, [](auto& s) { sortBy(s, 3); }, "4,1,2,3"},
      // The bank list: every account.
      {"2 by bank number", 2, [](auto&) {}, "1,2,3,4"},
      {"2 by bank name", 2, [](auto& s) { sortBy(s, 1); }, "2,4,1,3"},
      {"2 by branch", 2, [](auto& s) { sortBy(s, 2); }, "4,3,1,2"},
      {"2 by date: no order, the fallback", 2, [](auto& s) { sortBy(s, 3); }, "1,2,3,4"},
      {"2 no entry: the fallback", 2, [](auto& s) { sortBy(s, -1); }, "1,2,3,4"},
      // Filters.
      {"bank number range", 1, [](auto& s) { banks(s, "100", "300"); }, "2,3,1"},
      {"first bank number only: no condition", 1, [](auto& s) { banks(s, "100", ""); }, "2,4,3,1"},
      {"second bank number only: no condition", 2, [](auto& s) { banks(s, "", "100"); }, "1,2,3,4"},
      {"bank name", 1, [](auto& s) { s.bankNameBox()->setEditText("Ziraat"); }, "2,3,1"},
      {"bank name is compared whole", 1, [](auto& s) { s.bankNameBox()->setEditText("Zira"); }, ""},
      {"branch", 1, [](auto& s) { s.branchBox()->setEditText("Kadıköy"); }, "2,1"},
      {"quote cannot widen the query", 1, [](auto& s) { s.branchBox()->setEditText("x' OR '1'='1"); }, ""},
      {"date range", 1, [](auto& s) { dates(s, "01.03.2023", "15.03.2023"); }, "2,1"},
      {"first date only: no condition", 4, [](auto& s) { dates(s, "01.03.2023", ""); }, "4,2,1,3"},
      {"date range on the detail list", 4, [](auto& s) { dates(s, "01.03.2023", "15.03.2023"); }, "2,1"},
      {"bank list ignores the dates", 2, [](auto& s) { dates(s, "01.01.2020", "02.01.2020"); }, "1,2,3,4"},
      {"bank list: bank range", 2, [](auto& s) { banks(s, "200", "300"); }, "2,3"},
      {"bank list: branch of an account without movements", 2,
       [](auto& s) { s.branchBox()->setEditText("Moda"); }, "2"},
  };
  return cases;
}

QString keysOf(const report::RowSet& rows, int kind) {
  QStringList keys;
  const char* column = kind == bankreports::BankList ? "SIRA" : "HAREKETSIRA";
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QString k = QString::number(rows.value(r, column).toInt());
    // The bank list's rows of one account follow each other.
    if (kind == bankreports::BankList && !keys.isEmpty() && keys.back() == k) continue;
    keys << k;
  }
  return keys.join(',');
}

int rowsContaining(const QStringList& rows, const QString& text) {
  int n = 0;
  for (const QString& r : rows) n += r.contains(text) ? 1 : 0;
  return n;
}

}  // namespace

Q_DECLARE_METATYPE(Fill)

class TestBankReports : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  // "Rapor Al" on the screen; the preview's document when one was shown.
  std::optional<report::Document> takeReport(Tfrmbankarapor& s) {
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    return shown;
  }

 private slots:
  // The site works in its own file; its row there carries an old title, so
  // a heading read from the wrong file shows.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Eski Başlık' WHERE BLGLKODU = ?", {double(code)});
    const char* bank =
        "INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE, HESAPNO, MUDURAD, TELNO, FAX, PARABIRIMI) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'TL')";
    fx_->exec(bank, {1, "100", "Ziraat", "Kadıköy", "H-100", "Ali Usta", "0216 111", "0216 112"});
    fx_->exec(bank, {2, "200", "Akbank", "Moda", "H-200", "Banu Er", "0216 221", "0216 222"});
    fx_->exec(bank, {3, "300", "Ziraat", "Bostancı", "H-300", "Cem Ak", "0216 331", "0216 332"});
    fx_->exec(bank, {4, "400", "Denizbank", "Acıbadem", "H-400", "Deniz Su", "0216 441", "0216 442"});
    const char* move =
        "INSERT INTO BANKAHAREKET (SIRA, BANKANO, KARTID, ODETAR, ISLEMTIPI, BORCTUTAR, ALACAKTUTAR, ADSOYAD, "
        "DEKONT, PARABIRIMI, SUBE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'TL', 'Hareket Şubesi')";
    const QString in = QStringLiteral("Giriş"), out = QStringLiteral("Çıkış");
    fx_->exec(move, {1, "100", 3, QDate(2023, 3, 5), in, 100.0, QVariant(), "Ayşe Kaya", "D-1"});
    fx_->exec(move, {2, "100", 1, QDate(2023, 3, 10), out, QVariant(), 30.0, "Bora Tan", "D-2"});
    fx_->exec(move, {3, "300", 2, QDate(2023, 2, 1), in, 50.0, QVariant(), "Can Demir", "D-3"});
    fx_->exec(move, {4, "400", 1, QDate(2023, 3, 20), in, 10.0, QVariant(), "Ayla Er", "D-4"});
    fx_->module->Tr1.commitRetaining();
  }
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() { fx_.reset(); }

  void openingState() {
    dm->ReportKind = 1;
    Tfrmbankarapor s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Banka Raporları"));
    QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Banka No'suna Göre Sırala"));
    QCOMPARE(s.bankFromBox()->findText("100"), 1);  // after the empty entry
    QCOMPARE(s.bankToBox()->findText("400"), 4);
    QCOMPARE(s.bankNameBox()->count(), 4);  // empty, Akbank, Denizbank, Ziraat (once)
    QCOMPARE(s.branchBox()->findText("Moda"), 4);
    QCOMPARE(s.bankFromBox()->currentText(), QString());
    QCOMPARE(s.focusWidget(), s.bankFromBox());
  }

  // The conditions in the fields' order, each value a parameter; the bank
  // list has no date condition and joins the movements with a left join.
  void everyValueIsAParameter() {
    const BankReportFilter f{"100", "300", "Ziraat", "Kadıköy", QDate(2023, 1, 1), QDate(2023, 12, 31),
                             "Ödeme Tarihine Göre Sırala"};
    const BankReportQuery movements = buildBankReportQuery(f, 1);
    QVERIFY2(movements.sql.endsWith(" FROM BANKA B JOIN BANKAHAREKET H ON H.BANKANO = B.BANKANO WHERE B.BANKANO "
                                    "BETWEEN ? AND ? AND B.BANKAAD = ? AND B.SUBE = ? AND H.ODETAR BETWEEN ? AND ? "
                                    "ORDER BY H.ODETAR, H.KARTID"),
             qPrintable(movements.sql));
    QCOMPARE(movements.params,
             (QVariantList{"100", "300", "Ziraat", "Kadıköy", QDate(2023, 1, 1), QDate(2023, 12, 31)}));
    const BankReportQuery list = buildBankReportQuery(f, 2);
    QVERIFY2(list.sql.contains(" FROM BANKA B LEFT JOIN BANKAHAREKET H ON H.BANKANO = B.BANKANO WHERE ") &&
                 !list.sql.contains("ODETAR BETWEEN"),
             qPrintable(list.sql));
    QCOMPARE(list.params, (QVariantList{"100", "300", "Ziraat", "Kadıköy"}));
    // No column of the two tables is left to the engine to pick.
    QVERIFY(!movements.sql.contains("*"));
  }

  void filtersAndOrders_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(queryCases().size()); ++i) QTest::newRow(queryCases()[size_t(i)].name) << i;
  }
  void filtersAndOrders() {
    QFETCH(int, index);
    const QueryCase& c = queryCases()[size_t(index)];
    dm->ReportKind = c.kind;
    Tfrmbankarapor s;
    s.show();
    c.fill(s);
    const report::RowSet rows = runBankReport(*fx_->module, buildBankReportQuery(s.filter(), c.kind));
    QCOMPARE(keysOf(rows, c.kind), c.keys);
  }

  // Every kind with a layout through "Rapor Al": the preview, then the screen closes.
  void kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("expected");  // rows that must appear, in this order
    QTest::addColumn<QStringList>("once");      // texts found in exactly one row
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("1 movements of one account")
        << 1 << Fill([](Tfrmbankarapor& s) { banks(s, "100", "100"); })
        << QStringList{"HAREKET LİSTESİ",
                       "Banka No | Banka Adı | Adı Soyadı | Giriş Tutarı | Çıkış Tutarı | Giriş-Çıkış | Ödeme Tarihi | "
                       "Birimi",
                       "100 | Ziraat | Bora Tan | 30,00 | Çıkış | 10.03.2023 | TL",
                       "100 | Ziraat | Ayşe Kaya | 100,00 | Giriş | 05.03.2023 | TL",
                       "Toplam Borç | 100,00",
                       "Toplam Alacak | 30,00",
                       "Bakiye | 70,00",
                       "2 Adet İşlem"}
        << QStringList{"Bakiye"} << QStringList{"Can Demir", "Ayla Er"};
    QTest::newRow("1 every movement")
        << 1 << Fill([](Tfrmbankarapor&) {})
        << QStringList{"Bora Tan", "Ayla Er", "Can Demir", "Ayşe Kaya", "Toplam Borç | 160,00",
                       "Toplam Alacak | 30,00", "Bakiye | 130,00", "4 Adet İşlem"}
        << QStringList{"Bakiye"} << QStringList{};
    QTest::newRow("2 every account once")
        << 2 << Fill([](Tfrmbankarapor&) {})
        << QStringList{"BANKALARIN LİSTESİ", "Banka No | Banka Adı | Şube | Telefon No | Fax No | Müdür Adı | Hesap No",
                       "100 | Ziraat | Kadıköy | 0216 111 | 0216 112 | Ali Usta | H-100",
                       "200 | Akbank | Moda | 0216 221 | 0216 222 | Banu Er | H-200",
                       "300 | Ziraat | Bostancı | 0216 331 | 0216 332 | Cem Ak | H-300",
                       "400 | Denizbank | Acıbadem | 0216 441 | 0216 442 | Deniz Su | H-400", "Sayfa : 1"}
        << QStringList{"100 | Ziraat", "200 | Akbank", "300 | Ziraat", "400 | Denizbank"}
        << QStringList{"Ayşe Kaya", "Bora Tan", "Hareket Şubesi", "Adet İşlem"};
    QTest::newRow("4 per account with its totals")
        << 4 << Fill([](Tfrmbankarapor&) {})
        << QStringList{"BANKA DETAY HAREKET LİSTESİ",
                       "Adı Soyadı | Giriş Tutarı | Çıkış Tutarı | Giriş-Çıkış | Ödeme Tarihi | Dekont No",
                       "Banka No : | 400 | Banka Adı : | Denizbank | Şube : | Acıbadem",
                       "Telefon No : | 0216 441 | Fax No : | 0216 442 | Hesap No : | H-400",
                       "Ayla Er | 10,00 | Giriş | 20.03.2023 | D-4",
                       "Toplam Giriş | 10,00",
                       "Toplam Çıkış",
                       "Kalan | 10,00",
                       "Banka No : | 100 | Banka Adı : | Ziraat | Şube : | Kadıköy",
                       "Bora Tan | 30,00 | Çıkış | 10.03.2023 | D-2",
                       "Ayşe Kaya | 100,00 | Giriş | 05.03.2023 | D-1",
                       "Toplam Giriş | 100,00",
                       "Toplam Çıkış | 30,00",
                       "Kalan | 70,00",
                       "Banka No : | 300 | Banka Adı : | Ziraat | Şube : | Bostancı",
                       "Can Demir | 50,00 | Giriş | 01.02.2023 | D-3",
                       "Toplam Giriş | 50,00",
                       "Kalan | 50,00",
                       "4 Adet İşlem"}
        << QStringList{"Banka No : | 100", "Banka No : | 300", "Banka No : | 400"}
        << QStringList{"Akbank"};
  }
  void kinds() {
    QFETCH(int, kind);
    QFETCH(Fill, fill);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, once);
    QFETCH(QStringList, absent);
    dm->ReportKind = kind;
    Tfrmbankarapor s;
    s.show();
    fill(s);
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    const QStringList rows = printedRows(*doc);
    const QString all = rows.join('\n');
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (const QString& t : once) QVERIFY2(rowsContaining(rows, t) == 1, qPrintable(t + "\n" + all));
    for (const QString& t : absent) QVERIFY2(!all.contains(t), qPrintable(t + "\n" + all));
    // The heading is the site's row of the master file.
    QVERIFY2(all.contains("Güneş Sitesi") && !all.contains("Eski Başlık"), qPrintable(all));
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  void emptySelectionShowsTheListWithoutLines() {
    dm->ReportKind = 1;
    Tfrmbankarapor s;
    s.show();
    s.bankNameBox()->setEditText("Akbank");
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    const QString all = printedRows(*doc).join('\n');
    QVERIFY2(all.contains("HAREKET LİSTESİ") && all.contains("0 Adet İşlem") && !all.contains("Ziraat"),
             qPrintable(all));
  }

  // The account-standing list runs its query and closes without a preview.
  void accountStandingClosesWithoutPreview() {
    dm->ReportKind = 3;
    Tfrmbankarapor s;
    s.show();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    QVERIFY(script_->messages.isEmpty());
  }

  void impossibleDateKeepsTheScreenOpen() {
    dm->ReportKind = 1;
    Tfrmbankarapor s;
    s.show();
    dates(s, "01.03.2023", "31.02.2023");
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(s.focusWidget(), s.dateToEdit());
  }

  void vazgecClosesWithoutReport() {
    dm->ReportKind = 1;
    Tfrmbankarapor s;
    s.show();
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(script_->modalCount, 0);
  }

  // Last: it drops the movements table. Even the list without a layout
  // reports the error, and the screen stays open.
  void databaseErrorKeepsTheScreenOpen() {
    fx_->exec("DROP TABLE BANKAHAREKET");
    fx_->module->Tr1.commitRetaining();
    for (int kind : {3, 1}) {
      script_->messages.clear();
      dm->ReportKind = kind;
      Tfrmbankarapor s;
      s.show();
      s.reportButton()->click();
      QCOMPARE(script_->modalCount, 0);
      QVERIFY(s.isVisible());
      QCOMPARE(script_->messages.size(), 1);
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
      QVERIFY2(script_->messages[0].text.contains("BANKAHAREKET"), qPrintable(script_->messages[0].text));
    }
  }
};

QTEST_MAIN(TestBankReports)
#include "test_bank_reports.moc"
