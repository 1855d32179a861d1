#pragma once
// The flat picker: a modal list of every flat of the working file with three
// search boxes (name, door number, block). PickFlat shows it and returns the
// chosen flat's key (KART.SIRA), or 0 when the user closed it without a choice.

#include <QDialog>

#include "platform/db/dataset.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DbGrid;
}

// startFlat is the caller's current flat (0 for none); the list always starts
// on its first row. The result is never negative.
int PickFlat(int startFlat);

class Tfrmkartarama : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmkartarama(QWidget* parent = nullptr);
  ~Tfrmkartarama() override;

  // The chosen flat's SIRA; 0 until a flat is chosen.
  int chosenFlat() const { return chosen_; }

  db::Dataset& flats() { return flats_; }
  ui::DbGrid* grid() const { return grid_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* doorBox() const { return door_; }
  QLineEdit* blockBox() const { return block_; }
  QPushButton* findButton() const { return find_; }

  // "BUL" and a double-click on a row: take the current row and close.
  void choose();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void search(int box, const QString& text);

  db::Dataset flats_;
  ui::DbGrid* grid_;
  QLineEdit* name_;
  QLineEdit* door_;
  QLineEdit* block_;
  QPushButton* find_;
  int chosen_ = 0;
};
