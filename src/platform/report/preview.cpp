/*
 * Shows a rendered document one page at a time and hands that same document on to export or
 * printing. Page and zoom changes from buttons, keys or boxes end in setPage() or setZoom(), which
 * clamp the request, store it and redraw through showPage(); syncControls() then writes the stored
 * state back into the boxes with their signals blocked. What the user must be asked goes through
 * PreviewPrompts, so the export and print steps run the same with the standard dialogs or with
 * others. A ReportError from either step becomes a message and a false result.
 */
#include "platform/report/preview.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/export.h"
#include "platform/report/paint.h"
#include "platform/report/render.h"

namespace report {

namespace {

constexpr double kScreenDpi = 96;
// What a window manager adds around a window: borders and the title bar.
const QSize kFrameAllowance(16, 48);

class DialogPrompts final : public PreviewPrompts {
 public:
  QString saveFileName(QWidget* parent, const QString& suggested, const QStringList& filters) override {
    // Starts as the first filter, so there is one to read an extension from even if the dialog
    // leaves `selected` untouched.
    QString selected = filters.value(0);
    QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Dışa Aktar"), suggested,
                                                filters.join(QStringLiteral(";;")), &selected);
    // A name typed without an extension takes the chosen filter's.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) {
      // Takes the first pattern of the filter: with `PDF (*.pdf)` chosen, `rapor` becomes
      // `rapor.pdf`. A name with a dot, such as `rapor.v2`, already has a suffix and stays as
      // typed.
      QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(selected);
      if (m.hasMatch()) file += QLatin1Char('.') + m.captured(1);
    }
    return file;
  }
  bool setupPrinter(QWidget* parent, QPrinter& printer) override {
    // The dialog works on the caller's printer, so the choices made in it are there when exec()
    // returns.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }
  bool defaultPrinter(QPrinter& printer) override {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    printer.setPrinterName(info.printerName());
    return true;
  }
  void showError(QWidget* parent, const QString& message) override {
    QMessageBox::critical(parent, QStringLiteral("Hata"), message);
  }
};

}  // namespace

PreviewPrompts& dialogPrompts() {
  // Built on the first call and kept until the program ends, so it outlives the dialogs that fall
  // back on it.
  static DialogPrompts prompts;
  return prompts;
}

// The dialog keeps its own document, so the caller's may go away while a non-modal preview is
// still open. The title is read from document_ because the parameter has been moved from by then.
PreviewDialog::PreviewDialog(Document document, QWidget* parent, PreviewPrompts* prompts)
    : QDialog(parent), document_(std::move(document)), prompts_(prompts ? prompts : &dialogPrompts()) {
  setWindowTitle(document_.name.isEmpty() ? QStringLiteral("Önizleme")
                                          : QStringLiteral("Önizleme - %1").arg(document_.name));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  fitToScreen();

  auto* bar = new QToolBar(this);
  auto addAction = [&](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = bar->addAction(text);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  addAction(QStringLiteral("firstPage"), QStringLiteral("İlk Sayfa"), QKeySequence(Qt::Key_Home), &PreviewDialog::firstPage);
  addAction(QStringLiteral("previousPage"), QStringLiteral("Önceki Sayfa"), QKeySequence(Qt::Key_PageUp),
            &PreviewDialog::previousPage);
  pageBox_ = new QSpinBox(bar);
  pageBox_->setObjectName(QStringLiteral("pageBox"));
  // The range is set before valueChanged is connected: moving the minimum to 1 changes the box's
  // value, and setPage() would then run while zoomBox_ is still null. With no pages the range is 1
  // to 1.
  pageBox_->setRange(1, std::max(1, pageCount()));
  bar->addWidget(pageBox_);
  pageTotal_ = new QLabel(QStringLiteral(" / %1 ").arg(pageCount()), bar);
  bar->addWidget(pageTotal_);
  // The box counts from 1, page_ from 0.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
  addAction(QStringLiteral("nextPage"), QStringLiteral("Sonraki Sayfa"), QKeySequence(Qt::Key_PageDown),
            &PreviewDialog::nextPage);
  addAction(QStringLiteral("lastPage"), QStringLiteral("Son Sayfa"), QKeySequence(Qt::Key_End), &PreviewDialog::lastPage);
  bar->addSeparator();
  addAction(QStringLiteral("zoomOut"), QStringLiteral("Küçült"), QKeySequence::ZoomOut, &PreviewDialog::zoomOut);
  zoomBox_ = new QComboBox(bar);
  zoomBox_->setObjectName(QStringLiteral("zoomBox"));
  // The item data holds the factor that setZoom() takes and syncControls() looks up; the text is
  // for reading only. `%%1` puts a percent sign before the number, so 50 shows as `%50`.
  for (int percent : {50, 75, 100, 125, 150, 200, 300}) zoomBox_->addItem(QStringLiteral("%%1").arg(percent), percent / 100.0);
  // Zero stands for fit to width, which has no fixed factor; the handler below tells it apart by z
  // > 0.
  zoomBox_->addItem(QStringLiteral("Sayfa Genişliği"), 0.0);
  bar->addWidget(zoomBox_);
  // activated comes from the user's choice and not from setCurrentIndex(), so writing the zoom
  // back does not set it again.
  connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
    double z = zoomBox_->itemData(index).toDouble();
    if (z > 0)
      setZoom(z);
    else
      fitWidth();
  });
  addAction(QStringLiteral("zoomIn"), QStringLiteral("Büyüt"), QKeySequence::ZoomIn, &PreviewDialog::zoomIn);
  bar->addSeparator();
  addAction(QStringLiteral("print"), QStringLiteral("Yazdır"), QKeySequence::Print, &PreviewDialog::print);
  addAction(QStringLiteral("export"), QStringLiteral("Dışa Aktar"), QKeySequence(), &PreviewDialog::exportToFile);
  addAction(QStringLiteral("close"), QStringLiteral("Kapat"), QKeySequence(Qt::Key_Escape), &QDialog::reject);

  // Has no parent here; setWidget() below gives it to the scroll area.
  canvas_ = new QLabel;
  canvas_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  // Lets the label grow to the viewport, so a small page sits in the middle, while a larger one
  // still scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(scroll_, 1);

  // Must come last: it draws into canvas_ and updates pageBox_ and zoomBox_, which have to exist
  // by now.
  showPage();
}

