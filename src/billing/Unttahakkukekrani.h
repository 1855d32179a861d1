#pragma once
// "Borç Ödenen Tahakkuk Ekranı": every ledger line the accrual runs wrote,
// with its flat, read-only. The page "İşlem Arama Ekranı" holds the filters;
// "Filtrele" lists the lines that meet every filled one, "Hepsi" every line,
// both in the order chosen under "Sırala". A typed date that is none gets its
// message and the list stays as it was. "Raporlar" prints the lines the grid
// holds. The "Daire No" drop-down picks a flat: its door number and names go
// into the filters and the focus to "Blok". Enter moves to the next field.

#include "billing/overview_filters.h"
#include "billing/overview_reports.h"
#include "core/search_form.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class Tfrmtahakkukekrani : public SearchScreen {
  Q_OBJECT
 public:
  explicit Tfrmtahakkukekrani(QWidget* parent = nullptr);
  ~Tfrmtahakkukekrani() override;

  QLineEdit* dateFromEdit() const { return dateFrom_; }  // "İşlem Tarihi"
  QLineEdit* dateToEdit() const { return dateTo_; }
  QLineEdit* doorEdit() const { return door_; }          // "Daire No"
  QToolButton* doorButton() const { return doorButton_; }
  QLineEdit* ownerEdit() const { return owner_; }        // "Mülk Sahibi"
  QLineEdit* firstNameEdit() const { return firstName_; }  // "Adı"
  QLineEdit* lastNameEdit() const { return lastName_; }    // "Soyadı"
  QComboBox* monthBox() const { return month_; }         // "Ay"
  QComboBox* blockBox() const { return block_; }         // "Blok"
  QComboBox* meansBox() const { return means_; }         // "Ödeme Tipi"
  QComboBox* groupBox() const { return group_; }         // "Grubu"
  QLineEdit* userEdit() const { return user_; }          // "Kullanıcı"
  QComboBox* currencyBox() const { return currency_; }   // "Birimi"
  QComboBox* statusBox() const { return status_; }       // "İşlem"
  QComboBox* kindBox() const { return kind_; }           // "İşlem Türü"
  QComboBox* paymentKindBox() const { return paymentKind_; }  // "Ödeme Türü"
  QComboBox* sortBox() const { return sort_; }           // "Sırala"
  QPushButton* filterButton() const { return filter_; }
  QPushButton* allButton() const { return all_; }
  QPushButton* reportsButton() const { return reports_; }
  QPushButton* exitButton() const { return exit_; }
  QMenu* reportsMenu() const { return reportsMenu_; }

  overviews::LineFilter filter() const;

  void FormShow() override;  // the pick lists, the first sort entry, every line
  void FiltreleClick();
  void HepsiClick();
  // "Raporlar": the lines in the grid in the preview; the list is not changed.
  void printLines(overviews::LineReport kind);
  // The "Daire No" drop-down and a flat picked in it.
  void DaireNoDropDown();
  void flatChosen(const QVariant& key);

 private:
  overviews::FlatEdits flatEdits() const { return {door_, owner_, firstName_, lastName_}; }

  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QLineEdit* door_;
  QToolButton* doorButton_;
  QLineEdit* owner_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QComboBox* month_;
  QComboBox* block_;
  QComboBox* means_;
  QComboBox* group_;
  QLineEdit* user_;
  QComboBox* currency_;
  QComboBox* status_;
  QComboBox* kind_;
  QComboBox* paymentKind_;
  QComboBox* sort_;
  QPushButton* filter_;
  QPushButton* all_;
  QPushButton* reports_;
  QPushButton* exit_;
  QMenu* reportsMenu_;
};
