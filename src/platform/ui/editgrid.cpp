/*
 * Edits a dataset grid in place, writing into the dataset's current row rather than through the
 * model. specs_ runs parallel to the model's columns and tells which editor or callback a cell
 * gets. An edit reaches createCellEditor through the delegate, which binds a widget to the field
 * and records it in editor_, link_ and editorColumn_ together with the value and state Escape
 * returns to. Keys and focus changes in that widget come back through the delegate to editorEvent,
 * which moves on, reverts or closes. Moves by key or mouse ask cellAccepts first, so refused text
 * is not left behind.
 */
#include "platform/ui/editgrid.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <iterator>

#include "platform/db/error.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace ui {

namespace {

// A form editor working in a cell: its message names the column.
template <typename E>
class CaptionedEditor : public E {
 public:
  CaptionedEditor(const QString& caption, QWidget* parent) : E(parent), caption_(caption) {}
  // An empty message must stay empty, since callers such as cellAccepts read emptiness as "nothing
  // wrong". With the caption "Price" a refusal reads "Price: ...".
  QString pendingError() const override {
    const QString message = E::pendingError();
    return message.isEmpty() ? message : QStringLiteral("%1: %2").arg(caption_, message);
  }

 private:
  QString caption_;
};

// The cell of a look-up column: shows the key, takes no typing of its own;
// typed text and the drop-down ask the grid for the look-up.
class LookupEdit : public QLineEdit, public DataEditor {
 public:
  LookupEdit(std::function<void(const QString&)> open, QWidget* parent)
      : QLineEdit(parent), DataEditor(this), open_(std::move(open)) {
    // Read-only keeps QLineEdit from inserting characters, so the text changes only through
    // showValue; keyPressEvent still sees the keys and turns them into a look-up.
    setReadOnly(true);
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, [this] { open_({}); });
  }

 protected:
  void showValue(const QVariant& v) override { setText(v.isNull() ? QString() : v.toString()); }
  void keyPressEvent(QKeyEvent* event) override {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
      open_({});
      return;
    }
    // Clearing needs no look-up: the field is set to null directly.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && mods == Qt::NoModifier) {
      store(QVariant());
      return;
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations are left to QLineEdit, so Ctrl+C still copies the key instead of
    // opening the look-up with a "c".
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      open_(typed);
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { open_({}); }

 private:
  std::function<void(const QString&)> open_;
};

}  // namespace

// Makes the grid's editors; they write into the row themselves, so the
// model is never written through the delegate.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(EditGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return grid_->createCellEditor(parent, index);
  }
  // Nothing to load or save here: bind() in createCellEditor connects the editor to the field, and
  // the editor stores what is typed by itself.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  // The base filter is not called, so Qt's own handling of Enter, Tab, Escape and focus loss in
  // delegates does not apply; editorEvent alone decides.
  bool eventFilter(QObject* watched, QEvent* event) override { return grid_->editorEvent(watched, event); }

 private:
  EditGrid* grid_;
};

