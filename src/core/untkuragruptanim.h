#pragma once
// "Grup Tanım": the groups of a site's flats (KURAGRUPTANIM), a plain record
// screen. A flat refers to its group by name (KART.OZEL_KODU3), so renaming
// or deleting a group leaves the flats as they are.

#include "core/registerscreen.h"

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmkuragruptanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmkuragruptanim(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* siraEdit() const { return sira_; }
  ui::DbEdit* kuraadEdit() const { return kuraad_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }

 private:
  static Choices memberChoices();

  ui::DbGrid* grid_;
  ui::DbEdit* sira_;
  ui::DbEdit* kuraad_;
  ui::DbEdit* aciklama_;
};
