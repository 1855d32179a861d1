// The bank register and the bank movement entry driven offscreen on a site
// that works in its own file: the sums of "Hareket Detayları" following the
// current account, deposits and withdrawals entered through "Para Yatırma"
// and "Para Çekme", the entry listing only its account's rows of its
// direction, a new movement stored only when it is saved, the deletes that
// are refused while other rows name the account, and keys counted again
// when another desktop took them. Durability is read through a second
// connection to the site's file, which sees only what Tr1 has committed.

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "accounting/untbanka.h"
#include "accounting/untbankahareket.h"
#include "core/site_selection.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

const QDate kToday(2024, 6, 12);
const QString kIn = QStringLiteral("Giriş");
const QString kOut = QStringLiteral("Çıkış");

// One movement of a case: direction and amount; a negative amount is an
// empty one.
struct Move {
  QString direction;
  double amount;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Move>)

class TestBankAccounts : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;
  qint64 site_ = 0;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  void commit() { fx_->module->Tr1.commitRetaining(); }

  // What another desktop on the site's file reads.
  QVariant committed(const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(fx_->module->paramsFor(fx_->siteFile(site_)));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t, sql);
    for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
    q.execute();
    QVariant v;
    if (q.next() && !q.isNull(0)) v = q.value(0);
    q.close();
    t.commit();
    return v;
  }
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    return committed(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  // Another desktop stores a row and commits it.
  void otherDesktopExec(const QString& sql, const QVariantList& params) {
    db::Connection other;
    other.open(fx_->module->paramsFor(fx_->siteFile(site_)));
    db::Transaction t({&other});
    t.start();
    db::Query::exec(other, t, sql, params);
    t.commit();
  }

  void addAccount(int sira, const QString& bankNo, const QString& name = QStringLiteral("Ziraat")) {
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE, MUDURAD) VALUES (?, ?, ?, 'Moda', 'Ali Usta')",
         {sira, bankNo, name});
  }
  void addMove(int sira, const QString& bankNo, const QString& direction, const QVariant& amount,
               const QDate& date = QDate(2024, 3, 5), const QString& name = QStringLiteral("GENEL ÖDEME")) {
    const bool in = direction == kIn;
    exec("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ODETAR, ADSOYAD, ISLEMTIPI, BORCTUTAR, ALACAKTUTAR, PARABIRIMI) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, 'TL')",
         {sira, bankNo, date, name, direction, in ? amount : QVariant(), in ? QVariant() : amount});
  }

  // Runs the register's command, which is to open the movement entry, with
  // the entry handed to `drive` once it is shown; returns whether it was
  // the entry that opened.
  bool runEntry(const std::function<void()>& command,
                const std::function<void(Tfrmbankahareket&)>& drive) {
    bool opened = false;
    script_->onModal([&](QDialog& d) {
      auto* entry = qobject_cast<Tfrmbankahareket*>(&d);
      if (!entry) return int(QDialog::Rejected);
      opened = true;
      entry->show();
      drive(*entry);
      if (entry->isVisible()) entry->toolbar()->action(RC::Exit)->trigger();
      return int(QDialog::Accepted);
    });
    command();
    return opened;
  }

  // The SIRA values the entry lists, in its order.
  static QList<int> listed(Tfrmbankahareket& entry) {
    QList<int> keys;
    db::Dataset& t = entry.table();
    for (int r = 0; r < t.rowCount(); ++r) keys << t.value(r, t.fieldIndex("SIRA")).toInt();
    return keys;
  }

  static QStringList sums(Tfrmbanka& s) {
    return {s.debitTotal()->text(), s.creditTotal()->text(), s.remaining()->text()};
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    script_->setNow(QDateTime(kToday, QTime(10, 0)));
    site_ = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(site_)}).toString();
    QVERIFY(selectSite(*fx_->module, site_, stored).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(site_));
  }
  void init() {
    for (const char* table : {"BANKAHAREKET", "BANKA", "ODEME", "BORC"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
    commit();
    script_->messages.clear();
    script_->modalCount = 0;
    dm->MovementDirection.clear();
    dm->SelectedBankNo.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void screensAreWhatTheyAre() {
    addAccount(1, "100");
    commit();
    Tfrmbanka s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Banka Kart Tanım"));
    QCOMPARE(s.movementMenu()->title(), QStringLiteral("Hareket"));
    QStringList popup;
    for (QAction* a : s.popupMenu()->actions()) popup << a->text();
    QCOMPARE(popup, QStringList({"Para Yatırma", "Para Çekme"}));
    Tfrmbankahareket& e = s.movementEntry();
    QCOMPARE(&s.movementEntry(), &e);  // one entry for the register's life
    QCOMPARE(e.windowTitle(), QStringLiteral("Banka Hareket"));
    QCOMPARE(e.pages()->tabText(0), QStringLiteral("Banka Bilgileri"));
    QCOMPARE(e.movementGroup()->title(), QStringLiteral("Banka Hareket Bilgileri"));
  }

  // "Hareket Detayları" holds the sums of the current account's movements
  // and follows it from account to account; another account's rows never
  // count.
  void balanceFollowsTheAccount_data() {
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<QStringList>("shown");  // "Borç Toplam", "Alacak Toplam", "Kalan"
    QTest::newRow("in 100 and 50, out 30") << QList<Move>{{kIn, 100}, {kIn, 50}, {kOut, 30}}
                                           << QStringList{"150,00", "30,00", "120,00"};
    QTest::newRow("deposits only") << QList<Move>{{kIn, 100}, {kIn, 50}} << QStringList{"150,00", "0,00", "150,00"};
    QTest::newRow("no movement") << QList<Move>{} << QStringList{"", "", ""};
    QTest::newRow("an empty amount counts 0") << QList<Move>{{kIn, -1}, {kOut, 30}, {kIn, 12.5}}
                                              << QStringList{"12,50", "30,00", "-17,50"};
    QTest::newRow("cents add up") << QList<Move>{{kIn, 0.1}, {kIn, 0.2}, {kOut, 0.3}}
                                  << QStringList{"0,30", "0,30", "0,00"};
  }
  void balanceFollowsTheAccount() {
    QFETCH(QList<Move>, moves);
    QFETCH(QStringList, shown);
    addAccount(1, "100");
    addAccount(2, "200");
    addAccount(3, "");  // an account without a number has no sums
    int key = 0;
    for (const Move& m : moves) addMove(++key, "100", m.direction, m.amount < 0 ? QVariant() : QVariant(m.amount));
    addMove(++key, "200", kIn, 7.0);
    addMove(++key, "1000", kOut, 1.0);
    commit();
    Tfrmbanka s;
    s.show();
    QCOMPARE(s.table().text("BANKANO"), QStringLiteral("100"));
    QCOMPARE(sums(s), shown);
    s.toolbar()->action(RC::Next)->trigger();
    QCOMPARE(sums(s), QStringList({"7,00", "0,00", "7,00"}));
    s.toolbar()->action(RC::Next)->trigger();
    QCOMPARE(sums(s), QStringList({"", "", ""}));
    s.toolbar()->action(RC::First)->trigger();
    QCOMPARE(sums(s), shown);
  }

  // A movement entered through "Para Yatırma" or "Para Çekme" is stored with
  // the direction, the amount in the direction's column and the new row's
  // defaults, and moves "Kalan" of its account.
  void enteredMovementMovesTheBalance_data() {
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("Para Yatırma") << true << QStringLiteral("275,50");
    QTest::newRow("Para Çekme") << false << QStringLiteral("124,50");
  }
  void enteredMovementMovesTheBalance() {
    QFETCH(bool, deposit);
    QFETCH(QString, remaining);
    addAccount(1, "100");
    addAccount(2, "200");
    addMove(5, "100", kIn, 200.0);
    addMove(9, "200", kOut, 40.0);  // the table's largest key, on another account
    commit();
    Tfrmbanka s;
    s.show();
    QCOMPARE(s.remaining()->text(), QStringLiteral("200,00"));
    const QString direction = deposit ? kIn : kOut;
    const char* amountColumn = deposit ? "BORCTUTAR" : "ALACAKTUTAR";
    const bool opened = runEntry([&] { (deposit ? s.depositAction() : s.withdrawalAction())->trigger(); },
        [&](Tfrmbankahareket& e) {
          db::Dataset& t = e.table();
          // Only the direction's amount shows.
          QCOMPARE(e.grid()->isColumnHidden(e.debitColumn()), !deposit);
          QCOMPARE(e.grid()->isColumnHidden(e.creditColumn()), deposit);
          QVERIFY(e.grid()->isColumnHidden(e.keyColumn()));
          if (deposit) {
            QCOMPARE(listed(e), QList<int>{5});
            e.toolbar()->action(RC::New)->trigger();
          }
          QCOMPARE(t.state(), State::Insert);
          QCOMPARE(t.value("SIRA").toInt(), 10);
          QCOMPARE(t.value("ODETAR").toDate(), kToday);
          QCOMPARE(t.text("BANKANO"), QStringLiteral("100"));
          QCOMPARE(t.text("ADSOYAD"), QStringLiteral("GENEL ÖDEME"));
          QCOMPARE(t.text("ISLEMTIPI"), direction);
          QVERIFY(t.value("PARABIRIMI").isNull());
          // The account group shows the register's current account.
          QCOMPARE(e.bankNoEdit()->text(), QStringLiteral("100"));
          QCOMPARE(e.accountKeyEdit()->text(), QStringLiteral("1"));
          QCOMPARE(e.managerEdit()->text(), QStringLiteral("Ali Usta"));
          t.setValue(amountColumn, 75.5);
          t.setValue("DEKONT", "D-77");
          e.toolbar()->action(RC::Save)->trigger();
          QCOMPARE(t.state(), State::Browse);
        });
    QVERIFY(opened);
    QCOMPARE(dm->MovementDirection, direction);
    QCOMPARE(dm->SelectedBankNo, QStringLiteral("100"));
    QCOMPARE(committedCount("BANKAHAREKET", "SIRA = 10"), 1);
    QCOMPARE(committed("SELECT ISLEMTIPI FROM BANKAHAREKET WHERE SIRA = 10").toString(), direction);
    QCOMPARE(committed(QStringLiteral("SELECT %1 FROM BANKAHAREKET WHERE SIRA = 10").arg(amountColumn)).toDouble(),
             75.5);
    QVERIFY(committed(QStringLiteral("SELECT %1 FROM BANKAHAREKET WHERE SIRA = 10")
                          .arg(deposit ? "ALACAKTUTAR" : "BORCTUTAR"))
                .isNull());
    QCOMPARE(committed("SELECT BANKANO FROM BANKAHAREKET WHERE SIRA = 10").toString(), QStringLiteral("100"));
    QCOMPARE(committed("SELECT ODETAR FROM BANKAHAREKET WHERE SIRA = 10").toDate(), kToday);
    QCOMPARE(s.remaining()->text(), remaining);  // read again after the entry closed
  }

  // The entry lists its account's rows of its direction only, whatever
  // shares their date and name, and each showing selects afresh.
  void entryListsOnlyItsAccountAndDirection() {
    addAccount(1, "100");
    addAccount(2, "200");
    addAccount(3, "10");
    const QDate day(2024, 3, 5);
    addMove(1, "100", kIn, 10.0, day);
    addMove(2, "200", kIn, 20.0, day);
    addMove(3, "100", kOut, 30.0, day);
    addMove(4, "10", kIn, 40.0, day);
    addMove(5, "1000", kIn, 50.0, day);
    addMove(6, "100", kIn, 60.0, QDate(2024, 4, 1), QStringLiteral("Ayşe Kaya"));
    addMove(7, "200", kOut, 70.0, day);
    commit();
    Tfrmbanka s;
    s.show();
    QList<int> seen;
    auto look = [&](Tfrmbankahareket& e) { seen = listed(e); };
    QVERIFY(runEntry([&] { s.ParaYatirmaClick(); }, look));
    QCOMPARE(seen, QList<int>({1, 6}));
    QVERIFY(runEntry([&] { s.ParaCekmeClick(); }, look));
    QCOMPARE(seen, QList<int>({3}));
    s.toolbar()->action(RC::Next)->trigger();
    QVERIFY(runEntry([&] { s.ParaYatirmaClick(); }, look));
    QCOMPARE(seen, QList<int>({2}));
    QVERIFY(runEntry([&] { s.ParaCekmeClick(); }, look));
    QCOMPARE(seen, QList<int>({7}));
    s.toolbar()->action(RC::Next)->trigger();
    QVERIFY(runEntry([&] { s.ParaYatirmaClick(); }, look));
    QCOMPARE(seen, QList<int>({4}));
    QCOMPARE(committedCount("BANKAHAREKET"), 7);  // looking stored nothing
  }

  // On an empty list the entry starts on a new movement without a
  // currency; it is stored only by "Kaydet", not by closing, not by a second
  // showing.
  void emptyListStoresNothingUnlessSaved_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("closed") << false;
    QTest::newRow("Kaydet") << true;
  }
  void emptyListStoresNothingUnlessSaved() {
    QFETCH(bool, save);
    addAccount(1, "100");
    commit();
    Tfrmbanka s;
    s.show();
    for (int showing = 0; showing < 2; ++showing) {
      QVERIFY(runEntry([&] { s.ParaYatirmaClick(); }, [&](Tfrmbankahareket& e) {
        db::Dataset& t = e.table();
        if (showing == 1 && save) return;  // the saved row is listed now
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.state(), State::Insert);
        QCOMPARE(t.value("SIRA").toInt(), 1);
        QCOMPARE(t.value("ODETAR").toDate(), kToday);
        QVERIFY(t.value("PARABIRIMI").isNull());
        if (save) e.toolbar()->action(RC::Save)->trigger();
      }));
    }
    QCOMPARE(committedCount("BANKAHAREKET"), save ? 1 : 0);
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM BANKAHAREKET").toInt(), save ? 1 : 0);
    if (save) {
      QCOMPARE(committed("SELECT ADSOYAD FROM BANKAHAREKET").toString(), QStringLiteral("GENEL ÖDEME"));
      QVERIFY(committed("SELECT PARABIRIMI FROM BANKAHAREKET").isNull());
      QCOMPARE(s.remaining()->text(), QStringLiteral("0,00"));
    } else {
      QCOMPARE(s.remaining()->text(), QString());
    }
  }

  // An account still named by a movement, a payment or a site-level entry
  // is not deleted, and the message says why; otherwise "Sil" asks and
  // deletes for good.
  void deleteRefusedWhileNamed_data() {
    QTest::addColumn<QString>("naming");  // the row that names account "100"
    QTest::addColumn<QString>("refusal");
    QTest::newRow("movement") << "INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI, BORCTUTAR) VALUES (1, '100', "
                                 "'Giriş', 5)"
                              << "Bu hesaba ait 1 hareket kaydı var; hesap silinemez.";
    QTest::newRow("payment") << "INSERT INTO ODEME (SIRA, KARTID, BANKNO, TUTAR) VALUES (1, 3, '100', 5)"
                             << "Bu hesaba ait 1 ödeme kaydı var; hesap silinemez.";
    QTest::newRow("site entry") << "INSERT INTO BORC (SIRA, KARTID, BANKNO, TUTAR) VALUES (1, 0, '100', 5)"
                                << "Bu hesaba ait 1 gider kaydı var; hesap silinemez.";
    QTest::newRow("another account's movement")
        << "INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI, BORCTUTAR) VALUES (1, '1000', 'Giriş', 5)"
        << QString();
    QTest::newRow("nothing") << QString() << QString();
  }
  void deleteRefusedWhileNamed() {
    QFETCH(QString, naming);
    QFETCH(QString, refusal);
    addAccount(1, "100");
    addAccount(2, "200");
    if (!naming.isEmpty()) exec(naming);
    commit();
    Tfrmbanka s;
    s.show();
    QCOMPARE(s.table().text("BANKANO"), QStringLiteral("100"));
    if (refusal.isEmpty()) script_->answer(ui::Answer::Yes);  // the refusal asks nothing
    s.toolbar()->action(RC::Delete)->trigger();
    QVERIFY(!script_->answersLeft());
    QCOMPARE(script_->messages.size(), 1);
    if (refusal.isEmpty()) {
      QCOMPARE(script_->messages[0].text, RegisterScreen::deleteQuestion());
      QCOMPARE(committedCount("BANKA", "BANKANO = '100'"), 0);
    } else {
      QCOMPARE(script_->messages[0].text, refusal);
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
      QCOMPARE(committedCount("BANKA", "BANKANO = '100'"), 1);
      QCOMPARE(s.table().rowCount(), 2);
    }
    QCOMPARE(committedCount("BANKA", "BANKANO = '200'"), 1);
  }

  // An empty register starts on a new account, dropped when left
  // untouched. "Para Yatırma" saves a changed account before the entry
  // opens and opens nothing for an account without a number.
  void newAccountBeforeTheEntry_data() {
    QTest::addColumn<QString>("typed");  // "Banka No" typed into the new account
    QTest::addColumn<bool>("opens");
    QTest::newRow("untouched") << QString() << false;
    QTest::newRow("number typed") << QStringLiteral("300") << true;
  }
  void newAccountBeforeTheEntry() {
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    {
      Tfrmbanka s;
      s.show();
      QCOMPARE(s.table().state(), State::Insert);
      QCOMPARE(s.table().value("SIRA").toInt(), 1);
      if (!typed.isEmpty()) QTest::keyClicks(s.bankNoEdit(), typed);
      if (opens) {
        QString selected;
        QVERIFY(runEntry([&] { s.ParaYatirmaClick(); },
                         [&](Tfrmbankahareket&) { selected = dm->SelectedBankNo; }));
        QCOMPARE(selected, typed);
        QCOMPARE(committed("SELECT BANKANO FROM BANKA WHERE SIRA = 1").toString(), typed);
      } else {
        s.ParaYatirmaClick();
        QCOMPARE(script_->modalCount, 0);
        QCOMPARE(script_->messages.size(), 1);
        QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
      }
      s.toolbar()->action(RC::Exit)->trigger();
    }
    QCOMPARE(committedCount("BANKA"), opens ? 1 : 0);
    QCOMPARE(committedCount("BANKAHAREKET"), 0);
  }

  // A key another desktop stored meanwhile is not taken twice: the new row
  // is stored under the next free one and shows it.
  void keyTakenMeanwhileIsCountedAgain_data() {
    QTest::addColumn<bool>("account");  // the register's key, else the entry's
    QTest::newRow("account") << true;
    QTest::newRow("movement") << false;
  }
  void keyTakenMeanwhileIsCountedAgain() {
    QFETCH(bool, account);
    addAccount(1, "100");
    addMove(4, "100", kIn, 1.0);
    commit();
    Tfrmbanka s;
    s.show();
    if (account) {
      s.toolbar()->action(RC::New)->trigger();
      QCOMPARE(s.table().value("SIRA").toInt(), 2);
      QTest::keyClicks(s.bankNoEdit(), "500");
      otherDesktopExec("INSERT INTO BANKA (SIRA, BANKANO) VALUES (2, '900')", {});
      s.toolbar()->action(RC::Save)->trigger();
      QCOMPARE(s.table().state(), State::Browse);
      QCOMPARE(s.table().value("SIRA").toInt(), 3);
      QCOMPARE(committed("SELECT SIRA FROM BANKA WHERE BANKANO = '500'").toInt(), 3);
      QCOMPARE(committedCount("BANKA", "SIRA = 2"), 1);
    } else {
      QVERIFY(runEntry([&] { s.ParaYatirmaClick(); }, [&](Tfrmbankahareket& e) {
        e.toolbar()->action(RC::New)->trigger();
        QCOMPARE(e.table().value("SIRA").toInt(), 5);
        e.table().setValue("BORCTUTAR", 12.0);
        otherDesktopExec("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI) VALUES (5, '900', 'Giriş')", {});
        e.toolbar()->action(RC::Save)->trigger();
        QCOMPARE(e.table().value("SIRA").toInt(), 6);
      }));
      QCOMPARE(committed("SELECT SIRA FROM BANKAHAREKET WHERE BANKANO = '100' AND BORCTUTAR = 12").toInt(), 6);
      QCOMPARE(committedCount("BANKAHAREKET", "SIRA = 5"), 1);
    }
  }
};

QTEST_MAIN(TestBankAccounts)
#include "test_bank_accounts.moc"
