#include "billing/quick_payment.h"

#include <QDate>
#include <QVariant>
#include <optional>
#include <vector>

#include "accounting/bank_movements.h"
#include "billing/accrual_engine.h"
#include "billing/staged_rows.h"
#include "core/dmpas.h"
#include "platform/db/query.h"

namespace quickpay {

namespace {

// Widths of the ODEME columns staging texts are copied into (texts are cut
// to them; the movement's columns are cut by the movement writer).
constexpr int kNoteWidth = 100, kMeansWidth = 20, kKindWidth = 20, kBankWidth = 10, kCurrencyWidth = 20;

// One staging row as the run reads it.
struct Staged {
  std::optional<qint64> flat;  // KARTID; none when empty (or 0: no flat is 0)
  QString door;                // ORTAKNO
  QString name;                // EVRAKNO
  QDate date;                  // ISLEMTAR
  QString kind;                // ODEMETURU
  QVariant amount;             // TUTAR, null when empty
  QString currency;            // PARABIRIMI
  QString means;               // OZELKOD
  QString bank;                // BANKNO
  QString receipt;             // MAKBUZNO as typed
  QString note;                // ACIKLAMA
  std::optional<int> receiptNo;
  bool hasBank() const { return !bank.trimmed().isEmpty(); }
  bool writesSomething() const { return flat || hasBank(); }
};

using staging::textOrNull;

QString doorOf(const Staged& row) {
  const QString door = row.door.trimmed();
  return door.isEmpty() ? QStringLiteral("(seçilmemiş)") : door;
}

staging::OwnRows ownRows(const Tdm& module) {
  return {QStringLiteral("TEMPALACAK"), ownRowsCondition(), owner(module)};
}

std::vector<Staged> readRows(Tdm& module) {
  std::vector<Staged> rows;
  staging::readRows(module, ownRows(module),
                    QStringLiteral("KARTID, ORTAKNO, EVRAKNO, ISLEMTAR, ODEMETURU, TUTAR, PARABIRIMI, OZELKOD, BANKNO, "
                                   "MAKBUZNO, ACIKLAMA"),
                    rowOrder(), [&](const db::Query& q) {
                      Staged r;
                      if (!q.isNull(0) && q.value(0).toLongLong() != 0) r.flat = q.value(0).toLongLong();
                      r.door = q.text(1);
                      r.name = q.text(2);
                      r.date = staging::dateAt(q, 3);
                      r.kind = q.text(4);
                      r.amount = q.value(5);
                      r.currency = q.text(6);
                      r.means = q.text(7);
                      r.bank = q.text(8);
                      r.receipt = q.text(9);
                      r.note = q.text(10);
                      rows.push_back(std::move(r));
                    });
  return rows;
}

// The first row that cannot be written, as its message; empty when every row
// can. Reads each payment's receipt number on the way.
QString checkRows(std::vector<Staged>& rows) {
  for (Staged& r : rows) {
    if (!r.writesSomething()) continue;
    if (!r.date.isValid())
      return QStringLiteral("Daire No %1: İşlem Tarihi girilmemiş; hiçbir ödeme yazılmadı.").arg(doorOf(r));
    // Only a payment carries the receipt number; an empty one stays empty.
    const QString receipt = r.receipt.trimmed();
    if (!r.flat || receipt.isEmpty()) continue;
    bool ok = false;
    const int number = receipt.toInt(&ok);
    if (!ok)
      return QStringLiteral("Daire No %1: Makbuz No \"%2\" bir tam sayı değil; hiçbir ödeme yazılmadı.")
          .arg(doorOf(r), r.receipt);
    r.receiptNo = number;
  }
  return {};
}

const QStringList& paymentColumns() {
  static const QStringList list = {"SIRA",        "KARTID",    "ODEMETARIHI", "ISLEMTAR", "VADETAR",  "TUTAR",
                                   "FIYATI",      "GENELTOPLAM", "ODEMETURU", "ISLEMTUR", "DEKONTNO", "MAKBUZNO",
                                   "TUR",         "ORAN",      "PARABIRIMI",  "ACIKLAMA", "BANKNO",   "ODEDI"};
  return list;
}

QVariantList paymentValues(const Staged& r, qint64 key, double rate) {
  return {key,
          *r.flat,
          r.date,
          r.date,
          r.date,
          r.amount,
          r.amount,
          r.amount,
          textOrNull(r.kind, kKindWidth),
          QStringLiteral("Nakit"),
          textOrNull(r.means, kMeansWidth),
          r.receiptNo ? QVariant(*r.receiptNo) : QVariant(),
          QStringLiteral("Alacak"),
          rate,
          textOrNull(r.currency, kCurrencyWidth),
          textOrNull(r.note, kNoteWidth),
          textOrNull(r.bank, kBankWidth),
          r.hasBank() ? QVariant(1) : QVariant()};
}

}  // namespace

QString screenMark() { return QStringLiteral("HIZLIODEME"); }

QString owner(const Tdm& module) { return module.settings().stagingOwner(screenMark()); }

QString ownRowsCondition(const QString& alias) {
  const QString column = alias.isEmpty() ? QStringLiteral("OTURUM") : alias + QStringLiteral(".OTURUM");
  return QStringLiteral("(%1 = :POTURUM OR %1 IS NULL)").arg(column);
}

QString rowOrder() { return QStringLiteral("CHAR_LENGTH(TRIM(ORTAKNO)), ORTAKNO, SIRA"); }

Outcome distribute(Tdm& module) {
  return staging::orDatabaseError<Outcome>([&] {
    Outcome out;
    std::vector<Staged> rows = readRows(module);
    out.error = checkRows(rows);
    if (!out.error.isEmpty()) return out;
    // The site's interest rate, from the site row of the master file, where the site list lives.
    const double rate = accrual::siteRate(module);

    staging::writeThenClear(module, ownRows(module), [&] {
      // Keys are read once, just before the first insert, and counted on.
      qint64 paymentKey = module.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA"));
      qint64 movementKey = movements::nextMovementKey(module);
      db::Query insertPayment(module.database, module.Tr1, staging::insertSql(QStringLiteral("ODEME"), paymentColumns()));
      movements::MovementWriter writer(module);
      for (const Staged& r : rows) {
        std::optional<qint64> payment;
        if (r.flat) {
          payment = paymentKey++;
          staging::bindAll(insertPayment, paymentValues(r, *payment, rate));
          insertPayment.execute();
          ++out.payments;
        }
        if (r.hasBank()) {
          writer.add(staging::incomingMovement(r.bank, r.flat, r.date, r.name, r.note, r.amount, payment),
                     movementKey++);
          ++out.movements;
        }
      }
    });
    out.done = true;
    return out;
  });
}

}  // namespace quickpay
