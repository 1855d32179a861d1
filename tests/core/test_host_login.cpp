// Logging in on a host machine: the first site row's address sends the
// login's user check and upgrade to the host's master file through the
// engine's TCP form; an unreachable host falls back to the local master file
// with the message, and the login goes on. The host address window, behind
// the database administrator password, writes the address into the first
// site row.

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "core/LogoPas.h"
#include "core/database_file.h"
#include "core/host_connection.h"
#include "core/untclient.h"
#include "core/untkoopsec.h"
#include "core/untpersonel.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"

class TestHostLogin : public QObject {
  Q_OBJECT

  static void setAddress(SiteFixture& f, const QString& address) {
    f.exec("UPDATE KOOPERATIF SET REGISTER = ? WHERE BLGLKODU = 1", {address});
    f.module->Tr1.commitRetaining();
  }
  // The selection the login opens: note the file the login worked on, pick
  // the first site.
  static void chooseFirstSite(SiteFixture& f, QString* loginFile) {
    f.script->onModal([loginFile](QDialog& d) {
      auto* selection = qobject_cast<Tfrmkoopsec*>(&d);
      if (!selection) return int(QDialog::Rejected);
      *loginFile = dm->database.databaseName();
      selection->FormShow();
      selection->dxkoopDblClick(0);
      return selection->result();
    });
  }

