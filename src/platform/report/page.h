#pragma once
// The page model: what a rendered report is. Pages of positioned texts, lines
// and images, in millimetres from the page's top-left corner. The preview
// shows it, the printer prints it and every exporter writes it, so all of
// them put out the same thing.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace report {

struct Font {
  QString family = QStringLiteral("DejaVu Sans");
  double pointSize = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const Font&, const Font&) = default;
};

struct PageText {
  QRectF rect;  // mm
  QString text;
  Font font;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  bool wordWrap = false;
  // The amount behind the text when it printed a number, so a spreadsheet
  // receives a number; the text is what every other output shows.
  std::optional<double> number;
};

struct PageLine {
  QPointF from, to;  // mm
  double width = 0.2;  // mm
};

struct PageImage {
  QRectF rect;  // mm
  QImage image;
};

struct Page {
  QSizeF size;  // mm, as oriented
  std::vector<PageText> texts;
  std::vector<PageLine> lines;
  std::vector<PageImage> images;
};

struct Document {
  QString name;  // the report's name: default file name of exports
  std::vector<Page> pages;

  int pageCount() const { return int(pages.size()); }
  // Index of the first page that prints a text equal to `text`; -1 when none does.
  int pageOf(const QString& text) const;
  // Every text of every page, in reading order.
  QStringList allTexts() const;
};

// The texts of a page grouped into rows of reading order: texts whose tops lie
// within half a millimetre of each other make a row, left to right; rows run
// top to bottom. Tests, and the exporters that write rows (text, CSV,
// spreadsheet, RTF), read a page this way.
std::vector<std::vector<const PageText*>> textRows(const Page& page);
// The same rows as texts, the cells of a row joined by " | ".
QStringList rowTexts(const Page& page);

}  // namespace report
