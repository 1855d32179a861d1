#pragma once
// The printouts of the side registers, each under the site's title:
//  - "ZİYARETÇİ LİSTESİ": one line per visit, in the visit log's order;
//  - "DEMİRBAŞ LİSTESİ": one line per fixture and their number;
//  - "TOPLANTI KARAR DEFTERİ": one decision of a book on a page of its own.
// The site row (title, chairman, logo) comes from the master file.

#include "core/printout_common.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

namespace visitorlist {
report::ReportDefinition definition();
// Every visit, by date and time. Throws db::DbError.
report::ReportData data(Tdm& module);
}  // namespace visitorlist

namespace fixturelist {
report::ReportDefinition definition();
// Every fixture, by number. Throws db::DbError.
report::ReportData data(Tdm& module);
}  // namespace fixturelist

namespace decisionprint {
report::ReportDefinition definition();
// The decision numbered `number` in the book `book`. Throws db::DbError.
report::ReportData data(Tdm& module, const QString& book, qint64 number);
}  // namespace decisionprint
