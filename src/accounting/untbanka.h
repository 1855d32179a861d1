#pragma once
// "Banka Kart Tanım": the site's bank accounts (BANKA), a record screen.
// Beside the account it shows the sums of the account's movements
// ("Hareket Detayları"), read again whenever another account becomes
// current, and opens the bank movement entry for the account's deposits
// ("Para Yatırma") or withdrawals ("Para Çekme").
//
// An account that movements, payments or site-level entries still name by
// its number is not deleted: the refusal says what names it.

#include "core/registerscreen.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class Tfrmbankahareket;

namespace ui {
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmbanka : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmbanka(QWidget* parent = nullptr);
  ~Tfrmbanka() override;

  ui::DbGrid* grid() const { return grid_; }
  QMenuBar* menuBar() const { return menuBar_; }
  QMenu* movementMenu() const { return movementMenu_; }  // "Hareket"
  QMenu* popupMenu() const { return popup_; }
  QAction* depositAction() const { return deposit_; }        // "Para Yatırma" of the menu
  QAction* withdrawalAction() const { return withdrawal_; }  // "Para Çekme" of the menu

  ui::DbEdit* bankNoEdit() const { return bankno_; }
  ui::DbEdit* bankNameEdit() const { return bankaad_; }
  ui::DbEdit* branchEdit() const { return sube_; }
  ui::DbEdit* accountNoEdit() const { return hesapno_; }
  ui::DbEdit* phoneEdit() const { return telno_; }
  ui::DbEdit* faxEdit() const { return fax_; }
  ui::DbEdit* managerEdit() const { return mudurad_; }
  ui::DbEdit* debitAccountEdit() const { return borchesap_; }
  ui::DbEdit* creditAccountEdit() const { return alacakhesap_; }
  ui::DbEdit* notesEdit() const { return not_; }
  // "Hareket Detayları": empty while the account has no movement.
  QLineEdit* debitTotal() const { return debitTotal_; }      // "Borç Toplam"
  QLineEdit* creditTotal() const { return creditTotal_; }    // "Alacak Toplam"
  QLineEdit* remaining() const { return remaining_; }        // "Kalan"

  // "Para Yatırma" and "Para Çekme": pending changes of the account pass the
  // save first (nothing opens when it fails); then the direction and the
  // account's number go to the working fields and the movement entry is
  // shown; the sums are read again when it closes.
  void ParaYatirmaClick();
  void ParaCekmeClick();

  // The movement entry, made when first needed and kept while this screen
  // lives.
  Tfrmbankahareket& movementEntry();

 protected:
  QString deleteRefusal() override;

 private:
  static Choices memberChoices();
  void showMovements(const QString& direction);
  // Reads the sums of the current account's movements into "Hareket Detayları".
  void showBalance();

  ui::DbGrid* grid_;
  QMenuBar* menuBar_;
  QMenu* movementMenu_;
  QMenu* popup_;
  QAction* deposit_;
  QAction* withdrawal_;
  ui::DbEdit* bankno_;
  ui::DbEdit* bankaad_;
  ui::DbEdit* sube_;
  ui::DbEdit* hesapno_;
  ui::DbEdit* telno_;
  ui::DbEdit* fax_;
  ui::DbEdit* mudurad_;
  ui::DbEdit* borchesap_;
  ui::DbEdit* alacakhesap_;
  ui::DbEdit* not_;
  QLineEdit* debitTotal_;
  QLineEdit* creditTotal_;
  QLineEdit* remaining_;
  Tfrmbankahareket* entry_ = nullptr;
};
