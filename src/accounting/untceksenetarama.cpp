#include "accounting/untceksenetarama.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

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

// A list to choose from; nothing typed reaches the filter but its entries.
QComboBox* fixedList(const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  box->setCurrentIndex(0);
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

}  // namespace

Tfrmceksenetarama::Tfrmceksenetarama(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      dateFrom_(dateEdit(this)),
      dateTo_(dateEdit(this)),
      doorFrom_(lineEdit(10, this)),
      doorTo_(lineEdit(10, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      block_(new QComboBox(this)),
      group_(fixedList(QStringList{QString()} + ownerGroups(), this)),
      kind_(fixedList(chequeKinds(), this)),
      comparison_(fixedList(amountComparisons(), this)),
      amount_(lineEdit(20, this)),
      number_(lineEdit(30, this)),
      order_(fixedList(chequeSearchOrders(), this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      reports_(new QPushButton(QStringLiteral("Raporlar"), this)),
      sms_(new QPushButton(QStringLiteral("Sms Gönder"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)) {
  setWindowTitle(QStringLiteral("Çek Senet Arama Ekranı"));
  resize(1100, 650);

  grid_->addColumn(QStringLiteral("TARIHI"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addColumn(QStringLiteral("ISLEMAD"), QStringLiteral("İşlem Adı"));
  grid_->addColumn(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"));
  grid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("İş Yeri No"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Konumu"));
  grid_->addColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu"));
  grid_->addColumn(QStringLiteral("CEKSENETNO"), QStringLiteral("Çek-Senet No"));
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("BIRIMI"), QStringLiteral("Birimi"));

  // The block list is read on opening; a block typed by hand is searched as typed.
  block_->setEditable(true);
  block_->setInsertPolicy(QComboBox::NoInsert);
  block_->lineEdit()->setMaxLength(25);
  order_->setCurrentText(chequeSearchDefaultOrder());
  kind_->setCurrentText(QString());  // both kinds until one is chosen

  // Their screens are not part of the program yet.
  auto* reportMenu = new QMenu(reports_);
  for (const char* entry :
       {"Borç Ödenen Durum Listesi", "Borç Ödenen Durum Listesi (İngilizce)", "Tahakkuk Listesi",
        "Borcu Olan Dairelerin Listesi", "Tahakkuk Listesi İngilizce", "Kullanıcı Adına Göre Liste",
        "İcraya Verilen Dairelerin Listesi", "Dava Edilen Dairelerin Listesi", "İhtar Edilen Dairelerin Listesi"})
    reportMenu->addAction(QString::fromUtf8(entry))->setEnabled(false);
  reports_->setMenu(reportMenu);
  reports_->setEnabled(false);
  sms_->setEnabled(false);

  auto* filters = new QGroupBox(this);
  auto* fields = new QGridLayout(filters);
  auto* price = new QWidget(filters);
  auto* priceRow = new QHBoxLayout(price);
  priceRow->setContentsMargins(0, 0, 0, 0);
  comparison_->setMinimumWidth(64);  // the operator stays readable beside its arrow
  priceRow->addWidget(comparison_);
  priceRow->addWidget(amount_, 1);
  const std::pair<const char*, QWidget*> rows[] = {
      {"İşlem Tarihi", range(dateFrom_, dateTo_, filters)},
      {"İş Yeri No", range(doorFrom_, doorTo_, filters)},
      {"Adı", firstName_},
      {"Soyadı", lastName_},
      {"Konumu", block_},
      {"Grubu", group_},
      {"İşlem", kind_},
      {"Fiyat", price},
      {"Çek Senet No", number_},
      {"Sırala", order_},
  };
  int at = 0;
  for (const auto& [caption, editor] : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), filters), at % 5, (at / 5) * 2);
    fields->addWidget(editor, at % 5, (at / 5) * 2 + 1);
    ++at;
  }
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {filter_, all_, reports_, sms_, exit_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  QWidget* order[] = {dateFrom_, dateTo_,    doorFrom_, doorTo_,  firstName_, lastName_, block_, group_,
                      kind_,     comparison_, amount_,  number_,  order_,     filter_,   all_,   exit_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  new ui::EnterAsTab(this);

  connect(filter_, &QPushButton::clicked, this, &Tfrmceksenetarama::FiltreleClick);
  connect(all_, &QPushButton::clicked, this, &Tfrmceksenetarama::HepsiClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::close);
}

Tfrmceksenetarama::~Tfrmceksenetarama() = default;

void Tfrmceksenetarama::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

ChequeSearchFilter Tfrmceksenetarama::filter() const {
  ChequeSearchFilter f;
  f.dateFrom = dateFrom_->text();
  f.dateTo = dateTo_->text();
  f.doorFrom = doorFrom_->text();
  f.doorTo = doorTo_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.block = block_->currentText();
  f.group = group_->currentText();
  f.kind = kind_->currentText();
  f.comparison = static_cast<AmountComparison>(qMax(0, comparison_->currentIndex()));
  f.amount = amount_->text();
  f.number = number_->text();
  f.order = order_->currentText();
  return f;
}

void Tfrmceksenetarama::fillBlocks() {
  block_->clear();
  block_->addItem(QString());
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
    q.execute();
    while (q.next()) block_->addItem(q.value(0).toString());
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  block_->setCurrentIndex(0);
}

void Tfrmceksenetarama::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
  } catch (const db::DbError& e) {
    results_.close();
    ui::error(e.message(), this);
  }
}

void Tfrmceksenetarama::FormShow() {
  fillBlocks();
  order_->setCurrentText(chequeSearchDefaultOrder());
  run(chequeSearchQuery(filter(), false));
  dateFrom_->setFocus();
}

void Tfrmceksenetarama::FiltreleClick() {
  const ChequeSearchFilter f = filter();
  const ChequeFilterProblem problem = chequeFilterProblem(f);
  if (problem.field != ChequeFilterProblem::Field::None) {
    ui::warning(problem.message, this);
    using Field = ChequeFilterProblem::Field;
    const std::pair<Field, QWidget*> editors[] = {{Field::DateFrom, dateFrom_},
                                                  {Field::DateTo, dateTo_},
                                                  {Field::DoorFrom, doorFrom_},
                                                  {Field::DoorTo, doorTo_},
                                                  {Field::Amount, amount_}};
    for (const auto& [field, editor] : editors)
      if (field == problem.field) editor->setFocus();
    return;  // the list stays as it was
  }
  run(chequeSearchQuery(f, true));
}

void Tfrmceksenetarama::HepsiClick() { run(chequeSearchQuery(filter(), false)); }
