// Opening "Hesaba Para Yatırma" on a big file, on the embedded engine: the
// generated site (2,000 flats, five years of monthly dues and payments) in
// its own file, with two bank accounts; every payment and site expense is
// booked to them by bank, alternating, and the bank reconciliation makes
// their movements (about 120,000 deposits). A file without an index on the
// flats' keys gets one first, as the reconciliation needs it (see
// indexFlatKeys).
//   window: constructing and showing "Banka Hareketleri" offscreen with the
//     direction "Giriş" until its rows are read and the events the showing
//     queued (the grid's first layout) are done;
//   bare query: the same rows read with one prepared query, every value of
//     every row taken.
// The sides run a few times, alternating; the best time of each counts.
// Prints the ratio; the goal is 2 or less.

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "accounting/untbankadetay.h"
#include "bench/generator.h"
#include "core/bank_reconciliation.h"
#include "core/database_file.h"
#include "core/dmpas.h"
#include "core/new_site.h"
#include "core/site_selection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_services.h"

namespace {

constexpr int kRepetitions = 3;
constexpr double kGoal = 2.0;  // ratio

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int count(Tdm& m, const QString& sql) { return db::Query::scalar(m.database, m.Tr1, sql).toInt(); }

// The site's own file, chosen as the login does after "Yeni Kayıt" made it.
void selectNewSite(Tdm& m) {
  const NewSiteResult made = createNewSite(m);
  if (!made.created) throw db::DbError(QStringLiteral("site not created: ") + made.error);
  const QString stored = db::Query::scalar(m.IBDatabase1, m.Tr1,
                                           QStringLiteral("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                           {double(made.siteCode)})
                             .toString();
  const SiteSelectionResult chosen = selectSite(m, made.siteCode, stored);
  if (!chosen.selected()) throw db::DbError(QStringLiteral("site not selected: ") + chosen.message);
}

// The reconciliation joins every payment to its flat by KART.SIRA; a file
// without an index there makes that join a scan of the flats per payment
// (minutes on this site instead of a second). The index is added when the
// file lacks it, and said so, so that the run times the window.
QString indexFlatKeys(Tdm& m) {
  const int found = count(m, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s "
                                            "ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME = "
                                            "'KART' AND s.RDB$FIELD_NAME = 'SIRA' AND s.RDB$FIELD_POSITION = 0"));
  if (found > 0) return {};
  const QString ddl = QStringLiteral("CREATE INDEX BENCH_KART_SIRA ON KART (SIRA)");
  m.Tr1.commit();
  m.database.executeImmediate(ddl);
  return ddl;
}

// Two accounts; payments and site expenses go through them by bank, one
// after the other.
void bookToBanks(Tdm& m) {
  db::Query::exec(m.database, m.Tr1,
                  QStringLiteral("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, PARABIRIMI) VALUES (1, '1001', "
                                 "'Ziraat Bankası', 'TL')"));
  db::Query::exec(m.database, m.Tr1,
                  QStringLiteral("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, PARABIRIMI) VALUES (2, '1002', "
                                 "'Akbank', 'TL')"));
  db::Query::exec(m.database, m.Tr1,
                  QStringLiteral("UPDATE ODEME SET ISLEMTUR = 'Banka', BANKNO = IIF(MOD(SIRA, 2) = 1, '1001', '1002')"));
  db::Query::exec(m.database, m.Tr1,
                  QStringLiteral("UPDATE BORC SET ISLEMTUR = 'Banka', BANKNO = IIF(MOD(SIRA, 2) = 1, '1001', '1002') "
                                 "WHERE KARTID = 0"));
  m.Tr1.commitRetaining();
}

// The window's rows read by hand: one prepared query, every value taken.
double bareRead(Tdm& m, int& rows) {
  const auto start = std::chrono::steady_clock::now();
  db::Query q(m.database, m.Tr1,
              QStringLiteral("SELECT * FROM BANKAHAREKET WHERE ISLEMTIPI = ? ORDER BY ODETAR, SIRA"));
  q.setParam(0, QStringLiteral("Giriş"));
  q.execute();
  rows = 0;
  const int columns = q.columnCount();
  std::vector<QVariant> row(static_cast<size_t>(columns));
  while (q.next()) {
    for (int i = 0; i < columns; ++i) row[size_t(i)] = q.value(i);
    ++rows;
  }
  q.close();
  return msSince(start);
}

// "Hesaba Para Yatırma" as the main window opens it, up to its rows shown.
double openWindow(QApplication& app, Tdm& m, int& rows) {
  m.MovementDirection = QStringLiteral("Giriş");
  const auto start = std::chrono::steady_clock::now();
  auto window = std::make_unique<Tfrmbankadetay>();
  window->show();
  app.processEvents();
  const double ms = msSince(start);
  rows = window->table().rowCount();
  window->close();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder(QStringLiteral("/tmp/mendrix-bench-XXXXXX"));
  if (!folder.isValid()) {
    std::fprintf(stderr, "bench_bank_movements: cannot make a folder under /tmp\n");
    return 1;
  }
  // Boxes are answered here rather than waiting for a user; any box shown
  // means the run went wrong.
  ui::ScriptedUiServices boxes;
  try {
    const Settings settings = Settings::load(folder.path());
    db::ConnectParams master;
    master.database = settings.masterFile();
    master.user = settings.adminUser;
    master.password = settings.adminPassword;
    createCatalogueFile(master);
    Tdm m(settings);
    auto begin = std::chrono::steady_clock::now();
    selectNewSite(m);
    std::printf("site file made and chosen in %.0f ms\n", msSince(begin));
    std::fflush(stdout);

    bench::GeneratorOptions options;
    options.flats = 2000;
    options.months = 60;
    options.siteCode = m.SiteCode.toInt();
    auto start = std::chrono::steady_clock::now();
    bench::generateSite(m.database, m.Tr1, options);
    const double generated = msSince(start);
    start = std::chrono::steady_clock::now();
    bookToBanks(m);
    const QString added = indexFlatKeys(m);
    if (!added.isEmpty()) std::printf("  (added for the reconciliation: %s)\n", qPrintable(added));
    const ReconciliationResult made = rebuildBankMovements(m.database, m.Tr1);
    if (!made.done) throw db::DbError(QStringLiteral("reconciliation: ") + made.error);
    std::printf("site: %d flats, %d payments generated in %.0f ms; %d deposits and %d withdrawals reconciled in "
                "%.0f ms\n",
                count(m, QStringLiteral("SELECT COUNT(*) FROM KART")),
                count(m, QStringLiteral("SELECT COUNT(*) FROM ODEME")), generated, made.deposits, made.withdrawals,
                msSince(start));
    std::fflush(stdout);

    double bestWindow = 1e300, bestBare = 1e300;
    int windowRows = 0, bareRows = 0;
    for (int i = 0; i < kRepetitions; ++i) {
      bestWindow = std::min(bestWindow, openWindow(app, m, windowRows));
      bestBare = std::min(bestBare, bareRead(m, bareRows));
    }
    if (!boxes.messages.isEmpty())
      throw db::DbError(QStringLiteral("the window showed a box: ") + boxes.messages.first().text);
    if (windowRows != bareRows || windowRows != made.deposits)
      throw db::DbError(QStringLiteral("window %1 rows, bare query %2, deposits %3")
                            .arg(windowRows)
                            .arg(bareRows)
                            .arg(made.deposits));
    const double ratio = bestWindow / bestBare;
    std::printf("\"Hesaba Para Yatırma\": %d rows shown in %.0f ms; the same rows read bare: %.0f ms; "
                "ratio %.2f (target <= %.0f)%s\n",
                windowRows, bestWindow, bestBare, ratio, kGoal, ratio <= kGoal ? "" : "  ** target missed **");
    std::fflush(stdout);
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "bench_bank_movements: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
