#pragma once
// A plain record screen over a table of names with a note (SIRA, a name
// column, ACIKLAMA): the blocks and the flat groups are two of them. Rows are
// referred to by their name elsewhere, so renaming or deleting one leaves the
// rows that name it as they are.

#include "core/registerscreen.h"

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class NameListScreen : public RegisterScreen {
  Q_OBJECT
 public:
  struct Names {
    QString table;
    QString title;       // window caption
    QString nameColumn;  // GRUPAD, KURAAD
    QString keyCaption;  // the grid's caption of SIRA
  };
  NameListScreen(const Names& names, QWidget* parent);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* siraEdit() const { return sira_; }
  ui::DbEdit* nameEdit() const { return name_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }

 private:
  static Choices choicesFor(const QString& table);

  ui::DbGrid* grid_;
  ui::DbEdit* sira_;
  ui::DbEdit* name_;
  ui::DbEdit* aciklama_;
};
