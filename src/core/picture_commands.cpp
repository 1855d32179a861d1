/*
 * Offers six picture commands as menu actions that all work on one picture widget, with results
 * reported through the ui services. The constructor probes the scanner library, builds the menu
 * and wires each action to its slot; the slots can also be called directly. Scanning depends on
 * two shared flags: ScannerInstalled blocks both scanner commands, and ScannerSelected makes
 * acquiring ask for a source first. Scan, paste and load replace the picture only once they hold a
 * non-null image, so a failed or cancelled attempt leaves the old one in place.
 */
#include "core/picture_commands.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>

#include "platform/scan/scanner.h"
#include "platform/ui/choicedialog.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

PictureCommands::FileChoice PictureCommands::jpegOrBitmap() {
  // The ";;" separates two filter entries, so the dialog shows JPG or BMP files at a time, not
  // both together.
  return {QStringLiteral("Resim Seç"), QStringLiteral("Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)")};
}

PictureCommands::FileChoice PictureCommands::bitmapsOnly() { return {QString(), QStringLiteral("Bitmaps (*.bmp)")}; }

PictureCommands::FileChoice PictureCommands::anyPicture() {
  return {QString(), QStringLiteral("Resimler (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff);;Tüm Dosyalar (*)")};
}

QString PictureCommands::noScannerMessage() {
  return QStringLiteral("Bilgisayarınızda Tarayıcı Programı Kurulu Değil!\rTaramaİşlemi Yapılamaz.");
}

QString PictureCommands::selectFirstMessage() { return QStringLiteral("Lütfen önce tarayıcıyı seçiniz..."); }

QString PictureCommands::noClipboardPictureMessage() {
  return QStringLiteral("Panoda alınabilecek formatta bir görüntü yok !...");
}

// The object and its menu are children of screen and are deleted with it; picture is only pointed
// to and must outlive the commands' use.
PictureCommands::PictureCommands(ui::DbImage* picture, FileChoice files, QWidget* screen)
    : QObject(screen), picture_(picture), files_(std::move(files)), screen_(screen), menu_(new QMenu(screen)) {
  ScannerInstalled = scan::ScannerManager::instance().LoadScannerLibrary();
  const std::pair<Command, const char*> entries[] = {
      {SelectScanner, "Tarayıcı Seç"},          {AcquireFromScanner, "Tarayıcıdan Resim Al"},
      {CopyToClipboard, "Resmi Panoya Gönder"}, {PasteFromClipboard, "Panodaki Resmi Al"},
      {LoadFromFile, "Dosyadan Resim Al"},      {ClearPicture, "Resmi Sil"},
  };
  for (const auto& [command, caption] : entries) {
    QAction* a = menu_->addAction(QString::fromUtf8(caption));
    // Stored by enum value, not by position in the table, so the menu order can change freely. A
    // new command also needs a larger actions_ array, and the loop must run before the connects
    // below, which look actions up.
    actions_[size_t(command)] = a;
  }
  connect(action(SelectScanner), &QAction::triggered, this, &PictureCommands::selectScanner);
  connect(action(AcquireFromScanner), &QAction::triggered, this, &PictureCommands::acquireFromScanner);
  connect(action(CopyToClipboard), &QAction::triggered, this, &PictureCommands::copyToClipboard);
  connect(action(PasteFromClipboard), &QAction::triggered, this, &PictureCommands::pasteFromClipboard);
  connect(action(LoadFromFile), &QAction::triggered, this, &PictureCommands::loadFromFile);
  connect(action(ClearPicture), &QAction::triggered, this, &PictureCommands::clearPicture);
  // Qt emits customContextMenuRequested only under this policy. The point arrives in the widget's
  // coordinates, while popup() wants screen coordinates.
  picture_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(picture_->mapToGlobal(at)); });
}

void PictureCommands::selectScanner() {
  if (!ScannerInstalled) {
    ui::informationOk(noScannerMessage(), screen_);
    return;
  }
  try {
    scan::ScannerManager::instance().SelectScannerSource(
        [this](const QList<scan::ScannerSource>& sources, int current) {
          QStringList titles;
          for (const auto& s : sources) titles << s.title();
          // Cancelling the list is passed on as index -1.
          return ui::chooseFromList(QStringLiteral("Tarayıcı Seç"), {}, titles, current, screen_).value_or(-1);
        });
    // A cancelled choice leaves no source chosen on the first selection.
    ScannerSelected = !scan::ScannerManager::instance().source().isNull();
  } catch (const scan::ETwainError&) {
    // A failed selection clears the flag, so the next acquire prompts for a scanner again.
    ScannerSelected = false;
  }
}

void PictureCommands::acquireFromScanner() {
  if (!ScannerInstalled) {
    ui::informationOk(noScannerMessage(), screen_);
    return;
  }
  if (!ScannerSelected) {
    ui::warning(selectFirstMessage(), screen_);
    selectScanner();
  }
  try {
    // Declared inside the try block so that this handle is released before the catch below opens
    // its error box.
    auto progress = ui::services().progress(screen_, QStringLiteral("Taranıyor..."));
    const QImage image =
        scan::ScannerManager::instance().AcquireScannerImage([&](int percent) { return progress->step(percent); });
    if (!image.isNull()) picture_->setPicture(image);
  } catch (const scan::ETwainError& e) {
    ui::error(e.text(), screen_);
  }
}

void PictureCommands::copyToClipboard() {
  // With no picture, the clipboard keeps what it already holds.
  if (picture_->picture().isNull()) return;
  ui::services().setClipboardImage(picture_->picture());
}

void PictureCommands::pasteFromClipboard() {
  const QImage image = ui::services().clipboardImage();
  if (image.isNull()) {
    ui::warning(noClipboardPictureMessage(), screen_);
    return;
  }
  picture_->setPicture(image);
}

void PictureCommands::loadFromFile() { loadFromFileWith(files_); }

void PictureCommands::loadFromFileWith(const FileChoice& files) {
  const QString path = ui::services().openFileName(screen_, files.caption, {}, files.filter);
  if (path.isEmpty()) return;
  QImageReader reader(path);
  // The format is taken from the file's content, not its extension, so a PNG named .jpg still
  // loads.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  // A null image covers missing, damaged and unsupported files alike, including those let in by
  // the all-files filter.
  if (image.isNull()) {
    ui::error(QStringLiteral("\"%1\" bir resim olarak okunamadı.").arg(path), screen_);
    return;
  }
  picture_->setPicture(image);
}

void PictureCommands::clearPicture() { picture_->clearPicture(); }
