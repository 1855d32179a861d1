#pragma once
// "Sayaç Fark Tanım": the site's table of meter consumption bands
// (SAYACTUTARTANIM), each a range of meter difference (BAS to BIT) with an
// amount (TUTAR). The bands are kept as the user types them: a lower bound
// above the upper one and overlapping bands are stored unchecked. Nothing
// in the system reads them; meter charges are priced by unit prices.
//
// The table opens with the screen, so the toolbar moves through the bands
// from the start. Every post and delete is durable at once (the family's
// rule); a band's number is taken again when it is posted, so a band saved
// while another desktop took the number shown gets the next free one.

#include "core/registerscreen.h"

namespace ui {
class DbAmountEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmsayactutartanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmsayactutartanim(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* basEdit() const { return bas_; }
  ui::DbEdit* bitEdit() const { return bit_; }
  ui::DbAmountEdit* tutarEdit() const { return tutar_; }

  // A bound as the screen shows it: one decimal ("1.250,5"); empty for none.
  static QString boundText(const QVariant& value);

 private:
  static Choices memberChoices();
  // A new band whose number another desktop has posted meanwhile takes the
  // next free one.
  void retakeKey(db::Dataset& t);

  ui::DbGrid* grid_;
  ui::DbEdit* bas_;
  ui::DbEdit* bit_;
  ui::DbAmountEdit* tutar_;
};
