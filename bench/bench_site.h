#pragma once
// What every benchmark on the generated site starts from: a throw-away
// installation under /tmp whose master file is made with the catalogue, the
// data module over it, the site generated into it and, where a figure needs
// them, every flat's ledger built.

#include <QDate>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "bench/generator.h"
#include "billing/accrual_engine.h"
#include "core/settings.h"

class Tdm;

namespace bench {

double msSince(std::chrono::steady_clock::time_point start);

class Installation {
 public:
  // Throws db::DbError when the folder or the master file cannot be made.
  Installation();
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  Tdm& module() { return *module_; }
  const Settings& settings() const { return settings_; }

  // Generates the site into the working file and selects it (SiteCode);
  // prints the site's size and the time it took.
  void generate(const GeneratorOptions& options);
  // Builds every flat's ledger as of the day given (the daily method
  // counting to `today`), committed; prints its size and the time it took.
  accrual::AllFlatsResult buildLedgers(const QDate& asOf, const QDate& today = QDate::currentDate());

 private:
  QTemporaryDir folder_;
  Settings settings_;
  std::unique_ptr<Tdm> module_;
};

// The site most figures are measured on: 2,000 flats over the given months.
GeneratorOptions largeSite(int months = 60);

// The last day of the generated months.
QDate lastDay(const GeneratorOptions& options);

}  // namespace bench
