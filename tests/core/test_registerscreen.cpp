// The record-screen family driven offscreen through its toolbar: keys,
// leaving a new row untouched or unfinished, "Kaydet" in each variant, "Sil" answered both ways, closing
// on an unsaved row, defaults and filters, Enter as Tab, a database error in
// a box. Durability is read through a second connection, which sees only
// what Tr1 has committed.

#include <QApplication>
#include <QFormLayout>
#include <QtTest>

#include "core/registerscreen.h"
#include "core/untgruptanim.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "dm_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

// A member taking the choices Tfrmgruptanim does not: the decision-book
// table, rows of one book, keys counted per book, defaults, a required
// field and a saved message.
class TestMember : public RegisterScreen {
  Q_OBJECT
 public:
  static Choices bookChoices() {
    Choices c;
    c.table = "ISLEM";
    c.key = "SIRAKOD";
    c.filterColumn = "ISLEMAD";
    c.filterValue = [] { return QVariant(dm->MovementDirection); };
    c.keyWithinFilter = true;
    c.newVariant = NewVariant::Committing;
    c.keyFirst = true;
    c.saveVariant = SaveVariant::Confirming;
    c.commitBeforeSave = true;
    c.savedMessage = "Karar Defteri Bilgileri Kayıt Edildi";
    c.deleteVariant = DeleteVariant::Confirmed;
    c.showPosition = ShowPosition::First;
    c.newWhenEmpty = true;
    c.enterAsTab = true;
    return c;
  }

  explicit TestMember(const Choices& c = bookChoices()) : RegisterScreen(c) {
    auto* form = new QFormLayout(body());
    // Created in their tab order.
    number = new ui::DbEdit(body());
    date = new ui::DbDateEdit(body());
    place = new ui::DbEdit(body());
    form->addRow("Karar No", number);
    form->addRow("Tarih", date);
    form->addRow("Nereye Gönderildi", place);
    number->bind(table(), "ACIKLAMA");
    date->bind(table(), "TARIH");
    place->bind(table(), "KURUMAD");
    grid = new ui::DbGrid(table(), body());
    grid->addColumn("SIRAKOD", "Sıra");
    grid->addColumn("ACIKLAMA", "Karar No");
    grid->setFocusPolicy(Qt::NoFocus);  // Enter goes round the editors only
    form->addRow(grid);
  }

  ui::DbEdit* number;
  ui::DbEdit* place;
  ui::DbDateEdit* date;
  ui::DbGrid* grid;
  QVariant keyWhenDefaultsSet;

 protected:
  void setDefaults(db::Dataset& t) override {
    keyWhenDefaultsSet = t.value("SIRAKOD");
    t.setValue("TARIH", ui::today());
    t.setValue("ISLEMTIPI", dm->BookEntryType);
  }
  QString requiredFieldsMessage() override {
    return table().text("ACIKLAMA").isEmpty() ? QString("Lütfen Karar No Alanını Boş Geçmeyiniz!") : QString();
  }
};

}  // namespace

class TestRegisterScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  QVariant committed(const QString& sql) { return fx_->committed(sql); }
  int committedCount(const QString& table, const QString& where = "1 = 1") { return fx_->committedCount(table, where); }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
  }
  void cleanup() { fx_.reset(); }

  void blocksOnAnEmptyTable() {
    Tfrmgruptanim screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Blok Tanım"));
    QCOMPARE(screen.toolbar()->action(RC::New)->text(), QStringLiteral("Yeni"));
    // The block register shows the empty table as it is...
    QCOMPARE(screen.table().state(), State::Browse);
    QVERIFY(screen.table().isEmpty());
    // ... and "Yeni" starts at key 1.
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.siraEdit()->text(), QStringLiteral("1"));
    QTest::keyClicks(screen.grupadEdit(), "A Blok");
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(script_->messages.isEmpty());  // the simple save says nothing
    QCOMPARE(committed("SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = 1").toString(), QStringLiteral("A Blok"));
  }

  void keysFollowTheLargestKey() {
    for (int k : {1, 41, 42}) exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (?, ?)", {k, QString("B%1").arg(k)});
    exec("DELETE FROM GRUPTANIM WHERE SIRA = 42");
    Tfrmgruptanim screen;
    screen.show();
    QCOMPARE(screen.grupadEdit()->text(), QStringLiteral("B41"));  // on the last row
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().value("SIRA").toInt(), 42);
    // Deleting the last row and pressing "Yeni" takes its key again.
    screen.toolbar()->action(RC::Save)->trigger();
    script_->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount("GRUPTANIM", "SIRA = 42"), 0);
    screen.toolbar()->action(RC::Last)->trigger();
    script_->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().value("SIRA").toInt(), 2);
  }

  // Leaving a new row. One holding only what "Yeni" put in (key, defaults,
  // the book) is dropped by whatever leaves it, and nothing reaches the
  // table. One the user changed goes through the save check first: without
  // its required field it stays where it is with the member's message and
  // nothing is stored; completed, the same move posts it, durable at once.
  void leavingANewRow_data() {
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("typed");
    for (const char* leave : {"new", "first", "grid", "exit"})
      for (bool typed : {false, true})
        if (!(typed && QString(leave) == "exit"))  // closing drops either
          QTest::addRow("%s, %s", leave, typed ? "changed" : "untouched") << QString(leave) << typed;
  }
  void leavingANewRow() {
    QFETCH(QString, leave);
    QFETCH(bool, typed);
    dm->MovementDirection = "Toplantı Karar Defteri";
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (1, 'Toplantı Karar Defteri', 'K-1')");
    dm->Tr1.commitRetaining();
    TestMember screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.table().value("SIRAKOD").toInt(), 2);
    if (typed) QTest::keyClicks(screen.place, "Valilik");  // the decision number is still empty
    auto leaveRow = [&] {
      if (leave == "new") screen.toolbar()->action(RC::New)->trigger();
      if (leave == "first") screen.toolbar()->action(RC::First)->trigger();
      if (leave == "grid") screen.grid->setCurrentIndex(screen.grid->gridModel()->index(0, 0));
      if (leave == "exit") screen.toolbar()->action(RC::Exit)->trigger();
      QCoreApplication::processEvents();
    };
    leaveRow();
    dm->Tr1.commitRetaining();
    QCOMPARE(committedCount("ISLEM"), 1);
    if (!typed) {
      QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('|')));
      if (leave == "new") {  // the second new row takes the same key again
        QCOMPARE(screen.table().state(), State::Insert);
        QCOMPARE(screen.table().rowCount(), 2);
        QCOMPARE(screen.table().value("SIRAKOD").toInt(), 2);
      } else if (leave != "exit") {
        QCOMPARE(screen.table().state(), State::Browse);
        QCOMPARE(screen.table().rowCount(), 1);
        QCOMPARE(screen.table().text("ACIKLAMA"), QStringLiteral("K-1"));
      }
      return;
    }
    QCOMPARE(script_->messageTexts(), QStringList{"Lütfen Karar No Alanını Boş Geçmeyiniz!"});
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.table().rowCount(), 2);
    QCOMPARE(screen.table().value("SIRAKOD").toInt(), 2);
    QCOMPARE(screen.place->text(), QStringLiteral("Valilik"));
    QVERIFY(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM ISLEM").toInt() == 1);
    QTest::keyClicks(screen.number, "2024/2");
    leaveRow();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(committed("SELECT KURUMAD FROM ISLEM WHERE SIRAKOD = 2").toString(), QStringLiteral("Valilik"));
  }

  void saveOnABrowsedRow_data() {
    QTest::addColumn<bool>("confirming");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("committedRows");
    // The simple save does nothing at all, not even a commit; the
    // confirming one posts the row unchanged, which commits it.
    QTest::newRow("simple") << false << QStringList() << 0;
    QTest::newRow("confirming") << true << QStringList{"Karar Defteri Bilgileri Kayıt Edildi"} << 1;
  }
  void saveOnABrowsedRow() {
    QFETCH(bool, confirming);
    QFETCH(QStringList, messages);
    QFETCH(int, committedRows);
    dm->MovementDirection = "Toplantı Karar Defteri";
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (5, 'Toplantı Karar Defteri', 'K-5')");
    exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (5, 'K-5')");
    std::unique_ptr<RegisterScreen> screen;
    if (confirming)
      screen = std::make_unique<TestMember>();
    else
      screen = std::make_unique<Tfrmgruptanim>();
    screen->show();
    QCOMPARE(screen->table().state(), State::Browse);
    screen->toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messageTexts(), messages);
    if (confirming) {
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Information);
      QCOMPARE(script_->messages[0].buttons, ui::Buttons::Yes);
    }
    QCOMPARE(screen->table().state(), State::Browse);
    QCOMPARE(screen->table().rowCount(), 1);
    QCOMPARE(screen->table().text(screen->choices().key), QStringLiteral("5"));
    QCOMPARE(screen->table().text(confirming ? "ACIKLAMA" : "GRUPAD"), QStringLiteral("K-5"));
    QCOMPARE(committedCount(screen->choices().table), committedRows);
  }

  void deleteAnsweredNoChangesNothing() {
    exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A Blok')");
    dm->Tr1.commitRetaining();
    Tfrmgruptanim screen;
    screen.show();
    QTest::keyClicks(screen.aciklamaEdit(), "yarim");
    QCOMPARE(screen.table().state(), State::Edit);
    script_->answer(ui::Answer::No);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"));
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(screen.table().state(), State::Edit);
    QCOMPARE(screen.aciklamaEdit()->text(), QStringLiteral("yarim"));
    QCOMPARE(screen.table().rowCount(), 1);
    screen.toolbar()->action(RC::Exit)->trigger();  // the edit is dropped with the screen
    QVERIFY(screen.isHidden());
    dm->Tr1.commitRetaining();
    QCOMPARE(committedCount("GRUPTANIM", "SIRA = 1 AND GRUPAD = 'A Blok' AND ACIKLAMA IS NULL"), 1);
  }

  void closingOnAnUnsavedNewRowStoresNothing() {
    Tfrmgruptanim screen;
    screen.show();
    screen.toolbar()->action(RC::New)->trigger();
    QTest::keyClicks(screen.grupadEdit(), "C Blok");
    screen.toolbar()->action(RC::Exit)->trigger();
    dm->Tr1.commitRetaining();
    QCOMPARE(committedCount("GRUPTANIM"), 0);
    QVERIFY(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM GRUPTANIM").toInt() == 0);
  }

  void memberStartsOnANewRowOfItsBook() {
    dm->MovementDirection = "Toplantı Karar Defteri";
    dm->BookEntryType = "12";
    exec("INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (9, 'Başka Defter')");
    TestMember screen;
    screen.show();
    // Empty after the filter: a new row at once, numbered within the book.
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.table().value("SIRAKOD").toInt(), 1);
    QCOMPARE(screen.keyWhenDefaultsSet.toInt(), 1);  // this member sets the key first
    QCOMPARE(screen.table().text("ISLEMAD"), QStringLiteral("Toplantı Karar Defteri"));
    QCOMPARE(screen.date->lineEdit()->text(), QStringLiteral("17.05.2024"));
    QCOMPARE(screen.table().text("ISLEMTIPI"), QStringLiteral("12"));
    QCOMPARE(screen.table().rowCount(), 1);  // the other book's row is not shown

    // The required field first.
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{"Lütfen Karar No Alanını Boş Geçmeyiniz!"});
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(committedCount("ISLEM", "ISLEMAD = 'Toplantı Karar Defteri'"), 0);
    QTest::keyClicks(screen.number, "2024/1");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messageTexts().last(), QStringLiteral("Karar Defteri Bilgileri Kayıt Edildi"));
    QCOMPARE(committed("SELECT ACIKLAMA FROM ISLEM WHERE ISLEMAD = 'Toplantı Karar Defteri' AND SIRAKOD = 1")
                 .toString(),
             QStringLiteral("2024/1"));
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(screen.table().value("SIRAKOD").toInt(), 2);  // the other book's 9 does not count
  }

  void defaultsBeforeTheKeyWhereTheMemberIsSilent() {
    auto c = TestMember::bookChoices();
    c.keyFirst = false;
    TestMember screen(c);
    screen.show();
    QCOMPARE(screen.table().state(), State::Insert);
    QVERIFY(screen.keyWhenDefaultsSet.isNull());
    QCOMPARE(screen.table().value("SIRAKOD").toInt(), 1);
  }

  void committingNewCommitsWorkDoneBefore_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("visible");
    QTest::newRow("simple new") << int(RegisterScreen::NewVariant::Simple) << 0;
    QTest::newRow("committing new") << int(RegisterScreen::NewVariant::Committing) << 1;
  }
  void committingNewCommitsWorkDoneBefore() {
    QFETCH(int, variant);
    QFETCH(int, visible);
    auto c = TestMember::bookChoices();
    c.newVariant = RegisterScreen::NewVariant(variant);
    c.newWhenEmpty = false;
    TestMember screen(c);
    screen.show();
    exec("INSERT INTO GRUPTANIM (SIRA) VALUES (77)");  // a change of Tr1 not yet committed
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(committedCount("GRUPTANIM", "SIRA = 77"), visible);
  }

  void enterMovesTheFocus() {
    TestMember screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.number->setFocus();
    QTest::keyClicks(screen.number, "7");
    QTest::keyClick(screen.number, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.date->lineEdit());
    QTest::keyClick(screen.date->lineEdit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.place);
    QTest::keyClick(screen.place, Qt::Key_Return);  // round again, past the toolbar
    QCOMPARE(QApplication::focusWidget(), screen.number);
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.table().text("ACIKLAMA"), QStringLiteral("7"));
  }

  void databaseErrorIsShownAndTheRowStays() {
    dm->MovementDirection = "Toplantı Karar Defteri";
    TestMember screen;
    screen.show();
    QTest::keyClicks(screen.number, "1");
    screen.table().setValue("TARIH", "31.31.2024");  // no date the engine accepts
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(!script_->messages[0].text.isEmpty());
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(committedCount("ISLEM"), 0);
  }

  void badInputStopsSaveAndMoves() {
    dm->MovementDirection = "Toplantı Karar Defteri";
    TestMember screen;
    screen.show();
    QTest::keyClicks(screen.number, "1");
    screen.date->lineEdit()->selectAll();
    QTest::keyClicks(screen.date->lineEdit(), "32.05.2024");
    screen.toolbar()->action(RC::Save)->trigger();
    screen.toolbar()->action(RC::New)->trigger();
    QCOMPARE(script_->messages.size(), 2);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(script_->messages[1].text, script_->messages[0].text);
    QCOMPARE(screen.table().rowCount(), 1);
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.table().value("TARIH").toDate(), QDate(2024, 5, 17));
  }
};

QTEST_MAIN(TestRegisterScreen)
#include "test_registerscreen.moc"
