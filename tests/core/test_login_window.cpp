// The login window: the fallback word offered and accepted only while there
// are no users, the user check by name and hashed password, the site
// selection it opens, Enter from the keyboard, the choices stored in the
// first site row, and the SQL screen behind the administrator password.

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "core/LogoPas.h"
#include "core/host_connection.h"
#include "core/untkoopsec.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"


// Drives a real TLogo over a SiteFixture whose scripted services stand in for message boxes, input
// boxes and modal dialogs. A test first stores sites and users, then scripts what the next dialog
// shall do, and only then clicks or presses a key, because the dialog opens and closes inside that
// call. The outcome is read from the shared dm object (user names, site code, open database) and
// from the script's record of messages, prompts and dialogs. A login accepted by the user check
// shows up as one modal dialog, a refused one as none.
class TestLoginWindow : public QObject {
  Q_OBJECT

  // Picks the row of the given site in the selection the login opens.
  static void chooseSite(SiteFixture& f, int row, QString* openedCaption = nullptr) {
    // The handler is stored here and runs later, inside the login click, so row and the pointer
    // are captured by value. The string behind openedCaption must still exist at that time.
    f.script->onModal([row, openedCaption](QDialog& d) {
      auto* selection = qobject_cast<Tfrmkoopsec*>(&d);
      // A different dialog is closed as rejected, which leaves dm->SiteCode unset and lets the
      // calling test fail on its own comparison.
      if (!selection) return int(QDialog::Rejected);
      if (openedCaption) *openedCaption = selection->windowTitle();
      selection->FormShow();
      selection->dxkoopDblClick(row);
      return selection->result();
    });
  }

