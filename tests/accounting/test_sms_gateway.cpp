// The SMS account and the gateway client against a real local HTTP peer:
// letter folding, the gateway choice, both requests byte for byte as the
// gateways receive them (written out by hand here), escaped values that
// still parse to the typed text and the listed numbers only, a two-line
// text with "=" arriving unchanged, the account read (lowest SIRA, none when
// empty), the account screen, and a run over several recipients where one
// fails or the user cancels: the others still go, the report names the
// failed one and no box ever holds the password.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include "accounting/frmsmshesap.h"
#include "accounting/sms_gateway.h"
#include "core/site_selection.h"
#include "http_recorder.h"
#include "platform/db/textcodec.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"

using Answer = HttpRecorder::Answer;
// Registers the answer kind with Qt's meta-type system, which addColumn<Answer>() and QFETCH need
// to carry it through a data table. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(HttpRecorder::Answer)

namespace {

// The two paths are compared both with the URL a builder returns and with the path a recorder
// received, so a change on either side shows up.
const QString kNetgsmPath = QStringLiteral("/xmlbulkhttppost.asp");
const QString kCmfcellPath = QStringLiteral("/httppost/requestxml.aspx");
const QByteArray kFormType = "application/x-www-form-urlencoded";
const QByteArray kXmlType = "text/xml; charset=utf-8";

// The account shared by the request tests; the origin alone varies, because it decides the
// gateway. The password holds "ş" on purpose: it goes out folded as "sifre1", so the typed form
// and the sent form differ and a test can look for both.
sms::Account account(const QString& origin) {
  sms::Account a;
  a.sira = 1;
  a.user = QStringLiteral("8502223344");
  a.password = QStringLiteral("şifre1");
  a.client = QStringLiteral("SITEYONET");
  a.origin = origin;
  return a;
}

const QString kDebtNotice =
    QStringLiteral("Sayın Ayşe Çelik 21.12.2025 tarihi itibariyle 1.250,5 TL site aidat borcunuz bulunmaktadır. Bilginize");
// Written out instead of being made with FoldTurkishLetters, so the expected bytes do not depend
// on the code under test. It is plain ASCII and therefore the same in Windows-1254 and UTF-8,
// which lets both gateways' rows share it.
const QByteArray kDebtNoticeFolded =
    "Sayin Ayse Celik 21.12.2025 tarihi itibariyle 1.250,5 TL site aidat borcunuz bulunmaktadir. Bilginize";

// The fixed values match account(), with the password in folded form. The text goes into the CDATA
// section as it is, so a caller passes bytes already in Windows-1254 and without "]]>"; the
// numbers come as finished <no> elements.
QByteArray netgsmBody(const QByteArray& start, const QByteArray& stop, const QByteArray& text,
                      const QByteArray& numbers) {
  return "<mainbody><header><company>NETGSM</company><usercode>8502223344</usercode><password>sifre1</password>"
         "<startdate>" + start + "</startdate><stopdate>" + stop + "</stopdate><type>1:n</type>"
         "<msgheader>SITEYONET</msgheader></header><body><msg><![CDATA[" + text + "]]></msg>" + numbers +
         "</body></mainbody>";
}

// Here the user and the client are joined by "-" in one element, and the text stands outside
// CDATA, so a caller passes UTF-8 that needs no escaping. No date is filled in, which is why
// cmfcellRequest() takes no day.
QByteArray cmfcellBody(const QByteArray& text, const QByteArray& numbers) {
  return "<MainmsgBody><UserName>8502223344-SITEYONET</UserName><PassWord>sifre1</PassWord><Action>1</Action>"
         "<Messages><Message><Mesgbody>" + text + "</Mesgbody>" + numbers +
         "</Message></Messages><Originator></Originator><SDate></SDate></MainmsgBody>";
}

// What a request carries, as an XML reader sees it.
struct Parsed {
  // Stays false until the reader has gone through the whole text without an error.
  bool wellFormed = false;
  int messages = 0;
  QString text;
  QStringList numbers;
  QString header;  // NETGSM's msgheader, CMFCELL's UserName
};

// Takes decoded text, so the caller picks the code page first. The reader resolves entities and
// joins adjacent CDATA sections, so the result is what a receiver would see, however the sender
// escaped it. Elements are matched by name at any depth, so one smuggled in through a value would
// be counted too.
Parsed parse(const QString& xml, bool netgsm) {
  Parsed p;
  QXmlStreamReader r(xml);
  const QString messageTag = netgsm ? QStringLiteral("msg") : QStringLiteral("Mesgbody");
  const QString numberTag = netgsm ? QStringLiteral("no") : QStringLiteral("Number");
  const QString headerTag = netgsm ? QStringLiteral("msgheader") : QStringLiteral("UserName");
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = r.name().toString();
    if (name == messageTag) {
      ++p.messages;
      // readElementText() raises an error when it meets a child element, so a tag that leaked into
      // the text ends the loop and leaves wellFormed false.
      p.text = r.readElementText();
    } else if (name == numberTag) {
      p.numbers << r.readElementText();
    } else if (name == headerTag) {
      p.header = r.readElementText();
    }
  }
  // atEnd() is also true after an error; hasError() tells a complete document from a broken one.
  p.wellFormed = !r.hasError();
  return p;
}

}  // namespace

