/*
 * Runs the in-place editing of one flat's ledger rows: it loads the flat and the payment kinds
 * before the rows are opened, then keeps the amount in step with price, rate and currency as the
 * row changes. Toolbar commands pass through one virtual dispatch, and each stored or deleted row
 * triggers a rebuild of the flat's accruals. Row signals feed two handlers that share the last
 * seen inputs: one records them when a row is reached, the other compares against them when a row
 * is edited. A distribution leaves the current row, collects a plan in a dialog, writes the series
 * and reads the rows again.
 */
#include "billing/ledger_entry_screen.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QShowEvent>
#include <memory>

#include "billing/accrual_engine.h"
#include "billing/instalment_plan.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using ui::RecordCommand;
using State = db::Dataset::State;

namespace {

constexpr int kKindWidth = 20;  // ODEMETURU

}  // namespace

QStringList LedgerEntryScreen::methods() {
  return {QStringLiteral("Nakit"),   QStringLiteral("Çek"),         QStringLiteral("Senet"),      QStringLiteral("Banka"),
          QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"), QStringLiteral("Posta Çeki")};
}

QStringList LedgerEntryScreen::currencies() {
  return {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")};
}

RegisterScreen::Choices LedgerEntryScreen::ledgerChoices(const QString& table, const QString& orderBy,
                                                         const QString& savedMessage) {
  Choices c;
  c.table = table;
  c.key = QStringLiteral("SIRA");
  c.orderBy = orderBy;
  c.filterColumn = QStringLiteral("KARTID");
  // Given as a function so that the flat is looked up when the filter value is asked for, not when
  // the choices are built.
  c.filterValue = [] { return QVariant(dm->CurrentFlatId.toLongLong()); };
  c.newVariant = NewVariant::Committing;
  c.lastBeforeNew = true;
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = savedMessage;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = ShowPosition::First;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

LedgerEntryScreen::LedgerEntryScreen(const Choices& choices, QWidget* parent)
    : RegisterScreen(choices, parent),
      kart_(dm->database, dm->Tr1),
      grid_(new ui::EditGrid(table(), body())),
      title_(new QLabel(body())) {
  // The family's commands, with a new row of defaults only dropped rather
  // than posted when the user goes elsewhere.
  disconnect(toolbar(), &ui::RecordToolbar::triggered, this, nullptr);
  // Without the disconnect above, a handler the base class had connected to this object would run
  // as well as dispatch, so one click could carry out a command twice. The lambda calls the
  // virtual method, so a derived screen's override takes effect.
  connect(toolbar(), &ui::RecordToolbar::triggered, this, [this](RecordCommand c) { dispatch(c); });

  // Every save and delete rebuilds the flat's ledger as of today; the row
  // and its ledger are made durable together by the rebuild's one commit
  // (the row alone when the rebuild cannot run).
  table().afterPost = [](db::Dataset&) { dm->RecalcFlatAccruals(ui::today()); };
  table().afterDelete = [](db::Dataset&) { dm->RecalcFlatAccruals(ui::today()); };
  connect(&table(), &db::Dataset::rowChanged, this, [this](int) { IBodemeFIYATIChange(); });
  connect(&table(), &db::Dataset::currentChanged, this, [this](int) { afterChange(); });
  connect(&table(), &db::Dataset::rowsReset, this, [this] { afterChange(); });
  connect(&kart_, &db::Dataset::rowsReset, this, &LedgerEntryScreen::IBKARTDataChange);
  connect(&kart_, &db::Dataset::currentChanged, this, &LedgerEntryScreen::IBKARTDataChange);

  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QWidget* LedgerEntryScreen::makeFlatPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* form = new QFormLayout(page);
  const std::pair<const char*, const char*> fields[] = {
      {"Daire No", "CARIKODU"}, {"Adı", "ADI"},          {"Soyadı", "SOYADI"}, {"Mülk Sahibi", "UNVANI"},
      {"Blok No", "GRUBU"},     {"Grubu", "OZEL_KODU3"}, {"Ev Tel", "EVTEL"},  {"Cep Tel", "EVCEP"},
      {"E-Mail", "E_MAIL"}};
  for (const auto& [caption, field] : fields) {
    auto* e = new ui::DbEdit(page);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (QLatin1String(field) == QLatin1String("CARIKODU")) e->setEnabled(false);
    e->setObjectName(QString::fromLatin1(field));
    form->addRow(QString::fromUtf8(caption), e);
    e->bind(kart_, QString::fromLatin1(field));
  }
  return page;
}

// The date is read from the table each time a cell is computed, so the month follows an edit of
// the date. An empty or invalid date gives an empty cell.
int LedgerEntryScreen::addMonthColumn(const QString& dateField) {
  return grid_->addComputedColumn(QStringLiteral("Ay"), [this, dateField](int row) {
    const QDate date = table().value(row, table().fieldIndex(dateField)).toDate();
    return date.isValid() ? rtl::monthName(date.month()) : QString();
  });
}

void LedgerEntryScreen::addKindColumns() {
  grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), kindLookup(),
                         QStringLiteral("FIYATI"));
  grid_->addComputedColumn(QStringLiteral("Ödeme Adı"), [this](int row) {
    return kindName(table().value(row, table().fieldIndex(QStringLiteral("ODEMETURU"))).toString());
  });
}

void LedgerEntryScreen::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, such as restoring a minimised window, and must
  // not load again. The test on the flat's dataset limits loading to the first successful opening;
  // after a failed one the next ordinary show tries again. Flat and kinds come before the base
  // call, so the kind names are there when the rows appear.
  const bool first = !event->spontaneous() && !kart_.isOpen();
  if (first) {
    openFlat();
    readKinds();
  }
  RegisterScreen::showEvent(event);  // opens the rows; an empty list starts a new row
}

