/*
 * Shows flat balances in a read-only grid under a page of search fields and check boxes. A command
 * follows one path: filter() takes a snapshot of the widgets, the overviews helpers check it and
 * turn it into a query, run() loads the rows, and a list command then prints what was loaded. The
 * check boxes are the state that lasts between commands, because a list command writes its own box
 * back to the screen before it queries. The opening query reads the same fields, so FormShow fills
 * the block list and picks a sort entry first.
 */
#include "billing/Untdurum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using overviews::BalanceCommand;
using overviews::BalanceReport;
using searchform::fixedList;
using searchform::lineEdit;

namespace {

// The printout of a list command; none for the plain commands.
std::optional<BalanceReport> reportOf(BalanceCommand c) {
  // The cases are spelled out without a default, so a compiler that warns about unhandled
  // enumerators can point at a command nobody mapped. Such a command would still end at nullopt
  // and print nothing.
  switch (c) {
    case BalanceCommand::StatusList:
      return BalanceReport::Status;
    case BalanceCommand::EnglishStatusList:
      return BalanceReport::English;
    case BalanceCommand::DebtorsList:
      return BalanceReport::Debtors;
    case BalanceCommand::EnforcementList:
      return BalanceReport::Enforcement;
    case BalanceCommand::LawsuitList:
      return BalanceReport::Lawsuit;
    case BalanceCommand::WarningList:
      return BalanceReport::Warning;
    case BalanceCommand::Opening:
    case BalanceCommand::Filter:
    case BalanceCommand::All:
      break;
  }
  return std::nullopt;
}

}  // namespace

