// The cheque and bond search driven offscreen over a few cheque and bond
// rows: a table of filters (each run through the screen and through the
// query routine alone), the from-to pairs that need both ends, the amount
// compared in cents by the chosen operator, input that cannot be used
// leaving the list as it was, and the main window's command opening it.

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "accounting/ceksenet_search_query.h"
#include "accounting/untceksenetarama.h"
#include "core/main.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/grid.h"
#include "dm_fixture.h"

namespace {

// Three flats and five papers. Paper 3 is 100.004: 100 in cents. Paper 4
// has no amount (counts as 0). Paper 5 names no flat and is never listed.
void addPapers(DmFixture& f) {
  // B Blok is stored before A Blok on purpose of order: the block box must list "A Blok" first, so
  // a box filled in SIRA order would not match the expected entries.
  f.exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'B Blok')");
  f.exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'A Blok')");
  // GRUBU is what the screen's block filter reads and OZEL_KODU3 what its group filter reads.
  // "block=A Blok" therefore means flats 1 and 3 (papers 4, 1, 3), while "group=Kiracı" means
  // flats 2 and 3 (papers 2, 3).
  f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (1, 1, 'Ayşe', 'Kaya', 'A Blok', 'Ev Sahibi')");
  f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (2, 2, 'Ali', 'Veli', 'B Blok', 'Kiracı')");
  f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (3, 3, 'Can', 'Demir', 'A Blok', 'Kiracı')");
  // The first two values are the paper's own SIRA and the flat it belongs to. By date the listed
  // papers run 4, 2, 1, 3, which is neither SIRA order nor its reverse, so a lost sort shows up in
  // the expected strings.
  const char* insert =
      "INSERT INTO CEKSENET (SIRA, KARTID, TARIHI, ISLEMAD, ISLEMTIPI, CEKSENETNO, TUTAR, BIRIMI) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, 'TL')";
  const QString cheque = QStringLiteral("Çek İşlemi"), bond = QStringLiteral("Senet İşlemi");
  const QString in = QStringLiteral("Alınan Çek"), inBond = QStringLiteral("Alınan Senet");
  f.exec(insert, {1, 1, QDate(2023, 3, 5), cheque, in, "C-1", 100.0});
  f.exec(insert, {2, 2, QDate(2023, 1, 10), bond, inBond, "S-7", 250.5});
  f.exec(insert, {3, 3, QDate(2023, 6, 20), cheque, in, "C-2", 100.004});
  f.exec(insert, {4, 1, QDate(2022, 12, 31), bond, inBond, "S-8", QVariant()});
  // Its date and its amount of 500 would pass both the "date pair" and the "price > 100" rows, so
  // those rows also prove that a paper without a matching flat stays out.
  f.exec(insert, {5, 99, QDate(2023, 2, 1), cheque, in, "C-9", 500.0});
}

// Joins the SIRA values in row order, so a comparison checks the order as well as the content. A
// dataset that is not open gives "closed", which cannot be mistaken for the empty string of an
// open but empty list.
QString keys(db::Dataset& d) {
  QStringList k;
  if (!d.isOpen()) return QStringLiteral("closed");
  for (int r = 0; r < d.rowCount(); ++r) k << rtl::keyText(d.value(r, d.fieldIndex("SIRA")).toLongLong());
  return k.join(u',');
}

// Gives the query routine's rows in the same format as the screen's dataset, so that one expected
// string serves for both.
QString keys(const report::RowSet& rows) {
  QStringList k;
  for (int r = 0; r < rows.rowCount(); ++r) k << rtl::keyText(rows.value(r, "SIRA").toLongLong());
  return k.join(u',');
}

// "field=value" settings typed into the screen's filter fields.
void type(Tfrmceksenetarama& s, const QStringList& settings) {
  for (const QString& setting : settings) {
    const QString name = setting.section(u'=', 0, 0);
    // Takes everything after the first "=", so a value may itself hold an operator: "op=>" sets
    // the box to ">".
    const QString value = setting.section(u'=', 1);
    const QHash<QString, QLineEdit*> edits = {
        {"dateFrom", s.dateFromEdit()}, {"dateTo", s.dateToEdit()},         {"doorFrom", s.doorFromEdit()},
        {"doorTo", s.doorToEdit()},     {"first", s.firstNameEdit()},       {"last", s.lastNameEdit()},
        {"amount", s.amountEdit()},     {"number", s.numberEdit()}};
    const QHash<QString, QComboBox*> boxes = {{"block", s.blockBox()}, {"group", s.groupBox()},
                                              {"kind", s.kindBox()},   {"op", s.comparisonBox()},
                                              {"order", s.orderBox()}};
    // A name missing from a hash yields a null pointer, which is what leads on to the next branch
    // and finally to the failure for a misspelt field.
    if (QLineEdit* e = edits.value(name)) {
      e->setText(value);
    } else if (QComboBox* b = boxes.value(name)) {
      b->setCurrentText(value);
      // Setting the text of a fixed list to something it lacks leaves the old entry selected, so
      // the result is read back. A failure here returns from this helper only; a caller that must
      // stop has to ask QTest::currentTestFailed().
      QVERIFY2(b->currentText() == value, qPrintable(setting));  // a fixed list offers it
    } else {
      QFAIL(qPrintable("no field " + name));
    }
  }
}

}  // namespace

