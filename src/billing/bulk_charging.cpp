/*
 * Charges many flats at once, making one debt for each staged row and charged flat. plan reads the
 * staged rows and the screen's settings, selects the flats and, when an amount is shared out, also
 * reads the flats that the shares are measured against; planDebts then computes the debts without
 * touching the database. send runs plan first and starts writing only when it reports no error, so
 * a refused plan inserts nothing. The inserts are made inside staging::writeThenClear, under keys
 * counted on from a single read.
 */
#include "billing/bulk_charging.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "billing/accrual_engine.h"
#include "billing/staged_rows.h"
#include "core/dmpas.h"
#include "core/filter_builder.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace bulkcharge {

namespace {

// Widths of the BORC columns staging and plan texts are copied into.
constexpr int kKindWidth = 20, kNoteWidth = 100, kMethodWidth = 40, kCurrencyWidth = 20;

using staging::dateOrNull;
using staging::textOrNull;

staging::OwnRows ownRows(const Tdm& module) { return {QStringLiteral("TEMPBORC"), ownRowsCondition(), owner(module)}; }

std::vector<Staged> readStaged(Tdm& module) {
  std::vector<Staged> rows;
  staging::readRows(module, ownRows(module), QStringLiteral("ISLEMTAR, VADETAR, ODEMETURU, ACIKLAMA, TUTAR"),
                    QStringLiteral("SIRA"), [&](const db::Query& q) {
                      Staged s;
                      s.date = staging::dateAt(q, 0);
                      s.due = staging::dateAt(q, 1);
                      s.kind = q.text(2);
                      s.description = q.text(3);
                      // A null amount stays empty instead of becoming 0, so that planDebts can
                      // refuse the row when each flat is to be charged the staged amount.
                      if (!q.isNull(4)) s.amount = q.value(4).toDouble();
                      rows.push_back(std::move(s));
                    });
  return rows;
}

// The cents of the plan's amount (× 10,000), halves to even.
qint64 planCents(qint64 amount) { return qint64(rtl::roundHalfEven(double(amount) / 100.0)); }

}  // namespace

QString screenMark() { return QStringLiteral("TOPLUBORC"); }

QString owner(const Tdm& module) { return module.settings().stagingOwner(screenMark()); }

QString ownRowsCondition() { return staging::ownerCondition(); }

Plan planOf(const Tdm& module, Variant variant) {
  Plan p;
  p.variant = variant;
  p.group = module.InstalmentGroup;
  p.block = module.InstalmentBlock;
  p.type = module.InstalmentType;
  p.byArea = module.InstalmentByAreaShare;
  p.amount = module.TransferAmount;
  p.method = module.InstalmentMethod;
  p.currency = module.InstalmentCurrency;
  // The area and land filters and the land share are taken over for this variant only; for the
  // others, whatever the module holds in them is ignored.
  if (variant == Variant::AllFlats) {
    p.areaFilter = module.InstalmentAreaFilter;
    p.landFilter = module.InstalmentLandFilter;
    p.byLand = module.InstalmentByLandShare;
  }
  return p;
}

// The land share wins when both flags are set.
Mode modeOf(const Plan& plan) {
  if (plan.byLand) return Mode::LandShare;
  if (plan.byArea) return Mode::AreaShare;
  return Mode::Equal;
}

FilterBuilder flatFilter(const QString& base, const QString& group, const QString& block,
                         std::optional<double> area, std::optional<double> land, const QString& type) {
  // The area and land conditions depend on whether a number is present, not on its value, so an
  // area of 0 is still a condition.
  FilterBuilder f(base);
  f.equals(QStringLiteral("OZEL_KODU3"), group).equals(QStringLiteral("GRUBU"), block);
  if (area) f.where(QStringLiteral("M2 = ?"), {*area});
  if (land) f.where(QStringLiteral("YAPIALANI = ?"), {*land});
  f.equals(QStringLiteral("KAYDEDEN"), type);
  return f;
}

// Blank text means no filter and is not an error. error is written only when a text cannot be read
// as a number, so one variable can serve several calls in a row; if more than one fails, the last
// message remains.
std::optional<double> numberFilter(const QString& caption, const QString& text, QString& error) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> value = rtl::parseAmount(text);
  if (!value)
    error = QStringLiteral("%1: \"%2\" geçerli bir sayı değil; borçlandırma yapılmadı.").arg(caption, text);
  return value;
}

