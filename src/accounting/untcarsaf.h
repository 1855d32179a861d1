#pragma once
// "Çarşaf Liste Hazırla": the accrual ledger summed per flat and kind (or
// per flat and month) in six layouts, narrowed by the filled fields. Each
// command prints its layout; the per-kind commands also show their rows in
// the screen's grid. "Daire No" takes a flat from its drop-down list, which
// fills the door number, the title and the names. A box that holds no date,
// or a start after the end, gets a message and nothing runs. "Çıkış"
// closes.

#include <QDialog>

#include "accounting/spreadsheet_list.h"
#include "platform/db/dataset.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class DbGrid;
}

class Tfrmcarsaf : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmcarsaf(QWidget* parent = nullptr);
  ~Tfrmcarsaf() override;

  db::Dataset& results() { return results_; }
  ui::DbGrid* grid() const { return grid_; }
  QMenu* commandMenu() const { return menu_; }
  QLineEdit* dateFromEdit() const { return dateFrom_; }
  QLineEdit* dateToEdit() const { return dateTo_; }
  QLineEdit* doorEdit() const { return door_; }
  QAction* doorPickAction() const { return doorPick_; }
  QLineEdit* titleEdit() const { return title_; }
  QLineEdit* firstNameEdit() const { return firstName_; }
  QLineEdit* lastNameEdit() const { return lastName_; }
  QComboBox* blockBox() const { return block_; }
  QComboBox* groupBox() const { return group_; }
  QComboBox* statusBox() const { return status_; }
  QComboBox* kindNameBox() const { return kindName_; }
  QComboBox* sortBox() const { return sort_; }

  // The fields as they are; the dates as parsed (the check comes first).
  spreadsheet::Filter filter() const;

  void FormShow();  // the lists, the first "Sırala" entry
  void run(spreadsheet::Command command);
  void DaireNoPick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  db::Dataset results_;
  ui::DbGrid* grid_;
  QMenu* menu_;
  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QLineEdit* door_;
  QAction* doorPick_;
  QLineEdit* title_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* block_;
  QComboBox* group_;
  QComboBox* status_;
  QComboBox* kindName_;
  QComboBox* sort_;
  bool shown_ = false;
};
