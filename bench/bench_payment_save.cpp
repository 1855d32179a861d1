// The payment entry's save on the generated site (2,000 flats, five years of
// monthly dues and payments, every flat's ledger built), on the embedded
// engine: a new payment posted through the payments dataset as the screen
// posts it, with the flat's ledger rebuilt and the one durable commit that
// follows, against a bare prepared insert of the same payment with its
// commit. For comparison the same save is also measured committing the row
// first and rebuilding in a transaction of its own (two durable commits).
// The sides alternate over flats spread over the site; the median counts.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_site.h"
#include "billing/accrual_engine.h"
#include "core/dmpas.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kFlats = 41;
constexpr double kGoal = 1.5;  // ratio
// The last day of the generated five years: the whole history in the ledger.
const QDate kToday(2027, 12, 31);

using bench::msSince;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The payment's values, as the screen's defaults and the typed amount make them.
const QStringList kColumns{"SIRA", "KARTID", "ODEMETARIHI", "ISLEMTAR", "VADETAR", "TUTAR", "FIYATI",
                           "ODEMETURU", "ISLEMTUR", "DEKONTNO", "TUR", "ORAN", "PARABIRIMI", "KULLANICI"};
QVariantList paymentValues(qint64 key, qint64 flat) {
  return {key, flat, kToday, kToday, QDate(2027, 12, 15), 250.0, 250.0, QStringLiteral("1"), QStringLiteral("Nakit"),
          QStringLiteral("Nakit"), QStringLiteral("Alacak"), 2.0, QStringLiteral("TL"), QStringLiteral("Veli Can")};
}

// A save as the payment entry makes it: the flat's payments open, a new row
// posted, the rebuild and its commit after the post (twoCommits: the row
// committed first, the rebuild committed on its own).
double saveThroughDataset(Tdm& m, qint64 flat, bool twoCommits = false) {
  m.CurrentFlatId = QString::number(flat);
  db::Dataset payments(m.database, m.Tr1);
  payments.setTable(QStringLiteral("ODEME"), QStringLiteral("KARTID = :FLAT"), QStringLiteral("ODEMETARIHI"));
  payments.setParam(QStringLiteral("FLAT"), flat);
  payments.open();
  payments.afterPost = [&m, twoCommits](db::Dataset&) {
    if (!twoCommits) {
      m.RecalcFlatAccruals(kToday);
      return;
    }
    m.Tr1.commitRetaining();
    const accrual::Target site = accrual::siteTarget(m, kToday);
    db::Transaction own({&m.database});
    own.start();
    accrual::RecalcFlatAccruals(accrual::Target{.database = m.database, .transaction = own, .site = site.site,
                                                .today = kToday},
                                m.CurrentFlatId, kToday);
    own.commit();
  };
  const auto start = std::chrono::steady_clock::now();
  payments.append();
  const QVariantList values = paymentValues(m.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA")), flat);
  for (int i = 0; i < kColumns.size(); ++i) payments.setValue(kColumns[i], values[i]);
  payments.post();
  return msSince(start);
}

double bareInsert(Tdm& m, qint64 flat) {
  const auto start = std::chrono::steady_clock::now();
  db::Query insert(m.database, m.Tr1,
                   QStringLiteral("INSERT INTO ODEME (%1) VALUES (%2)")
                       .arg(kColumns.join(u','), QStringList(kColumns.size(), QStringLiteral("?")).join(u',')));
  const QVariantList values = paymentValues(m.NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA")), flat);
  for (int i = 0; i < values.size(); ++i) insert.setParam(i, values[i]);
  insert.execute();
  m.Tr1.commitRetaining();
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  try {
    bench::Installation site;
    Tdm& module = site.module();
    const bench::GeneratorOptions options = bench::largeSite();
    site.generate(options);

    std::vector<qint64> flats;
    {
      db::Query q(module.database, module.Tr1, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
      q.execute();
      while (q.next()) flats.push_back(q.value(0).toLongLong());
    }
    site.buildLedgers(kToday, kToday);
    const size_t step = std::max<size_t>(1, flats.size() / kFlats);
    // One untimed save first: the engine's caches warm for both sides.
    saveThroughDataset(module, flats[1]);
    const int lines = db::Query::scalar(module.database, module.Tr1,
                                        QStringLiteral("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = ?"), {flats[1]})
                          .toInt();
    std::printf("ledger lines of a saved flat: %d\n", lines);
    std::vector<double> saves, twoCommitSaves, inserts;
    for (int i = 0; i < kFlats; ++i) {
      const qint64 flat = flats[(size_t(i) * step) % flats.size()];
      saves.push_back(saveThroughDataset(module, flat));
      inserts.push_back(bareInsert(module, flat));
      twoCommitSaves.push_back(saveThroughDataset(module, flat, true));
    }
    const double save = median(saves), twoCommits = median(twoCommitSaves), insert = median(inserts);
    const double ratio = save / insert;
    std::printf("payment save: median %.2f ms with the ledger rebuild and its one commit, over %d flats (%.2f ms "
                "with two commits); a bare insert with its commit: %.2f ms; ratio %.2f (target <= %.1f)%s\n",
                save, kFlats, twoCommits, insert, ratio, kGoal, ratio <= kGoal ? "" : "  ** target missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_payment_save: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
