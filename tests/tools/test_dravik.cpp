// Dravik, the SQL window program, on throw-away install folders and files:
// the password question before any window, the path field that every
// command reopens, typed COMMIT/ROLLBACK carried out on its own
// transaction, and its list of fourteen columns. What is committed is read
// through a second connection, as another program would see it.

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QtTest>

#include "core/settings.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_services.h"
#include "testsupport.h"
#include "tools/dravik.h"

namespace {

// The marker columns of the list, as table.column, in its order.
const QStringList kMarkers = {
    "DURUM.BIRIM",          "TAHAKKUK.ACIKLAMA",    "KART.KIRACIMESLEK", "KART.KIRACIPLAKA1",  "KART.KIRACIPLAKA2",
    "KART.ARACPLAKASI",     "KART.ARACPLAKASI2",    "KART.KIRACICEPTEL", "KART.KIRACIISTEL",   "KART.KIRACIEVTEL",
    "KART.KIRACIEMAIL",     "KART.KIRACIADSOYAD",   "KART.KIRACITCKIMLIK", "TEMPALACAK.MAKBUZNO",
};

// A file with the four marker tables holding every marker column except
// those lacking (a column named in lowercase is created as a quoted
// lowercase name), and a table T for typed statements.
QStringList fileDdl(const QStringList& lacking, const QStringList& lowercase = {}) {
  QMap<QString, QStringList> columns;
  for (const char* table : {"DURUM", "TAHAKKUK", "KART", "TEMPALACAK"}) columns[QString::fromLatin1(table)] << "SIRA INTEGER";
  for (const QString& marker : kMarkers) {
    if (lacking.contains(marker)) continue;
    const QString table = marker.section('.', 0, 0);
    const QString column = marker.section('.', 1);
    columns[table] << (lowercase.contains(marker) ? QStringLiteral("\"%1\" VARCHAR(10)").arg(column.toLower())
                                                  : column + QStringLiteral(" VARCHAR(10)"));
  }
  QStringList ddl;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it)
    ddl << QStringLiteral("CREATE TABLE %1 (%2)").arg(it.key(), it.value().join(", "));
  ddl << "CREATE TABLE T (ID INTEGER, AD VARCHAR(20))";
  return ddl;
}

QString listMessage(const QString& marker) {
  for (const DravikColumn& c : dravikColumns())
    if (c.table + '.' + c.column == marker) return c.message;
  return {};
}

}  // namespace

