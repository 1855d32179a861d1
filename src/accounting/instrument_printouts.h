#pragma once
// The printouts of a payment's cheque and promissory note: one page per
// CEKSENET row of the payment in the working fields (CurrentFlatId,
// ChequeBondLink), made out to the site (its title from the site list),
// with the flat's address and identity number.

#include "accounting/bank_instruments.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace paperprint {
report::ReportDefinition definition(instruments::PaperKind kind);
// Rows "PAPER", the site row as side "SITE". Throws db::DbError.
report::ReportData data(Tdm& module, instruments::PaperKind kind);
}  // namespace paperprint
