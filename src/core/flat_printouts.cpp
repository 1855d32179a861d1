/*
 * Lays out the flat's printouts, reads their data and opens the preview. showFlatPrintout passes
 * the layout from definition() and a callback to data(). The layouts hold expressions over named
 * row sets, and the read functions fill sets of the same names, so a layout and its query must
 * agree on names and columns. FormRows and the y values carried through the builders stack the
 * parts of a page from top to bottom. The flatprintouts helpers are shared with the accrual
 * screen; the rest is local.
 */
#include "core/flat_printouts.h"

#include <algorithm>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace {

const QString kSite = QStringLiteral("SITE");
// FLAT, TOTALS and BALANCE are set with setSide() and read through side(), from any band. FAMILY
// and LEDGER are set with setRows() and repeated line by line by a section of that name.
const QString kFlat = QStringLiteral("FLAT");
const QString kFamily = QStringLiteral("FAMILY");
const QString kLedger = QStringLiteral("LEDGER");
const QString kTotals = QStringLiteral("TOTALS");
const QString kBalance = QStringLiteral("BALANCE");

const QString kAmount = QStringLiteral(",0.00");
// The amounts inside the warning letter's sentence.
const QString kSentenceAmount = QStringLiteral("#.###,##");

constexpr double kRow = flatprintouts::kFormRow;

// The KART columns the printouts print. The web password is not among them:
// it is never read for a printout.
const char* const kFlatColumns =
    "SIRA, CARIKODU, UYENO, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3, KAYDEDEN, ISIL, TCKIMLIKNO, "
    "EVADRESI, EVILCE, EVIL, EVTEL, EVCEP, ISCEP, E_MAIL, ARACPLAKASI, ARACPLAKASI2, "
    "ISADRES, ISILCE, ISTEL, KIMLIKSERI, KIMLIKNO, BABAADI, ANAADI, DOGUMYERI, DOGUMTARIHI, "
    "VERILDIGIYER, VERILISNEDENI, VERILISTARIHI, MEDENIHALI, NUFUSIL, NUFUSILCE, MAHALLEKOY, "
    "CILTNO, AILESIRANO, SIRANO, BANKA, HESAPNO, ISEMAIL, ILETISIMADRESI, EVUNVAN, "
    "EABONE, SUABONE, NOT2, YAPIALANI, M2, WEBKULLANICI, KAYIT_TARIHI, OZELNOT";

}  // namespace

// What the accrual screen's printouts share with the register's.
namespace flatprintouts {

// Gives an expression, not a value: the column is looked up when the page is made. It must be
// listed in kFlatColumns, or readFlat() does not fetch it.
Expr flat(const char* column) { return side(kFlat, QString::fromLatin1(column)); }
// The same for the site's row; the columns that can be used are those readSite() asks for.
Expr site(const char* column) { return side(kSite, QString::fromLatin1(column)); }

// The parts that print, joined by `separator` (an empty part leaves no
// separator behind).
Expr joined(const QString& separator, std::initializer_list<Expr> parts) {
  // The initializer list's array ends with the caller's statement, but the expression is evaluated
  // much later. The parts are therefore copied into a vector that the lambda keeps by value.
  std::vector<Expr> list(parts);
  return Expr([separator, list](const EvalContext& c) {
    // Emptiness is judged on the printed text at evaluation time. The parts "12", "" and "B"
    // joined by " / " give "12 / B"; if no part has text, the result is an empty string, which an
    // outer joined() drops in turn.
    QStringList texts;
    for (const Expr& e : list) {
      const QString t = valueText(e.eval(c));
      if (!t.isEmpty()) texts << t;
    }
    return QVariant(texts.join(separator));
  });
}

// A flat without a SOYADI prints its ADI with no trailing blank.
Expr fullName() { return joined(QStringLiteral(" "), {flat("ADI"), flat("SOYADI")}); }

// The site's logo at the left, its title and the printout's title centred,
// on every page.
void heading(ReportDefinition& def, const QString& title, bool logo) {
  // The titles leave 32 free at both sides, though the logo needs 30 at the left only, so they are
  // centred on the page and stay in place when there is no logo. The logo ends at 17, the rule
  // follows at 18.5 and the band closes at 21.
  const double w = def.bodyWidth();
  def.pageHeader.height = 21;
  if (logo) def.pageHeader.image(QRectF(0, 0, 30, 17), site("LOGO"));
  def.pageHeader.text(32, 0, w - 64, 7, site("UNVANI")).center().withBold().size(12);
  def.pageHeader.text(32, 9, w - 64, 7, Expr(title)).center().withBold().size(11);
  def.pageHeader.hline(18.5, 0, w, 0.3);
}

// The site's bank account at the left and the board at the right of the summary.
void bankAndBoard(Band& band, double y, double w, bool english, const QString& board) {
  // Picks the wording of one language. The texts are narrow literals with Turkish letters, so they
  // have to be read as UTF-8.
  auto t = [english](const char* tr, const char* en) { return QString::fromUtf8(english ? en : tr); };
  band.text(0, y, 110, 6, Expr(t("BANKA HESAP BİLGİLERİ", "BANK ACCOUNT INFORMATION"))).withBold();
  band.text(w - 70, y, 70, 6, Expr(board)).center().withBold();
  // The account form is 110 wide and starts below its caption, while the board takes the last 70.
  // The two stay apart as long as w is at least 180.
  FormRows f(band, 110, false, y + 7, 36);
  f.pair(t("Banka Adı", "Bank Name"), site("BANKAAD"), true);
  f.pair(t("Banka Şubesi", "Bank Branch"), site("SUBE"), true);
  f.pair(t("Banka Hesap No", "Bank Account No"), site("HESAPNO"), true);
  f.pair(t("Banka Iban No", "Bank IBAN No"), site("IBANNO"), true);
  f.finish();
  // The board's name and telephone stand on two lines of kRow, level with the first lines of the
  // account form.
  band.text(w - 70, y + 7, 70, kRow, site("ADI_SOYADI")).center();
  band.text(w - 70, y + 7 + kRow, 70, kRow, site("TEL")).center();
}

// Common settings of the statement and the warning letter: a small font for the wide ledger table,
// and nothing printed for a report without data. Both layouts also switch off printing for an
// empty ledger section.
void ledgerReport(ReportDefinition& def) {
  def.font.family = QStringLiteral("Cambria");
  def.font.pointSize = 8.5;
  def.printWhenEmpty = false;
}

}  // namespace flatprintouts

