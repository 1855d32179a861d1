/*
 * Turns one flat's debts and payments into ledger lines and a balance row, by the monthly or the
 * daily method. Each method walks the debts first, writing a debt line and, where the rules allow,
 * an interest line, then the payments, and fills the balance row last. The monthly method also
 * adds interest for month ends after the last debt. The running interest T_ ties the steps
 * together: interest lines raise it and later balances read it, so changing the order of the steps
 * changes the figures.
 */
#include "billing/accrual_ledger.h"

#include "billing/accrual_sums.h"
#include "platform/rtl/rtl.h"

namespace accrual {

namespace {

// An empty date is day zero, before every real date.
QDate dayOf(const QDate& d) { return d.isNull() ? rtl::zeroDate() : d; }
// Goes through the first of the next month, so month lengths and leap years need no table:
// 10.02.2024 gives 01.03.2024, then 29.02.2024.
QDate monthEnd(const QDate& d) { return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1); }
// From a month end in month m the next month end is the first day of m + 2 minus one day.
QDate nextMonthEnd(const QDate& e) { return QDate(e.year(), e.month(), 1).addMonths(2).addDays(-1); }

const QString kTL = QStringLiteral("TL");
const QString kInterestType = QStringLiteral("Gecikme Faizi");

class Computer {
 public:
  Computer(const Inputs& in, const FlatRows& flat)
      : in_(in), rs_(*in.rules), flat_(flat), sums_(rs_, flat), G_(in.site.graceDays), asOf_(in.asOf), T_(in.interestSoFar) {}

  // Moves the result out, so a Computer can run only once. A method other than monthly falls to
  // daily; the caller has to rule out unknown ones.
  FlatLedger run() {
    if (in_.site.method == kMonthly)
      monthly();
    else
      daily();
    out_.interest = T_;
    return std::move(out_);
  }

 private:
  // Null when the line has no code, no kinds were given or the code is unknown; the line then
  // keeps an empty name and colour. The pointer leads into the caller's map.
  const Kind* kind(const Text& code) const {
    if (!code || !in_.kinds) return nullptr;
    auto it = in_.kinds->constFind(trimmedRight(*code));
    return it == in_.kinds->constEnd() ? nullptr : &*it;
  }
  LedgerLine line(LineKind k, const QDate& date, int month, bool monthNumber, const Text& code) const {
    LedgerLine l;
    l.kind = k;
    l.flat = flat_.flat;
    l.accrualDate = asOf_;
    l.date = date;
    l.month = month;
    l.monthNumber = monthNumber;
    l.code = code;
    if (const Kind* kd = kind(code)) {
      l.name = kd->name;
      l.colour = kd->colour;
    }
    return l;
  }
  Text currency(const Text& own) const { return rs_.currency == LineCurrency::Own ? own : Text(kTL); }
  static Text debtType(DebtLineType t, const Debt& d) {
    switch (t) {
      case DebtLineType::Means:
        return d.means;
      case DebtLineType::Type:
        return d.type;
      case DebtLineType::None:
        break;
    }
    return std::nullopt;
  }
  // The balance comes from the caller, because the two methods build it from different sums.
  void debtLine(const Debt& d, const QDate& w, bool monthly, double balance) {
    LedgerLine l = line(LineKind::Debt, w, w.month(), monthly, d.kind);
    l.user = d.user;
    l.amount = d.amount;
    l.debt = d.amount;
    l.balance = balance;
    l.type = debtType(monthly ? rs_.monthlyDebtLineType : rs_.dailyDebtLineType, d);
    l.currency = currency(d.currency);
    out_.lines.push_back(std::move(l));
  }
  void paymentLine(const Payment& p, const QDate& date, bool monthly, double balance) {
    LedgerLine l = line(LineKind::Payment, date, date.month(), monthly, p.kind);
    l.voucher = p.voucher;
    if (monthly) l.receipt = p.receipt;
    l.amount = p.amount;
    l.paid = p.amount;
    l.user = p.user;
    l.balance = balance;
    if (monthly || rs_.dailyPaymentLineVoucher) l.type = p.voucher;
    l.currency = currency(p.currency);
    out_.lines.push_back(std::move(l));
  }
  // A monthly interest line (month end or continuation) for the month of e.
  void monthlyInterestLine(const QDate& e, const Text& own, double amount, double interest, double balance) {
    // The line is dated after the grace days but keeps the month of e: with 10 grace days, 31
    // March gives a line dated 10 April with month 3. Callers work out their amounts from T_
    // before this call raises it.
    LedgerLine l = line(LineKind::Interest, e.addDays(G_), e.month(), true, kInterestKind);
    if (rs_.interestLineType) l.type = kInterestType;
    l.currency = currency(own);
    l.amount = amount;
    l.interest = interest;
    l.balance = balance;
    T_ += interest;
    out_.lines.push_back(std::move(l));
  }
  // Call it after the last interest line, since it takes T_ as the flat's whole interest: debts
  // 1000, credits 400 and T_ 50 give a total of 650.
  void balanceRow(double debts, double credits, bool unit) {
    BalanceRow& b = out_.balance;
    b.flat = flat_.flat;
    b.asOf = asOf_;
    b.debts = debts;
    b.credits = credits;
    b.interest = T_;
    b.total = T_ + debts - credits;
    if (unit) b.unit = kTL;
  }

