#pragma once
// Enter as Tab on entry screens: Enter (Return or the keypad's Enter) moves
// the focus to the next control in tab order instead of pressing the
// dialog's default button. Multi-line editors keep Enter for their line
// breaks, and a focused button is still pressed by it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Moves the focus from the window's focused control to the next one in tab
// order that is visible, enabled and takes focus by Tab. False when there
// is no such control.
bool focusNextControl(QWidget* window);

// Marks a control that takes Enter itself, with everything inside it (an
// editing grid moves between its cells on Enter). An Enter it leaves
// unhandled gets the window's own handling (a dialog's default button), not
// a move to the next control.
void keepEnter(QWidget* control);

class EnterAsTab : public QObject {
  Q_OBJECT
 public:
  // Watches the keys of every control of the window; lives as long as it.
  explicit EnterAsTab(QWidget* window);
  ~EnterAsTab() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace ui
