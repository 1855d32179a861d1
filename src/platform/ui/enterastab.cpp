#include "platform/ui/enterastab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

const char* const kKeepsEnter = "mendrixKeepsEnter";

bool markedToKeepEnter(QWidget* w) {
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (p->property(kKeepsEnter).toBool()) return true;
  return false;
}

bool keepsEnter(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w)) return true;
  if (markedToKeepEnter(w)) return true;
  if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly();
  return false;
}

}  // namespace

void keepEnter(QWidget* control) {
  if (control) control->setProperty(kKeepsEnter, true);
}

bool focusNextControl(QWidget* window) {
  if (!window) return false;
  window = window->window();
  QWidget* current = window->focusWidget();
  if (!current) current = QApplication::focusWidget();
  if (!current || current->window() != window) current = window;
  for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    QWidget* target = w;
    while (target->focusProxy()) target = target->focusProxy();
    if (target == current) continue;
    w->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) {
  // Keys go to the focused control first; watching the application lets the
  // window see them before the control does, as a key preview.
  qApp->installEventFilter(this);
}

EnterAsTab::~EnterAsTab() {
  if (qApp) qApp->removeEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !window_) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != window_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  if (keepsEnter(w)) return false;
  // A key the focused control ignores goes on to its parents and the window.
  // One that a marked control passed on (a line edit ignores Enter once it has
  // said so) gets the window's own handling there, its default button.
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused != w && w->isAncestorOf(focused) && markedToKeepEnter(focused)) return false;
  focusNextControl(window_);
  return true;
}

}  // namespace ui
