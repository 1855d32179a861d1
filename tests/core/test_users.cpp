// The user screen on the real engine: a user saved there can log in with the
// typed password, which is stored only as a bcrypt hash; editing another
// field keeps the password, a new one replaces it, an emptied field keeps the
// stored one; the masked field and the user list never show the hash; the
// picture and the delete. Logins are checked through a second connection,
// as the next start of the program would. Users live where the login checks
// them, also while a site working in its own file is selected.

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "core/LogoPas.h"
#include "core/login.h"
#include "core/site_selection.h"
#include "core/untkoopsec.h"
#include "core/untpersonel.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/picture.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

class TestUsers : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  testsupport::TempFolder sane_;

  // The login of the next start: its own connection on the same file.
  LoginResult login(const QString& user, const QString& password) {
    db::Connection other;
    other.open(DmFixture::paramsOf(fx_->module->settings()));
    db::Transaction t({&other});
    t.start();
    LoginResult r = checkLogin(other, t, user, password, "ZQV");
    t.commit();
    return r;
  }
  QString storedPassword(int sira) {
    return fx_->committed("SELECT PAROLA FROM PERSONEL WHERE SIRA = ?", {sira}).toString();
  }
  static void type(Tfrmpersonel& screen, const QString& column, const QString& text) {
    ui::DbEdit* e = screen.editor(column);
    QVERIFY2(e, qPrintable(column));
    e->selectAll();
    // Typed key by key; text the test keyboard cannot spell is typed at once.
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii)
      QTest::keyClicks(e, text);
    else
      e->insert(text);
  }
  static void trigger(Tfrmpersonel& screen, RC command) { screen.toolbar()->action(command)->trigger(); }

  // A user saved through the screen: "ayse" / "Gizli.42".
  void saveFirstUser(Tfrmpersonel& screen) {
    screen.show();
    type(screen, "AD", "Ayşe");
    type(screen, "SOYAD", "Demir");
    type(screen, "TEL1", "0 212 555 12 34");
    type(screen, "KULLANICI", "ayse");
    type(screen, "PAROLA", "Gizli.42");
    fx_->script->answer(ui::Answer::Yes);
    trigger(screen, RC::Save);
  }

 private slots:
  void initTestCase() {
    // No scanner backends of this machine are probed.
    qputenv("SANE_CONFIG_DIR", sane_.path().toLocal8Bit());
  }
  void init() { fx_ = std::make_unique<SiteFixture>(); }
  void cleanup() { fx_.reset(); }

  void savedUserLogsInWithItsPassword() {
    Tfrmpersonel screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral("Kullanıcı Kayıt Ekranı"));
    saveFirstUser(screen);
    // An empty table started on a new row with key 1.
    QCOMPARE(fx_->committed("SELECT SIRA FROM PERSONEL").toInt(), 1);
    QCOMPARE(fx_->script->messageTexts(), QStringList{"Bilgiler Kayıt Edildi"});
    QCOMPARE(fx_->script->messages[0].buttons, ui::Buttons::Yes);

    const QString stored = storedPassword(1);
    QVERIFY2(stored.startsWith("$2b$") && stored.size() == 60, qPrintable(stored));
    QVERIFY(!stored.contains("Gizli"));
    QCOMPARE(fx_->committed("SELECT TEL1 FROM PERSONEL").toString(), QStringLiteral("0 212 555 12 34"));

    const LoginResult ok = login("ayse", "Gizli.42");
    QVERIFY(ok.accepted);
    QCOMPARE(ok.loginUserName, QStringLiteral("ayse"));
    QCOMPARE(ok.userFullName, QStringLiteral("Ayşe Demir"));
    QVERIFY(!login("ayse", "gizli.42").accepted);
    QVERIFY(!login("ayse", stored).accepted);  // the hash itself is no password
    QVERIFY(!login("ZQV", "ZQV").accepted);    // the fallback word is gone with the first user
    // The masked field shows nothing of it.
    QCOMPARE(screen.editor("PAROLA")->echoMode(), QLineEdit::Password);
    QCOMPARE(screen.editor("PAROLA")->text(), QString());
  }

  // The office works on a site whose own file holds its rows; a user saved
  // meanwhile is one the next start's login window finds.
  void aUserSavedWhileASiteIsSelectedLogsIn() {
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString master = fx_->module->settings().masterFile();
    const QString storedFile =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, storedFile).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    QVERIFY(fx_->siteFile(code) != master);
    {
      Tfrmpersonel screen;
      saveFirstUser(screen);
      QCOMPARE(fx_->script->messageTexts(), QStringList{"Bilgiler Kayıt Edildi"});
      QCOMPARE(screen.table().rowCount(), 1);
    }
    // The site's file got no user of its own.
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM PERSONEL").toInt(), 0);
    QCOMPARE(fx_->committedCount("PERSONEL", "KULLANICI = 'ayse'"), 1);

    // The next start, through the login window.
    const Settings settings = fx_->module->settings();
    fx_->module.reset();
    fx_->module = std::make_unique<Tdm>(settings);
    fx_->script->onModal([](QDialog& d) {
      auto* selection = qobject_cast<Tfrmkoopsec*>(&d);
      if (!selection) return int(QDialog::Rejected);
      selection->FormShow();
      selection->dxkoopDblClick(0);
      return selection->result();
    });
    TLogo w;
    w.FormShow();
    QCOMPARE(w.userEdit()->text(), QString());  // a user exists: no fallback word
    w.userEdit()->setText("ayse");
    w.passwordEdit()->setText("Gizli.42");
    w.bClick();
    QCOMPARE(fx_->script->modalCount, 1);
    QCOMPARE(dm->LoginUserName, QStringLiteral("ayse"));
    QCOMPARE(dm->UserFullName, QStringLiteral("Ayşe Demir"));
    QCOMPARE(dm->SiteCode, QString::number(code));

    // The screen opened again, on that site, shows and changes the same row.
    Tfrmpersonel again;
    again.show();
    QCOMPARE(again.editor("KULLANICI")->text(), QStringLiteral("ayse"));
    type(again, "PAROLA", "Yeni#7");
    fx_->script->answer(ui::Answer::Yes);
    trigger(again, RC::Save);
    QVERIFY(login("ayse", "Yeni#7").accepted);
    QVERIFY(!login("ayse", "Gizli.42").accepted);
  }

  // After the first save, the same row is changed in one of three ways.
  void passwordAfterEditing_data() {
    QTest::addColumn<QString>("typedPassword");  // "-": the field is not touched
    QTest::addColumn<QString>("goodPassword");
    QTest::addColumn<QString>("badPassword");
    QTest::addColumn<bool>("sameHash");
    QTest::newRow("field untouched") << "-" << "Gizli.42" << "" << true;
    QTest::newRow("typed and emptied again") << "" << "Gizli.42" << "" << true;
    QTest::newRow("new password") << "Yeni#7" << "Yeni#7" << "Gizli.42" << false;
  }
  void passwordAfterEditing() {
    QFETCH(QString, typedPassword);
    QFETCH(QString, goodPassword);
    QFETCH(QString, badPassword);
    QFETCH(bool, sameHash);
    {
      Tfrmpersonel first;
      saveFirstUser(first);
    }
    const QString before = storedPassword(1);
    Tfrmpersonel screen;  // opened again: on the last row
    screen.show();
    QCOMPARE(screen.table().state(), State::Browse);
    QCOMPARE(screen.editor("KULLANICI")->text(), QStringLiteral("ayse"));
    QCOMPARE(screen.editor("PAROLA")->text(), QString());
    type(screen, "TCKIMLIK", "12345678901");
    if (typedPassword != "-") {
      QTest::keyClicks(screen.editor("PAROLA"), "abc");
      screen.editor("PAROLA")->clear();
      QTest::keyClicks(screen.editor("PAROLA"), typedPassword);
      if (typedPassword.isEmpty()) {  // emptied by the user, key by key
        QTest::keyClicks(screen.editor("PAROLA"), "x");
        QTest::keyClick(screen.editor("PAROLA"), Qt::Key_Backspace);
      }
    }
    fx_->script->answer(ui::Answer::Yes);
    trigger(screen, RC::Save);
    QCOMPARE(fx_->committed("SELECT TCKIMLIK FROM PERSONEL WHERE SIRA = 1").toString(), QStringLiteral("12345678901"));
    const QString after = storedPassword(1);
    QVERIFY(isPasswordHash(after));
    QCOMPARE(after == before, sameHash);
    QVERIFY(login("ayse", goodPassword).accepted);
    if (!badPassword.isEmpty()) QVERIFY(!login("ayse", badPassword).accepted);
    QCOMPARE(screen.editor("PAROLA")->text(), QString());
  }

  void sameUserNameTwiceAcceptsEither() {
    Tfrmpersonel screen;
    saveFirstUser(screen);
    trigger(screen, RC::New);
    QCOMPARE(screen.editor("SIRA")->text(), QStringLiteral("2"));
    type(screen, "AD", "Ali");
    type(screen, "KULLANICI", "ayse");
    type(screen, "PAROLA", "Baska.9");
    trigger(screen, RC::Save);
    QCOMPARE(fx_->committedCount("PERSONEL"), 2);
    QVERIFY(storedPassword(1) != storedPassword(2));
    QVERIFY(login("ayse", "Gizli.42").accepted);
    QVERIFY(login("ayse", "Baska.9").accepted);
  }

  void userListNeverShowsThePassword() {
    Tfrmpersonel screen;
    saveFirstUser(screen);
    trigger(screen, RC::New);
    type(screen, "AD", "Ali");
    type(screen, "KULLANICI", "ali");
    type(screen, "PAROLA", "Ali.123");
    trigger(screen, RC::Save);
    ui::DatasetModel* model = screen.grid()->gridModel();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c) captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(captions, (QStringList{"Adı", "T.C Kimlik No", "Baba Adı", "Cep Tel", "E-Mail", "Öğrenim Durumu",
                                    "Uyruğu", "İstihdam"}));
    QCOMPARE(model->rowCount(), 2);
    const QStringList hashes{storedPassword(1), storedPassword(2)};
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c)
        for (const QString& h : hashes) QVERIFY(!model->cellText(r, c).contains(h.mid(7)));
    QCOMPARE(model->cellText(0, 0), QStringLiteral("Ayşe"));
    QCOMPARE(model->cellText(1, 0), QStringLiteral("Ali"));
    // Nor does any editor of the screen.
    for (const char* column : {"AD", "SOYAD", "KULLANICI", "PAROLA", "BANKAAD"})
      for (const QString& h : hashes) QVERIFY(!screen.editor(column)->text().contains(h.mid(7)));
  }

  void pictureIsAddedAndRemoved() {
    Tfrmpersonel screen;
    saveFirstUser(screen);
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = fx_->folder.path("user.bmp");
    QVERIFY(image.save(file, "BMP"));
    fx_->script->chooseFile(file);
    QTest::mouseClick(screen.addPictureButton(), Qt::LeftButton);
    QCOMPARE(fx_->script->fileDialogFilters, QStringList{"Bitmaps (*.bmp)"});
    QCOMPARE(screen.table().state(), State::Edit);
    trigger(screen, RC::Save);
    QVERIFY(samePixels(ui::decodePicture(fx_->committed("SELECT RESIM FROM PERSONEL").toByteArray()), image));
    QVERIFY(login("ayse", "Gizli.42").accepted);

    QTest::mouseClick(screen.removePictureButton(), Qt::LeftButton);
    trigger(screen, RC::Save);
    QVERIFY(fx_->committed("SELECT RESIM FROM PERSONEL").isNull());
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the user") << false;
    QTest::newRow("Yes deletes it") << true;
  }
  void deleteAsksFirst() {
    QFETCH(bool, yes);
    Tfrmpersonel screen;
    saveFirstUser(screen);
    fx_->script->messages.clear();
    fx_->script->answer(yes ? ui::Answer::Yes : ui::Answer::No);
    trigger(screen, RC::Delete);
    QCOMPARE(fx_->script->messageTexts(), QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"});
    QCOMPARE(fx_->committedCount("PERSONEL"), yes ? 0 : 1);
    QCOMPARE(login("ayse", "Gizli.42").accepted, !yes);
    // With no user left the fallback word works again.
    QCOMPARE(login("ZQV", "ZQV").accepted, yes);
  }

  void toolbarAndLists() {
    Tfrmpersonel screen;
    QStringList captions;
    for (RC c : {RC::First, RC::Prior, RC::Next, RC::Last, RC::New, RC::Save, RC::Delete, RC::Exit})
      captions << screen.toolbar()->action(c)->text();
    QCOMPARE(captions, (QStringList{"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni",
                                    "Bilgileri Kaydet", "Üye Kaydını Sil", "Kapat"}));
    auto items = [](QComboBox* box) {
      QStringList out;
      for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
      return out;
    };
    QCOMPARE(items(screen.educationList()), (QStringList{"İlköğretim", "Ortaöğretim", "Lise", "Ön Lisans", "Lisans",
                                                          "Yüksek Lisans", "Master"}));
    QCOMPARE(items(screen.nationalityList()), (QStringList{"TC", "Diğer"}));
    QCOMPARE(items(screen.employmentList()), (QStringList{"Çalışıyor", "Çalışmıyor"}));
  }
};

QTEST_MAIN(TestUsers)
#include "test_users.moc"
