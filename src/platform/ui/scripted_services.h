#pragma once
// Services a test scripts: it queues the answers of the boxes, inputs, file
// dialogs and modal screens that the flow under test will meet, fixes the
// clock, and reads back every box that was shown. Installs itself while it
// lives. A box nobody answered gets its single button, or No when it asks.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/ui/services.h"

namespace ui {

struct ShownMessage {
  MessageKind kind;
  QString text;
  Buttons buttons;
};

class ScriptedUiServices : public UiServices {
 public:
  ScriptedUiServices();
  ~ScriptedUiServices() override;
  ScriptedUiServices(const ScriptedUiServices&) = delete;
  ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

  // Answers for the next boxes, in order.
  void answer(Answer a) { answers_.push_back(a); }
  // Text typed into the next input box; nullopt cancels it.
  void answerInput(std::optional<QString> text) { inputs_.push_back({text.has_value(), text.value_or(QString())}); }
  // Result of the next file or folder dialog; "" cancels it.
  void chooseFile(const QString& path) { files_.push_back(path); }
  // Result of the next several-files dialog; an empty list cancels it.
  void chooseFiles(const QStringList& paths) { fileLists_.push_back(paths); }
  // The next modal screen is handed to the handler instead of running; its
  // result is the handler's. A modal screen with no handler is rejected.
  void onModal(std::function<int(QDialog&)> handler) { modals_.push_back(std::move(handler)); }
  // The progress of the next run reports a cancel after that many steps
  // (0: at the first step); negative never cancels.
  void cancelProgressAfter(int steps) { cancelAfter_ = steps; }
  void setNow(const QDateTime& now) { now_ = now; }

  // What happened.
  QList<ShownMessage> messages;
  QStringList inputPrompts;
  QList<bool> inputsHidden;  // per input box: was what is typed masked?
  QStringList fileDialogCaptions;
  QStringList fileDialogFilters;
  int modalCount = 0;
  int progressSteps = 0;
  QStringList messageTexts() const;
  // The clipboard, held here instead of the desktop's.
  QImage clipboardPicture;
  QString clipboardString;
  bool answersLeft() const { return !answers_.empty(); }

  Answer message(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons) override;
  std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt, const QString& initial,
                               bool hidden) override;
  int runModal(QDialog& dialog) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override;
  QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override;
  QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
  QImage clipboardImage() override { return clipboardPicture; }
  void setClipboardImage(const QImage& image) override { clipboardPicture = image; }
  QString clipboardText() override { return clipboardString; }
  void setClipboardText(const QString& text) override { clipboardString = text; }
  std::unique_ptr<Progress> progress(QWidget* parent, const QString& text) override;
  QDateTime now() override { return now_.isValid() ? now_ : QDateTime::currentDateTime(); }

 private:
  QString nextFile(const QString& caption, const QString& filter);

  std::deque<Answer> answers_;
  std::deque<std::pair<bool, QString>> inputs_;  // typed?, text
  std::deque<QString> files_;
  std::deque<QStringList> fileLists_;
  std::deque<std::function<int(QDialog&)>> modals_;
  int cancelAfter_ = -1;
  QDateTime now_;
  UiServices* previous_ = nullptr;
};

}  // namespace ui
