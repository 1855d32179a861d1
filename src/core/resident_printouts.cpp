/*
 * Each of the three printouts is made of two halves: definition() lays out bands and names the
 * columns they show, and data() delivers the rows for them. The halves meet only through the row
 * set names and the column names as text, so a column renamed in a query or alias must be renamed
 * in the layout too. Form-like blocks are placed by Pairs, tables by Columns. The rows come from
 * the caller for the family form, from queries run here for the detail form, and from the resident
 * search for the list.
 */
#include "core/resident_printouts.h"

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "core/resident_search.h"
#include "platform/db/query.h"

using namespace report;

namespace {

const QString kSite = QStringLiteral("SITE");
// Ties a section to its rows: definition() adds the section under this name and data() stores the
// row set under the same one.
const QString kFamily = QStringLiteral("FAMILY");
const QString kFlat = QStringLiteral("FLAT");

// Puts the page number in a box 40 wide that ends at the right edge of the body. The width is read
// here, so a definition sets its orientation before calling this.
void pageNumbers(ReportDefinition& def) {
  const double w = def.bodyWidth();
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
}

// Caption and value pairs in a band, two to a line.
class Pairs {
 public:
  // Keeps a reference to the band, so the band must outlive this object; y is the top of the first
  // line.
  Pairs(Band& band, double width, double y = 0) : band_(band), half_(width / 2), y_(y) {}
  // Places the pair in the left or right half of the current line. With a width of 180 a half is
  // 90: the second caption starts at 90, its value at 121 and 57 wide, ending 2 short of the edge.
  Pairs& add(const QString& caption, const Expr& value) {
    const double x = column_ * half_;
    band_.text(x, y_, 30, 5, Expr(caption)).withBold();
    band_.text(x + 31, y_, half_ - 33, 5, value);
    // Only the second pair moves down; a single pair leaves the line open until wide(), heading()
    // or end() closes it.
    if (++column_ == 2) newLine();
    return *this;
  }
  // A value across the whole width, on a line of its own.
  Pairs& wide(const QString& caption, const Expr& value) {
    // A half-filled line is closed first, otherwise this text would print over the pair already on
    // it.
    if (column_) newLine();
    band_.text(0, y_, 30, 5, Expr(caption)).withBold();
    band_.text(31, y_, 2 * half_ - 31, 5, value);
    newLine();
    return *this;
  }
  Pairs& heading(const QString& caption) {
    if (column_) newLine();
    // One unit of extra space sets the heading off from the block above, so a heading takes 7 in
    // height where a line of pairs takes 6.
    y_ += 1;
    band_.text(0, y_, 2 * half_, 5, Expr(caption)).withBold().withUnderline();
    newLine();
    return *this;
  }
  // Closes a line that holds a single pair and returns the y just below the last line. The band's
  // height is worked out from it, so call it after the last entry.
  double end() {
    if (column_) newLine();
    return y_;
  }

 private:
  void newLine() {
    column_ = 0;
    // The texts are 5 high, which leaves a gap of 1 between lines.
    y_ += 6;
  }
  Band& band_;
  double half_;
  double y_;
  int column_ = 0;
};

Expr fullName(const char* first, const char* last) {
  return cat({field(first), Expr(QStringLiteral(" ")), field(last)});
}

}  // namespace

namespace familyform {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Aile Bilgi Formu");
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("AİLE BİLGİ FORMU"));
  Section& s = def.addSection(kFamily);
  Band& b = s.detail;
  Pairs p(b, w, 2);
  p.add(QStringLiteral("Adı"), field("ADI"))
      .add(QStringLiteral("Soyadı"), field("SOYADI"))
      .add(QStringLiteral("TC Kimlik No"), field("TCKIMLIK"))
      .add(QStringLiteral("Yakınlık"), field("AILEDURUM"))
      .add(QStringLiteral("Medeni Hali"), field("MEDHAL"))
      .add(QStringLiteral("Araç Plakası"), field("PLAKA"))
      .add(QStringLiteral("Doğum Tarihi"), dateText(field("DOGTAR")))
      .add(QStringLiteral("Doğum Yeri"), field("DOGYER"))
      .add(QStringLiteral("Cep Telefon"), field("CEPTEL"))
      .add(QStringLiteral("İş Telefon"), field("ISTEL"))
      .wide(QStringLiteral("E-Mail"), field("EMAIL"))
      .wide(QStringLiteral("Açıklama"), field("ACIKLAMA"));
  // Ten pairs make five lines and the two wide values two more: 2 + 7 * 6 = 44. The band becomes
  // 46 high and the rule at 45 closes the block of each family row.
  b.height = p.end() + 2;
  b.hline(b.height - 1, 0, w);
  pageNumbers(def);
  return def;
}

