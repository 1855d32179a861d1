/*
 * Stages the instalments of a charging plan in TEMPBORC and passes them to bulkcharge::send, with
 * one class serving three variants. The variant chosen at construction decides which dialog opens,
 * which plan values are staged and how the charge is sent. Dialog and screen exchange the plan
 * through fields of dm, which are cleared before the dialog runs and read after it has closed.
 * Unlike a hand-typed list, a distribution run deletes the earlier rows of this owner and writes
 * the new ones in one unit of work.
 */
#include "billing/unttopluborc.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <memory>

#include "billing/instalment_plan.h"
#include "billing/staged_rows.h"
#include "billing/staging_grid.h"
#include "billing/unttaksit.h"
#include "billing/unttaksitt.h"
#include "billing/unttaksittt.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using bulkcharge::Variant;

namespace {

// Widths of the TEMPBORC columns a series writes into.
constexpr int kKindWidth = 30, kNoteWidth = 100, kGroupWidth = 100, kBlockWidth = 40, kFlagWidth = 40,
              kAreaWidth = 40, kTypeWidth = 20, kCurrencyWidth = 20;

using staging::textOrNull;

RegisterScreen::Choices stagingChoices() {
  // Only this desktop's rows; a new row takes the owner.
  return staginggrid::ownRowsChoices(QStringLiteral("TEMPBORC"), [] { return bulkcharge::owner(*dm); });
}

}  // namespace

// Static, so the list can be had without a screen. The last argument is an SQL condition that
// keeps income and meter kinds out of the pop-up.
ui::Lookup Tfrmtopluborclanma::expenseKinds() {
  return staginggrid::kindLookup(QStringLiteral("Ödeme Tür"), QStringLiteral("Açıklama"), QStringLiteral("TIPI='Gider'"));
}

// The public constructor stands for all flats; the other variants reach the protected one through
// their subclasses, so the variant can't change once the screen exists.
Tfrmtopluborclanma::Tfrmtopluborclanma(QWidget* parent) : Tfrmtopluborclanma(Variant::AllFlats, parent) {}

