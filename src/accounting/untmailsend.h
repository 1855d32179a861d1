#pragma once
// "Toplu Mail Gönderme İşlemi": one message with attached files to many
// residents, handed to the desktop's mail program (mail_handoff.h), which
// shows it before it goes. The recipients are the flats' e-mail addresses,
// listed ticked on opening, plus any typed in; only the ticked ones go, as
// blind copies, with the sender ("Kimden", the site's address) as the
// visible recipient. Nothing is stored.

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolBar;

class Tfrmmailsend : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmmailsend(QWidget* parent = nullptr);

  QLineEdit* senderEdit() const { return sender_; }         // "Kimden"
  QLineEdit* subjectEdit() const { return subject_; }       // "Konu"
  QTextEdit* bodyEdit() const { return body_; }
  QListWidget* recipientList() const { return recipients_; }  // "Kime"
  QLabel* totalLabel() const { return total_; }             // "Toplam : ( n )"
  QListWidget* attachmentList() const { return attachments_; }
  QToolBar* toolbar() const { return toolbar_; }
  QAction* removeFileAction() const { return removeFile_; }  // "Dosya Sil" of the toolbar
  QPushButton* removeFileButton() const { return removeFileButton_; }

  // Recipient entries: the address followed by ";".
  QStringList entries() const;
  QStringList tickedAddresses() const;

  void FormShow();          // the sender, then every member's address
  void addAllMembers();     // "Tüm Üyeleri Ekle"
  void addMember();         // "Üye Ekle"
  void removeMail();        // "Posta Sil"
  void removeAllMembers();  // "Tüm Üyeleri Sil"
  void addFiles();          // "Dosya Ekle"
  void removeFile();        // "Dosya Sil"
  void sendMail();          // "Mail Gönder"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addEntry(const QString& address, bool ticked);
  void updateTotal();
  void updateFileCommands();

  QToolBar* toolbar_;
  QLineEdit* sender_;
  QLineEdit* subject_;
  QTextEdit* body_;
  QListWidget* recipients_;
  QLabel* total_;
  QListWidget* attachments_;
  QAction* removeFile_ = nullptr;
  QPushButton* removeFileButton_;
  bool shown_ = false;
};
