// The firm picker "Cari Kayıt Arama İşlemi": its rules as a table of keys
// and clicks (what the search text becomes, which column it runs on, where
// the list goes, how the picker closes), the search over a list in its
// order (codes read as whole numbers, Turkish case), and the real window
// offscreen over a site working in its own file: the list and its order,
// the firm it opens on, keys typed into the grid, a column click reordering,
// the yellow part of the search box, and what PickFirm returns.

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "accounting/firm_picker_rules.h"
#include "accounting/untcarisorgu.h"
#include "core/site_selection.h"
#include "platform/ui/grid.h"
#include "site_fixture.h"

using firmpick::Column;
using firmpick::Input;
using firmpick::Outcome;

// The test tables below have columns of these two enums, and a QVariant can carry them only as
// declared metatypes.
Q_DECLARE_METATYPE(firmpick::Column)
Q_DECLARE_METATYPE(firmpick::Outcome::Close)

namespace {

// An input written short: "k:x" types x, "bs" Backspace, "del" Delete,
// "enter", "kpenter" (the keypad's), "esc", "down" (an arrow), "ctrl-c" (a
// key typing a control character), "c:FIELD" a click in that column, "dbl" a
// double click, "tick" the tick button.
Input inputOf(const QString& s) {
  // Starts as a key press, the most frequent case; the click, double click and tick branches
  // replace the kind.
  Input in;
  in.kind = Input::Kind::Key;
  if (s.startsWith("k:")) {
    in.text = s.mid(2);
    // The key code is taken from the upper-case letter, as Qt numbers its letter keys: "k:c" gives
    // the text "c" with Qt::Key_C. At least one character must follow "k:", because at(0) is read
    // without a check.
    in.key = in.text == " " ? Qt::Key_Space : int(in.text.at(0).toUpper().unicode());
  } else if (s == "bs") {
    in.key = Qt::Key_Backspace;
    // The key carries a control character as its text, as a real key event does, so the rules are
    // tested against adding that character to the search text.
    in.text = QStringLiteral("\b");
  } else if (s == "del") {
    in.key = Qt::Key_Delete;
    in.text = QString(QChar(0x7F));
  } else if (s == "enter") {
    in.key = Qt::Key_Return;
    in.text = QStringLiteral("\r");
  } else if (s == "kpenter") {
    in.key = Qt::Key_Enter;
    in.text = QStringLiteral("\r");
  } else if (s == "esc") {
    in.key = Qt::Key_Escape;
    in.text = QString(QChar(0x1B));
  } else if (s == "down") {
    // The text stays empty, which is how an arrow differs from a typed letter.
    in.key = Qt::Key_Down;
  } else if (s == "ctrl-c") {
    in.key = Qt::Key_C;
    in.text = QString(QChar(0x03));
  } else if (s.startsWith("c:")) {
    in.kind = Input::Kind::Click;
    in.field = s.mid(2);
  } else if (s == "dbl") {
    in.kind = Input::Kind::DoubleClick;
  } else if (s == "tick") {
    in.kind = Input::Kind::Tick;
  } else {
    // Ends the whole run, so a misspelt input in a table row cannot pass as a key that does
    // nothing.
    qFatal("unknown input %s", qPrintable(s));
  }
  return in;
}

// Turns the enum into text so that a failed comparison prints a readable name, and moveOf can
// build its strings from it.
QString columnName(Column c) {
  switch (c) {
    case Column::Code:
      return "code";
    case Column::Title:
      return "title";
    case Column::FirstName:
      return "first";
    case Column::LastName:
      return "last";
  }
  return "?";
}

// "-" when the list stays, else "column:prefix".
QString moveOf(const Outcome& o) {
  // An empty prefix is still a move: "title:" sends the list to its first firm, while "-" leaves
  // it where it is.
  return o.moveTo ? columnName(o.moveTo->column) + ":" + o.moveTo->prefix : QStringLiteral("-");
}

// BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI.
struct Firm {
  int key;
  const char* code;
  const char* title;
  const char* first;
  const char* last;
};
// The firms are chosen so that each order tested differs: by code as text 2, 3, 4, 1, by title 4,
// 2, 3, 1 and by last name 1, 4, 3, 2. A changed or added firm alters the expected keys in most
// window tests.
const Firm kFirms[] = {
    {1, "7", "ZEYTİN GIDA", "Şule", "Çelik"},
    {2, "12", "BORA TİCARET", "Ali", "Yılmaz"},
    {3, "120", "İSTANBUL İNŞAAT", "İlker", "Işık"},
    {4, "3", "ATLAS YAPI", "Irmak", "Demir"},
};

// Reads the firm keys in the order the list has now, so it must be called again after a click that
// reorders.
QList<int> keysShown(Tfrmcarisorgu& dialog) {
  QList<int> keys;
  db::Dataset& ds = dialog.firms();
  for (int r = 0; r < ds.rowCount(); ++r) keys << int(ds.value(r, ds.fieldIndex("BLRSKODU")).toDouble());
  return keys;
}

// Returns 0 when no row is current. No firm in the table has that key, and PickFirm also returns 0
// when nothing is chosen.
int currentFirm(Tfrmcarisorgu& dialog) {
  return dialog.firms().currentRow() < 0 ? 0 : int(dialog.firms().number("BLRSKODU"));
}

// The point is in the coordinates of the grid's viewport, so mouse events using it must be sent to
// viewport() and not to the grid itself. It holds for the present order only: after a reorder
// another firm lies there.
QPoint cellCentre(Tfrmcarisorgu& dialog, int row, int column) {
  ui::DbGrid* grid = dialog.grid();
  return grid->visualRect(grid->model()->index(row, column)).center();
}

int rowOfFirm(Tfrmcarisorgu& dialog, int key) { return int(keysShown(dialog).indexOf(key)); }

// Counts pixels of pure yellow only. The conversion to RGB32 gives each pixel a full alpha value,
// which makes it comparable with qRgb().
int yellowPixels(QLineEdit* box) {
  const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(255, 255, 0)) ++n;
  return n;
}

}  // namespace