// Splits by largest remainder: each flat gets its exact share rounded down, and the cents left
// over go out one by one. For 100 cents and three equal shares each part is 33, and the one cent
// left goes to the lowest flat key, giving 34, 33, 33. The parts stand in the order of flats and
// add up to cents, except when there is no positive total, where they are all 0.
std::vector<qint64> splitCents(qint64 cents, const std::vector<Counted>& flats) {
  const size_t n = flats.size();
  std::vector<qint64> parts(n, 0);
  if (n == 0) return parts;
  long double total = 0;
  for (const Counted& c : flats) total += c.share;
  // Written as a negation so that a NaN total is caught too; it also keeps the division below away
  // from zero.
  if (!(total > 0)) return parts;

  const bool negative = cents < 0;
  // The split works on the size of the amount and the sign is put back at the end, so -100 gives
  // -34, -33, -33. Rounding a negative share down would move it away from zero instead.
  const qint64 whole = negative ? -cents : cents;
  std::vector<long double> remainder(n, 0);
  qint64 given = 0;
  for (size_t i = 0; i < n; ++i) {
    long double exact = (long double)whole * (long double)flats[i].share / total;
    // A share that is a whole number of cents but lands a hair below it in
    // floating point is that whole number.
    const long double nearest = std::round(exact);
    if (std::fabs(exact - nearest) < 1e-6L) exact = nearest;
    const long double floor = std::floor(exact);
    parts[i] = qint64(floor);
    remainder[i] = exact - floor;
    given += parts[i];
  }
  // The cents left over: one each to the largest remainders, ties to the
  // lower flat key (and taken back from the smallest should rounding ever
  // have given too many).
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t(0));
  // The flat key settles equal remainders, so with distinct keys the result does not depend on the
  // order of the input, which std::sort would not promise for ties.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (remainder[a] != remainder[b]) return remainder[a] > remainder[b];
    return flats[a].flat < flats[b].flat;
  });
  qint64 left = whole - given;
  // Rounding down loses less than one cent for each flat, so a single pass is normally enough; the
  // modulo keeps the index in range if it is not.
  for (size_t k = 0; left > 0; k = (k + 1) % n, --left) ++parts[order[k]];
  for (size_t k = 0; left < 0; k = (k + 1) % n, ++left) --parts[order[n - 1 - k]];
  if (negative)
    for (qint64& p : parts) p = -p;
  return parts;
}

QString zeroLandTotalMessage() {
  return QStringLiteral("Arsa payı toplamı sıfır olduğu için borçlandırma yapılamaz");
}

QString zeroAreaTotalMessage() {
  return QStringLiteral("Metrekare toplamı sıfır olduğu için borçlandırma yapılamaz");
}

// All checks come before the first debt is built, so a result with an error holds no debts. No
// staged rows is not an error and gives an empty plan.
Planned planDebts(const std::vector<Staged>& staged, const Plan& plan, const std::vector<qint64>& selected,
                  const std::vector<Counted>& counted) {
  Planned out;
  out.mode = modeOf(plan);
  if (staged.empty()) return out;
  for (const Staged& s : staged) {
    if (!s.date.isValid()) {
      out.error = QStringLiteral("İşlem tarihi girilmemiş bir borçlandırma satırı var; hiçbir borç yazılmadı.");
      return out;
    }
    // The staged amount is needed only in Equal mode; the share modes take their amount from the
    // plan and ignore it.
    if (out.mode == Mode::Equal && !s.amount) {
      out.error = QStringLiteral("Tutarı girilmemiş bir borçlandırma satırı var; hiçbir borç yazılmadı.");
      return out;
    }
  }

  // Each selected flat's amount, the same for every staging row.
  std::vector<std::pair<qint64, double>> charged;  // flat, amount (share modes)
  if (out.mode != Mode::Equal) {
    double total = 0;
    for (const Counted& c : counted) total += c.share;
    if (!(total > 0)) {
      out.error = out.mode == Mode::LandShare ? zeroLandTotalMessage() : zeroAreaTotalMessage();
      return out;
    }
    // The amount is shared over counted, not over selected. When two flats have equal shares of
    // 1000 cents and only one is selected, it is charged 500 and the other 500 are charged to
    // nobody. An amount of 12.345 arrives as 123450, becomes 1234.5 and is rounded to 1234 cents.
    const std::vector<qint64> parts = splitCents(planCents(plan.amount), counted);
    std::unordered_map<qint64, qint64> partOf;
    for (size_t i = 0; i < counted.size(); ++i) partOf.emplace(counted[i].flat, parts[i]);
    for (qint64 flat : selected) {
      // A selected flat that is not among the counted ones has no share and gets no debt.
      const auto it = partOf.find(flat);
      if (it != partOf.end()) charged.emplace_back(flat, double(it->second) / 100.0);
    }
  }

  const QString shareMethod = QStringLiteral("Nakit");
  const size_t perRow = out.mode == Mode::Equal ? selected.size() : charged.size();
  out.debts.reserve(staged.size() * perRow);
  for (const Staged& s : staged) {
    Debt d;
    d.date = s.date;
    d.due = s.due;
    d.kind = s.kind;
    d.description = s.description;
    if (out.mode == Mode::Equal) {
      d.method = plan.method;
      // The optional surely holds a value here, as the check at the top returned for a row without
      // one in this mode.
      d.amount = *s.amount;
      for (qint64 flat : selected) {
        d.flat = flat;
        out.debts.push_back(d);
      }
    } else {
      d.method = shareMethod;
      for (const auto& [flat, amount] : charged) {
        d.flat = flat;
        d.amount = amount;
        out.debts.push_back(d);
      }
    }
  }
  return out;
}

