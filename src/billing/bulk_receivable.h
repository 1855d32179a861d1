#pragma once
// Bulk receivable: this desktop's staging rows of the bulk receivable
// (TEMPALACAK) credited to every flat the plan's filters select: one payment
// (ODEME, "Alacak", paid) per staging row and flat, and, when the row names a
// bank, an incoming bank movement (BANKAHAREKET) linked to the payment by
// BAG. A flat without a door number (CARIKODU) gets the movement only.
//
// The staging table is shared with the quick payment and with the other
// desktops on the file: the rows of this screen carry OTURUM = the
// installation's id and this screen's mark, and only those are shown, sent
// and deleted here (the quick payment's rows, older rows without an owner
// among them, are never taken).
//
// The run is all or nothing: the input is checked first, then every payment
// and movement is written (one prepared statement each, keys read once and
// counted on) and the staging rows deleted, in one unit of work with one
// commit. On any failure nothing is written and the staging rows stay. The
// payments carry no user and do not rebuild the flats' ledgers.

#include <QString>

class Tdm;

namespace bulkreceive {

// The screen's mark in OTURUM ("TOPLUALACAK").
QString screenMark();
// What this desktop's bulk receivable rows hold in OTURUM.
QString owner(const Tdm& module);
// The condition of this desktop's rows, with the parameter :POTURUM = owner().
QString ownRowsCondition();

struct Outcome {
  bool done = false;
  int payments = 0;   // ODEME rows written
  int movements = 0;  // BANKAHAREKET rows written
  QString error;      // the check's message or the database's; empty when done
};

// "Gönder": every own staging row is credited to the flats of KART matching
// every filled filter of the plan (InstalmentGroup: OZEL_KODU3,
// InstalmentBlock: GRUBU, InstalmentAreaFilter: M2, InstalmentType:
// KAYDEDEN; flats that have left included). Each payment: the row's date,
// due date, kind, amount, bank and description, ODEDI 1, "Nakit", "Alacak",
// the site's interest rate rounded halves to even, the currency of the plan
// and its means of payment (InstalmentMethod) in DEKONTNO. A staging row
// without a date or an amount, or an "M2" filter that is not a number, stops
// the run before anything is written. Never throws for a database error: the
// outcome carries the message.
Outcome send(Tdm& module);

}  // namespace bulkreceive
