/*
 * Implements the expressions a report layout is built from and the rules for reading their values.
 * An Expr wraps a function from an EvalContext to a QVariant; the builders here capture smaller
 * expressions and combine their results when evaluated, so nothing is computed until a band is
 * printed or tested. The renderer supplies the current row, line and page numbers and the row
 * spans that totals run over. Empty values pass through as empty where they can, so missing data
 * prints as blank and not as 0.
 */
#include "platform/report/value.h"

#include <QDateTime>
#include <cmath>

#include "platform/report/data.h"
#include "platform/rtl/rtl.h"

namespace report {

// Auto takes the scope of the band being printed, so the same sum totals a group in a group footer
// and a page in a page footer. A group total without a group uses the section. The result can be
// null.
const RowSpans* EvalContext::spans(Scope scope) const {
  switch (scope == Scope::Auto ? bandScope : scope) {
    case Scope::Group: return group ? group : section;
    case Scope::Section: return section;
    case Scope::Page: return pageRows;
    case Scope::Report:
    case Scope::Auto: break;
  }
  return report;
}

Expr::Expr(const char* text) : Expr(QString::fromUtf8(text)) {}
// Copies of an Expr share one function, which keeps passing them by value and capturing them
// cheap.
Expr::Expr(const QString& text) : fn_(std::make_shared<const Fn>([text](const EvalContext&) { return QVariant(text); })) {}
Expr::Expr(double number) : fn_(std::make_shared<const Fn>([number](const EvalContext&) { return QVariant(number); })) {}
// Whole numbers are stored as doubles, so they are formatted like other doubles when turned into
// text.
Expr::Expr(int number) : Expr(double(number)) {}
Expr::Expr(Fn fn) : fn_(std::make_shared<const Fn>(std::move(fn))) {}

// An Expr without a function gives an invalid value, which counts as empty.
QVariant Expr::eval(const EvalContext& context) const { return fn_ ? (*fn_)(context) : QVariant(); }

// ---------------------------------------------------------------------------
// Value rules

bool valueIsEmpty(const QVariant& v) {
  // 0 and false are not empty.
  if (!v.isValid() || v.isNull()) return true;
  if (v.typeId() == QMetaType::QString) return v.toString().isEmpty();
  return false;
}

// Goes by type alone: booleans and text holding digits are not numbers here.
bool valueIsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
      return !v.isNull();
    default:
      return false;
  }
}

double valueNumber(const QVariant& v) {
  if (valueIsEmpty(v)) return 0;
  if (valueIsNumber(v)) return v.toDouble();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
  if (v.typeId() == QMetaType::QString) {
    if (auto amount = rtl::parseAmount(v.toString())) return *amount;
  }
  // Text that cannot be read as an amount counts as 0, as do dates and images.
  return 0;
}

QString valueText(const QVariant& v, const QString& mask) {
  if (valueIsEmpty(v)) return {};
  switch (v.typeId()) {
    case QMetaType::QDate: return rtl::dateText(v.toDate());
    case QMetaType::QDateTime: return rtl::dateText(v.toDateTime().date());
    case QMetaType::QByteArray:
    // Binary data has no text, so a text item bound to a picture prints nothing.
    case QMetaType::QImage: return {};
    case QMetaType::Double:
    case QMetaType::Float: return rtl::formatFloat(mask, v.toDouble());
    default: break;
  }
  // Whole numbers keep their plain digits unless a mask is given; doubles above go through the
  // formatter even with an empty mask.
  if (valueIsNumber(v)) return mask.isEmpty() ? v.toString() : rtl::formatFloat(mask, v.toDouble());
  return v.toString();
}

bool valueIsTrue(const QVariant& v) {
  if (valueIsEmpty(v)) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (valueIsNumber(v)) return v.toDouble() != 0;
  // Non-empty text is true whatever it says, even `0`; dates are true as well.
  return true;
}

