#pragma once
// The meter notice of one staging row of the quick meter entry ("Sayaç
// Makbuzu Bas"): the Turkish meter notice with "Kw/h" and "Kw/TL" under the
// difference and the price, the amount (SONSAYAC − ILKSAYAC) × FIYAT and the
// total with the second meter priced at FIYAT too, without the site's
// surcharge: the notice of a reading not yet distributed, not its debt.

#include <QtGlobal>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace quickmeter {

// The row set the notice prints.
inline const QString kNoticeRows = QStringLiteral("STAGED");

report::ReportDefinition noticeDefinition();
// This desktop's staging row of that key joined with its flat and its meter
// kind (by the kind's code), and the selected site's row from the master
// file. Throws db::DbError.
report::ReportData noticeData(Tdm& module, qint64 stagingKey);

}  // namespace quickmeter
