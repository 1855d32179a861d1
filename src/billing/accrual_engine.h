#pragma once
// The accrual engine: rebuilds flats' accrual ledgers (TAHAKKUK) and balance
// rows (DURUM) from their debts (BORC) and payments (ODEME) as of an accrual
// date, by the rule set of the entry point that runs it (accrual_rules.h).
//
// Each run reads a flat's rows once, computes its ledger in memory
// (accrual_ledger.h) and writes the lines and the balance row with one
// prepared statement each, keys counted on from one read of the largest key.
// Every run is one unit of work in the caller's transaction: on any failure it
// rolls back to where it started and the database's message is thrown
// (db::DbError); on success it commits retaining (unless an outer unit of
// work is open, which then commits).

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "billing/accrual_ledger.h"
#include "billing/accrual_rules.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db
class Tdm;

namespace accrual {

// Bad input to a run (an accrual date that is not a date); nothing was changed.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const QString& message);
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The interest settings of the site: the KOOPERATIF row whose BLGLKODU is
// siteCode, read through the master file's connection. found is false when
// the code is empty, not a number or names no row.
Site readSite(db::Connection& master, db::Transaction& transaction, const QString& siteCode);

// The interest rate a new debt or payment of the selected site carries in
// ORAN: the site's FAIZORANI from the master file rounded to a whole number,
// halves to even; 0 when the site has no row or no rate.
double siteRate(Tdm& module);

// Where a run works, and the settings it works with.
struct Target {
  db::Connection& database;      // the site's file
  db::Transaction& transaction;  // Tr1
  Site site;
  QDate today = QDate::currentDate();  // the daily method's "today"
};

// The data module's target: its working connection, Tr1, and the interest
// settings of SiteCode read through the master file's connection.
Target siteTarget(Tdm& module, const QDate& today = QDate::currentDate());

// The accrual date typed in a screen ("15.04.2023"); throws InputError with
// the reason when it is empty or not a date.
QDate accrualDate(const QString& text);

// A flat id as the working field CurrentFlatId holds it ("12"); nullopt when
// it is not a whole number.
std::optional<qint64> flatKey(const QString& flatId);

// One flat by a rule set: deletes the flat's ledger lines and balance row,
// rebuilds them as of asOf and writes the running balance into KALAN (the
// Last pass). A flat id that names no flat leaves its rows deleted; a site
// without a row or with a method other than "Aylık" and "Günlük" rebuilds
// nothing. Throws InputError for an invalid asOf, before anything is deleted.
void rebuildFlat(const Target& target, const RuleSet& rules, const QString& flatId, const QDate& asOf);

// RecalcFlatAccruals: the rebuild that debt and payment entry run after every
// change of a flat's rows (rule set Run::Recalc, both builds).
void RecalcFlatAccruals(const Target& target, const QString& flatId, const QDate& asOf);
// The same for the data module after a save or delete: the rebuild runs in
// Tr1 behind a savepoint and the saved row and the rebuilt ledger reach the
// file with one commit retaining. When another desktop holds the same rows
// (a rebuild of the flat, an all-flats run) the rebuild is rolled back to the
// savepoint, the row committed, and the rebuild run again on the working
// file in a transaction of its own that waits up to the installation's lock
// wait, committing on its own. When it still cannot run, or fails for
// another reason, the DbError carries ledgerNotRebuiltMessage() (or a
// Turkish lead before the engine's words); the saved row stays saved. Inside
// an open unit of work of Tr1 (an all-or-nothing run) the rebuild stays part
// of that unit instead.
void RecalcFlatAccruals(Tdm& module, const QString& flatId, const QDate& asOf);

// "Kayıt saklandı; dairenin borç-ödeme tablosu başka bir kullanıcı çalıştığı
// için yenilenemedi. Daha sonra tekrar deneyiniz."
QString ledgerNotRebuiltMessage();
// "Kayıt saklandı; dairenin borç-ödeme tablosu yenilenemedi:", before the
// database's own message.
QString ledgerRebuildFailedLead();

enum class Build { Main, Second };

// The accrual screen's "Tek Tahakkuk Yap" for the flat in flatId. The text
// form takes the screen's date field and throws InputError when it is not a
// date, before anything is deleted.
void singleFlatRun(const Target& target, Build build, const QString& flatId, const QDate& asOf);
void singleFlatRun(const Target& target, Build build, const QString& flatId, const QString& asOfText);

// Flat i of n is done (1-based); called after each flat of an all-flats run.
using Progress = std::function<void(int done, int total)>;

struct AllFlatsResult {
  int flats = 0;  // KART rows rebuilt
  int lines = 0;  // ledger lines written, the current flat's follow-up included
};

// The accrual screen's "Toplu Tahakkuk Yap": checks asOf, deletes every ledger
// line and balance row, rebuilds every flat (KART in CARIKODU, GRUBU order,
// residents who left included) by the all-flats rules, writes the running
// balance for currentFlatId only, and on a monthly site rebuilds that flat by
// the single-flat rules. All or nothing. Holds one flat's rows at a time.
AllFlatsResult allFlatsRun(const Target& target, Build build, const QString& currentFlatId, const QDate& asOf,
                           const Progress& progress = {});
AllFlatsResult allFlatsRun(const Target& target, Build build, const QString& currentFlatId, const QString& asOfText,
                           const Progress& progress = {});

// What every flat owes as of asOf by the all-flats rules (BORC + FAIZ −
// ODENEN of the ledger such a run would write), computed from the flats' rows
// and not written. Keyed by the flat's SIRA; a flat without lines has 0.
QHash<qint64, double> allFlatsBalances(const Target& target, Build build, const QDate& asOf);

// "Temizle": deletes every ledger line of the file (balance rows stay). Does
// not commit; the screen commits retaining.
void clearLedger(db::Connection& database, db::Transaction& transaction);

// Writes the running balance (the Last pass, in the given order) into KALAN of
// the lines the flat already has; the screens do this before they show or
// print a ledger. Does not commit.
void rewriteRunningBalance(db::Connection& database, db::Transaction& transaction, qint64 flat,
                           LedgerOrder order = LedgerOrder::DateKind);

}  // namespace accrual
