// The flat debt and payment lists over a site working in its own file: the
// filters and orders of both screens as the rows they choose, the printed
// lists (only flats still living on the site, no site-level rows, every row
// with its kind looked up by code, the sum), the flat picker filling the
// filters, a typed date that is none, and the closing of the screens.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "accounting/flat_account_lists.h"
#include "accounting/untraporborc.h"
#include "accounting/untraporodeme.h"
#include "core/site_selection.h"
#include "flat_picker_script.h"
#include "platform/report/preview.h"
#include "printed_rows.h"
#include "site_fixture.h"

namespace {

template <class Screen>
struct QueryCase {
  const char* name;
  std::function<void(Screen&)> fill;
  QString keys;  // SIRA of the rows, in order
};

template <class Screen>
void dates(Screen& s, const QString& from, const QString& to) {
  s.dateFromEdit()->setText(from);
  s.dateToEdit()->setText(to);
}
template <class Screen>
void sortBy(Screen& s, int entry) {
  s.sortBox()->setCurrentIndex(entry);
}

// Flats (SIRA door name block group): 1 12 Ayşe Demir B G1; 2 11 Mehmet
// O'Brien A G2; 4 110 Zeynep Aksoy A G2; flat 3 (13, Can Kaya) has left;
// card 0 (door 0) stands for the site.
// Both tables hold rows 1 to 5 of the flats living on the site with the same
// flats, kinds and order of dates, so the cases both lists share choose the
// same keys: 1 flat 1 kind "1" January; 2 flat 2 kind "2" January; 3 flat 4
// kind "7" mid-February; 4 flat 1 kind "9" (deleted) March; 5 flat 2 kind
// "12" late February. Row 6 is of the flat that left, row 7 the site's own.
template <class Screen>
std::vector<QueryCase<Screen>> sharedCases() {
  return {
      {"opening: by door, then date", [](Screen&) {}, "2,5,1,4,3"},
      {"by date", [](Screen& s) { sortBy(s, 1); }, "1,2,3,5,4"},
      {"door", [](Screen& s) { s.doorEdit()->setText("12"); }, "1,4"},
      {"door is compared whole", [](Screen& s) { s.doorEdit()->setText("1"); }, ""},
      {"door that is no number", [](Screen& s) { s.doorEdit()->setText("1a"); }, ""},
      {"first name", [](Screen& s) { s.firstNameEdit()->setText("Ayşe"); }, "1,4"},
      {"first name: no wildcard added", [](Screen& s) { s.firstNameEdit()->setText("Ay"); }, ""},
      {"first name: the typed pattern", [](Screen& s) { s.firstNameEdit()->setText("Ay%"); }, "1,4"},
      {"last name with a quote", [](Screen& s) { s.lastNameEdit()->setText("O'Brien"); }, "2,5"},
      {"quote cannot widen the query", [](Screen& s) { s.lastNameEdit()->setText("x' OR '1'='1"); }, ""},
      {"date range", [](Screen& s) { dates(s, "01.02.2023", "28.02.2023"); }, "5,3"},
      {"first date only: no condition", [](Screen& s) { dates(s, "01.02.2023", ""); }, "2,5,1,4,3"},
      {"second date only: no condition", [](Screen& s) { dates(s, "", "28.02.2023"); }, "2,5,1,4,3"},
      {"block", [](Screen& s) { s.blockBox()->setEditText("A"); }, "2,5,3"},
      {"group", [](Screen& s) { s.groupBox()->setEditText("G1"); }, "1,4"},
  };
}

std::vector<QueryCase<Tfrmraporborc>> debtCases() {
  using S = Tfrmraporborc;
  std::vector<QueryCase<S>> cases = sharedCases<S>();
  cases.insert(cases.end(), {
      {"kind: the code as a pattern", [](S& s) { s.kindBox()->setEditText("1"); }, "1"},
      {"kind: a typed wildcard", [](S& s) { s.kindBox()->setEditText("1%"); }, "5,1"},
      {"by block, then door", [](S& s) {
         sortBy(s, 2);
         dates(s, "01.01.2023", "15.02.2023");
       }, "2,3,1"},
  });
  return cases;
}

std::vector<QueryCase<Tfrmraporodeme>> paymentCases() {
  using S = Tfrmraporodeme;
  std::vector<QueryCase<S>> cases = sharedCases<S>();
  cases.insert(cases.end(), {
      {"kind", [](S& s) { s.kindBox()->setEditText("1"); }, "1"},
      {"kind is compared whole", [](S& s) { s.kindBox()->setEditText("1%"); }, ""},
      {"bank", [](S& s) { s.bankBox()->setEditText("100"); }, "2,4"},
      {"means", [](S& s) { s.meansBox()->setCurrentText("Nakit"); }, "5,1"},
      {"means of two words", [](S& s) { s.meansBox()->setCurrentText("Kredi Kartı"); }, "4"},
      {"no entry: by door, then date", [](S& s) {
         sortBy(s, -1);
         dates(s, "01.01.2023", "31.12.2023");
       }, "2,5,1,4,3"},
  });
  return cases;
}

QString keysOf(const report::RowSet& rows) {
  QStringList keys;
  for (int r = 0; r < rows.rowCount(); ++r) keys << QString::number(rows.value(r, "SIRA").toInt());
  return keys.join(',');
}

int rowsContaining(const QStringList& rows, const QString& text) {
  int n = 0;
  for (const QString& r : rows) n += r.contains(text) ? 1 : 0;
  return n;
}

}  // namespace

