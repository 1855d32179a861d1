#pragma once
// Exports of what a report prints: the page model, never the row sets behind
// it (so nothing a layout leaves out, a secret least of all, reaches a file).

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/page.h"

namespace report {

enum class ExportFormat { Pdf, Xlsx, Html, Csv, Text, Rtf, Jpeg, Bmp, Png, Tiff };

struct ImageOptions {
  double dpi = 150;
  bool monochrome = false;  // grey levels only (the mailed pages)
  int quality = 90;         // JPEG
};

// Writes the document to `path` and returns the files written. The image
// formats write one file per page, the page number put before the extension
// with an underscore ("ODEME.jpg" gives "ODEME_1.jpg", "ODEME_2.jpg", ...);
// the other formats write `path` itself. Throws ReportError when the document
// has no page or a file cannot be written.
QStringList exportDocument(const Document& document, ExportFormat format, const QString& path,
                           const ImageOptions& images = {});

// The file of page `page` (from 1) of an image export to `path`.
QString pageFileName(const QString& path, int page);

// The format a file name's extension asks for ("pdf", "xlsx", "htm"/"html",
// "csv", "txt", "rtf", "jpg"/"jpeg", "bmp", "png", "tif"/"tiff").
std::optional<ExportFormat> formatForFile(const QString& path);
QString suffixOf(ExportFormat format);
// Filters for a save dialog, one per format, PDF first ("PDF (*.pdf)").
QStringList exportFilters();

// The individual writers, for the dispatcher above.
void writeXlsx(const Document& document, const QString& path);
void writeHtml(const Document& document, const QString& path);
void writeCsv(const Document& document, const QString& path);
void writeText(const Document& document, const QString& path);
void writeRtf(const Document& document, const QString& path);
QStringList writeImages(const Document& document, const QString& path, const char* format, const ImageOptions& options);

// The column of a text in a grid of the document's distinct left edges
// (one and a half millimetres apart at least), for the exporters that write cells.
class ColumnGrid {
 public:
  explicit ColumnGrid(const Document& document);
  int columnOf(const PageText& text) const;
  int columnCount() const { return int(lefts_.size()); }
  double widthMm(int column) const;  // up to the next column; 20 for the last

 private:
  std::vector<double> lefts_;
};

}  // namespace report
