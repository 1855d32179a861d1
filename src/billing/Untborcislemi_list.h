#pragma once
// "BORÇ LİSTESİ": the debts of one flat in transaction-date order under the
// site's title, with the flat's details, the kind of each debt, the sum of
// the amounts and the board's signature. Only debts whose kind exists in
// TURTANIM are listed (the list joins the kinds).

#include <QString>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace debtlist {

report::ReportDefinition definition();
// The rows of the flat `flatId` and the site row (title and signer from the
// master file). Throws db::DbError.
report::ReportData data(Tdm& module, const QString& flatId);

}  // namespace debtlist
