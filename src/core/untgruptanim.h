#pragma once
// "Blok Tanım": the blocks of a site (GRUPTANIM). Flats refer to a block by
// its name, so renaming or deleting a block leaves the flats as they are.

#include "core/name_list_screen.h"

class Tfrmgruptanim : public NameListScreen {
  Q_OBJECT
 public:
  explicit Tfrmgruptanim(QWidget* parent = nullptr);
  ui::DbEdit* grupadEdit() const { return nameEdit(); }
};