void PreviewDialog::fitToScreen() {
  // A page's width at 100 % with room for the tool bar and a scroll bar,
  // as tall as the screen allows: the whole window, its frame and title bar
  // included, stays inside the screen's free area (the dialog's own
  // placement then keeps it there).
  QSize size(900, 1000);
  if (const QScreen* s = screen()) {
    const QSize free = s->availableGeometry().size() - kFrameAllowance;
    // With 1366 x 728 free the limit is 1350 x 680 and the window becomes 900 x 680. The minimum
    // is applied after the limit, so it wins on a very small screen.
    size = size.boundedTo(free).expandedTo(QSize(320, 240));
  }
  resize(size);
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show corrects the position; later ones leave the window where the user put it.
  if (placed_) return;
  placed_ = true;
  // The dialog's placement over its parent guesses the frame and may leave
  // the bottom or the right edge off the screen; put the whole frame inside.
  const QScreen* s = screen();
  if (!s || isMaximized() || isFullScreen()) return;
  const QRect free = s->availableGeometry();
  QRect frame = frameGeometry();
  if (free.contains(frame)) return;
  // resize() takes the size without the frame, so the real frame, measurable once the window is
  // shown, is subtracted from the free area first.
  const QSize frameExtra = frame.size() - size();
  if (frame.width() > free.width() || frame.height() > free.height()) {
    resize(size().boundedTo(free.size() - frameExtra));
    frame.setSize(size() + frameExtra);
  }
  // Right and bottom are pulled in first, left and top last, so if the frame is still too large
  // its top-left corner, with the title bar, is what stays visible.
  frame.moveRight(std::min(frame.right(), free.right()));
  frame.moveBottom(std::min(frame.bottom(), free.bottom()));
  frame.moveLeft(std::max(frame.left(), free.left()));
  frame.moveTop(std::max(frame.top(), free.top()));
  move(frame.topLeft());
}

void PreviewDialog::setPage(int page) {
  // Without pages both limits are 0, which also covers the -1 that lastPage() then asks for.
  page = std::clamp(page, 0, std::max(0, pageCount() - 1));
  // Nothing to redraw, but the box may show a number that was not accepted, so it is set back.
  if (page == page_) return syncControls();
  page_ = page;
  showPage();
  scroll_->verticalScrollBar()->setValue(0);
  emit pageChanged(page_);
}

