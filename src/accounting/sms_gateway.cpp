/*
 * Turns texts and numbers into XML requests for one of two SMS gateways and posts them. The
 * account's origin picks the gateway, which in turn decides the layout, the encoding of the
 * request and how the answer is decoded. sendAll walks the recipients in order, asking a progress
 * callback before each one and running SendSmsRequest through comm::runResponsive; the outcomes
 * are counted in a SendReport, which showReport turns into a message box. The only state kept
 * between calls is the default progress callback. Error texts pass through a scrub of the password
 * before they reach a report.
 */
#include "accounting/sms_gateway.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>
#include <utility>

#include "core/dmpas.h"
#include "core/settings.h"
#include "platform/comm/comm.h"
#include "platform/db/query.h"
#include "platform/db/textcodec.h"
#include "platform/ui/services.h"

namespace sms {

namespace {

const QString kNetgsmPath = QStringLiteral("/xmlbulkhttppost.asp");
const QString kCmfcellPath = QStringLiteral("/httppost/requestxml.aspx");
const QString kNetgsmContentType = QStringLiteral("application/x-www-form-urlencoded");
const QString kCmfcellContentType = QStringLiteral("text/xml; charset=utf-8");

// A value placed between tags or in an attribute.
QString xmlEscaped(const QString& value) {
  // Built in one pass over the source, so the ampersand that starts an entity just written is not
  // escaped a second time, as it could be with replacements run one after another.
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\'': out += QLatin1String("&apos;"); break;
      default: out += c;
    }
  }
  return out;
}

// A text carried inside one CDATA section: entities mean nothing there, so
// only the section's end marker has to be kept from closing it early; it is
// split over two sections ("]]" ends the first, ">" opens the second).
QString cdataContent(const QString& text) {
  // For "a]]>b" the first section ends after "a]]" and the second begins with ">b", so a parser
  // that joins the sections reads the original text again.
  QString out = text;
  out.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
  return out;
}

// The numbers that go into a request: an empty one (a resident without a
// work mobile) adds no element.
QStringList usedNumbers(const QStringList& numbers) {
  // Trimming serves only the emptiness test: a number that is kept goes on unchanged, and order
  // and duplicates stay as given. The list may come back empty, and the request then has no number
  // element.
  QStringList out;
  for (const QString& n : numbers)
    if (!n.trimmed().isEmpty()) out << n;
  return out;
}

// Both branches trim the ends. The request builders and the check in SendSmsRequest all take the
// text from here, so what is checked is what is sent; a change to the text made elsewhere would
// escape the check.
QString messageText(const QString& text, bool foldText) {
  return foldText ? FoldTurkishLetters(text) : text.trimmed();
}

// WIN1254 bytes of a request whose characters were checked beforehand; a
// character the code page cannot hold becomes "?" here (SendSmsRequest
// refuses such a request before building it).
QByteArray win1254(const QString& text) {
  if (db::fitsWin1254(text)) return db::encodeWin1254(text);
  QString fitted;
  fitted.reserve(text.size());
  for (const QChar c : text) fitted += db::fitsWin1254(QString(c)) ? c : QChar(u'?');
  return db::encodeWin1254(fitted);
}

// The error texts a failure may carry are never allowed to hold the
// password, however the peer or the client worded them.
QString withoutSecret(QString text, const Account& account) {
  // The password can come back in three forms: as stored, folded as the requests carry it, and
  // folded with its XML characters escaped, as it stands in the body. A form that is missing from
  // the list would stay readable in the error text.
  const QString folded = FoldTurkishLetters(account.password);
  for (const QString& secret : {account.password, folded, xmlEscaped(folded)}) {
    // An empty search string matches between all characters, so without this skip an account with
    // no password would have its error texts filled with asterisks.
    if (secret.trimmed().isEmpty()) continue;
    text.replace(secret, QStringLiteral("*****"), Qt::CaseInsensitive);
  }
  return text;
}

// The first character of the text that WIN1254 cannot hold; null when all fit.
QChar unfitCharacter(const QString& text) {
  for (const QChar c : text)
    if (!db::fitsWin1254(QString(c))) return c;
  return {};
}

