// Checks of the table catalogue: its internal consistency, the column types
// the program relies on, and the DDL text it produces.

#include <QSet>
#include <QtTest>

#include "core/catalogue.h"

using catalogue::ColType;
using catalogue::Column;
using catalogue::Index;
using catalogue::Table;

// Compares the table catalogue with rules and hand-written expectations, working on text and
// structures in memory without opening a database. The structural checks walk catalogue::tables()
// and use the set members qualified() names or the entries mustFind() returns. The checks of
// single columns, quoting and type text are data driven: a _data slot fills rows and the slot of
// the same name runs once per row. The last two checks go from a hand-built table to the DDL of
// the whole catalogue. ColType is declared as a meta type here because the test rows carry it as a
// value.
Q_DECLARE_METATYPE(catalogue::ColType)

namespace {

// The label has the form KART.SIRA. It serves failure messages and is also the set member that
// onlyTheNamedColumnsCarryRareAttributes compares with its literals, so a change of format must be
// made in both places.
QString qualified(const Table& table, const Column& column) {
  return QString::fromLatin1(table.name) + QLatin1Char('.') + QString::fromLatin1(column.name);
}

// Ends the whole test program with qFatal when the name is unknown, since a helper that returns a
// reference has nothing to return and QVERIFY works only in functions returning void. Use it where
// a missing table makes the rest of the check pointless.
const Table& mustFind(const char* name) {
  const Table* table = catalogue::findTable(QString::fromLatin1(name));
  if (!table) qFatal("table %s missing from the catalogue", name);
  return *table;
}

}  // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. The
// slots share no state, so each one can also be run alone.
class TestCatalogue : public QObject {
  Q_OBJECT

 private slots:
  void namesAreUniqueAndWellFormed();
  void keysConstraintsAndIndexesNameRealColumns();
  void effectiveIndexNamesAreUniqueInADatabase();
  void effectiveIndexNameOfATableOutsideTheCatalogue();
  void columnTypes_data();
  void columnTypes();
  void onlyTheNamedColumnsCarryRareAttributes();
  void stagingTablesEndWithTheSessionColumn();
  void tablesDeclaredInTermsOfOthersMatchThem();
  void lookupsIgnoreCase();
  void quoting_data();
  void quoting();
  void columnTypeSql_data();
  void columnTypeSql();
  void tableDdlOfASmallTable();
  void catalogueDdlQuotesAndConstrains();
};

void TestCatalogue::namesAreUniqueAndWellFormed() {
  QSet<QString> tableNames;
  for (const Table& table : catalogue::tables()) {
    const QString name = QString::fromLatin1(table.name);
    QVERIFY2(!tableNames.contains(name.toUpper()), qPrintable("table twice: " + name));
    tableNames.insert(name.toUpper());
    QVERIFY2(!table.columns.empty(), qPrintable("table without columns: " + name));

    // A new set for each table: the same column name may appear in many tables, as SIRA does, but
    // not twice in one.
    QSet<QString> columnNames;
    for (const Column& column : table.columns) {
      const QString label = qualified(table, column);
      QVERIFY2(!columnNames.contains(QString::fromLatin1(column.name).toUpper()),
               qPrintable("column twice: " + label));
      columnNames.insert(QString::fromLatin1(column.name).toUpper());
      // The server's identifiers are at most 31 bytes.
      QVERIFY2(qstrlen(column.name) <= 31, qPrintable("name too long: " + label));
      // Width and collation belong to Varchar alone. A Varchar of width 0 fails, and so does a
      // Double of width 8 or a TextBlob marked noCollation, because blobs count as non-text
      // columns here.
      if (column.type == ColType::Varchar)
        QVERIFY2(column.width > 0, qPrintable("text column without width: " + label));
      else
        QVERIFY2(column.width == 0 && !column.noCollation,
                 qPrintable("width or collation on a non-text column: " + label));
    }
  }
}

