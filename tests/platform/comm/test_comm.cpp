// The network layer against real peers on 127.0.0.1: posts to Python's HTTP
// server (answers, failures, bodies byte for byte), mail to an aiosmtpd
// server that requires STARTTLS and AUTH (what arrives, and what never leaves
// when TLS, the certificate, the login or an address is wrong), the hand-off
// through the real xdg-email to a recording mail program, and the wait that
// keeps the event loop running.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

#include "platform/comm/comm.h"
#include "testsupport.h"

namespace {

// An absolute path, so the peers run under the system interpreter whatever PATH says. initTestCase
// stops the run when it is not there.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kXdgEmail = QStringLiteral("/usr/bin/xdg-email");

// COMM_PEERS_DIR has to be defined by the build as a quoted string, because it is joined to "/" as
// adjacent literals at compile time.
QString peerScript(const QString& name) { return QStringLiteral(COMM_PEERS_DIR "/") + name; }

// A file that cannot be opened reads as empty, so a record that a peer did not write shows up as a
// failed comparison in the test, not as an abort here.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write ends the whole run through qFatal, since a test on half-written input would prove
// nothing. The file is closed when f goes out of scope, so it is complete on return.
void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) qFatal("cannot write a test file");
}

// A missing or malformed file gives an empty object, whose values then read as empty strings and
// arrays.
QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

// An element that is not a string becomes an empty string, so the list keeps its length and order.
QStringList strings(const QJsonArray& array) {
  QStringList out;
  for (const auto& v : array) out << v.toString();
  return out;
}

// A peer process that prints the port it listens on, stopped with the object.
class Peer {
 public:
  // Returns only once the script has named its port, so a test may connect at once. The script
  // gets the temporary folder as its first argument and leaves its records there; the subclasses
  // read them back through path().
  Peer(const QString& script, const QStringList& arguments) {
    process_.setProgram(kPython);
    process_.setArguments(QStringList{peerScript(script), folder_.path()} + arguments);
    // Only stderr is passed on, so a Python traceback appears in the test output while stdout
    // stays readable here for the port line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) qFatal("cannot start %s", qPrintable(script));
    // One read may bring only part of a line, so this waits until a whole line is there. Ten
    // seconds of silence, or the script's exit, ends the loop as well and leaves the decision to
    // the port check below.
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    // Empty text or text that is not a number converts to 0, which the next line treats as a
    // failed start.
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0) qFatal("%s did not say its port", qPrintable(script));
  }
  ~Peer() { stop(); }
  // Asks the peer to end, and kills it if it is still there after five seconds. A second call does
  // nothing, because the state is then NotRunning.
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  int port() const { return port_; }
  // Without a name this is meant as the folder itself, which the counting methods below list.
  QString path(const QString& name = {}) const { return folder_.path(name); }

 private:
  // Declared before process_, so it is destroyed after it: the folder must outlive the process
  // that writes into it.
  testsupport::TempFolder folder_;
  QProcess process_;
  int port_ = 0;
};

class HttpPeer : public Peer {
 public:
  HttpPeer() : Peer(QStringLiteral("http_peer.py"), {}) {}
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
  // Counts the records the peer has written, one JSON file for each request it saw.
  int requests() const {
    return int(QDir(path()).entryList({QStringLiteral("request-*.json")}, QDir::Files).size());
  }
  // Requests are numbered from 1, and request(n) and body(n) belong to the same one.
  QJsonObject request(int n) const { return readJson(path(QStringLiteral("request-%1.json").arg(n))); }
  QByteArray body(int n) const { return readAll(path(QStringLiteral("request-%1.body").arg(n))); }
};

