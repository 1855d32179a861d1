#pragma once
// Quick payment: dues payments of many flats typed as staging rows
// (TEMPALACAK) and turned into payments (ODEME) of their flats in one run,
// with an incoming bank movement (BANKAHAREKET) for every row that names a
// bank.
//
// The staging table is shared with the bulk receivable and with the other
// desktops on the file: the rows of this screen carry OTURUM = the
// installation's id and this screen's mark. Rows without OTURUM, from a file
// older than the column, count as this screen's.
//
// The run is all or nothing: the rows are checked first, then every payment
// and movement is written and the rows deleted in one unit of work with one
// commit. On any failure nothing is written and the staging rows stay, so a
// second run after the fix writes each payment once. The payments carry no
// user and do not rebuild the flats' ledgers: each flat's next rebuild takes
// them in.

#include <QString>
#include <QVariantList>

class Tdm;

namespace quickpay {

// The screen's mark in OTURUM ("HIZLIODEME").
QString screenMark();
// What this desktop's quick-payment rows hold in OTURUM.
QString owner(const Tdm& module);
// The condition of this desktop's rows, with the parameter :POTURUM = owner();
// alias names the staging table in a join.
QString ownRowsCondition(const QString& alias = {});
// The order the rows are shown and turned into payments in: by door number
// (numerically for whole numbers), then as they were entered.
QString rowOrder();

struct Outcome {
  bool done = false;
  int payments = 0;   // ODEME rows written
  int movements = 0;  // BANKAHAREKET rows written
  QString error;      // the check's message or the database's; empty when done
};

// "Dairelere Aidat Dağıt": every own staging row of the working file becomes
// its flat's payment ("Alacak", "Nakit", the site's interest rate rounded
// halves to even) and, when it names a bank, an incoming movement linked to
// the payment by BAG; a row without a flat makes only its movement. Keys are
// read once (largest + 1) and counted on. A row whose receipt number is not a
// whole number, or without a date, stops the run before anything is written,
// its door number named in the message. Never throws for a database error:
// the outcome carries the message.
Outcome distribute(Tdm& module);

}  // namespace quickpay
