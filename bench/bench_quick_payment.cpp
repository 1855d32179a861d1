// The quick payment run on the generated site (2,000 flats, five years of
// monthly dues and payments), on the embedded engine: 500 staging rows of
// this desktop, every other one naming a bank, turned into payments and
// movements by "Dairelere Aidat Dağıt" (reading its rows, checking them,
// writing, deleting them, committing), against inserting the same payments
// and movements with one prepared statement per table in one transaction
// with its commit. The two sides alternate a few times; the best time of
// each counts.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_site.h"
#include "billing/quick_payment.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Measures the desktop's quick payment run against plain inserts of the rows that run itself
// produced. main notes the highest payment and movement keys of the generated site; what lies
// above them belongs to the side just timed, and rowsAbove and removeAbove find it by that rule.
// The first round's output is kept in a Written and fed to insertPlainly in each round. All the
// steps share the module's Tr1 and commit with commitRetaining, so one transaction object serves
// from staging to clean-up.
constexpr int kRepetitions = 5;
constexpr int kStagedRows = 500;
// Missing the goal adds a mark to the printed line; the exit code stays 0.
constexpr double kGoal = 2.0;  // ratio

// One list serves both the SELECT in rowsAbove and the INSERT in insertPlainly, so value i read
// back is bound to column i again. SIRA has to stay in it: the copies are inserted under their
// original keys, which is how removeAbove finds them.
const QStringList kPaymentColumns{"SIRA",   "KARTID",   "ODEMETARIHI", "ISLEMTAR",   "VADETAR",  "TUTAR",
                                  "FIYATI", "GENELTOPLAM", "ODEMETURU", "ISLEMTUR", "DEKONTNO", "MAKBUZNO",
                                  "TUR",    "ORAN",     "PARABIRIMI",  "ACIKLAMA",   "BANKNO",   "ODEDI"};
const QStringList kMovementColumns{"SIRA",      "BANKANO",     "KARTID",     "ODETAR", "ADSOYAD",
                                   "ISLEMAD",   "ISLEMTIPI",   "ACIKLAMA",   "DEKONT", "BORCTUTAR",
                                   "ALACAKTUTAR", "PARABIRIMI", "SUBE",      "HESAPNO", "BAG"};

using bench::msSince;

// Each inner list is one row, its values in the order of the matching column list.
struct Written {
  std::vector<QVariantList> payments, movements;
};

std::vector<QVariantList> rowsAbove(Tdm& m, const QString& table, const QStringList& columns, qint64 key) {
  std::vector<QVariantList> out;
  // Table and column names are put into the text, because a parameter can stand for a value but
  // not for a name; the key is bound.
  db::Query q(m.database, m.Tr1,
              QStringLiteral("SELECT %1 FROM %2 WHERE SIRA > ? ORDER BY SIRA").arg(columns.join(u','), table));
  q.setParam(0, key);
  q.execute();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
    out.push_back(row);
  }
  return out;
}

// Removes what a side wrote and reads the tables once, so that the engine
// has collected the deleted rows before the next side is timed.
void removeAbove(Tdm& m, qint64 payment, qint64 movement) {
  db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM ODEME WHERE SIRA > ?"), {payment});
  db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM BANKAHAREKET WHERE SIRA > ?"), {movement});
  // The deletes are committed before the counts below, since the engine cannot collect rows whose
  // deletion is still open. TEMPALACAK is read too because the timed run deletes its staging rows
  // there.
  m.Tr1.commitRetaining();
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE SIRA > ?"), {payment});
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM BANKAHAREKET"));
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM TEMPALACAK"));
}

// This desktop's staging rows: flats spread over the site, every other row
// paid into one of two banks.
void stage(Tdm& m, const std::vector<qint64>& flats) {
  // The flat's number and name are taken from its KART row by the SELECT, so a key without such a
  // row stages nothing and raises no error. The ten marks are bound in the order of the values
  // list below, the flat's key last.
  db::Query insert(m.database, m.Tr1,
                   QStringLiteral("INSERT INTO TEMPALACAK (SIRA, KARTID, ORTAKNO, EVRAKNO, ISLEMTAR, VADETAR, ODEMETURU, "
                                  "TUTAR, PARABIRIMI, OZELKOD, BANKNO, MAKBUZNO, ACIKLAMA, OTURUM) "
                                  "SELECT ?, SIRA, CARIKODU, ADI || ' ' || SOYADI, ?, ?, '1', ?, 'TL', ?, ?, ?, ?, ? "
                                  "FROM KART WHERE SIRA = ?"));
  const QString owner = quickpay::owner(m);
  const QDate date(2024, 5, 17);
  // With 2,000 flats the step is 4, so row 0 takes flat 0, row 1 flat 4 and row 499 flat 1996.
  // With fewer than 500 flats the step is 1 and the remainder below wraps round, staging some
  // flats more than once.
  const size_t step = std::max<size_t>(1, flats.size() / kStagedRows);
  for (int i = 0; i < kStagedRows; ++i) {
    // Even rows go to a bank: 0, 4, 8 to "0001" and 2, 6, 10 to "0002", 125 rows each. Odd rows
    // are cash with a null bank. The amounts cycle through seven values, from 100.00 to 253.00.
    const bool bank = i % 2 == 0;
    const QVariantList values{i + 1,
                              date,
                              date,
                              100.0 + i % 7 * 25.5,
                              bank ? QStringLiteral("Havale") : QStringLiteral("Nakit"),
                              bank ? QVariant(i % 4 == 0 ? QStringLiteral("0001") : QStringLiteral("0002")) : QVariant(),
                              QString::number(5000 + i),
                              QStringLiteral("Mayıs aidatı"),
                              owner,
                              flats[(size_t(i) * step) % flats.size()]};
    for (int k = 0; k < values.size(); ++k) insert.setParam(k, values[k]);
    insert.execute();
  }
  // Committed here, before main starts its clock, so that the staging does not count towards the
  // run.
  m.Tr1.commitRetaining();
}

