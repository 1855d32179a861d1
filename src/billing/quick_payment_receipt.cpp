/*
 * Builds the receipts for a flat's staged payments: receiptDefinition describes the page,
 * receiptData supplies the rows and the site's details. receiptBody draws one receipt from top to
 * bottom, moving y down as it goes, and sets the band's height from where it ends. The section
 * then repeats that band for the second copy. Field names in the layout must match the columns
 * selected in receiptData.
 */
#include "billing/quick_payment_receipt.h"

#include "billing/quick_payment.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace quickpay {

namespace {

const QString kRows = QStringLiteral("STAGED");
const QString kSite = QStringLiteral("SITE");
// Serves both as the SQL alias of the kind's name and as the field the receipt prints, so the two
// cannot drift apart.
const QString kKindName = QStringLiteral("TURADI");
// Amounts on the receipt: 1.234,56, followed by the currency word.
const QString kAmount = QStringLiteral("#.###,##");

constexpr double kRow = 6;   // mm from one line of a block to the next
constexpr double kText = 5;  // mm, the height of one line of text
// The first line below the heading starts here, clear of the logo, which is 16 mm high.
constexpr double kHeading = 18;

Expr t(const QString& s) { return Expr(s); }
Expr site(const char* column) { return side(kSite, QString::fromLatin1(column)); }
Expr amountTl() { return cat({fmt(field("TUTAR"), kAmount), t(QStringLiteral(" TL"))}); }

// A caption and its value, the caption bold.
void pair(Band& b, double x, double y, double captionWidth, double valueWidth, const QString& caption,
          const Expr& value) {
  b.text(x, y, captionWidth, kText, t(caption)).withBold();
  b.text(x + captionWidth, y, valueWidth, kText, value);
}

// One staged payment: the heading, the flat, the kind and amount, the total,
// the description, the sentence, the signature and the site's address.
void receiptBody(Band& b, double w) {
  b.image(QRectF(0, 0, 26, 16), site("LOGO"));
  b.text(28, 0, w - 56, 7, site("UNVANI")).center().withBold().size(12);
  b.text(28, 8, w - 56, 7, t(QStringLiteral("TAHSİLAT MAKBUZU"))).center().withBold().size(11);
  b.text(w - 60, 0, 60, kText, cat({t(QStringLiteral("Makbuz No : ")), field("MAKBUZNO")})).right().withBold();
  double y = kHeading;

  // Left edge of the second column. Left values start at 30 and are right - 32 wide, so they end 2
  // mm before it: for w = 190 it is 105 and they end at 103.
  const double right = w / 2 + 10;
  pair(b, 0, y, 30, right - 32, QStringLiteral("Üye Ad Soyad"), cat({field("ADI"), t(QStringLiteral(" ")), field("SOYADI")}));
  pair(b, right, y, 26, w - right - 26, QStringLiteral("Blok No"), field("GRUBU"));
  y += kRow;
  pair(b, 0, y, 30, right - 32, QStringLiteral("Daire No"), field("CARIKODU"));
  pair(b, right, y, 26, w - right - 26, QStringLiteral("Grubu"), field("OZEL_KODU3"));
  y += kRow;
  pair(b, 0, y, 30, right - 32, QStringLiteral("Ödeme Tarihi"), dateText(field("ISLEMTAR")));
  y += kRow + 1;

  b.text(0, y, w - 52, kText, t(QStringLiteral("Ödeme Adı"))).withBold();
  b.text(w - 50, y, 50, kText, t(QStringLiteral("Tutar"))).withBold().right();
  b.hline(y + kText + 0.3, 0, w);
  y += kRow;
  b.text(0, y, w - 52, kText, field(kKindName));
  b.text(w - 50, y, 50, kText, amountTl()).right();
  y += kRow;
  b.hline(y, 0, w);
  // Repeats the row's own amount, since a receipt covers a single staged row and nothing is
  // summed.
  b.text(w - 80, y + 1, 80, kText, cat({t(QStringLiteral("Toplam : ")), amountTl()})).right().withBold();
  y += kRow + 1;
  pair(b, 0, y, 30, w - 30, QStringLiteral("Açıklama"), field("ACIKLAMA"));
  y += kRow + 2;

  b.text(0, y, w, kText,
         cat({t(QStringLiteral("Yukarda Yazılı ")), fmt(field("TUTAR"), kAmount),
              t(QStringLiteral(" TL tahsil edilmiştir."))}));
  y += kRow + 2;
  b.text(w - 80, y, 80, kText, t(QStringLiteral("Yönetim Kurulu"))).center().withBold();
  b.text(w - 80, y + kRow, 80, kText, site("ADI_SOYADI")).center();
  y += 3 * kRow;
  b.text(0, y, w, 2 * kText,
         cat({t(QStringLiteral("Adres : ")), site("ADRESI"), t(QStringLiteral(" E Mail : ")), site("EMAIL"),
              t(QStringLiteral(" Tel : ")), site("TEL"), t(QStringLiteral(" Cep Tel : ")), site("CEP")}))
      .wrap()
      .size(8);
  // With the present steps the address starts at y = 90 and the height comes to 102. Lines added
  // above move both, and the result must stay below the cutting rule at copyPitch - 2.
  b.height = y + 2 * kText + 2;
}

}  // namespace

ReportDefinition receiptDefinition() {
  ReportDefinition def;
  def.name = QStringLiteral("Tahsilat Makbuzu");
  def.printWhenEmpty = false;
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows, SectionKind::Form);
  s.copies = 2;
  receiptBody(s.detail, w);
  // The two copies share the page evenly, a rule to cut along under each.
  const double body = def.pageSizeMm().height() - def.margins.top() - def.margins.bottom();
  // A page with 277 mm between its margins gives a pitch of 138.5 and a rule at 136.5. The
  // division needs copies to be set first.
  s.copyPitch = body / s.copies;
  s.detail.hline(s.copyPitch - 2, 0, w, 0.1);
  return def;
}

ReportData receiptData(Tdm& module, qint64 flatId) {
  // Each piece with a %1 gets its argument before the pieces are joined; one arg() on the whole
  // text would put the same value in both places. The alias O ties the owner condition to the
  // staging table, and SIRA settles the order of payments with equal dates.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT O.SIRA, O.KARTID, O.ISLEMTAR, O.TUTAR, O.PARABIRIMI, O.MAKBUZNO, O.ACIKLAMA, "
                             "O.ODEMETURU, K.CARIKODU, K.UYENO, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
                             "G.ACIKLAMA AS %1 FROM TEMPALACAK O JOIN KART K ON K.SIRA = O.KARTID")
                      .arg(kKindName) +
                  kindJoin(QStringLiteral("G"), QStringLiteral("O.ODEMETURU")) +
                  QStringLiteral(" WHERE O.KARTID = :PKART AND %1 ORDER BY O.ISLEMTAR, O.SIRA")
                      .arg(ownRowsCondition(QStringLiteral("O"))));
  q.setParam(QStringLiteral("PKART"), flatId);
  q.setParam(QStringLiteral("POTURUM"), owner(module));
  ReportData d;
  d.setRows(kRows, RowSet::fromQuery(q));
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, LOGO, ADRESI, EMAIL, TEL, CEP"));
  return d;
}

}  // namespace quickpay
