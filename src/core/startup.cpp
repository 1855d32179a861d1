#include "core/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <stdexcept>

#include "core/database_file.h"
#include "core/new_site.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

QString programTitle() { return QStringLiteral("Tavlora Apartman ve Site Yönetim Programı"); }

namespace {

// A new installation's first site, so the first login has a site to choose:
// a file of its own like every later site (the master file is the site list
// and the template only). The site definition names it and makes further
// sites. Its row is the first of the list, where the login keeps the
// connection mode and the language.
void addFirstSite(Tdm& module, QStringList& madeNow) {
  const NewSiteResult site = createNewSite(module);
  if (!site.created) throw std::runtime_error(site.error.toStdString());
  madeNow << site.file;
  db::Query::exec(module.IBDatabase1, module.Tr1,
                  "UPDATE KOOPERATIF SET UNVANI = ?, TEL1 = ?, TEL3 = ? WHERE BLGLKODU = ?",
                  {QStringLiteral("Yeni Site"), QStringLiteral("OFLİNE"), QStringLiteral("TÜRKÇE"), double(site.siteCode)});
  module.Tr1.commitRetaining();
}

}  // namespace

StartResult startDataModule(const QString& installFolder) {
  StartResult r;
  QStringList madeNow;  // files of a first start that did not finish
  try {
    Settings settings = Settings::load(installFolder);
    const bool firstStart = !QFileInfo::exists(settings.masterFile());
    if (firstStart) {
      db::ConnectParams p;
      p.database = settings.masterFile();
      p.user = settings.adminUser;
      p.password = settings.adminPassword;
      createMasterFile(p);
      madeNow << p.database;
    }
    r.module = std::make_unique<Tdm>(settings);
    if (firstStart) addFirstSite(*r.module, madeNow);
  } catch (const db::DbError& e) {
    r.error = e.message();
  } catch (const std::runtime_error& e) {
    r.error = QString::fromStdString(e.what());
  }
  if (!r.error.isEmpty()) {
    // The next start begins again from nothing rather than from half an
    // installation.
    r.module.reset();
    for (const QString& f : madeNow) QFile::remove(f);
  }
  return r;
}

namespace {

int signalPipe[2] = {-1, -1};

sigset_t terminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
  return set;
}

}  // namespace

const char* terminationSignalThreadName() { return "mdx-signals"; }

void blockTerminationSignals() {
  // A process-wide signal goes to any thread that does not block it. The
  // database client library catches SIGINT and SIGTERM itself and answers
  // them by shutting every attachment down, leaving the program running on
  // dead connections (or ending it without the exit's commit); a thread
  // that takes SIGHUP unblocked ends the program on the spot. So no thread
  // may take them but the one quitOnTerminationSignals starts: every thread
  // inherits this mask from the one that creates it.
  const sigset_t set = terminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void quitOnTerminationSignals() {
  if (signalPipe[0] >= 0 || ::pipe(signalPipe) != 0) return;
  blockTerminationSignals();  // this thread's part, when main() did not block them first
  const sigset_t set = terminationSignals();
  std::thread([set] {
    pthread_setname_np(pthread_self(), terminationSignalThreadName());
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
    // exit(), not quit(): a window may not refuse. Every running event loop
    // ends, the modal windows' (the login, a screen, a message box) with the
    // main one, and a loop started while they unwind returns at once; the
    // code after each modal call runs on to the main loop's end, and the
    // normal exit commits Tr1.
    QCoreApplication::exit(0);
  });
}
