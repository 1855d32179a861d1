/*
 * Builds the printouts of a single flat in two halves: data() queries the database into named row
 * sets and single-row sides, and definition() returns the layout that looks those names up. A
 * caller needs both for the same AccrualPrintout, because the shared names are the sole link
 * between them. data() starts with the site and flat rows that every printout gets, then lets one
 * reader add its own sets. The statement and warning letter borrow their layouts from
 * flatprintouts, while the payment plan is laid out here, with its heading and closing block taken
 * from there too.
 */
#include "billing/accrual_printouts.h"

#include "core/flat_printouts.h"
#include "core/printout_common.h"

using namespace report;
using flatprintouts::flat;
using flatprintouts::kFormRow;
using flatprintouts::site;

namespace accrualprintouts {

namespace {

// Keys under which the readers store their results. The debts, payments and plan totals are looked
// up again by paymentPlanDefinition; the other three are filled for layouts that flatprintouts
// builds, so renaming one here alone would leave its layout without data.
const QString kLedger = QStringLiteral("LEDGER");
const QString kTotals = QStringLiteral("TOTALS");
const QString kBalance = QStringLiteral("BALANCE");
const QString kDebts = QStringLiteral("DEBTS");
const QString kPayments = QStringLiteral("PAYMENTS");
const QString kPlanTotals = QStringLiteral("PLANTOTALS");
const QString kAmount = QStringLiteral(",0.00");

// The ledger columns both ledger layouts print.
const char* const kLineColumns =
    "T.SIRAKOD, T.KARTID, T.TAHAKKUKTARIH, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMETURU, T.ODEMEAD, T.ODEMETIPI, "
    "T.TUTAR, T.BORC, T.ODENEN, T.FAIZ, T.KALAN, T.PARABIRIMI, T.ACIKLAMA";

// The balance row of the flat (the first by key, should there be more).
const char* const kBalanceRow = "SELECT FIRST 1 %1 FROM DURUM WHERE KARTID = ? ORDER BY SIRA";

// A payment kind of that code exists (whatever its name, however often).
const QString kKindExists = QStringLiteral("EXISTS (SELECT 1 FROM TURTANIM K WHERE K.TURAD = %1)");

void readStatement(Tdm& module, ReportData& d, qint64 flatSira) {
  // No join to the kinds: a line whose kind is gone prints, and a kind
  // defined twice does not print its lines twice.
  d.setRows(kLedger, queryRows(module,
                               QStringLiteral("SELECT %1 FROM TAHAKKUK T JOIN KART F ON F.SIRA = T.KARTID "
                                              "WHERE T.KARTID = ? ORDER BY T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN, "
                                              "T.SIRAKOD")
                                   .arg(QLatin1String(kLineColumns)),
                               {flatSira}));
  // ALACAK is renamed so that the side offers the paid amount as ODENEN, the name the ledger lines
  // use. The ledger query above does not depend on this row: a flat without a DURUM row still gets
  // its lines.
  d.setSide(kTotals, queryRows(module, QString::fromLatin1(kBalanceRow).arg(QStringLiteral("BORC, ALACAK AS ODENEN, FAIZ")),
                               {flatSira}));
}

// Unlike readStatement, this asks for a DURUM row before it returns any line. EXISTS is used
// instead of a join, so a flat with two such rows still gets each line once, and a flat with none
// gets neither lines nor a balance.
void readWarningLetter(Tdm& module, ReportData& d, qint64 flatSira) {
  d.setRows(kLedger, queryRows(module,
                               QStringLiteral("SELECT %1 FROM TAHAKKUK T JOIN KART F ON F.SIRA = T.KARTID "
                                              "WHERE T.KARTID = ? AND EXISTS (SELECT 1 FROM DURUM D WHERE "
                                              "D.KARTID = T.KARTID) ORDER BY T.ISLEMTARIHI, T.ISLEMTUR, T.SIRAKOD")
                                   .arg(QLatin1String(kLineColumns)),
                               {flatSira}));
  d.setSide(kBalance,
            queryRows(module, QString::fromLatin1(kBalanceRow).arg(QStringLiteral("BORC, ALACAK, FAIZ, TOPLAM")), {flatSira}));
}

// The lists and the totals are read separately and may differ. The lists take every BORC and ODEME
// row of the flat, but the totals skip amounts whose kind is not defined: debts of 100 with a
// known kind and 50 without list as 150 and total 100. The paid total also comes from TAHAKKUK,
// not from ODEME.
void readPaymentPlan(Tdm& module, ReportData& d, qint64 flatSira) {
  d.setRows(kDebts, queryRows(module,
                              QStringLiteral("SELECT B.SIRA, B.ISLEMTAR, B.TUTAR, B.PARABIRIMI, G.ACIKLAMA AS ACIKLAMA1 "
                                             "FROM BORC B") +
                                  kindJoin(QStringLiteral("G"), QStringLiteral("B.ODEMETURU")) +
                                  QStringLiteral(" WHERE B.KARTID = ? ORDER BY B.ISLEMTAR, B.SIRA"),
                              {flatSira}));
  d.setRows(kPayments, queryRows(module,
                                 QStringLiteral("SELECT O.SIRA, O.ODEMETARIHI, O.TUTAR, O.DEKONTNO, O.PARABIRIMI, "
                                                "G.ACIKLAMA AS ACIKLAMA1 FROM ODEME O") +
                                     kindJoin(QStringLiteral("G"), QStringLiteral("O.ODEMETURU")) +
                                     QStringLiteral(" WHERE O.KARTID = ? ORDER BY O.ODEMETARIHI, O.SIRA"),
                                 {flatSira}));
  // RDB$DATABASE holds exactly one row, so the three independent sums come back as one row even
  // for a flat without any entries; a sum over no lines is then NULL. Testing the kind with EXISTS
  // keeps a kind defined twice from doubling its amounts, as a join would.
  const QString sql =
      QStringLiteral("SELECT "
                     "(SELECT SUM(B.TUTAR) FROM BORC B WHERE B.KARTID = ? AND %1) AS BORC, "
                     "(SELECT SUM(T.TUTAR) FROM TAHAKKUK T WHERE T.KARTID = ? AND T.ISLEMTUR = ? AND %2) AS ODENEN, "
                     "(SELECT SUM(T.FAIZ) FROM TAHAKKUK T WHERE T.KARTID = ?) AS FAIZ "
                     "FROM RDB$DATABASE")
          .arg(kKindExists.arg(QStringLiteral("B.ODEMETURU")), kKindExists.arg(QStringLiteral("T.ODEMETURU")));
  // The values follow the question marks from left to right: flat for the debts, flat and line
  // type for the paid lines, flat for the interest. Moving a sub-select means moving its values
  // too.
  d.setSide(kPlanTotals, queryRows(module, sql, {flatSira, flatSira, QStringLiteral("Ödenen"), flatSira}));
}

// A sub-list of the plan: its caption, its columns and the sum of "Tutar".
Section& planList(ReportDefinition& def, const QString& source, const QString& caption) {
  // The section stays part of def; callers receive a reference and add the columns and the footer
  // themselves.
  Section& s = def.addSection(source);
  s.header.height = 10;
  s.header.text(0, 3, 120, 6, Expr(caption)).withBold().size(10);
  return s;
}

}  // namespace

ReportDefinition paymentPlanDefinition() {
  ReportDefinition def;
  def.name = QStringLiteral("Ödeme Planı");
  def.font.family = QStringLiteral("Cambria");
  def.font.pointSize = 8.5;
  const double w = def.bodyWidth();
  flatprintouts::heading(def, QStringLiteral("ÖDEME RAPORU"), true);

  // This section names no row set, as its values come from the flat's single row through flat().
  Section& block = def.addSection(QString());
  flatprintouts::FormRows f(block.detail, w, false, 2, 30);
  f.pair(QStringLiteral("Daire No"), flatprintouts::joined(QStringLiteral("/"), {flat("CARIKODU"), flat("UYENO")}));
  f.pair(QStringLiteral("Adı Soyadı"), flatprintouts::fullName());
  f.pair(QStringLiteral("Blok"), flat("GRUBU"));
  f.pair(QStringLiteral("Grubu"), flat("OZEL_KODU3"));
  f.pair(QStringLiteral("Ev Tel"), flat("EVTEL"));
  f.pair(QStringLiteral("Ünvanı"), flat("UNVANI"));
  f.pair(QStringLiteral("Cep Tel"), flat("EVCEP"));
  f.pair(QStringLiteral("E Mail"), flat("E_MAIL"));
  f.finish();

  {
    Section& s = planList(def, kDebts, QStringLiteral("ÖDEME PLANI"));
    Columns cols(s);
    cols.add(QStringLiteral("İşlem Tarihi"), 25, dateText(field(QStringLiteral("ISLEMTAR"))));
    cols.add(QStringLiteral("İşlem Türü"), 25, Expr(QStringLiteral("Borç")));
    const int name = cols.add(QStringLiteral("Ödeme Adı"), 60, field(QStringLiteral("ACIKLAMA1")));
    const int amount = cols.add(QStringLiteral("Tutar"), 25, field(QStringLiteral("TUTAR")), kAmount, Qt::AlignRight);
    cols.add(QStringLiteral("Birimi"), 20, field(QStringLiteral("PARABIRIMI")));
    s.footer.height = kFormRow + 1;
    // The rule stops at the last column, not at the page edge. The widths add up to 155 here and
    // to 180 in the payments list, which has one more column of 25.
    s.footer.hline(0.3, 0, cols.right(), 0.3);
    cols.under(s.footer, name, Expr(QStringLiteral("Toplam :")), 0.5).right().withBold();
    cols.sumUnder(s.footer, amount, 0.5).withBold();
  }
  {
    Section& s = planList(def, kPayments, QStringLiteral("YAPILAN ÖDEMELER"));
    Columns cols(s);
    cols.add(QStringLiteral("İşlem Tarihi"), 25, dateText(field(QStringLiteral("ODEMETARIHI"))));
    cols.add(QStringLiteral("İşlem Türü"), 25, Expr(QStringLiteral("Ödenen")));
    const int name = cols.add(QStringLiteral("Ödeme Adı"), 60, field(QStringLiteral("ACIKLAMA1")));
    const int amount = cols.add(QStringLiteral("Tutar"), 25, field(QStringLiteral("TUTAR")), kAmount, Qt::AlignRight);
    cols.add(QStringLiteral("Ödeme Tipi"), 25, field(QStringLiteral("DEKONTNO")));
    cols.add(QStringLiteral("Birimi"), 20, field(QStringLiteral("PARABIRIMI")));
    s.footer.height = kFormRow + 1;
    s.footer.hline(0.3, 0, cols.right(), 0.3);
    cols.under(s.footer, name, Expr(QStringLiteral("Toplam :")), 0.5).right().withBold();
    cols.sumUnder(s.footer, amount, 0.5).withBold();
  }

  Band& band = def.summary;
  const Expr debt = side(kPlanTotals, QStringLiteral("BORC")), paid = side(kPlanTotals, QStringLiteral("ODENEN")),
             interest = side(kPlanTotals, QStringLiteral("FAIZ"));
  // These are expressions evaluated when the report is rendered, not numbers known here. Debts of
  // 1000, payments of 600 and interest of 50 print a remainder of 450.
  const std::pair<const char*, Expr> totals[] = {
      {"Toplam Borç", debt},
      {"Toplam Ödenen", paid},
      {"Toplam Gecikme Faizi", interest},
      // Debts after the accrual date count here too, as the plan lists them.
      {"Kalan", debt - paid + interest},
  };
  double y = 4;
  for (const auto& [caption, value] : totals) {
    // A caption starts 95 before the right edge and is 60 wide, so it ends where the 35 wide
    // amount begins. fromUtf8 is needed because the captions hold Turkish letters.
    band.text(w - 95, y, 60, kFormRow, Expr(QString::fromUtf8(caption))).withBold();
    band.text(w - 35, y, 35, kFormRow, value).withMask(kAmount).right().withBold();
    y += kFormRow;
  }
  flatprintouts::bankAndBoard(band, y + 6, w, false, QStringLiteral("YÖNETİM KURULU"));
  return def;
}

ReportDefinition definition(AccrualPrintout printout) {
  switch (printout) {
    case AccrualPrintout::Statement: return flatprintouts::statementDefinition(false);
    case AccrualPrintout::WarningLetter: return flatprintouts::warningLetterDefinition(false);
    case AccrualPrintout::PaymentPlan: return paymentPlanDefinition();
  }
  // Reached only by a value outside the enumeration, which yields an empty definition.
  return {};
}

ReportData data(Tdm& module, AccrualPrintout printout, qint64 flatSira) {
  ReportData d;
  flatprintouts::readSite(module, d);
  flatprintouts::readFlat(module, d, flatSira);
  // A new enumerator needs a case here and in definition(); without one here, d would hold just
  // the site and flat rows.
  switch (printout) {
    case AccrualPrintout::Statement: readStatement(module, d, flatSira); break;
    case AccrualPrintout::WarningLetter: readWarningLetter(module, d, flatSira); break;
    case AccrualPrintout::PaymentPlan: readPaymentPlan(module, d, flatSira); break;
  }
  return d;
}

}  // namespace accrualprintouts
