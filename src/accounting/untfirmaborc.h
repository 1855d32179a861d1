#pragma once
// "Firma Borç Girişi": the debts (invoices the site owes) of the firm in the
// data module's FirmCode, one CARIKART row each. The opener writes the firm
// into FirmCode and FirmTitle first; with FirmCode empty the screen shows
// the rows of no firm (BILKOD 0). CARIKART has no key of its own: the
// dataset changes and deletes the very row it read (by the database key),
// so two rows of equal values stay two rows.

#include "core/registerscreen.h"

class QComboBox;

namespace ui {
class DbAmountEdit;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace ui

class Tfrmfirmaborc : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmfirmaborc(QWidget* parent = nullptr);

  static QString caption();          // "Firma Borç Girişi"
  static QString requiredMessage();  // "Masraf Adı alanı boş geçilmemelidir."
  static QString savedMessage();     // "Masraf Bilgileri Kayıt Edildi"
  // The means a debt is paid by, in the order of the list; the first is the default.
  static QStringList paymentMeans();

  // The firm the screen works on: FirmCode as a number, 0 when empty.
  static qint64 firmKey();

  ui::DbGrid* grid() const { return grid_; }
  ui::DbDateEdit* dateEdit() const { return date_; }        // "İşlem Tarihi"
  ui::DbEdit* firmNameEdit() const { return firmName_; }    // the firm's name, read-only
  ui::DbEdit* firmKeyEdit() const { return firmKey_; }      // the firm's number, read-only
  ui::DbComboBox* expenseBox() const { return expense_; }   // "Masraf Adı"
  ui::DbEdit* invoiceEdit() const { return invoice_; }      // "Fatura No"
  ui::DbComboBox* meansBox() const { return means_; }       // "İşlem Türü"
  ui::DbAmountEdit* amountEdit() const { return amount_; }  // "Fiyatı"
  ui::DbEdit* noteEdit() const { return note_; }            // "Açıklama"
  // The sum of TUTAR over the rows shown, as the grid's footer shows it.
  QString totalText() const;

 protected:
  void setDefaults(db::Dataset& t) override;
  QString requiredFieldsMessage() override;
  bool checkRequired() override;
  // The firm's number stands where a key would: every new row belongs to it.
  qint64 nextKey() override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  void readExpenseNames();

  ui::DbGrid* grid_;
  ui::DbDateEdit* date_;
  ui::DbEdit* firmName_;
  ui::DbEdit* firmKey_;
  ui::DbComboBox* expense_;
  ui::DbEdit* invoice_;
  ui::DbComboBox* means_;
  ui::DbAmountEdit* amount_;
  ui::DbEdit* note_;
};
