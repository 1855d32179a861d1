// SIGTERM, SIGINT and SIGHUP end the program wherever it is: at the login,
// in the password box over it, in the SQL screen or the site selection
// opened from it. The program runs as a child process (this test program
// started again with --child), set up as Mendrix's main() sets itself up,
// with work of Tr1 not yet committed; no thread of it but the one meant
// for them may take the signals, and the signal must end it with exit code
// 0, the way its close box does, and the normal exit commits that work.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <utility>
#include <cstdio>

#include "core/LogoPas.h"
#include "core/main.h"
#include "core/startup.h"
#include "core/untkoopsec.h"
#include "platform/db/query.h"
#include "testsupport.h"

namespace {

// Threads of this process, but the one that waits for the signals, that
// could take one of them (a signal sent to the process may go to any thread
// that does not block it).
int threadsTakingTheSignals() {
  int count = 0;
  const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& task : tasks) {
    QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == terminationSignalThreadName()) continue;
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("SigBlk:")) continue;
      const qulonglong blocked = line.mid(7).trimmed().toULongLong(nullptr, 16);
      for (int sig : {SIGTERM, SIGINT, SIGHUP})
        if (!(blocked & (1ULL << (sig - 1)))) {
          ++count;
          break;
        }
    }
  }
  return count;
}

// The modal window each scenario waits in, after the login window.
QString waitsIn(const QString& scenario) {
  if (scenario == "password box") return QStringLiteral("QInputDialog");
  if (scenario == "sql screen") return QStringLiteral("Tfrmsql");
  if (scenario == "site selection") return QStringLiteral("Tfrmkoopsec");
  return QStringLiteral("TLogo");
}

// The program of the child: Mendrix's start, then the scenario's windows
// opened through their own commands; "ready" on stdout once it waits.
int runChild(int argc, char** argv) {
  const QString scenario = QString::fromLocal8Bit(argv[2]);
  const QString folder = QString::fromLocal8Bit(argv[3]);
  blockTerminationSignals();
  QApplication app(argc, argv);
  quitOnTerminationSignals();
  StartResult start = startDataModule(folder);
  if (!start.module) {
    std::fprintf(stderr, "%s\n", qPrintable(start.error));
    return 3;
  }
  int code = 0;
  {
    Tfrmmain window;
    QObject::connect(&window, &Tfrmmain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || step < 0) return;
      const QString name = QString::fromLatin1(modal->metaObject()->className());
      if (step == 0 && name == "TLogo") {
        step = 1;
        // Work of Tr1 that only the exit's commit makes durable.
        db::Query::exec(dm->database, dm->Tr1, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (41, 'Son Blok')");
        auto* logo = static_cast<TLogo*>(modal);
        if (scenario == "password box" || scenario == "sql screen")
          QMetaObject::invokeMethod(logo, &TLogo::sqlPanelDoubleClick, Qt::QueuedConnection);
        if (scenario == "site selection") {
          logo->userEdit()->setText(dm->settings().fallbackLogin);
          logo->passwordEdit()->setText(dm->settings().fallbackLogin);
          QMetaObject::invokeMethod(logo, &TLogo::bClick, Qt::QueuedConnection);
        }
      }
      if (step == 1 && scenario == "sql screen" && name == "QInputDialog") {
        auto* box = static_cast<QInputDialog*>(modal);
        box->setTextValue(dm->settings().adminPassword);
        box->accept();
        return;
      }
      if (step == 1 && name == waitsIn(scenario)) {
        step = -1;
        std::printf("ready %d\n", threadsTakingTheSignals());
        std::fflush(stdout);
      }
    });
    poll.start(50);
    window.show();
    code = app.exec();
  }
  return code;
}

}  // namespace

class TestTerminationSignals : public QObject {
  Q_OBJECT

 private slots:
  void theSignalEndsTheProgramAndTheExitCommits_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("signal");
    const std::pair<const char*, int> kinds[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const char* scenario : {"login", "password box", "sql screen", "site selection"})
      for (const auto& [name, sig] : kinds)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(scenario, name))) << QString(scenario) << sig;
  }
  void theSignalEndsTheProgramAndTheExitCommits() {
    QFETCH(QString, scenario);
    QFETCH(int, signal);
    testsupport::TempFolder folder;
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", scenario, folder.path()});
    QVERIFY(child.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("ready") && child.state() == QProcess::Running && clock.elapsed() < 60000) {
      child.waitForReadyRead(500);
      out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("ready"), child.readAllStandardError().constData());
    // Every thread, the toolkit's and the database engine's too, leaves the
    // signals to the one thread that turns them into the exit.
    QCOMPARE(out.mid(out.indexOf("ready")).simplified(), QByteArray("ready 0"));

    QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    const bool ended = child.waitForFinished(30000);
    if (!ended) {
      child.kill();
      child.waitForFinished(5000);
    }
    QVERIFY2(ended, "the program was still running 30 s after the signal");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The child detached from the master file; the exit committed its work.
    db::Connection c;
    c.open(testsupport::localParams(folder.path("MENDRIX.GDB")));
    db::Transaction t({&c});
    t.start();
    const QVariant block = db::Query::scalar(c, t, "SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = 41");
    t.commit();
    QCOMPARE(block.toString(), QStringLiteral("Son Blok"));
  }
};

int main(int argc, char** argv) {
  if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) return runChild(argc, argv);
  QApplication app(argc, argv);
  TestTerminationSignals test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_termination_signals.moc"
