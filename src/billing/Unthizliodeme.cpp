/*
 * Takes the payments of many flats as rows of a staging table, edited in a grid, prints a receipt
 * for the flat of the current row and turns the rows into payments in one run. Rows are kept apart
 * by owner: the table is opened on an owner condition, and beforePost stamps key and owner on a
 * row as it is inserted. A flat picked in the door cell waits in picked_ until afterPick copies it
 * into the row. Printing and distributing both call leaveRow() first, since they work on stored
 * rows and not on what is still being typed.
 */
#include "billing/Unthizliodeme.h"

#include <QHeaderView>
#include <QPushButton>

#include "billing/ledger_entry_screen.h"
#include "billing/quick_payment.h"
#include "billing/quick_payment_receipt.h"
#include "billing/staging_grid.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

namespace {

// A free function, because the base constructor needs these settings before any member of the
// screen exists. For the same reason savedMessage() is static.
RegisterScreen::Choices stagingChoices() {
  RegisterScreen::Choices c;
  c.table = QStringLiteral("TEMPALACAK");
  c.key = QStringLiteral("SIRA");
  c.orderBy = quickpay::rowOrder();
  c.newVariant = RegisterScreen::NewVariant::Committing;
  c.saveVariant = RegisterScreen::SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = Tfrmhizliodeme::savedMessage();
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = RegisterScreen::ShowPosition::First;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

}  // namespace

// The chosen text itself goes into OZELKOD, and setDefaults() writes "Nakit" there, so that entry
// has to keep its spelling in both places.
QStringList Tfrmhizliodeme::means() {
  return {QStringLiteral("Nakit"),  QStringLiteral("Banka"), QStringLiteral("Banka-1"), QStringLiteral("Banka-2"),
          QStringLiteral("Kasa"),   QStringLiteral("Çelik"), QStringLiteral("Senet"),   QStringLiteral("Elden"),
          QStringLiteral("Havale"), QStringLiteral("Eft"),   QStringLiteral("Kredi Kartı"), QStringLiteral("Diğer")};
}

Tfrmhizliodeme::Tfrmhizliodeme(QWidget* parent)
    : RegisterScreen(stagingChoices(), parent),
      grid_(new ui::EditGrid(table(), body())),
      receipt_(new QPushButton(QStringLiteral("Tahsilat Makbuzu Bas"), this)),
      distribute_(new QPushButton(QStringLiteral("  Dairelere Aidat  Dağıt   "), this)) {
  setWindowTitle(QStringLiteral("Hızlı Aidat Ödeme İşlemi"));
  resize(1150, 620);

  // Only this desktop's rows of this screen (rows of an older file without
  // an owner count as this screen's).
  table().setTable(QStringLiteral("TEMPALACAK"), quickpay::ownRowsCondition(), quickpay::rowOrder());
  // The owner condition set above waits for this parameter, so it needs its value before the table
  // is opened.
  table().setParam(QStringLiteral("POTURUM"), quickpay::owner(*dm));
  // Every new row, one appended in the grid too, takes its key (read just
  // before the insert) and its owner.
  auto baseCheck = table().beforePost;
  // The hook of the base class is kept by value and run first, so replacing it does not lose its
  // check. An edited stored row leaves at the state test and keeps its key and owner.
  table().beforePost = [this, baseCheck](db::Dataset& t) {
    if (baseCheck) baseCheck(t);
    if (t.state() != State::Insert) return;
    t.setValue(QStringLiteral("SIRA"), nextKey());
    t.setValue(QStringLiteral("OTURUM"), quickpay::owner(*dm));
  };

  // The column index is kept so that afterPick can tell which cell was picked. The last argument
  // is the field the focus moves to after a pick, the same one the click handlers below pass to
  // focusField().
  doorColumn_ = grid_->addLookupColumn(QStringLiteral("ORTAKNO"), QStringLiteral("Daire No"), flatLookup(),
                                       QStringLiteral("ISLEMTAR"));
  grid_->addColumn(QStringLiteral("EVRAKNO"), QStringLiteral("Ad Soyad"));
  dateColumn_ = grid_->addDateColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"));
  kindColumn_ = grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), kindLookup(),
                                       QStringLiteral("OZELKOD"));
  grid_->addListColumn(QStringLiteral("OZELKOD"), QStringLiteral("Ödeme Tipi"), means());
  grid_->addTextColumn(QStringLiteral("MAKBUZNO"), QStringLiteral("Makbuz No"));
  grid_->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  grid_->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), LedgerEntryScreen::currencies());
  grid_->addLookupColumn(QStringLiteral("BANKNO"), QStringLiteral("Banka No"), bankLookup(),
                         QStringLiteral("ACIKLAMA"));
  grid_->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  // The column count before an addColumn is the index the new column gets: after the ten columns
  // above, KARTID takes index 10 and DEKONTNO index 11. Reading it here keeps the hiding below
  // right when a column is added in front.
  const int flatId = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("KARTID"), QStringLiteral("Kart ID"));
  const int receiptText = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("DEKONTNO"), QStringLiteral("Dekont No"));
  grid_->setColumnHidden(flatId, true);
  grid_->setColumnHidden(receiptText, true);
  grid_->horizontalHeader()->setStretchLastSection(true);

  // Enter past the last cell starts the next row, with its key and defaults.
  grid_->pastLastRow = [this] { RzToolButton18Click(); };
  // The door cell itself receives only the door number; card key and name come from picked_
  // without a second query. The kind query is not caught here, and dxturDblClick relies on that to
  // stop before it moves the focus.
  grid_->afterPick = [this](int column, const QVariant& key) {
    if (column == doorColumn_ && picked_) putFlat(*picked_);
    if (column == kindColumn_) {
      // The lowest SIRA wins when a code occurs more than once.
      const QVariant name = db::Query::scalar(
          dm->database, dm->Tr1, QStringLiteral("SELECT FIRST 1 ACIKLAMA FROM TURTANIM WHERE TURAD = ? ORDER BY SIRA"),
          {key});
      table().setValue(QStringLiteral("ACIKLAMA"), name);
    }
  };

  staginggrid::layOut(body(), grid_, {receipt_, distribute_});

  connect(receipt_, &QPushButton::clicked, this, &Tfrmhizliodeme::BtnPrintPreviewClick);
  connect(distribute_, &QPushButton::clicked, this, &Tfrmhizliodeme::btsorgulaClick);
}