// Keys, indexes and constraints refer to columns by name as plain strings, so the compiler cannot
// notice a misspelt or renamed column. This check resolves each such name through findColumn.
void TestCatalogue::keysConstraintsAndIndexesNameRealColumns() {
  for (const Table& table : catalogue::tables()) {
    const QString name = QString::fromLatin1(table.name);
    // A null key is allowed and means that the table has no row key; the two tables known to be so
    // are pinned after the loop.
    if (table.key) {
      const Column* key = catalogue::findColumn(table, QString::fromLatin1(table.key));
      QVERIFY2(key, qPrintable("key column missing: " + name + "." + table.key));
      // Keys are whole numbers allocated as MAX + 1.
      QVERIFY2(key->type == ColType::Integer || key->type == ColType::Double,
               qPrintable("key is not numeric: " + name));
    }
    for (const Index& index : table.indexes) {
      // An index without columns would pass the loop below without a single check, so emptiness is
      // tested first.
      QVERIFY2(!index.columns.empty(), qPrintable("index without columns: " + name + "." + index.name));
      for (const char* column : index.columns)
        QVERIFY2(catalogue::findColumn(table, QString::fromLatin1(column)),
                 qPrintable(QStringLiteral("index %1 on %2 names missing column %3")
                                .arg(QLatin1String(index.name), name, QLatin1String(column))));
    }
    // Walking the addresses of the two lists applies one check to primary key and unique columns
    // alike, without copying either list.
    for (const auto* list : {&table.primaryKey, &table.unique}) {
      for (const char* column : *list) {
        const Column* c = catalogue::findColumn(table, QString::fromLatin1(column));
        QVERIFY2(c, qPrintable("constraint names missing column " + name + "." + column));
        // A constraint column has to be declared NOT NULL in the catalogue itself; the DDL text is
        // not consulted here.
        QVERIFY2(c->notNull, qPrintable("constraint column may be null: " + name + "." + column));
      }
    }
    // The constraints of CARIGRUP are left out of this test because their exact contents are
    // compared below.
    if (name != QLatin1String("CARIGRUP"))
      QVERIFY2(table.primaryKey.empty() && table.unique.empty(),
               qPrintable("unexpected constraint on " + name));
  }

  // The two tables that have no row key at all.
  QCOMPARE(mustFind("CARIKART").key, nullptr);
  QCOMPARE(mustFind("TAHAKKUKAY").key, nullptr);
  const Table& types = mustFind("CARIGRUP");
  // The size is compared before front() is called. QCOMPARE leaves the function on failure, so
  // front() never runs on an empty list.
  QCOMPARE(types.primaryKey.size(), std::size_t(1));
  QCOMPARE(QLatin1String(types.primaryKey.front()), QLatin1String("BLCGKODU"));
  QCOMPARE(types.unique.size(), std::size_t(1));
  QCOMPARE(QLatin1String(types.unique.front()), QLatin1String("GRUP_ADI"));
}

