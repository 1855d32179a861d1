/*
 * Checks a mail, runs the hand-off command with it and tells the user how that went.
 * SendMailWithAttachments() works in a fixed order: fill and trim the message, refuse line breaks,
 * run the command, let mailHandOffOutcome() turn the result into a text, show the box. Only exit
 * code 0 of a started program counts as handed over.
 */
#include "accounting/mail_handoff.h"

#include <QFileInfo>

namespace {

bool holdsLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// The first of the files that fails `test`, as " : path", or nothing.
template <class Test>
QString firstFailing(const QStringList& files, Test test) {
  // Stops at the first failure, so at most one file is named; when every file passes by now, the
  // message ends without a path.
  for (const QString& f : files)
    if (!test(QFileInfo(f))) return QStringLiteral(" : ") + f;
  return {};
}

}  // namespace

QString mailSentText() { return QStringLiteral("Mail Gonderildi"); }
QString mailFailedText() {
  return QStringLiteral("Mail Gönderilemedi ! Mail programı e-postayı açamadı.");
}
QString mailNoProgramText() {
  return QStringLiteral("Mail Gönderilemedi ! Bu bilgisayarda e-posta gönderecek bir mail programı bulunamadı.");
}
QString mailAttachmentMissingText() {
  return QStringLiteral("Mail Gönderilemedi ! Eklenen dosya bulunamadı");
}
QString mailAttachmentUnreadableText() {
  return QStringLiteral("Mail Gönderilemedi ! Eklenen dosyayı okuma izni yok");
}

MailHandOffOutcome mailHandOffOutcome(const comm::HandOffResult& result, const QStringList& attachments) {
  // Starts out as a failure of the error kind, so a branch that sets only the text reports a
  // failure.
  MailHandOffOutcome out;
  if (!result.started) {
    out.text = mailNoProgramText();
    return out;
  }
  switch (result.exitCode) {
    case kMailHandedOver:
      out.handedOver = true;
      out.kind = ui::MessageKind::Information;
      out.text = mailSentText();
      break;
    case kMailAttachmentMissing:
      out.text = mailAttachmentMissingText() + firstFailing(attachments, [](const QFileInfo& f) { return f.exists(); });
      break;
    case kMailNoProgram:
      out.text = mailNoProgramText();
      break;
    case kMailAttachmentUnreadable:
      // A file that no longer exists passes this test, so the path named is one that is there but
      // cannot be read.
      out.text = mailAttachmentUnreadableText() +
                 firstFailing(attachments, [](const QFileInfo& f) { return !f.exists() || f.isReadable(); });
      break;
    case kMailSyntaxRefused:
    case kMailProgramFailed:
      out.text = mailFailedText();
      break;
    default:
      // A program that was stopped at its time-out or ended abnormally: a
      // failure too, with what the hand-off knows of it.
      out.text = mailFailedText();
      if (!result.error.isEmpty()) out.text += QLatin1Char('\n') + result.error;
      break;
  }
  return out;
}

bool SendMailWithAttachments(QWidget* parent, const QString& command, const MailToHandOff& mail) {
  comm::HandOffMessage message;
  message.subject = mail.subject;
  message.body = mail.body;
  // Trimming comes before the line break check: an address with a newline at its end loses it and
  // passes, one with a newline inside is refused. The subject is not trimmed, so a break at its
  // end is refused too.
  if (!mail.from.trimmed().isEmpty()) message.to << mail.from.trimmed();
  for (const QString& address : mail.bcc)
    if (!address.trimmed().isEmpty()) message.bcc << address.trimmed();
  message.attachmentPaths = mail.attachments;

  if (holdsLineBreak(message.subject)) {
    ui::error(QStringLiteral("E-Postanın konusu satır sonu içeremez !..."), parent);
    return false;
  }
  for (const QString& address : message.to + message.bcc) {
    if (!holdsLineBreak(address)) continue;
    QString shown = address;
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    ui::error(QStringLiteral("Satır sonu içeren e-posta adresine gönderilemez : ") + shown, parent);
    return false;
  }

  comm::HandOffResult result;
  // The lambda writes into the local result, which is read right after, so runResponsive() must
  // not return before the hand-off has ended.
  comm::runResponsive([&] { result = comm::handOff(command, message); });
  const MailHandOffOutcome outcome = mailHandOffOutcome(result, mail.attachments);
  if (outcome.kind == ui::MessageKind::Information)
    ui::informationOk(outcome.text, parent);
  else
    ui::error(outcome.text, parent);
  return outcome.handedOver;
}
