#pragma once
// "Hızlı Aidat Ödeme İşlemi": the dues payments of many flats typed into one
// list of staging rows (TEMPALACAK), edited in place, a collection receipt
// per flat, and "  Dairelere Aidat  Dağıt   ", which turns every row into
// its flat's payment (quick_payment.h) and closes the screen.
//
// The screen shows, prints and deletes only this desktop's rows of this
// screen (OTURUM, quick_payment.h); the rows stay in the table between uses
// until they are distributed or deleted. A new row holds its defaults only
// on screen: it is stored when the user saves it (or moves on from it after
// a change), an untouched one is dropped.

#include <QStringList>
#include <optional>

#include "core/registerscreen.h"

class QPushButton;

namespace ui {
class EditGrid;
struct Lookup;
}  // namespace ui

class Tfrmhizliodeme : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmhizliodeme(QWidget* parent = nullptr);

  static QString savedMessage() { return QStringLiteral("Ödeme Bilgileri Kayıt Edildi"); }
  static QStringList means();  // "Ödeme Tipi": "Nakit", "Banka", ...

  ui::EditGrid* grid() const { return grid_; }
  QPushButton* distributeButton() const { return distribute_; }
  QPushButton* receiptButton() const { return receipt_; }

  void btsorgulaClick();        // "  Dairelere Aidat  Dağıt   "
  void BtnPrintPreviewClick();  // "Tahsilat Makbuzu Bas"
  // The button of "Daire No": the flat picker for the current row.
  void dxTEMPDBTableView1Column2PropertiesButtonClick();
  // A kind picked by its code: the code and the kind's name into the row.
  void dxturDblClick(const QString& code);
  // A bank picked by its number.
  void dxbankaDblClick(const QString& bankNo);

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  struct Flat {
    qint64 sira = 0;
    QString door;  // CARIKODU
    QString name;  // ADI + " " + SOYADI
  };
  std::optional<Flat> chooseFlat();
  void putFlat(const Flat& flat);
  bool editCurrent();
  void focusField(const QString& field);
  ui::Lookup flatLookup();
  ui::Lookup kindLookup();
  ui::Lookup bankLookup();

  ui::EditGrid* grid_;
  QPushButton* receipt_;
  QPushButton* distribute_;
  int doorColumn_ = -1;
  int kindColumn_ = -1;
  int dateColumn_ = -1;
  std::optional<Flat> picked_;  // the flat the door cell's picker chose
};
