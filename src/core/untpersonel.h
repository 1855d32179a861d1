#pragma once
// "Kullanıcı Kayıt Ekranı": the users of the program, the PERSONEL rows of the
// file the login checked (dm->loginFile: the master file, or the host
// machine's in client mode), on a connection of the screen's own, whichever
// site's file the working connection is on. Passwords are kept as
// bcrypt hashes: the masked "Parola" field never shows what is stored; a
// password typed into it is stored as its hash, and a row whose field is left
// untouched keeps its stored hash. The list of users never shows PAROLA.

#include "core/registerscreen.h"

class QComboBox;
class QPushButton;
class PictureCommands;

namespace ui {
class DbEdit;
class DbGrid;
class DbImage;
}  // namespace ui

class Tfrmpersonel : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmpersonel(QWidget* parent = nullptr);

  ui::DbGrid* grid() const { return grid_; }
  // Editors by column name (AD, SOYAD, SIRA, TCKIMLIK, ..., KULLANICI, PAROLA).
  ui::DbEdit* editor(const QString& column) const;
  ui::DbImage* picture() const { return picture_; }
  QPushButton* addPictureButton() const { return addPicture_; }     // "Resim Ekle"
  QPushButton* removePictureButton() const { return removePicture_; } // "Resim Sil"
  QComboBox* educationList() const { return education_; }
  QComboBox* nationalityList() const { return nationality_; }
  QComboBox* employmentList() const { return employment_; }

  void DosyadanResimAl1Click();  // "Resim Ekle", "Dosyadan Resim Al"
  void Sil1Click();              // "Resim Sil", "Resmi Sil"

 private:
  static Choices memberChoices();

  ui::DbGrid* grid_;
  QList<QPair<QString, ui::DbEdit*>> editors_;
  ui::DbImage* picture_;
  PictureCommands* pictureCommands_;
  QPushButton* addPicture_;
  QPushButton* removePicture_;
  QComboBox* education_;
  QComboBox* nationality_;
  QComboBox* employment_;
};
