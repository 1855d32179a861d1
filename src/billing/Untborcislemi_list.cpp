/*
 * Describes the printed debt list of a flat and fetches its rows. definition() lays out the page
 * and refers to data sets and fields by name; data() fills "FLAT" and "DEBTS" by query, and
 * addSiteRow adds the site's row. Only those strings tie the two together, so a renamed field or
 * alias must be changed in both.
 */
#include "billing/Untborcislemi_list.h"

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace debtlist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Borç Listesi");
  const double w = def.bodyWidth();

  def.pageHeader.height = 16;
  def.pageHeader.text(0, 0, w, 7, side(QStringLiteral("SITE"), QStringLiteral("UNVANI"))).center().withBold().size(12);
  def.pageHeader.text(0, 8, w, 7, Expr(QStringLiteral("BORÇ LİSTESİ"))).center().withBold().size(11);

  // "Üye Bilgileri": the flat, from the first row (every row is the flat's).
  Section& member = def.addSection(QStringLiteral("FLAT"));
  // With no KART row for the flat, the block is left out instead of printing captions beside empty
  // values.
  member.printWhenEmpty = false;
  member.header.height = 7;
  member.header.text(0, 0, w, 6, Expr(QStringLiteral("Üye Bilgileri"))).withBold();
  // Room for the six lines of height 6 that the loop below places.
  member.detail.height = 36;
  const std::pair<const char*, Expr> left[] = {
      {"Daire No", cat({field("CARIKODU"), Expr(QStringLiteral(" / ")), field("UYENO")})},
      {"Ünvanı", field("UNVANI")},
      {"Adı Soyadı", cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")})},
      {"Blok No", field("GRUBU")},
      {"Grubu", field("OZEL_KODU3")},
      {"T.C. Kimlik No", field("TCKIMLIKNO")},
  };
  const std::pair<const char*, Expr> right[] = {
      {"Plaka No", field("ARACPLAKASI")},         {"Doğum Tarihi", dateText(field("DOGUMTARIHI"))},
      {"Doğum Yeri", field("DOGUMYERI")},         {"Cep Tel", field("EVCEP")},
      {"İş Tel", field("ISTEL")},                 {"E-mail", field("E_MAIL")},
  };
  // The loop indexes both tables together, so they must have six entries each. Line i sits at i *
  // 6, which puts "Blok No" (i = 3) at 18; the right-hand pair starts at half the width. The
  // captions are UTF-8 bytes, hence fromUtf8 for their Turkish letters.
  for (int i = 0; i < 6; ++i) {
    member.detail.text(0, i * 6, 30, 5, Expr(QString::fromUtf8(left[i].first) + QStringLiteral(" :")));
    member.detail.text(30, i * 6, 60, 5, left[i].second);
    member.detail.text(w / 2, i * 6, 30, 5, Expr(QString::fromUtf8(right[i].first) + QStringLiteral(" :")));
    member.detail.text(w / 2 + 30, i * 6, w / 2 - 30, 5, right[i].second);
  }

  // "Borç Tablosu": one line per debt.
  Section& debts = def.addSection(QStringLiteral("DEBTS"));
  debts.header.height = 8;
  debts.header.text(0, 1, w, 6, Expr(QStringLiteral("Borç Tablosu"))).withBold();
  Columns cols(debts);
  cols.add(QStringLiteral("Açıklama"), 30, field("ACIKLAMA"));
  cols.add(QStringLiteral("İşlem Tarihi"), 25, dateText(field("ISLEMTAR")));
  cols.add(QStringLiteral("Ödeme Türü"), 25, field("ODEMETURU"));
  cols.add(QStringLiteral("Ödeme Adı"), 30, field("ODEMEADI"));
  const int amount = cols.add(QStringLiteral("Tutar"), 22, field("TUTAR"), QStringLiteral(",0.00"), Qt::AlignRight);
  cols.add(QStringLiteral("Birimi"), 14, Expr(QString()));
  cols.add(QStringLiteral("Oran"), 11, field("ORAN"), {}, Qt::AlignRight);
  // The last column takes the width that is left. The seven before it ask for 157 in all, so a new
  // or wider column narrows this one.
  cols.add(QStringLiteral("Ödeme Tipi"), w - cols.right(), field("ISLEMTUR"));
  debts.footer.height = 7;
  debts.footer.hline(0.5, 0, w);
  // amount - 1 is the column just left of "Tutar", so the label stands beside the sum; a column
  // inserted between them would take the label.
  cols.under(debts.footer, amount - 1, Expr(QStringLiteral("Toplam :")), 1).right();
  cols.sumUnder(debts.footer, amount, 1);

  def.summary.height = 40;
  def.summary.text(w - 70, 6, 70, 6, Expr(QStringLiteral("Yönetim Kurulu"))).center().withBold();
  def.summary.text(w - 70, 13, 70, 6, side(QStringLiteral("SITE"), QStringLiteral("ADI_SOYADI"))).center();
  def.summary.image(QRectF(0, 4, 40, 30), side(QStringLiteral("SITE"), QStringLiteral("LOGO")));

  def.pageFooter.height = 6;
  def.pageFooter.text(0, 0, 60, 5, cat({Expr(QStringLiteral("Sayfa No : ")), pageNo()}));
  def.pageFooter.text(w - 60, 0, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())})).right();
  return def;
}

ReportData data(Tdm& module, const QString& flatId) {
  ReportData d;
  // toLongLong gives 0 for text that is not a number, so both queries would then look for SIRA 0.
  const qint64 flat = flatId.toLongLong();
  {
    // G.ACIKLAMA is renamed ODEMEADI because BORC has an ACIKLAMA of its own. The join gives one
    // line per matching TURTANIM row, so a debt is listed and summed once as long as its TURAD is
    // unique there.
    db::Query q(module.database, module.Tr1,
                QStringLiteral("SELECT O.ACIKLAMA, O.ISLEMTAR, O.ODEMETURU, G.ACIKLAMA AS ODEMEADI, O.TUTAR, O.ORAN, "
                               "O.ISLEMTUR FROM BORC O, TURTANIM G, KART K WHERE O.ODEMETURU = G.TURAD AND "
                               "K.SIRA = :PODEME AND K.SIRA = O.KARTID ORDER BY O.ISLEMTAR"));
    q.setParam(QStringLiteral("PODEME"), flat);
    d.setRows(QStringLiteral("DEBTS"), RowSet::fromQuery(q));
  }
  {
    db::Query q(module.database, module.Tr1,
                QStringLiteral("SELECT CARIKODU, UYENO, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3, TCKIMLIKNO, "
                               "ARACPLAKASI, DOGUMTARIHI, DOGUMYERI, EVCEP, ISTEL, E_MAIL FROM KART WHERE SIRA = :PODEME"));
    q.setParam(QStringLiteral("PODEME"), flat);
    d.setRows(QStringLiteral("FLAT"), RowSet::fromQuery(q));
  }
  addSiteRow(module, d);
  return d;
}

}  // namespace debtlist
