// The accrual engine on the generated site (2,000 flats, five years of
// monthly dues and payments, monthly interest), on the embedded engine:
//   all-flats run: the accrual screen's "Toplu Tahakkuk Yap" (main build)
//     against inserting the same ledger lines with one prepared statement in
//     one transaction; both start from an empty ledger and include their
//     commit. Each side runs a few times, alternating; the best time counts.
//   RecalcFlatAccruals: one flat rebuilt, as after every debt or payment
//     change, over 50 flats spread over the site; the median counts, and is
//     split into the work and the durable commit after it. When the file
//     lacks the indexes that find a flat's rows (KARTID of BORC, ODEME and
//     TAHAKKUK) and the largest ledger key (a descending one on SIRAKOD), it
//     is measured once more with them added.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/generator.h"
#include "billing/accrual_engine.h"
#include "core/database_file.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kRepetitions = 2;
constexpr double kRecalcBudgetMs = 10000;  // a file too slow for 50 flats gets fewer
constexpr int kRecalcFlats = 50;
constexpr double kAllFlatsGoal = 3.0;  // ratio
constexpr double kRecalcGoal = 20.0;   // ms

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Empties the ledger and the balance rows, and reads the table once so that
// the engine has collected the deleted rows before the next side is timed.
void emptyLedger(db::Connection& c, db::Transaction& t) {
  db::Query::exec(c, t, QStringLiteral("DELETE FROM TAHAKKUK"));
  db::Query::exec(c, t, QStringLiteral("DELETE FROM DURUM"));
  t.commitRetaining();
  db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM TAHAKKUK"));
  db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM DURUM"));
}

const QStringList kLineColumns{"SIRAKOD", "KARTID", "TAHAKKUKTARIH", "ISLEMTARIHI", "ISLEMTUR", "AY", "MAY",
                               "TUTAR", "BORC", "ODENEN", "FAIZ", "KALAN", "ODEMETURU", "ODEMEAD", "ODEMETIPI",
                               "RENGI", "PARABIRIMI", "MAKBUZNO", "ISLEMADI", "KULLANICI"};

std::vector<QVariantList> readLines(db::Connection& c, db::Transaction& t) {
  std::vector<QVariantList> out;
  db::Query q(c, t, QStringLiteral("SELECT %1 FROM TAHAKKUK ORDER BY SIRAKOD").arg(kLineColumns.join(u',')));
  q.execute();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
    out.push_back(row);
  }
  return out;
}

double insertLines(db::Connection& c, db::Transaction& t, const std::vector<QVariantList>& lines) {
  QStringList marks;
  for (qsizetype i = 0; i < kLineColumns.size(); ++i) marks << QStringLiteral("?");
  auto start = std::chrono::steady_clock::now();
  db::Query q(c, t,
              QStringLiteral("INSERT INTO TAHAKKUK (%1) VALUES (%2)").arg(kLineColumns.join(u','), marks.join(u',')));
  for (const QVariantList& row : lines) {
    for (int i = 0; i < row.size(); ++i) q.setParam(i, row[i]);
    q.execute();
  }
  t.commitRetaining();
  return msSince(start);
}

void allFlatsBenchmark(db::Connection& c, db::Transaction& t, const QDate& asOf) {
  const accrual::Target target{.database = c, .transaction = t, .site = accrual::readSite(c, t, QStringLiteral("1"))};
  const QString current = db::Query::scalar(c, t, QStringLiteral("SELECT MIN(SIRA) FROM KART")).toString();
  double bestRun = 1e300, bestInsert = 1e300;
  accrual::AllFlatsResult result;
  std::vector<QVariantList> lines;
  for (int i = 0; i < kRepetitions; ++i) {
    emptyLedger(c, t);
    auto start = std::chrono::steady_clock::now();
    result = accrual::allFlatsRun(target, accrual::Build::Main, current, asOf);
    bestRun = std::min(bestRun, msSince(start));
    if (lines.empty()) lines = readLines(c, t);
    emptyLedger(c, t);
    bestInsert = std::min(bestInsert, insertLines(c, t, lines));
  }
  if (lines.size() != size_t(result.lines))
    throw db::DbError(QStringLiteral("all-flats: %1 lines written, %2 read back").arg(result.lines).arg(lines.size()));
  const double ratio = bestRun / bestInsert;
  std::printf("all-flats run: %d flats, %d lines in %.0f ms; the same lines inserted: %.0f ms; ratio %.2f (goal <= %.1f)%s\n",
              result.flats, result.lines, bestRun, bestInsert, ratio, kAllFlatsGoal,
              ratio <= kAllFlatsGoal ? "" : "  ** goal missed **");
  std::fflush(stdout);
  // Leave the ledger built, as a site has it when debts and payments change.
  emptyLedger(c, t);
  accrual::allFlatsRun(target, accrual::Build::Main, current, asOf);
}

