/*
 * Answers the accrual rules' questions about a flat at a given date without walking its rows
 * again. The constructor sorts pointers to the dated rows and fills arrays in which entry i covers
 * the first i rows and entry 0 stands for none, with the rule set choosing which rows count. The
 * payment pointers are kept and point into the caller's FlatRows, which must outlive this object
 * unchanged.
 */
#include "billing/accrual_sums.h"

#include "platform/rtl/rtl.h"

namespace accrual {

QString trimmedRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return s.left(n);
}

namespace {

// ODEMETURU <> '25' in SQL: an empty kind is neither equal nor different.
bool differsFromInterestText(const Text& kind) { return kind && trimmedRight(*kind) != kInterestKind; }

// ODEMETURU <> 25 against the number: the text is read as a number. A kind
// that is not a number counts as different (the engine would refuse the query).
bool differsFromInterestNumber(const Text& kind) {
  if (!kind) return false;
  bool ok = false;
  // Read as a number, "25.0" is the interest kind too, though as text it differs from "25".
  const double v = kind->trimmed().toDouble(&ok);
  return !ok || v != 25.0;
}

}  // namespace

FlatSums::FlatSums(const RuleSet& rs, const FlatRows& flat) : rateLookup_(rs.rate) {
  const bool flatCounts = flat.flat != 0;  // KARTID <> 0
  std::vector<const Debt*> debts;
  for (const Debt& d : flat.debts)
    if (!d.date.isNull()) debts.push_back(&d);
  std::stable_sort(debts.begin(), debts.end(), [](const Debt* a, const Debt* b) {
    return a->date != b->date ? a->date < b->date : a->key < b->key;
  });
  const size_t n = debts.size();
  debtDays_.reserve(n);
  counted_.assign(n + 1, 0);
  unrated_.assign(n + 1, 0);
  allDebts_.assign(n + 1, 0);
  anyDebts_.assign(n + 1, 0);
  lastRated_.assign(n + 1, 0);
  lastAny_.assign(n + 1, 0);
  lastStored_.assign(n + 1, rtl::zeroDate());
  qint64 topKey = 0;
  for (size_t i = 0; i < n; ++i) {
    const Debt& d = *debts[i];
    debtDays_.push_back(d.date.toJulianDay());
    bool counted = false;
    switch (rs.debts) {
      case DebtSum::RatedNotInterest:
        counted = d.rate && *d.rate != 0 && differsFromInterestText(d.kind);
        break;
      case DebtSum::All:
        counted = true;
        break;
      case DebtSum::NotInterestByNumber:
        counted = differsFromInterestNumber(d.kind);
        break;
    }
    // With amounts 100, 50 and 30, the second not counted, counted_ holds 0, 100, 100, 130. A date
    // that takes in two rows reads entry 2, which is 100.
    counted_[i + 1] = counted_[i] + (flatCounts && counted ? d.amount : 0);
    unrated_[i + 1] = unrated_[i] + (!d.rate ? d.amount : 0);
    allDebts_[i + 1] = allDebts_[i] + (flatCounts ? d.amount : 0);
    anyDebts_[i + 1] = anyDebts_[i] + d.amount;
    // The two differ after a debt without a rate: for rates 2 and then none, lastRated_ stays at 2
    // while lastAny_ falls to 0.
    lastRated_[i + 1] = (d.rate && *d.rate != 0) ? *d.rate : lastRated_[i];
    lastAny_[i + 1] = rateOf(d.rate);
    // The last row of an unordered selection is the last in key order.
    const bool top = i == 0 || d.key >= topKey;
    if (top) topKey = d.key;
    // For keys 7, 3, 9 in date order, the date of 7 also stands for the second entry, and 9 then
    // replaces it.
    lastStored_[i + 1] = top ? d.date : lastStored_[i];
  }

  for (const Payment& p : flat.payments)
    if (!p.date.isNull()) payments_.push_back(&p);
  std::stable_sort(payments_.begin(), payments_.end(), [](const Payment* a, const Payment* b) {
    return a->date != b->date ? a->date < b->date : a->key < b->key;
  });
  const size_t m = payments_.size();
  paymentDays_.reserve(m);
  paid_.assign(m + 1, 0);
  allPaid_.assign(m + 1, 0);
  anyPaid_.assign(m + 1, 0);
  for (size_t i = 0; i < m; ++i) {
    const Payment& p = *payments_[i];
    paymentDays_.push_back(p.date.toJulianDay());
    const bool counted = rs.payments == PaymentSum::Rated ? (p.rate && *p.rate != 0) : differsFromInterestText(p.kind);
    paid_[i + 1] = paid_[i] + (flatCounts && counted ? p.amount : 0);
    allPaid_[i + 1] = allPaid_[i] + (flatCounts ? p.amount : 0);
    anyPaid_[i + 1] = anyPaid_[i] + p.amount;
  }
}

// A date before the first debt reads entry 0 and gives 0.
double FlatSums::R(const QDate& d) const {
  const size_t i = debtsUpTo(d);
  return rtl::roundHalfEven(rateLookup_ == RateLookup::LastRated ? lastRated_[i] : lastAny_[i]);
}

// A payment dated on d itself is included; null when all are earlier.
const Payment* FlatSums::firstPaymentFrom(const QDate& d) const {
  auto it = std::lower_bound(paymentDays_.begin(), paymentDays_.end(), d.toJulianDay());
  return it == paymentDays_.end() ? nullptr : payments_[size_t(it - paymentDays_.begin())];
}

}  // namespace accrual
