#pragma once
// "Ödeme Giriş İşlemi": the payments (ODEME) of the flat in CurrentFlatId.
// Every save and delete rebuilds the flat's accrual ledger as of today. A
// payment by bank transfer, cheque or promissory note is completed in its
// dialog through the method button; the payment keeps one bank movement,
// which follows its saves, and a deleted payment takes its movement and its
// cheque or bond with it. "Dağıtım" writes a series of dated payments from
// the distribution dialog as one unit: all of them or, on a failure, none.
//
// A new row holds its defaults only on screen: nothing is stored until the
// user saves it.

#include <functional>

#include "billing/ledger_entry_screen.h"

class QDialog;
class QPushButton;
class QToolButton;

namespace ui {
class DbAmountEdit;
class DbComboBox;
class DbDateEdit;
class DbEdit;
}  // namespace ui

class Tfrmodeme : public LedgerEntryScreen {
  Q_OBJECT
 public:
  explicit Tfrmodeme(QWidget* parent = nullptr);

  static QString savedMessage() { return QStringLiteral("Ödeme Bilgileri Kayıt Edildi"); }

  // The distribution dialog "Dağıtım" opens (Tfrmtaksit unless replaced).
  static std::function<QDialog*(QWidget*)>& distributionDialogFactory();
  // The dialog the method button opens for "Banka", "Çek" and "Senet"
  // (Tfrmbankaislemi, Tfrmcekislemi, Tfrmsenetislemi unless replaced).
  static std::function<QDialog*(const QString& method, QWidget*)>& methodDialogFactory();

  ui::DbDateEdit* odemetarihiEdit() const { return odemetarihi_; }
  ui::DbEdit* odemeturuEdit() const { return odemeturu_; }
  ui::DbComboBox* islemturBox() const { return islemtur_; }
  ui::DbAmountEdit* fiyatiEdit() const { return fiyati_; }
  ui::DbComboBox* parabirimiBox() const { return parabirimi_; }
  ui::DbEdit* kurEdit() const { return kur_; }
  ui::DbEdit* banknoEdit() const { return bankno_; }
  ui::DbEdit* makbuznoEdit() const { return makbuzno_; }
  ui::DbEdit* oranEdit() const { return oran_; }
  ui::DbAmountEdit* tutarEdit() const { return tutar_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }
  QToolButton* methodButton() const { return methodButton_; }
  QToolButton* receiptButton() const { return receiptButton_; }
  QToolButton* bankButton() const { return bankButton_; }
  QPushButton* distributionButton() const { return dagitim_; }

  // The method button: posts the payment, then for "Banka", "Çek" and
  // "Senet" hands it to its dialog and takes back what the dialog saved.
  void dxodemeDBTableView1Column4PropertiesButtonClick();
  // "Makbuz No": the largest receipt number of all payments + 1.
  void dxodemeDBTableView1Column13PropertiesButtonClick();
  // A bank picked (by its BANKANO): into the payment; its movement follows
  // when the payment is saved.
  void cxGridDBTableView1DblClick(const QString& bankNo);
  void pickBank();            // the banks to pick from
  void RzToolButton11Click();  // "Dağıtım"

  // "Seç": the payment's mark (GRUP "True") stored at once.
  void markPayment(int row, bool checked);
  // "Makbuz Bas": the drop-down and its commands, by caption.
  QToolButton* receiptMenuButton() const { return receiptMenu_; }
  QToolButton* smsButton() const { return sms_; }
  void printReceipt(const QString& caption);
  // "Sms Gönder": the single SMS screen with the focused payment's notice to
  // this flat's home and work mobiles.
  void smsClick();

  // The banks, to pick a BANKANO from.
  ui::Lookup bankLookup();

 protected:
  void setDefaults(db::Dataset& t) override;
  void removeCurrent() override;

 private:
  void clearMarks();
  void followSavedPayment();
  void retakeReceiptNo(db::Dataset& t);

  ui::DbDateEdit* odemetarihi_;
  ui::DbEdit* odemeturu_;
  QToolButton* kindButton_;
  ui::DbComboBox* islemtur_;
  QToolButton* methodButton_;
  ui::DbAmountEdit* fiyati_;
  ui::DbComboBox* parabirimi_;
  ui::DbEdit* kur_;
  ui::DbEdit* bankno_;
  QToolButton* bankButton_;
  ui::DbEdit* makbuzno_;
  QToolButton* receiptButton_;
  ui::DbEdit* oran_;
  ui::DbAmountEdit* tutar_;
  ui::DbEdit* aciklama_;
  QPushButton* dagitim_;
  QToolButton* receiptMenu_;
  QToolButton* sms_;
  qint64 countedReceipt_ = 0;  // the number "Makbuz No" counted, taken again at the post when taken meanwhile
};
