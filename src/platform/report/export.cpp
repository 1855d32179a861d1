/*
 * Ties each export format to its suffix and dialog filter through one table, and hands a paginated
 * document to the writer of the chosen format. Most writers fill the path they are given, while
 * the image formats are rendered here, one numbered file per page. The grid at the end turns left
 * edges from the whole document into columns, which cell-writing exporters look up text by text.
 */
#include "platform/report/export.h"

#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

#include "platform/report/paint.h"
#include "platform/report/render.h"

namespace report {

namespace {

struct FormatInfo {
  ExportFormat format;
  const char* suffix;
  const char* filter;
};

// Row order is the order exportFilters() returns. Suffixes must stay lower case, because
// formatForFile() lowers the file's extension before it compares.
constexpr FormatInfo kFormats[] = {
    {ExportFormat::Pdf, "pdf", "PDF (*.pdf)"},
    {ExportFormat::Xlsx, "xlsx", "Excel (*.xlsx)"},
    {ExportFormat::Html, "html", "HTML (*.html *.htm)"},
    {ExportFormat::Csv, "csv", "CSV (*.csv)"},
    {ExportFormat::Text, "txt", "Metin (*.txt)"},
    {ExportFormat::Rtf, "rtf", "RTF (*.rtf)"},
    {ExportFormat::Jpeg, "jpg", "JPEG (*.jpg *.jpeg)"},
    {ExportFormat::Bmp, "bmp", "BMP (*.bmp)"},
    {ExportFormat::Png, "png", "PNG (*.png)"},
    {ExportFormat::Tiff, "tif", "TIFF (*.tif *.tiff)"},
};

}  // namespace

QString suffixOf(ExportFormat format) {
  for (const FormatInfo& f : kFormats)
    if (f.format == format) return QString::fromLatin1(f.suffix);
  return {};
}

std::optional<ExportFormat> formatForFile(const QString& path) {
  QString suffix = QFileInfo(path).suffix().toLower();
  // The table holds one suffix per format, so the second spellings are matched first: "Rapor.HTM"
  // becomes "htm" and gives Html.
  if (suffix == QLatin1String("htm")) return ExportFormat::Html;
  if (suffix == QLatin1String("jpeg")) return ExportFormat::Jpeg;
  if (suffix == QLatin1String("tiff")) return ExportFormat::Tiff;
  for (const FormatInfo& f : kFormats)
    if (suffix == QLatin1String(f.suffix)) return f.format;
  return std::nullopt;
}

QStringList exportFilters() {
  QStringList out;
  for (const FormatInfo& f : kFormats) out << QString::fromUtf8(f.filter);
  return out;
}

QString pageFileName(const QString& path, int page) {
  QFileInfo info(path);
  QString suffix = info.suffix();
  // The extra 1 drops the dot. For "a.b.jpg" and page 2, left(7 - 3 - 1) is "a.b" and the result
  // "a.b_2.jpg"; without a suffix, "out" gives "out_2".
  QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
  return suffix.isEmpty() ? QStringLiteral("%1_%2").arg(base).arg(page)
                          : QStringLiteral("%1_%2.%3").arg(base).arg(page).arg(suffix);
}

QStringList exportDocument(const Document& document, ExportFormat format, const QString& path,
                           const ImageOptions& images) {
  // Checked before a writer runs, since writeRtf() reads the first page's size without a check of
  // its own.
  if (document.pages.empty()) throw ReportError(QStringLiteral("Raporda basılacak sayfa yok"));
  switch (format) {
    case ExportFormat::Pdf: writePdf(document, path); break;
    case ExportFormat::Xlsx: writeXlsx(document, path); break;
    case ExportFormat::Html: writeHtml(document, path); break;
    case ExportFormat::Csv: writeCsv(document, path); break;
    case ExportFormat::Text: writeText(document, path); break;
    case ExportFormat::Rtf: writeRtf(document, path); break;
    case ExportFormat::Jpeg: return writeImages(document, path, "jpeg", images);
    case ExportFormat::Bmp: return writeImages(document, path, "bmp", images);
    case ExportFormat::Png: return writeImages(document, path, "png", images);
    case ExportFormat::Tiff: return writeImages(document, path, "tiff", images);
  }
  return {path};
}

QStringList writeImages(const Document& document, const QString& path, const char* format, const ImageOptions& options) {
  QStringList files;
  for (int p = 0; p < document.pageCount(); ++p) {
    QImage image = pageImage(document.pages[p], options.dpi);
    if (options.monochrome) image = image.convertToFormat(QImage::Format_Grayscale8);
    QString file = pageFileName(path, p + 1);
    QImageWriter writer(file, format);
    if (qstrcmp(format, "jpeg") == 0) writer.setQuality(options.quality);
    // A failure ends the export at this page; files written for earlier pages stay on disk.
    if (!writer.write(image))
      throw ReportError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(file, writer.errorString()));
    files << file;
  }
  return files;
}

namespace {
// Left edges closer than this are one column (a caption and the value under
// it may sit a little apart).
constexpr double kSameColumnMm = 1.5;
}  // namespace

ColumnGrid::ColumnGrid(const Document& document) {
  std::vector<double> all;
  for (const Page& page : document.pages)
    for (const PageText& t : page.texts) all.push_back(t.rect.left());
  std::sort(all.begin(), all.end());
  // Each edge is compared with the last one kept, not with its neighbour, so a run of small steps
  // cannot merge without limit: 10, 11, 11.6 and 20 keep 10, 11.6 and 20.
  for (double x : all)
    if (lefts_.empty() || x - lefts_.back() > kSameColumnMm) lefts_.push_back(x);
}

int ColumnGrid::columnOf(const PageText& text) const {
  // The last left edge at or before the text's (within the merging distance).
  auto it = std::upper_bound(lefts_.begin(), lefts_.end(), text.rect.left() + kSameColumnMm);
  // With edges 10 and 20, a text at 11 searches for 12.5, stops at 20 and gets column 0. The max()
  // also gives 0 when the grid is empty.
  return std::max(0, int(it - lefts_.begin()) - 1);
}

double ColumnGrid::widthMm(int column) const {
  if (column + 1 < columnCount()) return lefts_[column + 1] - lefts_[column];
  return 20;
}

}  // namespace report
