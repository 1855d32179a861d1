#include "billing/quick_payment.h"

#include <QDate>
#include <QVariant>
#include <optional>
#include <vector>

#include "accounting/bank_movements.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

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

QVariant textOrNull(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }

QString doorOf(const Staged& row) {
  const QString door = row.door.trimmed();
  return door.isEmpty() ? QStringLiteral("(seçilmemiş)") : door;
}

std::vector<Staged> readRows(Tdm& module) {
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT KARTID, ORTAKNO, EVRAKNO, ISLEMTAR, ODEMETURU, TUTAR, PARABIRIMI, OZELKOD, "
                             "BANKNO, MAKBUZNO, ACIKLAMA FROM TEMPALACAK WHERE %1 ORDER BY %2")
                  .arg(ownRowsCondition(), rowOrder()));
  q.setParam(QStringLiteral("POTURUM"), owner(module));
  q.execute();
  std::vector<Staged> rows;
  while (q.next()) {
    Staged r;
    if (!q.isNull(0) && q.value(0).toLongLong() != 0) r.flat = q.value(0).toLongLong();
    r.door = q.text(1);
    r.name = q.text(2);
    r.date = q.isNull(3) ? QDate() : q.value(3).toDate();
    r.kind = q.text(4);
    r.amount = q.value(5);
    r.currency = q.text(6);
    r.means = q.text(7);
    r.bank = q.text(8);
    r.receipt = q.text(9);
    r.note = q.text(10);
    rows.push_back(std::move(r));
  }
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

// The site's interest rate rounded to a whole number (halves to even), from
// the site row of the master file, where the site list lives.
double siteRate(Tdm& module) {
  const QVariant rate = db::Query::scalar(module.IBDatabase1, module.Tr1,
                                          QStringLiteral("SELECT FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                          {module.SiteCode.toDouble()});
  return rate.isNull() ? 0.0 : rtl::roundHalfEven(rate.toDouble());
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

movements::Movement movementOf(const Staged& r, std::optional<qint64> payment) {
  movements::Movement m;
  m.bankNo = r.bank;
  m.flatId = r.flat;
  m.date = r.date;
  m.name = r.name;
  m.direction = movements::incoming();
  m.receipt = r.note;
  if (!r.amount.isNull()) m.debit = r.amount.toDouble();
  m.link = payment;
  return m;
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
  Outcome out;
  try {
    std::vector<Staged> rows = readRows(module);
    out.error = checkRows(rows);
    if (!out.error.isEmpty()) return out;
    const double rate = siteRate(module);

    db::UnitOfWork unit(module.Tr1);
    // Keys are read once, just before the first insert, and counted on.
    qint64 paymentKey = module.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA"));
    qint64 movementKey = movements::nextMovementKey(module);
    QStringList marks(paymentColumns().size(), QStringLiteral("?"));
    db::Query insertPayment(module.database, module.Tr1,
                            QStringLiteral("INSERT INTO ODEME (%1) VALUES (%2)")
                                .arg(paymentColumns().join(u", "), marks.join(u", ")));
    movements::MovementWriter writer(module);
    for (const Staged& r : rows) {
      std::optional<qint64> payment;
      if (r.flat) {
        payment = paymentKey++;
        const QVariantList values = paymentValues(r, *payment, rate);
        for (int i = 0; i < values.size(); ++i) insertPayment.setParam(i, values[i]);
        insertPayment.execute();
        ++out.payments;
      }
      if (r.hasBank()) {
        writer.add(movementOf(r, payment), movementKey++);
        ++out.movements;
      }
    }
    db::Query removeRows(module.database, module.Tr1,
                         QStringLiteral("DELETE FROM TEMPALACAK WHERE ") + ownRowsCondition());
    removeRows.setParam(QStringLiteral("POTURUM"), owner(module));
    removeRows.execute();
    unit.commit();
    out.done = true;
  } catch (const db::DbError& e) {
    out = Outcome{};
    out.error = e.message();
  }
  return out;
}

}  // namespace quickpay
