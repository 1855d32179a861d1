#pragma once
// "Gelir Gider Kasa Defteri": the dues collected, the general incomes and
// expenses summed per payment kind, with the interest collected, over
// "İşlem Tarihi" (only when both boxes are filled), narrowed to a block
// ("Grubu": the dues only) and a means of payment ("Ödeme Tipi": what the
// entries write, ISLEMTUR). "Kasa Defteri Oluştur" prints and closes; a box
// that holds no date, or a start after the end, gets a message and nothing
// is printed. "Çıkış" closes.

#include <QDialog>

#include "accounting/book_reports.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmhesapdefteri : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmhesapdefteri(QWidget* parent = nullptr);

  QLineEdit* dateFromEdit() const { return dateFrom_; }
  QLineEdit* dateToEdit() const { return dateTo_; }
  QComboBox* blockBox() const { return block_; }  // "Grubu"
  QComboBox* meansBox() const { return means_; }  // "Ödeme Tipi"
  QPushButton* printButton() const { return print_; }
  QPushButton* exitButton() const { return exit_; }

  // "Ödeme Tipi"'s entries after the empty one.
  static QStringList meansEntries();

  void FormShow();  // the block list
  void KasaDefteriOlusturClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* dateFrom_;
  QLineEdit* dateTo_;
  QComboBox* block_;
  QComboBox* means_;
  QPushButton* print_;
  QPushButton* exit_;
  bool shown_ = false;
};
