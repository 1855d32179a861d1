/*
 * Collects dates, code bounds, a name and an order into one trialbalance::Filter, from which both
 * the grid's query and the printed report are built. Filtering and printing go through checkFields
 * first, so an unusable field stops them before any query is built; listing everything skips that
 * check. Running a query into the grid is left to the SearchScreen base, while the report goes to
 * previewPrintout. The code and name lists are suggestions read from TURTANIM, and the filter
 * takes whatever text the boxes hold.
 */
#include "accounting/untmizan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using searchform::typedList;
using trialbalance::Order;
using trialbalance::Run;

// The two order buttons take their captions by position from orderCaptions(), so that list must
// hold at least two entries, with the code order first and the name order second.
Tfrmmizancetveli::Tfrmmizancetveli(QWidget* parent)
    : SearchScreen(parent),
      dateFrom_(searchform::dateEdit(this)),
      dateTo_(searchform::dateEdit(this)),
      // The kinds' values, read on opening; a value typed by hand is searched as typed.
      codeFrom_(typedList(this, 80)),
      codeTo_(typedList(this, 80)),
      name_(typedList(this, 90)),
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

  auto* order = new QGroupBox(QStringLiteral("Sırala"), this);
  // Adding the buttons to a layout installed on the group box makes the box their parent. Radio
  // buttons that share a parent exclude each other, so checking one clears the other without a
  // QButtonGroup.
  auto* orderRows = new QVBoxLayout(order);
  orderRows->addWidget(byCode_);
  orderRows->addWidget(byName_);
  byCode_->setChecked(true);

  QGridLayout* fields = searchform::boxAboveList(this, {filter_, report_, all_, exit_}, grid_, order);
  searchform::addRows(fields,
                      {
                          {"İşlem Tarihi", searchform::range(dateFrom_, dateTo_, this)},
                          {"Hesap Kodu", searchform::range(codeFrom_, codeTo_, this)},
                          {"Hesap Adı", name_},
                      },
                      3);

  searchform::walkOrder(this, {dateFrom_, dateTo_, codeFrom_, codeTo_, name_, byCode_, byName_, filter_, report_,
                               all_, exit_});

  // The report button is not among the commands handed to wireCommands, so it needs its own
  // connection below.
  searchform::wireCommands(this, filter_, all_, exit_);
  connect(report_, &QPushButton::clicked, this, &Tfrmmizancetveli::MizanCetveliRaporClick);
}

Tfrmmizancetveli::~Tfrmmizancetveli() = default;

// Dates and code bounds are passed on as typed, which lets checkFields judge the raw text. The
// order is ByCode unless the name button is checked.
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

// Both lists are gathered before any box is filled. MIN(SIRA) gives a repeated value the place of
// its earliest row: a code on rows 3 and 9 appears once, at 3.
void Tfrmmizancetveli::fillLists() {
  QStringList codes, names;
  try {
    // Each code and name once, in the order the kinds were defined.
    searchform::eachFirstValue(
        QStringLiteral("SELECT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL GROUP BY TURAD ORDER BY MIN(SIRA)"),
        [&codes](const QString& code) { codes << code; });
    searchform::eachFirstValue(QStringLiteral("SELECT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL GROUP BY "
                                              "ACIKLAMA ORDER BY MIN(SIRA)"),
                               [&names](const QString& name) { names << name; });
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // This runs after a database error too, with whatever was read until then. If the code query
  // succeeds and the name query fails at once, the code boxes are still filled and the name box
  // gets an empty list.
  searchform::fillEntries(codeFrom_, codes);
  searchform::fillEntries(codeTo_, codes);
  searchform::fillEntries(name_, names);
}

// Checking the code button also clears a name order left from before; the dates are not reset
// here.
void Tfrmmizancetveli::FormShow() {
  fillLists();
  byCode_->setChecked(true);
  dateFrom_->setFocus();
}

// The problem names a field, and the table below turns that into the widget to focus. A new Field
// value reported by trialbalance::problem needs its widget added to the table.
bool Tfrmmizancetveli::checkFields() {
  const trialbalance::Problem p = trialbalance::problem(filter());
  using Field = trialbalance::Problem::Field;
  if (p.field == Field::None) return true;
  searchform::warnAt(p.message, p.field,
                     {{Field::DateFrom, dateFrom_},
                      {Field::DateTo, dateTo_},
                      {Field::CodeFrom, codeFrom_},
                      {Field::CodeTo, codeTo_}},
                     this);
  return false;
}

void Tfrmmizancetveli::FiltreleClick() {
  if (!checkFields()) return;  // the list stays as it was
  run(trialbalance::query(filter(), Run::Filtered));
}

// The sums are read when previewPrintout calls the lambda, not before. It holds f by reference, so
// it must be called before this method returns.
void Tfrmmizancetveli::MizanCetveliRaporClick() {
  if (!checkFields()) return;
  const trialbalance::Filter f = filter();
  previewPrintout(this, trialbalance::definition(),
                  [&f] { return trialbalance::data(*dm, trialbalance::sums(*dm, f, Run::Report)); });
}

// No checkFields here: Run::All uses none of the fields, so an impossible date left in a box does
// not block the full list.
void Tfrmmizancetveli::HepsiClick() { run(trialbalance::query(filter(), Run::All)); }