// A function-local static, built on first use and shared by the whole process. An empty function
// means that nothing is installed, and sendAll then opens its own window.
Progress& installedProgress() {
  static Progress installed;
  return installed;
}

}  // namespace

Gateway gatewayFor(const QString& origin) {
  // The comparison is exact and case-sensitive: "cmfcell", "CMFCELL " with a trailing space and an
  // empty origin all give Netgsm.
  return origin == QLatin1String("CMFCELL") ? Gateway::Cmfcell : Gateway::Netgsm;
}

QString FoldTurkishLetters(const QString& text) {
  // Blanks and control characters off both ends (everything up to the space).
  qsizetype from = 0;
  // The two ends move towards each other and stop when they meet, so a text of blanks only gives
  // length 0 and an empty result. "\t Şule \r" becomes "Sule".
  qsizetype to = text.size();
  while (from < to && text.at(from).unicode() <= 0x20) ++from;
  while (to > from && text.at(to - 1).unicode() <= 0x20) --to;
  QString out = text.mid(from, to - from);
  static const std::pair<const char16_t*, const char16_t*> kLetters[] = {
      {u"Ş", u"S"}, {u"Ç", u"C"}, {u"Ö", u"O"}, {u"Ü", u"U"}, {u"Ğ", u"G"}, {u"İ", u"I"}, {u"ü", u"u"},
      {u"ç", u"c"}, {u"ö", u"o"}, {u"ü", u"u"}, {u"ğ", u"g"}, {u"ı", u"i"}, {u"ş", u"s"},
  };
  for (const auto& [from_, to_] : kLetters)
    out = Tdm::ReplaceAll(out, QString::fromUtf16(from_), QString::fromUtf16(to_));
  return out;
}

std::optional<Account> readAccount(Tdm& module) {
  // The values are read by position below, so the column order here and the indexes 0 to 4 have to
  // change together. The query is closed on both ways out.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT FIRST 1 SIRA, KULLANICI, SIFRE, CLIENT, ORGIN FROM SMSCONNECT ORDER BY SIRA"));
  q.execute();
  if (!q.next()) {
    q.close();
    return std::nullopt;
  }
  Account a;
  a.sira = q.value(0).toLongLong();
  a.user = q.text(1);
  a.password = q.text(2);
  a.client = q.text(3);
  a.origin = q.text(4);
  q.close();
  return a;
}

Request netgsmRequest(const Settings& settings, const Account& account, const QString& text,
                      const QStringList& numbers, const QDate& today, bool foldText) {
  const QString format = QStringLiteral("dd.MM.yyyy");
  // The stop date is a calendar day later, so month and year ends carry over: 31.12.2024 gives
  // 01.01.2025. The message stands in CDATA and is therefore not escaped; escaping it as well
  // would deliver the entities as literal text.
  QString xml = QStringLiteral("<mainbody><header><company>NETGSM</company><usercode>") + xmlEscaped(account.user) +
                QStringLiteral("</usercode><password>") + xmlEscaped(FoldTurkishLetters(account.password)) +
                QStringLiteral("</password><startdate>") + today.toString(format) +
                QStringLiteral("</startdate><stopdate>") + today.addDays(1).toString(format) +
                QStringLiteral("</stopdate><type>1:n</type><msgheader>") + xmlEscaped(account.client) +
                QStringLiteral("</msgheader></header><body><msg><![CDATA[") +
                cdataContent(messageText(text, foldText)) + QStringLiteral("]]></msg>");
  // The 90 is put in front of whatever the caller passes, so "555" goes out as 90555; a number
  // that already begins with 90 would carry it twice.
  for (const QString& n : usedNumbers(numbers)) xml += QStringLiteral("<no>90") + xmlEscaped(n) + QStringLiteral("</no>");
  xml += QStringLiteral("</body></mainbody>");
  return {comm::gatewayUrl(settings.netgsmHost, kNetgsmPath), win1254(xml), kNetgsmContentType};
}

