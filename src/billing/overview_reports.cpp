/*
 * Describes the printed lists of the two overviews and hands them to the preview together with
 * their rows. lineDefinition and balanceDefinition each build a ReportDefinition in the same
 * sequence: heading, columns, totals in the section footer, then date and page number. The columns
 * refer to the query's fields by name, so a definition holds no data itself. The rows join it in
 * previewOverview, through overviewData. For the list by user they should pass through
 * groupedByUser first, which brings each user's lines together.
 */
#include "billing/overview_reports.h"

#include <QHash>
#include <vector>

#include "core/dmpas.h"
#include "core/printout_common.h"

using namespace report;

namespace overviews {

namespace {

const QString kAmountMask = QStringLiteral(",0.00");
const QString kSite = QStringLiteral("SITE");

Expr fullName() { return cat({field("ADI"), Expr(QStringLiteral(" ")), field("SOYADI")}); }

// The door number with the member number beside it when the flat has one.
Expr doorText() {
  // A flat with door 12 and member number 7 prints as "12 7", one without a member number as "12".
  return when(isEmpty(field("UYENO")), field("CARIKODU"),
              cat({field("CARIKODU"), Expr(QStringLiteral(" ")), field("UYENO")}));
}

// The orientation is set first, and callers ask for bodyWidth() only on the definition returned,
// so their columns are laid out for the landscape page.
ReportDefinition landscape(const QString& name, const QString& title) {
  ReportDefinition def;
  def.name = name;
  def.orientation = QPageLayout::Landscape;
  siteHeading(def, title);
  return def;
}

// The print date after the last line and the page number at each foot.
void dateAndPages(ReportDefinition& def, bool chairman) {
  const double w = def.bodyWidth();
  // The height must hold the lowest text: the chairman's name starts at 8 and is 5 high, so it
  // ends at 13 within 16. Without it the date ends at 7 within 8.
  def.summary.height = chairman ? 16 : 8;
  def.summary.text(0, 2, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  if (chairman) {
    // Both lines share one box, 70 wide at the right edge, so the name is centred under its
    // caption.
    def.summary.text(w - 70, 2, 70, 5, Expr(QStringLiteral("Yönetim Kurulu"))).center().withBold();
    def.summary.text(w - 70, 8, 70, 5, side(kSite, QStringLiteral("ADI_SOYADI"))).center();
  }
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
}

// Every value of the detail band printed plain on lines that are not debts
// and bold on the debt lines.
void boldDebtLines(Band& detail) {
  // Replaces each text item by two at the same place, one plain and one bold, of which one has an
  // empty value on any given line. A band of 9 items leaves with 18. It reaches only the items
  // already in the band, so it has to run after the last column is added.
  const Expr debt = eq(field("ISLEMTUR"), Expr(QStringLiteral("Borç")));
  // A copy, because the band's own list is emptied and refilled while this one is walked through.
  const std::vector<TextItem> plain = detail.texts;
  detail.texts.clear();
  for (const TextItem& item : plain) {
    TextItem normal = item;
    // Expr() is the empty value, so the plain twin prints nothing on a debt line.
    normal.value = when(debt, Expr(), item.value);
    detail.texts.push_back(normal);
    TextItem bold = item;
    bold.value = when(debt, item.value, Expr());
    bold.bold = true;
    detail.texts.push_back(bold);
  }
}

// Builds the three line reports. The English one has its own columns. The other two share theirs
// and differ in name and in the grouping by user.
ReportDefinition lineList(LineReport kind) {
  const bool english = kind == LineReport::English;
  ReportDefinition def =
      english ? landscape(QStringLiteral("Tahakkuk Listesi İngilizce"), QStringLiteral("LIST OF OWED-PAID MONIES"))
              : landscape(kind == LineReport::ByUser ? QStringLiteral("Kullanıcı Adına Göre Liste")
                                                     : QStringLiteral("Tahakkuk Listesi"),
                          QStringLiteral("BORÇ ÖDENEN TAHAKKUK LİSTESİ"));
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows);
  Columns c(sec);
  // The positions returned by add, kept because the footer later places the total caption and the
  // sums under these columns.
  int caption = 0, debt = 0, paid = 0, interest = 0;
  if (english) {
    c.add(QStringLiteral("NUMBER"), 20, field("CARIKODU"), {}, Qt::AlignRight);
    c.add(QStringLiteral("NAME"), 46, fullName());
    c.add(QStringLiteral("TYPE OF SERVICE"), 46, field("ODEMEAD"));
    c.add(QStringLiteral("DATE OF SERVİCE"), 34, dateText(field("ISLEMTARIHI")));
    c.add(QStringLiteral("PAYMENT TYPE"), 30, field("ISLEMTUR"));
    caption = c.add(QStringLiteral("CURRENCY"), 22, field("PARABIRIMI"));
    // A third of what the six columns before it leave free. Their widths add up to 198.
    const double amount = (w - c.right()) / 3;
    debt = c.add(QStringLiteral("OWED"), amount, field("BORC"), kAmountMask, Qt::AlignRight);
    paid = c.add(QStringLiteral("PAİD"), amount, field("ODENEN"), kAmountMask, Qt::AlignRight);
    // Takes the remaining width instead of the computed third, so the last column ends exactly at
    // the right edge whatever the division rounds.
    interest = c.add(QStringLiteral("INTREST"), w - c.right(), field("FAIZ"), kAmountMask, Qt::AlignRight);
    boldDebtLines(sec.detail);
  } else {
    c.add(QStringLiteral("Daire No"), 18, field("CARIKODU"), {}, Qt::AlignRight);
    c.add(QStringLiteral("Blok No"), 16, field("GRUBU"));
    c.add(QStringLiteral("Adı Soyadı"), 34, fullName());
    c.add(QStringLiteral("Grup Kodu"), 21, field("OZEL_KODU3"));
    c.add(QStringLiteral("Mülk Sahibi"), 30, field("UNVANI"));
    c.add(QStringLiteral("İşlem Türü"), 24, field("ISLEMTUR"));
    c.add(QStringLiteral("İşlem Tarihi"), 23, dateText(field("ISLEMTARIHI")));
    const double amount = 25;
    // The flexible column: the seven before it take 166 and the three amounts 75, so it gets what
    // the body has beyond 241. Widening another column makes this one narrower.
    caption = c.add(QStringLiteral("Ödeme Adı"), w - c.right() - 3 * amount, field("ODEMEAD"));
    debt = c.add(QStringLiteral("Borç"), amount, field("BORC"), kAmountMask, Qt::AlignRight);
    paid = c.add(QStringLiteral("Ödenen"), amount, field("ODENEN"), kAmountMask, Qt::AlignRight);
    interest = c.add(QStringLiteral("Faiz"), w - c.right(), field("FAIZ"), kAmountMask, Qt::AlignRight);
  }
  if (kind == LineReport::ByUser) {
    // The header names the user once above the lines. It relies on one user's lines standing next
    // to each other in the rows.
    sec.groupBy = field("KULLANICI");
    sec.groupHeader.height = 7;
    sec.groupHeader.text(0, 1, w, 5, cat({Expr(QStringLiteral("Kullanıcı Adı : ")), field("KULLANICI")})).withBold();
  }
  sec.footer.hline(0.5, 0, w);
  c.under(sec.footer, caption, Expr(english ? QStringLiteral("TOTAL :") : QStringLiteral("Tutar :")), 1)
      .right()
      .withBold();
  // The sums run over the whole section, so the list by user ends with one total for all users. No
  // group footer is set, hence no subtotal per user.
  for (int column : {debt, paid, interest}) c.sumUnder(sec.footer, column, 1, Scope::Section);
  dateAndPages(def, false);
  return def;
}

// The texts are UTF-8 and are read with fromUtf8. An unused state must be an empty text and not
// null, because balanceList looks at its first character.
struct BalanceKind {
  const char* name;
  const char* title;
  const char* state;  // what "Daire Durumu" shows; the flat's ISLEM when empty
};

// Status leaves the switch and gets the general title at the end. English would get it too, but
// balanceDefinition sends that kind to englishBalanceList before this is reached.
BalanceKind balanceKind(BalanceReport kind) {
  switch (kind) {
    case BalanceReport::Status:
    case BalanceReport::English:
      break;
    case BalanceReport::Debtors:
      return {"Borcu Olan Dairelerin Listesi", "BORCU OLAN DAİRELERİN  LİSTESİ", ""};
    case BalanceReport::Enforcement:
      return {"İcraya Verilen Dairelerin Listesi", "İCRAYA VERİLEN DAİRELERİN  LİSTESİ", "İcraye Verildi"};
    case BalanceReport::Lawsuit:
      return {"Dava Edilen Dairelerin Listesi", "DAVA EDİLEN DAİRELERİN  LİSTESİ", "Dava Edildi"};
    case BalanceReport::Warning:
      return {"İhtar Edilen Dairelerin Listesi", "İHTAR EDİLEN DAİRELERİN  LİSTESİ", "İhtar Edildi"};
  }
  return {"Borç Ödenen Durum Listesi", "BORÇ  ÖDENEN DURUM LİSTESİ", ""};
}

ReportDefinition balanceList(BalanceReport kind) {
  const BalanceKind k = balanceKind(kind);
  ReportDefinition def = landscape(QString::fromUtf8(k.name), QString::fromUtf8(k.title));
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows);
  Columns c(sec);
  c.add(QStringLiteral("Daire No"), 18, doorText(), {}, Qt::AlignRight);
  c.add(QStringLiteral("Blok No"), 16, field("GRUBU"));
  c.add(QStringLiteral("Adı Soyadı"), 34, fullName());
  c.add(QStringLiteral("Grup Kodu"), 21, field("OZEL_KODU3"));
  // A fixed state is printed on every row without looking at the flat's own. It is right only for
  // rows that were selected by the matching command, such as the lawsuit list's.
  c.add(QStringLiteral("Daire Durumu"), 28, *k.state ? Expr(QString::fromUtf8(k.state)) : field("ISLEM"));
  const int owner = c.add(QStringLiteral("Ünvanı"), 28, field("UNVANI"));
  c.add(QStringLiteral("Birim"), 12, field("BIRIM"));
  // A quarter of what is left after seven columns with 157 between them. The fourth amount again
  // takes the exact rest.
  const double amount = (w - c.right()) / 4;
  std::vector<int> sums;
  sums.push_back(c.add(QStringLiteral("Toplam Borç"), amount, field("BORC"), kAmountMask, Qt::AlignRight));
  sums.push_back(c.add(QStringLiteral("Toplam Ödenen"), amount, field("ALACAK"), kAmountMask, Qt::AlignRight));
  sums.push_back(c.add(QStringLiteral("Toplam Faiz"), amount, field("FAIZ"), kAmountMask, Qt::AlignRight));
  // The balance as stored in DURUM, not worked out from the three columns before it.
  sums.push_back(c.add(QStringLiteral("Kalan Borç"), w - c.right(), field("TOPLAM"), kAmountMask, Qt::AlignRight));
  sec.footer.hline(0.5, 0, w);
  c.under(sec.footer, owner, Expr(QStringLiteral("Toplam :")), 1, 2).right().withBold();
  for (int column : sums) c.sumUnder(sec.footer, column, 1, Scope::Section);
  dateAndPages(def, true);
  return def;
}

// Kept apart from balanceList because its columns differ: it has no state, owner or currency
// column, and the block comes first.
ReportDefinition englishBalanceList() {
  ReportDefinition def =
      landscape(QStringLiteral("Borç Ödenen Durum Listesi (İngilizce)"), QStringLiteral("OWED AND PAİD ACCOUNTS LİST"));
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows);
  Columns c(sec);
  c.add(QStringLiteral("HOUSE TYPE"), 30, field("GRUBU"));
  c.add(QStringLiteral("NAME / SURNAME"), 56, fullName());
  c.add(QStringLiteral("HOUSE NAME"), 30, doorText(), {}, Qt::AlignRight);
  const int group = c.add(QStringLiteral("Grup Kodu"), 30, field("OZEL_KODU3"));
  const double amount = (w - c.right()) / 4;
  std::vector<int> sums;
  sums.push_back(c.add(QStringLiteral("TOTAL OWED"), amount, field("BORC"), kAmountMask, Qt::AlignRight));
  sums.push_back(c.add(QStringLiteral("TOTAL PAİD"), amount, field("ALACAK"), kAmountMask, Qt::AlignRight));
  sums.push_back(c.add(QStringLiteral("TOTAL İNTEREST"), amount, field("FAIZ"), kAmountMask, Qt::AlignRight));
  // Calculated on each row from the columns beside it: 1000 owed, 400 paid and 60 interest print
  // 660. Its position is kept out of sums, as its total is formed separately below.
  const int balance = c.add(QStringLiteral("BALANCE"), w - c.right(),
                            field("BORC") - field("ALACAK") + field("FAIZ"), kAmountMask, Qt::AlignRight);
  sec.footer.hline(0.5, 0, w);
  c.under(sec.footer, group, Expr(QStringLiteral("TOTAL :")), 1).right().withBold();
  for (int column : sums) c.sumUnder(sec.footer, column, 1, Scope::Section);
  // The same formula applied to the three section sums, so the balance total agrees with the
  // totals printed to its left.
  const Expr total = sum(field("BORC"), Scope::Section) - sum(field("ALACAK"), Scope::Section) +
                     sum(field("FAIZ"), Scope::Section);
  // This is an expression of its own and not a column sum, so the number mask is given here
  // explicitly.
  c.under(sec.footer, balance, total, 1).withMask(kAmountMask).withBold();
  dateAndPages(def, true);
  return def;
}

}  // namespace