// Every test builds its own DmFixture first and fills it through addPapers, because the screens
// and the query routine read the shared dm. The fixture is declared before the window, so the
// window is destroyed while the data is still there.
class TestChequeSearch : public QObject {
  Q_OBJECT

 private slots:
  void openingListsEveryPaperByDate() {
    DmFixture f;
    addPapers(f);
    Tfrmceksenetarama s;
    s.show();
    QCOMPARE(s.windowTitle(), QString("Çek Senet Arama Ekranı"));
    QCOMPARE(keys(s.results()), QString("4,2,1,3"));
    QCOMPARE(s.orderBox()->currentText(), QString("İşlem Tarihine Göre Sırala"));
    QCOMPARE(s.kindBox()->currentText(), QString());
    QCOMPARE(s.groupBox()->currentText(), QString());
    QStringList captions;
    for (int c = 0; c < s.grid()->model()->columnCount(); ++c)
      captions << s.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({"İşlem Tarihi", "İşlem Adı", "İşlem Tipi", "İş Yeri No", "Adı", "Soyadı", "Konumu",
                                    "Grubu", "Çek-Senet No", "Tutar", "Birimi"}));
    // The operator comes from its fixed list only, starting on "=".
    QComboBox* op = s.comparisonBox();
    QVERIFY(!op->isEditable());
    QCOMPARE(op->currentText(), QString("="));
    QStringList ops;
    for (int i = 0; i < op->count(); ++i) ops << op->itemText(i);
    QCOMPARE(ops, QStringList({"=", "<", ">"}));
    // The blocks of the site, after an empty entry.
    QStringList blocks;
    for (int i = 0; i < s.blockBox()->count(); ++i) blocks << s.blockBox()->itemText(i);
    QCOMPARE(blocks, QStringList({"", "A Blok", "B Blok"}));
    // Shown, not offered yet.
    QVERIFY(s.reportsButton()->isVisible() && !s.reportsButton()->isEnabled());
    QCOMPARE(s.reportsButton()->menu()->actions().size(), 9);
    QVERIFY(s.smsButton()->isVisible() && !s.smsButton()->isEnabled());
  }

  void filtersNarrowTheList_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing filled") << QStringList{} << "4,2,1,3";
    QTest::newRow("date pair") << QStringList{"dateFrom=01.01.2023", "dateTo=31.03.2023"} << "2,1";
    // The upper end is the very date of paper 1, 5 March 2023, so this row also proves that the
    // end of the range is included.
    QTest::newRow("date pair, short form") << QStringList{"dateFrom=1.1.2023", "dateTo=5.3.2023"} << "2,1";
    QTest::newRow("date from only: no condition") << QStringList{"dateFrom=01.01.2023"} << "4,2,1,3";
    QTest::newRow("date to only: no condition") << QStringList{"dateTo=01.01.2023"} << "4,2,1,3";
    // Both ends belong to the range: doors 2 and 3 give papers 2 and 3, listed by date.
    QTest::newRow("door pair") << QStringList{"doorFrom=2", "doorTo=3"} << "2,3";
    QTest::newRow("door to only: no condition") << QStringList{"doorTo=1"} << "4,2,1,3";
    QTest::newRow("first name") << QStringList{"first=Ayşe"} << "4,1";
    QTest::newRow("last name") << QStringList{"last=Veli"} << "2";
    QTest::newRow("block") << QStringList{"block=A Blok"} << "4,1,3";
    QTest::newRow("group") << QStringList{"group=Kiracı"} << "2,3";
    QTest::newRow("kind") << QStringList{"kind=Çek İşlemi"} << "1,3";
    // Paper 3 holds 100.004, which is 10000 cents and so not above 100. Comparing the raw numbers
    // would list it here and drop it from the "= 100" row.
    QTest::newRow("price > 100") << QStringList{"op=>", "amount=100"} << "2";
    // No operator is set, so the box's starting "=" applies, and the amount is typed with a
    // decimal comma.
    QTest::newRow("price = 100 in cents") << QStringList{"amount=100,00"} << "1,3";
    QTest::newRow("price < 100: no amount is 0") << QStringList{"op=<", "amount=100"} << "4";
    QTest::newRow("operator without amount: no condition") << QStringList{"op=>"} << "4,2,1,3";
    QTest::newRow("number") << QStringList{"number=S-7"} << "2";
    QTest::newRow("several") << QStringList{"kind=Senet İşlemi", "first=Ayşe"} << "4";
    // Flat 1 has two papers, and paper 1 comes before paper 4 although paper 4 is the earlier one
    // by date.
    QTest::newRow("order by door") << QStringList{"order=İş Yeri Numarasına Göre Sırala"} << "1,4,2,3";
    // Ali has paper 2, Ayşe papers 1 and 4, Can paper 3. For Ayşe the earlier date comes second
    // here too.
    QTest::newRow("order by name") << QStringList{"order=Adına Göre Sırala"} << "2,1,4,3";
  }
  void filtersNarrowTheList() {
    QFETCH(QStringList, settings);
    QFETCH(QString, expected);
    DmFixture f;
    addPapers(f);
    Tfrmceksenetarama s;
    s.show();
    type(s, settings);
    // A failed check inside type() does not end this function, so without this line the search
    // would run on half-filled fields.
    if (QTest::currentTestFailed()) return;
    s.filterButton()->click();
    QCOMPARE(f.script->messages.size(), 0);
    QCOMPARE(keys(s.results()), expected);
    // The same search without the window.
    QCOMPARE(keys(findChequesAndBonds(*dm, s.filter())), expected);
    // "Hepsi" drops every condition and keeps the order.
    s.allButton()->click();
    // Only the number of papers is compared, because the rows that choose another order keep it
    // after "Hepsi" and would need a different string.
    QCOMPARE(keys(s.results()).split(u',').size(), 4);
  }

  void unorderedListsEveryPaperOnce() {
    DmFixture f;
    addPapers(f);
    ChequeSearchFilter filter;  // the empty order
    QStringList k = keys(findChequesAndBonds(*dm, filter)).split(u',');
    // Without an order the rows may come in any sequence, so the keys are sorted before they are
    // compared.
    k.sort();
    QCOMPARE(k, QStringList({"1", "2", "3", "4"}));
    QVERIFY(!chequeSearchQuery(filter).sql().contains("ORDER BY"));
  }

  void unusableInputKeepsTheList_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("message");
    QTest::newRow("impossible date from") << QStringList{"dateFrom=30.02.2023", "dateTo=31.03.2023"}
                                          << rtl::parseDateError("30.02.2023");
    // A lone end makes no condition, yet an impossible date in it is still reported and stops the
    // search.
    QTest::newRow("impossible date, one end only") << QStringList{"dateTo=31.04.2023"}
                                                   << rtl::parseDateError("31.04.2023");
    QTest::newRow("door no number") << QStringList{"doorFrom=1", "doorTo=3a"} << chequeDoorMessage();
    QTest::newRow("amount no number") << QStringList{"op=>", "amount=12a"} << rtl::amountError("12a");
  }
  void unusableInputKeepsTheList() {
    QFETCH(QStringList, settings);
    QFETCH(QString, message);
    DmFixture f;
    addPapers(f);
    Tfrmceksenetarama s;
    s.show();
    // A search that works comes first and leaves "1,3". That differs both from the opening list
    // "4,2,1,3" and from an empty one, so a reload or a cleared list after the bad input would be
    // noticed.
    type(s, {"kind=Çek İşlemi"});
    s.filterButton()->click();
    QCOMPARE(keys(s.results()), QString("1,3"));
    type(s, settings);
    s.filterButton()->click();
    QCOMPARE(f.script->messageTexts(), QStringList{message});
    QVERIFY(!message.isEmpty());
    QCOMPARE(keys(s.results()), QString("1,3"));
    // The routine alone makes such a field match nothing rather than fail.
    QCOMPARE(chequeFilterProblem(s.filter()).message, message);
    // The rows with two settings form a complete condition, which then matches nothing. The row
    // with one date end forms none, so an empty result cannot be expected of it.
    if (settings.size() == 2) QCOMPARE(findChequesAndBonds(*dm, s.filter()).rowCount(), 0);
  }

  void theMainWindowCommandOpensTheScreen() {
    DmFixture f;
    addPapers(f);
    Tfrmmain w;
    QToolButton* button = nullptr;
    for (QToolButton* b : w.leftPane()->findChildren<QToolButton*>())
      if (b->text().trimmed() == QString("Daire Çek Senet Arama Ekranı")) button = b;
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QString opened, title;
    // The handler must be set before the click, since it stands in for the user while the screen
    // is open. It only records what was opened; the checks follow after the click, and `opened`
    // stays empty if the dialog is of another type.
    f.script->onModal([&](QDialog& d) {
      if (qobject_cast<Tfrmceksenetarama*>(&d)) opened = QStringLiteral("Tfrmceksenetarama");
      title = d.windowTitle();
      return int(QDialog::Rejected);
    });
    button->click();
    QCOMPARE(f.script->modalCount, 1);
    QCOMPARE(opened, QString("Tfrmceksenetarama"));
    QCOMPARE(title, QString("Çek Senet Arama Ekranı"));
  }
};

QTEST_MAIN(TestChequeSearch)
#include "test_cheque_search.moc"
