// The cost of the buffered dataset over bare prepared statements, on the
// embedded engine and files of the generated site, both measured in one run:
//   reading: a table dataset over BORC opened and walked first..eof, every
//            field read, against SELECT * walked with next() and value(i);
//   writing: the same BORC rows through append/setValue/post against one
//            prepared INSERT in one transaction, each run into a fresh file.
//            The writing is timed, not the commit after it: its flush to disk
//            is the same for both and only blurs the difference.
// Each side runs a few times, alternating, and its best time counts.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/generator.h"
#include "core/database_file.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kRepetitions = 5;

db::ConnectParams paramsFor(const QString& path) {
  db::ConnectParams p;
  p.database = path;
  p.password = QStringLiteral("masterkey");
  return p;
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Something every value read feeds, so no read can be left out.
struct Checksum {
  qint64 cells = 0, nonNull = 0;
  void add(const QVariant& v) {
    ++cells;
    if (!v.isNull()) nonNull += 1 + v.typeId();
  }
  bool operator==(const Checksum&) const = default;
};

// Runs both sides kRepetitions times, alternating, and prints the best of each.
void compare(const char* label, double goal, const std::function<double()>& layer, const std::function<double()>& bare) {
  double bestLayer = 1e300, bestBare = 1e300;
  for (int i = 0; i < kRepetitions; ++i) {
    bestLayer = std::min(bestLayer, layer());
    bestBare = std::min(bestBare, bare());
  }
  const double ratio = bestLayer / bestBare;
  std::printf("dataset %s: %.1f ms, bare query: %.1f ms, ratio: %.2f (goal <= %.1f)%s\n", label, bestLayer, bestBare, ratio,
              goal, ratio <= goal ? "" : "  ** goal missed **");
  std::fflush(stdout);
}

void readBenchmark(const QString& folder) {
  const QString file = folder + QStringLiteral("/read.fdb");
  createCatalogueFile(paramsFor(file));
  db::Connection c;
  c.open(paramsFor(file));
  db::Transaction t{&c};
  bench::GeneratorOptions options;
  options.flats = 500;
  options.months = 200;
  options.incomesPerMonth = 0;
  options.expensesPerMonth = 0;
  auto start = std::chrono::steady_clock::now();
  bench::generateSite(c, t, options);
  const int rows = db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM BORC")).toInt();
  std::printf("read: %d BORC rows generated in %.0f ms\n", rows, msSince(start));

  Checksum layerSum, bareSum;
  compare(
      "read", 1.5,
      [&] {
        Checksum sum;
        auto start = std::chrono::steady_clock::now();
        db::Dataset ds(c, t);
        ds.setTable(QStringLiteral("BORC"));
        ds.open();
        const int n = ds.fieldCount();
        for (ds.first(); !ds.eof(); ds.next())
          for (int i = 0; i < n; ++i) sum.add(ds.value(i));
        ds.close();
        double ms = msSince(start);
        layerSum = sum;
        return ms;
      },
      [&] {
        Checksum sum;
        auto start = std::chrono::steady_clock::now();
        db::Query q(c, t, QStringLiteral("SELECT * FROM BORC"));
        q.execute();
        const int n = q.columnCount();
        while (q.next())
          for (int i = 0; i < n; ++i) sum.add(q.value(i));
        double ms = msSince(start);
        bareSum = sum;
        return ms;
      });
  if (!(layerSum == bareSum) || layerSum.cells < qint64(rows))
    throw db::DbError(QStringLiteral("read: the dataset and the bare query read different values"));
  c.close();
}

// The rows a file holds after one side's run, to check both sides wrote the same.
QString contentsOf(db::Connection& c, db::Transaction& t) {
  db::Query q(c, t, QStringLiteral("SELECT COUNT(*), SUM(TUTAR), SUM(SIRA), COUNT(ODEMEAD), MAX(ISLEMTAR) FROM BORC"));
  q.execute();
  q.next();
  QStringList parts;
  for (int i = 0; i < q.columnCount(); ++i) parts << q.text(i);
  return parts.join(u'/');
}

void insertBenchmark(const QString& folder) {
  bench::GeneratorOptions options;
  options.flats = 200;
  options.months = 60;
  const bench::TableRows rows = bench::tableOf(bench::siteRows(options), QStringLiteral("BORC"));
  std::printf("insert: %zu BORC rows of %lld columns per side and run\n", rows.rows.size(),
              static_cast<long long>(rows.columns.size()));
  // What a screen would set on each new row: the filled fields by name.
  std::vector<std::vector<std::pair<QString, QVariant>>> typed(rows.rows.size());
  for (size_t r = 0; r < rows.rows.size(); ++r)
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
      if (!rows.rows[r][size_t(i)].isNull()) typed[r].emplace_back(rows.columns[i], rows.rows[r][size_t(i)]);
  int run = 0;
  QString layerContents, bareContents;
  // Every run writes into a copy of one empty file, made while no one has it
  // open (building each file anew would cost more than the runs).
  const QString empty = folder + QStringLiteral("/empty.fdb");
  createCatalogueFile(paramsFor(empty));

  auto timedOnFreshFile = [&](const char* side, const std::function<void(db::Connection&, db::Transaction&)>& write,
                              QString& contents) {
    const QString file = folder + QStringLiteral("/insert-%1-%2.fdb").arg(QLatin1String(side)).arg(++run);
    if (!QFile::copy(empty, file)) throw db::DbError(QStringLiteral("insert: cannot copy the empty file to %1").arg(file));
    db::Connection c;
    c.open(paramsFor(file));
    db::Transaction t{&c};
    t.start();
    auto start = std::chrono::steady_clock::now();
    write(c, t);
    double ms = msSince(start);
    t.commit();
    contents = contentsOf(c, t);
    c.close();
    QFile::remove(file);
    return ms;
  };

  compare(
      "insert", 1.2,
      [&] {
        return timedOnFreshFile(
            "dataset",
            [&](db::Connection& c, db::Transaction& t) {
              db::Dataset ds(c, t);
              ds.setTable(QStringLiteral("BORC"));
              ds.open();
              for (const auto& row : typed) {
                ds.append();
                for (const auto& [field, value] : row) ds.setValue(field, value);
                ds.post();
              }
            },
            layerContents);
      },
      [&] {
        return timedOnFreshFile(
            "query", [&](db::Connection& c, db::Transaction& t) { bench::insertRows(c, t, rows); }, bareContents);
      });
  if (layerContents != bareContents)
    throw db::DbError(QStringLiteral("insert: the two files differ: %1 against %2").arg(layerContents, bareContents));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir folder(QStringLiteral("/tmp/mendrix-bench-XXXXXX"));
  if (!folder.isValid()) {
    std::fprintf(stderr, "bench_db: cannot make a folder under /tmp\n");
    return 1;
  }
  try {
    readBenchmark(folder.path());
    insertBenchmark(folder.path());
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_db: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
