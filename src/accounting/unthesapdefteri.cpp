/*
 * Collects a period, a block and a means of payment and hands them as one filter to the cash book
 * preview. The constructor builds the fields and sets the opening period, the first show fills the
 * block list from the database, and the print button checks the dates, completes the filter and
 * shows the book. The dialog is accepted only when the preview returns true, so refused dates
 * leave the entries on screen.
 */
#include "accounting/unthesapdefteri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/book_screen_parts.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

Tfrmhesapdefteri::Tfrmhesapdefteri(QWidget* parent)
    : QDialog(parent),
      dateFrom_(books::dateBox(this)),
      dateTo_(books::dateBox(this)),
      block_(new QComboBox(this)),
      means_(new QComboBox(this)),
      print_(new QPushButton(QStringLiteral("Kasa Defteri Oluştur"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)) {
  setWindowTitle(QStringLiteral("Gelir Gider Kasa Defteri"));
  block_->setEditable(true);
  // A typed block serves as filter text without being added to the list.
  block_->setInsertPolicy(QComboBox::NoInsert);
  block_->lineEdit()->setMaxLength(25);
  means_->addItem(QString());
  means_->addItems(meansEntries());

  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  auto* fields = new QFormLayout(page);
  fields->addRow(QStringLiteral("İşlem Tarihi"), books::periodRow(dateFrom_, dateTo_, page));
  fields->addRow(QStringLiteral("Grubu"), block_);
  fields->addRow(QStringLiteral("Ödeme Tipi"), means_);
  tabs->addTab(page, QStringLiteral("İşlem Arama Ekranı"));

  books::layOutScreen(this, tabs, {print_, exit_});
  connect(print_, &QPushButton::clicked, this, &Tfrmhesapdefteri::KasaDefteriOlusturClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

  books::openingPeriod(dateFrom_, dateTo_);
}

// The chosen text, not its index, becomes the filter, so rewording an entry changes what is
// searched for.
QStringList Tfrmhesapdefteri::meansEntries() {
  return {QStringLiteral("Nakit"), QStringLiteral("Çek"),         QStringLiteral("Senet"),     QStringLiteral("Banka"),
          QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"), QStringLiteral("Posta Çeki")};
}

void Tfrmhesapdefteri::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window also sends a show event; neither that nor a later show may reload
  // the list.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmhesapdefteri::FormShow() {
  // Clearing the box empties its edit text too, so what the user typed is saved here and put back
  // last, even after a failed query.
  const QString keep = block_->currentText();
  block_->clear();
  block_->addItem(QString());
  try {
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL GROUP BY GRUPAD ORDER BY GRUPAD"));
    q.execute();
    while (q.next()) block_->addItem(q.value(0).toString());
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  block_->setEditText(keep);
}

void Tfrmhesapdefteri::KasaDefteriOlusturClick() {
  std::optional<books::Filter> f = books::checkedPeriod(dateFrom_, dateTo_, false, this);
  if (!f) return;
  f->block = block_->currentText();
  f->means = means_->currentText();
  if (books::previewBook(this, *dm, books::Layout::Cash, *f, books::periodText(dateFrom_->text(), dateTo_->text())))
    accept();
}