class TestFlatAccountLists : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  // "Rapor Al" on a screen; the preview's document when one was shown.
  std::optional<report::Document> takeReport(ReportScreen& s) {
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    s.reportButton()->click();
    return shown;
  }

  // Both screens through the flat picker: a picker closed without a choice
  // changes nothing, a chosen flat fills door and names and moves on to the dates.
  template <class Screen>
  void searchFills() {
    Screen s;
    s.show();
    s.doorEdit()->setText("99");
    s.firstNameEdit()->setText("Eski");
    s.lastNameEdit()->setText("Ad");
    s.lastNameEdit()->setFocus();
    pickFlatNext(*script_, 0);
    s.searchButton()->click();
    QCOMPARE(s.doorEdit()->text(), QStringLiteral("99"));
    QCOMPARE(s.firstNameEdit()->text(), QStringLiteral("Eski"));
    QCOMPARE(s.lastNameEdit()->text(), QStringLiteral("Ad"));
    QCOMPARE(s.focusWidget(), s.lastNameEdit());
    pickFlatNext(*script_, 2);
    s.searchButton()->click();
    QCOMPARE(s.doorEdit()->text(), QStringLiteral("11"));
    QCOMPARE(s.firstNameEdit()->text(), QStringLiteral("Mehmet"));
    QCOMPARE(s.lastNameEdit()->text(), QStringLiteral("O'Brien"));
    QCOMPARE(s.focusWidget(), s.dateFromEdit());
    // The list then holds that flat's rows only (door 11 is not 110).
    QCOMPARE(keysOf(flataccounts::runQuery(*dm, buildQuery(s.filter()))), QStringLiteral("2,5"));
  }
  static flataccounts::AccountQuery buildQuery(const flataccounts::DebtListFilter& f) {
    return flataccounts::buildDebtQuery(f);
  }
  static flataccounts::AccountQuery buildQuery(const flataccounts::PaymentListFilter& f) {
    return flataccounts::buildPaymentQuery(f);
  }

  // A typed date that is none: a message, the field focused, no preview,
  // the screen still open.
  template <class Screen>
  void badDateKeepsOpen() {
    dm->ReportKind = 1;
    Screen s;
    s.show();
    s.dateFromEdit()->setText("01.01.2023");
    s.dateToEdit()->setText("31.02.2023");
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(s.focusWidget(), s.dateToEdit());
  }

 private slots:
  // The site works in its own file; its row there carries an old title, so
  // a heading read from the wrong file shows.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Eski Başlık' WHERE BLGLKODU = ?", {double(code)});

    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'G1')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'G2')");
    const char* flat =
        "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, ISLEM) VALUES (?, ?, ?, ?, ?, ?, ?)";
    fx_->exec(flat, {1, 12, "Ayşe", "Demir", "B", "G1", "NORMAL"});
    fx_->exec(flat, {2, 11, "Mehmet", "O'Brien", "A", "G2", "NORMAL"});
    fx_->exec(flat, {3, 13, "Can", "Kaya", "A", "G1", "AYRILDI"});
    fx_->exec(flat, {4, 110, "Zeynep", "Aksoy", "A", "G2", "NORMAL"});
    // A card with the key the site's own rows carry, so only the KARTID
    // condition keeps those rows out.
    fx_->exec(flat, {0, 0, "Site", "Hesabı", "A", "G2", "NORMAL"});
    // Kinds (SIRA code name). Code "2" is defined twice, the later row first;
    // code "7" has a key that no row names, so a look-up by key would miss
    // it; code "9" is gone.
    const char* kind = "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (?, ?, ?)";
    fx_->exec(kind, {101, "1", "Aidat"});
    fx_->exec(kind, {103, "2", "Yakıt İkinci"});
    fx_->exec(kind, {102, "2", "Yakıt"});
    fx_->exec(kind, {105, "7", "Su"});
    fx_->exec(kind, {112, "12", "Demirbaş"});
    const char* debt = "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU) VALUES (?, ?, ?, ?, ?)";
    fx_->exec(debt, {1, 1, QDate(2023, 1, 5), 100.0, "1"});
    fx_->exec(debt, {2, 2, QDate(2023, 1, 10), 200.5, "2"});
    fx_->exec(debt, {3, 4, QDate(2023, 2, 15), 1234.56, "7"});
    fx_->exec(debt, {4, 1, QDate(2023, 3, 1), 50.0, "9"});
    fx_->exec(debt, {5, 2, QDate(2023, 2, 20), 25.0, "12"});
    fx_->exec(debt, {6, 3, QDate(2023, 1, 5), 999.0, "1"});
    fx_->exec(debt, {7, 0, QDate(2023, 1, 5), 777.0, "1"});
    const char* payment =
        "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, ODEMETURU, DEKONTNO, BANKNO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)";
    fx_->exec(payment, {1, 1, QDate(2023, 1, 6), 100.0, "1", "Nakit", QVariant()});
    fx_->exec(payment, {2, 2, QDate(2023, 1, 11), 150.25, "2", "Banka", "100"});
    fx_->exec(payment, {3, 4, QDate(2023, 2, 16), 1000.0, "7", "Çek", "200"});
    fx_->exec(payment, {4, 1, QDate(2023, 3, 2), 40.0, "9", "Kredi Kartı", "100"});
    fx_->exec(payment, {5, 2, QDate(2023, 2, 21), 10.0, "12", "Nakit", QVariant()});
    fx_->exec(payment, {6, 3, QDate(2023, 1, 6), 888.0, "1", "Nakit", QVariant()});
    fx_->exec(payment, {7, 0, QDate(2023, 1, 6), 666.0, "1", "Nakit", QVariant()});
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '100', 'Ziraat')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (2, '200', 'Akbank')");
    fx_->module->Tr1.commitRetaining();
  }
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() { fx_.reset(); }

  void openingState() {
    {
      Tfrmraporborc s;
      s.show();
      QCOMPARE(s.windowTitle(), QStringLiteral("Daire Borç Raporu"));
      QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Daire No'suna Göre Sırala"));
      QVERIFY(s.kindBox()->findText("7") > 0);  // after the empty entry
      QCOMPARE(s.kindBox()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ödeme Adı"));
      QCOMPARE(s.blockBox()->findText("B"), 2);
      QCOMPARE(s.groupBox()->findText("G2"), 2);
      QCOMPARE(s.focusWidget(), s.doorEdit());
    }
    Tfrmraporodeme s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Daire Ödeme Raporu"));
    QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Daire No'ya Göre Sırala"));
    QCOMPARE(s.bankBox()->findText("200"), 2);
    QCOMPARE(s.bankBox()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Banka Adı"));
    QCOMPARE(s.kindBox()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ödeme Türü"));
    // Every means is listed until one is chosen.
    QCOMPARE(s.meansBox()->currentText(), QString());
    QCOMPARE(s.meansBox()->count(), 7);
    QCOMPARE(s.meansBox()->itemText(5), QStringLiteral("Kredi Kartı"));
  }

  // The statements themselves: flat rows of living flats only, the kind by
  // its code, the conditions in the fields' order, each value a parameter.
  void everyValueIsAParameter() {
    const flataccounts::DebtListFilter d{"12", "Ayşe", "Demir", QDate(2023, 1, 1), QDate(2023, 12, 31), "1",
                                         "A", "G1", "Bloğuna Göre Sırala"};
    const flataccounts::AccountQuery debt = flataccounts::buildDebtQuery(d);
    QVERIFY2(debt.sql.contains(" FROM BORC B JOIN KART K ON K.SIRA = B.KARTID LEFT JOIN TURTANIM T ") &&
                 debt.sql.endsWith(" WHERE B.KARTID > 0 AND K.ISLEM = 'NORMAL' AND K.CARIKODU = ? AND K.ADI LIKE ? "
                                   "AND K.SOYADI LIKE ? AND B.ISLEMTAR BETWEEN ? AND ? AND B.ODEMETURU LIKE ? AND "
                                   "K.GRUBU = ? AND K.OZEL_KODU3 = ? ORDER BY K.GRUBU, K.CARIKODU"),
             qPrintable(debt.sql));
    QCOMPARE(debt.params,
             (QVariantList{qlonglong(12), "Ayşe", "Demir", QDate(2023, 1, 1), QDate(2023, 12, 31), "1", "A", "G1"}));
    const flataccounts::PaymentListFilter p{"12", "Ayşe", "Demir", QDate(2023, 1, 1), QDate(2023, 12, 31),
                                            "1", "A", "100", "G1", "Çek", "no such entry"};
    const flataccounts::AccountQuery payment = flataccounts::buildPaymentQuery(p);
    QVERIFY2(payment.sql.contains(" FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID LEFT JOIN TURTANIM T ") &&
                 payment.sql.endsWith(" WHERE O.KARTID > 0 AND K.ISLEM = 'NORMAL' AND K.CARIKODU = ? AND K.ADI LIKE ? "
                                      "AND K.SOYADI LIKE ? AND O.ODEMETARIHI BETWEEN ? AND ? AND O.ODEMETURU = ? AND "
                                      "K.GRUBU = ? AND O.BANKNO = ? AND K.OZEL_KODU3 = ? AND O.DEKONTNO = ? "
                                      "ORDER BY K.CARIKODU, O.ODEMETARIHI"),
             qPrintable(payment.sql));
    QCOMPARE(payment.params, (QVariantList{qlonglong(12), "Ayşe", "Demir", QDate(2023, 1, 1), QDate(2023, 12, 31),
                                           "1", "A", "100", "G1", "Çek"}));
    QVERIFY(!debt.sql.contains("*") && !payment.sql.contains("*"));
  }

  void debtFilters_data() {
    QTest::addColumn<int>("index");
    const auto cases = debtCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[size_t(i)].name) << i;
  }
  void debtFilters() {
    QFETCH(int, index);
    const auto cases = debtCases();
    Tfrmraporborc s;
    s.show();
    cases[size_t(index)].fill(s);
    QCOMPARE(keysOf(flataccounts::runQuery(*dm, flataccounts::buildDebtQuery(s.filter()))), cases[size_t(index)].keys);
  }

  void paymentFilters_data() {
    QTest::addColumn<int>("index");
    const auto cases = paymentCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[size_t(i)].name) << i;
  }
  void paymentFilters() {
    QFETCH(int, index);
    const auto cases = paymentCases();
    Tfrmraporodeme s;
    s.show();
    cases[size_t(index)].fill(s);
    QCOMPARE(keysOf(flataccounts::runQuery(*dm, flataccounts::buildPaymentQuery(s.filter()))),
             cases[size_t(index)].keys);
  }

  // "Rapor Al" with the opening filters: the preview, then the screen closes.
  void debtList() {
    dm->ReportKind = 1;
    Tfrmraporborc s;
    s.show();
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(
        rows, {"Güneş Sitesi", "DAİRE BORC LİSTESİ",
               "Daire No | Adı Soyadı | Blok | Ödeme Adı | İşlem Tarihi | Tutar",
               "11 | Mehmet O'Brien | A | Yakıt | 10.01.2023 | 200,50",
               "11 | Mehmet O'Brien | A | Demirbaş | 20.02.2023 | 25,00",
               "12 | Ayşe Demir | B | Aidat | 05.01.2023 | 100,00",
               "12 | Ayşe Demir | B | 01.03.2023 | 50,00",  // its kind is gone
               "110 | Zeynep Aksoy | A | Su | 15.02.2023 | 1.234,56", "Tutar Toplam : | 1.610,06", "Tarih : ",
               "Sayfa : 1"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("Eski Başlık") && !all.contains("Kaya") && !all.contains("999") && !all.contains("777") &&
                 !all.contains("İkinci"),
             qPrintable(all));
    QCOMPARE(rowsContaining(rows, "Yakıt"), 1);
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  void paymentList() {
    dm->ReportKind = 1;
    Tfrmraporodeme s;
    s.show();
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(
        rows, {"Güneş Sitesi", "DAİRE ÖDEME LİSTESİ",
               "Daire No | Adı Soyadı | Blok | Ödeme Adı | Ödeme Tarihi | Ödeme Tipi | Tutar",
               "11 | Mehmet O'Brien | A | Yakıt | 11.01.2023 | Banka | 150,25",
               "11 | Mehmet O'Brien | A | Demirbaş | 21.02.2023 | Nakit | 10,00",
               "12 | Ayşe Demir | B | Aidat | 06.01.2023 | Nakit | 100,00",
               "12 | Ayşe Demir | B | 02.03.2023 | Kredi Kartı | 40,00",  // its kind is gone
               "110 | Zeynep Aksoy | A | Su | 16.02.2023 | Çek | 1.000,00", "Tutar Toplam : | 1.300,25", "Tarih : ",
               "Sayfa : 1"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = rows.join('\n');
    QVERIFY2(!all.contains("Eski Başlık") && !all.contains("Kaya") && !all.contains("888") && !all.contains("666") &&
                 !all.contains("İkinci"),
             qPrintable(all));
    QCOMPARE(rowsContaining(rows, "Yakıt"), 1);
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  // A narrowed list sums only what it shows; an empty one still prints its heading.
  void sumFollowsTheFilter() {
    dm->ReportKind = 1;
    {
      Tfrmraporborc s;
      s.show();
      s.kindBox()->setEditText("1%");
      const std::optional<report::Document> doc = takeReport(s);
      QVERIFY(doc.has_value());
      const QString missing = missingInOrder(printedRows(*doc), {"Demirbaş", "Aidat", "Tutar Toplam : | 125,00"});
      QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    Tfrmraporodeme s;
    s.show();
    s.doorEdit()->setText("999");
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    const QStringList rows = printedRows(*doc);
    const QString missing = missingInOrder(rows, {"DAİRE ÖDEME LİSTESİ", "Tutar Toplam :"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QCOMPARE(rowsContaining(rows, "Mehmet"), 0);
  }

  // A kind without a list closes the screen without a preview.
  void kindWithoutListCloses() {
    dm->ReportKind = 2;
    Tfrmraporborc debt;
    debt.show();
    debt.reportButton()->click();
    Tfrmraporodeme payment;
    payment.show();
    payment.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(!debt.isVisible() && !payment.isVisible());
    QCOMPARE(debt.result(), int(QDialog::Accepted));
    QVERIFY(script_->messages.isEmpty());
  }

  void vazgecCloses() {
    Tfrmraporodeme s;
    s.show();
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(script_->modalCount, 0);
  }

  void debtSearchFills() { searchFills<Tfrmraporborc>(); }
  void paymentSearchFills() { searchFills<Tfrmraporodeme>(); }
  void debtBadDateKeepsOpen() { badDateKeepsOpen<Tfrmraporborc>(); }
  void paymentBadDateKeepsOpen() { badDateKeepsOpen<Tfrmraporodeme>(); }
};

QTEST_MAIN(TestFlatAccountLists)
#include "test_flat_account_lists.moc"
