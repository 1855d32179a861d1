/*
 * Puts message boxes, inputs, file dialogs, the clipboard, progress and the clock behind one
 * replaceable services object. The free functions call services(), which returns the object
 * installed by setServices() or else the desktop one built on Qt's own dialogs. The current object
 * is looked up at each call, so a replacement takes effect from the next call on.
 */
#include "platform/ui/services.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <algorithm>

namespace ui {

namespace {

class DesktopProgress : public Progress {
 public:
  // The button text is looked up in Qt's own translation context, so it follows the translation
  // loaded for Qt's dialogs.
  DesktopProgress(QWidget* parent, const QString& text)
      : dialog_(text, QApplication::translate("QProgressDialog", "Cancel"), 0, 100, parent) {
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setMinimumDuration(300);
    // Without these two settings the dialog would reset and hide itself on reaching 100; now it
    // stays until the object is destroyed.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
  }
  bool step(int percent) override {
    dialog_.setValue(std::clamp(percent, 0, 100));
    // The caller's loop blocks the event loop, so events are handled here for a click on Cancel to
    // be noticed. Other pending events run too, so callers must expect their slots to be called
    // during a step.
    QApplication::processEvents();
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

class DesktopServices : public UiServices {
 public:
  Answer message(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons) override {
    QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                             : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                              : QMessageBox::Critical;
    QMessageBox::StandardButtons std = buttons == Buttons::Ok    ? QMessageBox::Ok
                                       : buttons == Buttons::Yes ? QMessageBox::Yes
                                                                 : (QMessageBox::Yes | QMessageBox::No);
    // Message texts of the system break lines with a carriage return.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Without a parent the box belongs to the active window, so it opens in front of the window in
    // use.
    QMessageBox box(icon, applicationTitle(), shown, std, parent ? parent : activeWindow());
    int r = box.exec();
    if (r == QMessageBox::Yes) return Answer::Yes;
    if (r == QMessageBox::No) return Answer::No;
    // A click on Ok ends here, as does any result other than Yes or No; for a question that counts
    // as No.
    return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Yes ? Answer::Yes : Answer::Ok);
  }

  std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial, bool hidden) override {
    bool ok = false;
    QString s = QInputDialog::getText(parent ? parent : activeWindow(), caption, prompt,
                                      hidden ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // The flag separates a cancelled box from an empty text that was accepted.
    if (!ok) return std::nullopt;
    return s;
  }

  int runModal(QDialog& dialog) override { return dialog.exec(); }

  QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override {
    return QFileDialog::getOpenFileName(parent ? parent : activeWindow(), caption, folder, filter);
  }
  QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
    return QFileDialog::getOpenFileNames(parent ? parent : activeWindow(), caption, folder, filter);
  }
  QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override {
    return QFileDialog::getSaveFileName(parent ? parent : activeWindow(), caption, folder, filter);
  }
  QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) override {
    return QFileDialog::getExistingDirectory(parent ? parent : activeWindow(), caption, folder);
  }

  QImage clipboardImage() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Without an image on the clipboard the result is a null image, which callers can test with
    // isNull().
    if (!data || !data->hasImage()) return {};
    return qvariant_cast<QImage>(data->imageData());
  }
  void setClipboardImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
  QString clipboardText() override { return QGuiApplication::clipboard()->text(); }
  void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

  std::unique_ptr<Progress> progress(QWidget* parent, const QString& text) override {
    // The caller owns the result, and the dialog closes when it is destroyed.
    return std::make_unique<DesktopProgress>(parent ? parent : activeWindow(), text);
  }

  QDateTime now() override { return QDateTime::currentDateTime(); }

 private:
  static QWidget* activeWindow() { return QApplication::activeWindow(); }
};

// Built on first use rather than at program start, and kept until the program ends.
DesktopServices& desktop() {
  static DesktopServices instance;
  return instance;
}

// Null means the desktop services are in use. The pointer does not own its object, so whoever
// installs one must take it out before destroying it.
UiServices* installed = nullptr;

// A static inside the function is ready whenever it is first called, even while other global
// objects are still being built.
QString& title() {
  static QString instance;
  return instance;
}

}  // namespace

void setApplicationTitle(const QString& t) { title() = t; }
// Until a title is set, or after an empty one, the application's name is shown.
QString applicationTitle() { return title().isEmpty() ? QCoreApplication::applicationName() : title(); }

UiServices& services() { return installed ? *installed : desktop(); }

// The return value is null when the desktop services were in use; passing it back later restores
// exactly that state.
UiServices* setServices(UiServices* s) {
  UiServices* before = installed;
  installed = s;
  return before;
}

// This box carries a Yes button where informationOk() has Ok; the answer is dropped in both.
void information(const QString& text, QWidget* parent) {
  services().message(parent, MessageKind::Information, text, Buttons::Yes);
}

void informationOk(const QString& text, QWidget* parent) {
  services().message(parent, MessageKind::Information, text, Buttons::Ok);
}

void warning(const QString& text, QWidget* parent) {
  services().message(parent, MessageKind::Warning, text, Buttons::Ok);
}

// Only an explicit Yes gives true, so closing the box counts as a refusal.
bool confirm(const QString& text, QWidget* parent) {
  return services().message(parent, MessageKind::Warning, text, Buttons::YesNo) == Answer::Yes;
}

void error(const QString& text, QWidget* parent) { services().message(parent, MessageKind::Error, text, Buttons::Ok); }

std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& initial,
                                QWidget* parent) {
  return services().input(parent, caption, prompt, initial, false);
}

// There is no initial text to pass, so a masked box opens empty.
std::optional<QString> hiddenInputBox(const QString& caption, const QString& prompt, QWidget* parent) {
  return services().input(parent, caption, prompt, {}, true);
}

int runModal(QDialog& dialog) { return services().runModal(dialog); }

// Both functions read the services' clock, so a fixed time governs the date as well.
QDate today() { return services().now().date(); }
QDateTime now() { return services().now(); }

}  // namespace ui

void ui::centreOnDesktop(QWidget& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen there is nothing to centre on, and the window keeps its size and place.
  if (!screen) return;
  // A window that set its own size keeps it (shrunk to the screen); only one
  // that did not takes the size its layout asks for.
  const QRect free = screen->availableGeometry();
  if (window.testAttribute(Qt::WA_Resized))
    window.resize(window.size().boundedTo(free.size()));
  else
    window.adjustSize();
  // The frame is measured after the size is settled and includes the title bar, which move() also
  // counts from. On a free area of 1920 by 1040 at 0,0, a frame of 800 by 600 goes to 560,220.
  QRect r = window.frameGeometry();
  r.moveCenter(free.center());
  window.move(r.topLeft());
}
