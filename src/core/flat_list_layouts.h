#pragma once
// The layouts of the flat lists, one per report kind of the flat report
// screen: directory, attendance sheet, telephone, address, registered-mail,
// label, land-share, floor-area, vehicle-plate, blood-group, identity-number
// and owner-tenant lists. Every list heads with the site's title and logo
// from the master file and ends with the date, the line count
// (" Adet İşlem") and the page number; the label sheets print labels only.
// No layout prints the web password.

#include <QString>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace flatlists {

// The row set every layout lists.
inline const QString kRows = QStringLiteral("FLATS");

// The layout of a report kind; none for a kind that prints nothing.
std::optional<report::ReportDefinition> definition(int reportKind);

// The data of a list: the flats as the query read them and the site row
// (title, logo) of SiteCode from the master file. Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet flats);

}  // namespace flatlists
