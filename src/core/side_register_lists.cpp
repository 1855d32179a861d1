/*
 * Builds three printed reports, each from a layout and its data: a list of visits, a list of
 * fixtures and a form for one decision. definition() describes the page with expressions that name
 * fields, while data() runs the SQL and files the rows under a section name. The two meet only
 * through these texts: section and field names in definition() must match the name given to
 * setRows() and the columns in the rows, so a renamed column has to change in both.
 */
#include "core/side_register_lists.h"

#include "core/dmpas.h"
#include "platform/db/query.h"

using namespace report;

namespace visitorlist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Ziyaretçi Listesi");
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("ZİYARETÇİ LİSTESİ"), true);
  Section& s = def.addSection(QStringLiteral("VISITS"));
  Columns cols(s);
  cols.add(QStringLiteral("Ziyaret Tarihi"), 26, dateText(field("TARIH")));
  // SAATTEXT is an alias made by the query in data(), not a column of ZIYARETCI.
  cols.add(QStringLiteral("Saati"), 16, field("SAATTEXT"));
  cols.add(QStringLiteral("Daire No"), 18, field("DAIRENO"));
  cols.add(QStringLiteral("Ad Soyad"), 60, cat({field("AD"), Expr(QStringLiteral(" ")), field("SOYAD")}));
  cols.add(QStringLiteral("Ziyaret Eden Kişi"), 60, field("ZIYARETEDEN"));
  // Takes what the columns before it leave of the body width. Their widths add up to 180, so
  // widening one narrows this one, and a new column belongs above this line.
  cols.add(QStringLiteral("Açıklama"), w - cols.right(), field("ACIKLAMA"));
  listFooter(def);
  return def;
}

// Casting a time gives a text such as 09:05:00.0000, of which the first five characters, 09:05,
// are printed. Sorting uses SAAT itself, within each date.
ReportData data(Tdm& module) {
  ReportData d;
  d.setRows(QStringLiteral("VISITS"),
            queryRows(module, QStringLiteral("SELECT TARIH, SUBSTRING(CAST(SAAT AS VARCHAR(13)) FROM 1 FOR 5) AS SAATTEXT, "
                                          "DAIRENO, AD, SOYAD, ZIYARETEDEN, ACIKLAMA FROM ZIYARETCI ORDER BY TARIH, SAAT")));
  addSiteRow(module, d);
  return d;
}

}  // namespace visitorlist

namespace fixturelist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Demirbaş Listesi");
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("DEMİRBAŞ LİSTESİ"), true);
  Section& s = def.addSection(QStringLiteral("FIXTURES"));
  Columns cols(s);
  cols.add(QStringLiteral("Sıra"), 12, field("SIRAKODU"), {}, Qt::AlignRight);
  cols.add(QStringLiteral("Demirbaş Adı"), 36, field("ADI"));
  cols.add(QStringLiteral("Cinsi"), 24, field("CINSI"));
  cols.add(QStringLiteral("Zimmetleyen Kişi"), 30, field("ZIMMETLI"));
  cols.add(QStringLiteral("Tutarı"), 22, field("TUTARI"), QStringLiteral(",0.00"), Qt::AlignRight);
  cols.add(QStringLiteral("Seri No"), 22, field("SERINO"));
  cols.add(QStringLiteral("Belge No"), 20, field("BELGENO"));
  cols.add(QStringLiteral("Adedi"), 12, field("ADEDI"), {}, Qt::AlignRight);
  cols.add(QStringLiteral("Alış Tarihi"), 20, dateText(field("ALISTARIHI")));
  cols.add(QStringLiteral("Ad Soyad"), 40, field("ISUNVANI"));
  // Takes the rest of the width after the fixed columns, which add up to 238, so it must stay
  // last.
  cols.add(QStringLiteral("İş Yeri No"), w - cols.right(), field("ISCARIKODU"));
  // The band has to hold the line at 0.5 and the texts, which start at 1.5 and are 5 high, so they
  // end at 6.5.
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 50, 5, Expr(QStringLiteral("Toplam Kayıt Sayısı :"))).withBold();
  def.summary.text(50, 1.5, 30, 5, count(Scope::Report));
  return def;
}