class TestDravik : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::TempFolder> folder_;
  std::unique_ptr<ui::ScriptedUiServices> script_;
  Settings settings_;

  QString master() const { return folder_->path("MENDRIX.GDB"); }

  // The window as the program opens it, the right password typed.
  std::unique_ptr<Tfrmsql> open() {
    script_->answerInput(settings_.adminPassword);
    auto window = openDravik(settings_);
    script_->messages.clear();
    return window;
  }
  void run(Tfrmsql& w, const QString& sql) {
    w.sqlText()->setPlainText(sql);
    w.runAction()->trigger();
  }
  // The first column of the first row, read through a connection of its own.
  static QVariant committed(const QString& file, const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(testsupport::localParams(file));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql, params);
    t.commit();
    return v;
  }
  static QList<int> committedIds(const QString& file) {
    db::Connection other;
    other.open(testsupport::localParams(file));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t, "SELECT ID FROM T ORDER BY ID");
    q.execute();
    QList<int> ids;
    while (q.next()) ids << q.value(0).toInt();
    q.close();
    t.commit();
    return ids;
  }
  static bool hasColumn(const QString& file, const QString& table, const QString& column) {
    return committed(file,
                     "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
                     {table, column})
               .toInt() == 1;
  }
  static bool hasTable(const QString& file, const QString& table) {
    return committed(file, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {table}).toInt() == 1;
  }
  QStringList shown(ui::MessageKind kind) const {
    QStringList texts;
    for (const ui::ShownMessage& m : script_->messages)
      if (m.kind == kind) texts << m.text;
    return texts;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<testsupport::TempFolder>();
    settings_ = Settings::load(folder_->path());
    script_ = std::make_unique<ui::ScriptedUiServices>();
  }
  void cleanup() {
    script_.reset();
    folder_.reset();
  }

  void passwordComesFirst_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("warnings");
    const QStringList wrong = {"Veritabanı yönetici parolası hatalı."};
    QTest::newRow("right") << true << "masterkey" << true << QStringList();
    QTest::newRow("wrong") << true << "masterke" << false << wrong;
    QTest::newRow("other case") << true << "MASTERKEY" << false << wrong;
    QTest::newRow("empty") << true << "" << false << wrong;
    QTest::newRow("cancelled") << false << "" << false << QStringList();
  }
  void passwordComesFirst() {
    QFETCH(bool, typed);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    QFETCH(QStringList, warnings);
    testsupport::createDatabase(master(), fileDdl({}));
    script_->answerInput(typed ? std::optional<QString>(password) : std::nullopt);
    auto window = openDravik(settings_);
    QCOMPARE(script_->inputsHidden, QList<bool>{true});
    QCOMPARE(bool(window), opens);
    QCOMPARE(script_->messageTexts(), warnings);
    if (!window) return;
    QCOMPARE(window->windowTitle(), QStringLiteral("SQL Ekranı"));
    QVERIFY(window->pathEdit());
    QCOMPARE(window->pathEdit()->text(), QStringLiteral("C:\\Quendravole\\MENDRIX.GDB"));
    // The stored form names the master file of the install folder.
    QVERIFY(window->connection().isOpen());
    QCOMPARE(window->connection().databaseName(), master());
    QVERIFY(window->transaction().isActive());
    QCOMPARE(window->connection().params().charset, QStringLiteral("WIN1254"));
  }

  void startFileMissingStillOpensTheWindow() {
    script_->answerInput(settings_.adminPassword);
    auto window = openDravik(settings_);
    QVERIFY(window);
    QCOMPARE(shown(ui::MessageKind::Error).size(), 1);
    QVERIFY(!window->connection().isOpen());
    QVERIFY(!QFileInfo::exists(master()));
    // Another path typed then works.
    const QString other = folder_->path("BASKA.GDB");
    testsupport::createDatabase(other, fileDdl({}));
    window->pathEdit()->setText(other);
    run(*window, "INSERT INTO T (ID) VALUES (1)");
    QCOMPARE(committedIds(other), QList<int>{1});
    QCOMPARE(script_->messages.size(), 1);
  }

  // An uncommitted insert in tr1 when a statement that would end the
  // transaction is typed; then another insert and "Commit". The screen on a
  // connection someone else holds carries the form out on that
  // transaction; Dravik first reconnects, which commits what tr1 held, so
  // nothing is left for a rollback to drop. Either way the transaction goes
  // on working and the window goes without a crash.
  void typedTransactionStatements_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<int>>("inPlace");  // rows seen, screen on a given connection
    QTest::addColumn<bool>("told");           // SET TRANSACTION says nothing was needed
    const QList<int> both = {1, 2};
    const QList<int> second = {2};
    QTest::newRow("COMMIT") << "COMMIT" << both << false;
    QTest::newRow("COMMIT WORK") << "COMMIT WORK" << both << false;
    QTest::newRow("COMMIT RETAIN") << "COMMIT RETAIN" << both << false;
    QTest::newRow("ROLLBACK") << "ROLLBACK" << second << false;
    QTest::newRow("ROLLBACK RETAIN") << "ROLLBACK RETAIN" << second << false;
    QTest::newRow("SET TRANSACTION") << "SET TRANSACTION" << both << true;
  }
  void typedTransactionStatements() {
    QFETCH(QString, sql);
    QFETCH(QList<int>, inPlace);
    QFETCH(bool, told);
    testsupport::createDatabase(master(), fileDdl({}));
    const QString other = folder_->path("YERINDE.GDB");
    testsupport::createDatabase(other, fileDdl({}));

    auto check = [&](Tfrmsql& w, const QString& file, const QList<int>& expected) {
      db::Query::exec(w.connection(), w.transaction(), "INSERT INTO T (ID) VALUES (1)");
      run(w, sql);
      run(w, "INSERT INTO T (ID) VALUES (2)");
      w.commitAction()->trigger();
      QCOMPARE(committedIds(file), expected);
      QCOMPARE(shown(ui::MessageKind::Error), QStringList());
      QCOMPARE(shown(ui::MessageKind::Information).size(), told ? 1 : 0);
      QVERIFY(w.transaction().isActive());
      // Work left in the transaction is committed when the window goes.
      db::Query::exec(w.connection(), w.transaction(), "INSERT INTO T (ID) VALUES (3)");
      script_->messages.clear();
    };
    {
      db::Connection connection;
      connection.open(testsupport::localParams(other));
      db::Transaction transaction({&connection});
      transaction.start();
      {
        Tfrmsql inPlaceScreen(connection, transaction, Tfrmsql::Choices{});
        QVERIFY(!inPlaceScreen.pathEdit());
        check(inPlaceScreen, other, inPlace);
      }
    }
    QCOMPARE(committedIds(other), inPlace + QList<int>{3});
    {
      auto window = open();
      QVERIFY(window);
      check(*window, master(), {1, 2});
      window->closeAction()->trigger();
      QVERIFY(!window->isVisible());
    }
    QCOMPARE(committedIds(master()), (QList<int>{1, 2, 3}));
  }

  void thePathFieldIsReadAtEveryCommand() {
    const QString a = folder_->path("A.GDB");
    const QString b = folder_->path("B.GDB");
    testsupport::createDatabase(a, fileDdl({}));
    testsupport::createDatabase(b, fileDdl({}));
    testsupport::createDatabase(master(), fileDdl({}));
    auto window = open();
    window->pathEdit()->setText(a);
    run(*window, "CREATE TABLE YENI_A (X INTEGER)");
    window->pathEdit()->setText(b);
    run(*window, "CREATE TABLE YENI_B (X INTEGER)");
    QCOMPARE(script_->messageTexts(), QStringList());
    QVERIFY(hasTable(a, "YENI_A"));
    QVERIFY(!hasTable(a, "YENI_B"));
    QVERIFY(hasTable(b, "YENI_B"));
    QVERIFY(!hasTable(b, "YENI_A"));
    QVERIFY(!hasTable(master(), "YENI_A") && !hasTable(master(), "YENI_B"));

    // A path that cannot be opened: its message, the statement not run.
    const QString missing = folder_->path("YOK.GDB");
    window->pathEdit()->setText(missing);
    run(*window, "CREATE TABLE YENI_C (X INTEGER)");
    QCOMPARE(shown(ui::MessageKind::Error).size(), 1);
    QVERIFY(!QFileInfo::exists(missing));
    // The next good path works.
    window->pathEdit()->setText(a);
    run(*window, "CREATE TABLE YENI_C (X INTEGER)");
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY(hasTable(a, "YENI_C"));
    // A stored C:\Quendravole\... form names a file of the install folder.
    window->pathEdit()->setText("c:\\quendravole\\mendrix.gdb");
    run(*window, "INSERT INTO T (ID) VALUES (4)");
    QCOMPARE(committedIds(master()), QList<int>{4});
    QCOMPARE(script_->messages.size(), 1);
  }

  void typedSelectShowsNothing() {
    testsupport::createDatabase(master(), fileDdl({}) << "INSERT INTO T (ID, AD) VALUES (1, 'bir')");
    auto window = open();
    window->show();
    run(*window, "SELECT * FROM T");
    QCOMPARE(script_->messageTexts(), QStringList());
    QVERIFY(window->findChildren<QAbstractItemView*>().isEmpty());
    QCOMPARE(window->sqlText()->toPlainText(), QStringLiteral("SELECT * FROM T"));
    // A failing statement: the database's message, nothing else.
    run(*window, "SELEC * FROM T");
    QCOMPARE(shown(ui::MessageKind::Error).size(), 1);
    QVERIFY(shown(ui::MessageKind::Error)[0].contains("SELEC"));
  }

  void enterMovesOnAndTabIsTyped() {
    testsupport::createDatabase(master(), fileDdl({}));
    auto window = open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->sqlText()->setFocus();
    QTest::keyClicks(window->sqlText(), "A");
    QTest::keyClick(window->sqlText(), Qt::Key_Tab);
    QTest::keyClicks(window->sqlText(), "B");
    QTest::keyClick(window->sqlText(), Qt::Key_Return);
    QCOMPARE(window->sqlText()->toPlainText(), QStringLiteral("A\tB"));
    QVERIFY(!window->sqlText()->hasFocus());
  }

  void newColumns_data() {
    QTest::addColumn<QStringList>("lacking");
    QTest::addColumn<QStringList>("lowercase");
    QTest::addColumn<QStringList>("added");  // in the order the messages come
    QTest::newRow("all fourteen there") << QStringList() << QStringList() << QStringList();
    QTest::newRow("only the tenant's mail") << QStringList{"KART.KIRACIEMAIL"} << QStringList()
                                            << QStringList{"KART.KIRACIEMAIL"};
    QTest::newRow("three, in the list's order")
        << QStringList{"TEMPALACAK.MAKBUZNO", "DURUM.BIRIM", "KART.ARACPLAKASI"} << QStringList()
        << QStringList{"DURUM.BIRIM", "KART.ARACPLAKASI", "TEMPALACAK.MAKBUZNO"};
    QTest::newRow("a name in another case counts")
        << QStringList() << QStringList{"KART.KIRACIEMAIL", "DURUM.BIRIM"} << QStringList();
    QTest::newRow("none there") << kMarkers << QStringList() << kMarkers;
  }
  void newColumns() {
    QFETCH(QStringList, lacking);
    QFETCH(QStringList, lowercase);
    QFETCH(QStringList, added);
    testsupport::createDatabase(master(), fileDdl(lacking, lowercase));
    auto window = open();
    window->upgradeAction()->trigger();
    QStringList expected;
    for (const QString& marker : added) expected << listMessage(marker);
    QCOMPARE(script_->messageTexts(), expected);
    for (const ui::ShownMessage& m : script_->messages) QCOMPARE(m.kind, ui::MessageKind::Information);
    for (const QString& marker : added)
      QVERIFY2(hasColumn(master(), marker.section('.', 0, 0), marker.section('.', 1)), qPrintable(marker));
    // A second run has nothing to do.
    script_->messages.clear();
    window->upgradeAction()->trigger();
    QCOMPARE(script_->messageTexts(), QStringList());
  }

  void newColumnsHaveTheirWidthsAndCollation_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("width");
    QTest::newRow("tenant's mail") << "KART.KIRACIEMAIL" << 40;
    QTest::newRow("plate 1") << "KART.ARACPLAKASI" << 40;
    QTest::newRow("tenant's mobile") << "KART.KIRACICEPTEL" << 30;
    QTest::newRow("description") << "TAHAKKUK.ACIKLAMA" << 110;
    QTest::newRow("identity number") << "KART.KIRACITCKIMLIK" << 20;
    QTest::newRow("receipt number") << "TEMPALACAK.MAKBUZNO" << 40;
  }
  void newColumnsHaveTheirWidthsAndCollation() {
    QFETCH(QString, marker);
    QFETCH(int, width);
    testsupport::createDatabase(master(), fileDdl({marker}));
    auto window = open();
    window->upgradeAction()->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{listMessage(marker)});
    const QString sql =
        "SELECT TRIM(F.RDB$FIELD_TYPE) || ':' || F.RDB$CHARACTER_LENGTH || ':' || TRIM(S.RDB$CHARACTER_SET_NAME) || ':' "
        "|| TRIM(C.RDB$COLLATION_NAME) "
        "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "JOIN RDB$CHARACTER_SETS S ON S.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "AND C.RDB$COLLATION_ID = R.RDB$COLLATION_ID "
        "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?";
    // 37 is VARCHAR.
    QCOMPARE(committed(master(), sql, {marker.section('.', 0, 0), marker.section('.', 1)}).toString(),
             QStringLiteral("37:%1:WIN1254:PXW_TURK").arg(width));
  }

  // A DDL trigger of the file refuses the receipt number column: the
  // columns before it were added and told, the refusal is shown and the run
  // stops; what ran is not rolled back and "Commit" makes it durable.
  void aRefusedStatementStopsTheList() {
    testsupport::createDatabase(master(),
                                fileDdl({"DURUM.BIRIM", "KART.KIRACIEMAIL", "TEMPALACAK.MAKBUZNO"})
                                    << "CREATE EXCEPTION MAKBUZ_YASAK 'makbuz alani eklenemez'"
                                    << "CREATE TRIGGER NO_MAKBUZ BEFORE ALTER TABLE AS BEGIN "
                                       "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'TEMPALACAK') "
                                       "THEN EXCEPTION MAKBUZ_YASAK; END");
    auto window = open();
    window->upgradeAction()->trigger();
    QCOMPARE(shown(ui::MessageKind::Information),
             (QStringList{listMessage("DURUM.BIRIM"), listMessage("KART.KIRACIEMAIL")}));
    const QStringList errors = shown(ui::MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("makbuz alani eklenemez"), qPrintable(errors[0]));
    QCOMPARE(script_->messages.last().kind, ui::MessageKind::Error);  // nothing after the refusal
    QVERIFY(!hasColumn(master(), "TEMPALACAK", "MAKBUZNO"));
    QVERIFY(!hasColumn(master(), "DURUM", "BIRIM"));  // not yet committed
    window->commitAction()->trigger();
    QVERIFY(hasColumn(master(), "DURUM", "BIRIM"));
    QVERIFY(hasColumn(master(), "KART", "KIRACIEMAIL"));
    QVERIFY(!hasColumn(master(), "TEMPALACAK", "MAKBUZNO"));
    QCOMPARE(shown(ui::MessageKind::Error).size(), 1);
  }

  // The list's texts as the users know them: statement 14 begins with a
  // blank, every statement ends with one, the widths are this program's.
  void theListAsData() {
    const QList<DravikColumn>& list = dravikColumns();
    QCOMPARE(list.size(), 14);
    QStringList markers;
    for (const DravikColumn& c : list) {
      markers << c.table + '.' + c.column;
      QVERIFY(c.statement.endsWith("COLLATE PXW_TURK "));
      QVERIFY(c.statement.contains(QStringLiteral("ALTER TABLE %1 ADD %2 VARCHAR(").arg(c.table, c.column)));
      QVERIFY(c.message.endsWith(" adlı Yeni Alanı Eklenecektir."));
    }
    QCOMPARE(markers, kMarkers);
    QVERIFY(list[13].statement.startsWith(" ALTER"));
    QVERIFY(!list[12].statement.startsWith(" "));
    QCOMPARE(list[13].message, QStringLiteral("Daire Kayıta MAKBUZNO tel adlı Yeni Alanı Eklenecektir."));
    QCOMPARE(list[10].message, QStringLiteral("Daire Kayıta kiracı E MAİL adlı Yeni Alanı Eklenecektir."));
    QCOMPARE(list[0].message, QStringLiteral("Birim adlı Yeni Alanı Eklenecektir."));
  }
};

QTEST_MAIN(TestDravik)
#include "test_dravik.moc"