Request cmfcellRequest(const Settings& settings, const Account& account, const QString& text,
                       const QStringList& numbers, bool foldText) {
  // User and client travel joined in one element: "site" and "12" become "site-12". The message
  // here is ordinary element text, so it is escaped instead of wrapped in CDATA.
  QString xml = QStringLiteral("<MainmsgBody><UserName>") + xmlEscaped(account.user + QLatin1Char('-') + account.client) +
                QStringLiteral("</UserName><PassWord>") + xmlEscaped(FoldTurkishLetters(account.password)) +
                QStringLiteral("</PassWord><Action>1</Action><Messages><Message><Mesgbody>") +
                xmlEscaped(messageText(text, foldText)) + QStringLiteral("</Mesgbody>");
  // Unlike in the other request, no 90 is added: the number goes out as the caller gave it.
  for (const QString& n : usedNumbers(numbers)) xml += QStringLiteral("<Number>") + xmlEscaped(n) + QStringLiteral("</Number>");
  xml += QStringLiteral("</Message></Messages><Originator></Originator><SDate></SDate></MainmsgBody>");
  return {comm::gatewayUrl(settings.cmfcellHost, kCmfcellPath), xml.toUtf8(), kCmfcellContentType};
}

RequestResult SendSmsRequest(const Settings& settings, const Account& account, const QString& text,
                             const QStringList& numbers, bool foldText, const QDate& today) {
  RequestResult result;
  const Gateway gateway = gatewayFor(account.origin);
  if (gateway == Gateway::Netgsm) {
    // NETGSM reads Windows-1254: a character it cannot carry is refused
    // rather than sent as something else.
    const QChar c = unfitCharacter(messageText(text, foldText));
    // A null character is the "all fit" answer of unfitCharacter. Returning here leaves accepted
    // false, so sendAll counts the recipient as failed with this reason and goes on to the next.
    if (!c.isNull()) {
      result.error = QStringLiteral("Mesaj metnindeki \"%1\" karakteri gönderilemez.").arg(c);
      return result;
    }
    // The other inserted values are joined only to be tested in one go. The password is tested
    // folded, as it is sent, and the message does not name the character because it may belong to
    // the password.
    if (!unfitCharacter(account.user + account.client + FoldTurkishLetters(account.password) + numbers.join(QString()))
             .isNull()) {
      result.error = QStringLiteral("Sms hesabı ya da numara gönderilemeyen bir karakter içeriyor.");
      return result;
    }
  }
  const Request request = gateway == Gateway::Netgsm ? netgsmRequest(settings, account, text, numbers, today, foldText)
                                                     : cmfcellRequest(settings, account, text, numbers, foldText);
  const comm::PostResult posted =
      comm::post(request.url, request.body, request.contentType, settings.smsTimeoutSeconds);
  result.accepted = posted.ok;
  // The answer is decoded in the same encoding the gateway's request used, and is filled in for
  // accepted requests too.
  result.answer = gateway == Gateway::Netgsm ? db::decodeWin1254(posted.answer) : QString::fromUtf8(posted.answer);
  if (!posted.ok) {
    // The cause is taken from the client's error first, then from an HTTP status such as 500, and
    // only when there is neither is the server said not to have answered.
    QString why = posted.error;
    if (why.isEmpty())
      why = posted.status > 0 ? QStringLiteral("Sunucu %1 durum kodu ile cevap verdi.").arg(posted.status)
                              : QStringLiteral("Sunucudan cevap alınamadı.");
    // The gateway's own words (an error code, say) help the office find
    // the cause; a peer may repeat what it was sent, hence the scrub.
    const QString said = result.answer.simplified().left(200);
    if (!said.isEmpty()) why += QStringLiteral(" Sunucunun cevabı: ") + said;
    result.error = withoutSecret(why, account);
  }
  return result;
}

QString successMessage() { return QStringLiteral("Mesaj Atma İşlemi başarı ile tamamlandı."); }

QString noAccountMessage() {
  return QStringLiteral("Sms hesabı tanımlı değil; mesaj gönderilmedi.\r"
                        "Hesap bilgilerini \"Sms Hesap Tanım\" ekranından giriniz.");
}

