/*
 * Turns a page's loosely ordered texts into rows in reading order, and builds the document's text
 * listings on those rows. Searching for a text bypasses the rows and compares whole strings in
 * stored order.
 */
#include "platform/report/page.h"

#include <algorithm>
#include <cmath>

namespace report {

int Document::pageOf(const QString& text) const {
  for (int p = 0; p < pageCount(); ++p)
    for (const PageText& t : pages[p].texts)
      if (t.text == text) return p;
  return -1;
}

QStringList Document::allTexts() const {
  QStringList out;
  for (const Page& page : pages)
    for (const auto& row : textRows(page))
      for (const PageText* t : row) out << t->text;
  return out;
}

// The pointers refer into page.texts, so the page must outlive the result and its texts must not
// change meanwhile.
std::vector<std::vector<const PageText*>> textRows(const Page& page) {
  std::vector<const PageText*> sorted;
  sorted.reserve(page.texts.size());
  for (const PageText& t : page.texts) sorted.push_back(&t);
  std::stable_sort(sorted.begin(), sorted.end(), [](const PageText* a, const PageText* b) {
    return a->rect.top() < b->rect.top();
  });
  std::vector<std::vector<const PageText*>> rows;
  double rowTop = 0;
  for (const PageText* t : sorted) {
    // Measured from the row's first text, so rows cannot drift: tops 10, 10.4 and 10.8 give two
    // rows.
    if (rows.empty() || t->rect.top() - rowTop > 0.5) {
      rows.emplace_back();
      rowTop = t->rect.top();
    }
    rows.back().push_back(t);
  }
  for (auto& row : rows)
    std::stable_sort(row.begin(), row.end(), [](const PageText* a, const PageText* b) {
      return a->rect.left() < b->rect.left();
    });
  return rows;
}

QStringList rowTexts(const Page& page) {
  QStringList out;
  for (const auto& row : textRows(page)) {
    QStringList cells;
    for (const PageText* t : row) cells << t->text;
    out << cells.join(QStringLiteral(" | "));
  }
  return out;
}

}  // namespace report
