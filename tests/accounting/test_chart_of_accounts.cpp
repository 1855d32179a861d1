// The chart of accounts over a site working in its own file: the built-in
// chart loaded twice, the parent codes of its levels and exceptions, the
// codes of new main and sub accounts (after a load and on an empty table),
// a number another desktop took meanwhile, broken parents (self, orphan,
// cycles) shown once in both trees, "Sil" answered both ways, a load that
// fails half-way, the payment kinds' "Ekle" and the account definitions.

#include <QAction>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include "accounting/account_tree.h"
#include "accounting/chart_of_accounts_data.h"
#include "accounting/unthesapkodtanim.h"
#include "accounting/unthesaptanim.h"
#include "billing/untturtanim.h"
#include "core/site_selection.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"

using State = db::Dataset::State;

namespace {

// One row for addAccounts: the code goes to TANIMNO and the parent to KOD. A main account is
// written with its own code as parent, as in {"100", "100"}, and the trees show it at the top.
struct Account {
  const char* code;
  const char* parent;  // nullptr: no parent code
};
using Accounts = QList<Account>;

// Searches column 0, which holds the codes, at every depth. It returns all matches, so that a test
// can prove a code is shown once and not merely that it is there.
QList<QTreeWidgetItem*> itemsOf(QTreeWidget* tree, const QString& code) {
  return tree->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
}
// Gives null for a code that is missing and also for one shown twice, so a non-null result proves
// exactly one node. parentOf turns null into "", the same answer as for a top node, so check the
// item or the match count first where that difference matters.
QTreeWidgetItem* itemOf(QTreeWidget* tree, const QString& code) {
  const auto found = itemsOf(tree, code);
  return found.size() == 1 ? found.first() : nullptr;
}
// The code of the node the item hangs under; "" at the top.
QString parentOf(QTreeWidgetItem* item) { return item && item->parent() ? item->parent()->text(0) : QString(); }

}  // namespace

Q_DECLARE_METATYPE(Accounts)