void LedgerEntryScreen::openFlat() {
  try {
    kart_.close();
    kart_.setSql(QStringLiteral("SELECT * FROM KART WHERE SIRA = :PSIRA"));
    kart_.setParam(QStringLiteral("PSIRA"), dm->CurrentFlatId.toLongLong());
    kart_.open();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Fills both the pick list and the code-to-name map from one query. On a database error the
// message is shown and whatever was read so far stays; if that is nothing, the lookup reads again
// when it next opens.
void LedgerEntryScreen::readKinds() {
  kinds_.clear();
  kindNames_.clear();
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"));
    q.execute();
    while (q.next()) {
      kinds_.append({q.value(0).toString(), q.value(1).toString()});
      // The first row of a code, its lowest key, names it.
      if (!kindNames_.contains(kinds_.last().first)) kindNames_.insert(kinds_.last().first, kinds_.last().second);
    }
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // The kind names are computed cells, and the grid is not told when the map behind them changes,
  // so the visible part is repainted here.
  if (grid_->gridModel()->rowCount() > 0) grid_->viewport()->update();
}

QString LedgerEntryScreen::kindName(const QString& code) const {
  return code.isEmpty() ? QString() : kindNames_.value(code);
}

// The rows are built each time the list is asked for. A code defined twice appears twice, each
// with its own name, although kindName gives just the first of them.
ui::Lookup LedgerEntryScreen::kindLookup() {
  return {QStringLiteral("Ödeme Türü"), {QStringLiteral("Ödeme Adı")}, [this] {
            if (kinds_.isEmpty()) readKinds();
            QList<ui::LookupRow> rows;
            for (const auto& [turad, name] : kinds_) rows.append({turad, {name}});
            return rows;
          }};
}

void LedgerEntryScreen::IBKARTDataChange() {
  title_->setText(kart_.isOpen() && kart_.currentRow() >= 0
                      ? kart_.text(QStringLiteral("ADI")) + QLatin1Char(' ') + kart_.text(QStringLiteral("SOYADI"))
                      : QString());
}

double LedgerEntryScreen::siteRate() const { return accrual::siteRate(*dm); }

// Takes the current row's three inputs as the baseline that IBodemeFIYATIChange compares with. Row
// -1 and an empty list mean that there is no current row.
void LedgerEntryScreen::afterChange() {
  // A row reached by moving or reading keeps its amount: only a change of
  // the price, the rate or the currency recomputes it.
  amountRow_ = table().isOpen() ? table().currentRow() : -1;
  amountInputs_.clear();
  if (amountRow_ >= 0)
    amountInputs_ = {table().value(QStringLiteral("FIYATI")), table().value(QStringLiteral("KUR")),
                     table().value(QStringLiteral("PARABIRIMI"))};
}

// Recomputes TUTAR after a change in the current row, provided that row is being edited or is new.
// Rows in browse state are left alone, so showing a stored row does not turn it into a changed
// one.
void LedgerEntryScreen::IBodemeFIYATIChange() {
  if (recomputing_ || !table().isOpen() || table().currentRow() < 0) return;
  if (table().state() != State::Edit && table().state() != State::Insert) return;
  const QVariantList inputs{table().value(QStringLiteral("FIYATI")), table().value(QStringLiteral("KUR")),
                            table().value(QStringLiteral("PARABIRIMI"))};
  // An edit that leaves the three inputs as they were keeps the amount. With FIYATI 100, KUR 30
  // and currency $ the amount is 3000; if the user then types 2950 into TUTAR, it stays until one
  // of the inputs changes.
  if (table().currentRow() == amountRow_ && inputs == amountInputs_) return;
  // The baseline moves before the amount is written, so a write that fails is reported once and
  // not tried again until an input changes.
  amountRow_ = table().currentRow();
  amountInputs_ = inputs;
  // In TL the amount is the price; in another currency the price times the
  // rate, an empty price or rate counting as 0.
  const QVariant amount = table().text(QStringLiteral("PARABIRIMI")) == QLatin1String("TL")
                              ? inputs[0]
                              : QVariant(table().number(QStringLiteral("FIYATI")) * table().number(QStringLiteral("KUR")));
  if (table().value(QStringLiteral("TUTAR")) == amount) return;
  // Writing TUTAR changes the row and can bring the row signal back into this method; the flag
  // makes that inner call return at once.
  recomputing_ = true;
  try {
    table().setValue(QStringLiteral("TUTAR"), amount);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  recomputing_ = false;
}

void LedgerEntryScreen::dispatch(RecordCommand command) {
  switch (command) {
    case RecordCommand::First: RzToolButton1Click(); break;
    case RecordCommand::Prior: RzToolButton2Click(); break;
    case RecordCommand::Next: RzToolButton3Click(); break;
    case RecordCommand::Last: RzToolButton4Click(); break;
    case RecordCommand::New: RzToolButton18Click(); break;
    case RecordCommand::Save: RzToolButton5Click(); break;
    case RecordCommand::Delete:
      // "Sil" on a row not yet stored drops it; nothing stored is touched.
      if (table().isOpen() && table().state() == State::Insert) {
        table().cancel();
        return;
      }
      RzToolButton6Click();
      break;
    case RecordCommand::Exit: RzToolButton8Click(); break;
  }
}

// Closing the list without a choice gives no value, and the row is then left as it is.
void LedgerEntryScreen::pickPaymentKind() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  const auto chosen = ui::pickFromLookup(kindLookup(), table().value(QStringLiteral("ODEMETURU")), {}, kindEditor_);
  if (chosen) dxturDblClick(chosen->toString());
}

void LedgerEntryScreen::dxturDblClick(const QString& code) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    // Only a browsed row needs to be put into edit state; a new row must stay in insert state. An
    // empty code is stored as NULL and a long one is cut to the column's width. On failure the
    // focus does not move on.
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("ODEMETURU"), code.isEmpty() ? QVariant() : QVariant(code.left(kKindWidth)));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  if (priceEditor_) priceEditor_->setFocus();
}

