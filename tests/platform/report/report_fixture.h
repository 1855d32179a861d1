#pragma once
// Small row sets and layouts the report tests share.

#include <QVariant>
#include <initializer_list>

#include "platform/report/data.h"
#include "platform/report/definition.h"

namespace fixture {

inline report::RowSet rows(const QStringList& fields, std::initializer_list<QVariantList> values) {
  report::RowSet set(fields);
  for (const QVariantList& v : values) set.addRow(v);
  return set;
}

// n payments "Üye 1" ... "Üye n", amounts 1.5, 2.5, ..., in blocks of `perBlock`.
inline report::RowSet payments(int n, int perBlock = 1000000) {
  report::RowSet set({"GRUBU", "ADI", "TUTAR"});
  for (int i = 1; i <= n; ++i)
    set.addRow({QStringLiteral("Blok %1").arg((i - 1) / perBlock + 1), QStringLiteral("Üye %1").arg(i), i + 0.5});
  return set;
}

// A list of "payments": site title in the page header, "Sayfa : n / N" and
// the line count in the page footer, columns "Sıra No", "Adı", "Tutar",
// grouped by GRUBU when `grouped`, "Toplam :" sums per group and overall.
inline report::ReportDefinition paymentList(bool grouped) {
  using namespace report;
  ReportDefinition def;
  def.name = QStringLiteral("Odemeler");
  def.pageHeader.height = 10;
  def.pageHeader.text(0, 0, 120, 6, side("site", "UNVANI")).withBold();
  def.title.height = 10;
  def.title.text(0, 0, 190, 8, "ÖDEME LİSTESİ").center().size(12);
  def.pageFooter.height = 6;
  def.pageFooter.text(0, 0, 40, 5, printDate());
  def.pageFooter.text(95, 0, 40, 5, cat({count(), " Adet İşlem"}));
  def.pageFooter.text(150, 0, 40, 5, cat({"Sayfa : ", pageNo(), " / ", pageCount()})).right();
  Section& s = def.addSection("rows");
  Columns c(s);
  int no = c.add("Sıra No", 15, lineNo(), {}, Qt::AlignRight);
  c.add("Adı", 80, field("ADI"));
  int amount = c.add("Tutar", 30, field("TUTAR"), ",0.00", Qt::AlignRight);
  if (grouped) {
    s.groupBy = field("GRUBU");
    s.groupHeader.height = 6;
    s.groupHeader.text(0, 0, 100, 6, cat({"Blok : ", field("GRUBU")})).withBold();
    c.under(s.groupFooter, no + 1, "Toplam :");
    c.sumUnder(s.groupFooter, amount);
  }
  c.under(s.footer, no + 1, "Genel Toplam :");
  c.sumUnder(s.footer, amount);
  return def;
}

}  // namespace fixture
