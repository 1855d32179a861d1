// The database layer on the real engine: transactions over two attachments,
// commit retaining, datasets writing back by database key, parameters, texts,
// blobs, copies through the services manager, and the engine's errors.

#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

using namespace db;
using testsupport::localParams;

namespace {

// Checks the database layer by writing through one path and reading back through another, so that
// a value held only in memory cannot pass for a stored one. A test opens a Connection on the
// current database file, builds a Transaction over it, and runs Query or Dataset objects inside
// that transaction. Where publishing matters, a second attachment to the same file looks at what
// has really been committed. Connections are declared before the transactions and datasets that
// refer to them, so they are destroyed last. The tables below are built anew for each run, so no
// test depends on rows left by another.
const QStringList kDdl = {
    QStringLiteral("CREATE TABLE T (SIRA INTEGER, AD VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                   "TUTAR DOUBLE PRECISION, TARIH DATE, SAAT TIME, NOTU BLOB SUB_TYPE 1 SEGMENT SIZE 1024, "
                   "RESIM BLOB SUB_TYPE 0 SEGMENT SIZE 1024)"),
    QStringLiteral("CREATE TABLE \"BANKA\" (\"SIRA\" INTEGER, \"NOT\" VARCHAR(20))"),
};

// Counts inside the given transaction, so the result includes that transaction's own uncommitted
// rows; pass another attachment's transaction to see only what was published. The table name is
// joined into the SQL as it stands, so a name that needs quotes must bring them.
int count(Connection& c, Transaction& t, const QString& table) {
  return Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

}  // namespace

class TestDb : public QObject {
  Q_OBJECT

  testsupport::TempFolder tmp;
  // Path of the database of the running test, set by init; a test that needs a second attachment
  // opens this same path again.
  QString file;

 private slots:
  // Qt Test calls this before every test function and again before every data row, so a row that
  // leaves data behind cannot disturb the next one.
  void init() {
    // Static, so the number goes on across calls: t1.fdb, t2.fdb and so on, and a file name is not
    // used twice in the folder.
    static int n = 0;
    file = tmp.path(QStringLiteral("t%1.fdb").arg(++n));
    testsupport::createDatabase(file, kDdl);
  }

