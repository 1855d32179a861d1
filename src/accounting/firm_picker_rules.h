#pragma once
// The rules of the firm picker, apart from its window: which column the
// search runs on, what the typed search text becomes after a key or a click,
// and which firm the list moves to. The window feeds every key and heading
// click through step() and does what the outcome says.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace firmpick {

// The columns a search can run on; the grid shows them in this order.
enum class Column { Code, Title, FirstName, LastName };

// The CARI column of a search column, and back. A field that is none of the
// four counts as the code column.
QString fieldOf(Column column);
Column columnOf(const QString& field);

struct State {
  Column column = Column::Code;
  QString text;  // the search text as typed so far
};

// What happened in the list: a heading click (with the clicked field), a key
// (with its text, as QKeyEvent gives them), a double click, the tick button.
struct Input {
  enum class Kind { Click, Key, DoubleClick, Tick };
  Kind kind = Kind::Key;
  QString field;  // Click: the clicked column's field
  int key = 0;    // Key: the Qt::Key
  QString text;   // Key: the character it types, if any
};

// The value the list moves to: the first firm whose column starts with
// `prefix`, ignoring case by Turkish rules.
struct Target {
  Column column = Column::Code;
  QString prefix;
};

struct Outcome {
  enum class Close { No, Choose, Cancel };
  State state;
  bool reorder = false;          // order the list by the state's column
  std::optional<Target> moveTo;  // none: the list stays where it is
  Close close = Close::No;       // Choose: the current firm is the result; Cancel: 0
  bool handled = false;          // the input was one of the picker's own
};

Outcome step(const State& state, const Input& input);

// "starts with" ignoring case the Turkish way: i and İ are one letter, ı and
// I another.
bool startsWithTurkish(const QString& value, const QString& prefix);
// The value as the search compares it: upper case by Turkish rules.
QString turkishUpper(const QString& value);

// One firm as the picker lists it.
struct FirmRow {
  qint64 key = 0;  // BLRSKODU
  QString code;    // CARIKODU
  QString title;   // UNVANI
  QString firstName;  // ADI
  QString lastName;   // SOYADI
};

QString valueOf(const FirmRow& firm, Column column);

// The position, in the list as it is ordered, of the first firm the target
// names; none when no firm matches (the list then stays).
std::optional<int> firstMatch(const std::vector<FirmRow>& firmsInOrder, const Target& target);

}  // namespace firmpick