// Two tables may declare an index of the same name, but index names have to be unique within one
// database file. effectiveIndexName settles such clashes by putting the table name in front, and
// this check covers the outcome for the whole catalogue.
void TestCatalogue::effectiveIndexNamesAreUniqueInADatabase() {
  // The set lives outside the table loop, unlike the column set in namesAreUniqueAndWellFormed,
  // because the names must differ across tables.
  QSet<QString> seen;
  for (const Table& table : catalogue::tables()) {
    for (const Index& index : table.indexes) {
      const QString effective = catalogue::effectiveIndexName(table, index);
      QVERIFY2(!seen.contains(effective.toUpper()), qPrintable("index name twice: " + effective));
      seen.insert(effective.toUpper());
      // The limit is tested on the effective name because a prefix can push a short declared name
      // over it: table CARI adds five characters to CR_ADI.
      QVERIFY2(effective.toLatin1().size() <= 31, qPrintable("index name too long: " + effective));
      // Either the declared name or the table-prefixed one, nothing else.
      const QString declared = QString::fromLatin1(index.name);
      QVERIFY2(effective == declared || effective == QString::fromLatin1(table.name) + "_" + declared,
               qPrintable(effective));
      // Stable across calls.
      QCOMPARE(catalogue::effectiveIndexName(table, index), effective);
    }
  }

  struct Case {
    const char* table;
    const char* index;
    const char* expected;
  };
  // CR_ADI is declared by both KART and CARI. KART comes first and keeps the plain name, while
  // CARI gets CARI_CR_ADI. Moving tables or indexes around in the catalogue can therefore change
  // the names given to a new file, and these rows would then fail.
  const Case cases[] = {
      {"KART", "CR_ADI", "CR_ADI"},        // first table to declare it keeps the name
      {"KART", "CR_CARIKODU", "CR_CARIKODU"},
      {"CARI", "CR_ADI", "CARI_CR_ADI"},  // a later table gets its own
      {"CARI", "CR_UNVANI", "CARI_CR_UNVANI"},
      {"BANKA", "IADI", "IADI"},
      {"ODEME", "ODEME_VADETAR", "ODEME_VADETAR"},
  };
  for (const Case& c : cases) {
    const Table& table = mustFind(c.table);
    // The pointer refers into table.indexes, which stays alive because table is a reference to the
    // catalogue's entry.
    const Index* index = nullptr;
    for (const Index& i : table.indexes)
      if (qstrcmp(i.name, c.index) == 0) index = &i;
    QVERIFY2(index, qPrintable(QStringLiteral("%1 has no index %2").arg(c.table, c.index)));
    QCOMPARE(catalogue::effectiveIndexName(table, *index), QString::fromLatin1(c.expected));
    // A copy of the table entry answers the same as the catalogue's own.
    const Table copy = table;
    for (const Index& i : copy.indexes)
      if (qstrcmp(i.name, c.index) == 0)
        QCOMPARE(catalogue::effectiveIndexName(copy, i), QString::fromLatin1(c.expected));
  }
}

// A table that is not in the catalogue still has to avoid the catalogue's index names as well as
// its own earlier ones. The three indexes cover a free name, a name taken by the catalogue and a
// name used twice in the same table.
void TestCatalogue::effectiveIndexNameOfATableOutsideTheCatalogue() {
  // The initialisers follow the field order: name, key, columns, indexes, primary key columns and
  // unique columns. The last two are empty, so this table has no constraint.
  const Table extra{"EXTRA", "SIRA",
                    {Column{"SIRA", ColType::Integer}, Column{"ADI", ColType::Varchar, 10}},
                    {{"EXTRA_ADI", {"ADI"}}, {"CR_ADI", {"ADI"}}, {"EXTRA_ADI", {"SIRA"}}},
                    {},
                    {}};
  // The first and third index are both declared as EXTRA_ADI. The first keeps the name, and the
  // third becomes EXTRA_ plus EXTRA_ADI. The declared name alone is not enough to tell them apart,
  // so the result depends on which of the two indexes is passed.
  QCOMPARE(catalogue::effectiveIndexName(extra, extra.indexes[0]), QStringLiteral("EXTRA_ADI"));
  QCOMPARE(catalogue::effectiveIndexName(extra, extra.indexes[1]), QStringLiteral("EXTRA_CR_ADI"));
  QCOMPARE(catalogue::effectiveIndexName(extra, extra.indexes[2]), QStringLiteral("EXTRA_EXTRA_ADI"));
}

