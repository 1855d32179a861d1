/*
 * Prints two reports on firms: the balance list of all firms and the account statement of one.
 * Each has a definition, which lays out bands and columns, and a data step, which fills a
 * ReportData under the same source names; render joins the two. The balance list first rewrites
 * its rows in CARIDURUM and prints what it reads back, while the statement reads its tables
 * directly and adds up in memory. Both show functions go through showDocument, which opens the
 * preview and reports database and report errors.
 */
#include "accounting/firm_printouts.h"

#include <cmath>
#include <functional>
#include <utility>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

using namespace report;

namespace {

const QString kAmount = QStringLiteral(",0.00");
// These names tie a part of a definition to its data: a section or side value finds its rows only
// if setRows or setSide stored them under the same name.
const QString kBalances = QStringLiteral("BALANCES");
const QString kFirm = QStringLiteral("FIRMA");
const QString kSums = QStringLiteral("SUMS");
const QString kDebts = QStringLiteral("DEBTS");
const QString kPayments = QStringLiteral("PAYMENTS");

// The stored value of a paid expense row; rows "Ödenmedi", "Beklemede" or
// empty are not payments yet.
const QString kPaid = QStringLiteral("Ödendi");

// The mark of the balance list's rows in CARIDURUM.
const QString kListMark = QStringLiteral("CARIDURUM");

// A firm's key as CARIKART.CARINO and BORC.CARINO hold it: the whole number
// as text ("12"). The engine's own cast of the float key gives the same text.
const QString kKeyText = QStringLiteral("CAST(CAST(C.BLRSKODU AS BIGINT) AS VARCHAR(20))");

// The rows of this desktop's balance list, rebuilt from the firms with the
// sums of their debts and of their paid expense rows, each rounded to cents
// (an empty amount counts as 0); the remainder is the difference of the two
// rounded sums. Every firm gets a row, also one without debts or payments.
const QString kRebuild = QStringLiteral(
    "INSERT INTO CARIDURUM (SIRA, CARIKODU, UNVANI, AD, SOYADI, BORC, ODENEN, KALAN, OTURUM) "
    "SELECT CAST(C.BLRSKODU AS INTEGER), C.CARIKODU, C.UNVANI, C.ADI, C.SOYADI, "
    "ROUND(COALESCE(D.TOPLAM, 0), 2), ROUND(COALESCE(P.TOPLAM, 0), 2), "
    "ROUND(ROUND(COALESCE(D.TOPLAM, 0), 2) - ROUND(COALESCE(P.TOPLAM, 0), 2), 2), CAST(? AS VARCHAR(40)) "
    "FROM CARI C "
    "LEFT JOIN (SELECT CARINO, SUM(COALESCE(TUTAR, 0)) AS TOPLAM FROM CARIKART GROUP BY CARINO) D "
    "ON D.CARINO = %1 "
    "LEFT JOIN (SELECT CARINO, SUM(COALESCE(TUTAR, 0)) AS TOPLAM FROM BORC WHERE KARTID = 0 AND ODEME = ? "
    "GROUP BY CARINO) P ON P.CARINO = %1")
                                .arg(kKeyText);

qint64 cents(const QVariant& v) { return qint64(std::llround(v.toDouble() * 100.0)); }
double fromCents(qint64 c) { return double(c) / 100.0; }

// The field names must match the columns that rebuildBalances selects from CARIDURUM. The numbers
// returned by add are kept only for the columns that get something beneath them in the footer.
ReportDefinition balanceDefinition() {
  const QString title = QStringLiteral("FİRMA BORÇ ÖDENEN LİSTESİ");
  ReportDefinition def;
  def.name = title;
  siteHeading(def, title);
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kBalances);
  Columns c(sec);
  c.add(QStringLiteral("Firma Kodu"), 24, field("CARIKODU"));
  const int name = c.add(QStringLiteral("Ünvanı"), 55, field("UNVANI"));
  c.add(QStringLiteral("Adı Soyadı"), 42, cat({field("AD"), Expr(QStringLiteral(" ")), field("SOYADI")}));
  const int debt = c.add(QStringLiteral("Borç"), 23, field("BORC"), kAmount, Qt::AlignRight);
  const int paid = c.add(QStringLiteral("Ödenen"), 23, field("ODENEN"), kAmount, Qt::AlignRight);
  // The last column takes the width that is left. The fixed widths before it add up to 167, so
  // widening one of them narrows this one.
  const int rest = c.add(QStringLiteral("Kalan"), w - c.right(), field("KALAN"), kAmount, Qt::AlignRight);
  sec.footer.hline(0.5, 0, w);
  c.under(sec.footer, name, Expr(QStringLiteral("Toplam :")), 1).right().withBold();
  for (int column : {debt, paid, rest}) c.sumUnder(sec.footer, column, 1, Scope::Section);
  sec.footer.height += 1;
  listFooter(def);
  return def;
}

