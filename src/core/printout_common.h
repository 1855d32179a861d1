#pragma once
// What every printout of the registers shares: the site row it heads with
// (side "SITE", read from the master file, where the site list lives), the
// heading of the site's logo and title over the printout's title, the plain
// words of a stored note, and the modal preview.

#include <QString>
#include <QVariant>
#include <functional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

// The selected site's KOOPERATIF row with these columns as side "SITE".
// Throws db::DbError.
void addSiteRow(Tdm& module, report::ReportData& data,
                const QString& columns = QStringLiteral("UNVANI, ADI_SOYADI, LOGO"));

// The rows of a query on the site's file, every value a parameter.
// Throws db::DbError.
report::RowSet queryRows(Tdm& module, const QString& sql, const QVariantList& params = {});

// A left join of the payment kind a row's code names, as alias `alias`:
// the kind of that TURAD with the lowest key, so a row whose kind was
// deleted still prints (its kind columns empty) and a code defined twice
// prints once.
QString kindJoin(const QString& alias, const QString& codeColumn);

// The page header: the site's logo at the left (when logo), its title and
// the printout's title centred beneath, on every page.
void siteHeading(report::ReportDefinition& definition, const QString& title, bool logo = true);

// The end of a list: the print date and the line count followed by
// " Adet İşlem" after the last line, the page number at every page's foot.
void listFooter(report::ReportDefinition& definition);

// The words of a stored note: rich text (HTML) or an older RTF value.
QString notePlainText(const QVariant& stored);

// Renders a printout from the data makeData reads and shows it in the
// modal preview (through ui::runModal); a database or layout error reaches
// the user in a box. A printout without pages shows nothing.
void previewPrintout(QWidget* parent, const report::ReportDefinition& definition,
                     const std::function<report::ReportData()>& makeData);
