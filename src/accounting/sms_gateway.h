#pragma once
// The site's SMS account (SMSCONNECT) and the two gateways' requests. The
// request builders are pure (today's date comes in), so the exact bytes a
// gateway receives can be pinned by tests; SendSmsRequest posts one request
// through the comm layer and reads its answer; sendAll runs a screen's list
// of recipients one request after another, reporting each failure.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;
class Tdm;
struct Settings;

namespace sms {

// One row of SMSCONNECT.
struct Account {
  qint64 sira = 0;     // SIRA
  QString user;        // KULLANICI
  QString password;    // SIFRE (as stored; folded before every request)
  QString client;      // CLIENT: NETGSM's sender header, CMFCELL's user suffix
  QString origin;      // ORGIN: the gateway selector
};

enum class Gateway { Netgsm, Cmfcell };

// "CMFCELL" exactly selects CMFCELL; any other value NETGSM.
Gateway gatewayFor(const QString& origin);

// The text trimmed, its Turkish letters replaced by ASCII ones.
QString FoldTurkishLetters(const QString& text);

// The account the senders use: the row of the lowest SIRA; none when the
// table is empty. Throws db::DbError.
std::optional<Account> readAccount(Tdm& module);

// One request as it goes on the wire: its URL, body bytes and content type.
struct Request {
  QString url;
  QByteArray body;
  QString contentType;
};

// The NETGSM request (Windows-1254) and the CMFCELL request (UTF-8); every
// inserted value XML-escaped, NETGSM's text in CDATA ("]]>" split over two
// sections). `today` gives the start date and the day after the stop date,
// as dd.MM.yyyy. The password is folded; the text is folded when `foldText`
// (else only trimmed). An empty number (no work mobile) adds no element.
Request netgsmRequest(const Settings& settings, const Account& account, const QString& text,
                      const QStringList& numbers, const QDate& today, bool foldText = true);
Request cmfcellRequest(const Settings& settings, const Account& account, const QString& text,
                       const QStringList& numbers, bool foldText = true);

// What one request came to: accepted when the gateway answered 2xx.
struct RequestResult {
  bool accepted = false;
  QString answer;      // the answer text as received
  QString error;       // why it failed, in Turkish; never holds the password
};

// Builds the request for the account's gateway and posts it within the
// setting sms/timeoutSeconds. A NETGSM request holding a character that
// Windows-1254 cannot carry is refused unsent, with the reason.
RequestResult SendSmsRequest(const Settings& settings, const Account& account, const QString& text,
                             const QStringList& numbers, bool foldText, const QDate& today);

// One request of a screen's send: who it is for (shown when it fails) and
// its numbers and text.
struct Recipient {
  QString door;        // door number, for the report
  QStringList numbers; // one or two
  QString text;
};

struct SendReport {
  int total = 0;
  int sent = 0;
  int failed = 0;
  int notSent = 0;     // left when the user cancelled
  bool cancelled = false;
  QStringList failures;  // "door / number: reason", one per failed recipient
  bool allAccepted() const { return total > 0 && sent == total; }
};

// Asked before each request with (index, total); false cancels the rest.
using Progress = std::function<bool(int index, int total)>;

// Sends each recipient's request in turn, off the UI thread (the window
// stays responsive). Without `progress` a cancellable progress window over
// `parent` shows "which of how many".
SendReport sendAll(QWidget* parent, const Settings& settings, const Account& account,
                   const std::vector<Recipient>& recipients, bool foldText, const QDate& today,
                   const Progress& progress = {});

// The send's ending box: "Mesaj Atma İşlemi başarı ile tamamlandı." only when
// every request was accepted, otherwise a warning counting sent, failed and
// not sent and naming each failed recipient. A report of no recipient at all
// shows nothingToSendMessage().
void showReport(QWidget* parent, const SendReport& report);

// The progress sendAll asks when its caller passes none, instead of the
// progress window (a test's script of when to cancel); an empty one puts the
// window back. Returns the one installed before.
Progress setDefaultProgress(Progress progress);

// The texts of the boxes, as showReport and the screens show them.
QString successMessage();        // "Mesaj Atma İşlemi başarı ile tamamlandı."
QString noAccountMessage();      // no SMSCONNECT row: nothing is sent
QString nothingToSendMessage();  // no recipient to send to
// The warning's text for a report that is not all accepted.
QString reportText(const SendReport& report);

}  // namespace sms
