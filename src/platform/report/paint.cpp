/*
 * Draws the millimetre page model through QPainter, so image, PDF and printer output share one
 * routine. Each target supplies its resolution, which paintPage() uses to scale positions to
 * device dots. The PDF and printer paths reject a document without pages, take the layout from the
 * first page and then paint page after page.
 */
#include "platform/report/paint.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <vector>

#include "platform/report/render.h"

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;
// Serves both as the writer's resolution and as the dpi given to paintPage(); the two must agree
// or the page is scaled wrongly.
constexpr int kPdfResolution = 1200;

QFont qfont(const Font& f) {
  QFont font(f.family);
  font.setPointSizeF(f.pointSize);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

// The picture fitted into its frame, keeping its proportions, centred.
QRectF fitted(const QRectF& frame, const QSize& image) {
  if (image.isEmpty()) return frame;
  // A square picture in a 40 by 20 frame becomes 20 by 20 and sits 10 from the left edge.
  QSizeF size = QSizeF(image).scaled(frame.size(), Qt::KeepAspectRatio);
  return QRectF(frame.center().x() - size.width() / 2, frame.center().y() - size.height() / 2, size.width(),
                size.height());
}

void checkPages(const Document& document) {
  if (document.pages.empty()) throw ReportError(QStringLiteral("Raporda basılacak sayfa yok"));
}

QPageLayout pageLayoutOf(const Page& page) {
  const bool landscape = page.size.width() > page.size.height();
  // The size is given upright and the orientation turns it: a 297 by 210 page is passed as 210 by
  // 297 plus Landscape.
  QSizeF portrait = landscape ? page.size.transposed() : page.size;
  return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dpi) {
  const double k = dpi / kMmPerInch;  // device dots per mm
  auto rect = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

  for (const PageImage& image : page.images) {
    QRectF frame = rect(image.rect);
    painter.drawImage(fitted(frame, image.image.size()), image.image);
  }

  for (const PageLine& line : page.lines) {
    // At least one dot wide, so thin rules survive low resolutions: 0.2 mm at 72 dpi would be only
    // 0.57 dots.
    QPen pen(Qt::black, std::max(1.0, line.width * k));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(line.from.x() * k, line.from.y() * k), QPointF(line.to.x() * k, line.to.y() * k));
  }

  painter.setPen(Qt::black);
  // A report uses a handful of fonts; switching only on change keeps long
  // lists cheap.
  std::vector<std::pair<Font, QFont>> fonts;
  // Points into page.texts rather than the font cache, whose elements may move when it grows.
  const Font* current = nullptr;
  for (const PageText& text : page.texts) {
    if (!current || !(*current == text.font)) {
      auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f.first == text.font; });
      if (it == fonts.end()) {
        fonts.emplace_back(text.font, qfont(text.font));
        it = fonts.end() - 1;
      }
      painter.setFont(it->second);
      current = &text.font;
    }
    int flags = int(text.align) | (text.wordWrap ? Qt::TextWordWrap : 0);
    painter.drawText(rect(text.rect), flags, text.text);
  }
  painter.restore();
}

QImage pageImage(const Page& page, double dpi) {
  const double k = dpi / kMmPerInch;
  // At 150 dpi a 210 mm width gives 1240 pixels. The lower bound of 1 keeps a zero-sized page from
  // producing a null image, which cannot be painted on.
  QImage image(qMax(1, qRound(page.size.width() * k)), qMax(1, qRound(page.size.height() * k)), QImage::Format_RGB32);
  // An inch is 0.0254 m, so 150 dpi is stored as 5906 dots per metre and the file keeps its
  // physical size.
  const int dotsPerMeter = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, page, dpi);
  return image;
}

void writePdf(const Document& document, const QString& path) {
  checkPages(document);
  QPdfWriter writer(path);
  writer.setResolution(kPdfResolution);
  writer.setTitle(document.name);
  writer.setCreator(QStringLiteral("Mendrix"));
  writer.setPageLayout(pageLayoutOf(document.pages.front()));
  QPainter painter;
  if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
  for (int i = 0; i < document.pageCount(); ++i) {
    // begin() has already opened the first page, so a new one is needed only from the second on.
    if (i > 0) writer.newPage();
    paintPage(painter, document.pages[i], kPdfResolution);
  }
  // Checked because the document is completed here, after the last page.
  if (!painter.end()) throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
}

void printDocument(const Document& document, QPrinter& printer) {
  checkPages(document);
  // Puts the origin at the paper's corner instead of the printable area's, matching the page
  // model's coordinates.
  printer.setFullPage(true);
  printer.setDocName(document.name);
  printer.setPageLayout(pageLayoutOf(document.pages.front()));
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Yazıcıya yazdırılamadı"));
  for (int i = 0; i < document.pageCount(); ++i) {
    if (i > 0 && !printer.newPage()) throw ReportError(QStringLiteral("Yazıcıya yazdırılamadı"));
    paintPage(painter, document.pages[i], printer.resolution());
  }
  painter.end();
}

void printToDefaultPrinter(const Document& document) {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw ReportError(QStringLiteral("Varsayılan yazıcı bulunamadı"));
  QPrinter printer(info, QPrinter::HighResolution);
  printDocument(document, printer);
}

}  // namespace report
