#pragma once
// "Hızlı Sayaç Giriş İşlemi": a month's meter readings of many flats typed
// into one list of staging rows (TEMPSAYAC), filled by the monthly list or
// row by row, each row's meter notice, and "  Dairelere Sayaç Dağıt   ",
// which turns every row with a charge into its flat's reading and meter debt
// (quick_meter.h) and closes the screen.
//
// The screen shows, prints and deletes only this desktop's rows of this
// screen (OTURUM, quick_meter.h); the rows stay in the table between uses
// until they are distributed or deleted.

#include "core/registerscreen.h"

class QPushButton;

namespace ui {
class EditGrid;
struct Lookup;
}  // namespace ui

class Tfrmhizlisayac : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmhizlisayac(QWidget* parent = nullptr);

  static QString savedMessage() { return QStringLiteral("Sayaç Girişleri Kayıt Edildi"); }
  static QString distributeQuestion();  // "Sayaçlar dairelere dağıtılacaktır\r..."
  static QString deleteAllQuestion();   // "Ekrandaki Tüm Sayaç Giriş Kayıtları Silinecektir.\r..."

  ui::EditGrid* grid() const { return grid_; }
  QPushButton* listButton() const { return list_; }
  QPushButton* distributeButton() const { return distribute_; }
  QPushButton* receiptButton() const { return receipt_; }
  QPushButton* deleteAllButton() const { return deleteAll_; }

  void RzToolButton9Click();   // "Aylık Sayaç Listesi Oluştur"
  void RzToolButton10Click();  // "  Dairelere Sayaç Dağıt   "
  void RzToolButton11Click();  // "Sayaç Makbuzu Bas"
  void RzToolButton12Click();  // "Tüm Sayaç Girişlerini Sil"
  // A flat picked in "Daire No" by its key: the flat's number, name and block
  // into the row, the focus to "İşlem Tarihi".
  void dxkartDblClick(qint64 flatId);
  // A kind picked in "Sayaç Türü" by its code: the code and the kind's name
  // into the row, the focus to "İlk Sayaç".
  void dxturDblClick(const QString& code);

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  void putFlat(qint64 flatId);
  void putKind(const QString& code);
  bool editCurrent();
  void focusField(const QString& field);
  void reopen();
  ui::Lookup flatLookup();

  ui::EditGrid* grid_;
  QPushButton* list_;
  QPushButton* distribute_;
  QPushButton* receipt_;
  QPushButton* deleteAll_;
  int doorColumn_ = -1;
  int kindColumn_ = -1;
};
