#pragma once
// Quick meter entry: a month's meter readings of many flats typed as staging
// rows (TEMPSAYAC) and turned, in one run, into readings (SAYAC) and meter
// debts "Sayaç Girişi" (BORC) of their flats.
//
// The staging rows of this screen carry OTURUM = the installation's id and
// this screen's mark, so two desktops on one file never show, send or delete
// each other's rows; rows without OTURUM, from a file older than the column,
// count as this screen's. The rows stay in the table between uses until they
// are distributed or deleted.
//
// Both runs here are all or nothing: their input is checked first, then
// everything is written in one unit of work with one commit. On any failure
// nothing is written and the staging rows stay as they were, so a second run
// after the fix writes each row exactly once.

#include <QDate>
#include <QString>

class Tdm;

namespace quickmeter {

// The screen's mark in OTURUM ("HIZLISAYAC").
QString screenMark();
// What this desktop's quick-meter rows hold in OTURUM.
QString owner(const Tdm& module);
// The condition of this desktop's rows, with the parameter :POTURUM = owner().
QString ownRowsCondition();
// The order the rows are shown and distributed in: as they were staged.
QString rowOrder();

// The values of the monthly list, as the dialog "Aylık Sayaç Oluştur" leaves
// them in the data module's meter fields.
struct ListChoices {
  QString readingDate;  // MeterReadingDate: "İşlem Tarihi" (dd.MM.yyyy; empty: none)
  QString dueDate;      // MeterDueDate: "Son Ödeme Tarihi"
  QString block;        // MeterBlock: flats whose GRUBU is it; empty: every block
  QString group;        // MeterGroup: flats whose OZEL_KODU3 is it; empty: every group
  QString kind;         // MeterKind: the meter kind's code TURAD
  double unitPrice = 0; // MeterUnitPrice
};
ListChoices choicesOf(const Tdm& module);

struct ListOutcome {
  bool done = false;
  int added = 0;   // staging rows appended
  QString error;   // the check's message or the database's; empty when done
};

// "Aylık Sayaç Listesi Oluştur": appends one staging row per flat in use
// (ISLEM "NORMAL") of the chosen block and group, in SIRA order, after the
// rows already staged. Each row holds the flat (KARTID, door number, name,
// block), KOOPID = the selected site, the dates, kind and unit price chosen,
// the kind's name (a kind of class "Sayaç" with that code), and as its first
// index and date the last index and date of the flat's most recent reading
// of the kind (latest TARIH; none when the flat has no reading of it). A
// date that cannot be read stops the run before anything is written. Never
// throws for a database error: the outcome carries the message.
ListOutcome buildList(Tdm& module, const ListChoices& choices);

struct DistributeOutcome {
  bool done = false;
  int readings = 0;  // SAYAC rows written
  int debts = 0;     // BORC rows written
  int skipped = 0;   // staging rows without a charge, left staged
  QString error;     // the check's message or the database's; empty when done
};

// "Dairelere Sayaç Dağıt": every own staging row whose charge, by the quick
// entry's rule (indexes rounded halves to even, no surcharge), is greater
// than 0 becomes a reading of its flat (the indexes as typed) and, unless
// the flat already has a meter debt of that date and kind, its meter debt;
// the written rows leave the staging table. Rows without a charge stay
// staged and are counted. A row to be written without a flat or a date
// stops the run before anything is written, its door number named in the
// message. Never throws for a database error: the outcome carries the
// message.
DistributeOutcome distribute(Tdm& module);

// The message the screen closes with after a distribution.
QString distributedMessage(const DistributeOutcome& outcome);

}  // namespace quickmeter
