#include "core/side_register_lists.h"
#include "platform/db/error.h"
#include "platform/ui/services.h"
#include "platform/report/render.h"
#include "platform/report/preview.h"

#include <QTextDocumentFragment>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/ui/rtf.h"

using namespace report;

namespace {

const QString kSite = QStringLiteral("SITE");

// The words of a stored note: rich text (HTML) or an older RTF value.
QString plainText(const QVariant& stored) {
  const QString text = stored.typeId() == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray())
                                                                 : stored.toString();
  if (ui::isRtf(text)) return ui::rtfToPlainText(text);
  if (Qt::mightBeRichText(text)) return QTextDocumentFragment::fromHtml(text).toPlainText();
  return text;
}

void siteRow(Tdm& module, ReportData& d) {
  // The site row comes from the master file, where the site list lives.
  db::Query q(module.IBDatabase1, module.Tr1,
              QStringLiteral("SELECT UNVANI, ADI_SOYADI, LOGO FROM KOOPERATIF WHERE BLGLKODU = :PKOD"));
  q.setParam(QStringLiteral("PKOD"), module.SiteCode.toDouble());
  d.setSide(kSite, RowSet::fromQuery(q));
}

RowSet rowsOf(Tdm& module, const QString& sql, const QVariantList& params = {}) {
  db::Query q(module.database, module.Tr1, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  return RowSet::fromQuery(q);
}

void titled(ReportDefinition& def, const QString& title, bool logo) {
  const double w = def.bodyWidth();
  def.pageHeader.height = 18;
  if (logo) def.pageHeader.image(QRectF(0, 0, 30, 16), side(kSite, QStringLiteral("LOGO")));
  def.pageHeader.text(0, 0, w, 7, side(kSite, QStringLiteral("UNVANI"))).center().withBold().size(12);
  def.pageHeader.text(0, 9, w, 7, Expr(title)).center().withBold().size(11);
}

}  // namespace

namespace visitorlist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Ziyaretçi Listesi");
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  titled(def, QStringLiteral("ZİYARETÇİ LİSTESİ"), true);
  Section& s = def.addSection(QStringLiteral("VISITS"));
  Columns cols(s);
  cols.add(QStringLiteral("Ziyaret Tarihi"), 26, dateText(field("TARIH")));
  cols.add(QStringLiteral("Saati"), 16, field("SAATTEXT"));
  cols.add(QStringLiteral("Daire No"), 18, field("DAIRENO"));
  cols.add(QStringLiteral("Ad Soyad"), 60, cat({field("AD"), Expr(QStringLiteral(" ")), field("SOYAD")}));
  cols.add(QStringLiteral("Ziyaret Eden Kişi"), 60, field("ZIYARETEDEN"));
  cols.add(QStringLiteral("Açıklama"), w - cols.right(), field("ACIKLAMA"));
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.summary.text(w / 2 - 30, 1.5, 60, 5, cat({count(Scope::Report), Expr(QStringLiteral(" Adet İşlem"))})).center();
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

ReportData data(Tdm& module) {
  ReportData d;
  d.setRows(QStringLiteral("VISITS"),
            rowsOf(module, QStringLiteral("SELECT TARIH, SUBSTRING(CAST(SAAT AS VARCHAR(13)) FROM 1 FOR 5) AS SAATTEXT, "
                                          "DAIRENO, AD, SOYAD, ZIYARETEDEN, ACIKLAMA FROM ZIYARETCI ORDER BY TARIH, SAAT")));
  siteRow(module, d);
  return d;
}

}  // namespace visitorlist

namespace fixturelist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Demirbaş Listesi");
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  titled(def, QStringLiteral("DEMİRBAŞ LİSTESİ"), true);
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
  cols.add(QStringLiteral("İş Yeri No"), w - cols.right(), field("ISCARIKODU"));
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 50, 5, Expr(QStringLiteral("Toplam Kayıt Sayısı :"))).withBold();
  def.summary.text(50, 1.5, 30, 5, count(Scope::Report));
  return def;
}

ReportData data(Tdm& module) {
  ReportData d;
  d.setRows(QStringLiteral("FIXTURES"),
            rowsOf(module, QStringLiteral("SELECT SIRAKODU, ADI, CINSI, ZIMMETLI, TUTARI, SERINO, BELGENO, ADEDI, "
                                          "ALISTARIHI, ISUNVANI, ISCARIKODU FROM DEMIRBAS ORDER BY SIRAKODU")));
  siteRow(module, d);
  return d;
}

}  // namespace fixturelist

namespace decisionprint {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Toplantı Karar Defteri");
  const double w = def.bodyWidth();
  titled(def, QStringLiteral("TOPLANTI KARAR DEFTERİ"), false);
  Section& s = def.addSection(QStringLiteral("DECISION"), SectionKind::Form);
  Band& b = s.detail;
  b.height = 200;
  double y = 0;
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
  row(QStringLiteral("Başkanın adı ve soyadı"), side(kSite, QStringLiteral("ADI_SOYADI")));
  row(QStringLiteral("Azaların adı ve soyadı"), field("KARGOAD"), 10);
  row(QStringLiteral("Toplantı Tipi"), field("TUR1"));
  row(QStringLiteral("Toplantı Konusu"), field("IZINGEREKCE"));
  row(QStringLiteral("Toplantı Gündemi"), field("ADRES"), 12);
  b.text(0, y + 2, w, 6, Expr(QStringLiteral("KARARIN METNİ"))).center().withBold();
  b.text(0, y + 10, w, 200 - y - 10, field("KONUTEXT")).wrap();
  return def;
}

ReportData data(Tdm& module, const QString& book, qint64 number) {
  ReportData d;
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT SIRAKOD, TARIH, ACIKLAMA, KURUMAD, KARGOAD, TUR1, IZINGEREKCE, ADRES, KONU "
                             "FROM ISLEM WHERE ISLEMAD = ? AND SIRAKOD = ?"));
  q.setParam(0, book);
  q.setParam(1, number);
  RowSet raw = RowSet::fromQuery(q);
  // The decision text is stored as rich text; the page prints its words.
  QStringList fields = raw.fields();
  fields << QStringLiteral("KONUTEXT");
  RowSet rows(fields);
  for (int r = 0; r < raw.rowCount(); ++r) {
    QVariantList values;
    for (int f = 0; f < raw.fields().size(); ++f) values << raw.value(r, f);
    values << plainText(raw.value(r, QStringLiteral("KONU")));
    rows.addRow(values);
  }
  d.setRows(QStringLiteral("DECISION"), rows);
  siteRow(module, d);
  return d;
}

}  // namespace decisionprint

void previewPrintout(QWidget* parent, const report::ReportDefinition& definition,
                     const std::function<report::ReportData()>& makeData) {
  try {
    const report::Document document = report::render(definition, makeData());
    if (document.pages.empty()) return;
    // Run through the desktop services, so every printout's preview is
    // modal the one way (and a test can read what it shows).
    report::PreviewDialog preview(document, parent);
    ui::runModal(preview);
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  } catch (const report::ReportError& e) {
    ui::error(e.message(), parent);
  }
}
