#pragma once
// "Tek Tek Sms Yollama": one message to the numbers in its list, usually a
// debt or payment notice for one flat. Its opener hands over the whole
// recipient in the data module's fields (FlatMobile, FlatWorkMobile,
// FlatFirstName, FlatLastName, SmsDebtAmount, SmsPaidAmount) and empties
// those it does not mean: the screen lists the two numbers that are filled
// and words the notice of the amount that is above 0, folded to ASCII
// letters when it opens. A text typed afterwards keeps its Turkish letters
// through CMFCELL (only trimmed) and is folded for NETGSM.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class Tfrmteksms : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmteksms(QWidget* parent = nullptr);

  QLineEdit* senderEdit() const { return sender_; }  // "Gönderen", shown only
  QLineEdit* numberEdit() const { return number_; }
  QListWidget* numberList() const { return numbers_; }
  QPlainTextEdit* messageEdit() const { return message_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* closeButton() const { return close_; }

  // The numbers in the list, in order.
  QStringList numbers() const;

  void FormShow();
  void addNumber();      // "Ekle": the typed number as it stands
  void removeNumbers();  // "Çıkar": the selected entries; the screen stays open
  void sendMessage();    // "Sms Gönder"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* sender_;
  QLineEdit* number_;
  QListWidget* numbers_;
  QPlainTextEdit* message_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* send_;
  QPushButton* close_;
  bool shown_ = false;
};
