#pragma once
// The firm query of "Sorgu": one statement over CARI with one condition per
// filled filter, every typed value a parameter, in the order of the report
// kind, and the layouts of the four kinds.
//
// Kinds: 1 a firm card per firm, 2 the firm list, 3 the list by group
// (GRUBU), 4 the list by province (ILI).

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

struct FirmFilter {
  QString codeFrom;      // "Bilg. Kodu": BLRSKODU BETWEEN, only with both ends
  QString codeTo;
  QString cariFrom;      // "Cari No": CARIKODU BETWEEN
  QString cariTo;
  QString title;         // "Ünvanı": UNVANI LIKE
  QString firstFrom;     // "Adı": ADI BETWEEN
  QString firstTo;
  QString lastFrom;      // "Soyadı": SOYADI BETWEEN
  QString lastTo;
  QString provinceFrom;  // "İli": ILI BETWEEN
  QString provinceTo;
  QString districtFrom;  // "İlçesi": ILCESI BETWEEN
  QString districtTo;
  QString group;         // "Cari Grubu": GRUBU =
};

struct FirmQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

namespace firmquery {

enum Kind { Cards = 1, List = 2, ByGroup = 3, ByProvince = 4 };

// The row set every layout lists.
inline const QString kRows = QStringLiteral("FIRMS");

// The statement for the filter, in the order of the kind.
FirmQuery build(const FirmFilter& filter, int reportKind);

// The layout of a kind; none for a kind outside 1..4.
std::optional<report::ReportDefinition> definition(int reportKind);

// The firms the query reads and the site row. Throws db::DbError.
report::ReportData data(Tdm& module, const FirmQuery& query);

}  // namespace firmquery
