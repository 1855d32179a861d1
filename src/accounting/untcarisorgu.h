#pragma once
// "Cari Kayıt Arama İşlemi": the firm picker. A modal list of every firm of
// the working file (CARI); typing into it searches the column the user last
// clicked (see firm_picker_rules.h). PickFirm shows it and returns the
// chosen firm's key (CARI.BLRSKODU), or 0 when the user closed it without a
// choice.

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>

#include "accounting/firm_picker_rules.h"
#include "platform/db/dataset.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DbGrid;
}

// key is the caller's current firm (0 for none); the list opens on it when
// it is there, else on the first firm. The result is never negative.
int PickFirm(int key);

class Tfrmcarisorgu : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmcarisorgu(int startKey = 0, QWidget* parent = nullptr);
  ~Tfrmcarisorgu() override;

  // The chosen firm's BLRSKODU; 0 until a firm is chosen.
  int chosenFirm() const { return chosen_; }

  db::Dataset& firms() { return firms_; }
  ui::DbGrid* grid() const { return grid_; }
  QLineEdit* searchBox() const { return search_; }  // "Aranan Kayıt :"
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  const firmpick::State& state() const { return state_; }

  // Enter, a double click and the tick: take the current row and close.
  void choose();
  // A click on a column's heading (by the dataset's field name).
  void clickColumn(const QString& field);
  // A key typed into the list.
  void typeKey(int key, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs one input through the rules and does what they say; false when the
  // input is none of the picker's own (the grid keeps its meaning).
  bool feed(const firmpick::Input& input);
  void apply(const firmpick::Outcome& outcome);
  // (Re)reads the firms in the order of the field; the list stays on the
  // firm with this key when it is there, else on the first.
  void open(const QString& orderField, qint64 stayOn);
  // The firms as the list shows them now, for the search.
  std::vector<firmpick::FirmRow> listed() const;
  qint64 currentKey() const;

  db::Dataset firms_;
  ui::DbGrid* grid_;
  QLineEdit* search_;
  QPushButton* ok_;
  QPushButton* cancel_;
  firmpick::State state_;
  int startKey_;
  int chosen_ = 0;
  // The press of the last click on a cell, and when that click reordered
  // the list: the second press of a double click there is not a new press.
  QPoint lastPress_;
  QPoint reorderedPress_;
  QElapsedTimer reorderedAt_;
};
