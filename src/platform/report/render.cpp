/*
 * Lays out a report by moving a cursor, y_, down the page and copying evaluated band items to
 * their place on the paper. run() first checks and measures the data, then prints the title, the
 * sections in order and the summary, and adds page headers and footers in a last pass. Most bands
 * go through flow(), which breaks pages as needed; forms and labels place theirs on a fixed grid.
 * doc_.pages and pageSpans_ grow together in newPage(), so the same index gives a page and the
 * rows printed on it.
 */
#include "platform/report/render.h"

#include <QHash>
#include <algorithm>

namespace report {

namespace {

// Heights add up as doubles, so a band that fits exactly could miss by a rounding error, as 0.1 +
// 0.2 exceeds 0.3.
constexpr double kEpsilon = 0.01;  // mm

// Good for one run: the pages and spans it collects are not reset. It refers to the definition and
// the data, which must outlive it.
class Renderer {
 public:
  Renderer(const ReportDefinition& def, const ReportData& data) : def_(def), data_(data) {
    pageSize_ = def.pageSizeMm();
    left_ = def.margins.left();
  }

  Document run();

 private:
  // Rows begin up to, but not including, end.
  struct Group {
    int begin, end;
  };

  const RowSet* rowsOf(const Section& s) const;
  void newPage();
  // Starts a page when `height` does not fit under the cursor; a page that has
  // no body yet takes the band whatever its height.
  void ensureRoom(double height, const Section* section);
  void printCaptions(const Section& s);
  // Places a band at the cursor and moves the cursor under it; false when the
  // band's condition kept it from printing.
  bool flow(const Band& band, const EvalContext& context, const Section* section);
  bool printable(const Band& band, const EvalContext& context) const;
  void place(Page& page, const Band& band, const EvalContext& context, double x, double y);
  void notePrinted(const RowSet* rows, int row);
  EvalContext baseContext() const;

  void runBands(const Section& s, const RowSet* rows);
  void runForm(const Section& s, const RowSet* rows);
  void runLabels(const Section& s, const RowSet* rows);
  std::vector<Group> groupsOf(const Section& s, const RowSet* rows) const;
  Font fontOf(const TextItem& item) const;
  QImage imageOf(const QVariant& v);