// One site database serves the whole run, while init() gives every data row new recorders, an
// empty SMSCONNECT table and an empty message list. The counts in the tests are therefore absolute
// and no row depends on an earlier one. The requests go to the two recorders through settings_,
// and the boxes land in script_ instead of on the screen.
class TestSmsGateway : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it; it must not be used after cleanupTestCase() has reset the
  // fixture.
  ui::ScriptedUiServices* script_ = nullptr;
  // A copy of the data module's settings whose gateway hosts point to the recorders. The send
  // functions get it as an argument, so the data module's own settings stay as they were.
  Settings settings_;
  std::unique_ptr<HttpRecorder> netgsm_;
  std::unique_ptr<HttpRecorder> cmfcell_;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  // Adds the row through the fixture without committing; the tests follow it with
  // dm->Tr1.commitRetaining() before they read or open the screen.
  void addAccountRow(int sira, const QString& user) {
    exec("INSERT INTO SMSCONNECT (SIRA, KULLANICI, SIFRE, CLIENT, ORGIN) VALUES (?, ?, 'p', 'c', 'CMFCELL')",
         {sira, user});
  }
  // Reads through a second connection with its own transaction, so a change still pending in the
  // data module's transaction does not count as saved.
  QVariant committed(const QString& sql) {
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql);
    t.commit();
    return v;
  }
  // Types the text into the editor key by key, letters beyond ASCII too.
  static void type(QWidget* editor, const QString& text) {
    for (const QChar c : text) {
      // keyClick() with a char maps ASCII to a key code and has no mapping for a letter such as
      // "ş" (U+015F). Such letters go as an unknown key that carries the letter as its text, which
      // is what a line edit inserts.
      if (c.unicode() < 0x80)
        QTest::keyClick(editor, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // Follows the same rule as the gateway choice: exactly "CMFCELL", otherwise the other peer. The
  // reference is good for the current data row, since cleanup() destroys the recorder.
  HttpRecorder& peerOf(const QString& origin) { return origin == "CMFCELL" ? *cmfcell_ : *netgsm_; }
  // The place in the list is the last digit of the number: i = 2 gives door "B-2" and number
  // "5320000002". Keep n at 9 or below, or the numbers grow beyond ten digits.
  static std::vector<sms::Recipient> recipients(int n) {
    std::vector<sms::Recipient> out;
    for (int i = 1; i <= n; ++i)
      out.push_back({QStringLiteral("B-%1").arg(i), {QStringLiteral("532000000%1").arg(i)},
                     QStringLiteral("Sayın Sakin %1, aidat borcunuz bulunmaktadır.").arg(i)});
    return out;
  }
  // The recipient numbers the peer received, in order (one number a request).
  static QStringList receivedNumbers(const HttpRecorder& peer) {
    QStringList out;
    // Reads the <no> layout in Windows-1254, so it suits the netgsm_ recorder; the numbers come
    // back with their "90" prefix, as in "905320000002".
    for (const HttpRecorder::Request& r : peer.requests()) out << parse(db::decodeWin1254(r.body), true).numbers;
    return out;
  }

 private slots:
  // The order matters: the site must exist before its ODA value can be read back, and selectSite()
  // is called with that value. Once the site is selected, the data module works on the site's own
  // file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // Guards what follows: the tests delete and insert SMSCONNECT rows in the selected database,
    // which must be the fixture's site file.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
  }
  // Runs before every data row. New recorders start with no requests, which makes checks such as
  // count() == 1 valid in each row.
  void init() {
    netgsm_ = std::make_unique<HttpRecorder>();
    cmfcell_ = std::make_unique<HttpRecorder>();
    QVERIFY(netgsm_->isListening() && cmfcell_->isListening());
    settings_ = dm->settings();
    settings_.netgsmHost = netgsm_->hostSetting();
    settings_.cmfcellHost = cmfcell_->hostSetting();
    // One second keeps the rows with a stalled peer short; readsTheAnswer() checks the elapsed
    // time against this setting.
    settings_.smsTimeoutSeconds = 1;
    exec("DELETE FROM SMSCONNECT");
    // The delete has to be committed, because committed() looks from another connection and would
    // still see the rows of the test before.
    dm->Tr1.commitRetaining();
    script_->messages.clear();
  }
  void cleanup() {
    netgsm_.reset();
    cmfcell_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void foldsTurkishLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("all thirteen") << QStringLiteral("ŞÇÖÜĞİüçöğış") << QStringLiteral("SCOUGIucogis");
    QTest::newRow("trimmed") << QStringLiteral(" \t Ağaç \r\n") << QStringLiteral("Agac");
    // U+0001 and U+0002 are not white space, so QString::trimmed() would leave them. The row
    // requires a trim that takes control characters off the ends as well.
    QTest::newRow("control characters at the ends") << QStringLiteral("\x01x y\x02") << QStringLiteral("x y");
    // "â" is not among the folded letters and goes through unchanged; the code page rows further
    // down rely on that too.
    QTest::newRow("circumflex kept") << QStringLiteral("Hâlâ kâr") << QStringLiteral("Hâlâ kâr");
    QTest::newRow("inside blanks and lines kept")
        << QStringLiteral("İki  satır\nŞöyle") << QStringLiteral("Iki  satir\nSoyle");
    QTest::newRow("empty") << QString() << QString();
  }
  void foldsTurkishLetters() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(sms::FoldTurkishLetters(text), folded);
  }

  // The match is exact, with no trimming and no change of case. Whatever else the field holds,
  // even nothing, falls to the other gateway; there is no "unknown" result.
  void choosesGateway_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("cmfcell");
    QTest::newRow("CMFCELL") << QStringLiteral("CMFCELL") << true;
    QTest::newRow("lower case") << QStringLiteral("cmfcell") << false;
    QTest::newRow("trailing blank") << QStringLiteral("CMFCELL ") << false;
    QTest::newRow("leading blank") << QStringLiteral(" CMFCELL") << false;
    QTest::newRow("KAYNAKSMS") << QStringLiteral("KAYNAKSMS") << false;
    QTest::newRow("empty") << QString() << false;
  }
  void choosesGateway() {
    QFETCH(QString, origin);
    QFETCH(bool, cmfcell);
    QCOMPARE(sms::gatewayFor(origin), cmfcell ? sms::Gateway::Cmfcell : sms::Gateway::Netgsm);
  }

  // The bytes of each request, written out by hand.
  void buildsRequests_data() {
    // Shared by the builder test and the sending test. foldText governs the message text alone: in
    // the rows with false the letters stay, yet the expected password is still "sifre1". The ends
    // of the text are trimmed in both cases.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("foldText");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QByteArray>("body");
    const QStringList one{QStringLiteral("5321234567")};
    const QDate day(2025, 12, 21);
    QTest::newRow("NETGSM debt notice")
        << QStringLiteral("KAYNAKSMS") << kDebtNotice << true << one << day
        << netgsmBody("21.12.2025", "22.12.2025", kDebtNoticeFolded, "<no>905321234567</no>");
    // The stop date is the day after the start date, taken by the calendar: 31.12.2025 gives
    // 01.01.2026. Both numbers share one request, each with "90" put before it.
    QTest::newRow("NETGSM two numbers, year's end")
        << QString() << QStringLiteral("Aidat") << true
        << QStringList{QStringLiteral("5321234567"), QStringLiteral("5429876543")} << QDate(2025, 12, 31)
        << netgsmBody("31.12.2025", "01.01.2026", "Aidat", "<no>905321234567</no><no>905429876543</no>");
    // An empty entry must be dropped before the prefix is added, or the gateway would get a bare
    // "90" as a number.
    QTest::newRow("NETGSM empty work mobile adds no element")
        << QString() << QStringLiteral("Aidat") << true << QStringList{QStringLiteral("5321234567"), QString()} << day
        << netgsmBody("21.12.2025", "22.12.2025", "Aidat", "<no>905321234567</no>");
    // Windows-1254: "â" is E2, and an unfolded "ö" F6, "ş" FE.
    QTest::newRow("NETGSM code page")
        << QString() << QStringLiteral("Hâlâ ödenmiş") << false << one << day
        << netgsmBody("21.12.2025", "22.12.2025", "H\xE2l\xE2 \xF6" "denmi\xFE", "<no>905321234567</no>");
    // Although the content type names a form, "=" and the line feed stay raw bytes; form encoding
    // would turn them into %3D and %0A.
    QTest::newRow("NETGSM two lines with '='")
        << QString() << QStringLiteral("Borç=120 TL\nSon gün=25.12.2025") << true << one << day
        << netgsmBody("21.12.2025", "22.12.2025", "Borc=120 TL\nSon gun=25.12.2025", "<no>905321234567</no>");
    QTest::newRow("CMFCELL debt notice")
        << QStringLiteral("CMFCELL") << kDebtNotice << true << one << day
        << cmfcellBody(kDebtNoticeFolded, "<Number>5321234567</Number>");
    // UTF-8: the text typed after the single screen opened keeps its letters.
    QTest::newRow("CMFCELL unfolded, trimmed")
        << QStringLiteral("CMFCELL") << QStringLiteral("  Hâlâ ödenmiş ") << false << one << day
        << cmfcellBody("H\xC3\xA2l\xC3\xA2 \xC3\xB6" "denmi\xC5\x9F", "<Number>5321234567</Number>");
    // These numbers go without the "90" prefix, unlike those of the other gateway.
    QTest::newRow("CMFCELL two lines with '='")
        << QStringLiteral("CMFCELL") << QStringLiteral("Borç=120 TL\nSon gün=25.12.2025") << true
        << QStringList{QStringLiteral("5321234567"), QStringLiteral("5429876543")} << day
        << cmfcellBody("Borc=120 TL\nSon gun=25.12.2025", "<Number>5321234567</Number><Number>5429876543</Number>");
  }
  // Calls the builders directly and posts nothing, so a mismatch here lies in the built request
  // and not in the transport.
  void buildsRequests() {
    QFETCH(QString, origin);
    QFETCH(QString, text);
    QFETCH(bool, foldText);
    QFETCH(QStringList, numbers);
    QFETCH(QDate, today);
    QFETCH(QByteArray, body);
    // The test restates the gateway rule instead of asking gatewayFor(), so a wrong choice there
    // cannot hide itself.
    const bool netgsm = origin != "CMFCELL";
    const sms::Request r = netgsm ? sms::netgsmRequest(settings_, account(origin), text, numbers, today, foldText)
                                  : sms::cmfcellRequest(settings_, account(origin), text, numbers, foldText);
    QCOMPARE(r.body, body);
    QCOMPARE(r.contentType.toUtf8(), netgsm ? kFormType : kXmlType);
    QCOMPARE(r.url, (netgsm ? netgsm_->url(kNetgsmPath) : cmfcell_->url(kCmfcellPath)));
  }

  // The same bytes reach the gateway of the account's "Sms Tipi" as built:
  // nothing joined with "&", nothing encoded.
  void gatewayReceivesRequests_data() { buildsRequests_data(); }
  void gatewayReceivesRequests() {
    QFETCH(QString, origin);
    QFETCH(QString, text);
    QFETCH(bool, foldText);
    QFETCH(QStringList, numbers);
    QFETCH(QDate, today);
    QFETCH(QByteArray, body);
    const bool netgsm = origin != "CMFCELL";
    // Here foldText comes before the day, the reverse of netgsmRequest(). The gateway is not
    // passed; it follows from the account's origin.
    const sms::RequestResult result = sms::SendSmsRequest(settings_, account(origin), text, numbers, foldText, today);
    QVERIFY2(result.accepted, qPrintable(result.error));
    HttpRecorder& peer = peerOf(origin);
    QCOMPARE(peer.count(), 1);
    // The other peer must stay untouched, so a text sent to both gateways fails here as well.
    QCOMPARE((netgsm ? cmfcell_ : netgsm_)->count(), 0);
    const HttpRecorder::Request got = peer.requests().at(0);
    QCOMPARE(got.method, QByteArray("POST"));
    QCOMPARE(got.path, (netgsm ? kNetgsmPath : kCmfcellPath).toUtf8());
    QCOMPARE(got.header("Content-Type"), netgsm ? kFormType : kXmlType);
    QCOMPARE(got.body, body);
  }

  // Values that would break the XML are escaped; the request still reads as
  // one message with the typed text and the listed numbers only.
  void escapedValuesParse_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("readText");  // the text as folded
    const QStringList one{QStringLiteral("5321234567")};
    // Runs the same three cases against both gateways, since one carries the text in CDATA and the
    // other as escaped element text.
    for (const char* g : {"KAYNAKSMS", "CMFCELL"}) {
      const QString origin = QString::fromLatin1(g);
      QTest::addRow("%s angle and ampersand", g)
          << origin << QStringLiteral("Sayın A<B & C'nin \"borcu\"") << QStringLiteral("SITE&YONET") << one
          << QStringLiteral("Sayin A<B & C'nin \"borcu\"");
      // Taken raw, this text would close the CDATA section and add a recipient of its own. It has
      // to come back as plain text, with the number list unchanged.
      QTest::addRow("%s CDATA end", g)
          << origin << QStringLiteral("Sayın X]]><no>5550000000</no>Y") << QStringLiteral("A<b>") << one
          << QStringLiteral("Sayin X]]><no>5550000000</no>Y");
      // The first number has to stay one entry: for the <no> layout it reads back as
      // "90532</no><no>999", not as two numbers.
      QTest::addRow("%s number holding tags", g)
          << origin << QStringLiteral("Aidat") << QStringLiteral("SITEYONET")
          << QStringList{QStringLiteral("532</no><no>999"), QStringLiteral("5429876543")} << QStringLiteral("Aidat");
    }
  }
  void escapedValuesParse() {
    QFETCH(QString, origin);
    QFETCH(QString, text);
    QFETCH(QString, client);
    QFETCH(QStringList, numbers);
    QFETCH(QString, readText);
    const bool netgsm = origin != "CMFCELL";
    sms::Account a = account(origin);
    a.client = client;
    const QDate day(2025, 12, 21);
    QVERIFY(sms::SendSmsRequest(settings_, a, text, numbers, true, day).accepted);
    QCOMPARE(peerOf(origin).count(), 1);
    const QByteArray body = peerOf(origin).requests().at(0).body;
    // The bytes are decoded the way each gateway is sent them, Windows-1254 or UTF-8, before the
    // reader sees them.
    const Parsed p = parse(netgsm ? db::decodeWin1254(body) : QString::fromUtf8(body), netgsm);
    QVERIFY(p.wellFormed);
    QCOMPARE(p.messages, 1);
    QCOMPARE(p.text, readText);
    // The expected list has one entry per given number, so an added, split or missing number
    // breaks the comparison.
    QStringList listed;
    for (const QString& n : numbers) listed << (netgsm ? "90" + n : n);
    QCOMPARE(p.numbers, listed);
    QCOMPARE(p.header, netgsm ? client : "8502223344-" + client);
  }

  // Strictly read answers: 2xx accepted, anything else failed; the answer
  // text is kept either way. A NETGSM text the code page cannot carry is
  // refused before anything is posted.
  void readsTheAnswer_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Answer>("answer");
    // Requests the peer must have recorded. A closed or stalled connection still counts 1, because
    // the request had arrived; 0 means the text was refused before posting.
    QTest::addColumn<int>("posted");
    QTest::addColumn<bool>("accepted");
    // Used twice: as the body the peer is told to give and as the answer the result must hold. It
    // is empty where no answer can come back.
    QTest::addColumn<QString>("answerText");
    QTest::newRow("NETGSM 200") << QString() << QStringLiteral("Aidat") << Answer::Ok << 1 << true << QStringLiteral("00 4711");
    QTest::newRow("NETGSM 500") << QString() << QStringLiteral("Aidat") << Answer::ServerError << 1 << false << QStringLiteral("30");
    QTest::newRow("CMFCELL 200") << QStringLiteral("CMFCELL") << QStringLiteral("Aidat") << Answer::Ok << 1 << true
                                 << QStringLiteral("ID:4711");
    QTest::newRow("CMFCELL closed") << QStringLiteral("CMFCELL") << QStringLiteral("Aidat") << Answer::Close << 1 << false
                                    << QString();
    QTest::newRow("NETGSM stalled") << QString() << QStringLiteral("Aidat") << Answer::Stall << 1 << false << QString();
    // The peer would answer Ok here, so the failure can come from the encoding alone: Windows-1254
    // has no Cyrillic letters.
    QTest::newRow("NETGSM Cyrillic") << QString() << QStringLiteral("Борч") << Answer::Ok << 0 << false << QString();
  }
  void readsTheAnswer() {
    QFETCH(QString, origin);
    QFETCH(QString, text);
    QFETCH(Answer, answer);
    QFETCH(int, posted);
    QFETCH(bool, accepted);
    QFETCH(QString, answerText);
    HttpRecorder& peer = peerOf(origin);
    peer.setDefaultAnswer(answer);
    // Both bodies are set so that the peer gives the same text whether the row asks for a success
    // or an error status.
    peer.setAnswerBody(answerText.toUtf8());
    peer.setErrorBody(answerText.toUtf8());
    QElapsedTimer clock;
    clock.start();
    const sms::RequestResult r =
        sms::SendSmsRequest(settings_, account(origin), text, {QStringLiteral("5321234567")}, true, QDate(2025, 12, 21));
    QVERIFY(clock.elapsed() < 5000);  // within the one-second time-out, and some
    QCOMPARE(peer.count(), posted);
    QCOMPARE(r.accepted, accepted);
    QCOMPARE(r.answer, answerText);
    // The error text is filled exactly when the request was not accepted, so a caller can rely on
    // finding a reason.
    QCOMPARE(r.error.isEmpty(), accepted);
    // The message has to name a letter that could not be encoded, so the user can find it in the
    // text.
    if (posted == 0) QVERIFY2(r.error.contains(QStringLiteral("Б")), qPrintable(r.error));
  }

  // The senders use the row of the lowest SIRA; none when the table is empty.
  void readsTheAccount_data() {
    QTest::addColumn<QList<int>>("keys");  // inserted in this order
    QTest::addColumn<int>("used");         // 0: none
    QTest::newRow("empty") << QList<int>{} << 0;
    QTest::newRow("one row") << QList<int>{4} << 4;
    // The higher key goes in first, so a read in insertion order would return 5 and fail.
    QTest::newRow("lowest of two") << QList<int>{5, 2} << 2;
  }
  void readsTheAccount() {
    QFETCH(QList<int>, keys);
    QFETCH(int, used);
    for (int k : keys) addAccountRow(k, QStringLiteral("user%1").arg(k));
    dm->Tr1.commitRetaining();
    const std::optional<sms::Account> a = sms::readAccount(*dm);
    QCOMPARE(a.has_value(), used != 0);
    // No account is the expected result for the empty table, and the fields below may not be read
    // without one.
    if (!a) return;
    QCOMPARE(a->sira, qint64(used));
    QCOMPARE(a->user, QStringLiteral("user%1").arg(used));
    QCOMPARE(a->origin, QStringLiteral("CMFCELL"));
  }

  // "Yeni" takes MAX(SIRA)+1, 1 in an empty table (where showing the screen
  // starts the new row itself).
  void accountScreenNewKey_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("next");
    QTest::newRow("empty table") << QList<int>{} << 1;
    // MAX(SIRA) + 1 is 7 + 1 = 8; counting the rows would give 3, a key already taken.
    QTest::newRow("after 3 and 7") << QList<int>{7, 3} << 8;
  }
  void accountScreenNewKey() {
    QFETCH(QList<int>, keys);
    QFETCH(int, next);
    for (int k : keys) addAccountRow(k, QStringLiteral("user%1").arg(k));
    dm->Tr1.commitRetaining();
    Tfrmsmshesaptanim s;
    s.show();
    // With rows present the screen opens browsing, on the lowest key although 7 was inserted
    // first, and the button starts the new row. In an empty table show() has already done so, and
    // the button is not pressed.
    if (!keys.isEmpty()) {
      QCOMPARE(s.table().state(), db::Dataset::State::Browse);
      QCOMPARE(s.table().value("SIRA").toInt(), 3);  // the first row
      s.RzToolButton18Click();
    }
    QCOMPARE(s.table().state(), db::Dataset::State::Insert);
    QCOMPARE(s.table().value("SIRA").toInt(), next);
    QCOMPARE(s.siraEdit()->text(), QString::number(next));
  }

  // What is typed is stored and committed by "Kaydet" (another desktop reads
  // it), and it is the account the senders then use.
  void accountScreenSaves() {
    {
      // The inner block destroys the screen before readAccount() runs, so the account read
      // afterwards comes from the database and not from an open editor.
      Tfrmsmshesaptanim s;
      s.show();
      QCOMPARE(s.windowTitle(), QStringLiteral("Sms Hesabı Tanımlama"));
      QCOMPARE(s.passwordEdit()->echoMode(), QLineEdit::Password);
      QStringList items;
      for (int i = 0; i < s.originBox()->count(); ++i) items << s.originBox()->itemText(i);
      // The list ends in three blank entries; they belong to the expected content.
      QCOMPARE(items, (QStringList{"CMFCELL", "KAYNAKSMS", "", "", ""}));
      QVERIFY(s.originBox()->isEditable());
      QTest::keyClicks(s.userEdit(), "8502223344");
      type(s.passwordEdit(), QStringLiteral("şifre1"));
      QTest::keyClicks(s.clientEdit(), "SITEYONET");
      // The box takes text that is not in its list. "NETGSM2" is stored as typed and, not being
      // "CMFCELL", leads to the Netgsm gateway below.
      QTest::keyClicks(s.originBox()->lineEdit(), "NETGSM2");
      s.RzToolButton5Click();
      QCOMPARE(script_->messages.size(), 0);
      QCOMPARE(committed("SELECT COUNT(*) FROM SMSCONNECT").toInt(), 1);
      // The password is stored with its "ş"; folding happens when a request is built, not when the
      // account is saved.
      QCOMPARE(committed("SELECT SIFRE FROM SMSCONNECT WHERE SIRA = 1").toString(), QStringLiteral("şifre1"));
      QCOMPARE(committed("SELECT ORGIN FROM SMSCONNECT WHERE SIRA = 1").toString(), QStringLiteral("NETGSM2"));
    }
    const std::optional<sms::Account> a = sms::readAccount(*dm);
    QVERIFY(a);
    QCOMPARE(a->user, QStringLiteral("8502223344"));
    QCOMPARE(a->password, QStringLiteral("şifre1"));
    QCOMPARE(a->client, QStringLiteral("SITEYONET"));
    QCOMPARE(sms::gatewayFor(a->origin), sms::Gateway::Netgsm);
  }

  void accountScreenDeletes_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void accountScreenDeletes() {
    QFETCH(bool, yes);
    addAccountRow(1, QStringLiteral("a"));
    addAccountRow(2, QStringLiteral("b"));
    dm->Tr1.commitRetaining();
    Tfrmsmshesaptanim s;
    s.show();
    // The answer must be in place before the click, because the question is asked and answered
    // inside the click handler.
    script_->answer(yes ? ui::Answer::Yes : ui::Answer::No);
    s.RzToolButton6Click();
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QCOMPARE(script_->messages[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"));
    // The screen stands on the first row, so "yes" removes SIRA 1 and leaves one row with minimum
    // 2; "no" leaves both rows and minimum 1. Checking the minimum proves which row went.
    QCOMPARE(committed("SELECT COUNT(*) FROM SMSCONNECT").toInt(), yes ? 1 : 2);
    QCOMPARE(committed("SELECT MIN(SIRA) FROM SMSCONNECT").toInt(), yes ? 2 : 1);
  }

  // One of three recipients fails (500, a closed connection, no answer
  // within the time-out): the other two arrive, the failed one is named with
  // its door and number, no success box, and no box holds the password in
  // either form, even when the peer's answer repeats it.
  void oneRecipientFails_data() {
    QTest::addColumn<Answer>("answer");
    QTest::newRow("500") << Answer::ServerError;
    QTest::newRow("closed") << Answer::Close;
    QTest::newRow("stalled") << Answer::Stall;
  }
  void oneRecipientFails() {
    QFETCH(Answer, answer);
    // The index counts from 0, so 1 is the second request, the one for "B-2"; the others get the
    // default answer.
    netgsm_->setAnswer(1, answer);
    // The peer repeats the password folded and as typed. A report that quoted the answer
    // unfiltered would fail the checks at the end.
    netgsm_->setErrorBody("Hatali sifre: sifre1 / şifre1");
    const sms::SendReport report =
        sms::sendAll(nullptr, settings_, account(QString()), recipients(3), true, QDate(2025, 12, 21),
                     [](int, int) { return true; });
    // Three requests for three recipients: the failed one is not tried again and does not stop the
    // run.
    QCOMPARE(netgsm_->count(), 3);
    QCOMPARE(receivedNumbers(*netgsm_), (QStringList{"905320000001", "905320000002", "905320000003"}));
    QCOMPARE(report.total, 3);
    QCOMPARE(report.sent, 2);
    QCOMPARE(report.failed, 1);
    QCOMPARE(report.notSent, 0);
    QVERIFY(!report.allAccepted());
    QCOMPARE(report.failures.size(), 1);
    // The line gives the number as listed, without the "90" the gateway receives.
    QVERIFY2(report.failures[0].startsWith(QStringLiteral("B-2 / 5320000002: ")), qPrintable(report.failures[0]));
    QVERIFY(report.failures[0].size() > QStringLiteral("B-2 / 5320000002: ").size());  // a reason is given

    sms::showReport(nullptr, report);
    QCOMPARE(script_->messages.size(), 1);
    const ui::ShownMessage box = script_->messages[0];
    QCOMPARE(box.kind, ui::MessageKind::Warning);
    QVERIFY(!box.text.contains(QStringLiteral("başarı ile tamamlandı")));
    QVERIFY(box.text.contains(QStringLiteral("B-2")));
    QVERIFY(box.text.contains(QStringLiteral("5320000002")));
    QVERIFY(!box.text.contains(QStringLiteral("B-1")));
    // The failure lines are searched as well as the boxes, since other code may show them; case is
    // ignored so that a changed spelling is found too.
    for (const QString& text : script_->messageTexts() + report.failures) {
      QVERIFY2(!text.contains(QStringLiteral("şifre1"), Qt::CaseInsensitive), qPrintable(text));
      QVERIFY2(!text.contains(QStringLiteral("sifre1"), Qt::CaseInsensitive), qPrintable(text));
    }
  }

  // The counterpart of the failing run: the success text appears when all are accepted, as one
  // Information box.
  void everyRecipientAccepted() {
    const sms::SendReport report = sms::sendAll(nullptr, settings_, account(QStringLiteral("CMFCELL")), recipients(2),
                                                true, QDate(2025, 12, 21), [](int, int) { return true; });
    QCOMPARE(cmfcell_->count(), 2);
    QCOMPARE(report.sent, 2);
    QVERIFY(report.allAccepted());
    sms::showReport(nullptr, report);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(script_->messages[0].text, QStringLiteral("Mesaj Atma İşlemi başarı ile tamamlandı."));
  }

  // Without a progress of the caller's the window shows "which of how
  // many"; its "Vazgeç" stops the send before the next recipient.
  void progressWindow_data() {
    QTest::addColumn<bool>("cancel");  // pressed once the first request arrived
    QTest::newRow("runs to the end") << false;
    QTest::newRow("cancelled") << true;
  }
  void progressWindow() {
    QFETCH(bool, cancel);
    // Passed to sendAll() as the parent, which is how the timer below finds the progress window
    // with findChild().
    QWidget parent;
    parent.show();
    QStringList labels;
    QString button;
    QTimer watch;
    // With interval 0 the timer fires whenever the event loop is idle. sendAll() does not return
    // until the run is over, so the window can be looked at only from inside the events handled
    // meanwhile.
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
      auto* window = parent.findChild<QProgressDialog*>();
      if (!window || !window->isVisible()) return;
      // A label is kept once, in order of appearance, although the timer sees it many times.
      if (!labels.contains(window->labelText())) labels << window->labelText();
      if (auto* b = window->findChild<QPushButton*>()) button = b->text();
      // Waits until the peer has recorded a request, so the cancel falls during or after the first
      // send. That recipient still counts as sent, which gives 1 sent and 2 not sent.
      if (cancel && netgsm_->count() >= 1) window->cancel();
    });
    watch.start();
    const sms::SendReport report =
        sms::sendAll(&parent, settings_, account(QString()), recipients(3), true, QDate(2025, 12, 21));
    watch.stop();
    QCOMPARE(button, QStringLiteral("Vazgeç"));
    QCOMPARE(netgsm_->count(), cancel ? 1 : 3);
    QCOMPARE(report.sent, cancel ? 1 : 3);
    QCOMPARE(report.notSent, cancel ? 2 : 0);
    QCOMPARE(report.cancelled, cancel);
    if (cancel) {
      // The label counts from 1, while a Progress function gets the place counted from 0. Whether
      // "2 / 3" shows briefly before the cancel takes effect is left open.
      QCOMPARE(labels.value(0), QStringLiteral("1 / 3"));
      QVERIFY(!labels.contains(QStringLiteral("3 / 3")));
    } else {
      QCOMPARE(labels, QStringList({"1 / 3", "2 / 3", "3 / 3"}));
    }
  }

  // A cancel after two of five: exactly two requests left, the report counts
  // three not sent. The progress is asked before each recipient with its
  // place and the total, whether the caller gives it or a script installed it.
  void cancelAfterTwo_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("caller's progress") << false;
    QTest::newRow("installed progress") << true;
  }
  void cancelAfterTwo() {
    QFETCH(bool, installed);
    QList<QPair<int, int>> asked;
    // Returning false stops the run before the recipient asked about. With five recipients, places
    // 0 and 1 go out and place 2 is refused, leaving 5 - 2 = 3 not sent.
    const sms::Progress progress = [&](int index, int total) {
      asked.append({index, total});
      return index < 2;
    };
    sms::Progress before;
    if (installed) before = sms::setDefaultProgress(progress);
    // An empty Progress makes sendAll() use the installed default; without one the progress window
    // would appear, as in the test above.
    const sms::SendReport report = sms::sendAll(nullptr, settings_, account(QString()), recipients(5), true,
                                                QDate(2025, 12, 21), installed ? sms::Progress() : progress);
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave a
    // default installed that refers to this function's dead locals.
    if (installed) sms::setDefaultProgress(before);
    QCOMPARE(netgsm_->count(), 2);
    QCOMPARE(receivedNumbers(*netgsm_), (QStringList{"905320000001", "905320000002"}));
    // Three questions for two sends: the refused place is asked once and nothing is asked after
    // it.
    QCOMPARE(asked, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
    QVERIFY(report.cancelled);
    QCOMPARE(report.sent, 2);
    // Recipients left out by a cancel are counted as not sent, not as failed.
    QCOMPARE(report.failed, 0);
    QCOMPARE(report.notSent, 3);
    sms::showReport(nullptr, report);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
    QVERIFY2(script_->messages[0].text.contains(QStringLiteral("Gönderilmeyen : 3")),
             qPrintable(script_->messages[0].text));
  }
};

// Creates the QApplication that the widgets need and runs the private slots. The .moc include
// after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestSmsGateway)
#include "test_sms_gateway.moc"
