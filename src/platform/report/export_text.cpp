// The exporters that write text: HTML, CSV, plain text and RTF.

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/report/export.h"
#include "platform/report/render.h"

namespace report {

namespace {

// Writes a whole file, replacing the old one only when everything is written.
void writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // A short write counts as a failure too. Until commit() succeeds the bytes sit in a temporary
  // file, which QSaveFile discards when the exception destroys it.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
}

// QString::number() ignores the user's locale, so the decimal separator is the point CSS requires:
// 12.5 gives "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString cssAlign(Qt::Alignment a) {
  if (a & Qt::AlignRight) return QStringLiteral("right");
  if (a & Qt::AlignHCenter) return QStringLiteral("center");
  return QStringLiteral("left");
}

QString csvCell(const QString& text) {
  // Only a cell holding the separator, a quote or a line break needs quoting. Inner quotes are
  // doubled, so a;"b" is written as "a;""b""".
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString rtfEscape(const QString& text) {
  QString out;
  for (QChar ch : text) {
    ushort u = ch.unicode();
    if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
      out += QLatin1Char('\\');
      out += ch;
    } else if (ch == QLatin1Char('\n')) {
      // The trailing space ends the control word and is consumed by the reader; without it, a
      // following letter would be read as part of the word.
      out += QStringLiteral("\\line ");
    } else if (u < 128) {
      out += ch;
    } else {
      out += QStringLiteral("\\u%1?").arg(short(u));
    }
  }
  return out;
}

}  // namespace

void writeHtml(const Document& document, const QString& path) {
  QString html;
  QTextStream out(&html);
  out << "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\"><title>" << document.name.toHtmlEscaped()
      << "</title>\n<style>body{background:#888;margin:0}"
         ".page{position:relative;background:#fff;margin:8mm auto;overflow:hidden}"
         ".t{position:absolute;white-space:nowrap;overflow:visible;display:flex;align-items:center}"
         ".w{white-space:normal;align-items:flex-start}"
         ".l{position:absolute;background:#000}</style></head><body>\n";
  // Images, lines and texts are written in the same order paintPage() draws them. The elements are
  // absolutely positioned without a z-index, so later ones cover earlier ones.
  for (const Page& page : document.pages) {
    out << "<div class=\"page\" style=\"width:" << mm(page.size.width()) << ";height:" << mm(page.size.height())
        << "\">\n";
    for (const PageImage& image : page.images) {
      QByteArray png;
      {
        // The inner block closes the buffer before png is read. Embedding the bytes as base64
        // keeps the export to a single file.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.image.save(&buffer, "PNG");
      }
      out << "<img style=\"position:absolute;left:" << mm(image.rect.left()) << ";top:" << mm(image.rect.top())
          << ";width:" << mm(image.rect.width()) << ";height:" << mm(image.rect.height())
          << ";object-fit:contain\" src=\"data:image/png;base64," << png.toBase64() << "\">\n";
    }
    for (const PageLine& line : page.lines) {
      // A rule becomes a filled box, with the line width standing in for the missing extent: from
      // (10, 50) to (200, 50) at width 0.2 gives 190 by 0.2 mm. Taking min and abs makes the
      // drawing direction irrelevant.
      double x = std::min(line.from.x(), line.to.x()), y = std::min(line.from.y(), line.to.y());
      double w = std::max(std::abs(line.to.x() - line.from.x()), line.width);
      double h = std::max(std::abs(line.to.y() - line.from.y()), line.width);
      out << "<div class=\"l\" style=\"left:" << mm(x) << ";top:" << mm(y) << ";width:" << mm(w) << ";height:" << mm(h)
          << "\"></div>\n";
    }
    for (const PageText& t : page.texts) {
      QString align = cssAlign(t.align);
      // The box is a flex container, so justify-content places the text and text-align sets its
      // wrapped lines. Line breaks are replaced after escaping, or the break tag itself would be
      // escaped.
      out << "<div class=\"t" << (t.wordWrap ? " w" : "") << "\" style=\"left:" << mm(t.rect.left())
          << ";top:" << mm(t.rect.top()) << ";width:" << mm(t.rect.width()) << ";height:" << mm(t.rect.height())
          << ";justify-content:" << (align == QLatin1String("left") ? "flex-start" : align == QLatin1String("right") ? "flex-end" : "center")
          << ";text-align:" << align << ";font-family:'" << t.font.family.toHtmlEscaped() << "';font-size:"
          << QString::number(t.font.pointSize, 'f', 1) << "pt" << (t.font.bold ? ";font-weight:bold" : "")
          << (t.font.italic ? ";font-style:italic" : "") << (t.font.underline ? ";text-decoration:underline" : "")
          << "\">" << t.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) << "</div>\n";
    }
    out << "</div>\n";
  }
  out << "</body></html>\n";
  out.flush();
  writeFile(path, html.toUtf8());
}

