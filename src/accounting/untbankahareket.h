#pragma once
// "Banka Hareket": the deposits or the withdrawals of one bank account, as
// the bank register hands them over in SelectedBankNo and MovementDirection
// ("Giriş" or "Çıkış"). The list shows only the amount column of the
// direction. The account group above it edits the register's current BANKA
// row, so the dataset of that row is handed in.
//
// The screen is kept between showings: closing hides it, and every showing
// selects the rows afresh for the account and direction then stored. A new
// movement is stored only by "Kaydet" or by a change of the user's; one that
// still holds only its defaults is dropped when it is left.

#include "core/registerscreen.h"

class QGroupBox;
class QTabWidget;

namespace ui {
class DbEdit;
class EditGrid;
}  // namespace ui

class Tfrmbankahareket : public RegisterScreen {
  Q_OBJECT
 public:
  // `account`: the bank register's table, whose current row the account
  // group shows and edits. It must outlive the screen.
  explicit Tfrmbankahareket(db::Dataset& account, QWidget* parent = nullptr);

  ui::EditGrid* grid() const { return grid_; }
  QTabWidget* pages() const { return pages_; }
  QGroupBox* movementGroup() const { return movementGroup_; }
  int debitColumn() const { return debitColumn_; }    // "Yatırılan Tutar"
  int creditColumn() const { return creditColumn_; }  // "Çekilen Tutar"
  int keyColumn() const { return keyColumn_; }        // "Sıra", hidden
  ui::DbEdit* bankNoEdit() const { return bankNo_; }
  ui::DbEdit* accountKeyEdit() const { return accountKey_; }
  ui::DbEdit* bankNameEdit() const { return bankName_; }
  ui::DbEdit* branchEdit() const { return branch_; }
  ui::DbEdit* managerEdit() const { return manager_; }
  ui::DbEdit* debitAccountEdit() const { return debitAccount_; }
  ui::DbEdit* creditAccountEdit() const { return creditAccount_; }

 protected:
  void setDefaults(db::Dataset& t) override;
  qint64 nextKey() override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  // The account and direction of this showing as the list's parameters,
  // and the amount column of the direction.
  void takeHandOver();

  db::Dataset& account_;
  QTabWidget* pages_;
  QGroupBox* movementGroup_;
  ui::EditGrid* grid_;
  ui::DbEdit* bankNo_;
  ui::DbEdit* accountKey_;
  ui::DbEdit* bankName_;
  ui::DbEdit* branch_;
  ui::DbEdit* manager_;
  ui::DbEdit* debitAccount_;
  ui::DbEdit* creditAccount_;
  int keyColumn_ = -1;
  int debitColumn_ = -1;
  int creditColumn_ = -1;
  bool shownBefore_ = false;
};
