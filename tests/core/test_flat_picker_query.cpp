// What the flat picker lists for each box: typed text as a parameter, no
// wildcards, a door number compared as a whole number and never an error.

#include <QtTest>

#include "core/database_file.h"
#include "core/flat_picker_query.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

// Loads five flats into a temporary database once, then runs the statement and bound values from
// flatPickerQuery for each data row and compares the SIRA keys in the order returned. The cases
// share one connection and one transaction, so the queries see the inserted flats without a
// commit. The members are declared folder, connection, transaction, and so are destroyed in
// reverse: the transaction first, the folder last.
class TestFlatPickerQuery : public QObject {
  Q_OBJECT
  testsupport::TempFolder tmp;
  db::Connection c;
  db::Transaction t{&c};

 private slots:
  void initTestCase() {
    createCatalogueFile(testsupport::localParams(tmp.path("f.fdb")));
    c.open(testsupport::localParams(tmp.path("f.fdb")));
    const QList<QVariantList> flats = {
        {1, 7, "A Blok", "Ayşe", "Kaya"},   {2, 7, "B Blok", "İsmail", "Öz"}, {3, 17, "A Blok", "Ali", "Irmak"},
        {4, 1, "B Blok", "100% Emlak", ""}, {5, 2, "A_Blok", "Can", "Ayşegül"},
    };
    for (const auto& f : flats)
      db::Query::exec(c, t, "INSERT INTO KART (SIRA, CARIKODU, GRUBU, ADI, SOYADI) VALUES (?, ?, ?, ?, ?)", f);
  }

  void listsForEachBox_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    // Doors order the flats within a block: in B Blok door 1 (SIRA 4) comes before door 7 (SIRA
    // 2), which SIRA alone would reverse.
    QTest::newRow("all, by block") << int(FlatPickerBox::None) << "" << "1,3,5,4,2";
    QTest::newRow("door 7 in every block") << int(FlatPickerBox::DoorNumber) << "7" << "1,2";
    QTest::newRow("door emptied, by door") << int(FlatPickerBox::DoorNumber) << "" << "4,5,1,2,3";
    QTest::newRow("door 1.5") << int(FlatPickerBox::DoorNumber) << "1.5" << "";
    QTest::newRow("door dot") << int(FlatPickerBox::DoorNumber) << "." << "";
    QTest::newRow("name in either column, any case") << int(FlatPickerBox::Name) << "ayşe" << "1,5";
    QTest::newRow("percent is a letter") << int(FlatPickerBox::Name) << "%" << "4";
    QTest::newRow("underscore is a letter") << int(FlatPickerBox::Block) << "_" << "5";
    QTest::newRow("block") << int(FlatPickerBox::Block) << "b blok" << "4,2";
    QTest::newRow("quote stays text") << int(FlatPickerBox::Name) << "' OR 1=1 --" << "";
  }
  void listsForEachBox() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    FilterBuilder f = flatPickerQuery(FlatPickerBox(box), text);
    // The appended key extends the ORDER BY list that f.sql() ends with, so flats that tie on the
    // builder's own keys still come in a fixed order.
    db::Query q(c, t, f.sql() + ", SIRA");
    f.bind(q);
    q.execute();
    QStringList got;
    while (q.next()) got << q.text(0);
    QCOMPARE(got.join(','), keys);
  }
};

QTEST_GUILESS_MAIN(TestFlatPickerQuery)
#include "test_flat_picker_query.moc"
