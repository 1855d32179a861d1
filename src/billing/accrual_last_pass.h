#pragma once
// The Last pass of the accrual runs: the running balance written into KALAN
// in the ledger order of the entry point, and the text order of the
// catalogue's collation that the ledger order uses for kind codes.

#include <QString>
#include <vector>

#include "billing/accrual_ledger.h"

namespace accrual {

// KALAN of each line := the running sum of BORC − ODENEN + FAIZ (empty as 0)
// in the ledger order; lines equal in that order keep their key order.
void applyRunningBalance(std::vector<LedgerLine>& lines, LedgerOrder order);

// Order of two texts as the PXW_TURK collation of the catalogue sorts them:
// blanks and signs, then digits, then the Turkish alphabet without regard to
// case; upper case before lower case only where nothing else differs.
// Trailing blanks do not count.
int compareTurkish(const QString& a, const QString& b);

}  // namespace accrual
