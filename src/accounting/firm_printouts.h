#pragma once
// The firm printouts. "FİRMA BORÇ ÖDENEN LİSTESİ" lists every firm with its
// debt (CARIKART.TUTAR), its payments (BORC rows of no flat whose CARINO is
// the firm and whose ODEME is "Ödendi") and what is left, each sum rounded
// to cents; the per-firm sums are kept in CARIDURUM under this
// installation's mark (OTURUM), so another desktop's list is left alone, and
// are emptied and filled again in one unit of work: a failure leaves the
// rows of the list before.
// "FİRMA CARİ HESAP EKSTRESİ" is one firm's statement: its card, the three
// sums, then its debts and its payments line by line.

#include <QString>
#include <QtGlobal>

#include "platform/report/page.h"

class QWidget;

namespace firmreports {

// Rebuilds this installation's CARIDURUM rows from the debts and payments
// (one statement over every firm) and returns the balance list laid out,
// headed by the site's row. Throws db::DbError.
report::Document balanceList();

// One firm's statement: its card, its three sums, its debts and its paid
// expense rows by date. A firm without rows still gets its card and zero
// sums. Throws db::DbError.
report::Document statement(qint64 firmKey);

}  // namespace firmreports

// Build the printout and show it in the preview; a database error is shown
// as a message.
void showFirmBalanceList(QWidget* parent);
void showFirmStatement(QWidget* parent, qint64 firmKey);