void recalcBenchmark(db::Connection& c, db::Transaction& t, const QDate& asOf, const char* label) {
  const accrual::Target target{.database = c, .transaction = t, .site = accrual::readSite(c, t, QStringLiteral("1"))};
  std::vector<QString> flats;
  {
    db::Query q(c, t, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
    q.execute();
    while (q.next()) flats.push_back(q.text(0));
  }
  std::vector<double> totals, works, commits;
  const size_t step = std::max<size_t>(1, flats.size() / kRecalcFlats);
  const auto begin = std::chrono::steady_clock::now();
  for (size_t i = 0; i < flats.size() && totals.size() < size_t(kRecalcFlats); i += step) {
    if (totals.size() >= 5 && msSince(begin) > kRecalcBudgetMs) break;
    // An outer unit of work holds the engine's commit back, so that the
    // commit is timed on its own.
    db::UnitOfWork caller(t);
    auto start = std::chrono::steady_clock::now();
    accrual::RecalcFlatAccruals(target, flats[i], asOf);
    const double work = msSince(start);
    start = std::chrono::steady_clock::now();
    caller.commit();
    const double commit = msSince(start);
    works.push_back(work);
    commits.push_back(commit);
    totals.push_back(work + commit);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double m = median(totals);
  std::printf("RecalcFlatAccruals%s: median %.1f ms over %zu flats (work %.1f ms, commit %.1f ms; goal <= %.0f ms)%s\n",
              label, m, totals.size(), median(works), median(commits), kRecalcGoal,
              m <= kRecalcGoal ? "" : "  ** goal missed **");
  std::fflush(stdout);
}

// The indexes that find one flat's rows and the largest ledger key, those of
// them the file does not have yet.
QStringList missingIndexes(db::Connection& c, db::Transaction& t) {
  struct Need {
    const char* table;
    const char* column;
    bool descending;
  };
  const Need needs[] = {{"BORC", "KARTID", false},
                        {"ODEME", "KARTID", false},
                        {"TAHAKKUK", "KARTID", false},
                        {"TAHAKKUK", "SIRAKOD", true}};
  QStringList ddl;
  for (const Need& n : needs) {
    const int found =
        db::Query::scalar(c, t,
                          QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s "
                                         "ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME = ? "
                                         "AND s.RDB$FIELD_NAME = ? AND s.RDB$FIELD_POSITION = 0 "
                                         "AND COALESCE(i.RDB$INDEX_TYPE, 0) = ?"),
                          {QString::fromLatin1(n.table), QString::fromLatin1(n.column), n.descending ? 1 : 0})
            .toInt();
    if (found == 0)
      ddl << QStringLiteral("CREATE %1INDEX BENCH_%2_%3 ON %2 (%3)")
                 .arg(n.descending ? QStringLiteral("DESCENDING ") : QString(), QLatin1String(n.table),
                      QLatin1String(n.column));
  }
  return ddl;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir folder(QStringLiteral("/tmp/mendrix-bench-XXXXXX"));
  if (!folder.isValid()) {
    std::fprintf(stderr, "bench_accrual: cannot make a folder under /tmp\n");
    return 1;
  }
  try {
    db::ConnectParams p;
    p.database = folder.path() + QStringLiteral("/site.fdb");
    p.password = QStringLiteral("masterkey");
    createCatalogueFile(p);
    db::Connection c;
    c.open(p);
    db::Transaction t{&c};

    bench::GeneratorOptions options;
    options.flats = 2000;
    options.months = 60;
    auto start = std::chrono::steady_clock::now();
    bench::generateSite(c, t, options);
    std::printf("site: %d flats, %d debts, %d payments generated in %.0f ms\n",
                db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM KART")).toInt(),
                db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM BORC")).toInt(),
                db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(), msSince(start));
    std::fflush(stdout);
    const QDate asOf = options.start.addMonths(options.months).addDays(-1);

    allFlatsBenchmark(c, t, asOf);
    recalcBenchmark(c, t, asOf, "");
    const QStringList indexes = missingIndexes(c, t);
    t.commit();
    if (!indexes.isEmpty()) {
      for (const QString& ddl : indexes) c.executeImmediate(ddl);
      recalcBenchmark(c, t, asOf, " with the indexes added");
      std::printf("  (added: %s)\n", qPrintable(indexes.join(QStringLiteral("; "))));
      t.commit();
    }
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_accrual: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
