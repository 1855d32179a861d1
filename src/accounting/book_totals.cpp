/*
 * Holds each book's four sums as SQL fragments and turns them into one statement. The rule sets
 * supply rows, amount and filter columns; sumQuery adds the filter's conditions, and totals reads
 * the four sums side by side and passes them to remainder. The column names in a rule must match
 * the table aliases in its own rows text. The period functions at the end check and format the
 * typed dates.
 */
#include "accounting/book_totals.h"

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace books {

namespace {

QString kind(const QString& alias, const QString& code) { return kindOf(alias, code); }

// The flats' payments of every kind but interest.
const QString kFlatPayments = QStringLiteral("FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID") +
                              kind(QStringLiteral("T"), QStringLiteral("O.ODEMETURU")) +
                              QStringLiteral(" WHERE O.KARTID <> 0 AND O.ODEMETURU <> '25'");
const QString kPaidExpenses = QStringLiteral("FROM BORC B") + kind(QStringLiteral("T"), QStringLiteral("B.ODEMETURU")) +
                              QStringLiteral(" WHERE B.KARTID = 0 AND B.ODEME = 'Ödendi'");
const QString kIncomes = QStringLiteral("FROM ODEME O") + kind(QStringLiteral("T"), QStringLiteral("O.ODEMETURU")) +
                         QStringLiteral(" WHERE O.KARTID = 0");
// Appends to kIncomes, so it must stay below it: these strings are initialised in order of
// definition. The added condition also relies on kIncomes already having its WHERE.
const QString kPaidIncomes = kIncomes + QStringLiteral(" AND O.ODEME = 'Ödendi'");
const QString kInterestLines = QStringLiteral("FROM TAHAKKUK H") + kind(QStringLiteral("T"), QStringLiteral("H.ODEMETURU")) +
                               QStringLiteral(" WHERE H.KARTID <> 0 AND H.ODEMETURU = '25' AND H.ISLEMTUR = 'Ödenen'");

// The last two fields of each sum, block and means, are empty, so only the period narrows this
// book.
RuleSet operating() {
  RuleSet r;
  r.dues = {kFlatPayments, QStringLiteral("O.TUTAR"), QStringLiteral("O.ODEMETARIHI"), {}, {}};
  r.expenses = {kPaidExpenses, QStringLiteral("B.TUTAR"), QStringLiteral("B.ISLEMTAR"), {}, {}};
  r.incomes = {kIncomes, QStringLiteral("O.TUTAR"), QStringLiteral("O.ODEMETARIHI"), {}, {}};
  r.interest = {kInterestLines, QStringLiteral("H.TUTAR"), QStringLiteral("H.ISLEMTARIHI"), {}, {}};
  return r;
}

// Expenses and incomes stay those of the operating book; only the two ledger sums are replaced.
// The dues take in every line that is not 'Borç', so the 'Ödenen' interest lines are among them
// and the remainder must not add interest again.
RuleSet balance() {
  RuleSet r = operating();
  r.dues = {QStringLiteral("FROM KART K JOIN TAHAKKUK H ON K.SIRA = H.KARTID WHERE H.ISLEMTUR <> 'Borç'"),
            QStringLiteral("H.ODENEN"), QStringLiteral("H.ISLEMTARIHI"), {}, {}};
  r.interest = {QStringLiteral("FROM KART K JOIN TAHAKKUK H ON K.SIRA = H.KARTID WHERE H.ISLEMTUR = 'Ödenen' AND "
                               "H.ODEMETURU = '25'"),
                QStringLiteral("H.TUTAR"), QStringLiteral("H.ISLEMTARIHI"), {}, {}};
  r.interestInRemainder = false;
  return r;
}

RuleSet cash() {
  RuleSet r;
  // K.GRUBU is reachable because kFlatPayments joins KART as K; the other three sums have no such
  // join and leave the block empty.
  r.dues = {kFlatPayments, QStringLiteral("O.TUTAR"), QStringLiteral("O.ODEMETARIHI"), QStringLiteral("K.GRUBU"),
            QStringLiteral("O.ISLEMTUR")};
  r.expenses = {kPaidExpenses, QStringLiteral("B.TUTAR"), QStringLiteral("B.ISLEMTAR"), {}, QStringLiteral("B.ISLEMTUR")};
  r.incomes = {kPaidIncomes, QStringLiteral("O.TUTAR"), QStringLiteral("O.ODEMETARIHI"), {}, QStringLiteral("O.ISLEMTUR")};
  r.interest = {kInterestLines, QStringLiteral("H.TUTAR"), QStringLiteral("H.ISLEMTARIHI"), {},
                QStringLiteral("H.ODEMETIPI")};
  return r;
}

}  // namespace

// Both arguments are spliced into the SQL as text, so they must be an alias and a column, never a
// typed value. If a code has kind rows with keys 3 and 9, MIN picks 3 and a payment of 100 adds
// 100, not 200.
QString kindOf(const QString& alias, const QString& code) {
  // The lowest keys are found once, in a derived table, not once per row.
  return QStringLiteral(" JOIN (SELECT TURAD, MIN(SIRA) AS SIRA FROM TURTANIM GROUP BY TURAD) %1K ON %1K.TURAD = %2"
                        " JOIN TURTANIM %1 ON %1.SIRA = %1K.SIRA")
      .arg(alias, code);
}

// All three sets are built on the first call and live until the program ends, so the returned
// reference may be kept.
const RuleSet& rules(Book book) {
  static const RuleSet kOperating = operating();
  static const RuleSet kBalance = balance();
  static const RuleSet kCash = cash();
  switch (book) {
    case Book::Balance:
      return kBalance;
    case Book::Cash:
      return kCash;
    case Book::Operating:
      break;
  }
  return kOperating;
}

// With dues 460, expenses 200, incomes 100 and interest 40, the operating book gives 460 + 100 -
// 200 + 40 = 400. The balance book has that interest inside its dues, so 500 + 100 - 200 is 400
// too.
double remainder(const RuleSet& r, double dues, double expenses, double incomes, double interest) {
  return dues + incomes - expenses + (r.interestInRemainder ? interest : 0);
}

FilterBuilder sumQuery(const SumRule& rule, const Filter& f, const QString& what) {
  FilterBuilder b(QStringLiteral("SELECT ") +
                  (what.isEmpty() ? QStringLiteral("SUM(COALESCE(%1, 0))").arg(rule.amount) : what) +
                  u' ' + rule.rows);
  if (f.from.isValid() && f.to.isValid()) b.between(rule.date, f.from, f.to);
  if (!rule.block.isEmpty()) b.equals(rule.block, f.block);
  if (!rule.means.isEmpty()) b.equals(rule.means, f.means);
  return b;
}

Totals totals(Tdm& module, Book book, const Filter& f) {
  const RuleSet& r = rules(book);
  QStringList parts;
  QVariantList params;
  // This order fixes the column numbers read below and the order of the parameters. Each sum's
  // values are appended together with its text, so they line up with the placeholders even when
  // the sums carry different filters.
  for (const SumRule* rule : {&r.dues, &r.expenses, &r.incomes, &r.interest}) {
    const FilterBuilder b = sumQuery(*rule, f);
    parts << u'(' + b.sql() + u')';
    params << b.params();
  }
  // RDB$DATABASE is Firebird's one-row system table, so the four subqueries come back as a single
  // row.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"));
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  q.execute();
  Totals t;
  if (q.next()) {
    auto value = [&q](int i) { return q.isNull(i) ? std::optional<double>() : std::optional<double>(q.value(i).toDouble()); };
    t.dues = value(0);
    t.expenses = value(1);
    t.incomes = value(2);
    t.interest = value(3);
  }
  q.close();
  // Tests whether a total is present, not whether it is nonzero: expenses of 200 alone give a
  // remainder of -200, and a single total of 0 still gives 0.
  if (t.dues || t.expenses || t.incomes || t.interest)
    t.remainder = remainder(r, t.dues.value_or(0), t.expenses.value_or(0), t.incomes.value_or(0), t.interest.value_or(0));
  return t;
}

QString periodOrderMessage() {
  return QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.");
}

QString periodMissingMessage() { return QStringLiteral("Tarih alanı boş geçilmemelidir."); }

// The start is checked before the end and the first problem found is returned, so the order of the
// dates is compared only after both texts have passed. Equal dates are accepted as a one-day
// period.
QString periodProblem(const QString& fromText, const QString& toText, bool bothRequired) {
  const QString texts[] = {fromText.trimmed(), toText.trimmed()};
  for (const QString& t : texts) {
    if (t.isEmpty()) {
      if (bothRequired) return periodMissingMessage();
      continue;
    }
    if (!rtl::parseDate(t)) return rtl::parseDateError(t);
  }
  const std::optional<QDate> from = rtl::parseDate(texts[0]);
  const std::optional<QDate> to = rtl::parseDate(texts[1]);
  if (from && to && *from > *to) return periodOrderMessage();
  return {};
}

// Text that is not a date is kept as typed, only trimmed, so two empty boxes give just " - ".
QString periodText(const QString& fromText, const QString& toText) {
  auto norm = [](const QString& t) {
    const std::optional<QDate> d = rtl::parseDate(t.trimmed());
    return d ? rtl::dateText(*d) : t.trimmed();
  };
  return norm(fromText) + QStringLiteral(" - ") + norm(toText);
}

}  // namespace books
