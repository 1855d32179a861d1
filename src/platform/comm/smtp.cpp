// Mail over SMTP: TLS before anything else is said (STARTTLS, or TLS from
// the first byte on port 465), the peer's certificate and name checked, then
// AUTH, the envelope and a MIME message built here. Nothing of the message
// or the login is ever traced.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstring>

#include "platform/comm/comm.h"
#include "platform/comm/comm_internal.h"

namespace comm {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A zero character counts too, because it would cut the text short where it is handed to curl as a
// C string.
bool hasLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

// The bare address of an entry ("Ad <a@b>" or "a@b").
QString envelopeAddress(const QString& entry) {
  const QString text = entry.trimmed();
  // The last brackets count, so "A <b> <c@d>" gives "c@d". Without a closed pair the whole trimmed
  // entry is taken as the address.
  const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
  const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
  if (open >= 0 && close > open) return text.mid(open + 1, close - open - 1).trimmed();
  return text;
}

// The addresses of a list whose entries may hold several joined by ";" or ",".
QStringList addressesOf(const QStringList& entries) {
  QStringList out;
  // "a@b; ;c@d" gives two addresses: the middle part is not empty, so it passes the split and is
  // dropped by the trimmed test.
  for (const QString& entry : entries)
    for (const QString& part : entry.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
      if (!part.trimmed().isEmpty()) out << part.trimmed();
  return out;
}

// Accepts tab and 0x20 to 0x7e. Line breaks and other control characters count as not plain, which
// sends header texts and attachment names down the encoding path.
bool isAscii(const QByteArray& bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 0x7e || (static_cast<unsigned char>(c) < 0x20 && c != '\t')) return false;
  return true;
}

// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray base64Lines(const QByteArray& data) {
  const QByteArray encoded = data.toBase64();
  QByteArray out;
  // Reserves the text plus one CRLF per line: 100 bytes encode to 136 characters, in lines of 76
  // and 60, and 136 + 2 + 2 = 140 is exactly the output. Empty data gives no line at all.
  out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + kCrLf;
  return out;
}

// An RFC 2047 header text: plain when it is printable ASCII, else UTF-8
// encoded words of at most 45 bytes each (never splitting a character),
// folded onto continuation lines.
QByteArray headerText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Plain text holding "=?" is encoded as well, since a mail reader could take it for an encoded
  // word and decode it.
  if (isAscii(utf8) && !utf8.contains("=?")) return utf8;
  QList<QByteArray> words;
  qsizetype start = 0;
  while (start < utf8.size()) {
    // 45 bytes become 60 base64 characters, and the 12 around them make 72, within RFC 2047's
    // limit of 75. The next line steps back over UTF-8 continuation bytes: if "ş" occupies offsets
    // 44 and 45, the word ends after 44 bytes and "ş" opens the next one.
    qsizetype end = std::min(start + 45, utf8.size());
    while (end < utf8.size() && end > start && (static_cast<unsigned char>(utf8[end]) & 0xc0) == 0x80) --end;
    words << "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
    start = end;
  }
  // Readers drop white space between neighbouring encoded words, so folding adds no space to the
  // text shown.
  return words.join("\r\n ");
}

