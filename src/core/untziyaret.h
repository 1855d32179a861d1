#pragma once
// "Ziyaretçi Takip İşlemi": the visitor log (ZIYARETCI), a record screen.
// A visit names the flat visited; "Ekle" picks it with the flat picker and
// copies its door number and owner's name into the visit, so the log keeps
// what the flat was called at the time of the visit.

#include "core/registerscreen.h"

class QPushButton;

namespace ui {
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmziyaret : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmziyaret(QWidget* parent = nullptr);

  db::Dataset& flats() { return flats_; }
  ui::DbGrid* grid() const { return grid_; }
  ui::DbDateEdit* tarihEdit() const { return tarih_; }
  ui::DbEdit* saatEdit() const { return saat_; }
  ui::DbEdit* dairenoEdit() const { return daireno_; }
  ui::DbEdit* adEdit() const { return ad_; }
  ui::DbEdit* soyadEdit() const { return soyad_; }
  ui::DbEdit* ziyaretedenEdit() const { return ziyareteden_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }
  QPushButton* addButton() const { return add_; }

  // "Ekle": picks a flat and writes it into the visit; no choice, no change.
  void EkleClick();
  // "Ziyaretçi Listesi": the visitor list in the preview.
  void ZiyaretciListesiClick();

 protected:
  void setDefaults(db::Dataset& t) override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();

  db::Dataset flats_;
  ui::DbGrid* grid_;
  ui::DbDateEdit* tarih_;
  ui::DbEdit* saat_;
  ui::DbEdit* daireno_;
  ui::DbEdit* ad_;
  ui::DbEdit* soyad_;
  ui::DbEdit* ziyareteden_;
  ui::DbEdit* aciklama_;
  QPushButton* add_;
};
