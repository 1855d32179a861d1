#pragma once
// Pieces the book screens share: the period boxes with their opening
// values, and the check of a period before anything is read.

#include <QString>

#include "accounting/book_totals.h"

class QLineEdit;
class QWidget;

namespace books {

// A day.month.year box.
QLineEdit* dateBox(QWidget* parent);
// "01.01.2010" and today, the opening period of every book.
void openingPeriod(QLineEdit* from, QLineEdit* to);
// from - to in one row.
QWidget* periodRow(QLineEdit* from, QLineEdit* to, QWidget* parent);

// The filter of the two boxes, or nullopt with the message shown and the
// box at fault focused. With bothRequired false an empty box is allowed
// (and the period then counts for nothing).
std::optional<Filter> checkedPeriod(QLineEdit* from, QLineEdit* to, bool bothRequired, QWidget* parent);

}  // namespace books
