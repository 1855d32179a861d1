// The filters every list shares, run on a real file: a condition lands in
// the statement's own WHERE even when a join's sub-select has one, LIKE
// takes the typed text as its pattern, a range needs both ends, and the kind
// join neither drops nor doubles a row.

#include <QtTest>

#include "core/filter_builder.h"
#include "core/printout_common.h"
#include "dm_fixture.h"

namespace {

struct Case {
  const char* name;
  std::function<void(FilterBuilder&)> filter;
  QString keys;  // KART.SIRA of the rows, in order
};

}  // namespace

class TestFilterBuilder : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;

  QString keysOf(const FilterBuilder& b) {
    db::Query q(dm->database, dm->Tr1, b.sql());
    b.bind(q);
    q.execute();
    QStringList keys;
    while (q.next()) keys << q.text(0);
    q.close();
    return keys.join(',');
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<DmFixture>();
    // Kind code "2" has key 1 and code "1" key 3; code "1" is defined twice.
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (5, '2', 'Su')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '1', 'Aidat')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (4, '1', 'Aidat (eski)')");
    const char* flats[][4] = {{"1", "Ali", "11", "1"}, {"2", "Alican", "12", "2"}, {"3", "Veli", "20", "9"}};
    for (const auto& f : flats)
      fx_->exec("INSERT INTO KART (SIRA, ADI, CARIKODU, OZEL_KODU1) VALUES (?, ?, ?, ?)", {f[0], f[1], f[2], f[3]});
  }

  void filtersNarrowTheRows_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < 7; ++i) QTest::newRow(QByteArray::number(i)) << i;
  }
  void filtersNarrowTheRows() {
    static const std::vector<Case> cases{
        {"no filter: every flat once, a doubled code too", [](FilterBuilder&) {}, "1,2,3"},
        {"like: the typed text is the whole pattern", [](FilterBuilder& b) { b.like("K.ADI", "Ali"); }, "1"},
        {"like: the user's own wildcard", [](FilterBuilder& b) { b.like("K.ADI", "Ali%"); }, "1,2"},
        {"like: a quote stays a letter", [](FilterBuilder& b) { b.like("K.ADI", "x' OR '1'='1"); }, ""},
        {"range with one end: no condition", [](FilterBuilder& b) { b.between("K.CARIKODU", 12, QVariant()); }, "1,2,3"},
        {"range with both ends", [](FilterBuilder& b) { b.between("K.CARIKODU", 12, 20); }, "2,3"},
        {"on the joined kind's name", [](FilterBuilder& b) { b.equals("G.ACIKLAMA", "Aidat"); }, "1"},
    };
    QFETCH(int, row);
    const Case& c = cases[size_t(row)];
    // The base has no WHERE of its own; only the kind join's sub-select has.
    FilterBuilder b(QStringLiteral("SELECT K.SIRA FROM KART K") + kindJoin("G", "K.OZEL_KODU1"));
    c.filter(b);
    b.orderBy("K.SIRA");
    QVERIFY2(keysOf(b) == c.keys, qPrintable(QString("%1: %2").arg(c.name, keysOf(b))));
  }

  // A flat whose kind code has no kind keeps its row, its name empty; the
  // doubled code takes its lowest key.
  void kindJoinKeepsEveryRow() {
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT K.SIRA, G.ACIKLAMA FROM KART K") + kindJoin("G", "K.OZEL_KODU1") +
                    QStringLiteral(" ORDER BY K.SIRA"));
    q.execute();
    QStringList rows;
    while (q.next()) rows << q.text(0) + '=' + q.text(1);
    QCOMPARE(rows, (QStringList{"1=Aidat", "2=Su", "3="}));
  }
};

QTEST_MAIN(TestFilterBuilder)
#include "test_filter_builder.moc"