 private slots:
  void showingOffersTheFallbackWordOnlyWithoutUsers_data() {
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no users") << false << "ZQV";
    QTest::newRow("a user exists") << true << "";
  }
  void showingOffersTheFallbackWordOnlyWithoutUsers() {
    QFETCH(bool, withUser);
    QFETCH(QString, expected);
    SiteFixture f;
    // The user has to be stored before the window is shown, since the showing decides whether the
    // fallback word is filled in.
    if (withUser) f.addUser("ayse", "s1fre");
    TLogo w;
    w.show();  // the first showing fills the fields
    QCOMPARE(w.userEdit()->text(), expected);
    QCOMPARE(w.passwordEdit()->text(), expected);
    QCOMPARE(w.passwordEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(f.script->messages.isEmpty());
  }

  void loginChecksTheUserAndOpensTheSelection_data() {
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("loginUser");
    QTest::addColumn<QString>("fullName");
    QTest::newRow("fallback word, no users") << false << "ZQV" << "ZQV" << true << "" << "Admin";
    QTest::newRow("user and password") << true << "ayse" << "s1fre" << true << "ayse" << "Ayşe Yılmaz";
    // Differs from the stored password in letter case alone, so the check must be case-sensitive.
    QTest::newRow("wrong password") << true << "ayse" << "S1FRE" << false << "" << "Admin";
    QTest::newRow("unknown user") << true << "mehmet" << "s1fre" << false << "" << "Admin";
    QTest::newRow("fallback word once a user exists") << true << "ZQV" << "ZQV" << false << "" << "Admin";
    // The name matches and the password differs in case, so both fields must equal the fallback
    // word.
    QTest::newRow("fallback word half typed") << false << "ZQV" << "zqv" << false << "" << "Admin";
  }
  void loginChecksTheUserAndOpensTheSelection() {
    QFETCH(bool, withUser);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QFETCH(QString, loginUser);
    QFETCH(QString, fullName);
    SiteFixture f;
    f.addSite("Güneş Sitesi");
    if (withUser) f.addUser("ayse", "s1fre", "Ayşe", "Yılmaz");
    // Taken before the login, because choosing a site switches dm->database to that site's file.
    // After a refusal the database must still be this one.
    const QString master = f.module->settings().masterFile();
    TLogo w;
    // FormShow fills the two fields itself, so it has to run before the test's own texts are set
    // or it would overwrite them.
    w.FormShow();
    w.userEdit()->setText(user);
    w.passwordEdit()->setText(password);
    QString caption;
    chooseSite(f, 0, &caption);
    QTest::mouseClick(w.loginButton(), Qt::LeftButton);

    QCOMPARE(f.script->messageTexts(), QStringList());  // neither success nor refusal says anything
    // One dialog means the site selection was opened; zero means the refusal stopped the login
    // before it.
    QCOMPARE(f.script->modalCount, accepted ? 1 : 0);
    QCOMPARE(dm->LoginUserName, loginUser);
    QCOMPARE(dm->UserFullName, fullName);
    QCOMPARE(dm->SiteCode, accepted ? QStringLiteral("1") : QString());
    QCOMPARE(dm->database.databaseName(), accepted ? f.siteFile(1) : master);
    if (accepted) QCOMPARE(caption, QStringLiteral("Tavlora Apartman ve Site Yönetim Seçimi"));
    QCOMPARE(w.result(), int(QDialog::Accepted));  // the window closed either way
  }

  // A user at the keyboard: the name, Enter, the password, Enter. The first
  // Enter moves to the password field; the second presses "Giriş".
  void enterAfterThePasswordPressesGiris() {
    SiteFixture f;
    f.addSite("Güneş Sitesi");
    f.addUser("ayse", "s1fre", "Ayşe", "Yılmaz");
    // Scripted before any key is pressed, since the selection opens while the second Enter is
    // still being handled.
    chooseSite(f, 0);
    TLogo w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Focus moves only count in an active window; without this wait QApplication::focusWidget()
    // could be null and the comparisons below would fail for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.loginButton()->isDefault());
    w.userEdit()->setFocus();
    QTest::keyClicks(w.userEdit(), "ayse");
    QTest::keyClick(w.userEdit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.passwordEdit());
    // The login button is the default button, yet Enter in the name field must not press it.
    QCOMPARE(f.script->modalCount, 0);
    QTest::keyClicks(w.passwordEdit(), "s1fre");
    QTest::keyClick(w.passwordEdit(), Qt::Key_Return);
    QCOMPARE(f.script->modalCount, 1);  // the site selection
    QCOMPARE(f.script->messageTexts(), QStringList());
    QCOMPARE(dm->LoginUserName, QStringLiteral("ayse"));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
    QVERIFY(!w.isVisible());
  }

  // Enter on a focused control: a list moves on, a button does its own work.
  void enterOnOtherControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("windowOpen");     // the login window still shown
    QTest::addColumn<QString>("focusAfter");  // "": the focus is of no interest
    QTest::addColumn<int>("inputs");          // input boxes asked
    QTest::newRow("Bağlantı list") << "connection" << true << "language" << 0;
    QTest::newRow("Kapat") << "close" << false << "" << 0;
    QTest::newRow("picture button") << "host" << true << "" << 1;
  }
  void enterOnOtherControls() {
    QFETCH(QString, control);
    // The expected outcome of Enter for each control: the list keeps the window open and passes
    // the focus on, the close button hides the window, and the picture button asks for one input.
    QFETCH(bool, windowOpen);
    QFETCH(QString, focusAfter);
    QFETCH(int, inputs);
    SiteFixture f;
    f.addSite();
    f.addUser("ayse", "s1fre");
    TLogo w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QHash<QString, QWidget*> controls{{"connection", w.connectionBox()},
                                            {"language", w.languageBox()},
                                            {"close", w.closeButton()},
                                            {"host", w.hostButton()}};
    controls[control]->setFocus();
    // Confirms that the control really took the focus; otherwise the key press would prove nothing
    // about it.
    QCOMPARE(QApplication::focusWidget(), controls[control]);
    QTest::keyClick(controls[control], Qt::Key_Return);
    QCOMPARE(w.isVisible(), windowOpen);
    if (!focusAfter.isEmpty()) QCOMPARE(QApplication::focusWidget(), controls[focusAfter]);
    QCOMPARE(f.script->inputPrompts.size(), inputs);  // the host window asks its password first
    QCOMPARE(f.script->modalCount, 0);                 // no login ran, no window opened
    QVERIFY(dm->SiteCode.isEmpty());
  }

  // A repair of the login's file that cannot be made is reported, and the
  // login goes on to the site selection.
  void aFailingRepairIsReportedAndTheLoginGoesOn() {
    SiteFixture f;
    f.addSite("Güneş Sitesi");
    // The column is removed from the master file before the login runs, so that the repair made
    // during the login has something to fail on.
    f.dropChargesFlatColumn(f.module->settings().masterFile());
    TLogo w;
    w.FormShow();
    // No user was added, so the fallback word is accepted and the login gets past the user check.
    w.userEdit()->setText("ZQV");
    w.passwordEdit()->setText("ZQV");
    chooseSite(f, 0);
    QTest::mouseClick(w.loginButton(), Qt::LeftButton);
    QCOMPARE(f.script->messages.size(), 1);
    // The single message must name the table concerned, which ties it to the failed repair and not
    // to some other error.
    QVERIFY2(f.script->messages[0].text.contains("BORC"), qPrintable(f.script->messages[0].text));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
  }

