/*
 * Gathers a sender, subject, text, recipients and attachments and hands them to an outside mail
 * program. On first show the sender is read from the site list and the members' addresses fill the
 * recipient list, ticked. Recipients live only as text in the list widget, each entry ending in
 * ";", and are split back into addresses when counted or sent. Methods that change a list must
 * refresh what depends on it: updateTotal for recipients, updateFileCommands for attachments.
 * sendMail reads the widgets as they stand and leaves the dialog open.
 */
#include "accounting/untmailsend.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounting/mail_handoff.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/services.h"

namespace {

const QChar kEntryEnd = QLatin1Char(';');

// The addresses an entry holds: a typed entry may join several with ";".
QStringList addressesOf(const QString& entry) {
  // Blank parts are dropped, so "a; ;b" gives "a" and "b", and the ";" that addEntry puts at the
  // end of an entry adds no empty address.
  QStringList out;
  for (const QString& part : entry.split(kEntryEnd)) {
    const QString address = part.trimmed();
    if (!address.isEmpty()) out << address;
  }
  return out;
}

}  // namespace

Tfrmmailsend::Tfrmmailsend(QWidget* parent)
    : QDialog(parent),
      toolbar_(new QToolBar(this)),
      sender_(new QLineEdit(this)),
      subject_(new QLineEdit(this)),
      body_(new QTextEdit(this)),
      recipients_(new QListWidget(this)),
      total_(new QLabel(QStringLiteral("Toplam : ( 0 )"), this)),
      attachments_(new QListWidget(this)),
      removeFileButton_(new QPushButton(QStringLiteral("Dosya Sil"), this)) {
  setWindowTitle(QStringLiteral("Toplu Mail Gönderme İşlemi"));
  resize(900, 640);
  body_->setAcceptRichText(true);

  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  auto command = [this](const QString& caption, void (Tfrmmailsend::*handler)()) {
    QAction* a = toolbar_->addAction(caption);
    // A null handler gives a button that is shown but connected to nothing.
    if (handler) connect(a, &QAction::triggered, this, handler);
    return a;
  };
  command(QStringLiteral("Kapat"), &Tfrmmailsend::reject);
  command(QStringLiteral("Mail Gönder"), &Tfrmmailsend::sendMail);
  command(QStringLiteral("Üye Ekle"), &Tfrmmailsend::addMember);
  command(QStringLiteral("Tüm Üyeleri Ekle"), &Tfrmmailsend::addAllMembers);
  // Kept in a member because updateFileCommands switches it together with the button of the same
  // caption beside the attachment list.
  removeFile_ = command(QStringLiteral("Dosya Sil"), &Tfrmmailsend::removeFile);
  command(QStringLiteral("Dosya Ekle"), &Tfrmmailsend::addFiles);
  // Kept where users know it; it has never had a task of its own.
  command(QStringLiteral("E-Mail Gönder"), nullptr)->setEnabled(false);
  command(QStringLiteral("Posta Sil"), &Tfrmmailsend::removeMail);
  command(QStringLiteral("Tüm Üyeleri Sil"), &Tfrmmailsend::removeAllMembers);

  auto* addFileButton = new QPushButton(QStringLiteral("Dosya Ekle"), this);
  // In a dialog push buttons are auto-default, so Enter in the sender or subject field could
  // otherwise press one of these.
  for (QPushButton* b : {addFileButton, removeFileButton_}) b->setAutoDefault(false);
  connect(addFileButton, &QPushButton::clicked, this, &Tfrmmailsend::addFiles);
  connect(removeFileButton_, &QPushButton::clicked, this, &Tfrmmailsend::removeFile);

  auto* heading = new QFormLayout;
  heading->addRow(QStringLiteral("Kimden"), sender_);
  heading->addRow(QStringLiteral("Konu"), subject_);

  auto* files = new QHBoxLayout;
  files->addWidget(attachments_, 1);
  auto* fileButtons = new QVBoxLayout;
  fileButtons->addWidget(addFileButton);
  fileButtons->addWidget(removeFileButton_);
  fileButtons->addStretch(1);
  files->addLayout(fileButtons);

  auto* left = new QVBoxLayout;
  left->addLayout(heading);
  left->addWidget(body_, 1);
  left->addWidget(new QLabel(QStringLiteral("Ekler"), this));
  left->addLayout(files);

  auto* kime = new QGroupBox(QStringLiteral("Gönderilecek E-Mail Adresleri"), this);
  auto* kimeLayout = new QVBoxLayout(kime);
  kimeLayout->addWidget(new QLabel(QStringLiteral("Kime"), kime));
  kimeLayout->addWidget(recipients_, 1);
  kimeLayout->addWidget(total_);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addWidget(kime, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addLayout(columns, 1);

  // The attachment list starts empty, so both ways of removing a file begin disabled.
  updateFileCommands();
}

void Tfrmmailsend::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The members are loaded once. Reloading on a later show, or when a minimised window is
  // restored, would throw away the user's changes to the list.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

QStringList Tfrmmailsend::entries() const {
  QStringList out;
  for (int i = 0; i < recipients_->count(); ++i) out << recipients_->item(i)->text();
  return out;
}

// An entry may give several addresses or none, so the result can be longer or shorter than the
// number of ticks.
QStringList Tfrmmailsend::tickedAddresses() const {
  QStringList out;
  for (int i = 0; i < recipients_->count(); ++i) {
    const QListWidgetItem* item = recipients_->item(i);
    if (item->checkState() == Qt::Checked) out << addressesOf(item->text());
  }
  return out;
}

void Tfrmmailsend::addEntry(const QString& address, bool ticked) {
  // An empty address gets no ";" so the entry is truly blank; "a" is listed as "a;".
  auto* item = new QListWidgetItem(address.isEmpty() ? QString() : address + kEntryEnd);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  recipients_->addItem(item);
}

// The count is of the addresses listed: the empty entry "Posta Sil" leaves
// behind is none.
void Tfrmmailsend::updateTotal() {
  // Counts entries that hold at least one address, ticked or not. An entry such as "a;b;" adds one
  // here although it gives two addresses when sent.
  int n = 0;
  for (const QString& entry : entries())
    if (!addressesOf(entry).isEmpty()) ++n;
  total_->setText(QStringLiteral("Toplam : ( %1 )").arg(n));
}

void Tfrmmailsend::updateFileCommands() {
  const bool any = attachments_->count() > 0;
  removeFile_->setEnabled(any);
  removeFileButton_->setEnabled(any);
}

void Tfrmmailsend::FormShow() {
  // The site's own address, from the site list in the master file.
  try {
    // The site list is in a different database from the members, though both are read in the same
    // transaction. A site without an address leaves the field empty, and sendMail then asks for
    // one.
    sender_->setText(db::Query::scalar(dm->IBDatabase1, dm->Tr1,
                                       QStringLiteral("SELECT EMAIL FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                       {dm->SiteCode.toDouble()})
                         .toString()
                         .trimmed());
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Outside the try block, so the members are still listed when the sender could not be read.
  addAllMembers();
}

void Tfrmmailsend::addAllMembers() {
  // Starts over: entries typed by hand and ticks taken away are lost, and the list does not grow
  // by a second copy of the members.
  recipients_->clear();
  try {
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT E_MAIL FROM KART WHERE TRIM(E_MAIL) <> '' ORDER BY CARIKODU, SIRA"));
    q.execute();
    while (q.next()) addEntry(q.text(0).trimmed(), true);
  } catch (const db::DbError& e) {
    // Members read before the failure stay in the list, so the total has to be brought up to date
    // on this path too.
    updateTotal();
    ui::error(e.message(), this);
    return;
  }
  updateTotal();
  body_->setFocus();
}

void Tfrmmailsend::addMember() {
  const std::optional<QString> typed = ui::inputBox(QStringLiteral("Elektronik Posta Ekleme"),
                                                    QStringLiteral("Eklemek İstediğiniz Posta Adresini Giriniz:"),
                                                    QString(), this);
  // No value means the box was cancelled. An empty text that was confirmed is still added, as a
  // blank entry that yields no address.
  if (!typed) return;
  // No check of the address: whatever is typed goes to the mail program.
  addEntry(*typed, true);
  updateTotal();
}

void Tfrmmailsend::removeMail() {
  const int row = recipients_->currentRow();
  // A list can have a current row that is not selected; requiring both avoids removing an entry
  // the user does not see marked.
  if (row < 0 || recipients_->currentItem() == nullptr || !recipients_->currentItem()->isSelected()) return;
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete recipients_->takeItem(row);
  if (recipients_->count() == 0) addEntry(QString(), false);
  // Moves to the entry above: removing row 3 selects row 2, and removing row 0 selects the new row
  // 0, so the command can be repeated.
  recipients_->setCurrentRow(row > 0 ? row - 1 : 0);
  updateTotal();
}

void Tfrmmailsend::removeAllMembers() {
  // Unlike removeMail, this leaves no blank entry, so sendMail will stop and ask for a recipient.
  recipients_->clear();
  updateTotal();
}

void Tfrmmailsend::addFiles() {
  const QStringList chosen =
      ui::services().openFileNames(this, QStringLiteral("Dosya Ekle"), QString(), QStringLiteral("Tüm Dosyalar (*)"));
  for (const QString& file : chosen) attachments_->addItem(file);
  updateFileCommands();
}

void Tfrmmailsend::removeFile() {
  const int row = attachments_->currentRow();
  // With no current row nothing is removed, and the commands are then set again from what is left
  // in the list.
  if (row >= 0) delete attachments_->takeItem(row);
  updateFileCommands();
}

void Tfrmmailsend::sendMail() {
  // The checks run in the order sender, recipients, subject; the first that fails puts the focus
  // on its field and nothing is handed over. An empty text or a missing attachment does not stop
  // the mail.
  if (sender_->text().trimmed().isEmpty()) {
    ui::error(QStringLiteral("Gönderenin Mail Adresi Girilmeli !..."), this);
    sender_->setFocus();
    return;
  }
  if (recipients_->count() == 0) {
    ui::error(QStringLiteral("E-Postanın Kime Gideceği Girilmeli !..."), this);
    recipients_->setFocus();
    return;
  }
  if (subject_->text().trimmed().isEmpty()) {
    ui::error(QStringLiteral("E-Postanın Konusu Girilmeli !..."), this);
    subject_->setFocus();
    return;
  }
  MailToHandOff mail;
  mail.subject = subject_->text();
  // The editor accepts formatted text, but only its plain text is passed on, so fonts and colours
  // are lost.
  mail.body = body_->toPlainText();
  mail.from = sender_->text().trimmed();
  // Recipients go into the bcc list, and entries without a tick stay on screen but are left out.
  mail.bcc = tickedAddresses();
  for (int i = 0; i < attachments_->count(); ++i) mail.attachments << attachments_->item(i)->text();
  SendMailWithAttachments(this, dm->settings().mailCommand, mail);
}
