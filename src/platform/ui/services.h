#pragma once
// What a screen asks of the desktop: message and input boxes, modal screens,
// file dialogs, the clipboard, a progress window and today's date. Screens
// reach them only through the functions below, which go to the installed
// UiServices; the program uses the real desktop, a test installs a scripted
// one (scripted_services.h) and so drives whole flows offscreen.

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

enum class MessageKind { Information, Warning, Error };
// The buttons a box offers; the answer is the button pressed.
enum class Buttons { Ok, Yes, YesNo };
enum class Answer { Ok, Yes, No };

// A long run on the user-interface thread tells its progress; the user may
// cancel it.
class Progress {
 public:
  virtual ~Progress() = default;
  // percent 0..100; false when the user cancelled (the run stops then).
  virtual bool step(int percent) = 0;
};

class UiServices {
 public:
  virtual ~UiServices() = default;

  virtual Answer message(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons) = 0;
  // A one-line input box; nullopt when cancelled. hidden masks what is typed.
  virtual std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                       const QString& initial, bool hidden) = 0;
  // Runs a screen modally and returns its result (QDialog::Accepted or Rejected).
  virtual int runModal(QDialog& dialog) = 0;
  // Filters are Qt's ("Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)");
  // an empty result means the dialog was cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  // As openFileName, with several files to choose; the chosen paths in the
  // dialog's order, an empty list when it was cancelled.
  virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;

  // A null image when the clipboard holds no picture.
  virtual QImage clipboardImage() = 0;
  virtual void setClipboardImage(const QImage& image) = 0;
  virtual QString clipboardText() = 0;
  virtual void setClipboardText(const QString& text) = 0;

  virtual std::unique_ptr<Progress> progress(QWidget* parent, const QString& text) = 0;

  virtual QDateTime now() = 0;
};

// The installed services; the desktop's own until a test installs others.
UiServices& services();
// Installs services (not owned; nullptr goes back to the desktop's) and
// returns the ones installed before.
UiServices* setServices(UiServices* services);

// The program's title, the caption of its message boxes. It is deliberately
// not Qt's application display name: the desktop platform appends that to
// the caption of every window, and a screen's caption is its own.
void setApplicationTitle(const QString& title);
QString applicationTitle();  // the application's name until one is set

// The boxes screens show, as the system words them.
// Information box with a single Yes button (the "... Bilgileri Kayıt Edildi" box).
void information(const QString& text, QWidget* parent = nullptr);
// Information box with an OK button.
void informationOk(const QString& text, QWidget* parent = nullptr);
// Warning box with an OK button.
void warning(const QString& text, QWidget* parent = nullptr);
// Warning box with Yes and No; true for Yes.
bool confirm(const QString& text, QWidget* parent = nullptr);
// Error box (a database error's message, a bad input).
void error(const QString& text, QWidget* parent = nullptr);
std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& initial = {},
                                QWidget* parent = nullptr);
// As inputBox, with the typed text masked (passwords, access codes).
std::optional<QString> hiddenInputBox(const QString& caption, const QString& prompt, QWidget* parent = nullptr);
int runModal(QDialog& dialog);
// Places a window in the middle of the primary screen.
void centreOnDesktop(QWidget& window);

QDate today();
QDateTime now();

}  // namespace ui
