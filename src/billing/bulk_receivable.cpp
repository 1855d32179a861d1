/*
 * Credits the staged receivable rows to the flats the plan selects. Data runs one way through
 * send(): rows and filter are read and checked, then the flats, rate and plan texts are fetched,
 * and only then does the callback given to staging::writeThenClear number and insert the payments
 * and movements. Whatever can refuse the input therefore has to stand before that call. The
 * helpers share no state beyond the data module, whose transaction Tr1 the flat query and the
 * payment insert both use.
 */
#include "billing/bulk_receivable.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "accounting/bank_movements.h"
#include "billing/accrual_engine.h"
#include "billing/bulk_charging.h"
#include "billing/staged_rows.h"
#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "platform/db/query.h"

namespace bulkreceive {

namespace {

// Widths of the ODEME columns staging and plan texts are copied into (the
// movement's columns are cut by the movement writer).
constexpr int kNoteWidth = 100, kKindWidth = 20, kBankWidth = 20, kMeansWidth = 20, kCurrencyWidth = 20;

using staging::dateOrNull;
using staging::textOrNull;

// One staging row held in memory, so it can be checked and then applied to many flats without
// reading the table again.
struct Staged {
  QDate date;  // ISLEMTAR
  QDate due;   // VADETAR
  QString kind;
  QVariant amount;  // TUTAR, null when empty
  QString bank;     // BANKNO
  QString note;     // ACIKLAMA
  // A bank made only of spaces counts as none, so such a row makes no movement.
  bool hasBank() const { return !bank.trimmed().isEmpty(); }
};

// The parts of a flat that decide what is written: hasDoor whether it gets a payment, name what a
// movement says about the payer.
struct Flat {
  qint64 sira = 0;
  bool hasDoor = false;  // CARIKODU filled
  QString name;          // ADI + " " + SOYADI
};

// Reading and clearing both take their table, condition and owner from here, so the two steps
// cannot drift apart and clear rows of another screen.
staging::OwnRows ownRows(const Tdm& module) {
  return {QStringLiteral("TEMPALACAK"), ownRowsCondition(), owner(module)};
}

std::vector<Staged> readStaged(Tdm& module) {
  std::vector<Staged> rows;
  // The callback reads by position, 0 to 5, so a change in this column list must be made in the
  // callback as well. SIRA order also decides the order in which keys are given out.
  staging::readRows(module, ownRows(module), QStringLiteral("ISLEMTAR, VADETAR, ODEMETURU, TUTAR, BANKNO, ACIKLAMA"),
                    QStringLiteral("SIRA"), [&](const db::Query& q) {
                      Staged s;
                      s.date = staging::dateAt(q, 0);
                      s.due = staging::dateAt(q, 1);
                      s.kind = q.text(2);
                      s.amount = q.value(3);
                      s.bank = q.text(4);
                      s.note = q.text(5);
                      rows.push_back(std::move(s));
                    });
  return rows;
}

// Returns the message of the first bad row, or an empty text when all can be written. Only date
// and amount are required; an amount of 0 passes, and due date, kind, bank and note may be empty.
QString checkRows(const std::vector<Staged>& rows) {
  for (const Staged& s : rows) {
    if (!s.date.isValid()) return QStringLiteral("İşlem tarihi girilmemiş bir alacak satırı var; hiçbir ödeme yazılmadı.");
    if (s.amount.isNull()) return QStringLiteral("Tutarı girilmemiş bir alacak satırı var; hiçbir ödeme yazılmadı.");
  }
  return {};
}

// Selects by the plan's filters with no land condition, in SIRA order, so keys within one staging
// row rise with the flat's key.
std::vector<Flat> readFlats(Tdm& module, std::optional<double> area) {
  FilterBuilder f = bulkcharge::flatFilter(QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART"),
                                           module.InstalmentGroup, module.InstalmentBlock, area, std::nullopt,
                                           module.InstalmentType);
  f.orderBy(QStringLiteral("SIRA"));
  db::Query q(module.database, module.Tr1, f.sql());
  f.bind(q);
  q.execute();
  std::vector<Flat> flats;
  // Only NULL in CARIKODU marks a flat as having no door number.
  while (q.next())
    flats.push_back({q.value(0).toLongLong(), !q.isNull(1), q.text(2) + QLatin1Char(' ') + q.text(3)});
  return flats;
}

// The insert is built from this list and its values are bound by position, so the order here must
// match the 17 values bound in send().
const QStringList& paymentColumns() {
  static const QStringList list = {"SIRA",     "KARTID",    "ODEMETARIHI", "ISLEMTAR", "VADETAR", "TUTAR",
                                   "FIYATI",   "GENELTOPLAM", "ODEMETURU", "ISLEMTUR", "DEKONTNO", "TUR",
                                   "ORAN",     "PARABIRIMI", "ACIKLAMA",   "BANKNO",   "ODEDI"};
  return list;
}

}  // namespace

QString screenMark() { return QStringLiteral("TOPLUALACAK"); }

QString owner(const Tdm& module) { return module.settings().stagingOwner(screenMark()); }

QString ownRowsCondition() { return staging::ownerCondition(); }

Outcome send(Tdm& module) {
  return staging::orDatabaseError<Outcome>([&] {
    Outcome out;
    const std::vector<Staged> rows = readStaged(module);
    // Nothing staged ends the run as done before the filter is looked at, so a bad "M2" text is no
    // error then.
    if (rows.empty()) {
      out.done = true;
      return out;
    }
    out.error = checkRows(rows);
    QString filterError;
    const std::optional<double> area =
        bulkcharge::numberFilter(QStringLiteral("M2"), module.InstalmentAreaFilter, filterError);
    // A bad row's message wins over the filter's; only one is reported.
    if (out.error.isEmpty()) out.error = filterError;
    if (!out.error.isEmpty()) return out;

    const std::vector<Flat> flats = readFlats(module, area);
    const double rate = accrual::siteRate(module);
    const QVariant currency = textOrNull(module.InstalmentCurrency, kCurrencyWidth);
    const QVariant means = textOrNull(module.InstalmentMethod, kMeansWidth);
    const QString cash = QStringLiteral("Nakit"), credit = QStringLiteral("Alacak");

    // A plan that selects no flat is not an error: the loops insert nothing and both counts stay
    // 0.
    staging::writeThenClear(module, ownRows(module), [&] {
      // Keys are read once, just before the first insert, and counted on.
      qint64 paymentKey = module.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA"));
      qint64 movementKey = movements::nextMovementKey(module);
      db::Query insertPayment(module.database, module.Tr1, staging::insertSql(QStringLiteral("ODEME"), paymentColumns()));
      movements::MovementWriter writer(module);
      for (const Staged& s : rows) {
        const QVariant date = dateOrNull(s.date);
        const QVariant kind = textOrNull(s.kind, kKindWidth);
        const QVariant bank = textOrNull(s.bank, kBankWidth);
        const QVariant note = textOrNull(s.note, kNoteWidth);
        for (const Flat& f : flats) {
          // Stays empty for a flat without a door number, and its movement then carries no payment
          // link. The payment key advances only when a payment is written: with keys starting at
          // 50 and 80 and three flats, the second without a door, the payments get 50 and 51 and
          // the movements of a row with a bank 80, 81 and 82.
          std::optional<qint64> payment;
          if (f.hasDoor) {
            payment = paymentKey++;
            // The date fills both ODEMETARIHI and ISLEMTAR, and the amount fills TUTAR, FIYATI and
            // GENELTOPLAM.
            staging::bindAll(insertPayment, {*payment, f.sira, date, date, dateOrNull(s.due), s.amount, s.amount,
                                             s.amount, kind, cash, means, credit, rate, currency, note, bank, 1});
            insertPayment.execute();
            ++out.payments;
          }
          if (s.hasBank()) {
            writer.add(staging::incomingMovement(s.bank, f.sira, s.date, f.name, s.note, s.amount, payment),
                       movementKey++);
            ++out.movements;
          }
        }
      }
    });
    out.done = true;
    return out;
  });
}

}  // namespace bulkreceive
