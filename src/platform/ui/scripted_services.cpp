/*
 * Answers the user interface calls of a flow from queues filled beforehand and records what was
 * asked. The constructor installs the object as the current services and the destructor puts the
 * earlier ones back. Each call notes its details first, then takes the front of its queue, or
 * falls back to a cancel or default answer when the queue is empty.
 */
#include "platform/ui/scripted_services.h"

namespace ui {

namespace {

class ScriptedProgress : public Progress {
 public:
  ScriptedProgress(int cancelAfter, int& counter) : cancelAfter_(cancelAfter), counter_(counter) {}
  bool step(int) override {
    // With a limit of 2, the first two steps return true and the third returns false.
    const bool go = cancelAfter_ < 0 || taken_ < cancelAfter_;
    ++taken_;
    // This counter belongs to the services object and adds up over all runs, so that object must
    // outlive the progress; taken_ starts anew with each run.
    ++counter_;
    return go;
  }

 private:
  int cancelAfter_;
  int taken_ = 0;
  int& counter_;
};

}  // namespace

ScriptedUiServices::ScriptedUiServices() { previous_ = setServices(this); }

// Nested objects must be destroyed in reverse order, or a pointer to a destroyed one could be
// installed again.
ScriptedUiServices::~ScriptedUiServices() { setServices(previous_); }

QStringList ScriptedUiServices::messageTexts() const {
  QStringList out;
  for (const auto& m : messages) out << m.text;
  return out;
}

Answer ScriptedUiServices::message(QWidget*, MessageKind kind, const QString& text, Buttons buttons) {
  messages.append({kind, text, buttons});
  if (!answers_.empty()) {
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Yes ? Answer::Yes : Answer::Ok);
}

std::optional<QString> ScriptedUiServices::input(QWidget*, const QString&, const QString& prompt, const QString&,
                                                 bool hidden) {
  inputPrompts << prompt;
  inputsHidden << hidden;
  if (inputs_.empty()) return std::nullopt;
  const auto [typed, text] = inputs_.front();
  inputs_.pop_front();
  // The flag tells a cancelled box from one where an empty text was entered.
  if (!typed) return std::nullopt;
  return text;
}

int ScriptedUiServices::runModal(QDialog& dialog) {
  ++modalCount;
  if (modals_.empty()) return QDialog::Rejected;
  auto handler = std::move(modals_.front());
  // The handler leaves the queue before it runs, so a modal screen it opens itself gets the next
  // one.
  modals_.pop_front();
  return handler(dialog);
}

// Open, save and folder dialogs share this one queue, so their results must be queued in the order
// the dialogs appear.
QString ScriptedUiServices::nextFile(const QString& caption, const QString& filter) {
  fileDialogCaptions << caption;
  fileDialogFilters << filter;
  if (files_.empty()) return {};
  QString f = files_.front();
  files_.pop_front();
  return f;
}

QString ScriptedUiServices::openFileName(QWidget*, const QString& caption, const QString&, const QString& filter) {
  return nextFile(caption, filter);
}

QStringList ScriptedUiServices::openFileNames(QWidget*, const QString& caption, const QString&,
                                              const QString& filter) {
  fileDialogCaptions << caption;
  fileDialogFilters << filter;
  if (fileLists_.empty()) return {};
  QStringList chosen = fileLists_.front();
  fileLists_.pop_front();
  return chosen;
}

QString ScriptedUiServices::saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter) {
  return nextFile(caption, filter);
}

QString ScriptedUiServices::existingFolder(QWidget*, const QString& caption, const QString&) {
  // The empty filter keeps the caption and filter lists in step, entry for entry.
  return nextFile(caption, {});
}

std::unique_ptr<Progress> ScriptedUiServices::progress(QWidget*, const QString&) {
  return std::make_unique<ScriptedProgress>(cancelAfter_, progressSteps);
}

}  // namespace ui
