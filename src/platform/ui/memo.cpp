/*
 * Binds two text editors to a dataset field, so a row's value appears in the editor and each edit
 * is written back through store(). showValue() fills the editor from the field; textChanged leads
 * to changed(), which checks the column width first. The plain editor cuts a text that is too
 * long, while the rich one refuses it and keeps a message.
 */
#include "platform/ui/memo.h"

#include "platform/ui/rtf.h"

namespace ui {

namespace {

QString shownLines(const QString& stored) {
  QString s = stored;
  // CR LF goes first; the other way round each pair would become two line breaks.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString storedLines(const QString& shown) {
  QString s = shown;
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s;
}

}  // namespace

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), DataEditor(this) {
  connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::changed);
}

void DbMemo::showValue(const QVariant& v) { setPlainText(v.isNull() ? QString() : shownLines(v.toString())); }

void DbMemo::changed() {
  if (isLoading() || !hasRow()) return;
  QString text = storedLines(toPlainText());
  const int width = fieldWidth();
  if (width > 0 && text.size() > width) {
    // Too long for the column: the characters that do not fit are not taken.
    text.truncate(width);
    // The cut can fall inside a pair: with width 5, "abcd\r\nx" becomes "abcd\r", and the lone CR
    // is dropped.
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    // Without the block, setPlainText() would emit textChanged and enter changed() again.
    const QSignalBlocker block(this);
    setPlainText(shownLines(text));
    moveCursor(QTextCursor::End);
  }
  store(text.isEmpty() ? QVariant() : QVariant(text));
}

DbRichMemo::DbRichMemo(QWidget* parent) : QTextEdit(parent), DataEditor(this) {
  setAcceptRichText(true);
  connect(this, &QTextEdit::textChanged, this, &DbRichMemo::changed);
}

void DbRichMemo::showValue(const QVariant& v) {
  pending_.clear();
  const QString s = v.isNull() ? QString() : v.toString();
  if (isRtf(s))
    setPlainText(rtfToPlainText(s));
  else if (Qt::mightBeRichText(s))
    setHtml(s);
  else
    setPlainText(shownLines(s));
}

void DbRichMemo::changed() {
  if (isLoading() || !hasRow()) return;
  // toHtml() returns markup even for an empty document, so emptiness is judged by the plain text
  // and stored as null.
  const QString html = toPlainText().isEmpty() ? QString() : toHtml();
  const int width = fieldWidth();
  if (width > 0 && html.size() > width) {
    pending_ = QStringLiteral("Not alanına sığmayacak kadar uzun (en çok %1 karakter biçimiyle birlikte)").arg(width);
    restoreLoaded();
    return;
  }
  pending_.clear();
  store(html.isEmpty() ? QVariant() : QVariant(html));
}

}  // namespace ui