// A caption and its value side by side.
void labelled(Band& band, double x, double y, double labelWidth, double valueWidth, const QString& caption,
              const Expr& value, const QString& mask = {}) {
  band.text(x, y, labelWidth, 5, Expr(caption)).withBold();
  TextItem& t = band.text(x + labelWidth, y, valueWidth, 5, value).withMask(mask);
  // Only masked values, here the three sums, are aligned right; plain texts stay at the left
  // beside their caption.
  if (!mask.isEmpty()) t.right();
}

// One of the statement's two parts: its heading, the lines by date and
// their sum under the amounts.
void statementPart(ReportDefinition& def, const QString& source, const QString& heading, const QString& nameCaption) {
  const double w = def.bodyWidth();
  Section& sec = def.addSection(source);
  sec.header.height = 9;
  sec.header.text(0, 2, w, 6, Expr(heading)).withBold().size(10);
  Columns c(sec);
  c.add(QStringLiteral("İşlem Tarihi"), 26, field("ISLEMTAR"));
  // Both queries of the statement rename their own column to ADI (OZELKOD for debts, ODEMEAD for
  // payments), which lets one layout serve both parts.
  c.add(nameCaption, 80, field("ADI"));
  const int invoice = c.add(QStringLiteral("Fatura No"), 44, field("EVRAKNO"));
  const int amount = c.add(QStringLiteral("Tutar"), w - c.right(), field("TUTAR"), kAmount, Qt::AlignRight);
  sec.footer.hline(0.5, 0, w);
  c.under(sec.footer, invoice, Expr(QStringLiteral("Toplam :")), 1).right().withBold();
  c.sumUnder(sec.footer, amount, 1, Scope::Section);
  sec.footer.height += 2;
}