void PreviewDialog::setZoom(double zoom) {
  zoom = std::clamp(zoom, 0.25, 4.0);
  // At 400 % zoomIn() asks for 5.0, which is clamped to 4.0 and stops here without a redraw.
  if (qFuzzyCompare(zoom, zoom_)) return syncControls();
  zoom_ = zoom;
  showPage();
}

void PreviewDialog::fitWidth() {
  if (document_.pages.empty()) return;
  // Page sizes are in millimetres: 210 mm is about 794 pixels at 100 %. With a viewport of 900
  // pixels, 876 are available and the zoom becomes about 1.10.
  double pageWidthPx = document_.pages[page_].size.width() / 25.4 * kScreenDpi;
  int available = scroll_->viewport()->width() - 24;
  if (pageWidthPx > 0 && available > 0) setZoom(available / pageWidthPx);
}

void PreviewDialog::showPage() {
  if (document_.pages.empty()) {
    shown_ = QImage();
    canvas_->setText(QStringLiteral("Basılacak sayfa yok"));
  } else {
    // Sharp on high-density screens: drawn at the screen's own density.
    const double ratio = devicePixelRatioF();
    // At zoom 1.5 on a screen of density 2 the page is drawn at 288 dpi; the ratio set below makes
    // it take the room of 144 dpi.
    shown_ = pageImage(document_.pages[page_], kScreenDpi * zoom_ * ratio);
    shown_.setDevicePixelRatio(ratio);
    canvas_->setPixmap(QPixmap::fromImage(shown_));
  }
  syncControls();
}

void PreviewDialog::syncControls() {
  // Without the blockers, setting the page box would call setPage() again from inside a page
  // change.
  QSignalBlocker blockPage(pageBox_), blockZoom(zoomBox_);
  pageBox_->setValue(page_ + 1);
  // Finds the listed steps only. From 100 % one zoomIn() gives 1.25, which is in the list; the
  // next gives 1.5625, which is not and is shown as `%156`.
  int index = zoomBox_->findData(zoom_);
  if (index < 0) {
    zoomBox_->setEditable(true);
    zoomBox_->setEditText(QStringLiteral("%%1").arg(qRound(zoom_ * 100)));
  } else {
    zoomBox_->setCurrentIndex(index);
  }
}

bool PreviewDialog::exportToFile() {
  if (document_.pages.empty()) return false;
  QString suggested = (document_.name.isEmpty() ? QStringLiteral("Rapor") : document_.name) + QStringLiteral(".pdf");
  QString file = prompts_->saveFileName(this, suggested, exportFilters());
  // Giving up is not an error: false without a message.
  if (file.isEmpty()) return false;
  // The format follows from the name's extension, not from the filter, so a typed extension wins.
  std::optional<ExportFormat> format = formatForFile(file);
  if (!format) {
    prompts_->showError(this, QStringLiteral("\"%1\" bilinen bir dosya türü değil").arg(QFileInfo(file).fileName()));
    return false;
  }
  try {
    exportDocument(document_, *format, file);
  } catch (const ReportError& e) {
    prompts_->showError(this, e.message());
    return false;
  }
  return true;
}

bool PreviewDialog::print() {
  if (document_.pages.empty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  // Without the printer dialog a missing default printer is reported; with it, giving up ends
  // quietly.
  if (!askPrinter_) {
    if (!prompts_->defaultPrinter(printer)) {
      prompts_->showError(this, QStringLiteral("Varsayılan yazıcı bulunamadı"));
      return false;
    }
  } else if (!prompts_->setupPrinter(this, printer)) {
    return false;
  }
  try {
    printDocument(document_, printer);
  } catch (const ReportError& e) {
    prompts_->showError(this, e.message());
    return false;
  }
  return true;
}

PreviewDialog* showPreview(const Document& document, QWidget* parent, const PreviewOptions& options) {
  if (document.pages.empty()) return nullptr;
  if (options.modal) {
    // exec() returns when the preview closes and the dialog ends with this block, so there is no
    // pointer to give back.
    PreviewDialog dialog(document, parent, options.prompts);
    dialog.setAskPrinter(options.askPrinter);
    dialog.exec();
    return nullptr;
  }
  auto* dialog = new PreviewDialog(document, parent, options.prompts);
  dialog->setAskPrinter(options.askPrinter);
  // The close action deletes the dialog too, as reject() honours this attribute. The caller's
  // pointer is stale from then on.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->show();
  return dialog;
}

}  // namespace report
