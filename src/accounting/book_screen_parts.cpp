/*
 * Builds the date boxes and body layout of the book dialogs and turns a typed period into the
 * Filter the totals run on. The boxes hold plain text; checkedPeriod parses it once periodProblem
 * finds nothing wrong, so a caller must stop on nullopt. Both layOutScreen overloads put their
 * content above a button row the shared helper has already added.
 */
#include "accounting/book_screen_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace books {

QLineEdit* dateBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(10);
  e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  return e;
}

void openingPeriod(QLineEdit* from, QLineEdit* to) {
  from->setText(QStringLiteral("01.01.2010"));
  to->setText(rtl::dateText(ui::now().date()));
}

QWidget* periodRow(QLineEdit* from, QLineEdit* to, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(from);
  row->addWidget(new QLabel(QStringLiteral("-"), w));
  row->addWidget(to);
  row->addStretch(1);
  return w;
}

// The second check passes the start text as both ends, so the order test cannot fail and only the
// start box itself is judged. For 05.03.2024 to 01.03.2024 it finds nothing, and the end box gets
// the focus.
std::optional<Filter> checkedPeriod(QLineEdit* from, QLineEdit* to, bool bothRequired, QWidget* parent) {
  const QString problem = periodProblem(from->text(), to->text(), bothRequired);
  if (!problem.isEmpty()) {
    ui::warning(problem, parent);
    // The box at fault: the first that is not a date, else the end.
    const QString one = periodProblem(from->text(), from->text(), bothRequired);
    (one.isEmpty() ? to : from)->setFocus();
    return std::nullopt;
  }
  Filter f;
  if (const std::optional<QDate> d = rtl::parseDate(from->text().trimmed())) f.from = *d;
  if (const std::optional<QDate> d = rtl::parseDate(to->text().trimmed())) f.to = *d;
  return f;
}

namespace {

QVBoxLayout* withButtons(QDialog* screen, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) {
    // Qt makes push buttons in a dialog auto-default, so Enter in a field could press one instead
    // of moving on.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  auto* layout = new QVBoxLayout(screen);
  layout->addLayout(row);
  new ui::EnterAsTab(screen);
  return layout;
}

}  // namespace

void layOutScreen(QDialog* screen, QWidget* top, std::initializer_list<QPushButton*> buttons) {
  withButtons(screen, buttons)->insertWidget(0, top);
}

void layOutScreen(QDialog* screen, QLayout* top, std::initializer_list<QPushButton*> buttons) {
  withButtons(screen, buttons)->insertLayout(0, top);
}

}  // namespace books
