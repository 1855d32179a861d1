#pragma once
// What the two read-only overviews of the accrual runs' results search: the
// ledger lines (TAHAKKUK with their flats) and the balance rows (DURUM with
// their flats). Each query is a pure function of the fields as typed and
// chosen: one condition per filled field, every value a parameter, the
// operators and orders from the fixed lists here, never from typed text.
//
// Only flats that have rows are listed: a flat never accrued has no ledger
// line and no balance row, so neither overview shows it.
//
// Money is compared in cents: a balance and the typed "Fiyat" are rounded to
// whole cents before "=", "<" or ">", so a balance summed from doubles
// (1000.3 + 60.1) equals the typed 1060.40. An empty balance counts as 0.
//
// The two screens also share their face: the page of filters above the
// list and the "Daire No" flat picker (the end of this file).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

#include "core/filter_builder.h"
#include "platform/ui/lookupdialog.h"

class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace overviews {

// The fixed lists the filter fields offer, each with an empty first entry
// that narrows nothing.
QStringList monthEntries();     // "Ocak" ... "Aralık"
QStringList meansEntries();     // "Nakit", "Çek", "Senet", "Banka", "Teminat"
QStringList currencyEntries();  // "TL", "$", "€", "GBP"
QStringList statusEntries();    // "NORMAL", "AYRILDI"
QStringList lineKindEntries();  // "Borç", "Ödenen", "Gecikme Faizi"
QStringList ownerGroupEntries();  // "Ev Sahibi", "Kiracı", "Oturan"
QStringList relationEntries();  // "=", "<", ">"

// ---------------------------------------------------------------------------
// Ledger lines

struct LineFilter {
  QString dateFrom, dateTo;  // "İşlem Tarihi": ISLEMTARIHI between, only when both are given
  QString door;              // "Daire No": KART.CARIKODU (a whole number)
  QString owner;             // "Mülk Sahibi": KART.UNVANI
  QString firstName;         // "Adı": KART.ADI
  QString lastName;          // "Soyadı": KART.SOYADI
  QString month;             // "Ay": TAHAKKUK.AY
  QString block;             // "Blok": KART.GRUBU
  QString means;             // "Ödeme Tipi": TAHAKKUK.ISLEMADI
  QString group;             // "Grubu": KART.OZEL_KODU3
  QString user;              // "Kullanıcı": TAHAKKUK.KULLANICI LIKE, the pattern as typed
  QString currency;          // "Birimi": TAHAKKUK.PARABIRIMI
  QString status;            // "İşlem": KART.ISLEM
  QString kind;              // "İşlem Türü": TAHAKKUK.ISLEMTUR
  QString paymentKind;       // "Ödeme Türü": TAHAKKUK.ODEMEAD
  QString sortEntry;         // an entry of lineSortEntries()
};

// "Sırala" of the lines: four orders and the empty entry (no order).
QStringList lineSortEntries();
// The ORDER BY of an entry; empty for the empty entry or an unknown text.
QString lineOrder(const QString& sortEntry);

// The message of the first typed date that is none; empty when the dates
// can be used (an empty one included).
QString lineFilterProblem(const LineFilter& filter);

// The lines shown when the screen opens: every line by door number, block,
// date and kind of line.
FilterBuilder lineOpeningQuery();
// Every filled field's condition when filtered, else every line; in the
// filter's order.
FilterBuilder lineQuery(const LineFilter& filter, bool filtered);

// ---------------------------------------------------------------------------
// Balance rows

enum class BalanceCommand {
  Opening,
  Filter,             // "Filtrele"
  All,                // "Hepsi"
  StatusList,         // "Borç Ödenen Durum Listesi"
  EnglishStatusList,  // "Borç Ödenen Durum Listesi (İngilizce)"
  DebtorsList,        // "Borcu Olan Dairelerin Listesi"
  EnforcementList,    // "İcraya Verilen Dairelerin Listesi"
  LawsuitList,        // "Dava Edilen Dairelerin Listesi"
  WarningList,        // "İhtar Edilen Dairelerin Listesi"
};

struct BalanceFilter {
  QString door;       // "Daire No": KART.CARIKODU (a whole number)
  QString owner;      // "Mülk Sahibi": KART.UNVANI
  QString firstName;  // "Adı": KART.ADI
  QString lastName;   // "Soyadı": KART.SOYADI
  QString block;      // "Blok": KART.GRUBU
  QString group;      // "Grubu": KART.OZEL_KODU3
  QString status;     // "İşlem": KART.ISLEM
  QString currency;   // "Birimi": DURUM.BIRIM as the last run wrote it
  QString relation;   // "Fiyat": an entry of relationEntries(); empty: no condition
  QString amount;     // "Fiyat": the amount DURUM.TOPLAM is compared with
  bool debtors = false;   // "Borcu Olan Daireleri Listele"
  bool enforced = false;  // "İcraya Verilenleri Listele"
  bool sued = false;      // "Dava Edilenleri Listele"
  bool warned = false;    // "İhtar Edilenleri Listele"
  QString sortEntry;      // an entry of balanceSortEntries()
};

// "Sırala" of the balance rows; the first is chosen on opening.
QStringList balanceSortEntries();

// The check box a command ticks before it lists (it stays ticked); the
// filter as the command then reads it.
BalanceFilter withCommandBox(BalanceCommand command, BalanceFilter filter);

// The message when "Fiyat" cannot be used by the command (an amount that is
// none, with a relation chosen); empty when it can or the command ignores it.
QString balanceFilterProblem(BalanceCommand command, const BalanceFilter& filter);

// The rows of the command: its conditions, its debtor test (TOPLAM above 1
// for "Filtrele" and the debtors list, above 0 for the two status lists,
// when the debtors box is ticked) and its order.
FilterBuilder balanceQuery(BalanceCommand command, const BalanceFilter& filter);

// ---------------------------------------------------------------------------
// Shared by both screens

// The flat picker's look-up under "Daire No": every flat by door number,
// keyed by KART.SIRA. `wide` adds "Mülk Sahibi" and "Grubu".
ui::Lookup flatLookup(bool wide);

// The flat a pick names (CARIKODU, ADI, UNVANI, SOYADI); throws db::DbError.
struct PickedFlat {
  QString door, firstName, owner, lastName;
};
PickedFlat pickedFlat(const QVariant& key);

// The edits a flat picked under "Daire No" fills.
struct FlatEdits {
  QLineEdit* door;
  QLineEdit* owner;
  QLineEdit* firstName;
  QLineEdit* lastName;
};
// The "Daire No" drop-down over flatLookup(wide); a pick is shown as
// showFlat shows it.
void pickFlat(bool wide, const FlatEdits& edits, QWidget* next, QWidget* screen);
// The flat's door number and names into the edits and the focus to `next`;
// a database error is shown and changes nothing.
void showFlat(const QVariant& key, const FlatEdits& edits, QWidget* next, QWidget* screen);

// The "Daire No" field with its drop-down button to its right; the button
// shows an arrow and is not reached by Tab.
QWidget* doorRow(QLineEdit* door, QToolButton* button, QWidget* parent);

// The screen's layout, top to bottom: the command buttons in a row, the page
// "İşlem Arama Ekranı", the list taking the rest. The filter rows go into
// the page's grid layout returned.
QGridLayout* searchPage(QDialog* screen, std::initializer_list<QPushButton*> buttons, QWidget* list);

}  // namespace overviews
