#pragma once
// The cheque and bond search: every CEKSENET row with its flat (KART.SIRA =
// KARTID), narrowed by the filled filter fields, each value a parameter.
//
// A from-to pair ("İşlem Tarihi", "İş Yeri No") narrows the list only when
// both ends are filled. "Fiyat" compares the amount in cents by one operator
// of a fixed list; an empty amount in a row counts as 0. The filter holds the
// texts as typed: chequeFilterProblem tells what cannot be used, and the
// query makes such a field match no row rather than fail in the engine.

#include <QString>
#include <QStringList>

#include "core/filter_builder.h"
#include "platform/report/data.h"

class Tdm;

// The "Fiyat" comparisons, in the order of their list.
enum class AmountComparison { Equal, Less, Greater };

struct ChequeSearchFilter {
  QString dateFrom, dateTo;  // "İşlem Tarihi": CEKSENET.TARIHI, day.month.year
  QString doorFrom, doorTo;  // "İş Yeri No": KART.CARIKODU, whole numbers
  QString firstName;         // "Adı": KART.ADI
  QString lastName;          // "Soyadı": KART.SOYADI
  QString block;             // "Konumu": KART.GRUBU
  QString group;             // "Grubu": KART.OZEL_KODU3
  QString kind;              // "İşlem": CEKSENET.ISLEMAD
  AmountComparison comparison = AmountComparison::Equal;
  QString amount;            // "Fiyat": CEKSENET.TUTAR; empty: not filtered
  QString number;            // "Çek Senet No": CEKSENET.CEKSENETNO
  QString order;             // one of chequeSearchOrders(); "" or unknown: unordered
};

// "=", "<", ">": the captions of AmountComparison, in its order.
QStringList amountComparisons();
// "İş Yeri Numarasına Göre Sırala", "İşlem Tarihine Göre Sırala",
// "Adına Göre Sırala" and the empty entry (no order).
QStringList chequeSearchOrders();
QString chequeSearchDefaultOrder();  // "İşlem Tarihine Göre Sırala"
QStringList chequeKinds();           // "Senet İşlemi", "Çek İşlemi", ""
QStringList ownerGroups();           // "Ev Sahibi", "Kiracı"

// "İş Yeri No bir sayı olmalıdır."
QString chequeDoorMessage();

// The first filled field that cannot be used as typed, with its message;
// Field::None when the filter is sound.
struct ChequeFilterProblem {
  enum class Field { None, DateFrom, DateTo, DoorFrom, DoorTo, Amount };
  Field field = Field::None;
  QString message;
};
ChequeFilterProblem chequeFilterProblem(const ChequeSearchFilter& filter);

// The search with the filter's conditions when `filtered` (otherwise every
// row), in the filter's order.
FilterBuilder chequeSearchQuery(const ChequeSearchFilter& filter, bool filtered = true);

// Runs the search on the site file. Throws db::DbError.
report::RowSet findChequesAndBonds(Tdm& module, const ChequeSearchFilter& filter, bool filtered = true);
