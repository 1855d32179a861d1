/*
 * Lets the user build a list of credit rows in TEMPALACAK and hands that list to
 * bulkreceive::send. A distribution run passes its plan through fields of the data module dm: they
 * are cleared, the modal dialog fills them, and after it has closed they are checked and staged as
 * a series. Both button handlers call leaveRow first and stop when it refuses. The value of
 * bulkreceive::owner marks the rows of this screen, so loading, staging and deleting must use the
 * same one.
 */
#include "billing/unttoplualacak.h"

#include <QHeaderView>
#include <QPushButton>
#include <memory>

#include "billing/bulk_receivable.h"
#include "billing/instalment_plan.h"
#include "billing/ledger_entry_screen.h"
#include "billing/staged_rows.h"
#include "billing/staging_grid.h"
#include "billing/unttaksit.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

namespace {

// Widths of the TEMPALACAK columns a series writes into.
constexpr int kNoteWidth = 100, kGroupWidth = 100, kKindWidth = 20, kBankWidth = 10, kCurrencyWidth = 20;

using staging::textOrNull;

// The owner goes in as a function, so it is worked out when the base class asks for it and not
// while the screen is being built.
RegisterScreen::Choices stagingChoices() {
  // Only this desktop's rows of this screen; a new row takes the owner.
  RegisterScreen::Choices c = staginggrid::ownRowsChoices(QStringLiteral("TEMPALACAK"), [] { return bulkreceive::owner(*dm); });
  c.enterAsTab = true;
  return c;
}

}  // namespace

Tfrmtoplualacak::Tfrmtoplualacak(QWidget* parent)
    : RegisterScreen(stagingChoices(), parent),
      grid_(new ui::EditGrid(table(), body())),
      distribution_(new QPushButton(QStringLiteral("Dağıtım"), this)),
      send_(new QPushButton(QStringLiteral("Gönder"), this)) {
  setWindowTitle(QStringLiteral("Toplu Alacak"));
  resize(1150, 620);

  grid_->addDateColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"));
  grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), kindLookup(),
                         QStringLiteral("TUTAR"));
  grid_->addComputedColumn(QStringLiteral("Ödeme Adı"),
                           [this](int row) { return dxTEMPDBTableView1Column10GetDataText(row); });
  grid_->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  grid_->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), LedgerEntryScreen::currencies());
  grid_->addTextColumn(QStringLiteral("BANKNO"), QStringLiteral("Banka No"));
  grid_->addTextColumn(QStringLiteral("OZELKOD"), QStringLiteral("Kiracı / Ev Sahibi"));
  grid_->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  // The column count taken just before an add is the index the new column gets. Hiding by these
  // two indexes stays right when columns above are added or removed.
  const int receipt = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("DEKONTNO"), QStringLiteral("Dekont No"));
  const int due = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi"), ui::ColumnFormat::Date);
  grid_->setColumnHidden(receipt, true);
  grid_->setColumnHidden(due, true);
  grid_->horizontalHeader()->setStretchLastSection(true);

  staginggrid::layOut(body(), grid_, {distribution_, send_});

  connect(distribution_, &QPushButton::clicked, this, &Tfrmtoplualacak::RzToolButton7Click);
  connect(send_, &QPushButton::clicked, this, &Tfrmtoplualacak::btsorgulaClick);
}

// Today's date is read once, so both dates agree even when midnight passes between the two calls.
// VADETAR is a hidden column, so its default is not seen in the grid.
void Tfrmtoplualacak::setDefaults(db::Dataset& t) {
  const QDate today = ui::today();
  t.setValue(QStringLiteral("ISLEMTAR"), today);
  t.setValue(QStringLiteral("VADETAR"), today);
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
}

