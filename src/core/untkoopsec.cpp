/*
 * Shows the site list in a read-only grid and makes the double-clicked site the working one. The
 * list is read again each time the program shows the window; a double-click passes that row's code
 * and ODA to selectSite, and only the Selected outcome goes on to accept(). Both closing paths,
 * done() and closeEvent(), ask mayClose(), which looks at dm->SiteCode, so accept() too closes the
 * window only when a site code is set by then.
 */
#include "core/untkoopsec.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/site_selection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

Tfrmkoopsec::Tfrmkoopsec(QWidget* parent) : QDialog(parent), sites_(dm->IBDatabase1, dm->Tr1) {
  const QString caption = QStringLiteral("Tavlora Apartman ve Site Yönetim Seçimi");
  setWindowTitle(caption);
  auto* heading = new QLabel(caption, this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  heading->setFont(f);

  // The list always comes from the master file, whichever file is the working one.
  sites_.setTable(QStringLiteral("KOOPERATIF"), {}, QStringLiteral("BLGLKODU"));
  grid_ = new ui::DbGrid(sites_, this);
  grid_->addColumn(QStringLiteral("BLGLKODU"), QStringLiteral("Sıra"));
  grid_->addColumn(QStringLiteral("UNVANI"), QStringLiteral("Ünvanı"));
  grid_->addColumn(QStringLiteral("ODA"), QStringLiteral("Oda"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);
  connect(grid_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { dxkoopDblClick(index.row()); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(grid_, 1);
  resize(640, 420);
}

Tfrmkoopsec::~Tfrmkoopsec() = default;

QString Tfrmkoopsec::chooseFirstMessage() { return QStringLiteral("Lütfen Site Seçimi Yapınız"); }

void Tfrmkoopsec::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimized window is
  // restored; the list is not read again for that.
  if (!event->spontaneous()) FormShow();
}

void Tfrmkoopsec::FormShow() {
  try {
    // Closed first so that open() runs the query afresh and picks up rows changed since the last
    // show.
    sites_.close();
    sites_.open();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmkoopsec::dxkoopDblClick(int row) {
  try {
    // The list may still be closed if the read in FormShow() failed, so a double-click tries it
    // once more.
    if (!sites_.isOpen()) sites_.open();
    // moveTo() makes the clicked row current; the number() and text() calls below read from that
    // row.
    if (row < 0 || !sites_.moveTo(row)) return;
    const qint64 code = qint64(sites_.number(QStringLiteral("BLGLKODU")));
    const SiteSelectionResult r = selectSite(*dm, code, sites_.text(QStringLiteral("ODA")));
    switch (r.outcome) {
      case SiteSelectionOutcome::Selected:
        // The file opened, though some of its upgrade could not be made.
        if (!r.message.isEmpty()) ui::warning(r.message, this);
        accept();
        return;
      case SiteSelectionOutcome::NotConnected:
        ui::warning(r.message, this);
        return;
      case SiteSelectionOutcome::UpgradeFailed:
        ui::error(r.message, this);
        return;
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// A site chosen earlier in the run also counts, so a reopened window can be left without choosing
// again.
bool Tfrmkoopsec::mayClose() {
  if (!dm->SiteCode.isEmpty()) return true;
  ui::warning(chooseFirstMessage(), this);
  return false;
}

// QDialog sends accept() and reject(), and so the Escape key, through here; returning without the
// base call keeps the window open.
void Tfrmkoopsec::done(int result) {
  if (!mayClose()) return;
  QDialog::done(result);
}

void Tfrmkoopsec::closeEvent(QCloseEvent* event) {
  // Asked before the base handler, which calls reject() and so done(); a refusal here stops that
  // chain, and the warning appears once.
  if (!mayClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
