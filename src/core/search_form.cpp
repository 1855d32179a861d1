/*
 * Gives the search dialogs their list of rows and the helpers that lay out their filter fields.
 * run() closes the one dataset, lets a FilterBuilder set it up and opens it again, and the grid
 * built on that dataset shows the result. Combo box lists are read through the same connection and
 * transaction of dm, so dm must be set before a screen is built or a list filled. Among the layout
 * helpers boxAboveList comes first, since it makes the grid that addRows fills.
 */
#include "core/search_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

// results_ is declared before grid_ in the class, so the dataset already exists when the grid is
// handed it; the two members must keep that order.
SearchScreen::SearchScreen(QWidget* parent)
    : QDialog(parent), results_(dm->database, dm->Tr1), grid_(new ui::DbGrid(results_, this)) {}

SearchScreen::~SearchScreen() = default;

void SearchScreen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  // Set before FormShow runs, so a show event raised from inside it does not start it again.
  shown_ = true;
  FormShow();
}

bool SearchScreen::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
  } catch (const db::DbError& e) {
    results_.close();
    ui::error(e.message(), this);
    return false;
  }
  return true;
}

namespace searchform {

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

QComboBox* fixedList(const QStringList& entries, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(entries);
  box->setCurrentIndex(0);
  return box;
}

QComboBox* typedList(QWidget* parent, int maxLength) {
  auto* box = new QComboBox(parent);
  // Must come before the length limit: a box that is not editable has no line edit to set it on.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  if (maxLength > 0) box->lineEdit()->setMaxLength(maxLength);
  return box;
}

void fillEntries(QComboBox* box, const QStringList& entries) {
  box->clear();
  box->addItem(QString());
  box->addItems(entries);
  box->setCurrentIndex(0);
}

void fillList(QComboBox* box, const QString& sql) {
  box->clear();
  box->addItem(QString());
  eachFirstValue(sql, [box](const QString& value) { box->addItem(value); });
  box->setCurrentIndex(0);
}

// Reads column 0 whatever its name, so the SQL must put the wanted column first. The query is
// still open while `take` runs.
void eachFirstValue(const QString& sql, const std::function<void(const QString&)>& take) {
  db::Query q(dm->database, dm->Tr1, sql);
  q.execute();
  while (q.next()) take(q.text(0));
  q.close();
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

QWidget* comparedAmount(QComboBox* comparison, QLineEdit* amount, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  comparison->setMinimumWidth(64);
  row->addWidget(comparison);
  row->addWidget(amount, 1);
  return w;
}

// Fills downwards, then moves two grid columns right. With perColumn 3 the fifth row has at = 4:
// grid row 1, caption in column 2, editor in column 3. perColumn is a divisor and must be above
// zero.
void addRows(QGridLayout* fields, std::initializer_list<Row> rows, int perColumn) {
  int at = 0;
  for (const Row& r : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(r.caption), fields->parentWidget()), at % perColumn,
                      (at / perColumn) * 2);
    fields->addWidget(r.editor, at % perColumn, (at / perColumn) * 2 + 1);
    ++at;
  }
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : buttons) {
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field would
    // press one.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  return row;
}

QGridLayout* boxAboveList(QDialog* screen, std::initializer_list<QPushButton*> buttons, QWidget* list,
                          QWidget* beside) {
  auto* box = new QGroupBox(screen);
  auto* fields = new QGridLayout(box);
  // This constructor installs the layout on the screen, which must not have one yet.
  auto* layout = new QVBoxLayout(screen);
  if (beside) {
    auto* top = new QHBoxLayout;
    top->addWidget(box, 1);
    top->addWidget(beside);
    layout->addLayout(top);
  } else {
    layout->addWidget(box);
  }
  layout->addLayout(buttonRow(buttons));
  layout->addWidget(list, 1);
  return fields;
}

void walkOrder(QWidget* window, std::initializer_list<QWidget*> chain) {
  const std::vector<QWidget*> order(chain);
  // Links neighbours: A, B, C gives A to B, then B to C. Qt needs both widgets in the same window,
  // so lay them out first.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  new ui::EnterAsTab(window);
}

void warnAt(const QString& message, QWidget* editor, QWidget* parent) {
  ui::warning(message, parent);
  if (editor) editor->setFocus();
}

}  // namespace searchform
