#pragma once
// "Toplantı Karar Defteri": the meeting decision book, one book of the
// record-book table ISLEM. The opener names the book in
// dm->MovementDirection; the screen shows and numbers only that book's rows
// (SIRAKOD counts per book, so rows are told apart by their database key).

#include "core/registerscreen.h"

namespace ui {
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbMemo;
class DbRichMemo;
}  // namespace ui

class Tfrmkarar : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmkarar(QWidget* parent = nullptr);

  static QStringList meetingKinds();   // "Toplantı Tipi"
  static QStringList meetingStates();  // "Toplantının Durumu"

  // "Karar Defteri Yazdır": the current decision in the preview.
  void KararDefteriYazdirClick();

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* kararNoEdit() const { return aciklama_; }
  ui::DbEdit* kurumadEdit() const { return kurumad_; }
  ui::DbComboBox* tur1Box() const { return tur1_; }
  ui::DbComboBox* tur2Box() const { return tur2_; }
  ui::DbRichMemo* konuMemo() const { return konu_; }

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  static Choices memberChoices();

  ui::DbGrid* grid_;
  ui::DbEdit* sirakod_;
  ui::DbEdit* islemad_;
  ui::DbDateEdit* tarih_;
  ui::DbEdit* aciklama_;
  ui::DbEdit* kurumad_;
  ui::DbEdit* kargoad_;
  ui::DbEdit* izingerekce_;
  ui::DbComboBox* tur1_;
  ui::DbComboBox* tur2_;
  ui::DbMemo* adres_;
  ui::DbRichMemo* konu_;
};
