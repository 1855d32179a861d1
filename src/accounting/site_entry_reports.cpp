#include "accounting/site_entry_reports.h"

#include <utility>

#include "core/filter_builder.h"
#include "core/printout_common.h"

using namespace report;

namespace entryreports {

namespace {

const QString kAmountMask = QStringLiteral(",0.00");

// One side of the entries: its table and the date its list goes by.
struct Side {
  QString table;
  QString date;
};
const Side kIncome{QStringLiteral("ODEME"), QStringLiteral("ODEMETARIHI")};
const Side kExpense{QStringLiteral("BORC"), QStringLiteral("ISLEMTAR")};

Expr t(const QString& s) { return Expr(s); }

// The site-level rows of a side with their kind's name, narrowed by every
// filter when `full`, else by the period, the kind and the means of payment
// only (the income totals). The statement ends in its own WHERE, so the
// filters are joined to it and not to the kind join's sub-select.
FilterBuilder rows(const Side& side, const EntryFilter& f, bool full) {
  FilterBuilder b(QStringLiteral("SELECT E.SIRA, E.%1 AS TARIH, E.EVRAKNO, G.ACIKLAMA AS TURADI, E.ACIKLAMA, E.GRUP, "
                                 "E.HIZMETTUR, E.ISLEMTUR, E.TUTAR FROM %2 E")
                      .arg(side.date, side.table) +
                  kindJoin(QStringLiteral("G"), QStringLiteral("E.ODEMETURU")) + QStringLiteral(" WHERE E.KARTID = 0"));
  b.between(QStringLiteral("E.") + side.date, f.dateFrom, f.dateTo);
  b.equals(QStringLiteral("E.ODEMETURU"), f.kind);
  if (full) {
    b.equals(QStringLiteral("E.OZELKOD"), f.group);
    b.equals(QStringLiteral("E.GRUP"), f.firm);
  }
  b.equals(QStringLiteral("E.ISLEMTUR"), f.means);
  return b;
}

EntryQuery list(const Side& side, const EntryFilter& f, const QString& order) {
  FilterBuilder b = rows(side, f, true);
  b.orderBy(order);
  return EntryQuery{b.sql(), b.params()};
}

// The sums per kind name over the rows the filters choose; a kind whose
// rows hold no amount sums to 0.
EntryQuery totals(const Side& side, const EntryFilter& f, bool full) {
  const FilterBuilder b = rows(side, f, full);
  return EntryQuery{QStringLiteral("SELECT X.TURADI, SUM(COALESCE(X.TUTAR, 0)) AS TUTAR FROM (") + b.sql() +
                        QStringLiteral(") X GROUP BY X.TURADI ORDER BY X.TURADI"),
                    b.params()};
}

// Every page: the site's logo and title over the list's title (one or two
// lines), the print date at the foot's left and the page number at its right.
ReportDefinition page(const QString& name, const QStringList& title, QPageLayout::Orientation orientation) {
  ReportDefinition def;
  def.name = name;
  def.orientation = orientation;
  siteHeading(def, title.first());
  const double w = def.bodyWidth();
  for (int i = 1; i < title.size(); ++i) {
    def.pageHeader.text(0, 9 + 7 * i, w, 7, t(title[i])).center().withBold().size(11);
    def.pageHeader.height += 7;
  }
  def.pageFooter.height = 6;
  def.pageFooter.hline(0.2, 0, w);
  def.pageFooter.text(0, 0.5, 60, 5, cat({t(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.pageFooter.text(w - 40, 0.5, 40, 5, cat({t(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

// The list's columns, one line per entry, with the totals under them.
struct ListColumns {
  ListColumns(Section& s, double width) : c(s) {
    c.add(QStringLiteral("Tarihi"), 22, dateText(field("TARIH")));
    c.add(QStringLiteral("Fatura No"), 28, field("EVRAKNO"));
    c.add(QStringLiteral("Ödeme Türü"), 42, field("TURADI"));
    c.add(QStringLiteral("Açıklama"), 56, field("ACIKLAMA"));
    c.add(QStringLiteral("Firma Adı"), 52, field("GRUP"));
    c.add(QStringLiteral("Fatura Tipi"), 22, field("HIZMETTUR"));
    means = c.add(QStringLiteral("Ödeme Tipi"), 26, field("ISLEMTUR"));
    amount = c.add(QStringLiteral("Tutarı"), width - c.right(), field("TUTAR"), kAmountMask, Qt::AlignRight);
  }
  // A caption (under "Fatura Tipi" and "Ödeme Tipi") and the sum of the
  // amounts in `band`.
  void total(Band& band, const QString& caption, Scope scope) {
    c.under(band, means - 1, Expr(caption), 1, 2).right().withBold();
    c.sumUnder(band, amount, 1, scope).withBold();
  }
  Columns c;
  int means = 0;
  int amount = 0;
};

ReportDefinition plainList(const QString& name, const QStringList& title) {
  ReportDefinition def = page(name, title, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  ListColumns c(s, w);
  s.footer.hline(0.5, 0, w);
  c.total(s.footer, QStringLiteral("Genel Toplam :"), Scope::Section);
  return def;
}

// The list grouped by kind name: the name over its entries, "Toplam :" with
// the kind's sum under them, "Genel Toplam :" at the end.
ReportDefinition groupedList(const QString& name, const QStringList& title) {
  ReportDefinition def = page(name, title, QPageLayout::Landscape);
  const double w = def.bodyWidth();
  Section& s = def.addSection(kRows);
  s.groupBy = field("TURADI");
  s.groupHeader.height = 7;
  s.groupHeader.text(0, 1, w, 6, field("TURADI")).withBold();
  ListColumns c(s, w);
  s.groupFooter.hline(0.5, 0, w);
  c.total(s.groupFooter, QStringLiteral("Toplam :"), Scope::Group);
  s.groupFooter.height += 2;
  s.footer.hline(0.5, 0, w);
  c.total(s.footer, QStringLiteral("Genel Toplam :"), Scope::Section);
  return def;
}

// The sums per kind name and their total.
ReportDefinition totalsList(const QString& name, const QString& title) {
  ReportDefinition def = page(name, {title}, QPageLayout::Portrait);
  Section& s = def.addSection(kRows);
  Columns c(s, 5, 6, 20);
  const int kindName = c.add(QStringLiteral("ÖDEME ADI"), 100, field("TURADI"));
  const int amount = c.add(QStringLiteral("TUTAR"), 45, field("TUTAR"), kAmountMask, Qt::AlignRight);
  s.footer.hline(0.5, 20, c.right());
  c.under(s.footer, kindName, t(QStringLiteral("Tutar Toplam :")), 1).right().withBold();
  c.sumUnder(s.footer, amount, 1, Scope::Section).withBold();
  return def;
}

}  // namespace

QStringList meansEntries() {
  return {QString(),
          QStringLiteral("Nakit"),
          QStringLiteral("Banka"),
          QStringLiteral("Banka-1"),
          QStringLiteral("Banka-2"),
          QStringLiteral("Kasa"),
          QStringLiteral("Çek"),
          QStringLiteral("Senet"),
          QStringLiteral("Elden"),
          QStringLiteral("Havale"),
          QStringLiteral("Eft"),
          QStringLiteral("Diğer")};
}

QStringList sortEntries() { return {QStringLiteral("İşlem Tarihine Göre Sırala")}; }

std::optional<EntryQuery> incomeQuery(const EntryFilter& f, int reportKind) {
  switch (reportKind) {
    case 1:
      return list(kIncome, f, QStringLiteral("E.ODEMETARIHI, E.SIRA"));
    case 2:
      return totals(kIncome, f, false);
    default:
      return std::nullopt;
  }
}

std::optional<EntryQuery> expenseQuery(const EntryFilter& f, int reportKind) {
  switch (reportKind) {
    case 1:
      return list(kExpense, f, QStringLiteral("E.ISLEMTAR, E.SIRA"));
    case 2:
      return totals(kExpense, f, true);
    case 3:
      return list(kExpense, f, QStringLiteral("G.ACIKLAMA, E.ISLEMTAR, E.SIRA"));
    default:
      return std::nullopt;
  }
}

RowSet runQuery(Tdm& module, const EntryQuery& query) { return queryRows(module, query.sql, query.params); }

std::optional<ReportDefinition> incomeDefinition(int reportKind) {
  switch (reportKind) {
    case 1:
      return plainList(QStringLiteral("Genel Gelirlerin Listesi"), {QStringLiteral("GENEL GELİRLERİN LİSTESİ")});
    case 2:
      return totalsList(QStringLiteral("Toplam Genel Gelir Listesi"), QStringLiteral("GENEL GELİR LİSTESİ"));
    default:
      return std::nullopt;
  }
}

std::optional<ReportDefinition> expenseDefinition(int reportKind) {
  switch (reportKind) {
    case 1:
      return plainList(QStringLiteral("Genel Giderlerin Listesi"), {QStringLiteral("GENEL GİDERLERİN LİSTESİ")});
    case 2:
      return totalsList(QStringLiteral("Toplam Genel Gider Listesi"), QStringLiteral("GENEL GİDER LİSTESİ"));
    case 3:
      return groupedList(QStringLiteral("Ödeme Türlerine Göre Genel Gider Listesi"),
                         {QStringLiteral("ÖDEME TÜRLERİNE GÖRE"), QStringLiteral("GENEL GİDERLERİN LİSTESİ")});
    default:
      return std::nullopt;
  }
}

ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d);
  return d;
}

}  // namespace entryreports
