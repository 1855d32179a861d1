/*
 * Shows look-up rows under a line of filter edits and returns the key of the one picked. Keyboard
 * focus stays in the filters: an event filter passes the movement keys to the list and turns Enter
 * into a pick. Filtering hides items instead of removing them, and each item stores its index in
 * rows_, through which its key is found. The header's geometry drives the position of the filter
 * edits. pickFromLookup is the entry point that reads the rows, places the pop-up, runs it and
 * returns the result.
 */
#include "platform/ui/lookupdialog.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/db/error.h"
#include "platform/ui/services.h"

namespace ui {

namespace {

// Case folded the Turkish way: "I" to "ı", "İ" to "i".
QString folded(const QString& text) {
  // Turkish rules are needed because plain lower-casing turns "I" into a dotted "i"; here "ISI"
  // becomes "ısı" and is found by typing "ısı".
  static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
  return turkish.toLower(text);
}

}  // namespace

LookupDialog::LookupDialog(const Lookup& lookup, const QList<LookupRow>& rows, QWidget* parent)
    : QDialog(parent), rows_(rows), filterRow_(new QWidget(this)), list_(new QTreeWidget(this)) {
  setWindowTitle(lookup.title);
  // Without captions one blank column is used, so there is always a first filter for the code
  // below and for pickFromLookup.
  const QStringList captions = lookup.captions.isEmpty() ? QStringList{QString()} : lookup.captions;

  QWidget* filterRow = filterRow_;
  for (int c = 0; c < captions.size(); ++c) {
    auto* edit = new QLineEdit(filterRow);
    edit->setPlaceholderText(captions[c]);
    edit->setClearButtonEnabled(true);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &LookupDialog::applyFilters);
    filters_.push_back(edit);
  }
  // The edits are in no layout, since alignFilters places them by hand, so the row has to be given
  // its height here.
  filterRow->setFixedHeight(filters_.front()->sizeHint().height());
  filterRow->installEventFilter(this);  // its resizes realign the filters

  list_->setColumnCount(int(captions.size()));
  list_->setHeaderLabels(captions);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setFocusPolicy(Qt::NoFocus);  // the keys stay in the filter row
  for (int r = 0; r < rows_.size(); ++r) {
    auto* item = new QTreeWidgetItem(list_, rows_[r].texts);
    // The index into rows_ is kept on the item so that chosenKey and selectKey can get from the
    // item to its key.
    item->setData(0, Qt::UserRole, r);
  }
  for (int c = 0; c < list_->columnCount(); ++c) list_->resizeColumnToContents(c);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    list_->setCurrentItem(item);
    pick();
  });
  connect(list_->header(), &QHeaderView::sectionResized, this, &LookupDialog::alignFilters);
  connect(list_->header(), &QHeaderView::geometriesChanged, this, &LookupDialog::alignFilters);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  layout->addWidget(filterRow);
  layout->addWidget(list_, 1);

  // Wide enough for the texts, high enough for up to a dozen rows.
  int width = 2 * list_->frameWidth() + 24;
  for (int c = 0; c < list_->columnCount(); ++c) width += list_->columnWidth(c);
  // An empty list has no row to measure, so the font's height plus a margin stands in.
  const int rowHeight = rows_.isEmpty() ? list_->fontMetrics().height() + 4 : list_->sizeHintForRow(0);
  // Two rows still get room for 3, and forty get room for 12 and scroll.
  const int shownRows = std::clamp(int(rows_.size()), 3, 12);
  const int height = filterRow->height() + list_->header()->sizeHint().height() + shownRows * rowHeight +
                     2 * list_->frameWidth() + 8;
  resize(std::max(width, 320), height);
  // With a first row current, Enter picks at once without any typing.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  filters_.front()->setFocus();
}

// filters_ is destroyed before the base class deletes the child widgets, so a header signal or
// resize arriving in between would make alignFilters read a dead vector.
LookupDialog::~LookupDialog() {
  // The children outlive this part of the dialog: no more aligning for them.
  disconnect(list_->header(), nullptr, this, nullptr);
  filterRow_->removeEventFilter(this);
  for (QLineEdit* e : filters_) e->removeEventFilter(this);
}

QLineEdit* LookupDialog::filterEdit(int column) const {
  return column >= 0 && column < int(filters_.size()) ? filters_[size_t(column)] : nullptr;
}

int LookupDialog::shownCount() const {
  int n = 0;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) n += list_->topLevelItem(i)->isHidden() ? 0 : 1;
  return n;
}