namespace {

// Reads a value as a number when it is one or a text that is one.
bool asNumber(const QVariant& v, double& out) {
  if (valueIsNumber(v)) {
    out = v.toDouble();
    return true;
  }
  if (v.typeId() == QMetaType::QString) {
    if (auto amount = rtl::parseAmount(v.toString())) {
      out = *amount;
      return true;
    }
  }
  return false;
}

template <typename Op>
Expr arithmetic(const Expr& a, const Expr& b, Op op) {
  return Expr([a, b, op](const EvalContext& c) -> QVariant {
    QVariant x = a.eval(c), y = b.eval(c);
    // Two empty sides stay empty, so a blank line does not print 0. A single empty side counts as
    // 0: empty + 5 is 5 and empty * 5 is 0.
    if (valueIsEmpty(x) && valueIsEmpty(y)) return {};
    return op(valueNumber(x), valueNumber(y));
  });
}

// -1, 0, 1
int compare(const QVariant& x, const QVariant& y) {
  double a = 0, b = 0;
  // An empty side leaves its number at 0, so empty equals 0 and is less than 5. Numeric texts are
  // compared as numbers too, which puts 10 after 9 where text order would not.
  bool numbers = (asNumber(x, a) || valueIsEmpty(x)) && (asNumber(y, b) || valueIsEmpty(y));
  if (numbers) return a < b ? -1 : (a > b ? 1 : 0);
  if ((x.typeId() == QMetaType::QDate || x.typeId() == QMetaType::QDateTime) &&
      (y.typeId() == QMetaType::QDate || y.typeId() == QMetaType::QDateTime)) {
    QDateTime p = x.toDateTime(), q = y.toDateTime();
    return p < q ? -1 : (p > q ? 1 : 0);
  }
  // Reached also for a date against an empty value. The result may be other than -1 or 1; the
  // tests look at its sign alone.
  return QString::compare(valueText(x), valueText(y));
}

template <typename Test>
Expr comparison(const Expr& a, const Expr& b, Test test) {
  return Expr([a, b, test](const EvalContext& c) { return QVariant(test(compare(a.eval(c), b.eval(c)))); });
}

}  // namespace

// ---------------------------------------------------------------------------
// Sources

Expr field(const QString& name) {
  // The index is looked up once per row set, not once per row.
  struct Cache {
    quint64 layout = 0;
    int index = -1;
  };
  // Shared by the copies of this expression and written during evaluation, so they must not be
  // evaluated on two threads at once.
  auto cache = std::make_shared<Cache>();
  return Expr([name, cache](const EvalContext& c) -> QVariant {
    if (!c.rows) return {};
    // The index is kept while the layout id stays the same, so row sets may share an id only if
    // their fields stand in the same order.
    if (cache->layout != c.rows->layoutId()) {
      cache->layout = c.rows->layoutId();
      cache->index = c.rows->fieldIndex(name);
    }
    return c.rows->value(c.row, cache->index);
  });
}

Expr side(const QString& set, const QString& fieldName) {
  return Expr([set, fieldName](const EvalContext& c) { return c.data ? c.data->side(set, fieldName) : QVariant(); });
}

Expr var(const QString& name) {
  return Expr([name](const EvalContext& c) { return c.data ? c.data->variable(name) : QVariant(); });
}

Expr lineNo() {
  // Numbers start at 1; a band outside the line count carries none and prints blank.
  return Expr([](const EvalContext& c) { return c.lineNo > 0 ? QVariant(c.lineNo) : QVariant(); });
}

Expr groupLineNo() {
  return Expr([](const EvalContext& c) { return c.groupLineNo > 0 ? QVariant(c.groupLineNo) : QVariant(); });
}

Expr pageNo() {
  // The renderer sets the page number and count in its last pass, so in other bands these two have
  // nothing to show.
  return Expr([](const EvalContext& c) { return c.page > 0 ? QVariant(c.page) : QVariant(); });
}

Expr pageCount() {
  return Expr([](const EvalContext& c) { return c.pageCount > 0 ? QVariant(c.pageCount) : QVariant(); });
}

Expr printDate() {
  return Expr([](const EvalContext& c) { return c.data ? QVariant(c.data->printDate()) : QVariant(); });
}

// ---------------------------------------------------------------------------
// Texts

Expr cat(std::initializer_list<Expr> parts) {
  // Copied because the array behind an initializer_list is gone when the call returns, while the
  // function lives on.
  std::vector<Expr> list(parts);
  return Expr([list](const EvalContext& c) {
    QString out;
    for (const Expr& e : list) out += valueText(e.eval(c));
    return QVariant(out);
  });
}