// The backslash keeps a quote or backslash in the value from ending or altering the quoted string:
// a"b leaves as "a\"b".
QByteArray quotedParameter(const QByteArray& value) {
  QByteArray out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Content-Type and Content-Disposition of an attachment: the name in plain
// quotes when it is ASCII, else RFC 2231 (and an encoded word for readers
// that only know those).
QByteArray attachmentHeaders(const Attachment& a) {
  QString type = a.contentType.trimmed();
  // A type with a quote or parameters of its own would clash with the name parameter appended
  // below, so it is replaced by the general binary type.
  if (type.isEmpty() || hasLineBreak(type) || type.contains(QLatin1Char('"')) || type.contains(QLatin1Char(';')))
    type = QStringLiteral("application/octet-stream");
  QString name = a.fileName;
  // A file name can hold line breaks, which would start a new header line. They are removed here,
  // whereas in an address or the subject they stop the whole send.
  name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
  if (name.trimmed().isEmpty()) name = QStringLiteral("ek");
  const QByteArray utf8 = name.toUtf8();
  QByteArray out = "Content-Type: " + type.toLatin1() + "; name=";
  QByteArray disposition = "Content-Disposition: attachment; ";
  if (isAscii(utf8)) {
    out += quotedParameter(utf8);
    disposition += "filename=" + quotedParameter(utf8);
  } else {
    // A long name comes back from headerText folded; each fold becomes a single space so that the
    // quoted value stays on one line.
    out += quotedParameter(headerText(name).replace("\r\n ", " "));
    // Percent encoding leaves only ASCII in the header: "ş.pdf" becomes
    // filename*=UTF-8''%C5%9F.pdf.
    disposition += "filename*=UTF-8''" + QByteArray(utf8).toPercentEncoding();
  }
  return out + kCrLf + disposition + kCrLf + "Content-Transfer-Encoding: base64" + kCrLf;
}

// The generator fills whole 32-bit words, so bytes must be a multiple of 4: 16 gives four words
// and 32 hex digits.
QByteArray randomHex(int bytes) {
  QByteArray raw(bytes, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
  return raw.toHex();
}

QByteArray dateHeader() {
  const QDateTime now = QDateTime::currentDateTime();
  // The offset in minutes. The sign is written separately from the absolute value, so -12600
  // seconds gives -210 minutes and "-0330", while 10800 gives "+0300".
  const int offset = now.offsetFromUtc() / 60;
  const int hours = std::abs(offset) / 60, minutes = std::abs(offset) % 60;
  // The C locale gives the English day and month names that mail headers require, whatever
  // language the system uses.
  return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
         QByteArray(offset < 0 ? "-" : "+") + QByteArray::number(hours).rightJustified(2, '0') +
         QByteArray::number(minutes).rightJustified(2, '0');
}

// An address for a header: a display name (encoded when it needs to be)
// before the bare address in angle brackets.
QByteArray addressHeader(const QString& entry) {
  const QString text = entry.trimmed();
  const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
  if (open < 0 || !text.endsWith(QLatin1Char('>'))) return text.toUtf8();
  QString name = text.left(open).trimmed();
  // The name's own quotes come off because quotedParameter adds new ones; otherwise they would be
  // escaped and shown as part of the name.
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) name = name.mid(1, name.size() - 2);
  const QByteArray address = "<" + envelopeAddress(text).toUtf8() + ">";
  if (name.isEmpty()) return address;
  const QByteArray utf8 = name.toUtf8();
  return (isAscii(utf8) ? quotedParameter(utf8) : headerText(name)) + " " + address;
}

// The whole message as it goes after DATA. The Bcc addresses are only in the
// envelope, so no recipient learns of another.
QByteArray mimeMessage(const MailMessage& m, const QStringList& to) {
  // Every part is base64, whose alphabet has no underscore, so no content line can be mistaken for
  // this boundary.
  const QByteArray boundary = "=_mendrix_" + randomHex(16);
  const QString sender = envelopeAddress(m.from);
  const qsizetype at = sender.lastIndexOf(QLatin1Char('@'));
  const QByteArray domain = at >= 0 && at + 1 < sender.size() ? sender.mid(at + 1).toUtf8() : QByteArray("mendrix.local");

  QByteArray out;
  out += "Date: " + dateHeader() + kCrLf;
  out += "From: " + addressHeader(m.from) + kCrLf;
  QList<QByteArray> toHeader;
  for (const QString& t : to) toHeader << addressHeader(t);
  // A message with only Bcc recipients names an empty group here, which keeps the header well
  // formed without revealing them.
  out += "To: " + (toHeader.isEmpty() ? QByteArray("undisclosed-recipients:;") : toHeader.join(",\r\n ")) + kCrLf;
  out += "Subject: " + headerText(m.subject) + kCrLf;
  out += "Message-ID: <" + randomHex(16) + "." + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "@" +
         domain + ">" + kCrLf;
  out += "MIME-Version: 1.0" + kCrLf;
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrLf;
  out += kCrLf;
  out += "This is a multi-part message in MIME format." + kCrLf;

  QString body = m.body;
  // All line ends are first reduced to LF, so that widening LF to CRLF on the next line cannot
  // turn an existing CRLF into CR CR LF.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  out += "--" + boundary + kCrLf;
  out += "Content-Type: text/plain; charset=UTF-8" + kCrLf;
  out += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
  // Base64 keeps lines short however long a paragraph is, and asks nothing of the server's 8-bit
  // support.
  out += base64Lines(body.toUtf8());
  for (const Attachment& a : m.attachments) {
    out += "--" + boundary + kCrLf;
    // The header block already ends with a CRLF; this second one makes the blank line that
    // separates headers from data.
    out += attachmentHeaders(a) + kCrLf;
    out += base64Lines(a.data);
  }
  out += "--" + boundary + "--" + kCrLf;
  return out;
}

// The read position of one transfer: sent runs from 0 to the size of data and is moved only by
// feed.
struct Upload {
  QByteArray data;
  qsizetype sent = 0;
};

// Copies the next piece, at most what curl's buffer holds. With a 64-byte buffer 100 bytes leave
// as 64 and 36; a further call returns 0, which curl reads as the end.
size_t feed(char* buffer, size_t size, size_t count, void* source) {
  auto* upload = static_cast<Upload*>(source);
  const size_t n = std::min(size * count, size_t(upload->data.size() - upload->sent));
  std::memcpy(buffer, upload->data.constData() + upload->sent, n);
  upload->sent += qsizetype(n);
  return n;
}

// Without a write function curl would print server text to standard output. Reporting all bytes as
// taken lets the transfer go on.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

bool Attachment::fromFile(const QString& path, Attachment& out, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("\"%1\" dosyası okunamadı.").arg(path);
    return false;
  }
  // The target is touched only after the file has opened, so a file that cannot be opened leaves
  // it unchanged.
  out.data = file.readAll();
  out.fileName = QFileInfo(path).fileName();
  // Only the name's extension decides the type; the contents are not inspected.
  const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
  out.contentType = type.isEmpty() ? QStringLiteral("application/octet-stream") : type;
  return true;
}

