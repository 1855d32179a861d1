// The trial balance on the generated site (2,000 flats, five years of
// monthly dues and payments, monthly interest), its ledger built by the
// all-flats accrual run, on the embedded engine:
//   "Mizan Cetveli Rapor": the sums per payment kind over every line, read
//     with the kinds' names, and the printout rendered to the page model,
//   against one bare grouped SUM of the same lines read with db::Query.
// Each side runs a few times, alternating, after one warming read of the
// ledger; the best time counts. The totals of both sides are compared, so a
// report that reads fewer lines cannot pass for a fast one. The code range
// 1-30 ("Filtrele") is timed too, for information.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "accounting/trial_balance.h"
#include "bench/bench_site.h"
#include "billing/accrual_engine.h"
#include "core/dmpas.h"
#include "core/settings.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/render.h"

namespace {

constexpr int kRepetitions = 5;
constexpr double kGoal = 1.5;  // ratio

using bench::msSince;

struct Totals {
  int kinds = 0;
  double debt = 0, paid = 0, interest = 0;
};

Totals bareSum(Tdm& module) {
  Totals t;
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT ODEMETURU, SUM(BORC), SUM(ODENEN), SUM(FAIZ), SUM(TUTAR) FROM TAHAKKUK "
                             "GROUP BY ODEMETURU"));
  q.execute();
  while (q.next()) {
    ++t.kinds;
    t.debt += q.value(1).toDouble();
    t.paid += q.value(2).toDouble();
    t.interest += q.value(3).toDouble();
  }
  q.close();
  return t;
}

Totals printReport(Tdm& module, int* pages) {
  const report::RowSet rows = trialbalance::sums(module, {}, trialbalance::Run::Report);
  Totals t;
  t.kinds = rows.rowCount();
  for (int r = 0; r < rows.rowCount(); ++r) {
    t.debt += rows.value(r, QStringLiteral("BORC")).toDouble();
    t.paid += rows.value(r, QStringLiteral("ODENEN")).toDouble();
    t.interest += rows.value(r, QStringLiteral("FAIZ")).toDouble();
  }
  const report::Document doc = report::render(trialbalance::definition(), trialbalance::data(module, rows));
  *pages = doc.pageCount();
  return t;
}

bool sameTotals(const Totals& a, const Totals& b) {
  auto cents = [](double v) { return std::llround(v * 100); };
  return a.kinds == b.kinds && cents(a.debt) == cents(b.debt) && cents(a.paid) == cents(b.paid) &&
         cents(a.interest) == cents(b.interest);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the page model measures its texts in the desktop's fonts
  try {
    bench::Installation site;
    Tdm& module = site.module();
    const bench::GeneratorOptions options = bench::largeSite();
    site.generate(options);
    const QDate asOf = bench::lastDay(options);
    site.buildLedgers(asOf);
    auto start = std::chrono::steady_clock::now();

    const Totals warm = bareSum(module);
    double bestBare = 1e300, bestReport = 1e300;
    int pages = 0;
    Totals fromReport;
    for (int i = 0; i < kRepetitions; ++i) {
      start = std::chrono::steady_clock::now();
      const Totals bare = bareSum(module);
      bestBare = std::min(bestBare, msSince(start));
      start = std::chrono::steady_clock::now();
      fromReport = printReport(module, &pages);
      bestReport = std::min(bestReport, msSince(start));
      if (!sameTotals(bare, warm)) throw db::DbError(QStringLiteral("the bare sums changed between runs"));
    }
    if (!sameTotals(fromReport, warm))
      throw db::DbError(QStringLiteral("the report's sums (%1 kinds, %2) differ from the bare sums (%3 kinds, %4)")
                            .arg(fromReport.kinds)
                            .arg(fromReport.debt, 0, 'f', 2)
                            .arg(warm.kinds)
                            .arg(warm.debt, 0, 'f', 2));
    const double ratio = bestReport / bestBare;
    std::printf("Mizan Cetveli Rapor: %d kinds on %d page(s) in %.1f ms; bare grouped SUM: %.1f ms; ratio %.2f "
                "(target <= %.1f)%s\n",
                fromReport.kinds, pages, bestReport, bestBare, ratio, kGoal,
                ratio <= kGoal ? "" : "  ** target missed **");

    trialbalance::Filter range;
    range.codeFrom = QStringLiteral("1");
    range.codeTo = QStringLiteral("30");
    double bestRange = 1e300;
    int rangeKinds = 0;
    for (int i = 0; i < kRepetitions; ++i) {
      start = std::chrono::steady_clock::now();
      rangeKinds = trialbalance::sums(module, range, trialbalance::Run::Filtered).rowCount();
      bestRange = std::min(bestRange, msSince(start));
    }
    std::printf("  (for information: \"Filtrele\" with the codes 1-30: %d kinds in %.1f ms)\n", rangeKinds, bestRange);
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_trial_balance: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
