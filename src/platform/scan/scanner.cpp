#include "platform/scan/scanner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

#include <sane/sane.h>

#include "platform/scan/frames.h"

namespace scan {

namespace {

[[noreturn]] void raiseManager(const QString& operation, int condition) {
  throw ETwainError(QStringLiteral("DSM Error at %1:\r%2").arg(operation, TwainConditionText(condition)));
}

[[noreturn]] void raiseSource(const QString& operation, SANE_Status status) {
  throw ETwainError(QStringLiteral("DS Error at %1:\r%2").arg(operation, TwainConditionText(conditionOfStatus(status))));
}

SANE_Handle asHandle(void* h) { return static_cast<SANE_Handle>(h); }

// The ids of this process's threads, empty where the system does not list them.
QStringList processThreads() {
  return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Whether the thread is on a processor or waiting for one; false once it is
// asleep in the kernel or gone.
bool threadIsRunning(const QString& id) {
  QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  // "tid (name) S ...": the name may hold spaces and brackets of its own.
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && close + 2 < line.size() && line[close + 2] == 'R';
}

}  // namespace

QString ScannerSource::title() const {
  QString t = (vendor + QLatin1Char(' ') + model).trimmed();
  if (t.isEmpty()) t = name;
  if (!type.isEmpty()) t += QStringLiteral(" (%1)").arg(type);
  return t;
}

ScannerManager& ScannerManager::instance() {
  static ScannerManager manager;
  return manager;
}

ScannerManager::~ScannerManager() { CloseManager(); }

bool ScannerManager::LoadScannerLibrary() {
  if (libraryState_ == 0) {
    SANE_Int version = 0;
    libraryState_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD ? 1 : -1;
  }
  return libraryState_ == 1;
}

void ScannerManager::OpenSourceManager() {
  if (managerOpen_) return;
  if (!LoadScannerLibrary()) throw ETwainError(QStringLiteral("Twain DLL couldn't be loaded"));
  managerOpen_ = true;
}

QList<ScannerSource> ScannerManager::sources() {
  OpenSourceManager();
  const SANE_Device** list = nullptr;
  const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
  if (status != SANE_STATUS_GOOD) raiseManager(QStringLiteral("TWSelectDS:Select Default"), conditionOfStatus(status));
  QList<ScannerSource> out;
  for (int i = 0; list && list[i]; ++i)
    out.append({QString::fromUtf8(list[i]->name), QString::fromUtf8(list[i]->vendor),
                QString::fromUtf8(list[i]->model), QString::fromUtf8(list[i]->type)});
  return out;
}

void ScannerManager::SelectScannerSource(const SourceChooser& chooser) {
  if (isSourceOpen()) throw ETwainError(QStringLiteral("Source must not be open"));
  OpenSourceManager();
  const QList<ScannerSource> list = sources();
  if (list.isEmpty()) raiseManager(QStringLiteral("TWSelectDS:Select Default"), ConditionNoSource);
  int current = 0;
  for (int i = 0; i < list.size(); ++i)
    if (list[i].name == source_.name) current = i;
  const int chosen = chooser ? chooser(list, current) : current;
  if (chosen < 0) return;  // cancelled: nothing changes
  if (chosen >= list.size()) raiseManager(QStringLiteral("TWSelectDS:User Select"), ConditionBadValue);
  source_ = list[chosen];
}

void ScannerManager::OpenSource() {
  if (!managerOpen_) throw ETwainError(QStringLiteral("DSM must be open"));
  if (isSourceOpen()) return;
  QString name = source_.name;
  if (name.isEmpty()) {
    // No source chosen: the manager's default, the first it knows.
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list || !list[0])
      raiseManager(QStringLiteral("TWOpenDS"), ConditionNoSource);
    name = QString::fromUtf8(list[0]->name);
  }
  SANE_Handle h = nullptr;
  const SANE_Status status = sane_open(name.toUtf8().constData(), &h);
  if (status != SANE_STATUS_GOOD || !h)
    raiseManager(QStringLiteral("TWOpenDS"),
                 status == SANE_STATUS_INVAL ? int(ConditionNoSource) : conditionOfStatus(status));
  handle_ = h;
}

void ScannerManager::EnableSource() {
  if (!isSourceOpen()) throw ETwainError(QStringLiteral("DS must be open"));
  if (sourceEnabled_) return;
  threadsBeforeStart_ = processThreads();
  const SANE_Status status = sane_start(asHandle(handle_));
  if (status != SANE_STATUS_GOOD) {
    settleBeforeCancel();
    sane_cancel(asHandle(handle_));
    raiseSource(QStringLiteral("TWEnableDS"), status);
  }
  sourceEnabled_ = true;
}

// Backends read the device in a thread of their own and stop it with an
// asynchronous cancel, also at the end of a frame from inside the read that
// returns its last bytes. A cancel that lands while that thread frees its
// buffer or exits can leave the C library's allocator locked and the program
// hung; one that lands after the thread ended is harmless. So before anything
// that cancels, wait until every thread started since the scan began is gone
// (after a while, not running is enough: a reader waiting for the pipe to
// take more data does not end by itself), and ask for a frame's last byte
// only after such a wait, when its reader has nothing left to write.
void ScannerManager::settleBeforeCancel() {
  constexpr int kWaitForEndMs = 250, kPatienceMs = 3000;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const QStringList now = processThreads();
    if (now.isEmpty()) {  // no process table to look at: give it a moment
      QThread::msleep(40);
      return;
    }
    bool started = false, running = false;
    for (const QString& id : now) {
      if (threadsBeforeStart_.contains(id)) continue;
      started = true;
      if (threadIsRunning(id)) running = true;
    }
    const qint64 ms = waited.elapsed();
    if (!started || (!running && ms > kWaitForEndMs) || ms > kPatienceMs) return;
    QThread::usleep(500);
  }
}