  void theUserFullNameIsAdminWhenTheRowHasNoName() {
    SiteFixture f;
    f.addSite();
    // No first or last name is passed, which is the case under test. The login name is still
    // reported, as the name and the full name are separate fields.
    f.addUser("kasa", "1234");
    TLogo w;
    w.userEdit()->setText("kasa");
    w.passwordEdit()->setText("1234");
    chooseSite(f, 0);
    w.bClick();
    QCOMPARE(dm->LoginUserName, QStringLiteral("kasa"));
    QCOMPARE(dm->UserFullName, QStringLiteral("Admin"));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
  }

  void connectionAndLanguageAreStoredInTheFirstSiteRow() {
    SiteFixture f;
    f.addSite();
    f.addSite();
    TLogo w;
    w.connectionBox()->setCurrentIndex(w.connectionBox()->findText(QStringLiteral("OFLİNE")));
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
    // signal is sent by hand to reach whatever the window connected to it.
    emit w.connectionBox()->activated(w.connectionBox()->currentIndex());
    w.languageBox()->setCurrentIndex(w.languageBox()->findText(QStringLiteral("ALMANCA")));
    emit w.languageBox()->activated(w.languageBox()->currentIndex());
    w.userEdit()->setText("nobody");
    w.bClick();  // refused: the choices are kept all the same
    QCOMPARE(f.committed("SELECT TEL1 || '/' || TEL3 FROM KOOPERATIF WHERE BLGLKODU = 1").toString(),
             QStringLiteral("OFLİNE/ALMANCA"));
    // The second row stays null, which shows that the update is limited to the first site and does
    // not run over the whole table.
    QVERIFY(f.committed("SELECT TEL1 FROM KOOPERATIF WHERE BLGLKODU = 2").isNull());
  }

  void anAddressOnASecondRowIsNoHost() {
    SiteFixture f;
    f.addSite();
    f.addSite();
    // The address goes into the second row alone. If the login took a host from any row but the
    // first, it would try this one and report it as unreachable.
    f.exec("UPDATE KOOPERATIF SET REGISTER = '127.0.0.1/1' WHERE BLGLKODU = 2");
    f.module->Tr1.commitRetaining();
    TLogo w;
    // With no users stored, FormShow puts the fallback word into both fields, so bClick below can
    // log in without typing.
    w.FormShow();
    chooseSite(f, 0);
    w.bClick();
    QVERIFY(!f.script->messageTexts().contains(hostUnreachableMessage()));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
  }

  void theSqlPanelAsksTheAdministratorPassword_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("cancelled") << true << "" << false;
    QTest::newRow("wrong password") << false << "masterKEY" << false;
    QTest::newRow("empty password") << false << "" << false;
    QTest::newRow("administrator password") << false << "masterkey" << true;
  }
  void theSqlPanelAsksTheAdministratorPassword() {
    QFETCH(bool, cancelled);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    SiteFixture f;
    // An empty optional stands for a cancelled input box, which differs from confirming an empty
    // text: cancelling is silent, an empty password is refused with a message.
    f.script->answerInput(cancelled ? std::nullopt : std::optional<QString>(typed));
    QString opened;
    // Records the class of whatever dialog opens. If none does, the handler is not called and the
    // string stays null, which is what the refused rows expect.
    f.script->onModal([&opened](QDialog& d) {
      opened = QString::fromLatin1(d.metaObject()->className());
      return int(QDialog::Accepted);
    });
    TLogo w;  // nobody has logged in
    QTest::mouseDClick(w.sqlPanel(), Qt::LeftButton);
    QCOMPARE(f.script->inputPrompts.size(), 1);
    QCOMPARE(opened, opens ? QStringLiteral("Tfrmsql") : QString());
    // A message is due only when something was confirmed and it was wrong. For example, cancelled
    // = false with opens = false gives one message, while cancelled = true gives none.
    const bool refused = !cancelled && !opens;
    QCOMPARE(f.script->messageTexts(), refused ? QStringList{TLogo::wrongAdminPasswordMessage()} : QStringList());
  }

  void theStatusBarNamesTheMaker() {
    SiteFixture f;
    TLogo w;
    QStringList panels;
    // The panels are found as labels inside the status bar and checked by content, so their order
    // does not matter to this test.
    for (QLabel* l : w.statusBar()->findChildren<QLabel*>()) panels << l->text();
    QVERIFY(panels.contains(QStringLiteral("Tavlora Yazılım")));
    QVERIFY(panels.contains(QStringLiteral("Sql")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tavlora Apartman ve Site Yönetim Programı"));
  }
};

QTEST_MAIN(TestLoginWindow)
#include "test_login_window.moc"
