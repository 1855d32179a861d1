/*
 * Edits the payment kinds in TURTANIM and links each to an account picked from a tree. The edit
 * fields and the grid share the one table of the base class, so a pick written to the table
 * reaches both. The tree is filled once before the first show and again after the account screen
 * has run. A double-click copies code, name and parent code into the current row and leaves the
 * saving to the base class.
 */
#include "billing/untturtanim.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/account_tree.h"
#include "accounting/unthesapkodtanim.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

// Returned by reference, so an assignment replaces the screen for all later calls in the program.
// The default is set up on the first call.
std::function<QDialog*(QWidget*)>& Tfrmturtanim::accountScreenFactory() {
  static std::function<QDialog*(QWidget*)> factory = [](QWidget* parent) -> QDialog* {
    return new Tfrmhesapkodtanim(parent);
  };
  return factory;
}

// Static because the result is needed as an argument for the base class, before this object's own
// members exist.
RegisterScreen::Choices Tfrmturtanim::memberChoices() {
  Choices c;
  c.table = QStringLiteral("TURTANIM");
  c.key = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  c.shortCaptions = true;
  return c;
}

Tfrmturtanim::Tfrmturtanim(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      sira_(new ui::DbEdit(body())),
      turad_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      tipi_(new ui::DbComboBox(body())),
      hesapKodu_(new ui::DbEdit(body())),
      hesapAdi_(new ui::DbEdit(body())),
      accountButton_(new QToolButton(body())),
      ekle_(new QPushButton(QStringLiteral("Ekle"), body())),
      tree_(new QTreeWidget(body())) {
  setWindowTitle(QStringLiteral("Ödeme Tür Tanımları"));
  grid_->addColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra No"));
  grid_->addColumn(QStringLiteral("TURAD"), QStringLiteral("Ödeme Türü"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı"));
  grid_->addColumn(QStringLiteral("TIPI"), QStringLiteral("Tipi"));
  grid_->addColumn(QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu"));
  grid_->addColumn(QStringLiteral("HESAPADI"), QStringLiteral("Hesap Adı"));

  // The key is for display: it can be neither typed nor reached with Tab.
  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  // The empty first entry allows a kind without a class.
  tipi_->setItems({QString(), QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Sayaç")});
  // The code is taken from the tree only.
  hesapKodu_->setReadOnly(true);
  accountButton_->setArrowType(Qt::DownArrow);
  accountButton_->setCheckable(true);
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QStringLiteral("Hesap Kodu"), QStringLiteral("Hesap Adı")});
  tree_->setVisible(false);
  // Read once, here: a factory set or removed later does not change the button of a screen already
  // built. The click handler therefore tests it again.
  ekle_->setEnabled(bool(accountScreenFactory()));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sıra No"), sira_);
  form->addRow(QStringLiteral("Ödeme Tür No"), turad_);
  form->addRow(QStringLiteral("Ödeme Tür Adı"), aciklama_);
  form->addRow(QStringLiteral("Ödeme Tipi"), tipi_);
  auto* accountRow = new QHBoxLayout;
  accountRow->addWidget(hesapKodu_, 1);
  accountRow->addWidget(accountButton_);
  accountRow->addWidget(ekle_);
  form->addRow(QStringLiteral("Hesap Kodu"), accountRow);
  form->addRow(QString(), tree_);
  form->addRow(QStringLiteral("Hesap Adı"), hesapAdi_);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);

  sira_->bind(table(), QStringLiteral("SIRA"));
  turad_->bind(table(), QStringLiteral("TURAD"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
  tipi_->bind(table(), QStringLiteral("TIPI"));
  hesapKodu_->bind(table(), QStringLiteral("HESAPKODU"));
  hesapAdi_->bind(table(), QStringLiteral("HESAPADI"));

  // The button's checked state alone decides whether the tree shows, so code that wants to hide
  // the tree unchecks the button.
  connect(accountButton_, &QToolButton::toggled, tree_, &QWidget::setVisible);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { accountPicked(item); });
  connect(ekle_, &QPushButton::clicked, this, &Tfrmturtanim::addAccountClick);
}

// Read on the first show by the program and not when the window system restores the window. The
// flag is set before the read, so a failed one is not repeated at the next show.
void Tfrmturtanim::showEvent(QShowEvent* event) {
  // The chart is opened before the family's own opening moves the table.
  if (!accountsRead_ && !event->spontaneous()) {
    accountsRead_ = true;
    openAccounts();
  }
  RegisterScreen::showEvent(event);
}

// The tree is cleared first, so when reading the chart fails it stays empty and offers no outdated
// accounts.
void Tfrmturtanim::openAccounts() {
  tree_->clear();
  try {
    accounts::fillTree(*tree_, accounts::readChart(dm->database, dm->Tr1));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Does nothing without a current row to take the account.
void Tfrmturtanim::accountPicked(QTreeWidgetItem* item) {
  if (!item || !table().isOpen() || table().currentRow() < 0) return;
  try {
    // Edit mode is entered from Browse alone; a row already being edited or inserted keeps its
    // state and the values typed so far.
    if (table().state() == db::Dataset::State::Browse) table().edit();
    table().setValue(QStringLiteral("HESAPKODU"), item->text(0));
    table().setValue(QStringLiteral("HESAPADI"), item->text(1));
    // A top-level account has an empty parent code, which is stored as null: parent "100" is
    // written as "100", an empty one as NULL. USTHESAPKODU has no field on this screen, so the
    // pick is what sets it here.
    const QString parentCode = item->data(0, accounts::kParentCodeRole).toString();
    table().setValue(QStringLiteral("USTHESAPKODU"), parentCode.isEmpty() ? QVariant() : QVariant(parentCode));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // Unchecking hides the tree through the toggled signal. After an error this is not reached, and
  // the tree stays open for another try.
  accountButton_->setChecked(false);
  hesapAdi_->setFocus();
}

void Tfrmturtanim::addAccountClick() {
  // Calling an empty std::function would throw, so it is tested first; a factory may also return
  // null.
  if (!accountScreenFactory()) return;
  QDialog* screen = accountScreenFactory()(this);
  if (!screen) return;
  ui::runModal(*screen);
  // Deleted by hand, since as a child it would otherwise live as long as this screen and pile up
  // with each click.
  delete screen;
  try {
    // A retaining commit makes the work done on Tr1 permanent but keeps the transaction context,
    // so this screen's open table can go on. It takes in whatever else is pending on Tr1.
    dm->Tr1.commitRetaining();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // The chart is read again even after a failed commit.
  openAccounts();
}
