#pragma once
// The toolbar of the record screens: first, previous, next and last row,
// new, save, delete and exit, with their usual captions ("İlk Kayıt" ...)
// or the short ones of small screens ("İlk", "Önce", ...). A screen may
// name a button after its subject; the command keeps its role.

#include <QToolBar>
#include <array>

class QAction;
class QToolButton;

namespace ui {

enum class RecordCommand { First, Prior, Next, Last, New, Save, Delete, Exit };

class RecordToolbar : public QToolBar {
  Q_OBJECT
 public:
  explicit RecordToolbar(QWidget* parent = nullptr);

  QAction* action(RecordCommand command) const { return actions_[size_t(command)]; }
  QToolButton* button(RecordCommand command) const;
  void setShortCaptions(bool on);
  void setCaption(RecordCommand command, const QString& caption);

  static QString caption(RecordCommand command);
  static QString shortCaption(RecordCommand command);

 signals:
  void triggered(ui::RecordCommand command);

 private:
  std::array<QAction*, 8> actions_{};
};

}  // namespace ui