// The SMTP peer: "tls" requires STARTTLS, then AUTH by the given login;
// "plain" offers no STARTTLS and takes anything.
class SmtpPeer : public Peer {
 public:
  // After the folder the script is given the mode, then for "tls" the certificate, key, user and
  // password in the order of TestComm::tlsArguments().
  SmtpPeer(const QString& mode, const QStringList& tlsArguments) : Peer(QStringLiteral("smtp_peer.py"), QStringList{mode} + tlsArguments) {}
  // The commands seen, in order (CONNECT, EHLO, STARTTLS, AUTH, MAIL, RCPT, DATA).
  QStringList events() const {
    // Skipping empty parts drops the one after the last line break, and makes a log that was not
    // written an empty list.
    return QString::fromUtf8(readAll(path(QStringLiteral("events.log")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Each accepted message is a directory of its own, holding the envelope, the raw text and the
  // attachments.
  int messages() const { return int(QDir(path()).entryList({QStringLiteral("message-*")}, QDir::Dirs).size()); }
  QString message(int n, const QString& name = {}) const { return path(QStringLiteral("message-%1/%2").arg(n).arg(name)); }
};

// A throw-away certificate for the IP address 127.0.0.1, and one that is
// made the same way but trusted by nobody.
struct Certificates {
  // Must come before the constructor's calls to make(), which write into it, and it keeps the
  // files alive for as long as this object.
  testsupport::TempFolder folder;
  QString cert, key, stranger;
  // The peer's certificate signs itself, so the same file serves as what the peer presents and as
  // what the client trusts. The stranger's key is not kept, because no peer presents that
  // certificate.
  Certificates() {
    cert = make(QStringLiteral("peer"));
    key = folder.path(QStringLiteral("peer.key"));
    stranger = make(QStringLiteral("stranger"));
  }
  // Both certificates carry the same IP address, so a test that trusts the stranger can fail only
  // on trust and not on the name. "-nodes" leaves the key without a passphrase, which lets the
  // peer load it unattended.
  QString make(const QString& name) {
    const QString certPath = folder.path(name + QStringLiteral(".pem"));
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
         folder.path(name + QStringLiteral(".key")), QStringLiteral("-out"), certPath, QStringLiteral("-days"), QStringLiteral("1"),
         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // The exit code means something only after a normal end, so a time-out, a crash or a missing
    // openssl all count as -1. The && binds before the ?:, so both conditions are checked first.
    const int rc = openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit ? openssl.exitCode() : -1;
    if (rc != 0 || !QFileInfo::exists(certPath)) qFatal("openssl could not make a certificate");
    return certPath;
  }
};

const QString kUser = QStringLiteral("yonetim@site.example");
// The letter outside ASCII makes the login depend on the right encoding. mailThatMustNotGo also
// searches error texts for the tail of this value, so change both together.
const QString kPassword = QStringLiteral("Gizli-Şifre-4711");

// The same seed gives the same bytes on each run, so a failure can be repeated. bounded(256)
// yields 0 to 255, so NUL, CR and LF can occur too.
QByteArray randomBytes(int n, quint32 seed) {
  QRandomGenerator gen(seed);
  QByteArray out(n, '\0');
  for (char& c : out) c = char(gen.bounded(256));
  return out;
}

// The query of a mailto URI as (field, value) pairs, each value decoded.
QList<QPair<QString, QString>> mailtoFields(const QByteArray& uri) {
  // A list of pairs, not a map, because a field may repeat and the order is compared:
  // "mailto:?bcc=a%40b&bcc=c" gives (bcc, a@b) and then (bcc, c).
  QList<QPair<QString, QString>> out;
  const qsizetype q = uri.indexOf('?');
  if (!uri.startsWith("mailto:") || q < 0) return out;
  // The split comes before the decoding, so an "&" inside a value, written as %26, does not cut
  // that value in two.
  for (const QByteArray& field : uri.mid(q + 1).split('&')) {
    const qsizetype eq = field.indexOf('=');
    if (eq < 0) continue;
    // Only percent codes are decoded; a "+" stays a "+", so a space sent in the form style would
    // show as a difference.
    out << qMakePair(QString::fromUtf8(field.left(eq)), QString::fromUtf8(QByteArray::fromPercentEncoding(field.mid(eq + 1))));
  }
  return out;
}

using Fields = QList<QPair<QString, QString>>;

}  // namespace

class TestComm : public QObject {
  Q_OBJECT

 private:
  // Made once in initTestCase, because each certificate costs a run of openssl, and shared by the
  // mail tests. It stays null if the checks there fail, and deleting null does nothing.
  Certificates* certificates_ = nullptr;

  // The default is the password that account() sends. Passing another one makes a peer that
  // refuses this login.
  QStringList tlsArguments(const QString& password = kPassword) const {
    return {certificates_->cert, certificates_->key, kUser, password};
  }
  // An account that works against a "tls" peer. A test that needs a failure changes just the field
  // it is about, so the cause is known.
  comm::SmtpAccount account(int port) const {
    comm::SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = port;
    a.user = kUser;
    a.password = kPassword;
    a.caFile = certificates_->cert;
    a.timeoutSeconds = 10;
    return a;
  }

 private slots:
  // When a check here fails, QtTest runs none of the tests, so the lack of a tool is reported
  // once.
  void initTestCase() {
    QVERIFY2(QFileInfo::exists(kPython), "Debian's python3 is needed for the test peers");
    QVERIFY2(QFileInfo::exists(kXdgEmail), "xdg-utils is needed for the hand-off");
    certificates_ = new Certificates;
  }
  void cleanupTestCase() { delete certificates_; }

  // ---- HTTP posts ----

  void postReportsWhatThePeerDid_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    // The rows must write 200L and not 200, since QtTest checks each value's type against its
    // column at run time.
    QTest::addColumn<long>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("reason");  // a word the error text holds
    QTest::newRow("accepted") << "/ok/sms" << true << 200L << QStringLiteral("KABUL ş").toUtf8() << QString();
    // The answer holds a letter outside ASCII and is compared as bytes, so post must hand it back
    // undecoded.
    QTest::newRow("refused with 500") << "/refuse" << false << 500L << QByteArray("HATA") << "HTTP 500";
    QTest::newRow("closed without an answer") << "/close" << false << 0L << QByteArray() << "kapattı";
    QTest::newRow("stalled past the time-out") << "/stall" << false << 0L << QByteArray() << "zaman aşımı";
    // The 302 itself must come back as the result; the count of one request below shows that the
    // new address was not asked at this peer.
    QTest::newRow("redirect is not followed") << "/moved" << false << 302L << QByteArray() << "HTTP 302";
  }
  void postReportsWhatThePeerDid() {
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(long, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, reason);
    // A new peer for each row, so its request count starts from zero.
    HttpPeer peer;
    QElapsedTimer clock;
    clock.start();
    const comm::PostResult r = comm::post(peer.url(path), "x=1", QStringLiteral("text/xml"), 1);
    // The time-out is one second. The limit of four leaves room for a slow machine and still
    // catches a call that hangs.
    QVERIFY2(clock.elapsed() < 4000, "the call outlived its time-out");
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.status, status);
    QCOMPARE(r.answer, answer);
    // The rule for the result: an error text is there exactly when the post failed.
    QCOMPARE(r.error.isEmpty(), ok);
    if (!ok) QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    QCOMPARE(peer.requests(), 1);  // reached the peer once, no second try elsewhere
  }

  void postWithNobodyListeningFails() {
    int port = 0;
    {
      // Started only to learn a port that was free a moment ago. The peer stops at the end of this
      // block, so the post below finds it closed.
      HttpPeer gone;
      port = gone.port();
    }
    const comm::PostResult r = comm::post(QStringLiteral("http://127.0.0.1:%1/ok").arg(port), "x", QStringLiteral("text/xml"), 5);
    QVERIFY(!r.ok);
    QCOMPARE(r.status, 0L);
    QVERIFY2(r.error.contains(QStringLiteral("bağlantı kurulamadı")), qPrintable(r.error));
  }

  void postBodyArrivesByteForByte_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    // "Şğış <a&b> ]]>" in Windows-1254, as the NETGSM gateway takes it.
    QTest::newRow("windows-1254 bytes") << QByteArray("<msg>\xde\xf0\xfd\xfe <a&amp;b> ]]></msg>")
                                        << "application/x-www-form-urlencoded; charset=windows-1254";
    // The equals sign, the ampersand and the line break would change if the body were treated as
    // form fields or as text.
    QTest::newRow("two lines with = and &") << QStringLiteral("Borç=150,00 TL\nÖdeme & teşekkür = evet").toUtf8()
                                            << "text/xml; charset=utf-8";
    // The length is given because the constructor would otherwise stop at the first NUL and keep
    // only "a". The seven bytes are a, NUL, b, CR, LF, c, NUL.
    QTest::newRow("NUL and CR bytes") << QByteArray("a\0b\r\nc\0", 7) << "application/octet-stream";
    QTest::newRow("larger than one packet") << randomBytes(200000, 7) << "application/octet-stream";
    // With nothing to send it must still be one POST that carries its content type.
    QTest::newRow("empty") << QByteArray() << "text/xml";
  }
  void postBodyArrivesByteForByte() {
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    HttpPeer peer;
    const comm::PostResult r = comm::post(peer.url(QStringLiteral("/ok/xmlbulkhttppost.asp")), body, contentType, 10);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(peer.requests(), 1);
    const QJsonObject seen = peer.request(1);
    QCOMPARE(seen.value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(seen.value("path").toString(), QStringLiteral("/ok/xmlbulkhttppost.asp"));
    // The keys are looked up in lower case, so the peer has to record header names that way.
    const QJsonObject headers = seen.value("headers").toObject();
    QCOMPARE(headers.value("content-type").toString(), contentType);
    QCOMPARE(headers.value("content-length").toString().toInt(), int(body.size()));
    QCOMPARE(peer.body(1), body);
  }

  void gatewayUrlFromTheHostSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url");
    QTest::newRow("host") << "sms.example.com" << "http://sms.example.com/sms/send/xml";
    QTest::newRow("host and port") << "127.0.0.1:8123" << "http://127.0.0.1:8123/sms/send/xml";
    QTest::newRow("scheme, host and port") << "https://sms.example.com:8443" << "https://sms.example.com:8443/sms/send/xml";
    // Blanks go from both ends, and the slash goes because the path brings its own; keeping it
    // would give "//sms".
    QTest::newRow("blanks and a trailing slash") << "  sms.example.com/ " << "http://sms.example.com/sms/send/xml";
    QTest::newRow("not set") << "" << "";
  }
  void gatewayUrlFromTheHostSetting() {
    QFETCH(QString, setting);
    QFETCH(QString, url);
    QCOMPARE(comm::gatewayUrl(setting, QStringLiteral("/sms/send/xml")), url);
  }

