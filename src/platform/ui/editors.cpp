/*
 * Binds line edits, a drop-down and a check box to a dataset field. showValue carries the field's
 * value into the widget, and store() carries user input back. The signals connected here
 * (textEdited, activated, clicked) are ones Qt emits for user actions, not for changes made by
 * code, so showing a value does not write it back. In the line edits format() and parse() are the
 * two overridable conversions, and text that parse() refuses is kept as a pending message instead
 * of being stored.
 */
#include "platform/ui/editors.h"

#include <QDate>

#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace ui {

namespace {

// Whole numbers lose their decimals: 12.0 gives "12" and 12.5 gives "12,5". Fifteen significant
// digits hide binary rounding, so 0.1 + 0.2 shows "0,3".
QString plainNumber(double x) {
  if (x == double(qint64(x))) return QString::number(qint64(x));
  return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// ---------------------------------------------------------------------------

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), DataEditor(this) {
  connect(this, &QLineEdit::textEdited, this, &DbEdit::edited);
}

void DbEdit::fieldKnown(const db::FieldInfo& info) {
  // 32767 is QLineEdit's own default; setting it lifts the limit left by an earlier text field
  // when the new field has none.
  const int width = info.type == db::FieldType::Text && info.width > 0 ? info.width : 32767;
  if (maxLength() != width) setMaxLength(width);
}

void DbEdit::showValue(const QVariant& v) {
  // The shown value replaces any refused text, so its message goes too.
  pending_.clear();
  setText(format(v));
  // Setting the text puts the cursor at the end; moving it to 0 shows a long value from its start.
  setCursorPosition(0);
}

QString DbEdit::format(const QVariant& v) const {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate:
      return rtl::dateText(v.toDate());
    case QMetaType::Double:
      return plainNumber(v.toDouble());
    default:
      return v.toString();
  }
}

// Three outcomes: a null QVariant for empty input, a value, or nullopt with *error filled. Callers
// must tell the null value, which is stored, from nullopt, which is not.
std::optional<QVariant> DbEdit::parse(const QString& text, QString* error) const {
  const QString t = text.trimmed();
  switch (fieldType()) {
    case db::FieldType::Integer:
    case db::FieldType::BigInt: {
      if (t.isEmpty()) return QVariant();
      bool ok = false;
      qint64 n = t.toLongLong(&ok);
      if (!ok) {
        *error = QStringLiteral("\"%1\" geçerli bir sayı değil").arg(t);
        return std::nullopt;
      }
      return QVariant(n);
    }
    case db::FieldType::Double: {
      if (t.isEmpty()) return QVariant();
      auto x = rtl::parseAmount(t);
      if (!x) {
        *error = rtl::amountError(t);
        return std::nullopt;
      }
      return QVariant(*x);
    }
    case db::FieldType::Date: {
      if (t.isEmpty()) return QVariant();
      auto d = rtl::parseDate(t);
      if (!d) {
        *error = rtl::parseDateError(t);
        return std::nullopt;
      }
      return QVariant(*d);
    }
    default:
      // Text is stored untrimmed: " ab" keeps its space, and a lone space is a value, not NULL. In
      // a number or date field that same space is trimmed away and gives NULL.
      return text.isEmpty() ? QVariant() : QVariant(text);
  }
}

// Runs at each keystroke, so half-typed input may be refused for a moment; the next text that
// parses clears pending_ and is stored.
void DbEdit::edited(const QString& text) {
  if (!hasRow()) return;
  QString message;
  std::optional<QVariant> v = parse(text, &message);
  if (!v) {
    // Keep the typed text; the row goes into editing all the same.
    pending_ = message;
    restoreLoaded();
    return;
  }
  pending_.clear();
  store(*v);
}

// ---------------------------------------------------------------------------

DbPasswordEdit::DbPasswordEdit(QWidget* parent) : DbEdit(parent) {
  setEchoMode(QLineEdit::Password);
  // Takes away the edit menu that a right click would open.
  setContextMenuPolicy(Qt::NoContextMenu);
}

// ---------------------------------------------------------------------------

DbAmountEdit::DbAmountEdit(QWidget* parent) : DbEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

QString DbAmountEdit::format(const QVariant& v) const {
  if (v.isNull()) return {};
  return rtl::formatFloat(QStringLiteral(",0.00"), v.toDouble());
}

// Ignores the field's type, unlike the base version: even over an integer field the text is read
// as an amount and stored as a double.
std::optional<QVariant> DbAmountEdit::parse(const QString& text, QString* error) const {
  const QString t = text.trimmed();
  if (t.isEmpty()) return QVariant();
  auto x = rtl::parseAmount(t);
  if (!x) {
    *error = rtl::amountError(t);
    return std::nullopt;
  }
  return QVariant(*x);
}

// ---------------------------------------------------------------------------

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent), DataEditor(this) {
  connect(this, &QComboBox::activated, this, &DbComboBox::chosen);
}

void DbComboBox::setItems(const QStringList& items) {
  clear();
  addItems(items);
  // clear() has dropped the selection, so the field's value has to be matched against the new
  // items.
  reload();
}

void DbComboBox::setItemsFromQuery(db::Connection& connection, db::Transaction& transaction, const QString& sql,
                                   const QVariantList& params) {
  db::Query q(connection, transaction, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  q.execute();
  // Items are collected first, so an error while reading leaves the present list as it was.
  QStringList items;
  while (q.next()) items << q.text(0);
  setItems(items);
}

void DbComboBox::setFreeText(bool on) {
  // Calling it again with the same setting must not connect a second handler to the same line
  // edit.
  if (on == isEditable()) return;
  setEditable(on);
  if (on) {
    // The line edit is made anew each time the box turns editable.
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
      store(text.isEmpty() ? QVariant() : QVariant(text));
    });
  }
  reload();
}

void DbComboBox::fieldKnown(const db::FieldInfo& info) {
  if (lineEdit() && info.type == db::FieldType::Text && info.width > 0) lineEdit()->setMaxLength(info.width);
}

void DbComboBox::showValue(const QVariant& v) {
  const QString text = v.isNull() ? QString() : v.toString();
  // A value that is not among the items gives -1 and a blank box, unless free text is on; then the
  // text is shown as it is. setEditText comes last because changing the index also changes the
  // edit text.
  const int at = findText(text, Qt::MatchExactly);
  setCurrentIndex(at);
  if (isEditable()) setEditText(text);
}

void DbComboBox::chosen(int index) {
  if (index < 0) return;
  store(itemText(index));
}

// ---------------------------------------------------------------------------

DbCheckBox::DbCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), DataEditor(this) {
  connect(this, &QCheckBox::clicked, this, [this](bool on) { store(on ? checked_ : unchecked_); });
}

void DbCheckBox::setValues(const QString& checked, const QString& unchecked) {
  checked_ = checked;
  unchecked_ = unchecked;
  // The tick depends on checked_, so the field has to be shown again under the new texts.
  reload();
}

// A stored text that is neither of the two shows unticked but stays in the field until the user
// clicks.
void DbCheckBox::showValue(const QVariant& v) { setChecked(!v.isNull() && v.toString() == checked_); }

}  // namespace ui
