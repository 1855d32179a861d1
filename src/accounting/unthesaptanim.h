#pragma once
// "Hesap Tanım": the site's account definitions (HESAPTANIM), a record screen
// ordered by account code. It opens on the last row, or on a new one when
// there is none; "Sil" asks first. A new row's number, counted when the row
// was made, is counted again when it is posted should another desktop have
// taken it meanwhile.

#include "core/registerscreen.h"

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmhesaptanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmhesaptanim(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* siraEdit() const { return sira_; }            // "Sıra No", read-only
  ui::DbEdit* hesapKoduEdit() const { return hesapKodu_; }  // "Hesap Kodu"
  ui::DbEdit* hesapAdiEdit() const { return hesapAdi_; }    // "Hesap Adı"
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }    // "Açıklama"

 private:
  static Choices memberChoices();

  ui::DbGrid* grid_;
  ui::DbEdit* sira_;
  ui::DbEdit* hesapKodu_;
  ui::DbEdit* hesapAdi_;
  ui::DbEdit* aciklama_;
};
