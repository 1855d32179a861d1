#pragma once
// Reading a rendered printout in tests: its rows of text, and whether texts
// appear in them in a given order.

#include <QStringList>

#include "platform/report/page.h"

// Every page's rows, cells joined by " | ".
inline QStringList printedRows(const report::Document& doc) {
  QStringList rows;
  for (const report::Page& p : doc.pages) rows << report::rowTexts(p);
  return rows;
}

// Empty when each text is found in a row after the row of the text before
// it; otherwise what is missing, with the rows.
inline QString missingInOrder(const QStringList& rows, const QStringList& expected) {
  int at = 0;
  for (const QString& e : expected) {
    int found = -1;
    for (int i = at; i < rows.size() && found < 0; ++i)
      if (rows[i].contains(e)) found = i;
    if (found < 0) return QString("missing \"%1\" after row %2 in:\n%3").arg(e).arg(at).arg(rows.join('\n'));
    at = found + 1;
  }
  return {};
}