QString nothingToSendMessage() { return QStringLiteral("Gönderilecek mesaj bulunamadı."); }

QString reportText(const SendReport& report) {
  // A cancelled run gets the cancelled heading even when some requests had failed before it
  // stopped; the counts below show both.
  QString text = report.cancelled ? QStringLiteral("Mesaj Atma İşlemi yarıda kesildi.")
                                  : QStringLiteral("Mesaj Atma İşlemi tamamlanamadı.");
  text += QStringLiteral("\rGönderilen : %1\rBaşarısız : %2\rGönderilmeyen : %3")
              .arg(report.sent)
              .arg(report.failed)
              .arg(report.notSent);
  if (!report.failures.isEmpty())
    text += QStringLiteral("\r\rGönderilemeyenler :\r") + report.failures.join(QLatin1Char('\r'));
  return text;
}

Progress setDefaultProgress(Progress progress) {
  // The old callback is moved out before the new one goes in, so a caller can put the returned
  // value back afterwards.
  Progress before = std::move(installedProgress());
  installedProgress() = std::move(progress);
  return before;
}

SendReport sendAll(QWidget* parent, const Settings& settings, const Account& account,
                   const std::vector<Recipient>& recipients, bool foldText, const QDate& today,
                   const Progress& progress) {
  SendReport report;
  report.total = int(recipients.size());
  if (report.total == 0) return report;

  // The caller's callback comes first, then the installed one, and the window only when both are
  // empty. It is a copy, so installing another one during a run does not affect that run.
  Progress ask = progress ? progress : installedProgress();
  std::unique_ptr<QProgressDialog> window;
  if (!ask) {
    // "Which of how many", with a cancel that takes effect before the next
    // recipient (a request under way is let to finish).
    window = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Vazgeç"), 0, report.total, parent);
    window->setWindowTitle(QStringLiteral("Sms Gönderiliyor"));
    window->setWindowModality(Qt::WindowModal);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->setMinimumDuration(0);
    // The index counts from 0 and the label from 1, so the first of 5 shows "1 / 5". Events are
    // processed before the cancel flag is read, so that a click still waiting in the queue counts.
    ask = [&window](int index, int total) {
      window->setLabelText(QStringLiteral("%1 / %2").arg(index + 1).arg(total));
      window->setValue(index);
      QApplication::processEvents();
      return !window->wasCanceled();
    };
  }

  for (int i = 0; i < report.total; ++i) {
    if (!ask(i, report.total)) {
      report.cancelled = true;
      // The recipient just asked about has not been sent, so it is counted here: stopping at index
      // 2 of 5 leaves 3 unsent, and sent, failed and notSent still add up to total. A cancel
      // clicked during the last request has no further question to act on, and the run ends as
      // completed.
      report.notSent = report.total - i;
      break;
    }
    const Recipient& r = recipients[size_t(i)];
    RequestResult result;
    // The lambda writes to result and reads the arguments by reference, so it has to be finished
    // before the next line. It should stay free of widget calls, as it runs off the UI thread.
    comm::runResponsive([&] { result = SendSmsRequest(settings, account, r.text, r.numbers, foldText, today); });
    if (result.accepted) {
      ++report.sent;
    } else {
      ++report.failed;
      const QString numbers = usedNumbers(r.numbers).join(QStringLiteral(", "));
      // The three values are filled in by a single arg call; with chained calls, a "%2" or "%3"
      // inside a door or number would be taken for a placeholder.
      report.failures << withoutSecret(QStringLiteral("%1 / %2: %3").arg(r.door, numbers, result.error), account);
    }
  }
  if (window) window->close();
  return report;
}

void showReport(QWidget* parent, const SendReport& report) {
  // Has to be tested first: allAccepted is false for a total of 0, so an empty list would
  // otherwise end in a warning full of zeros.
  if (report.total == 0) {
    ui::informationOk(nothingToSendMessage(), parent);
  } else if (report.allAccepted()) {
    ui::informationOk(successMessage(), parent);
  } else {
    ui::warning(reportText(report), parent);
  }
}

}  // namespace sms
