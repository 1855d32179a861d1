#include "billing/Untdurum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using overviews::BalanceCommand;
using overviews::BalanceReport;

namespace {

QLineEdit* lineEdit(int maxLength, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(maxLength);
  return e;
}

// A list to choose from; only its entries reach the filter.
QComboBox* choiceList(const QStringList& entries, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(entries);
  box->setCurrentIndex(0);
  return box;
}

QWidget* pair(QWidget* first, QWidget* second, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(first);
  row->addWidget(second, 1);
  return w;
}

// The printout of a list command; none for the plain commands.
std::optional<BalanceReport> reportOf(BalanceCommand c) {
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

Tfrmdurum::Tfrmdurum(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      door_(lineEdit(10, this)),
      doorButton_(new QToolButton(this)),
      owner_(lineEdit(80, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      block_(new QComboBox(this)),
      group_(choiceList(overviews::ownerGroupEntries(), this)),
      status_(choiceList(overviews::statusEntries(), this)),
      currency_(choiceList(overviews::currencyEntries(), this)),
      relation_(choiceList(overviews::relationEntries(), this)),
      amount_(lineEdit(20, this)),
      debtors_(new QCheckBox(QStringLiteral("Borcu Olan Daireleri Listele"), this)),
      enforced_(new QCheckBox(QStringLiteral("İcraya Verilenleri Listele"), this)),
      sued_(new QCheckBox(QStringLiteral("Dava Edilenleri Listele"), this)),
      warned_(new QCheckBox(QStringLiteral("İhtar Edilenleri Listele"), this)),
      sort_(choiceList(overviews::balanceSortEntries(), this)),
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
  for (const char* f : {"BORC", "ALACAK", "FAIZ", "TOPLAM"}) grid_->gridModel()->setFooterSum(QString::fromLatin1(f));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  doorButton_->setArrowType(Qt::DownArrow);
  doorButton_->setFocusPolicy(Qt::NoFocus);
  relation_->setMinimumWidth(64);  // the operator stays readable beside its arrow

  const std::pair<const char*, BalanceCommand> lists[] = {
      {"Borç Ödenen Durum Listesi", BalanceCommand::StatusList},
      {"Borç Ödenen Durum Listesi (İngilizce)", BalanceCommand::EnglishStatusList},
      {"Borcu Olan Dairelerin Listesi", BalanceCommand::DebtorsList},
      {"İcraya Verilen Dairelerin Listesi", BalanceCommand::EnforcementList},
      {"Dava Edilen Dairelerin Listesi", BalanceCommand::LawsuitList},
      {"İhtar Edilen Dairelerin Listesi", BalanceCommand::WarningList},
  };
  for (const auto& [caption, c] : lists)
    reportsMenu_->addAction(QString::fromUtf8(caption), this, [this, c = c] { command(c); });
  reports_->setMenu(reportsMenu_);

  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  auto* fields = new QGridLayout(page);
  auto* doorRow = new QWidget(page);
  auto* doorLayout = new QHBoxLayout(doorRow);
  doorLayout->setContentsMargins(0, 0, 0, 0);
  doorLayout->addWidget(door_, 1);
  doorLayout->addWidget(doorButton_);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Daire No", doorRow},  {"Mülk Sahibi", owner_}, {"Adı", firstName_},   {"Soyadı", lastName_},
      {"Blok", block_},       {"Grubu", group_},       {"İşlem", status_},    {"Birimi", currency_},
      {"Fiyat", pair(relation_, amount_, page)},       {"Sırala", sort_},
  };
  int at = 0;
  for (const auto& [caption, editor] : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), page), at % 5, (at / 5) * 2);
    fields->addWidget(editor, at % 5, (at / 5) * 2 + 1);
    ++at;
  }
  int boxRow = 0;
  for (QCheckBox* b : {debtors_, enforced_, sued_, warned_}) fields->addWidget(b, boxRow++, 4);
  pages->addTab(page, QStringLiteral("İşlem Arama Ekranı"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {filter_, all_, reports_, exit_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  QWidget* order[] = {door_,    owner_,   firstName_, lastName_, block_, group_, status_, currency_,
                      relation_, amount_, debtors_,   enforced_, sued_,  warned_, sort_,  filter_, all_, exit_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  new ui::EnterAsTab(this);

  connect(filter_, &QPushButton::clicked, this, &Tfrmdurum::FiltreleClick);
  connect(all_, &QPushButton::clicked, this, &Tfrmdurum::HepsiClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::close);
  connect(doorButton_, &QToolButton::clicked, this, &Tfrmdurum::DaireNoDropDown);
}

Tfrmdurum::~Tfrmdurum() = default;

void Tfrmdurum::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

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

bool Tfrmdurum::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
  } catch (const db::DbError& e) {
    results_.close();
    ui::error(e.message(), this);
    return false;
  }
  return true;
}

void Tfrmdurum::FormShow() {
  try {
    overviews::fillList(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  sort_->setCurrentIndex(0);
  run(overviews::balanceQuery(BalanceCommand::Opening, filter()));
  door_->setFocus();
}

void Tfrmdurum::command(BalanceCommand c) {
  const QString problem = overviews::balanceFilterProblem(c, filter());
  if (!problem.isEmpty()) {
    ui::warning(problem, this);
    amount_->setFocus();
    return;  // nothing changed: the list and the boxes stay as they were
  }
  const overviews::BalanceFilter f = overviews::withCommandBox(c, filter());
  debtors_->setChecked(f.debtors);
  enforced_->setChecked(f.enforced);
  sued_->setChecked(f.sued);
  warned_->setChecked(f.warned);
  if (!run(overviews::balanceQuery(c, f))) return;
  const std::optional<BalanceReport> kind = reportOf(c);
  if (!kind) return;
  const report::RowSet rows = report::RowSet::fromDataset(results_);
  previewPrintout(this, overviews::balanceDefinition(*kind), [&] { return overviews::overviewData(*dm, rows); });
}

void Tfrmdurum::DaireNoDropDown() {
  const std::optional<QVariant> key = ui::pickFromLookup(overviews::flatLookup(true), {}, {}, door_);
  if (key) flatChosen(*key);
}

void Tfrmdurum::flatChosen(const QVariant& key) {
  try {
    const overviews::PickedFlat flat = overviews::pickedFlat(key);
    door_->setText(flat.door);
    firstName_->setText(flat.firstName);
    owner_->setText(flat.owner);
    lastName_->setText(flat.lastName);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  block_->setFocus();
}
