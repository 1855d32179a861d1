#pragma once
// Painting the page model: on screen, into page images, into PDF and on a
// printer, all through the one paintPage().

#include <QImage>
#include <QString>

#include "platform/report/page.h"

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// Paints `page` with its top-left corner at the painter's origin, `dpi` device
// dots to the inch. Fonts are sized by the device's logical resolution, which
// must be `dpi` too (an image made by pageImage(), a QPdfWriter or a QPrinter
// of that resolution).
void paintPage(QPainter& painter, const Page& page, double dpi);

// The page on white, `dpi` dots to the inch.
QImage pageImage(const Page& page, double dpi);

// Throws ReportError when the document has no page or the file cannot be written.
void writePdf(const Document& document, const QString& path);

// Prints every page on a printer already set up (paper corner as origin).
// Throws ReportError when the document has no page or the printer refuses.
void printDocument(const Document& document, QPrinter& printer);
// Straight to the system's default printer. Throws ReportError when there is none.
void printToDefaultPrinter(const Document& document);

}  // namespace report
