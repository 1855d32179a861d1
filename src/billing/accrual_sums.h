#pragma once
// The sums, rates and dates the accrual rules read, over one flat's rows:
// each "on or before d" of the rules is a search in prefix sums over the
// flat's dated rows sorted by date (then key). Rows with an empty date are in
// none of them, as in the engine's SQL. Used by accrual_ledger only.

#include <QDate>
#include <algorithm>
#include <optional>
#include <vector>

#include "billing/accrual_ledger.h"

namespace accrual {

// Text comparison of the engine ignores trailing blanks ('25 ' = '25').
QString trimmedRight(const QString& s);
// A rate column, empty as 0.
inline double rateOf(const std::optional<double>& r) { return r ? *r : 0.0; }

class FlatSums {
 public:
  FlatSums(const RuleSet& rules, const FlatRows& flat);

  double B(const QDate& d) const { return counted_[debtsUpTo(d)]; }      // counted debts
  double N(const QDate& d) const { return unrated_[debtsUpTo(d)]; }      // debts without a rate
  double Dall(const QDate& d) const { return allDebts_[debtsUpTo(d)]; }  // all debts of a flat other than 0
  double Db(const QDate& d) const { return anyDebts_[debtsUpTo(d)]; }    // all debts
  double A(const QDate& d) const { return paid_[paymentsUpTo(d)]; }      // counted payments
  double Pall(const QDate& d) const { return allPaid_[paymentsUpTo(d)]; }
  double Pb(const QDate& d) const { return anyPaid_[paymentsUpTo(d)]; }

  // R(d) as a whole percent, halves to the even neighbour.
  double R(const QDate& d) const;
  // The date of the last debt in key order dated on or before d; day zero when none.
  QDate lastStoredDebtDate(const QDate& d) const { return lastStored_[debtsUpTo(d)]; }

  // Payments by payment date (then key): Q(d), the first dated on or after d;
  // the number dated on or before d; all of them.
  const Payment* firstPaymentFrom(const QDate& d) const;
  size_t paymentsUpTo(const QDate& d) const {
    return size_t(std::upper_bound(paymentDays_.begin(), paymentDays_.end(), d.toJulianDay()) - paymentDays_.begin());
  }
  const std::vector<const Payment*>& paymentsByDate() const { return payments_; }

 private:
  size_t debtsUpTo(const QDate& d) const {
    return size_t(std::upper_bound(debtDays_.begin(), debtDays_.end(), d.toJulianDay()) - debtDays_.begin());
  }

  RateLookup rateLookup_;
  std::vector<qint64> debtDays_;
  std::vector<double> counted_, unrated_, allDebts_, anyDebts_, lastRated_, lastAny_;
  std::vector<QDate> lastStored_;
  std::vector<const Payment*> payments_;
  std::vector<qint64> paymentDays_;
  std::vector<double> paid_, allPaid_, anyPaid_;
};

}  // namespace accrual