void LedgerEntryScreen::runDistribution(const std::function<QDialog*(QWidget*)>& dialogFactory,
                                        const std::function<void(const QDate&, double, double)>& writeRow) {
  if (!leaveRow()) return;
  // Clearing must come before the dialog: a count left from an earlier plan would otherwise pass
  // the test below and write that series after a plain close.
  clearInstalmentPlan(*dm);
  {
    std::unique_ptr<QDialog> dialog(dialogFactory(this));
    if (!dialog) return;
    ui::runModal(*dialog);
  }
  // A count of 0 here means that the dialog was closed without a plan, so it ends quietly; a plan
  // lacking its first date gets a warning.
  if (dm->ReportKind <= 0) return;
  const QString error = instalmentPlanError(*dm);
  if (!error.isEmpty()) {
    ui::warning(error, this);
    return;
  }
  const double amount = rtl::fromFixed(dm->TransferAmount);
  try {
    // The rate is read once, before any row is written, so the whole series carries the same one.
    // With a count of 3, first date 15.01.2024 and steps of 1 month and 0 days, writeRow gets
    // 15.01, 15.02 and 15.03 with equal amount and rate.
    const double rate = siteRate();
    writeInstalmentSeries(*dm, dm->Tr1, [&](const QDate& date) { writeRow(date, amount, rate); });
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // The refresh has its own try block so that it also runs after a series failed with a database
  // error, and the grid shows what is really stored.
  try {
    table().refresh();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}
