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

#include <QHash>
#include <QStringList>
#include <functional>

#include "core/registerscreen.h"

class QDialog;
class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class DbAmountEdit;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class EditGrid;
struct Lookup;
}  // namespace ui

class Tfrmborcislemi : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmborcislemi(QWidget* parent = nullptr);

  static QString savedMessage() { return QStringLiteral("Borç Bilgileri Kayıt Edildi"); }
  static QStringList methods();     // "Nakit", "Çek", ...
  static QStringList currencies();  // "TL", "$", "€", "GBP"

  // The distribution dialog "Dağıtım" opens (Tfrmtaksit unless replaced).
  static std::function<QDialog*(QWidget*)>& distributionDialogFactory();

  db::Dataset& flat() { return kart_; }
  // "Borç Girişi": the flat's debts, edited in place.
  ui::EditGrid* grid() const { return grid_; }
  QLabel* titleLabel() const { return title_; }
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

  // The name of a payment kind ("" for an empty or unknown code; a code
  // defined twice names its row of the lowest key).
  QString kindName(const QString& code) const;
  // The payment kinds by name, to pick a code from.
  ui::Lookup kindLookup();

  // "Ödeme Türü" picked (by its code): into the row, the focus to "Fiyatı".
  void dxturDblClick(const QString& code);
  void pickPaymentKind();     // the kinds to pick from, by name, for the form's "Ödeme Türü"
  void RzToolButton7Click();  // "Dağıtım"
  void RzToolButton9Click();  // "Borç Listesi"

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  static Choices memberChoices();
  void showEvent(QShowEvent* event) override;
  void dispatch(ui::RecordCommand command);
  void afterChange();
  void IBodemeFIYATIChange();
  void IBKARTDataChange();
  void openFlat();
  void readKinds();
  double siteRate() const;

  db::Dataset kart_;
  ui::EditGrid* grid_;
  QLabel* title_;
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
  QList<std::pair<QString, QString>> kinds_;  // (TURAD, ACIKLAMA) in TURAD order
  QHash<QString, QString> kindNames_;         // TURAD to the ACIKLAMA of its lowest SIRA
  QVariantList amountInputs_;                 // FIYATI, KUR, PARABIRIMI last seen
  int amountRow_ = -1;
  bool recomputing_ = false;
};
