// The side registers driven offscreen: groups, visitors, fixtures, the
// decision book and the laws library. What each new row holds is one table
// of cases; the flat pickers, the book numbering and the laws tree have
// their own cases. Durability is read through a second connection.

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "core/side_register_lists.h"
#include "core/untdem.h"
#include "core/untkarar.h"
#include "core/untkartarama.h"
#include "core/untkuragruptanim.h"
#include "core/untziyaret.h"
#include "core/untzimmet.h"
#include "platform/report/render.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "dm_fixture.h"
#include "printed_rows.h"
#include "flat_picker_script.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

// The clock that init gives the screens, which makes the dates and times of new rows known values.
const QDate kToday(2024, 5, 17);
// The seconds are not zero, so a stored time cut to minutes would be noticed.
const QTime kNow(9, 30, 15);
// The books share the table ISLEM and are told apart by this text in ISLEMAD.
const QString kBook = QStringLiteral("Toplantı Karar Defteri");
const QString kOtherBook = QStringLiteral("Gelen Evrak Defteri");

// One register for the tests on new keys and on deleting. table and key are names put into the SQL
// text. prepare has to run before make, because a screen takes its working fields from dm.
struct ScreenCase {
  const char* name;
  std::function<RegisterScreen*()> make;
  QString table;
  QString key;
  std::function<void()> prepare;  // working fields the opener sets
  QString scopeColumn;             // rows outside it do not count for the key
};

std::vector<ScreenCase> screenCases() {
  // An empty scopeColumn means that the key counts over the whole table. The decision book alone
  // has a scope: it counts within the rows whose ISLEMAD is its own book.
  return {
      {"groups", [] { return new Tfrmkuragruptanim; }, "KURAGRUPTANIM", "SIRA", [] {}, {}},
      {"visitors", [] { return new Tfrmziyaret; }, "ZIYARETCI", "SIRA", [] {}, {}},
      {"fixtures", [] { return new Tfrmdem; }, "DEMIRBAS", "SIRAKODU", [] {}, {}},
      {"decision book", [] { return new Tfrmkarar; }, "ISLEM", "SIRAKOD",
       [] { dm->MovementDirection = kBook; }, "ISLEMAD"},
  };
}

// Keeps one copy of the table for the whole run, so the references handed out stay valid. at()
// throws on an index outside the table.
const ScreenCase& screenCase(int i) {
  static const std::vector<ScreenCase> cases = screenCases();
  return cases.at(size_t(i));
}

}  // namespace

