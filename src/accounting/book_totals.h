#pragma once
// The totals every book of the site prints, made by one routine from the
// book's rule set:
//   T1 the dues collected from the flats,
//   T2 the general expenses paid (BORC rows with KARTID 0, "Ödendi"),
//   T3 the general incomes (ODEME rows with KARTID 0),
//   T4 the late-payment interest collected (ledger lines of kind "25"),
// and the remainder "Kalan" made from them.
//
// The rule sets stand side by side below:
//   - Operating: T1 from the flats' payments (ODEME) of every kind but "25",
//     T3 from the incomes in any payment state; Kalan = T1 + T3 + T4 - T2.
//   - Balance: T1 from the ledger's paid amounts over every line that is not
//     a "Borç" line, so the interest payments are already in it; T4 is
//     printed but not added again: Kalan = T1 + T3 - T2.
//   - Cash: the "Ödendi" incomes only; the block narrows the dues only, the
//     means of payment compares what the entries write (ODEME.ISLEMTUR,
//     BORC.ISLEMTUR, and the interest lines' TAHAKKUK.ODEMETIPI);
//     Kalan = dues + interest - expenses + incomes.
// A later book is one more rule set here, not a copy of the routine.
//
// A row is joined to its payment kind by code (the kind row of that code
// with the lowest key, so a code defined twice counts once); a row whose
// code names no kind is in no book. Every amount counts as 0 when empty,
// every value and date is a parameter, both ends of a period are inclusive.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/filter_builder.h"

class Tdm;

namespace books {

// The payment kind of late-payment interest.
inline const QString kInterestKind = QStringLiteral("25");

// One sum of a rule set: the rows it runs over (a FROM ... WHERE text that
// already has its WHERE), the amount it adds, and the columns the filters
// compare; an empty filter column leaves that filter out of this sum.
struct SumRule {
  QString rows;
  QString amount;
  QString date;
  QString block;  // the flat's block, "Grubu"
  QString means;  // the means of payment, "Ödeme Tipi"
};

enum class Book { Operating, Balance, Cash };

struct RuleSet {
  SumRule dues, expenses, incomes, interest;
  bool interestInRemainder = true;  // Kalan adds T4
};

const RuleSet& rules(Book book);

// " JOIN TURTANIM alias ON ...": the kind row of the code with the lowest
// key; a row whose code names no kind drops out.
QString kindOf(const QString& alias, const QString& codeColumn);

// The filled filters. The period counts only when both ends are given.
struct Filter {
  QDate from, to;
  QString block;
  QString means;
};

// A total over no row at all is empty (it prints empty); over rows whose
// amounts are empty it is 0. The remainder is empty only when all four are.
struct Totals {
  std::optional<double> dues;      // T1
  std::optional<double> expenses;  // T2
  std::optional<double> incomes;   // T3
  std::optional<double> interest;  // T4
  std::optional<double> remainder; // "Kalan"
};

// The remainder of a book from its four totals, an empty one counting as 0.
double remainder(const RuleSet& rules, double dues, double expenses, double incomes, double interest);

// One sum's statement narrowed by the filter: SELECT <what> FROM ... with
// the filter's conditions; `what` defaults to the rule's sum (empty amounts
// as 0, NULL when no row).
FilterBuilder sumQuery(const SumRule& rule, const Filter& filter, const QString& what = {});

// The four totals and the remainder of a book, read in one statement.
// Throws db::DbError.
Totals totals(Tdm& module, Book book, const Filter& filter);

// The message for a period that cannot be used: a filled box that holds no
// date, or a start after the end; empty when the texts make a period (or,
// where `bothRequired` is false, when one or both are left empty).
QString periodProblem(const QString& fromText, const QString& toText, bool bothRequired);
QString periodOrderMessage();  // "Başlangıç tarihi bitiş tarihinden sonra olamaz."
QString periodMissingMessage();  // "Tarih alanı boş geçilmemelidir."

// "from - to" as the layouts print a period.
QString periodText(const QString& fromText, const QString& toText);

}  // namespace books
