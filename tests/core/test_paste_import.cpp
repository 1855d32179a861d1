// The imports of pasted columns: the reader of the boxes (line breaks of
// every kind, the leading box setting the rows, tabs and boxes too long), the
// name folding, the payment import by door number and block (one table of
// pastes: good ones written once with consecutive keys, every faulty one
// listed by line and writing nothing), the payment row's columns, the import
// by owner's name, the flat import (blocks made once, duplicates refused,
// texts cut to their columns, progress) and the three screens offscreen.
//
// The site works in its own file; what another desktop would see is read
// through a second connection to it.

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "core/dmpas.h"
#include "core/paste_import.h"
#include "core/site_selection.h"
#include "core/untaktarim.h"
#include "core/untaktarim2.h"
#include "core/untdaireaktarim.h"
#include "platform/rtl/rtl.h"
#include "site_fixture.h"

namespace {

// Flats of the site: two doors 5 in blocks A and B, so a payment for A/5
// that lands on B/5 shows.
constexpr int kA5 = 10, kB5 = 11, kA12 = 12, kNoName = 13;
// The stored payment a pasted duplicate repeats, and the keys new rows follow.
constexpr int kStoredPayment = 40;
// The largest SIRA that init() gives KART and GRUPTANIM; kStoredFlatKey is the same row as
// kNoName. Expected keys of imported rows are counted from here, so the first new flat is 14 and
// the first new block 3. Change these together with init().
constexpr int kStoredFlatKey = 13, kStoredBlockKey = 2;

// Decodes the narrow literals as UTF-8, so the Turkish letters in the pastes reach the importer as
// single characters.
QStringList lines(std::initializer_list<const char*> values) {
  QStringList out;
  for (const char* v : values) out << QString::fromUtf8(v);
  return out;
}

// A payment paste by door number, one box per argument as the user pastes it.
QStringList byDoor(const char* dates, const char* receipts, const char* doors, const char* amounts,
                   const char* notes, const char* blocks) {
  // The order is the order of the boxes on the screen. The dates come first and are the leading
  // box, so the number of date lines decides how many rows a case has.
  return lines({dates, receipts, doors, amounts, notes, blocks});
}

}  // namespace