void ScannerManager::CloseSource() {
  if (!handle_) return;
  if (sourceEnabled_) settleBeforeCancel();
  sane_cancel(asHandle(handle_));
  sane_close(asHandle(handle_));
  handle_ = nullptr;
  sourceEnabled_ = false;
}

void ScannerManager::CloseManager() {
  CloseSource();
  if (libraryState_ == 1) sane_exit();
  libraryState_ = 0;
  managerOpen_ = false;
  source_ = ScannerSource();
}

QImage ScannerManager::AcquireScannerImage(const TransferProgress& progress) {
  OpenSourceManager();
  OpenSource();
  EnableSource();
  bool cancelled = false;
  QImage image;
  try {
    image = transfer(progress, &cancelled);
  } catch (...) {
    CloseSource();
    throw;
  }
  CloseSource();
  return cancelled ? QImage() : image;
}

QImage ScannerManager::transfer(const TransferProgress& progress, bool* cancelled) {
  SANE_Handle h = asHandle(handle_);
  std::vector<Frame> frames;
  std::vector<SANE_Byte> buffer(64 * 1024);
  for (;;) {
    SANE_Parameters p;
    SANE_Status status = sane_get_parameters(h, &p);
    if (status != SANE_STATUS_GOOD) raiseSource(QStringLiteral("TWImageXfer"), status);
    Frame frame;
    frame.format = p.format;
    frame.depth = p.depth;
    frame.pixelsPerLine = p.pixels_per_line;
    frame.bytesPerLine = p.bytes_per_line;
    frame.lines = p.lines;
    const qint64 expected = p.lines > 0 ? qint64(p.lines) * p.bytes_per_line : 0;
    for (;;) {
      SANE_Int got = 0;
      qint64 ask = qint64(buffer.size());
      const qint64 remaining = expected - frame.data.size();
      if (remaining > 1)
        ask = std::min(ask, remaining - 1);
      else if (remaining == 1)
        settleBeforeCancel();
      status = sane_read(h, buffer.data(), SANE_Int(ask), &got);
      if (status == SANE_STATUS_EOF) break;
      if (status == SANE_STATUS_CANCELLED) {
        *cancelled = true;
        return {};
      }
      if (status != SANE_STATUS_GOOD) raiseSource(QStringLiteral("TWImageXfer"), status);
      frame.data.append(reinterpret_cast<const char*>(buffer.data()), got);
      if (progress) {
        const int percent = expected > 0 ? int(std::min<qint64>(99, frame.data.size() * 100 / expected)) : 0;
        if (!progress(percent)) {
          *cancelled = true;
          return {};
        }
      }
    }
    const bool last = p.last_frame;
    frames.push_back(std::move(frame));
    if (last) break;
    // The next frame of a three-pass source.
    status = sane_start(h);
    if (status != SANE_STATUS_GOOD) raiseSource(QStringLiteral("TWImageXfer"), status);
  }
  if (progress) progress(100);
  QImage image = imageOfFrames(frames);
  if (image.isNull()) raiseSource(QStringLiteral("TWImageXfer"), SANE_STATUS_UNSUPPORTED);
  return image;
}

}  // namespace scan
