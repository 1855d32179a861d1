#include "accounting/firm_picker_rules.h"

#include <Qt>

namespace firmpick {

namespace {

const QChar kStar = u'*';

// The text typed on the code column as the whole number it names; 0 when
// it is not one (letters, a point, too many digits). Blanks around the
// digits do not count.
qint64 wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

// Where the list goes after the text changed, by the column's own rule: the
// code and last-name columns follow only a text that is not empty, the title
// and first-name columns only a text without a "*" (an empty one takes the
// list to its first firm).
std::optional<Target> targetFor(const State& s) {
  switch (s.column) {
    case Column::Code:
      if (s.text.isEmpty()) return std::nullopt;
      return Target{Column::Code, QString::number(wholeNumber(s.text))};
    case Column::LastName:
      if (s.text.isEmpty()) return std::nullopt;
      return Target{Column::LastName, s.text};
    case Column::Title:
    case Column::FirstName:
      if (s.text.contains(kStar)) return std::nullopt;
      return Target{s.column, s.text};
  }
  return std::nullopt;
}

bool printable(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!c.isPrint()) return false;
  return true;
}

Outcome changedTo(const State& before, QString text) {
  Outcome out;
  out.handled = true;
  out.state = before;
  if (text == before.text) return out;  // nothing changed: the list stays
  out.state.text = std::move(text);
  out.moveTo = targetFor(out.state);
  return out;
}

Outcome keyStep(const State& s, int key, const QString& text) {
  Outcome out;
  out.state = s;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      out.handled = true;
      out.close = Outcome::Close::Choose;
      return out;
    case Qt::Key_Escape:
      out.handled = true;
      out.close = Outcome::Close::Cancel;
      return out;
    case Qt::Key_Backspace: {
      QString t = s.text;
      if (!t.isEmpty()) t.chop(1);
      // A "*" left at the end goes with the character after it, so the text
      // never ends in a bare divider.
      if (t.endsWith(kStar)) t.chop(1);
      return changedTo(s, t);
    }
    case Qt::Key_Delete:
      return changedTo(s, QString());
    default:
      break;
  }
  if (!printable(text)) return out;  // arrows, page keys, Tab keep the grid's meaning
  // A blank cannot start the text; it is swallowed, not typed.
  if (text.at(0).isSpace() && s.text.isEmpty()) {
    out.handled = true;
    return out;
  }
  return changedTo(s, s.text + text);
}

}  // namespace

QString fieldOf(Column column) {
  switch (column) {
    case Column::Code:
      return QStringLiteral("CARIKODU");
    case Column::Title:
      return QStringLiteral("UNVANI");
    case Column::FirstName:
      return QStringLiteral("ADI");
    case Column::LastName:
      return QStringLiteral("SOYADI");
  }
  return QStringLiteral("CARIKODU");
}

Column columnOf(const QString& field) {
  const QString f = field.trimmed().toUpper();
  if (f == QLatin1String("UNVANI")) return Column::Title;
  if (f == QLatin1String("ADI")) return Column::FirstName;
  if (f == QLatin1String("SOYADI")) return Column::LastName;
  return Column::Code;
}

Outcome step(const State& state, const Input& input) {
  Outcome out;
  out.state = state;
  switch (input.kind) {
    case Input::Kind::Click: {
      out.handled = true;
      const Column column = columnOf(input.field);
      if (column != state.column) {
        out.state = State{column, QString()};
        out.reorder = true;
      }
      return out;
    }
    case Input::Kind::DoubleClick:
    case Input::Kind::Tick:
      out.handled = true;
      out.close = Outcome::Close::Choose;
      return out;
    case Input::Kind::Key:
      return keyStep(state, input.key, input.text);
  }
  return out;
}

QString turkishUpper(const QString& value) {
  QString s = value;
  // Unicode's default upper case of i is I; in Turkish it is İ, and the
  // dotless ı is the one whose upper case is I.
  for (QChar& c : s) {
    if (c == u'i')
      c = QChar(0x0130);
    else if (c == QChar(0x0131))
      c = u'I';
  }
  return s.toUpper();
}

bool startsWithTurkish(const QString& value, const QString& prefix) {
  return turkishUpper(value).startsWith(turkishUpper(prefix));
}

QString valueOf(const FirmRow& firm, Column column) {
  switch (column) {
    case Column::Code:
      return firm.code;
    case Column::Title:
      return firm.title;
    case Column::FirstName:
      return firm.firstName;
    case Column::LastName:
      return firm.lastName;
  }
  return firm.code;
}

std::optional<int> firstMatch(const std::vector<FirmRow>& firmsInOrder, const Target& target) {
  if (target.column == Column::Code) {
    // Firm codes are text, and what is typed on the code column is taken as
    // a whole number. The firm whose code is that number exactly is the one
    // meant, even where a longer code starting with the same digits comes
    // before it in the list; without one, the first code (in the list's
    // order) starting with the digits. Blanks around a code do not count.
    const QString digits = target.prefix.trimmed();
    for (size_t i = 0; i < firmsInOrder.size(); ++i)
      if (firmsInOrder[i].code.trimmed() == digits) return int(i);
    for (size_t i = 0; i < firmsInOrder.size(); ++i)
      if (firmsInOrder[i].code.trimmed().startsWith(digits)) return int(i);
    return std::nullopt;
  }
  for (size_t i = 0; i < firmsInOrder.size(); ++i)
    if (startsWithTurkish(valueOf(firmsInOrder[i], target.column), target.prefix)) return int(i);
  return std::nullopt;
}

}  // namespace firmpick