// AILE is not queried here: the rows print as handed in, so they must carry the column names that
// definition() uses.
ReportData data(Tdm& module, const RowSet& family) {
  ReportData d;
  d.setRows(kFamily, family);
  addSiteRow(module, d, QStringLiteral("UNVANI, LOGO"));
  return d;
}

}  // namespace familyform

namespace familydetail {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Aile Detay Formu");
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("AİLE DETAY FORMU"));

  // These fields are KART columns and must stay in step with the SELECT in data(). Some differ
  // from their AILE counterparts in the section below, such as TCKIMLIKNO here and TCKIMLIK there.
  Section& flat = def.addSection(kFlat);
  Band& b = flat.detail;
  Pairs p(b, w);
  p.heading(QStringLiteral("Genel Bilgiler"))
      .add(QStringLiteral("Daire No"), field("CARIKODU"))
      .add(QStringLiteral("Üye No"), field("UYENO"))
      .add(QStringLiteral("Blok"), field("GRUBU"))
      .add(QStringLiteral("Grubu"), field("OZEL_KODU3"))
      .add(QStringLiteral("Adı"), field("ADI"))
      .add(QStringLiteral("Soyadı"), field("SOYADI"))
      .add(QStringLiteral("TC Kimlik No"), field("TCKIMLIKNO"))
      .add(QStringLiteral("Medeni Hali"), field("MEDENIHALI"))
      .add(QStringLiteral("Baba Adı"), field("BABAADI"))
      .add(QStringLiteral("Ana Adı"), field("ANAADI"))
      .add(QStringLiteral("Doğum Yeri"), field("DOGUMYERI"))
      .add(QStringLiteral("Doğum Tarihi"), dateText(field("DOGUMTARIHI")))
      .heading(QStringLiteral("İletişim Bilgileri"))
      .wide(QStringLiteral("Ev Adresi"), field("EVADRESI"))
      .add(QStringLiteral("İl"), field("EVIL"))
      .add(QStringLiteral("İlçe"), field("EVILCE"))
      .add(QStringLiteral("Ev Telefonu"), field("EVTEL"))
      .add(QStringLiteral("Cep Telefonu"), field("EVCEP"))
      .add(QStringLiteral("E-Mail"), field("E_MAIL"))
      .add(QStringLiteral("Araç Plakası"), field("ARACPLAKASI"))
      .heading(QStringLiteral("İş Adresi Bilgileri"))
      .wide(QStringLiteral("İş Ünvanı"), field("ISUNVAN"))
      .wide(QStringLiteral("İş Adresi"), field("ISADRES"))
      .add(QStringLiteral("İl"), field("ISIL"))
      .add(QStringLiteral("İlçe"), field("ISILCE"))
      .add(QStringLiteral("İş Telefonu"), field("ISTEL"))
      .add(QStringLiteral("İş Cep"), field("ISCEP"))
      .wide(QStringLiteral("İş E-Mail"), field("ISEMAIL"))
      .heading(QStringLiteral("Banka Bilgileri"))
      .add(QStringLiteral("Banka"), field("BANKA"))
      .add(QStringLiteral("Banka Adı"), field("BANKAAD"))
      .wide(QStringLiteral("Hesap No"), field("HESAPNO"));
  // Four headings of 7 and seventeen lines of 6 give 28 + 102 = 130, so the band is 132 high.
  b.height = p.end() + 2;

  Section& family = def.addSection(kFamily);
  family.header.height = 8;
  family.header.text(0, 1, w, 6, Expr(QStringLiteral("Dairede Oturan Aile Bilgileri"))).withBold().size(10);
  Columns cols(family);
  cols.add(QStringLiteral("Sıra"), 10, lineNo(), {}, Qt::AlignRight);
  cols.add(QStringLiteral("Adı"), 28, field("ADI"));
  cols.add(QStringLiteral("Soyadı"), 26, field("SOYADI"));
  cols.add(QStringLiteral("Yakınlık"), 20, field("AILEDURUM"));
  cols.add(QStringLiteral("T.C. Kimlik No"), 26, field("TCKIMLIK"));
  cols.add(QStringLiteral("Plaka"), 20, field("PLAKA"));
  cols.add(QStringLiteral("Cep Tel"), 30, field("CEPTEL"));
  // The widths above add up to 160 and the last column takes the rest of the body, so widening
  // another column narrows this one.
  cols.add(QStringLiteral("İş Tel"), w - cols.right(), field("ISTEL"));
  pageNumbers(def);
  return def;
}

