#pragma once
// A small modal list from which the user picks one entry (a scanner, a
// printer, a file among several). Runs through ui::runModal, so a test picks
// the entry the way a user would.

#include <QDialog>
#include <QStringList>
#include <optional>

class QListWidget;

namespace ui {

class ChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  ChoiceDialog(const QString& title, const QString& prompt, const QStringList& items, int current,
               QWidget* parent = nullptr);
  int chosen() const;  // -1 when nothing is chosen
  void setChosen(int index);
  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_;
};

// The index chosen, nullopt when the dialog was cancelled or nothing was chosen.
std::optional<int> chooseFromList(const QString& title, const QString& prompt, const QStringList& items, int current,
                                  QWidget* parent = nullptr);

}  // namespace ui
