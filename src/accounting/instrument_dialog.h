#pragma once
// What the bank transfer, cheque and bond dialogs share: the date of the
// row, its read-only name and row number, the amount with its currency, the
// four commands and Enter as Tab. A dialog's exec() gives Accepted only when
// "Kaydet" has stored the row and handed the amount back; every other way
// out (Vazgeç, Sil, a refused Kaydet, closing) gives Rejected and hands
// nothing back.

#include <QDate>
#include <QDialog>
#include <optional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

class InstrumentDialog : public QDialog {
  Q_OBJECT
 public:
  QLineEdit* dateEdit() const { return date_; }
  QLineEdit* nameEdit() const { return name_; }    // read-only
  QLineEdit* rowNoEdit() const { return rowNo_; }  // read-only
  QLineEdit* amountEdit() const { return amount_; }  // "Tutar"
  QComboBox* currencyBox() const { return currency_; }
  QPushButton* saveButton() const { return save_; }     // "Kaydet"
  QPushButton* printButton() const { return print_; }   // "Çek Basımı" / "Senet Basımı"
  QPushButton* cancelButton() const { return cancel_; } // "Vazgeç"
  QPushButton* deleteButton() const { return delete_; } // "Sil"

 protected:
  InstrumentDialog(const QString& caption, const QString& dateCaption, const QString& printCaption, QWidget* parent);

  // The form the dialog adds its own fields to, after the date, name and
  // row number; the amount row is added by finishLayout().
  QFormLayout* form() const { return form_; }
  void finishLayout();

  void showAmount(double amount, const QString& currency);
  void showRowNo(qint64 sira);
  // The typed date; nullopt (after a message, the cursor in the field) when
  // it is not a date.
  std::optional<QDate> readDate(QLineEdit* edit, bool allowEmpty);
  // The typed amount, an empty field counting as 0; the amount shown is
  // kept exactly while its text is left as it was. nullopt after a message.
  std::optional<double> readAmount();
  // The date text to show: the date, or the handed text when it is no date.
  static QString dateShown(const QDate& date, const QString& handed);

 private:
  QLineEdit* date_;
  QLineEdit* name_;
  QLineEdit* rowNo_;
  QLineEdit* amount_;
  QComboBox* currency_;
  QPushButton* save_;
  QPushButton* print_;
  QPushButton* cancel_;
  QPushButton* delete_;
  QFormLayout* form_;
  double shownAmount_ = 0;
  QString shownAmountText_;
};
