// The bulk e-mail screen over a site working in its own file, handing its
// message to the real xdg-email, whose MAILER is a recording script: it keeps
// the mailto URI it is given and ends with the code the test chose. Cases:
// the addresses listed on opening (flats that left included, blank ones
// not), the three checks in their order, the URI holding the sender as To,
// only the ticked addresses as Bcc, the Turkish subject and body and both
// files in the order added, "Posta Sil" down to its empty entry, and every
// outcome of the hand-off told in its own words.

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "accounting/mail_handoff.h"
#include "accounting/untmailsend.h"
#include "core/site_selection.h"
#include "site_fixture.h"

namespace {

const QString kSiteMail = QStringLiteral("yonetim@gunes-sitesi.example");
// The addresses of the flats by door: 10, 11 (has left), 12.
const QString kZeynep = QStringLiteral("zeynep.aksoy@example.com");
const QString kMehmet = QStringLiteral("mehmet@example.com");
const QString kAyse = QStringLiteral("ayse.demir@example.com");

const QString kSent = QStringLiteral("Mail Gonderildi");
const QString kFailed = QStringLiteral("Mail Gönderilemedi ! Mail programı e-postayı açamadı.");
const QString kNoProgram =
    QStringLiteral("Mail Gönderilemedi ! Bu bilgisayarda e-posta gönderecek bir mail programı bulunamadı.");
const QString kMissing = QStringLiteral("Mail Gönderilemedi ! Eklenen dosya bulunamadı");
const QString kUnreadable = QStringLiteral("Mail Gönderilemedi ! Eklenen dosyayı okuma izni yok");

// A mailto URI taken apart; every value percent-decoded.
struct MailtoUri {
  QStringList to, bcc, attach;
  QString subject, body;
};

MailtoUri parseMailto(const QString& uri) {
  MailtoUri m;
  const QString rest = uri.mid(QStringLiteral("mailto:").size());
  const int query = rest.indexOf(QLatin1Char('?'));
  const QString path = query < 0 ? rest : rest.left(query);
  auto decode = [](const QString& v) { return QUrl::fromPercentEncoding(v.toLatin1()); };
  if (!path.isEmpty())
    for (const QString& a : decode(path).split(QLatin1Char(','))) m.to << a;
  if (query < 0) return m;
  for (const QString& pair : rest.mid(query + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const int eq = pair.indexOf(QLatin1Char('='));
    const QString key = pair.left(eq);
    const QString value = decode(pair.mid(eq + 1));
    if (key == QLatin1String("to")) m.to << value;
    else if (key == QLatin1String("bcc")) m.bcc << value;
    else if (key == QLatin1String("attach")) m.attach << value;
    else if (key == QLatin1String("subject")) m.subject = value;
    else if (key == QLatin1String("body")) m.body = value;
    else m.to << QStringLiteral("unexpected key ") + key;
  }
  return m;
}

}  // namespace

class TestMailSend : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;
  testsupport::TempFolder mailer_;  // the recording script, its URI and exit code
  testsupport::TempFolder files_;   // files to attach

