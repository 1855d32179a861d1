#pragma once
// The receipts the payment entry prints from its own layouts, without a
// window: one entry per command of its "Makbuz Bas" drop-down that does not
// go to the receipt screen or the accrual receipt.
//
// A receipt of one payment prints the focused payment (by its key and its
// own flat; site income, KARTID 0, never prints), joined with its flat and
// its kind (by code, so a missing kind prints with an empty name and a code
// defined twice prints once), headed with the month of the payment's date
// ("Mart Ayı") in every copy and signed by the logged-in user, else by the
// site's manager from the master file. The cheque and bond receipts add the
// payment's own cheque or bond: the first CEKSENET row of that kind of the
// flat whose BAG is the payment's key.
//
// The collective receipt "Ödeme Makbuzu Bas" prints the flat's ticked
// payments (GRUP 'True') on one receipt in two copies, a line each, and
// their sum; reading them clears the flat's ticks. With nothing ticked it
// prints no page.

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "accounting/receipt_layouts.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

namespace paymentreceipts {

enum class Command {
  Collective,         // "Ödeme Makbuzu Bas"
  Single,             // "Makbuz Bas (1 li)"
  SingleOwner,        // "Makbuz Bas (1 li) Ev Sahibi"
  DoubleSpecial2,     // "Makbuz Bas (2 li) Özel 2"
  Triple,             // "Makbuz Bas (3 li) "
  Special,            // "Makbuz Bas Özel"
  English1,           // "Makbuz Bas 1 İngilizce"
  English2,           // "Makbuz Bas 2 İngilizce"
  SingleCheque,       // "Makbuz Bas (1 li) Çek"
  SingleBond,         // "Makbuz Bas (1 li) Senet"
};

// Every command, in the order of the drop-down.
const std::vector<Command>& commands();
// The command's entry in the drop-down, as it reads there.
QString caption(Command command);

// The layout of the command.
receipts::Style style(Command command);
report::ReportDefinition definition(Command command);

// The payment the entry screen is on.
struct FocusedPayment {
  qint64 key = 0;   // ODEME.SIRA
  qint64 flat = 0;  // its KARTID (the screen's CurrentFlatId)
  QDate date;       // its ODEMETARIHI: the month the receipt names
};

// "<month> Ayı" of the date; empty for no date.
QString monthText(const QDate& date);

// What the command prints for the focused payment, with the site row, the
// signer and the month. The collective receipt commits retaining, reads the
// flat's ticked payments, then clears the flat's ticks and commits again.
// Throws db::DbError.
report::ReportData data(Tdm& module, Command command, const FocusedPayment& payment);

// Prints the command's receipt in the modal preview; a database error
// reaches the user in a box.
void print(QWidget* parent, Tdm& module, Command command, const FocusedPayment& payment);

}  // namespace paymentreceipts
