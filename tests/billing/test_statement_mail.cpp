// The accrual screen's e-mails against a real SMTP peer on 127.0.0.1 that
// requires STARTTLS and the site's login: every page of the printout
// arrives as a grey JPEG, from the site's address to the flat's, with the
// kind's subject and body; a page of an earlier mail goes to the trash, not
// into the mail; a refused login, an address with a line break and an empty
// flat number send nothing.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "billing/Unttahakkuk.h"
#include "billing/statement_mail.h"
#include "platform/ui/scripted_services.h"
#include "accrual_fixture.h"

using accrualtest::Site;

namespace {

// The SMTP peer of the mail layer's own tests, run from its place in the tree.
const QString kPeerScript =
    QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../platform/comm/smtp_peer.py"));
const QString kSiteMail = QStringLiteral("yonetim@site.example");
const QString kSitePassword = QStringLiteral("Parola-Ş-90210");
const QString kFlatMail = QStringLiteral("ali.kaya@daire.example");

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A throw-away certificate for 127.0.0.1, and the peer that presents it:
// STARTTLS, then AUTH with the site's account. Prints its port first.
class MailPeer {
 public:
  explicit MailPeer(const QString& folder) : folder_(folder) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   key(), "-out", cert(), "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) qFatal("openssl made no certificate");
    QDir(folder_).mkpath(QStringLiteral("peer"));
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments({kPeerScript, path(), "tls", cert(), key(), kSiteMail, kSitePassword});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) qFatal("the SMTP peer did not start");
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0) qFatal("the SMTP peer gave no port");
  }
  ~MailPeer() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill(), process_.waitForFinished(5000);
  }
  int port() const { return port_; }
  QString cert() const { return folder_ + QStringLiteral("/peer.pem"); }
  QString key() const { return folder_ + QStringLiteral("/peer.key"); }
  QString path(const QString& name = {}) const { return folder_ + QStringLiteral("/peer/") + name; }
  QStringList events() const {
    return QString::fromUtf8(readAll(path(QStringLiteral("events.log")))).split(u'\n', Qt::SkipEmptyParts);
  }
  // Messages since the last forget(), numbered from 1.
  int messages() const { return received() - forgotten_; }
  QJsonObject envelope(int n) const {
    return QJsonDocument::fromJson(readAll(path(QStringLiteral("message-%1/envelope.json").arg(forgotten_ + n)))).object();
  }
  QString attachment(int n, const QString& file) const {
    return path(QStringLiteral("message-%1/%2").arg(forgotten_ + n).arg(file));
  }
  void forget() {
    QFile::resize(path(QStringLiteral("events.log")), 0);
    forgotten_ = received();
  }

 private:
  QString folder_;
  QProcess process_;
  int port_ = 0;
  int forgotten_ = 0;
  int received() const { return int(QDir(path()).entryList({QStringLiteral("message-*")}, QDir::Dirs).size()); }
};

QTemporaryDir* trashHome = nullptr;  // XDG_DATA_HOME of the run

}  // namespace

class TestStatementMail : public QObject {
  Q_OBJECT
  testsupport::TempFolder peerFolder;
  std::unique_ptr<MailPeer> peer;
  std::unique_ptr<Site> site;
  std::unique_ptr<ui::ScriptedUiServices> script;

  QString mailFolder() const { return statementmail::mailFolder(site->module->settings()); }

