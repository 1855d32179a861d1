#pragma once
// "Gelir Grup Tanım": the groups of the site's general incomes
// (GELIRGRUPTANIM), offered as an income entry's "Grubu".

#include "accounting/entry_groups.h"

class Tfrmgelirgruptanim : public EntryGroupScreen {
  Q_OBJECT
 public:
  explicit Tfrmgelirgruptanim(QWidget* parent = nullptr);
};
