#pragma once
// "Aile Bilgileri": the family members who live in a flat (AILE), a record
// screen over the rows of the flat in OwnerFlatId. The flat register writes
// the flat's SIRA into OwnerFlatId before it opens the screen; a family row
// points to its flat by ORTAKNO, a text holding that number. Keys run over
// the whole table, not per flat.

#include "core/registerscreen.h"

class PictureCommands;
class QAction;
class QPushButton;

namespace ui {
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbImage;
}  // namespace ui

// The choices of the family and owner screens: the table's rows whose
// ORTAKNO is the flat in OwnerFlatId, a new row given that flat before its
// key, simple save, confirmed delete, the first row, a new row for a flat
// without rows, Enter as Tab.
RegisterScreen::Choices flatResidentChoices(const QString& table);

class Tfrmaile : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmaile(QWidget* parent = nullptr);

  static QStringList relations();       // "Eşi", "Çocuğu", ... "Diğer"
  static QStringList maritalStates();   // "EVLİ", "BEKAR"
  static QStringList bloodGroups();     // "Arh+", ... "0rh-"

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* adiEdit() const { return adi_; }
  ui::DbEdit* soyadiEdit() const { return soyadi_; }
  ui::DbEdit* tckimlikEdit() const { return tckimlik_; }
  ui::DbComboBox* yakinlikBox() const { return ailedurum_; }
  ui::DbComboBox* medeniHaliBox() const { return medhal_; }
  ui::DbComboBox* kanGrubuBox() const { return anaad_; }
  ui::DbDateEdit* dogumTarihiEdit() const { return dogtar_; }
  ui::DbImage* picture() const { return resim_; }
  PictureCommands* pictureCommands() const { return pictureCommands_; }
  QPushButton* addPictureButton() const { return addPicture_; }
  QPushButton* clearPictureButton() const { return clearPicture_; }
  QAction* familyFormAction() const { return familyForm_; }
  QAction* detailFormAction() const { return detailForm_; }

  // "Raporlar": "Aile Bilgi Formu" over the rows shown, "Aile Detay Formu"
  // of the flat and all its family rows.
  void AileBilgiFormuClick();
  void AileDetayFormuClick();

 private:
  ui::DbGrid* grid_;
  ui::DbEdit* adi_;
  ui::DbEdit* soyadi_;
  ui::DbEdit* tckimlik_;
  ui::DbComboBox* ailedurum_;
  ui::DbComboBox* medhal_;
  ui::DbEdit* plaka_;
  ui::DbDateEdit* dogtar_;
  ui::DbEdit* dogyer_;
  ui::DbEdit* ceptel_;
  ui::DbEdit* istel_;
  ui::DbEdit* email_;
  ui::DbComboBox* anaad_;
  ui::DbEdit* aciklama_;
  ui::DbImage* resim_;
  PictureCommands* pictureCommands_;
  QPushButton* addPicture_;
  QPushButton* clearPicture_;
  QAction* familyForm_;
  QAction* detailForm_;
};
