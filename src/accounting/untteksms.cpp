/*
 * Sends one text to a short list of phone numbers through the site's SMS gateway. On first
 * showing, the list and the text are prepared from the flat and the amounts held in dm, so the
 * opener must set those before showing the dialog. The user can then change both, and
 * sendMessage() hands the result to smslists::send, which supplies the account that decides how
 * the text is treated.
 */
#include "accounting/untteksms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "accounting/sms_gateway.h"
#include "accounting/sms_lists.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/services.h"

Tfrmteksms::Tfrmteksms(QWidget* parent)
    : QDialog(parent),
      sender_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      numbers_(new QListWidget(this)),
      message_(new QPlainTextEdit(this)),
      add_(new QPushButton(QStringLiteral("Ekle"), this)),
      remove_(new QPushButton(QStringLiteral("Çıkar"), this)),
      send_(new QPushButton(QStringLiteral("Sms Gönder"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)) {
  setWindowTitle(QStringLiteral("Tek Tek Sms Yollama"));
  resize(760, 460);
  sender_->setReadOnly(true);
  number_->setToolTip(
      QStringLiteral("Bu Kısma Oporotörün kodu ile telefon numarasını giriniz. Örneğin 542 XXXXXXX  (10 haneli)  Eğer "
                     "mesajı birden fazla numaraya göndermek isstiyorsanız göndermek istediğiniz numaraları sağ "
                     "taraftaki listeye ekleyiniz.  "));
  // Lets removeNumbers() take out several numbers in one go.
  numbers_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(number_, 1);
  numberRow->addWidget(add_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Gönderen"), sender_);
  form->addRow(QStringLiteral("Telefon No"), numberRow);
  form->addRow(QStringLiteral("Mesaj"), message_);
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(numbers_, 1);
  listColumn->addWidget(remove_);
  auto* top = new QHBoxLayout;
  top->addLayout(form, 3);
  top->addLayout(listColumn, 1);
  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  commands->addWidget(send_);
  commands->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(commands);
  // Push buttons in a QDialog are auto-default, so Enter in the number field would otherwise press
  // one of them.
  for (QPushButton* b : {add_, remove_, send_, close_}) b->setAutoDefault(false);

  connect(add_, &QPushButton::clicked, this, &Tfrmteksms::addNumber);
  connect(remove_, &QPushButton::clicked, this, &Tfrmteksms::removeNumbers);
  connect(send_, &QPushButton::clicked, this, &Tfrmteksms::sendMessage);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmteksms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Without this guard, showing the dialog again would overwrite the user's numbers and
  // text.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

QStringList Tfrmteksms::numbers() const {
  QStringList out;
  for (int i = 0; i < numbers_->count(); ++i) out << numbers_->item(i)->text();
  return out;
}

// A failure to read the site title is reported but does not stop the rest, since the numbers and
// the notice come from dm.
void Tfrmteksms::FormShow() {
  try {
    sender_->setText(smslists::siteTitle(*dm));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  number_->clear();
  numbers_->clear();
  if (!dm->FlatMobile.isEmpty()) numbers_->addItem(dm->FlatMobile);
  if (!dm->FlatWorkMobile.isEmpty()) numbers_->addItem(dm->FlatWorkMobile);

  QString text;
  const QDate today = ui::today();
  // Amounts are compared in cents: a notice of 0,00 TL is never worded.
  auto aboveZero = [](double amount) { return std::llround(amount * 100.0) > 0; };
  // An amount of 0.004 rounds to 0 cents and gives no notice, while 0.006 rounds to 1 cent and
  // does.
  if (aboveZero(dm->SmsDebtAmount)) text = smslists::debtNotice(dm->FlatFirstName, dm->FlatLastName, today, dm->SmsDebtAmount);
  // This comes second on purpose of order: when both amounts are above zero, the payment notice
  // replaces the debt notice. With neither, the message opens empty.
  if (aboveZero(dm->SmsPaidAmount))
    text = smslists::paymentNotice(dm->FlatFirstName, dm->FlatLastName, today, dm->SmsPaidAmount);
  // Folding here covers only the prepared text; letters typed later are dealt with when sending.
  message_->setPlainText(sms::FoldTurkishLetters(text));
}

void Tfrmteksms::addNumber() {
  numbers_->addItem(number_->text());
  number_->clear();
}

// Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
// list of pointers, so the deletions do not disturb the loop.
void Tfrmteksms::removeNumbers() {
  qDeleteAll(numbers_->selectedItems());
}

// Numbers and text are read once, before the account is known. The lambda refers to these locals,
// so send must call it before returning.
void Tfrmteksms::sendMessage() {
  const QStringList list = numbers();
  const QString text = message_->toPlainText();
  smslists::send(this, *dm, [&](const sms::Account& account) {
    // CMFCELL takes the text as it stands (trimmed); NETGSM folded.
    smslists::Batch b;
    // Trimming and folding exclude each other: Cmfcell gets " Merhaba " as "Merhaba", while
    // another gateway's batch keeps the spaces and has foldText set. Each number becomes a
    // recipient of its own, so two numbers give two entries with the same text.
    b.foldText = sms::gatewayFor(account.origin) != sms::Gateway::Cmfcell;
    for (const QString& number : list) b.recipients.push_back({QString(), {number}, b.foldText ? text : text.trimmed()});
    b.emptyMessage = smslists::noNumberMessage();
    return b;
  });
}
