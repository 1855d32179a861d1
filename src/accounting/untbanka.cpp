/*
 * Edits the BANKA accounts in a grid and in a form bound to the same dataset, so both show one
 * current row. Signals of that dataset drive showBalance, which asks for the movement sums by the
 * row's BANKANO and fills three display fields. The two menu entries meet in showMovements: it
 * settles pending changes, leaves direction and account number in dm, and runs the movement entry
 * modally. That entry is built once and reads the two dm fields when it is shown, so they have to
 * be set before it opens.
 */
#include "accounting/untbanka.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/bank_movements.h"
#include "accounting/untbankahareket.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

namespace {

// An unset sum becomes empty text instead of a formatted 0, so an account without movements can be
// told from one whose movements cancel out.
QString sumText(const std::optional<double>& v) { return v ? rtl::gridAmount(*v) : QString(); }

}  // namespace

// Evaluated in the constructor's initializer list before the base class exists, which is why it is
// static and touches no member.
RegisterScreen::Choices Tfrmbanka::memberChoices() {
  Choices c;
  c.table = QStringLiteral("BANKA");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  // "Kaydet" posts the account, putting it into editing first when needed;
  // no message.
  c.saveVariant = SaveVariant::Confirming;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::First;
  // An empty table opens on a new row, so showMovements has to cope with an Insert row the user
  // has not touched.
  c.newWhenEmpty = true;
  return c;
}

