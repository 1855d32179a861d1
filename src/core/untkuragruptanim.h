#pragma once
// "Grup Tanım": the groups of a site's flats (KURAGRUPTANIM). A flat refers
// to its group by name (KART.OZEL_KODU3), so renaming or deleting a group
// leaves the flats as they are.

#include "core/name_list_screen.h"

class Tfrmkuragruptanim : public NameListScreen {
  Q_OBJECT
 public:
  explicit Tfrmkuragruptanim(QWidget* parent = nullptr);
  ui::DbEdit* kuraadEdit() const { return nameEdit(); }
};
