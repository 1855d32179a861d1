/*
 * Runs a filter page over the accrual ledger's lines. The constructor builds the fields, grid
 * columns and report menu; after that filter() copies the fields into a LineFilter,
 * overviews::lineQuery turns it into a query and run() loads the list. Printing reads the loaded
 * rows in results_, not the fields, so it follows the last query that ran. FormShow comes before
 * any filtering, since it fills three of the drop-down lists and loads the opening list.
 */
#include "billing/Unttahakkukekrani.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

using overviews::LineReport;
using searchform::fixedList;
using searchform::lineEdit;

// Members are initialised in the order the header declares them, not the order written here.
// reportsMenu_ takes reports_ as its parent, so reports_ must stay declared before it.
Tfrmtahakkukekrani::Tfrmtahakkukekrani(QWidget* parent)
    : SearchScreen(parent),
      dateFrom_(searchform::dateEdit(this)),
      dateTo_(searchform::dateEdit(this)),
      door_(lineEdit(10, this)),
      doorButton_(new QToolButton(this)),
      owner_(lineEdit(80, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      month_(fixedList(overviews::monthEntries(), this)),
      block_(new QComboBox(this)),
      means_(fixedList(overviews::meansEntries(), this)),
      group_(new QComboBox(this)),
      user_(lineEdit(40, this)),
      currency_(fixedList(overviews::currencyEntries(), this)),
      status_(fixedList(overviews::statusEntries(), this)),
      kind_(fixedList(overviews::lineKindEntries(), this)),
      paymentKind_(new QComboBox(this)),
      sort_(fixedList(overviews::lineSortEntries(), this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      reports_(new QPushButton(QStringLiteral("Raporlar"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)),
      reportsMenu_(new QMenu(reports_)) {
  setWindowTitle(QStringLiteral("Borç Ödenen Tahakkuk Ekranı"));
  resize(1150, 680);

  // The first argument is the field name, the second the caption, and the two can mislead: the
  // field GRUBU is shown as "Blok", while the caption "Grubu" belongs to OZEL_KODU3.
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
  // These are the three columns added with the Amount format; a further amount column gets a
  // footer sum only if its field is named here too.
  for (const char* f : {"BORC", "ODENEN", "FAIZ"}) grid_->gridModel()->setFooterSum(QString::fromLatin1(f));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  reportsMenu_->addAction(QStringLiteral("Tahakkuk Listesi"), this, [this] { printLines(LineReport::List); });
  reportsMenu_->addAction(QStringLiteral("Tahakkuk Listesi İngilizce"), this,
                          [this] { printLines(LineReport::English); });
  reportsMenu_->addAction(QStringLiteral("Kullanıcı Adına Göre Liste"), this,
                          [this] { printLines(LineReport::ByUser); });
  reports_->setMenu(reportsMenu_);

  QGridLayout* fields = overviews::searchPage(this, {filter_, all_, reports_, exit_}, grid_);
  searchform::addRows(fields,
                      {
                          {"İşlem Tarihi", searchform::range(dateFrom_, dateTo_, this)},
                          {"Daire No", overviews::doorRow(door_, doorButton_, this)},
                          {"Mülk Sahibi", owner_},
                          {"Adı", firstName_},
                          {"Soyadı", lastName_},
                          {"Ay", month_},
                          {"Blok", block_},
                          {"Ödeme Tipi", means_},
                          {"Grubu", group_},
                          {"Kullanıcı", user_},
                          {"Birimi", currency_},
                          {"İşlem", status_},
                          {"İşlem Türü", kind_},
                          {"Ödeme Türü", paymentKind_},
                          {"Sırala", sort_},
                      },
                      5);

  // Follows the rows above from top to bottom, then the buttons. doorButton_ and reports_ are left
  // out of the walk. A new filter field has to be entered here as well as in the rows.
  searchform::walkOrder(this, {dateFrom_, dateTo_, door_, owner_, firstName_, lastName_, month_, block_, means_, group_,
                               user_, currency_, status_, kind_, paymentKind_, sort_, filter_, all_, exit_});

  searchform::wireCommands(this, filter_, all_, exit_);
  // Only the drop-down button is connected by hand; reports_ needs no slot because its menu opens
  // on a click.
  connect(doorButton_, &QToolButton::clicked, this, &Tfrmtahakkukekrani::DaireNoDropDown);
}

Tfrmtahakkukekrani::~Tfrmtahakkukekrani() = default;

// Takes the texts exactly as shown, untrimmed and unchecked; dates stay text until
// lineFilterProblem has looked at them. Drop-downs give their visible entry, not an index, so
// rewording an entry changes what the query builder receives.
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

// The three lists share one try block: if the first query fails, the other two are not refilled.
// The error is shown and the ledger lines are still loaded. The sort box is set back before the
// opening query, which takes no filter, so texts left in the fields do not narrow it.
void Tfrmtahakkukekrani::FormShow() {
  try {
    searchform::fillList(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
    searchform::fillList(group_, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    // DISTINCT offers a description once even when several kinds share it; ORDER BY 1 sorts by
    // that single selected column.
    searchform::fillList(paymentKind_,
                         QStringLiteral("SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY 1"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  sort_->setCurrentIndex(0);
  run(overviews::lineOpeningQuery());
  dateFrom_->setFocus();
}

// Works on one copy of the fields, so the values checked are the very ones queried.
void Tfrmtahakkukekrani::FiltreleClick() {
  const overviews::LineFilter f = filter();
  const QString problem = overviews::lineFilterProblem(f);
  if (!problem.isEmpty()) {
    // The problem text does not say which field it is about, so the first date is parsed again
    // here. With "abc" in it the warning goes to dateFrom_, even if the second date is wrong too;
    // when it is empty or a valid date, the warning goes to dateTo_.
    const bool fromBad = !f.dateFrom.trimmed().isEmpty() && !rtl::parseDate(f.dateFrom);
    searchform::warnAt(problem, fromBad ? dateFrom_ : dateTo_, this);
    return;  // the list stays as it was
  }
  run(overviews::lineQuery(f, true));
}

// The filter is still handed over because it carries the sort entry. The date check is skipped, so
// a mistyped date does not block the full list.
void Tfrmtahakkukekrani::HepsiClick() { run(overviews::lineQuery(filter(), false)); }

// Builds the rows from the open result without a new query, so filters changed since the last
// search do not affect the printout. Only ByUser regroups the rows first; the other kinds keep the
// order of the list.
void Tfrmtahakkukekrani::printLines(LineReport kind) {
  if (!results_.isOpen()) return;  // a list that failed prints nothing
  const report::RowSet lines = report::RowSet::fromDataset(results_);
  overviews::previewOverview(this, overviews::lineDefinition(kind),
                             kind == LineReport::ByUser ? overviews::groupedByUser(lines) : lines);
}

// Hands over the same four edits that filter() reads, so a picked flat takes part in the next
// search.
void Tfrmtahakkukekrani::DaireNoDropDown() { overviews::pickFlat(false, flatEdits(), block_, this); }

void Tfrmtahakkukekrani::flatChosen(const QVariant& key) { overviews::showFlat(key, flatEdits(), block_, this); }