ReportDefinition statementDefinition() {
  const QString title = QStringLiteral("FİRMA CARİ HESAP EKSTRESİ");
  ReportDefinition def;
  def.name = title;
  siteHeading(def, title);
  const double w = def.bodyWidth();
  // The card's values come from single rows stored beside the sections: f reads the firm, s the
  // computed sums. A plain field(), by contrast, reads the section's current line.
  auto f = [](const char* column) { return side(kFirm, QString::fromLatin1(column)); };
  auto s = [](const char* column) { return side(kSums, QString::fromLatin1(column)); };
  // Two halves with a gap of 10 between them. With w = 190, the left value ends at 30 + 60 = 90,
  // the right half starts at 100 and its value ends at 190.
  const double right = w / 2 + 5, lw = 30, vw = w / 2 - 5 - lw;
  Band& card = def.title;
  // The height must cover the last rule at 47.5. Card rows are 5 high and 5 apart, so the row at
  // 32 ends at 37, just above the rule at 38.5; another row means moving the sums, both rules and
  // this height.
  card.height = 49;
  card.hline(0.5, 0, w);
  labelled(card, 0, 2, lw, vw, QStringLiteral("Firma No :"), f("BLRSKODU"));
  labelled(card, right, 2, lw, vw, QStringLiteral("Firma Kodu :"), f("CARIKODU"));
  labelled(card, 0, 7, lw, w - lw, QStringLiteral("Ünvanı :"), f("UNVANI"));
  labelled(card, 0, 12, lw, vw, QStringLiteral("Yetkili :"), cat({f("ADI"), Expr(QStringLiteral(" ")), f("SOYADI")}));
  labelled(card, right, 12, lw, vw, QStringLiteral("Fax :"), f("FAX"));
  labelled(card, 0, 17, lw, vw, QStringLiteral("Telefon 1 :"), f("TEL1"));
  labelled(card, right, 17, lw, vw, QStringLiteral("Telefon 2 :"), f("TEL2"));
  labelled(card, 0, 22, lw, w - lw, QStringLiteral("Adresi :"), f("ADRESI"));
  labelled(card, 0, 27, lw, vw, QStringLiteral("İlçesi :"), f("ILCESI"));
  labelled(card, right, 27, lw, vw, QStringLiteral("İli :"), f("ILI"));
  labelled(card, 0, 32, lw, vw, QStringLiteral("Vergi Dairesi :"), f("VERGI_DAIRESI"));
  labelled(card, right, 32, lw, vw, QStringLiteral("Vergi No :"), f("VERGI_NO"));
  card.hline(38.5, 0, w);
  // Three blocks with two gaps of 5: w = 190 gives blocks of 60 starting at 0, 65 and 130. The
  // middle caption is 4 wider and its value 4 narrower, so the block keeps its width.
  const double sw = (w - 10) / 3, sl = 30;
  labelled(card, 0, 41, sl, sw - sl, QStringLiteral("Toplam Borç :"), s("BORC"), kAmount);
  labelled(card, sw + 5, 41, sl + 4, sw - sl - 4, QStringLiteral("Toplam Ödenen :"), s("ODENEN"), kAmount);
  labelled(card, 2 * (sw + 5), 41, sl, sw - sl, QStringLiteral("Kalan :"), s("KALAN"), kAmount);
  card.hline(47.5, 0, w);

  statementPart(def, kDebts, QStringLiteral("FİRMA BORÇLARI"), QStringLiteral("Ödeme Adı"));
  statementPart(def, kPayments, QStringLiteral("FİRMA ÖDEMELERİ"), QStringLiteral("Ödeme Adı"));
  def.summary.height = 8;
  def.summary.hline(0.5, 0, w);
  def.summary.text(0, 1.5, 60, 5, cat({Expr(QStringLiteral("Tarih : ")), dateText(printDate())}));
  def.pageFooter.height = 6;
  def.pageFooter.text(w - 40, 0, 40, 5, cat({Expr(QStringLiteral("Sayfa : ")), pageNo()})).right();
  return def;
}

// Empties this desktop's CARIDURUM rows and fills them again, all or
// nothing: a failure leaves the rows of the list before.
RowSet rebuildBalances(Tdm& module) {
  const QString owner = module.settings().stagingOwner(kListMark);
  // Commits what is already pending on Tr1, so that it lies outside the unit of work that follows.
  // Printing this list therefore also makes earlier uncommitted changes on that transaction
  // permanent.
  module.Tr1.commitRetaining();
  db::UnitOfWork work(module.Tr1);
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM CARIDURUM WHERE OTURUM = ?"), {owner});
  // The values follow the order of the question marks in the text: the owner for OTURUM in the
  // select list, then the paid mark inside the payments subquery.
  db::Query::exec(module.database, module.Tr1, kRebuild, {owner, kPaid});
  // Read back before the commit, so a failing read also leaves the function with the unit
  // uncommitted. SIRA settles the order of firms that share a code.
  RowSet rows = queryRows(module,
                          QStringLiteral("SELECT SIRA, CARIKODU, UNVANI, AD, SOYADI, BORC, ODENEN, KALAN FROM CARIDURUM "
                                         "WHERE OTURUM = ? ORDER BY CARIKODU, SIRA"),
                          {owner});
  work.commit();
  return rows;
}

}  // namespace