// Pins the type, width and nullability of chosen columns. The list is a sample, not a copy of the
// catalogue; a new column needs a row only when other code depends on its exact shape.
void TestCatalogue::columnTypes_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("column");
  QTest::addColumn<ColType>("type");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("notNull");

  struct Row {
    const char* table;
    const char* column;
    ColType type;
    int width;
    bool notNull;
  };
  // Width is 0 for every type but Varchar, in line with the rule checked in
  // namesAreUniqueAndWellFormed.
  const Row rows[] = {
      // Columns sized to what their editors store.
      {"KART", "ILETISIMADRESI", ColType::Varchar, 34, false},
      {"PERSONEL", "TEL1", ColType::Varchar, 20, false},
      {"PERSONEL", "FAX", ColType::Varchar, 20, false},
      {"PERSONEL", "TEL2", ColType::Varchar, 20, false},
      {"PERSONEL", "CEPTEL", ColType::Varchar, 20, false},
      {"KOOPERATIF", "VERGIDAIRE", ColType::Varchar, 60, false},
      // Amounts and the FLOAT keys are double precision.
      {"KART", "SIRA", ColType::Double, 0, true},
      {"KOOPERATIF", "BLGLKODU", ColType::Double, 0, true},
      {"CARI", "BLRSKODU", ColType::Double, 0, true},
      {"CARIKART", "BILKOD", ColType::Double, 0, true},
      {"ODEME", "TUTAR", ColType::Double, 0, false},
      {"BORC", "TUTAR", ColType::Double, 0, false},
      {"BORC", "ORAN", ColType::Double, 0, false},
      {"DURUM", "TOPLAM", ColType::Double, 0, false},
      {"SAYAC", "FIYAT2", ColType::Double, 0, false},
      {"TAHAKKUK", "KALAN", ColType::Double, 0, false},
      {"KOOPERATIF", "FAIZORANI", ColType::Double, 0, false},
      // Rows of the text that describe several columns at once.
      {"TAHAKKUKAY", "OCAK", ColType::Double, 0, false},
      {"TAHAKKUKAY", "ARALIK", ColType::Double, 0, false},
      {"DAIREDURUM", "ODEMEAD4", ColType::Varchar, 30, false},
      {"DAIREDURUM", "TUTAR1", ColType::Double, 0, false},
      {"CEKSENET", "OZELKOD5", ColType::Varchar, 80, false},
      {"ISLEM", "SOYADI", ColType::Varchar, 80, false},
      {"ISLEM", "ILGILIKISIAD", ColType::Varchar, 100, false},
      {"ISLEM", "BANKAAD", ColType::Varchar, 80, false},
      {"TEMPSAYAC", "FIYAT2", ColType::Double, 0, false},
      {"TEMPSAYAC", "SSONTARIH", ColType::Date, 0, false},
      {"TEMPSAYAC", "KOOPID", ColType::Varchar, 30, false},
      {"GIDERGRUPTANIM", "GRUPAD", ColType::Varchar, 80, false},
      // General incomes and expenses hold the bank register's number and
      // name, the firm's name and the typed invoice number whole.
      {"BORC", "BANKNO", ColType::Varchar, 20, false},
      {"ODEME", "BANKNO", ColType::Varchar, 20, false},
      {"BORC", "BANKAAD", ColType::Varchar, 80, false},
      {"ODEME", "BANKAAD", ColType::Varchar, 80, false},
      {"BORC", "GRUP", ColType::Varchar, 80, false},
      {"BORC", "EVRAKNO", ColType::Varchar, 30, false},
      // Odd ones.
      {"ZIYARETCI", "SAAT", ColType::Time, 0, false},
      {"AILE", "RESIM", ColType::TextBlob, 0, false},
      {"KART", "RESIM", ColType::BinaryBlob, 0, false},
      {"KART", "DEMIRBASLAR", ColType::TextBlob, 0, false},
      {"DURUM", "TAHAKKUK TARIHI", ColType::Date, 0, false},
      {"BANKA", "NOT", ColType::Varchar, 120, false},
      {"HESAPKOD", "KOD", ColType::Varchar, 20, false},
      {"CARIGRUP", "GRUP_ADI", ColType::Varchar, 25, true},
  };
  for (const Row& r : rows) {
    // The row is named TABLE.COLUMN, so a failure shows the column without further text. The
    // values must follow the order and the exact types of the addColumn calls, which is why the C
    // strings are turned into QString first.
    QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(r.table, r.column)))
        << QString::fromLatin1(r.table) << QString::fromLatin1(r.column) << r.type << r.width << r.notNull;
  }
}