ReportData data(Tdm& module) {
  ReportData d;
  d.setRows(QStringLiteral("FIXTURES"),
            queryRows(module, QStringLiteral("SELECT SIRAKODU, ADI, CINSI, ZIMMETLI, TUTARI, SERINO, BELGENO, ADEDI, "
                                          "ALISTARIHI, ISUNVANI, ISCARIKODU FROM DEMIRBAS ORDER BY SIRAKODU")));
  addSiteRow(module, d);
  return d;
}

}  // namespace fixturelist

namespace decisionprint {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Toplantı Karar Defteri");
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("TOPLANTI KARAR DEFTERİ"), false);
  Section& s = def.addSection(QStringLiteral("DECISION"), SectionKind::Form);
  Band& b = s.detail;
  b.height = 200;
  double y = 0;
  // Prints a caption and its value side by side, then moves y down by h + 1, so the order of the
  // calls is the order on the page. A row of the default height takes 7. The value starts at 56,
  // just past the caption's 55.
  auto row = [&](const QString& caption, const Expr& value, double h = 6) {
    b.text(0, y, 55, 5, Expr(caption)).withBold();
    b.text(56, y, w - 56, h, value).wrap();
    y += h + 1;
  };
  row(QStringLiteral("Karar Sıra No."), field("SIRAKOD"));
  row(QStringLiteral("Karar Tarih"), dateText(field("TARIH")));
  b.text(0, y, w, 5, Expr(QStringLiteral("Karara esas olan evrakın"))).withItalic();
  y += 6;
  row(QStringLiteral("Tarih"), dateText(field("TARIH")));
  row(QStringLiteral("No."), field("ACIKLAMA"));
  row(QStringLiteral("Nereden Gönderildiği"), field("KURUMAD"));
  row(QStringLiteral("Mevzu mahiyeti ve hülasası"), field("IZINGEREKCE"));
  row(QStringLiteral("Toplantı Tarihi"), cat({dateText(field("TARIH")), Expr(QStringLiteral(" günü"))}));
  row(QStringLiteral("Başkanın adı ve soyadı"), side(QStringLiteral("SITE"), QStringLiteral("ADI_SOYADI")));
  // Go by the captions here, not the column names: the members' names are read from KARGOAD and
  // the agenda further down from ADRES. The height of 10 leaves room for several names to wrap.
  row(QStringLiteral("Azaların adı ve soyadı"), field("KARGOAD"), 10);
  row(QStringLiteral("Toplantı Tipi"), field("TUR1"));
  row(QStringLiteral("Toplantı Konusu"), field("IZINGEREKCE"));
  row(QStringLiteral("Toplantı Gündemi"), field("ADRES"), 12);
  b.text(0, y + 2, w, 6, Expr(QStringLiteral("KARARIN METNİ"))).center().withBold();
  // Here y is 100: ten rows of 7, the italic line's 6, and the taller rows' 11 and 13. The text
  // thus starts at 110 and gets the remaining 90. A row added above shortens it, and the 200 must
  // change together with b.height.
  b.text(0, y + 10, w, 200 - y - 10, field("KONUTEXT")).wrap();
  return def;
}

ReportData data(Tdm& module, const QString& book, qint64 number) {
  ReportData d;
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT SIRAKOD, TARIH, ACIKLAMA, KURUMAD, KARGOAD, TUR1, IZINGEREKCE, ADRES, KONU "
                             "FROM ISLEM WHERE ISLEMAD = ? AND SIRAKOD = ?"));
  // Parameters are bound by position: 0 is the book in ISLEMAD, 1 the number in SIRAKOD.
  q.setParam(0, book);
  q.setParam(1, number);
  RowSet raw = RowSet::fromQuery(q);
  // The decision text is stored as rich text; the page prints its words.
  QStringList fields = raw.fields();
  // Values pair with fields by position, so KONUTEXT goes last here and its value is appended last
  // below.
  fields << QStringLiteral("KONUTEXT");
  RowSet rows(fields);
  for (int r = 0; r < raw.rowCount(); ++r) {
    QVariantList values;
    // Counts the query's own fields, since `fields` is already one longer. KONU stays in the row
    // beside its plain text.
    for (int f = 0; f < raw.fields().size(); ++f) values << raw.value(r, f);
    values << notePlainText(raw.value(r, QStringLiteral("KONU")));
    rows.addRow(values);
  }
  d.setRows(QStringLiteral("DECISION"), rows);
  addSiteRow(module, d);
  return d;
}

}  // namespace decisionprint