class TestChartOfAccounts : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from the fixture, which owns it: set in initTestCase and valid until cleanupTestCase
  // resets fx_.
  ui::ScriptedUiServices* script_ = nullptr;

  // Tests that write rows through this call commit() afterwards, since committed() and chartRows()
  // read over another connection.
  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  // A retaining commit publishes the rows but keeps the transaction going, so screens that are
  // open can go on working in it.
  void commit() { dm->Tr1.commitRetaining(); }
  // What another desktop reads in the site's file.
  QVariant committed(const QString& sql, const QVariantList& params = {}) {
    // A second connection with its own transaction sees committed rows only. A value found here
    // was really stored by the screen under test and is not just pending in Tr1.
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql, params);
    t.commit();
    return v;
  }
  int chartRows() { return committed("SELECT COUNT(*) FROM HESAPKOD").toInt(); }
  // The counterpart of committed() for writing: the row is committed on its own connection, so it
  // is already in the file when the screen under test saves.
  void elsewhere(const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    db::Query::exec(other, t, sql, params);
    t.commit();
  }
  // Numbers the rows from 1 in list order, so the third account gets SIRANO 3 and the name "Hesap
  // 3". The count restarts with each call, so call it once per test, on the table that init() has
  // emptied. A null parent is stored as NULL, which is not the same as an empty code.
  void addAccounts(const Accounts& accounts) {
    int key = 0;
    for (const Account& a : accounts)
      exec("INSERT INTO HESAPKOD (SIRANO, TANIMNO, TANIM, KOD) VALUES (?, ?, ?, ?)",
           {++key, QString::fromUtf8(a.code), QStringLiteral("Hesap %1").arg(key),
            a.parent ? QVariant(QString::fromUtf8(a.parent)) : QVariant()});
    commit();
  }
  // The answer is queued before the click because the question is asked and answered inside
  // loadClick(). Each call leaves one question in script_->messages, which the message counts in
  // the tests rely on.
  void load(Tfrmhesapkodtanim& screen) {
    script_->answer(ui::Answer::Yes);
    screen.loadClick();
  }

 private slots:
  // Adds a site and selects it with the ODA value read back from its record. The last check
  // matters to all later tests: dm must now be connected to the site's own file, as the helpers
  // take the database name from there.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Çınar Sitesi"));
    const QString stored = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
  }
  // Qt runs this before every test function and again before every data row, so each starts on
  // empty tables. Clearing the messages makes messages[0] the first one of the current test.
  void init() {
    for (const char* t : {"HESAPKOD", "HESAPTANIM", "TURTANIM"}) exec(QStringLiteral("DELETE FROM %1").arg(t));
    commit();
    script_->messages.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void loadAsksAndReplacesTheChart() {
    addAccounts({{"900", "900"}});
    Tfrmhesapkodtanim screen;
    screen.show();
    // "No" comes first, while the table holds just account 900: the row count of 1 afterwards
    // shows that nothing is deleted before the question is answered.
    script_->answer(ui::Answer::No);
    screen.loadClick();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text,
             QStringLiteral("Diikkat Tüm Hesap Kodları Sıfırlanacaktır.\rDevam Etmek İsiyor musunuz ?"));
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(chartRows(), 1);

    load(screen);
    QCOMPARE(chartRows(), 299);
    load(screen);  // a second load replaces, never adds
    QCOMPARE(chartRows(), 299);
    // With 299 rows in all, 299 distinct numbers between 1 and 299 mean there is no gap and no
    // repeat. The next free number is therefore 300, which newGroupCodes expects.
    QCOMPARE(committed("SELECT COUNT(DISTINCT SIRANO) FROM HESAPKOD WHERE SIRANO BETWEEN 1 AND 299").toInt(), 299);
    QCOMPARE(committed("SELECT COUNT(*) FROM HESAPKOD WHERE TANIMNO = '900'").toInt(), 0);
    QCOMPARE(screen.table().rowCount(), 299);
    QCOMPARE(itemsOf(screen.tree(), "100.01.001").size(), 1);
    // One question answered "No" and two answered "Yes". A fourth message would be an error or a
    // notice that the load should not show.
    QCOMPARE(script_->messages.size(), 3);  // the questions only
  }

  // The usual rule is that an account's parent is its code without the last part: 100.01.001 goes
  // under 100.01, and that under 100. A main account names itself. The rows marked "as" are the
  // exceptions, where the chart stores another parent than the code suggests.
  void loadedParentCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("parentCode");  // stored KOD
    QTest::addColumn<QString>("under");       // the node it shows under; "" at the top
    QTest::addColumn<QString>("name");
    QTest::newRow("main") << "100" << "100" << "" << "KASA";
    QTest::newRow("middle") << "100.01" << "100" << "100" << "MERKEZ KASA";
    QTest::newRow("sub") << "100.01.001" << "100.01" << "100.01" << "Merkez Kasa";
    QTest::newRow("middle as main") << "159.01" << "159" << "159" << "VERİLEN SİPARİŞ AVANSLARI";
    // Skips a level: the parent is 159 and not 159.01, so 159.01 and 159.01.001 hang side by side
    // under 159.
    QTest::newRow("sub as main") << "159.01.001" << "159" << "159" << "Verilen Sipariş Avansları";
    // Names itself although its code has two parts, so it stands at the top like a main account.
    QTest::newRow("middle as sub 761") << "761.01" << "761.01" << ""
                                       << "PAZARLAMA SATIŞ VE DAĞITIM GİDERLERİ YANSITMA HESABI";
    QTest::newRow("middle as sub 771") << "771.01" << "771.01" << "" << "GENEL YÖNETİM GİDERLERİ YANSITMA HESABI";
    QTest::newRow("main without children") << "541" << "541" << "" << "STATÜ YEDEKLERİ";
    QTest::newRow("last") << "780.01.003" << "780.01" << "780.01" << "Kredi Kartı Komisyonları";
    QTest::newRow("neutral asset") << "255.01.001" << "255.01" << "255.01" << "Demirbaş";
    QTest::newRow("neutral partner") << "500.01.002" << "500.01" << "500.01" << "Ortak 2";
  }
  void loadedParentCodes() {
    QFETCH(QString, code);
    QFETCH(QString, parentCode);
    QFETCH(QString, under);
    QFETCH(QString, name);
    Tfrmhesapkodtanim screen;
    screen.show();
    load(screen);
    QCOMPARE(committed("SELECT KOD FROM HESAPKOD WHERE TANIMNO = ?", {code}).toString(), parentCode);
    QCOMPARE(committed("SELECT TANIM FROM HESAPKOD WHERE TANIMNO = ?", {code}).toString(), name);
    // Stored parent and shown parent are checked apart, because they differ for accounts that name
    // themselves: 100 has KOD "100" but hangs under nothing.
    QTreeWidgetItem* item = itemOf(screen.tree(), code);
    QVERIFY(item);
    QCOMPARE(parentOf(item), under);
  }

  // Checks the built-in list itself, without the database. The set drops duplicates, so its size
  // equals the list's only if every code is different.
  void chartOrderAndSize() {
    const auto& chart = accounts::builtInChart();
    QCOMPARE(int(chart.size()), 299);
    QCOMPARE(QString::fromUtf8(chart.front().code), QStringLiteral("100"));
    QCOMPARE(QString::fromUtf8(chart.back().code), QStringLiteral("780.01.003"));
    QSet<QString> codes;
    for (const auto& e : chart) codes.insert(QString::fromUtf8(e.code));
    QCOMPARE(codes.size(), 299);  // no code twice
  }

  // The new number is the next SIRANO, 1 on an empty table and 300 after a load. A main account
  // uses it as its code, and a sub account appends it to the selected node's code: 100.01 and 300
  // give 100.01.300. A main account normally is its own parent, so 1 gets KOD 1.
  void newGroupCodes_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("node");  // "" for "Üst Grup Ekle", else "Alt Grup Ekle" on it
    QTest::addColumn<int>("sirano");
    QTest::addColumn<QString>("tanimno");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("under");
    QTest::newRow("main on an empty table") << false << "" << 1 << "1" << "1" << "";
    // Account 300 exists: the new main account names its parent code too.
    QTest::newRow("main after a load") << true << "" << 300 << "300" << "300.300" << "";
    QTest::newRow("sub after a load") << true << "100.01" << 300 << "100.01.300" << "100.01" << "100.01";
  }
  void newGroupCodes() {
    QFETCH(bool, loaded);
    QFETCH(QString, node);
    QFETCH(int, sirano);
    QFETCH(QString, tanimno);
    QFETCH(QString, kod);
    QFETCH(QString, under);
    Tfrmhesapkodtanim screen;
    screen.show();
    if (loaded) load(screen);
    // Counted after the load, so it is 0 or 299, and the checks below hold for both cases.
    const int before = chartRows();
    if (node.isEmpty()) {
      screen.topGroupAction()->trigger();
    } else {
      // Selecting the node has to move the table to the same row, since the sub account's code is
      // built on it. The next line makes sure of that before the action runs.
      screen.tree()->setCurrentItem(itemOf(screen.tree(), node));
      QCOMPARE(screen.table().text("TANIMNO"), node);
      screen.subGroupAction()->trigger();
    }
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.siraNoEdit()->text(), QString::number(sirano));
    QCOMPARE(screen.tanimNoEdit()->text(), tanimno);
    QCOMPARE(screen.kodEdit()->text(), kod);
    QCOMPARE(chartRows(), before);  // stored by "Kaydet" only
    // Only the name is typed. Number, code and parent code must be saved as the screen proposed
    // them.
    QTest::keyClicks(screen.tanimEdit(), "Yeni Hesap");
    screen.saveAction()->trigger();
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(chartRows(), before + 1);
    QCOMPARE(committed("SELECT TANIMNO FROM HESAPKOD WHERE SIRANO = ? AND TANIM = 'Yeni Hesap'", {sirano}).toString(),
             tanimno);
    QCOMPARE(committed("SELECT KOD FROM HESAPKOD WHERE SIRANO = ?", {sirano}).toString(), kod);
    // Lets pending events run before the tree is read, so the check sees it after the save has
    // been worked through.
    QCoreApplication::processEvents();
    // Looks in column 1, the name, because the code is no unique key here: after a load, the new
    // main account 300 shares its code with the chart's own 300.
    const auto shown = screen.tree()->findItems("Yeni Hesap", Qt::MatchExactly | Qt::MatchRecursive, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(parentOf(shown.first()), under);
    QCOMPARE(script_->messages.size(), loaded ? 1 : 0);  // the load's question only
  }

  // Opens a new record, types nothing and leaves. The table must still hold its single row, so an
  // unedited insert is given up and not stored.
  void untouchedNewGroupIsDropped() {
    addAccounts({{"100", "100"}});
    Tfrmhesapkodtanim screen;
    screen.show();
    screen.topGroupAction()->trigger();
    QCOMPARE(screen.table().state(), State::Insert);
    screen.exitAction()->trigger();
    QCOMPARE(chartRows(), 1);
  }

  void numberTakenMeanwhileIsCountedAgain() {
    addAccounts({{"1", "1"}});
    Tfrmhesapkodtanim screen;
    screen.show();
    screen.topGroupAction()->trigger();
    QCOMPARE(screen.tanimNoEdit()->text(), QStringLiteral("2"));
    // Must come after the new record is opened: the screen has already proposed 2 when that number
    // is taken. Saving has to count again, which gives 3 for both SIRANO and TANIMNO, and the
    // parent code has to follow.
    elsewhere("INSERT INTO HESAPKOD (SIRANO, TANIMNO, TANIM, KOD) VALUES (2, '2', 'Öteki', '2')");
    QTest::keyClicks(screen.tanimEdit(), "Benim");
    screen.saveAction()->trigger();
    QCOMPARE(committed("SELECT COUNT(*) FROM HESAPKOD WHERE SIRANO = 2").toInt(), 1);
    QCOMPARE(committed("SELECT SIRANO FROM HESAPKOD WHERE TANIM = 'Benim'").toInt(), 3);
    QCOMPARE(committed("SELECT TANIMNO FROM HESAPKOD WHERE TANIM = 'Benim'").toString(), QStringLiteral("3"));
    // Account 3 is new, so it is its own parent code.
    QCOMPARE(committed("SELECT KOD FROM HESAPKOD WHERE TANIM = 'Benim'").toString(), QStringLiteral("3"));
  }

  // A row whose parent is missing, or whose parents lead back to itself, is shown at the top so
  // that it is not lost. Rows 40 and 41 name each other and both stand at the top. Row 40.01 only
  // hangs on a member of the cycle and keeps its normal place under 40.
  void brokenParentsShowOnce_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("under");
    QTest::newRow("own code") << "10" << "";
    QTest::newRow("child of a self-parent") << "10.01" << "10";
    QTest::newRow("no parent code") << "20" << "";
    QTest::newRow("orphan") << "30.01" << "";
    QTest::newRow("two-row cycle, first") << "40" << "";
    QTest::newRow("two-row cycle, second") << "41" << "";
    QTest::newRow("under a cycle") << "40.01" << "40";
    QTest::newRow("three-row cycle") << "52" << "";
    QTest::newRow("under a three-row cycle") << "52.01" << "52";
  }
  void brokenParentsShowOnce() {
    QFETCH(QString, code);
    QFETCH(QString, under);
    // The longer cycle runs 50 to 52 to 51 and back to 50. With 99 absent, 30.01 is the orphan.
    addAccounts({{"10", "10"},
                 {"10.01", "10"},
                 {"20", nullptr},
                 {"30.01", "99"},
                 {"40", "41"},
                 {"41", "40"},
                 {"40.01", "40"},
                 {"50", "52"},
                 {"51", "50"},
                 {"52", "51"},
                 {"52.01", "52"}});
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD) VALUES (1, '1')");
    commit();
    Tfrmhesapkodtanim chart;
    chart.show();
    Tfrmturtanim kinds;
    kinds.show();
    // The chart screen and the payment kinds each show a tree of the same accounts, and both must
    // treat broken parents alike.
    for (QTreeWidget* tree : {chart.tree(), kinds.accountTree()}) {
      QCOMPARE(itemsOf(tree, code).size(), 1);
      QCOMPARE(parentOf(itemOf(tree, code)), under);
      int all = 0;
      // The iterator visits nodes at every depth. As 11 rows were added, a lost row lowers the
      // total and a row shown twice raises it, including rows 50 and 51, which no data row names.
      for (QTreeWidgetItemIterator it(tree); *it; ++it) ++all;
      QCOMPARE(all, 11);  // every row once
    }
  }

  // Deletes the middle one of three levels. Only that row may go: 100.01.001 stays with KOD
  // 100.01, which now names no account, so it moves to the top like any orphan.
  void deleteAsksAndLeavesTheChildren() {
    addAccounts({{"100", "100"}, {"100.01", "100"}, {"100.01.001", "100.01"}});
    Tfrmhesapkodtanim screen;
    screen.show();
    screen.tree()->setCurrentItem(itemOf(screen.tree(), "100.01"));
    script_->answer(ui::Answer::No);
    screen.deleteAction()->trigger();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, RegisterScreen::deleteQuestion());
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(chartRows(), 3);
    // After "No" the table must still stand on 100.01, because the second delete relies on it
    // without selecting the node again.
    QCOMPARE(screen.table().text("TANIMNO"), QStringLiteral("100.01"));

    script_->answer(ui::Answer::Yes);
    screen.deleteAction()->trigger();
    QCOMPARE(chartRows(), 2);
    QCOMPARE(committed("SELECT COUNT(*) FROM HESAPKOD WHERE TANIMNO = '100.01'").toInt(), 0);
    QCoreApplication::processEvents();
    QVERIFY(itemsOf(screen.tree(), "100.01").isEmpty());
    QCOMPARE(parentOf(itemOf(screen.tree(), "100.01.001")), QString());  // now at the top
  }

  void paymentKindsAddAnAccountToPick() {
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    commit();
    Tfrmturtanim kinds;
    kinds.show();
    QVERIFY(kinds.addAccountButton()->isEnabled());
    QCOMPARE(kinds.accountTree()->topLevelItemCount(), 0);
    bool opened = false;
    // Plays the user inside the chart dialog that "Ekle" opens: adds a main account, names it,
    // saves and closes. Other dialogs are rejected, and the flag proves that the chart was the one
    // opened.
    script_->onModal([&](QDialog& d) {
      auto* chart = qobject_cast<Tfrmhesapkodtanim*>(&d);
      if (!chart) return int(QDialog::Rejected);
      opened = true;
      chart->show();
      chart->topGroupClick();
      QTest::keyClicks(chart->tanimEdit(), "Aidat Gelirleri");
      chart->saveClick();
      chart->close();
      return int(QDialog::Accepted);
    });
    kinds.addAccountButton()->click();
    QVERIFY(opened);
    // The chart was empty, so the new account has code 1. It must appear in the kinds' tree as
    // soon as the click returns, without reopening the screen.
    QTreeWidgetItem* added = itemOf(kinds.accountTree(), "1");
    QVERIFY(added);
    QCOMPARE(added->text(1), QStringLiteral("Aidat Gelirleri"));
    // Picking fills the kind's account code, name and parent code together. The account is its own
    // parent, which is why HESAPKODU and USTHESAPKODU are both 1 after the save.
    kinds.accountPicked(added);
    kinds.toolbar()->action(ui::RecordCommand::Save)->trigger();
    QCOMPARE(committed("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("1"));
    QCOMPARE(committed("SELECT HESAPADI FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("Aidat Gelirleri"));
    QCOMPARE(committed("SELECT USTHESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("1"));
  }

  void accountDefinitions() {
    Tfrmhesaptanim empty;
    empty.show();
    QCOMPARE(empty.windowTitle(), QStringLiteral("Hesap Tanım"));
    // With no rows to show, the screen opens straight into a new record numbered 1.
    QCOMPARE(empty.table().state(), State::Insert);
    QCOMPARE(empty.siraEdit()->text(), QStringLiteral("1"));
    empty.close();

    exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (1, '770', 'Giderler')");
    exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (2, '100', 'Kasa')");
    commit();
    Tfrmhesaptanim screen;
    screen.show();
    // Ordered by code: the last row is 770, though its number is the lower.
    QCOMPARE(screen.hesapKoduEdit()->text(), QStringLiteral("770"));
    screen.toolbar()->action(ui::RecordCommand::First)->trigger();
    QCOMPARE(screen.hesapKoduEdit()->text(), QStringLiteral("100"));
    screen.toolbar()->action(ui::RecordCommand::New)->trigger();
    // The numbers 1 and 2 are taken, so the new row gets 3, whatever row the screen stood on.
    QCOMPARE(screen.siraEdit()->text(), QStringLiteral("3"));
    QTest::keyClicks(screen.hesapKoduEdit(), "600");
    QTest::keyClicks(screen.hesapAdiEdit(), "Gelirler");
    screen.toolbar()->action(ui::RecordCommand::Save)->trigger();
    QCOMPARE(committed("SELECT HESAPADI FROM HESAPTANIM WHERE SIRA = 3").toString(), QStringLiteral("Gelirler"));
  }

  // Last: it adds and drops a trigger of its own.
  void failingLoadLeavesTheOldChart() {
    addAccounts({{"900", "900"}, {"900.01", "900"}});
    // The exception has to exist before the trigger that names it, and for the same reason the
    // trigger is dropped first at the end.
    dm->database.executeImmediate("CREATE EXCEPTION TEST_CHART_FAULT 'chart fault'");
    // Fires only for account 600, so the load fails after earlier accounts have gone in. The two
    // 900 rows are inserted before the trigger exists and are not touched by it.
    dm->database.executeImmediate(
        "CREATE TRIGGER TEST_CHART_FAULT FOR HESAPKOD BEFORE INSERT AS BEGIN "
        "IF (NEW.TANIMNO = '600') THEN EXCEPTION TEST_CHART_FAULT; END");
    Tfrmhesapkodtanim screen;
    screen.show();
    load(screen);
    // The load's question and then the error, which must carry the database's own text.
    QCOMPARE(script_->messages.size(), 2);
    QCOMPARE(script_->messages[1].kind, ui::MessageKind::Error);
    QVERIFY2(script_->messages[1].text.contains("chart fault"), qPrintable(script_->messages[1].text));
    // Both old rows are back and none of the accounts inserted before 600 remain, so the deletion
    // and the inserts were undone together.
    QCOMPARE(chartRows(), 2);
    QCOMPARE(committed("SELECT COUNT(*) FROM HESAPKOD WHERE TANIMNO IN ('900', '900.01')").toInt(), 2);
    // The transaction goes on: what this desktop sees is the old chart too.
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM HESAPKOD").toInt(), 2);
    // The screen must show the old chart again as well, with 900.01 back under 900.
    QCOMPARE(screen.table().rowCount(), 2);
    QCOMPARE(parentOf(itemOf(screen.tree(), "900.01")), QStringLiteral("900"));
    // The screen is closed and the transaction committed first, so that neither still uses
    // HESAPKOD when its trigger is dropped.
    screen.close();
    commit();
    dm->database.executeImmediate("DROP TRIGGER TEST_CHART_FAULT");
    dm->database.executeImmediate("DROP EXCEPTION TEST_CHART_FAULT");
  }
};

// Qt Test runs the slots in the order they are declared, which is what keeps the trigger test
// last.
QTEST_MAIN(TestChartOfAccounts)
#include "test_chart_of_accounts.moc"
