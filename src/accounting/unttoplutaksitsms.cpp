/*
 * Lists the flats that owe and sends them their notices. The first show and the list button both
 * run buildDebtorList for today's date, then reopen the grid on its rows and update the count
 * label. Sending goes through the base class's sendTicked with no text from this screen.
 */
#include "accounting/unttoplutaksitsms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/services.h"

Tfrmtaksitsms::Tfrmtaksitsms(QWidget* parent)
    : smslists::ListScreen(smslists::debtorMark(), QStringLiteral("Cep Tel2"), parent),
      count_(new QLabel(this)),
      list_(new QPushButton(QStringLiteral("Borcu Olan Daireleri Listele"), this)),
      send_(new QPushButton(QStringLiteral("Toplu Sms Gönder"), this)) {
  setWindowTitle(QStringLiteral("Borcu Olan Dairelere Sms Göderme İşlemi"));
  resize(1100, 620);
  grid()->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  grid()->horizontalHeader()->setStretchLastSection(true);

  auto* head = new QFormLayout;
  head->addRow(QStringLiteral("Kimden"), senderEdit());
  auto* commands = new QHBoxLayout;
  commands->addWidget(list_);
  commands->addWidget(removeAllButton());
  commands->addWidget(count_);
  commands->addStretch(1);
  commands->addWidget(send_);
  commands->addWidget(closeButton());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(grid(), 1);
  layout->addLayout(commands);
  for (QPushButton* b : {list_, send_}) b->setAutoDefault(false);

  connect(list_, &QPushButton::clicked, this, &Tfrmtaksitsms::listDebtors);
  connect(send_, &QPushButton::clicked, this, &Tfrmtaksitsms::sendNotices);
}

void Tfrmtaksitsms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore from minimised is spontaneous and is skipped; shown_ keeps a later show from
  // rebuilding the list over edited notices.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmtaksitsms::FormShow() {
  fillSender();
  listDebtors();
}

void Tfrmtaksitsms::listDebtors() {
  try {
    const smslists::DebtorCount n = smslists::buildDebtorList(*dm, owner(), ui::today());
    reopen();
    // Shows the flats examined, not the rows listed: 40 examined with 3 in debt reads 40. When the
    // build or the reopen throws, this line is skipped and the earlier count stays.
    count_->setText(QStringLiteral("Kayıt Sayısı : %1 ").arg(n.examined));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmtaksitsms::removeAll() {
  smslists::ListScreen::removeAll();
  count_->clear();
}

// std::nullopt gives no common text, so the ticked rows go out with the notice in their own
// ACIKLAMA.
void Tfrmtaksitsms::sendNotices() { sendTicked(smslists::Numbers::HomeAndWork, std::nullopt, true); }