namespace firmreports {

Document balanceList() {
  ReportData data;
  // The stored rows are rebuilt on each call, so the list shows the current sums, at the price of
  // a write to the database for a printout.
  data.setRows(kBalances, rebuildBalances(*dm));
  addSiteRow(*dm, data, QStringLiteral("UNVANI, LOGO"));
  return render(balanceDefinition(), data);
}

Document statement(qint64 firmKey) {
  Tdm& module = *dm;
  // The key is used in two forms: as this text against CARINO in the debt and expense rows, and as
  // a double against BLRSKODU in CARI.
  const QString key = rtl::keyText(firmKey);
  ReportData data;
  data.setSide(kFirm,
               queryRows(module,
                         QStringLiteral("SELECT CAST(BLRSKODU AS BIGINT) AS BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI, "
                                        "TEL1, TEL2, FAX, ADRESI, ILCESI, ILI, VERGI_DAIRESI, VERGI_NO FROM CARI "
                                        "WHERE BLRSKODU = ?"),
                         {double(firmKey)}));
  // The lines print their stored amounts; the sums above them are the same
  // amounts added up and rounded to cents.
  RowSet debts = queryRows(module,
                           QStringLiteral("SELECT ISLEMTAR, OZELKOD AS ADI, EVRAKNO, TUTAR FROM CARIKART "
                                          "WHERE CARINO = ? ORDER BY ISLEMTAR"),
                           {key});
  // Only paid rows are listed, so the lines match the paid total. SIRA keeps payments of the same
  // date in a fixed order.
  RowSet payments = queryRows(module,
                              QStringLiteral("SELECT ISLEMTAR, ODEMEAD AS ADI, EVRAKNO, TUTAR FROM BORC "
                                             "WHERE KARTID = 0 AND CARINO = ? AND ODEME = ? ORDER BY ISLEMTAR, SIRA"),
                              {key, kPaid});
  // Rounds once, after adding up. Three lines of 0.004 each print as 0.00, yet their total of
  // 0.012 becomes one cent, 0.01.
  auto total = [](const RowSet& rows) {
    double sum = 0;
    for (int r = 0; r < rows.rowCount(); ++r) sum += rows.value(r, QStringLiteral("TUTAR")).toDouble();
    return cents(sum);
  };
  // The totals have to be taken here, before both row sets are moved into the report data below.
  const qint64 debt = total(debts), paid = total(payments);
  // The keys are the names that statementDefinition asks for through s(). The remainder is
  // subtracted in cents, so it agrees with the two printed sums.
  data.setSide(kSums, QVariantMap{{QStringLiteral("BORC"), fromCents(debt)},
                                  {QStringLiteral("ODENEN"), fromCents(paid)},
                                  {QStringLiteral("KALAN"), fromCents(debt - paid)}});
  data.setRows(kDebts, std::move(debts));
  data.setRows(kPayments, std::move(payments));
  addSiteRow(module, data, QStringLiteral("UNVANI, LOGO"));
  return render(statementDefinition(), data);
}

}  // namespace firmreports

namespace {

// The document is made inside the try block, so a failure in a query or in rendering ends in a
// message over the parent and no preview opens. Exceptions of other types pass through to the
// caller.
void showDocument(QWidget* parent, const std::function<Document()>& make) {
  try {
    const Document document = make();
    // A document without pages opens no window and gives no message.
    if (document.pages.empty()) return;
    PreviewDialog preview(document, parent);
    ui::runModal(preview);
  } catch (const db::DbError& e) {
    ui::error(e.message(), parent);
  } catch (const ReportError& e) {
    ui::error(e.message(), parent);
  }
}

}  // namespace

// The lambda delays the work: nothing is queried until showDocument calls it, where its errors are
// caught.
void showFirmBalanceList(QWidget* parent) { showDocument(parent, [] { return firmreports::balanceList(); }); }

void showFirmStatement(QWidget* parent, qint64 firmKey) {
  showDocument(parent, [firmKey] { return firmreports::statement(firmKey); });
}