Tfrmtopluborclanma::Tfrmtopluborclanma(Variant variant, QWidget* parent)
    : RegisterScreen(stagingChoices(), parent),
      variant_(variant),
      grid_(new ui::EditGrid(table(), body())),
      distribution_(new QPushButton(QStringLiteral("Dağıtım"), this)),
      send_(new QPushButton(QStringLiteral("Gönder"), this)) {
  setWindowTitle(QStringLiteral("Toplu Aidat Borçlandırma"));
  resize(1150, 620);

  // The staging rows only show; the expense kind is picked from its pop-up.
  grid_->addColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), expenseKinds());
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);
  grid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  grid_->addColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"));
  grid_->addColumn(QStringLiteral("OZELKOD"), QStringLiteral("Ev Sahibi / Kiraci"));
  grid_->addColumn(QStringLiteral("BLOK"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("APAYI"), QStringLiteral("Arsa Payı"));
  grid_->addColumn(QStringLiteral("MPAYI"), QStringLiteral("MetreKare Payı"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  // Taken before the add, the count is the index of the due date column, which is hidden below.
  const int due = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi"), ui::ColumnFormat::Date);
  grid_->setColumnHidden(due, true);
  grid_->horizontalHeader()->setStretchLastSection(true);

  staginggrid::layOut(body(), grid_, {distribution_, send_});

  connect(distribution_, &QPushButton::clicked, this, &Tfrmtopluborclanma::RzToolButton7Click);
  connect(send_, &QPushButton::clicked, this, &Tfrmtopluborclanma::btsorgulaClick);
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. Neither that nor a second show by the program may clear rows staged in between, hence
// the test and the flag. The base class is called last so that it shows the table already emptied.
void Tfrmtopluborclanma::showEvent(QShowEvent* event) {
  // What an earlier screen of this desktop left staged goes before the rows are shown.
  if (!cleared_ && !event->spontaneous()) {
    cleared_ = true;
    deleteOwnRows();
  }
  RegisterScreen::showEvent(event);
}

// The open edit is dropped before its row is deleted, and both happen before the base class closes
// the screen.
void Tfrmtopluborclanma::done(int result) {
  if (table().isOpen()) table().cancel();
  deleteOwnRows();
  RegisterScreen::done(result);
}

void Tfrmtopluborclanma::deleteOwnRows() {
  staginggrid::deleteOwnRows(QStringLiteral("TEMPBORC"), bulkcharge::owner(*dm), this);
}

// The caller owns the dialog. The switch has no default branch, so a compiler can warn when a new
// variant is not handled; all flats falls through to the plain dialog.
QDialog* Tfrmtopluborclanma::makeDialog() {
  switch (variant_) {
    case Variant::ByBlock: return new Tfrmtaksittt(this);
    case Variant::ByType: return new Tfrmtaksitt(this);
    case Variant::AllFlats: break;
  }
  return new Tfrmtaksit(this);
}

void Tfrmtopluborclanma::RzToolButton7Click() {
  if (!leaveRow()) return;
  clearInstalmentPlan(*dm);
  // Group and type are emptied here as well, since a dialog that doesn't write them would
  // otherwise leave the values of an earlier run, and both are staged below.
  dm->InstalmentGroup.clear();
  dm->InstalmentType.clear();
  {
    std::unique_ptr<QDialog> dialog(makeDialog());
    ui::runModal(*dialog);
  }
  // This check also runs when the dialog was closed without a plan. A message here returns before
  // the delete, so the rows staged earlier stay.
  const QString error = instalmentPlanError(*dm);
  if (!error.isEmpty()) {
    ui::warning(error, this);
    return;
  }
  // The new series replaces this desktop's staged rows, all or none; a
  // dialog closed without a plan leaves none.
  const bool allFlats = variant_ == Variant::AllFlats;
  // Ten values in the order of the ten column names below. The share values count for all flats
  // alone: by block, a set InstalmentByLandShare still gives "False" for APAYI, and MPAYI is null
  // whatever the area filter holds.
  const QVariantList plan{
      textOrNull(dm->InstalmentDescription, kNoteWidth),
      textOrNull(dm->InstalmentGroup, kGroupWidth),
      textOrNull(dm->InstalmentBlock, kBlockWidth),
      QString(allFlats && dm->InstalmentByLandShare ? QStringLiteral("True") : QStringLiteral("False")).left(kFlagWidth),
      allFlats ? textOrNull(dm->InstalmentAreaFilter, kAreaWidth) : QVariant(),
      textOrNull(dm->InstalmentType, kTypeWidth),
      textOrNull(dm->InstalmentPaymentKind, kKindWidth),
      rtl::fromFixed(dm->TransferAmount),
      textOrNull(dm->InstalmentCurrency, kCurrencyWidth),
      bulkcharge::owner(*dm),
  };
  try {
    // The commit is the last step inside the try. When the delete or the series throws, it is
    // skipped and the earlier rows remain.
    db::UnitOfWork unit(dm->Tr1);
    db::Query::exec(dm->database, dm->Tr1, QStringLiteral("DELETE FROM TEMPBORC WHERE OTURUM = ?"),
                    {bulkcharge::owner(*dm)});
    // Without a plan the delete stands alone and is still committed, so closing the dialog empties
    // the list.
    if (dm->ReportKind > 0)
      staginggrid::stageSeries(*dm, QStringLiteral("TEMPBORC"),
                               {"ACIKLAMA", "OZELKOD", "BLOK", "APAYI", "MPAYI", "TUR", "ODEMETURU", "TUTAR",
                                "PARABIRIMI", "OTURUM"},
                               plan);
    unit.commit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Needed after success and failure alike, as the rows were changed by SQL behind the open table.
  staginggrid::reload(table(), this, true);
}

void Tfrmtopluborclanma::btsorgulaClick() {
  // The row on screen first: a changed one is stored, an untouched new one dropped.
  if (!leaveRow()) return;
  // The variant goes along because the floor-area total for a share by area depends on it: all
  // flats in use, one block or one type.
  const bulkcharge::Outcome outcome = bulkcharge::send(*dm, variant_);
  staginggrid::finishRun(*this, table(), outcome.done, outcome.error, true);
}

// Nothing follows that depends on success, so the result is not looked at. The width is that of
// ODEMETURU in TEMPBORC, 30, not the 20 used for TEMPALACAK.
void Tfrmtopluborclanma::dxturDblClick(const QString& code) {
  staginggrid::putInCurrentRow(table(), QStringLiteral("ODEMETURU"), textOrNull(code, kKindWidth), this);
}

// The subclasses add no behaviour; each one fixes the variant, and with it the dialog and the area
// total.
Tfrmtopluborclanmablok::Tfrmtopluborclanmablok(QWidget* parent) : Tfrmtopluborclanma(Variant::ByBlock, parent) {}

Tfrmtopluborclanmatip::Tfrmtopluborclanmatip(QWidget* parent) : Tfrmtopluborclanma(Variant::ByType, parent) {}
