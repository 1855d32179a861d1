/*
 * Builds report layouts as plain data: bands collect text, line and image items, and sections
 * collect bands. The column helper keeps a running x position and writes each column into a
 * section's caption and detail bands, then reuses the stored positions for sums and other values
 * below. It holds a reference to its section, which must outlive it.
 */
#include "platform/report/definition.h"

#include <algorithm>

namespace report {

namespace {
constexpr double kPad = 1;  // mm between a column's edge and its text
}  // namespace

TextItem& Band::text(double x, double y, double w, double h, const Expr& value) {
  TextItem item;
  item.rect = QRectF(x, y, w, h);
  item.value = value;
  texts.push_back(std::move(item));
  // The reference points into a vector, so finish styling the item before adding another text to
  // this band.
  return texts.back();
}

Band& Band::line(double x1, double y1, double x2, double y2, double width) {
  lines.push_back(LineItem{QPointF(x1, y1), QPointF(x2, y2), width});
  return *this;
}

Band& Band::box(const QRectF& r, double width) {
  hline(r.top(), r.left(), r.right(), width);
  hline(r.bottom(), r.left(), r.right(), width);
  line(r.left(), r.top(), r.left(), r.bottom(), width);
  line(r.right(), r.top(), r.right(), r.bottom(), width);
  return *this;
}

Band& Band::image(const QRectF& r, const Expr& source) {
  images.push_back(ImageItem{r, source});
  return *this;
}

Columns::Columns(Section& section, double rowHeight, double captionHeight, double x)
    : section_(section), rowHeight_(rowHeight), captionHeight_(captionHeight), x_(x), left_(x) {
  // Heights only grow, so a band already made taller, or a second set of columns on the same
  // section, is not cut down.
  section_.captions.height = std::max(section_.captions.height, captionHeight_);
  section_.detail.height = std::max(section_.detail.height, rowHeight_);
}

// Places one column and moves x_ on by its full width. At x 50 with width 30 the text starts at 51
// and is 28 wide, and the next column begins at 80. An empty caption adds no caption item, but the
// column still takes its space.
int Columns::add(const QString& caption, double width, const Expr& value, const QString& mask, Qt::Alignment align) {
  // Only the horizontal part of the given alignment is used; the text is always centred vertically
  // in its row.
  Qt::Alignment a = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
  if (!caption.isEmpty()) {
    TextItem& c = section_.captions.text(x_ + kPad, 0, width - 2 * kPad, captionHeight_, caption).withBold();
    c.align = a;
  }
  TextItem& d = section_.detail.text(x_ + kPad, 0, width - 2 * kPad, rowHeight_, value).withMask(mask);
  d.align = a;
  columns_.push_back(Column{x_, width, value, mask, a});
  x_ += width;
  // A rule under the captions, as wide as the columns so far.
  section_.captions.lines.clear();
  // Each column replaces the rule with a longer one, and the clear before it drops any other
  // caption lines too, so add your own after the last column. The 0.3 keeps the rule inside the
  // band: at y 5.7 for a height of 6.
  section_.captions.hline(captionHeight_ - 0.3, left_, x_);
  return int(columns_.size()) - 1;
}

TextItem& Columns::sumUnder(Band& band, int column, double y, Scope scope) {
  // at() throws for an index that add() did not return, before the band is touched.
  const Column& c = columns_.at(column);
  band.height = std::max(band.height, y + rowHeight_);
  TextItem& t = band.text(c.x + kPad, y, c.width - 2 * kPad, rowHeight_, sum(c.value, scope)).withMask(c.mask).withBold();
  t.align = c.align;
  return t;
}

TextItem& Columns::under(Band& band, int column, const Expr& value, double y, int span) {
  const Column& c = columns_.at(column);
  double width = 0;
  // The span is cut off at the last column. With widths 20, 30 and 40, column 1 and span 5 give 30
  // + 40 = 70, so the text is 68 wide. Alignment comes from the first column.
  for (int i = column; i < std::min<int>(column + span, int(columns_.size())); ++i) width += columns_[i].width;
  band.height = std::max(band.height, y + rowHeight_);
  TextItem& t = band.text(c.x + kPad, y, width - 2 * kPad, rowHeight_, value);
  t.align = c.align;
  return t;
}

Section& ReportDefinition::addSection(const QString& source, SectionKind kind) {
  Section s;
  s.source = source;
  s.kind = kind;
  sections.push_back(std::move(s));
  return sections.back();
}

QSizeF ReportDefinition::pageSizeMm() const {
  QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
  // The size is taken upright and its sides are swapped for landscape: A4 goes from 210 x 297 to
  // 297 x 210, which makes the body 277 wide with 10 mm margins.
  if (orientation == QPageLayout::Landscape) size.transpose();
  return size;
}

double ReportDefinition::bodyWidth() const { return pageSizeMm().width() - margins.left() - margins.right(); }

}  // namespace report