  void monthly() {
    const bool exempt = flat_.exempt;
    // This first rate matters when no debt reaches the month-end step below: it then goes
    // unchanged to the continuation, which writes nothing at rate 0.
    double c = 0;
    if (rs_.firstRate == FirstRate::Site)
      c = rtl::roundHalfEven(in_.site.rate);
    else if (!flat_.debts.empty())
      c = rtl::roundHalfEven(rateOf(flat_.debts.front().rate));
    // An exempt flat still gets its debt and payment lines; at rate 0 the tests for interest fail.
    if (exempt) c = 0;
    QDate mark = rtl::zeroDate();  // the interest mark, empty at the start
    double N = 0;                  // as last read
    std::optional<QDate> lastDebtDay;

    for (const Debt& d : flat_.debts) {
      const QDate w = dayOf(d.date);
      if (w > asOf_) continue;
      // Debts come by date, so this ends as the latest debt day up to asOf_, from which the
      // continuation starts.
      lastDebtDay = w;
      const QDate E = monthEnd(w);
      const double A = sums_.A(rs_.debtLinePaymentsAfterGrace ? E.addDays(G_) : E);
      const double B = sums_.B(E);
      debtLine(d, w, true, (rs_.debtLineAddsInterest ? T_ : 0) + B - A);

      // Month-end interest, at most one per month end.
      if (!(B - A > 0 && E != mark && asOf_ >= E.addDays(G_))) continue;
      // The sums are read again because the rules may set other windows for interest than for the
      // debt line above. The values left in c and N outlive this debt and reach the continuation,
      // even when no interest line is written.
      const double A2 = sums_.A(E.addDays(G_));
      const double B2 = sums_.B(rs_.monthEndDebtsBeforeGrace ? E.addDays(-G_) : E);
      if (rs_.countsUnrated) N = sums_.N(E);
      c = rs_.monthEndRate == MonthEndRate::AtMonthEnd ? sums_.R(E)
                                                        : sums_.R(sums_.lastStoredDebtDate(E.addDays(-G_)));
      if (exempt) c = 0;
      const bool markBefore = rs_.monthEndMarkPlusGrace ? mark.addDays(G_) < E : mark < E;
      if (!((B2 - A2) * c / 100 > 0 && markBefore)) continue;
      if (rs_.monthEndRateAfterGrace) {
        c = sums_.R(E.addDays(G_));
        if (c == 0) continue;
      }
      const double D = B2 - A2;
      const AddsUnrated& n = rs_.monthEndAddsUnrated;
      // With D 1000, rate 5 and N left out, amount and interest are 50 and the balance is 1050;
      // adding an N of 200 to the interest alone makes that 60.
      const double interest = ((n.interest ? N : 0) + D) * c / 100;
      monthlyInterestLine(E, d.currency, ((n.amount ? N : 0) + D) * c / 100, interest,
                          ((n.balance ? N : 0) + D) * c / 100 + D);
      // Stops a second line for the same month end: after 31 March the mark is 1 April, which is
      // not before 31 March when the next March debt is tested.
      mark = E.addDays(1);
    }

    const QDate continuationStart = lastDebtDay ? monthEnd(*lastDebtDay) : rtl::zeroDate();
    // Runs before the continuation, so these balances leave out its interest and its lines get
    // later keys.
    for (const Payment& p : flat_.payments) {
      const QDate date = dayOf(p.date);
      if (date > asOf_) continue;
      if (rs_.paymentLineReadsUnrated && rs_.countsUnrated) N = sums_.N(continuationStart);
      paymentLine(p, date, true, T_ + sums_.B(date) - sums_.A(date));
    }

    if (lastDebtDay) continuation(c, N, continuationStart);

    balanceRow(sums_.Dall(asOf_), sums_.Pall(asOf_), rs_.monthlyBalanceUnit);
  }

