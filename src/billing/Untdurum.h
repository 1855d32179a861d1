#pragma once
// "Borç Ödenen Durum Ekranı": the balance row of every flat the accrual runs
// reached, with its flat, read-only. Each command rebuilds the list from the
// filters of the page "İşlem Arama Ekranı" as that command reads them
// (overview_filters.h), shows it in the grid, and the list commands then
// print it. A list command that ticks its check box leaves it ticked, so the
// debtor test holds for the later commands until the user clears the box.
// A "Fiyat" amount that is none gets its message and nothing changes. The
// "Daire No" drop-down picks a flat as in the ledger lines overview.

#include "billing/overview_filters.h"
#include "billing/overview_reports.h"
#include "core/search_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class Tfrmdurum : public SearchScreen {
  Q_OBJECT
 public:
  explicit Tfrmdurum(QWidget* parent = nullptr);
  ~Tfrmdurum() override;

  QLineEdit* doorEdit() const { return door_; }            // "Daire No"
  QToolButton* doorButton() const { return doorButton_; }
  QLineEdit* ownerEdit() const { return owner_; }          // "Mülk Sahibi"
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QComboBox* blockBox() const { return block_; }           // "Blok"
  QComboBox* groupBox() const { return group_; }           // "Grubu"
  QComboBox* statusBox() const { return status_; }         // "İşlem"
  QComboBox* currencyBox() const { return currency_; }     // "Birimi"
  QComboBox* relationBox() const { return relation_; }     // "Fiyat": the relation
  QLineEdit* amountEdit() const { return amount_; }        // "Fiyat": the amount
  QCheckBox* debtorsBox() const { return debtors_; }       // "Borcu Olan Daireleri Listele"
  QCheckBox* enforcedBox() const { return enforced_; }     // "İcraya Verilenleri Listele"
  QCheckBox* suedBox() const { return sued_; }             // "Dava Edilenleri Listele"
  QCheckBox* warnedBox() const { return warned_; }         // "İhtar Edilenleri Listele"
  QComboBox* sortBox() const { return sort_; }             // "Sırala"
  QPushButton* filterButton() const { return filter_; }
  QPushButton* allButton() const { return all_; }
  QPushButton* reportsButton() const { return reports_; }
  QPushButton* exitButton() const { return exit_; }
  QMenu* reportsMenu() const { return reportsMenu_; }

  overviews::BalanceFilter filter() const;

  void FormShow() override;  // the block list, the first sort entry, every balance by door number
  void FiltreleClick() { command(overviews::BalanceCommand::Filter); }
  void HepsiClick() { command(overviews::BalanceCommand::All); }
  // Any command: check "Fiyat", tick the command's box, list, then print
  // the list when the command has one.
  void command(overviews::BalanceCommand command);
  void DaireNoDropDown();
  void flatChosen(const QVariant& key);

 private:
  overviews::FlatEdits flatEdits() const { return {door_, owner_, firstName_, lastName_}; }

  QLineEdit* door_;
  QToolButton* doorButton_;
  QLineEdit* owner_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* block_;
  QComboBox* group_;
  QComboBox* status_;
  QComboBox* currency_;
  QComboBox* relation_;
  QLineEdit* amount_;
  QCheckBox* debtors_;
  QCheckBox* enforced_;
  QCheckBox* sued_;
  QCheckBox* warned_;
  QComboBox* sort_;
  QPushButton* filter_;
  QPushButton* all_;
  QPushButton* reports_;
  QPushButton* exit_;
  QMenu* reportsMenu_;
};
