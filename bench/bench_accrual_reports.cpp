// The accrual reports on the generated site (2,000 flats, five years of
// monthly dues and payments, monthly interest), its ledger built by the
// all-flats accrual run, on the embedded engine:
//   kind 1, "Dairelere Göre Toplu Cari Ekstresi" over the whole site: "Rapor
//     Al" to the rendered page model (the empty amounts set to 0, the running
//     balance of every flat, the query, the layout), against the bare query
//     reading the same rows plus the same KALAN updates through one prepared
//     statement; its peak memory (the high-water mark of the resident set
//     during the report) is printed beside it.
//   kind 22, "Aylık Borç Ödenen Listesi" for the last month: the work table
//     filled and the page model rendered, against the bare query reading the
//     ledger rows it sums.
// Each side runs a few times, alternating; the best time counts. Both sides
// count their rows, so a report that reads fewer cannot pass for a fast one.

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_site.h"
#include "billing/accrual_engine.h"
#include "billing/accrual_reports.h"
#include "core/dmpas.h"
#include "core/settings.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/render.h"

namespace {

constexpr int kRepetitions = 2;
constexpr double kStatementGoal = 3.0;  // ratio
constexpr double kPeriodGoal = 2.0;     // ratio

using bench::msSince;

// The resident set's high-water mark in MB, and setting it back to what is
// resident now (Linux; -1 where the files are missing).
double peakMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Reads every value of every row of the statement; the row count.
int readAll(Tdm& module, const QString& sql, const QVariantList& params) {
  db::Query q(module.database, module.Tr1, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  q.execute();
  int rows = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) q.value(c);
    ++rows;
  }
  return rows;
}

// The running balance of every flat written with one read of all lines and
// one prepared update, committed; the lines written.
int bareRunningBalances(Tdm& module) {
  db::Query read(module.database, module.Tr1,
                 QStringLiteral("SELECT T.RDB$DB_KEY, T.KARTID, T.BORC, T.ODENEN, T.FAIZ FROM TAHAKKUK T "
                                "JOIN KART K ON K.SIRA = T.KARTID "
                                "ORDER BY T.KARTID, T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN, T.SIRAKOD"));
  read.execute();
  std::vector<std::pair<QByteArray, double>> balances;
  double running = 0;
  QVariant flat;
  while (read.next()) {
    if (read.value(1) != flat) {
      flat = read.value(1);
      running = 0;
    }
    running += read.value(2).toDouble() - read.value(3).toDouble() + read.value(4).toDouble();
    balances.emplace_back(read.bytes(0), running);
  }
  read.close();
  db::Query update(module.database, module.Tr1, QStringLiteral("UPDATE TAHAKKUK SET KALAN = ? WHERE RDB$DB_KEY = ?"));
  for (const auto& [key, balance] : balances) {
    update.setParam(0, balance);
    update.setParam(1, key);
    update.execute();
  }
  module.Tr1.commitRetaining();
  return int(balances.size());
}

int documentLines(const report::Document& doc) {
  int texts = 0;
  for (const report::Page& p : doc.pages) texts += int(p.texts.size());
  return texts;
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
    const accrual::AllFlatsResult built = site.buildLedgers(asOf);
    auto start = std::chrono::steady_clock::now();

    accrualreports::Filter all;
    all.sortEntry = accrualreports::sortEntries().value(0);
    const accrualreports::Query lines = *accrualreports::buildQuery(1, all);
    readAll(module, lines.sql, lines.params);  // one warming read of the ledger

    double bestReport = 1e300, bestBare = 1e300, peak = -1;
    int reportTexts = 0, pages = 0, bareRows = 0, written = 0;
    for (int i = 0; i < kRepetitions; ++i) {
      start = std::chrono::steady_clock::now();
      written = bareRunningBalances(module);
      bareRows = readAll(module, lines.sql, lines.params);
      bestBare = std::min(bestBare, msSince(start));

      resetPeak();
      start = std::chrono::steady_clock::now();
      const std::optional<report::Document> doc = accrualreports::run(module, 1, all);
      bestReport = std::min(bestReport, msSince(start));
      peak = std::max(peak, peakMb());
      pages = doc->pageCount();
      reportTexts = documentLines(*doc);
    }
    if (bareRows != written)
      throw db::DbError(QStringLiteral("kind 1: %1 lines printed, %2 balances written").arg(bareRows).arg(written));
    const double ratio = bestReport / bestBare;
    std::printf("kind 1 (Dairelere Göre Toplu Cari Ekstresi): %d lines on %d pages (%d texts) in %.0f ms, peak memory "
                "%.0f MB; bare query and KALAN updates: %.0f ms; ratio %.2f (goal <= %.1f)%s\n",
                bareRows, pages, reportTexts, bestReport, peak, bestBare, ratio, kStatementGoal,
                ratio <= kStatementGoal ? "" : "  ** goal missed **");
    std::fflush(stdout);

    accrualreports::Filter month = all;
    month.dateFrom = QDate(asOf.year(), asOf.month(), 1);
    month.dateTo = asOf;
    const QString summed = QStringLiteral(
        "SELECT K.SIRA, T.ISLEMTARIHI, T.BORC, T.ODENEN, T.FAIZ FROM KART K JOIN TAHAKKUK T ON T.KARTID = K.SIRA");
    double bestPeriod = 1e300, bestSummed = 1e300;
    int flats = 0, summedRows = 0;
    for (int i = 0; i < kRepetitions; ++i) {
      start = std::chrono::steady_clock::now();
      summedRows = readAll(module, summed, {});
      bestSummed = std::min(bestSummed, msSince(start));
      start = std::chrono::steady_clock::now();
      const std::optional<report::Document> doc = accrualreports::run(module, 22, month);
      bestPeriod = std::min(bestPeriod, msSince(start));
      flats = db::Query::scalar(module.database, module.Tr1,
                                QStringLiteral("SELECT COUNT(*) FROM AYLIKBAKIYE WHERE OTURUM = ?"),
                                {site.settings().stagingOwner(accrualreports::kBalanceTableMark)})
                  .toInt();
      pages = doc->pageCount();
    }
    if (flats != built.flats)
      throw db::DbError(QStringLiteral("kind 22: %1 flats listed of %2").arg(flats).arg(built.flats));
    const double periodRatio = bestPeriod / bestSummed;
    std::printf("kind 22 (Aylık Borç Ödenen Listesi): %d flats on %d pages in %.0f ms; bare read of the %d lines it "
                "sums: %.0f ms; ratio %.2f (goal <= %.1f)%s\n",
                flats, pages, bestPeriod, summedRows, bestSummed, periodRatio, kPeriodGoal,
                periodRatio <= kPeriodGoal ? "" : "  ** goal missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_accrual_reports: %s\n", qPrintable(e.message()));
    return 1;
  } catch (const report::ReportError& e) {
    std::fprintf(stderr, "bench_accrual_reports: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
