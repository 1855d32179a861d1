#pragma once
// A dataset grid whose cells are edited in place. Each column names its
// editor: a text or number, an amount, a date, one of a fixed list of texts,
// a key picked from a look-up list, or none (a plain, formatted or computed
// column that only shows).
//
// A cell's editor is a data-aware editor of the dataset's current row (the
// row of the cell; see dataeditor.h): what the user types is written into the
// field as it is typed, a browsing row goes into editing, a text takes no more
// characters than its column holds. Typed text that is no value (a letter in
// an amount, a date that does not exist) is not stored: it waits in the cell
// with a message naming the column, and the cell keeps the focus until it is
// mended or put back with Escape; commitEditors() (a screen's save, moving
// rows) shows the same message.
//
// Enter and Tab move to the next editable cell (hidden columns are passed
// over), past the row's last one to the first editable cell of the next row
// (leaving a changed row posts it, as the dataset's rules say); Shift+Tab
// goes back. Escape puts back what the
// cell held when its editor opened. In a look-up cell, typing opens the
// look-up with the typed text in its filter row; F4, Alt+Down, the cell's
// button or a double click open it as it is.

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/lookupdialog.h"

namespace ui {

class DataEditor;

enum class CellEditor {
  None,    // shows only
  Text,    // a text, or a number by the field's type ("12,5")
  Amount,  // shown and typed as "1.234,56"
  Date,    // dd.MM.yyyy, with a calendar
  List,    // one of fixed texts
  Lookup,  // a key picked from a look-up list
};

class EditGrid : public DbGrid {
  Q_OBJECT
 public:
  explicit EditGrid(db::Dataset& dataset, QWidget* parent = nullptr);

  // Each adds a column and returns its index. DbGrid::addColumn and
  // addComputedColumn add columns that only show.
  int addTextColumn(const QString& field, const QString& caption);
  int addAmountColumn(const QString& field, const QString& caption);
  int addDateColumn(const QString& field, const QString& caption);
  int addListColumn(const QString& field, const QString& caption, const QStringList& items);
  // A pick stores the row's key in the field (a browsing row goes into
  // editing first) and moves to the cell of thenField, without one to the
  // next editable cell.
  int addLookupColumn(const QString& field, const QString& caption, const Lookup& lookup,
                      const QString& thenField = {});
  int addComputedColumn(const QString& caption, std::function<QString(int row)> text);
  // A check box over the field, ticked when it holds checkedValue. A click
  // on it (or Space in it) does not edit the row: it calls toggled with the
  // row and whether the box is to be ticked, and the member stores the mark
  // as it must.
  int addCheckColumn(const QString& field, const QString& caption, const QString& checkedValue,
                     std::function<void(int row, bool checked)> toggled);
  // A button cell showing text; a click on it (or Space in it) moves to its
  // row and calls pressed with the row.
  int addButtonColumn(const QString& caption, const QString& text, std::function<void(int row)> pressed);

  CellEditor editorOf(int column) const;
  // The first column editing the field; -1 when none.
  int editableColumnOf(const QString& field) const;

  // Opens the editor of a cell, moving the dataset to its row first (which
  // posts a changed row, as leaving a row does). False when the cell has no
  // editor or its row could not be reached.
  bool editCell(int row, int column);
  // Enter and Shift+Tab: the next (previous) editable cell. False when the
  // open cell refuses its text or there is no such cell.
  bool nextCell();
  bool priorCell();
  // Opens the look-up of the current cell, its filter row holding typed.
  bool pickInCell(const QString& typed = {});
  // The editor open in a cell; nullptr when none.
  QWidget* cellEditor() const { return editor_; }

  // What Enter past the last editable cell of the last row does (a member
  // may start a new row there; editing goes on in the current row's first
  // editable cell). Unset, the editor closes and the cell stays current.
  std::function<void()> pastLastRow;
  // What follows a pick in a look-up cell, once its key is in the field and
  // before the focus moves on (a member fills the fields the pick decides).
  // A db::DbError it throws is shown and the focus stays in the cell.
  std::function<void(int column, const QVariant& key)> afterPick;

  using DbGrid::edit;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  friend class CellDelegate;
  struct Spec {
    CellEditor editor = CellEditor::None;
    QString field;
    QString caption;
    QStringList items;
    Lookup lookup;
    QString thenField;
    std::function<void(int row, bool checked)> toggled = {};
    std::function<void(int row)> pressed = {};
  };

  int add(Spec spec, ColumnFormat format);
  // A click or Space on a check or button cell: its action, true when it was one.
  bool actOnCell(const QModelIndex& index);
  QWidget* createCellEditor(QWidget* parent, const QModelIndex& index);
  bool editorEvent(QObject* watched, QEvent* event);
  // False, after the message and with the focus back in the cell, when the
  // open editor holds text that is no value.
  bool cellAccepts();
  bool moveBy(int step);
  int edgeEditable(int step) const;  // first (step > 0) or last editable column
  void closeCell();
  void revertCell();
  void forgetEditor();

  db::Dataset& data_;
  std::vector<Spec> specs_;
  QPointer<QWidget> editor_;
  DataEditor* link_ = nullptr;
  int editorColumn_ = -1;
  QVariant openedValue_;
  db::Dataset::State openedState_ = db::Dataset::State::Browse;
};

}  // namespace ui
