/*
 * Holds five constant rule sets for the accrual runs and hands out the one that belongs to an
 * entry point. The sets sit in an unnamed namespace, so other code reaches them through rules(),
 * or through the monthlyFollowUp pointer by which an all-flats set names its single-flat partner.
 * That pointer is why each single-flat set is defined before the all-flats set that refers to it.
 * The initialisers must keep the field order of RuleSet, and a field left out silently becomes
 * false, null or the first enumerator unless it has a default, so a new field needs a deliberate
 * value in all five.
 */
#include "billing/accrual_rules.h"

namespace accrual {

namespace {

// "Tek Tahakkuk Yap": the reference rule set.
const RuleSet kSingle{
    .name = "single-flat",
    .debts = DebtSum::RatedNotInterest,
    .payments = PaymentSum::Rated,
    .countsUnrated = true,
    .rate = RateLookup::LastRated,
    .firstRate = FirstRate::FirstDebt,
    .debtLinePaymentsAfterGrace = true,
    .debtLineAddsInterest = false,
    .monthlyDebtLineType = DebtLineType::Means,
    .currency = LineCurrency::TL,
    .interestLineType = true,
    .monthEndDebtsBeforeGrace = false,
    .monthEndRate = MonthEndRate::AtMonthEnd,
    .monthEndMarkPlusGrace = false,
    .monthEndRateAfterGrace = true,
    .monthEndAddsUnrated = {.amount = false, .interest = true, .balance = true},
    .paymentLineReadsUnrated = true,
    .continuationMonths = 66,
    .continuationWindowsByGrace = false,
    .continuationTestAddsUnrated = true,
    .continuationRate = ContinuationRate::LastDebtNextDay,
    .continuationReadsUnrated = false,
    .continuationAddsUnrated = {.interest = true, .balance = true},
    .monthlyBalanceUnit = false,
    .dailyWindowAtMonthEnd = false,
    .dailyDebtLineType = DebtLineType::Means,
    .dailyPaymentLineVoucher = true,
    .dailyInterest = DailyInterest::ByPayment,
    .dailyInterestCurrency = DailyInterestCurrency::TL,
    .dailyBalanceAllDebts = true,
    .dailyBalanceUnit = true,
    .order = LedgerOrder::DateKind,
    .monthlyFollowUp = nullptr,
};

// "Toplu Tahakkuk Yap".
const RuleSet kAllFlats{
    .name = "all-flats",
    .debts = DebtSum::RatedNotInterest,
    .payments = PaymentSum::Rated,
    .countsUnrated = true,
    .rate = RateLookup::LastRated,
    .firstRate = FirstRate::Site,
    .debtLinePaymentsAfterGrace = false,
    .debtLineAddsInterest = true,
    .monthlyDebtLineType = DebtLineType::Type,
    .currency = LineCurrency::Own,
    .interestLineType = true,
    .monthEndDebtsBeforeGrace = false,
    .monthEndRate = MonthEndRate::AtMonthEnd,
    .monthEndMarkPlusGrace = false,
    .monthEndRateAfterGrace = false,
    .monthEndAddsUnrated = {.amount = true, .interest = false, .balance = false},
    .paymentLineReadsUnrated = false,
    .continuationMonths = 66,
    .continuationWindowsByGrace = true,
    .continuationTestAddsUnrated = false,
    .continuationRate = ContinuationRate::LastDebt,
    .continuationReadsUnrated = true,
    .continuationAddsUnrated = {.interest = true, .balance = false},
    .monthlyBalanceUnit = true,
    .dailyWindowAtMonthEnd = false,
    .dailyDebtLineType = DebtLineType::None,
    .dailyPaymentLineVoucher = false,
    .dailyInterest = DailyInterest::ByPayment,
    .dailyInterestCurrency = DailyInterestCurrency::TL,
    .dailyBalanceAllDebts = false,
    .dailyBalanceUnit = false,
    .order = LedgerOrder::DateKind,
    .monthlyFollowUp = &kSingle,
};

// RecalcFlatAccruals of the data module, run after every debt or payment change.
const RuleSet kRecalc{
    .name = "recalc",
    .debts = DebtSum::All,
    .payments = PaymentSum::NotInterest,
    .countsUnrated = false,
    .rate = RateLookup::LastAny,
    .firstRate = FirstRate::Site,
    .debtLinePaymentsAfterGrace = false,
    .debtLineAddsInterest = true,
    .monthlyDebtLineType = DebtLineType::Type,
    .currency = LineCurrency::TL,
    .interestLineType = false,
    .monthEndDebtsBeforeGrace = true,
    .monthEndRate = MonthEndRate::LastStoredByGrace,
    .monthEndMarkPlusGrace = true,
    .monthEndRateAfterGrace = false,
    .monthEndAddsUnrated = {},
    .paymentLineReadsUnrated = false,
    .continuationMonths = 36,
    .continuationWindowsByGrace = true,
    .continuationTestAddsUnrated = false,
    .continuationRate = ContinuationRate::LastStoredNextDay,
    .continuationReadsUnrated = false,
    .continuationAddsUnrated = {},
    .monthlyBalanceUnit = false,
    .dailyWindowAtMonthEnd = true,
    .dailyDebtLineType = DebtLineType::None,
    .dailyPaymentLineVoucher = false,
    .dailyInterest = DailyInterest::BySettlement,
    .dailyInterestCurrency = DailyInterestCurrency::TL,
    .dailyBalanceAllDebts = false,
    .dailyBalanceUnit = true,
    .order = LedgerOrder::DateCodePaid,
    .monthlyFollowUp = nullptr,
};

// The second build's "Tek Tahakkuk Yap".
const RuleSet kSecondSingle{
    .name = "second build single-flat",
    .debts = DebtSum::NotInterestByNumber,
    .payments = PaymentSum::NotInterest,
    .countsUnrated = false,
    .rate = RateLookup::LastRated,
    .firstRate = FirstRate::FirstDebt,
    .debtLinePaymentsAfterGrace = false,
    .debtLineAddsInterest = true,
    .monthlyDebtLineType = DebtLineType::Type,
    .currency = LineCurrency::TL,
    .interestLineType = false,
    .monthEndDebtsBeforeGrace = false,
    .monthEndRate = MonthEndRate::AtMonthEnd,
    .monthEndMarkPlusGrace = false,
    .monthEndRateAfterGrace = true,
    .monthEndAddsUnrated = {},
    .paymentLineReadsUnrated = false,
    .continuationMonths = 36,
    .continuationWindowsByGrace = true,
    .continuationTestAddsUnrated = false,
    .continuationRate = ContinuationRate::LastStoredNextDay,
    .continuationReadsUnrated = false,
    .continuationAddsUnrated = {},
    .monthlyBalanceUnit = false,
    .dailyWindowAtMonthEnd = true,
    .dailyDebtLineType = DebtLineType::None,
    .dailyPaymentLineVoucher = false,
    .dailyInterest = DailyInterest::BySettlement,
    .dailyInterestCurrency = DailyInterestCurrency::TL,
    .dailyBalanceAllDebts = true,
    .dailyBalanceUnit = true,
    .order = LedgerOrder::DateKind,
    .monthlyFollowUp = nullptr,
};

// The second build's "Toplu Tahakkuk Yap".
const RuleSet kSecondAllFlats{
    .name = "second build all-flats",
    .debts = DebtSum::NotInterestByNumber,
    .payments = PaymentSum::NotInterest,
    .countsUnrated = false,
    .rate = RateLookup::LastRated,
    .firstRate = FirstRate::Site,
    .debtLinePaymentsAfterGrace = false,
    .debtLineAddsInterest = true,
    .monthlyDebtLineType = DebtLineType::Type,
    .currency = LineCurrency::Own,
    .interestLineType = false,
    .monthEndDebtsBeforeGrace = false,
    .monthEndRate = MonthEndRate::AtMonthEnd,
    .monthEndMarkPlusGrace = false,
    .monthEndRateAfterGrace = false,
    .monthEndAddsUnrated = {},
    .paymentLineReadsUnrated = false,
    .continuationMonths = 36,
    .continuationWindowsByGrace = true,
    .continuationTestAddsUnrated = false,
    .continuationRate = ContinuationRate::LastStored,
    .continuationReadsUnrated = false,
    .continuationAddsUnrated = {},
    .monthlyBalanceUnit = true,
    .dailyWindowAtMonthEnd = true,
    .dailyDebtLineType = DebtLineType::None,
    .dailyPaymentLineVoucher = false,
    .dailyInterest = DailyInterest::BySettlement,
    .dailyInterestCurrency = DailyInterestCurrency::FirstPayment,
    .dailyBalanceAllDebts = false,
    .dailyBalanceUnit = false,
    .order = LedgerOrder::DateKind,
    .monthlyFollowUp = &kSecondSingle,
};

}  // namespace

// Returns a reference to a static object, so callers may keep it or its address for the life of
// the program, and no copy is made. Identity holds too: rules(Run::AllFlats).monthlyFollowUp is
// the address of rules(Run::Single).
const RuleSet& rules(Run run) {
  // There is no default label, so a compiler with switch warnings on can report an enumerator
  // added to Run without a case here.
  switch (run) {
    // Debts count at a month end only once the grace days have passed: with G = 10 and E = 31
    // January, B takes debts dated up to 21 January. countsUnrated is false, so N is 0 throughout.
    case Run::Recalc:
      return kRecalc;
    // The continuation test includes debts without a rate. With N = 200, B = 1000, A = 1000 and c
    // = 5 it gives (200 + 1000 − 1000)·5/100 = 10, so it passes, while the all-flats test gives 0
    // and fails.
    case Run::Single:
      return kSingle;
    // Debt lines add the interest so far: T = 50, B = 1000 and A = 400 give a KALAN of 650, where
    // the single-flat formula gives 600 for the same sums. On a monthly site the current flat is
    // then rebuilt by kSingle, so its lines can differ from those of the other flats.
    case Run::AllFlats:
      return kAllFlats;
    case Run::SecondSingle:
      // Daily interest counts from the month end without grace: E = 31 January and a settlement on
      // 15 February give K = 15.
      return kSecondSingle;
    case Run::SecondAllFlats:
      // The continuation rate is read on the last stored debt's own date, not the day after. If
      // that debt is dated 5 March at 3 percent and one with a lower key is dated 6 March at 4,
      // this set takes 3 where kSecondSingle takes 4.
      return kSecondAllFlats;
  }
  // Reached only when run holds a value outside the enumerators, such as a cast integer; the
  // reference set is returned so that control does not run off the end, which would be undefined
  // behaviour.
  return kSingle;
}

}  // namespace accrual
