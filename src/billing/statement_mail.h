#pragma once
// The accrual screen's e-mails: a printout's pages as grey JPEG images, sent
// from the site's mail account (KOOPERATIF.EMAIL, its password FAX, in the
// master file) to the flat's E_MAIL over SMTP with STARTTLS (mail/smtpHost,
// mail/smtpPort, mail/caFile). The pages are written into the mail folder,
// which every e-mail command empties first.

#include <QString>
#include <QStringList>

#include "platform/report/page.h"

class QWidget;
class Tdm;
struct Settings;

namespace statementmail {

enum class MailKind {
  Statement,      // "Cari Hesap Ekstresi", pages CariHesap_N.jpg
  WarningLetter,  // "İhtar İkaz Yazısı", pages ODEME_N.jpg
  PaymentPlan,    // "Ödeme Planı", pages ODEME_N.jpg
};

struct MailTexts {
  QString subject;
  QString body;     // followed directly by the site's title
  QString success;  // the box shown once the mail is sent
  QString exportFile;  // the export's file name in the mail folder
};
MailTexts texts(MailKind kind);

// The stored "C:\QueNDRAVOLE\EMAIL" in the install folder.
QString mailFolder(const Settings& settings);

// Makes the mail folder when it is missing and moves every file in it to the
// desktop's trash, so a later mail never takes an earlier page. Silent: a
// file that cannot be moved stays.
void ClearMailFolder(const Settings& settings);

// Exports the document into the mail folder and mails exactly the page files
// the export wrote. Shows the kind's success box, or "Hata E-Mail
// Gönderilemedi." followed by the reason (never the password). Throws
// db::DbError (reading the accounts) and report::ReportError (the export).
// True when the mail was sent.
bool sendPrintout(QWidget* parent, Tdm& module, MailKind kind, const report::Document& document, qint64 flat);

}  // namespace statementmail
