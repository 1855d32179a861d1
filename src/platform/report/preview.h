#pragma once
// The report preview: pages, zoom, print and export of a rendered document.

#include <QDialog>
#include <QImage>
#include <QStringList>

#include "platform/report/page.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QComboBox;

namespace report {

// What the preview asks the user. The default one uses the standard file,
// print and message dialogs; a test gives its own.
class PreviewPrompts {
 public:
  virtual ~PreviewPrompts() = default;
  // The file to export to, its extension telling the format; empty when the
  // user gives up. `filters` are those of exportFilters().
  virtual QString saveFileName(QWidget* parent, const QString& suggested, const QStringList& filters) = 0;
  // Lets the user choose and set up the printer; false when the user gives up.
  virtual bool setupPrinter(QWidget* parent, QPrinter& printer) = 0;
  // Points the printer at the system's default printer without asking; false
  // when there is none.
  virtual bool defaultPrinter(QPrinter& printer) = 0;
  virtual void showError(QWidget* parent, const QString& message) = 0;
};

PreviewPrompts& dialogPrompts();

class PreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // `prompts` must outlive the dialog; the standard dialogs when null.
  explicit PreviewDialog(Document document, QWidget* parent = nullptr, PreviewPrompts* prompts = nullptr);

  // False: the print command prints on the default printer without the printer dialog.
  void setAskPrinter(bool ask) { askPrinter_ = ask; }

  const Document& document() const { return document_; }
  int pageCount() const { return document_.pageCount(); }
  int currentPage() const { return page_; }  // from 0
  double zoom() const { return zoom_; }      // 1 = 100 %
  // The picture of the current page as shown.
  QImage shownImage() const { return shown_; }

 public slots:
  void setPage(int page);  // clamped to the document
  void firstPage() { setPage(0); }
  void previousPage() { setPage(page_ - 1); }
  void nextPage() { setPage(page_ + 1); }
  void lastPage() { setPage(pageCount() - 1); }
  void setZoom(double zoom);  // clamped to 25 % .. 400 %
  void zoomIn() { setZoom(zoom_ * 1.25); }
  void zoomOut() { setZoom(zoom_ / 1.25); }
  void fitWidth();
  // Asks for a file and writes the document there; true when written.
  bool exportToFile();
  // Asks for the printer (or takes the default one, see setAskPrinter) and
  // prints; true when printed.
  bool print();

 signals:
  void pageChanged(int page);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fitToScreen();  // the starting size, within the screen's free area
  void showPage();
  void syncControls();

  Document document_;
  PreviewPrompts* prompts_;
  int page_ = 0;
  double zoom_ = 1.0;
  bool askPrinter_ = true;
  bool placed_ = false;  // kept inside the screen when first shown
  QImage shown_;
  QScrollArea* scroll_ = nullptr;
  QLabel* canvas_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageTotal_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
};

struct PreviewOptions {
  // Modal waits until the preview closes; non-modal returns at once with the
  // preview, which deletes itself when closed.
  bool modal = true;
  bool askPrinter = true;  // false: print straight to the default printer
  PreviewPrompts* prompts = nullptr;  // the standard dialogs when null
};

// Shows the document in a preview; gives the preview when it is non-modal.
// A document without pages shows nothing and gives null.
PreviewDialog* showPreview(const Document& document, QWidget* parent = nullptr, const PreviewOptions& options = {});

}  // namespace report
