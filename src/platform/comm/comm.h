#pragma once
// The one way the system talks to a network peer: an HTTP post (the SMS
// gateways), an SMTP send with attachments (mailed pages) and the hand-off of
// a message to the desktop's mail program. Every call ends within its
// time-out, and nothing here logs, returns or shows a password: error texts
// are built from curl's error codes and the peer's answer, never from a trace.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace comm {

// What a peer answered. `ok` only when the peer was reached and answered a
// 2xx status; otherwise `error` says why in Turkish (no connection, time-out,
// the status). The answer text is kept either way.
struct PostResult {
  bool ok = false;
  long status = 0;       // the HTTP status; 0 when no answer came
  QByteArray answer;     // the answer's body as received
  QString error;         // empty when ok
};

// Posts `body` as it stands (no encoding of any kind is added) to `url` with
// the given Content-Type. `timeoutSeconds` bounds the whole call, connection
// included (0 or less: 60). Only http:// and https:// addresses are posted
// to; a redirect is not followed (its 3xx status is a failure).
PostResult post(const QString& url, const QByteArray& body, const QString& contentType, int timeoutSeconds);

// A gateway host setting ("host", "host:port", "https://host:port") and a path
// ("/sms/send/xml") made into a URL; http:// unless the setting names a scheme.
// An empty setting gives an empty URL, which post() refuses.
QString gatewayUrl(const QString& hostSetting, const QString& path);

// One attachment of a mail: the name the receiver sees and its bytes.
struct Attachment {
  QString fileName;
  QByteArray data;
  QString contentType = QStringLiteral("application/octet-stream");
  // Reads a file: its name, its bytes and a content type by its extension;
  // false (and `error`) when it cannot be read.
  static bool fromFile(const QString& path, Attachment& out, QString* error = nullptr);
};

struct SmtpAccount {
  QString host;
  int port = 587;
  QString user;
  QString password;
  QString caFile;        // empty: the system's certificates
  int timeoutSeconds = 60;
};

struct MailMessage {
  QString from;
  QStringList to;
  QStringList bcc;       // never written into the headers
  QString subject;       // UTF-8, RFC 2047 encoded in the header
  QString body;          // UTF-8 plain text
  std::vector<Attachment> attachments;
};

struct MailResult {
  bool ok = false;
  QString error;         // empty when ok; never holds the password
};

// Sends over SMTP: STARTTLS is required before AUTH (a peer that does not
// offer it gets no login and no message); port 465 speaks TLS from the start.
// The peer's certificate and name are checked against the system's store or
// `caFile`. An address or a subject holding CR or LF is refused before any
// connection. An entry of `to` or `bcc` may hold several addresses joined by
// ";" or ","; empty entries are skipped.
MailResult sendMail(const SmtpAccount& account, const MailMessage& message);

// The desktop mail program's hand-off of one message.
struct HandOffMessage {
  QStringList to;
  QStringList bcc;
  QString subject;
  QString body;
  QStringList attachmentPaths;
};

struct HandOffResult {
  bool started = false;  // false: the program could not be run at all
  int exitCode = -1;     // the program's exit code when it ran to its end
  QString error;
};

// Runs `command` (xdg-email when empty; words after the first are its own
// arguments, split without a shell) without a shell: --utf8 first, then
// --subject, --body, one --attach per file, each address as the value of a
// --to or --bcc option. An empty subject, body or address is left out
// (xdg-email refuses an option with an empty value). Waits at most
// `timeoutSeconds`; a program still running then is killed (`started` true,
// `exitCode` -1). xdg-email's own codes: 0 handed over, 1 bad arguments,
// 2 an attachment missing, 3 no mail program found, 4 the mail program
// failed, 5 an attachment not readable.
HandOffResult handOff(const QString& command, const HandOffMessage& message, int timeoutSeconds = 60);

// Runs `work` off the calling thread and waits for it in a local event loop,
// so a window stays responsive (repaints, a cancel button) while a network
// call is under way. Returns when `work` has returned; an exception thrown by
// `work` is thrown again here. Without an application object it simply runs
// `work`.
void runResponsive(const std::function<void()>& work);

}  // namespace comm
