// The operating book on the generated site (2,000 flats, a year of monthly
// dues and payments, the site's own incomes and expenses, the ledger built
// by the all-flats accrual run), on the embedded engine:
//   "İşletme Defteri Yazdır" for the year: its three lists, its four totals
//     and the printout rendered to the page model,
//   against the same rows read with bare prepared queries (plain joins, no
//     kind look-up by lowest key) and the four bare sums, rendered as one
//     section of as many lines.
// Each side runs a few times, alternating, after one warming read; the best
// time counts. Both sides' line counts and totals are compared, so a book
// that reads fewer rows cannot pass for a fast one.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "accounting/book_reports.h"
#include "accounting/book_totals.h"
#include "bench/bench_site.h"
#include "billing/accrual_engine.h"
#include "core/dmpas.h"
#include "core/settings.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/render.h"

namespace {

constexpr int kRepetitions = 5;
constexpr double kGoal = 2.0;  // ratio

using bench::msSince;

struct Result {
  int lines = 0;
  qint64 cents[4] = {0, 0, 0, 0};
  int pages = 0;
};

qint64 cents(const QVariant& v) { return std::llround(v.toDouble() * 100); }

// The bare side: the three lists' rows into one set, the four sums, one
// section of lines.
Result bare(Tdm& module, const QDate& from, const QDate& to) {
  const QString lists[] = {
      QStringLiteral("SELECT B.ISLEMTAR, B.EVRAKNO, T.ACIKLAMA, B.TUTAR FROM BORC B JOIN TURTANIM T ON T.TURAD = "
                     "B.ODEMETURU WHERE B.KARTID = 0 AND B.ODEME = 'Ödendi' AND B.ISLEMTAR BETWEEN ? AND ? ORDER BY "
                     "B.ISLEMTAR"),
      QStringLiteral("SELECT O.ODEMETARIHI, O.MAKBUZNO, T.ACIKLAMA, O.TUTAR FROM ODEME O JOIN TURTANIM T ON T.TURAD = "
                     "O.ODEMETURU JOIN KART K ON K.SIRA = O.KARTID WHERE O.ODEMETARIHI BETWEEN ? AND ? ORDER BY "
                     "O.ODEMETARIHI, O.MAKBUZNO"),
      QStringLiteral("SELECT O.ODEMETARIHI, O.DEKONTNO, T.ACIKLAMA, O.TUTAR FROM ODEME O JOIN TURTANIM T ON T.TURAD = "
                     "O.ODEMETURU WHERE O.KARTID = 0 AND O.ODEME = 'Ödendi' AND O.ODEMETARIHI BETWEEN ? AND ? ORDER BY "
                     "O.ODEMETARIHI"),
  };
  report::RowSet rows({QStringLiteral("TARIH"), QStringLiteral("NO"), QStringLiteral("AD"), QStringLiteral("TUTAR")});
  for (const QString& sql : lists) {
    db::Query q(module.database, module.Tr1, sql);
    q.setParam(0, from);
    q.setParam(1, to);
    q.execute();
    while (q.next()) rows.addRow({q.value(0), q.value(1), q.value(2), q.value(3)});
    q.close();
  }
  Result r;
  const QString sums[] = {
      QStringLiteral("SELECT SUM(O.TUTAR) FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID JOIN TURTANIM T ON T.TURAD = "
                     "O.ODEMETURU WHERE O.ODEMETURU <> '25' AND O.ODEMETARIHI BETWEEN ? AND ?"),
      QStringLiteral("SELECT SUM(B.TUTAR) FROM BORC B JOIN TURTANIM T ON T.TURAD = B.ODEMETURU WHERE B.KARTID = 0 AND "
                     "B.ODEME = 'Ödendi' AND B.ISLEMTAR BETWEEN ? AND ?"),
      QStringLiteral("SELECT SUM(O.TUTAR) FROM ODEME O JOIN TURTANIM T ON T.TURAD = O.ODEMETURU WHERE O.KARTID = 0 AND "
                     "O.ODEMETARIHI BETWEEN ? AND ?"),
      QStringLiteral("SELECT SUM(H.TUTAR) FROM TAHAKKUK H JOIN TURTANIM T ON T.TURAD = H.ODEMETURU WHERE H.KARTID <> 0 "
                     "AND H.ODEMETURU = '25' AND H.ISLEMTUR = 'Ödenen' AND H.ISLEMTARIHI BETWEEN ? AND ?"),
  };
  for (int i = 0; i < 4; ++i) {
    db::Query q(module.database, module.Tr1, sums[i]);
    q.setParam(0, from);
    q.setParam(1, to);
    q.execute();
    if (q.next()) r.cents[i] = cents(q.value(0));
    q.close();
  }
  r.lines = rows.rowCount();
  report::ReportDefinition def;
  report::Section& s = def.addSection(QStringLiteral("ROWS"));
  report::Columns c(s);
  c.add(QStringLiteral("Sıra No"), 16, report::lineNo());
  c.add(QStringLiteral("Tarih"), 22, report::dateText(report::field("TARIH")));
  c.add(QStringLiteral("No"), 24, report::field("NO"));
  c.add(QStringLiteral("İzahat"), 80, report::field("AD"));
  c.add(QStringLiteral("Tutar"), 30, report::field("TUTAR"), QStringLiteral(",0.00"), Qt::AlignRight);
  report::ReportData data;
  data.setRows(QStringLiteral("ROWS"), std::move(rows));
  r.pages = report::render(def, data).pageCount();
  return r;
}

Result book(Tdm& module, const QDate& from, const QDate& to) {
  books::Filter f;
  f.from = from;
  f.to = to;
  const report::ReportData data =
      books::data(module, books::Layout::Operating, f, QStringLiteral("%1 - %2").arg(from.toString(), to.toString()));
  Result r;
  for (const QString& set : {books::kExpenses, books::kFlatPayments, books::kIncomes}) r.lines += data.rows(set)->rowCount();
  const char* totals[] = {"T1", "T2", "T3", "T4"};
  for (int i = 0; i < 4; ++i) r.cents[i] = cents(data.side(books::kTotals, QString::fromLatin1(totals[i])));
  r.pages = report::render(books::definition(books::Layout::Operating), data).pageCount();
  return r;
}

bool same(const Result& a, const Result& b) {
  return a.lines == b.lines && std::equal(std::begin(a.cents), std::end(a.cents), std::begin(b.cents));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the page model measures its texts in the desktop's fonts
  try {
    bench::Installation site;
    Tdm& module = site.module();
    const bench::GeneratorOptions options = bench::largeSite(12);
    site.generate(options);
    const QDate from(options.start.year(), options.start.month(), 1);
    const QDate to = bench::lastDay(options);
    site.buildLedgers(to);
    auto start = std::chrono::steady_clock::now();

    const Result warm = bare(module, from, to);
    double bestBare = 1e300, bestBook = 1e300;
    Result fromBook;
    for (int i = 0; i < kRepetitions; ++i) {
      start = std::chrono::steady_clock::now();
      const Result b = bare(module, from, to);
      bestBare = std::min(bestBare, msSince(start));
      start = std::chrono::steady_clock::now();
      fromBook = book(module, from, to);
      bestBook = std::min(bestBook, msSince(start));
      if (!same(b, warm)) throw db::DbError(QStringLiteral("the bare reads changed between runs"));
    }
    if (!same(fromBook, warm))
      throw db::DbError(QStringLiteral("the book read %1 lines (T1 %2), the bare queries %3 lines (T1 %4)")
                            .arg(fromBook.lines)
                            .arg(fromBook.cents[0] / 100.0, 0, 'f', 2)
                            .arg(warm.lines)
                            .arg(warm.cents[0] / 100.0, 0, 'f', 2));
    const double ratio = bestBook / bestBare;
    std::printf("İşletme Defteri Yazdır (a year): %d lines on %d page(s) in %.1f ms; bare queries and a one-section "
                "list: %d page(s) in %.1f ms; ratio %.2f (target <= %.1f)%s\n",
                fromBook.lines, fromBook.pages, bestBook, warm.pages, bestBare, ratio, kGoal,
                ratio <= kGoal ? "" : "  ** target missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_books: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