  void setMailerExit(int code) {
    QFile f(mailer_.path("code"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::number(code));
  }
  bool mailerRan() const { return QFileInfo::exists(mailer_.path("uri")); }
  MailtoUri handedUri() const {
    QFile f(mailer_.path("uri"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString uri = QString::fromLatin1(f.readAll());
    if (!uri.startsWith(QLatin1String("mailto:"))) qWarning("not a mailto URI: %s", qPrintable(uri));
    return parseMailto(uri);
  }
  QString makeFile(const QString& name, const QByteArray& data) {
    QFile f(files_.path(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(name));
    f.write(data);
    return QFileInfo(f).canonicalFilePath();
  }
  std::unique_ptr<Tfrmmailsend> openScreen() {
    auto s = std::make_unique<Tfrmmailsend>();
    s->show();
    return s;
  }
  static QStringList ticked(const Tfrmmailsend& s) {
    QStringList out;
    for (int i = 0; i < s.recipientList()->count(); ++i)
      if (s.recipientList()->item(i)->checkState() == Qt::Checked) out << s.recipientList()->item(i)->text();
    return out;
  }

 private slots:
  // The site works in its own file; that file's site row carries another
  // address, so a sender read from the wrong file shows.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    db::Query::exec(fx_->module->IBDatabase1, fx_->module->Tr1, "UPDATE KOOPERATIF SET EMAIL = ? WHERE BLGLKODU = ?",
                    {kSiteMail, double(code)});
    fx_->module->Tr1.commitRetaining();
    const QString stored = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    fx_->exec("UPDATE KOOPERATIF SET EMAIL = 'eski@adres.example'");

    const char* flat = "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, E_MAIL, ISLEM) VALUES (?, ?, ?, ?, ?, ?)";
    fx_->exec(flat, {1, 12, "Ayşe", "Demir", kAyse, "NORMAL"});
    fx_->exec(flat, {2, 11, "Mehmet", "Kaya", kMehmet, "AYRILDI"});
    fx_->exec(flat, {3, 13, "Can", "Öz", QVariant(), "NORMAL"});
    fx_->exec(flat, {4, 14, "Ali", "Boş", "   ", "NORMAL"});
    fx_->exec(flat, {5, 10, "Zeynep", "Aksoy", kZeynep, "NORMAL"});
    fx_->exec(flat, {6, 9, "Ece", "Yok", "", "NORMAL"});
    fx_->module->Tr1.commitRetaining();

    // The mail program xdg-email hands the URI to.
    QFile script(mailer_.path("record-mailto"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit \"$(cat '%2')\"\n")
                     .arg(mailer_.path("uri"), mailer_.path("code"))
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY2(!mailer_.path().contains(QLatin1Char(':')) && !mailer_.path().contains(QLatin1Char(' ')),
             "MAILER is split at colons and spaces");
    qputenv("MAILER", mailer_.path("record-mailto").toLocal8Bit());
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    qputenv("XDG_CURRENT_DESKTOP", "");
  }
  void init() {
    script_->messages.clear();
    QFile::remove(mailer_.path("uri"));
    setMailerExit(0);
  }
  void cleanupTestCase() { fx_.reset(); }

  // Every flat with an address, the one that has left too, by door, ticked;
  // the sender is the site's address from the site list.
  void openingListsEveryAddress() {
    auto s = openScreen();
    QCOMPARE(s->entries(), QStringList({kZeynep + ";", kMehmet + ";", kAyse + ";"}));
    QCOMPARE(ticked(*s), s->entries());
    QCOMPARE(s->totalLabel()->text(), QStringLiteral("Toplam : ( 3 )"));
    QCOMPARE(s->senderEdit()->text(), kSiteMail);
    QCOMPARE(s->focusWidget(), static_cast<QWidget*>(s->bodyEdit()));
    QVERIFY(!s->removeFileAction()->isEnabled());
    QVERIFY(!s->removeFileButton()->isEnabled());
  }

  void checksInOrder_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");  // 0 sender, 1 list, 2 subject
    QTest::newRow("sender first, though all is missing")
        << "  " << true << "" << "Gönderenin Mail Adresi Girilmeli !..." << 0;
    QTest::newRow("no entry before no subject")
        << kSiteMail << true << " " << "E-Postanın Kime Gideceği Girilmeli !..." << 1;
    QTest::newRow("blank subject") << kSiteMail << false << "   " << "E-Postanın Konusu Girilmeli !..." << 2;
  }
  void checksInOrder() {
    QFETCH(QString, sender);
    QFETCH(bool, emptyList);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(int, focus);
    auto s = openScreen();
    s->senderEdit()->setText(sender);
    if (emptyList) s->removeAllMembers();
    s->subjectEdit()->setText(subject);
    s->bodyEdit()->setFocus();
    s->sendMail();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(script_->messages[0].text, message);
    QWidget* expected[] = {s->senderEdit(), s->recipientList(), s->subjectEdit()};
    QCOMPARE(s->focusWidget(), expected[focus]);
    QVERIFY(!mailerRan());
  }

  // Unticked entries stay behind; the residents go as blind copies, the
  // sender as the one visible recipient; the Turkish subject and a body with
  // "=" and "&" arrive as typed; both files in the order they were added.
  void mailGoesToTickedAsBcc() {
    const QString second = makeFile("yonetim-plani.pdf", "%PDF-1.4 plan");
    const QString first = makeFile("aidat listesi.txt", "liste");
    auto s = openScreen();
    s->recipientList()->item(1)->setCheckState(Qt::Unchecked);  // the flat that has left
    script_->answerInput(QStringLiteral("denetim@example.org"));
    s->addMember();
    QCOMPARE(s->totalLabel()->text(), QStringLiteral("Toplam : ( 4 )"));
    script_->chooseFiles({second, first});
    s->addFiles();
    QVERIFY(s->removeFileAction()->isEnabled());
    QVERIFY(s->removeFileButton()->isEnabled());
    const QString subject = QStringLiteral("Şubat Aidatı: Toplantı & Duyuru");
    const QString body = QStringLiteral("Sayın sakinlerimiz,\nAidat=1.250,00 TL & gecikme ücreti yoktur.");
    s->subjectEdit()->setText(subject);
    s->bodyEdit()->setPlainText(body);
    s->sendMail();

    QCOMPARE(script_->messageTexts(), QStringList({kSent}));
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Information);
    QVERIFY(mailerRan());
    const MailtoUri m = handedUri();
    QCOMPARE(m.to, QStringList({kSiteMail}));
    QCOMPARE(m.bcc, QStringList({kZeynep, kAyse, QStringLiteral("denetim@example.org")}));
    QCOMPARE(m.subject, subject);
    QCOMPARE(m.body, QString(body).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QCOMPARE(m.attach, QStringList({second, first}));
  }

  void removeMailSelects_data() {
    QTest::addColumn<int>("row");  // -1: nothing selected
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("current");
    QTest::newRow("middle: the one before") << 1 << QStringList({kZeynep + ";", kAyse + ";"}) << 0;
    QTest::newRow("first: the new first") << 0 << QStringList({kMehmet + ";", kAyse + ";"}) << 0;
    QTest::newRow("last: the one before") << 2 << QStringList({kZeynep + ";", kMehmet + ";"}) << 1;
    QTest::newRow("nothing selected") << -1 << QStringList({kZeynep + ";", kMehmet + ";", kAyse + ";"}) << -1;
  }
  void removeMailSelects() {
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(int, current);
    auto s = openScreen();
    s->recipientList()->setCurrentRow(row);
    if (row < 0) s->recipientList()->clearSelection();
    s->removeMail();
    QCOMPARE(s->entries(), left);
    QCOMPARE(s->recipientList()->currentRow(), current);
    QCOMPARE(s->totalLabel()->text(), QStringLiteral("Toplam : ( %1 )").arg(left.size()));
  }

  // Deleting every entry leaves one empty entry; the mail then goes to the
  // sender alone, for the user to address in the mail program.
  void emptiedListStillHandsOver() {
    auto s = openScreen();
    for (int i = 0; i < 3; ++i) {
      s->recipientList()->setCurrentRow(0);
      s->removeMail();
    }
    QCOMPARE(s->entries(), QStringList({QString()}));
    QCOMPARE(s->totalLabel()->text(), QStringLiteral("Toplam : ( 0 )"));
    s->subjectEdit()->setText(QStringLiteral("Duyuru"));
    s->bodyEdit()->setPlainText(QStringLiteral("Toplantı cuma günü."));
    s->sendMail();
    QCOMPARE(script_->messageTexts(), QStringList({kSent}));
    const MailtoUri m = handedUri();
    QCOMPARE(m.to, QStringList({kSiteMail}));
    QCOMPARE(m.bcc, QStringList());
  }

  // An address with a line break would add header lines in the receiving
  // mail program: it is refused and nothing is handed over.
  void addressWithLineBreakRefused() {
    auto s = openScreen();
    script_->answerInput(QStringLiteral("kotu@example.com\r\nBcc: yabanci@example.net"));
    s->addMember();
    s->subjectEdit()->setText(QStringLiteral("Duyuru"));
    s->sendMail();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(script_->messages[0].text.startsWith(QStringLiteral("Satır sonu içeren e-posta adresine gönderilemez")));
    QVERIFY(!mailerRan());
  }

  // The real hand-off's outcomes as the user reads them.
  void handOffOutcomes_data() {
    QTest::addColumn<int>("mailerExit");
    QTest::addColumn<bool>("fileGone");
    QTest::addColumn<bool>("noProgram");  // xdg-email not on the PATH
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");  // "@" stands for the attached file
    QTest::newRow("taken") << 0 << false << false << true << int(ui::MessageKind::Information) << kSent;
    QTest::newRow("mail program fails") << 1 << false << false << true << int(ui::MessageKind::Error) << kFailed;
    QTest::newRow("mail program fails otherwise")
        << 7 << false << false << true << int(ui::MessageKind::Error) << kFailed;
    QTest::newRow("attached file gone")
        << 0 << true << false << false << int(ui::MessageKind::Error) << kMissing + " : @";
    QTest::newRow("no mail program") << 0 << false << true << false << int(ui::MessageKind::Error) << kNoProgram;
  }
  void handOffOutcomes() {
    QFETCH(int, mailerExit);
    QFETCH(bool, fileGone);
    QFETCH(bool, noProgram);
    QFETCH(bool, reached);
    QFETCH(int, kind);
    QFETCH(QString, text);
    setMailerExit(mailerExit);
    const QString file = makeFile("ekstre.pdf", "%PDF-1.4");
    auto s = openScreen();
    script_->chooseFiles({file});
    s->addFiles();
    if (fileGone) QVERIFY(QFile::remove(file));
    s->subjectEdit()->setText(QStringLiteral("Ekstre"));
    s->bodyEdit()->setPlainText(QStringLiteral("Ektedir."));
    const QByteArray path = qgetenv("PATH");
    if (noProgram) qputenv("PATH", mailer_.path("empty-dir").toLocal8Bit());
    s->sendMail();
    qputenv("PATH", path);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(int(script_->messages[0].kind), kind);
    QCOMPARE(script_->messages[0].text, QString(text).replace(QStringLiteral("@"), file));
    QCOMPARE(mailerRan(), reached);
  }

  // Exit codes of xdg-email this desktop cannot bring about on purpose.
  void exitCodeTexts_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 taken") << true << 0 << "" << true << kSent;
    QTest::newRow("1 refused arguments") << true << 1 << "" << false << kFailed;
    QTest::newRow("2 file missing") << true << 2 << "" << false << kMissing + " : " + files_.path("yok.pdf");
    QTest::newRow("3 no mail program") << true << 3 << "" << false << kNoProgram;
    QTest::newRow("4 program failed") << true << 4 << "" << false << kFailed;
    QTest::newRow("5 no permission") << true << 5 << "" << false << kUnreadable;
    QTest::newRow("stopped at its time-out")
        << true << -1 << "Zaman aşımı" << false << kFailed + "\nZaman aşımı";
    QTest::newRow("not run at all") << false << -1 << "" << false << kNoProgram;
  }
  void exitCodeTexts() {
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(bool, handedOver);
    QFETCH(QString, text);
    comm::HandOffResult r;
    r.started = started;
    r.exitCode = exitCode;
    r.error = error;
    const QString present = makeFile("var.pdf", "x");
    const MailHandOffOutcome o = mailHandOffOutcome(r, {present, files_.path("yok.pdf")});
    QCOMPARE(o.handedOver, handedOver);
    QCOMPARE(o.kind, handedOver ? ui::MessageKind::Information : ui::MessageKind::Error);
    QCOMPARE(o.text, text);
  }
};

QTEST_MAIN(TestMailSend)
#include "test_mail_send.moc"
