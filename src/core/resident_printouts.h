#pragma once
// The printouts of the residents' screens, each under the site's title and
// logo (from the master file):
//  - "AİLE BİLGİ FORMU": one block per family row shown in the family record;
//  - "AİLE DETAY FORMU": a flat's general, contact, work and bank data and
//    the table of the family who live in it;
//  - "DAİRE AİLE BİLGİLERİ LİSTESİ": one line per row of the resident search.

#include <QString>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;
struct ResidentFilter;

namespace familyform {
report::ReportDefinition definition();
// The family rows as the screen shows them, and the site row. Throws db::DbError.
report::ReportData data(Tdm& module, const report::RowSet& family);
}  // namespace familyform

namespace familydetail {
report::ReportDefinition definition();
// The flat whose SIRA is flatId (a whole number as text) and its family
// rows by SIRA; nothing for a flat id that is not a number. Throws db::DbError.
report::ReportData data(Tdm& module, const QString& flatId);
}  // namespace familydetail

namespace residentlist {
report::ReportDefinition definition();
// The resident search's rows for the filter, by door number and name. Throws db::DbError.
report::ReportData data(Tdm& module, const ResidentFilter& filter);
}  // namespace residentlist