EditGrid::EditGrid(db::Dataset& dataset, QWidget* parent) : DbGrid(dataset, parent), data_(dataset) {
  // A view does not own its delegate; the grid passed as parent deletes it.
  setItemDelegate(new CellDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Marks the grid so that EnterAsTab leaves Enter alone here. The mark is looked up along the
  // parents, so it covers the cell editors inside the grid as well.
  keepEnter(this);
  // A reset of the rows releases the open editor without closing it.
  connect(gridModel(), &QAbstractItemModel::modelAboutToBeReset, this, &EditGrid::forgetEditor);
  // A dataset may go before the grid (a screen's member before its child
  // widgets): an editor left open would have the grid read its rows.
  connect(&dataset, &QObject::destroyed, this, &EditGrid::closeCell);
}

// Appends a column to the model and its spec at the same index. Columns added through
// DbGrid::addColumn leave no spec, so the gap is filled first with default ones, whose editor is
// None. After two such columns, a text column gets index 2: specs_ grows to 2 entries and the new
// spec lands at specs_[2].
int EditGrid::add(Spec spec, ColumnFormat format) {
  const int column = gridModel()->columnCount();
  gridModel()->addColumn(spec.field, spec.caption, format);
  gridModel()->setEditable(column, spec.editor != CellEditor::None);
  if (int(specs_.size()) < column) specs_.resize(size_t(column));
  specs_.push_back(std::move(spec));
  return column;
}

int EditGrid::addTextColumn(const QString& field, const QString& caption) {
  return add({CellEditor::Text, field, caption, {}, {}, {}}, ColumnFormat::Auto);
}

int EditGrid::addAmountColumn(const QString& field, const QString& caption) {
  return add({CellEditor::Amount, field, caption, {}, {}, {}}, ColumnFormat::Amount);
}

int EditGrid::addDateColumn(const QString& field, const QString& caption) {
  return add({CellEditor::Date, field, caption, {}, {}, {}}, ColumnFormat::Date);
}

int EditGrid::addListColumn(const QString& field, const QString& caption, const QStringList& items) {
  return add({CellEditor::List, field, caption, items, {}, {}}, ColumnFormat::Text);
}

int EditGrid::addLookupColumn(const QString& field, const QString& caption, const Lookup& lookup,
                              const QString& thenField) {
  return add({CellEditor::Lookup, field, caption, {}, lookup, thenField}, ColumnFormat::Auto);
}

// Keeps specs_ in step with the model just as add() does, but leaves the field empty because the
// text comes from the callback.
int EditGrid::addComputedColumn(const QString& caption, std::function<QString(int row)> text) {
  const int column = gridModel()->columnCount();
  gridModel()->addComputedColumn(caption, std::move(text));
  if (int(specs_.size()) < column) specs_.resize(size_t(column));
  specs_.push_back({CellEditor::None, {}, caption, {}, {}, {}});
  return column;
}

int EditGrid::addCheckColumn(const QString& field, const QString& caption, const QString& checkedValue,
                             std::function<void(int row, bool checked)> toggled) {
  // With the editor None the model column is not editable; the cell reacts only through toggled,
  // which actOnCell calls.
  Spec spec{CellEditor::None, field, caption, {}, {}, {}};
  spec.toggled = std::move(toggled);
  const int column = add(std::move(spec), ColumnFormat::Text);
  gridModel()->setCheckColumn(column, checkedValue);
  return column;
}

int EditGrid::addButtonColumn(const QString& caption, const QString& text, std::function<void(int row)> pressed) {
  const int column = addComputedColumn(caption, [text](int) { return text; });
  // addComputedColumn has just pushed the spec for this index, so the access is in range.
  specs_[size_t(column)].pressed = std::move(pressed);
  return column;
}

// True means the click or key is used up, which includes the cases where the open editor refuses
// its text or the row cannot be reached; callers then skip the default handling. Only a button
// moves the dataset to its row first; a check box gets the row number and the opposite of its
// present tick.
bool EditGrid::actOnCell(const QModelIndex& index) {
  // Columns added through DbGrid after the last spec have no entry in specs_, hence the size
  // check.
  if (!index.isValid() || index.column() >= int(specs_.size()) || index.row() == gridModel()->footerRow()) return false;
  const Spec& spec = specs_[size_t(index.column())];
  if (!spec.toggled && !spec.pressed) return false;
  if (editor_ && !cellAccepts()) return true;
  // The editor is closed before the callback runs, so the callback does not change the row beneath
  // an open cell.
  closeCell();
  try {
    if (spec.toggled) {
      spec.toggled(index.row(), !gridModel()->isChecked(index.row(), index.column()));
    } else if (data_.currentRow() == index.row() || data_.moveTo(index.row())) {
      spec.pressed(index.row());
    }
  } catch (const db::DbError& e) {
    error(e.message(), this);
  }
  // Repaints even after an error, as the callback may have changed what the cells show before it
  // threw.
  viewport()->update();
  return true;
}

// Out-of-range columns, -1 included, count as None. The loops over the model's column count rely
// on this, since specs_ may be shorter.
CellEditor EditGrid::editorOf(int column) const {
  return column >= 0 && column < int(specs_.size()) ? specs_[size_t(column)].editor : CellEditor::None;
}

int EditGrid::editableColumnOf(const QString& field) const {
  for (size_t c = 0; c < specs_.size(); ++c)
    if (specs_[c].editor != CellEditor::None && specs_[c].field.compare(field, Qt::CaseInsensitive) == 0)
      return int(c);
  return -1;
}

// Scans inward from one edge: with 5 columns, step 1 starts at 0 and step -1 at 4. Returns -1 when
// no visible column has an editor.
int EditGrid::edgeEditable(int step) const {
  const int n = gridModel()->columnCount();
  for (int c = step > 0 ? 0 : n - 1; c >= 0 && c < n; c += step)
    if (editorOf(c) != CellEditor::None && !isColumnHidden(c)) return c;
  return -1;
}

QWidget* EditGrid::createCellEditor(QWidget* parent, const QModelIndex& index) {
  // Editors write into the dataset's current row, so only its cells edit.
  if (!index.isValid() || !data_.isOpen() || index.row() != data_.currentRow()) return nullptr;
  const int column = index.column();
  const Spec& spec = specs_[size_t(column)];
  const int f = data_.fieldIndex(spec.field);
  // A column whose field the dataset does not have opens no editor.
  if (f < 0) return nullptr;
  const db::FieldType type = data_.fieldInfo(f).type;
  const bool number = type == db::FieldType::Double || type == db::FieldType::Integer ||
                      type == db::FieldType::BigInt;
  QWidget* widget = nullptr;
  // The same object as widget, seen through its DataEditor base; QWidget and DataEditor are
  // unrelated types, so both pointers are kept.
  DataEditor* link = nullptr;
  switch (spec.editor) {
    case CellEditor::Text: {
      auto* e = new CaptionedEditor<DbEdit>(spec.caption, parent);
      if (number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      widget = e;
      link = e;
      break;
    }
    case CellEditor::Amount: {
      auto* e = new CaptionedEditor<DbAmountEdit>(spec.caption, parent);
      widget = e;
      link = e;
      break;
    }
    case CellEditor::Date: {
      auto* e = new CaptionedEditor<DbDateEdit>(spec.caption, parent);
      widget = e;
      link = e;
      break;
    }
    case CellEditor::List: {
      auto* e = new DbComboBox(parent);
      e->setItems(spec.items);
      widget = e;
      link = e;
      break;
    }
    case CellEditor::Lookup: {
      auto* e = new LookupEdit([this](const QString& typed) { pickInCell(typed); }, parent);
      widget = e;
      link = e;
      break;
    }
    case CellEditor::None:
      return nullptr;
  }
  link->bind(data_, spec.field);
  // The keys of the parts of a compound editor (the date's line) pass here too.
  for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(itemDelegate());
  // editor_ is a QPointer and turns null when the widget is deleted, while link_ is a plain
  // pointer that does not. Check editor_ before using link_, and set or clear the two together.
  editor_ = widget;
  link_ = link;
  editorColumn_ = column;
  // revertCell needs both: the value to put back, and the state to tell whether this cell was what
  // took the row into editing.
  openedValue_ = data_.value(f);
  openedState_ = data_.state();
  return widget;
}

void EditGrid::forgetEditor() {
  editor_ = nullptr;
  link_ = nullptr;
  editorColumn_ = -1;
}

void EditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Forgotten before the base call, so that a FocusOut raised while the widget is being closed
  // finds no editor and does not close it a second time.
  if (editor && editor == editor_) forgetEditor();
  DbGrid::closeEditor(editor, hint);
}

// Nothing has to be committed: accepted input is already in the row. NoHint keeps the view from
// opening another cell on its own.
void EditGrid::closeCell() {
  if (QWidget* e = editor_) closeEditor(e, QAbstractItemDelegate::NoHint);
}

// With no editor open there is nothing to refuse, so the answer is true.
bool EditGrid::cellAccepts() {
  if (!editor_ || !link_) return true;
  const QString message = link_->pendingError();
  if (message.isEmpty()) return true;
  error(message, this);
  // Checked again because the editor may have gone while the message was shown.
  if (editor_) editor_->setFocus(Qt::OtherFocusReason);
  return false;
}

// Undoes as little as possible. If the row was browsing when the cell opened and is in Edit now,
// the whole edit is cancelled and the row browses again. If another cell had already begun the
// edit, or the row is an inserted one, only this field gets openedValue_ back and the other
// changes stay. The cell closes even when the dataset throws.
void EditGrid::revertCell() {
  if (editorColumn_ >= 0 && data_.isOpen() && data_.currentRow() >= 0) {
    const QString field = specs_[size_t(editorColumn_)].field;
    try {
      // A row that was browsing when the cell opened changed only here.
      if (openedState_ == db::Dataset::State::Browse && data_.state() == db::Dataset::State::Edit)
        data_.cancel();
      else if (data_.value(field) != openedValue_)
        data_.setValue(field, openedValue_);
    } catch (const db::DbError& e) {
      error(e.message(), this);
    }
  }
  closeCell();
}

bool EditGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = DbGrid::edit(index, trigger, event);
  // A double click on a look-up cell means to pick.
  if (opened && trigger == QAbstractItemView::DoubleClicked && editorOf(index.column()) == CellEditor::Lookup &&
      editor_)
    QMetaObject::invokeMethod(this, [this] { pickInCell(); }, Qt::QueuedConnection);
  return opened;
}

