/*
 * Edits one value, REGISTER in the first KOOPERATIF row, through a bound field. Each real show
 * runs FormShow(), which moves to that row and starts editing; the button writes the trimmed text,
 * posts, and closes the dialog. The afterPost hook commits the post, and the destructor cancels an
 * edit that was never saved.
 */
#include "core/untclient.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

namespace {
const QString kCaption = QStringLiteral("Ana Makina Bağlantısı");
}

Tfrmclient::Tfrmclient(QWidget* parent)
    : QDialog(parent), sites_(dm->database, dm->Tr1), address_(new ui::DbEdit(this)) {
  setWindowTitle(kCaption);
  sites_.setTable(QStringLiteral("KOOPERATIF"));
  // A saved address is durable at once.
  sites_.afterPost = [](db::Dataset&) { dm->Tr1.commitRetaining(); };

  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  auto* pageLayout = new QVBoxLayout(page);
  auto* heading = new QLabel(kCaption, page);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  pageLayout->addWidget(heading);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Ana Makinanın IP Adresi"), address_);
  pageLayout->addLayout(form);
  pageLayout->addStretch(1);
  tabs->addTab(page, kCaption);

  auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
  connect(save, &QPushButton::clicked, this, &Tfrmclient::RzBitBtn1Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addWidget(save, 0, Qt::AlignRight);
  address_->bind(sites_, QStringLiteral("REGISTER"));
}

Tfrmclient::~Tfrmclient() {
  // The dataset is still alive in the destructor's body, so an unsaved edit can be ended here.
  if (sites_.isOpen()) sites_.cancel();
}

QString Tfrmclient::noSiteRowMessage() {
  return QStringLiteral("Site listesinde kayıt yok; ana makina adresi kaydedilemedi.");
}

void Tfrmclient::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void Tfrmclient::FormShow() {
  try {
    if (!sites_.isOpen()) sites_.open();
    sites_.first();
    if (!sites_.isEmpty()) sites_.edit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmclient::RzBitBtn1Click() {
  try {
    // Read before anything else, because cancel() and first() below may refill the bound field
    // from the row.
    const QString typed = address_->text().trimmed();
    if (!sites_.isOpen()) sites_.open();
    if (sites_.isEmpty()) {
      ui::warning(noSiteRowMessage(), this);
      return;
    }
    // The address belongs to row 0. If the dataset has been moved, the edit on the other row is
    // dropped first so that it is not saved along with the address.
    if (sites_.currentRow() != 0) {
      sites_.cancel();
      sites_.first();
    }
    // FormShow() normally leaves the row in editing already; only a browsing dataset needs edit().
    if (sites_.state() == db::Dataset::State::Browse) sites_.edit();
    // A blank field is stored as NULL, not as an empty text.
    sites_.setValue(QStringLiteral("REGISTER"), typed.isEmpty() ? QVariant() : QVariant(typed));
    sites_.post();
    // Reached only after a successful post; on a DbError the dialog stays open with its message.
    close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}
