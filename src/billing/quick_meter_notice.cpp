/*
 * Lays out the printed notice of one staged meter reading and fetches the data it shows.
 * noticeDefinition places texts, lines and field expressions on a fixed band in millimetres and
 * reads no data; noticeData fills the row set kNoticeRows and the site row those expressions name.
 * The two halves meet only by column name, so a field added to the layout must also be added to
 * the matching select list.
 */
#include "billing/quick_meter_notice.h"

#include "billing/quick_meter.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace quickmeter {

namespace {

const QString kSite = QStringLiteral("SITE");
const QString kAmountMask = QStringLiteral(",0.00");
const QString kReadingMask = QStringLiteral("#,##0.###");

Expr t(const QString& s) { return Expr(s); }
Expr site(const char* column) { return side(kSite, QString::fromLatin1(column)); }

Expr difference() { return field("SONSAYAC") - field("ILKSAYAC"); }
Expr amount() { return difference() * field("FIYAT"); }
// Both meters share one price: readings 120 to 150 at 2.50 give an amount() of 75, a second meter
// going from 10 to 14 adds 10, and the total is 85.
Expr total() { return amount() + (field("SSONSAYAC") - field("SILKSAYAC")) * field("FIYAT"); }

}  // namespace

ReportDefinition noticeDefinition() {
  ReportDefinition def;
  def.name = QStringLiteral("Sayaç Bildirimi");
  const double w = def.bodyWidth();
  Section& s = def.addSection(kNoticeRows, SectionKind::Form);
  Band& b = s.detail;
  b.height = 120;
  b.image(QRectF(0, 0, 30, 16), site("LOGO"));
  b.text(32, 0, w - 64, 7, site("UNVANI")).center().withBold().size(12);
  b.text(32, 8, w - 64, 6, site("ADI_SOYADI")).center();
  b.text(32, 14, w - 64, 10, site("ADRESI")).center().wrap();
  b.text(0, 25, w, 6,
         cat({t(QStringLiteral("Tel : ")), site("TEL"), t(QStringLiteral(" ")), site("TEL1"),
              t(QStringLiteral("  Cep : ")), site("CEP")}))
      .center();
  b.hline(32, 0, w);
  // SSONTARIH is the date to pay by; SONTARIH, printed in the table, is the date of the last
  // reading.
  b.text(w - 100, 35, 100, 6, cat({dateText(field("SSONTARIH")), t(QStringLiteral(" Tarihine Kadar Ödeyiniz."))}))
      .right()
      .withBold();
  b.text(0, 44, w, 8,
         cat({field("CARIKODU"), t(QStringLiteral(" NO'LU DAİRE ")), field("ADI"), t(QStringLiteral(" ")),
              field("SOYADI"), t(QStringLiteral(" SAYAÇ BİLDİRİMİ"))}))
      .center()
      .withBold()
      .size(11);

  // The boxed table: the left edges of its eight columns and the right end.
  const double cx[] = {0, 28, 60, 88, 106, 124, 148, 148 + (w - 148) / 2, w};
  const double top = 56;
  b.box(QRectF(0, top, w, 24));
  b.hline(top + 12, 0, w);
  // Edges 2 and 7 start 6 mm lower because they divide columns that share a caption above, "Okuma"
  // and "Okuma Tarihleri"; the other edges run the full height.
  for (int i = 1; i < 8; ++i) b.line(cx[i], i == 2 || i == 7 ? top + 6 : top, cx[i], top + 24);
  b.hline(top + 6, cx[1], cx[3]);
  b.hline(top + 6, cx[6], cx[8]);
  // Leaves 1 mm free at each side of the columns it spans: i = 1 with span 2 starts at 29 and is
  // 58 wide, between the edges 28 and 88. i + span may not pass 8, the last edge.
  auto cell = [&](int i, double y, double h, const Expr& value, int span = 1) -> TextItem& {
    return b.text(cx[i] + 1, y, cx[i + span] - cx[i] - 2, h, value);
  };
  auto caption = [&](int i, double y, const QString& text, int span = 1) {
    cell(i, top + y, 6, t(text), span).center().withBold().size(7);
  };
  caption(0, 3, QStringLiteral("Ödeme Türü"));
  caption(1, 0, QStringLiteral("Okuma"), 2);
  caption(1, 6, QStringLiteral("Önceki"));
  caption(2, 6, QStringLiteral("Son"));
  caption(3, 0, QStringLiteral("Fark"));
  caption(3, 6, QStringLiteral("Kw/h"));
  caption(4, 0, QStringLiteral("Fiyat"));
  caption(4, 6, QStringLiteral("Kw/TL"));
  caption(5, 3, QStringLiteral("Tutarı TL"));
  caption(6, 0, QStringLiteral("Okuma Tarihleri"), 2);
  caption(6, 6, QStringLiteral("Önceki"));
  caption(7, 6, QStringLiteral("Son"));
  const double y = top + 13;
  cell(0, y, 10, field("TURADI")).wrap();
  cell(1, y, 6, field("ILKSAYAC")).withMask(kReadingMask).right();
  cell(2, y, 6, field("SONSAYAC")).withMask(kReadingMask).right();
  cell(3, y, 6, difference()).withMask(kReadingMask).right();
  cell(4, y, 6, field("FIYAT")).withMask(kAmountMask).right();
  cell(5, y, 6, amount()).withMask(kAmountMask).right();
  cell(6, y, 6, dateText(field("ILKTARIH"))).center();
  cell(7, y, 6, dateText(field("SONTARIH"))).center();

  b.text(w - 110, 84, 70, 7, t(QStringLiteral("Ödenecek Miktar Toplamı :"))).right().withBold();
  b.text(w - 40, 84, 40, 7, total()).withMask(kAmountMask).right().withBold();
  // Ends at 118, inside the band's height of 120; a taller description needs a taller band.
  b.text(0, 94, w, 24, field("ACIKLAMA")).wrap();
  return def;
}

ReportData noticeData(Tdm& module, qint64 stagingKey) {
  // The parameters are positional: the key first, then the owner. The left join keeps a row whose
  // flat is not found, and a key staged by another owner finds nothing.
  const QString sql =
      QStringLiteral("SELECT T.SIRAKOD, T.KARTID, T.TARIH, T.SSONTARIH, T.ACIKLAMA, T.SUTURU, T.ILKTARIH, T.SONTARIH, "
                     "T.ILKSAYAC, T.SONSAYAC, T.FIYAT, T.SILKSAYAC, T.SSONSAYAC, T.CARIKODU, K.ADI, K.SOYADI, "
                     "G.ACIKLAMA AS TURADI FROM TEMPSAYAC T LEFT JOIN KART K ON K.SIRA = T.KARTID") +
      kindJoin(QStringLiteral("G"), QStringLiteral("T.SUTURU")) +
      QStringLiteral(" WHERE T.SIRAKOD = ? AND (T.OTURUM = ? OR T.OTURUM IS NULL)");
  ReportData d;
  d.setRows(kNoticeRows, queryRows(module, sql, {stagingKey, owner(module)}));
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, ADRESI, TEL, TEL1, CEP, LOGO"));
  return d;
}

}  // namespace quickmeter