// One fixture and one selected site serve the whole class, while init() puts four tables back to
// the same rows before each case. Cases write through dm and its transaction Tr1; what an import
// left behind is counted through a separate connection, so rows that were written but not
// committed count as missing.
class TestPasteImport : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it; it dangles once cleanupTestCase() has reset the fixture.
  ui::ScriptedUiServices* script_ = nullptr;
  qint64 siteCode_ = 0;
  // Database name of the selected site, set at the end of the selection in initTestCase();
  // committed() needs it to open its second connection.
  QString siteFile_;

  // Callers that change rows follow up with dm->Tr1.commitRetaining(), otherwise committed() would
  // not see the change.
  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }

  // The first column of the first row as another desktop reads the site's file.
  QVariant committed(const QString& sql, const QVariantList& params = {}) {
    // A new connection and transaction for every call: its view starts after the import's commit
    // and can't include anything still pending in dm->Tr1.
    db::Connection other;
    other.open(dm->paramsFor(siteFile_));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql, params);
    t.commit();
    return v;
  }
  // The table and condition are put into the SQL as text, so values belong in params behind a "?".
  // The default condition is true for every row and keeps the WHERE valid when the whole table is
  // counted.
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1"),
                     const QVariantList& params = {}) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
  }
  // Payments with a key above 40. The payment stored by init() is left out, so 0 means that the
  // import wrote nothing.
  int newPayments() { return committedCount("ODEME", "SIRA > ?", {kStoredPayment}); }

  // Rows of a query, each as its columns' values.
  QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
    // Reads inside the module's own transaction, which also sees its uncommitted rows. A test that
    // must prove a commit has to use committed() or newPayments() as well.
    QList<QVariantList> out;
    db::Query q(dm->database, dm->Tr1, sql);
    for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
    q.execute();
    while (q.next()) {
      QVariantList row;
      for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
      out << row;
    }
    return out;
  }
  // Keyed by column name, so a SELECT * can be checked without knowing the column order. With no
  // matching row the map is empty and each lookup is null; an isNull() check proves something only
  // beside a check of a real value from the same row.
  QVariantMap rowOf(const QString& sql, const QVariantList& params = {}) {
    QVariantMap out;
    db::Query q(dm->database, dm->Tr1, sql);
    for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
    q.execute();
    if (q.next())
      for (int i = 0; i < q.columnCount(); ++i) out.insert(q.column(i).name, q.value(i));
    return out;
  }

  // Looks for parts of the message, not the whole text, so a case names just the problems it is
  // about. A failing QVERIFY here leaves this helper, not the calling test, which goes on. That
  // nothing was written is for the caller to check.
  static void verifyRefused(const paste::Outcome& out, const QStringList& fragments) {
    QVERIFY(!out.done);
    const QString message = out.message();
    for (const QString& f : fragments) QVERIFY2(message.contains(f), qPrintable(message + "\n -- lacks: " + f));
  }

 private slots:
  // The order matters: the site's master row gets its rate first, then the site is selected, and
  // from then on the fixture's statements work on the site's own file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    siteCode_ = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // 2.5 halves to even: ORAN 2. The site's own copy of its row says 7.
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET FAIZORANI = 2.5 WHERE BLGLKODU = ?",
                    {double(siteCode_)});
    dm->Tr1.commitRetaining();
    // The path as the master holds it; selectSite() is given this stored form together with the
    // site code.
    const QString stored =
        db::Query::scalar(dm->IBDatabase1, dm->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(siteCode_)})
            .toString();
    QVERIFY(selectSite(*dm, siteCode_, stored).selected());
    // Read after the selection, when dm->database is on the site's file and no longer on what was
    // open before.
    siteFile_ = dm->database.databaseName();
    // A rate unlike the master's, so that the ORAN of an imported payment tells which of the two
    // rows it was taken from.
    exec("UPDATE KOOPERATIF SET FAIZORANI = 7");
    dm->Tr1.commitRetaining();
  }
  // Runs before each test function and each data row, so no case depends on what an earlier one
  // imported. Many expected numbers below (4 flats, 2 blocks, keys after 40) come from these
  // inserts.
  void init() {
    exec("DELETE FROM ODEME");
    exec("DELETE FROM KART");
    exec("DELETE FROM GRUPTANIM");
    exec("DELETE FROM TURTANIM");
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    // '1' and '01' are equal as numbers but different as text. Imported payments must carry '01',
    // so a lookup by number could pick the wrong kind.
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '01', 'Banka Tahsilatı')");
    exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    const char* flat = "INSERT INTO KART (SIRA, CARIKODU, GRUBU, ADI, SOYADI, ISLEM) VALUES (?, ?, ?, ?, ?, 'NORMAL')";
    exec(flat, {kA5, 5, "A", "Ahmet", "Şahin"});
    exec(flat, {kB5, 5, "B", "Çağrı", "Öztürk"});
    exec(flat, {kA12, 12, "A", "Işık", "Iğdır"});
    // A flat with null names. An empty name is contained in every description, so this row shows
    // whether the import by name leaves such flats out.
    exec(flat, {kNoName, 7, "A", QVariant(), QVariant()});
    // Flat A/5, 1 February 2024, 300, receipt 77: the duplicate cases below repeat exactly these
    // values in the pasted notation.
    exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, ISLEMTAR, TUTAR, MAKBUZNO, TUR) "
         "VALUES (?, ?, '2024-02-01', '2024-02-01', 300, 77, 'Alacak')",
         {kStoredPayment, kA5});
    // Makes the starting rows visible to the second connection before the case begins.
    dm->Tr1.commitRetaining();
    // The screen tests compare the whole message list, so messages of an earlier case must be
    // gone.
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  // ---------------------------------------------------------------- reader

  void splitLines_data() {
    // A final break closes the last line and opens no new one, and just one such break is
    // absorbed: "a\n" would be one line, "a\n\n" is two.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("CRLF, final break") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("LF, no final break") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
    // Traced: CRLF counts as one break and ends "a", the LF after it ends an empty line, the CR
    // ends "b", and "c" stands without a break. Dropping the empty line would move later values up
    // a row against the other boxes.
    QTest::newRow("mixed, an empty line kept") << "a\r\n\nb\rc" << QStringList{"a", "", "b", "c"};
    QTest::newRow("two final breaks") << "a\n\n" << QStringList{"a", ""};
    // No lines at all, not one empty line, so a box left empty is not taken for a box with one
    // row.
    QTest::newRow("empty") << "" << QStringList{};
    // U+2029 is what Qt's text documents use between blocks.
    QTest::newRow("paragraph separator") << QString("a") + QChar::ParagraphSeparator + "b" << QStringList{"a", "b"};
  }
  void splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(paste::splitLines(text), expected);
  }

  // Each case gives two boxes, the row count, the value at row index 2 of box index 1, and the
  // complete list of problem texts.
  void read_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("thirdOfSecondBox");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("the leading box sets the rows; a shorter box gives empty values")
        << QStringList{"1\n2\n3\n", "x\ny"} << 3 << "" << QStringList{};
    // The leading box splits into five lines, the last two blank, and the second box into four,
    // the last blank. Rows 4 and 5 hold nothing in either box, so three remain; a line of spaces
    // counts as blank here.
    QTest::newRow("trailing lines empty in every box add no row")
        << QStringList{"1\n2\n3\n\n  \n", "x\ny\nz\n\n"} << 3 << "z" << QStringList{};
    // The row count stays with the leading box, yet the surplus "z" can still be read and is
    // reported. Cutting it off silently would hide that the columns are out of step.
    QTest::newRow("a box longer than the leading one")
        << QStringList{"1\n2\n", "x\ny\nz\n"} << 2 << "z"
        << QStringList{"Satır 3, \"İkinci\": bu kutuda \"Birinci\" kutusundan fazla satır var (3 satır, 2 olmalı)"};
    // The tab is reported by its line and box and the text is not split. Row index 2 lies past
    // both boxes here, and asking for it must give an empty value.
    QTest::newRow("a spreadsheet row pasted into one box")
        << QStringList{"1\n2\t5\t100\n", "x\ny\n"} << 2 << ""
        << QStringList{"Satır 2, \"Birinci\": satırda sekme var: her sütun kendi kutusuna yapıştırılmalı"};
  }
  void read() {
    QFETCH(QStringList, texts);
    QFETCH(int, rows);
    QFETCH(QString, thirdOfSecondBox);
    QFETCH(QStringList, problems);
    const paste::Pasted p = paste::read({"Birinci", "İkinci"}, texts);
    QCOMPARE(p.rows, rows);
    // Row index first, then box index, both from zero, while the problem texts count lines from
    // one.
    QCOMPARE(p.value(2, 1), thirdOfSecondBox);
    QStringList shown;
    // Compared as full texts in order, so a change of wording or of the order of the problems
    // fails here.
    for (const paste::Problem& problem : p.problems) shown << problem.text();
    QCOMPARE(shown, problems);
  }

  void fold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folded");
    QTest::newRow("small letters, Turkish") << "ahmet şahin" << "AHMET SAHIN";
    QTest::newRow("capitals, Turkish") << "AHMET ŞAHİN" << "AHMET SAHIN";
    QTest::newRow("blanks and a tab around") << "  çağrı öztürk\t" << "CAGRI OZTURK";
    QTest::newRow("dotless and dotted i") << "Işık ığdır" << "ISIK IGDIR";
    QTest::newRow("every Turkish letter") << "ŞÇÖÜĞİüçöğış" << "SCOUGIUCOGIS";
    // Only ASCII and Turkish letters are folded: ü becomes U because it is a Turkish letter too,
    // while  stays accented and é is not even made a capital.
    QTest::newRow("other letters stay") << "Âli Müller-é" << "ÂLI MULLER-é";
    QTest::newRow("blank only") << " \t\r\n" << "";
  }
  void fold() {
    QFETCH(QString, name);
    QFETCH(QString, folded);
    QCOMPARE(Tdm::FoldNameForMatch(name), folded);
  }

  // ------------------------------------------------------- import by door

  void byDoorPastes_data() {
    // A case with flats must be imported whole; a case with an empty list must be refused whole,
    // with the given fragments in its message.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("flats");   // KARTID of the new rows in key order; empty: refused
    QTest::addColumn<double>("amount");         // of every new row; 0: not compared
    QTest::addColumn<QStringList>("fragments");  // of the refusal's message

    // Door 5 occurs twice and the block decides between flats 10 and 11. The amounts differ from
    // line to line, hence the 0 that skips their comparison.
    QTest::newRow("three good lines, final line break")
        << byDoor("03.05.2024\n04.05.2024\n05.05.2024\n", "1\n2\n3\n", "5\n5\n12\n", "100\n200,50\n300\n",
                  "Mayıs\nMayıs\nMayıs\n", "A\nB\nA\n")
        << QVariantList{kA5, kB5, kA12} << 0.0 << QStringList{};
    // A box holding a lone break is one empty line, so the receipt and the note are present but
    // blank, which is allowed. The blanks around the 12 must not count.
    QTest::newRow("door with blanks, CR breaks")
        << byDoor("03.05.2024\r", "\r", " 12 \r", "10\r", "\r", "A\r") << QVariantList{kA12} << 10.0 << QStringList{};
    // This and the next two cases are one amount in three spellings. Here the dot groups
    // thousands; in 1250.50 the dot has to be read as the decimal sign, not as 125050.
    QTest::newRow("Tutar 1.250,50") << byDoor("03.05.2024", "", "5", "1.250,50", "", "A") << QVariantList{kA5}
                                    << 1250.50 << QStringList{};
    QTest::newRow("Tutar 1250,5") << byDoor("03.05.2024", "", "5", "1250,5", "", "A") << QVariantList{kA5} << 1250.50
                                  << QStringList{};
    QTest::newRow("Tutar 1250.50") << byDoor("03.05.2024", "", "5", "1250.50", "", "A") << QVariantList{kA5}
                                   << 1250.50 << QStringList{};

    // The empty list that marks a case as refused in byDoorPastes().
    const QVariantList refused;
    QTest::newRow("Tutar 12,50,0") << byDoor("03.05.2024", "", "5", "12,50,0", "", "A") << refused << 0.0
                                   << QStringList{"Satır 1, \"Tutar\": \"12,50,0\" geçerli bir tutar değil"};
    QTest::newRow("Tutar empty")
        << byDoor("03.05.2024", "", "5", "", "", "A") << refused << 0.0
        << QStringList{"Satır 1: Daire No : 5 Daire Numarası Alanı, Blok No ve Tutar Alanı Boş Bırakılamaz."};
    // 30 February has the right form but is no real day; it must be refused, not carried over into
    // March.
    QTest::newRow("date 30.02.2023")
        << byDoor("30.02.2023", "", "5", "10", "", "A") << refused << 0.0
        << QStringList{"Satır 1, \"İşlem Tarihi\": \"30.02.2023\" geçerli bir tarih değil"};
    // The first line is good and still must not be written, because one faulty line refuses the
    // whole paste.
    QTest::newRow("date 2023-03-05")
        << byDoor("01.03.2023\n2023-03-05", "\n", "5\n5", "10\n20", "\n", "A\nA") << refused << 0.0
        << QStringList{"Satır 2, \"İşlem Tarihi\": \"2023-03-05\" geçerli bir tarih değil"};
    QTest::newRow("a tab in a line") << byDoor("03.05.2024", "", "5\t100", "10", "", "A") << refused << 0.0
                                     << QStringList{"Satır 1, \"Daire No\": satırda sekme var"};
    QTest::newRow("a box longer than the leading one")
        << byDoor("03.05.2024\n", "", "5\n12\n", "10\n20\n", "", "A\nA\n") << refused << 0.0
        << QStringList{"Satır 2, \"Daire No\": bu kutuda \"İşlem Tarihi\" kutusundan fazla satır var",
                       "Satır 2, \"Tutar\"", "Satır 2, \"Blok No\""};
    QTest::newRow("door 12a") << byDoor("03.05.2024", "", "12a", "10", "", "A") << refused << 0.0
                              << QStringList{"Satır 1, \"Daire No\": \"12a\" bir tam sayı değil"};
    // The receipt may be left empty, as other cases show, but when given it has to be a whole
    // number.
    QTest::newRow("Makbuz No R-15") << byDoor("03.05.2024", "R-15", "5", "10", "", "A") << refused << 0.0
                                    << QStringList{"Satır 1, \"Makbuz No\": \"R-15\" bir tam sayı değil"};
    QTest::newRow("door empty")
        << byDoor("03.05.2024", "", "", "10", "", "A") << refused << 0.0
        << QStringList{"Satır 1: Daire No :  Daire Numarası Alanı, Blok No ve Tutar Alanı Boş Bırakılamaz."};
    // The block holds a single space, which counts as empty.
    QTest::newRow("block empty")
        << byDoor("03.05.2024", "", "5", "10", "", " ") << refused << 0.0
        << QStringList{"Satır 1: Daire No : 5 Daire Numarası Alanı, Blok No ve Tutar Alanı Boş Bırakılamaz."};
    QTest::newRow("A/99 not in the site") << byDoor("03.05.2024", "", "99", "10", "", "A") << refused << 0.0
                                          << QStringList{"Satır 1: A/99 numaralı daire bu sitede yok"};
    // Door 5 exists in A and in B, so the door alone is not enough. Unlike the flat import, a
    // payment import refuses an unknown block and doesn't create it.
    QTest::newRow("block C not in the site") << byDoor("03.05.2024", "", "5", "10", "", "C") << refused << 0.0
                                             << QStringList{"Satır 1: C/5 numaralı daire bu sitede yok"};
    // The same payment means the same flat, date, amount and receipt, compared as values:
    // 01.02.2024 meets the stored 2024-02-01 and 300,00 meets 300.
    QTest::newRow("the stored payment again")
        << byDoor("01.02.2024", "77", "5", "300,00", "", "A") << refused << 0.0
        << QStringList{"Satır 1: bu ödeme zaten kayıtlı (A/5, 01.02.2024, 300,00, Makbuz No 77)"};
    QTest::newRow("an earlier line again")
        << byDoor("03.05.2024\n03.05.2024\n03.05.2024", "8\n8\n8", "5\n5\n5", "10\n10\n10,001", "\n\n", "A\nB\nA")
        << refused << 0.0 << QStringList{"Satır 3: 1. satırla aynı ödeme (A/5, 03.05.2024, 10,00, Makbuz No 8)"};
    QTest::newRow("every bad line listed")
        << byDoor("03.05.2024\n04.05.2024\n05.05.2024\n06.05.2024", "\n\n\n", "5\nx\n5\n99", "10\n10\n10\n10",
                  "\n\n\n", "A\nA\nB\nA")
        << refused << 0.0
        << QStringList{"2 sorun var", "Satır 2, \"Daire No\": \"x\" bir tam sayı değil",
                       "Satır 4: A/99 numaralı daire bu sitede yok"};
  }
  void byDoorPastes() {
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, flats);
    QFETCH(double, amount);
    QFETCH(QStringList, fragments);
    const paste::Outcome out = paste::importByDoor(*dm, texts);
    // A refusal is checked on both sides: what the user is told, and that no payment reached the
    // file.
    if (flats.isEmpty()) {
      verifyRefused(out, fragments);
      QCOMPARE(newPayments(), 0);
      return;
    }
    QVERIFY2(out.done, qPrintable(out.message()));
    QCOMPARE(out.rows, flats.size());
    // Consecutive keys after the largest, each flat once, as another desktop sees them.
    QCOMPARE(newPayments(), flats.size());
    // Ordered by key, so the loop can set written row i against pasted line i: for three lines the
    // keys are 41, 42 and 43.
    const QList<QVariantList> written = rows("SELECT SIRA, KARTID, TUTAR FROM ODEME WHERE SIRA > ? ORDER BY SIRA",
                                             {kStoredPayment});
    for (int i = 0; i < written.size(); ++i) {
      QCOMPARE(written[i][0].toInt(), kStoredPayment + 1 + i);
      QCOMPARE(written[i][1].toInt(), flats[i].toInt());
      if (amount != 0) QCOMPARE(written[i][2].toDouble(), amount);
    }
  }

  void paymentRowColumns() {
    // Each ç takes two bytes in UTF-8. Expecting 100 of the 120 below shows that the note is cut
    // by characters, not by bytes.
    const QString longNote = QString(120, u'ç');
    const paste::Outcome out =
        paste::importByDoor(*dm, {"05.03.2023", "17", "5", "1.250,50", longNote, "B"});
    QVERIFY2(out.done, qPrintable(out.message()));
    const QVariantMap p = rowOf("SELECT * FROM ODEME WHERE SIRA = ?", {kStoredPayment + 1});
    // Day first: 05.03.2023 is 5 March. Day and month are chosen so that a reading the other way
    // round would give 3 May and fail.
    const QDate date(2023, 3, 5);
    QCOMPARE(p.value("KARTID").toInt(), kB5);
    QCOMPARE(p.value("ISLEMTAR").toDate(), date);
    QCOMPARE(p.value("ODEMETARIHI").toDate(), date);
    QCOMPARE(p.value("VADETAR").toDate(), date);
    QCOMPARE(p.value("TUTAR").toDouble(), 1250.50);
    QCOMPARE(p.value("FIYATI").toDouble(), 1250.50);
    QCOMPARE(p.value("MAKBUZNO").toInt(), 17);
    QCOMPARE(p.value("ACIKLAMA").toString(), QString(100, u'ç'));
    // The receipt number goes to MAKBUZNO alone; DEKONTNO gets the same fixed word as ISLEMTUR.
    QCOMPARE(p.value("DEKONTNO").toString(), QStringLiteral("Banka"));
    QCOMPARE(p.value("ISLEMTUR").toString(), QStringLiteral("Banka"));
    QCOMPARE(p.value("ODEMETURU").toString(), QStringLiteral("01"));
    QCOMPARE(p.value("PARABIRIMI").toString(), QStringLiteral("TL"));
    QCOMPARE(p.value("TUR").toString(), QStringLiteral("Alacak"));
    // The master's 2.5 rounded half to even. Rounding half up would give 3, and the site's own row
    // would give 7.
    QCOMPARE(p.value("ORAN").toDouble(), 2.0);
    // Imported payments leave these two null, whereas imported flats do carry the site code in
    // KOOPID.
    QVERIFY(p.value("KOOPID").isNull());
    QVERIFY(p.value("GENELTOPLAM").isNull());
    // No ledger is rebuilt by an import.
    QCOMPARE(committedCount("TAHAKKUK"), 0);
  }

  void aSiteWithoutTheKindWritesNothing() {
    // Kind '1' stays in place, so an import that accepted it instead of '01' would be caught.
    // init() brings the deleted row back for the next case.
    exec("DELETE FROM TURTANIM WHERE TURAD = '01'");
    dm->Tr1.commitRetaining();
    const paste::Outcome out = paste::importByDoor(*dm, {"03.05.2024", "", "5", "10", "", "A"});
    verifyRefused(out, {"\"01\" kodlu ödeme türü tanımlı değil"});
    const paste::Outcome byName = paste::importByName(*dm, {"03.05.2024", "", "10", "AHMET ŞAHİN"});
    verifyRefused(byName, {"\"01\" kodlu ödeme türü tanımlı değil"});
    QCOMPARE(newPayments(), 0);
  }

  // Lines go round A/5, B/5 and A/12 with the same date and amount; the receipts 1000 to 1499 are
  // what keeps them from being duplicates of each other.
  void oneBadLineAmongFiveHundred() {
    QStringList dates, receipts, doors, amounts, notes, blocks;
    const int flatsOfLine[] = {5, 5, 12};
    const char* blockOfLine[] = {"A", "B", "A"};
    for (int i = 0; i < 500; ++i) {
      dates << "10.05.2024";
      receipts << QString::number(1000 + i);
      doors << QString::number(flatsOfLine[i % 3]);
      amounts << (i == 321 ? QStringLiteral("12a") : QStringLiteral("150,25"));
      notes << QStringLiteral("Aidat");
      blocks << blockOfLine[i % 3];
    }
    // Captures the lists by reference, so the call after the correction of amounts[321] builds the
    // corrected paste. Only the amounts end with a break, which must not make a 501st row.
    auto texts = [&] {
      return QStringList{dates.join('\n'), receipts.join('\n'), doors.join('\n'),
                         amounts.join('\n') + '\n', notes.join('\n'), blocks.join('\n')};
    };
    verifyRefused(paste::importByDoor(*dm, texts()), {"1 sorun var", "Satır 322, \"Tutar\": \"12a\""});
    QCOMPARE(newPayments(), 0);

    amounts[321] = QStringLiteral("150,25");
    const paste::Outcome out = paste::importByDoor(*dm, texts());
    QVERIFY2(out.done, qPrintable(out.message()));
    QCOMPARE(newPayments(), 500);
    QCOMPARE(committedCount("ODEME", "SIRA > ? AND MAKBUZNO = 1321", {kStoredPayment}), 1);
    // 500 distinct keys above 40 with 540 as the largest leave no gap between them.
    QCOMPARE(committed("SELECT MAX(SIRA) FROM ODEME").toInt(), kStoredPayment + 500);
    QCOMPARE(committed("SELECT COUNT(DISTINCT MAKBUZNO) FROM ODEME WHERE SIRA > ?", {kStoredPayment}).toInt(), 500);

    // The same paste again is every payment once more: refused whole.
    verifyRefused(paste::importByDoor(*dm, texts()), {"500 sorun var", "Satır 500: bu ödeme zaten kayıtlı"});
    QCOMPARE(newPayments(), 500);
  }

  // ------------------------------------------------------- import by name

  void byName_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QVariantList>("flats");  // the flats paid; empty: refused
    QTest::addColumn<QString>("fragment");
    // The stored "Ahmet Şahin" and the description are both folded before comparing, and the name
    // may stand anywhere among other words.
    QTest::newRow("capitals with Turkish letters match small letters")
        << "HAVALE AHMET ŞAHİN MAYIS AİDATI" << QVariantList{kA5} << "";
    QTest::newRow("small ASCII letters") << "eft cagri ozturk" << QVariantList{kB5} << "";
    QTest::newRow("dotted and dotless i") << "ISIK IĞDIR" << QVariantList{kA12} << "";
    QTest::newRow("two owners named: the whole amount to each")
        << "AHMET SAHIN VE CAGRI OZTURK" << QVariantList{kA5, kB5} << "";
    // The flat with null names must not be taken as named by a text that merely contains its empty
    // name.
    QTest::newRow("no owner named: a flat without names never matches")
        << "MEHMET YILMAZ" << QVariantList{} << "Satır 1, \"Açıklama (Ad ve Soyadına Göre)\": açıklamada hiçbir daire";
    QTest::newRow("no description") << "  " << QVariantList{}
                                    << "Satır 1, \"Açıklama (Ad ve Soyadına Göre)\": açıklama boş";
  }
  void byName() {
    QFETCH(QString, description);
    QFETCH(QVariantList, flats);
    QFETCH(QString, fragment);
    // This import has four boxes: date, receipt, amount and description. There is no door or
    // block, so the description alone decides which flats are paid.
    const paste::Outcome out = paste::importByName(*dm, {"06.05.2024", "55", "1.000,00", description});
    if (flats.isEmpty()) {
      verifyRefused(out, {fragment});
      QCOMPARE(newPayments(), 0);
      return;
    }
    QVERIFY2(out.done, qPrintable(out.message()));
    const QList<QVariantList> written =
        rows("SELECT KARTID, TUTAR, ACIKLAMA, ODEMETURU FROM ODEME WHERE SIRA > ? ORDER BY SIRA", {kStoredPayment});
    QCOMPARE(written.size(), flats.size());
    for (int i = 0; i < written.size(); ++i) {
      QCOMPARE(written[i][0].toInt(), flats[i].toInt());
      QCOMPARE(written[i][1].toDouble(), 1000.0);
      // Folding serves the comparison only; the description is stored as it was pasted.
      QCOMPARE(written[i][2].toString(), description);
      QCOMPARE(written[i][3].toString(), QStringLiteral("01"));
    }
  }

  void byNameChecksEveryLine() {
    const paste::Outcome out = paste::importByName(
        *dm, {"06.05.2024\n31.04.2024\n07.05.2024\n01.02.2024\n", "\n\n\n77", "10\n10\nabc\n300", 
              "AHMET ŞAHİN\nÇAĞRI ÖZTÜRK\nIŞIK IĞDIR\nahmet şahin"});
    verifyRefused(out, {"3 sorun var", "Satır 2, \"İşlem Tarihi\": \"31.04.2024\"", "Satır 3, \"Tutar\": \"abc\"",
                        "Satır 4: bu ödeme zaten kayıtlı"});
    QCOMPARE(newPayments(), 0);
  }

  // ----------------------------------------------------------- flat import

  void flatsAndTheirColumns() {
    // One value per box, each different, so a box read into the wrong column shows.
    QStringList texts{" 12 \n13", "C\nC", "123456789012345\n", "Zeynep\n", "Kaya\n", "Lale Sok. 3\n",
                      "0532 111\n", "0533 222\n", "34 AB 1\n", "34 CD 2\n", "Kiracı\n", "z@ornek.tr\n",
                      "Zeynep Kaya\n"};
    // Collects what the import reports after its rows: with two rows, 50 and then 100.
    std::vector<int> percents;
    const paste::Outcome out = paste::importFlats(*dm, texts, [&](int p) { percents.push_back(p); });
    QVERIFY2(out.done, qPrintable(out.message()));
    QCOMPARE(out.rows, 2);
    QCOMPARE(out.blocks, 1);
    QCOMPARE(percents, (std::vector<int>{50, 100}));
    // Two lines of the new block "C" make one block, after the largest key.
    QCOMPARE(committedCount("GRUPTANIM", "GRUPAD = 'C'"), 1);
    // Block keys continue after the stored 1 and 2, so "C" gets 3.
    QCOMPARE(committed("SELECT SIRA FROM GRUPTANIM WHERE GRUPAD = 'C'").toInt(), kStoredBlockKey + 1);

    const QVariantMap f = rowOf("SELECT * FROM KART WHERE SIRA = ?", {kStoredFlatKey + 1});
    // The pasted " 12 " is trimmed and kept twice, as a number here and as text in UYENO.
    QCOMPARE(f.value("CARIKODU").toInt(), 12);
    QCOMPARE(f.value("UYENO").toString(), QStringLiteral("12"));
    QCOMPARE(f.value("GRUBU").toString(), QStringLiteral("C"));
    QCOMPARE(f.value("ISLEM").toString(), QStringLiteral("NORMAL"));
    // Not taken from any box: the import fills in this value itself.
    QCOMPARE(f.value("YAPIALANI").toDouble(), 100.0);
    QCOMPARE(f.value("KOOPID").toString(), QString::number(siteCode_));
    // The first 11 characters of the 15 pasted; a longer text is cut to the column, not refused.
    QCOMPARE(f.value("TCKIMLIKNO").toString(), QStringLiteral("12345678901"));
    QCOMPARE(f.value("ADI").toString(), QStringLiteral("Zeynep"));
    QCOMPARE(f.value("SOYADI").toString(), QStringLiteral("Kaya"));
    QCOMPARE(f.value("EVADRESI").toString(), QStringLiteral("Lale Sok. 3"));
    QCOMPARE(f.value("EVCEP").toString(), QStringLiteral("0532 111"));
    QCOMPARE(f.value("ISCEP").toString(), QStringLiteral("0533 222"));
    QCOMPARE(f.value("ARACPLAKASI").toString(), QStringLiteral("34 AB 1"));
    QCOMPARE(f.value("ARACPLAKASI2").toString(), QStringLiteral("34 CD 2"));
    QCOMPARE(f.value("OZEL_KODU3").toString(), QStringLiteral("Kiracı"));
    QCOMPARE(f.value("E_MAIL").toString(), QStringLiteral("z@ornek.tr"));
    QCOMPARE(f.value("UNVANI").toString(), QStringLiteral("Zeynep Kaya"));
    const QVariantMap second = rowOf("SELECT * FROM KART WHERE SIRA = ?", {kStoredFlatKey + 2});
    QCOMPARE(second.value("CARIKODU").toInt(), 13);
    QVERIFY(second.value("ADI").isNull());

    // The same paste again would make every flat twice: refused whole.
    verifyRefused(paste::importFlats(*dm, texts),
                  {"2 sorun var", "Satır 1: C/12 numaralı daire zaten kayıtlı", "Satır 2: C/13"});
    // The four flats of init() plus two, and below its two blocks plus "C": the refused repeat
    // added nothing.
    QCOMPARE(committedCount("KART"), 6);
    QCOMPARE(committedCount("GRUPTANIM"), 3);
  }

  void flatPastes_data() {
    QTest::addColumn<QString>("doors");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("newBlocks");     // -1: refused
    QTest::addColumn<QString>("fragment");
    // "D" is new and "A" is stored already, so two blocks are named but one is made.
    QTest::newRow("the first line's block is made") << "1\n2" << "D\nA" << 1 << "";
    QTest::newRow("no block: none made") << "1" << "" << 0 << "";
    QTest::newRow("a door already in the block") << "7\n5" << "B\nA" << -1
                                                 << "Satır 2: A/5 numaralı daire zaten kayıtlı";
    QTest::newRow("twice in the paste") << "8\n9\n 8" << "B\nB\nB" << -1 << "Satır 3: B/8 numaralı daire 1. satırda da var";
    QTest::newRow("door 12a") << "12a" << "A" << -1 << "Satır 1, \"Daire No\": \"12a\" bir tam sayı değil";
    // The blank line in the middle keeps its place as row 2. Skipping it would pair door 6 with
    // the wrong block.
    QTest::newRow("door empty") << "4\n\n6" << "A\nA\nA" << -1 << "Satır 2, \"Daire No\": daire numarası boş";
  }
  void flatPastes() {
    QFETCH(QString, doors);
    QFETCH(QString, blocks);
    QFETCH(int, newBlocks);
    QFETCH(QString, fragment);
    // One text for every box the import expects, with all but the doors and blocks left empty.
    QStringList texts(paste::flatBoxes().size());
    texts[0] = doors;
    texts[1] = blocks;
    const paste::Outcome out = paste::importFlats(*dm, texts);
    if (newBlocks < 0) {
      verifyRefused(out, {fragment});
      QCOMPARE(committedCount("KART"), 4);
      // Checked apart from the flats, so that a refused paste can't leave a newly made block
      // behind.
      QCOMPARE(committedCount("GRUPTANIM"), 2);
      return;
    }
    QVERIFY2(out.done, qPrintable(out.message()));
    QCOMPARE(committedCount("GRUPTANIM"), 2 + newBlocks);
    QCOMPARE(committedCount("KART"), 4 + int(paste::splitLines(doors).size()));
  }

  // --------------------------------------------------------------- screens

  void screensHaveTheirBoxes_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("by door") << 0 << "Data Aktarım Modülü" << paste::doorBoxes();
    QTest::newRow("by name") << 1 << "Data Aktarım Modülü" << paste::nameBoxes();
    QTest::newRow("flats") << 2 << "Daire Kayıt Aktarım Modülü" << paste::flatBoxes();
  }
  void screensHaveTheirBoxes() {
    QFETCH(int, screen);
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    // Held by the common base, through which all checks below go. A screen number other than 0, 1
    // or 2 would leave this null.
    std::unique_ptr<PasteImportScreen> w;
    if (screen == 0) w = std::make_unique<Tfrmaktarim>();
    if (screen == 1) w = std::make_unique<Tfrmaktarim2>();
    if (screen == 2) w = std::make_unique<TFrmDaireAktarim>();
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->boxCount(), boxes.size());
    QCOMPARE(w->importButton()->text(), QStringLiteral("Data Aktar"));
    QCOMPARE(w->closeButton()->text(), QStringLiteral("Kapat"));
    QStringList captions;
    // Takes every label of the screen in the order Qt finds them, so the captions must be created
    // in box order and any further label would fail the comparison.
    for (QLabel* l : w->findChildren<QLabel*>()) captions << l->text();
    QCOMPARE(captions, boxes);
    // Without wrapping, one pasted line takes one line on the screen in each box, so rows stay
    // level across the boxes.
    for (int i = 0; i < w->boxCount(); ++i) QCOMPARE(w->box(i)->lineWrapMode(), QPlainTextEdit::NoWrap);
  }

  void doorScreenRunsAndRefuses() {
    Tfrmaktarim w;
    const QStringList good = byDoor("03.05.2024\n04.05.2024\n05.05.2024\n", "1\n2\n3\n", "5\n5\n12\n",
                                    "100\n200,50\n300\n", "\n\n\n", "A\nB\nA\n");
    for (int i = 0; i < w.boxCount(); ++i) w.box(i)->setPlainText(good[i]);
    w.importButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{"Data Aktarımı Tamamlandı."});
    QCOMPARE(newPayments(), 3);

    // A refusal is one box listing the problem; the pasted text stays for the fix.
    script_->messages.clear();
    w.box(3)->setPlainText("100\n20O\n300\n");
    w.importButton()->click();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(script_->messages[0].text.contains("Satır 2, \"Tutar\": \"20O\" geçerli bir tutar değil"));
    QCOMPARE(w.box(3)->toPlainText(), QStringLiteral("100\n20O\n300\n"));
    QCOMPARE(newPayments(), 3);
  }

  void flatScreenShowsProgressAndCloses() {
    TFrmDaireAktarim w;
    w.box(0)->setPlainText("21\n22\n23\n");
    w.box(1)->setPlainText("E\nE\nE\n");
    // Shown first, so that being invisible after the import proves that the screen closed itself.
    w.show();
    w.importButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{"Data Aktarımı Tamamlandı."});
    QCOMPARE(w.progressBar()->value(), 100);
    // A finished import closes the dialog as accepted; the screen is a local object, so its result
    // and bar can still be read afterwards.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QCOMPARE(committedCount("KART", "GRUBU = 'E'"), 3);
    QCOMPARE(committedCount("GRUPTANIM", "GRUPAD = 'E'"), 1);
  }

  void nameScreenRuns() {
    Tfrmaktarim2 w;
    w.box(0)->setPlainText("06.05.2024\n");
    // One blank line: the payment has no receipt number, which this import allows.
    w.box(1)->setPlainText("\n");
    w.box(2)->setPlainText("250\n");
    w.box(3)->setPlainText("GELEN HAVALE ÇAĞRI ÖZTÜRK\n");
    w.importButton()->click();
    QCOMPARE(script_->messageTexts(), QStringList{"Data Aktarımı Tamamlandı."});
    // Counts by flat as well as by key, so a payment booked to another owner would not pass.
    QCOMPARE(committedCount("ODEME", "SIRA > ? AND KARTID = ?", {kStoredPayment, kB5}), 1);
  }
};

// The screens are widgets and need a QApplication, which the variant without a GUI would not
// provide.
QTEST_MAIN(TestPasteImport)
#include "test_paste_import.moc"
