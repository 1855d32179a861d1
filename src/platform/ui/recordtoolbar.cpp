/*
 * Builds one text button per record command and reports a click as triggered() with that command,
 * leaving the work to whoever is connected. The actions sit in an array indexed by the command's
 * enum value, which action(), button() and the caption setters rely on.
 */
#include "platform/ui/recordtoolbar.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace ui {

namespace {

// The order here is the order of the buttons on the bar. A new command needs an entry here, a
// caption and a larger actions_ array.
constexpr RecordCommand all[] = {RecordCommand::First, RecordCommand::Prior, RecordCommand::Next,
                                 RecordCommand::Last,  RecordCommand::New,   RecordCommand::Save,
                                 RecordCommand::Delete, RecordCommand::Exit};

}  // namespace

QString RecordToolbar::caption(RecordCommand command) {
  switch (command) {
    case RecordCommand::First: return QStringLiteral("İlk Kayıt");
    case RecordCommand::Prior: return QStringLiteral("Önceki Kayıt");
    case RecordCommand::Next: return QStringLiteral("Sonraki Kayıt");
    case RecordCommand::Last: return QStringLiteral("Son Kayıt");
    case RecordCommand::New: return QStringLiteral("Yeni Kayıt");
    case RecordCommand::Save: return QStringLiteral("Kaydet");
    case RecordCommand::Delete: return QStringLiteral("Sil");
    case RecordCommand::Exit: return QStringLiteral("Çıkış");
  }
  return {};
}

QString RecordToolbar::shortCaption(RecordCommand command) {
  switch (command) {
    case RecordCommand::First: return QStringLiteral("İlk");
    case RecordCommand::Prior: return QStringLiteral("Önce");
    case RecordCommand::Next: return QStringLiteral("Sonra");
    case RecordCommand::Last: return QStringLiteral("Son");
    case RecordCommand::New: return QStringLiteral("Yeni");
    // Save, Delete and Exit have no shorter form and keep their usual caption.
    default: return caption(command);
  }
}

RecordToolbar::RecordToolbar(QWidget* parent) : QToolBar(parent) {
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setMovable(false);
  for (RecordCommand c : all) {
    QAction* a = addAction(caption(c));
    actions_[size_t(c)] = a;
    // The command is captured by value, since the loop variable is gone when the click comes.
    connect(a, &QAction::triggered, this, [this, c] { emit triggered(c); });
    // Like the bar's buttons of old, they take no focus: Enter and Tab pass
    // from editor to editor, and a click leaves the focus in the editor.
    if (QWidget* w = widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
    // The line after Delete sets Exit apart from the commands on rows.
    if (c == RecordCommand::Delete) addSeparator();
  }
}

QToolButton* RecordToolbar::button(RecordCommand command) const {
  return qobject_cast<QToolButton*>(widgetForAction(action(command)));
}

void RecordToolbar::setShortCaptions(bool on) {
  // This rewrites every caption, so a name given by setCaption() is lost unless it is set again
  // afterwards.
  for (RecordCommand c : all) action(c)->setText(on ? shortCaption(c) : caption(c));
}

void RecordToolbar::setCaption(RecordCommand command, const QString& text) { action(command)->setText(text); }

}  // namespace ui