Planned plan(Tdm& module, Variant variant) {
  const Plan p = planOf(module, variant);
  const std::vector<Staged> staged = readStaged(module);
  Planned out;
  out.mode = modeOf(p);
  if (staged.empty()) return out;

  QString error;
  const std::optional<double> area = numberFilter(QStringLiteral("M2"), p.areaFilter, error);
  const std::optional<double> land = numberFilter(QStringLiteral("Arsa"), p.landFilter, error);
  // Stops before any flat is read. Going on without the unreadable filter would select more flats
  // than the user asked for.
  if (!error.isEmpty()) {
    out.error = error;
    return out;
  }

  const Mode mode = out.mode;
  FilterBuilder select = flatFilter(QStringLiteral("SELECT SIRA FROM KART"), p.group, p.block, area, land, p.type);
  // The share modes charge only flats that meet the condition the total below is also built on.
  if (mode != Mode::Equal) select.where(QStringLiteral("ISLEM = 'NORMAL'"));
  select.orderBy(QStringLiteral("SIRA"));
  std::vector<qint64> selected;
  {
    db::Query q(module.database, module.Tr1, select.sql());
    select.bind(q);
    q.execute();
    while (q.next()) selected.push_back(q.value(0).toLongLong());
  }

  std::vector<Counted> counted;
  if (mode != Mode::Equal) {
    // The flats in use, of the screen's block or type when the area is shared there.
    FilterBuilder total(mode == Mode::LandShare ? QStringLiteral("SELECT SIRA, YAPIALANI FROM KART")
                                                : QStringLiteral("SELECT SIRA, M2 FROM KART"));
    // The group, area and land filters are left out of this query, so they narrow which flats are
    // charged but not what a share is measured against.
    total.where(QStringLiteral("ISLEM = 'NORMAL'"));
    if (mode == Mode::AreaShare && variant == Variant::ByBlock)
      total.where(QStringLiteral("GRUBU = ?"), {p.block});
    if (mode == Mode::AreaShare && variant == Variant::ByType)
      total.where(QStringLiteral("KAYDEDEN = ?"), {p.type});
    total.orderBy(QStringLiteral("SIRA"));
    db::Query q(module.database, module.Tr1, total.sql());
    total.bind(q);
    q.execute();
    while (q.next()) counted.push_back({q.value(0).toLongLong(), q.isNull(1) ? 0.0 : q.value(1).toDouble()});
  }
  return planDebts(staged, p, selected, counted);
}

// Plans anew from the module's present state, so the debts written follow the staged rows and
// settings as they are at this call.
Outcome send(Tdm& module, Variant variant) {
  return staging::orDatabaseError<Outcome>([&] {
    Outcome out;
    const Planned planned = plan(module, variant);
    if (!planned.error.isEmpty()) {
      out.error = planned.error;
      return out;
    }
    const Plan p = planOf(module, variant);
    // Read once, so all debts of one run carry the same rate.
    const double rate = accrual::siteRate(module);
    const QVariant currency = textOrNull(p.currency, kCurrencyWidth);
    const QString debtSide = QStringLiteral("Borç");

    staging::writeThenClear(module, ownRows(module), [&] {
      // The key is read once, just before the first insert, and counted on.
      qint64 key = module.NextKey(QStringLiteral("BORC"), QStringLiteral("SIRA"));
      db::Query insert(module.database, module.Tr1,
                       staging::insertSql(QStringLiteral("BORC"),
                                          {"SIRA", "KARTID", "ISLEMTAR", "VADETAR", "TUTAR", "FIYATI", "ODEMETURU",
                                           "ISLEMTUR", "TUR", "ORAN", "PARABIRIMI", "ACIKLAMA"}));
      for (const Debt& d : planned.debts) {
        // The values follow the column list of the INSERT. The amount appears twice because TUTAR
        // and FIYATI both receive it, and texts are fitted to the width of their columns.
        staging::bindAll(insert, {key++, d.flat, dateOrNull(d.date), dateOrNull(d.due), d.amount, d.amount,
                                  textOrNull(d.kind, kKindWidth), textOrNull(d.method, kMethodWidth), debtSide, rate,
                                  currency, textOrNull(d.description, kNoteWidth)});
        insert.execute();
        ++out.debts;
      }
    });
    // Reached with no debts as well, for example when nothing was staged, so a caller has to look
    // at out.debts to tell whether any were written.
    out.done = true;
    return out;
  });
}

}  // namespace bulkcharge
