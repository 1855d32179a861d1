#pragma once
// The resident search: family members over all flats, each with its flat's
// data, narrowed by the filled filter fields (each an equality, every value
// a parameter) and ordered by door number and name.
//
// A family row points to its flat by ORTAKNO, a text holding the flat's
// SIRA. The join compares that text (trimmed) with the whole-number text of
// SIRA, so a row whose ORTAKNO names no flat, or holds no number at all,
// matches no flat instead of making the engine fail on the conversion.

#include <QDate>
#include <QString>

#include "core/filter_builder.h"
#include "platform/report/data.h"

namespace db {
class Dataset;
}
class Tdm;

struct ResidentFilter {
  QString door;           // "Daire No": KART.CARIKODU, a whole number
  QString firstName;      // "Adı"
  QString lastName;       // "Soyadı"
  QString idNumber;       // "TC Kimlik No"
  QString relation;       // "Yakınlık"
  QString maritalStatus;  // "Medeni Hali"
  QString plate;          // "Araç Plakası"
  QDate birthDate;        // "Doğum Tarihi"; null: not filtered
  QString birthPlace;     // "Doğum Yeri"
};

// "Daire No bir sayı olmalıdır.": a door number that is not a whole number.
QString residentDoorMessage();

// The message for a filter that cannot find anything as typed (a door
// number that is not a whole number); empty when the filter is sound.
QString residentFilterProblem(const ResidentFilter& filter);

// The search: every family member with its flat, the filter's conditions,
// ordered by KART.CARIKODU then AILE.ADI when `ordered`. A door number that
// is not a whole number matches no row.
FilterBuilder residentSearchQuery(const ResidentFilter& filter, bool ordered = true);

// Runs the search on the site file. Throws db::DbError.
report::RowSet findResidents(Tdm& module, const ResidentFilter& filter, bool ordered = true);
