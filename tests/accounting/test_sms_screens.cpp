// The three SMS screens against a recording HTTP peer on 127.0.0.1: the bulk
// list's filters and rules (flats that left, flats without a home mobile or
// a name), the debtor list's threshold, places and count, the single
// screen's prefilled notice and its number list, and what every send puts on
// the wire: ticked rows of this desktop and screen only, one or two numbers a
// request, each notice its own text, a failing recipient named while the
// others still arrive, a cancel between recipients, and no request at all
// without an account or a ticked row. No box ever holds the account's
// password.
//
// The site works in its own file.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QXmlStreamReader>
#include <QtTest>

#include "accounting/sms_lists.h"
#include "accounting/untteksms.h"
#include "accounting/unttoplusmsatma.h"
#include "accounting/unttoplutaksitsms.h"
#include "billing/untodeme.h"
#include "core/site_selection.h"
#include "flat_picker_script.h"
#include "http_recorder.h"
#include "platform/ui/editgrid.h"
#include "site_fixture.h"

using Answer = HttpRecorder::Answer;

namespace {

const QString kPassword = QStringLiteral("Gizli-Şifre9");
const QString kNetgsmPath = QStringLiteral("/xmlbulkhttppost.asp");
const QString kCmfcellPath = QStringLiteral("/httppost/requestxml.aspx");
const QString kSuccess = QStringLiteral("Mesaj Atma İşlemi başarı ile tamamlandı.");

// A flat of the fixture; an empty balance has no DURUM row.
struct Flat {
  int sira;
  const char* door;
  const char* first;
  const char* last;
  const char* home;
  const char* work;
  const char* block;   // GRUBU
  const char* group;   // OZEL_KODU3
  const char* type;    // KAYDEDEN
  const char* status;  // ISLEM
  std::optional<double> balance;
};

// Door numbers are whole numbers; in their order: 1, 2, 3, 4, 5, 12, 112, 120.
const Flat kFlats[] = {
    {1, "1", "Ayşe", "Yılmaz", "5321000001", "5421000001", "A Blok", "XAY", "Ev Sahibi", "NORMAL", 1234.5},
    {2, "12", "Mehmet", "Demir", "5321000012", "", "B Blok", "A", "Kiracı", "NORMAL", 5.01},
    {3, "112", "Can", "Öztürk", "5321000112", "5421000112", "A Blok", "B", "Kiracı", "NORMAL", 5.0},
    {4, "120", "Zeynep", "Kaya", "5321000120", "", "B Blok", "C", "Ev Sahibi", "NORMAL", std::nullopt},
    {5, "2", "Fatma", "Şahin", "5321000002", "", "A Blok", "A", "Ev Sahibi", "AYRILDI", 300.0},
    {6, "3", "Ali", "Veli", "", "5421000003", "A Blok", "A", "Ev Sahibi", "NORMAL", 900.0},
    {7, "4", "", "Boş", "5321000004", "", "B Blok", "A", "Ev Sahibi", "NORMAL", 800.0},
    {8, "5", "Elif", "Arslan", "5321000005", "", "C Blok", "B", "Kiracı", "NORMAL", 0.0},
};

// One request as the peer received it.
struct Received {
  QString path;
  QStringList numbers;  // as the elements hold them
  QString text;
};

Received parse(const HttpRecorder::Request& r) {
  Received out;
  out.path = QString::fromLatin1(r.path);
  // The CMFCELL body is UTF-8; the NETGSM body is Windows-1254, whose folded
  // texts and numbers are plain ASCII here.
  const QString xml = out.path == kCmfcellPath ? QString::fromUtf8(r.body) : QString::fromLatin1(r.body);
  QXmlStreamReader x(xml);
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = x.name().toString();
    if (name == u"no" || name == u"Number")
      out.numbers << x.readElementText();
    else if (name == u"msg" || name == u"Mesgbody")
      out.text = x.readElementText();
  }
  return out;
}

QString notice(const char* name, const char* amount) {
  return QStringLiteral("Sayın %1 17.05.2024 tarihi itibariyle %2 TL site aidat borcunuz bulunmaktadır. Bilginize")
      .arg(QString::fromUtf8(name), QString::fromUtf8(amount));
}

}  // namespace

class TestSmsScreens : public QObject {
  Q_OBJECT

