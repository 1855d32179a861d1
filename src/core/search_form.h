#pragma once
// What the search screens share: filter fields laid out under captions, the
// command buttons in one row, and the list of the rows the fields' query
// finds, rebuilt by each command.
//
// SearchScreen holds the list. Its first show (not one the window system
// makes on its own, as after a minimize) calls FormShow once; run() replaces
// the rows by a query's and, on a database error, shows the message and
// leaves the list closed, so nothing of the previous rows stays behind.

#include <QAbstractButton>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/db/dataset.h"

class FilterBuilder;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace ui {
class DbGrid;
}

class SearchScreen : public QDialog {
  Q_OBJECT
 public:
  ~SearchScreen() override;

  db::Dataset& results() { return results_; }
  ui::DbGrid* grid() const { return grid_; }

  // What the screen fills and lists when it opens.
  virtual void FormShow() = 0;

 protected:
  explicit SearchScreen(QWidget* parent);

  void showEvent(QShowEvent* event) override;

  // Shows the query's rows; a database error is shown, leaves the list
  // closed and gives false.
  bool run(const FilterBuilder& query);

  db::Dataset results_;
  ui::DbGrid* grid_;

 private:
  bool shown_ = false;
};

namespace searchform {

QLineEdit* lineEdit(int maxLength, QWidget* parent);
// A day.month.year field.
QLineEdit* dateEdit(QWidget* parent);
// A list to choose from; only its entries reach the filter. The first entry
// is chosen.
QComboBox* fixedList(const QStringList& entries, QWidget* parent);
// A list whose entries are offered but that also takes a typed value (never
// added to the entries); maxLength 0 leaves the typed length unbounded.
QComboBox* typedList(QWidget* parent, int maxLength = 0);
// An empty entry (narrows nothing) and the entries, the empty one chosen.
void fillEntries(QComboBox* box, const QStringList& entries);
// The same with the first column of the query's rows, read each time; the
// box holds the empty entry even when reading fails. Throws db::DbError.
void fillList(QComboBox* box, const QString& sql);
// Hands the first column of each of the query's rows, as text, to `take`.
// Throws db::DbError.
void eachFirstValue(const QString& sql, const std::function<void(const QString&)>& take);

// "from - to" in one row.
QWidget* range(QWidget* from, QWidget* to, QWidget* parent);
// A "Fiyat" row: the comparison (kept wide enough to read beside its arrow)
// and the amount taking the rest.
QWidget* comparedAmount(QComboBox* comparison, QLineEdit* amount, QWidget* parent);

struct Row {
  const char* caption;  // UTF-8
  QWidget* editor;
};
// Each caption with its editor to its right, in the order given, `perColumn`
// rows to a caption/editor column pair. The captions belong to the layout's
// widget.
void addRows(QGridLayout* fields, std::initializer_list<Row> rows, int perColumn);
// The command buttons left-aligned in one row; none of them is pressed by
// Enter as a default button.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
// The screen's layout, top to bottom: a box for the filter rows (with
// `beside` to its right when given), the command buttons, the list taking
// the rest. The rows go into the grid layout returned, the box's own.
QGridLayout* boxAboveList(QDialog* screen, std::initializer_list<QPushButton*> buttons, QWidget* list,
                          QWidget* beside = nullptr);
// Tab walks `chain` in this order, and Enter moves on as Tab does.
void walkOrder(QWidget* window, std::initializer_list<QWidget*> chain);

// The commands every search screen has: "Filtrele" and "Hepsi" to the
// screen's FiltreleClick and HepsiClick, "Çıkış" closes it.
template <typename Screen>
void wireCommands(Screen* screen, QAbstractButton* filter, QAbstractButton* all, QAbstractButton* exit) {
  QObject::connect(filter, &QAbstractButton::clicked, screen, &Screen::FiltreleClick);
  QObject::connect(all, &QAbstractButton::clicked, screen, &Screen::HepsiClick);
  QObject::connect(exit, &QAbstractButton::clicked, screen, &QDialog::close);
}

// The message of a field that cannot be used, with that field focused.
void warnAt(const QString& message, QWidget* editor, QWidget* parent);
// The same for a check that names its field: the editor shown beside the
// field is focused; none when the field has no editor in `editors`.
template <typename Field>
void warnAt(const QString& message, Field field, std::initializer_list<std::pair<Field, QWidget*>> editors,
            QWidget* parent) {
  QWidget* at = nullptr;
  for (const auto& [f, editor] : editors)
    if (f == field) at = editor;
  warnAt(message, at, parent);
}

}  // namespace searchform
