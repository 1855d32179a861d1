#include "accounting/untmizan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using trialbalance::Order;
using trialbalance::Run;

namespace {

QLineEdit* dateEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(10);
  e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  return e;
}

// A list of the kinds' values that also takes a typed one.
QComboBox* kindList(int maxLength, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(maxLength);
  return box;
}

QWidget* range(QWidget* from, QWidget* to, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(from);
  row->addWidget(new QLabel(QStringLiteral("-"), w));
  row->addWidget(to);
  return w;
}

void fill(QComboBox* box, const QStringList& items) {
  box->clear();
  box->addItem(QString());
  box->addItems(items);
  box->setCurrentIndex(0);
}

}  // namespace

Tfrmmizancetveli::Tfrmmizancetveli(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      dateFrom_(dateEdit(this)),
      dateTo_(dateEdit(this)),
      codeFrom_(kindList(80, this)),
      codeTo_(kindList(80, this)),
      name_(kindList(90, this)),
      byCode_(new QRadioButton(trialbalance::orderCaptions().at(0), this)),
      byName_(new QRadioButton(trialbalance::orderCaptions().at(1), this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      report_(new QPushButton(QStringLiteral("Mizan Cetveli Rapor"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)) {
  setWindowTitle(QStringLiteral("Mizan Cetveli"));
  resize(900, 600);

  grid_->addColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Hesap Kodu"), ui::ColumnFormat::Text);
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Hesap Adı"));
  grid_->addColumn(QStringLiteral("BORC"), QStringLiteral("Borç"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("FAIZ"), QStringLiteral("Faiz"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);

  auto* filters = new QGroupBox(this);
  auto* fields = new QGridLayout(filters);
  const std::pair<const char*, QWidget*> rows[] = {
      {"İşlem Tarihi", range(dateFrom_, dateTo_, filters)},
      {"Hesap Kodu", range(codeFrom_, codeTo_, filters)},
      {"Hesap Adı", name_},
  };
  int at = 0;
  for (const auto& [caption, editor] : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), filters), at, 0);
    fields->addWidget(editor, at, 1);
    ++at;
  }
  auto* order = new QGroupBox(QStringLiteral("Sırala"), this);
  auto* orderRows = new QVBoxLayout(order);
  orderRows->addWidget(byCode_);
  orderRows->addWidget(byName_);
  byCode_->setChecked(true);

  auto* top = new QHBoxLayout;
  top->addWidget(filters, 1);
  top->addWidget(order);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {filter_, report_, all_, exit_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  QWidget* chain[] = {dateFrom_, dateTo_, codeFrom_, codeTo_, name_, byCode_, byName_, filter_, report_, all_, exit_};
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  new ui::EnterAsTab(this);

  connect(filter_, &QPushButton::clicked, this, &Tfrmmizancetveli::FiltreleClick);
  connect(report_, &QPushButton::clicked, this, &Tfrmmizancetveli::MizanCetveliRaporClick);
  connect(all_, &QPushButton::clicked, this, &Tfrmmizancetveli::HepsiClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::close);
}

Tfrmmizancetveli::~Tfrmmizancetveli() = default;

void Tfrmmizancetveli::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

trialbalance::Filter Tfrmmizancetveli::filter() const {
  trialbalance::Filter f;
  f.dateFrom = dateFrom_->text();
  f.dateTo = dateTo_->text();
  f.codeFrom = codeFrom_->currentText();
  f.codeTo = codeTo_->currentText();
  f.name = name_->currentText();
  f.order = byName_->isChecked() ? Order::ByName : Order::ByCode;
  return f;
}

void Tfrmmizancetveli::fillLists() {
  QStringList codes, names;
  try {
    // Each code and name once, in the order the kinds were defined.
    db::Query c(dm->database, dm->Tr1,
                QStringLiteral("SELECT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL GROUP BY TURAD ORDER BY MIN(SIRA)"));
    c.execute();
    while (c.next()) codes << c.value(0).toString();
    c.close();
    db::Query n(dm->database, dm->Tr1,
                QStringLiteral("SELECT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL GROUP BY ACIKLAMA "
                               "ORDER BY MIN(SIRA)"));
    n.execute();
    while (n.next()) names << n.value(0).toString();
    n.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  fill(codeFrom_, codes);
  fill(codeTo_, codes);
  fill(name_, names);
}

void Tfrmmizancetveli::FormShow() {
  fillLists();
  byCode_->setChecked(true);
  dateFrom_->setFocus();
}

bool Tfrmmizancetveli::checkFields() {
  const trialbalance::Problem p = trialbalance::problem(filter());
  using Field = trialbalance::Problem::Field;
  if (p.field == Field::None) return true;
  ui::warning(p.message, this);
  const std::pair<Field, QWidget*> editors[] = {{Field::DateFrom, dateFrom_},
                                                {Field::DateTo, dateTo_},
                                                {Field::CodeFrom, codeFrom_},
                                                {Field::CodeTo, codeTo_}};
  for (const auto& [field, editor] : editors)
    if (field == p.field) editor->setFocus();
  return false;
}

void Tfrmmizancetveli::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
  } catch (const db::DbError& e) {
    results_.close();
    ui::error(e.message(), this);
  }
}

void Tfrmmizancetveli::FiltreleClick() {
  if (!checkFields()) return;  // the list stays as it was
  run(trialbalance::query(filter(), Run::Filtered));
}

void Tfrmmizancetveli::MizanCetveliRaporClick() {
  if (!checkFields()) return;
  const trialbalance::Filter f = filter();
  previewPrintout(this, trialbalance::definition(),
                  [&f] { return trialbalance::data(*dm, trialbalance::sums(*dm, f, Run::Report)); });
}

void Tfrmmizancetveli::HepsiClick() { run(trialbalance::query(filter(), Run::All)); }
