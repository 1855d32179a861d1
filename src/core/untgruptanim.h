#pragma once
// "Blok Tanım": the blocks of a site (GRUPTANIM), a plain record screen.
// Flats refer to a block by its name, so renaming or deleting a block
// leaves the flats as they are.

#include "core/registerscreen.h"

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmgruptanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmgruptanim(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* siraEdit() const { return sira_; }
  ui::DbEdit* grupadEdit() const { return grupad_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }

 private:
  static Choices memberChoices();

  ui::DbGrid* grid_;
  ui::DbEdit* sira_;
  ui::DbEdit* grupad_;
  ui::DbEdit* aciklama_;
};
