#pragma once
// "Tip Tanım": the firm types (CARIGRUP), also offered as the flat's type.
// A firm and a flat name their type by GRUP_ADI, so a name is used once
// only: a name another type already has is refused with a message before
// anything is posted (the table's unique key would refuse it too, with the
// engine's words). A type that firms (CARI.GRUBU) or flats (KART.KAYDEDEN)
// still name is not deleted; the message says how many name it.

#include "core/registerscreen.h"

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmcarigrup : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmcarigrup(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* keyEdit() const { return key_; }        // "Sıra", read-only
  ui::DbEdit* nameEdit() const { return name_; }      // "Adı"
  ui::DbEdit* noteEdit() const { return note_; }      // "Açıklama"

  static QString emptyNameMessage();      // "Tip adı boş geçilemez."
  static QString nameInUseMessage();      // "Bu tip adı zaten tanımlı."

 protected:
  QString requiredFieldsMessage() override;
  QString deleteRefusal() override;

 private:
  // Why the current row's name cannot be stored; empty when it can.
  QString nameProblem();

  ui::DbGrid* grid_;
  ui::DbEdit* key_;
  ui::DbEdit* name_;
  ui::DbEdit* note_;
};