// The day is read once for both dates, so a row begun around midnight cannot get two different
// ones. beforePost writes OTURUM again at the insert, so the stored owner does not depend on the
// value set here.
void Tfrmhizliodeme::setDefaults(db::Dataset& t) {
  const QDate today = ui::today();
  t.setValue(QStringLiteral("ISLEMTAR"), today);
  t.setValue(QStringLiteral("VADETAR"), today);
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("OZELKOD"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("OTURUM"), quickpay::owner(*dm));
}

// The empty lists are the titles and rows that bankLookup() fills; here a pick function takes
// their place. After a cancelled pick picked_ is empty too, so afterPick cannot copy a flat left
// over from an earlier one.
ui::Lookup Tfrmhizliodeme::flatLookup() {
  ui::Lookup lookup{QStringLiteral("Daire No"), {}, {}};
  lookup.pick = [this](const QVariant&) -> std::optional<QVariant> {
    picked_ = chooseFlat();
    if (!picked_) return std::nullopt;
    return QVariant(picked_->door);
  };
  return lookup;
}

ui::Lookup Tfrmhizliodeme::kindLookup() {
  return staginggrid::kindLookup(QStringLiteral("Tür No"), QStringLiteral("Tür Adı"));
}

// The rows are read when the lookup asks for them, not when the screen is built. In each row the
// bank number stands first as the key, followed by one text for each of the three titles in the
// same order.
ui::Lookup Tfrmhizliodeme::bankLookup() {
  return {QStringLiteral("Banka No"),
          {QStringLiteral("Banka No"), QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı")},
          [] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY BANKANO"));
            q.execute();
            while (q.next()) rows.append({q.value(0), {q.text(0), q.text(1), q.text(2)}});
            return rows;
          }};
}