void TestCatalogue::columnTypes() {
  QFETCH(QString, table);
  QFETCH(QString, column);
  QFETCH(ColType, type);
  QFETCH(int, width);
  QFETCH(bool, notNull);

  // findTable is used here instead of mustFind, so a missing table fails its own rows and the
  // remaining rows still run.
  const Table* t = catalogue::findTable(table);
  QVERIFY(t);
  const Column* c = catalogue::findColumn(*t, column);
  QVERIFY(c);
  QCOMPARE(c->type, type);
  QCOMPARE(c->width, width);
  QCOMPARE(c->notNull, notNull);
}

// Collects the columns that carry a rare attribute and compares whole sets, so the check fails in
// both directions: when a listed column loses the attribute and when an unlisted one gains it.
// Adding a seventh NOT NULL column means extending the list here.
void TestCatalogue::onlyTheNamedColumnsCarryRareAttributes() {
  const QSet<QString> expectedNotNull = {"KOOPERATIF.BLGLKODU", "KART.SIRA",        "CARI.BLRSKODU",
                                         "CARIGRUP.BLCGKODU",   "CARIGRUP.GRUP_ADI", "CARIKART.BILKOD"};
  QSet<QString> notNull, noCollation, time;
  for (const Table& table : catalogue::tables()) {
    for (const Column& column : table.columns) {
      if (column.notNull) notNull.insert(qualified(table, column));
      if (column.noCollation) noCollation.insert(qualified(table, column));
      if (column.type == ColType::Time) time.insert(qualified(table, column));
    }
  }
  QCOMPARE(notNull, expectedNotNull);
  QCOMPARE(noCollation, QSet<QString>{"HESAPKOD.KOD"});
  QCOMPARE(time, QSet<QString>{"ZIYARETCI.SAAT"});
}

// A table that carries OTURUM must be in the owned list and a table in the list must carry it as
// its last column, a Varchar of width 40. A new table of this kind has to be added to the list.
void TestCatalogue::stagingTablesEndWithTheSessionColumn() {
  // The staging tables and the report work tables.
  const QSet<QByteArray> owned{"TEMPBORC", "TEMPALACAK", "TEMPSAYAC", "TEMPSMS", "CARIDURUM", "TAHAKKUKAY", "AYLIKBAKIYE"};
  for (const QByteArray& name : owned) {
    const Table& table = mustFind(name.constData());
    // back() needs at least one column, a condition that namesAreUniqueAndWellFormed checks for
    // the whole catalogue.
    const Column& last = table.columns.back();
    QVERIFY2(qstrcmp(last.name, "OTURUM") == 0, name.constData());
    QCOMPARE(last.type, ColType::Varchar);
    QCOMPARE(last.width, 40);
  }
  // No other table carries it.
  for (const Table& table : catalogue::tables()) {
    // The set is compared byte for byte, so the names in it must be spelt exactly as the catalogue
    // spells them.
    if (owned.contains(QByteArray(table.name))) continue;
    QVERIFY2(!catalogue::findColumn(table, QStringLiteral("OTURUM")), table.name);
  }
}

