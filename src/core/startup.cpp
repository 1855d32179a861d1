#include "core/startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <stdexcept>

#include "core/database_file.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

QString programTitle() { return QStringLiteral("Tavlora Apartman ve Site Yönetim Programı"); }

namespace {

// A new installation's one site works in the master file itself, so the
// first login has a site to choose; the site definition names it and makes
// the files of further sites.
void addFirstSite(const db::ConnectParams& master) {
  db::Connection c;
  c.open(master);
  db::Transaction t({&c});
  db::Query::exec(c, t,
                  "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ODA, FAIZTIPI, FAIZORANI, OPSIYONGUN, TEL1, TEL3) "
                  "VALUES (1, ?, ?, ?, 5, 0, ?, ?)",
                  {QStringLiteral("Yeni Site"), QStringLiteral("C:\\Quendravole\\MENDRIX.GDB"), QStringLiteral("Aylık"),
                   QStringLiteral("OFLİNE"), QStringLiteral("TÜRKÇE")});
  t.commit();
}

}  // namespace

StartResult startDataModule(const QString& installFolder) {
  StartResult r;
  try {
    Settings settings = Settings::load(installFolder);
    if (!QFileInfo::exists(settings.masterFile())) {
      db::ConnectParams p;
      p.database = settings.masterFile();
      p.user = settings.adminUser;
      p.password = settings.adminPassword;
      createCatalogueFile(p);
      addFirstSite(p);
    }
    r.module = std::make_unique<Tdm>(settings);
  } catch (const db::DbError& e) {
    r.error = e.message();
  } catch (const std::runtime_error& e) {
    r.error = QString::fromStdString(e.what());
  }
  return r;
}

namespace {
int signalPipe[2] = {-1, -1};
}  // namespace

void quitOnTerminationSignals() {
  if (signalPipe[0] >= 0 || ::pipe(signalPipe) != 0) return;
  // The signals are blocked here, before the database engine starts its
  // threads (which inherit the mask), and taken by one thread of ours: a
  // signal that interrupts an engine thread can leave its detach spinning.
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) == 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
      }
    }
  }).detach();
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
    char c;
    [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &c, 1);
    QCoreApplication::quit();
  });
}
