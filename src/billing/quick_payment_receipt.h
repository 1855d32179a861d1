#pragma once
// The collection receipt of the quick payment screen: one receipt per staged
// row of a flat ("TAHSİLAT MAKBUZU", two copies to a page), in the order of
// their dates. Each names the flat, the kind and the amount in TL, the
// receipt number, the date and the description, closes with "Yukarda Yazılı
// ... TL tahsil edilmiştir.", is signed "Yönetim Kurulu" over the site's
// manager and ends with the site's address line.

#include <QtGlobal>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace quickpay {

report::ReportDefinition receiptDefinition();

// This desktop's staged rows of the flat (every row, whatever its kind: an
// unknown kind prints with an empty name), the flat's columns and the kind's
// name, with the selected site's row from the master file. Throws
// db::DbError.
report::ReportData receiptData(Tdm& module, qint64 flatId);

}  // namespace quickpay