void writeCsv(const Document& document, const QString& path) {
  // One grid serves the whole document, so a given left edge lands in the same column on every
  // page.
  ColumnGrid grid(document);
  QString csv;
  for (const Page& page : document.pages) {
    for (const auto& row : textRows(page)) {
      QStringList cells;
      for (const PageText* t : row) {
        int column = grid.columnOf(*t);
        while (cells.size() <= column) cells << QString();
        QString& cell = cells[column];
        // Texts sharing a column are joined with a space, left to right, as textRows() orders
        // them.
        cell = cell.isEmpty() ? t->text : cell + QLatin1Char(' ') + t->text;
      }
      // Quoting waits until the joining is done, so that the quotes enclose the complete cell.
      for (QString& c : cells) c = csvCell(c);
      csv += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
  }
  // With a byte order mark, so a spreadsheet reads the Turkish letters right.
  writeFile(path, QByteArray("\xEF\xBB\xBF") + csv.toUtf8());
}

void writeText(const Document& document, const QString& path) {
  constexpr double kCharMm = 2.0;  // one character cell, about 12.7 to the inch
  QString text;
  for (int p = 0; p < document.pageCount(); ++p) {
    if (p > 0) text += QLatin1Char('\f');
    for (const auto& row : textRows(document.pages[p])) {
      QString line;
      for (const PageText* t : row) {
        QString s = QString(t->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // A left edge at 30 mm starts at character 15. Right-aligned text counts back from its
        // right edge: 190 mm is character 95, so 8 characters start at 87.
        int start = int(std::lround(t->rect.left() / kCharMm));
        if (t->align & Qt::AlignRight)
          start = int(std::lround(t->rect.right() / kCharMm)) - int(s.size());
        else if (t->align & Qt::AlignHCenter)
          start = int(std::lround(t->rect.center().x() / kCharMm)) - int(s.size()) / 2;
        // Never over what the row holds already.
        QString trimmed = line;
        while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
        // Text that would overlap moves right, leaving one blank: after 20 characters, a start of
        // 18 becomes 21. This also lifts a negative start, from text longer than the room before
        // its right edge, to at least 0.
        start = std::max(start, trimmed.isEmpty() ? 0 : int(trimmed.size()) + 1);
        line = trimmed.leftJustified(start, QLatin1Char(' ')) + s;
      }
      text += line + QLatin1Char('\n');
    }
  }
  writeFile(path, text.toUtf8());
}

// Each row becomes a paragraph whose texts are placed by tab stops. The document must have a page,
// because the paper size comes from the first one and applies to the whole file.
void writeRtf(const Document& document, const QString& path) {
  // An inch is 1440 twips or 25.4 mm, so a 210 mm page is 11906 twips wide.
  constexpr double kTwipsPerMm = 1440 / 25.4;
  // One font table entry per family used.
  QStringList families;
  for (const Page& page : document.pages)
    for (const PageText& t : page.texts)
      if (!families.contains(t.font.family)) families << t.font.family;
  // A document without texts still needs entry 0, which \deff0 names as the default font.
  if (families.isEmpty()) families << QStringLiteral("DejaVu Sans");

  QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1{\\fonttbl");
  for (int i = 0; i < families.size(); ++i)
    rtf += QStringLiteral("{\\f%1\\fcharset162 %2;}").arg(i).arg(rtfEscape(families[i]));
  rtf += QStringLiteral("}\n");
  const QSizeF size = document.pages.front().size;
  rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
             .arg(qRound(size.width() * kTwipsPerMm))
             .arg(qRound(size.height() * kTwipsPerMm))
             .arg(size.width() > size.height() ? QStringLiteral("\\landscape") : QString());
  for (int p = 0; p < document.pageCount(); ++p) {
    if (p > 0) rtf += QStringLiteral("\\page\n");
    double lastBottom = 0;
    for (const auto& row : textRows(document.pages[p])) {
      // Space before the row stands for the gap above it on the page.
      double top = row.front()->rect.top();
      // A row at 30 mm after one ending at 25 mm gets 5 mm, or 283 twips. Overlapping rows would
      // give a negative gap, which is cut to 0.
      int spaceBefore = qMax(0, qRound((top - lastBottom) * kTwipsPerMm));
      lastBottom = top + row.front()->rect.height();
      QString cells;
      std::vector<std::pair<int, bool>> stops;  // twips, right-aligned
      for (const PageText* t : row) {
        bool right = t->align & Qt::AlignRight;
        stops.emplace_back(qRound((right ? t->rect.right() : t->rect.left()) * kTwipsPerMm), right);
        // Font size is in half points, so 9 pt is written as 18. The braces confine the styling to
        // this text. The text is inserted last, because chained arg() calls would otherwise fill
        // any percent marker it contains.
        cells += QStringLiteral("\\tab{\\f%1\\fs%2%3%4%5 %6}")
                     .arg(families.indexOf(t->font.family))
                     .arg(qRound(t->font.pointSize * 2))
                     .arg(t->font.bold ? QStringLiteral("\\b") : QString())
                     .arg(t->font.italic ? QStringLiteral("\\i") : QString())
                     .arg(t->font.underline ? QStringLiteral("\\ul") : QString())
                     .arg(rtfEscape(t->text));
      }
      // Readers want the stops in ascending order.
      std::sort(stops.begin(), stops.end());
      QString stopText;
      for (const auto& [at, right] : stops)
        stopText += (right ? QStringLiteral("\\tqr\\tx%1") : QStringLiteral("\\tx%1")).arg(at);
      // The two-argument arg() substitutes both strings in one pass, so a "%3" inside the stops or
      // cells is left alone.
      rtf += QStringLiteral("\\pard\\sb%1\\sa0%2%3\\par\n").arg(spaceBefore).arg(stopText, cells);
    }
  }
  rtf += QStringLiteral("}\n");
  // Latin-1 loses nothing here, as rtfEscape() has turned everything beyond ASCII into numeric
  // escapes.
  writeFile(path, rtf.toLatin1());
}

}  // namespace report