  // Interest for the month ends after the last debt's, while a balance is overdue.
  void continuation(double c, double N, const QDate& start) {
    // Reached only when a debt is dated up to asOf_, so the debts are not empty here.
    const bool exempt = flat_.exempt;
    const Debt& last = flat_.debts.back();
    const QDate wlast = dayOf(last.date);
    QDate E = start;
    for (int i = 0; i < rs_.continuationMonths; ++i) {
      // From a start of 31.01.2023 the month ends are 28.02 and then 31.03; with 10 grace days the
      // first counts from 10.03.
      E = nextMonthEnd(E);
      if (asOf_ < E.addDays(G_)) break;  // every later month end is later still
      const double A = sums_.A(rs_.continuationWindowsByGrace ? E.addDays(G_) : E);
      const double B = sums_.B(rs_.continuationWindowsByGrace ? E.addDays(-G_) : E);
      // Tests with the rate and N left by the step before; both may be read anew only after it
      // passes. Once c is 0, no later month end passes.
      if (!(c != 0 && ((rs_.continuationTestAddsUnrated ? N : 0) + B - A) * c / 100 > 0)) continue;
      switch (rs_.continuationRate) {
        case ContinuationRate::LastDebtNextDay:
          c = sums_.R(wlast.addDays(1));
          break;
        case ContinuationRate::LastDebt:
          c = sums_.R(wlast);
          break;
        case ContinuationRate::LastStoredNextDay:
          c = sums_.R(sums_.lastStoredDebtDate(E).addDays(1));
          break;
        case ContinuationRate::LastStored:
          c = sums_.R(sums_.lastStoredDebtDate(E));
          break;
      }
      if (exempt) c = 0;
      if (rs_.continuationReadsUnrated && rs_.countsUnrated) N = sums_.N(E);
      const double D = B - A;
      const auto& n = rs_.continuationAddsUnrated;
      // Only the amount takes in earlier interest: T_ 50, D 1000 and rate 5, with N left out, give
      // amount 52.5, interest 50 and balance 1050.
      monthlyInterestLine(E, last.currency, (T_ + D) * c / 100, ((n.interest ? N : 0) + D) * c / 100,
                          ((n.balance ? N : 0) + D) * c / 100 + D);
    }
  }