// Moves first, then checks that the move took place, because the dataset may refuse to leave its
// row. If the column's editor is already open it only gets the focus.
bool EditGrid::editCell(int row, int column) {
  if (editorOf(column) == CellEditor::None || !data_.isOpen() || row < 0 || row >= data_.rowCount()) return false;
  const QModelIndex target = gridModel()->index(row, column);
  if (currentIndex() != target) setCurrentIndex(target);  // moves the dataset along
  if (data_.currentRow() != row || currentIndex() != target) return false;  // the row was not left
  if (editor_ && editorColumn_ == column) {
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // This overload returns nothing, so success is read from editor_. It passes AllEditTriggers
  // rather than DoubleClicked, so arriving at a look-up cell does not open its look-up.
  DbGrid::edit(target);
  return editor_ != nullptr;
}

// Looks for an editable cell in this row, then in the neighbouring one. With columns 0 text, 1
// computed and 2 amount, a step of 1 from row 3, column 0 passes column 1 and opens (3, 2); the
// next step finds nothing further and opens (4, 0). step must be 1 or -1, as it also serves as the
// row offset.
bool EditGrid::moveBy(int step) {
  if (!cellAccepts() || !data_.isOpen()) return false;
  const QModelIndex at = currentIndex();
  // A current index below the data rows, such as the footer, falls back to the dataset's row.
  const int row = at.isValid() && at.row() < data_.rowCount() ? at.row() : data_.currentRow();
  if (row < 0) return false;
  const int n = gridModel()->columnCount();
  // Without a current cell the scan starts just outside the grid, so the first column tried is 0
  // going forward or n - 1 going back.
  const int from = at.isValid() ? at.column() : (step > 0 ? -1 : n);
  for (int c = from + step; c >= 0 && c < n; c += step)
    if (editorOf(c) != CellEditor::None && !isColumnHidden(c)) return editCell(row, c);
  const int edge = edgeEditable(step);
  if (edge < 0) return false;
  const int nextRow = row + step;
  if (nextRow >= 0 && nextRow < data_.rowCount()) return editCell(nextRow, edge);
  closeCell();
  if (step > 0 && pastLastRow) {
    pastLastRow();
    // The callback may have closed the dataset or moved it, so its state and row are read afresh.
    // Going back from the first row does not get here and simply ends with the cell closed.
    if (data_.isOpen() && data_.currentRow() >= 0) return editCell(data_.currentRow(), edge);
  }
  return false;
}

bool EditGrid::nextCell() { return moveBy(1); }
bool EditGrid::priorCell() { return moveBy(-1); }

// Works with or without an open editor, but only on the dataset's current row, since the key is
// written there. False also when the user picks nothing or the database refuses.
bool EditGrid::pickInCell(const QString& typed) {
  const QModelIndex at = currentIndex();
  if (!at.isValid() || editorOf(at.column()) != CellEditor::Lookup || !data_.isOpen() ||
      at.row() != data_.currentRow())
    return false;
  const Spec& spec = specs_[size_t(at.column())];
  QWidget* anchor = editor_ ? editor_.data() : viewport();
  const std::optional<QVariant> key = pickFromLookup(spec.lookup, data_.value(spec.field), typed, anchor);
  if (!key) {
    if (editor_) editor_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  try {
    // A browsing row must enter editing before setValue; a row already being edited or inserted is
    // left as it is.
    if (data_.state() == db::Dataset::State::Browse) data_.edit();
    data_.setValue(spec.field, *key);
    // Runs before the focus moves, so the next cell opens on the fields as the callback left them.
    // If it throws, the key stays in the field and the focus stays here.
    if (afterPick) afterPick(at.column(), *key);
  } catch (const db::DbError& e) {
    error(e.message(), this);
    return false;
  }
  // A thenField that no column edits gives -1 and falls through to the next cell, the same as an
  // empty one.
  const int then = spec.thenField.isEmpty() ? -1 : editableColumnOf(spec.thenField);
  if (then >= 0) return editCell(data_.currentRow(), then);
  return nextCell();
}

// True swallows the event, false lets the editor handle it as usual.
bool EditGrid::editorEvent(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Escape belongs to the cell, not to the window's shortcuts.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary KeyPress, which then
        // reaches revertCell below.
        event->accept();
        return true;
      }
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const auto mods = key->modifiers() & ~Qt::KeypadModifier;
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          if (mods != Qt::NoModifier) return false;
          nextCell();
          return true;
        case Qt::Key_Tab:
          if (mods == Qt::ShiftModifier)
            priorCell();
          else
            nextCell();
          // Tab is swallowed even when there is no cell to go to, so it does not carry the focus
          // out of the grid.
          return true;
        // Qt normally reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
        case Qt::Key_Backtab:
          priorCell();
          return true;
        case Qt::Key_Escape:
          revertCell();
          return true;
        default:
          return false;
      }
    }
    case QEvent::FocusOut: {
      auto* focus = static_cast<QFocusEvent*>(event);
      // A box, a pop-up or another window took the focus for a while.
      if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason) return false;
      QWidget* now = QApplication::focusWidget();
      QWidget* editor = editor_;
      // A compound editor keeps its cell open while the focus moves between its own parts.
      if (!editor || (now && (now == editor || editor->isAncestorOf(now)))) return false;
      // A late FocusOut from an editor that has since been replaced must not close the new one.
      if (watched != editor && !editor->isAncestorOf(qobject_cast<QWidget*>(watched))) return false;
      // Text that is no value stays in its cell until it is mended.
      if (link_ && !link_->pendingError().isEmpty()) return false;
      closeCell();
      // The editor still needs its own FocusOut, so the event is passed on after closing.
      return false;
    }
    default:
      return false;
  }
}