  void namedParameters_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("names");
    // The names list runs parallel to the question marks, so a name used twice appears twice. The
    // spelling tar1 comes back as TAR1, which lets one value serve both places.
    QTest::newRow("twice") << "a=:TAR1 and b=:tar1" << "a=? and b=?" << QStringList{"TAR1", "TAR1"};
    // A colon inside a string literal is plain text: it stays in the SQL and adds no name.
    QTest::newRow("literal") << "x=':NOT' and y=:P" << "x=':NOT' and y=?" << QStringList{"P"};
    QTest::newRow("quoted name") << "select \"A:B\" from t where c=:C" << "select \"A:B\" from t where c=?"
                                 << QStringList{"C"};
    QTest::newRow("comment") << "-- :X\nselect 1 where a=:Y" << "-- :X\nselect 1 where a=?" << QStringList{"Y"};
    // A bare question mark takes an empty name, which keeps the positions aligned: index 0 is the
    // unnamed marker and index 1 is B.
    QTest::newRow("positional") << "a=? and b=:B" << "a=? and b=?" << QStringList{"", "B"};
  }
  // Pure text work: the parser needs no connection, only the SQL.
  void namedParameters() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, names);
    ParsedSql p = parseNamedParams(sql);
    QCOMPARE(p.sql, expected);
    QCOMPARE(p.names, names);
  }

  // Sends one value of each column type through named parameters and reads them back in the same
  // transaction, by index and by column name. The second run of the same insert covers NULL and
  // text given for a date.
  void typedValuesRoundTrip() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Query ins(c, t, "INSERT INTO T (SIRA, AD, TUTAR, TARIH, SAAT, NOTU, RESIM) VALUES (:S, :A, :U, :D, :H, :N, :R)");
    // Eleven letters, while AD holds ten, so left(10) is used both for writing and for the
    // comparison; the last Ö is dropped.
    const QString turkish = QStringLiteral("ğüşıöçĞÜŞİÖ");
    // The length is given because the first byte is zero and would otherwise end the data at once.
    // Bytes such as 0x81 are no characters in WIN1254, so a blob that passed through a text
    // conversion would come back changed.
    QByteArray picture("\x00\x81\x8d\xff\xfe", 5);
    ins.setParam("S", 1);
    ins.setParam("A", turkish.left(10));
    // Needs double precision: a single precision float near 300000 has steps of about 0.03 and
    // would lose the .01.
    ins.setParam("U", 300000.01);
    ins.setParam("D", QDate(2023, 3, 5));
    ins.setParam("H", QTime(13, 45, 10));
    ins.setParam("N", QStringLiteral("Çok satırlı\nnot ş"));
    ins.setParam("R", picture);
    ins.execute();
    ins.setParam("S", 2);  // values kept between runs; a NULL for the rest
    ins.setParam("A", QVariant());
    ins.setParam("U", QVariant());
    ins.setParam("D", "05.03.2023");  // text into a DATE parameter, day first
    ins.execute();
    t.commitRetaining();

    Query q(c, t, "SELECT SIRA, AD, TUTAR, TARIH, SAAT, NOTU, RESIM FROM T ORDER BY SIRA");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value("AD").toString(), turkish.left(10));
    QCOMPARE(q.value(2).toDouble(), 300000.01);
    QCOMPARE(q.value(3).toDate(), QDate(2023, 3, 5));
    QCOMPARE(q.value(4).toTime(), QTime(13, 45, 10));
    QCOMPARE(q.value(5).toString(), QStringLiteral("Çok satırlı\nnot ş"));
    QCOMPARE(q.value(6).toByteArray(), picture);
    QVERIFY(q.next());
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.value(2).isNull());
    // The text of a NULL is empty and not "0", so a missing amount can be told from a zero one.
    QCOMPARE(q.text(2), QString());
    // Proves that 05.03.2023 was read as 5 March; month first would have given 3 May.
    QCOMPARE(q.value(3).toDate(), QDate(2023, 3, 5));
    QVERIFY(!q.next());
  }

  // An aggregate without GROUP BY returns one row even for an empty table, so next() succeeds and
  // only the NULL tells that there was nothing to aggregate. After a row with 0 is inserted, the
  // same query is executed again and must give "0".
  void emptyAggregateIsToldFromZero() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Query q(c, t, "SELECT MAX(SIRA) TOPLAM FROM T");
    q.execute();
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull());
    QCOMPARE(q.text("TOPLAM"), QString());
    Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (0)");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QStringLiteral("0"));
  }

  // The order comes from the PXW_TURK collation of the column. Sorting by byte value would put Ç,
  // İ, Ö, Ş and Ü after Zeki, because their WIN1254 codes lie above those of the plain letters.
  void turkishOrdering() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    const QStringList words = {"Zeki", "Çiğdem", "Ilgaz", "İpek", "Şule", "Öykü", "Cem", "Sema", "Ural", "Ümit", "Oya"};
    // One prepared insert serves all the words; only the parameter values change between the runs.
    Query ins(c, t, "INSERT INTO T (SIRA, AD) VALUES (:S, :A)");
    for (int i = 0; i < words.size(); ++i) {
      ins.setParam("S", i);
      ins.setParam("A", words[i]);
      ins.execute();
    }
    Query q(c, t, "SELECT AD FROM T ORDER BY AD");
    q.execute();
    QStringList got;
    while (q.next()) got << q.value(0).toString();
    QCOMPARE(got, (QStringList{"Cem", "Çiğdem", "Ilgaz", "İpek", "Oya", "Öykü", "Sema", "Şule", "Ural", "Ümit", "Zeki"}));
  }

  // A search text longer than the column it is compared with: the engine
  // describes the parameter with the column's width, yet the text must reach
  // it whole, so a long text finds what contains it and nothing else.
  void textParametersLongerThanTheirColumn_data() {
    // The condition is put into the WHERE clause as it stands, and rows lists the SIRA values
    // expected back. Row 1 holds Çağlayan and row 2 holds Oya.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    const QString longText = QStringLiteral("Çağlayanoğlu");  // 12 characters, AD holds 10
    QTest::newRow("containing") << "AD CONTAINING :P" << longText << QList<int>{};
    QTest::newRow("containing, found") << "AD CONTAINING :P" << "çağlayan" << QList<int>{1};
    QTest::newRow("like") << "AD LIKE :P" << longText << QList<int>{};
    QTest::newRow("equals") << "AD = :P" << longText << QList<int>{};
    QTest::newRow("starting with") << "AD STARTING WITH :P" << longText << QList<int>{};
    // The roles are turned round: the long text is searched for the column's value. Çağlayanoğlu
    // contains Çağlayan but not Oya, so only row 1 is found.
    QTest::newRow("column in the text") << ":P CONTAINING AD" << longText << QList<int>{1};
    QTest::newRow("twice, one long") << "(AD CONTAINING :P OR AD = :Q)" << longText << QList<int>{};
    QTest::newRow("far longer") << "AD CONTAINING :P" << QString(300, u'x') << QList<int>{};
    QTest::newRow("position") << "POSITION(:P IN AD) > 0" << longText << QList<int>{};
    // The question mark in the literal is not a parameter. Counting it as one would shift the
    // position of the real marker behind it.
    QTest::newRow("a marker in a literal before") << "(AD = '?' OR :P CONTAINING AD)" << longText << QList<int>{1};
    // CONTAINING ignores case, and this must hold for Ç and Ğ as well as for the plain letters.
    QTest::newRow("upper case in the text") << ":P CONTAINING AD" << "ÇAĞLAYANOĞLU" << QList<int>{1};
  }
  void textParametersLongerThanTheirColumn() {
    QFETCH(QString, condition);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Query::exec(c, t, "INSERT INTO T (SIRA, AD) VALUES (1, 'Çağlayan')");
    Query::exec(c, t, "INSERT INTO T (SIRA, AD) VALUES (2, 'Oya')");
    Query q(c, t, "SELECT SIRA FROM T WHERE " + condition + " ORDER BY SIRA");
    // Every parameter gets the same text, so a condition with both P and Q needs no data column of
    // its own.
    for (const QString& name : q.paramNames()) q.setParam(name, text);
    q.execute();
    QList<int> got;
    while (q.next()) got << q.value(0).toInt();
    QCOMPARE(got, rows);
  }

  // WIN1254 holds Turkish letters and the euro sign but no Polish, Cyrillic
  // or Greek letter: such a text is refused, by a post and by a parameter
  // alike, with a message naming the character, and nothing is written.
  void textsTheFileCannotHold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");  // empty: storable
    QTest::newRow("Turkish lower") << QStringLiteral("ğüşıöç") << QString();
    QTest::newRow("Turkish upper") << QStringLiteral("ĞÜŞİÖÇ") << QString();
    QTest::newRow("euro") << QStringLiteral("100 €") << QString();
    QTest::newRow("Polish") << QStringLiteral("Łukasz") << QStringLiteral("Ł");
    QTest::newRow("Cyrillic") << QStringLiteral("Иван") << QStringLiteral("И");
    QTest::newRow("Greek") << QStringLiteral("Ωμέγα") << QStringLiteral("Ω");
    // This character takes two UTF-16 units; the message has to name the pair as one character and
    // not half of it.
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600") << QStringLiteral("\U0001F600");
  }
  // Tries the same text on three routes: a dataset post into AD, a parameter written to the text
  // blob NOTU, and a parameter that is only compared. All three are prepared first, so that both
  // outcomes start from the same state.
  void textsTheFileCannotHold() {
    QFETCH(QString, text);
    QFETCH(QString, character);
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});

    Dataset ds(c, t);
    ds.setTable("T");
    ds.open();
    ds.append();
    ds.setValue("SIRA", 1);
    ds.setValue("AD", text);
    Query ins(c, t, "INSERT INTO T (SIRA, NOTU) VALUES (2, :N)");
    ins.setParam("N", text);
    Query search(c, t, "SELECT COUNT(*) FROM T WHERE AD = :A");
    search.setParam("A", text);
    if (character.isEmpty()) {
      ds.post();
      ins.execute();
      QCOMPARE(Query::scalar(c, t, "SELECT AD FROM T WHERE SIRA = 1").toString(), text);
      QCOMPARE(Query::scalar(c, t, "SELECT NOTU FROM T WHERE SIRA = 2").toString(), text);
      search.execute();
      QVERIFY(search.next());
      // Only the row posted by the dataset has the text in AD; row 2 filled NOTU alone, hence one
      // match.
      QCOMPARE(search.value(0).toInt(), 1);
      return;
    }
    // A post knows its field, so the whole message is fixed, field name included.
    const QString expected = QStringLiteral("AD alanına yazılan \"%1\" metnindeki \"%2\" karakteri veritabanında saklanamaz.")
                                 .arg(text, character);
    try {
      ds.post();
      QFAIL("posted");
    } catch (const DbError& e) {
      QCOMPARE(e.message(), expected);
    }
    QCOMPARE(ds.state(), Dataset::State::Insert);  // kept for correction
    // For parameters only the quoted character and the end of the message are checked, because the
    // wording before them is not part of what this test requires. The search is refused too,
    // although it would write nothing.
    for (Query* q : {&ins, &search}) {
      try {
        q->execute();
        QFAIL("ran");
      } catch (const DbError& e) {
        QVERIFY2(e.message().contains(u'"' + character + u'"'), qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(QStringLiteral("veritabanında saklanamaz.")), qPrintable(e.message()));
      }
    }
    // The refused row is still waiting in the dataset and has to be given up before the commit;
    // the count then shows that neither the post nor the insert left a row.
    ds.cancel();
    t.commitRetaining();
    QCOMPARE(count(c, t, "T"), 0);
  }

  // The rollback takes back the inserts in both files, and the same transaction object is then
  // used again without being rebuilt. Only 3 and 4 are committed, one in each file.
  void transactionOverTwoAttachmentsIsOneUnit() {
    QString second = tmp.path("second.fdb");
    testsupport::createDatabase(second, kDdl);
    Connection a, b;
    a.open(localParams(file));
    b.open(localParams(second));
    {
      // The block ends this transaction object before the files are examined.
      Transaction t({&a, &b});
      Query::exec(a, t, "INSERT INTO T (SIRA) VALUES (1)");
      Query::exec(b, t, "INSERT INTO T (SIRA) VALUES (2)");
      t.rollback();
      Query::exec(a, t, "INSERT INTO T (SIRA) VALUES (3)");
      Query::exec(b, t, "INSERT INTO T (SIRA) VALUES (4)");
      t.commit();
    }
    // Fresh attachments read the committed state of each file. LIST joins all values of SIRA, so a
    // surviving 1 or 2 would show up beside the expected number.
    Connection ca, cb;
    ca.open(localParams(file));
    cb.open(localParams(second));
    Transaction ta({&ca}), tb({&cb});
    QCOMPARE(Query::scalar(ca, ta, "SELECT LIST(SIRA) FROM T").toString(), QStringLiteral("3"));
    QCOMPARE(Query::scalar(cb, tb, "SELECT LIST(SIRA) FROM T").toString(), QStringLiteral("4"));
  }

  void commitRetainingKeepsCursorsAndPublishes() {
    Connection a, b;
    a.open(localParams(file));
    b.open(localParams(file));
    // This transaction spans both attachments, while the next one is on b alone and plays the
    // outside observer. Both attachments are to the same file.
    Transaction t({&a, &b});
    Transaction other({&b});
    for (int i = 1; i <= 3; ++i) Query::exec(a, t, "INSERT INTO T (SIRA) VALUES (?)", {i});
    t.commitRetaining();
    // Left open on its first row while a commit retaining happens, to be continued afterwards.
    Query cursor(a, t, "SELECT SIRA FROM T ORDER BY SIRA");
    cursor.execute();
    QVERIFY(cursor.next());
    Dataset ds(a, t);
    ds.setTable("T", {}, "SIRA");
    ds.open();
    ds.append();
    ds.setValue("SIRA", 10);
    ds.post();
    QCOMPARE(count(b, other, "T"), 3);  // not yet published
    // Ends the observer's transaction, so the next count starts a new one and cannot rest on an
    // older view of the data.
    other.commit();
    t.commitRetaining();
    QCOMPARE(count(b, other, "T"), 4);  // posted on one attachment, seen by another
    QVERIFY(cursor.next());             // the cursor survives commit retaining
    // The cursor goes on to the second row instead of starting again at 1.
    QCOMPARE(cursor.value(0).toInt(), 2);
    ds.last();
    ds.setValue("SIRA", 11);  // and the dataset keeps working
    ds.post();
    t.commitRetaining();
    other.commit();
    QCOMPARE(Query::scalar(b, other, "SELECT MAX(SIRA) FROM T").toInt(), 11);
  }

  // Both rows have SIRA 5, so an update or delete keyed on that column would hit both. Ordered by
  // AD the rows are bir, iki: the last becomes üç, the first is deleted, and exactly 5üç remains.
  void datasetWritesBackByDatabaseKey() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Query::exec(c, t, "INSERT INTO T (SIRA, AD) VALUES (5, 'bir')");
    Query::exec(c, t, "INSERT INTO T (SIRA, AD) VALUES (5, 'iki')");
    Dataset ds(c, t);
    // The condition may carry named parameters of its own; their values are set on the dataset
    // before it is opened.
    ds.setTable("T", "SIRA = :K", "AD");
    ds.setParam("K", 5);
    ds.open();
    QCOMPARE(ds.rowCount(), 2);
    ds.last();
    ds.setValue("AD", "üç");
    ds.post();
    ds.first();
    ds.remove();
    QStringList left;
    Query q(c, t, "SELECT SIRA, AD FROM T");
    q.execute();
    while (q.next()) left << q.text(0) + q.text(1);
    QCOMPARE(left, QStringList{"5üç"});
  }

  void datasetNavigationPostsAndDrops() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Dataset ds(c, t);
    ds.setTable("T", {}, "SIRA");
    // Runs for each appended row. A value set here is a default and does not count as user input,
    // which decides below whether leaving the row posts it or drops it.
    ds.onNewRecord = [](Dataset& d) { d.setValue("TUTAR", 0.0); };
    ds.open();
    QVERIFY(ds.isEmpty());
    ds.append();
    ds.setValue("SIRA", 1);
    ds.setValue("AD", "çok uzun bir ad");  // cut to the column's ten characters
    ds.first();                            // leaving a changed row posts it
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(count(c, t, "T"), 1);
    // The fifteen characters are cut to ten, "çok uzun b". This differs from a query parameter,
    // whose long text reaches the engine whole.
    QCOMPARE(Query::scalar(c, t, "SELECT AD FROM T").toString(), QStringLiteral("çok uzun b"));
    QCOMPARE(ds.fieldInfo(ds.fieldIndex("AD")).width, 10);

    // Cancelling a new row removes it at once; the row appended next is removed by navigation
    // instead. Neither may reach the table, so both counts stay at 1.
    ds.append();
    ds.cancel();
    ds.append();  // a new row nobody typed into
    ds.first();   // is dropped on leaving, though its default was set
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(count(c, t, "T"), 1);

    QVERIFY(ds.locate("AD", QStringLiteral("çok uzun b")));
    QVERIFY(!ds.locate("SIRA", 99));
    // Setting a value while browsing starts an edit, and the cancel brings back the stored text.
    ds.setValue("AD", "x");
    ds.cancel();
    QCOMPARE(ds.text("AD"), QStringLiteral("çok uzun b"));
  }

  void datasetKeepsRowsApartThatLookAlike() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Dataset ds(c, t);
    ds.setTable("T", {}, "SIRA");
    ds.open();
    // Field names are found without regard to case.
    QCOMPARE(ds.fieldIndex("ad"), ds.fieldIndex("AD"));
    QCOMPARE(ds.fieldIndex("TARİH"), -1);  // a dotted capital İ is another letter
    // Posts that fill different fields in turn, and rows that hold the same text.
    const QList<QVariantList> rows = {{1, "aynı", QVariant()}, {2, QVariant(), 5.5}, {3, "aynı", 7.0}, {4, "aynı", QVariant()}};
    for (const auto& r : rows) {
      ds.append();
      ds.setValue("SIRA", r[0]);
      // An empty cell is left untouched instead of being set to NULL, so the posts differ in their
      // fields: row 1 fills SIRA and AD, row 2 SIRA and TUTAR, row 3 all three.
      if (!r[1].isNull()) ds.setValue("AD", r[1]);
      if (!r[2].isNull()) ds.setValue("TUTAR", r[2]);
      ds.post();
    }
    // Loads the rows again from the database, so that the edit below works on fetched rows and not
    // on those just typed in.
    ds.refresh();
    QVERIFY(ds.locate("SIRA", 3));
    ds.setValue("AD", "farklı");  // one of three equal texts changes alone
    ds.post();
    Query q(c, t, "SELECT SIRA, AD, TUTAR FROM T ORDER BY SIRA");
    q.execute();
    QStringList got;
    while (q.next()) got << q.text(0) + "|" + q.text(1) + "|" + q.text(2);
    // Empty parts are NULLs, and 7.0 is shown as 7 without decimals. Rows 1 and 4 must keep their
    // text although row 3 held the same one.
    QCOMPARE(got, (QStringList{"1|aynı|", "2||5.5", "3|farklı|7", "4|aynı|"}));
    ds.first();
    QCOMPARE(ds.text("AD"), QStringLiteral("aynı"));

    // A column added between two openings is read and written.
    ds.close();
    // The table is altered through the connection and not through this transaction, so the posted
    // rows are committed first.
    t.commitRetaining();
    c.executeImmediate("ALTER TABLE T ADD YENI VARCHAR(5)");
    // setTable is not called again: opening by itself has to learn the new column list.
    ds.open();
    ds.append();
    ds.setValue("SIRA", 5);
    ds.setValue("YENI", "ekli");
    ds.post();
    QCOMPARE(Query::scalar(c, t, "SELECT YENI FROM T WHERE SIRA = 5").toString(), QStringLiteral("ekli"));
  }

  void failedPostKeepsTheRowForCorrection() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Dataset ds(c, t);
    ds.setTable("T");
    // An exception from this handler stops the post before anything is written and passes on to
    // the caller of post().
    ds.beforePost = [](Dataset& d) {
      if (d.value("SIRA").isNull()) throw DbError("Sıra boş olamaz");
    };
    ds.open();
    ds.append();
    ds.setValue("AD", "a");
    QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(ds.text("AD"), QStringLiteral("a"));
    // The same row is completed and posted; the count of 1 shows that the failed attempt left
    // nothing behind.
    ds.setValue("SIRA", 3);
    ds.post();
    QCOMPARE(count(c, t, "T"), 1);
  }

  // NOT is a reserved word, so the column exists only under its quoted name. The dataset has to
  // quote names in the SQL it builds, whereas a Query sends its text as written and fails without
  // the quotes.
  void quotedIdentifiers() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Dataset ds(c, t);
    ds.setTable("BANKA");
    ds.open();
    ds.append();
    ds.setValue("SIRA", 1);
    ds.setValue("NOT", "not");
    ds.post();
    QCOMPARE(Query::scalar(c, t, "SELECT \"NOT\" FROM BANKA").toString(), QStringLiteral("not"));
    QVERIFY_THROWS_EXCEPTION(DbError, Query::scalar(c, t, "SELECT NOT FROM BANKA"));
  }

  void unitOfWorkIsAllOrNothing() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    // Inserted before the unit begins, in the same transaction. It must survive the failure, so
    // the unit goes back to its own start and not to the start of the transaction.
    Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (1)");
    try {
      UnitOfWork outer(t);
      Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (2)");
      {
        UnitOfWork inner(t);
        Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (3)");
        inner.commit();  // nested: does not commit the transaction
      }
      // The unknown column forces an error. The exception leaves the block before outer.commit(),
      // and the unit's end without a commit undoes rows 2 and 3, although the inner unit had
      // committed.
      Query::exec(c, t, "INSERT INTO T (NOSUCH) VALUES (4)");
      outer.commit();
    } catch (const DbError& e) {
      QVERIFY(e.message().contains("NOSUCH"));
    }
    QCOMPARE(Query::scalar(c, t, "SELECT LIST(SIRA) FROM T").toString(), QStringLiteral("1"));
    {
      // With no unit around it, this one really commits the transaction, which the second
      // attachment confirms.
      UnitOfWork w(t);
      Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (5)");
      w.commit();
    }
    Connection other;
    other.open(localParams(file));
    Transaction to({&other});
    QCOMPARE(Query::scalar(other, to, "SELECT COUNT(*) FROM T WHERE SIRA = 5").toInt(), 1);  // committed
  }

  void lockConflictIsRecognisable() {
    Connection a, b;
    a.open(localParams(file));
    b.open(localParams(file));
    Transaction ta({&a}), tb({&b});
    Query::exec(a, ta, "INSERT INTO T (SIRA) VALUES (1)");
    // Makes the row visible to the other attachment; the update that follows stays uncommitted and
    // so holds the row.
    ta.commitRetaining();
    Query::exec(a, ta, "UPDATE T SET AD = 'a'");
    try {
      Query::exec(b, tb, "UPDATE T SET AD = 'b'");
      QFAIL("no conflict");
    } catch (const DbError& e) {
      // Callers tell a row held by someone else from other errors by this flag, not by the wording
      // of the message.
      QVERIFY(e.isLockConflict());
      QVERIFY(!e.message().isEmpty());
    }
  }

  // Another desktop holds a row (an uncommitted update on a thread of its
  // own). Work that waits for locks goes on once the other commits within
  // the wait; when it never does in time, the conflict comes back after
  // about the wait, and the work has changed nothing.
  void waitingWorkOutlastsAnotherLock_data() {
    QTest::addColumn<int>("waitSeconds");
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("done");
    // The holder lets go after 1.5 seconds, well within the 10 second wait; in the next row it
    // holds for 4 seconds against a wait of 1.
    QTest::newRow("other commits within the wait") << 10 << 1500 << true;
    QTest::newRow("other holds longer than the wait") << 1 << 4000 << false;
  }
  void waitingWorkOutlastsAnotherLock() {
    QFETCH(int, waitSeconds);
    QFETCH(int, holdMs);
    QFETCH(bool, done);
    Connection a;
    a.open(localParams(file));
    {
      Transaction t({&a});
      Query::exec(a, t, "INSERT INTO T (SIRA, AD) VALUES (1, 'ilk')");
      t.commit();
    }
    // Starts at zero, so the acquire below blocks until the other thread has made its update and
    // holds the row. Without it the work might run before there is any lock to wait for.
    QSemaphore locked;
    std::thread other([&] {
      Connection b;
      b.open(localParams(file));
      Transaction tb({&b});
      Query::exec(b, tb, "UPDATE T SET TUTAR = 5 WHERE SIRA = 1");
      locked.release();
      QThread::msleep(holdMs);
      tb.commit();
    });
    locked.acquire();
    QElapsedTimer clock;
    clock.start();
    bool ran = false;
    try {
      // The work gets a transaction of its own and must run its statements in that one, since it
      // is the one set up to wait.
      runWaitingForLocks(a, waitSeconds, [&](Transaction& own) {
        Query::exec(a, own, "UPDATE T SET AD = 'ikinci' WHERE SIRA = 1");
      });
      ran = true;
    } catch (const DbError& e) {
      QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    const qint64 waited = clock.elapsed();
    // The other thread's commit must be complete before the table is read: TUTAR is expected to be
    // 5 in both cases.
    other.join();
    QCOMPARE(ran, done);
    if (done) {
      // The 300 ms allow for timer and thread scheduling: at least 1200 ms in the first case, and
      // from 700 to below 4000 ms in the second. The upper limit shows that the work gave up
      // before the lock was released.
      QVERIFY2(waited >= holdMs - 300, qPrintable(QString::number(waited)));
    } else {
      QVERIFY2(waited >= waitSeconds * 1000 - 300 && waited < holdMs, qPrintable(QString::number(waited)));
    }
    Transaction t({&a});
    QCOMPARE(Query::scalar(a, t, "SELECT AD FROM T WHERE SIRA = 1").toString(), done ? "ikinci" : "ilk");
    QCOMPARE(Query::scalar(a, t, "SELECT TUTAR FROM T WHERE SIRA = 1").toDouble(), 5.0);
  }

  void copyOfAnAttachedFile() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Query::exec(c, t, "INSERT INTO T (SIRA, AD) VALUES (1, 'Ağaç')");
    // The copy is made over a connection of its own, which cannot see rows that are still
    // uncommitted here.
    t.commitRetaining();
    QString target = tmp.path("copy.fdb");
    copyDatabase(localParams(file), target);  // the source stays attached
    Connection copy;
    copy.open(localParams(target));
    Transaction tc({&copy});
    QCOMPARE(Query::scalar(copy, tc, "SELECT AD FROM T").toString(), QStringLiteral("Ağaç"));
    tc.commit();
    copy.close();

    // A target that already exists is refused and keeps its content, even though it is no
    // database.
    QFile other(tmp.path("existing.fdb"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("keep me");
    other.close();
    QVERIFY_THROWS_EXCEPTION(DbError, copyDatabase(localParams(file), other.fileName()));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("keep me"));
  }

  void enginesMessagesReachTheCaller_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("wrong password on a server") << "server";
  }
  void enginesMessagesReachTheCaller() {
    QFETCH(QString, what);
    // Names a file that does not exist, which is already the whole first case; the other two
    // change these parameters.
    ConnectParams p = localParams(tmp.path("nothing-here.fdb"));
    if (what == "garbage") {
      QFile f(tmp.path("garbage.fdb"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // The file exists and can be read but has no database header, so the error must come from
      // the engine looking into it.
      f.write(QByteArray(8192, 'x'));
      f.close();
      p.database = f.fileName();
    } else if (what == "server") {
      if (testsupport::testServer().isEmpty()) QSKIP("no test server");
      QString remote = testsupport::testServer() + ":" + tmp.path("remote.fdb");
      ConnectParams good = p;
      good.database = remote;
      Connection::createDatabase(good);
      // Opening with the right password first proves that the host and path are good, so the later
      // failure can only come from the password.
      Connection ok;
      ok.open(good);  // the right password opens it
      ok.close();
      p.database = remote;
      p.password = "wrong";
    }
    Connection c;
    try {
      c.open(p);
      QFAIL("opened");
    } catch (const DbError& e) {
      QVERIFY2(!e.message().isEmpty(), qPrintable(e.message()));
      // The engine's numeric code has to arrive together with its text.
      QVERIFY(e.engineCode() != 0);
    }
    QVERIFY(!c.isOpen());
  }

  void serverPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << "/home/a/MENDRIX.GDB" << false;
    QTest::newRow("relative") << "MENDRIX.GDB" << false;
    // The colon after a drive letter does not make C a host.
    QTest::newRow("drive") << "C:\\Quendravole\\MENDRIX.GDB" << false;
    QTest::newRow("host") << "office:/srv/MENDRIX.GDB" << true;
    QTest::newRow("host and port") << "10.0.0.5/3051:/srv/MENDRIX.GDB" << true;
    // The first colon ends the host name; the second belongs to the drive on that host.
    QTest::newRow("windows host") << "server:C:\\Quendravole\\MENDRIX.GDB" << true;
  }
  // Only the form of the path is judged; no connection is tried and no file has to exist.
  void serverPaths() {
    QFETCH(QString, path);
    QFETCH(bool, server);
    QCOMPARE(isServerPath(path), server);
  }

  void closingAConnectionCommits() {
    Connection c;
    c.open(localParams(file));
    Transaction t({&c});
    Dataset ds(c, t);
    ds.setTable("T");
    ds.open();
    Query::exec(c, t, "INSERT INTO T (SIRA) VALUES (7)");
    c.close();  // re-pointing the working file ends the transaction with a commit
    // Neither object was told to end: closing the connection has to finish the transaction and
    // close the dataset that depend on it.
    QVERIFY(!t.isActive());
    QVERIFY(!ds.isOpen());
    c.open(localParams(file));
    // The same connection and transaction objects work again after reopening, and the row inserted
    // before the close is there.
    QCOMPARE(count(c, t, "T"), 1);
  }
};

// Runs the tests without a graphical application, so no display is needed. The include after it
// brings in the meta-object code that a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestDb)
#include "test_db.moc"
