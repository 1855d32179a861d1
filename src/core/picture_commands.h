#pragma once
// The commands of a screen that keeps a picture with its record: choose a
// scanner and take the picture from it, copy the picture to the clipboard
// and take it from there, load it from a file, clear it. Each command that
// changes the picture puts the row into editing, so the picture is stored
// when the row is posted. The screen places the actions in its own menu
// and buttons ("Resim Ekle" is loadFromFile, "Resim Sil" clearPicture).

#include <QObject>
#include <QString>
#include <array>

class QAction;
class QMenu;
class QWidget;

namespace ui {
class DbImage;
}

class PictureCommands : public QObject {
  Q_OBJECT
 public:
  enum Command { SelectScanner, AcquireFromScanner, CopyToClipboard, PasteFromClipboard, LoadFromFile, ClearPicture };

  // What "Dosyadan Resim Al" offers: its dialog's caption and filter.
  struct FileChoice {
    QString caption;
    QString filter;
  };
  // The flat register's: "Resim Seç", JPEG or bitmap files.
  static FileChoice jpegOrBitmap();
  // Bitmap files only ("Bitmaps (*.bmp)").
  static FileChoice bitmapsOnly();
  // Every picture format the platform reads (BMP, JPEG, PNG, ...).
  static FileChoice anyPicture();

  PictureCommands(ui::DbImage* picture, FileChoice files, QWidget* screen);

  // Set when the commands are created: the scanner library answers.
  bool ScannerInstalled = false;
  bool ScannerSelected = false;

  QAction* action(Command command) const { return actions_[size_t(command)]; }
  // A menu of all six, in their usual order.
  QMenu* menu() const { return menu_; }

  void selectScanner();       // "Tarayıcı Seç"
  void acquireFromScanner();  // "Tarayıcıdan Resim Al"
  void copyToClipboard();     // "Resmi Panoya Gönder"
  void pasteFromClipboard();  // "Panodaki Resmi Al"
  void loadFromFile();        // "Dosyadan Resim Al"
  // The same offering other files (a screen's "Resim Ekle" that takes more
  // than its menu entry does).
  void loadFromFileWith(const FileChoice& files);
  void clearPicture();        // "Resmi Sil"

  static QString noScannerMessage();    // "Bilgisayarınızda Tarayıcı Programı Kurulu Değil!\r..."
  static QString selectFirstMessage();  // "Lütfen önce tarayıcıyı seçiniz..."
  static QString noClipboardPictureMessage();

 private:
  ui::DbImage* picture_;
  FileChoice files_;
  QWidget* screen_;
  QMenu* menu_;
  std::array<QAction*, 6> actions_{};
};