MailResult sendMail(const SmtpAccount& account, const MailMessage& message) {
  MailResult result;
  const QStringList to = addressesOf(message.to), bcc = addressesOf(message.bcc);
  // The entries are tested as given, because addressesOf trims its parts and would hide a line
  // break at either end.
  for (const QString& address : message.to + message.bcc + QStringList{message.from}) {
    if (hasLineBreak(address)) {
      result.error = QStringLiteral("Bir e-posta adresi satır sonu içeriyor; ileti gönderilmedi.");
      return result;
    }
  }
  if (hasLineBreak(message.subject)) {
    result.error = QStringLiteral("Konu satır sonu içeriyor; ileti gönderilmedi.");
    return result;
  }
  // "Ad <>" is refused as well, since the text between its brackets is empty.
  if (envelopeAddress(message.from).isEmpty()) {
    result.error = QStringLiteral("Gönderenin adresi boş; ileti gönderilmedi.");
    return result;
  }
  // Bcc alone is enough. A list holding only separators or blanks, such as ";", counts as empty.
  if (to.isEmpty() && bcc.isEmpty()) {
    result.error = QStringLiteral("Alıcı adresi yok; ileti gönderilmedi.");
    return result;
  }
  QString host = account.host.trimmed();
  // The host is pasted into a URL below, where a slash would start a path and an "@" would turn
  // the text before it into a login.
  if (host.isEmpty() || hasLineBreak(host) || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@'))) {
    result.error = QStringLiteral("Posta sunucusunun adresi geçersiz ya da ayarlanmamış.");
    return result;
  }
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = QLatin1Char('[') + host + QLatin1Char(']');
  const int port = account.port > 0 ? account.port : 587;
  // Port 465 speaks TLS from the first byte; any other port must offer STARTTLS.
  const QByteArray url = QStringLiteral("%1://%2:%3").arg(port == 465 ? "smtps" : "smtp", host).arg(port).toUtf8();

  detail::ensureCurl();
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("Bağlantı hazırlanamadı.");
    return result;
  }
  // The message is built in full beforehand so that its size can be announced, and it must outlive
  // the transfer because feed reads from it.
  Upload upload{mimeMessage(message, to)};
  const int seconds = detail::boundedSeconds(account.timeoutSeconds);
  const QByteArray from = "<" + envelopeAddress(message.from).toUtf8() + ">";
  curl_slist* recipients = nullptr;
  // The list copies each string, so the temporary may go at once. To and Bcc addresses become
  // equal envelope recipients here.
  for (const QString& r : to + bcc) recipients = curl_slist_append(recipients, ("<" + envelopeAddress(r).toUtf8() + ">").constData());
  const QByteArray user = account.user.toUtf8(), caFile = QFile::encodeName(account.caFile);
  // Not const, because these bytes are overwritten as soon as the transfer is over.
  QByteArray password = account.password.toUtf8();

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_SMTP | CURLPROTO_SMTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Makes encryption a condition: when STARTTLS is not offered, curl stops with
  // CURLE_USE_SSL_FAILED before the login.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!account.caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(seconds));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(seconds));
  // An empty user means no login is attempted, and the password is then not handed to curl.
  if (!user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, feed);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);

  const CURLcode code = curl_easy_perform(curl);
  long reply = 0;
  // Read before the cleanup frees the handle; transferError quotes the reply when it is a refusal,
  // such as 550.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
  curl_easy_cleanup(curl);
  curl_slist_free_all(recipients);
  password.fill('\0');

  if (code != CURLE_OK) {
    result.error = QStringLiteral("E-posta gönderilemedi: ") + detail::transferError(code, reply);
    return result;
  }
  // By default curl gives up when one recipient is refused, so ok means the server accepted the
  // message for the whole list.
  result.ok = true;
  return result;
}

}  // namespace comm
