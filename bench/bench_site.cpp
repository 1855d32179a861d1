/*
 * Sets up a temporary installation, fills it and reports how long that took. The constructor makes
 * the master file and then the module on it; generate has to run before buildLedgers, which works
 * on the flats and the selected site. Both commit on the module's Tr1 before they print.
 */
#include "bench/bench_site.h"

#include <cstdio>

#include "core/database_file.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace bench {

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Installation::Installation() : folder_(QStringLiteral("/tmp/mendrix-bench-XXXXXX")) {
  if (!folder_.isValid()) throw db::DbError(QStringLiteral("cannot make a folder under /tmp"));
  settings_ = Settings::load(folder_.path());
  db::ConnectParams p;
  p.database = settings_.masterFile();
  p.user = settings_.adminUser;
  p.password = settings_.adminPassword;
  createCatalogueFile(p);
  module_ = std::make_unique<Tdm>(settings_);
}

// Defined here because the header only declares Tdm, and unique_ptr needs the whole type to delete
// it. module_ is destroyed before folder_, whose destructor removes the directory.
Installation::~Installation() = default;

void Installation::generate(const GeneratorOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  Tdm& m = *module_;
  generateSite(m.database, m.Tr1, options);
  m.SiteCode = QString::number(options.siteCode);
  m.Tr1.commitRetaining();
  // Counts whole tables, so site-wide incomes and expenses are among the payments and debts
  // printed.
  auto count = [&m](const char* table) {
    return db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toInt();
  };
  std::printf("site: %d flats, %d debts, %d payments generated in %.0f ms\n", count("KART"), count("BORC"),
              count("ODEME"), msSince(start));
  std::fflush(stdout);
}

accrual::AllFlatsResult Installation::buildLedgers(const QDate& asOf, const QDate& today) {
  const auto start = std::chrono::steady_clock::now();
  Tdm& m = *module_;
  // The flat with the lowest key is passed as the current one.
  const QString current =
      db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT MIN(SIRA) FROM KART")).toString();
  const accrual::AllFlatsResult built =
      accrual::allFlatsRun(accrual::siteTarget(m, today), accrual::Build::Main, current, asOf);
  m.Tr1.commitRetaining();
  std::printf("every flat's ledger built: %d flats, %d lines in %.0f ms\n", built.flats, built.lines, msSince(start));
  std::fflush(stdout);
  return built;
}

GeneratorOptions largeSite(int months) {
  GeneratorOptions options;
  options.flats = 2000;
  options.months = months;
  return options;
}

QDate lastDay(const GeneratorOptions& options) {
  // Starting in March 2020 with 60 months: 1 March 2020 becomes 1 March 2025, less one day is 28
  // February 2025.
  return QDate(options.start.year(), options.start.month(), 1).addMonths(options.months).addDays(-1);
}

}  // namespace bench