// A row stays only if it passes every non-blank filter. Typing " ank " is trimmed to "ank" and
// keeps "ANKARA", folded to "ankara". When no row is left, the current item becomes null and
// chosenKey returns nullopt.
void LookupDialog::applyFilters() {
  std::vector<QString> wanted;
  for (QLineEdit* e : filters_) wanted.push_back(folded(e->text().trimmed()));
  QTreeWidgetItem* firstShown = nullptr;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    bool shown = true;
    for (size_t c = 0; shown && c < wanted.size(); ++c)
      shown = wanted[c].isEmpty() || folded(item->text(int(c))).contains(wanted[c]);
    item->setHidden(!shown);
    if (shown && !firstShown) firstShown = item;
  }
  // What is typed picks the first row it leaves.
  list_->setCurrentItem(firstShown);
}

// Puts each filter above its column, following the list's horizontal scrolling. With the viewport
// at x 1, columns of 100 and 80 and a row 300 wide, the filters start at 1 and 101; the last one
// takes the remaining 199 instead of 80. No filter gets narrower than 24.
void LookupDialog::alignFilters() {
  const QHeaderView* header = list_->header();
  const int left = list_->viewport()->x();  // the filter row and the list share their left edge
  for (size_t c = 0; c < filters_.size(); ++c) {
    const int x = left + header->sectionViewportPosition(int(c));
    const int w = c + 1 == filters_.size() ? filters_[c]->parentWidget()->width() - x : header->sectionSize(int(c));
    filters_[c]->setGeometry(x, 0, std::max(w, 24), filters_[c]->parentWidget()->height());
  }
}

std::optional<QVariant> LookupDialog::chosenKey() const {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item || item->isHidden()) return std::nullopt;
  return rows_[item->data(0, Qt::UserRole).toInt()].key;
}

// A null or unknown key leaves the current row as it was, and among equal keys the first shown row
// is taken.
void LookupDialog::selectKey(const QVariant& key) {
  if (key.isNull()) return;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    if (!item->isHidden() && rows_[item->data(0, Qt::UserRole).toInt()].key == key) {
      list_->setCurrentItem(item);
      list_->scrollToItem(item);
      return;
    }
  }
}

// With no row shown, the dialog simply stays open.
void LookupDialog::pick() {
  if (chosenKey()) accept();
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        pick();
        // Enter is swallowed even when nothing could be picked, so it never reaches the edit or
        // the dialog's own Enter handling.
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // Moving through the rows from the filter row.
        QCoreApplication::sendEvent(list_, event);
        return true;
      default:
        break;
    }
  }
  // Placing an edit can resize it and so lead back here. That ends by itself, because setting an
  // unchanged geometry sends no further resize event.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) alignFilters();
  return QDialog::eventFilter(watched, event);
}

std::optional<QVariant> pickFromLookup(const Lookup& lookup, const QVariant& current, const QString& typed,
                                       QWidget* anchor) {
  // The look-up's own picker bypasses everything below, including the handling of DbError.
  if (lookup.pick) return lookup.pick(current);
  QList<LookupRow> rows;
  try {
    if (lookup.rows) rows = lookup.rows();
  } catch (const db::DbError& e) {
    error(e.message(), anchor);
    return std::nullopt;
  }
  LookupDialog dialog(lookup, rows, anchor ? anchor->window() : nullptr);
  dialog.setWindowFlags(Qt::Popup);
  if (typed.isEmpty()) {
    dialog.selectKey(current);
  } else {
    // Setting the text fires textChanged, so the rows are already filtered and the first match is
    // current before the dialog opens.
    dialog.filterEdit(0)->setText(typed);
    dialog.filterEdit(0)->setCursorPosition(int(typed.size()));
  }
  if (anchor) {
    // Under the anchor, or above it where the screen ends below.
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
      const QRect room = screen->availableGeometry();
      // With the anchor's lower edge at 900, a height of 300 and the screen ending at 1079, the
      // list would reach 1200, so it goes above the anchor.
      if (at.y() + dialog.height() > room.bottom()) at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - dialog.height());
      // Pushes the list left when it would pass the right edge. The inner max keeps the upper
      // bound from falling below the lower one, which std::clamp requires, when the dialog is
      // wider than the screen.
      at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - dialog.width())));
    }
    dialog.move(at);
  }
  if (runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosenKey();
}

}  // namespace ui
