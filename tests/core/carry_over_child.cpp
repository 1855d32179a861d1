// A desktop that runs a carry-over and stops at a named step, for the test
// that kills it there. Arguments: install folder, site code, cut-off,
// payment kind, step name, and for "opening-row" the flat count to stop
// after. It prints "AT <step>" when it reaches the step and then waits to be
// killed; at "copying" it goes on (the test kills it during the copy). It
// replaces whatever is in the way and prints "DONE" when it ends.

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "core/carry_over.h"
#include "core/dmpas.h"
#include "core/site_selection.h"
#include "platform/db/query.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) {
    std::fprintf(stderr, "usage: carry_over_child folder code cutoff kind step at\n");
    return 2;
  }
  const QString step = a[5];
  const int at = a[6].toInt();
  try {
    Tdm module(Settings::load(a[1]));
    const qint64 code = a[2].toLongLong();
    const QString stored = db::Query::scalar(module.IBDatabase1, module.Tr1,
                                             "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)})
                               .toString();
    if (!selectSite(module, code, stored).selected()) return 3;
    carryover::CarryOver run(module);
    carryover::Callbacks cb;
    cb.step = [&](carryover::Step s, int done, int) {
      if (carryover::stepName(s) != step || (s == carryover::Step::OpeningRow && done != at)) return;
      std::printf("AT %s\n", qPrintable(step));
      std::fflush(stdout);
      if (s == carryover::Step::Copying) return;
      for (;;) QThread::sleep(1);
    };
    cb.confirmReplace = [](const QString&) { return true; };
    carryover::Input in{module.settings().carryOverCode, a[3], a[4], QStringLiteral("Devir")};
    if (run.run(in, cb) != carryover::Outcome::Done) return 4;
    if (!run.finish(cb).placed) return 5;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("DONE\n");
  return 0;
}
