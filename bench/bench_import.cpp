// The payment import by door number on the generated site (2,000 flats, five
// years of monthly dues and payments), on the embedded engine: 5,000 pasted
// lines over the flats of every block, in the site's last month, turned into
// payments by "Data Aktar" (reading the boxes, checking every line against
// the flats and the stored payments, writing, committing), against inserting
// the same payments with one prepared statement in one transaction with its
// commit. The two sides alternate a few times; the best time of each counts.

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_site.h"
#include "core/dmpas.h"
#include "core/paste_import.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace {

constexpr int kRepetitions = 3;
constexpr int kLines = 5000;
constexpr double kGoal = 5.0;  // ratio

const QStringList kColumns{"SIRA",     "KARTID",   "ISLEMTAR",  "ODEMETARIHI", "VADETAR",    "FIYATI", "TUTAR",
                           "MAKBUZNO", "ACIKLAMA", "DEKONTNO",  "ISLEMTUR",    "ODEMETURU",  "PARABIRIMI",
                           "TUR",      "ORAN"};

using bench::msSince;

std::vector<QVariantList> rowsAbove(Tdm& m, qint64 key) {
  std::vector<QVariantList> out;
  db::Query q(m.database, m.Tr1,
              QStringLiteral("SELECT %1 FROM ODEME WHERE SIRA > ? ORDER BY SIRA").arg(kColumns.join(u',')));
  q.setParam(0, key);
  q.execute();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
    out.push_back(row);
  }
  return out;
}

// Removes what a side wrote and reads the table once, so that the engine has
// collected the deleted rows before the next side is timed.
void removeAbove(Tdm& m, qint64 key) {
  db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM ODEME WHERE SIRA > ?"), {key});
  m.Tr1.commitRetaining();
  db::Query::scalar(m.database, m.Tr1, QStringLiteral("SELECT COUNT(*) FROM ODEME"));
}

// The six boxes as the user pastes them: lines over the flats in turn, in
// the generated site's last month, each with its own receipt number.
QStringList pasteOf(const std::vector<std::pair<int, QString>>& flats, const QDate& lastDay) {
  QStringList dates, receipts, doors, amounts, notes, blocks;
  const QDate first(lastDay.year(), lastDay.month(), 1);
  for (int i = 0; i < kLines; ++i) {
    const auto& [door, block] = flats[size_t(i * 7) % flats.size()];
    dates << rtl::dateText(first.addDays(i % first.daysInMonth()));
    receipts << QString::number(700000 + i);
    doors << QString::number(door);
    amounts << rtl::gridAmount(250.0 + i % 9 * 12.5);
    notes << QStringLiteral("EFT AİDAT ÖDEMESİ %1").arg(i);
    blocks << block;
  }
  return {dates.join(u'\n') + u'\n', receipts.join(u'\n') + u'\n', doors.join(u'\n') + u'\n',
          amounts.join(u'\n') + u'\n', notes.join(u'\n') + u'\n', blocks.join(u'\n') + u'\n'};
}

double insertPlainly(Tdm& m, const std::vector<QVariantList>& rows) {
  const auto start = std::chrono::steady_clock::now();
  {
    db::Query insert(m.database, m.Tr1,
                     QStringLiteral("INSERT INTO ODEME (%1) VALUES (%2)")
                         .arg(kColumns.join(u','), QStringList(kColumns.size(), QStringLiteral("?")).join(u',')));
    for (const QVariantList& row : rows) {
      for (int i = 0; i < row.size(); ++i) insert.setParam(i, row[i]);
      insert.execute();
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
    // The kind the imported payments are booked under.
    const qint64 kindKey = module.NextKey(QStringLiteral("TURTANIM"), QStringLiteral("SIRA"));
    db::Query::exec(module.database, module.Tr1,
                    QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (?, '01', 'Banka')"), {kindKey});
    module.Tr1.commitRetaining();

    std::vector<std::pair<int, QString>> flats;
    {
      db::Query q(module.database, module.Tr1, QStringLiteral("SELECT CARIKODU, GRUBU FROM KART ORDER BY SIRA"));
      q.execute();
      while (q.next()) flats.emplace_back(q.value(0).toInt(), q.text(1));
    }
    const QStringList texts = pasteOf(flats, bench::lastDay(options));
    const qint64 last = db::Query::scalar(module.database, module.Tr1,
                                          QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM ODEME"))
                            .toLongLong();

    double bestRun = 1e300, bestInsert = 1e300;
    std::vector<QVariantList> written;
    paste::Outcome outcome;
    for (int i = 0; i < kRepetitions; ++i) {
      const auto start = std::chrono::steady_clock::now();
      outcome = paste::importByDoor(module, texts);
      const double run = msSince(start);
      if (!outcome.done) throw db::DbError(QStringLiteral("the import failed: ") + outcome.message().left(2000));
      bestRun = std::min(bestRun, run);
      if (written.empty()) written = rowsAbove(module, last);
      removeAbove(module, last);
      bestInsert = std::min(bestInsert, insertPlainly(module, written));
      removeAbove(module, last);
    }
    if (written.size() != size_t(kLines) || outcome.rows != kLines)
      throw db::DbError(QStringLiteral("the import wrote %1 payments, %2 read back, %3 lines pasted")
                            .arg(outcome.rows)
                            .arg(written.size())
                            .arg(kLines));
    const double ratio = bestRun / bestInsert;
    std::printf("payment import by door number: %d pasted lines in %.1f ms; the same rows inserted: %.1f ms; "
                "ratio %.2f (target <= %.0f)%s\n",
                kLines, bestRun, bestInsert, ratio, kGoal, ratio <= kGoal ? "" : "  ** target missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_import: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