// A cancelled pick, a card that is no longer there and a database error all end in nullopt, the
// error after its message, so callers only test the result.
std::optional<Tfrmhizliodeme::Flat> Tfrmhizliodeme::chooseFlat() {
  // 0 stands for no current flat; a row whose KARTID is still null gives 0 as well.
  const int current = table().isOpen() && table().currentRow() >= 0 ? table().value(QStringLiteral("KARTID")).toInt() : 0;
  const int sira = PickFlat(current);
  if (sira <= 0) return std::nullopt;
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART WHERE SIRA = ?"));
    q.setParam(0, sira);
    q.execute();
    if (!q.next()) return std::nullopt;
    return Flat{q.value(0).toLongLong(), q.text(1), q.text(2) + QLatin1Char(' ') + q.text(3)};
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return std::nullopt;
  }
}

// Brings the current row into a state that accepts setValue(). A row already being inserted or
// edited is left alone, which keeps its pending values. False means there is nothing to write to,
// and callers must then stop.
bool Tfrmhizliodeme::editCurrent() {
  if (!table().isOpen() || table().currentRow() < 0) return false;
  try {
    if (table().state() == State::Browse) table().edit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
  return true;
}

// Card key, door number and name are written together, so a row cannot show one flat and carry the
// key of another. The receipt goes by KARTID, not by the visible door number.
void Tfrmhizliodeme::putFlat(const Flat& flat) {
  if (!editCurrent()) return;
  table().setValue(QStringLiteral("KARTID"), flat.sira);
  table().setValue(QStringLiteral("ORTAKNO"), flat.door);
  table().setValue(QStringLiteral("EVRAKNO"), flat.name);
}

// A negative index means the field has no editable column; the focus then stays where it is.
void Tfrmhizliodeme::focusField(const QString& field) {
  const int column = grid_->editableColumnOf(field);
  if (column >= 0 && table().currentRow() >= 0) grid_->editCell(table().currentRow(), column);
}

// The row is tested before the picker opens, so nobody chooses a flat that has no row to go to.
// The flat is passed on directly, without picked_.
void Tfrmhizliodeme::dxTEMPDBTableView1Column2PropertiesButtonClick() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  const std::optional<Flat> flat = chooseFlat();
  if (!flat) return;
  putFlat(*flat);
  focusField(QStringLiteral("ISLEMTAR"));
}

// Does for a code what a pick in the kind cell does: it writes the code and then calls afterPick
// itself, so that ACIKLAMA gets the name. An empty code is stored as null.
void Tfrmhizliodeme::dxturDblClick(const QString& code) {
  if (!editCurrent()) return;
  try {
    table().setValue(QStringLiteral("ODEMETURU"), code.isEmpty() ? QVariant() : QVariant(code));
    grid_->afterPick(kindColumn_, code);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  focusField(QStringLiteral("OZELKOD"));
}

// An empty number is stored as null, not as empty text. Unlike a kind, a bank brings no further
// field with it.
void Tfrmhizliodeme::dxbankaDblClick(const QString& bankNo) {
  if (!editCurrent()) return;
  table().setValue(QStringLiteral("BANKNO"), bankNo.isEmpty() ? QVariant() : QVariant(bankNo));
  focusField(QStringLiteral("ACIKLAMA"));
}

void Tfrmhizliodeme::BtnPrintPreviewClick() {
  // The row on screen is stored first, so its receipt prints what it shows.
  if (!leaveRow() || !table().isOpen() || table().currentRow() < 0) return;
  // The lambda holds the card key by value, so the data it fetches does not depend on which row is
  // current when it is called.
  const qint64 flat = table().value(QStringLiteral("KARTID")).toLongLong();
  previewPrintout(this, quickpay::receiptDefinition(), [flat] { return quickpay::receiptData(*dm, flat); });
}

void Tfrmhizliodeme::btsorgulaClick() {
  // The row on screen first: a changed one is stored, an untouched new one dropped.
  if (!leaveRow()) return;
  // distribute() is given the data module and not this table, so it can only work on rows already
  // stored. That is why a row that could not be left ends the command above.
  const quickpay::Outcome outcome = quickpay::distribute(*dm);
  staginggrid::finishRun(*this, table(), outcome.done, outcome.error);
}
