/*
 * Puts a flat's ledger lines in order without moving them and adds them up into each line's
 * balance. applyRunningBalance sorts a list of indexes, by date first and then by kind, or by code
 * and paid amount, and walks that list with one running sum. Codes are compared by compareTurkish,
 * which takes its letter order from primaryWeight. The vector itself keeps its order.
 */
#include "billing/accrual_last_pass.h"

#include <algorithm>
#include <numeric>

#include "billing/accrual_sums.h"

namespace accrual {

namespace {

// Primary weight of a character in the collation order: blanks and signs,
// digits, letters of the Turkish alphabet (case folded), then the rest.
int primaryWeight(QChar ch) {
  static const QString alphabet = QStringLiteral("abcçdefgğhıijklmnoöpqrsştuüvwxyz");
  const char16_t u = ch.unicode();
  if (u == u'I') return 3000 + int(alphabet.indexOf(u'ı'));
  if (u == u'İ') return 3000 + int(alphabet.indexOf(u'i'));
  const QChar lower = ch.toLower();
  const qsizetype letter = alphabet.indexOf(lower);
  if (letter >= 0) return 3000 + int(letter);
  if (ch.isDigit()) return 2000 + ch.digitValue();
  if (u < 128) return 1000 + u;  // blanks and signs in code order
  return 10000 + u;
}

}  // namespace

int compareTurkish(const QString& a, const QString& b) {
  const QString x = trimmedRight(a), y = trimmedRight(b);
  const qsizetype n = std::min(x.size(), y.size());
  for (qsizetype i = 0; i < n; ++i) {
    const int wx = primaryWeight(x.at(i)), wy = primaryWeight(y.at(i));
    if (wx != wy) return wx < wy ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  for (qsizetype i = 0; i < n; ++i) {
    const bool ux = x.at(i).isUpper(), uy = y.at(i).isUpper();
    if (ux != uy) return ux ? -1 : 1;
  }
  return 0;
}

void applyRunningBalance(std::vector<LedgerLine>& lines, LedgerOrder order) {
  std::vector<size_t> at(lines.size());
  std::iota(at.begin(), at.end(), size_t(0));
  // NULLs sort first, as the engine sorts them.
  auto nullsFirst = [](bool hasA, bool hasB) { return hasA != hasB ? (hasA ? 1 : -1) : 0; };
  std::stable_sort(at.begin(), at.end(), [&](size_t i, size_t j) {
    const LedgerLine& a = lines[i];
    const LedgerLine& b = lines[j];
    if (a.date != b.date) return a.date < b.date;
    // Compares enum positions, so reordering LineKind would change the balances within a day.
    if (order == LedgerOrder::DateKind) return int(a.kind) < int(b.kind);  // "Borç" < "Gecikme Faizi" < "Ödenen"
    if (int c = nullsFirst(bool(a.code), bool(b.code))) return c < 0;
    if (a.code && b.code) {
      if (int c = compareTurkish(*a.code, *b.code)) return c < 0;
    }
    if (int c = nullsFirst(bool(a.paid), bool(b.paid))) return c < 0;
    if (a.paid && b.paid && *a.paid != *b.paid) return *a.paid < *b.paid;
    return false;
  });
  double running = 0;
  for (size_t i : at) {
    LedgerLine& l = lines[i];
    // A debt of 100, interest of 5 and a payment of 40, in that order, leave 100, 105 and 65.
    running += l.debt.value_or(0) - l.paid.value_or(0) + l.interest.value_or(0);
    l.balance = running;
  }
}

}  // namespace accrual
