#pragma once
// The bank reports of "Banka Raporları": one query over the bank accounts
// and their movements, narrowed by the filled filter fields and put in the
// order of the chosen sort entry for the report kind, and the layouts of
// the kinds that print. Every typed value reaches the database as a
// parameter; the orders come from a fixed table per kind.
//
// Kinds: 1 "Banka Hesap Raporları" (the movements with their totals),
// 2 "Banka Listesi" (every account, also one without movements),
// 3 "Banka Hesap Durum Listesi" (runs its query, prints nothing),
// 4 "Banka Detay Dökümleri" (the movements per account with its totals).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

struct BankReportFilter {
  QString bankFrom;   // "Banka No": BANKANO BETWEEN, only with both ends
  QString bankTo;
  QString bankName;   // "Banka Adı": BANKAAD =
  QString branch;     // "Şube Adı": SUBE =
  QVariant dateFrom;  // "Baş Tar-Bit Tar": movement ODETAR BETWEEN, only with
  QVariant dateTo;    // both ends; the bank list leaves it out
  QString sortEntry;  // an entry of bankReportSortEntries(); empty: none chosen
};

struct BankReportQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

namespace bankreports {

enum Kind { Movements = 1, BankList = 2, AccountStanding = 3, Details = 4 };

// The row set every layout lists.
inline const QString kRows = QStringLiteral("BANKS");

}  // namespace bankreports

// The entries of "Sıralama", in the order the list shows them; the first
// is the one chosen on opening.
QStringList bankReportSortEntries();

// The order a kind's table gives a sort entry; an entry without an order of
// its own, or no entry, takes the kind's fallback (empty where it has none).
QString bankReportOrder(int reportKind, const QString& sortEntry);

// The statement for `filter` and the kind. The bank list joins the
// movements with a left join, so an account without movements is listed
// too; the other kinds list movements and join them plainly. Columns that
// both tables have are the account's; the movement's currency is
// HAREKETBIRIMI and its key HAREKETSIRA.
BankReportQuery buildBankReportQuery(const BankReportFilter& filter, int reportKind);

// Runs the statement on the working file. Throws db::DbError.
report::RowSet runBankReport(Tdm& module, const BankReportQuery& query);

namespace bankreports {

// The layout of a kind; none for a kind that prints nothing.
std::optional<report::ReportDefinition> definition(int reportKind);

// The rows as the query read them and the site row (title, logo) of
// SiteCode from the master file. Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

}  // namespace bankreports
