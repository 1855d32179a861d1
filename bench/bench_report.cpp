// Renders a 10,000-row grouped list (about 200 pages) to the page model and
// writes it as PDF, and times that against a bare loop that paints the same
// strings at the same places with QPainter into a PDF of the same pages, in
// the same run. Prints the ratio; the goal is 3 or less.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "platform/report/paint.h"
#include "platform/report/render.h"

using namespace report;

namespace {

// Measures what the report layer costs beyond the drawing of its texts. main builds one definition
// and one set of rows, then in each round renders them to a Document, writes that as PDF and hands
// the same Document to bareLoop, so both sides work from identical texts and places. The smallest
// time of each side is kept, and the time of the page model alone is shown beside them.
constexpr int kRows = 10000;
constexpr int kPerGroup = 50;
constexpr int kRounds = 3;

ReportDefinition groupedList() {
  ReportDefinition def;
  def.name = QStringLiteral("Tahakkuk");
  def.pageHeader.height = 10;
  def.pageHeader.text(0, 0, 120, 6, side("site", "UNVANI")).withBold();
  def.title.height = 10;
  def.title.text(0, 0, 190, 8, "DAİRELERE GÖRE DURUM LİSTESİ").center().size(12);
  def.pageFooter.height = 6;
  def.pageFooter.text(0, 0, 40, 5, printDate());
  def.pageFooter.text(150, 0, 40, 5, cat({"Sayfa : ", pageNo()})).right();
  // The name "rows" ties this section to the row set that data() stores under the same name, as
  // "site" does for the heading.
  Section& s = def.addSection("rows");
  Columns c(s);
  // The six widths, 14 + 56 + 40 + 26 + 26 + 28, add up to 190, the width of the title.
  c.add("Sıra No", 14, lineNo(), {}, Qt::AlignRight);
  c.add("Adı Soyadı", 56, cat({field("ADI"), " ", field("SOYADI")}));
  c.add("Ödeme Adı", 40, field("ODEMEAD"));
  // The numbers returned by add are kept to tell sumUnder which columns to total, once per flat
  // and once for the whole list.
  int borc = c.add("Borç", 26, field("BORC"), ",0.00", Qt::AlignRight);
  int odenen = c.add("Ödenen", 26, field("ODENEN"), ",0.00", Qt::AlignRight);
  int kalan = c.add("Kalan", 28, field("BORC") - field("ODENEN"), ",0.00", Qt::AlignRight);
  s.groupBy = field("CARIKODU");
  s.groupHeader.height = 6;
  s.groupHeader.text(0, 0, 120, 6, cat({"Daire No : ", field("CARIKODU"), "  ", field("ADI"), " ", field("SOYADI")}))
      .withBold();
  c.under(s.groupFooter, 1, "Toplam :");
  for (int col : {borc, odenen, kalan}) c.sumUnder(s.groupFooter, col);
  c.under(s.footer, 1, "Genel Toplam :");
  for (int col : {borc, odenen, kalan}) c.sumUnder(s.footer, col);
  return def;
}

ReportData data() {
  static const char* kinds[] = {"Aidat", "Yakıt", "Su", "Gecikme Faizi", "Asansör Bakımı"};
  RowSet rows({"CARIKODU", "ADI", "SOYADI", "ODEMEAD", "BORC", "ODENEN"});
  // Row i belongs to flat i / 50 + 1, so rows 0 to 49 are flat 1 and row 9999 is flat 200; the
  // rows of a flat lie together. Rows 0, 3, 6 and so on have a null ODENEN.
  for (int i = 0; i < kRows; ++i)
    rows.addRow({i / kPerGroup + 1, QStringLiteral("Şükrü"), QStringLiteral("Çağlayan %1").arg(i / kPerGroup + 1),
                 QString::fromUtf8(kinds[i % 5]), 100.0 + i % 37, i % 3 ? QVariant(75.5) : QVariant()});
  ReportData d;
  d.setRows("rows", std::move(rows));
  d.setSide("site", QVariantMap{{"UNVANI", "Çınar Sitesi Yönetimi"}});
  return d;
}

// The same strings at the same places, one font, no model.
void bareLoop(const Document& doc, const QString& path) {
  constexpr int dpi = 1200;
  // Millimetres to device dots: 1200 / 25.4 is about 47.24, so x = 14 lands near dot 661.
  const double k = dpi / 25.4;
  QPdfWriter writer(path);
  writer.setResolution(dpi);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // Without margins the origin is the corner of the paper. Size, margins and resolution are set
  // before the painter opens, so they hold from the first page.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  for (int p = 0; p < doc.pageCount(); ++p) {
    // Opening the painter already starts page one; a call for p = 0 would leave a blank page in
    // front.
    if (p > 0) writer.newPage();
    for (const PageText& t : doc.pages[p].texts)
      painter.drawText(QRectF(t.rect.x() * k, t.rect.y() * k, t.rect.width() * k, t.rect.height() * k), int(t.align),
                       t.text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, whose constructor picks the platform plugin. A value
  // set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const ReportDefinition def = groupedList();
  const ReportData d = data();

  double layer = 1e300, bare = 1e300, modelOnly = 1e300;
  int pages = 0;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    Document doc = render(def, d);
    // The clock runs on, so the layer's time below includes this part.
    double model = t.nsecsElapsed() / 1e6;
    writePdf(doc, dir.filePath(QStringLiteral("layer.pdf")));
    layer = std::min(layer, t.nsecsElapsed() / 1e6);
    modelOnly = std::min(modelOnly, model);
    pages = doc.pageCount();

    // The bare side starts from finished positions and pays nothing for layout.
    t.restart();
    bareLoop(doc, dir.filePath(QStringLiteral("bare.pdf")));
    bare = std::min(bare, t.nsecsElapsed() / 1e6);
  }
  std::printf("bench_report: %d rows, %d pages\n", kRows, pages);
  std::printf("  page model + PDF: %.1f ms (page model alone %.1f ms)\n", layer, modelOnly);
  std::printf("  bare QPainter loop into PDF: %.1f ms\n", bare);
  std::printf("ratio: %.2f (goal <= 3)\n", layer / bare);
  return 0;
}
