#pragma once
// What the debt entry and the payment entry share: the rows of one flat
// (CurrentFlatId) in a table edited in place, the flat's page "Daire
// Bilgileri", the payment kinds to pick a code from and to name it by, the
// amount rule (TUTAR follows FIYATI, KUR and PARABIRIMI), the site's interest
// rate and the ledger rebuild after every save and delete.
//
// A new row holds its defaults only on screen: nothing is stored until the
// user saves it, and a new row left untouched is dropped, not posted, when
// the user moves on, starts another one or closes the screen.

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>

#include "core/registerscreen.h"

class QDialog;
class QLabel;
class QWidget;

namespace ui {
class EditGrid;
struct Lookup;
}  // namespace ui

class LedgerEntryScreen : public RegisterScreen {
  Q_OBJECT
 public:
  static QStringList methods();     // "Nakit", "Çek", ...
  static QStringList currencies();  // "TL", "$", "€", "GBP"

  db::Dataset& flat() { return kart_; }
  // The flat's rows, edited in place.
  ui::EditGrid* grid() const { return grid_; }
  // The flat's name, ADI + " " + SOYADI.
  QLabel* titleLabel() const { return title_; }

  // The name of a payment kind ("" for an empty or unknown code; a code
  // defined twice names its row of the lowest key).
  QString kindName(const QString& code) const;
  // The payment kinds by name, to pick a code from.
  ui::Lookup kindLookup();

  // "Ödeme Türü" picked (by its code): into the row, the focus to the price.
  void dxturDblClick(const QString& code);
  // The kinds to pick from, by name, for the form's "Ödeme Türü".
  void pickPaymentKind();

 protected:
  // choices name the table (BORC, ODEME); its rows are the flat's by KARTID.
  LedgerEntryScreen(const Choices& choices, QWidget* parent);

  // The choices both screens make; the member sets table, order and message.
  static Choices ledgerChoices(const QString& table, const QString& orderBy, const QString& savedMessage);

  // "Daire Bilgileri": the flat's fields, read-only.
  QWidget* makeFlatPage(QWidget* parent);
  // "Ay": the month name of the row's date column.
  int addMonthColumn(const QString& dateField);
  // "Ödeme Türü" (a code picked by name, then the price) and "Ödeme Adı".
  void addKindColumns();

  // The form's kind editor (where the kind list opens) and the price editor
  // the focus goes to after a kind is picked.
  void setKindEditors(QWidget* kindEditor, QWidget* priceEditor) {
    kindEditor_ = kindEditor;
    priceEditor_ = priceEditor;
  }

  // The site's interest rate rounded to a whole number (halves to even),
  // from the site row of the master file.
  double siteRate() const;

  // "Dağıtım": the row on screen is left first (a changed one saved, an
  // untouched new one dropped); then the distribution dialog runs and, when
  // it made a plan, writeRow writes the series' rows (with the plan's amount
  // and the site's rate) all or none; the rows are read again.
  void runDistribution(const std::function<QDialog*(QWidget*)>& dialogFactory,
                       const std::function<void(const QDate& date, double amount, double rate)>& writeRow);

  // The family's commands; "Sil" on a row not yet stored drops it.
  virtual void dispatch(ui::RecordCommand command);

  void showEvent(QShowEvent* event) override;

 private:
  void afterChange();
  void IBodemeFIYATIChange();
  void IBKARTDataChange();
  void openFlat();
  void readKinds();

  db::Dataset kart_;
  ui::EditGrid* grid_;
  QLabel* title_;
  QWidget* kindEditor_ = nullptr;
  QWidget* priceEditor_ = nullptr;
  QList<std::pair<QString, QString>> kinds_;  // (TURAD, ACIKLAMA) in TURAD order
  QHash<QString, QString> kindNames_;         // TURAD to the ACIKLAMA of its lowest SIRA
  QVariantList amountInputs_;                 // FIYATI, KUR, PARABIRIMI last seen
  int amountRow_ = -1;
  bool recomputing_ = false;
};
