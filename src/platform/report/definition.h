#pragma once
// A report layout, declared once per report in C++: the page, the bands and
// the items on them. Positions and sizes are millimetres; an item's position
// is relative to its band's top-left corner (a band spans the page between the
// left and right margins).
//
// A report prints, on every page, the page header at the top margin and the
// page footer at the bottom margin; on its first page the title under the page
// header; then its sections one after another; then the summary.
//
// A section lists one main row set in one of three ways:
//  - Bands: header once, column captions (again at the top of every page the
//    section runs onto), per group a group header and footer, one detail band
//    per row, footer once. Tabular lists, grouped lists and the sections of a
//    multi-section book are this kind.
//  - Form: every row starts a page and prints its detail band `copies` times,
//    one under the other `copyPitch` apart (receipts in two or three copies,
//    notices, one record per page).
//  - Labels: rows flow into a grid of `columns` x `rows` cells, left to right
//    then down, the detail band being one label; the next row after a full
//    sheet starts a new page.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/value.h"

namespace report {

struct TextItem {
  QRectF rect;
  Expr value;
  QString mask;  // rtl::formatFloat mask for a number, e.g. ",0.00"
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  bool wordWrap = false;
  // Font overrides; what is not set comes from the report's font.
  std::optional<QString> family;
  double pointSize = 0;  // 0: the report's
  bool bold = false, italic = false, underline = false;

  TextItem& withMask(const QString& m) { mask = m; return *this; }
  TextItem& right() { align = Qt::AlignRight | Qt::AlignVCenter; return *this; }
  TextItem& center() { align = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
  TextItem& wrap() { wordWrap = true; align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop; return *this; }
  TextItem& withBold() { bold = true; return *this; }
  TextItem& withItalic() { italic = true; return *this; }
  TextItem& withUnderline() { underline = true; return *this; }
  TextItem& size(double points) { pointSize = points; return *this; }
  TextItem& font(const QString& f) { family = f; return *this; }
};

struct LineItem {
  QPointF from, to;
  double width = 0.2;
};

// Prints the picture a value holds (image file bytes, e.g. a logo blob, or a QImage).
struct ImageItem {
  QRectF rect;
  Expr source;
};

struct Band {
  double height = 0;  // a band of height 0 with no items is absent
  std::vector<TextItem> texts;
  std::vector<LineItem> lines;
  std::vector<ImageItem> images;
  Expr printIf;  // printed only when true; always when not set

  bool isEmpty() const { return height <= 0 && texts.empty() && lines.empty() && images.empty(); }
  TextItem& text(double x, double y, double w, double h, const Expr& value);
  Band& line(double x1, double y1, double x2, double y2, double width = 0.2);
  Band& hline(double y, double x1, double x2, double width = 0.2) { return line(x1, y, x2, y, width); }
  Band& box(const QRectF& r, double width = 0.2);
  Band& image(const QRectF& r, const Expr& source);
};

enum class SectionKind { Bands, Form, Labels };

struct Section {
  QString source;  // main row set; empty: the detail prints once, without a row
  SectionKind kind = SectionKind::Bands;
  Band header;
  Band captions;
  Expr groupBy;  // one level of grouping, on the printed value; none when not set
  Band groupHeader;
  Band detail;
  Band groupFooter;
  Band footer;
  bool newPage = false;          // starts on a page of its own
  bool newPagePerGroup = false;  // every group starts a page
  bool printWhenEmpty = true;    // false: an empty row set prints nothing of the section

  // Form
  int copies = 1;
  double copyPitch = 0;  // mm between copies; 0: the detail's height

  // Labels
  int columns = 3;
  int rows = 7;
  QSizeF labelPitch;  // mm from one label to the next, across and down; empty: the page split evenly
};

// Lays out aligned columns: each add() puts a caption into the section's
// caption band and the value into its detail band at the same x, so a column
// is declared once. Sums go under a column with sumUnder().
class Columns {
 public:
  Columns(Section& section, double rowHeight = 5, double captionHeight = 6, double x = 0);
  // Returns the column's index. The caption is bold and takes the value's alignment.
  int add(const QString& caption, double width, const Expr& value, const QString& mask = {},
          Qt::Alignment align = Qt::AlignLeft);
  // The sum of column `column` (its value and mask) in `band`, `y` from the band's top.
  TextItem& sumUnder(Band& band, int column, double y = 0, Scope scope = Scope::Auto);
  // Any value in the column's place in `band` (counts, "Toplam :" captions).
  TextItem& under(Band& band, int column, const Expr& value, double y = 0, int span = 1);
  double right() const { return x_; }

 private:
  struct Column {
    double x, width;
    Expr value;
    QString mask;
    Qt::Alignment align;
  };
  Section& section_;
  double rowHeight_, captionHeight_, x_, left_;
  std::vector<Column> columns_;
};

struct ReportDefinition {
  QString name;  // default export file name
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins{10, 10, 10, 10};  // mm; a screen may move them for pre-printed paper
  Font font;
  Band title;
  Band pageHeader;
  Band pageFooter;
  std::deque<Section> sections;  // a deque: references from addSection() stay valid
  Band summary;
  bool printWhenEmpty = true;  // false: no page at all when every section's rows are empty

  Section& addSection(const QString& source, SectionKind kind = SectionKind::Bands);
  // The page size in mm as oriented, and the width between the margins.
  QSizeF pageSizeMm() const;
  double bodyWidth() const;
};

}  // namespace report