  // Flat 5 with a debt of 1,000 (rebuilt by the opening) and `extra` more
  // ledger lines written after it, as stored lines the e-mail sends.
  std::unique_ptr<Tfrmtahakkuk> openWithLines(int extra, const QString& address = kFlatMail) {
    site->reset(QStringLiteral("Aylık"), 2, 0);
    db::Query::exec(site->module->IBDatabase1, site->module->Tr1,
                    "UPDATE KOOPERATIF SET UNVANI = 'Papatya Sitesi', EMAIL = ?, FAX = ?", {kSiteMail, kSitePassword});
    site->flat(5);
    site->exec("UPDATE KART SET E_MAIL = ?, ADI = 'Ali', SOYADI = 'Kaya' WHERE SIRA = 5", {address});
    site->debt(5, "10.01.2023", 1000, 2);
    site->module->CurrentFlatId = QStringLiteral("5");
    auto w = std::make_unique<Tfrmtahakkuk>();
    w->show();
    const int key = site->scalar("SELECT COALESCE(MAX(SIRAKOD), 0) FROM TAHAKKUK").toInt();
    for (int i = 1; i <= extra; ++i)
      site->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, TUTAR, BORC, "
                 "ODENEN, FAIZ, KALAN, PARABIRIMI) VALUES (?, 5, ?, 'Borç', '1', 'Aidat', 10, 10, 0, 0, 0, 'TL')",
                 {key + i, QDate(2023, 4, 1).addDays(i % 10)});
    peer->forget();
    return w;
  }

  QStringList attachmentNames(int message) const {
    QStringList out;
    for (const auto& a : peer->envelope(message).value(QStringLiteral("attachments")).toArray())
      out << a.toObject().value(QStringLiteral("fileName")).toString();
    return out;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo::exists(kPeerScript), qPrintable(kPeerScript));
    peer = std::make_unique<MailPeer>(peerFolder.path());
    site = std::make_unique<Site>();
    // The installation's mail settings point at the peer.
    site->settings.smtpHost = QStringLiteral("127.0.0.1");
    site->settings.smtpPort = peer->port();
    site->settings.mailCaFile = peer->cert();
    site->module.reset();
    site->module = std::make_unique<Tdm>(site->settings);
    site->module->SiteCode = QStringLiteral("1");
  }
  void init() {
    script = std::make_unique<ui::ScriptedUiServices>();
    script->setNow(QDateTime(QDate(2023, 4, 15), QTime(10, 0)));
  }
  void cleanup() { script.reset(); }

  // Every page of a long statement, the earlier page in the folder to the trash.
  void statementSendsEveryPage() {
    auto w = openWithLines(300);
    QDir().mkpath(mailFolder());
    QFile old(QDir(mailFolder()).filePath(QStringLiteral("CariHesap_9.jpg")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("eski sayfa") > 0);
    old.close();
    w->emailButton()->click();

    QCOMPARE(script->messageTexts(), QStringList{"Cari Hesap Ekstresiniz E-Mail Adresi Gönderilmiştir!"});
    QCOMPARE(peer->messages(), 1);
    const QJsonObject e = peer->envelope(1);
    QCOMPARE(e.value("mailFrom").toString(), kSiteMail);
    QCOMPARE(e.value("login").toString(), kSiteMail);
    QCOMPARE(e.value("rcptTo").toArray().size(), 1);
    QCOMPARE(e.value("rcptTo").toArray().at(0).toString(), kFlatMail);
    QCOMPARE(e.value("subject").toString(), QStringLiteral("Cari Hesap Ekstresi"));
    QCOMPARE(e.value("text").toString().trimmed(), QStringLiteral("Cari Hesap Ekstresiniz ektedir. Bilginize. Papatya Sitesi"));
    // 301 lines of about fifty a page: more than four pages, each attached once, in order.
    const QStringList names = attachmentNames(1);
    QVERIFY2(names.size() > 4, qPrintable(names.join(',')));
    QStringList expected;
    for (int i = 1; i <= names.size(); ++i) expected << QStringLiteral("CariHesap_%1.jpg").arg(i);
    QCOMPARE(names, expected);
    const QJsonArray files = e.value("attachments").toArray();
    for (int i = 0; i < files.size(); ++i) {
      const QImage page(peer->attachment(1, files.at(i).toObject().value("file").toString()));
      QVERIFY2(!page.isNull(), qPrintable(names.at(i)));
      QVERIFY2(page.isGrayscale(), qPrintable(names.at(i)));
    }
    // The earlier page went to this run's trash and not into the mail.
    QVERIFY(!QFileInfo::exists(old.fileName()));
    QVERIFY(QFileInfo::exists(trashHome->filePath(QStringLiteral("Trash/files/CariHesap_9.jpg"))));
    QVERIFY(names.size() < 9);
  }

  // A letter of two pages goes with those two only.
  void letterSendsItsPagesOnly() {
    auto w = openWithLines(50);
    w->ihtarButton()->click();
    QCOMPARE(script->messageTexts(), QStringList{"İhtar İkaz Yazısı E-Mail Adresi Gönderilmiştir!"});
    QCOMPARE(peer->messages(), 1);
    QCOMPARE(attachmentNames(1), (QStringList{"ODEME_1.jpg", "ODEME_2.jpg"}));
    QCOMPARE(peer->envelope(1).value("subject").toString(), QStringLiteral("İhtar İkaz Yazısı"));
    QCOMPARE(QDir(mailFolder()).entryList(QDir::Files), (QStringList{"ODEME_1.jpg", "ODEME_2.jpg"}));
  }

  void paymentPlanIsMailed() {
    auto w = openWithLines(0);
    w->command(QStringLiteral("Ödeme Planı E-Mail Gönder"))->trigger();
    QCOMPARE(script->messageTexts(), QStringList{"Ödeme Planı E-Mail Adresi Gönderilmiştir!"});
    QCOMPARE(peer->envelope(1).value("subject").toString(), QStringLiteral("Ödeme Planı"));
    QCOMPARE(peer->envelope(1).value("text").toString().trimmed(), QStringLiteral("Ödeme Planı ektedir. Bilginize. Papatya Sitesi"));
    QCOMPARE(attachmentNames(1), QStringList{"ODEME_1.jpg"});
  }

  // What sends nothing: the peer sees no message (or no connection at all).
  void failuresSendNothing_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<bool>("box");
    const QString statement = QStringLiteral("Cari Hesap Ekstresi E Mail Gönder");
    QTest::newRow("refused password") << "password" << statement << true << true;
    QTest::newRow("address with a line break") << "address" << statement << false << true;
    QTest::newRow("no flat number, statement") << "flat" << statement << false << false;
    QTest::newRow("no flat number, letter") << "flat" << "İhtar İkaz Yazısı E-Mail Gönder" << false << false;
    QTest::newRow("no flat number, plan") << "flat" << "Ödeme Planı E-Mail Gönder" << false << false;
  }
  void failuresSendNothing() {
    QFETCH(QString, failure);
    QFETCH(QString, command);
    QFETCH(bool, connects);
    QFETCH(bool, box);
    auto w = openWithLines(0, failure == "address" ? QStringLiteral("ali@daire.example\r\nBcc: x@baska.example") : kFlatMail);
    const QString wrong = QStringLiteral("Yanlis-77");
    if (failure == "password")
      db::Query::exec(site->module->IBDatabase1, site->module->Tr1, "UPDATE KOOPERATIF SET FAX = ?", {wrong});
    if (failure == "flat") site->module->CurrentFlatId.clear();
    QFile old(QDir(mailFolder()).filePath(QStringLiteral("kalan.jpg")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("x") > 0);
    old.close();
    w->command(command)->trigger();
    QCOMPARE(peer->messages(), 0);
    QCOMPARE(peer->events().contains(QStringLiteral("CONNECT")), connects);
    QCOMPARE(script->messages.size(), box ? 1 : 0);
    if (box) {
      const QString text = script->messages.front().text;
      QCOMPARE(script->messages.front().kind, ui::MessageKind::Error);
      QVERIFY2(text.startsWith(QStringLiteral("Hata E-Mail Gönderilemedi.")) && text.size() > 26, qPrintable(text));
      QVERIFY2(!text.contains(wrong) && !text.contains(kSitePassword), qPrintable(text));
    }
    // The folder was emptied all the same.
    QVERIFY(!QFileInfo::exists(old.fileName()));
  }
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  trashHome = &home;
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  TestStatementMail test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_statement_mail.moc"