  std::unique_ptr<SiteFixture> fx_;
  std::unique_ptr<HttpRecorder> peer_;
  ui::ScriptedUiServices* script_ = nullptr;
  qint64 siteCode_ = 0;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }

  void setAccount(const QString& origin) {
    exec("DELETE FROM SMSCONNECT");
    exec("INSERT INTO SMSCONNECT (SIRA, KULLANICI, SIFRE, CLIENT, ORGIN) VALUES (1, '8502223344', ?, 'SITEYONET', ?)",
         {kPassword, origin});
    dm->Tr1.commitRetaining();
  }
  void setBalance(int flat, std::optional<double> total) {
    exec("DELETE FROM DURUM WHERE KARTID = ?", {flat});
    if (total) exec("INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (?, ?, ?)", {flat, flat, *total});
    dm->Tr1.commitRetaining();
  }
  // A staged row that another desktop, or this desktop's other list screen, owns.
  void stageForeign(const QString& owner, const QString& number) {
    exec("INSERT INTO TEMPSMS (SIRA, SMS, UYENO, AD, SOYAD, CEPTEL, ACIKLAMA, OTURUM) "
         "VALUES (1, 'True', '99', 'Yabancı', 'Kayıt', ?, 'Başka liste', ?)",
         {number, owner});
    dm->Tr1.commitRetaining();
  }
  static QString otherDesktop(const QString& mark) {
    Settings other;
    other.stagingId = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    return other.stagingOwner(mark);
  }
  int stagedCount(const QString& owner) {
    return db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM TEMPSMS WHERE OTURUM = ?", {owner}).toInt();
  }

  // The screen's rows as (SIRA, door) in grid order.
  static QList<QPair<int, QString>> listed(smslists::ListScreen& screen) {
    QList<QPair<int, QString>> out;
    db::Dataset& t = screen.rows();
    for (int r = 0; r < t.rowCount(); ++r)
      out.append({t.value(r, t.fieldIndex("SIRA")).toInt(), t.value(r, t.fieldIndex("UYENO")).toString()});
    return out;
  }
  static int rowOf(smslists::ListScreen& screen, const QString& door) {
    db::Dataset& t = screen.rows();
    for (int r = 0; r < t.rowCount(); ++r)
      if (t.value(r, t.fieldIndex("UYENO")).toString() == door) return r;
    return -1;
  }
  QList<Received> received() const {
    QList<Received> out;
    for (const HttpRecorder::Request& r : peer_->requests()) out << parse(r);
    return out;
  }
  QList<QStringList> numbersSent() const {
    QList<QStringList> out;
    for (const Received& r : received()) out << r.numbers;
    return out;
  }
  QStringList texts() const { return script_->messageTexts(); }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    peer_ = std::make_unique<HttpRecorder>();
    QVERIFY(peer_->isListening());
    // Both gateways are the recording peer; a stalled request gives up soon.
    Settings s = fx_->module->settings();
    s.netgsmHost = peer_->hostSetting();
    s.cmfcellHost = peer_->hostSetting();
    s.smsTimeoutSeconds = 1;
    fx_->module.reset();
    fx_->module = std::make_unique<Tdm>(s);
    script_ = fx_->script.get();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    siteCode_ = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString stored = db::Query::scalar(dm->IBDatabase1, dm->Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                                             {double(siteCode_)})
                               .toString();
    QVERIFY(selectSite(*dm, siteCode_, stored).selected());
    QVERIFY(dm->database.databaseName() != dm->settings().masterFile());
    dm->SiteCode = QString::number(siteCode_);
    for (const Flat& f : kFlats) {
      exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, EVCEP, ISCEP, GRUBU, OZEL_KODU3, KAYDEDEN, ISLEM) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {f.sira, f.door, QString::fromUtf8(f.first), QString::fromUtf8(f.last), f.home, f.work, f.block,
            f.group, QString::fromUtf8(f.type), f.status});
    }
    exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A Blok')");
    dm->Tr1.commitRetaining();
  }
  void init() {
    for (const Flat& f : kFlats) setBalance(f.sira, f.balance);
    exec("DELETE FROM TEMPSMS");
    dm->Tr1.commitRetaining();
    setAccount(QStringLiteral("KAYNAKSMS"));
    peer_->clear();
    peer_->setDefaultAnswer(Answer::Ok);
    script_->messages.clear();
  }
  // Whatever a test sent or refused, no box showed the password, folded or not.
  void cleanup() {
    for (const QString& t : texts()) {
      QVERIFY2(!t.contains(QStringLiteral("Gizli")), qPrintable(t));
      QVERIFY2(!t.contains(QStringLiteral("Sifre9")), qPrintable(t));
    }
  }
  void cleanupTestCase() {
    peer_.reset();
    fx_.reset();
  }

  // --- the bulk list -------------------------------------------------------

  void bulkListFollowsTheFilters_data() {
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("doors");
    // The flat that left (2), the one without a home mobile (3) and the one
    // without a first name (4) are never listed.
    QTest::newRow("no filter") << "" << "" << "" << "" << QStringList{"1", "5", "12", "112", "120"};
    QTest::newRow("door 12 only") << "12" << "" << "" << "" << QStringList{"12"};
    QTest::newRow("door pattern typed") << "1%" << "" << "" << "" << QStringList{"1", "12", "112", "120"};
    QTest::newRow("block whole") << "" << "A Blok" << "" << "" << QStringList{"1", "112"};
    QTest::newRow("block part is no match") << "" << "A" << "" << "" << QStringList{};
    QTest::newRow("group anywhere") << "" << "" << "A" << "" << QStringList{"1", "12"};
    QTest::newRow("type anywhere") << "" << "" << "" << "Kira" << QStringList{"5", "12", "112"};
    QTest::newRow("block and group") << "" << "B Blok" << "A" << "" << QStringList{"12"};
  }
  void bulkListFollowsTheFilters() {
    QFETCH(QString, door);
    QFETCH(QString, block);
    QFETCH(QString, group);
    QFETCH(QString, type);
    QFETCH(QStringList, doors);
    Tfrmtoplusms screen;
    screen.show();
    QCOMPARE(screen.senderEdit()->text(), QStringLiteral("Güneş Sitesi"));
    screen.doorEdit()->setText(door);
    screen.blockBox()->setEditText(block);
    screen.groupBox()->setEditText(group);
    screen.typeBox()->setEditText(type);
    screen.btsorgulaClick();
    QList<QPair<int, QString>> expected;
    for (int i = 0; i < doors.size(); ++i) expected.append({i + 1, doors[i]});
    QCOMPARE(listed(screen), expected);
    // Every listed row is ticked and carries both numbers of its flat.
    db::Dataset& t = screen.rows();
    for (int r = 0; r < t.rowCount(); ++r) {
      QCOMPARE(t.value(r, t.fieldIndex("SMS")).toString(), QStringLiteral("True"));
      const QString d = t.value(r, t.fieldIndex("UYENO")).toString();
      for (const Flat& f : kFlats)
        if (d == QLatin1String(f.door)) {
          QCOMPARE(t.value(r, t.fieldIndex("CEPTEL")).toString(), QLatin1String(f.home));
          QCOMPARE(t.value(r, t.fieldIndex("DEGER4")).toString(), QLatin1String(f.work));
        }
    }
    // "Temizle" lists every flat again.
    screen.clearFilters();
    QCOMPARE(listed(screen).size(), 5);
    QVERIFY(screen.doorEdit()->text().isEmpty());
  }

  // A picked flat of the selection fills "Üye No" and the name.
  void pickedFlatFillsTheDoor() {
    Tfrmtoplusms screen;
    screen.show();
    pickFlatNext(*script_, 3);
    screen.pickFlat();
    QCOMPARE(screen.doorEdit()->text(), QStringLiteral("112"));
    QCOMPARE(screen.nameEdit()->text(), QStringLiteral("Can Öztürk"));
    // A flat outside the selection (it left) changes nothing.
    pickFlatNext(*script_, 5);
    screen.pickFlat();
    QCOMPARE(screen.doorEdit()->text(), QStringLiteral("112"));
  }

  // --- the debtor list -----------------------------------------------------

  void debtorListCountsExaminedFlats_data() {
    QTest::addColumn<QVariant>("balance");  // flat 12's, null: no balance row
    QTest::addColumn<bool>("listed");
    QTest::newRow("5 is not above") << QVariant(5.0) << false;
    QTest::newRow("5.01 is") << QVariant(5.01) << true;
    QTest::newRow("5.004 is 5 in cents") << QVariant(5.004) << false;
    QTest::newRow("5.005 is 5.01 in cents") << QVariant(5.005) << true;
    QTest::newRow("no balance row") << QVariant() << false;
  }
  void debtorListCountsExaminedFlats() {
    QFETCH(QVariant, balance);
    QFETCH(bool, listed);
    setBalance(2, balance.isNull() ? std::nullopt : std::optional<double>(balance.toDouble()));
    Tfrmtaksitsms screen;
    screen.show();
    // Examined, in door order: 1, 2 (left, still a debtor), 5, 12, 112, 120;
    // 3 has no home mobile and 4 no first name.
    QCOMPARE(screen.countLabel()->text(), QStringLiteral("Kayıt Sayısı : 6 "));
    QList<QPair<int, QString>> expected{{1, "1"}, {2, "2"}};
    if (listed) expected.append({4, "12"});
    QCOMPARE(this->listed(screen), expected);
    db::Dataset& t = screen.rows();
    QCOMPARE(t.value(0, t.fieldIndex("ACIKLAMA")).toString(), notice("Ayşe Yılmaz", "1.234,5"));
    QCOMPARE(t.value(1, t.fieldIndex("ACIKLAMA")).toString(), notice("Fatma Şahin", "300"));
    if (listed) QCOMPARE(t.value(2, t.fieldIndex("ACIKLAMA")).toString(), notice("Mehmet Demir", "5,01"));

    // "Tüm Üyeleri Sil" empties the list and the label.
    screen.removeAll();
    QCOMPARE(t.rowCount(), 0);
    QVERIFY(screen.countLabel()->text().isEmpty());
    QCOMPARE(stagedCount(screen.owner()), 0);
  }

  // --- what the list screens send ------------------------------------------

  // Ticked rows of this desktop and screen only; the text folded.
  void bulkSendsOwnTickedRows() {
    const QString otherDesk = otherDesktop(smslists::bulkMark());
    const QString debtorsHere = dm->settings().stagingOwner(smslists::debtorMark());
    stageForeign(otherDesk, "5329999999");
    stageForeign(debtorsHere, "5328888888");
    Tfrmtoplusms screen;
    screen.show();
    // The build left the other lists alone.
    QCOMPARE(stagedCount(otherDesk), 1);
    QCOMPARE(stagedCount(debtorsHere), 1);
    screen.tick(rowOf(screen, "112"), false);
    QCOMPARE(screen.rows().value(rowOf(screen, "112"), screen.rows().fieldIndex("SMS")).toString(),
             QStringLiteral("False"));
    screen.messageEdit()->setPlainText(QStringLiteral("Su kesintisi: Çarşamba günü öğleden sonra"));
    screen.sendHome();
    QCOMPARE(numbersSent(), (QList<QStringList>{{"905321000001"}, {"905321000005"}, {"905321000012"}, {"905321000120"}}));
    for (const Received& r : received()) {
      QCOMPARE(r.path, kNetgsmPath);
      QCOMPARE(r.text, QStringLiteral("Su kesintisi: Carsamba gunu ogleden sonra"));
    }
    QCOMPARE(texts(), QStringList{kSuccess});
    QCOMPARE(stagedCount(otherDesk), 1);
    QCOMPARE(stagedCount(debtorsHere), 1);

    // "Tüm Üyeleri Sil" deletes this screen's rows only.
    screen.removeAll();
    QCOMPARE(stagedCount(screen.owner()), 0);
    QCOMPARE(stagedCount(otherDesk), 1);
    QCOMPARE(stagedCount(debtorsHere), 1);
  }

  // "Toplu Sms Gönder 2": home and work mobile in one request; an empty work
  // mobile adds no number; an edited work mobile is the one sent.
  void bulkSendsBothNumbersInOneRequest_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("netgsm") << "KAYNAKSMS" << "90";
    QTest::newRow("cmfcell") << "CMFCELL" << "";
  }
  void bulkSendsBothNumbersInOneRequest() {
    QFETCH(QString, origin);
    QFETCH(QString, prefix);
    setAccount(origin);
    Tfrmtoplusms screen;
    screen.show();
    // The work mobile of 120 typed in the grid.
    const int row = rowOf(screen, "120");
    QVERIFY(screen.grid()->editCell(row, screen.grid()->editableColumnOf("DEGER4")));
    QWidget* cell = screen.grid()->cellEditor();
    QVERIFY(cell);
    while (cell->focusProxy()) cell = cell->focusProxy();
    QTest::keyClicks(cell, QStringLiteral(" 5421000120 "));
    screen.messageEdit()->setPlainText(QStringLiteral("Toplantı 20.05.2024"));
    screen.sendHomeAndWork();
    auto n = [&](const char* number) { return prefix + QLatin1String(number); };
    QCOMPARE(numbersSent(), (QList<QStringList>{{n("5321000001"), n("5421000001")},
                                                {n("5321000005")},
                                                {n("5321000012")},
                                                {n("5321000112"), n("5421000112")},
                                                {n("5321000120"), n("5421000120")}}));
    for (const Received& r : received()) QCOMPARE(r.text, QStringLiteral("Toplanti 20.05.2024"));
    QCOMPARE(texts(), QStringList{kSuccess});
  }

  // Each debtor its own notice: NETGSM to both numbers in one request,
  // CMFCELL to the home mobile; an unticked debtor gets none.
  void debtorsGetTheirOwnNotices_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QStringList>>("numbers");
    QTest::newRow("netgsm") << "KAYNAKSMS" << kNetgsmPath
                            << QList<QStringList>{{"905321000001", "905421000001"}, {"905321000002"}};
    QTest::newRow("cmfcell") << "CMFCELL" << kCmfcellPath << QList<QStringList>{{"5321000001"}, {"5321000002"}};
  }
  void debtorsGetTheirOwnNotices() {
    QFETCH(QString, origin);
    QFETCH(QString, path);
    QFETCH(QList<QStringList>, numbers);
    setAccount(origin);
    stageForeign(otherDesktop(smslists::debtorMark()), "5329999999");
    stageForeign(dm->settings().stagingOwner(smslists::bulkMark()), "5328888888");
    Tfrmtaksitsms screen;
    screen.show();
    screen.tick(rowOf(screen, "12"), false);
    screen.sendNotices();
    QCOMPARE(numbersSent(), numbers);
    const QList<Received> got = received();
    QCOMPARE(got.size(), 2);
    for (const Received& r : got) QCOMPARE(r.path, path);
    QCOMPARE(got[0].text,
             QStringLiteral("Sayin Ayse Yilmaz 17.05.2024 tarihi itibariyle 1.234,5 TL site aidat borcunuz bulunmaktadir. "
                            "Bilginize"));
    QCOMPARE(got[1].text,
             QStringLiteral("Sayin Fatma Sahin 17.05.2024 tarihi itibariyle 300 TL site aidat borcunuz bulunmaktadir. "
                            "Bilginize"));
    QCOMPARE(texts(), QStringList{kSuccess});
  }

  // One recipient's request fails: the rest still go, that one is named,
  // and no success box is shown.
  void failingRecipientIsNamed_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("500") << int(Answer::ServerError);
    QTest::newRow("closed") << int(Answer::Close);
    QTest::newRow("stalled") << int(Answer::Stall);
  }
  void failingRecipientIsNamed() {
    QFETCH(int, answer);
    Tfrmtoplusms screen;
    screen.show();
    peer_->setAnswer(3, Answer(answer));  // the fourth recipient, door 112
    screen.messageEdit()->setPlainText(QStringLiteral("Duyuru"));
    screen.sendHome();
    QCOMPARE(numbersSent(), (QList<QStringList>{{"905321000001"}, {"905321000005"}, {"905321000012"},
                                                {"905321000112"}, {"905321000120"}}));
    QCOMPARE(texts().size(), 1);
    const QString box = texts().first();
    QVERIFY(!box.contains(kSuccess));
    QCOMPARE(script_->messages.first().kind, ui::MessageKind::Warning);
    QVERIFY2(box.contains(QStringLiteral("112")) && box.contains(QStringLiteral("5321000112")), qPrintable(box));
    for (const char* fine : {"5321000001", "5321000012", "5321000120", "5321000005"})
      QVERIFY2(!box.contains(QLatin1String(fine)), qPrintable(box));
  }

  // A cancel before the third of five recipients: two requests went.
  void cancelStopsBetweenRecipients() {
    Tfrmtoplusms screen;
    screen.show();
    QCOMPARE(listed(screen).size(), 5);
    QList<QPair<int, int>> asked;
    screen.progress = [&asked](int index, int total) {
      asked.append({index, total});
      return index < 2;
    };
    screen.messageEdit()->setPlainText(QStringLiteral("Duyuru"));
    screen.sendHome();
    QCOMPARE(peer_->count(), 2);
    QCOMPARE(asked, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
    QCOMPARE(texts().size(), 1);
    QVERIFY(!texts().first().contains(kSuccess));
  }

  // Without an account row, or with nothing ticked, no request leaves and
  // the screen says which.
  void nothingLeavesWithoutAccountOrTick_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("account");
    QTest::addColumn<QString>("message");
    for (const char* s : {"bulk", "bulk 2", "debtors", "single"}) {
      QTest::addRow("%s, no account", s) << s << false << smslists::noAccountMessage();
      QTest::addRow("%s, nothing to send", s)
          << s << true
          << (QByteArray(s) == "single" ? smslists::noNumberMessage() : smslists::nothingTickedMessage());
    }
  }
  void nothingLeavesWithoutAccountOrTick() {
    QFETCH(QString, screen);
    QFETCH(bool, account);
    QFETCH(QString, message);
    if (!account) {
      exec("DELETE FROM SMSCONNECT");
      dm->Tr1.commitRetaining();
    }
    auto untickAll = [](smslists::ListScreen& s) {
      for (int r = 0; r < s.rows().rowCount(); ++r) s.tick(r, false);
    };
    if (screen == u"single") {
      dm->FlatMobile = account ? QString() : QStringLiteral("5321000001");
      dm->FlatWorkMobile.clear();
      dm->SmsDebtAmount = 10;
      dm->SmsPaidAmount = 0;
      Tfrmteksms s;
      s.show();
      s.sendMessage();
      dm->SmsDebtAmount = 0;
    } else if (screen == u"debtors") {
      Tfrmtaksitsms s;
      s.show();
      if (account) untickAll(s);
      s.sendNotices();
    } else {
      Tfrmtoplusms s;
      s.show();
      s.messageEdit()->setPlainText(QStringLiteral("Duyuru"));
      if (account) untickAll(s);
      screen == u"bulk" ? s.sendHome() : s.sendHomeAndWork();
    }
    QCOMPARE(peer_->count(), 0);
    QCOMPARE(texts(), QStringList{message});
  }

  // --- the single screen ---------------------------------------------------

  void singleScreenPrefills_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("work");
    QTest::addColumn<double>("debt");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("text");
    const QString debt = QStringLiteral(
        "Sayin Ayse Yilmaz 17.05.2024 tarihi itibariyle 12.345,67 TL site aidat borcunuz bulunmaktadir. Bilginize");
    const QString paid = QStringLiteral(
        "Sayin Ayse Yilmaz 17.05.2024 tarihi itibariyle 250,5 TL site aidat borcunuz odenmistir. Tesekkur Ederiz. "
        "Saygilarimizla");
    QTest::newRow("debt, both numbers") << "5321000001" << "5421000001" << 12345.67 << 0.0
                                        << QStringList{"5321000001", "5421000001"} << debt;
    QTest::newRow("payment, work mobile only") << "" << "5421000001" << 0.0 << 250.5 << QStringList{"5421000001"}
                                               << paid;
    QTest::newRow("nothing handed over") << "" << "" << 0.0 << 0.0 << QStringList{} << QString();
    QTest::newRow("a debt under a cent") << "5321000001" << "" << 0.004 << 0.0 << QStringList{"5321000001"}
                                         << QString();
  }
  void singleScreenPrefills() {
    QFETCH(QString, mobile);
    QFETCH(QString, work);
    QFETCH(double, debt);
    QFETCH(double, paid);
    QFETCH(QStringList, numbers);
    QFETCH(QString, text);
    dm->FlatMobile = mobile;
    dm->FlatWorkMobile = work;
    dm->FlatFirstName = QStringLiteral("Ayşe");
    dm->FlatLastName = QStringLiteral("Yılmaz");
    dm->SmsDebtAmount = debt;
    dm->SmsPaidAmount = paid;
    Tfrmteksms screen;
    screen.show();
    dm->SmsDebtAmount = dm->SmsPaidAmount = 0;
    QCOMPARE(screen.windowTitle(), QStringLiteral("Tek Tek Sms Yollama"));
    QCOMPARE(screen.senderEdit()->text(), QStringLiteral("Güneş Sitesi"));
    QCOMPARE(screen.numbers(), numbers);
    QCOMPARE(screen.messageEdit()->toPlainText(), text);
  }

  // "Ekle" takes the number as typed; "Çıkar" removes the selected entries
  // and the screen stays open; each entry gets a request of its own.
  void singleScreenListAndSend_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sent");
    // A text typed after opening keeps its Turkish letters through CMFCELL.
    QTest::newRow("netgsm") << "KAYNAKSMS" << kNetgsmPath << "Sukran gunu <toplanti> & yemek";
    QTest::newRow("cmfcell") << "CMFCELL" << kCmfcellPath << "Şükran günü <toplantı> & yemek";
  }
  void singleScreenListAndSend() {
    QFETCH(QString, origin);
    QFETCH(QString, path);
    QFETCH(QString, sent);
    setAccount(origin);
    dm->FlatMobile = QStringLiteral("5321000001");
    dm->FlatWorkMobile.clear();
    dm->SmsDebtAmount = dm->SmsPaidAmount = 0;
    Tfrmteksms screen;
    screen.show();
    for (const char* typed : {"5551112233", "5552223344", "5553334455"}) {
      screen.numberEdit()->setText(QLatin1String(typed));
      screen.addNumber();
      QVERIFY(screen.numberEdit()->text().isEmpty());
    }
    QCOMPARE(screen.numbers(), (QStringList{"5321000001", "5551112233", "5552223344", "5553334455"}));
    screen.numberList()->item(1)->setSelected(true);
    screen.numberList()->item(3)->setSelected(true);
    screen.removeNumbers();
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.numbers(), (QStringList{"5321000001", "5552223344"}));

    screen.messageEdit()->setPlainText(QStringLiteral("  Şükran günü <toplantı> & yemek \n"));
    screen.sendMessage();
    const QList<Received> got = received();
    QCOMPARE(got.size(), 2);
    const QString prefix = origin == u"CMFCELL" ? QString() : QStringLiteral("90");
    QCOMPARE(got[0].numbers, QStringList{prefix + "5321000001"});
    QCOMPARE(got[1].numbers, QStringList{prefix + "5552223344"});
    for (const Received& r : got) {
      QCOMPARE(r.path, path);
      QCOMPARE(r.text, sent);
    }
    QCOMPARE(texts(), QStringList{kSuccess});
  }

  // The payment entry's "Sms Gönder": the focused payment's notice to its
  // own flat's numbers, whatever another flat left in the hand-over fields;
  // the amount is taken back when the screen closes.
  void paymentEntryHandsOverItsFlat() {
    exec("DELETE FROM ODEME");
    exec("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, TUR) VALUES (1, 1, '2024-05-17', 250.5, 'Alacak')");
    dm->Tr1.commitRetaining();
    dm->CurrentFlatId = QStringLiteral("1");
    dm->FlatMobile = QStringLiteral("5559999999");
    dm->FlatWorkMobile = QStringLiteral("5558888888");
    dm->FlatFirstName = QStringLiteral("Başka");
    dm->SmsDebtAmount = 75;
    Tfrmodeme payments;
    payments.show();
    QStringList numbers;
    QString text;
    script_->onModal([&](QDialog& d) {
      auto& single = dynamic_cast<Tfrmteksms&>(d);
      single.show();
      numbers = single.numbers();
      text = single.messageEdit()->toPlainText();
      return int(QDialog::Rejected);
    });
    QVERIFY(payments.smsButton()->isEnabled());
    payments.smsButton()->click();
    QCOMPARE(numbers, (QStringList{"5321000001", "5421000001"}));
    QCOMPARE(text, QStringLiteral("Sayin Ayse Yilmaz 17.05.2024 tarihi itibariyle 250,5 TL site aidat borcunuz "
                                  "odenmistir. Tesekkur Ederiz. Saygilarimizla"));
    QCOMPARE(dm->SmsPaidAmount, 0.0);
    QCOMPARE(dm->SmsDebtAmount, 0.0);
    QCOMPARE(peer_->count(), 0);
  }
};

QTEST_MAIN(TestSmsScreens)
#include "test_sms_screens.moc"
