#pragma once
// Values a layout prints: fields of the row being printed, fields of side
// sets, variables, constants, and what is built from them (concatenation,
// arithmetic, comparisons, conditional texts, month names, sums, counts, line
// and page numbers).
//
// An empty value (NULL, or an empty text) counts as 0 in arithmetic and sums
// and prints empty: a formula whose operands are all empty is empty, and a
// sum over rows none of which has a value is empty (a period without rows
// prints empty totals).
//
// Arithmetic operators are arithmetic only; texts are joined with cat(), so
// `field("ADI") + " "` does not compile.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace report {

class RowSet;
class ReportData;

// Which rows a sum or a count runs over. Auto takes the band's own scope: the
// group in a group footer, the section in a section footer, every section in
// the report summary, the page's rows in the page header and footer.
enum class Scope { Auto, Group, Section, Report, Page };

struct RowSpan {
  const RowSet* rows = nullptr;
  int begin = 0, end = 0;  // [begin, end)
};
using RowSpans = std::vector<RowSpan>;

// What an expression sees while it is evaluated; the renderer fills it.
struct EvalContext {
  const ReportData* data = nullptr;
  const RowSet* rows = nullptr;  // the section's main rows
  int row = -1;                  // the row being printed; -1 where there is none
  int lineNo = 0;                // running line number within the section, from 1
  int groupLineNo = 0;           // running line number within the group, from 1
  int page = 0;                  // from 1; known in page headers and footers only
  int pageCount = 0;             // likewise
  Scope bandScope = Scope::Report;
  const RowSpans* group = nullptr;
  const RowSpans* section = nullptr;
  const RowSpans* report = nullptr;
  const RowSpans* pageRows = nullptr;
  const RowSpans* spans(Scope scope) const;
};

class Expr {
 public:
  using Fn = std::function<QVariant(const EvalContext&)>;
  Expr() = default;  // empty
  Expr(const char* text);
  Expr(const QString& text);
  Expr(double number);
  Expr(int number);
  explicit Expr(Fn fn);

  QVariant eval(const EvalContext& context) const;
  bool isNull() const { return !fn_; }

 private:
  std::shared_ptr<const Fn> fn_;
};

// Sources.
Expr field(const QString& name);                     // of the current row
Expr side(const QString& set, const QString& field);  // of a side set's row
Expr var(const QString& name);                       // a variable set by the screen
Expr lineNo();                                       // running number in the section
Expr groupLineNo();                                  // running number in the group
Expr pageNo();
Expr pageCount();
Expr printDate();

// Texts.
Expr cat(std::initializer_list<Expr> parts);  // each part as it prints, joined
Expr fmt(const Expr& value, const QString& mask);  // a number through rtl::formatFloat
Expr dateText(const Expr& value);                 // "05.03.2023"
Expr monthName(const Expr& value);  // 1..12, or a date: "Ocak" ... "Aralık"
Expr when(const Expr& condition, const Expr& then, const Expr& otherwise = Expr());
Expr firstOf(const Expr& a, const Expr& b);  // a unless it is empty, else b
Expr isEmpty(const Expr& value);

// Arithmetic (empty counts as 0) and comparisons (numbers when both sides read
// as numbers, else texts).
Expr operator+(const Expr& a, const Expr& b);
Expr operator-(const Expr& a, const Expr& b);
Expr operator*(const Expr& a, const Expr& b);
Expr operator/(const Expr& a, const Expr& b);  // by 0 gives empty
Expr operator+(const Expr& a, const char* b) = delete;  // use cat()
Expr operator+(const char* a, const Expr& b) = delete;
Expr operator+(const Expr& a, const QString& b) = delete;
Expr operator+(const QString& a, const Expr& b) = delete;
Expr operator<(const Expr& a, const Expr& b);
Expr operator>(const Expr& a, const Expr& b);
Expr operator<=(const Expr& a, const Expr& b);
Expr operator>=(const Expr& a, const Expr& b);
Expr eq(const Expr& a, const Expr& b);
Expr ne(const Expr& a, const Expr& b);

// Aggregates.
Expr sum(const Expr& value, Scope scope = Scope::Auto);
Expr count(Scope scope = Scope::Auto);  // lines printed

// Value rules, shared with the renderer.
bool valueIsEmpty(const QVariant& v);
double valueNumber(const QVariant& v);  // empty counts as 0
bool valueIsNumber(const QVariant& v);
// As a condition: false for empty, false, 0; true for anything else.
bool valueIsTrue(const QVariant& v);
// As printed: "" for empty, dates "05.03.2023", numbers through the mask (an
// empty mask prints up to 15 significant digits).
QString valueText(const QVariant& v, const QString& mask = {});

}  // namespace report
