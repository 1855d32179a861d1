// The flat picker driven offscreen on the real engine: the list and its
// order, each search box and what it empties, the door-number box's key
// filter, a door text that is no whole number, and what PickFlat returns for
// a double-click, "BUL", "BUL" on an empty list and the close box.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/untkartarama.h"
#include "platform/ui/grid.h"
#include "dm_fixture.h"

namespace {

// SIRA, door, block, first name, last name.
struct Flat {
  // The key PickFlat returns and the tests compare; it differs from the door in each row, so the
  // two cannot be mistaken for each other.
  int sira;
  int door;
  const char* block;
  const char* first;
  const char* last;
};
// Door 7 occurs in two blocks, which shows the second sort key, and 17 and 70 contain a 7, which
// shows that a door search takes the whole number. By block then door the keys run 2,3,4,6,1,5; by
// door then block 6,2,3,1,4,5.
const Flat kFlats[] = {
    {1, 7, "B Blok", "Ali", "Yılmaz"},  {2, 3, "A Blok", "Ayşe", "Demir"},  {3, 7, "A Blok", "Mehmet", "Kaya"},
    {4, 17, "A Blok", "Zeynep", "Ak"},  {5, 70, "C Blok", "Can", "Öz"},     {6, 2, "B Blok", "Deniz", "Ay"},
};

// Reads the dataset behind the grid in its current order, so one comparison checks both the choice
// of rows and their sorting.
QList<int> keysShown(Tfrmkartarama& dialog) {
  QList<int> keys;
  db::Dataset& ds = dialog.flats();
  for (int r = 0; r < ds.rowCount(); ++r) keys << int(ds.value(r, ds.fieldIndex("SIRA")).toLongLong());
  return keys;
}

// The row must exist and the dialog be shown, as the click point comes from the cell's place on
// screen. visualRect() counts from the viewport, so the events go there. The single click comes
// first, as it would from a user's hand.
void doubleClickRow(Tfrmkartarama& dialog, int row) {
  ui::DbGrid* grid = dialog.grid();
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class TestFlatPicker : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;

 private slots:
  // Runs before each data row too, so each starts with a new database and an unused script.
  void init() {
    fx_ = std::make_unique<DmFixture>();
    for (const Flat& f : kFlats)
      fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, ADI, SOYADI, UNVANI) VALUES (?, ?, ?, ?, ?, ?)",
                {f.sira, f.door, QString::fromUtf8(f.block), QString::fromUtf8(f.first), QString::fromUtf8(f.last),
                 QString::fromUtf8(f.first) + " Bey"});
    fx_->module->Tr1.commitRetaining();
  }
  void cleanup() { fx_.reset(); }

  void showsEveryFlatByBlockAndDoor() {
    Tfrmkartarama dialog;
    dialog.show();
    // Focus is checked at the end, and that needs a window that is really up.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kayıt Arama İşlemleri"));
    QStringList captions;
    for (int c = 0; c < dialog.grid()->model()->columnCount(); ++c)
      captions << dialog.grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(captions, (QStringList{"Daire No", "Blok", "Adı", "Soyadı", "Mülk Sahibi"}));
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    for (const char* caption : {"    Ad Soyad Arama", "  Daire No Arama", "   Blok Adı"})
      QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
    QCOMPARE(keysShown(dialog), (QList<int>{2, 3, 4, 6, 1, 5}));
    QCOMPARE(dialog.flats().currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), dialog.doorBox());
  }

  // Typing into one box re-runs the list at once; text typed earlier into
  // the box named "before" is emptied or kept as the box rules say.
  void typingSearches_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");  // '<' is backspace
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("beforeEmptied");
    // The columns after the list name the box filled beforehand and whether the search empties it.
    // A door search empties the name but leaves the block.
    QTest::newRow("door 7 in every block, by door then block")
        << "door" << "7" << QList<int>{3, 1} << "name" << true;
    QTest::newRow("door emptied: all by door then block")
        << "door" << "7<" << QList<int>{6, 2, 3, 1, 4, 5} << "block" << false;
    // Typed key by key, so "1" is searched on the way; only the list after the last key counts. A
    // text that is no whole number gives no rows and no message.
    QTest::newRow("door not a whole number") << "door" << "1.5" << QList<int>{} << "name" << true;
    QTest::newRow("door lone point") << "door" << "." << QList<int>{} << "block" << false;
    // Found in Ayşe, in Kaya and in the last name Ay, that is flats 2, 3 and 6.
    QTest::newRow("name in first or last name, any case")
        << "name" << "AY" << QList<int>{2, 3, 6} << "door" << true;
    QTest::newRow("name emptied: all by block then door")
        << "name" << "x<" << QList<int>{2, 3, 4, 6, 1, 5} << "door" << true;
    QTest::newRow("block contains, by block then door")
        << "block" << "b bl" << QList<int>{6, 1} << "name" << true;
    // The door box still says 3, yet doors 7 and 17 are listed as well: text left in another box
    // does not narrow the search.
    QTest::newRow("block text keeps the door box") << "block" << "a" << QList<int>{2, 3, 4} << "door" << false;
    // Emptying the block box differs from typing in it: the door box is emptied too, and the order
    // changes to door then block.
    QTest::newRow("block emptied: all by door, door box emptied")
        << "block" << "c<" << QList<int>{6, 2, 3, 1, 4, 5} << "door" << true;
  }
  void typingSearches() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QList<int>, expected);
    QFETCH(QString, before);
    QFETCH(bool, beforeEmptied);
    Tfrmkartarama dialog;
    dialog.show();
    auto boxNamed = [&](const QString& name) {
      return name == "name" ? dialog.nameBox() : name == "door" ? dialog.doorBox() : dialog.blockBox();
    };
    // Text put there without typing: it does not search by itself.
    const QString earlier = before == "door" ? "3" : "Ali";
    // Must come before the typing, which is what may empty it.
    boxNamed(before)->setText(earlier);
    QLineEdit* target = boxNamed(box);
    // Real key events are needed, since setText() does not count as an edit by the user. "7<" thus
    // searches for 7 and then for an empty box.
    for (const QChar c : keys) {
      if (c == u'<')
        QTest::keyClick(target, Qt::Key_Backspace);
      else
        QTest::keyClicks(target, QString(c));
    }
    QCOMPARE(keysShown(dialog), expected);
    QCOMPARE(boxNamed(before)->text(), beforeEmptied ? QString() : earlier);
    QVERIFY(fx_->script->messages.isEmpty());
  }

  void doorBoxTakesOnlyDigitsAndPoint() {
    Tfrmkartarama dialog;
    dialog.show();
    QLineEdit* door = dialog.doorBox();
    QTest::keyClicks(door, "7");
    QTest::keyClicks(door, "a");
    QTest::keyClicks(door, "-");
    QTest::keyClick(door, Qt::Key_Space);
    QCOMPARE(door->text(), QStringLiteral("7"));
    QCOMPARE(keysShown(dialog), (QList<int>{3, 1}));
    // The point is let through even at the end of a number; the key filter looks at characters,
    // not at the value. Backspace must pass it too, and the list follows the text back to 70.
    QTest::keyClicks(door, "0.");
    QCOMPARE(door->text(), QStringLiteral("70."));
    QTest::keyClick(door, Qt::Key_Backspace);
    QCOMPARE(door->text(), QStringLiteral("70"));
    QCOMPARE(keysShown(dialog), (QList<int>{5}));
  }

  void enterMovesToTheNextBox() {
    Tfrmkartarama dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.doorBox(), "7");
    QTest::keyClick(dialog.doorBox(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), dialog.blockBox());
    // 0 means nothing chosen: Enter moved on without taking the row the list offers.
    QCOMPARE(dialog.chosenFlat(), 0);
  }

  void pickFlatReturns_data() {
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    // Door 7 lists flats 3 and 1, so the second row is key 1. With no door typed, the first row of
    // the opening list is key 2.
    QTest::newRow("double-click on the second row") << "7" << "double-click" << 1;
    QTest::newRow("BUL on the first row") << "" << "BUL" << 2;
    QTest::newRow("BUL on an empty list") << "999" << "BUL" << 0;
    QTest::newRow("close box") << "7" << "close" << 0;
  }
  void pickFlatReturns() {
    QFETCH(QString, door);
    QFETCH(QString, how);
    QFETCH(int, expected);
    bool closed = false;
    // Set before PickFlat is called, because the dialog exists only inside that call. The handler
    // plays the user and hands back the dialog's own result; the cast throws if another kind of
    // dialog turns up.
    fx_->script->onModal([&](QDialog& d) {
      auto& dialog = dynamic_cast<Tfrmkartarama&>(d);
      dialog.show();
      QTest::keyClicks(dialog.doorBox(), door);
      if (how == "double-click")
        doubleClickRow(dialog, 1);
      else if (how == "BUL")
        QTest::mouseClick(dialog.findButton(), Qt::LeftButton);
      else
        dialog.close();
      // Noted here because the dialog can no longer be asked once PickFlat has returned.
      closed = !dialog.isVisible();
      return dialog.result();
    });
    // 4 is also the key of a flat, yet closing or an empty list gives 0 and not the 4 passed in.
    QCOMPARE(PickFlat(4), expected);
    QCOMPARE(fx_->script->modalCount, 1);
    QVERIFY(closed);
    QVERIFY(fx_->script->messages.isEmpty());
  }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFlatPicker)
#include "test_flat_picker.moc"