ui::Lookup Tfrmtoplualacak::kindLookup() {
  return staginggrid::kindLookup(QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı"));
}

// The flag is set before the read, so a failed query shows its error once and not again for each
// cell that is drawn. The names then stay as read while the screen lives: a kind defined meanwhile
// shows a blank name here.
void Tfrmtoplualacak::loadKindNames() {
  kindsLoaded_ = true;
  kindNames_.clear();
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY SIRA"));
    q.execute();
    while (q.next())
      if (!kindNames_.contains(q.text(0))) kindNames_.insert(q.text(0), q.text(1));  // the lowest key names a code
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// The names are read on first use. A row outside the table, a null code and a code that TURTANIM
// lacks give an empty text, not an error.
QString Tfrmtoplualacak::dxTEMPDBTableView1Column10GetDataText(int row) {
  if (!table().isOpen() || row < 0 || row >= table().rowCount()) return {};
  if (!kindsLoaded_) loadKindNames();
  return kindNames_.value(table().value(row, table().fieldIndex(QStringLiteral("ODEMETURU"))).toString());
}

// A pending edit is cancelled first, so that it is not left open on a row that the delete then
// removes. The base class closes the screen last.
void Tfrmtoplualacak::done(int result) {
  if (table().isOpen()) table().cancel();
  // This desktop's rows of this screen go with it; the quick payment's stay.
  staginggrid::deleteOwnRows(QStringLiteral("TEMPALACAK"), bulkreceive::owner(*dm), this);
  RegisterScreen::done(result);
}

// When the code can't be put into the row, the focus stays where it was. Otherwise the amount cell
// of the same row opens, provided the grid has an editable column for it.
void Tfrmtoplualacak::dxturDblClick(const QString& code) {
  if (!staginggrid::putInCurrentRow(table(), QStringLiteral("ODEMETURU"), textOrNull(code, kKindWidth), this)) return;
  const int column = grid_->editableColumnOf(QStringLiteral("TUTAR"));
  if (column >= 0) grid_->editCell(table().currentRow(), column);
}

void Tfrmtoplualacak::RzToolButton7Click() {
  if (!leaveRow()) return;
  // A dialog closed without "Dağıt" writes nothing, so the test of ReportKind below then sees what
  // this call left. Without it the plan of an earlier run could be staged again.
  clearInstalmentPlan(*dm);
  {
    // The inner block destroys the dialog before its result is used; the plan outlives it in dm.
    // Deleting a child takes it off its parent, so the screen does not delete it a second time.
    std::unique_ptr<QDialog> dialog(new Tfrmtaksit(this));
    ui::runModal(*dialog);
  }
  if (dm->ReportKind <= 0) return;
  const QString error = instalmentPlanError(*dm);
  if (!error.isEmpty()) {
    ui::warning(error, this);
    return;
  }
  // The values stand in the order of the column names given to stageSeries: description first,
  // owner last under OTURUM. A change to one list needs the same change in the other.
  const QVariantList plan{
      textOrNull(dm->InstalmentDescription, kNoteWidth),  textOrNull(dm->InstalmentGroup, kGroupWidth),
      textOrNull(dm->InstalmentPaymentKind, kKindWidth),  rtl::fromFixed(dm->TransferAmount),
      textOrNull(dm->SelectedBankNo, kBankWidth),         textOrNull(dm->InstalmentCurrency, kCurrencyWidth),
      bulkreceive::owner(*dm),
  };
  try {
    staginggrid::stageSeries(*dm, QStringLiteral("TEMPALACAK"),
                             {"ACIKLAMA", "OZELKOD", "ODEMETURU", "TUTAR", "BANKNO", "PARABIRIMI", "OTURUM"}, plan);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Runs after a failed series too, so the grid shows what the table really holds.
  staginggrid::reload(table(), this);
}

void Tfrmtoplualacak::btsorgulaClick() {
  // The row on screen first: a changed one is stored, an untouched new one dropped.
  if (!leaveRow()) return;
  const bulkreceive::Outcome outcome = bulkreceive::send(*dm);
  staginggrid::finishRun(*this, table(), outcome.done, outcome.error);
}