// Members are initialized in the order the header declares them, whatever the order here: menuBar_
// must stay declared ahead of movementMenu_, and that ahead of the two actions, since the menu is
// made from the bar and the actions from the menu.
Tfrmbanka::Tfrmbanka(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      menuBar_(new QMenuBar(this)),
      movementMenu_(menuBar_->addMenu(QStringLiteral("Hareket"))),
      popup_(new QMenu(this)),
      deposit_(movementMenu_->addAction(QStringLiteral("Para Yatırma"))),
      withdrawal_(movementMenu_->addAction(QStringLiteral("Para Çekme"))),
      bankno_(new ui::DbEdit),
      bankaad_(new ui::DbEdit),
      sube_(new ui::DbEdit),
      hesapno_(new ui::DbEdit),
      telno_(new ui::DbEdit),
      fax_(new ui::DbEdit),
      mudurad_(new ui::DbEdit),
      borchesap_(new ui::DbEdit),
      alacakhesap_(new ui::DbEdit),
      not_(new ui::DbEdit),
      debitTotal_(new QLineEdit),
      creditTotal_(new QLineEdit),
      remaining_(new QLineEdit) {
  setWindowTitle(QStringLiteral("Banka Kart Tanım"));
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->setMenuBar(menuBar_);
  connect(deposit_, &QAction::triggered, this, [this] { ParaYatirmaClick(); });
  connect(withdrawal_, &QAction::triggered, this, [this] { ParaCekmeClick(); });
  // The popup shares the QAction objects of the menu bar, so the one connection made for an action
  // serves both menus.
  popup_->addAction(deposit_);
  popup_->addAction(withdrawal_);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(mapToGlobal(at)); });

  // A key counted when the row was made is counted again when it is posted,
  // in case another desktop took it meanwhile.
  auto familyCheck = table().beforePost;
  // Assigning beforePost replaces the hook, so the earlier one is captured by value and run first;
  // without that call the base class's check would be lost.
  table().beforePost = [familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    movements::retakeTakenKey(*dm, t);
  };

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Banka No"), bankno_);
  form->addRow(QStringLiteral("Banka Adı"), bankaad_);
  form->addRow(QStringLiteral("Şubesi"), sube_);
  form->addRow(QStringLiteral("Hesap No"), hesapno_);
  form->addRow(QStringLiteral("Telefon No"), telno_);
  form->addRow(QStringLiteral("Fax No"), fax_);
  form->addRow(QStringLiteral("Müdür Adı"), mudurad_);
  auto* ledgerRow = new QHBoxLayout;
  ledgerRow->addWidget(borchesap_);
  ledgerRow->addWidget(alacakhesap_);
  form->addRow(QStringLiteral("Muh.Borç Hesabı"), ledgerRow);
  form->addRow(QStringLiteral("Notlar"), not_);

  auto* details = new QGroupBox(QStringLiteral("Hareket Detayları"), page);
  auto* detailForm = new QFormLayout(details);
  // The sums come from a query and are bound to no column, so typing is blocked and Tab passes
  // them by.
  for (QLineEdit* e : {debitTotal_, creditTotal_, remaining_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
  }
  detailForm->addRow(QStringLiteral("Borç Toplam"), debitTotal_);
  detailForm->addRow(QStringLiteral("Alacak Toplam"), creditTotal_);
  detailForm->addRow(QStringLiteral("Kalan"), remaining_);

  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->addLayout(form, 2);
  pageLayout->addWidget(details, 1, Qt::AlignTop);
  pages->addTab(page, QStringLiteral("Banka Bilgileri"));

  grid_->addColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra"));
  grid_->addColumn(QStringLiteral("BANKANO"), QStringLiteral("Banka No"));
  grid_->addColumn(QStringLiteral("BANKAAD"), QStringLiteral("Banka Adı"));
  grid_->addColumn(QStringLiteral("SUBE"), QStringLiteral("Şube"));
  grid_->addColumn(QStringLiteral("HESAPNO"), QStringLiteral("Hesap No"));
  grid_->addColumn(QStringLiteral("TELNO"), QStringLiteral("Tel No"));
  grid_->addColumn(QStringLiteral("FAX"), QStringLiteral("Fax"));
  grid_->addColumn(QStringLiteral("MUDURAD"), QStringLiteral("Müdür Adı"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  bankno_->bind(table(), QStringLiteral("BANKANO"));
  bankaad_->bind(table(), QStringLiteral("BANKAAD"));
  sube_->bind(table(), QStringLiteral("SUBE"));
  hesapno_->bind(table(), QStringLiteral("HESAPNO"));
  telno_->bind(table(), QStringLiteral("TELNO"));
  fax_->bind(table(), QStringLiteral("FAX"));
  mudurad_->bind(table(), QStringLiteral("MUDURAD"));
  borchesap_->bind(table(), QStringLiteral("BORCHESAP"));
  alacakhesap_->bind(table(), QStringLiteral("ALACAKHESAP"));
  not_->bind(table(), QStringLiteral("NOT"));

  // The sums follow the current account; a post may have given it another
  // number.
  connect(&table(), &db::Dataset::currentChanged, this, [this] { showBalance(); });
  connect(&table(), &db::Dataset::rowsReset, this, [this] { showBalance(); });
  connect(&table(), &db::Dataset::stateChanged, this, [this](db::Dataset::State s) {
    // Waiting for Browse means the sums are read after a post, with the number as stored, and not
    // on entering Insert or Edit.
    if (s == db::Dataset::State::Browse) showBalance();
  });
}

// The entry's account group is bound to this screen's table: it goes first.
Tfrmbanka::~Tfrmbanka() { delete entry_; }

// Starts from an empty balance, so a closed table, no current row, an empty number or a failed
// query ends in cleared fields and not in the figures of the account shown before.
void Tfrmbanka::showBalance() {
  const db::Dataset& t = table();
  const QString bankNo = t.isOpen() && t.currentRow() >= 0 ? t.text(QStringLiteral("BANKANO")) : QString();
  movements::AccountBalance balance;
  if (!bankNo.isEmpty()) {
    try {
      balance = movements::balanceOf(*dm, bankNo);
    } catch (const db::DbError& e) {
      ui::error(e.message(), this);
    }
  }
  debitTotal_->setText(sumText(balance.debit));
  creditTotal_->setText(sumText(balance.credit));
  remaining_->setText(sumText(balance.remaining));
}

// An empty text means no objection. Insert is tested first because the check goes by number: a new
// row typed with number 12 would otherwise be refused for the movements of a stored account 12.
QString Tfrmbanka::deleteRefusal() {
  db::Dataset& t = table();
  // A row never stored has nothing that names it.
  if (t.state() == db::Dataset::State::Insert) return {};
  return movements::accountDeleteRefusal(*dm, t.text(QStringLiteral("BANKANO")));
}

Tfrmbankahareket& Tfrmbanka::movementEntry() {
  if (!entry_) entry_ = new Tfrmbankahareket(table(), this);
  return *entry_;
}

void Tfrmbanka::showMovements(const QString& direction) {
  db::Dataset& t = table();
  // Editors are committed before the state is read, so that text still in an editor counts in the
  // isModified test below; a failed commit ends the call.
  if (!t.isOpen() || !ui::commitEditors(t)) return;
  // A new account that still holds only its defaults is no account yet; a
  // changed one is saved first, check included, and nothing opens when the
  // save fails.
  const bool untouchedNew = t.state() == db::Dataset::State::Insert && !t.isModified();
  // Browse goes straight on, an untouched new row skips the save and ends at the warning, and a
  // changed new or edited row must be saved first.
  if (!untouchedNew && t.state() != db::Dataset::State::Browse && !saveRecord()) return;
  // Read after the save, since posting may change the row. The number is trimmed for the test
  // alone: blanks are refused, but " 12" is handed over as stored.
  const QString bankNo = untouchedNew || t.currentRow() < 0 ? QString() : t.text(QStringLiteral("BANKANO"));
  if (bankNo.trimmed().isEmpty()) {
    ui::warning(QStringLiteral("Lütfen önce hesabın Banka No bilgisini giriniz."), this);
    return;
  }
  dm->MovementDirection = direction;
  dm->SelectedBankNo = bankNo;
  ui::runModal(movementEntry());
  // Movements are posted through the entry's own dataset, which raises no signal on the account
  // table, so the sums are read again here.
  showBalance();
}

void Tfrmbanka::ParaYatirmaClick() { showMovements(movements::incoming()); }
void Tfrmbanka::ParaCekmeClick() { showMovements(movements::outgoing()); }
