/*
 * Checks a typed filter, sums the accrual ledger per account code and lays out the result as a
 * printed trial balance. The filter holds dates and codes as text. problem() reports the first one
 * that cannot be read, and query() parses the same texts again with the same rules, so an
 * unreadable range yields no rows instead of being ignored. Run decides how much applies: All
 * takes neither conditions nor an order, and Filtered adds a condition on KARTID to those of the
 * filter.
 */
#include "accounting/trial_balance.h"

#include <QRegularExpression>
#include <optional>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

using namespace report;

namespace trialbalance {

namespace {

// The kind's name: the row of the lowest key among those of the line's code.
const char* const kKindName =
    "(SELECT FIRST 1 A.ACIKLAMA FROM TURTANIM A WHERE A.TURAD = T.ODEMETURU ORDER BY A.SIRA)";

// The sums are taken per group and only then made 0 when empty, so the cost
// over a large ledger stays that of the grouping itself.
const char* const kSelect =
    "SELECT T.ODEMETURU, %1 AS ACIKLAMA, COALESCE(SUM(T.BORC), 0) AS BORC, COALESCE(SUM(T.ODENEN), 0) AS ODENEN, "
    "COALESCE(SUM(T.FAIZ), 0) AS FAIZ, COALESCE(SUM(T.TUTAR), 0) AS TUTAR, "
    "COALESCE(SUM(T.BORC), 0) - COALESCE(SUM(T.ODENEN), 0) + COALESCE(SUM(T.FAIZ), 0) AS KALAN "
    "FROM TAHAKKUK T";

// A code as a number when it is a whole number, else NULL, which no range
// takes. The CASE keeps the conversion from ever seeing another code. The
// pattern holds no '?': the grid's dataset takes every '?' for a marker.
const char* const kCodeNumber =
    "CASE WHEN TRIM(T.ODEMETURU) SIMILAR TO '[-]{0,1}[0-9]{1,18}' THEN CAST(TRIM(T.ODEMETURU) AS BIGINT) END";

// Stands in for a range whose bounds cannot be read. Leaving the condition out would list the
// whole ledger instead.
const QString kNoRow = QStringLiteral("1 = 0");

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// The same shape the query's pattern accepts.
std::optional<qint64> wholeNumber(const QString& text) {
  // Eighteen digits always fit a qint64, so the conversion below cannot overflow. " 007 " gives 7,
  // while "+5" and "12a" are refused.
  static const QRegularExpression shape(QStringLiteral("^-?[0-9]{1,18}$"));
  const QString t = text.trimmed();
  if (!shape.match(t).hasMatch()) return std::nullopt;
  return t.toLongLong();
}

// Adds a range only when both ends are filled: "100" to "199" becomes a condition, "100" to blank
// adds none, and "100" to "x" selects nothing. The parser must return something that can be tested
// and dereferenced, such as an optional.
template <class Parse>
void pair(FilterBuilder& q, const QString& column, const QString& from, const QString& to, Parse parse) {
  if (!filled(from) || !filled(to)) return;
  const auto a = parse(from);
  const auto b = parse(to);
  if (!a || !b) {
    q.where(kNoRow);
    return;
  }
  // The parsed values are bound, not the typed texts, so codes compare as numbers: 9 lies below
  // 10, though as text it would come after.
  q.between(column, QVariant::fromValue(*a), QVariant::fromValue(*b));
}

}  // namespace

QStringList orderCaptions() {
  return {QStringLiteral("Hesap Koduna Göre Sırala"), QStringLiteral("Hesap Adına Göre Sırala")};
}

QString codeMessage() { return QStringLiteral("Hesap Kodu bir tam sayı olmalıdır."); }

// Dates are checked before codes, and the first bad field is returned with its message. Blank
// fields pass, and a default Problem means that none was found.
Problem problem(const Filter& f) {
  using Field = Problem::Field;
  const std::pair<Field, const QString*> dates[] = {{Field::DateFrom, &f.dateFrom}, {Field::DateTo, &f.dateTo}};
  for (const auto& [field, text] : dates)
    if (filled(*text) && !rtl::parseDate(*text)) return {field, rtl::parseDateError(*text)};
  const std::pair<Field, const QString*> codes[] = {{Field::CodeFrom, &f.codeFrom}, {Field::CodeTo, &f.codeTo}};
  for (const auto& [field, text] : codes)
    if (filled(*text) && !wholeNumber(*text)) return {field, codeMessage()};
  return {};
}

FilterBuilder query(const Filter& f, Run run) {
  FilterBuilder q(QString::fromLatin1(kSelect).arg(QLatin1String(kKindName)));
  // Also leaves out lines whose KARTID is NULL, since that comparison is not true for them.
  if (run == Run::Filtered) q.where(QStringLiteral("T.KARTID <> 0"));
  if (run != Run::All) {
    pair(q, QString::fromLatin1(kCodeNumber), f.codeFrom, f.codeTo, wholeNumber);
    // Repeats the subquery because a WHERE clause cannot refer to the ACIKLAMA alias of the
    // SELECT.
    q.equals(QString::fromLatin1(kKindName), f.name);
    pair(q, QStringLiteral("T.ISLEMTARIHI"), f.dateFrom, f.dateTo,
         [](const QString& t) { return rtl::parseDate(t); });
  }
  // The code alone is enough, because the name's subquery depends on nothing else in the ledger
  // line.
  q.groupBy(QStringLiteral("T.ODEMETURU"));
  // The numbers are positions in the SELECT list, 1 the code and 2 the name. Moving columns in
  // kSelect would change the sort. By name, the code settles ties.
  if (run != Run::All)
    q.orderBy(f.order == Order::ByName ? QStringLiteral("2, 1") : QStringLiteral("1"));
  return q;
}

RowSet sums(Tdm& module, const Filter& filter, Run run) {
  const FilterBuilder q = query(filter, run);
  return queryRows(module, q.sql(), q.params());
}

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Mizan Cetveli");
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("MİZAN CETVELİ"));

  Section& s = def.addSection(kRows);
  Columns cols(s);
  const QString money = QStringLiteral(",0.00");
  cols.add(QStringLiteral("Hesap Kodu"), 25, field(QStringLiteral("ODEMETURU")));
  const int name = cols.add(QStringLiteral("Hesap Adı"), 55, field(QStringLiteral("ACIKLAMA")));
  const int first = cols.add(QStringLiteral("Borç"), 27, field(QStringLiteral("BORC")), money, Qt::AlignRight);
  cols.add(QStringLiteral("Ödenen"), 27, field(QStringLiteral("ODENEN")), money, Qt::AlignRight);
  cols.add(QStringLiteral("Faiz"), 27, field(QStringLiteral("FAIZ")), money, Qt::AlignRight);
  // Takes whatever width is left. Its value is debt less payments plus interest: 100, 60 and 5
  // give 45.
  const int last = cols.add(QStringLiteral("Kalan"), w - cols.right(), field(QStringLiteral("KALAN")), money,
                            Qt::AlignRight);
  s.footer.height = 7;
  s.footer.hline(0.5, 0, w);
  cols.under(s.footer, name, Expr(QStringLiteral("Toplam :")), 1).right().withBold();
  // Relies on the amounts being added one after another, so that all columns from first to last
  // hold money.
  for (int c = first; c <= last; ++c) cols.sumUnder(s.footer, c, 1).withBold();

  def.summary.height = 24;
  def.summary.text(0, 6, 60, 6, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.summary.text(w - 70, 6, 70, 6, Expr(QStringLiteral("Yönetim Kurulu"))).center().withBold();
  def.summary.text(w - 70, 13, 70, 6, side(QStringLiteral("SITE"), QStringLiteral("ADI_SOYADI"))).center();

  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d);
  // Sets the date that printDate() prints in the summary.
  d.setPrintDate(ui::today());
  return d;
}

}  // namespace trialbalance