  void daily() {
    double c = rtl::roundHalfEven(in_.site.rate);
    if (flat_.exempt) c = 0;
    // The first payment in due order lends its user, and by some rules its currency, to the
    // interest lines; without payments these stay empty.
    const Payment* firstByDue = flat_.payments.empty() ? nullptr : &flat_.payments.front();
    const Kind* interestKind = kind(kInterestKind);
    const Text interestName = interestKind ? interestKind->name : std::nullopt;

    for (const Debt& d : flat_.debts) {
      const QDate w = dayOf(d.date);
      if (w > asOf_) continue;
      const QDate E = monthEnd(w);
      const QDate x = rs_.dailyWindowAtMonthEnd ? E : w;
      const double A = sums_.A(x);
      const double B = sums_.B(x);
      debtLine(d, w, false, T_ + B - A);

      // Settlement date: when the payments after x bring what is owed below 1.
      const Payment* Q = sums_.firstPaymentFrom(w);
      QDate settled = Q ? Q->date : asOf_;
      double rest = sums_.Db(x) - sums_.Pb(x);
      if (rest > 0) {
        const auto& byDate = sums_.paymentsByDate();
        for (size_t i = sums_.paymentsUpTo(x); i < byDate.size(); ++i) {
          rest -= byDate[i]->amount;
          if (rest < 1.0) {
            settled = byDate[i]->date;
            break;
          }
        }
        if (rest > 0) settled = asOf_;
      } else {
        // Makes the day count from E negative, so the month-end form below writes no line for this
        // debt.
        settled = rtl::zeroDate();
      }

      LedgerLine l = line(LineKind::Interest, {}, E.month(), false, kInterestKind);
      l.user = firstByDue ? firstByDue->user : std::nullopt;
      if (rs_.dailyInterestCurrency == DailyInterestCurrency::TL)
        l.currency = kTL;
      else
        l.currency = firstByDue ? firstByDue->currency : std::nullopt;

      if (rs_.dailyInterest == DailyInterest::ByPayment) {
        const qint64 K = (Q ? w.daysTo(Q->date) : w.daysTo(in_.today)) - G_;
        // Rate 3 and 10 late days, grace already taken off, give a factor of 0.01, so a debt of
        // 500 bears 5.
        const double f = c * double(K) / 3000;
        if (!(K > 0 && B * f > 0)) continue;
        const double P = Q ? Q->amount : 0;
        l.accrualDate = settled;
        l.date = (Q ? Q->date : w).addDays(1);
        l.type = kInterestType;
        l.amount = (T_ + B - P) * f;
        l.interest = d.amount * f;
        l.balance = (B - A) * f + (B - A);
        l.name = interestName.value_or(QString()) + QStringLiteral(" (") + QString::number(K) +
                 QStringLiteral(") günlük gecikme");
      } else {
        // Counts from the month end without taking off grace days: a March debt of 600 settled on
        // 20 April is 20 days late and bears 12 at rate 3.
        const qint64 K = E.daysTo(settled);
        if (!(K > 0 && d.amount > 0)) continue;
        l.accrualDate = E;
        l.date = E;
        l.amount = d.amount * c * double(K) / 3000;
        l.interest = l.amount;
        l.balance = d.amount;
        l.name = interestName;
      }
      // Added after the line's own figures are set, so a debt's interest enters the balances of
      // later lines, not its own.
      T_ += *l.interest;
      out_.lines.push_back(std::move(l));
    }

    // T_ no longer changes here, so each payment line's balance holds the interest of the whole
    // ledger, even from debts dated after the payment.
    for (const Payment& p : flat_.payments) {
      const QDate date = dayOf(p.date);
      if (date > asOf_) continue;
      const QDate next = date.addDays(1);
      paymentLine(p, date, false, T_ + sums_.B(next) - sums_.A(next));
    }

    const double debts = rs_.dailyBalanceAllDebts ? sums_.Dall(asOf_) : sums_.B(asOf_);
    balanceRow(debts, sums_.A(asOf_), rs_.dailyBalanceUnit);
  }

  // Members are initialised in this order, and sums_ is built from rs_ and flat_, so it must stay
  // below them.
  const Inputs& in_;
  const RuleSet& rs_;
  const FlatRows& flat_;
  FlatSums sums_;
  const int G_;
  const QDate asOf_;
  double T_;
  FlatLedger out_;
};

}  // namespace

// The alphabetical order of these texts matches the enum order that the Last pass sorts by; keep
// the two in step.
QString lineKindText(LineKind kind) {
  switch (kind) {
    case LineKind::Debt:
      return QStringLiteral("Borç");
    case LineKind::Interest:
      return QStringLiteral("Gecikme Faizi");
    case LineKind::Payment:
      return QStringLiteral("Ödenen");
  }
  return {};
}

// in.rules must not be null, as the constructor dereferences it. Inputs and rows are held by
// reference, for this call only.
FlatLedger computeLedger(const Inputs& in, const FlatRows& flat) { return Computer(in, flat).run(); }

}  // namespace accrual
