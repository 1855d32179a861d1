#pragma once
// "Tavlora Apartman ve Site Yönetim Seçimi": the master file's site list;
// a double-click on a row makes that site the working one (site_selection.h).
// The window cannot be closed while no site has been chosen in this run.

#include <QDialog>

#include "platform/db/dataset.h"

namespace ui {
class DbGrid;
}

class Tfrmkoopsec : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmkoopsec(QWidget* parent = nullptr);
  ~Tfrmkoopsec() override;

  static QString chooseFirstMessage();  // "Lütfen Site Seçimi Yapınız"

  db::Dataset& sites() { return sites_; }
  ui::DbGrid* grid() const { return grid_; }

  void FormShow();               // reads the list again
  void dxkoopDblClick(int row);  // selects the site of that row

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool mayClose();

  db::Dataset sites_;
  ui::DbGrid* grid_;
};
