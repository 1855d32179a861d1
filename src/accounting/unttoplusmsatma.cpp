/*
 * Lets the user narrow the residents by filters and texts the ticked rows of the resulting list.
 * The first show fills the sender and the filter boxes, then rebuilds the list from the filters;
 * the query and clear commands run the same rebuild. A rebuild stores the chosen flats in
 * selected_, which the flat picker searches, and reopens the grid on the new rows. Both send
 * buttons hand the current message to the base class's sendTicked and differ only in the numbers
 * they ask for.
 */
#include "accounting/unttoplusmsatma.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/services.h"

namespace {

// NoInsert keeps text typed by hand out of the item list; the filter reads currentText, so a value
// that matches no item still counts.
QComboBox* freeTextBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// The box is emptied before the query runs, so when execute throws, it is left with just the blank
// entry.
void fillFrom(QComboBox* box, const QString& sql) {
  box->clear();
  box->addItem(QString());
  db::Query q(dm->database, dm->Tr1, sql);
  q.execute();
  while (q.next()) box->addItem(q.text(0));
  box->setCurrentIndex(0);
  box->setEditText(QString());
}

}  // namespace

Tfrmtoplusms::Tfrmtoplusms(QWidget* parent)
    : smslists::ListScreen(smslists::bulkMark(), QStringLiteral("Cep Tel 2"), parent),
      door_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      block_(freeTextBox(this)),
      group_(freeTextBox(this)),
      type_(freeTextBox(this)),
      message_(new QPlainTextEdit(this)),
      send_(new QPushButton(QStringLiteral("Toplu Sms Gönder"), this)),
      sendBoth_(new QPushButton(QStringLiteral("Toplu Sms Gönder 2"), this)) {
  setWindowTitle(QStringLiteral("Toplu Sms Atma İşlemi"));
  resize(1000, 640);
  grid()->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  name_->setReadOnly(true);

  auto* pick = new QPushButton(QStringLiteral("Ekle"), this);
  auto* query = new QPushButton(QStringLiteral("Sorgula"), this);
  auto* clear = new QPushButton(QStringLiteral("Temizle"), this);
  auto* addAll = new QPushButton(QStringLiteral("Tüm Üyeleri Ekle"), this);
  auto* clearText = new QPushButton(QStringLiteral("Sms Metni Sil"), this);

  auto* doorRow = new QHBoxLayout;
  doorRow->addWidget(door_, 1);
  doorRow->addWidget(pick);
  doorRow->addWidget(name_, 2);
  auto* filters = new QFormLayout;
  filters->addRow(QStringLiteral("Kimden"), senderEdit());
  filters->addRow(QStringLiteral("Üye No"), doorRow);
  filters->addRow(QStringLiteral("Blok"), block_);
  filters->addRow(QStringLiteral("Grubu"), group_);
  filters->addRow(QStringLiteral("Tipi"), type_);
  auto* filterCommands = new QHBoxLayout;
  filterCommands->addWidget(query);
  filterCommands->addWidget(clear);
  filterCommands->addStretch(1);
  filterCommands->addWidget(addAll);
  filterCommands->addWidget(removeAllButton());

  auto* textCommands = new QHBoxLayout;
  textCommands->addWidget(clearText);
  textCommands->addStretch(1);
  textCommands->addWidget(send_);
  textCommands->addWidget(sendBoth_);
  textCommands->addWidget(closeButton());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addLayout(filterCommands);
  layout->addWidget(grid(), 1);
  layout->addWidget(new QLabel(QStringLiteral("Sms Metni"), this));
  layout->addWidget(message_);
  layout->addLayout(textCommands);
  // Enter in a QDialog presses an auto-default button; with this off, Enter in the "Üye No" field
  // cannot start a send or a rebuild through one of these.
  for (QPushButton* b : {pick, query, clear, addAll, clearText, send_, sendBoth_}) b->setAutoDefault(false);

  connect(pick, &QPushButton::clicked, this, &Tfrmtoplusms::pickFlat);
  connect(query, &QPushButton::clicked, this, &Tfrmtoplusms::btsorgulaClick);
  connect(addAll, &QPushButton::clicked, this, &Tfrmtoplusms::btsorgulaClick);
  connect(clear, &QPushButton::clicked, this, &Tfrmtoplusms::clearFilters);
  connect(clearText, &QPushButton::clicked, this, &Tfrmtoplusms::clearMessage);
  connect(send_, &QPushButton::clicked, this, &Tfrmtoplusms::sendHome);
  connect(sendBoth_, &QPushButton::clicked, this, &Tfrmtoplusms::sendHomeAndWork);
}

void Tfrmtoplusms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore from minimised. shown_ limits
  // the load to the first real show, so a later one does not rebuild the list over the user's
  // ticks; it is set before FormShow so that a show during the load cannot start it again.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmtoplusms::fillLists() {
  fillFrom(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  fillFrom(group_, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
  fillFrom(type_, QStringLiteral("SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"));
}

void Tfrmtoplusms::FormShow() {
  fillSender();
  try {
    fillLists();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Runs even when the boxes could not be filled, and after them because it reads their text.
  btsorgulaClick();
}

void Tfrmtoplusms::btsorgulaClick() {
  smslists::BulkFilter filter;
  filter.door = door_->text();
  filter.block = block_->currentText();
  filter.group = group_->currentText();
  filter.type = type_->currentText();
  try {
    // When the build throws, the assignment does not happen and selected_ keeps the flats of the
    // previous build.
    selected_ = smslists::buildBulkList(*dm, owner(), filter);
    reopen();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  message_->setFocus();
}

void Tfrmtoplusms::pickFlat() {
  const int sira = PickFlat(0);
  if (sira <= 0) return;
  // Looks only among the flats of the last build: a picked flat that the filters left out changes
  // nothing here. The list itself is not narrowed until the next query.
  for (const smslists::SelectedFlat& f : selected_) {
    if (f.sira != sira) continue;
    door_->setText(f.door);
    name_->setText(f.firstName + QLatin1Char(' ') + f.lastName);
    block_->setFocus();
    return;
  }
}

void Tfrmtoplusms::clearFilters() {
  door_->clear();
  name_->clear();
  for (QComboBox* box : {block_, group_, type_}) {
    box->setCurrentIndex(0);
    // Typed text need not match an item, so the edit line is emptied as well.
    box->setEditText(QString());
  }
  btsorgulaClick();
}

void Tfrmtoplusms::clearMessage() { message_->clear(); }

void Tfrmtoplusms::sendHome() { sendTicked(smslists::Numbers::Home, message_->toPlainText()); }

void Tfrmtoplusms::sendHomeAndWork() { sendTicked(smslists::Numbers::HomeAndWork, message_->toPlainText()); }
