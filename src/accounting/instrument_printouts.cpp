/*
 * Draws a cheque or a bond as one form band and gathers the rows it is printed from. definition()
 * picks the layout by paper kind and fills it with captions and field expressions, while data()
 * queries the payment's rows and adds the site's row, which payee() reads. Only names tie the two:
 * a column used by field() must stand in data()'s SELECT, and the section and the row set must
 * both be called "PAPER". Both calls need the same kind, or the rows of one paper land on the
 * layout of the other.
 */
#include "accounting/instrument_printouts.h"

#include "core/dmpas.h"
#include "core/printout_common.h"

using namespace report;

namespace paperprint {

namespace {

Expr t(const QString& s) { return Expr(s); }

// The paper is made out to the site.
Expr payee() { return side(QStringLiteral("SITE"), QStringLiteral("UNVANI")); }

void cheque(Band& b, double w) {
  b.height = 110;
  b.text(0, 0, 30, 6, t(QStringLiteral("Keşide Yeri :"))).withBold();
  b.text(30, 0, 70, 6, field("YERI"));
  b.text(w - 80, 0, 34, 6, t(QStringLiteral("Keşide Tarihi : "))).withBold();
  b.text(w - 46, 0, 46, 6, dateText(field("TARIHI")));
  double y = 12;
  // Captures y by reference, so each call also moves the cursor down 7: the four rows stand at 12,
  // 19, 26 and 33, and the payee after them at 40.
  auto row = [&](const QString& caption, const Expr& value) {
    b.text(0, y, 30, 6, t(caption)).withBold();
    b.text(30, y, w - 30, 6, value);
    y += 7;
  };
  row(QStringLiteral("Banka Adı"), field("BANKANO"));
  row(QStringLiteral("Şubesi"), field("SUBE"));
  row(QStringLiteral("Hesap No"), field("HESAPNO"));
  row(QStringLiteral("Çek No"), field("CEKSENETNO"));
  b.text(0, y, w, 6, payee()).withBold();
  y += 10;
  // The order: "Bu Çek Karşılığında <name> emrine <amount> <currency> yalnız ... ödeyiniz."
  b.text(0, y, 42, 6, t(QStringLiteral("Bu Çek Karşılığında ")));
  b.text(42, y, 70, 6, payee());
  b.text(112, y, 16, 6, t(QStringLiteral("emrine")));
  b.text(128, y, w - 128, 6, field("TUTAR")).withMask(QStringLiteral(",0.00")).withBold();
  y += 7;
  b.text(0, y, 30, 6, cat({field("BIRIMI"), t(QStringLiteral(" yalnız"))}));
  // Keeps the gap after "yalnız" empty; its width w - 60 is what the two texts of 30 on either
  // side leave.
  b.text(30, y, w - 60, 6, Expr());
  b.text(w - 30, y, 30, 6, t(QStringLiteral("ödeyiniz."))).right();
  b.hline(y + 8, 0, w);
}

void bond(Band& b, double w) {
  b.height = 150;
  b.text(0, 0, w, 8, t(QStringLiteral("BONO"))).center().withBold().size(14);
  double y = 12;
  // Four equal columns; a caption and the value 6 below it must use the same multiple of c to stay
  // aligned.
  const double c = w / 4;
  b.text(0, y, c, 6, t(QStringLiteral("Senet No : "))).withBold();
  b.text(c, y, c, 6, t(QStringLiteral("Ödeme Tarihi : "))).withBold();
  b.text(2 * c, y, c, 6, t(QStringLiteral("Düz. Tarihi : "))).withBold();
  b.text(3 * c, y, c, 6, t(QStringLiteral("Tutar : "))).withBold();
  y += 6;
  b.text(0, y, c, 6, field("CEKSENETNO"));
  b.text(c, y, c, 6, dateText(field("TARIHI")));
  b.text(2 * c, y, c, 6, dateText(field("DUZENLENMETARIHI")));
  // The amount is formatted before it is joined with the currency; a mask on the whole cell would
  // meet text instead of a number.
  b.text(3 * c, y, c, 6, cat({fmt(field("TUTAR"), QStringLiteral(",0.00")), t(QStringLiteral(" ")), field("BIRIMI")}));
  y += 12;
  b.text(0, y, w, 24,
         cat({t(QStringLiteral("İşbu emre muharrer senedimin mukabilinde ")), dateText(field("TARIHI")),
              t(QStringLiteral(" tarihinde Sayın ")), payee(),
              t(QStringLiteral(" veya emrühavalesine yukarıda yazılı yalnız ")),
              fmt(field("TUTAR"), QStringLiteral(",0.00")), t(QStringLiteral(" ")), field("BIRIMI"),
              t(QStringLiteral(" ödeyeceğim. Bedeli nakden ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde "
                               "müteakip bonoların da muacceliyet kesbedeceğini kabul ederim."))}))
      .wrap();
  y += 30;
  // Works on its own copy of y, so both blocks start at 60 although they have different numbers of
  // rows. A caption of 34 and a value of w / 2 - 38 are together as wide as the title, which
  // leaves 4 free before the other half.
  auto block = [&](double x, const QString& title, std::initializer_list<std::pair<QString, Expr>> rows) {
    double yy = y;
    b.text(x, yy, w / 2 - 4, 6, t(title)).withBold().withUnderline();
    yy += 7;
    for (const auto& [caption, value] : rows) {
      b.text(x, yy, 34, 6, t(caption));
      b.text(x + 34, yy, w / 2 - 38, 6, value);
      yy += 7;
    }
  };
  block(0, QStringLiteral("Borçlu"),
        {{QStringLiteral("Adı Soyadı :"), field("ADSOYAD")},
         {QStringLiteral("Adresi :"), field("ADRESI")},
         {QStringLiteral("T.C. Kimlik No :"), field("TCKIMLIKNO")},
         {QStringLiteral("Vergi Dairesi :"), Expr()},
         {QStringLiteral("Vergi No :"), Expr()}});
  block(w / 2, QStringLiteral("Kefil"),
        {{QStringLiteral("Adı Soyadı :"), field("KEFILADSOYAD")},
         {QStringLiteral("T.C. Kimlik No :"), field("KEFILTCKIMLIK")},
         {QStringLiteral("Vergi Dairesi :"), field("VERGIDAIRESI")},
         {QStringLiteral("Vergi No :"), field("VERGINO")}});
}

}  // namespace

ReportDefinition definition(instruments::PaperKind kind) {
  ReportDefinition def;
  const bool isCheque = kind == instruments::PaperKind::Cheque;
  def.name = isCheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
  const double w = def.bodyWidth();
  Section& s = def.addSection(QStringLiteral("PAPER"), SectionKind::Form);
  if (isCheque)
    cheque(s.detail, w);
  else
    bond(s.detail, w);
  return def;
}

// The parameters follow the order of the question marks: flat, operation name of the kind, payment
// link. A CurrentFlatId that is no number becomes 0 through toInt(), and the inner join drops a
// row whose flat has no KART record.
ReportData data(Tdm& module, instruments::PaperKind kind) {
  ReportData d;
  d.setRows(QStringLiteral("PAPER"),
            queryRows(module,
                      QStringLiteral("SELECT C.YERI, C.TARIHI, C.DUZENLENMETARIHI, C.BANKANO, C.SUBE, C.HESAPNO, "
                                     "C.CEKSENETNO, C.ADSOYAD, C.TUTAR, C.BIRIMI, C.KEFILADSOYAD, C.KEFILTCKIMLIK, "
                                     "C.VERGIDAIRESI, C.VERGINO, K.ADRESI, K.TCKIMLIKNO "
                                     "FROM CEKSENET C JOIN KART K ON K.SIRA = C.KARTID "
                                     "WHERE C.KARTID = ? AND C.ISLEMAD = ? AND C.BAG = ? ORDER BY C.SIRA"),
                      {module.CurrentFlatId.trimmed().toInt(), instruments::paperOperation(kind),
                       module.ChequeBondLink}));
  addSiteRow(module, d, QStringLiteral("UNVANI"));
  return d;
}

}  // namespace paperprint
