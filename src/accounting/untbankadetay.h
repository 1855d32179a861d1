#pragma once
// "Banka Hareketleri": the deposits or the withdrawals of every account and
// every flat, as the opener hands the direction over in MovementDirection
// ("Giriş" from "Hesaba Para Yatırma", "Çıkış" from "Hesaptan Para Çekme").
// The movements are edited in place in one grid; only the amount column of
// the direction shows.
//
// The rows are read once, by one prepared query, into the screen's dataset;
// nothing is looked up per row (the grid shows stored texts only), so the
// screen opens at the pace of that read also on a file of many years.
//
// A new movement holds its defaults (today, the direction, "TL",
// "GENEL ÖDEME") only on screen: it is stored by "Kaydet" or by a change of
// the user's, and an untouched one is dropped when it is left or the screen
// closes. Opening on an empty list therefore shows a new row and stores
// nothing. Every save and delete is durable at once.

#include <QHash>
#include <QList>

#include "core/registerscreen.h"
#include "platform/ui/lookupdialog.h"

namespace ui {
class EditGrid;
}

class Tfrmbankadetay : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmbankadetay(QWidget* parent = nullptr);

  static QString generalName();  // "GENEL ÖDEME", the payer of a movement entered here

  ui::EditGrid* grid() const { return grid_; }
  int debitColumn() const { return debitColumn_; }    // "Yatırılan Tutar" (BORCTUTAR)
  int creditColumn() const { return creditColumn_; }  // "Çekilen Tutar" (ALACAKTUTAR)
  int bankColumn() const { return bankColumn_; }      // "Banka No"
  int paymentNameColumn() const { return paymentNameColumn_; }  // "Ödeme Adı"

  // "Banka No": the accounts, by number, with their bank's name; read each
  // time the list opens.
  ui::Lookup accountLookup();
  // "Ödeme Adı": the names of the payment kinds, each once (a code defined
  // twice names its row of the lowest key); read once.
  ui::Lookup paymentNameLookup();

  // An account picked in "Banka No": the current row takes its number and,
  // as the payment's name, its bank's name; the focus goes to "Dekont No".
  void dxbankaDblClick(const QString& bankNo);

 protected:
  void setDefaults(db::Dataset& t) override;
  qint64 nextKey() override;
  void showEvent(QShowEvent* event) override;

 private:
  static Choices memberChoices();
  // The amount column of the direction shows, the other is hidden.
  void showDirection();
  // The bank's name of the account, as the last reading of the list had it.
  void takeBankName(const QString& bankNo);

  ui::EditGrid* grid_;
  int bankColumn_ = -1;
  int paymentNameColumn_ = -1;
  int debitColumn_ = -1;
  int creditColumn_ = -1;
  QHash<QString, QString> bankNames_;  // BANKANO to BANKAAD
  QList<ui::LookupRow> paymentNames_;
  bool paymentNamesRead_ = false;
};
