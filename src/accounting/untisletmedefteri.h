#pragma once
// "İşletme Defteri Hazırla": the site's books over "İşlem Tarihi" (from
// 01.01.2010 to today when opened). Each command of "Rapor Hazırla" reads
// its rows and totals, shows its printout and closes the screen; a date box
// that holds no date, or a start after the end, gets a message and nothing
// is printed. "Vazgeç" closes.

#include <QDialog>

#include "accounting/book_reports.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

class Tfrmisletmedefteri : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmisletmedefteri(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return dateFrom_; }
  QLineEdit* dateToEdit() const { return dateTo_; }
  QMenu* reportMenu() const { return menu_; }  // "Rapor Hazırla"
  QPushButton* cancelButton() const { return cancel_; }

  void IsletmeDefteriYazdirClick() { print(books::Layout::Operating); }
  void DetayliIsletmeDefteriYazdirClick() { print(books::Layout::Detailed); }
  void BilancoDefteriYazdirClick() { print(books::Layout::Balance); }
  void GenelGiderlerinListesiClick() { print(books::Layout::ExpenseList); }
  void GenelGelirlerinListesiClick() { print(books::Layout::IncomeList); }

 private:
  void print(books::Layout layout);

  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QMenu* menu_;
  QPushButton* cancel_;
};
