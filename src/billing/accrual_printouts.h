#pragma once
// The accrual screen's printouts of one flat: its statement of account and
// warning letter (the flat register's layouts, from this screen's data) and
// its payment plan. The site row comes from the master file, the flat row as
// the register reads it (never the web password).
//
// What each reads:
//  - statement: rows "LEDGER", the flat's TAHAKKUK lines by ISLEMTARIHI,
//    ODEMETURU, ODENEN with their stored KALAN and own ODEMEAD (each line
//    once, whatever the payment kinds); side "TOTALS" from the flat's DURUM
//    row (BORC, ODENEN := ALACAK, FAIZ);
//  - warning letter: rows "LEDGER", the lines by ISLEMTARIHI, ISLEMTUR of a
//    flat that has a DURUM row; side "BALANCE", that row;
//  - payment plan: rows "DEBTS" (BORC by ISLEMTAR, ACIKLAMA1 the kind's
//    name), rows "PAYMENTS" (ODEME by ODEMETARIHI, ACIKLAMA1), side
//    "PLANTOTALS": BORC the debts whose kind exists, ODENEN the paid ledger
//    lines whose kind exists, FAIZ the interest of every ledger line.

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace accrualprintouts {

enum class AccrualPrintout {
  Statement,      // "Cari Hesap Ekstresi"
  WarningLetter,  // "İhtar İkaz Yazısı"
  PaymentPlan,    // "Ödeme Planı Ekstresi"
};

report::ReportDefinition definition(AccrualPrintout printout);

// "ÖDEME RAPORU": the flat block, the debts ("ÖDEME PLANI") and payments
// ("YAPILAN ÖDEMELER") each with its sum, the totals ("Kalan" = debts −
// paid + interest) and the site's bank account and board.
report::ReportDefinition paymentPlanDefinition();

// What the printout prints for the flat whose KART.SIRA is flat. Throws
// db::DbError.
report::ReportData data(Tdm& module, AccrualPrintout printout, qint64 flat);

}  // namespace accrualprintouts
