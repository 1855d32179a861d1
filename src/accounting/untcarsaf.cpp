/*
 * Gathers the filter fields into one spreadsheet::Filter and lets the spreadsheet functions turn
 * it, with the chosen command, into rows, a query and a printed layout. The first show reads the
 * block and kind lists; after that, work starts from the menu or from the door number's pick
 * action. A command checks the period before it reads the fields, then fetches, refreshes the grid
 * where that applies, and prints. The grid displays results_, so reopening that dataset changes
 * what it shows. The queries written here run on dm's database in the Tr1 transaction.
 */
#include "accounting/untcarsaf.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/book_screen_parts.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using spreadsheet::Command;

namespace {

// The limit also cuts text set by code: a picked door number longer than 11 characters would be
// shortened.
QLineEdit* textBox(int maxLength, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(maxLength);
  return e;
}

// The box must be editable before its limit is set, because lineEdit() is null on a fixed list.
// NoInsert keeps typed text out of the entries.
QComboBox* listBox(int maxLength, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(maxLength);
  return box;
}

// The blank first entry is current at the start, so an untouched box gives the filter an empty
// string.
QComboBox* choices(const QStringList& entries, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItem(QString());
  box->addItems(entries);
  return box;
}

// Each value once, in order.
void fill(QComboBox* box, const QString& sql, QWidget* parent) {
  // clear() also empties the edit line, so the typed text is held here and put back at the end.
  const QString keep = box->currentText();
  box->clear();
  box->addItem(QString());
  try {
    db::Query q(dm->database, dm->Tr1, sql);
    q.execute();
    while (q.next()) box->addItem(q.value(0).toString());
    q.close();
  } catch (const db::DbError& e) {
    // After a failed read the box keeps the blank entry and whatever rows had arrived, and can
    // still be typed into.
    ui::error(e.message(), parent);
  }
  box->setEditText(keep);
}

}  // namespace