// A fixture and a clock are set up anew for every data row, so keys can be expected to start at 1
// unless the test inserts rows itself.
class TestSideRegisters : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  // Owned by fx_ and replaced with it on each init. Answers are given to it before the action that
  // asks for them.
  ui::ScriptedUiServices* script_ = nullptr;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  QVariant committed(const QString& sql, const QVariantList& params = {}) { return fx_->committed(sql, params); }
  // where is SQL text, and its default holds for every row, so the call without it counts the
  // whole table.
  int committedCount(const QString& table, const QString& where = "1 = 1") {
    return fx_->committedCount(table, where);
  }
  // sira is the flat's key and door the number people see. The tests use different values for
  // them, such as 2 and 12, and expect each in its own column. The flat is committed at once,
  // ready for a screen to list it.
  void addFlat(int sira, int door, const QString& first, const QString& last) {
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (?, ?, ?, ?, 'A', 'G1')",
         {sira, door, first, last});
    fx_->module->Tr1.commitRetaining();
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    // Comes before any screen is made, since new rows take their date and time from this clock.
    script_->setNow(QDateTime(kToday, kNow));
  }
  void cleanup() { fx_.reset(); }

  // "Yeni" on each screen takes the largest key of its scope plus one; a
  // new row left untouched is dropped, and one that was typed into is kept.
  void newRowTakesNextKey_data() {
    QTest::addColumn<int>("screen");
    // The largest key stored before the screen opens; 0 stands for no rows in the screen's own
    // scope.
    QTest::addColumn<int>("largest");
    for (int i = 0; i < int(screenCases().size()); ++i) {
      QTest::addRow("%s empty", screenCase(i).name) << i << 0;
      QTest::addRow("%s after 41", screenCase(i).name) << i << 41;
    }
  }
  void newRowTakesNextKey() {
    QFETCH(int, screen);
    QFETCH(int, largest);
    const ScreenCase& c = screenCase(screen);
    c.prepare();
    // Adds a row holding just its key, and its scope where the table has one; for the other tables
    // scope is ignored. Table and column names cannot be bound as parameters, so they are put into
    // the text, while the values are bound.
    auto insertRow = [&](int key, const QString& scope) {
      if (c.scopeColumn.isEmpty())
        exec(QString("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.key), {key});
      else
        exec(QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(c.table, c.key, c.scopeColumn), {key, scope});
    };
    if (largest > 0) {
      // With 7 and 41 stored the next key must be 42. Taking the number of rows plus one would
      // give 3.
      insertRow(7, kBook);
      insertRow(largest, kBook);
    }
    // If the key were counted over the whole table, this row would make it 501.
    if (!c.scopeColumn.isEmpty()) insertRow(500, kOtherBook);  // another scope's larger key
    fx_->module->Tr1.commitRetaining();
    std::unique_ptr<RegisterScreen> s(c.make());
    s->show();
    // Some screens open on a new row when they have nothing to show, others wait in Browse. This
    // brings both to the same state.
    if (s->table().state() != State::Insert) s->toolbar()->action(RC::New)->trigger();
    QCOMPARE(s->table().state(), State::Insert);
    // 1 with an empty scope, 42 after 41.
    QCOMPARE(s->table().value(c.key).toInt(), largest + 1);
    // Includes the new row, so an equal count after the second "Yeni" means that one row went and
    // one came.
    const int rows = s->table().rowCount();
    // A second "Yeni" on the untouched row drops it and takes the same key.
    s->toolbar()->action(RC::New)->trigger();
    QCOMPARE(s->table().value(c.key).toInt(), largest + 1);
    QCOMPARE(s->table().rowCount(), rows);
    // The dropped row must not have been stored on the way.
    QCOMPARE(committedCount(c.table, QString("%1 = %2").arg(c.key).arg(largest + 1)), 0);
    // Typed into, it is kept and the next one counts on.
    s->table().setValue("ACIKLAMA", "yazıldı");
    s->toolbar()->action(RC::New)->trigger();
    QCOMPARE(s->table().value(c.key).toInt(), largest + 2);
    // No save was triggered: "Yeni" itself has stored the typed row, and committed it, as the
    // second connection sees it.
    QCOMPARE(committedCount(c.table, QString("%1 = %2").arg(c.key).arg(largest + 1)), 1);
  }

  // "Sil" asks first on every screen: No keeps the row, Yes removes it for good.
  void deleteAsksFirst_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("yes");
    for (int i = 0; i < int(screenCases().size()); ++i) {
      QTest::addRow("%s No", screenCase(i).name) << i << false;
      QTest::addRow("%s Yes", screenCase(i).name) << i << true;
    }
  }
  void deleteAsksFirst() {
    QFETCH(int, screen);
    QFETCH(bool, yes);
    const ScreenCase& c = screenCase(screen);
    c.prepare();
    std::unique_ptr<RegisterScreen> s(c.make());
    s->show();
    if (s->table().state() != State::Insert) s->toolbar()->action(RC::New)->trigger();
    // Saving stores the new row even with nothing typed into it, unlike "Yeni", which drops such a
    // row.
    s->toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount(c.table), 1);
    // Saving a visitor or a decision raises a message of its own; without this the count below
    // would include it.
    script_->messages.clear();
    // Prepared before the delete, because the question is answered while the action runs.
    script_->answer(yes ? ui::Answer::Yes : ui::Answer::No);
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, RegisterScreen::deleteQuestion());
    QCOMPARE(committedCount(c.table), yes ? 0 : 1);
    // The screen must agree with the database. After Yes it is left without rows and does not
    // start a new one.
    QCOMPARE(s->table().rowCount(), yes ? 0 : 1);
  }

  // Without rows this screen waits in Browse, unlike those of visitors and fixtures, so the test
  // has to ask for a new row before it can type.
  void groupsStoreNameAndNote() {
    Tfrmkuragruptanim s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Grup Tanım"));
    QCOMPARE(s.table().state(), State::Browse);  // an empty table is shown as it is
    s.toolbar()->action(RC::New)->trigger();
    QTest::keyClicks(s.kuraadEdit(), "Kuzey");
    QTest::keyClicks(s.aciklamaEdit(), "Kuzey cephe");
    s.toolbar()->action(RC::Save)->trigger();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(committed("SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), QStringLiteral("Kuzey"));
    // The longest group name the editor accepts, in characters.
    QCOMPARE(s.kuraadEdit()->maxLength(), 80);
  }

  void visitorFirstOpeningStartsANewVisit() {
    Tfrmziyaret s;
    s.show();
    QCOMPARE(s.table().state(), State::Insert);
    QCOMPARE(s.table().value("SIRA").toInt(), 1);
    QCOMPARE(s.table().value("TARIH").toDate(), kToday);
    // The row keeps the seconds, 09:30:15, while the editor checked below shows hours and minutes.
    QCOMPARE(s.table().value("SAAT").toTime().toString("HH:mm:ss"), kNow.toString("HH:mm:ss"));
    QCOMPARE(s.table().text("ISLEM"), QStringLiteral("Ziyaretçi Takip İşlemi"));
    QCOMPARE(s.saatEdit()->text(), QStringLiteral("09:30"));
  }

  void visitorSaveConfirmsAndIsDurable() {
    Tfrmziyaret s;
    s.show();
    QTest::keyClicks(s.ziyaretedenEdit(), "Ali Veli");
    s.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Ziyaret Bilgileri Kayıt Edildi"));
    QCOMPARE(committed("SELECT ZIYARETEDEN FROM ZIYARETCI WHERE SIRA = 1").toString(), QStringLiteral("Ali Veli"));
    // The date was not typed; the default set on opening is stored with the visitor's name.
    QCOMPARE(committed("SELECT TARIH FROM ZIYARETCI WHERE SIRA = 1").toDate(), kToday);
  }

  void visitorEkleCopiesTheChosenFlat_data() {
    // The SIRA of the flat to pick, with 0 for leaving the picker without a choice.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("first");
    QTest::newRow("flat 2") << 2 << "12" << "Ayşe";
    QTest::newRow("no choice") << 0 << "" << "";
  }
  void visitorEkleCopiesTheChosenFlat() {
    QFETCH(int, chosen);
    QFETCH(QString, door);
    QFETCH(QString, first);
    addFlat(1, 11, "Mehmet", "Kaya");
    addFlat(2, 12, "Ayşe", "Demir");
    Tfrmziyaret s;
    s.show();
    // Prepared ahead of the click, since the picker opens while the click is being handled.
    pickFlatNext(*script_, chosen);
    QTest::mouseClick(s.addButton(), Qt::LeftButton);
    QCOMPARE(s.table().text("DAIRENO"), door);
    QCOMPARE(s.table().text("AD"), first);
    QCOMPARE(s.dairenoEdit()->text(), door);
    // DNO takes the key of the flat, 2, and not its door number, 12. Without a choice 0 is
    // expected, and toInt() gives that for a null as well.
    QCOMPARE(s.table().value("DNO").toInt(), chosen);
    if (chosen) QCOMPARE(s.table().text("SOYAD"), QStringLiteral("Demir"));
  }

  void fixtureNewRowDefaultsAndSave() {
    Tfrmdem s;
    s.show();
    QCOMPARE(s.table().state(), State::Insert);  // an empty register starts on a new row
    QCOMPARE(s.table().value("SIRAKODU").toInt(), 1);
    QCOMPARE(s.table().value("ALISTARIHI").toDate(), kToday);
    QCOMPARE(s.table().text("ISLEMAD"), QStringLiteral("Demirbaş İşlemi"));
    QTest::keyClicks(s.adiEdit(), "Cim makinesi");
    // Typed the Turkish way, with a dot between thousands and a comma before the decimals, so it
    // must be read as 1250.5.
    QTest::keyClicks(s.tutariEdit(), "1.250,50");
    s.toolbar()->action(RC::Save)->trigger();
    QVERIFY(script_->messages.isEmpty());  // saved without a message
    QCOMPARE(committed("SELECT ADI FROM DEMIRBAS WHERE SIRAKODU = 1").toString(), QStringLiteral("Cim makinesi"));
    QCOMPARE(committed("SELECT TUTARI FROM DEMIRBAS WHERE SIRAKODU = 1").toDouble(), 1250.5);
    // "Kaydet" on a browsed row posts it unchanged, without a message.
    s.toolbar()->action(RC::Save)->trigger();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(committedCount("DEMIRBAS"), 1);
  }

  void fixtureFlatDropDownCopiesTheFlat() {
    addFlat(1, 11, "Mehmet", "Kaya");
    addFlat(2, 12, "Ayşe", "Demir");
    // A stored row makes the screen open in Browse, so the later change to Edit is due to picking
    // the flat.
    exec("INSERT INTO DEMIRBAS (SIRAKODU, ADI) VALUES (1, 'Masa')");
    fx_->module->Tr1.commitRetaining();
    Tfrmdem s;
    s.show();
    QCOMPARE(s.table().state(), State::Browse);
    s.showFlats();
    QVERIFY(s.flatDropDown()->isVisible());
    QCOMPARE(s.flatGrid()->model()->rowCount(), 2);
    ui::DbGrid* grid = s.flatGrid();
    // The second row, which is flat 2. visualRect() is in viewport coordinates, so the mouse
    // events go to the viewport and not to the grid itself.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(!s.flatDropDown()->isVisible());
    QCOMPARE(s.table().state(), State::Edit);
    // The flat is copied into three columns: its key 2 into ISNO, its door into ISCARIKODU, and
    // first and last name joined by a space into ISUNVANI.
    QCOMPARE(s.table().value("ISNO").toInt(), 2);
    QCOMPARE(s.iscarikoduEdit()->text(), QStringLiteral("12"));
    QCOMPARE(s.isunvaniEdit()->text(), QStringLiteral("Ayşe Demir"));
    s.toolbar()->action(RC::Save)->trigger();
    // The name is held in the fixture's own row, so it has to be stored there by the save.
    QCOMPARE(committed("SELECT ISUNVANI FROM DEMIRBAS WHERE SIRAKODU = 1").toString(), QStringLiteral("Ayşe Demir"));
  }

  void decisionNewRowAndSave() {
    // Both fields are set before the screen is made; a new decision copies them into ISLEMAD and
    // ISLEMTIPI.
    dm->MovementDirection = kBook;
    dm->BookEntryType = "Çek";
    Tfrmkarar s;
    s.show();
    QCOMPARE(s.toolbar()->action(RC::New)->text(), QStringLiteral("Yeni Karar"));
    QCOMPARE(s.toolbar()->action(RC::Save)->text(), QStringLiteral("Kararı Kaydet"));
    QCOMPARE(s.toolbar()->action(RC::Delete)->text(), QStringLiteral("Karar Sil"));
    QCOMPARE(s.table().state(), State::Insert);  // an empty book starts on a new decision
    QCOMPARE(s.table().value("SIRAKOD").toInt(), 1);
    QCOMPARE(s.table().text("ISLEMAD"), kBook);
    QCOMPARE(s.table().text("ISLEMTIPI"), QStringLiteral("Çek"));
    QCOMPARE(s.table().value("TARIH").toDate(), kToday);
    // The decision number typed here ends up in ACIKLAMA, while the row's own counter is SIRAKOD.
    QTest::keyClicks(s.kararNoEdit(), "K-7");
    s.tur1Box()->setCurrentIndex(1);
    // Setting the index from code does not emit this signal, so the screen would otherwise miss
    // the choice.
    emit s.tur1Box()->activated(1);  // as a choice in the list does
    s.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Karar Defteri Bilgileri Kayıt Edildi"));
    // The book is part of the condition because SIRAKOD repeats from book to book.
    QCOMPARE(committed("SELECT ACIKLAMA FROM ISLEM WHERE ISLEMAD = ? AND SIRAKOD = 1", {kBook}).toString(),
             QStringLiteral("K-7"));
    QCOMPARE(committed("SELECT TUR1 FROM ISLEM WHERE SIRAKOD = 1").toString(),
             QStringLiteral("Aylık Yönetim Kurulu Toplantısı"));
  }

  // Two books number independently, and the screen shows and deletes only
  // the rows of its own book, also where the numbers repeat.
  void decisionsAreNumberedPerBook() {
    // The other book already uses the numbers 1 and 2, the same two that the first book is about
    // to take.
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (1, ?, 'other 1')", {kOtherBook});
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (2, ?, 'other 2')", {kOtherBook});
    fx_->module->Tr1.commitRetaining();
    dm->MovementDirection = kBook;
    {
      Tfrmkarar s;
      s.show();
      QCOMPARE(s.table().value("SIRAKOD").toInt(), 1);  // the book is empty, whatever the other holds
      // The decision is saved without any typing, so that "Yeni" on the next line finds a stored
      // row and counts on to 2.
      s.toolbar()->action(RC::Save)->trigger();
      s.toolbar()->action(RC::New)->trigger();
      QCOMPARE(s.table().value("SIRAKOD").toInt(), 2);
      s.toolbar()->action(RC::Save)->trigger();
      QCOMPARE(s.table().rowCount(), 2);
      script_->answer(ui::Answer::Yes);
      s.toolbar()->action(RC::Delete)->trigger();  // decision 2 of this book
    }
    // Number 2 existed in both books. One row must be left, and the next check says whose it is; a
    // delete by number alone would leave none.
    QCOMPARE(committedCount("ISLEM", "SIRAKOD = 2"), 1);
    QCOMPARE(committed("SELECT ISLEMAD FROM ISLEM WHERE SIRAKOD = 2").toString(), kOtherBook);
    // The first screen is gone by now, so the change of book concerns just the screen made next.
    dm->MovementDirection = kOtherBook;
    Tfrmkarar other;
    other.show();
    QCOMPARE(other.table().rowCount(), 2);
    QCOMPARE(other.table().text("ACIKLAMA"), QStringLiteral("other 2"));  // shown on its last row
    other.toolbar()->action(RC::New)->trigger();
    // Deleting in the first book has not touched this one: its largest number is still 2.
    QCOMPARE(other.table().value("SIRAKOD").toInt(), 3);
  }

  // Laws library: "Üst Grup Ekle", then "Alt Grup Ekle" twice down the tree.
  void lawCodesNest() {
    Tfrmzimmet s;
    s.show();
    QCOMPARE(s.tree()->headerItem()->text(0), QStringLiteral("Kanun-Tüzük-Yönetmelik"));
    s.childAction()->trigger();  // no entry to hang a child on: nothing happens
    QVERIFY(s.table().isEmpty());
    // One press of "Üst Grup Ekle" or, with child set, "Alt Grup Ekle", and what the new entry
    // must then hold.
    struct Step {
      bool child;
      int sirano;
      const char* tanimno;
      const char* kod;
      const char* tanim;
    };
    // A top entry carries its own number as parent and as code: 1, "1", "1". A child takes the
    // number of the focused entry as parent and adds its own number to that entry's code, so entry
    // 2 gets "1.2" and entry 3 under it "1.2.3".
    const Step steps[] = {{false, 1, "1", "1", "Kanun"}, {true, 2, "1", "1.2", "Tuzuk"}, {true, 3, "2", "1.2.3", "Madde"}};
    // The steps depend on their order: each save leaves the saved entry focused, and the next
    // child is hung under that one.
    for (const Step& st : steps) {
      (st.child ? s.childAction() : s.topAction())->trigger();
      QCOMPARE(s.table().value("SIRANO").toInt(), st.sirano);
      QCOMPARE(s.table().text("TANIMNO"), QString(st.tanimno));
      QCOMPARE(s.kodEdit()->text(), QString(st.kod));
      QTest::keyClicks(s.tanimEdit(), st.tanim);
      s.saveAction()->trigger();
      QCOMPARE(committed("SELECT KOD FROM TANIMLAR WHERE SIRANO = ?", {st.sirano}).toString(), QString(st.kod));
      QCOMPARE(s.tree()->currentItem(), s.itemOf(st.sirano));  // the saved entry is the focused one
    }
    // The tree nests them, fully expanded.
    QTreeWidgetItem* madde = s.itemOf(3);
    // madde is tested first, so a missing entry fails the check before its parent is read.
    QVERIFY(madde && madde->parent() == s.itemOf(2) && s.itemOf(2)->parent() == s.itemOf(1));
    // Entry 1 names itself as parent, and that must be read as being at the top and not as hanging
    // under itself.
    QVERIFY(s.itemOf(1)->parent() == nullptr);
    QVERIFY(s.itemOf(2)->isExpanded());
    QCOMPARE(madde->text(0), QStringLiteral("Madde"));
  }

  void lawChildCode_data() {
    // The code of the parent. Without a usable one, "0" or empty, the child's code is its number
    // alone; otherwise the number follows after a dot, so "3.7" gives "3.7.12".
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("code");
    QTest::newRow("nested") << "3.7" << "3.7.12";
    QTest::newRow("parent code 0") << "0" << "12";
    QTest::newRow("parent without code") << "" << "12";
  }
  void lawChildCode() {
    QFETCH(QString, parent);
    QFETCH(QString, code);
    exec("INSERT INTO TANIMLAR (SIRANO, TANIMNO, TANIM, KOD) VALUES (7, '7', 'Ust', ?)", {parent});
    // Holds the largest number in the table, so the child becomes 12. Counted from its parent 7 it
    // would be 8.
    exec("INSERT INTO TANIMLAR (SIRANO, TANIMNO, TANIM, KOD) VALUES (11, '11', 'Diger', '11')");
    fx_->module->Tr1.commitRetaining();
    Tfrmzimmet s;
    s.show();
    // Moving the focus in the tree also moves the table to that entry, which is where the child
    // takes its parent from.
    s.tree()->setCurrentItem(s.itemOf(7));
    s.childAction()->trigger();
    QCOMPARE(s.table().value("SIRANO").toInt(), 12);
    QCOMPARE(s.table().text("TANIMNO"), QStringLiteral("7"));
    QCOMPARE(s.table().text("KOD"), code);
  }

  // "Sil" deletes the focused entry at once, without a question, and only
  // it: the entries under it keep their parent number and show at the top
  // of the tree; the delete is durable. A new entry is dropped by "Sil".
  void lawDeleteTakesTheEntryOnly() {
    // 1 ─ 2 ─ 3, 2 ─ 7, 1 ─ 4; 5 a separate top entry; 6 under 5.
    const QList<QVariantList> rows = {{1, "1", "1"}, {2, "1", "1.2"}, {3, "2", "1.2.3"}, {4, "1", "1.4"},
                                      {5, "5", "5"}, {6, "5", "5.6"},  {7, "2", "1.2.7"}};
    // The values are number, parent number and code; the text is the same for all, as the test
    // tells entries apart by number.
    for (const QVariantList& r : rows)
      exec("INSERT INTO TANIMLAR (SIRANO, TANIMNO, KOD, TANIM) VALUES (?, ?, ?, 'x')", r);
    fx_->module->Tr1.commitRetaining();
    Tfrmzimmet s;
    s.show();
    s.tree()->setCurrentItem(s.itemOf(2));
    // The table has followed the tree to entry 2, the row that the delete works on.
    QCOMPARE(s.table().value("SIRANO").toInt(), 2);
    s.deleteAction()->trigger();
    QVERIFY(script_->messages.isEmpty());  // no question
    QStringList stored;
    // Collects the numbers still stored, so a failure shows which entries are gone and not just
    // how many.
    for (int k = 1; k <= 7; ++k)
      if (committedCount("TANIMLAR", QString("SIRANO = %1").arg(k)) == 1) stored << QString::number(k);
    QCOMPARE(stored.join(','), QStringLiteral("1,3,4,5,6,7"));
    QCOMPARE(committedCount("TANIMLAR", "SIRANO IN (3, 7) AND TANIMNO = '2'"), 2);  // parent number kept
    QCOMPARE(s.table().rowCount(), 6);
    QVERIFY(!s.itemOf(2));
    for (int orphan : {3, 7}) {
      QVERIFY(s.itemOf(orphan));
      // Their parent number is still 2, but no entry 2 exists, so they must be placed at the top
      // and not be left out of the tree.
      QVERIFY2(!s.itemOf(orphan)->parent(), qPrintable(QString::number(orphan)));
    }
    // Branches beside the deleted entry stay as they were.
    QVERIFY(s.itemOf(4) && s.itemOf(4)->parent() == s.itemOf(1));
    QVERIFY(s.itemOf(6) && s.itemOf(6)->parent() == s.itemOf(5));
    // Shown again, the orphans are still at the top.
    Tfrmzimmet again;
    again.show();
    QVERIFY(again.itemOf(3) && !again.itemOf(3)->parent());
    // A new entry never stored is only dropped.
    s.topAction()->trigger();
    // Six entries are left and the new one makes seven. Dropping it must not change the six that
    // are stored.
    QCOMPARE(s.table().rowCount(), 7);
    s.deleteAction()->trigger();
    QCOMPARE(s.table().rowCount(), 6);
    QCOMPARE(committedCount("TANIMLAR"), 6);
  }

  // A new entry that still holds only its number, parent and code is not
  // stored when it is left: a second new entry, another entry, closing.
  void lawUntouchedNewEntryIsNotStored() {
    exec("INSERT INTO TANIMLAR (SIRANO, TANIMNO, KOD, TANIM) VALUES (1, '1', '1', 'Kanun')");
    fx_->module->Tr1.commitRetaining();
    {
      Tfrmzimmet s;
      s.show();
      s.topAction()->trigger();
      // The second press drops the first new entry, which leaves Kanun and one new row. Number 2
      // is free again and is given out once more.
      s.topAction()->trigger();
      QCOMPARE(s.table().rowCount(), 2);
      QCOMPARE(s.table().value("SIRANO").toInt(), 2);
      // Leaves the new entry by moving to a stored one, the second way out.
      s.tree()->setCurrentItem(s.itemOf(1));
      s.childAction()->trigger();
      // Passes through a state with no focused entry before going back to entry 1, and the new
      // child must not survive that either.
      s.tree()->setCurrentItem(nullptr);
      s.tree()->setCurrentItem(s.itemOf(1));
      QCOMPARE(s.table().rowCount(), 1);
      // Opens one more new entry, so that the closing on the next line has something to drop.
      s.topAction()->trigger();
      s.close();
    }
    // Commits whatever is still pending. A row that was posted but not yet committed would
    // otherwise escape the count below.
    fx_->module->Tr1.commitRetaining();
    QCOMPARE(committedCount("TANIMLAR"), 1);
  }

  void lawTextIsStoredAsRichText() {
    Tfrmzimmet s;
    s.show();
    s.topAction()->trigger();
    QTest::keyClicks(s.tanimEdit(), "Kat Mulkiyeti");
    s.aciklamaMemo()->setFocus();
    QTest::keyClicks(s.aciklamaMemo(), "Madde 1");
    s.saveAction()->trigger();
    const QString stored = committed("SELECT ACIKLAMA FROM TANIMLAR WHERE SIRANO = 1").toString();
    // Either opening is accepted, as an HTML document may start with its doctype or with the html
    // tag.
    QVERIFY2(stored.contains("<html") || stored.contains("<!DOCTYPE"), qPrintable(stored));
    // The typed words must stay together in the markup and not be split by tags.
    QVERIFY(stored.contains("Madde 1"));
  }

  // The printouts, read from the page model.
  void printouts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");  // rows that must appear, in this order
    QTest::addColumn<QStringList>("absent");    // texts that must not print
    // The visitors are listed by date and not by key: visitor 2 came on 16.05. and stands before
    // visitor 1 of 17.05. Times print without seconds, and the last row gives the print date and
    // the number of visits.
    QTest::newRow("visitor list") << "visitors"
                                  << QStringList{"Kuzey Sitesi", "ZİYARETÇİ LİSTESİ",
                                                 "16.05.2024 | 18:05 | 12 | Ayşe Demir | Veli | kargo",
                                                 "17.05.2024 | 09:30 | 11 | Mehmet Kaya | Ali",
                                                 "Tarih : 17.05.2024 | 2 Adet İşlem"}
                                  << QStringList{};
    // The amount stored as 1250.5 prints as 1.250,50. The second fixture has nothing but its name,
    // and its empty columns must not keep it off the list.
    QTest::newRow("fixture list") << "fixtures"
                                  << QStringList{"DEMİRBAŞ LİSTESİ",
                                                 "1 | Masa | Mobilya | Can | 1.250,50 | S-1 | B-9 | 2 | 17.05.2024 | "
                                                 "Ayşe Demir | 12",
                                                 "2 | Sandalye", "Toplam Kayıt Sayısı : | 2"}
                                  << QStringList{};
    // Both books hold a decision 2, so K-other would appear if the number alone were looked up.
    // The text is stored as HTML and must print as plain words, without tags.
    QTest::newRow("decision") << "decision"
                              << QStringList{"TOPLANTI KARAR DEFTERİ", "Karar Sıra No. | 2", "No. | K-2",
                                             "Başkanın adı ve soyadı | Hasan Başkan", "KARARIN METNİ",
                                             "Aidat artırıldı"}
                              << QStringList{"K-other", "<html>"};
  }
  void printouts() {
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // Has to match BLGLKODU of the site row inserted next, which supplies the site name and the
    // chairman's name.
    fx_->module->SiteCode = "1";
    exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI) VALUES (1, 'Kuzey Sitesi', 'Hasan Başkan')");
    exec("INSERT INTO ZIYARETCI (SIRA, TARIH, SAAT, DAIRENO, AD, SOYAD, ZIYARETEDEN) "
         "VALUES (1, '2024-05-17', '09:30:15', '11', 'Mehmet', 'Kaya', 'Ali')");
    exec("INSERT INTO ZIYARETCI (SIRA, TARIH, SAAT, DAIRENO, AD, SOYAD, ZIYARETEDEN, ACIKLAMA) "
         "VALUES (2, '2024-05-16', '18:05:00', '12', 'Ayşe', 'Demir', 'Veli', 'kargo')");
    exec("INSERT INTO DEMIRBAS (SIRAKODU, ADI, CINSI, ZIMMETLI, TUTARI, SERINO, BELGENO, ADEDI, ALISTARIHI, "
         "ISUNVANI, ISCARIKODU) VALUES (1, 'Masa', 'Mobilya', 'Can', 1250.5, 'S-1', 'B-9', 2, '2024-05-17', "
         "'Ayşe Demir', '12')");
    exec("INSERT INTO DEMIRBAS (SIRAKODU, ADI) VALUES (2, 'Sandalye')");
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA, KONU) VALUES (2, ?, 'K-2', ?)",
         {kBook, "<html><body><p>Aidat artırıldı</p></body></html>"});
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (2, ?, 'K-other')", {kOtherBook});
    fx_->module->Tr1.commitRetaining();  // the site row is read through the master's connection
    report::Document doc;
    if (kind == "visitors") {
      report::ReportData d = visitorlist::data(*fx_->module);
      // Fixes the print date; left to the real clock, the date in the last row would change with
      // the day of the run.
      d.setPrintDate(kToday);
      doc = report::render(visitorlist::definition(), d);
    } else if (kind == "fixtures") {
      doc = report::render(fixturelist::definition(), fixturelist::data(*fx_->module));
    } else {
      // Takes the book as well as the number, since 2 alone names two decisions here.
      doc = report::render(decisionprint::definition(), decisionprint::data(*fx_->module, kBook, 2));
    }
    // Only the first page is read below, so everything has to fit on it.
    QCOMPARE(doc.pageCount(), 1);
    const QStringList rows = report::rowTexts(doc.pages[0]);
    // Returns an empty text when all the expected rows are found in their order; otherwise the
    // text becomes the failure message.
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (const QString& a : absent) QVERIFY2(!rows.join('\n').contains(a), qPrintable(a));
  }
};

// Supplies main with a QApplication for the widgets. The include after it brings in the moc output
// that a Q_OBJECT class defined in a source file needs.
QTEST_MAIN(TestSideRegisters)
#include "test_side_registers.moc"
