/*
 * Supplies the shared steps of a printout: reading its rows, laying out its heading and footer,
 * turning a stored note into plain text and showing the result. addSiteRow stores the side row
 * that the expressions of siteHeading look up when the report is rendered; the two meet only in
 * the name held by kSite. previewPrintout ties the steps together, reading, rendering and showing
 * inside one try block.
 */
#include "core/printout_common.h"

#include <QTextDocumentFragment>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/rtf.h"
#include "platform/ui/services.h"

using namespace report;

namespace {
const QString kSite = QStringLiteral("SITE");
}

void addSiteRow(Tdm& module, ReportData& data, const QString& columns) {
  // The column list is spliced in as SQL text, since column names cannot be bound; the site code
  // goes in as a parameter.
  db::Query q(module.IBDatabase1, module.Tr1,
              QStringLiteral("SELECT %1 FROM KOOPERATIF WHERE BLGLKODU = :PKOD").arg(columns));
  q.setParam(QStringLiteral("PKOD"), module.SiteCode.toDouble());
  data.setSide(kSite, RowSet::fromQuery(q));
}

RowSet queryRows(Tdm& module, const QString& sql, const QVariantList& params) {
  db::Query q(module.database, module.Tr1, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  return RowSet::fromQuery(q);
}

QString kindJoin(const QString& alias, const QString& codeColumn) {
  // Alias T joins TURTANIM T on the lowest SIRA found through the inner alias TK, so two such
  // joins in one query need different aliases.
  return QStringLiteral(" LEFT JOIN TURTANIM %1 ON %1.SIRA = (SELECT MIN(%1K.SIRA) FROM TURTANIM %1K WHERE %1K.TURAD = %2)")
      .arg(alias, codeColumn);
}

void siteHeading(ReportDefinition& def, const QString& title, bool logo) {
  const double w = def.bodyWidth();
  def.pageHeader.height = 18;
  if (logo) def.pageHeader.image(QRectF(0, 0, 30, 16), side(kSite, QStringLiteral("LOGO")));
  def.pageHeader.text(0, 0, w, 7, side(kSite, QStringLiteral("UNVANI"))).center().withBold().size(12);
  def.pageHeader.text(0, 9, w, 7, Expr(title)).center().withBold().size(11);
}

void listFooter(ReportDefinition& def) {
  const double w = def.bodyWidth();
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  // Starting 30 left of the middle centres the box of 60: a body 190 wide gives 65 to 125, around
  // 95.
  def.summary.text(w / 2 - 30, 1.5, 60, 5, cat({count(Scope::Report), Expr(QStringLiteral(" Adet İşlem"))})).center();
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
}

QString notePlainText(const QVariant& stored) {
  const QString text = stored.typeId() == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray())
                                                                 : stored.toString();
  if (ui::isRtf(text)) return ui::rtfToPlainText(text);
  if (Qt::mightBeRichText(text)) return QTextDocumentFragment::fromHtml(text).toPlainText();
  return text;
}

void previewPrintout(QWidget* parent, const ReportDefinition& definition, const std::function<ReportData()>& makeData) {
  try {
    // makeData runs inside the try, so a failed read ends in a message box just as a failed layout
    // does.
    const Document document = render(definition, makeData());
    if (document.pages.empty()) return;
    // Run through the desktop services, so every printout's preview is
    // modal the one way (and a test can read what it shows).
    PreviewDialog preview(document, parent);
    ui::runModal(preview);
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  } catch (const ReportError& e) {
    ui::error(e.message(), parent);
  }
}
