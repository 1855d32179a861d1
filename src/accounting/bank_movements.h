#pragma once
// Bank movements (BANKAHAREKET) and the balances of bank accounts (BANKA).
// Every routine that writes a movement row directly goes through insert and
// update here, so the columns are written in one place; grid screens that
// post through a dataset take their key from nextMovementKey. Every routine
// that touches the database throws db::DbError with the engine's message.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class Tdm;

namespace db {
class Dataset;
class Query;
}

namespace movements {

// The direction values stored in ISLEMTIPI.
QString incoming();  // "Giriş": money paid into the account
QString outgoing();  // "Çıkış": money taken out of the account

// One row of BANKAHAREKET. An empty optional / text is stored as NULL.
struct Movement {
  qint64 sira = 0;                  // SIRA; 0 while the row is not stored
  QString bankNo;                   // BANKANO
  std::optional<qint64> flatId;     // KARTID: the flat, 0 or empty for site-level
  QDate date;                       // ODETAR
  QString name;                     // ADSOYAD
  QString kind;                     // ISLEMAD: transfer kind ("Havale", ...)
  QString direction;                // ISLEMTIPI: "Giriş" or "Çıkış"
  QString paymentName;              // ACIKLAMA
  QString receipt;                  // DEKONT
  std::optional<double> debit;      // BORCTUTAR: amount in
  std::optional<double> credit;     // ALACAKTUTAR: amount out
  QString currency;                 // PARABIRIMI
  QString branch;                   // SUBE
  QString account;                  // HESAPNO
  std::optional<qint64> link;       // BAG: key of the payment or entry it was written for
};

// The key a new movement takes: the largest SIRA + 1 (1 when the table is
// empty), read on the module's database in Tr1. Call it just before the
// insert.
qint64 nextMovementKey(Tdm& module);

// Writes new movements with one prepared statement, without committing: a
// bulk run reads the first key once (ruling of keys: largest + 1) and counts
// on, inside its own unit of work.
class MovementWriter {
 public:
  explicit MovementWriter(Tdm& module);
  ~MovementWriter();
  MovementWriter(const MovementWriter&) = delete;
  MovementWriter& operator=(const MovementWriter&) = delete;

  // Inserts the movement under `key` (movement.sira is ignored).
  void add(const Movement& movement, qint64 key);

 private:
  std::unique_ptr<db::Query> insert_;
};

// The stored movement of that key, if there is one.
std::optional<Movement> load(Tdm& module, qint64 sira);
// Stores a new movement under nextMovementKey (read just before the insert)
// and writes the key into `movement.sira`.
void insert(Tdm& module, Movement& movement, bool commit = true);
// Rewrites every column of the stored movement `movement.sira`.
void update(Tdm& module, const Movement& movement, bool commit = true);
// insert when `movement.sira` is 0, else update. Each commits retaining
// unless the caller's save commits them with its own rows (commit false).
void save(Tdm& module, Movement& movement, bool commit = true);

// The sums of an account's movements. All three are empty when the account
// has no movement at all; an empty amount counts as 0 and the sums are
// rounded to cents.
struct AccountBalance {
  std::optional<double> debit;      // BORC: sum of BORCTUTAR
  std::optional<double> credit;     // ALACAK: sum of ALACAKTUTAR
  std::optional<double> remaining;  // KALAN: BORC - ALACAK
};
AccountBalance balanceOf(Tdm& module, const QString& bankNo);

// Why the account of that number cannot be deleted: it still has movements,
// or payments (ODEME.BANKNO) or site-level entries (BORC.BANKNO, KARTID 0)
// are booked to it. The text names the counts; empty when it may be deleted.
QString accountDeleteRefusal(Tdm& module, const QString& bankNo);

// Before a new row of the screens' BANKA or BANKAHAREKET dataset is posted:
// when its SIRA, counted when the row was made, has been taken meanwhile
// (another desktop stored a row under it), the row takes the table's
// largest SIRA + 1, read now in Tr1. Rows that are not new are left alone.
void retakeTakenKey(Tdm& module, db::Dataset& row);

}  // namespace movements