// reportsMenu_ takes reports_ as its parent, so it has to be initialised after it. C++ follows the
// order of declaration in the class, not the order written here, so the header must keep reports_
// above reportsMenu_.
Tfrmdurum::Tfrmdurum(QWidget* parent)
    : SearchScreen(parent),
      door_(lineEdit(10, this)),
      doorButton_(new QToolButton(this)),
      owner_(lineEdit(80, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      block_(new QComboBox(this)),
      group_(fixedList(overviews::ownerGroupEntries(), this)),
      status_(fixedList(overviews::statusEntries(), this)),
      currency_(fixedList(overviews::currencyEntries(), this)),
      relation_(fixedList(overviews::relationEntries(), this)),
      amount_(lineEdit(20, this)),
      debtors_(new QCheckBox(QStringLiteral("Borcu Olan Daireleri Listele"), this)),
      enforced_(new QCheckBox(QStringLiteral("İcraya Verilenleri Listele"), this)),
      sued_(new QCheckBox(QStringLiteral("Dava Edilenleri Listele"), this)),
      warned_(new QCheckBox(QStringLiteral("İhtar Edilenleri Listele"), this)),
      sort_(fixedList(overviews::balanceSortEntries(), this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      reports_(new QPushButton(QStringLiteral("Raporlar"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)),
      reportsMenu_(new QMenu(reports_)) {
  setWindowTitle(QStringLiteral("Borç Ödenen Durum Ekranı"));
  resize(1100, 650);

  grid_->addColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
  grid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("UNVANI"), QStringLiteral("Mülk Sahibi"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu"));
  grid_->addColumn(QStringLiteral("BORC"), QStringLiteral("Borç"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("FAIZ"), QStringLiteral("Faiz"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("TOPLAM"), QStringLiteral("Kalan"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("BIRIM"), QStringLiteral("Birimi"));
  // The names must match the fields given to addColumn above, since the footer sums are attached
  // by field name.
  for (const char* f : {"BORC", "ALACAK", "FAIZ", "TOPLAM"}) grid_->gridModel()->setFooterSum(QString::fromLatin1(f));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  const std::pair<const char*, BalanceCommand> lists[] = {
      {"Borç Ödenen Durum Listesi", BalanceCommand::StatusList},
      {"Borç Ödenen Durum Listesi (İngilizce)", BalanceCommand::EnglishStatusList},
      {"Borcu Olan Dairelerin Listesi", BalanceCommand::DebtorsList},
      {"İcraya Verilen Dairelerin Listesi", BalanceCommand::EnforcementList},
      {"Dava Edilen Dairelerin Listesi", BalanceCommand::LawsuitList},
      {"İhtar Edilen Dairelerin Listesi", BalanceCommand::WarningList},
  };
  // c = c copies the command into the lambda, because the action fires long after the loop has
  // ended and capturing a structured binding by its plain name is not allowed before C++20. The
  // captions hold letters outside Latin-1, such as İ, so they need fromUtf8.
  for (const auto& [caption, c] : lists)
    reportsMenu_->addAction(QString::fromUtf8(caption), this, [this, c = c] { command(c); });
  reports_->setMenu(reportsMenu_);

  QGridLayout* fields = overviews::searchPage(this, {filter_, all_, reports_, exit_}, grid_);
  searchform::addRows(fields,
                      {
                          {"Daire No", overviews::doorRow(door_, doorButton_, this)},
                          {"Mülk Sahibi", owner_},
                          {"Adı", firstName_},
                          {"Soyadı", lastName_},
                          {"Blok", block_},
                          {"Grubu", group_},
                          {"İşlem", status_},
                          {"Birimi", currency_},
                          {"Fiyat", searchform::comparedAmount(relation_, amount_, this)},
                          {"Sırala", sort_},
                      },
                      5);
  // The boxes stand one below the other in grid column 4, rows 0 to 3, in the order of the list.
  int boxRow = 0;
  for (QCheckBox* b : {debtors_, enforced_, sued_, warned_}) fields->addWidget(b, boxRow++, 4);

  // The walk follows this list, so a field added to the screen takes its place only when it is
  // entered here too.
  searchform::walkOrder(this, {door_, owner_, firstName_, lastName_, block_, group_, status_, currency_, relation_,
                               amount_, debtors_, enforced_, sued_, warned_, sort_, filter_, all_, exit_});

  // reports_ is not passed because its menu entries already call command() themselves.
  searchform::wireCommands(this, filter_, all_, exit_);
  connect(doorButton_, &QToolButton::clicked, this, &Tfrmdurum::DaireNoDropDown);
}

Tfrmdurum::~Tfrmdurum() = default;

// The result is a copy, so command() can have a box ticked in it without touching the widgets. The
// amount stays text here, which leaves it to balanceFilterProblem to judge what was typed.
overviews::BalanceFilter Tfrmdurum::filter() const {
  overviews::BalanceFilter f;
  f.door = door_->text();
  f.owner = owner_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.block = block_->currentText();
  f.group = group_->currentText();
  f.status = status_->currentText();
  f.currency = currency_->currentText();
  f.relation = relation_->currentText();
  f.amount = amount_->text();
  f.debtors = debtors_->isChecked();
  f.enforced = enforced_->isChecked();
  f.sued = sued_->isChecked();
  f.warned = warned_->isChecked();
  f.sortEntry = sort_->currentText();
  return f;
}

// A block list that cannot be read only brings its message; the opening query still runs and the
// screen stays usable.
void Tfrmdurum::FormShow() {
  try {
    searchform::fillList(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Entry 0 is chosen before filter() runs, because the sort order is taken from the current text
  // of the box.
  sort_->setCurrentIndex(0);
  run(overviews::balanceQuery(BalanceCommand::Opening, filter()));
  door_->setFocus();
}

// The order of steps matters: the check comes before any widget changes, the boxes are set before
// the query, and printing waits for a loaded list. DebtorsList passes all of them and prints
// BalanceReport::Debtors; Filter takes the same path and stops where reportOf() gives nothing.
void Tfrmdurum::command(BalanceCommand c) {
  const QString problem = overviews::balanceFilterProblem(c, filter());
  if (!problem.isEmpty()) {
    searchform::warnAt(problem, amount_, this);
    return;  // nothing changed: the list and the boxes stay as they were
  }
  const overviews::BalanceFilter f = overviews::withCommandBox(c, filter());
  // The boxes are set from the same copy the query is built from, so the screen shows the
  // conditions the list was made with.
  debtors_->setChecked(f.debtors);
  enforced_->setChecked(f.enforced);
  sued_->setChecked(f.sued);
  warned_->setChecked(f.warned);
  // When the list fails to load nothing is printed, yet a box ticked above stays ticked.
  if (!run(overviews::balanceQuery(c, f))) return;
  const std::optional<BalanceReport> kind = reportOf(c);
  if (!kind) return;
  // The printout is built from results_, the rows run() has just loaded, so paper and grid agree
  // without a second query.
  overviews::previewOverview(this, overviews::balanceDefinition(*kind), report::RowSet::fromDataset(results_));
}

void Tfrmdurum::DaireNoDropDown() { overviews::pickFlat(true, flatEdits(), block_, this); }

// Serves a key that is already known, where DaireNoDropDown starts from a pick. Both hand over
// pointers to the same edits and the block box, the fields the next filter() reads, and neither
// calls run() here.
void Tfrmdurum::flatChosen(const QVariant& key) { overviews::showFlat(key, flatEdits(), block_, this); }
