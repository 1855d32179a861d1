#pragma once
// One message handed to the desktop's own mail program (xdg-email by
// default), which shows it to the user before it goes: the sender as the
// visible recipient, the residents as blind copies, so no resident sees
// another's address, and the files attached in the order given. The outcome
// is told in a box; a refused or failed hand-off never reads as sent.

#include <QString>
#include <QStringList>

#include "platform/comm/comm.h"
#include "platform/ui/services.h"

class QWidget;

struct MailToHandOff {
  QString subject;
  QString body;              // plain text
  QString from;              // the sender; the mail's one visible recipient
  QStringList bcc;           // empty addresses are left out
  QStringList attachments;   // full paths, in this order
};

// The box a hand-off's result is told in: the program's exit code (that of
// xdg-email) mapped onto what it means for the user.
struct MailHandOffOutcome {
  bool handedOver = false;   // the mail program took the message
  ui::MessageKind kind = ui::MessageKind::Error;
  QString text;
};

// Exit codes of the hand-off command.
enum MailHandOffExit {
  kMailHandedOver = 0,
  kMailSyntaxRefused = 1,
  kMailAttachmentMissing = 2,
  kMailNoProgram = 3,
  kMailProgramFailed = 4,
  kMailAttachmentUnreadable = 5,
};

QString mailSentText();                // "Mail Gonderildi"
QString mailFailedText();              // the program could not take the message
QString mailNoProgramText();           // no mail program on this desktop
QString mailAttachmentMissingText();   // an attached file is gone
QString mailAttachmentUnreadableText();  // an attached file may not be read

// What the user is told for `result`; a missing or unreadable attachment is
// named when it is found among `attachments`.
MailHandOffOutcome mailHandOffOutcome(const comm::HandOffResult& result, const QStringList& attachments);

// Hands `mail` to `command` without a shell, the window kept responsive while
// the program runs, and shows the outcome's box. An address or subject that
// holds a line break is refused with its own box before anything runs.
// True when the program took the message.
bool SendMailWithAttachments(QWidget* parent, const QString& command, const MailToHandOff& mail);
