#pragma once
// "Toplu Aidat Borçlandırma": dues or a shared expense charged to many flats
// at once. "Dağıtım" stages one row per instalment of the plan its
// distribution dialog collects (TEMPBORC), "Gönder" turns every staged row
// into the debts of the selected flats (bulk_charging.h) and closes the
// screen.
//
// One screen with three variants, which differ only in their distribution
// dialog and the floor-area total a share by area uses: over all flats
// (Tfrmtaksit; every flat in use), by block (Tfrmtaksittt; the block's
// flats) and by type (Tfrmtaksitt; the type's flats).
//
// The screen shows and deletes only this desktop's staging rows (OTURUM,
// bulk_charging.h): they are emptied when it is shown, by each "Dağıtım"
// (together with writing the new series, all or none), by "Gönder" and when
// it closes. A "Gönder" refused by its checks or by the database leaves the
// staging rows and the screen as they were.

#include "billing/bulk_charging.h"
#include "core/registerscreen.h"

class QPushButton;

namespace ui {
class EditGrid;
struct Lookup;
}  // namespace ui

class Tfrmtopluborclanma : public RegisterScreen {
  Q_OBJECT
 public:
  // Over all flats.
  explicit Tfrmtopluborclanma(QWidget* parent = nullptr);

  bulkcharge::Variant variant() const { return variant_; }
  ui::EditGrid* grid() const { return grid_; }
  QPushButton* sendButton() const { return send_; }                  // "Gönder"
  QPushButton* distributionButton() const { return distribution_; }  // "Dağıtım"

  void btsorgulaClick();      // "Gönder"
  void RzToolButton7Click();  // "Dağıtım"
  // An expense kind picked in the pop-up: its code into the current row's
  // "Ödeme Türü".
  void dxturDblClick(const QString& code);

  // The expense kinds ("TIPI='Gider'") the pop-up offers.
  static ui::Lookup expenseKinds();

  // Closing deletes this desktop's staging rows.
  void done(int result) override;

 protected:
  Tfrmtopluborclanma(bulkcharge::Variant variant, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  QDialog* makeDialog();
  void deleteOwnRows();

  bulkcharge::Variant variant_;
  ui::EditGrid* grid_;
  QPushButton* distribution_;
  QPushButton* send_;
  bool cleared_ = false;
};

// By block: the dialog Tfrmtaksittt, the block's floor area.
class Tfrmtopluborclanmablok : public Tfrmtopluborclanma {
  Q_OBJECT
 public:
  explicit Tfrmtopluborclanmablok(QWidget* parent = nullptr);
};

// By type: the dialog Tfrmtaksitt, the type's floor area.
class Tfrmtopluborclanmatip : public Tfrmtopluborclanma {
  Q_OBJECT
 public:
  explicit Tfrmtopluborclanmatip(QWidget* parent = nullptr);
};
