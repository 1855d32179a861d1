#pragma once
// "Borç Giriş İşlemi": the debts (BORC) of the flat in CurrentFlatId: dues,
// meter charges, extra charges. Every save and delete rebuilds the flat's
// accrual ledger as of today (Tdm::RecalcFlatAccruals), so a debt shows in
// the ledger at once. "Dağıtım" writes a series of dated debts from the
// distribution dialog as one unit: all of them or, on a failure, none.
//
// A new row holds its defaults only on screen: nothing is stored until the
// user saves it, and a new row left untouched is dropped, not posted, when
// the user moves on, starts another one or closes the screen.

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

class Tfrmborcislemi : public LedgerEntryScreen {
  Q_OBJECT
 public:
  explicit Tfrmborcislemi(QWidget* parent = nullptr);

  static QString savedMessage() { return QStringLiteral("Borç Bilgileri Kayıt Edildi"); }

  // The distribution dialog "Dağıtım" opens (Tfrmtaksit unless replaced).
  static std::function<QDialog*(QWidget*)>& distributionDialogFactory();

  ui::DbDateEdit* islemtarEdit() const { return islemtar_; }
  ui::DbEdit* odemeturuEdit() const { return odemeturu_; }
  ui::DbComboBox* islemturBox() const { return islemtur_; }
  ui::DbAmountEdit* fiyatiEdit() const { return fiyati_; }
  ui::DbComboBox* parabirimiBox() const { return parabirimi_; }
  ui::DbEdit* kurEdit() const { return kur_; }
  ui::DbAmountEdit* tutarEdit() const { return tutar_; }
  ui::DbEdit* oranEdit() const { return oran_; }
  ui::DbEdit* aciklamaEdit() const { return aciklama_; }
  QPushButton* distributionButton() const { return dagitim_; }
  QPushButton* listButton() const { return liste_; }

  void RzToolButton7Click();  // "Dağıtım"
  void RzToolButton9Click();  // "Borç Listesi"

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  ui::DbDateEdit* islemtar_;
  ui::DbEdit* odemeturu_;
  QToolButton* kindButton_;
  ui::DbComboBox* islemtur_;
  ui::DbAmountEdit* fiyati_;
  ui::DbComboBox* parabirimi_;
  ui::DbEdit* kur_;
  ui::DbAmountEdit* tutar_;
  ui::DbEdit* oran_;
  ui::DbEdit* aciklama_;
  QPushButton* dagitim_;
  QPushButton* liste_;
};
