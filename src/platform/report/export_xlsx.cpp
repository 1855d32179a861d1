// The spreadsheet export: the pages one under the other on one sheet, each
// printed row a sheet row, each distinct left edge a column. Amounts go in as
// numbers with as many decimals as they print, so the sheet can add them up.

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>

#include "platform/report/export.h"
#include "platform/report/render.h"

namespace report {

namespace {

// Decimals a printed amount shows: "1.234,50" -> 2.
int decimalsOf(const QString& text) {
  int comma = int(text.lastIndexOf(QLatin1Char(',')));
  if (comma < 0) return 0;
  int n = 0;
  for (int i = comma + 1; i < text.size() && text[i].isDigit(); ++i) ++n;
  return n;
}

}  // namespace

void writeXlsx(const Document& document, const QString& path) {
  QFile::remove(path);
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* workbook = workbook_new(file.constData());
  if (!workbook) throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Rapor");

  ColumnGrid grid(document);
  for (int c = 0; c < grid.columnCount(); ++c)
    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(2.0, grid.widthMm(c) / 1.9), nullptr);

  // Cell formats, made once per (bold, right, decimals).
  QHash<int, lxw_format*> formats;
  auto formatFor = [&](const PageText& t, int decimals) {
    bool right = t.align & Qt::AlignRight;
    int key = (t.font.bold ? 1 : 0) | (right ? 2 : 0) | ((t.number ? decimals + 1 : 0) << 2);
    if (lxw_format* f = formats.value(key)) return f;
    lxw_format* f = workbook_add_format(workbook);
    if (t.font.bold) format_set_bold(f);
    if (right) format_set_align(f, LXW_ALIGN_RIGHT);
    if (t.number) {
      QByteArray mask = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
      format_set_num_format(f, mask.constData());
    }
    formats.insert(key, f);
    return f;
  };

  lxw_row_t row = 0;
  lxw_error error = LXW_NO_ERROR;
  for (const Page& page : document.pages) {
    for (const auto& cells : textRows(page)) {
      // Texts that fall into one column of a row are joined.
      QHash<int, const PageText*> placed;
      for (const PageText* t : cells) {
        int column = grid.columnOf(*t);
        lxw_col_t col = lxw_col_t(column);
        if (const PageText* before = placed.value(column)) {
          QByteArray joined = (before->text + QLatin1Char(' ') + t->text).toUtf8();
          error = worksheet_write_string(sheet, row, col, joined.constData(), formatFor(*before, 0));
        } else if (t->number) {
          error = worksheet_write_number(sheet, row, col, *t->number, formatFor(*t, decimalsOf(t->text)));
        } else {
          QByteArray text = t->text.toUtf8();
          error = worksheet_write_string(sheet, row, col, text.constData(), formatFor(*t, 0));
        }
        if (error != LXW_NO_ERROR) break;
        placed.insert(column, t);
      }
      if (error != LXW_NO_ERROR) break;
      ++row;
    }
  }
  lxw_error closed = workbook_close(workbook);
  if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR)
    throw ReportError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                          .arg(path, QString::fromUtf8(lxw_strerror(error != LXW_NO_ERROR ? error : closed))));
}

}  // namespace report
