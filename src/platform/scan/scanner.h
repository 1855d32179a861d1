#pragma once
// The computer's scanners, reached through SANE: one source manager per
// program run, the source the user chose, and the acquisition of one
// picture from it. The manager is the SANE library; a source is a SANE
// device. Errors are raised as ETwainError with the texts the screens show
// ("DSM Error at TWOpenDS:\r..."), the condition text of the failure taken
// from TwainConditionText.
//
// States pass in this order: library loaded, manager open, source open,
// source enabled (scanning); the acquisition closes the source again when
// the picture has come or the user cancelled it.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace scan {

class ETwainError : public std::runtime_error {
 public:
  explicit ETwainError(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The condition codes whose texts the messages carry.
enum Condition {
  ConditionSuccess = 0,
  ConditionFailure = 1,        // general failure
  ConditionLowMemory = 2,
  ConditionNoSource = 3,       // no such source
  ConditionMaxConnections = 4, // busy
  ConditionBadValue = 10,
  ConditionSequenceError = 11,
  ConditionCapUnsupported = 13,
  ConditionDenied = 16,
  ConditionPaperJam = 20,
  ConditionPaperDoubleFeed = 21,
};

// The text of a condition code ("Operation worked.", ...; "Unknown
// Condition 0007" for codes without a text).
QString TwainConditionText(int code);
// The condition that stands for a SANE status.
int conditionOfStatus(int saneStatus);

struct ScannerSource {
  QString name;  // the device name the manager opens ("test:0")
  QString vendor, model, type;
  QString title() const;  // "Noname frontend-tester (virtual device)"
  bool isNull() const { return name.isEmpty(); }
};

// Picks a source from the list: the index, or -1 when the user cancelled.
using SourceChooser = std::function<int(const QList<ScannerSource>& sources, int current)>;
// Told how far the transfer is, in percent; false cancels it.
using TransferProgress = std::function<bool(int percent)>;

class ScannerManager {
 public:
  // The one manager of the program.
  static ScannerManager& instance();

  // Loads the library the first time (true when it answers); later calls
  // return what the first one found.
  bool LoadScannerLibrary();

  // Does nothing when open; otherwise loads the library ("Twain DLL couldn't
  // be loaded" when it does not answer) and marks the manager open.
  void OpenSourceManager();
  // Requires the manager ("DSM must be open"); does nothing when open. Opens
  // the chosen source, or the first one while none was chosen ("DSM Error at
  // TWOpenDS:\r..." when there is none or it does not open).
  void OpenSource();
  // Requires the source ("DS must be open"); does nothing when enabled.
  // Starts the scan ("DS Error at TWEnableDS:\r...").
  void EnableSource();
  // Requires that no source is open ("Source must not be open"). Lists the
  // sources ("DSM Error at TWSelectDS:Select Default:\r..." when there are
  // none) and lets the chooser pick one; a cancel changes nothing.
  void SelectScannerSource(const SourceChooser& chooser);
  // OpenSourceManager, OpenSource, EnableSource, then the transfer of one
  // picture; the source is closed afterwards. A null image when the user
  // cancelled through progress (or the source reported a cancel).
  QImage AcquireScannerImage(const TransferProgress& progress = {});

  void CloseSource();
  // Closes any source, forgets the chosen one and unloads the library; the
  // next use loads it again (and reads its configuration again).
  void CloseManager();

  bool isManagerOpen() const { return managerOpen_; }
  bool isSourceOpen() const { return handle_ != nullptr; }
  bool isSourceEnabled() const { return sourceEnabled_; }
  const ScannerSource& source() const { return source_; }
  // The sources the manager knows now (the manager is opened first).
  QList<ScannerSource> sources();

 private:
  ScannerManager() = default;
  ~ScannerManager();
  QImage transfer(const TransferProgress& progress, bool* cancelled);
  void settleBeforeCancel();

  QStringList threadsBeforeStart_;  // this process's threads before the scan began

  int libraryState_ = 0;  // 0 not tried, 1 loaded, -1 failed
  bool managerOpen_ = false;
  bool sourceEnabled_ = false;
  void* handle_ = nullptr;  // the open device
  ScannerSource source_;    // empty until chosen
};

}  // namespace scan
