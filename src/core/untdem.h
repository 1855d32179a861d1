#pragma once
// "Demirbaş İşlemleri": the site's fixtures (DEMIRBAS), a record screen. A
// fixture may be handed to a flat: the "Daire No" drop-down lists the flats
// and copies the chosen one's door number and holder's name into the row.

#include "core/registerscreen.h"

class QFrame;
class QToolButton;

namespace ui {
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmdem : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmdem(QWidget* parent = nullptr);

  db::Dataset& flats() { return flats_; }
  ui::DbGrid* grid() const { return grid_; }
  ui::DbGrid* flatGrid() const { return flatGrid_; }
  QFrame* flatDropDown() const { return dropDown_; }
  QToolButton* dropDownButton() const { return dropButton_; }
  ui::DbEdit* iscarikoduEdit() const { return iscarikodu_; }
  ui::DbEdit* isunvaniEdit() const { return isunvani_; }
  ui::DbEdit* adiEdit() const { return adi_; }
  ui::DbEdit* cinsiEdit() const { return cinsi_; }
  ui::DbAmountEdit* tutariEdit() const { return tutari_; }

  // Opens the list of flats under "Daire No".
  void showFlats();
  // A double-click on a flat: writes the flats' current row into the fixture.
  void flatChosen();
  // "Rapor": the fixture list in the preview.
  void RaporClick();

 protected:
  void setDefaults(db::Dataset& t) override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();

  db::Dataset flats_;
  ui::DbGrid* grid_;
  QFrame* dropDown_;
  ui::DbGrid* flatGrid_;
  QToolButton* dropButton_;
  ui::DbDateEdit* alistarihi_;
  ui::DbEdit* adi_;
  ui::DbEdit* iscarikodu_;
  ui::DbEdit* isunvani_;
  ui::DbEdit* cinsi_;
  ui::DbEdit* zimmetli_;
  ui::DbEdit* serino_;
  ui::DbEdit* belgeno_;
  ui::DbEdit* adedi_;
  ui::DbAmountEdit* tutari_;
  ui::DbEdit* aciklama_;
  ui::DbEdit* sirakodu_;
  ui::DbEdit* islemad_;
};
