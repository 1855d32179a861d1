// Lentor, the web site's registry editor, on a throw-away registry file
// (FIRMALAR with WIN1254 columns, and with CHARACTER SET NONE): the keys
// "Yeni" takes, that a new row is stored only when saved, that a save and a
// delete are committed at once, that Turkish texts come back whole through
// its connection without a client character set, and that it opens nothing
// before the password and creates nothing when the registry is missing.
// What is committed is read through a second connection.

#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include "core/settings.h"
#include "platform/db/query.h"
#include "platform/ui/editors.h"
#include "platform/ui/recordtoolbar.h"
#include "platform/ui/scripted_services.h"
#include "testsupport.h"
#include "tools/webbag.h"

using ui::RecordCommand;

namespace {

// The one charset goes on all five text columns, because arg() replaces every %1: "NONE" gives
// FIRMANO VARCHAR(40) CHARACTER SET NONE. SIRA is a FLOAT, so the tests also check that keys are
// shown as whole numbers.
QStringList registryDdl(const QString& charset) {
  const QString cs = QStringLiteral(" CHARACTER SET ") + charset;
  return {QStringLiteral("CREATE TABLE FIRMALAR (SIRA FLOAT, FIRMANO VARCHAR(40)%1, FIRMAADI VARCHAR(120)%1, "
                         "YONETICIADI VARCHAR(100)%1, TELEFONU VARCHAR(20)%1, PATH VARCHAR(120)%1)")
              .arg(cs)};
}

// 37 characters, 13 of them outside ASCII. WIN1254 holds each in one byte, while UTF-8 would need
// 50 bytes, so the stored length tells the two encodings apart.
const QString kTurkish = QStringLiteral("Şeker Apartmanı Çağrı Öztürk ğüşiöç İ");

}  // namespace