void TestCatalogue::tablesDeclaredInTermsOfOthersMatchThem() {
  // Compares what decides how a value is stored. Name and collation are left out: the callers
  // match names themselves.
  auto sameShape = [](const Column& a, const Column& b) {
    return a.type == b.type && a.width == b.width && a.notNull == b.notNull;
  };

  // The quick meter staging holds every reading column with the reading's type.
  const Table& readings = mustFind("SAYAC");
  const Table& staged = mustFind("TEMPSAYAC");
  // The check runs one way only. Each SAYAC column must exist in TEMPSAYAC, while TEMPSAYAC may
  // have more, such as its closing OTURUM column.
  for (const Column& column : readings.columns) {
    const Column* copy = catalogue::findColumn(staged, QString::fromLatin1(column.name));
    QVERIFY2(copy, column.name);
    QVERIFY2(sameShape(column, *copy), column.name);
  }

  // The owner record is the family-member record less three columns.
  const Table& family = mustFind("AILE");
  const Table& owner = mustFind("KIRACI");
  const QSet<QString> dropped = {"EMAIL", "RESIM", "ACIKLAMA"};
  for (const Column& column : family.columns) {
    const Column* other = catalogue::findColumn(owner, QString::fromLatin1(column.name));
    if (dropped.contains(QString::fromLatin1(column.name))) {
      QVERIFY2(!other, column.name);
    } else {
      QVERIFY2(other, column.name);
      QVERIFY2(sameShape(column, *other), column.name);
    }
  }
  // The loop shows that the owner table has every family column except the three dropped ones. The
  // sum of the sizes then shows that it has nothing else: an extra column in KIRACI would make the
  // left side one too large.
  QCOMPARE(owner.columns.size() + dropped.size(), family.columns.size());

  // Income and expense groups share one shape.
  const Table& income = mustFind("GELIRGRUPTANIM");
  const Table& expense = mustFind("GIDERGRUPTANIM");
  // Equal sizes are needed before the loop, which uses one index for both lists. Columns are
  // compared by position, so a different order fails as well.
  QCOMPARE(income.columns.size(), expense.columns.size());
  for (std::size_t i = 0; i < income.columns.size(); ++i) {
    QCOMPARE(QLatin1String(income.columns[i].name), QLatin1String(expense.columns[i].name));
    QVERIFY(sameShape(income.columns[i], expense.columns[i]));
  }
}

// The results are compared as pointers: every spelling has to lead to the same catalogue entry,
// not merely to an equal one.
void TestCatalogue::lookupsIgnoreCase() {
  const Table* kart = catalogue::findTable(QStringLiteral("KART"));
  QVERIFY(kart);
  QCOMPARE(catalogue::findTable(QStringLiteral("kart")), kart);
  QCOMPARE(catalogue::findTable(QStringLiteral("Kart")), kart);
  // KAR is the beginning of KART, so this rules out a match on a prefix. A null name finds
  // nothing.
  QCOMPARE(catalogue::findTable(QStringLiteral("KAR")), nullptr);
  QCOMPARE(catalogue::findTable(QString()), nullptr);

  const Column* sira = catalogue::findColumn(*kart, QStringLiteral("sira"));
  QVERIFY(sira);
  // The column found carries the catalogue's spelling, not the spelling that was asked for.
  QCOMPARE(QLatin1String(sira->name), QLatin1String("SIRA"));
  QCOMPARE(catalogue::findColumn(*kart, QStringLiteral("NO_SUCH_COLUMN")), nullptr);

  const Column* asOf = catalogue::findColumn(mustFind("DURUM"), QStringLiteral("tahakkuk tarihi"));
  QVERIFY(asOf);
  QCOMPARE(QLatin1String(asOf->name), QLatin1String("TAHAKKUK TARIHI"));
}

// Quoting puts double quotes around the name and doubles each quote inside it. It neither changes
// case nor drops blanks.
void TestCatalogue::quoting_data() {
  QTest::addColumn<QString>("identifier");
  QTest::addColumn<QString>("expected");
  QTest::newRow("plain") << "KART" << "\"KART\"";
  // BANKA has a column of this name, which as an SQL keyword can be used only in quotes.
  QTest::newRow("keyword") << "NOT" << "\"NOT\"";
  QTest::newRow("blank") << "TAHAKKUK TARIHI" << "\"TAHAKKUK TARIHI\"";
  QTest::newRow("embedded quote") << "A\"B" << "\"A\"\"B\"";
  // Two quotes are doubled to four and the surrounding pair makes six.
  QTest::newRow("only quotes") << "\"\"" << "\"\"\"\"\"\"";
  QTest::newRow("empty") << "" << "\"\"";
}

