#pragma once
// The period-end carry-over without a window: a new period starts as a new
// site whose file is a copy of the working site's file, holding the flats'
// movements from the cut-off on and one opening row per flat for what it
// owed or had paid in advance before it.
//
// The run works in two halves, as the window does:
//   run()    checks the input, copies the working file by the engine into
//            Devir/MENDRIXDEVIR.GDB of the install folder, works out every
//            flat's ledger from the copy's rows by the all-flats accrual
//            rules as of the day before the cut-off (in memory: the copy's
//            stored ledger may lag behind its rows), deletes the flats'
//            movements before the cut-off, writes the
//            opening rows, empties the copy's ledgers (they are rebuilt at
//            each flat's next accrual run) and detaches the copy. One unit of
//            work: on a failure the copy is removed and nothing else changed.
//   finish() puts the detached copy in place as "MENDRIX<largest code + 2>.GDB"
//            by a rename inside the install folder and only then writes the
//            site row (its code read just before) and commits it.
// The working file is only read. A file left by an interrupted run (the copy,
// or a site file without its row) is replaced only once the user confirms it
// by name.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class Tdm;

namespace carryover {

// A typed input that cannot be used; nothing was changed.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const QString& message);
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The steps a run reports, in their order.
enum class Step {
  Copying,      // the engine copy of the working file begins
  Copied,       // the copy is complete and open
  Rebuilt,      // every flat's balance is worked out as of the day before the cut-off
  Deleted,      // the flats' movements before the cut-off are deleted
  OpeningRow,   // one flat's opening row is written (done of total flats)
  Balanced,     // every flat's balance is carried; the copy is committed and detached
  Placed,       // the copy is in place as the new site's file (finish)
  SiteWritten,  // the site row naming it is committed (finish)
};
// "copying", "copied", ... : the names a helper program is told to wait at.
QString stepName(Step step);

struct Input {
  QString code;         // "Parola Giriniz"
  QString cutOff;       // "Devir Tarihi", day.month.year
  QString paymentKind;  // "Ödeme Türü": a TURTANIM.TURAD code
  QString description;  // "Açıklama"
};

struct Callbacks {
  // A step is done; done/total count flats for OpeningRow, else 0/0.
  std::function<void(Step step, int done, int total)> step;
  // A file is in the way: true replaces it. Asked with its full path. No
  // callback declines.
  std::function<bool(const QString& path)> confirmReplace;
};

// The interest rate of a new site row, which the opening rows carry.
constexpr double kNewSiteRate = 5;

// The copy's path: Devir/MENDRIXDEVIR.GDB in the install folder (an existing
// folder or file of that name in another case is taken).
QString copyPath(const Tdm& module);

// Messages.
QString badDateMessage();         // "Devir Tarihi" is not a date
QString noPaymentKindMessage();   // no "Ödeme Türü" chosen
QString hostFileMessage();        // the working file is on a host machine
QString replaceQuestion(const QString& path);
QString notPlacedMessage(const QString& path);

enum class Outcome {
  WrongCode,  // the access code differs from the setting: nothing happened
  Declined,   // the user kept a file in the way: nothing happened
  Done,
};

struct Finished {
  bool placed = false;  // false: there was no finished run, or the user kept the file in the way
  qint64 siteCode = 0;
  QString file;   // the new site's file (its local path)
  QString title;  // UNVANI of the new row
};

class CarryOver {
 public:
  explicit CarryOver(Tdm& module);
  ~CarryOver();
  CarryOver(const CarryOver&) = delete;
  CarryOver& operator=(const CarryOver&) = delete;

  // "Devir Et". Throws InputError for a bad date, no payment kind or a file
  // on a host machine, and db::DbError with the database's message when the
  // copy or its changes fail (the copy is then removed). A second run
  // replaces the first run's copy; one site comes of both.
  Outcome run(const Input& input, const Callbacks& callbacks = {});
  bool hasFinishedRun() const { return ready_; }
  QString title() const { return title_; }

  // Closing the window: places the last finished run's copy and writes its
  // site row. Throws db::DbError (the row is then not written) when the
  // rename or the row fails. Does nothing without a finished run, and
  // nothing twice.
  Finished finish(const Callbacks& callbacks = {});

 private:
  Tdm& module_;
  bool ready_ = false;
  QString title_;
};

}  // namespace carryover
