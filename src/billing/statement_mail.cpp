/*
 * Turns a printout into page images and mails them to one flat. The kind chooses the wording and
 * the export's file name; sendPrintout then reads the sender and the recipient, exports the pages,
 * attaches them and sends. It attaches the files the export reports, not whatever lies in the mail
 * folder, and does not empty that folder itself: ClearMailFolder is a separate call to be made
 * beforehand. Problems with attaching or sending end in one error box, while database and export
 * errors are thrown to the caller.
 */
#include "billing/statement_mail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dmpas.h"
#include "core/settings.h"
#include "platform/comm/comm.h"
#include "platform/db/query.h"
#include "platform/report/export.h"
#include "platform/ui/services.h"

namespace statementmail {

MailTexts texts(MailKind kind) {
  switch (kind) {
    case MailKind::Statement:
      return {QStringLiteral("Cari Hesap Ekstresi"), QStringLiteral("Cari Hesap Ekstresiniz ektedir. Bilginize. "),
              QStringLiteral("Cari Hesap Ekstresiniz E-Mail Adresi Gönderilmiştir!"), QStringLiteral("CariHesap.jpg")};
    case MailKind::WarningLetter:
      return {QStringLiteral("İhtar İkaz Yazısı"), QStringLiteral("İhtar İkaz Yazısı ektedir. Bilginize. "),
              QStringLiteral("İhtar İkaz Yazısı E-Mail Adresi Gönderilmiştir!"), QStringLiteral("ODEME.jpg")};
    case MailKind::PaymentPlan:
      return {QStringLiteral("Ödeme Planı"), QStringLiteral("Ödeme Planı ektedir. Bilginize. "),
              QStringLiteral("Ödeme Planı E-Mail Adresi Gönderilmiştir!"), QStringLiteral("ODEME.jpg")};
  }
  // Reached only for a value outside the enumerators; all four texts are then empty.
  return {};
}

QString mailFolder(const Settings& settings) {
  return settings.mapStoredPath(QStringLiteral("C:\\QueNDRAVOLE\\EMAIL"));
}

void ClearMailFolder(const Settings& settings) {
  const QString folder = mailFolder(settings);
  QDir().mkpath(folder);
  const QDir dir(folder);
  // Hidden and system files are listed too, subfolders are not. The list is complete before the
  // first file is moved, so the moves do not disturb the loop.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    QFile file(dir.filePath(name));
    file.moveToTrash();  // as a deletion the user can undo; a failure is not reported
  }
}

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

bool sendPrintout(QWidget* parent, Tdm& module, MailKind kind, const report::Document& document, qint64 flat) {
  const MailTexts t = texts(kind);
  // The site's account and title from the master file, the address from the flat.
  db::Query site(module.IBDatabase1, module.Tr1,
                 QStringLiteral("SELECT EMAIL, FAX, UNVANI FROM KOOPERATIF WHERE BLGLKODU = ?"));
  // SiteCode is text but the key is compared as a number; a code that is not numeric becomes 0.
  site.setParam(0, module.SiteCode.toDouble());
  site.execute();
  QString from, password, title;
  if (site.next()) {
    from = text(site.value(0));
    // Taken over untrimmed, unlike the sender's address, since a blank may belong to a password.
    password = site.value(1).isNull() ? QString() : site.value(1).toString();
    title = site.value(2).isNull() ? QString() : site.value(2).toString();
  }
  site.close();
  // The address exactly as stored: one with a line break is refused unsent.
  const QVariant address =
      db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT E_MAIL FROM KART WHERE SIRA = ?"), {flat});
  const QString to = address.isNull() ? QString() : address.toString();

  report::ImageOptions images;
  images.monochrome = true;
  const QStringList pages = report::exportDocument(document, report::ExportFormat::Jpeg,
                                                   QDir(mailFolder(module.settings())).filePath(t.exportFile), images);

  comm::MailMessage message;
  message.from = from;
  message.to = QStringList{to};
  message.subject = t.subject;
  // Each kind's body ends in a blank, which separates it from the title.
  message.body = t.body + title;
  QString failure;
  for (const QString& page : pages) {
    comm::Attachment a;
    QString why;
    if (!comm::Attachment::fromFile(page, a, &why)) {
      // One unreadable page stops the loop, and the reason kept here makes the sending below be
      // skipped, so the flat does not get a printout with a page left out.
      failure = why;
      break;
    }
    message.attachments.push_back(std::move(a));
  }

  comm::MailResult result;
  if (failure.isEmpty()) {
    const Settings& settings = module.settings();
    comm::SmtpAccount account;
    account.host = settings.smtpHost;
    account.port = settings.smtpPort;
    account.user = from;
    account.password = password;
    account.caFile = settings.mailCaFile;
    // The lambda works on the local account, message and result by reference, and the next line
    // reads the result, so the call has to last until the sending has ended.
    comm::runResponsive([&] { result = comm::sendMail(account, message); });
    failure = result.error;
  }
  // Both are tested because a send may fail without giving a text; that case still goes to the
  // error box.
  if (failure.isEmpty() && result.ok) {
    ui::informationOk(t.success, parent);
    return true;
  }
  // The reason is the mail layer's; the password is kept out of it all the same.
  if (!password.isEmpty()) failure.replace(password, QStringLiteral("***"));
  ui::error(QStringLiteral("Hata E-Mail Gönderilemedi.") + failure, parent);
  return false;
}

}  // namespace statementmail
