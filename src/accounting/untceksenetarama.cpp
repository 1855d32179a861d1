/*
 * Collects the search fields as typed into a ChequeSearchFilter, from which chequeSearchQuery
 * builds the query that run() of the base screen gets. Opening the screen and the two list
 * commands all take this path; they differ in the flag that says whether the filters count, and
 * only the filtering command checks the fields first. The block list is read before the first
 * query, because filter() also reads the block box.
 */
#include "accounting/untceksenetarama.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using searchform::fixedList;
using searchform::lineEdit;

// Builds the fields, then the columns, the layout, the key order and the commands. grid_ comes
// from SearchScreen and only gets its columns here.
Tfrmceksenetarama::Tfrmceksenetarama(QWidget* parent)
    : SearchScreen(parent),
      dateFrom_(searchform::dateEdit(this)),
      dateTo_(searchform::dateEdit(this)),
      doorFrom_(lineEdit(10, this)),
      doorTo_(lineEdit(10, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      // The block list is read on opening; a block typed by hand is searched as typed.
      block_(searchform::typedList(this, 25)),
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

  order_->setCurrentText(chequeSearchDefaultOrder());
  kind_->setCurrentText(QString());  // both kinds until one is chosen

  // Their screens are not part of the program yet.
  auto* reportMenu = new QMenu(reports_);
  // The entries are added disabled, as is the button that holds them.
  for (const char* entry :
       {"Borç Ödenen Durum Listesi", "Borç Ödenen Durum Listesi (İngilizce)", "Tahakkuk Listesi",
        "Borcu Olan Dairelerin Listesi", "Tahakkuk Listesi İngilizce", "Kullanıcı Adına Göre Liste",
        "İcraya Verilen Dairelerin Listesi", "Dava Edilen Dairelerin Listesi", "İhtar Edilen Dairelerin Listesi"})
    reportMenu->addAction(QString::fromUtf8(entry))->setEnabled(false);
  reports_->setMenu(reportMenu);
  reports_->setEnabled(false);
  sms_->setEnabled(false);

  QGridLayout* fields = searchform::boxAboveList(this, {filter_, all_, reports_, sms_, exit_}, grid_);
  searchform::addRows(fields,
                      {
                          {"İşlem Tarihi", searchform::range(dateFrom_, dateTo_, this)},
                          {"İş Yeri No", searchform::range(doorFrom_, doorTo_, this)},
                          {"Adı", firstName_},
                          {"Soyadı", lastName_},
                          {"Konumu", block_},
                          {"Grubu", group_},
                          {"İşlem", kind_},
                          {"Fiyat", searchform::comparedAmount(comparison_, amount_, this)},
                          {"Çek Senet No", number_},
                          {"Sırala", order_},
                      },
                      5);

  // The report and SMS buttons are left out of the walk, since both are disabled.
  searchform::walkOrder(this, {dateFrom_, dateTo_, doorFrom_, doorTo_, firstName_, lastName_, block_, group_, kind_,
                               comparison_, amount_, number_, order_, filter_, all_, exit_});

  searchform::wireCommands(this, filter_, all_, exit_);
}

Tfrmceksenetarama::~Tfrmceksenetarama() = default;

// The dates, door numbers and amount go over as raw text; chequeFilterProblem judges them, so a
// half-typed value can be read here without harm.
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
  // The list position is the enum value, so amountComparisons() must follow the order of
  // AmountComparison. With nothing chosen the index is -1, which qMax turns into 0, the first
  // comparison.
  f.comparison = static_cast<AmountComparison>(qMax(0, comparison_->currentIndex()));
  f.amount = amount_->text();
  f.number = number_->text();
  f.order = order_->currentText();
  return f;
}

// A failed read gives a message but doesn't stop the opening: the first entry is still selected
// and FormShow goes on to its query.
void Tfrmceksenetarama::fillBlocks() {
  try {
    searchform::fillList(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  block_->setCurrentIndex(0);
}

// The order is set before filter() is called, because the query takes its sorting from there. The
// flag false lists all rows, whatever the fields hold.
void Tfrmceksenetarama::FormShow() {
  fillBlocks();
  order_->setCurrentText(chequeSearchDefaultOrder());
  run(chequeSearchQuery(filter(), false));
  dateFrom_->setFocus();
}

void Tfrmceksenetarama::FiltreleClick() {
  // One reading serves both the check and the query, so what was checked is what gets searched.
  const ChequeSearchFilter f = filter();
  const ChequeFilterProblem problem = chequeFilterProblem(f);
  if (problem.field != ChequeFilterProblem::Field::None) {
    using Field = ChequeFilterProblem::Field;
    // Ties each field the check may name to its editor. If the check gains a field, it needs an
    // entry here too.
    searchform::warnAt(problem.message, problem.field,
                       {{Field::DateFrom, dateFrom_},
                        {Field::DateTo, dateTo_},
                        {Field::DoorFrom, doorFrom_},
                        {Field::DoorTo, doorTo_},
                        {Field::Amount, amount_}},
                       this);
    return;  // the list stays as it was
  }
  // The flag true makes the filters count.
  run(chequeSearchQuery(f, true));
}

// Skips the check on purpose of the flag: with false the filters don't narrow the list, so an
// impossible date in a field doesn't stop it. The chosen order still applies.
void Tfrmceksenetarama::HepsiClick() { run(chequeSearchQuery(filter(), false)); }