void TestCatalogue::quoting() {
  QFETCH(QString, identifier);
  QFETCH(QString, expected);
  QCOMPARE(catalogue::quoted(identifier), expected);
}

// One row for each column type, with a second Varchar row for the variant without collation.
void TestCatalogue::columnTypeSql_data() {
  QTest::addColumn<ColType>("type");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("noCollation");
  QTest::addColumn<QString>("expected");
  QTest::newRow("integer") << ColType::Integer << 0 << false << "INTEGER";
  QTest::newRow("double") << ColType::Double << 0 << false << "DOUBLE PRECISION";
  QTest::newRow("date") << ColType::Date << 0 << false << "DATE";
  QTest::newRow("time") << ColType::Time << 0 << false << "TIME";
  QTest::newRow("varchar") << ColType::Varchar << 30 << false
                           << "VARCHAR(30) CHARACTER SET WIN1254 COLLATE PXW_TURK";
  // noCollation drops the COLLATE clause but keeps the character set.
  QTest::newRow("varchar without collation") << ColType::Varchar << 20 << true
                                             << "VARCHAR(20) CHARACTER SET WIN1254";
  // The text blob names a character set but no collation; the binary blob below has neither.
  QTest::newRow("text blob") << ColType::TextBlob << 0 << false
                             << "BLOB SUB_TYPE 1 SEGMENT SIZE 1024 CHARACTER SET WIN1254";
  QTest::newRow("binary blob") << ColType::BinaryBlob << 0 << false << "BLOB SUB_TYPE 0 SEGMENT SIZE 1024";
}

void TestCatalogue::columnTypeSql() {
  QFETCH(ColType, type);
  QFETCH(int, width);
  QFETCH(bool, noCollation);
  QFETCH(QString, expected);
  // The name C does not appear in the expected text, because columnTypeSql gives the type alone
  // and leaves name and NOT NULL to the table statement.
  Column column{"C", type, width};
  column.noCollation = noCollation;
  QCOMPARE(catalogue::columnTypeSql(column), expected);
}

// Compares the complete DDL of a small table that combines the special cases: NOT NULL with and
// without text, a column without collation, a keyword as name, both kinds of constraint and an
// index name already in use.
void TestCatalogue::tableDdlOfASmallTable() {
  Column key{"SIRA", ColType::Integer};
  key.notNull = true;
  Column name{"AD", ColType::Varchar, 10};
  name.notNull = true;
  Column code{"KOD", ColType::Varchar, 5};
  code.noCollation = true;
  const Table table{"WIDGET",
                    "SIRA",
                    {key, name, code, Column{"NOT", ColType::Double}},
                    {{"WIDGET_AD", {"AD", "KOD"}}, {"CR_ADI", {"AD"}}},
                    {"SIRA"},
                    {"AD"}};
  // The list has three entries, since neighbouring literals without a comma join into one: the
  // table first, then one statement per index in declared order. In column AD the words NOT NULL
  // stand between character set and collation, so the output of columnTypeSql cannot simply be
  // followed by NOT NULL. Constraint names are PK_ plus the table, and UNQ_ plus table and column.
  const QStringList expected = {
      "CREATE TABLE \"WIDGET\" (\"SIRA\" INTEGER NOT NULL, "
      "\"AD\" VARCHAR(10) CHARACTER SET WIN1254 NOT NULL COLLATE PXW_TURK, "
      "\"KOD\" VARCHAR(5) CHARACTER SET WIN1254, \"NOT\" DOUBLE PRECISION, "
      "CONSTRAINT \"PK_WIDGET\" PRIMARY KEY (\"SIRA\"), "
      "CONSTRAINT \"UNQ_WIDGET_AD\" UNIQUE (\"AD\"))",
      "CREATE INDEX \"WIDGET_AD\" ON \"WIDGET\" (\"AD\", \"KOD\")",
      // CR_ADI is already taken by a catalogue table.
      "CREATE INDEX \"WIDGET_CR_ADI\" ON \"WIDGET\" (\"AD\")",
  };
  QCOMPARE(catalogue::tableDdl(table), expected);
}