Expr fmt(const Expr& value, const QString& mask) {
  return Expr([value, mask](const EvalContext& c) {
    QVariant v = value.eval(c);
    // Tested first, as valueNumber() would turn an empty value into a printed 0.
    if (valueIsEmpty(v)) return QVariant(QString());
    return QVariant(rtl::formatFloat(mask, valueNumber(v)));
  });
}

Expr dateText(const Expr& value) {
  // Dates take the common date form; other values give their ordinary text.
  return Expr([value](const EvalContext& c) { return QVariant(valueText(value.eval(c))); });
}

Expr monthName(const Expr& value) {
  return Expr([value](const EvalContext& c) {
    QVariant v = value.eval(c);
    if (valueIsEmpty(v)) return QVariant(QString());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
      return QVariant(rtl::monthName(v.toDate().month()));
    // Other values are taken as a month number, rounded to the nearest whole one.
    return QVariant(rtl::monthName(int(std::lround(valueNumber(v)))));
  });
}

Expr when(const Expr& condition, const Expr& then, const Expr& otherwise) {
  return Expr([condition, then, otherwise](const EvalContext& c) {
    // Evaluates just the chosen branch.
    return valueIsTrue(condition.eval(c)) ? then.eval(c) : otherwise.eval(c);
  });
}

Expr firstOf(const Expr& a, const Expr& b) {
  return Expr([a, b](const EvalContext& c) {
    QVariant v = a.eval(c);
    // 0 and false are kept, as they are not empty; b is evaluated only when it is needed.
    return valueIsEmpty(v) ? b.eval(c) : v;
  });
}

Expr isEmpty(const Expr& value) {
  return Expr([value](const EvalContext& c) { return QVariant(valueIsEmpty(value.eval(c))); });
}

// ---------------------------------------------------------------------------
// Arithmetic and comparisons

Expr operator+(const Expr& a, const Expr& b) { return arithmetic(a, b, [](double x, double y) { return QVariant(x + y); }); }
Expr operator-(const Expr& a, const Expr& b) { return arithmetic(a, b, [](double x, double y) { return QVariant(x - y); }); }
Expr operator*(const Expr& a, const Expr& b) { return arithmetic(a, b, [](double x, double y) { return QVariant(x * y); }); }
Expr operator/(const Expr& a, const Expr& b) {
  // Dividing by zero, or by an empty value, which counts as 0, gives empty, so the item prints
  // blank.
  return arithmetic(a, b, [](double x, double y) { return y == 0 ? QVariant() : QVariant(x / y); });
}

Expr operator<(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r < 0; }); }
Expr operator>(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r > 0; }); }
Expr operator<=(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r <= 0; }); }
Expr operator>=(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r >= 0; }); }
// An empty value equals 0 here; isEmpty() tells them apart.
Expr eq(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r == 0; }); }
Expr ne(const Expr& a, const Expr& b) { return comparison(a, b, [](int r) { return r != 0; }); }

// ---------------------------------------------------------------------------
// Aggregates

Expr sum(const Expr& value, Scope scope) {
  // Walks the rows of the scope at each evaluation, so in a detail band the work grows with the
  // square of the row count.
  return Expr([value, scope](const EvalContext& c) -> QVariant {
    const RowSpans* spans = c.spans(scope);
    if (!spans) return {};
    // A copy, so the row being printed stays as it was while `value` is read for the others.
    EvalContext inner = c;
    double total = 0;
    bool any = false;
    for (const RowSpan& s : *spans) {
      inner.rows = s.rows;
      for (int r = s.begin; r < s.end; ++r) {
        inner.row = r;
        QVariant v = value.eval(inner);
        // Values 5, empty and 7 give 12. If no row has a value the result is empty, not 0.
        if (valueIsEmpty(v)) continue;
        total += valueNumber(v);
        any = true;
      }
    }
    return any ? QVariant(total) : QVariant();
  });
}

Expr count(Scope scope) {
  // Adds up span lengths without looking at values: the spans 0-2 and 3-5 give 4. Unlike sum() it
  // gives 0, not empty, when there are no rows.
  return Expr([scope](const EvalContext& c) {
    const RowSpans* spans = c.spans(scope);
    int n = 0;
    if (spans)
      for (const RowSpan& s : *spans) n += s.end - s.begin;
    return QVariant(n);
  });
}

}  // namespace report