ReportData data(Tdm& module, const QString& flatId) {
  bool ok = false;
  const qlonglong sira = flatId.trimmed().toLongLong(&ok);
  const QVariant key = ok ? QVariant(sira) : QVariant();  // no number: no flat
  // Written back from the parsed number, so that " 007 " is looked up as "7", the plain form
  // ORTAKNO is compared with.
  const QVariant keyText = ok ? QVariant(QString::number(sira)) : QVariant();
  ReportData d;
  // The flat's own data; its password columns are not read.
  db::Query flat(module.database, module.Tr1,
                 QStringLiteral("SELECT CARIKODU, UYENO, GRUBU, OZEL_KODU3, ADI, SOYADI, TCKIMLIKNO, MEDENIHALI, "
                                "BABAADI, ANAADI, DOGUMYERI, DOGUMTARIHI, EVADRESI, EVIL, EVILCE, EVTEL, EVCEP, "
                                "E_MAIL, ARACPLAKASI, ISUNVAN, ISADRES, ISIL, ISILCE, ISTEL, ISCEP, ISEMAIL, BANKA, "
                                "BANKAAD, HESAPNO FROM KART WHERE SIRA = ?"));
  // A null key still runs the query: in SQL a comparison with null is never true, so the flat and
  // the family both come back without rows.
  flat.setParam(0, key);
  d.setRows(kFlat, RowSet::fromQuery(flat));
  // ORTAKNO is compared as text: a row holding no number matches no flat.
  db::Query family(module.database, module.Tr1,
                   QStringLiteral("SELECT SIRA, ADI, SOYADI, AILEDURUM, TCKIMLIK, PLAKA, CEPTEL, ISTEL FROM AILE "
                                  "WHERE TRIM(ORTAKNO) = ? ORDER BY SIRA"));
  family.setParam(0, keyText);
  d.setRows(kFamily, RowSet::fromQuery(family));
  addSiteRow(module, d, QStringLiteral("UNVANI, LOGO"));
  return d;
}

}  // namespace familydetail

namespace residentlist {

ReportDefinition definition() {
  ReportDefinition def;
  def.name = QStringLiteral("Daire Aile Bilgileri Listesi");
  // Set before bodyWidth() is read, because the rule and the last column are sized from that
  // width.
  def.orientation = QPageLayout::Landscape;
  const double w = def.bodyWidth();
  siteHeading(def, QStringLiteral("DAİRE AİLE BİLGİLERİ LİSTESİ"));
  Section& s = def.addSection(kFamily);
  Columns cols(s);
  cols.add(QStringLiteral("Daire No"), 16, field("CARIKODU"), {}, Qt::AlignRight);
  cols.add(QStringLiteral("Blok No"), 18, field("GRUBU"));
  // UYEADI and UYESOYADI are the search's aliases for the names in KART; plain ADI and SOYADI are
  // those of the family member.
  cols.add(QStringLiteral("Üye Adı Soyadı"), 42, fullName("UYEADI", "UYESOYADI"));
  cols.add(QStringLiteral("Grup Kodu"), 18, field("OZEL_KODU3"));
  cols.add(QStringLiteral("Adı Soyadı"), 42, fullName("ADI", "SOYADI"));
  cols.add(QStringLiteral("Yakınlık"), 20, field("AILEDURUM"));
  cols.add(QStringLiteral("Medeni Hali"), 20, field("MEDHAL"));
  cols.add(QStringLiteral("Tc Kimlik"), 26, field("TCKIMLIK"));
  cols.add(QStringLiteral("Doğum Tarihi"), 22, dateText(field("DOGTAR")));
  cols.add(QStringLiteral("Doğum Yeri"), 28, field("DOGYER"));
  // Takes what the ten columns before it, 252 in all, leave of the landscape width.
  cols.add(QStringLiteral("Plaka"), w - cols.right(), field("PLAKA"));
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 50, 5, Expr(QStringLiteral("Toplam Kayıt Sayısı :"))).withBold();
  def.summary.text(50, 1.5, 30, 5, count(Scope::Report));
  pageNumbers(def);
  return def;
}

ReportData data(Tdm& module, const ResidentFilter& filter) {
  ReportData d;
  // The last argument asks for the rows in order of door number and first name; nothing sorts them
  // again here.
  d.setRows(kFamily, findResidents(module, filter, true));
  addSiteRow(module, d, QStringLiteral("UNVANI, LOGO"));
  return d;
}

}  // namespace residentlist
