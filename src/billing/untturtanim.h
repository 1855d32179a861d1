#pragma once
// "Ödeme Tür Tanımları": the payment kinds (TURTANIM) that every debt,
// payment, ledger line and meter charge names by its code (TURAD), each with
// its class ("Gelir", "Gider", "Sayaç") and its account in the chart of
// accounts. By convention kind "25" is late-payment interest: the accrual
// engine writes its interest lines with it. Nothing here checks that a code
// is unique or unused before it is deleted.

#include <functional>

#include "core/registerscreen.h"

class QDialog;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DbComboBox;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmturtanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmturtanim(QWidget* parent = nullptr);

  // The code of the late-payment interest kind.
  static QString lateInterestKind() { return QStringLiteral("25"); }

  // The account code screen opened by "Ekle" (the account code tree unless
  // replaced); the button is disabled while none is set.
  static std::function<QDialog*(QWidget*)>& accountScreenFactory();

  ui::DbGrid* grid() const { return grid_; }
  ui::DbEdit* siraEdit() const { return sira_; }
  ui::DbEdit* turadEdit() const { return turad_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }
  ui::DbComboBox* tipiBox() const { return tipi_; }
  ui::DbEdit* hesapKoduEdit() const { return hesapKodu_; }
  ui::DbEdit* hesapAdiEdit() const { return hesapAdi_; }
  QToolButton* accountButton() const { return accountButton_; }
  QPushButton* addAccountButton() const { return ekle_; }
  // The chart of accounts as a tree (node TANIMNO under its parent KOD).
  QTreeWidget* accountTree() const { return tree_; }

  // Reads the chart of accounts again (a database error goes to a box).
  void openAccounts();
  // A node double-clicked: its account goes into the row being edited.
  void accountPicked(QTreeWidgetItem* item);
  // "Ekle": the account code screen, then the chart read again.
  void addAccountClick();

 private:
  static Choices memberChoices();
  void showEvent(QShowEvent* event) override;

  ui::DbGrid* grid_;
  ui::DbEdit* sira_;
  ui::DbEdit* turad_;
  ui::DbEdit* aciklama_;
  ui::DbComboBox* tipi_;
  ui::DbEdit* hesapKodu_;
  ui::DbEdit* hesapAdi_;
  QToolButton* accountButton_;
  QPushButton* ekle_;
  QTreeWidget* tree_;
  bool accountsRead_ = false;
};
