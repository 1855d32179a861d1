#pragma once
// Pieces the book screens share: the period boxes with their opening
// values, and the check of a period before anything is read.

#include <QString>

#include "accounting/book_totals.h"

#include <initializer_list>

class QDialog;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace books {

// A day.month.year box.
QLineEdit* dateBox(QWidget* parent);
// "01.01.2010" and today, the opening period of every book.
void openingPeriod(QLineEdit* from, QLineEdit* to);
// from - to in one row.
QWidget* periodRow(QLineEdit* from, QLineEdit* to, QWidget* parent);

// A book screen's body: `top` (its page or its fields) above a row of
// buttons kept to the right, none of them a default button; Enter moves on.
void layOutScreen(QDialog* screen, QWidget* top, std::initializer_list<QPushButton*> buttons);
void layOutScreen(QDialog* screen, QLayout* top, std::initializer_list<QPushButton*> buttons);

// The filter of the two boxes, or nullopt with the message shown and the
// box at fault focused. With bothRequired false an empty box is allowed
// (and the period then counts for nothing).
std::optional<Filter> checkedPeriod(QLineEdit* from, QLineEdit* to, bool bothRequired, QWidget* parent);

}  // namespace books
