/*
 * Computes what a meter reading costs and stores it as one debt row. The charge comes first, then
 * the test for an existing debt, then the key and the insert, so a reading that is skipped uses up
 * no key. A writer keeps its site terms and prepared queries for its whole life. When it counts
 * on, it also keeps the next key and the debts known per date, which stay right only while nothing
 * else adds rows to BORC during the run.
 */
#include "billing/meter_charge.h"

#include <cmath>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace metercharge {

namespace {

// BORC.ODEMETURU is narrower than the reading's SUTURU: the kind is cut to
// it, for the debt and for the look-up alike.
constexpr int kKindWidth = 20;

QString storedKind(const QString& kind) { return kind.trimmed().left(kKindWidth); }
QVariant kindOrNull(const QString& kind) {
  const QString k = storedKind(kind);
  return k.isEmpty() ? QVariant() : QVariant(k);
}
QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

double valueOr0(const std::optional<double>& v) { return v.value_or(0.0); }
double rounded(const std::optional<double>& v) { return rtl::roundHalfEven(valueOr0(v)); }

// Rounds to whole cents before comparing: 0.004 counts as nothing, 0.006 as one cent.
bool aboveZeroInCents(double amount) { return std::llround(amount * 100.0) > 0; }

}  // namespace

QString debtNote() { return QStringLiteral("Sayaç Girişi"); }

std::optional<double> numberOf(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return std::nullopt;
  bool ok = false;
  const double v = value.toDouble(&ok);
  if (!ok || std::isnan(v)) return std::nullopt;
  return v;
}

DebtRule DebtRule::saved() { return DebtRule{}; }

DebtRule DebtRule::regenerated() {
  DebtRule r;
  r.unlessExisting = false;
  return r;
}

DebtRule DebtRule::distributed() {
  DebtRule r;
  r.surcharge = false;
  r.basePrice = false;
  r.roundedIndexes = true;
  return r;
}

double baseCharge(const Indexes& i) {
  return (valueOr0(i.last) - valueOr0(i.first)) * valueOr0(i.price) +
         (valueOr0(i.secondLast) - valueOr0(i.secondFirst)) * valueOr0(i.secondPrice);
}

std::optional<double> quickEntryCharge(const Indexes& i) {
  if (!i.price) return std::nullopt;
  // Indexes 10.5 and 12.5 round to 10 and 12, so a price of 3 gives 6. Only this first part
  // decides whether there is a charge; consumption on the second meter alone yields none.
  const double firstPart = (rounded(i.last) - rounded(i.first)) * *i.price;
  if (!aboveZeroInCents(firstPart)) return std::nullopt;
  return firstPart + (rounded(i.secondLast) - rounded(i.secondFirst)) * valueOr0(i.secondPrice);
}

std::optional<Charge> chargeOf(const Indexes& indexes, const DebtRule& rule,
                               std::optional<double> surchargePercent) {
  double u = 0;
  if (rule.roundedIndexes) {
    const std::optional<double> quick = quickEntryCharge(indexes);
    if (!quick) return std::nullopt;
    u = *quick;
  } else {
    u = baseCharge(indexes);
  }
  Charge c;
  if (rule.basePrice) c.basePrice = u;
  const double percent = valueOr0(surchargePercent);
  // With indexes 100 to 150 at 2 and 10 to 14 at 5, u is 100 + 20 = 120; a surcharge of 10 percent
  // makes the amount 132, while the base price stays 120.
  c.amount = rule.surcharge && percent > 0 ? (percent + 100.0) * u / 100.0 : u;
  return c;
}

SiteTerms siteTerms(Tdm& module) {
  SiteTerms t;
  db::Query q(module.IBDatabase1, module.Tr1,
              QStringLiteral("SELECT FAIZORANI, INDIRIM FROM KOOPERATIF WHERE BLGLKODU = ?"));
  // The site code is text and is compared as a number. If no row matches, the rate stays 0 and
  // there is no surcharge.
  q.setParam(0, module.SiteCode.trimmed().toDouble());
  q.execute();
  if (q.next()) {
    t.rate = rtl::roundHalfEven(valueOr0(numberOf(q.value(0))));
    t.surchargePercent = numberOf(q.value(1));
  }
  q.close();
  return t;
}

