/*
 * Shows a list in a modal dialog and gives back the index of the row picked. The answer is not
 * stored apart: it is the list's current row, read after the dialog closes. OK and a double click
 * both accept.
 */
#include "platform/ui/choicedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ui/services.h"

namespace ui {

ChoiceDialog::ChoiceDialog(const QString& title, const QString& prompt, const QStringList& items, int current,
                           QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  if (!prompt.isEmpty()) layout->addWidget(new QLabel(prompt, this));
  list_->addItems(items);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // This must follow addItems, because setChosen checks the index against the list's count and
  // ignores one outside it.
  setChosen(current);
}

int ChoiceDialog::chosen() const { return list_->currentRow(); }

void ChoiceDialog::setChosen(int index) {
  if (index >= 0 && index < list_->count()) list_->setCurrentRow(index);
}

std::optional<int> chooseFromList(const QString& title, const QString& prompt, const QStringList& items, int current,
                                  QWidget* parent) {
  ChoiceDialog dialog(title, prompt, items, current, parent);
  // Accepting is not enough: with an empty list OK still accepts while the row is -1.
  if (runModal(dialog) != QDialog::Accepted || dialog.chosen() < 0) return std::nullopt;
  return dialog.chosen();
}

}  // namespace ui
