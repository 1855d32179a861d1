#pragma once
// The trial balance: the accrual ledger (TAHAKKUK) summed per payment kind,
// with the kind's name. Three runs share one query:
//  - Filtered ("Filtrele"): the flats' lines only (KARTID <> 0), narrowed by
//    the filled fields, in the chosen order;
//  - Report ("Mizan Cetveli Rapor"): the same fields and order over every
//    line, the site's own lines too;
//  - All ("Hepsi"): every line, no field, no order.
//
// Every sum is 0 rather than empty when a kind has no value in it (a kind
// with debt lines only still has its balance), and KALAN is BORC - ODENEN +
// FAIZ. A line names its kind by code (TURAD); the name is that of the kind
// row with the lowest key, empty for a code no kind defines, so no line is
// dropped or counted twice.
//
// The code range compares codes that are whole numbers as numbers; any
// other code ("A1") is outside every range. Its bounds must be whole numbers
// themselves (problem() says which one is not). A from-to pair narrows the
// list only when both ends are filled. Every value is a parameter.

#include <QString>
#include <QStringList>

#include "core/filter_builder.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace trialbalance {

// The row set the layout lists.
inline const QString kRows = QStringLiteral("ROWS");

enum class Run { Filtered, Report, All };
enum class Order { ByCode, ByName };

struct Filter {
  QString dateFrom, dateTo;  // "İşlem Tarihi": ISLEMTARIHI, day.month.year
  QString codeFrom, codeTo;  // "Hesap Kodu": ODEMETURU, whole numbers
  QString name;              // "Hesap Adı": the kind's ACIKLAMA
  Order order = Order::ByCode;
};

// "Hesap Koduna Göre Sırala", "Hesap Adına Göre Sırala", in Order's order.
QStringList orderCaptions();

// "Hesap Kodu bir tam sayı olmalıdır."
QString codeMessage();

// The first filled field that cannot be used as typed, with its message.
struct Problem {
  enum class Field { None, DateFrom, DateTo, CodeFrom, CodeTo };
  Field field = Field::None;
  QString message;
};
Problem problem(const Filter& filter);

// The statement of a run. A field that cannot be used makes its condition
// match no line (the screen checks problem() first).
FilterBuilder query(const Filter& filter, Run run);

// The sums per kind: ODEMETURU, ACIKLAMA, BORC, ODENEN, FAIZ, TUTAR, KALAN.
// Throws db::DbError.
report::RowSet sums(Tdm& module, const Filter& filter, Run run);

// "MİZAN CETVELİ": one line per kind with its balance, the column sums, the
// board's signature over the site's manager and the print date.
report::ReportDefinition definition();

// The rows with the selected site's row from the master file. Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

}  // namespace trialbalance
