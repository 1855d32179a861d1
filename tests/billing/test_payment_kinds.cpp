// The payment kind register driven offscreen: opening on an empty table,
// the simple save, picking an account from the chart (tree, parent code,
// a browsing row turned into an edit), duplicate codes, the late-payment
// interest kind. Durability is read through a second connection.

#include <QTreeWidget>
#include <QtTest>

#include "billing/untturtanim.h"
#include "platform/ui/editors.h"
#include "dm_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

// Each test starts from a fresh fixture, writes the rows it needs through `exec` and commits them
// on `Tr1` before it constructs the screen. It then drives the editors, the account tree and the
// toolbar as a user would, watching the table move between Browse, Insert and Edit. The screen's
// own state is compared first. What Save or Delete stored is then read through `committed` and
// `committedCount`, so a value that is merely pending in the screen cannot pass for a saved one.
class TestPaymentKinds : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;

  // KOD holds the TANIMNO of the parent account and is NULL for a root, which is what puts 600.01
  // below 600 and leaves 600 and 770 at the top. The commit comes last, so call this before the
  // screen is constructed.
  void addAccounts() {
    fx_->exec("INSERT INTO HESAPKOD (SIRANO, TANIMNO, TANIM, KOD) VALUES (1, '600', 'Gelirler', NULL)");
    fx_->exec("INSERT INTO HESAPKOD (SIRANO, TANIMNO, TANIM, KOD) VALUES (2, '600.01', 'Aidat Gelirleri', '600')");
    fx_->exec("INSERT INTO HESAPKOD (SIRANO, TANIMNO, TANIM, KOD) VALUES (3, '770', 'Giderler', NULL)");
    fx_->module->Tr1.commitRetaining();
  }
  // Searches every level by the exact text of column 0, so "600" does not find "600.01". Returns
  // null when nothing matches; check it before use.
  static QTreeWidgetItem* find(QTreeWidget* tree, const QString& code) {
    const auto found = tree->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
  }

 private slots:
  void init() { fx_ = std::make_unique<DmFixture>(); }
  void cleanup() { fx_.reset(); }

  void emptyTableOpensOnANewRow() {
    Tfrmturtanim screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Ödeme Tür Tanımları"));
    QCOMPARE(screen.table().state(), State::Insert);
    QCOMPARE(screen.siraEdit()->text(), QStringLiteral("1"));
    QTest::keyClicks(screen.turadEdit(), Tfrmturtanim::lateInterestKind());
    QTest::keyClicks(screen.aciklamaEdit(), "Gecikme Faizi");
    const int gelir = screen.tipiBox()->findText("Gelir");
    // Setting the index from code does not raise `activated`, which Qt sends for user interaction,
    // so the next line emits it by hand.
    screen.tipiBox()->setCurrentIndex(gelir);
    emit screen.tipiBox()->activated(gelir);  // as the user's choice
    screen.toolbar()->action(RC::Save)->trigger();
    QVERIFY(fx_->script->messages.isEmpty());  // saved without a word
    // The key typed above came from `lateInterestKind()`, so this query also pins that helper to
    // the text "25".
    QCOMPARE(fx_->committed("SELECT ACIKLAMA FROM TURTANIM WHERE TURAD = '25'").toString(),
             QStringLiteral("Gecikme Faizi"));
    QCOMPARE(fx_->committed("SELECT TIPI FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("Gelir"));
  }

  void opensOnTheLastRowAndKeysFollowTheLargest() {
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '1', 'Aidat')");
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (7, '2', 'Su')");
    fx_->module->Tr1.commitRetaining();
    Tfrmturtanim screen;
    screen.show();
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(screen.aciklamaEdit()->text(), QStringLiteral("Su"));
    // "Kaydet" on a browsing row does nothing.
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(screen.table().state(), State::Browse);
    // Nothing prevents a second kind with the same code.
    screen.toolbar()->action(RC::New)->trigger();
    // The new key is the largest plus one, 7 + 1 = 8. Counting rows would give 3, and the gap
    // between 3 and 7 is not filled.
    QCOMPARE(screen.table().value("SIRA").toInt(), 8);
    QTest::keyClicks(screen.turadEdit(), "2");
    QTest::keyClicks(screen.aciklamaEdit(), "Su (yeni)");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(fx_->committedCount("TURTANIM", "TURAD = '2'"), 2);
  }

  void pickingAnAccount() {
    addAccounts();
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->module->Tr1.commitRetaining();
    Tfrmturtanim screen;
    screen.show();
    QTreeWidget* tree = screen.accountTree();
    QCOMPARE(tree->topLevelItemCount(), 2);  // 600 and 770; 600.01 under 600
    QTreeWidgetItem* child = find(tree, "600.01");
    // A failed QVERIFY leaves the test function, so the parent lookup below never runs on a null
    // item.
    QVERIFY(child);
    QCOMPARE(child->parent()->text(0), QStringLiteral("600"));

    QCOMPARE(screen.table().state(), State::Browse);
    // The handler is called directly instead of clicking in the tree. On a browsing row it must
    // open the edit itself before it fills the account fields.
    screen.accountPicked(child);
    QCOMPARE(screen.table().state(), State::Edit);
    QCOMPARE(screen.hesapKoduEdit()->text(), QStringLiteral("600.01"));
    QCOMPARE(screen.hesapAdiEdit()->text(), QStringLiteral("Aidat Gelirleri"));
    QCOMPARE(screen.table().text("USTHESAPKODU"), QStringLiteral("600"));
    // Not stored until "Kaydet"; the account name stays editable.
    QVERIFY(fx_->committed("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").isNull());
    // Typed keys are added to the text already in the editor, so the name taken from the chart has
    // to be cleared first.
    screen.hesapAdiEdit()->clear();
    QTest::keyClicks(screen.hesapAdiEdit(), "Aidat");
    screen.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(fx_->committed("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("600.01"));
    QCOMPARE(fx_->committed("SELECT USTHESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("600"));
    QCOMPARE(fx_->committed("SELECT HESAPADI FROM TURTANIM WHERE SIRA = 1").toString(), QStringLiteral("Aidat"));
  }

  void deleteAsksFirst() {
    fx_->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    fx_->module->Tr1.commitRetaining();
    Tfrmturtanim screen;
    screen.show();
    // The question comes up while the action is triggered, so its answer must be scripted
    // beforehand. Each trigger asks once, which gives the two messages counted at the end.
    fx_->script->answer(ui::Answer::No);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(fx_->committedCount("TURTANIM"), 1);
    fx_->script->answer(ui::Answer::Yes);
    screen.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(fx_->committedCount("TURTANIM"), 0);
    QCOMPARE(fx_->script->messages.size(), 2);
    QCOMPARE(fx_->script->messages.last().text, RegisterScreen::deleteQuestion());
  }
};

QTEST_MAIN(TestPaymentKinds)
#include "test_payment_kinds.moc"
