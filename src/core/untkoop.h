#pragma once
// "Tavlora Apartman ve Site Yönetim Tanımı": the site rows of the master
// file's list (a site's file holds only a copy of it, which nothing reads).
// Built like the record-screen family: the same toolbar, every post and
// delete committed at once. "Yeni Kayıt" makes a whole new site: its row
// and its own database file (new_site.h).

#include <QDialog>

#include "platform/db/dataset.h"

class PictureCommands;
class QPushButton;
class QTabWidget;

namespace ui {
class DbCheckBox;
class DbComboBox;
class DbEdit;
class DbImage;
class DbMemo;
class DbPasswordEdit;
class RecordToolbar;
}  // namespace ui

class Tfrmkoop : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmkoop(QWidget* parent = nullptr);
  ~Tfrmkoop() override;

  static QString savedMessage();      // "Bilgiler Kayıt Edildi"
  static QString newFileMessage();    // "Yeni Database Yaratıldı."

  db::Dataset& table() { return table_; }
  ui::RecordToolbar* toolbar() const { return toolbar_; }
  QTabWidget* pages() const { return pages_; }
  ui::DbEdit* unvaniEdit() const { return unvani_; }
  ui::DbComboBox* interestKindBox() const { return faiztipi_; }
  ui::DbCheckBox* dueDateInterestCheck() const { return dogyer_; }
  ui::DbEdit* mailAddressEdit() const { return gonadres1_; }
  ui::DbPasswordEdit* mailPasswordEdit() const { return fax_; }
  ui::DbImage* pictureImage() const { return resim_; }
  ui::DbImage* logoImage() const { return logo_; }
  PictureCommands* pictureCommands() const { return pictureCommands_; }

  void FormShow();
  void RzToolButton1Click();  // first row
  void RzToolButton2Click();  // previous row
  void RzToolButton3Click();  // next row
  void RzToolButton4Click();  // last row
  void RzToolButton7Click();  // "Yeni Kayıt": a new site and its file
  void RzToolButton5Click();  // "Kaydet"
  void RzToolButton6Click();  // "Sil" (the site's file stays)
  void Office97Button1Click();  // "Logo Ekle"

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* siteTab();
  QWidget* generalTab();
  QWidget* bankTab();
  QWidget* mailTab();
  void move(void (db::Dataset::*step)());
  template <typename F>
  void guarded(F&& f);

  db::Dataset table_;
  ui::RecordToolbar* toolbar_;
  QTabWidget* pages_;
  ui::DbEdit* unvani_ = nullptr;
  ui::DbComboBox* faiztipi_ = nullptr;
  ui::DbCheckBox* dogyer_ = nullptr;
  ui::DbEdit* gonadres1_ = nullptr;
  ui::DbPasswordEdit* fax_ = nullptr;
  ui::DbImage* resim_ = nullptr;
  ui::DbImage* logo_ = nullptr;
  PictureCommands* pictureCommands_ = nullptr;
  PictureCommands* logoCommands_ = nullptr;
};
