// The period-end carry-over on the generated site (2,000 flats, five years of
// monthly dues and payments), on the embedded engine, cut off at the start
// of the last year: the whole carry-over, from "Devir Et" to the new site's
// row, against one bare db::copyDatabase of the same working file. Each side
// runs a few times, alternating; the best time counts.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/bench_site.h"
#include "core/carry_over.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/rtl/rtl.h"

namespace {

constexpr int kRepetitions = 2;
constexpr double kGoal = 5.0;  // ratio

double bareCopy(Tdm& module, const QString& target) {
  QFile::remove(target);
  const auto start = std::chrono::steady_clock::now();
  db::copyDatabase(module.paramsFor(module.database.databaseName()), target);
  const double ms = bench::msSince(start);
  QFile::remove(target);
  return ms;
}

struct Run {
  double ms = 0;
  double copyMs = 0;  // of which the engine copy
  int openingRows = 0;
  QString steps;      // each step's time
};

Run carryOver(Tdm& module, const QDate& cutOff) {
  Run r;
  carryover::CarryOver run(module);
  carryover::Callbacks cb;
  std::chrono::steady_clock::time_point copyStart;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  cb.step = [&](carryover::Step s, int done, int total) {
    if (s == carryover::Step::Copying) copyStart = std::chrono::steady_clock::now();
    if (s == carryover::Step::Copied) r.copyMs = bench::msSince(copyStart);
    if (s == carryover::Step::OpeningRow) r.openingRows = done;
    if (s == carryover::Step::OpeningRow && done != total) return;
    r.steps += QStringLiteral(" %1 %2").arg(carryover::stepName(s)).arg(bench::msSince(last), 0, 'f', 0);
    last = std::chrono::steady_clock::now();
  };
  const carryover::Outcome outcome =
      run.run({module.settings().carryOverCode, rtl::dateText(cutOff), QStringLiteral("1"), QStringLiteral("Devir")},
              cb);
  if (outcome != carryover::Outcome::Done) throw db::DbError(QStringLiteral("the carry-over did not run"));
  const carryover::Finished f = run.finish(cb);
  r.ms = bench::msSince(start);
  if (!f.placed) throw db::DbError(QStringLiteral("the carried file was not put in place"));
  // Back to the site as it was: no new site, no new file.
  db::Query::exec(module.IBDatabase1, module.Tr1, QStringLiteral("DELETE FROM KOOPERATIF WHERE BLGLKODU = ?"),
                  {double(f.siteCode)});
  module.Tr1.commitRetaining();
  QFile::remove(f.file);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  try {
    bench::Installation site;
    Tdm& module = site.module();
    const bench::GeneratorOptions options = bench::largeSite();
    site.generate(options);
    const QDate cutOff = bench::lastDay(options).addYears(-1).addDays(1);
    const QString bare = QDir(module.settings().installFolder).filePath(QStringLiteral("bare.GDB"));

    double bestCopy = 1e300, bestRun = 1e300;
    Run best;
    for (int i = 0; i < kRepetitions; ++i) {
      bestCopy = std::min(bestCopy, bareCopy(module, bare));
      const Run r = carryOver(module, cutOff);
      if (r.ms < bestRun) {
        bestRun = r.ms;
        best = r;
      }
    }
    const double ratio = bestRun / bestCopy;
    std::printf("carry-over cut off on %s: %d flats in %.0f ms (its engine copy %.0f ms); one bare engine copy: "
                "%.0f ms; ratio %.2f (target <= %.1f)%s\n",
                qPrintable(rtl::dateText(cutOff)), best.openingRows, bestRun, best.copyMs, bestCopy, ratio, kGoal,
                ratio <= kGoal ? "" : "  ** target missed **");
    std::printf("  steps (ms, each since the one before):%s\n", qPrintable(best.steps));
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_carry_over: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
