#include "billing/Unttahakkukekrani.h"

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

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using overviews::LineReport;

namespace {

QLineEdit* lineEdit(int maxLength, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(maxLength);
  return e;
}

QLineEdit* dateEdit(QWidget* parent) {
  QLineEdit* e = lineEdit(10, parent);
  e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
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
  row->addWidget(first, 1);
  row->addWidget(second);
  return w;
}

}  // namespace

Tfrmtahakkukekrani::Tfrmtahakkukekrani(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      dateFrom_(dateEdit(this)),
      dateTo_(dateEdit(this)),
      door_(lineEdit(10, this)),
      doorButton_(new QToolButton(this)),
      owner_(lineEdit(80, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      month_(choiceList(overviews::monthEntries(), this)),
      block_(new QComboBox(this)),
      means_(choiceList(overviews::meansEntries(), this)),
      group_(new QComboBox(this)),
      user_(lineEdit(40, this)),
      currency_(choiceList(overviews::currencyEntries(), this)),
      status_(choiceList(overviews::statusEntries(), this)),
      kind_(choiceList(overviews::lineKindEntries(), this)),
      paymentKind_(new QComboBox(this)),
      sort_(choiceList(overviews::lineSortEntries(), this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      reports_(new QPushButton(QStringLiteral("Raporlar"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)),
      reportsMenu_(new QMenu(reports_)) {
  setWindowTitle(QStringLiteral("Borç Ödenen Tahakkuk Ekranı"));
  resize(1150, 680);

  grid_->addColumn(QStringLiteral("AY"), QStringLiteral("Ay"));
  grid_->addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
  grid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("UNVANI"), QStringLiteral("Mülk Sahibi"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu"));
  grid_->addColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü"));
  grid_->addColumn(QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı"));
  grid_->addColumn(QStringLiteral("ISLEMADI"), QStringLiteral("Ödeme Tipi"));
  grid_->addColumn(QStringLiteral("BORC"), QStringLiteral("Borç"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("FAIZ"), QStringLiteral("Faiz"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"));
  for (const char* f : {"BORC", "ODENEN", "FAIZ"}) grid_->gridModel()->setFooterSum(QString::fromLatin1(f));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  doorButton_->setArrowType(Qt::DownArrow);
  doorButton_->setFocusPolicy(Qt::NoFocus);

  reportsMenu_->addAction(QStringLiteral("Tahakkuk Listesi"), this, [this] { printLines(LineReport::List); });
  reportsMenu_->addAction(QStringLiteral("Tahakkuk Listesi İngilizce"), this,
                          [this] { printLines(LineReport::English); });
  reportsMenu_->addAction(QStringLiteral("Kullanıcı Adına Göre Liste"), this,
                          [this] { printLines(LineReport::ByUser); });
  reports_->setMenu(reportsMenu_);

  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  auto* fields = new QGridLayout(page);
  auto* dates = new QWidget(page);
  auto* dateRow = new QHBoxLayout(dates);
  dateRow->setContentsMargins(0, 0, 0, 0);
  dateRow->addWidget(dateFrom_);
  dateRow->addWidget(new QLabel(QStringLiteral("-"), dates));
  dateRow->addWidget(dateTo_);
  const std::pair<const char*, QWidget*> rows[] = {
      {"İşlem Tarihi", dates},     {"Daire No", pair(door_, doorButton_, page)},
      {"Mülk Sahibi", owner_},     {"Adı", firstName_},
      {"Soyadı", lastName_},       {"Ay", month_},
      {"Blok", block_},            {"Ödeme Tipi", means_},
      {"Grubu", group_},           {"Kullanıcı", user_},
      {"Birimi", currency_},       {"İşlem", status_},
      {"İşlem Türü", kind_},       {"Ödeme Türü", paymentKind_},
      {"Sırala", sort_},
  };
  int at = 0;
  for (const auto& [caption, editor] : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), page), at % 5, (at / 5) * 2);
    fields->addWidget(editor, at % 5, (at / 5) * 2 + 1);
    ++at;
  }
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

  QWidget* order[] = {dateFrom_, dateTo_, door_,  owner_, firstName_,   lastName_, month_,  block_, means_,
                      group_,    user_,   currency_, status_, kind_, paymentKind_, sort_, filter_, all_, exit_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  new ui::EnterAsTab(this);

  connect(filter_, &QPushButton::clicked, this, &Tfrmtahakkukekrani::FiltreleClick);
  connect(all_, &QPushButton::clicked, this, &Tfrmtahakkukekrani::HepsiClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::close);
  connect(doorButton_, &QToolButton::clicked, this, &Tfrmtahakkukekrani::DaireNoDropDown);
}

Tfrmtahakkukekrani::~Tfrmtahakkukekrani() = default;

void Tfrmtahakkukekrani::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

overviews::LineFilter Tfrmtahakkukekrani::filter() const {
  overviews::LineFilter f;
  f.dateFrom = dateFrom_->text();
  f.dateTo = dateTo_->text();
  f.door = door_->text();
  f.owner = owner_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.month = month_->currentText();
  f.block = block_->currentText();
  f.means = means_->currentText();
  f.group = group_->currentText();
  f.user = user_->text();
  f.currency = currency_->currentText();
  f.status = status_->currentText();
  f.kind = kind_->currentText();
  f.paymentKind = paymentKind_->currentText();
  f.sortEntry = sort_->currentText();
  return f;
}

void Tfrmtahakkukekrani::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
  } catch (const db::DbError& e) {
    results_.close();
    ui::error(e.message(), this);
  }
}

void Tfrmtahakkukekrani::FormShow() {
  try {
    overviews::fillList(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
    overviews::fillList(group_, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    overviews::fillList(paymentKind_,
                        QStringLiteral("SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY 1"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  sort_->setCurrentIndex(0);
  run(overviews::lineOpeningQuery());
  dateFrom_->setFocus();
}

void Tfrmtahakkukekrani::FiltreleClick() {
  const overviews::LineFilter f = filter();
  const QString problem = overviews::lineFilterProblem(f);
  if (!problem.isEmpty()) {
    ui::warning(problem, this);
    const bool fromBad = !f.dateFrom.trimmed().isEmpty() && !rtl::parseDate(f.dateFrom);
    (fromBad ? dateFrom_ : dateTo_)->setFocus();
    return;  // the list stays as it was
  }
  run(overviews::lineQuery(f, true));
}

void Tfrmtahakkukekrani::HepsiClick() { run(overviews::lineQuery(filter(), false)); }

void Tfrmtahakkukekrani::printLines(LineReport kind) {
  if (!results_.isOpen()) return;  // a list that failed prints nothing
  const report::RowSet lines = report::RowSet::fromDataset(results_);
  previewPrintout(this, overviews::lineDefinition(kind), [&] {
    return overviews::overviewData(*dm, kind == LineReport::ByUser ? overviews::groupedByUser(lines) : lines);
  });
}

void Tfrmtahakkukekrani::DaireNoDropDown() {
  const std::optional<QVariant> key = ui::pickFromLookup(overviews::flatLookup(false), {}, {}, door_);
  if (key) flatChosen(*key);
}

void Tfrmtahakkukekrani::flatChosen(const QVariant& key) {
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
