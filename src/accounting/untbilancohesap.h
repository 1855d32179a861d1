#pragma once
// "Bilanço Hesap Sorgula": the general expenses and the flats' payments of
// "İşlem Tarihi" (from 01.01.2010 to today when opened) with the balance
// book's totals, printed as "BİLANÇO LİSTESİ" by "Bilanço Oluştur", which
// then closes the screen. Its dues total is every paid amount of the
// ledger that is not a debt line, interest payments included, so its
// remainder does not add the interest again. A box that holds no date, or
// a start after the end, gets a message and nothing is printed. "Vazgeç"
// closes.

#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrmbilancohesap : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmbilancohesap(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return dateFrom_; }
  QLineEdit* dateToEdit() const { return dateTo_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* cancelButton() const { return cancel_; }

  void BilancoOlusturClick();

 private:
  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QPushButton* print_;
  QPushButton* cancel_;
};
