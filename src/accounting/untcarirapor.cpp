/*
 * Builds the filter fields of the firm query and turns their contents into a report. makeReport
 * picks the layout for dm->ReportKind, builds the query from filter() and the same kind, reads the
 * firms and renders them. The kind is read at that moment, so it must be set before the report is
 * asked for.
 */
#include "accounting/untcarirapor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmcarirapor::Tfrmcarirapor(QWidget* parent) : ReportScreen(QStringLiteral("Sorgu"), parent) {
  reportButton()->setText(QStringLiteral("Sorgula"));
  code_ = addTextRange(QStringLiteral("Bilg. Kodu"), 15);
  cari_ = addTextRange(QStringLiteral("Cari No"), 30);
  // DISTINCT lists a title shared by several firms once, and blank titles are left out.
  title_ = addList(QStringLiteral("Ünvanı"),
                   QStringLiteral("SELECT DISTINCT UNVANI FROM CARI WHERE UNVANI <> '' ORDER BY UNVANI"), 80);
  first_ = addTextRange(QStringLiteral("Adı"), 25);
  last_ = addTextRange(QStringLiteral("Soyadı"), 25);
  province_ = addTextRange(QStringLiteral("İli"), 20);
  district_ = addTextRange(QStringLiteral("İlçesi"), 20);
  group_ = addList(QStringLiteral("Cari Grubu"), QStringLiteral("SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"), 25);
}

// Texts go over as typed, untrimmed and with no check that "from" comes before "to".
FirmFilter Tfrmcarirapor::filter() const {
  FirmFilter f;
  f.codeFrom = code_.first->text();
  f.codeTo = code_.second->text();
  f.cariFrom = cari_.first->text();
  f.cariTo = cari_.second->text();
  f.title = title_->currentText();
  f.firstFrom = first_.first->text();
  f.firstTo = first_.second->text();
  f.lastFrom = last_.first->text();
  f.lastTo = last_.second->text();
  f.provinceFrom = province_.first->text();
  f.provinceTo = province_.second->text();
  f.districtFrom = district_.first->text();
  f.districtTo = district_.second->text();
  f.group = group_->currentText();
  return f;
}

// The kind is copied once, so the layout and the query cannot disagree.
std::optional<report::Document> Tfrmcarirapor::makeReport() {
  const int kind = dm->ReportKind;
  const std::optional<report::ReportDefinition> layout = firmquery::definition(kind);
  // The firms are read for any kind, so a database error is reported even
  // where there is no layout to show.
  report::ReportData data = firmquery::data(*dm, firmquery::build(filter(), kind));
  if (!layout) return std::nullopt;
  return report::render(*layout, data);
}

void Tfrmcarirapor::FormShow() { code_.first->setFocus(); }
