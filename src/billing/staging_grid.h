#pragma once
// What the screens over staging rows share: the record-screen choices of one
// owner's rows, the commands above the grid, reading the rows again,
// deleting the owner's rows, the instalment series of the distribution
// dialog staged as rows, a pop-up pick put into the current row, and the end
// of a run (the screen closed, or the message and the rows as they are).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>

#include "core/registerscreen.h"

class QPushButton;
class Tdm;

namespace ui {
struct Lookup;
}  // namespace ui

namespace staginggrid {

// One owner's rows of a staging table keyed by SIRA, in key order: only the
// owner's rows shown (a new row takes the owner), a confirmed delete, the
// first row shown.
RegisterScreen::Choices ownRowsChoices(const QString& table, const std::function<QString()>& owner);

// The commands in a row, to the right, above the grid, which takes the rest
// of the body; none of them is a default button.
void layOut(QWidget* body, QWidget* grid, std::initializer_list<QPushButton*> commands);

// Opens the rows, or reads them again when they are open (then on the first
// row when toFirst); a database error is shown.
void reload(db::Dataset& rows, QWidget* parent, bool toFirst = false);

// Deletes the owner's rows of the table, committed at once; a database error
// is shown.
void deleteOwnRows(const QString& table, const QString& owner, QWidget* parent);

// The series of the instalment plan the distribution dialog left in the
// module as staging rows: one per instalment date (ISLEMTAR and VADETAR),
// keys from the largest + 1 on, the columns holding the values. Throws
// db::DbError.
void stageSeries(Tdm& module, const QString& table, const QStringList& columns, const QVariantList& values);

// The value into the field of the current row, which is put in edit first;
// false without a current row or on a database error (shown).
bool putInCurrentRow(db::Dataset& rows, const QString& field, const QVariant& value, QWidget* parent);

// The "Ödeme Türü" pop-up: the payment kinds (TURTANIM) by code, the
// condition (fixed text, may be empty) narrowing them, under the two column
// captions given.
ui::Lookup kindLookup(const QString& codeCaption, const QString& nameCaption, const QString& condition = {});

// The end of a run: done closes the screen accepted; otherwise the message
// is shown and the rows are read again (reload).
void finishRun(QDialog& screen, db::Dataset& rows, bool done, const QString& error, bool toFirst = false);

}  // namespace staginggrid
