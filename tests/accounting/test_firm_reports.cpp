// The firm printouts, the firm query and the firm types over a site working
// in its own file: the balance list rebuilt from scratch (twice the same
// rows, the right sums, only paid expense rows counted, another desktop's
// rows left alone, a failure leaving the list before), the statement's sums
// against its lines, the query's filters as the firms they choose (a table
// of cases), every kind rendered with every filter filled, the type
// register refusing a name already used and keeping a type still named,
// and the flat register's "Ekle" beside "Tipi".

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "accounting/firm_printouts.h"
#include "accounting/firm_query.h"
#include "accounting/untcarigrup.h"
#include "accounting/untcarirapor.h"
#include "core/printout_common.h"
#include "core/site_selection.h"
#include "core/untkart.h"
#include "platform/db/error.h"
#include "platform/report/preview.h"
#include "printed_rows.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

// Firms: key, code, name, contact, type, province, district.
//  1 F01 Alfa Yapı      Ali Kaya   Tedarikçi İstanbul Kadıköy
//  2 F02 Beta Elektrik  Banu Er    Servis    Ankara   Çankaya
//  3 F03 Gama Temizlik  Cem Ak     Tedarikçi Ankara   Keçiören
//  4 F04 Delta Asansör  Deniz Su   Servis    İzmir    Bornova
struct Firm {
  // Stored as BLRSKODU. Debts and expense rows refer to it as text in CARINO, so the firm with key
  // 1 is CARINO "1".
  int key;
  const char* code;
  const char* title;
  const char* first;
  const char* last;
  // The type's name itself, not a key: CARI.GRUBU repeats the text that CARIGRUP holds in
  // GRUP_ADI.
  const char* group;
  const char* province;
  const char* district;
};
// Key, code and name order differ on purpose from the grouped orders: by type the codes run F02,
// F04, F01, F03, by province F02, F03, F01, F04. The name order also differs from the key order,
// as Delta comes before Gama. A changed row here moves the expected lists of several tests.
const Firm kFirms[] = {
    {1, "F01", "Alfa Yapı", "Ali", "Kaya", "Tedarikçi", "İstanbul", "Kadıköy"},
    {2, "F02", "Beta Elektrik", "Banu", "Er", "Servis", "Ankara", "Çankaya"},
    {3, "F03", "Gama Temizlik", "Cem", "Ak", "Tedarikçi", "Ankara", "Keçiören"},
    {4, "F04", "Delta Asansör", "Deniz", "Su", "Servis", "İzmir", "Bornova"},
};

// Every filter filled so that firm 1 alone passes.
FirmFilter firstFirmOnly() {
  FirmFilter f;
  // Ranges need both ends, so each pair gets the same value. The key is typed as text, as on the
  // screen, and becomes a number in the query.
  f.codeFrom = f.codeTo = "1";
  f.cariFrom = f.cariTo = "F01";
  f.title = "Alfa Yapı";
  f.firstFrom = f.firstTo = "Ali";
  f.lastFrom = f.lastTo = "Kaya";
  f.provinceFrom = f.provinceTo = "İstanbul";
  f.districtFrom = f.districtTo = "Kadıköy";
  f.group = "Tedarikçi";
  return f;
}

void fillScreen(Tfrmcarirapor& s, const FirmFilter& f) {
  s.codeFromEdit()->setText(f.codeFrom);
  s.codeToEdit()->setText(f.codeTo);
  s.cariFromEdit()->setText(f.cariFrom);
  s.cariToEdit()->setText(f.cariTo);
  // The two boxes get their value as typed text, so it need not be one of their entries.
  s.titleBox()->setEditText(f.title);
  s.firstFromEdit()->setText(f.firstFrom);
  s.firstToEdit()->setText(f.firstTo);
  s.lastFromEdit()->setText(f.lastFrom);
  s.lastToEdit()->setText(f.lastTo);
  s.provinceFromEdit()->setText(f.provinceFrom);
  s.provinceToEdit()->setText(f.provinceTo);
  s.districtFromEdit()->setText(f.districtFrom);
  s.districtToEdit()->setText(f.districtTo);
  s.groupBox()->setEditText(f.group);
}

// Counts rows, not occurrences: a row that holds the text twice still counts once. kindsRender
// uses it to prove that a group heading is printed a single time.
int rowsContaining(const QStringList& rows, const QString& text) {
  int n = 0;
  for (const QString& r : rows) n += r.contains(text) ? 1 : 0;
  return n;
}

}  // namespace

// Lets a test data column carry a whole FirmFilter, as filtersNarrow_data does. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FirmFilter)