  const ReportDefinition& def_;
  const ReportData& data_;
  Document doc_;
  QSizeF pageSize_;
  double left_ = 0;
  double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
  // Set by bands, forms and labels, but not by captions. While it is false no page break is made,
  // which avoids blank pages.
  bool pageHasBody_ = false;
  std::vector<RowSpans> pageSpans_;
  RowSpans reportSpans_;
  RowSpans sectionSpans_;
  QHash<QByteArray, QImage> images_;
};

// Null means the section names no source and prints without rows; a named source that is not bound
// throws.
const RowSet* Renderer::rowsOf(const Section& s) const {
  if (s.source.isEmpty()) return nullptr;
  const RowSet* rows = data_.rows(s.source);
  if (!rows) throw ReportError(QStringLiteral("Rapor için \"%1\" verisi bağlanmamış").arg(s.source));
  return rows;
}

EvalContext Renderer::baseContext() const {
  EvalContext c;
  c.data = &data_;
  c.report = &reportSpans_;
  c.section = &sectionSpans_;
  // Points into a vector that newPage() can move, so it has to be set again after a page is added.
  c.pageRows = pageSpans_.empty() ? nullptr : &pageSpans_.back();
  return c;
}

void Renderer::newPage() {
  Page page;
  page.size = pageSize_;
  doc_.pages.push_back(std::move(page));
  pageSpans_.emplace_back();
  // On paper 297 mm high with margins of 10, a header of 15 and a footer of 8, the body runs from
  // 25 to 279. The header and footer take this room even when their condition keeps them from
  // printing.
  y_ = bodyTop_ = def_.margins.top() + def_.pageHeader.height;
  bodyBottom_ = pageSize_.height() - def_.margins.bottom() - def_.pageFooter.height;
  pageHasBody_ = false;
}

void Renderer::ensureRoom(double height, const Section* section) {
  if (doc_.pages.empty()) newPage();
  // On a page without body a band taller than the page is placed anyway; breaking first would only
  // leave a blank page before it.
  if (y_ + height <= bodyBottom_ + kEpsilon || !pageHasBody_) return;
  newPage();
  if (section) printCaptions(*section);
}

// Does not check for room; callers print captions at the top of a page or after reserving their
// height.
void Renderer::printCaptions(const Section& s) {
  if (s.captions.isEmpty()) return;
  EvalContext c = baseContext();
  c.bandScope = Scope::Section;
  if (!printable(s.captions, c)) return;
  place(doc_.pages.back(), s.captions, c, left_, y_);
  y_ += s.captions.height;
}

bool Renderer::printable(const Band& band, const EvalContext& context) const {
  if (band.isEmpty()) return false;
  if (band.printIf.isNull()) return true;
  return valueIsTrue(band.printIf.eval(context));
}

bool Renderer::flow(const Band& band, const EvalContext& context, const Section* section) {
  if (!printable(band, context)) return false;
  // The condition is tested first, so a band that does not print cannot start a page.
  ensureRoom(band.height, section);
  EvalContext c = context;
  // ensureRoom() may have added a page, so page totals must now read the new page's rows.
  c.pageRows = &pageSpans_.back();
  place(doc_.pages.back(), band, c, left_, y_);
  y_ += band.height;
  pageHasBody_ = true;
  return true;
}

Font Renderer::fontOf(const TextItem& item) const {
  Font f = def_.font;
  if (item.family) f.family = *item.family;
  if (item.pointSize > 0) f.pointSize = item.pointSize;
  // An item can add bold, italic or underline to the report's font but cannot take them away.
  f.bold = f.bold || item.bold;
  f.italic = f.italic || item.italic;
  f.underline = f.underline || item.underline;
  return f;
}

QImage Renderer::imageOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
  if (v.typeId() != QMetaType::QByteArray) return {};
  QByteArray bytes = v.toByteArray();
  if (bytes.isEmpty()) return {};
  auto it = images_.constFind(bytes);
  if (it != images_.constEnd()) return *it;
  QImage image = QImage::fromData(bytes);
  // Bytes that cannot be decoded are stored too, as a null image, so they are tried once per run.
  images_.insert(bytes, image);
  return image;
}

// Item positions count from the band's corner, and (x, y) moves them onto the paper. The cursor
// stays put; the caller moves it.
void Renderer::place(Page& page, const Band& band, const EvalContext& context, double x, double y) {
  for (const TextItem& item : band.texts) {
    QVariant v = item.value.eval(context);
    QString text = valueText(v, item.mask);
    if (text.isEmpty()) continue;
    PageText t;
    t.rect = item.rect.translated(x, y);
    t.text = std::move(text);
    t.font = fontOf(item);
    t.align = item.align;
    t.wordWrap = item.wordWrap;
    // Numeric values travel beside their text; text that merely looks like a number does not.
    if (valueIsNumber(v)) t.number = v.toDouble();
    page.texts.push_back(std::move(t));
  }
  for (const LineItem& line : band.lines)
    page.lines.push_back(PageLine{line.from + QPointF(x, y), line.to + QPointF(x, y), line.width});
  for (const ImageItem& item : band.images) {
    QImage image = imageOf(item.source.eval(context));
    if (!image.isNull()) page.images.push_back(PageImage{item.rect.translated(x, y), image});
  }
}

// Joins neighbouring rows: printing 0, 1 and 3 gives the spans 0-2 and 3-4, ends excluded. A row
// counts for the page it landed on, so this must follow flow() or place().
void Renderer::notePrinted(const RowSet* rows, int row) {
  if (!rows || row < 0) return;
  RowSpans& spans = pageSpans_.back();
  if (!spans.empty() && spans.back().rows == rows && spans.back().end == row)
    ++spans.back().end;
  else
    spans.push_back(RowSpan{rows, row, row + 1});
}

// Groups are runs of neighbouring rows with the same key text: keys A, A, B, A give three groups,
// so rows must come sorted by key. Without a key the whole set is one group.
std::vector<Renderer::Group> Renderer::groupsOf(const Section& s, const RowSet* rows) const {
  std::vector<Group> groups;
  int n = rows ? rows->rowCount() : 0;
  if (s.groupBy.isNull()) {
    if (n > 0) groups.push_back(Group{0, n});
    return groups;
  }
  EvalContext c = baseContext();
  c.rows = rows;
  QString last;
  for (int r = 0; r < n; ++r) {
    c.row = r;
    QString key = valueText(s.groupBy.eval(c));
    // The empty() test starts a group at the first row even when its key is an empty text, which
    // equals the initial `last`.
    if (groups.empty() || key != last) groups.push_back(Group{r, r});
    groups.back().end = r + 1;
    last = key;
  }
  return groups;
}

void Renderer::runBands(const Section& s, const RowSet* rows) {
  int n = rows ? rows->rowCount() : 0;
  EvalContext c = baseContext();
  c.rows = rows;
  c.bandScope = Scope::Section;
  if (s.newPage && pageHasBody_) newPage();
  c.row = n > 0 ? 0 : -1;
  // The header and the captions stay with the first line.
  ensureRoom(s.header.height + s.captions.height + s.detail.height, nullptr);
  flow(s.header, c, nullptr);
  printCaptions(s);

  int line = 0;
  if (!rows) {  // a section without rows prints its detail once
    flow(s.detail, c, &s);
  }
  const bool grouped = !s.groupBy.isNull();
  for (const Group& g : groupsOf(s, rows)) {
    // Covers the whole group, including rows whose detail does not print. Group, section and
    // report totals thus count suppressed rows, while page totals count printed ones.
    RowSpans groupSpan{RowSpan{rows, g.begin, g.end}};
    EvalContext gc = c;
    // Left null without grouping, so a group total falls back to the section.
    gc.group = grouped ? &groupSpan : nullptr;
    gc.bandScope = Scope::Group;
    if (grouped) {
      if (s.newPagePerGroup && pageHasBody_) {
        newPage();
        printCaptions(s);
      }
      gc.row = g.begin;
      flow(s.groupHeader, gc, &s);
    }
    int groupLine = 0;
    for (int r = g.begin; r < g.end; ++r) {
      gc.row = r;
      gc.lineNo = line + 1;
      gc.groupLineNo = groupLine + 1;
      // Numbers move on only when the line prints: with the second of three rows suppressed, the
      // others are 1 and 2.
      if (flow(s.detail, gc, &s)) {
        ++line;
        ++groupLine;
        notePrinted(rows, r);
      }
    }
    if (grouped) {
      // The footer reads its fields from the group's last row, the header from its first.
      gc.row = g.end - 1;
      flow(s.groupFooter, gc, &s);
    }
  }
  c.row = n - 1;
  c.lineNo = line;
  flow(s.footer, c, &s);
}

// Gives each printing record its own page, with the copies stacked one pitch apart: three at 99 mm
// start 0, 99 and 198 mm below the cursor. They are not checked against the page bottom, so the
// layout must make them fit.
void Renderer::runForm(const Section& s, const RowSet* rows) {
  int n = rows ? rows->rowCount() : 0;
  double pitch = s.copyPitch > 0 ? s.copyPitch : s.detail.height;
  EvalContext c = baseContext();
  c.rows = rows;
  c.bandScope = Scope::Section;
  // Without rows the form prints once, empty.
  int records = n > 0 ? n : 1;
  for (int r = 0; r < records; ++r) {
    c.row = n > 0 ? r : -1;
    // Here, and for labels, the number is the record's place in the set, so a skipped record
    // leaves a gap.
    c.lineNo = r + 1;
    if (!printable(s.detail, c)) continue;
    if (doc_.pages.empty() || pageHasBody_) newPage();
    c.pageRows = &pageSpans_.back();
    for (int k = 0; k < std::max(1, s.copies); ++k) place(doc_.pages.back(), s.detail, c, left_, y_ + k * pitch);
    y_ += std::max(1, s.copies) * pitch;
    pageHasBody_ = true;
    notePrinted(rows, c.row);
  }
}

void Renderer::runLabels(const Section& s, const RowSet* rows) {
  int n = rows ? rows->rowCount() : 0;
  int columns = std::max(1, s.columns), rowsPerSheet = std::max(1, s.rows);
  int perSheet = columns * rowsPerSheet;
  if (doc_.pages.empty() || pageHasBody_) newPage();
  double top = y_;
  QSizeF pitch = s.labelPitch;
  // A pitch with either side missing is replaced as a whole by an equal share of the body.
  if (pitch.isEmpty())
    pitch = QSizeF(def_.bodyWidth() / columns, (bodyBottom_ - top) / rowsPerSheet);
  EvalContext c = baseContext();
  c.rows = rows;
  c.bandScope = Scope::Section;
  int cell = 0;
  for (int r = 0; r < n; ++r) {
    c.row = r;
    c.lineNo = r + 1;
    if (!printable(s.detail, c)) continue;
    // The sheet changes when a further label needs it, so a last sheet that is exactly full is not
    // followed by a blank one.
    if (cell == perSheet) {
      newPage();
      top = y_;
      cell = 0;
    }
    c.pageRows = &pageSpans_.back();
    // Cells fill row by row: with 3 columns, cell 7 is in column 1 of row 2, both from 0.
    place(doc_.pages.back(), s.detail, c, left_ + (cell % columns) * pitch.width(), top + (cell / columns) * pitch.height());
    ++cell;
    pageHasBody_ = true;
    notePrinted(rows, r);
  }
  // Rounds up to whole rows: 7 labels in 3 columns use (7 + 2) / 3 = 3 rows.
  y_ = top + ((cell + columns - 1) / columns) * pitch.height();
}

Document Renderer::run() {
  doc_.name = def_.name;
  bool anyRows = false, anySource = false;
  for (const Section& s : def_.sections) {
    // Unbound sources throw here, before a page is made. The report spans are also complete before
    // the title, so the title can show totals.
    const RowSet* rows = rowsOf(s);
    if (!rows) continue;
    anySource = true;
    anyRows = anyRows || !rows->isEmpty();
    if (!rows->isEmpty()) reportSpans_.push_back(RowSpan{rows, 0, rows->rowCount()});
  }
  // Gives a document without pages. A report in which no section names a source is still printed.
  if (anySource && !anyRows && !def_.printWhenEmpty) return doc_;

  newPage();
  EvalContext c = baseContext();
  flow(def_.title, c, nullptr);
  // So a form, labels or a section asking for a new page can start under the title.
  pageHasBody_ = false;  // the title alone does not fill a page

  const RowSet* lastRows = nullptr;
  for (const Section& s : def_.sections) {
    const RowSet* rows = rowsOf(s);
    if (rows && rows->isEmpty() && !s.printWhenEmpty) continue;
    // Refilled in place, so contexts that point to it stay valid.
    sectionSpans_.clear();
    if (rows && !rows->isEmpty()) sectionSpans_.push_back(RowSpan{rows, 0, rows->rowCount()});
    switch (s.kind) {
      case SectionKind::Bands: runBands(s, rows); break;
      case SectionKind::Form: runForm(s, rows); break;
      case SectionKind::Labels: runLabels(s, rows); break;
    }
    if (rows) lastRows = rows;
  }

  c = baseContext();
  c.rows = lastRows;
  c.row = lastRows ? lastRows->rowCount() - 1 : -1;
  c.bandScope = Scope::Report;
  flow(def_.summary, c, nullptr);

  // Page headers and footers last, when the page count is known.
  const int pages = doc_.pageCount();
  for (int p = 0; p < pages; ++p) {
    EvalContext pc;
    pc.data = &data_;
    pc.report = &reportSpans_;
    // In headers and footers a section total means the rows of this page.
    pc.section = &pageSpans_[p];
    pc.pageRows = &pageSpans_[p];
    pc.bandScope = Scope::Page;
    pc.page = p + 1;
    pc.pageCount = pages;
    Page& page = doc_.pages[p];
    if (printable(def_.pageHeader, pc)) place(page, def_.pageHeader, pc, left_, def_.margins.top());
    if (printable(def_.pageFooter, pc))
      place(page, def_.pageFooter, pc, left_, pageSize_.height() - def_.margins.bottom() - def_.pageFooter.height);
  }
  return doc_;
}

}  // namespace

Document render(const ReportDefinition& definition, const ReportData& data) {
  return Renderer(definition, data).run();
}

}  // namespace report