  // The host's master file, made through the server with one user ("uzak"
  // the password), and a data module whose settings name its path on the
  // host. Answers the database error, empty when all went well.
  static QString useHostMaster(SiteFixture& f, const QString& server, const QString& hostPath, const QString& user,
                               const QString& ad, const QString& soyad) {
    try {
      db::ConnectParams host = f.module->paramsFor(server + ':' + hostPath);
      host.password = testsupport::testServerPassword();
      createCatalogueFile(host);
      db::Connection c;
      c.open(host);
      db::Transaction t({&c});
      db::Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) VALUES (1, ?, ?, ?, ?)",
                      {user, hashPassword("uzak"), ad.isEmpty() ? QVariant() : QVariant(ad),
                       soyad.isEmpty() ? QVariant() : QVariant(soyad)});
      t.commit();
      Settings s = f.module->settings();
      s.hostMasterPath = hostPath;
      f.module.reset();
      f.module = std::make_unique<Tdm>(s);
    } catch (const db::DbError& e) {
      return e.message();
    }
    return {};
  }

 private slots:
  void anUnreachableHostFallsBackToTheLocalMaster() {
    SiteFixture f;
    f.addSite();
    setAddress(f, "127.0.0.1/1");  // nothing listens on port 1
    TLogo w;
    w.FormShow();
    QString loginFile;
    chooseFirstSite(f, &loginFile);
    w.bClick();
    QCOMPARE(f.script->messageTexts(), QStringList{hostUnreachableMessage()});
    QCOMPARE(loginFile, f.module->settings().masterFile());
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));  // the fallback login went on
  }

  void theLoginAndTheUserScreenWorkOnTheHostsMasterFile() {
    const QString server = testsupport::testServer();
    if (server.isEmpty()) QSKIP("no test server");
    SiteFixture f;
    f.addSite();
    const QString hostPath = f.folder.path("host/MENDRIX.GDB");
    QVERIFY(QDir().mkpath(f.folder.path("host")));
    const QString failed = useHostMaster(f, server, hostPath, "merkez", "Can", "Er");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QString address = server.section(':', 0, 0);
    setAddress(f, address);

    TLogo w;
    w.FormShow();  // the local file has no users: the fallback word is offered...
    QCOMPARE(w.userEdit()->text(), QStringLiteral("ZQV"));
    w.userEdit()->setText("merkez");  // ...but the host's users are the ones checked
    w.passwordEdit()->setText("uzak");
    QString loginFile;
    chooseFirstSite(f, &loginFile);
    w.bClick();
    QCOMPARE(f.script->messageTexts(), QStringList());
    QCOMPARE(loginFile, address + ':' + hostPath);
    QCOMPARE(dm->LoginUserName, QStringLiteral("merkez"));
    QCOMPARE(dm->UserFullName, QStringLiteral("Can Er"));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
    QCOMPARE(dm->database.databaseName(), f.siteFile(1));

    // In client mode the users are the host's: the user screen, opened while
    // the site's own file is the working one, edits the host's PERSONEL.
    Tfrmpersonel screen;
    screen.show();
    QCOMPARE(screen.editor("KULLANICI")->text(), QStringLiteral("merkez"));  // the host's row
    screen.toolbar()->action(ui::RecordCommand::New)->trigger();
    QCOMPARE(screen.editor("SIRA")->text(), QStringLiteral("2"));
    QTest::keyClicks(screen.editor("KULLANICI"), "kasa");
    QTest::keyClicks(screen.editor("PAROLA"), "Kasa.1");
    f.script->answer(ui::Answer::Yes);
    screen.toolbar()->action(ui::RecordCommand::Save)->trigger();
    QCOMPARE(f.script->messageTexts(), QStringList{"Bilgiler Kayıt Edildi"});

    // The host's next login finds the new user; neither local file got one.
    db::ConnectParams host = f.module->paramsFor(loginFile);
    host.password = testsupport::testServerPassword();
    db::Connection c;
    c.open(host);
    db::Transaction t({&c});
    t.start();
    const LoginResult r = checkLogin(c, t, "kasa", "Kasa.1", "ZQV");
    t.commit();
    QVERIFY(r.accepted);
    QCOMPARE(f.committedCount("PERSONEL"), 0);
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM PERSONEL").toInt(), 0);
  }

  void theFallbackWordIsRefusedWhenTheHostHasUsers() {
    const QString server = testsupport::testServer();
    if (server.isEmpty()) QSKIP("no test server");
    SiteFixture f;
    f.addSite();
    const QString failed = useHostMaster(f, server, f.folder.path("MERKEZ.GDB"), "merkez", {}, {});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    setAddress(f, server.section(':', 0, 0));
    TLogo w;
    w.userEdit()->setText("ZQV");
    w.passwordEdit()->setText("ZQV");
    w.bClick();
    QCOMPARE(f.script->modalCount, 0);
    QCOMPARE(f.script->messageTexts(), QStringList());
    QVERIFY(dm->SiteCode.isEmpty());
  }

  // The address decides whose users every later login checks: the window
  // opens only after the database administrator password, asked masked.
  void theAddressWindowAsksTheAdministratorPasswordFirst_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("typed");  // "<admin>": the installation's password
    QTest::addColumn<bool>("opens");
    QTest::newRow("cancelled") << true << "" << false;
    QTest::newRow("wrong password") << false << "masterKEY" << false;
    QTest::newRow("empty password") << false << "" << false;
    QTest::newRow("fallback login word") << false << "ZQV" << false;
    QTest::newRow("administrator password") << false << "<admin>" << true;
  }
  void theAddressWindowAsksTheAdministratorPasswordFirst() {
    QFETCH(bool, cancelled);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    SiteFixture f;
    f.addSite();
    if (typed == "<admin>") typed = f.module->settings().adminPassword;
    f.script->answerInput(cancelled ? std::nullopt : std::optional<QString>(typed));
    QString opened;
    f.script->onModal([&opened](QDialog& d) {
      opened = QString::fromLatin1(d.metaObject()->className());
      auto* client = qobject_cast<Tfrmclient*>(&d);
      if (!client) return int(QDialog::Rejected);
      client->FormShow();
      client->addressEdit()->clear();
      QTest::keyClicks(client->addressEdit(), "10.0.0.5");
      client->RzBitBtn1Click();
      return int(QDialog::Accepted);
    });
    TLogo w;  // nobody has logged in
    w.FormShow();
    QTest::mouseClick(w.hostButton(), Qt::LeftButton);
    QCOMPARE(f.script->inputPrompts, QStringList{"Veritabanı Yönetici Parolası"});
    QCOMPARE(f.script->inputsHidden, QList<bool>{true});
    QCOMPARE(opened, opens ? QStringLiteral("Tfrmclient") : QString());
    QCOMPARE(f.script->modalCount, opens ? 1 : 0);
    const QVariant stored = f.committed("SELECT REGISTER FROM KOOPERATIF WHERE BLGLKODU = 1");
    if (opens)
      QCOMPARE(stored.toString(), QStringLiteral("10.0.0.5"));
    else
      QVERIFY2(stored.isNull(), qPrintable(stored.toString()));
    const bool refused = !cancelled && !opens;
    QCOMPARE(f.script->messageTexts(), refused ? QStringList{TLogo::wrongAdminPasswordMessage()} : QStringList());
  }

  void theAddressWindowWritesTheFirstRowForTheNextStart() {
    SiteFixture f;
    f.addSite();
    f.addSite();
    f.exec("UPDATE KOOPERATIF SET REGISTER = 'eski' WHERE BLGLKODU = 2");
    f.module->Tr1.commitRetaining();
    TLogo w;
    w.FormShow();
    f.script->onModal([](QDialog& d) {
      auto* client = qobject_cast<Tfrmclient*>(&d);
      if (!client) return int(QDialog::Rejected);
      client->FormShow();
      client->addressEdit()->clear();
      QTest::keyClicks(client->addressEdit(), "127.0.0.1/1");
      client->RzBitBtn1Click();
      return int(QDialog::Accepted);
    });
    f.script->answerInput(f.module->settings().adminPassword);
    w.hostButtonClick();
    QCOMPARE(f.script->modalCount, 1);
    QCOMPARE(f.committed("SELECT REGISTER FROM KOOPERATIF WHERE BLGLKODU = 1").toString(), QStringLiteral("127.0.0.1/1"));
    QCOMPARE(f.committed("SELECT REGISTER FROM KOOPERATIF WHERE BLGLKODU = 2").toString(), QStringLiteral("eski"));

    // The open login window read its row before: this login stays local.
    QString loginFile;
    chooseFirstSite(f, &loginFile);
    w.bClick();
    QCOMPARE(f.script->messageTexts(), QStringList());
    QCOMPARE(loginFile, f.module->settings().masterFile());

    // The next start tries the host.
    dm->SiteCode.clear();
    dm->repointDatabase(f.module->settings().masterFile());
    TLogo next;
    next.FormShow();
    chooseFirstSite(f, &loginFile);
    next.bClick();
    QCOMPARE(f.script->messageTexts(), QStringList{hostUnreachableMessage()});
  }
};

QTEST_MAIN(TestHostLogin)
#include "test_host_login.moc"