void TestCatalogue::catalogueDdlQuotesAndConstrains() {
  qsizetype statements = 0;
  for (const Table& table : catalogue::tables()) {
    const QStringList ddl = catalogue::tableDdl(table);
    // One statement creates the table and one more is needed per index; constraints are part of
    // the first.
    QCOMPARE(ddl.size(), qsizetype(1 + table.indexes.size()));
    QVERIFY(ddl.front().startsWith("CREATE TABLE " + catalogue::quoted(table.name) + " ("));
    // The blank after the closing quote matters. A definition continues with a blank and the type,
    // whereas a name in a constraint's column list is followed by a bracket or comma, so being
    // listed there does not count.
    for (const Column& column : table.columns)
      QVERIFY2(ddl.front().contains(catalogue::quoted(column.name) + " "), qPrintable(qualified(table, column)));
    statements += ddl.size();
  }
  const QStringList all = catalogue::databaseDdl();
  // The statement count summed table by table must equal that of databaseDdl, so the full script
  // neither leaves out a statement nor adds one of its own.
  QCOMPARE(all.size(), statements);
  QVERIFY(all.front().startsWith("CREATE TABLE " + catalogue::quoted(catalogue::tables().front().name)));

  const QString firms = catalogue::tableDdl(mustFind("CARI")).join('\n');
  // The index name carries the prefix while the indexed column stays ADI; KART, the first to
  // declare the name, keeps it plain below.
  QVERIFY(firms.contains("CREATE INDEX \"CARI_CR_ADI\" ON \"CARI\" (\"ADI\")"));
  QVERIFY(firms.contains("\"BLRSKODU\" DOUBLE PRECISION NOT NULL"));
  const QString flats = catalogue::tableDdl(mustFind("KART")).join('\n');
  QVERIFY(flats.contains("CREATE INDEX \"CR_ADI\" ON \"KART\" (\"ADI\")"));
  QVERIFY(flats.contains("CREATE INDEX \"CR_CARIKODU\" ON \"KART\" (\"CARIKODU\", \"GRUBU\")"));
  QVERIFY(catalogue::tableDdl(mustFind("BANKA")).front().contains("\"NOT\" VARCHAR(120) CHARACTER SET WIN1254 COLLATE PXW_TURK"));
  QVERIFY(catalogue::tableDdl(mustFind("DURUM")).front().contains("\"TAHAKKUK TARIHI\" DATE"));
  // The comma directly after the character set shows that no COLLATE clause follows.
  QVERIFY(catalogue::tableDdl(mustFind("HESAPKOD")).front().contains("\"KOD\" VARCHAR(20) CHARACTER SET WIN1254, "));

  const QString types = catalogue::tableDdl(mustFind("CARIGRUP")).front();
  QVERIFY(types.contains("CONSTRAINT \"PK_CARIGRUP\" PRIMARY KEY (\"BLCGKODU\")"));
  QVERIFY(types.contains("CONSTRAINT \"UNQ_CARIGRUP_GRUP_ADI\" UNIQUE (\"GRUP_ADI\")"));
  QVERIFY(types.contains("\"GRUP_ADI\" VARCHAR(25) CHARACTER SET WIN1254 NOT NULL COLLATE PXW_TURK"));
  // No other table declares a constraint.
  for (const QString& statement : all) {
    // CONSTRAINT is searched for in each complete statement, index statements included; only the
    // first 40 characters go into the failure message.
    if (!statement.startsWith("CREATE TABLE \"CARIGRUP\""))
      QVERIFY2(!statement.contains("CONSTRAINT"), qPrintable(statement.left(40)));
  }
}

// No application object is created, since the checks need neither an event loop nor widgets. The
// moc output is included below because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
