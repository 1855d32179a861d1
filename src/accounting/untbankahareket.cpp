/*
 * Edits the movements of one account in one direction, below a form bound to the account dataset
 * of the opening screen. The opener keeps a single instance and shows it repeatedly, so account
 * and direction are not fixed at construction: takeHandOver copies them from dm into the query
 * parameters at each showing, and the rows are then selected anew. New rows take the same two dm
 * values as defaults, which keeps them inside the list they were entered in.
 */
#include "accounting/untbankahareket.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/bank_movements.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

// No filterColumn is given: the selection needs two columns, so the constructor sets the condition
// itself through setTable.
RegisterScreen::Choices Tfrmbankahareket::memberChoices() {
  Choices c;
  c.table = QStringLiteral("BANKAHAREKET");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.lastBeforeNew = true;
  c.keyFirst = false;  // date, account, name and direction first, then the key
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  return c;
}

Tfrmbankahareket::Tfrmbankahareket(db::Dataset& account, QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      account_(account),
      pages_(new QTabWidget(body())),
      movementGroup_(new QGroupBox(QStringLiteral("Banka Hareket Bilgileri"))),
      grid_(new ui::EditGrid(table(), movementGroup_)),
      bankNo_(new ui::DbEdit),
      accountKey_(new ui::DbEdit),
      bankName_(new ui::DbEdit),
      branch_(new ui::DbEdit),
      manager_(new ui::DbEdit),
      debitAccount_(new ui::DbEdit),
      creditAccount_(new ui::DbEdit) {
  setWindowTitle(QStringLiteral("Banka Hareket"));
  // The rows of one account and one direction, both parameters.
  table().setTable(QStringLiteral("BANKAHAREKET"), QStringLiteral("T.BANKANO = :BANKANO AND T.ISLEMTIPI = :ISLEMTIPI"),
                   QStringLiteral("SIRA"));
  // A new movement's key is counted again when it is posted, in case another
  // desktop took it meanwhile.
  auto familyCheck = table().beforePost;
  // The base class's hook is wrapped, not replaced, and runs before the key is checked.
  table().beforePost = [familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    movements::retakeTakenKey(*dm, t);
  };

  auto* page = new QWidget(pages_);
  auto* accountGroup = new QGroupBox(page);
  auto* form = new QFormLayout(accountGroup);
  // The account's key is shown for information; changing it here would change the key of the
  // opener's current row.
  accountKey_->setReadOnly(true);
  accountKey_->setFocusPolicy(Qt::NoFocus);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(bankNo_, 1);
  numberRow->addWidget(accountKey_);
  form->addRow(QStringLiteral("Banka No"), numberRow);
  form->addRow(QStringLiteral("Banka Adı"), bankName_);
  form->addRow(QStringLiteral("Şubesi"), branch_);
  form->addRow(QStringLiteral("Müdür Adı"), manager_);
  form->addRow(QStringLiteral("Muh.Borç Hesabı"), debitAccount_);
  form->addRow(QStringLiteral("Muh.Alacak Hesabı"), creditAccount_);
  // These editors write to account_, the opener's dataset, not to table(), so a change made here
  // belongs to the account screen's row. The dataset has to outlive the editors bound to it.
  bankNo_->bind(account_, QStringLiteral("BANKANO"));
  accountKey_->bind(account_, QStringLiteral("SIRA"));
  bankName_->bind(account_, QStringLiteral("BANKAAD"));
  branch_->bind(account_, QStringLiteral("SUBE"));
  manager_->bind(account_, QStringLiteral("MUDURAD"));
  debitAccount_->bind(account_, QStringLiteral("BORCHESAP"));
  creditAccount_->bind(account_, QStringLiteral("ALACAKHESAP"));

  grid_->addDateColumn(QStringLiteral("ODETAR"), QStringLiteral("Ödeme Tarihi"));
  grid_->addColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra"));
  // Taken right after SIRA is added, while it is still the last column; after another addColumn
  // the same expression would name a different one. With two columns in the model it gives 1.
  keyColumn_ = grid_->gridModel()->columnCount() - 1;
  // The account and the direction are those of the list; they only show.
  grid_->addColumn(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"));
  grid_->addTextColumn(QStringLiteral("ADSOYAD"), QStringLiteral("Ad Soyad"));
  grid_->addColumn(QStringLiteral("BANKANO"), QStringLiteral("Banka No"));
  grid_->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı"));
  grid_->addTextColumn(QStringLiteral("DEKONT"), QStringLiteral("Dekont No"));
  debitColumn_ = grid_->addAmountColumn(QStringLiteral("BORCTUTAR"), QStringLiteral("Yatırılan Tutar"));
  creditColumn_ = grid_->addAmountColumn(QStringLiteral("ALACAKTUTAR"), QStringLiteral("Çekilen Tutar"));
  grid_->setColumnHidden(keyColumn_, true);
  auto* movementLayout = new QVBoxLayout(movementGroup_);
  movementLayout->addWidget(grid_);

  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(accountGroup);
  pageLayout->addWidget(movementGroup_, 1);
  pages_->addTab(page, QStringLiteral("Banka Bilgileri"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
  resize(820, 520);
}

// Must run before the rows are selected, since the condition in setTable reads both parameters.
// The visible amount column is switched here too, because the same window may serve deposits first
// and withdrawals next.
void Tfrmbankahareket::takeHandOver() {
  table().setParam(QStringLiteral("BANKANO"), dm->SelectedBankNo);
  table().setParam(QStringLiteral("ISLEMTIPI"), dm->MovementDirection);
  const bool in = dm->MovementDirection == movements::incoming();
  grid_->setColumnHidden(debitColumn_, !in);
  grid_->setColumnHidden(creditColumn_, in);
}

void Tfrmbankahareket::showEvent(QShowEvent* event) {
  // The window system's own show events, such as a restore after minimizing, go to the base class
  // alone, so the selection and the focus stay as they were.
  if (event->spontaneous()) {
    RegisterScreen::showEvent(event);
    return;
  }
  takeHandOver();
  // The family selects the rows at the first showing; every later one
  // selects them again for the account and direction then stored.
  const bool again = shownBefore_;
  // The old value is saved in again before the flag is set. First showing: again is false and the
  // base class does the selecting. Second showing, say for withdrawals after deposits: again is
  // true and FormShow selects with the new parameters.
  shownBefore_ = true;
  RegisterScreen::showEvent(event);
  if (again) FormShow();
  grid_->setFocus();
}

// BANKANO and ISLEMTIPI must equal the query parameters set in takeHandOver; a row stored with
// other values would be gone from this list at the next selection.
void Tfrmbankahareket::setDefaults(db::Dataset& t) {
  t.setValue(QStringLiteral("ODETAR"), ui::today());
  t.setValue(QStringLiteral("BANKANO"), dm->SelectedBankNo);
  t.setValue(QStringLiteral("ADSOYAD"), QStringLiteral("GENEL ÖDEME"));
  t.setValue(QStringLiteral("ISLEMTIPI"), dm->MovementDirection);
}

// The number is a proposal until the row is posted: another desktop may store a movement under it
// in between, which is what the beforePost hook provides for.
qint64 Tfrmbankahareket::nextKey() { return movements::nextMovementKey(*dm); }