DebtWriter::DebtWriter(Tdm& module, const DebtRule& rule, Keys keys)
    : module_(module), rule_(rule), keys_(keys), terms_(siteTerms(module)) {}

DebtWriter::~DebtWriter() = default;

qint64 DebtWriter::takeKey() {
  // If the largest stored key is 41, this returns 42 and holds 43 for the next debt; ReadEach
  // discards the held value and asks again.
  if (keys_ == Keys::ReadEach || !nextKey_) nextKey_ = module_.NextKey(QStringLiteral("BORC"), QStringLiteral("SIRA"));
  return (*nextKey_)++;
}

bool DebtWriter::exists(qint64 flat, const QDate& date, const QString& kind) {
  const QString k = storedKind(kind);
  if (keys_ == Keys::CountOn) {
    auto known = known_.find(date);
    if (known == known_.end()) {
      // Every meter debt of the date at once: a bulk run tests many flats of one date.
      QSet<QPair<qint64, QString>> debts;
      db::Query q(module_.database, module_.Tr1,
                  QStringLiteral("SELECT KARTID, ODEMETURU FROM BORC WHERE ACIKLAMA = ? AND KARTID IS NOT NULL "
                                 "AND ISLEMTAR IS NOT DISTINCT FROM ?"));
      q.setParam(0, debtNote());
      q.setParam(1, dateOrNull(date));
      q.execute();
      while (q.next()) debts.insert({q.value(0).toLongLong(), q.text(1).trimmed()});
      q.close();
      // A date without debts is kept too, as an empty set, so it is not queried a second time.
      known = known_.insert(date, debts);
    }
    return known->contains({flat, k});
  }
  // Prepared once and reused for each test. COALESCE lets an empty kind match debts whose
  // ODEMETURU was stored as NULL, and IS NOT DISTINCT FROM does the same for a missing date.
  if (!find_)
    find_ = std::make_unique<db::Query>(
        module_.database, module_.Tr1,
        QStringLiteral("SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = ? AND KARTID = ? "
                       "AND ISLEMTAR IS NOT DISTINCT FROM ? AND COALESCE(ODEMETURU, '') = ?"));
  find_->setParam(0, debtNote());
  find_->setParam(1, flat);
  find_->setParam(2, dateOrNull(date));
  find_->setParam(3, k);
  find_->execute();
  const bool found = find_->next() && find_->value(0).toLongLong() > 0;
  find_->close();
  return found;
}

std::optional<qint64> DebtWriter::write(const MeterReading& reading) {
  const std::optional<Charge> charge = chargeOf(reading.indexes, rule_, terms_.surchargePercent);
  if (!charge) return std::nullopt;
  if (rule_.unlessExisting && exists(reading.flat, reading.date, reading.kind)) return std::nullopt;

  if (!insert_)
    insert_ = std::make_unique<db::Query>(
        module_.database, module_.Tr1,
        QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, ODEMETURU, ACIKLAMA, TUR, ISLEMTUR, "
                       "PARABIRIMI, ORAN, FIYATI, TUTAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const qint64 key = takeKey();
  const QVariant date = dateOrNull(reading.date);
  const QVariantList values = {key,
                               reading.flat,
                               date,
                               date,
                               kindOrNull(reading.kind),
                               debtNote(),
                               QStringLiteral("Borç"),
                               QStringLiteral("Nakit"),
                               QStringLiteral("TL"),
                               terms_.rate,
                               charge->basePrice ? QVariant(*charge->basePrice) : QVariant(),
                               charge->amount};
  // Parameters are bound by position, so the list above must keep the order of the INSERT's
  // columns.
  for (int i = 0; i < values.size(); ++i) insert_->setParam(i, values[i]);
  try {
    insert_->execute();
  } catch (...) {
    // The key was not used: a caller that goes on after a failure counts from it again.
    if (keys_ == Keys::CountOn) --*nextKey_;
    throw;
  }
  // Done only after the insert succeeded, so that a second reading of the same flat, date and kind
  // in this run is found. A date not loaded yet needs no entry: its first look-up reads this row
  // from BORC in the same transaction.
  if (keys_ == Keys::CountOn) {
    auto known = known_.find(reading.date);
    if (known != known_.end()) known->insert({reading.flat, storedKind(reading.kind)});
  }
  return key;
}

}  // namespace metercharge