namespace {

using flatprintouts::FormRows;
using flatprintouts::bankAndBoard;
using flatprintouts::flat;
using flatprintouts::fullName;
using flatprintouts::heading;
using flatprintouts::joined;
using flatprintouts::ledgerReport;
using flatprintouts::site;

// The member number comes first: "345 / 12", or "12" for a flat without a UYENO.
Expr flatNumber() { return joined(QStringLiteral(" / "), {flat("UYENO"), flat("CARIKODU")}); }
// The inner join makes "district / province" and the outer one puts the street before it. With no
// district the text is the street and the province without a slash; with neither, the street
// alone.
Expr homeAddress() {
  return joined(QStringLiteral(" "), {flat("EVADRESI"), joined(QStringLiteral(" / "), {flat("EVILCE"), flat("EVIL")})});
}
Expr workAddress() {
  return joined(QStringLiteral(" "), {flat("ISADRES"), joined(QStringLiteral(" / "), {flat("ISILCE"), flat("ISIL")})});
}

// A place to sign: the caption, the signer's name under it and a rule.
void signature(Band& band, double x, double y, double w, const QString& caption, const Expr& name = Expr()) {
  band.text(x, y, w, 6, Expr(caption)).center().withBold();
  // A null expression means that nobody is named, and the space under the caption stays empty for
  // handwriting.
  if (!name.isNull()) band.text(x, y + 6, w, 6, name).center();
  band.hline(y + 22, x + 8, x + w - 8, 0.2);
  // Several signatures can stand side by side in one band, so the height only grows. A signature
  // at y 100 has its rule at 122 and needs a band of at least 124.
  band.height = std::max(band.height, y + 24);
}

// The caption is a parameter because the English printouts put "Date : " before the same date.
Expr today(const QString& caption = QStringLiteral("Tarih : ")) { return cat({Expr(caption), dateText(printDate())}); }

// ---------------------------------------------------------------------------
// The flat information form, filled from the flat or blank.

void familyTable(Section& s, bool blank) {
  // Used for both forms: the captions are the same, but the blank one has null expressions as
  // cells and ruled lines in place of rows.
  s.header.height = 9;
  s.header.text(0, 2, 120, 6, Expr(QStringLiteral("Dairede Oturan Aile Bilgileri"))).withBold().size(10);
  auto value = [blank](const char* name) { return blank ? Expr() : field(QString::fromLatin1(name)); };
  Columns cols(s, 6);
  cols.add(QStringLiteral("Sıra"), 10, blank ? Expr() : lineNo(), {}, Qt::AlignRight);
  cols.add(QStringLiteral("Adı"), 26, value("ADI"));
  cols.add(QStringLiteral("Soyadı"), 26, value("SOYADI"));
  cols.add(QStringLiteral("Yakınlık"), 22, value("AILEDURUM"));
  cols.add(QStringLiteral("T.C. Kimlik No"), 28, value("TCKIMLIK"));
  cols.add(QStringLiteral("Plaka"), 22, value("PLAKA"));
  cols.add(QStringLiteral("Cep Tel"), 28, value("CEPTEL"));
  cols.add(QStringLiteral("İş Tel"), 28, value("ISTEL"));
  // The right edge of the last column, 190 here, so the rules end exactly where the table does.
  const double w = cols.right();
  if (blank) {
    // Ruled lines to write the family in by hand.
    constexpr int kLines = 5;
    // The blank form needs one tall detail band instead of a band per person: five lines of 6 make
    // 30, with rules at 5.7, 11.7 and so on to 29.7. The height is set after the columns, which
    // were given a line height of 6.
    s.detail.height = 6 * kLines;
    for (int i = 1; i <= kLines; ++i) s.detail.hline(6 * i - 0.3, 0, w, 0.1);
  } else {
    s.detail.hline(5.8, 0, w, 0.1);
  }
}

// One builder for the filled and the blank form, so their fields and order cannot drift apart. The
// flag reaches FormRows, the family table, the report name and the date line.
ReportDefinition flatForm(bool blank) {
  ReportDefinition def;
  def.name = blank ? QStringLiteral("Daire Bilgi Formu Boş") : QStringLiteral("Daire Bilgi Formu");
  const double w = def.bodyWidth();
  heading(def, QStringLiteral("DAİRE BİLGİ FORMU"), true);

  // This section names no row set, because its values come from the flat's side row and not from a
  // list.
  Section& form = def.addSection(QString());
  // The blank flag is given once here; the pairs below are written the same way for both forms and
  // need no test of their own.
  FormRows f(form.detail, w, blank);
  f.heading(QStringLiteral("Genel Bilgiler"));
  f.pair(QStringLiteral("Üye / Daire No"), flatNumber());
  f.pair(QStringLiteral("Grubu"), flat("OZEL_KODU3"));
  f.pair(QStringLiteral("Mülk Sahibi"), flat("UNVANI"));
  f.pair(QStringLiteral("Blok"), flat("GRUBU"));
  f.pair(QStringLiteral("Adı"), flat("ADI"));
  f.pair(QStringLiteral("Tipi"), flat("KAYDEDEN"));
  f.pair(QStringLiteral("Soyadı"), flat("SOYADI"));
  f.heading(QStringLiteral("İletişim Bilgileri"));
  f.pair(QStringLiteral("İletişim Adresi"), flat("EVADRESI"), true);
  f.pair(QStringLiteral("İlçe / İl"), joined(QStringLiteral(" / "), {flat("EVILCE"), flat("EVIL")}));
  f.pair(QStringLiteral("İletişim Tel"), flat("EVTEL"));
  f.pair(QStringLiteral("Cep Tel 1"), flat("EVCEP"));
  f.pair(QStringLiteral("Cep Tel 2"), flat("ISCEP"));
  f.pair(QStringLiteral("E-Mail"), flat("E_MAIL"));
  f.pair(QStringLiteral("Araç Plakası-1"), flat("ARACPLAKASI"));
  f.heading(QStringLiteral("Gönderim Adresi"));
  f.pair(QStringLiteral("Adresi"), flat("ISADRES"), true);
  f.pair(QStringLiteral("İlçe / İl"), joined(QStringLiteral(" / "), {flat("ISILCE"), flat("ISIL")}));
  f.pair(QStringLiteral("Telefon"), flat("ISTEL"));
  f.pair(QStringLiteral("Cep Tel"), flat("ISCEP"));
  f.pair(QStringLiteral("Araç Plakası-2"), flat("ARACPLAKASI2"));
  f.heading(QStringLiteral("Kimlik Bilgileri"));
  f.pair(QStringLiteral("Seri No"), flat("KIMLIKSERI"));
  f.pair(QStringLiteral("Kimlik No"), flat("KIMLIKNO"));
  f.pair(QStringLiteral("Tc Kimlik No"), flat("TCKIMLIKNO"));
  f.pair(QStringLiteral("Baba Adı"), flat("BABAADI"));
  f.pair(QStringLiteral("Ana Adı"), flat("ANAADI"));
  f.pair(QStringLiteral("Doğum Yeri"), flat("DOGUMYERI"));
  f.pair(QStringLiteral("Doğum Tarihi"), dateText(flat("DOGUMTARIHI")));
  f.pair(QStringLiteral("Verildiği Yer"), flat("VERILDIGIYER"));
  f.pair(QStringLiteral("Veriliş Nedeni"), flat("VERILISNEDENI"));
  f.pair(QStringLiteral("Veriliş Tarihi"), dateText(flat("VERILISTARIHI")));
  f.pair(QStringLiteral("Medeni Hali"), flat("MEDENIHALI"));
  f.pair(QStringLiteral("Nüfus İl"), flat("NUFUSIL"));
  f.pair(QStringLiteral("Nüfus İlçe"), flat("NUFUSILCE"));
  f.pair(QStringLiteral("Mahalle / Köy"), flat("MAHALLEKOY"));
  f.pair(QStringLiteral("Cilt No"), flat("CILTNO"));
  f.pair(QStringLiteral("Aile Sıra No"), flat("AILESIRANO"));
  f.pair(QStringLiteral("Sıra No"), flat("SIRANO"));
  f.heading(QStringLiteral("Banka, Abone ve Web Bilgileri"));
  f.pair(QStringLiteral("Bankası"), flat("BANKA"));
  f.pair(QStringLiteral("Hesap No"), flat("HESAPNO"));
  f.pair(QStringLiteral("Şubesi"), flat("ISEMAIL"));
  f.pair(QStringLiteral("IBAN No"), flat("ILETISIMADRESI"));
  f.pair(QStringLiteral("Elkt Abone No"), flat("EABONE"));
  f.pair(QStringLiteral("Su Abone No"), flat("SUABONE"));
  f.pair(QStringLiteral("Sayaç No"), flat("NOT2"));
  f.pair(QStringLiteral("Web Kullanıcı"), flat("WEBKULLANICI"));
  f.finish();

  // Only the filled form repeats over the family rows, which matches data(): it calls readFamily()
  // for FilledForm and not for BlankForm.
  Section& family = def.addSection(blank ? QString() : kFamily);
  familyTable(family, blank);

  def.summary.text(0, 4, 80, 6, blank ? Expr(QStringLiteral("Tarih :")) : today());
  // signature() raises the summary to at least 28, from its start at 4 plus 24, which also covers
  // the date line at the left.
  signature(def.summary, w - 70, 4, 70, QStringLiteral("Yönetim Kurulu"), site("ADI_SOYADI"));
  return def;
}

// ---------------------------------------------------------------------------
// The English card of the home owner.

ReportDefinition englishCard() {
  ReportDefinition def;
  def.name = QStringLiteral("Daire Bilgi Kartı İngilizce");
  const double w = def.bodyWidth();
  heading(def, QStringLiteral("GENERAL INFORMATION OF HOME OWNER"), false);
  Section& s = def.addSection(QString());
  // The form starts 4 below the heading and has captions of 48, wide enough for the longer English
  // terms.
  FormRows f(s.detail, w, false, 4, 48);
  f.pair(QStringLiteral("Flat No"), flatNumber(), true);
  f.pair(QStringLiteral("Name Surname"), fullName(), true);
  f.pair(QStringLiteral("Registration Date"), dateText(flat("KAYIT_TARIHI")), true);
  f.pair(QStringLiteral("Place of Birth"), flat("DOGUMYERI"), true);
  f.pair(QStringLiteral("Date of Birth"), dateText(flat("DOGUMTARIHI")), true);
  f.pair(QStringLiteral("Father's Name"), flat("BABAADI"), true);
  f.pair(QStringLiteral("Mother's Name"), flat("ANAADI"), true);
  f.pair(QStringLiteral("Identity Serial No"), joined(QStringLiteral(" "), {flat("KIMLIKSERI"), flat("KIMLIKNO")}), true);
  f.pair(QStringLiteral("Group"), flat("OZEL_KODU3"), true);
  f.pair(QStringLiteral("Block"), flat("GRUBU"), true);
  // The last number is the count of lines a value may take: two for an address here and six for
  // the notes, whose text readFlat() has already turned into plain text.
  f.pair(QStringLiteral("Home Address"), homeAddress(), true, 2);
  f.pair(QStringLiteral("Work Address"), workAddress(), true, 2);
  f.pair(QStringLiteral("E-Mail"), flat("E_MAIL"), true);
  f.pair(QStringLiteral("Mobile Phone"), flat("EVCEP"), true);
  f.pair(QStringLiteral("Notes"), flat("OZELNOT"), true, 6);
  f.finish();
  // There is no signature to stretch this band, so its height is set by hand: the date runs from 4
  // to 10.
  def.summary.height = 10;
  def.summary.text(0, 4, 80, 6, today(QStringLiteral("Date : ")));
  return def;
}

// ---------------------------------------------------------------------------
// The family declaration: a line per person, filled in by hand.

ReportDefinition familyDeclaration() {
  // The top is a form filled from the flat; below it the table is drawn line by line, since its
  // rows are empty and come from no row set.
  ReportDefinition def;
  def.name = QStringLiteral("Aile Beyan Formu");
  // Set before bodyWidth() is read: the table's fixed columns alone need 264, more than a portrait
  // page has.
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  heading(def, QStringLiteral("AİLE BEYAN FORMU"), false);
  Section& s = def.addSection(QString());
  Band& b = s.detail;
  FormRows f(b, w, false, 2);
  f.pair(QStringLiteral("Blok"), flat("GRUBU"));
  f.pair(QStringLiteral("Üye / Daire No"), flatNumber());
  f.pair(QStringLiteral("Mülk Sahibi"), flat("UNVANI"));
  f.pair(QStringLiteral("Adı Soyadı"), fullName());
  f.pair(QStringLiteral("Adresi"), homeAddress(), true);
  // finish() returns where the form ends, and everything below is placed from that y. A pair added
  // above moves the table and the signatures down with it.
  double y = f.finish() + 4;

  // Captions with their widths, from left to right. A width of 0 means the rest of the line and
  // works for the last entry alone, because the rest is measured from the widths already used.
  const std::vector<std::pair<QString, double>> columns = {
      {QStringLiteral("Sıra"), 8},
      {QStringLiteral("Yakınlığı"), 16},
      {QStringLiteral("T.C. Kimlik No"), 18},
      {QStringLiteral("Nüfus Cüzdanı Seri / No"), 16},
      {QStringLiteral("Adı"), 18},
      {QStringLiteral("Soyadı"), 18},
      {QStringLiteral("Baba Adı"), 15},
      {QStringLiteral("Ana Adı"), 15},
      {QStringLiteral("Doğum Yeri"), 16},
      {QStringLiteral("Doğum Tarihi"), 15},
      {QStringLiteral("Medeni Hali"), 13},
      {QStringLiteral("Dini"), 10},
      {QStringLiteral("Kan Grubu"), 11},
      {QStringLiteral("Cinsiyeti"), 12},
      {QStringLiteral("Uyruğu"), 12},
      {QStringLiteral("Nüfusa Kayıtlı Olduğu İl / İlçe / Mahalle"), 22},
      {QStringLiteral("Cilt / Aile Sıra / Sıra No"), 16},
      {QStringLiteral("Öğrenim Durumu"), 13},
      {QStringLiteral("Mesleği"), 0},  // the rest of the width
  };
  constexpr double kCaption = 14, kLine = 8;
  constexpr int kPersons = 8;
  // The captions take 14 and eight persons 8 each, so the table is 78 high. From y 40 it would end
  // at 118.
  const double bottom = y + kCaption + kLine * kPersons;
  double x = 0;
  for (const auto& [caption, width] : columns) {
    // x is the sum of the widths before this one. For the last column it is 264, so that column
    // gets w - 264.
    const double cw = width > 0 ? width : w - x;
    b.text(x + 0.5, y, cw - 1, kCaption, Expr(caption)).center().withBold().size(6.5).wordWrap = true;
    // Each column draws its left edge over the full height; the line after the loop closes the
    // right side of the table.
    b.line(x, y, x, bottom, 0.2);
    x += cw;
  }
  b.line(w, y, w, bottom, 0.2);
  b.hline(y, 0, w, 0.2);
  // Runs to kPersons inclusive: nine rules for eight rows, the first under the captions and the
  // last at the bottom.
  for (int i = 0; i <= kPersons; ++i) b.hline(y + kCaption + kLine * i, 0, w, 0.2);
  // Persons count from 1 but rows from 0, hence i - 1. The number's box ends at 7.5, inside the
  // first column of 8.
  for (int i = 1; i <= kPersons; ++i)
    b.text(0.5, y + kCaption + kLine * (i - 1), 7, kLine, Expr(i)).center().size(7);
  y = bottom + 4;
  b.text(0, y, w, 6, Expr(QStringLiteral("Yukarıdaki bilgilerin doğru olduğunu beyan ederim.")));
  b.text(w - 60, y, 60, 6, today()).right();
  y += 10;
  // Three signatures side by side, each in a third of the width. The first two carry a name from
  // the data; the last has its caption alone and is completed by hand.
  const double third = w / 3;
  signature(b, 0, y, third, QStringLiteral("Aile Reisi"), fullName());
  signature(b, third, y, third, QStringLiteral("Site Yöneticisi"), site("ADI_SOYADI"));
  signature(b, 2 * third, y, third, QStringLiteral("Mahalle Muhtarı"));
  return def;
}

// ---------------------------------------------------------------------------
// The owner contract: the transfer of the flat's share.

ReportDefinition ownerContract() {
  // What is known of the flat is printed, then the contract text, then empty lines for both
  // parties. The parties are not filled in from the data, so the sheet can be printed before the
  // new owner is registered.
  ReportDefinition def;
  def.name = QStringLiteral("Kat Maliki Sözleşmesi");
  const double w = def.bodyWidth();
  heading(def, QStringLiteral("KAT MALİKİ SÖZLEŞMESİ"), true);
  Section& s = def.addSection(QString());
  Band& b = s.detail;
  b.text(w - 60, 2, 60, 6, today()).right();
  // Starts at 10, below the date line that runs from 2 to 8 at the right.
  FormRows f(b, w, false, 10, 60);
  f.pair(QStringLiteral("Blok"), flat("GRUBU"), true);
  f.pair(QStringLiteral("Üye / Daire No"), flatNumber(), true);
  f.pair(QStringLiteral("Arsa Payı"), flat("YAPIALANI"), true);
  f.skip(4);
  f.paragraph(Expr(QStringLiteral(
                  "Aşağıda imzası bulunan devreden kat maliki, yukarıda bilgileri yazılı dairenin tüm hak ve "
                  "hisselerini, daireye ait borç ve alacaklarıyla birlikte devralan kat malikine devrettiğini; "
                  "devralan kat maliki de sitenin yönetim planına ve Kat Mülkiyeti Kanunu hükümlerine uymayı "
                  "kabul ve taahhüt ettiğini beyan eder.")),
              22);
  f.skip(2);
  // A second builder over the same band, because blank is fixed for a whole FormRows. It takes
  // over at f.y(), so f must not receive further rows after this line or they would overlap.
  FormRows blanks(b, w, true, f.y(), 60);
  blanks.pair(QStringLiteral("Devreden Kat Maliki Adı Soyadı"), Expr(), true);
  blanks.pair(QStringLiteral("Devreden T.C. Kimlik No"), Expr(), true);
  blanks.pair(QStringLiteral("Devralan Kat Maliki Adı Soyadı"), Expr(), true);
  blanks.pair(QStringLiteral("Devralan T.C. Kimlik No"), Expr(), true);
  blanks.pair(QStringLiteral("Devralanın Adresi"), Expr(), true, 2);
  blanks.pair(QStringLiteral("Devir Bedeli"), Expr(), true);
  // finish() of the second builder gives the end of the form. The three signatures then raise the
  // band to hold themselves, at least y + 24.
  const double y = blanks.finish() + 12;
  const double third = w / 3;
  signature(b, 0, y, third, QStringLiteral("Devreden Kat Maliki"));
  signature(b, third, y, third, QStringLiteral("Devralan Kat Maliki"));
  signature(b, 2 * third, y, third, QStringLiteral("Yönetim Kurulu"), site("ADI_SOYADI"));
  return def;
}

// ---------------------------------------------------------------------------
// The three letters: the flat, today's date, a short text and signatures.

struct LetterText {
  // name becomes the name of the report, title is the line printed in the page head.
  QString name, title;
  // An expression and not a plain text, because the leave letter addresses the resident by the
  // name from the data.
  Expr addressee;
  QString text;
  std::vector<QString> blanks;  // lines filled in by hand
  bool fromManagement = false;  // signed by the board, else by the resident
  QString signer;               // caption of the resident's signature
  QString counterSigner;        // a second place to sign, at the left; none when empty
};

// Lays out what the letters have in common: date, addressee, five facts about the flat, the text,
// optional blank lines and the signatures. y is carried down from part to part, so a letter
// without blank lines closes up.
ReportDefinition letter(const LetterText& l) {
  ReportDefinition def;
  def.name = l.name;
  const double w = def.bodyWidth();
  heading(def, l.title, false);
  Section& s = def.addSection(QString());
  Band& b = s.detail;
  b.text(w - 60, 4, 60, 6, today()).right();
  b.text(0, 14, w, 6, l.addressee).withBold();
  FormRows f(b, w, false, 24);
  f.pair(QStringLiteral("Blok"), flat("GRUBU"));
  f.pair(QStringLiteral("Üye / Daire No"), flatNumber());
  f.pair(QStringLiteral("Mülk Sahibi"), flat("UNVANI"));
  f.pair(QStringLiteral("Adı Soyadı"), fullName());
  f.pair(QStringLiteral("Adresi"), homeAddress(), true, 2);
  f.skip(6);
  f.paragraph(Expr(l.text), 24);
  // Taken from y() without finishing the form; the signatures at the end set the height of the
  // band.
  double y = f.y();
  if (!l.blanks.empty()) {
    // The blank lines need a builder of their own, as the one above prints values. It starts 2
    // lower and hands back its end, from which the signatures are placed.
    FormRows blanks(b, w, true, y + 2, 60);
    for (const QString& caption : l.blanks) blanks.pair(caption, Expr(), true);
    y = blanks.finish();
  }
  y += 12;
  // The board's letter has one signature with the name from the site row. The resident's has the
  // owner's name at the right and, if asked for, an unnamed place at the left. signer and
  // counterSigner are not looked at when fromManagement is set.
  if (l.fromManagement) {
    signature(b, w - 80, y, 80, QStringLiteral("Yönetim Kurulu"), site("ADI_SOYADI"));
  } else {
    signature(b, w - 80, y, 80, l.signer, fullName());
    if (!l.counterSigner.isEmpty()) signature(b, 0, y, 80, l.counterSigner);
  }
  return def;
}

ReportDefinition leaveRequest() {
  // The values are matched to LetterText by position. Several neighbours are texts, so a field
  // moved or inserted in the struct could shift them without an error from the compiler.
  return letter({QStringLiteral("Meskenden Çıkma Talebi"), QStringLiteral("MESKENDEN ÇIKMA TALEBİ"),
                 Expr(QStringLiteral("SİTE YÖNETİM KURULU BAŞKANLIĞINA")),
                 QStringLiteral("Yukarıda bilgileri yazılı dairede oturmaktayım. Aşağıda belirttiğim tarihte "
                                "meskenden çıkacağımı bildirir, daireye ait borç ve alacak hesaplarımın "
                                "kapatılarak çıkışım için gereğinin yapılmasını arz ederim."),
                 {QStringLiteral("Çıkış Tarihi"), QStringLiteral("Yeni Adresi"), QStringLiteral("Telefonu")},
                 false, QStringLiteral("Talep Eden"), QString()});
}

// The board's answer to leaveRequest(): it is addressed to the resident by name, has no lines to
// fill in, and leaves both resident signature captions empty because the board signs.
ReportDefinition leaveLetter() {
  return letter({QStringLiteral("Meskenden Çıkma Yazısı"), QStringLiteral("MESKENDEN ÇIKMA YAZISI"),
                 cat({Expr(QStringLiteral("Sayın ")), fullName()}),
                 QStringLiteral("Yukarıda bilgileri yazılı daireden çıkış talebiniz yönetim kurulumuzca "
                                "incelenmiştir. Daireye ait hesaplarınızın kapatılmasından ve teslim aldığınız "
                                "demirbaşların yönetime teslim edilmesinden sonra meskenden çıkışınızda bir "
                                "sakınca bulunmamaktadır. Bilgilerinize rica ederiz."),
                 {}, true, QString(), QString()});
}

// The one letter with two signers: the present owner at the right with the name printed, the
// person taking over at the left with no name, since the data does not hold it.
ReportDefinition transferRequest() {
  return letter({QStringLiteral("Mesken Devir Talebi"), QStringLiteral("MESKEN DEVİR TALEBİ"),
                 Expr(QStringLiteral("SİTE YÖNETİM KURULU BAŞKANLIĞINA")),
                 QStringLiteral("Yukarıda bilgileri yazılı dairemi aşağıda bilgileri yazılı kişiye devretmek "
                                "istiyorum. Daireye ait borç ve alacak hesaplarımın kapatılarak devrin site "
                                "kayıtlarına işlenmesini arz ederim."),
                 {QStringLiteral("Devralacak Kişinin Adı Soyadı"), QStringLiteral("T.C. Kimlik No"),
                  QStringLiteral("Adresi"), QStringLiteral("Telefonu")},
                 false, QStringLiteral("Devreden"), QStringLiteral("Devralan")});
}

// ---------------------------------------------------------------------------
// Statement and warning letter: shared parts.

// One line per ledger line, over `width`.
void ledgerColumns(Section& s, double width, bool english, bool warning) {
  auto t = [english](const char* tr, const char* en) { return QString::fromUtf8(english ? en : tr); };
  Columns cols(s);
  cols.add(t("Sıra No", "No"), 12, lineNo(), {}, Qt::AlignRight);
  cols.add(t("İşlem Tarihi", "Date"), 20, dateText(field("ISLEMTARIHI")));
  // The warning flag changes this caption and nothing else; the field and the width stay the same
  // in both printouts.
  cols.add(warning ? t("Türü", "Type") : t("Ödeme Türü", "Payment Type"), 22, field("ODEMETURU"));
  cols.add(t("Ödeme Adı", "Payment Name"), 29, field("ODEMEAD"));
  cols.add(t("İşlem Türü", "Transaction"), 22, field("ISLEMTUR"));
  cols.add(t("Borç", "Debt"), 18, field("BORC"), kAmount, Qt::AlignRight);
  cols.add(t("Ödenen", "Paid"), 18, field("ODENEN"), kAmount, Qt::AlignRight);
  cols.add(t("Faiz", "Interest"), 16, field("FAIZ"), kAmount, Qt::AlignRight);
  // Not the stored value: readLedger() replaces KALAN with a running balance in the printed order.
  cols.add(t("Kalan", "Balance"), 18, field("KALAN"), kAmount, Qt::AlignRight);
  // The currency takes what the fixed columns leave of width, so the table ends flush with the
  // rules drawn by the callers.
  cols.add(t("Birimi", "Currency"), width - cols.right(), field("PARABIRIMI"));
}

}  // namespace