// All window tests share one site, opened in initTestCase and closed in cleanupTestCase, and none
// of them changes its firms, so they can run in any order. The two rule tests, stepRules and
// firstMatchInOrder, call the firmpick functions directly and touch no window.
class TestFirmPicker : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;

 private slots:
  // The rules alone: one input on a state, and what comes of it.
  void stepRules_data() {
    // The first three columns are the state before and the input. The rest is the outcome: the new
    // state, whether the list is sorted anew, where it moves, how the picker closes, and whether
    // the input was used up or is left to the grid.
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("input");
    QTest::addColumn<Column>("newColumn");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<QString>("move");
    QTest::addColumn<Outcome::Close>("close");
    QTest::addColumn<bool>("handled");
    using C = Column;
    const auto no = Outcome::Close::No;
    const auto choose = Outcome::Close::Choose;
    const auto cancel = Outcome::Close::Cancel;
    // Typing.
    QTest::newRow("code: digit appended, read as a number")
        << C::Code << "1" << "k:2" << C::Code << "12" << false << "code:12" << no << true;
    // The box keeps the typed "a" while the search runs on 0. firstMatch finds no firm for code 0,
    // so in the window the list stays where it was.
    QTest::newRow("code: not a number reads 0") << C::Code << "" << "k:a" << C::Code << "a" << false << "code:0" << no
                                                << true;
    // Text and target part ways here: the box shows "012", the search looks for 12.
    QTest::newRow("code: leading zero dropped") << C::Code << "01" << "k:2" << C::Code << "012" << false << "code:12"
                                                << no << true;
    QTest::newRow("title: letters move") << C::Title << "Ab" << "k:c" << C::Title << "Abc" << false << "title:Abc" << no
                                         << true;
    QTest::newRow("title: a star stops moving") << C::Title << "AB" << "k:*" << C::Title << "AB*" << false << "-" << no
                                                << true;
    QTest::newRow("title: AB*C moves nothing") << C::Title << "AB*" << "k:C" << C::Title << "AB*C" << false << "-"
                                               << no << true;
    QTest::newRow("first name: a star stops moving")
        << C::FirstName << "x*" << "k:y" << C::FirstName << "x*y" << false << "-" << no << true;
    // The star has no special meaning on the last name, so the whole text, star included, becomes
    // the prefix.
    QTest::newRow("last name: moves even with a star")
        << C::LastName << "AB*" << "k:C" << C::LastName << "AB*C" << false << "last:AB*C" << no << true;
    QTest::newRow("Turkish letter typed as is")
        << C::Title << "" << QString("k:") + QChar(0x0131) << C::Title << QString(QChar(0x0131)) << false
        << QString("title:") + QChar(0x0131) << no << true;
    QTest::newRow("blank after text") << C::Title << "AB" << "k: " << C::Title << "AB " << false << "title:AB " << no
                                      << true;
    // The blank is still reported as handled, so it does not go on to the grid although nothing
    // changes.
    QTest::newRow("blank first is swallowed") << C::Title << "" << "k: " << C::Title << "" << false << "-" << no
                                              << true;
    // Backspace and Delete.
    QTest::newRow("backspace on AB*C leaves AB")
        << C::Title << "AB*C" << "bs" << C::Title << "AB" << false << "title:AB" << no << true;
    // Backspace with a star in the text removes the star and all that follows in one go, so "AB*"
    // and "AB*C" both end as "AB" and the list moves again.
    QTest::newRow("backspace on AB* leaves AB") << C::Title << "AB*" << "bs" << C::Title << "AB" << false << "title:AB"
                                                << no << true;
    QTest::newRow("backspace on code 12") << C::Code << "12" << "bs" << C::Code << "1" << false << "code:1" << no
                                          << true;
    QTest::newRow("backspace to empty: code stays") << C::Code << "1" << "bs" << C::Code << "" << false << "-" << no
                                                    << true;
    QTest::newRow("backspace to empty: last name stays")
        << C::LastName << "A" << "bs" << C::LastName << "" << false << "-" << no << true;
    // An emptied text is searched for on the title, where the empty prefix matches the first firm.
    // On the code and last name columns it gives no move at all.
    QTest::newRow("backspace to empty: title goes to the first")
        << C::Title << "A" << "bs" << C::Title << "" << false << "title:" << no << true;
    // The text was empty already, so unlike the row before there is no move to the first firm.
    QTest::newRow("backspace on nothing changes nothing")
        << C::Title << "" << "bs" << C::Title << "" << false << "-" << no << true;
    QTest::newRow("delete clears: code stays") << C::Code << "12" << "del" << C::Code << "" << false << "-" << no
                                               << true;
    QTest::newRow("delete clears: first name goes to the first")
        << C::FirstName << "a*b" << "del" << C::FirstName << "" << false << "first:" << no << true;
    // Clicks.
    QTest::newRow("click another column: cleared, reordered")
        << C::Code << "12" << "c:UNVANI" << C::Title << "" << true << "-" << no << true;
    QTest::newRow("click first name") << C::Title << "x" << "c:ADI" << C::FirstName << "" << true << "-" << no << true;
    QTest::newRow("click last name") << C::Code << "" << "c:SOYADI" << C::LastName << "" << true << "-" << no << true;
    QTest::newRow("click the same column keeps the text")
        << C::Title << "AB" << "c:UNVANI" << C::Title << "AB" << false << "-" << no << true;
    // A field that is not one of the three name columns falls back to the code column, so coming
    // from the title this is a change of column: the text is cleared and the list sorted anew.
    QTest::newRow("click any other column counts as code")
        << C::Title << "AB" << "c:GRUBU" << C::Code << "" << true << "-" << no << true;
    // The fallback column is the one already in use, so nothing is cleared or sorted.
    QTest::newRow("click any other column on code keeps the text")
        << C::Code << "12" << "c:ILI" << C::Code << "12" << false << "-" << no << true;
    // Closing and keys that are not the picker's.
    QTest::newRow("enter chooses") << C::Title << "AB" << "enter" << C::Title << "AB" << false << "-" << choose << true;
    QTest::newRow("keypad enter chooses") << C::Code << "" << "kpenter" << C::Code << "" << false << "-" << choose
                                          << true;
    QTest::newRow("double click chooses") << C::Code << "1" << "dbl" << C::Code << "1" << false << "-" << choose
                                          << true;
    QTest::newRow("tick chooses") << C::Code << "" << "tick" << C::Code << "" << false << "-" << choose << true;
    QTest::newRow("escape cancels") << C::Code << "12" << "esc" << C::Code << "12" << false << "-" << cancel << true;
    QTest::newRow("arrow is the grid's") << C::Code << "12" << "down" << C::Code << "12" << false << "-" << no
                                         << false;
    // The key has a text, but it is the control character 3, so it is neither appended nor marked
    // as handled.
    QTest::newRow("control character is not typed")
        << C::Title << "AB" << "ctrl-c" << C::Title << "AB" << false << "-" << no << false;
  }
  void stepRules() {
    QFETCH(Column, column);
    QFETCH(QString, text);
    QFETCH(QString, input);
    QFETCH(Column, newColumn);
    QFETCH(QString, newText);
    QFETCH(bool, reorder);
    QFETCH(QString, move);
    QFETCH(Outcome::Close, close);
    QFETCH(bool, handled);
    // The step gets its whole state as an argument and returns the new one, so each row stands
    // alone.
    const Outcome o = firmpick::step(firmpick::State{column, text}, inputOf(input));
    QCOMPARE(columnName(o.state.column), columnName(newColumn));
    QCOMPARE(o.state.text, newText);
    QCOMPARE(o.reorder, reorder);
    QCOMPARE(moveOf(o), move);
    QCOMPARE(int(o.close), int(close));
    QCOMPARE(o.handled, handled);
  }

  // The first firm a target names, in the list's order.
  void firstMatchInOrder_data() {
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("expected");  // the position, -1 for none
    using C = Column;
    // Code 120 at position 1 also starts with 12 and comes earlier, but an exact code wins over a
    // longer one, so the answer is position 2.
    QTest::newRow("code 12 exactly, before a longer code listed earlier") << C::Code << "12" << 2;
    // No code equals 1, so the first one starting with it is taken: 120 at position 1, ahead of 12
    // at position 2.
    QTest::newRow("code 1: the first code starting with it") << C::Code << "1" << 1;
    QTest::newRow("code 7 with blanks around it") << C::Code << "7" << 3;
    QTest::newRow("code 13: none") << C::Code << "13" << -1;
    QTest::newRow("code 0: none") << C::Code << "0" << -1;
    // Case follows Turkish rules, where i pairs with İ and ı with I. "istanbul" therefore matches
    // "İSTANBUL", while "IST" means "ıst" and matches neither that title nor "istinye yapı".
    QTest::newRow("istanbul finds İSTANBUL") << C::Title << "istanbul" << 0;
    QTest::newRow("dotless IST finds neither İ") << C::Title << "IST" << -1;
    QTest::newRow("ırmak finds IRMAK") << C::Title << QString::fromUtf8("ırmak") << 1;
    QTest::newRow("irmak does not find IRMAK") << C::Title << "irmak" << -1;
    QTest::newRow("İSTİNYE finds istinye") << C::Title << QString::fromUtf8("İSTİNYE") << 2;
    QTest::newRow("ağaç finds AĞAÇ") << C::Title << QString::fromUtf8("ağaç") << 3;
    QTest::newRow("empty title: the first") << C::Title << "" << 0;
    QTest::newRow("first name ilk finds İlker") << C::FirstName << "ilk" << 0;
    QTest::newRow("first name ILK finds neither") << C::FirstName << "ILK" << -1;
    QTest::newRow("last name ı finds Işık") << C::LastName << QString::fromUtf8("ı") << 0;
    // "Işık" and "Ilgaz" begin with the dotless letter and are passed over, so the first match is
    // "İnce" at position 2.
    QTest::newRow("last name i finds İnce") << C::LastName << "i" << 2;
    QTest::newRow("last name ÇEL finds çelik") << C::LastName << QString::fromUtf8("ÇEL") << 3;
  }
  void firstMatchInOrder() {
    QFETCH(Column, column);
    QFETCH(QString, prefix);
    QFETCH(int, expected);
    // The rows are in no sorted order, and the keys 11 to 14 differ from the positions, so a
    // function returning the key instead of the position would fail.
    const std::vector<firmpick::FirmRow> firms = {
        {11, "3", QString::fromUtf8("İSTANBUL İNŞAAT"), QString::fromUtf8("İlker"), QString::fromUtf8("Işık")},
        {12, "120", "IRMAK TEMİZLİK", "Irmak", "Ilgaz"},
        {13, "12", "istinye yapı", "ilknur", QString::fromUtf8("İnce")},
        {14, " 7 ", QString::fromUtf8("AĞAÇ LTD"), QString::fromUtf8("Şule"), QString::fromUtf8("çelik")},
    };
    const auto found = firmpick::firstMatch(firms, firmpick::Target{column, prefix});
    QCOMPARE(found.value_or(-1), expected);
  }

  // The window, over a site working in its own file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // selectSite is given the stored ODA value along with the site's code, so it is read back from
    // the committed data first.
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // Checked before the inserts: from here on the firms must go into the site's own file.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    for (const Firm& f : kFirms)
      fx_->exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI) VALUES (?, ?, ?, ?, ?)",
                {double(f.key), QString::fromUtf8(f.code), QString::fromUtf8(f.title), QString::fromUtf8(f.first),
                 QString::fromUtf8(f.last)});
    // Commits the firms once all four are in, before any dialog opens its list.
    fx_->module->Tr1.commitRetaining();
  }
  void cleanupTestCase() { fx_.reset(); }
  // Runs before every test row, so a check that no message appeared concerns that row alone.
  void init() { fx_->script->messages.clear(); }

  void listsEveryFirmByCode() {
    Tfrmcarisorgu dialog;
    dialog.show();
    // The focus check further down needs a window that is really on screen, so the test waits for
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cari Kayıt Arama İşlemi"));
    QStringList captions;
    for (int c = 0; c < dialog.grid()->model()->columnCount(); ++c)
      captions << dialog.grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(captions, (QStringList{"Cari Kodu", "Ünvanı", "Adı", "Soyadı"}));
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("Aranan Kayıt :")));
    QCOMPARE(keysShown(dialog), (QList<int>{2, 3, 4, 1}));  // codes 12, 120, 3, 7 as text
    QCOMPARE(currentFirm(dialog), 2);
    QCOMPARE(dialog.searchBox()->text(), QString());
    // The grid has the focus from the start, and not the search box, because keys are typed into
    // the grid and the box only shows the text.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.grid()));
    QCOMPARE(dialog.chosenFirm(), 0);
  }

  void opensOnTheGivenFirm_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("a firm in the list") << 4 << 4;
    QTest::newRow("the last one") << 1 << 1;
    // The list opens by code as text, so its first firm is 2 with code "12", not the firm with the
    // lowest number.
    QTest::newRow("none given: the first") << 0 << 2;
    QTest::newRow("not in the list: the first") << 99 << 2;
  }
  void opensOnTheGivenFirm() {
    QFETCH(int, key);
    QFETCH(int, expected);
    fx_->script->onModal([](QDialog& d) {
      auto& dialog = dynamic_cast<Tfrmcarisorgu&>(d);
      dialog.show();
      // Enter without any typing chooses the firm the picker opened on, so PickFirm's return value
      // tells which one that was.
      QTest::keyClick(dialog.grid(), Qt::Key_Return);
      return dialog.result();
    });
    QCOMPARE(PickFirm(key), expected);
  }

  // Keys typed into the grid: the box shows the text, the list follows it.
  void typingIntoTheGrid_data() {
    QTest::addColumn<int>("clickColumn");  // -1: stay on the code column
    QTest::addColumn<QString>("keys");     // '<' is Backspace
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("firm");
    QTest::newRow("code 12") << -1 << "12" << "12" << 2;
    QTest::newRow("code 120") << -1 << "120" << "120" << 3;
    QTest::newRow("code 3") << -1 << "3" << "3" << 4;
    QTest::newRow("code back from 120 to 12") << -1 << "120<" << "12" << 2;
    // "7" moves to firm 1. "7x" then reads as 0, finds nothing, and the list stays on firm 1.
    QTest::newRow("code not found: stays") << -1 << "7x" << "7x" << 1;
    QTest::newRow("title istanbul") << 1 << "istanbul" << "istanbul" << 3;
    // "ist" has already found İSTANBUL when the star is typed; from then on the list stays,
    // whatever follows.
    QTest::newRow("title star: stays") << 1 << "ist*z" << "ist*z" << 3;
    QTest::newRow("title star removed with backspace") << 1 << "b*z<" << "b" << 2;
    // "z" moves to ZEYTİN GIDA, the last title. Backspace empties the text and sends the list to
    // the first title, ATLAS YAPI, which is firm 4.
    QTest::newRow("title emptied by backspace: the first") << 1 << "z<" << "" << 4;
    // "i" finds İlker; "ir" then finds nobody (Irmak is written with I).
    QTest::newRow("first name irmak stays on İlker") << 2 << "irmak" << "irmak" << 3;
    QTest::newRow("first name ali") << 2 << "al" << "al" << 2;
  }
  void typingIntoTheGrid() {
    QFETCH(int, clickColumn);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, firm);
    // Opens on firm 4, which is first in neither the code order nor the first name order, so a
    // move is visible in most rows.
    Tfrmcarisorgu dialog(4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Clicks the chosen column in firm 4's own row, so only the search column and the order change
    // and the current firm is still 4 when typing begins.
    if (clickColumn >= 0)
      QTest::mouseClick(dialog.grid()->viewport(), Qt::LeftButton, {},
                        cellCentre(dialog, rowOfFirm(dialog, 4), clickColumn));
    // One key at a time, since every prefix on the way moves the list. "irmak" ends on İlker only
    // because its first letter "i" found him and the longer prefixes found nobody.
    for (const QChar c : keys) {
      if (c == u'<')
        QTest::keyClick(dialog.grid(), Qt::Key_Backspace);
      else
        QTest::keyClicks(dialog.grid(), QString(c));
    }
    QCOMPARE(dialog.searchBox()->text(), shown);
    QCOMPARE(currentFirm(dialog), firm);
    QVERIFY(dialog.isVisible());
    QVERIFY(fx_->script->messages.isEmpty());
  }

  void clickReordersAndClears() {
    Tfrmcarisorgu dialog(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.grid(), "3");
    QCOMPARE(currentFirm(dialog), 4);
    // A click on BORA TİCARET's title: the list is by title now, still on it.
    QTest::mouseClick(dialog.grid()->viewport(), Qt::LeftButton, {}, cellCentre(dialog, rowOfFirm(dialog, 2), 1));
    QCOMPARE(keysShown(dialog), (QList<int>{4, 2, 3, 1}));  // ATLAS, BORA, İSTANBUL, ZEYTİN
    QCOMPARE(currentFirm(dialog), 2);
    QCOMPARE(dialog.searchBox()->text(), QString());
    QCOMPARE(dialog.state().column, Column::Title);
    // By last name, the Turkish alphabet's order: Çelik, Demir, Işık, Yılmaz.
    dialog.clickColumn("SOYADI");
    QCOMPARE(keysShown(dialog), (QList<int>{1, 4, 3, 2}));
    QTest::keyClicks(dialog.grid(), "d");
    QCOMPARE(currentFirm(dialog), 4);
    QTest::keyClick(dialog.grid(), Qt::Key_Delete);
    QCOMPARE(dialog.searchBox()->text(), QString());
    QCOMPARE(currentFirm(dialog), 4);  // an empty text moves nothing on the last name
    // Back to the code through the heading.
    const QHeaderView* header = dialog.grid()->horizontalHeader();
    // The point is the middle of the first heading, in the coordinates of the header's own
    // viewport, which is why the event goes there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    QCOMPARE(keysShown(dialog), (QList<int>{2, 3, 4, 1}));
    QCOMPARE(dialog.state().column, Column::Code);
  }

  void searchBoxShowsThePartAfterTheStarOnYellow_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("yellow");
    QTest::newRow("no star") << "abc" << false;
    // Nothing follows the star yet, so there is no part to paint.
    QTest::newRow("star at the end") << "ab*" << false;
    QTest::newRow("text after the star") << "ab*cd" << true;
  }
  void searchBoxShowsThePartAfterTheStarOnYellow() {
    QFETCH(QString, keys);
    QFETCH(bool, yellow);
    Tfrmcarisorgu dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.clickColumn("UNVANI");
    QTest::keyClicks(dialog.grid(), keys);
    QCOMPARE(dialog.searchBox()->text(), keys);
    QCOMPARE(yellowPixels(dialog.searchBox()) > 0, yellow);
  }

  void pickFirmReturns_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("code typed, Enter") << "120" << "enter" << 3;
    QTest::newRow("code typed, tick") << "3" << "tick" << 4;
    // No key is typed, so only the two clicks can lead to firm 4; the picker opens on firm 2.
    QTest::newRow("double click on a title reorders, takes that firm") << "" << "double-click" << 4;
    // "12" has found a firm by then, but leaving without a choice returns 0 and not the current
    // firm.
    QTest::newRow("Escape") << "12" << "esc" << 0;
    QTest::newRow("cancel button") << "12" << "cancel" << 0;
    QTest::newRow("close box") << "12" << "close" << 0;
  }
  void pickFirmReturns() {
    QFETCH(QString, keys);
    QFETCH(QString, how);
    QFETCH(int, expected);
    // Filled in by the handler and checked only after PickFirm has returned, because the handler
    // must return an int and a QCOMPARE or QVERIFY inside it would return nothing.
    bool closed = false;
    // Only the double-click row has a reorder to prove; for the others the flag starts as true so
    // that the common check at the end passes.
    bool reordered = how == "double-click" ? false : true;
    fx_->script->onModal([&](QDialog& d) {
      auto& dialog = dynamic_cast<Tfrmcarisorgu&>(d);
      dialog.show();
      QTest::keyClicks(dialog.grid(), keys);
      if (how == "enter") {
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
      } else if (how == "tick") {
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
      } else if (how == "double-click") {
        // ATLAS YAPI's title, third by code: the first click orders the list
        // by title, where ATLAS is first and İSTANBUL is under the pointer.
        // The events come as the desktop sends them: press, release, press,
        // double click, release.
        QWidget* cells = dialog.grid()->viewport();
        // Computed once, before the first click, and kept for all the events. Asking again after
        // the reorder would follow firm 4 to its new row and lose the case under test: the same
        // point now lies on firm 3, yet firm 4 must be returned.
        const QPoint at = cellCentre(dialog, rowOfFirm(dialog, 4), 1);
        QTest::mouseClick(cells, Qt::LeftButton, {}, at);
        // Must be read between the two clicks, while the dialog is still open and the first click
        // has just sorted the list by title.
        reordered = rowOfFirm(dialog, 4) == 0;
        QTest::mousePress(cells, Qt::LeftButton, {}, at);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
        QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
      } else if (how == "esc") {
        QTest::keyClick(dialog.grid(), Qt::Key_Escape);
      } else if (how == "cancel") {
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
      } else {
        dialog.close();
      }
      // Read here, while the dialog surely still exists; after PickFirm returns there is no
      // reference to it left to ask.
      closed = !dialog.isVisible();
      return dialog.result();
    });
    QCOMPARE(PickFirm(2), expected);
    QVERIFY(closed);
    QVERIFY(reordered);
    QVERIFY(fx_->script->messages.isEmpty());
  }
};

QTEST_MAIN(TestFirmPicker)
#include "test_firm_picker.moc"
