/*
 * Shows a modal list of flats, queries it again whenever the user edits one of three search boxes,
 * and returns the key of the chosen row as an int. PickFlat runs the dialog and then reads
 * chosenFlat(), so choose() has to copy the key into chosen_ before done() closes the dataset.
 * Typing goes through search(), which may clear another box, then rebuilds the query and reopens
 * the dataset. The grid shows that same dataset, and its current row is what choose() reads.
 */
#include "core/untkartarama.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/flat_picker_query.h"
#include "platform/db/error.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"


int PickFlat(int /*startFlat: accepted, the list always starts on its first row*/) {
  // The dialog is a local object, so its key must be read before this function returns. Closed
  // without choose(), it still holds the initial 0, which means no choice.
  Tfrmkartarama dialog(QApplication::activeWindow());
  ui::runModal(dialog);
  return qMax(0, dialog.chosenFlat());
}

Tfrmkartarama::Tfrmkartarama(QWidget* parent)
    : QDialog(parent),
      flats_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(flats_, this)),
      name_(new QLineEdit(this)),
      door_(new QLineEdit(this)),
      block_(new QLineEdit(this)),
      find_(new QPushButton(QStringLiteral("BUL"), this)) {
  setWindowTitle(QStringLiteral("Kayıt Arama İşlemleri"));
  resize(640, 460);

  grid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("UNVANI"), QStringLiteral("Mülk Sahibi"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);

  // A paste cannot bring letters in either.
  door_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), door_));
  // The validator refuses a letter silently; the filter sees the key press first and adds the
  // beep.
  door_->installEventFilter(this);
  // Push buttons in a dialog are auto-default, so Enter in a search box would press "BUL". With
  // that off, Enter is left to EnterAsTab.
  find_->setAutoDefault(false);

  auto* boxes = new QGridLayout;
  boxes->addWidget(new QLabel(QStringLiteral("    Ad Soyad Arama"), this), 0, 0);
  boxes->addWidget(new QLabel(QStringLiteral("  Daire No Arama"), this), 0, 1);
  boxes->addWidget(new QLabel(QStringLiteral("   Blok Adı"), this), 0, 2);
  boxes->addWidget(name_, 1, 0);
  boxes->addWidget(door_, 1, 1);
  boxes->addWidget(block_, 1, 2);
  boxes->addWidget(find_, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(grid_, 1);
  setTabOrder(name_, door_);
  setTabOrder(door_, block_);
  setTabOrder(block_, find_);
  setTabOrder(find_, grid_);

  new ui::EnterAsTab(this);

  // Only what the user types re-runs the list; emptying the other box from
  // here does not.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { search(int(FlatPickerBox::Name), t); });
  connect(door_, &QLineEdit::textEdited, this,
          [this](const QString& t) { search(int(FlatPickerBox::DoorNumber), t); });
  connect(block_, &QLineEdit::textEdited, this, [this](const QString& t) { search(int(FlatPickerBox::Block), t); });
  connect(find_, &QPushButton::clicked, this, &Tfrmkartarama::choose);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // choose() reads the dataset's current row, not the grid's index, so the dataset is moved to
    // the clicked row first.
    if (index.isValid() && index.row() < flats_.rowCount()) flats_.moveTo(index.row());
    choose();
  });

  search(int(FlatPickerBox::None), {});
}

Tfrmkartarama::~Tfrmkartarama() = default;

void Tfrmkartarama::search(int which, const QString& text) {
  const auto box = FlatPickerBox(which);
  switch (box) {
    case FlatPickerBox::Name:
      door_->clear();
      break;
    case FlatPickerBox::DoorNumber:
      name_->clear();
      break;
    case FlatPickerBox::Block:
      if (text.isEmpty())
        door_->clear();
      else
        name_->clear();
      break;
    case FlatPickerBox::None:
      break;
  }
  try {
    // Only the edited box and its text reach the query; the boxes are never combined. The old
    // result is closed before the new query is applied.
    flats_.close();
    flatPickerQuery(box, text).applyTo(flats_);
    flats_.open();
    flats_.first();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmkartarama::choose() {
  chosen_ = 0;
  // A failed search can leave the dataset closed, and an empty result has no row to take. The
  // dialog is still accepted then, with 0, so a caller must test the number.
  if (flats_.isOpen() && flats_.currentRow() >= 0) chosen_ = int(flats_.value(QStringLiteral("SIRA")).toLongLong());
  if (chosen_ < 0) chosen_ = 0;
  accept();
}

void Tfrmkartarama::done(int result) {
  // Accepting, rejecting and the window's close button all end here.
  flats_.close();
  QDialog::done(result);
}

void Tfrmkartarama::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window; those
  // leave the focus where it was.
  if (!event->spontaneous()) door_->setFocus(Qt::OtherFocusReason);
}

bool Tfrmkartarama::eventFilter(QObject* watched, QEvent* event) {
  if (watched == door_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) return false;
    const QString text = key->text();
    // Keys that type nothing (arrows, Enter, Tab, Delete) keep their meaning.
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    const QChar c = text.at(0);
    // "5" and "." pass on to the box; "a" beeps, and returning true keeps it from the box. The
    // test is on ASCII digits, like the validator's pattern.
    if (text.size() == 1 && ((c >= u'0' && c <= u'9') || c == u'.')) return false;
    QApplication::beep();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
