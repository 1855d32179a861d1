#pragma once
// The rule sets of the accrual engine. Each entry point (RecalcFlatAccruals,
// the accrual screen's single-flat and all-flats runs, and the second build's
// two screen runs) walks the same steps over a flat's debts and payments; they
// differ only in the choices recorded here: which rows the sums count, the
// date windows, where the rate comes from, the line formulas, the balance row,
// the number of continuation months and how a run ends.
//
// Names used below: w a debt's date (BORC.ISLEMTAR), E its month end, G the
// site's grace days (OPSIYONGUN), c the current rate (a whole percent), T the
// interest (FAIZ) already in the flat's ledger, N the debts without a rate,
// B(d) and A(d) the counted debts and payments dated on or before d, R(d) the
// rate in force on d.

namespace accrual {

// Which debts B(d) counts (all of them dated on or before d, of a flat other than 0).
enum class DebtSum {
  RatedNotInterest,     // ORAN <> 0 and ODEMETURU <> '25' (text); empty ORAN or kind left out
  All,                  // every debt
  NotInterestByNumber,  // ODEMETURU <> 25 compared as a number; an empty kind left out
};

// Which payments A(d) counts.
enum class PaymentSum {
  Rated,        // ORAN <> 0; an empty ORAN left out
  NotInterest,  // ODEMETURU <> '25'; an empty kind left out
};

// R(d): the rate of the flat's last debt (by date) dated on or before d ...
enum class RateLookup {
  LastRated,  // ... among those whose ORAN <> 0; 0 when there is none
  LastAny,    // ... whatever its ORAN (empty gives 0)
};

// The monthly method's rate before the first month end.
enum class FirstRate {
  FirstDebt,  // ORAN of the flat's first debt
  Site,       // KOOPERATIF.FAIZORANI
};

// What a Debt line carries in ODEMETIPI.
enum class DebtLineType {
  Means,  // the debt's ISLEMTUR
  Type,   // the debt's ODEMETIPI
  None,   // left empty
};

// The rate a month-end interest line takes (after the debt's line).
enum class MonthEndRate {
  AtMonthEnd,         // R(E)
  LastStoredByGrace,  // R(d), d the date of the last debt in key order dated on or before E − G
};

// The rate a continuation line takes.
enum class ContinuationRate {
  LastDebtNextDay,    // R(wlast + 1 day), wlast the flat's last debt in date order
  LastDebt,           // R(wlast)
  LastStoredNextDay,  // R(d + 1 day), d the date of the last debt in key order dated on or before E
  LastStored,         // R(d)
};

// The daily method's interest line.
enum class DailyInterest {
  // Late days K from the first payment on or after w (or today) less G; the
  // line is dated the day after that payment and holds the settlement date.
  ByPayment,
  // K = settlement date − E, no grace days; the line is dated E and holds
  // the debt's amount as its balance.
  BySettlement,
};

// Currency of a line.
enum class LineCurrency {
  TL,   // "TL"
  Own,  // the debt's or payment's PARABIRIMI (the last debt's on continuation lines)
};

// Currency of a daily interest line.
enum class DailyInterestCurrency {
  TL,            // "TL"
  FirstPayment,  // PARABIRIMI of the flat's first payment by due date, empty without one
};

// Order of the Last pass that writes the running balance into KALAN.
enum class LedgerOrder {
  DateKind,      // ISLEMTARIHI, ISLEMTUR
  DateCodePaid,  // ISLEMTARIHI, ODEMETURU, ODENEN
};

// Which amounts of an interest line take N + D where the plain rule takes D.
struct AddsUnrated {
  bool amount = false;    // TUTAR (month-end lines only: a continuation line's is always (T + D)·c/100)
  bool interest = false;  // FAIZ
  bool balance = false;   // KALAN
};

// Two differences of the description need no field, as they cannot change a
// result: requiring c <> 0 before the month-end amount test (an amount times
// 0 is never above 0), and skipping an exempt flat's continuation (its rate
// is 0 from the first debt on, so no continuation test passes).
struct RuleSet {
  const char* name;

  // Sums.
  DebtSum debts;
  PaymentSum payments;
  bool countsUnrated;  // N(d) is read; otherwise every N is 0
  RateLookup rate;

  // Monthly method ("Aylık").
  FirstRate firstRate;
  bool debtLinePaymentsAfterGrace;  // Debt line: A(E + G) instead of A(E)
  bool debtLineAddsInterest;        // Debt line: KALAN = T + B − A instead of B − A
  DebtLineType monthlyDebtLineType;
  LineCurrency currency;            // Debt, Payment, month-end and continuation lines
  bool interestLineType;            // interest lines carry ODEMETIPI "Gecikme Faizi"

  bool monthEndDebtsBeforeGrace;    // month end: B(E − G) instead of B(E)
  MonthEndRate monthEndRate;
  bool monthEndMarkPlusGrace;       // month end: mark + G before E instead of mark before E
  bool monthEndRateAfterGrace;      // month end: c := R(E + G) last, no line when it is 0
  AddsUnrated monthEndAddsUnrated;  // D·c/100 amounts that take (N + D) instead

  bool paymentLineReadsUnrated;     // Payment line: N := N(continuation start)

  int continuationMonths;
  bool continuationWindowsByGrace;  // A(E + G) and B(E − G) instead of A(E) and B(E)
  bool continuationTestAddsUnrated; // test (N + B − A)·c/100 > 0 instead of (B − A)·c/100
  ContinuationRate continuationRate;
  bool continuationReadsUnrated;    // N := N(E) before the line
  struct {
    bool interest = false;  // FAIZ (N + D)·c/100
    bool balance = false;   // KALAN (N + D)·c/100 + D
  } continuationAddsUnrated;

  bool monthlyBalanceUnit;          // balance row BIRIM = "TL"

  // Daily method ("Günlük").
  bool dailyWindowAtMonthEnd;       // sums of the Debt line at E instead of w
  DebtLineType dailyDebtLineType;
  bool dailyPaymentLineVoucher;     // Payment line ODEMETIPI = DEKONTNO
  DailyInterest dailyInterest;
  DailyInterestCurrency dailyInterestCurrency;
  bool dailyBalanceAllDebts;        // balance BORC = all debts instead of B(asOf)
  bool dailyBalanceUnit;            // balance row BIRIM = "TL"

  // End of the run.
  LedgerOrder order;
  // All-flats runs on a monthly site: the rule set by which the current flat
  // is rebuilt once every flat is done (nullptr: none).
  const RuleSet* monthlyFollowUp;
};

// The entry points.
enum class Run {
  Recalc,          // RecalcFlatAccruals (both builds)
  Single,          // accrual screen, "Tek Tahakkuk Yap"
  AllFlats,        // accrual screen, "Toplu Tahakkuk Yap"
  SecondSingle,    // second build's "Tek Tahakkuk Yap"
  SecondAllFlats,  // second build's "Toplu Tahakkuk Yap"
};

const RuleSet& rules(Run run);

}  // namespace accrual