namespace flatprintouts {

// ---------------------------------------------------------------------------

ReportDefinition statementDefinition(bool english) {
  // One layout for both languages. Captions go through t(), while the data, such as the payment
  // names, prints as it is stored.
  auto t = [english](const char* tr, const char* en) { return QString::fromUtf8(english ? en : tr); };
  ReportDefinition def;
  def.name = t("Kat Maliki Hesap Ekstresi", "Statement of Account");
  ledgerReport(def);
  const double w = def.bodyWidth();
  heading(def, t("CARİ HESAP EKSTRESİ", "STATEMENT OF ACCOUNT"), true);
  // The date stands in the title band and not in the page header that heading() fills for each
  // page.
  def.title.height = 8;
  def.title.text(w - 60, 1, 60, 6, today(t("Tarih : ", "Date : "))).right();

  Section& s = def.addSection(kLedger);
  s.printWhenEmpty = false;
  // The flat block; the header sees the first line (its accrual date).
  FormRows f(s.header, w, false, 0, 42);
  f.pair(t("Ad Soyad / Mülk Sahibi", "Name Surname / Owner"),
         joined(QStringLiteral(" / "), {fullName(), flat("UNVANI")}), true);
  // Door first here, with a slash without blanks: "12/345". The other printouts put the member
  // number first through flatNumber().
  f.pair(t("Daire No", "Flat No"), joined(QStringLiteral("/"), {flat("CARIKODU"), flat("UYENO")}));
  f.pair(t("Blok No", "Block No"), flat("GRUBU"));
  f.pair(t("Grubu", "Group"), flat("OZEL_KODU3"));
  f.pair(t("Tahakkuk Tarihi", "Accrual Date"), dateText(field("TAHAKKUKTARIH")));
  f.pair(t("Banka Adı/Şube/Hesap No", "Bank Name/Branch/Account No"),
         joined(QStringLiteral(" / "), {flat("BANKA"), flat("EVUNVAN"), flat("HESAPNO")}), true);
  f.skip(3);
  f.finish();
  ledgerColumns(s, w, english, false);
  s.footer.height = 2;
  s.footer.hline(0.5, 0, w, 0.3);

  // Totals at the right, then the bank account and the board.
  Band& band = def.summary;
  // These read the sums readTotals() made in the database; they are not added up from the lines
  // printed above.
  const Expr debt = side(kTotals, QStringLiteral("BORC")), paid = side(kTotals, QStringLiteral("ODENEN")),
             interest = side(kTotals, QStringLiteral("FAIZ"));
  // The last entry is computed when printing: with a debt of 1000, 600 paid and 50 interest it
  // shows 450.
  const std::vector<std::pair<QString, Expr>> totals = {
      {t("Toplam Borç", "Total Debt"), debt},
      {t("Toplam Ödenen", "Total Paid"), paid},
      {t("Toplam Gecikme Faizi", "Total Late Payment Interest"), interest},
      {t("Kalan", "Balance"), debt - paid + interest},
  };
  double y = 2;
  // The captions start 95 from the right edge and take 60, the amounts fill the last 35. y ends
  // below the fourth line, and the bank block starts 6 under it.
  for (const auto& [caption, value] : totals) {
    band.text(w - 95, y, 60, kRow, Expr(caption)).withBold();
    band.text(w - 35, y, 35, kRow, value).withMask(kAmount).right().withBold();
    y += kRow;
  }
  bankAndBoard(band, y + 6, w, english, t("YÖNETİM KURULU", "BOARD OF MANAGEMENT"));
  return def;
}

// Unlike the statement, the letter is carried by the section header: addressee, subject and
// warning text come before the ledger table, with the amount due below it.
ReportDefinition warningLetterDefinition(bool english) {
  auto t = [english](const char* tr, const char* en) { return QString::fromUtf8(english ? en : tr); };
  ReportDefinition def;
  def.name = t("İhtar İkaz Yazısı", "Warning Letter");
  ledgerReport(def);
  const double w = def.bodyWidth();
  heading(def, t("İHTAR İKAZ YAZISI", "WARNING LETTER"), true);

  // The letter takes its amounts from the flat's DURUM row read by readBalance(), not from the
  // sums the statement uses. ALACAK plays the part of the paid amount.
  const Expr debt = side(kBalance, QStringLiteral("BORC")), paid = side(kBalance, QStringLiteral("ALACAK")),
             interest = side(kBalance, QStringLiteral("FAIZ")), total = side(kBalance, QStringLiteral("TOPLAM"));

  Section& s = def.addSection(kLedger);
  s.printWhenEmpty = false;
  FormRows f(s.header, w, false, 2, 45);
  f.pair(t("MUHATAP", "ADDRESSEE"), fullName(), true);
  f.pair(t("İHTAR EDEN", "WARNED BY"), site("UNVANI"), true);
  f.pair(t("İŞYERİ NO  / KONUMU", "FLAT NO / LOCATION"), joined(QStringLiteral(" / "), {flat("CARIKODU"), flat("GRUBU")}),
         true);
  f.pair(t("GRUBU", "GROUP"), flat("OZEL_KODU3"), true);
  f.pair(t("KONU", "SUBJECT"), Expr(t("Ödemelerin geciktirilmesi.", "Delay of payments.")), true);
  f.skip(3);
  s.header.text(0, f.y(), w, 6, Expr(t("NETİCE", "RESULT"))).withBold().size(10);
  // The heading above was written straight into the band, which does not move the form on.
  // Skipping 7 clears its height of 6; without it the first paragraph would print over it.
  f.skip(7);
  // Inside a sentence the amounts have to be text, so they are formatted here and not by a band
  // mask. With a debt of 1000, 600 paid and 50 interest the sentence says 400 and 50; the total is
  // printed as TOPLAM holds it and is not added up here.
  const Expr owed = fmt(debt - paid, kSentenceAmount), late = fmt(interest, kSentenceAmount),
             all = fmt(total, kSentenceAmount), date = dateText(printDate());
  if (english) {
    f.paragraph(cat({Expr("As a result of the review of your account by our board of management, it has been "
                          "established that as of "),
                     date, Expr(" you owe "), owed, Expr(" TL payment and "), late,
                     Expr(" TL late payment penalty, a total debt of "), all, Expr(" TL.")}),
                12);
    f.paragraph(Expr("We hereby warn you that unless you pay your debt within 10 days from the date of receipt of "
                     "this notice, enforcement proceedings will be started by our lawyer under articles 18 and 20 "
                     "of the Condominium Law."),
                12);
    f.paragraph(Expr("We kindly request that one copy of this notice be served on the addressee, one copy be kept "
                     "at your flat and one copy bearing the record of service be returned to us."),
                12);
  } else {
    f.paragraph(cat({Expr("Yönetim kurulumuzun hesaplarınız üzerinde yaptığı inceleme sonucunda "), date,
                     Expr(" tarihi itibari ile "), owed, Expr(" TL odeme, "), late,
                     Expr(" TL gecikme cezası olmak üzere toplam "), all,
                     Expr(" TL Borcunuz olduğu tespit edilmiştir")}),
                12);
    f.paragraph(Expr("Bu tebligatın tebellüğ tarihinden itibaren  10 gün içerisinde borcunuzu ödemenizi aksi halde "
                     "Kat Maliki Kanunun 18. ve 20. maddeleri uyarınca avukatımız tarafından icra işleminin "
                     "başlatılacağını ihtar ederiz."),
                12);
    f.paragraph(Expr("İş bu ihtarnamenin bir nüshasının ilgiliye tebliğini,bir nüshasının dairenizde saklanmasını ve "
                     "bir nüshasınında tebliğ şerhini havi olarak tarafımıza iadesini rica ederiz."),
                12);
  }
  // Closes the form in the header before the columns are added to the same section.
  f.finish();
  ledgerColumns(s, w, english, true);
  // Taller than the statement's footer of 2, because the total is printed under the rule.
  s.footer.height = 8;
  s.footer.hline(0.5, 0, w, 0.3);
  // The total under the balance column (160 mm to 178 mm).
  s.footer.text(96, 1.5, 62, kRow, Expr(t("Toplam Borcunuz :", "Your Total Debt :"))).right().withBold();
  s.footer.text(161, 1.5, 16, kRow, total).withMask(kAmount).right().withBold();

  bankAndBoard(def.summary, 4, w, english, t("İHTAR EDENLER", "ISSUED BY"));
  return def;
}

// The list is built once and lives until the program ends, so the reference can be kept. A new
// printout needs an entry here as well as a case in caption() and definition(), and one in data()
// if it prints more than the site and the flat.
const std::vector<FlatPrintout>& allFlatPrintouts() {
  static const std::vector<FlatPrintout> all = {
      FlatPrintout::FilledForm,    FlatPrintout::BlankForm,     FlatPrintout::EnglishCard,
      FlatPrintout::FamilyDeclaration, FlatPrintout::OwnerContract, FlatPrintout::Statement,
      FlatPrintout::EnglishStatement, FlatPrintout::WarningLetter, FlatPrintout::EnglishWarningLetter,
      FlatPrintout::LeaveRequest,  FlatPrintout::LeaveLetter,   FlatPrintout::TransferRequest,
  };
  return all;
}

QString caption(FlatPrintout printout) {
  // There is no default case, so a compiler that checks enum switches can report a printout
  // without a caption. A value outside the enum gives an empty text.
  switch (printout) {
    case FlatPrintout::FilledForm: return QStringLiteral("Daire Bilgi Formu {Dolu}");
    case FlatPrintout::BlankForm: return QStringLiteral("Daire Bilgi Formu {Boş}");
    case FlatPrintout::EnglishCard: return QStringLiteral("Daire Bilgi Kartı İngilizce");
    case FlatPrintout::FamilyDeclaration: return QStringLiteral("Aile Beyan Formu");
    case FlatPrintout::OwnerContract: return QStringLiteral("Kat Maliki Sözleşmesi");
    case FlatPrintout::Statement: return QStringLiteral("Kat Maliki Hesap Ekstresi");
    case FlatPrintout::EnglishStatement: return QStringLiteral("Kat Maliki Hesap Ekstresi İngilizce");
    case FlatPrintout::WarningLetter: return QStringLiteral("İhtar İkaz Yazısı");
    case FlatPrintout::EnglishWarningLetter: return QStringLiteral("İhtar İkaz Yazısı İngilizce");
    case FlatPrintout::LeaveRequest: return QStringLiteral("Meskenden Çıkma Talebi");
    case FlatPrintout::LeaveLetter: return QStringLiteral("Meskenden Çıkma Yazısı");
    case FlatPrintout::TransferRequest: return QStringLiteral("Mesken Devir Talebi");
  }
  return {};
}

// Builds a fresh layout on each call and reads no data. The two forms, the two statements and the
// two warning letters are each one builder called with a flag.
ReportDefinition definition(FlatPrintout printout) {
  switch (printout) {
    case FlatPrintout::FilledForm: return flatForm(false);
    case FlatPrintout::BlankForm: return flatForm(true);
    case FlatPrintout::EnglishCard: return englishCard();
    case FlatPrintout::FamilyDeclaration: return familyDeclaration();
    case FlatPrintout::OwnerContract: return ownerContract();
    case FlatPrintout::Statement: return statementDefinition(false);
    case FlatPrintout::EnglishStatement: return statementDefinition(true);
    case FlatPrintout::WarningLetter: return warningLetterDefinition(false);
    case FlatPrintout::EnglishWarningLetter: return warningLetterDefinition(true);
    case FlatPrintout::LeaveRequest: return leaveRequest();
    case FlatPrintout::LeaveLetter: return leaveLetter();
    case FlatPrintout::TransferRequest: return transferRequest();
  }
  return {};
}

namespace {

// A copy of `rows` in which the named column is replaced by what `value` gives
// for each row (in row order).
template <typename F>
RowSet withColumn(const RowSet& rows, const QString& column, F&& value) {
  // The copy keeps the fields and their order, so layouts find the column under its old name.
  RowSet out(rows.fields());
  const int index = rows.fieldIndex(column);
  for (int r = 0; r < rows.rowCount(); ++r) {
    QVariantList values;
    // value is called once for each row, from the first to the last; the running balance in
    // readLedger() depends on that. The callbacks state QVariant as their return type so that both
    // arms of the choice have the same type.
    for (int c = 0; c < rows.fields().size(); ++c) values << (c == index ? value(r) : rows.value(r, c));
    out.addRow(values);
  }
  return out;
}

// ORTAKNO holds the flat's key as text, so the number is passed as a string. SIRA fixes the order
// in which the persons are listed.
void readFamily(Tdm& module, ReportData& d, qint64 flatSira) {
  d.setRows(kFamily, queryRows(module,
                            QStringLiteral("SELECT SIRA, ADI, SOYADI, AILEDURUM, TCKIMLIK, PLAKA, CEPTEL, ISTEL "
                                           "FROM AILE WHERE ORTAKNO = ? ORDER BY SIRA"),
                            {QString::number(flatSira)}));
}

// The flat's ledger lines in the printed order, KALAN being the running
// balance in that order.
void readLedger(Tdm& module, ReportData& d, qint64 flatSira, const QString& order) {
  // The order is pasted into the statement as text, so it must be a constant like those in data()
  // and never typed input. SIRAKOD at the end settles ties: without it two lines of the same day
  // could swap places, and their running balances with them.
  RowSet raw = queryRows(module,
                      QStringLiteral("SELECT T.SIRAKOD, T.KARTID, T.TAHAKKUKTARIH, T.ISLEMTARIHI, T.ISLEMTUR, "
                                     "T.ODEMETURU, T.ODEMEAD, T.ODEMETIPI, T.TUTAR, T.BORC, T.ODENEN, T.FAIZ, "
                                     "T.KALAN, T.PARABIRIMI, T.ACIKLAMA "
                                     "FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID "
                                     "WHERE K.SIRA = ? ORDER BY %1, T.SIRAKOD")
                          .arg(order),
                      {double(flatSira)});
  // Debt and interest raise the balance, a payment lowers it. A debt of 100, then a payment of 60,
  // then interest of 5 print 100, 40 and 45. Another order changes the figures in between but not
  // the last one.
  double running = 0;
  d.setRows(kLedger, withColumn(raw, QStringLiteral("KALAN"), [&](int r) -> QVariant {
              running += valueNumber(raw.value(r, QStringLiteral("BORC"))) -
                         valueNumber(raw.value(r, QStringLiteral("ODENEN"))) +
                         valueNumber(raw.value(r, QStringLiteral("FAIZ")));
              return running;
            }));
}

// The three ledger sums, over the lines whose payment kind exists.
void readTotals(Tdm& module, ReportData& d, qint64 flatSira) {
  // EXISTS counts a line once even if TURTANIM lists its kind twice, which a join would not. A
  // ledger line whose kind is not in TURTANIM is still printed by the statement but stays out of
  // these sums.
  const QString kindExists = QStringLiteral("EXISTS (SELECT 1 FROM TURTANIM K WHERE K.TURAD = T.ODEMETURU)");
  const QString sql =
      QStringLiteral("SELECT "
                     "(SELECT SUM(T.TUTAR) FROM TAHAKKUK T WHERE T.KARTID = ? AND T.ISLEMTUR = ? AND %1) AS BORC, "
                     "(SELECT SUM(T.TUTAR) FROM TAHAKKUK T WHERE T.KARTID = ? AND T.ISLEMTUR = ? AND %1) AS ODENEN, "
                     "(SELECT SUM(T.FAIZ) FROM TAHAKKUK T WHERE T.KARTID = ? AND %1) AS FAIZ "
                     "FROM RDB$DATABASE")
          .arg(kindExists);
  // The values follow the markers from left to right: key and kind for the debts, key and kind for
  // the payments, and the key alone for the interest. RDB$DATABASE is Firebird's table of one row,
  // so the three sums come back as a single row.
  d.setSide(kTotals, queryRows(module, sql,
                            {flatSira, QStringLiteral("Borç"), flatSira, QStringLiteral("Ödenen"), flatSira}));
}

// If a flat has several DURUM rows, the one with the lowest SIRA is used; FIRST 1 needs the ORDER
// BY to make that choice definite.
void readBalance(Tdm& module, ReportData& d, qint64 flatSira) {
  d.setSide(kBalance, queryRows(module,
                             QStringLiteral("SELECT FIRST 1 BORC, ALACAK, FAIZ, TOPLAM FROM DURUM "
                                            "WHERE KARTID = ? ORDER BY SIRA"),
                             {flatSira}));
}

}  // namespace

// Asks for the columns the layouts use through site(). A further site column in a layout has to be
// added to this text as well.
void readSite(Tdm& module, ReportData& d) {
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, TEL, LOGO, BANKAAD, SUBE, HESAPNO, IBANNO"));
}

void readFlat(Tdm& module, ReportData& d, qint64 flatSira) {
  RowSet raw = queryRows(module, QStringLiteral("SELECT %1 FROM KART WHERE SIRA = ?").arg(QLatin1String(kFlatColumns)),
                      {double(flatSira)});
  // OZELNOT is turned into plain text here, once, so that the layouts can print it like any other
  // column. A null note stays null and is not converted.
  d.setSide(kFlat, withColumn(raw, QStringLiteral("OZELNOT"), [&](int r) -> QVariant {
              const QVariant note = raw.value(r, QStringLiteral("OZELNOT"));
              return note.isNull() ? note : QVariant(notePlainText(note));
            }));
}

ReportData data(Tdm& module, FlatPrintout printout, qint64 flatSira) {
  ReportData d;
  // The site and the flat are read for each printout, the blank form included; the switch adds
  // only what a certain kind needs.
  readSite(module, d);
  readFlat(module, d, flatSira);
  switch (printout) {
    case FlatPrintout::FilledForm:
      readFamily(module, d, flatSira);
      break;
    case FlatPrintout::Statement:
    case FlatPrintout::EnglishStatement:
      // There is one flat, so CARIKODU is the same on each line and the date decides first, then
      // the transaction type and the payment name. Lines of one day therefore stand together by
      // type.
      readLedger(module, d, flatSira, QStringLiteral("K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMEAD"));
      readTotals(module, d, flatSira);
      break;
    case FlatPrintout::WarningLetter:
      // Within a day this letter sorts by payment type, while the English one uses the statement's
      // order. The two can therefore show different running balances on lines of the same day,
      // though they end on the same figure.
      readLedger(module, d, flatSira, QStringLiteral("T.KARTID, T.ISLEMTARIHI, T.ODEMETURU"));
      readBalance(module, d, flatSira);
      break;
    case FlatPrintout::EnglishWarningLetter:
      readLedger(module, d, flatSira, QStringLiteral("K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMEAD"));
      readBalance(module, d, flatSira);
      break;
    // The remaining printouts get by with the site and flat rows read above.
    default:
      break;
  }
  return d;
}

void showFlatPrintout(QWidget* parent, Tdm& module, FlatPrintout printout, qint64 flatSira) {
  switch (printout) {
    case FlatPrintout::FilledForm:
    case FlatPrintout::EnglishCard:
    case FlatPrintout::Statement:
    case FlatPrintout::EnglishStatement:
    case FlatPrintout::WarningLetter:
    case FlatPrintout::EnglishWarningLetter:
      // Set before the preview opens, and for these six printouts only; the others leave the
      // module's current flat as it was.
      module.CurrentFlatId = QString::number(flatSira);
      break;
    default:
      break;
  }
  // The layout is built at once, but the data is read when the callback runs. It refers to this
  // function's parameters, so it must not be kept beyond this call.
  previewPrintout(parent, definition(printout), [&] { return data(module, printout, flatSira); });
}

}  // namespace flatprintouts
