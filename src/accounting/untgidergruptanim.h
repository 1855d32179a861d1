#pragma once
// "Gider Grup Tanım": the groups of the site's general expenses
// (GIDERGRUPTANIM), offered as an expense entry's "Grubu".

#include "accounting/entry_groups.h"

class Tfrmgidergruptanim : public EntryGroupScreen {
  Q_OBJECT
 public:
  explicit Tfrmgidergruptanim(QWidget* parent = nullptr);
};