ReportDefinition lineDefinition(LineReport kind) { return lineList(kind); }

ReportDefinition balanceDefinition(BalanceReport kind) {
  if (kind == BalanceReport::English) return englishBalanceList();
  return balanceList(kind);
}

// Gathers the lines by user without sorting. Users come in the sequence of their first line and
// each user's lines keep theirs: lines of A, B, A, C come out as A, A, B, C. The order chosen on
// the screen therefore survives within each user.
RowSet groupedByUser(const RowSet& lines) {
  // Negative when the rows have no such field. Every line then falls under the empty name, and the
  // result has the same rows in the same order.
  const int user = lines.fieldIndex(QStringLiteral("KULLANICI"));
  // QHash keeps no order of its own, so the users' sequence is recorded here.
  std::vector<QString> order;
  QHash<QString, std::vector<int>> rowsOf;
  for (int r = 0; r < lines.rowCount(); ++r) {
    const QString name = user < 0 ? QString() : lines.value(r, user).toString();
    auto it = rowsOf.find(name);
    if (it == rowsOf.end()) {
      order.push_back(name);
      // The iterator is set to the new entry, so the line below can add the row for known and new
      // users alike.
      it = rowsOf.insert(name, {});
    }
    it->push_back(r);
  }
  RowSet out(lines.fields());
  for (const QString& name : order)
    for (int r : rowsOf.value(name)) {
      // Every field is copied in the sequence of lines.fields(), with which the result was
      // created, so values and field names stay matched.
      QVariantList values;
      for (int f = 0; f < lines.fields().size(); ++f) values << lines.value(r, f);
      out.addRow(values);
    }
  return out;
}

// Takes the rows by value and moves them into the report data, so a caller that still needs its
// rows passes a copy.
ReportData overviewData(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d);
  return d;
}

void previewOverview(QWidget* parent, const ReportDefinition& definition, const RowSet& rows) {
  // The function refers to the caller's rows and copies them each time the preview asks for data.
  // They must stay alive and unchanged for as long as it may ask.
  previewPrintout(parent, definition, [&] { return overviewData(*dm, rows); });
}

}  // namespace overviews