  // Joins the two halves tested apart above: the URL built from a setting is one that post can
  // use, with port and path intact.
  void gatewaySettingWithPortReachesThePeer() {
    HttpPeer peer;
    const QString url = comm::gatewayUrl(QStringLiteral("127.0.0.1:%1").arg(peer.port()), QStringLiteral("/ok/requestxml.aspx"));
    const comm::PostResult r = comm::post(url, "<a/>", QStringLiteral("text/xml; charset=utf-8"), 5);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(peer.requests(), 1);
    QCOMPARE(peer.request(1).value("path").toString(), QStringLiteral("/ok/requestxml.aspx"));
  }

  void postRefusesWhatIsNotAGatewayAddress_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << "";
    // A transfer library may well read file URLs, and the file's text would then come back as the
    // gateway's answer; hence the check for an empty answer below.
    QTest::newRow("a local file") << "file:///etc/hostname";
    QTest::newRow("another protocol") << "ftp://127.0.0.1/x";
  }
  void postRefusesWhatIsNotAGatewayAddress() {
    QFETCH(QString, url);
    const comm::PostResult r = comm::post(url, "x", QStringLiteral("text/xml"), 2);
    QVERIFY(!r.ok);
    QVERIFY(r.answer.isEmpty());
    QVERIFY(!r.error.isEmpty());
  }

  // ---- SMTP ----

  void mailArrivesWithEnvelopeTextAndAttachments() {
    SmtpPeer peer(QStringLiteral("tls"), tlsArguments());
    testsupport::TempFolder files;
    // Holds what SMTP treats specially: a line with a single dot, which ends the message, a line
    // that begins with a dot, and NUL bytes. All of it must survive the encoding.
    const QByteArray first = randomBytes(256, 1) + QByteArray("\r\n.\r\n.x\r\n") + QByteArray(3000, '\0');
    const QByteArray second = randomBytes(150000, 2);
    // The name has a space and letters outside ASCII, so it needs encoding in the header and must
    // be read back unchanged.
    writeFile(files.path(QStringLiteral("Ödeme Planı.pdf")), first);
    writeFile(files.path(QStringLiteral("sayfa 2.bin")), second);

    comm::MailMessage m;
    // With a display name, so the envelope check below proves that only the bare address goes into
    // MAIL FROM.
    m.from = QStringLiteral("Site Yönetimi <yonetim@site.example>");
    m.to = {QStringLiteral("daire5@ornek.example")};
    m.bcc = {QStringLiteral("gizli1@ornek.example"), QStringLiteral("gizli2@ornek.example")};
    m.subject = QStringLiteral("Ödeme Planı ektedir — Şubat ayı aidatı, ığüşöç İĞÜŞÖÇ");
    // The line with a lone dot is here for the text part as well; a message cut off there would
    // lack "Bilginize."
    m.body = QStringLiteral("Sayın sakinimiz,\nBorç = 150,00 TL & gecikme yok.\n.\nBilginize.");
    for (const QString& name : {QStringLiteral("Ödeme Planı.pdf"), QStringLiteral("sayfa 2.bin")}) {
      comm::Attachment a;
      QString why;
      QVERIFY2(comm::Attachment::fromFile(files.path(name), a, &why), qPrintable(why));
      m.attachments.push_back(a);
    }
    const comm::MailResult r = comm::sendMail(account(peer.port()), m);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(peer.messages(), 1);

    const QStringList events = peer.events();
    // indexOf gives -1 for a command that was not seen, so this check must come first. With it,
    // the two comparisons that follow also prove that AUTH and MAIL are there.
    QVERIFY(events.indexOf("STARTTLS") >= 0);
    QVERIFY(events.indexOf("STARTTLS") < events.indexOf("AUTH"));
    QVERIFY(events.indexOf("AUTH") < events.indexOf("MAIL"));

    const QJsonObject got = readJson(peer.message(1, QStringLiteral("envelope.json")));
    QCOMPARE(got.value("login").toString(), kUser);
    QCOMPARE(got.value("mailFrom").toString(), QStringLiteral("yonetim@site.example"));
    // The To address comes first and then the Bcc ones, in the order they were given: the envelope
    // is how the Bcc recipients are reached.
    QCOMPARE(strings(got.value("rcptTo").toArray()),
             QStringList({"daire5@ornek.example", "gizli1@ornek.example", "gizli2@ornek.example"}));
    QCOMPARE(got.value("subject").toString(), m.subject);
    QString text = got.value("text").toString();
    // Mail lines end in CRLF while the body was written with LF, so the line ends are made equal
    // before comparing.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(text, m.body);
    QVERIFY(got.value("to").toString().contains(QStringLiteral("daire5@ornek.example")));
    QCOMPARE(got.value("contentType").toString(), QStringLiteral("multipart/mixed"));

    const QStringList headers = strings(got.value("headerNames").toArray());
    for (const char* needed : {"date", "message-id", "mime-version", "from", "to", "subject"})
      QVERIFY2(headers.contains(QLatin1String(needed)), needed);
    QVERIFY(!headers.contains(QStringLiteral("bcc")));
    const QByteArray raw = readAll(peer.message(1, QStringLiteral("raw.eml")));
    // Searches for the parts before the @, so an address is found in whatever header or text it
    // might stand.
    QVERIFY2(!raw.contains("gizli1") && !raw.contains("gizli2"), "a Bcc address is in the message itself");
    QVERIFY2(!raw.contains(kPassword.toUtf8()), "the password is in the message");

    const QJsonArray attachments = got.value("attachments").toArray();
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments[0].toObject().value("fileName").toString(), QStringLiteral("Ödeme Planı.pdf"));
    // The content is random bytes, so this type can come only from the file name.
    QCOMPARE(attachments[0].toObject().value("contentType").toString(), QStringLiteral("application/pdf"));
    QCOMPARE(attachments[1].toObject().value("fileName").toString(), QStringLiteral("sayfa 2.bin"));
    QVERIFY(readAll(peer.message(1, QStringLiteral("attachment-1"))) == first);
    QVERIFY(readAll(peer.message(1, QStringLiteral("attachment-2"))) == second);
  }

  void attachmentFromAMissingFileIsRefused() {
    comm::Attachment a;
    QString why;
    QVERIFY(!comm::Attachment::fromFile(QStringLiteral("/nonexistent/sayfa1.pdf"), a, &why));
    // The reason must name the file, or a user with several attachments could not tell which one
    // is missing.
    QVERIFY(why.contains(QStringLiteral("sayfa1.pdf")));
  }

  // Each row is a send that must fail, and the commands the peer must never
  // have been given because of it.
  void mailThatMustNotGo_data() {
    QTest::addColumn<QString>("mode");           // the peer's mode
    QTest::addColumn<QString>("peerPassword");   // the password the peer takes
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("trust");          // "own" certificate, "stranger", "system"
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("bcc");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("seen");       // the peer did get these
    QTest::addColumn<QStringList>("neverSeen");  // and never these
    const QString to = QStringLiteral("daire5@ornek.example"), from = QStringLiteral("yonetim@site.example");
    const QString subject = QStringLiteral("Duyuru");
    // Without TLS the login would travel in the clear, so the client must stop after EHLO,
    // although this peer would take the mail.
    QTest::newRow("peer offers no STARTTLS") << "plain" << kPassword << "127.0.0.1" << "own" << to << "" << from << subject
                                             << QStringList{"EHLO"} << QStringList{"AUTH", "MAIL", "RCPT", "DATA"};
    // The peer expects another password while the client still sends kPassword. AUTH is therefore
    // seen and refused, and no MAIL may follow.
    QTest::newRow("wrong password") << "tls" << QStringLiteral("baska-parola") << "127.0.0.1" << "own" << to << "" << from << subject
                                    << QStringList{"STARTTLS", "AUTH"} << QStringList{"MAIL", "RCPT", "DATA"};
    QTest::newRow("certificate trusted by nobody") << "tls" << kPassword << "127.0.0.1" << "stranger" << to << "" << from << subject
                                                   << QStringList{"STARTTLS"} << QStringList{"AUTH", "MAIL", "DATA"};
    // "system" leaves caFile empty, and the self-signed test certificate is unknown to the
    // system's own store.
    QTest::newRow("system store does not know it") << "tls" << kPassword << "127.0.0.1" << "system" << to << "" << from << subject
                                                   << QStringList{"STARTTLS"} << QStringList{"AUTH", "MAIL", "DATA"};
    QTest::newRow("certificate for another name") << "tls" << kPassword << "localhost" << "own" << to << "" << from << subject
                                                  << QStringList{"STARTTLS"} << QStringList{"AUTH", "MAIL", "DATA"};
    // The peer must not even see CONNECT: the address is refused before a connection is opened.
    // Sent as it is, the text after the break would read as an SMTP command of its own.
    QTest::newRow("line break in a To address") << "tls" << kPassword << "127.0.0.1" << "own"
                                                << "daire5@ornek.example\r\nRCPT TO:<x@kotu.example>" << "" << from << subject
                                                << QStringList{} << QStringList{"CONNECT"};
    // A lone LF, at the very end of the address, counts as a line break too; the next row does the
    // same with a lone CR.
    QTest::newRow("line break in a Bcc address") << "tls" << kPassword << "127.0.0.1" << "own" << to << "gizli@ornek.example\n"
                                                 << from << subject << QStringList{} << QStringList{"CONNECT"};
    QTest::newRow("line break in the sender") << "tls" << kPassword << "127.0.0.1" << "own" << to << ""
                                              << "yonetim@site.example\rX: y" << subject << QStringList{} << QStringList{"CONNECT"};
    // In the message this would become a header line of its own and add a recipient.
    QTest::newRow("line break in the subject") << "tls" << kPassword << "127.0.0.1" << "own" << to << "" << from
                                               << "Duyuru\r\nBcc: herkes@kotu.example" << QStringList{} << QStringList{"CONNECT"};
  }
  void mailThatMustNotGo() {
    QFETCH(QString, mode);
    QFETCH(QString, peerPassword);
    QFETCH(QString, host);
    QFETCH(QString, trust);
    QFETCH(QString, to);
    QFETCH(QString, bcc);
    QFETCH(QString, from);
    QFETCH(QString, subject);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, neverSeen);
    SmtpPeer peer(mode, mode == QLatin1String("tls") ? tlsArguments(peerPassword) : QStringList{});
    comm::SmtpAccount a = account(peer.port());
    a.host = host;
    // Whatever is neither "own" nor "stranger" gives an empty path, which is the "system" case.
    a.caFile = trust == QLatin1String("own") ? certificates_->cert : trust == QLatin1String("stranger") ? certificates_->stranger : QString();
    comm::MailMessage m;
    m.from = from;
    m.to = {to};
    // An empty column stands for no Bcc at all; a list holding one empty address would be a
    // different input.
    if (!bcc.isEmpty()) m.bcc = {bcc};
    m.subject = subject;
    m.body = QStringLiteral("Metin");
    m.attachments.push_back({QStringLiteral("a.txt"), "ek", QStringLiteral("text/plain")});

    const comm::MailResult r = comm::sendMail(a, m);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY2(!r.error.contains(kPassword), "the error shows the password");
    // The whole password could be absent while a piece of it is still shown, so its tail is looked
    // for separately.
    QVERIFY2(!r.error.contains(QStringLiteral("Şifre-4711")), "the error shows part of the password");
    const QStringList events = peer.events();
    for (const QString& e : seen) QVERIFY2(events.contains(e), qPrintable(e + " not seen: " + events.join(' ')));
    for (const QString& e : neverSeen) QVERIFY2(!events.contains(e), qPrintable(e + " seen: " + events.join(' ')));
    QCOMPARE(peer.messages(), 0);
  }

  void mailToASilentPeerEndsWithinItsTimeOut() {
    // An SMTP client waits for the server's greeting, and an HTTP server waits for a request, so
    // neither speaks and only the time-out can end the call.
    HttpPeer silent;  // takes the connection and never greets
    comm::SmtpAccount a = account(silent.port());
    a.timeoutSeconds = 1;
    comm::MailMessage m;
    m.from = QStringLiteral("yonetim@site.example");
    m.to = {QStringLiteral("daire5@ornek.example")};
    m.subject = QStringLiteral("Duyuru");
    QElapsedTimer clock;
    clock.start();
    const comm::MailResult r = comm::sendMail(a, m);
    QVERIFY(!r.ok);
    QVERIFY2(clock.elapsed() < 4000, "the send outlived its time-out");
  }

  // ---- the mail program ----

  void handOffThroughXdgEmail_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("bcc");
    QTest::addColumn<bool>("missingAttachment");
    QTest::addColumn<int>("mailerExit");
    QTest::addColumn<int>("exitCode");     // what the hand-off reports
    QTest::addColumn<bool>("mailerCalled");
    const QString subject = QStringLiteral("Aidat Bildirimi — Şubat ığüşöç");
    const QString body = QStringLiteral("Sayın sakinimiz,\nekte iki sayfa var: borç=150 & ödeme.");
    const QStringList to{QStringLiteral("yonetim@site.example")};
    const QStringList bcc{QStringLiteral("daire1@ornek.example"), QStringLiteral("daire2@ornek.example")};
    QTest::newRow("accepted") << subject << body << to << bcc << false << 0 << 0 << true;
    // The blank entries must vanish, so this row expects the same URI as the one above it.
    QTest::newRow("empty entries are left out") << subject << body << to
                                                << QStringList{"", "daire1@ornek.example", "  ", "daire2@ornek.example"} << false
                                                << 0 << 0 << true;
    // Both fields are then absent from the URI, not present with an empty value.
    QTest::newRow("no subject, no body") << QString() << QString() << to << bcc << false << 0 << 0 << true;
    // The mailer's own code 7 does not come through: xdg-email reports 4 when the action failed.
    // In the next row its 2 stands for a missing file.
    QTest::newRow("mail program fails") << subject << body << to << bcc << false << 7 << 4 << true;
    QTest::newRow("attachment missing") << subject << body << to << bcc << true << 0 << 2 << false;
  }
  void handOffThroughXdgEmail() {
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QStringList, to);
    QFETCH(QStringList, bcc);
    QFETCH(bool, missingAttachment);
    QFETCH(int, mailerExit);
    QFETCH(int, exitCode);
    QFETCH(bool, mailerCalled);
    testsupport::TempFolder folder;
    const QString record = folder.path(QStringLiteral("uri.txt"));
    const QString mailer = folder.path(QStringLiteral("mailer.sh"));
    // Stands in for the mail program. It writes its first argument without a line break, so the
    // record is the URI exactly, and it exits with the code the row asks for.
    writeFile(mailer, "#!/bin/sh\nprintf '%s' \"$1\" > \"$COMM_TEST_RECORD\"\nexit \"$COMM_TEST_EXIT\"\n");
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // xdg-email finds the mail program through this variable. These settings stay for the rest of
    // the process, so each hand-off test sets the ones its script needs.
    qputenv("MAILER", mailer.toLocal8Bit());
    qputenv("COMM_TEST_RECORD", record.toLocal8Bit());
    qputenv("COMM_TEST_EXIT", QByteArray::number(mailerExit));
    // Under the C locale the Turkish texts must still arrive as UTF-8, so the hand-off may not
    // lean on the user's language setting.
    qputenv("LANG", "C");

    const QString first = folder.path(QStringLiteral("Ödeme Planı.pdf"));
    const QString second = folder.path(QStringLiteral("sayfa 2.pdf"));
    writeFile(first, "1");
    if (!missingAttachment) writeFile(second, "2");

    comm::HandOffMessage m;
    m.to = to;
    m.bcc = bcc;
    m.subject = subject;
    m.body = body;
    m.attachmentPaths = {first, second};
    const comm::HandOffResult r = comm::handOff(kXdgEmail, m, 20);
    // True in the failing rows as well, since xdg-email itself ran; the failure shows in the exit
    // code and the error.
    QVERIFY2(r.started, qPrintable(r.error));
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.error.isEmpty(), exitCode == 0);
    QCOMPARE(QFileInfo::exists(record), mailerCalled);
    // No URI was recorded in this case, so there is nothing to compare. The second file does not
    // exist either, and canonicalFilePath() below would be empty for it.
    if (!mailerCalled) return;

    // What the mail program is given, computed here: the texts (line breaks
    // as CRLF), both files in order, then the addresses.
    Fields expected;
    if (!subject.isEmpty()) expected << qMakePair(QStringLiteral("subject"), subject);
    // Works on a copy, because replace() changes the string it is called on.
    if (!body.isEmpty()) expected << qMakePair(QStringLiteral("body"), QString(body).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    expected << qMakePair(QStringLiteral("attach"), QFileInfo(first).canonicalFilePath())
             << qMakePair(QStringLiteral("attach"), QFileInfo(second).canonicalFilePath())
             << qMakePair(QStringLiteral("to"), QStringLiteral("yonetim@site.example"))
             << qMakePair(QStringLiteral("bcc"), QStringLiteral("daire1@ornek.example"))
             << qMakePair(QStringLiteral("bcc"), QStringLiteral("daire2@ornek.example"));
    QCOMPARE(mailtoFields(readAll(record)), expected);
  }

  void handOffNeverGoesThroughAShell() {
    testsupport::TempFolder folder;
    const QString record = folder.path(QStringLiteral("uri.txt"));
    const QString mailer = folder.path(QStringLiteral("mailer.sh"));
    // No step of the test creates this file, so its existence means that some shell ran part of
    // the message.
    const QString planted = folder.path(QStringLiteral("planted"));
    // Has no exit line, unlike the script above, so a COMM_TEST_EXIT left over from an earlier
    // test has no effect.
    writeFile(mailer, "#!/bin/sh\nprintf '%s' \"$1\" > \"$COMM_TEST_RECORD\"\n");
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("MAILER", mailer.toLocal8Bit());
    qputenv("COMM_TEST_RECORD", record.toLocal8Bit());
    qputenv("LANG", "C");
    comm::HandOffMessage m;
    // One arg() call fills all three %1 marks. They cover a command after a semicolon, one in $( )
    // and one in backticks.
    const QString address = QStringLiteral("a@b.example;touch %1;$(touch %1)`touch %1`").arg(planted);
    m.bcc = {address};
    // The quote at the start would close a single-quoted argument if the command line were pasted
    // together as text.
    m.subject = QStringLiteral("'; touch %1; '").arg(planted);
    const comm::HandOffResult r = comm::handOff(kXdgEmail, m, 20);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(!QFileInfo::exists(planted), "a text of the message was run as a command");
    // Not running the text is only half of it: the address and the subject must also arrive
    // unchanged, with no character dropped or escaped.
    QCOMPARE(mailtoFields(readAll(record)),
             Fields({qMakePair(QStringLiteral("subject"), m.subject), qMakePair(QStringLiteral("bcc"), address)}));
  }

  void handOffThatCannotRunOrHangs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("started");
    QTest::newRow("no such program") << "/nonexistent/xdg-email" << false;
    QTest::newRow("mail program hangs") << kXdgEmail << true;
  }
  void handOffThatCannotRunOrHangs() {
    QFETCH(QString, command);
    QFETCH(bool, started);
    testsupport::TempFolder folder;
    const QString mailer = folder.path(QStringLiteral("mailer.sh"));
    // Five seconds is longer than the four allowed below, so a hand-off that waits for the mailer
    // fails the test. With exec the sleep takes the shell's place, so no second process is left.
    writeFile(mailer, "#!/bin/sh\nexec sleep 5\n");
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("MAILER", mailer.toLocal8Bit());
    comm::HandOffMessage m;
    m.to = {QStringLiteral("daire1@ornek.example")};
    QElapsedTimer clock;
    clock.start();
    const comm::HandOffResult r = comm::handOff(command, m, 1);
    QVERIFY2(clock.elapsed() < 4000, "the hand-off outlived its time-out");
    QCOMPARE(r.started, started);
    // Stands for "no exit code" in both rows, whether the program did not start or did not finish
    // in time.
    QCOMPARE(r.exitCode, -1);
    QVERIFY(!r.error.isEmpty());
  }

  // ---- waiting with the event loop running ----

  void responsiveWaitKeepsTheLoopRunning_data() {
    QTest::addColumn<int>("workMs");
    QTest::addColumn<int>("minTicks");
    // The work may end before the wait has properly begun; this row shows that the call still
    // returns. No ticks are asked for, as there may be no time for one.
    QTest::newRow("work that returns at once") << 0 << 0;
    // A 10 ms timer could tick about 40 times in 400 ms. Asking for 8 allows for a loaded machine,
    // while a blocked loop would give none.
    QTest::newRow("work of 400 ms") << 400 << 8;
  }
  void responsiveWaitKeepsTheLoopRunning() {
    QFETCH(int, workMs);
    QFETCH(int, minTicks);
    int ticks = 0;
    QTimer timer;
    // The timer belongs to the test's thread, so the count grows only while that thread's event
    // loop is being run.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QThread* workThread = nullptr;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    // The work writes to locals of this function from another thread, so runResponsive may return
    // only after the work has ended; the checks below read them without a lock.
    comm::runResponsive([&] {
      workThread = QThread::currentThread();
      QThread::msleep(static_cast<unsigned long>(workMs));
      done = true;
    });
    QVERIFY(done);
    QVERIFY(workThread != QThread::currentThread());
    QVERIFY2(ticks >= minTicks, qPrintable(QString::number(ticks)));
    QVERIFY(clock.elapsed() < workMs + 2000);
  }

  void responsiveWaitCarriesTheWorksFailureBack() {
    bool caught = false;
    try {
      // The throw happens in the work, not in the caller. An exception that leaves a plain
      // thread's function ends the program, so it has to be caught there and thrown again here.
      comm::runResponsive([] { throw std::runtime_error("gateway gone"); });
    } catch (const std::runtime_error& e) {
      // The handler takes only std::runtime_error, so both the type and the text must survive the
      // way back.
      caught = QByteArray(e.what()) == "gateway gone";
    }
    QVERIFY(caught);
  }
};

// Provides a QCoreApplication, whose event loop the timers and the responsive wait need, without
// asking for a display.
QTEST_GUILESS_MAIN(TestComm)
#include "test_comm.moc"