void EditGrid::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  // Space on a cell that is neither check box nor button makes actOnCell return false and goes on
  // to the base class.
  if (!editor_ && event->key() == Qt::Key_Space && mods == Qt::NoModifier && actOnCell(currentIndex())) {
    event->accept();
    return;
  }
  // Keys typed in an open editor are handled in editorEvent; this covers a grid that has the focus
  // with no cell open, where Enter opens the next editable cell.
  if (!editor_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    nextCell();
    event->accept();
    return;
  }
  // Moving keys an open editor leaves may not take the cell away from text
  // it refuses.
  static const int moving[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                               Qt::Key_Home, Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right};
  if (editor_ && std::find(std::begin(moving), std::end(moving), event->key()) != std::end(moving) &&
      !cellAccepts()) {
    event->accept();
    return;
  }
  DbGrid::keyPressEvent(event);
}

void EditGrid::mousePressEvent(QMouseEvent* event) {
  // A refused text swallows the click, whichever button was pressed, so the current cell does not
  // change.
  if (editor_ && !cellAccepts()) {
    event->accept();
    return;
  }
  // Mouse events of a scroll area arrive in viewport coordinates, which is what indexAt expects.
  if (event->button() == Qt::LeftButton && actOnCell(indexAt(event->position().toPoint()))) {
    event->accept();
    return;
  }
  DbGrid::mousePressEvent(event);
}

}  // namespace ui