class TestFirmReports : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it: set in initTestCase and valid until cleanupTestCase releases
  // the fixture.
  ui::ScriptedUiServices* script_ = nullptr;

  // The document of the next preview a command shows.
  std::optional<report::Document> previewOf(const std::function<void()>& command) {
    // Stays empty when the command shows no preview, so a caller's has_value() check also proves
    // that one was opened.
    std::optional<report::Document> shown;
    script_->onModal([&shown](QDialog& d) {
      // The document is kept in the optional, so it can still be read when the dialog is gone. A
      // dialog of another class leaves it empty.
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    // The handler has to be in place before this call, because the command opens its dialog and
    // returns from it within the call.
    command();
    return shown;
  }
  // The first column of the first row as another connection on the site's
  // file reads it: what Tr1 has committed there.
  QVariant committed(const QString& sql, const QVariantList& params = {}) {
    // A connection of its own sees only what has been committed. Reading through the module's
    // connection would also show its open changes and prove nothing about durability.
    db::Connection other;
    other.open(fx_->module->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql, params);
    // Ends the reading transaction before the connection goes out of scope.
    t.commit();
    return v;
  }
  // Both arguments are pasted into the SQL text, so they must be fragments written by the test.
  // The default condition counts the whole table.
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  // Every type with its note, in key order, as another connection reads them.
  QString typesAsStored() {
    // Two types without notes read "1=Servis/,2=Tedarikçi/". COALESCE is needed because a null
    // note would make the whole joined text null, and the type would drop out of the list.
    // Comparing this text before and after catches a changed name or note that a row count would
    // miss.
    return committed("SELECT LIST(T, ',') FROM (SELECT BLCGKODU || '=' || GRUP_ADI || '/' || "
                          "COALESCE(ACIKLAMA, '') AS T FROM CARIGRUP ORDER BY BLCGKODU)")
        .toString();
  }
  // The OTURUM value that marks this desktop's rows in the shared CARIDURUM table.
  QString owner() const { return fx_->module->settings().stagingOwner("CARIDURUM"); }
  // This desktop's CARIDURUM rows as another connection reads them, one text per firm.
  QStringList storedBalances() {
    // SIRA is both the first cell and the sort order, so wrong numbering shows up in the
    // comparison. The owner condition keeps out the row of the other desktop.
    const report::RowSet rows = queryRows(*dm,
                                          "SELECT SIRA, CARIKODU, UNVANI, AD, SOYADI, BORC, ODENEN, KALAN FROM "
                                          "CARIDURUM WHERE OTURUM = ? ORDER BY SIRA",
                                          {owner()});
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < rows.fields().size(); ++c) {
        const QVariant v = rows.value(r, c);
        // Amounts are compared as text with two decimals and a dot, whatever the locale: 20.1
        // becomes "20.10". That avoids comparing doubles for equality.
        cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
      }
      out << cells.join('|');
    }
    return out;
  }
  QStringList codesOf(const FirmFilter& f, int kind) {
    // Goes straight from filter to rows, without the screen or a layout, so a failure here points
    // at the query itself. The codes keep the query's order, which lets the same helper check
    // sorting.
    const report::ReportData d = firmquery::data(*dm, firmquery::build(f, kind));
    const report::RowSet* rows = d.rows(firmquery::kRows);
    QStringList codes;
    for (int r = 0; r < rows->rowCount(); ++r) codes << rows->value(r, "CARIKODU").toString();
    return codes;
  }

 private slots:
  // The site works in its own file; its row there carries an old title, so
  // a heading read from the wrong file shows.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // Runs before selectSite, so the address goes into the master file's row. kindsRender later
    // looks for it in the heading.
    fx_->exec("UPDATE KOOPERATIF SET ADRESI = 'Çamlık Sk. 5' WHERE BLGLKODU = ?", {double(code)});
    // The next read uses committed data only. The retaining commit makes the row visible there and
    // keeps the transaction usable.
    fx_->module->Tr1.commitRetaining();
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // against the wrong file.
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // From here on the statements must reach the site's own file; this check pins that down before
    // the old title and the firms are written.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    fx_->exec("UPDATE KOOPERATIF SET UNVANI = 'Eski Başlık' WHERE BLGLKODU = ?", {double(code)});

    // Contact fields are derived from the key, so an expected text names its firm: firm 3 has
    // telephone "0216 103", tax number "V-3" and address "Cadde 3".
    for (const Firm& f : kFirms)
      fx_->exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI, GRUBU, ILI, ILCESI, ADRESI, TEL1, TEL2, "
                "FAX, CEPTEL, E_MAIL, WEB, VERGI_DAIRESI, VERGI_NO, OZEL_KODU1) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {double(f.key), f.code, QString::fromUtf8(f.title), QString::fromUtf8(f.first),
                 QString::fromUtf8(f.last), QString::fromUtf8(f.group), QString::fromUtf8(f.province),
                 QString::fromUtf8(f.district), QString("Cadde %1").arg(f.key), QString("0216 10%1").arg(f.key),
                 QString("0216 20%1").arg(f.key), QString("0216 30%1").arg(f.key), QString("0532 40%1").arg(f.key),
                 QString("f%1@firma.tr").arg(f.key), QString("www.f%1.tr").arg(f.key),
                 QString("Vergi D%1").arg(f.key), QString("V-%1").arg(f.key), QString("OK%1").arg(f.key)});
    // Each key is the largest one so far plus one, with COALESCE covering an empty table: Servis
    // gets 1, Tedarikçi 2. The keys stay without gaps, which typeNames relies on when it takes the
    // count plus one as the next key.
    for (const char* type : {"Servis", "Tedarikçi"})
      fx_->exec("INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES ((SELECT COALESCE(MAX(BLCGKODU), 0) + 1 FROM "
                "CARIGRUP), ?)",
                {QString::fromUtf8(type)});

    // Firm 1: debts 300 and 200; expense rows 150 paid and 100 unpaid;
    // firm 2: one debt and one paid row with cents; a flat's paid row that
    // names firm 1 is no payment of the firm.
    const char* debt = "INSERT INTO CARIKART (BILKOD, CARINO, UNVANI, ISLEMTAR, TUTAR, OZELKOD, EVRAKNO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)";
    // Entered before the February debt on purpose: the statement must print 05.02.2024 first, so
    // it has to sort by date and not by order of entry.
    fx_->exec(debt, {1.0, "1", "Alfa Yapı", QDate(2024, 3, 10), 200.0, "Boya", "FT-2"});
    fx_->exec(debt, {1.0, "1", "Alfa Yapı", QDate(2024, 2, 5), 300.0, "Çatı", "FT-1"});
    // Together with the paid 20.10 below this leaves 55.15, a case where lost or rounded cents
    // would show.
    fx_->exec(debt, {2.0, "2", "Beta Elektrik", QDate(2024, 1, 15), 75.25, "Kablo", "FT-3"});
    const char* expense = "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMEAD, EVRAKNO, CARINO, GRUP, ODEME) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // KARTID 0 marks the expense rows that can count as a firm's payment; the 'Ödendi' in ODEME
    // makes this one count.
    fx_->exec(expense, {1, 0, QDate(2024, 3, 20), 150.0, "Boya Ödemesi", 501, "1", "Alfa Yapı", "Ödendi"});
    // Only ODEME sets this row apart from the one above. If it were counted, firm 1 would show 250
    // paid instead of 150.
    fx_->exec(expense, {2, 0, QDate(2024, 3, 1), 100.0, "Açık Hesap", 502, "1", "Alfa Yapı", "Ödenmedi"});
    fx_->exec(expense, {3, 0, QDate(2024, 1, 20), 20.10, "Kablo Ödemesi", 503, "2", "Beta Elektrik", "Ödendi"});
    // KARTID 7 makes this a flat's row although CARINO names firm 1 and it is paid. If it were
    // counted, the firm's paid sum would be 1149 instead of 150.
    fx_->exec(expense, {1, 7, QDate(2024, 3, 2), 999.0, "Aidat", 504, "1", "", "Ödendi"});
    // Another desktop's list row.
    fx_->exec("INSERT INTO CARIDURUM (SIRA, CARIKODU, UNVANI, BORC, ODENEN, KALAN, OTURUM) "
              "VALUES (9, 'X9', 'Başka Masa', 1, 0, 1, 'BASKA:CARIDURUM')");
    // The checks read through other connections, which see these rows only once they are
    // committed.
    fx_->module->Tr1.commitRetaining();
  }
  void init() {
    // Runs before every test function and every data row, so messages[0] and the counts in a test
    // belong to that row alone.
    script_->messages.clear();
    script_->modalCount = 0;
  }
  void cleanupTestCase() { fx_.reset(); }

  // ---- the balance list ---------------------------------------------------

  void balanceListIsRebuiltWithTheRightSums() {
    // Firms 3 and 4 have no debt and no payment but still get a row with zeros. The last cell is
    // debt less payment: 500.00 - 150.00 = 350.00 and 75.25 - 20.10 = 55.15.
    const QStringList expected{
        "1|F01|Alfa Yapı|Ali|Kaya|500.00|150.00|350.00",
        "2|F02|Beta Elektrik|Banu|Er|75.25|20.10|55.15",
        "3|F03|Gama Temizlik|Cem|Ak|0.00|0.00|0.00",
        "4|F04|Delta Asansör|Deniz|Su|0.00|0.00|0.00",
    };
    // The second run starts with the rows of the first in place. If they were not removed first,
    // the list would hold eight rows instead of four.
    for (int run = 1; run <= 2; ++run) {
      const std::optional<report::Document> doc = previewOf([] { showFirmBalanceList(nullptr); });
      QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
      QVERIFY(doc.has_value());
      QCOMPARE(storedBalances(), expected);
      // Durable: another connection sees the same four rows.
      QCOMPARE(committedCount("CARIDURUM", QString("OTURUM = '%1'").arg(owner())), 4);
      const QStringList rows = printedRows(*doc);
      // The totals row adds up the firms: 500,00 + 75,25 = 575,25 owed, 150,00 + 20,10 = 170,10
      // paid, and 405,15 left. An expected text may be only the start of a row, as for F03 and
      // F04, where it stops after the first zero.
      const QString missing = missingInOrder(
          rows, {"Güneş Sitesi", "FİRMA BORÇ ÖDENEN LİSTESİ", "Firma Kodu | Ünvanı | Adı Soyadı | Borç | Ödenen | Kalan",
                 "F01 | Alfa Yapı | Ali Kaya | 500,00 | 150,00 | 350,00",
                 "F02 | Beta Elektrik | Banu Er | 75,25 | 20,10 | 55,15", "F03 | Gama Temizlik | Cem Ak | 0,00",
                 "F04 | Delta Asansör | Deniz Su | 0,00", "Toplam : | 575,25 | 170,10 | 405,15", "4 Adet İşlem"});
      QVERIFY2(missing.isEmpty(), qPrintable(missing));
      const QString all = rows.join('\n');
      // "Başka Masa" would mean that rows were printed without regard to their owner, "Eski
      // Başlık" that the heading came from the site's file instead of the master file.
      QVERIFY2(!all.contains("Başka Masa") && !all.contains("Eski Başlık"), qPrintable(all));
      const QStringList wide = textsWiderThanTheirBoxes(*doc);
      QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
    }
    // Another desktop's row is neither deleted nor printed.
    QCOMPARE(committedCount("CARIDURUM", "OTURUM = 'BASKA:CARIDURUM'"), 1);
  }

  // A failure while the rows are written leaves the list as it was and
  // reaches the user as the database's message.
  void failedRebuildKeepsTheListBefore() {
    QVERIFY(previewOf([] { showFirmBalanceList(nullptr); }).has_value());
    const QStringList before = storedBalances();
    // Guards the comparison further down: two empty lists would also be equal.
    QCOMPARE(before.size(), 4);
    // The rows already stored satisfy the limit, the largest debt being 500, so the constraint can
    // be added and bites only on the next rebuild.
    fx_->exec("ALTER TABLE CARIDURUM ADD CONSTRAINT CARIDURUM_SINIR CHECK (BORC < 1000)");
    // Pushes firm 3 over the limit. It stands in the middle of the list, so rows before it may
    // already be written when the database refuses this one.
    fx_->exec("INSERT INTO CARIKART (BILKOD, CARINO, TUTAR) VALUES (3, '3', 5000)");
    fx_->module->Tr1.commitRetaining();
    // Forgets the first, successful preview, so the zero and the one checked below describe the
    // failing call only.
    script_->messages.clear();
    script_->modalCount = 0;
    showFirmBalanceList(nullptr);
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    // The constraint's name can only come from the database's own text, so this shows that the
    // message was passed on and not replaced by a general one.
    QVERIFY2(script_->messages[0].text.contains("CARIDURUM_SINIR"), qPrintable(script_->messages[0].text));
    QCOMPARE(storedBalances(), before);
    // The same check on committed data: neither the removal of the old rows nor a part of the new
    // list may have become permanent.
    QCOMPARE(committedCount("CARIDURUM", QString("OTURUM = '%1'").arg(owner())), 4);
    // Takes the debt and the constraint away again, since later tests use the same file.
    fx_->exec("DELETE FROM CARIKART WHERE TUTAR = 5000");
    fx_->exec("ALTER TABLE CARIDURUM DROP CONSTRAINT CARIDURUM_SINIR");
    fx_->module->Tr1.commitRetaining();
  }

  // ---- the statement ------------------------------------------------------

  void statementSumsEqualItsLines_data() {
    QTest::addColumn<int>("firm");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // The sums in the head must agree with the lines below: 300,00 + 200,00 gives the 500,00 and
    // the one paid row the 150,00. The absent texts are the unpaid row, the flat's row, another
    // firm's rows and the title from the site's file.
    QTest::newRow("debts and payments")
        << 1
        << QStringList{"FİRMA CARİ HESAP EKSTRESİ",
                       "Firma No : | 1 | Firma Kodu : | F01",
                       "Ünvanı : | Alfa Yapı",
                       "Yetkili : | Ali Kaya | Fax : | 0216 301",
                       "Telefon 1 : | 0216 101 | Telefon 2 : | 0216 201",
                       "Adresi : | Cadde 1",
                       "İlçesi : | Kadıköy | İli : | İstanbul",
                       "Vergi Dairesi : | Vergi D1 | Vergi No : | V-1",
                       "Toplam Borç : | 500,00 | Toplam Ödenen : | 150,00 | Kalan : | 350,00",
                       "FİRMA BORÇLARI",
                       "İşlem Tarihi | Ödeme Adı | Fatura No | Tutar",
                       "05.02.2024 | Çatı | FT-1 | 300,00",
                       "10.03.2024 | Boya | FT-2 | 200,00",
                       "Toplam : | 500,00",
                       "FİRMA ÖDEMELERİ",
                       "İşlem Tarihi | Ödeme Adı | Fatura No | Tutar",
                       "20.03.2024 | Boya Ödemesi | 501 | 150,00",
                       "Toplam : | 150,00"}
        << QStringList{"Açık Hesap", "Aidat", "Kablo", "Eski Başlık"};
    QTest::newRow("cents") << 2
                           << QStringList{"Firma No : | 2 | Firma Kodu : | F02",
                                          "Toplam Borç : | 75,25 | Toplam Ödenen : | 20,10 | Kalan : | 55,15",
                                          "15.01.2024 | Kablo | FT-3 | 75,25", "Toplam : | 75,25",
                                          "20.01.2024 | Kablo Ödemesi | 503 | 20,10", "Toplam : | 20,10"}
                           << QStringList{"Boya", "Çatı"};
    // A firm without movements still gets both headings and zero sums, not an empty or refused
    // printout.
    QTest::newRow("no rows") << 4
                             << QStringList{"Firma No : | 4 | Firma Kodu : | F04",
                                            "Toplam Borç : | 0,00 | Toplam Ödenen : | 0,00 | Kalan : | 0,00",
                                            "FİRMA BORÇLARI", "FİRMA ÖDEMELERİ"}
                             << QStringList{"Boya", "Kablo", "Aidat"};
  }
  void statementSumsEqualItsLines() {
    QFETCH(int, firm);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const std::optional<report::Document> doc = previewOf([firm] { showFirmStatement(nullptr, firm); });
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
    QVERIFY(doc.has_value());
    const QStringList rows = printedRows(*doc);
    const QString all = rows.join('\n');
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Prints the whole document on failure, so the unwanted text can be seen in its place.
    for (const QString& t : absent) QVERIFY2(!all.contains(t), qPrintable(t + "\n" + all));
    QVERIFY2(all.contains("Güneş Sitesi"), qPrintable(all));
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  // ---- the firm query -----------------------------------------------------

  // One condition per filled filter, each value a parameter.
  void everyValueIsAParameter() {
    const FirmQuery q = firmquery::build(firstFirmOnly(), firmquery::ByGroup);
    // Only the end of the statement is compared, which leaves the column list free to change. The
    // order of the conditions matters, as the parameters are matched to the marks by position.
    QVERIFY2(q.sql.endsWith(" FROM CARI WHERE BLRSKODU BETWEEN ? AND ? AND CARIKODU BETWEEN ? AND ? AND UNVANI LIKE "
                            "? AND ADI BETWEEN ? AND ? AND SOYADI BETWEEN ? AND ? AND ILI BETWEEN ? AND ? AND ILCESI "
                            "BETWEEN ? AND ? AND GRUBU = ? ORDER BY GRUBU, CARIKODU, BLRSKODU"),
             qPrintable(q.sql));
    // Six ranges give two values each, the name and the type one each: fourteen in all. The key is
    // bound as a number although the filter holds the text "1".
    QCOMPARE(q.params, (QVariantList{1.0, 1.0, "F01", "F01", "Alfa Yapı", "Ali", "Ali", "Kaya", "Kaya", "İstanbul",
                                     "İstanbul", "Kadıköy", "Kadıköy", "Tedarikçi"}));
    QCOMPARE(codesOf(firstFirmOnly(), firmquery::ByGroup), QStringList{"F01"});
  }

  void filtersNarrow_data() {
    QTest::addColumn<FirmFilter>("filter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("codes");
    // Starts from an empty filter and sets only what the case names, so each row of the table
    // tests its own condition and nothing else.
    auto with = [](const std::function<void(FirmFilter&)>& set) {
      FirmFilter f;
      set(f);
      return f;
    };
    const QStringList all{"F01", "F02", "F03", "F04"};
    QTest::newRow("no filter") << FirmFilter{} << 2 << all;
    QTest::newRow("key range") << with([](auto& f) { f.codeFrom = "2"; f.codeTo = "3"; }) << 2
                               << QStringList{"F02", "F03"};
    // A range with one end filled is no condition at all: "2" alone still lists F01 and does not
    // mean "from 2 on".
    QTest::newRow("key range, one end only") << with([](auto& f) { f.codeFrom = "2"; }) << 2 << all;
    // Text that is no number chooses no firm. The filter is not dropped, which would have listed
    // all four.
    QTest::newRow("key range, no number") << with([](auto& f) { f.codeFrom = "x"; f.codeTo = "3"; }) << 2
                                          << QStringList{};
    QTest::newRow("code range") << with([](auto& f) { f.cariFrom = "F02"; f.cariTo = "F03"; }) << 1
                                << QStringList{"F02", "F03"};
    QTest::newRow("name") << with([](auto& f) { f.title = "Beta Elektrik"; }) << 2 << QStringList{"F02"};
    // The name goes to LIKE without added wildcards, so "Beta" does not find "Beta Elektrik".
    QTest::newRow("name is compared whole") << with([](auto& f) { f.title = "Beta"; }) << 2 << QStringList{};
    // A percent sign typed by the user does work as a wildcard: "%a Yapı" finds "Alfa Yapı".
    QTest::newRow("name as a typed pattern") << with([](auto& f) { f.title = "%a Yapı"; }) << 2
                                             << QStringList{"F01"};
    // Banu and Cem lie between "B" and "Cz"; Ali comes before, Deniz after.
    QTest::newRow("first name range") << with([](auto& f) { f.firstFrom = "B"; f.firstTo = "Cz"; }) << 2
                                      << QStringList{"F02", "F03"};
    // Both ends belong to the range: the surnames Ak and Er are the limits themselves and are
    // found, while Kaya and Su lie beyond.
    QTest::newRow("surname range") << with([](auto& f) { f.lastFrom = "Ak"; f.lastTo = "Er"; }) << 2
                                   << QStringList{"F02", "F03"};
    QTest::newRow("province") << with([](auto& f) { f.provinceFrom = f.provinceTo = "Ankara"; }) << 4
                              << QStringList{"F02", "F03"};
    // Only Bornova falls between "A" and "Bz". Çankaya sorts after "Bz" and stays out.
    QTest::newRow("district range") << with([](auto& f) { f.districtFrom = "A"; f.districtTo = "Bz"; }) << 2
                                    << QStringList{"F04"};
    QTest::newRow("group") << with([](auto& f) { f.group = "Servis"; }) << 2 << QStringList{"F02", "F04"};
    // The whole text is compared as a type name, and no firm has it. Pasted into the statement
    // instead, its OR part would have been true for every row.
    QTest::newRow("quote cannot widen the query") << with([](auto& f) { f.group = "x' OR '1'='1"; }) << 2
                                                  << QStringList{};
    QTest::newRow("by group: group, then code") << FirmFilter{} << 3 << QStringList{"F02", "F04", "F01", "F03"};
    QTest::newRow("by province: province, then code") << FirmFilter{} << 4
                                                      << QStringList{"F02", "F03", "F01", "F04"};
  }
  void filtersNarrow() {
    QFETCH(FirmFilter, filter);
    QFETCH(int, kind);
    QFETCH(QStringList, codes);
    QCOMPARE(codesOf(filter, kind), codes);
  }

  // "Sorgula" with every filter filled and with none: each kind shows its
  // layout headed by the site's row, then the screen closes.
  void kindsRender_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("everyFilter");
    QTest::addColumn<QStringList>("expected");
    // Texts that must stand in exactly one row, as group headings do; "expected" alone would not
    // notice a repeated heading.
    QTest::addColumn<QStringList>("once");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("1 cards, every filter")
        << 1 << true
        << QStringList{"CARİ DETAY KARTI",
                       "Cari Kodu : | F01 | Bilg. Kodu : | 1",
                       "Ünvanı : | Alfa Yapı",
                       "Adı Soyadı : | Ali Kaya | Cari Grubu : | Tedarikçi",
                       "İlçesi : | Kadıköy | İli : | İstanbul",
                       "Adresi : | Cadde 1",
                       "Telefon 1 : | 0216 101 | Telefon 2 : | 0216 201",
                       "Fax : | 0216 301 | Cep Tel : | 0532 401",
                       "Vergi Dairesi : | Vergi D1 | Vergi No : | V-1",
                       "Özel Kod 1 : | OK1",
                       "E-Mail : | f1@firma.tr | Web : | www.f1.tr",
                       "1 Adet İşlem"}
        << QStringList{} << QStringList{"Beta Elektrik", "Gama Temizlik", "Delta Asansör"};
    // Without filters each firm has a card of its own, and the card of F02 may appear only once.
    QTest::newRow("1 cards, every firm") << 1 << false
                                         << QStringList{"Alfa Yapı", "Beta Elektrik", "Gama Temizlik", "Delta Asansör",
                                                        "4 Adet İşlem"}
                                         << QStringList{"Cari Kodu : | F02"} << QStringList{};
    QTest::newRow("2 list, every filter")
        << 2 << true
        << QStringList{"CARİ LİSTESİ",
                       "Cari Kodu | Ünvanı | Adı Soyadı | Vergi No | Vergi Dairesi | Telefon | Cari Grubu",
                       "F01 | Alfa Yapı | Ali Kaya | V-1 | Vergi D1 | 0216 101 | Tedarikçi", "1 Adet İşlem"}
        << QStringList{} << QStringList{"Beta Elektrik"};
    // The number in the first column starts again at 1 in each group, while the closing count
    // covers all groups: two and two make 4.
    QTest::newRow("3 by group, every firm")
        << 3 << false
        << QStringList{"CARİ GRUBUNA GÖRE LİSTE",
                       "Sıra | Cari Kodu | Ünvanı | Adı Soyadı | Telefon | İli | E-Mail",
                       "Cari Grubu : Servis",
                       "1 | F02 | Beta Elektrik | Banu Er | 0216 102 | Ankara | f2@firma.tr",
                       "2 | F04 | Delta Asansör | Deniz Su | 0216 104 | İzmir | f4@firma.tr",
                       "Cari Grubu : Tedarikçi",
                       "1 | F01 | Alfa Yapı | Ali Kaya | 0216 101 | İstanbul | f1@firma.tr",
                       "2 | F03 | Gama Temizlik | Cem Ak | 0216 103 | Ankara | f3@firma.tr",
                       "4 Adet İşlem"}
        << QStringList{"Cari Grubu : Servis", "Cari Grubu : Tedarikçi"} << QStringList{};
    QTest::newRow("3 by group, every filter")
        << 3 << true << QStringList{"Cari Grubu : Tedarikçi", "1 | F01 | Alfa Yapı"} << QStringList{}
        << QStringList{"Servis", "Gama Temizlik"};
    // The province is the group heading here, so the row shows the district in the place where the
    // list by type shows the province.
    QTest::newRow("4 by province, every firm")
        << 4 << false
        << QStringList{"BULUNDUĞU İLE GÖRE CARİ LİSTESİ",
                       "Sıra | Cari Kodu | Ünvanı | Adı Soyadı | Telefon | İlçesi | E-Mail",
                       "İli : Ankara",
                       "1 | F02 | Beta Elektrik | Banu Er | 0216 102 | Çankaya | f2@firma.tr",
                       "2 | F03 | Gama Temizlik | Cem Ak | 0216 103 | Keçiören | f3@firma.tr",
                       "İli : İstanbul",
                       "1 | F01 | Alfa Yapı",
                       "İli : İzmir",
                       "1 | F04 | Delta Asansör",
                       "4 Adet İşlem"}
        << QStringList{"İli : Ankara", "İli : İstanbul", "İli : İzmir"} << QStringList{};
    QTest::newRow("4 by province, every filter")
        << 4 << true << QStringList{"İli : İstanbul", "1 | F01 | Alfa Yapı"} << QStringList{}
        << QStringList{"Ankara", "İzmir"};
  }
  void kindsRender() {
    QFETCH(int, kind);
    QFETCH(bool, everyFilter);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, once);
    QFETCH(QStringList, absent);
    // The screen has no field for the kind of printout; it is handed over through the data module
    // and therefore set before the screen is created.
    dm->ReportKind = kind;
    Tfrmcarirapor s;
    s.show();
    if (everyFilter) fillScreen(s, firstFirmOnly());
    // One click covers the whole path: read the filters from the screen, build and run the query,
    // choose the layout and show the preview.
    const std::optional<report::Document> doc = previewOf([&s] { s.reportButton()->click(); });
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
    QVERIFY(doc.has_value());
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    const QStringList rows = printedRows(*doc);
    const QString all = rows.join('\n');
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (const QString& t : once) QVERIFY2(rowsContaining(rows, t) == 1, qPrintable(t + "\n" + all));
    for (const QString& t : absent) QVERIFY2(!all.contains(t), qPrintable(t + "\n" + all));
    // Headed by the site's row of the master file: title and address.
    QVERIFY2(all.contains("Güneş Sitesi") && all.contains("Çamlık Sk. 5") && !all.contains("Eski Başlık"),
             qPrintable(all));
    const QStringList wide = textsWiderThanTheirBoxes(*doc);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
  }

  void queryScreenOpening() {
    dm->ReportKind = 2;
    Tfrmcarirapor s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Sorgu"));
    QCOMPARE(s.reportButton()->text(), QStringLiteral("Sorgula"));
    QCOMPARE(s.cancelButton()->text(), QStringLiteral("Vazgeç"));
    QCOMPARE(s.titleBox()->findText("Alfa Yapı"), 1);  // after the empty entry, by name
    // Position 4 shows the sorting by name: Alfa, Beta, Delta, Gama. By key, Gama would be at 3.
    QCOMPARE(s.titleBox()->findText("Gama Temizlik"), 4);
    // Holds only while the two types from initTestCase are the only ones, so this test has to run
    // before typeNames stores a third.
    QCOMPARE(s.groupBox()->count(), 3);  // empty, Servis, Tedarikçi
    QCOMPARE(s.groupBox()->itemText(2), QStringLiteral("Tedarikçi"));
    // The window's own focus child is asked, which does not depend on the window being active on
    // the desktop.
    QCOMPARE(s.focusWidget(), s.codeFromEdit());
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(script_->modalCount, 0);
  }

  // ---- the firm types -----------------------------------------------------

  // A name another type has gets the message, and nothing is stored or
  // changed: for a new type and for a renamed one. A new name is stored
  // under the largest key plus one.
  void typeNames_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // empty: stored
    QTest::newRow("new, name in use") << false << "Servis" << Tfrmcarigrup::nameInUseMessage();
    // A trailing blank does not make a new name: "Servis " is refused like "Servis".
    QTest::newRow("new, name in use with trailing blank") << false << "Servis " << Tfrmcarigrup::nameInUseMessage();
    QTest::newRow("new, empty name") << false << "" << Tfrmcarigrup::emptyNameMessage();
    QTest::newRow("renamed to a name in use") << true << "Servis" << Tfrmcarigrup::nameInUseMessage();
    // The check must leave out the record being saved, or no type could be saved again under its
    // own name.
    QTest::newRow("renamed to its own name") << true << "Tedarikçi" << QString();
    // Leaves "Konut" in the table, and deletingTypes needs it there as the type that nobody names.
    QTest::newRow("new, free name") << false << "Konut" << QString();
  }
  void typeNames() {
    QFETCH(bool, rename);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Also serves as the largest key, because the keys have no gaps so far: with two types the
    // next new key is 3.
    const int before = committedCount("CARIGRUP");
    const QString namesBefore = typesAsStored();
    Tfrmcarigrup s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Tip Tanım"));
    db::Dataset& t = s.table();
    QCOMPARE(t.currentRow(), t.rowCount() - 1);  // opens on the last type
    if (rename) {
      QVERIFY(t.locate("GRUP_ADI", "Tedarikçi"));
      t.edit();
    } else {
      s.toolbar()->action(RC::New)->trigger();
      QCOMPARE(t.state(), State::Insert);
      QCOMPARE(t.value("BLCGKODU").toInt(), before + 1);
    }
    // An empty name is entered as null, the value of a field with nothing in it.
    t.setValue("GRUP_ADI", name.isEmpty() ? QVariant() : QVariant(name));
    // Changes the note in every case, so even a type saved under its old name has something to
    // store, and a refused save that still wrote would show in typesAsStored.
    t.setValue("ACIKLAMA", "not");
    s.toolbar()->action(RC::Save)->trigger();
    const QString shown = script_->messageTexts().join('|');
    // One comparison for both outcomes: without messages the joined text is empty, which is what
    // the rows for a stored type expect.
    QCOMPARE(shown, message);
    if (!message.isEmpty()) {
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
      // The record stays open for editing, so the user can correct the name without typing the
      // rest again.
      QVERIFY(t.state() != State::Browse);
      QCOMPARE(committedCount("CARIGRUP"), before);
      QCOMPARE(typesAsStored(), namesBefore);
      return;
    }
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(committedCount("CARIGRUP"), rename ? before : before + 1);
    QCOMPARE(committedCount("CARIGRUP", QString("GRUP_ADI = '%1' AND ACIKLAMA = 'not'").arg(name)), 1);
    if (!rename)
      QCOMPARE(committed("SELECT BLCGKODU FROM CARIGRUP WHERE GRUP_ADI = ?", {name}).toInt(), before + 1);
  }

  // Moving off a renamed type posts it: the name check holds there too.
  void renameLeftByMovingIsRefused() {
    Tfrmcarigrup s;
    s.show();
    db::Dataset& t = s.table();
    // The move below starts from this type with an unsaved name, without the Save command that
    // typeNames uses.
    QVERIFY(t.locate("GRUP_ADI", "Servis"));
    t.edit();
    t.setValue("GRUP_ADI", "Tedarikçi");
    s.toolbar()->action(RC::First)->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmcarigrup::nameInUseMessage()});
    // The refused name did not reach the file: the type is still stored as Servis.
    QCOMPARE(committedCount("CARIGRUP", "GRUP_ADI = 'Servis'"), 1);
  }

  // A type that firms or flats name is kept, with the reason; one nobody
  // names is deleted on Yes.
  void deletingTypes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // empty: deleted
    // The two firms are F01 and F03. No flat has this type, so the message leaves flats out.
    QTest::newRow("named by two firms") << "Tedarikçi" << "Bu tipi kullanan 2 firma kaydı var; tip silinemez.";
    // The two firms are F02 and F04; the flat is the KART row that the test enters itself.
    QTest::newRow("named by firms and a flat")
        << "Servis" << "Bu tipi kullanan 2 firma ve 1 daire kaydı var; tip silinemez.";
    // Stored by the last row of typeNames; without it the locate below would fail.
    QTest::newRow("named by nobody") << "Konut" << "";
  }
  void deletingTypes() {
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    // Empties the flats first, so that the count of 1 in the message is exact whatever was there
    // before.
    fx_->exec("DELETE FROM KART");
    // KAYDEDEN is the flat's field for the type name, the same one that the "Tipi" box edits in
    // flatRegisterAddsTypes.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, KAYDEDEN) VALUES (1, 1, 'Servis')");
    fx_->module->Tr1.commitRetaining();
    const int before = committedCount("CARIGRUP");
    Tfrmcarigrup s;
    s.show();
    QVERIFY(s.table().locate("GRUP_ADI", name));
    // Set before the command, since the question is asked and answered while Delete is still
    // running.
    script_->answer(ui::Answer::Yes);
    s.toolbar()->action(RC::Delete)->trigger();
    if (refusal.isEmpty()) {
      QCOMPARE(script_->messageTexts(), QStringList{RegisterScreen::deleteQuestion()});
      QCOMPARE(committedCount("CARIGRUP"), before - 1);
    } else {
      // The refusal is the only message: the user is not asked to confirm a deletion that cannot
      // happen.
      QCOMPARE(script_->messageTexts(), QStringList{refusal});
      QCOMPARE(committedCount("CARIGRUP"), before);
    }
    QCOMPARE(committedCount("CARIGRUP", QString("GRUP_ADI = '%1'").arg(name)), refusal.isEmpty() ? 0 : 1);
    fx_->exec("DELETE FROM KART");
    fx_->module->Tr1.commitRetaining();
  }

  // ---- the flat register's "Ekle" beside "Tipi" --------------------------

  void flatRegisterAddsTypes() {
    Tfrmkart s;
    s.show();
    auto* button = s.findChild<QPushButton*>("Ekle_KAYDEDEN");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    auto* types = qobject_cast<QComboBox*>(s.editorOf("KAYDEDEN"));
    QVERIFY(types);
    // Makes sure that finding the name at the end is the work of the button and not of an earlier
    // entry.
    QCOMPARE(types->findText("Dükkan"), -1);
    bool opened = false;
    // Plays the user inside the type register that the button opens: adds a type, saves it and
    // closes. Any other dialog is rejected and leaves "opened" false, so the test fails there.
    script_->onModal([&opened](QDialog& d) {
      auto* screen = qobject_cast<Tfrmcarigrup*>(&d);
      if (!screen) return int(QDialog::Rejected);
      opened = true;
      screen->show();
      screen->toolbar()->action(RC::New)->trigger();
      screen->table().setValue("GRUP_ADI", "Dükkan");
      screen->toolbar()->action(RC::Save)->trigger();
      screen->close();
      return int(QDialog::Accepted);
    });
    button->click();
    QVERIFY(opened);
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('\n')));
    QCOMPARE(committedCount("CARIGRUP", "GRUP_ADI = 'Dükkan'"), 1);
    // The box of the flat screen that is already open must offer the new type, without the screen
    // being opened again.
    QVERIFY(types->findText("Dükkan") >= 0);
  }

  // Last: it drops the firms. The query screen stays open with the message.
  void databaseErrorKeepsTheQueryOpen() {
    fx_->exec("DROP TABLE CARI");
    fx_->module->Tr1.commitRetaining();
    dm->ReportKind = 2;
    Tfrmcarirapor s;
    s.show();
    // Drops whatever opening the screen may have reported about the dropped table, so the single
    // message below belongs to the click.
    script_->messages.clear();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    // The name of the dropped table shows that the database's own text reaches the user.
    QVERIFY2(script_->messages[0].text.contains("CARI"), qPrintable(script_->messages[0].text));
    script_->messages.clear();
    // The statement meets the same missing table without a query screen in between; it too must
    // report one error and show no preview.
    showFirmStatement(nullptr, 1);
    QCOMPARE(script_->modalCount, 0);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
  }
};

// The tests open widgets, so they need the full application object this macro creates. It runs the
// slots in the order they are declared, which matters here: typeNames stores the type that
// deletingTypes removes, and the last test drops the firms' table.
QTEST_MAIN(TestFirmReports)
#include "test_firm_reports.moc"
