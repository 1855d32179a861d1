#include "accounting/bank_reports.h"

#include <utility>
#include <vector>

#include "core/filter_builder.h"
#include "core/printout_common.h"

using namespace report;

namespace {

const QString kAmount = QStringLiteral(",0.00");

// Every column of the account with the movement's own columns. The account
// key SIRA keeps its name (the lists group by it).
const QString kColumns = QStringLiteral(
    "SELECT B.SIRA, B.BANKANO, B.BANKAAD, B.SUBE, B.HESAPNO, B.ALACAKHESAP, B.BORCHESAP, B.MUDURAD, B.TELNO, "
    "B.FAX, B.\"NOT\", B.PARABIRIMI, H.SIRA AS HAREKETSIRA, H.ADSOYAD, H.KARTID, H.ODETAR, "
    "H.PARABIRIMI AS HAREKETBIRIMI, H.BORCTUTAR, H.ALACAKTUTAR, H.ISLEMTIPI, H.DEKONT, H.ACIKLAMA FROM BANKA B ");

const QStringList& entries() {
  static const QStringList list{QStringLiteral("Banka No'suna Göre Sırala"), QStringLiteral("Banka Adına Göre Sırala"),
                                QStringLiteral("Şube Adına Göre Sırala"), QStringLiteral("Ödeme Tarihine Göre Sırala")};
  return list;
}

// The order of each sort entry per kind, and the order taken when the entry
// has none or no entry is chosen.
struct KindOrders {
  QStringList byEntry;  // in the order of entries(); empty: the entry has no order
  QString fallback;
};

const KindOrders* ordersOf(int kind) {
  using namespace bankreports;
  static const KindOrders bankList{{QStringLiteral("B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD"),
                                    QStringLiteral("B.SUBE"), QString()},
                                   QStringLiteral("B.BANKANO, H.ODETAR")};
  static const KindOrders movements{
      {QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD, H.KARTID"),
       QStringLiteral("B.SUBE, H.KARTID"), QStringLiteral("H.ODETAR, H.KARTID")},
      QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR")};
  static const KindOrders standing{{}, QStringLiteral("H.KARTID, H.ADSOYAD")};
  static const KindOrders details{{QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD, H.KARTID"),
                                   QStringLiteral("B.SUBE"), QStringLiteral("H.ODETAR")},
                                  QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR")};
  switch (kind) {
    case BankList:
      return &bankList;
    case Movements:
      return &movements;
    case AccountStanding:
      return &standing;
    case Details:
      return &details;
    default:
      return nullptr;
  }
}

// The bank list prints one entry per account: the account's own columns of
// the order come first, then its key, so the rows of one account stay
// together whatever the order, and the movement columns last.
QString accountsTogether(const QString& order) {
  QStringList account, movement;
  for (const QString& column : order.split(QStringLiteral(", "), Qt::SkipEmptyParts))
    (column.startsWith(QStringLiteral("H.")) ? movement : account) << column;
  account << QStringLiteral("B.SIRA");
  return (account + movement).join(QStringLiteral(", "));
}

// The detail list groups per account, the accounts in the order of their
// bank names; the kind's order then orders the movements of each account.
// Ordering by the movements first would split an account into several
// groups, each with totals of its own part only.
QString groupedByAccount(const QString& order) {
  const QString prefix = QStringLiteral("B.BANKAAD, B.SIRA");
  return order.isEmpty() ? prefix : prefix + QStringLiteral(", ") + order;
}

ReportDefinition list(const QString& title) {
  ReportDefinition def;
  def.name = title;
  def.orientation = QPageLayout::Landscape;
  siteHeading(def, title);
  return def;
}

// A caption and its value side by side in a band.
void labelled(Band& band, double x, double y, double labelWidth, double valueWidth, const QString& caption,
              const Expr& value) {
  band.text(x, y, labelWidth, 5, Expr(caption)).withBold();
  band.text(x + labelWidth, y, valueWidth, 5, value);
}

// "Toplam Borç", "Toplam Alacak" and the balance, one under the other: the
// captions in the column `captionColumn`, the amounts in `amountColumn`.
void totals(Columns& c, Band& band, int captionColumn, int amountColumn, const QStringList& captions, Scope scope) {
  const Expr in = sum(field("BORCTUTAR"), scope);
  const Expr out = sum(field("ALACAKTUTAR"), scope);
  const Expr values[] = {in, out, in - out};
  for (int i = 0; i < 3; ++i) {
    const double y = 1 + 5 * i;
    c.under(band, captionColumn, Expr(captions[i]), y).right().withBold();
    c.under(band, amountColumn, values[i], y).withMask(kAmount).withBold();
  }
  band.height += 1;
}

ReportDefinition movementList() {
  ReportDefinition def = list(QStringLiteral("HAREKET LİSTESİ"));
  Section& sec = def.addSection(bankreports::kRows);
  Columns c(sec);
  c.add(QStringLiteral("Banka No"), 25, field("BANKANO"));
  c.add(QStringLiteral("Banka Adı"), 45, field("BANKAAD"));
  const int name = c.add(QStringLiteral("Adı Soyadı"), 55, field("ADSOYAD"));
  const int in = c.add(QStringLiteral("Giriş Tutarı"), 30, field("BORCTUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Çıkış Tutarı"), 30, field("ALACAKTUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Giriş-Çıkış"), 25, field("ISLEMTIPI"));
  c.add(QStringLiteral("Ödeme Tarihi"), 27, field("ODETAR"));
  c.add(QStringLiteral("Birimi"), def.bodyWidth() - c.right(), field("HAREKETBIRIMI"));
  sec.footer.hline(0.5, 0, def.bodyWidth());
  totals(c, sec.footer, name, in,
         {QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"), QStringLiteral("Bakiye")}, Scope::Section);
  listFooter(def);
  return def;
}

// One entry per account: the account's columns print in the group header,
// the movements the left join brought (or its one empty row) print nothing.
ReportDefinition bankList() {
  ReportDefinition def = list(QStringLiteral("BANKALARIN LİSTESİ"));
  Section& sec = def.addSection(bankreports::kRows);
  Columns c(sec);
  c.add(QStringLiteral("Banka No"), 25, field("BANKANO"));
  c.add(QStringLiteral("Banka Adı"), 55, field("BANKAAD"));
  c.add(QStringLiteral("Şube"), 40, field("SUBE"));
  c.add(QStringLiteral("Telefon No"), 30, field("TELNO"));
  c.add(QStringLiteral("Fax No"), 30, field("FAX"));
  c.add(QStringLiteral("Müdür Adı"), 50, field("MUDURAD"));
  c.add(QStringLiteral("Hesap No"), def.bodyWidth() - c.right(), field("HESAPNO"));
  sec.groupBy = field("SIRA");
  sec.groupHeader = sec.detail;
  sec.detail = Band{};
  // The list counts accounts, not the rows of the join: no line count.
  const double w = def.bodyWidth();
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

ReportDefinition detailList() {
  ReportDefinition def = list(QStringLiteral("BANKA DETAY HAREKET LİSTESİ"));
  const double w = def.bodyWidth();
  Section& sec = def.addSection(bankreports::kRows);
  Columns c(sec);
  const int name = c.add(QStringLiteral("Adı Soyadı"), 70, field("ADSOYAD"));
  const int in = c.add(QStringLiteral("Giriş Tutarı"), 35, field("BORCTUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Çıkış Tutarı"), 35, field("ALACAKTUTAR"), kAmount, Qt::AlignRight);
  c.add(QStringLiteral("Giriş-Çıkış"), 30, field("ISLEMTIPI"));
  c.add(QStringLiteral("Ödeme Tarihi"), 30, field("ODETAR"));
  c.add(QStringLiteral("Dekont No"), w - c.right(), field("DEKONT"));

  sec.groupBy = field("SIRA");
  Band& head = sec.groupHeader;
  head.height = 13;
  head.hline(0.5, 0, w);
  labelled(head, 0, 1.5, 24, 40, QStringLiteral("Banka No :"), field("BANKANO"));
  labelled(head, 66, 1.5, 24, 80, QStringLiteral("Banka Adı :"), field("BANKAAD"));
  labelled(head, 172, 1.5, 16, w - 188, QStringLiteral("Şube :"), field("SUBE"));
  labelled(head, 0, 6.5, 24, 40, QStringLiteral("Telefon No :"), field("TELNO"));
  labelled(head, 66, 6.5, 24, 80, QStringLiteral("Fax No :"), field("FAX"));
  labelled(head, 172, 6.5, 24, w - 196, QStringLiteral("Hesap No :"), field("HESAPNO"));

  sec.groupFooter.hline(0.5, 0, w);
  totals(c, sec.groupFooter, name, in,
         {QStringLiteral("Toplam Giriş"), QStringLiteral("Toplam Çıkış"), QStringLiteral("Kalan")}, Scope::Group);
  listFooter(def);
  return def;
}

}  // namespace

QStringList bankReportSortEntries() { return entries(); }

QString bankReportOrder(int reportKind, const QString& sortEntry) {
  const KindOrders* orders = ordersOf(reportKind);
  if (!orders) return {};
  const qsizetype i = entries().indexOf(sortEntry);
  if (i >= 0 && i < orders->byEntry.size() && !orders->byEntry[i].isEmpty()) return orders->byEntry[i];
  return orders->fallback;
}

BankReportQuery buildBankReportQuery(const BankReportFilter& filter, int reportKind) {
  const bool bankList = reportKind == bankreports::BankList;
  FilterBuilder b(kColumns + (bankList ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
                  QStringLiteral(" BANKAHAREKET H ON H.BANKANO = B.BANKANO"));
  b.between(QStringLiteral("B.BANKANO"), filter.bankFrom, filter.bankTo);
  b.equals(QStringLiteral("B.BANKAAD"), filter.bankName);
  b.equals(QStringLiteral("B.SUBE"), filter.branch);
  if (!bankList) b.between(QStringLiteral("H.ODETAR"), filter.dateFrom, filter.dateTo);
  const QString order = bankReportOrder(reportKind, filter.sortEntry);
  if (bankList)
    b.orderBy(accountsTogether(order));
  else if (reportKind == bankreports::Details)
    b.orderBy(groupedByAccount(order));
  else
    b.orderBy(order);
  return {b.sql(), b.params()};
}

RowSet runBankReport(Tdm& module, const BankReportQuery& query) { return queryRows(module, query.sql, query.params); }

namespace bankreports {

std::optional<ReportDefinition> definition(int reportKind) {
  switch (reportKind) {
    case Movements:
      return movementList();
    case BankList:
      return bankList();
    case Details:
      return detailList();
    default:
      // The account-standing list (3) has no layout: it only runs its query.
      return std::nullopt;
  }
}

ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d, QStringLiteral("UNVANI, LOGO"));
  return d;
}

}  // namespace bankreports