// Member order matters: results_ is declared before grid_, which is built on a reference to it.
Tfrmcarsaf::Tfrmcarsaf(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      menu_(nullptr),
      dateFrom_(books::dateBox(this)),
      dateTo_(books::dateBox(this)),
      door_(textBox(11, this)),
      doorPick_(nullptr),
      title_(textBox(80, this)),
      firstName_(textBox(25, this)),
      lastName_(textBox(25, this)),
      block_(listBox(25, this)),
      group_(choices(spreadsheet::groupEntries(), this)),
      status_(choices(spreadsheet::statusEntries(), this)),
      kindName_(listBox(80, this)),
      sort_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Çarşaf Liste Hazırla"));
  resize(1000, 640);
  sort_->addItems(spreadsheet::sortEntries());

  const std::pair<const char*, const char*> columns[] = {
      {"CARIKODU", "Daire No"}, {"ADI", "Adı"},       {"SOYADI", "Soyadı"},         {"GRUBU", "Blok"},
      {"OZEL_KODU3", "Grubu"},  {"ODEMETURU", "Ödeme Türü"}, {"ODEMEAD", "Ödeme Adı"}};
  for (const auto& [name, caption] : columns)
    grid_->addColumn(QString::fromLatin1(name), QString::fromUtf8(caption), ui::ColumnFormat::Text);
  grid_->addColumn(QStringLiteral("BORC"), QStringLiteral("Borç"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("FAIZ"), QStringLiteral("Faiz"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);

  auto* menuBar = new QMenuBar(this);
  menu_ = menuBar->addMenu(QStringLiteral("Çarşaf Liste"));
  const QStringList captions = spreadsheet::commandCaptions();
  // The caption's position becomes the Command value, so captions and enum must keep the same
  // order: the third caption runs Command(2).
  for (int i = 0; i < captions.size(); ++i)
    connect(menu_->addAction(captions[i]), &QAction::triggered, this, [this, i] { run(Command(i)); });
  menu_->addSeparator();
  connect(menu_->addAction(QStringLiteral("Çıkış")), &QAction::triggered, this, &QDialog::reject);

  doorPick_ = door_->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  connect(doorPick_, &QAction::triggered, this, &Tfrmcarsaf::DaireNoPick);

  auto* fields = new QFormLayout;
  const std::pair<const char*, QWidget*> rows[] = {
      {"İşlem Tarihi", books::periodRow(dateFrom_, dateTo_, this)},
      {"Daire No", door_},
      {"Ünvanı", title_},
      {"Adı", firstName_},
      {"Soyadı", lastName_},
      {"Blok", block_},
      {"Grubu", group_},
      {"İşlem", status_},
      {"Ödeme Türü", kindName_},
      {"Sırala", sort_},
  };
  for (const auto& [caption, editor] : rows) fields->addRow(QString::fromUtf8(caption), editor);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(fields);
  layout->addWidget(grid_, 1);
  new ui::EnterAsTab(this);
}

Tfrmcarsaf::~Tfrmcarsaf() = default;

// Spontaneous events come from the window system, such as a restore after minimising. With shown_
// they keep FormShow to the first real show, so later shows don't reset the sort choice.
void Tfrmcarsaf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmcarsaf::FormShow() {
  fill(block_, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL GROUP BY GRUPAD ORDER BY GRUPAD"),
       this);
  // A name may sit on several rows and takes its place by the lowest SIRA: one with 5 and 2 comes
  // before one with 3.
  fill(kindName_,
       QStringLiteral("SELECT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL GROUP BY ACIKLAMA ORDER BY MIN(SIRA)"),
       this);
  sort_->setCurrentIndex(0);
}

// A date that doesn't parse leaves the Filter's own default in place. Only the dates and the door
// number are trimmed, and the sort goes over as a position, not as text.
spreadsheet::Filter Tfrmcarsaf::filter() const {
  spreadsheet::Filter f;
  if (const std::optional<QDate> d = rtl::parseDate(dateFrom_->text().trimmed())) f.from = *d;
  if (const std::optional<QDate> d = rtl::parseDate(dateTo_->text().trimmed())) f.to = *d;
  f.door = door_->text().trimmed();
  f.title = title_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.block = block_->currentText();
  f.group = group_->currentText();
  f.status = status_->currentText();
  f.kindName = kindName_->currentText();
  f.sort = sort_->currentIndex();
  return f;
}

void Tfrmcarsaf::run(Command command) {
  if (!books::checkedPeriod(dateFrom_, dateTo_, false, this)) return;
  // Read once, so the printed layout and the grid are built from the same values.
  const spreadsheet::Filter f = filter();
  try {
    // Comes before the grid is touched: if this read throws, the earlier list is still there.
    report::RowSet rows = spreadsheet::rows(*dm, f, command);
    // Per-month commands skip this, so the grid keeps the rows of the last per-kind command.
    if (!spreadsheet::perMonth(command)) {
      // The dataset is closed before it gets the new query and is then opened to run it.
      results_.close();
      spreadsheet::query(f, command).applyTo(results_);
      results_.open();
    }
    // The rows are moved into the report data and must not be used after this. A ReportError here
    // comes after the grid has its new rows.
    const report::Document document = report::render(spreadsheet::definition(command), spreadsheet::data(*dm, std::move(rows)));
    // With no pages there is nothing to preview, and no window opens.
    if (!document.pages.empty()) {
      report::PreviewDialog preview(document, this);
      ui::runModal(preview);
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  } catch (const report::ReportError& e) {
    ui::error(e.message(), this);
  }
}

// Works in two steps: the lookup gives back the SIRA of the chosen row, then a second query reads
// that row by its key and fills four fields, which all take part in the next filter.
void Tfrmcarsaf::DaireNoPick() {
  ui::Lookup lookup;
  lookup.title = QStringLiteral("Daire No");
  lookup.captions = {QStringLiteral("Daire No"), QStringLiteral("Ünvanı"), QStringLiteral("Adı"),
                     QStringLiteral("Soyadı"), QStringLiteral("Blok"), QStringLiteral("Grubu")};
  lookup.rows = [] {
    QList<ui::LookupRow> out;
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT SIRA, CARIKODU, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3 FROM KART "
                               "ORDER BY CARIKODU, SIRA"));
    q.execute();
    while (q.next()) {
      QStringList texts;
      // Column 0 is the key; columns 1 to 6 must match the six captions above in number and order.
      for (int c = 1; c < 7; ++c) texts << q.text(c);
      out << ui::LookupRow{q.value(0), texts};
    }
    q.close();
    return out;
  };
  const std::optional<QVariant> key = ui::pickFromLookup(lookup, QVariant(), QString(), door_);
  if (!key) return;
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT CARIKODU, UNVANI, ADI, SOYADI FROM KART WHERE SIRA = ?"));
    q.setParam(0, *key);
    q.execute();
    // If the row has gone since the list was read, the fields stay as they were.
    if (q.next()) {
      door_->setText(q.text(0));
      title_->setText(q.text(1));
      firstName_->setText(q.text(2));
      lastName_->setText(q.text(3));
    }
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}