// Expects the keys in w to be free, so removeAbove must have run since they were last written.
// Preparing both statements and the commit fall inside the measured time, as they are part of the
// work being compared.
double insertPlainly(Tdm& m, const Written& w) {
  // Writes one mark per column: the 15 movement columns give 15 marks joined by commas.
  auto prepared = [&](const QString& table, const QStringList& columns) {
    return std::make_unique<db::Query>(
        m.database, m.Tr1,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')));
  };
  const auto start = std::chrono::steady_clock::now();
  {
    auto payments = prepared(QStringLiteral("ODEME"), kPaymentColumns);
    for (const QVariantList& row : w.payments) {
      for (int i = 0; i < row.size(); ++i) payments->setParam(i, row[i]);
      payments->execute();
    }
    auto moves = prepared(QStringLiteral("BANKAHAREKET"), kMovementColumns);
    for (const QVariantList& row : w.movements) {
      for (int i = 0; i < row.size(); ++i) moves->setParam(i, row[i]);
      moves->execute();
    }
  }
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
    auto start = std::chrono::steady_clock::now();

    std::vector<qint64> flats;
    {
      db::Query q(module.database, module.Tr1, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
      q.execute();
      while (q.next()) flats.push_back(q.value(0).toLongLong());
    }
    // COALESCE turns the null maximum of an empty table into 0, so that any positive key then
    // counts as newly written.
    const qint64 lastPayment =
        db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM ODEME")).toLongLong();
    const qint64 lastMovement =
        db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM BANKAHAREKET"))
            .toLongLong();

    double bestRun = 1e300, bestInsert = 1e300;
    Written written;
    quickpay::Outcome outcome;
    for (int i = 0; i < kRepetitions; ++i) {
      // Staged afresh each round, because the run deletes the rows it has handled.
      stage(module, flats);
      start = std::chrono::steady_clock::now();
      outcome = quickpay::distribute(module);
      // The time is taken before the outcome is checked and before anything is read back.
      const double run = msSince(start);
      if (!outcome.done) throw db::DbError(QStringLiteral("the run failed: ") + outcome.error);
      bestRun = std::min(bestRun, run);
      // Read before removeAbove, or there would be nothing left to copy. Later rounds reuse these
      // rows.
      if (written.payments.empty()) {
        written.payments = rowsAbove(module, QStringLiteral("ODEME"), kPaymentColumns, lastPayment);
        written.movements = rowsAbove(module, QStringLiteral("BANKAHAREKET"), kMovementColumns, lastMovement);
      }
      // Rows left behind would mean that the run did less work than it was timed for, so the
      // benchmark stops.
      const int left = db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT COUNT(*) FROM TEMPALACAK")).toInt();
      if (left != 0) throw db::DbError(QStringLiteral("%1 staging rows left after the run").arg(left));
      // Clears the run's rows, whose keys insertPlainly is about to use again.
      removeAbove(module, lastPayment, lastMovement);
      bestInsert = std::min(bestInsert, insertPlainly(module, written));
      removeAbove(module, lastPayment, lastMovement);
    }
    // The rows come from the first round and the counts from the last, so this also catches rounds
    // that wrote different numbers of rows.
    if (written.payments.size() != size_t(outcome.payments) || written.movements.size() != size_t(outcome.movements))
      throw db::DbError(QStringLiteral("the run wrote %1 payments and %2 movements, %3 and %4 read back")
                            .arg(outcome.payments)
                            .arg(outcome.movements)
                            .arg(written.payments.size())
                            .arg(written.movements.size()));
    // The two best times may come from different rounds.
    const double ratio = bestRun / bestInsert;
    std::printf("quick payment: %d staged rows, %d payments and %d movements in %.1f ms; the same rows inserted: "
                "%.1f ms; ratio %.2f (target <= %.0f)%s\n",
                kStagedRows, outcome.payments, outcome.movements, bestRun, bestInsert, ratio, kGoal,
                ratio <= kGoal ? "" : "  ** target missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_quick_payment: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