// Qt Test calls init before and cleanup after each data row, so no row sees the registry, settings
// or messages of another. A test makes its registry first, then opens the window, presses toolbar
// commands and compares the window with what committed() reads from the file.
class TestLentor : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::TempFolder> folder_;
  // Holds the answers queued for the boxes and records the boxes shown. It is new for each row, so
  // message counts start at zero.
  std::unique_ptr<ui::ScriptedUiServices> script_;
  Settings settings_;

  QString registry() const { return folder_->path("TAVLORA.GDB"); }

  // Rows are inserted in the order of the list, which is the order the window is expected to show
  // them in. Key 3 becomes SIRA 3, FIRMANO '3', FIRMAADI 'Site 3'; the other columns stay null.
  void makeRegistry(const QString& charset, const QList<int>& keys = {}) {
    QStringList ddl = registryDdl(charset);
    for (int k : keys)
      ddl << QStringLiteral("INSERT INTO FIRMALAR (SIRA, FIRMANO, FIRMAADI) VALUES (%1, '%1', 'Site %1')").arg(k);
    testsupport::createDatabase(registry(), ddl);
  }
  std::unique_ptr<TForm1> open() {
    // The answer has to be queued before openLentor, which asks for the password during the call.
    // A null window is passed on to the caller, not shown.
    script_->answerInput(settings_.adminPassword);
    auto window = openLentor(settings_);
    if (window) window->show();
    return window;
  }
  // What a second connection reads, with the given client character set.
  QVariant committed(const QString& sql, const QString& charset = QStringLiteral("WIN1254")) {
    db::ConnectParams p = testsupport::localParams(registry());
    p.charset = charset;
    db::Connection other;
    other.open(p);
    // A transaction of another connection sees committed rows only, so a row the window still
    // holds unsaved is not read here.
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql);
    t.commit();
    return v;
  }
  // The default condition is true for every row, which keeps the WHERE clause valid when the whole
  // table is counted.
  int committedRows(const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM FIRMALAR WHERE ") + where).toInt();
  }
  // As typed: the selection replaced, the editor told of an edit.
  static void type(QLineEdit* editor, const QString& text) {
    // insert() replaces the selected text and reports an edit through textEdited, which setText()
    // does not do.
    editor->selectAll();
    editor->insert(text);
  }
  static void press(TForm1& w, RecordCommand c) { w.toolbar()->action(c)->trigger(); }

 private slots:
  void init() {
    folder_ = std::make_unique<testsupport::TempFolder>();
    // The settings are read from the new, empty folder, so the folder must exist first.
    settings_ = Settings::load(folder_->path());
    script_ = std::make_unique<ui::ScriptedUiServices>();
  }
  void cleanup() {
    script_.reset();
    folder_.reset();
  }

  void theWindow() {
    // Keys 3 and 1 are out of order on purpose: a window that sorted by SIRA would start at 1 and
    // fail below.
    makeRegistry("WIN1254", {3, 1});
    auto w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("WEB BAGLANTI"));
    QStringList captions;
    for (RecordCommand c : {RecordCommand::First, RecordCommand::Prior, RecordCommand::Next, RecordCommand::Last,
                            RecordCommand::New, RecordCommand::Save, RecordCommand::Delete, RecordCommand::Exit})
      captions << w->toolbar()->action(c)->text();
    QCOMPARE(captions, (QStringList{"İlk", "Önce", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Çıkış"}));
    auto* tabs = w->findChild<QTabWidget*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Site Bilgileri"));
    QStringList labels;
    for (QLabel* l : tabs->findChildren<QLabel*>()) labels << l->text();
    QCOMPARE(labels, (QStringList{"Sıra", "Ünvanı", "Yönetici Adı Soyadı", "Telefonu", "PATH"}));
    QVERIFY(w->siraEdit()->isReadOnly());
    QStringList bound;
    for (ui::DbEdit* e : w->findChildren<ui::DbEdit*>()) bound << e->field();
    // FIRMANO is a column of the table, but no editor may be bound to it.
    QVERIFY(!bound.contains("FIRMANO"));
    // Rows in table order, from the first.
    QCOMPARE(w->siraEdit()->text(), QStringLiteral("3"));
    QCOMPARE(w->firmaadiEdit()->text(), QStringLiteral("Site 3"));
    press(*w, RecordCommand::Next);
    QCOMPARE(w->siraEdit()->text(), QStringLiteral("1"));
    press(*w, RecordCommand::First);
    QCOMPARE(w->siraEdit()->text(), QStringLiteral("3"));
    press(*w, RecordCommand::Last);
    QCOMPARE(w->siraEdit()->text(), QStringLiteral("1"));
    QCOMPARE(script_->messageTexts(), QStringList());
  }

  void editorsTakeNoMoreThanTheirColumns_data() {
    QTest::addColumn<QString>("charset");
    QTest::newRow("WIN1254") << "WIN1254";
    QTest::newRow("NONE") << "NONE";
  }
  void editorsTakeNoMoreThanTheirColumns() {
    QFETCH(QString, charset);
    makeRegistry(charset, {1});
    auto w = open();
    // The limits are the declared column widths in characters, and must be the same for both
    // character sets.
    QCOMPARE(w->firmaadiEdit()->maxLength(), 120);
    QCOMPARE(w->yoneticiadiEdit()->maxLength(), 100);
    QCOMPARE(w->telefonuEdit()->maxLength(), 20);
    QCOMPARE(w->pathEdit()->maxLength(), 120);
  }

  void newTakesTheLargestKeyPlusOne_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QList<int>() << 1;
    // The gap at 3 is not filled: the largest key is 5, so the new one is 6.
    QTest::newRow("1, 2, 5") << QList<int>{1, 2, 5} << 6;
    // The last row holds 3, so taking the last key plus one would give 4 instead of 8.
    QTest::newRow("not in order") << QList<int>{7, 3} << 8;
  }
  void newTakesTheLargestKeyPlusOne() {
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    makeRegistry("WIN1254", keys);
    {
      // The window lives in this block, so the count after it also covers anything stored while
      // the window is destroyed.
      auto w = open();
      press(*w, RecordCommand::New);
      QCOMPARE(w->siraEdit()->text(), QString::number(expected));  // a whole number
      QCOMPARE(w->table().value("SIRA").toDouble(), double(expected));
      QCOMPARE(committedRows(), int(keys.size()));  // waits for "Kaydet"
      // "Yeni" and "Çıkış": nothing stored.
      press(*w, RecordCommand::Exit);
      QVERIFY(!w->isVisible());
    }
    QCOMPARE(committedRows(), int(keys.size()));
    QCOMPARE(script_->messageTexts(), QStringList());
  }

  void newRowSavedIsCommitted() {
    makeRegistry("WIN1254", {1, 2, 5});
    auto w = open();
    press(*w, RecordCommand::New);
    type(w->firmaadiEdit(), "Gül Sitesi");
    type(w->pathEdit(), "C:\\web\\App_Data\\gul");
    press(*w, RecordCommand::Save);
    QCOMPARE(script_->messageTexts(), QStringList());
    QCOMPARE(committed("SELECT FIRMAADI FROM FIRMALAR WHERE SIRA = 6").toString(), QStringLiteral("Gül Sitesi"));
    // The path is stored as typed.
    QCOMPARE(committed("SELECT PATH FROM FIRMALAR WHERE SIRA = 6").toString(), QStringLiteral("C:\\web\\App_Data\\gul"));
    // The next key is 7 only if the row just saved as 6 is counted in the largest key.
    press(*w, RecordCommand::New);
    QCOMPARE(w->siraEdit()->text(), QStringLiteral("7"));
  }

  void editedRowSavedIsCommitted() {
    makeRegistry("WIN1254", {1, 2});
    auto w = open();
    press(*w, RecordCommand::Next);
    type(w->telefonuEdit(), "02125550011");
    type(w->yoneticiadiEdit(), "Ayşe Yılmaz");
    press(*w, RecordCommand::Save);
    QCOMPARE(script_->messageTexts(), QStringList());
    // In SQL, joining with a null gives null, so this comparison fails if either of the two
    // columns was left unsaved.
    QCOMPARE(committed("SELECT TELEFONU || '/' || YONETICIADI FROM FIRMALAR WHERE SIRA = 2").toString(),
             QStringLiteral("02125550011/Ayşe Yılmaz"));
    // makeRegistry leaves TELEFONU null, so this shows that the edit did not reach the first row.
    QCOMPARE(committedRows("SIRA = 1 AND TELEFONU IS NULL"), 1);
    // "Kaydet" on a row only browsed saves it unchanged, still without a box.
    press(*w, RecordCommand::Save);
    QCOMPARE(script_->messageTexts(), QStringList());
    QCOMPARE(committedRows(), 2);
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("No") << false << QList<int>{1, 2, 5};
    QTest::newRow("Yes") << true << QList<int>{1, 5};
  }
  void deleteAsksFirst() {
    QFETCH(bool, yes);
    QFETCH(QList<int>, left);
    makeRegistry("WIN1254", {1, 2, 5});
    auto w = open();
    press(*w, RecordCommand::Next);
    // The answer is queued before the command, because the question is asked while the command
    // runs. The cursor stands on key 2, the second row.
    script_->answer(yes ? ui::Answer::Yes : ui::Answer::No);
    press(*w, RecordCommand::Delete);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"));
    QStringList where;
    for (int k : left) where << QString::number(k);
    // Two counts are needed to prove which rows are left. After "Yes" the table has 2 rows and 2
    // rows match SIRA IN (1,5), so key 2 is the one that went.
    QCOMPARE(committedRows(), int(left.size()));
    QCOMPARE(committedRows(QStringLiteral("SIRA IN (%1)").arg(where.join(','))), int(left.size()));
  }

  // Turkish texts through the connection without a client character set,
  // into WIN1254 columns and into columns without a character set: read back
  // alike by the editor itself, and by a WIN1254 connection.
  void turkishTextsRoundTrip_data() {
    QTest::addColumn<QString>("charset");
    QTest::newRow("WIN1254 columns") << "WIN1254";
    QTest::newRow("CHARACTER SET NONE") << "NONE";
  }
  void turkishTextsRoundTrip() {
    QFETCH(QString, charset);
    makeRegistry(charset);
    {
      // The writing window is gone before the text is read back, so what is compared comes from
      // the file and not from the window's own copy.
      auto w = open();
      press(*w, RecordCommand::New);
      type(w->firmaadiEdit(), kTurkish);
      press(*w, RecordCommand::Save);
      QCOMPARE(script_->messageTexts(), QStringList());
    }
    QCOMPARE(committed("SELECT FIRMAADI FROM FIRMALAR", "WIN1254").toString(), kTurkish);
    // One byte per character.
    QCOMPARE(committed("SELECT OCTET_LENGTH(FIRMAADI) FROM FIRMALAR", "NONE").toInt(), int(kTurkish.size()));
    // A second window reads the row afresh; open() queues the password for it again.
    auto again = open();
    QCOMPARE(again->firmaadiEdit()->text(), kTurkish);
  }

  void opensNothingBeforeThePassword_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong") << true << "sysdba";
    QTest::newRow("cancelled") << false << "";
  }
  void opensNothingBeforeThePassword() {
    QFETCH(bool, typed);
    QFETCH(QString, password);
    makeRegistry("WIN1254", {1});
    // nullopt stands for a cancelled question, which is not the same as an empty password typed:
    // cancelling must bring no message, a wrong password exactly one.
    script_->answerInput(typed ? std::optional<QString>(password) : std::nullopt);
    QVERIFY(!openLentor(settings_));
    // One entry, true: the password was asked once, with its characters hidden, and not asked
    // again after the wrong answer.
    QCOMPARE(script_->inputsHidden, QList<bool>{true});
    QCOMPARE(script_->messageTexts(),
             typed ? QStringList{"Veritabanı yönetici parolası hatalı."} : QStringList());
  }

  void aMissingRegistryCreatesNothing() {
    // The password is the right one, so the error below can only come from the registry that was
    // never made.
    script_->answerInput(settings_.adminPassword);
    QVERIFY(!openLentor(settings_));
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(!script_->messages[0].text.isEmpty());
    QVERIFY(!QFileInfo::exists(registry()));
    // The password is never part of a message.
    QVERIFY(!script_->messages[0].text.contains(settings_.adminPassword));
  }

  void theRegistrySetting_data() {
    QTest::addColumn<QString>("stored");  // lentor/registryPath; empty: not set
    QTest::addColumn<QString>("expected");  // under the install folder when relative
    QTest::newRow("not set") << "" << "TAVLORA.GDB";
    QTest::newRow("stored form") << "C:\\Quendravole\\Web\\App_Data\\TAVLORA.GDB" << "Web/App_Data/TAVLORA.GDB";
    QTest::newRow("other absolute path") << "/srv/web/App_Data/TAVLORA.GDB" << "/srv/web/App_Data/TAVLORA.GDB";
  }
  void theRegistrySetting() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    if (!stored.isEmpty()) {
      // QSettings writes its changes at the latest when it is destroyed, so this object must go
      // out of scope before registryPath reads the same file.
      QSettings file(settings_.filePath(), QSettings::IniFormat);
      file.setValue("lentor/registryPath", stored);
    }
    // An expected path starting with a slash is compared as it is; the others are put under this
    // row's folder.
    const QString want = expected.startsWith('/') ? expected : folder_->path(expected);
    QCOMPARE(registryPath(settings_), want);
    // The setting is in the file afterwards, and the file's other settings stay.
    QSettings file(settings_.filePath(), QSettings::IniFormat);
    QVERIFY(!file.value("lentor/registryPath").toString().isEmpty());
    // A fresh load must give the stagingId that init loaded, which shows that storing the registry
    // path left that setting as it was.
    QCOMPARE(Settings::load(folder_->path()).stagingId, settings_.stagingId);
    // With NONE the server converts no text for this connection, so turning Turkish letters into
    // bytes is left to the client side.
    QCOMPARE(registryParams(settings_).charset, QStringLiteral("NONE"));
    QCOMPARE(registryParams(settings_).dialect, 3);
  }
};

// The tests create widgets, so the main function made here has to set up a QApplication before
// they run.
QTEST_MAIN(TestLentor)
#include "test_lentor.moc"
