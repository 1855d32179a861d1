/*
 * Turns a report kind into a finished list layout and pairs it with the rows to print.
 * definition() picks a builder; the builder takes the common page frame from list(), adds a
 * section over kRows and fills it from left to right through Columns. The label sheets skip list()
 * and place their texts in the band directly. The expressions only name fields, so a layout can be
 * built before there are rows; data() later delivers the flats under kRows, with the site's UNVANI
 * and LOGO for the page head.
 */
#include "core/flat_list_layouts.h"

#include <utility>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/query.h"

using namespace report;

namespace flatlists {

namespace {

const QString kSite = QStringLiteral("SITE");
// Shared by the land share and the floor area columns.
const QString kLandMask = QStringLiteral(",0.00");

Expr fullName() { return cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")}); }

// "door / member"; the door alone when the flat has no member number.
Expr doorAndMember() {
  // With CARIKODU 12 and UYENO 345 this prints "12 / 345". Without a UYENO the slash goes too, and
  // "12" is left.
  return when(isEmpty(field("UYENO")), field("CARIKODU"),
              cat({field("CARIKODU"), Expr(QStringLiteral(" / ")), field("UYENO")}));
}
// The same two numbers as doorAndMember() with the member first: "345 / 12", or "12" when UYENO is
// empty. shares() uses this order, and its column caption is turned round to match.
Expr memberAndDoor() {
  return when(isEmpty(field("UYENO")), field("CARIKODU"),
              cat({field("UYENO"), Expr(QStringLiteral(" / ")), field("CARIKODU")}));
}

// A new list: the site's logo and title with the list's title(s) on every
// page, the page number at the foot of every page, and the date with the
// line count after the last line.
ReportDefinition list(const QString& name, const QStringList& titles, bool landscape) {
  ReportDefinition def;
  def.name = name;
  // The orientation has to be set before the width is read, because the landscape lists have fixed
  // columns that are wider than a portrait page.
  def.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  const double w = def.bodyWidth();
  // The titles start at 8 and take 6 each. One title ends at 14 in a band of 17, which also holds
  // the logo of height 16; two titles end at 20 in a band of 23.
  def.pageHeader.height = 11 + 6 * titles.size();
  def.pageHeader.image(QRectF(0, 0, 30, 16), side(kSite, QStringLiteral("LOGO")));
  def.pageHeader.text(0, 0, w, 7, side(kSite, QStringLiteral("UNVANI"))).center().withBold().size(12);
  double y = 8;
  for (const QString& t : titles) {
    def.pageHeader.text(0, y, w, 6, Expr(t)).center().withBold().size(11);
    y += 6;
  }
  // The foot is added here for each layout that starts from list(); labels() starts from an empty
  // definition and so gets none.
  listFooter(def);
  return def;
}

// The widest of the person lists, hence landscape. The fixed columns take 255 and the plate gets
// what is left, so widening one of them narrows the plate column.
ReportDefinition directory() {
  ReportDefinition def = list(QStringLiteral("Daire Fihrist Listesi"), {QStringLiteral("ÜYE FİHRİST LİSTESİ")}, true);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Daire/Üye No"), 20, doorAndMember());
  c.add(QStringLiteral("Mülk Sahibi"), 35, field("UNVANI"));
  c.add(QStringLiteral("Adı Soyadı"), 35, fullName());
  c.add(QStringLiteral("Blok"), 18, field("GRUBU"));
  c.add(QStringLiteral("Grubu"), 16, field("OZEL_KODU3"));
  c.add(QStringLiteral("İş Tel"), 22, field("ISTEL"));
  c.add(QStringLiteral("Cep Tel"), 22, field("EVCEP"));
  c.add(QStringLiteral("Ev Adresi"), 55,
        cat({field("EVADRESI"), Expr(QStringLiteral(" ")), field("EVILCE"), Expr(QStringLiteral(" ")), field("EVIL")}));
  c.add(QStringLiteral("E-Mail"), 32, field("E_MAIL"));
  // c.right() is read before this column is added, so it is the right edge of the column before
  // it. The last column of each table here is sized this way.
  c.add(QStringLiteral("Araç Plaka"), def.bodyWidth() - c.right(), field("ARACPLAKASI"));
  return def;
}

ReportDefinition attendance() {
  ReportDefinition def =
      list(QStringLiteral("Daire Hazirun Listesi"), {QStringLiteral("H A Z İ R U N       C E T V E L İ")}, false);
  Section& sec = def.addSection(kRows);
  // Tall lines leave room to sign in person or by proxy.
  Columns c(sec, 10);
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire/Üye No"), 20, doorAndMember());
  c.add(QStringLiteral("Adı Soyadı"), 38, fullName());
  c.add(QStringLiteral("Mülk Sahibi"), 38, field("UNVANI"));
  c.add(QStringLiteral("Blok"), 16, field("GRUBU"));
  c.add(QStringLiteral("Arsa Payı"), 18, field("YAPIALANI"), kLandMask, Qt::AlignRight);
  // An empty expression prints a caption over an empty cell. This column and the next are the two
  // places to sign.
  c.add(QStringLiteral("Asaleten"), 25, Expr());
  c.add(QStringLiteral("Vekaleten"), def.bodyWidth() - c.right(), Expr());
  // The rule lies just inside the line height of 10 given to Columns, so it separates one signing
  // space from the next. A change of that height has to move the rule too.
  sec.detail.hline(9.8, 0, def.bodyWidth());
  return def;
}

ReportDefinition telephones() {
  ReportDefinition def =
      list(QStringLiteral("Daire Telefon Listesi"), {QStringLiteral("ÜYELERİN TELEFON LİSTESİ")}, false);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire/Üye No"), 20, doorAndMember());
  c.add(QStringLiteral("Adı"), 30, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 30, field("SOYADI"));
  c.add(QStringLiteral("Ev Tel"), 33, field("EVTEL"));
  c.add(QStringLiteral("İş Tel"), 33, field("ISTEL"));
  // The six columns before this one take 156 of the portrait width.
  c.add(QStringLiteral("Cep Tel"), def.bodyWidth() - c.right(), field("EVCEP"));
  return def;
}

// The address list of the home address or of the business address.
ReportDefinition addresses(bool business) {
  ReportDefinition def =
      business ? list(QStringLiteral("Daire İş Adresi Listesi"), {QStringLiteral("İŞ ADRESİ LİSTESİ")}, false)
               : list(QStringLiteral("Daire Adresi Listesi"), {QStringLiteral("ADRES LİSTESİ")}, false);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire No"), 16, field("CARIKODU"));
  c.add(QStringLiteral("Adı"), 26, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 26, field("SOYADI"));
  // The address, district and province must switch together: EVADRESI, EVILCE and EVIL for the
  // home, ISADRES, ISILCE and ISIL for the business address. The caption follows the same flag.
  c.add(business ? QStringLiteral("İş Adresi") : QStringLiteral("Ev Adresi"), 64,
        field(business ? "ISADRES" : "EVADRESI"));
  c.add(QStringLiteral("İlçe"), 24, field(business ? "ISILCE" : "EVILCE"));
  c.add(QStringLiteral("İl"), def.bodyWidth() - c.right(), field(business ? "ISIL" : "EVIL"));
  return def;
}

ReportDefinition flatsList() {
  ReportDefinition def = list(QStringLiteral("Daire Listesi"), {QStringLiteral("ÜYELERİN LİSTESİ")}, false);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire/Üye No"), 20, doorAndMember());
  c.add(QStringLiteral("Adı"), 26, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 26, field("SOYADI"));
  c.add(QStringLiteral("Blok"), 20, field("GRUBU"));
  c.add(QStringLiteral("Grubu"), 20, field("OZEL_KODU3"));
  c.add(QStringLiteral("Cep Tel"), 28, field("EVCEP"));
  // The fixed columns take 150, which leaves the e-mail the rest of the portrait width.
  c.add(QStringLiteral("E-Mail"), def.bodyWidth() - c.right(), field("E_MAIL"));
  return def;
}

// The registered-mail list to the home address or to the business address.
ReportDefinition registeredMail(bool business) {
  ReportDefinition def = list(business ? QStringLiteral("Taahhütlü Mektup Listesi (İş Adresi)")
                                       : QStringLiteral("Taahhütlü Mektup Listesi (Ev Adresi)"),
                              {QStringLiteral("TAAHHÜTLÜ MEKTUP LİSTESİ")}, true);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire/Üye No"), 22, doorAndMember());
  c.add(QStringLiteral("Adı"), 30, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 30, field("SOYADI"));
  // Left empty on paper: the rows carry no letter number.
  c.add(QStringLiteral("Mektup No"), 30, Expr());
  c.add(business ? QStringLiteral("İş Adresi") : QStringLiteral("Ev Adresi"), 95,
        field(business ? "ISADRES" : "EVADRESI"));
  c.add(QStringLiteral("İlçe"), 30, field(business ? "ISILCE" : "EVILCE"));
  // The fixed columns take 247, of which the address alone has 95; that is why this list is
  // landscape while addresses() is portrait.
  c.add(QStringLiteral("İl"), def.bodyWidth() - c.right(), field(business ? "ISIL" : "EVIL"));
  return def;
}

// Address labels, `columns` across and seven down an A4 sheet. A label sheet
// is pre-cut paper: it prints the labels and nothing else.
ReportDefinition labels(int columns) {
  ReportDefinition def;
  def.name = QStringLiteral("Adres Etiket Listesi (%1x7)").arg(columns);
  Section& sec = def.addSection(kRows, SectionKind::Labels);
  sec.columns = columns;
  sec.rows = 7;
  // The texts start 2 inside the label, so taking 4 off leaves the same margin at the right. At a
  // body width of 180, three columns give labels of 60 and texts of 56.
  const double w = def.bodyWidth() / columns - 4;
  Band& b = sec.detail;
  // Seven labels of 36 make 252, which fits the 297 of an A4 page. Inside a label the name ends at
  // 10, the wrapped address runs from 11 to 25 and the district line from 26 to 32.
  b.height = 36;
  b.text(2, 4, w, 6, fullName()).withBold();
  b.text(2, 11, w, 14, field("EVADRESI")).wrap();
  b.text(2, 26, w, 6, cat({field("EVILCE"), Expr(QStringLiteral(" / ")), field("EVIL")}));
  return def;
}

// The share lists: floor area (M2, summed) or land share (YAPIALANI, with
// "Toplam : " before the sum).
ReportDefinition shares(bool land) {
  ReportDefinition def =
      land ? list(QStringLiteral("Daire Arsa Payı Listesi"), {QStringLiteral("ÜYELERİN ARSA PAYI LİSTESİ")}, true)
           : list(QStringLiteral("Daire M2 Payı Listesi"), {QStringLiteral("ÜYELERİN M2 PAYI LİSTESİ")}, true);
  Section& sec = def.addSection(kRows);
  Columns c(sec);
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Üye/Daire No"), 22, memberAndDoor());
  c.add(QStringLiteral("Adı"), 30, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 30, field("SOYADI"));
  c.add(QStringLiteral("Blok"), 22, field("GRUBU"));
  c.add(QStringLiteral("Grubu"), 20, field("OZEL_KODU3"));
  c.add(QStringLiteral("Mülk Sahibi"), 50, field("UNVANI"));
  // add() returns the column's index. It is kept here and for the share column, so that the footer
  // can be placed under them without repeating their positions.
  const int phone = c.add(QStringLiteral("İletişim Tel"), 30, field("EVTEL"));
  c.add(QStringLiteral("Cep Tel"), 30, field("EVCEP"));
  // The fixed columns take 244. The heading and the field switch on the same flag, while the mask
  // and the right alignment serve both lists.
  const int share = c.add(land ? QStringLiteral("Arsa Payı") : QStringLiteral("M2 Payı"), def.bodyWidth() - c.right(),
                          field(land ? "YAPIALANI" : "M2"), kLandMask, Qt::AlignRight);
  sec.footer.hline(0.5, 0, def.bodyWidth());
  // Only the land list puts a caption before its sum; the floor area list prints the bare sum,
  // under the same rule.
  if (land) c.under(sec.footer, phone, Expr(QStringLiteral("Toplam : ")), 1, 2).right().withBold();
  c.sumUnder(sec.footer, share, 1, Scope::Section);
  return def;
}

ReportDefinition plates() {
  ReportDefinition def =
      list(QStringLiteral("Daire Araç Plaka Listesi"), {QStringLiteral("ÜYELERİN ARAÇ PLAKA LİSTESİ")}, false);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire/Üye No"), 20, doorAndMember());
  c.add(QStringLiteral("Adı"), 26, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 26, field("SOYADI"));
  c.add(QStringLiteral("Blok"), 20, field("GRUBU"));
  c.add(QStringLiteral("Grubu"), 20, field("OZEL_KODU3"));
  c.add(QStringLiteral("1. Plaka"), 34, field("ARACPLAKASI"));
  // The second plate has its own field; the directory prints the first plate alone.
  c.add(QStringLiteral("2. Plaka"), def.bodyWidth() - c.right(), field("ARACPLAKASI2"));
  return def;
}

ReportDefinition bloodGroups() {
  ReportDefinition def =
      list(QStringLiteral("Daire Kan Grubu Listesi"), {QStringLiteral("KAN GRUPLARINA GÖRE DAİRE LİSTESİ")}, false);
  Section& sec = def.addSection(kRows);
  // The flat's blood group is KABULSAYI (BELGE2 is a documents checklist answer).
  sec.groupBy = field("KABULSAYI");
  // buildFlatListQuery orders kind 16 by KABULSAYI whatever sort entry is chosen, so the flats of
  // one blood group arrive next to each other and come under one heading. The door number orders
  // them inside the group.
  sec.groupHeader.height = 7;
  sec.groupHeader.text(0, 1, 100, 5, cat({Expr(QStringLiteral("Kan Grubu : ")), field("KABULSAYI")})).withBold();
  Columns c(sec);
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Adı Soyadı"), 60, fullName());
  c.add(QStringLiteral("TC Kimlik No"), 35, field("TCKIMLIKNO"));
  c.add(QStringLiteral("Blok"), 30, field("GRUBU"));
  c.add(QStringLiteral("Cep Tel"), def.bodyWidth() - c.right(), field("EVCEP"));
  return def;
}

ReportDefinition identities() {
  ReportDefinition def =
      list(QStringLiteral("Daire Tc Kimlik No Listesi"), {QStringLiteral("ÜYELERİN TC KİMLİK LİSTESİ")}, false);
  Columns c(def.addSection(kRows));
  c.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Daire No"), 20, field("CARIKODU"));
  c.add(QStringLiteral("Adı"), 45, field("ADI"));
  c.add(QStringLiteral("Soyadı"), 45, field("SOYADI"));
  // The fixed columns take 120 here, so the number has ample room.
  c.add(QStringLiteral("TC Kimlik No"), def.bodyWidth() - c.right(), field("TCKIMLIKNO"));
  return def;
}

// One block per flat: the flat, its owner's contacts, its tenant's.
ReportDefinition ownersAndTenants() {
  ReportDefinition def = list(QStringLiteral("Ev Sahibi-Kiracı Listesi"),
                              {QStringLiteral("EV SAHİBİ-KİRACI"), QStringLiteral("DETAYLI LİSTE")}, true);
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows);
  // These are the left edges of the second and third block: the flat has 0 to 62, the owner 62 to
  // 182, the tenant the rest. The captions and the lines below share them, so a block is moved in
  // one place.
  const double owner = 62, tenant = 182;
  sec.captions.height = 6;
  sec.captions.text(0, 0, owner, 6, Expr(QStringLiteral("Daire Bilgileri"))).withBold();
  sec.captions.text(owner, 0, tenant - owner, 6, Expr(QStringLiteral("Ev Sahibi Bilgileri"))).withBold();
  sec.captions.text(tenant, 0, w - tenant, 6, Expr(QStringLiteral("Kiracı Bilgileri"))).withBold();
  sec.captions.hline(5.7, 0, w);
  Band& b = sec.detail;
  // Writes one caption and value pair into a block. Lines are 5 apart from 1 on, so row 4 runs
  // from 21 to 26. The caption takes 24 and the value starts right after it, ending 1 before the
  // block does: in the flat's block of 62 the value is 37 wide.
  auto line = [&b](double x, double width, int row, const QString& caption, const Expr& value) {
    const double y = 1 + row * 5;
    b.text(x, y, 24, 5, Expr(caption)).withBold();
    b.text(x + 24, y, width - 25, 5, value);
  };
  line(0, owner, 0, QStringLiteral("Blok :"), field("GRUBU"));
  line(0, owner, 1, QStringLiteral("Daire/Üye No :"), doorAndMember());
  line(owner, tenant - owner, 0, QStringLiteral("Adı Soyadı :"), fullName());
  line(owner, tenant - owner, 1, QStringLiteral("Cep Tel :"), field("EVCEP"));
  line(owner, tenant - owner, 2, QStringLiteral("E-Mail :"), field("E_MAIL"));
  line(owner, tenant - owner, 3, QStringLiteral("Ev Adresi :"), field("EVADRESI"));
  line(owner, tenant - owner, 4, QStringLiteral("İş Adresi :"), field("ISADRES"));
  line(tenant, w - tenant, 0, QStringLiteral("Adı Soyadı :"), field("KIRACIADSOYAD"));
  line(tenant, w - tenant, 1, QStringLiteral("Plaka :"), field("KIRACIPLAKA1"));
  line(tenant, w - tenant, 2, QStringLiteral("Cep Tel :"), field("KIRACICEPTEL"));
  line(tenant, w - tenant, 3, QStringLiteral("E-Mail :"), field("KIRACIEMAIL"));
  // The owner's fifth line ends at 26, so 27 holds the longest block and its closing rule. A sixth
  // line needs 5 more here and for the rule.
  b.height = 27;
  b.hline(26.8, 0, w);
  return def;
}

}  // namespace

// The numbers are the report kinds of the flat report screen and have gaps: 9 and 14, for example,
// fall to the default and give no layout. A caller has to test the result before using it. A kind
// added here must print from KART columns, since runFlatList() delivers nothing else.
std::optional<ReportDefinition> definition(int reportKind) {
  switch (reportKind) {
    case 1:
      return directory();
    case 2:
      return attendance();
    case 3:
      return telephones();
    case 4:
      return addresses(false);
    case 5:
      return addresses(true);
    case 6:
      return flatsList();
    case 7:
      return registeredMail(false);
    case 8:
      return registeredMail(true);
    case 10:
      return labels(3);
    case 11:  // the flat register's land-share entry
    case 38:
      return shares(true);
    case 12:
      return shares(false);
    case 13:
      return plates();
    case 15:
      return labels(2);
    case 16:
      return bloodGroups();
    case 17:
      return identities();
    case 18:
      return ownersAndTenants();
    default:
      return std::nullopt;
  }
}

// Takes the flats by value and moves them on, so a caller that moves its rows in avoids a copy.
// The site columns listed here are the two that list() prints; a further one in the page head has
// to be added to this text.
ReportData data(Tdm& module, RowSet flats) {
  ReportData d;
  d.setRows(kRows, std::move(flats));
  addSiteRow(module, d, QStringLiteral("UNVANI, LOGO"));
  return d;
}

}  // namespace flatlists
