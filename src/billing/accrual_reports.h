#pragma once
// The accrual reports behind "Tahakkuk Raporu": what the office prints from
// the accrual runs' results (the ledger TAHAKKUK, the balance rows DURUM, the
// payments ODEME and the flats KART). One table by report kind holds each
// kind's query, its step before the query (the running balance of every
// flat, or a work table filled), its layout and the texts the screen sets.
//
// Every query is a fixed base selection plus one condition per filled
// filter field, every value a parameter; LIKE takes the typed text as the
// pattern without adding wildcards; a from-to pair (dates, door numbers)
// narrows only when both ends are given. Sort orders come from the fixed
// list here, never from typed text.
//
// Before any kind runs, empty debt, paid and interest amounts of every ledger
// line become 0, so every sum and every printed amount counts them as 0.
//
// The work tables (TAHAKKUKAY for the month pivot, AYLIKBAKIYE for the
// period balances) hold this installation's rows only (OTURUM), so two
// desktops on one file never print each other's rows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"
#include "platform/report/page.h"

class Tdm;

namespace accrualreports {

// The row set every layout lists.
inline const QString kRows = QStringLiteral("ROWS");

// The filter fields of the screen as they are filled.
struct Filter {
  QVariant dateFrom, dateTo;  // "İşlem Tarihi": QDate, or null when empty
  QString doorFrom, doorTo;   // "Daire No": KART.CARIKODU between, whole numbers
  QString firstName;          // "Adı": ADI LIKE
  QString lastName;           // "Soyadı": SOYADI LIKE
  QString owner;              // "Mülk Sahibi": UNVANI LIKE
  QString kind;               // "Ödeme Türü": the kind's code (TURTANIM.TURAD) =
  QString group;              // "Grup Kodu": OZEL_KODU3 =
  QString block;              // "Blok Adı": GRUBU =
  QString status;             // "Durum": an entry of statusEntries()
  QString sortEntry;          // "Sıralama Şekli": an entry of sortEntries()
};

struct Query {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

// "Daire No'ya Göre Sırala" (chosen on opening), "Bloğuna Göre Sırala".
QStringList sortEntries();
// The flats' order of a sort entry; empty for any other text.
QString flatOrder(const QString& sortEntry);

// "Durum": an empty entry (no condition), "Normal" and "Ayrıldı".
QStringList statusEntries();
// The value KART.ISLEM stores for an entry ("NORMAL", "AYRILDI"); empty for
// the empty entry.
QString storedStatus(const QString& entry);

// The kinds that print: 1, 2, 3, 4, 7, 10, 12, 15, 16, 22. Any other kind
// runs the preparation of "Rapor Al" and prints nothing.
bool printsKind(int kind);

// The message of kind 22 without a start date.
QString missingStartDateMessage();

// The query whose rows a kind prints; for kinds 16 and 22 the read of the
// work table's rows of `owner`. nullopt for a kind that prints nothing.
std::optional<Query> buildQuery(int kind, const Filter& filter, const QString& owner = {});

// The flats kinds 16 and 22 visit: the flat filters, in the sort order.
Query flatSelection(const Filter& filter);
// Kind 16's sums: per flat of the selection and month name (AY), the net
// amount of its ledger lines, all years together.
Query monthSums(const Filter& filter);
// Kind 22's sums: per flat of the selection, the debt, paid and interest
// before the start date (all lines when it is empty) and within the period
// (all lines unless both dates are given), the kind filter applied.
Query balanceSums(const Filter& filter);

// The layout of a kind; nullopt for a kind that prints nothing.
std::optional<report::ReportDefinition> definition(int kind);

// The texts a kind's layout prints beside its rows (memo20, memo27);
// kindName is the chosen payment kind's name (kind 10).
QVariantMap variables(int kind, const Filter& filter, const QString& kindName = {});

// The mark of each work table's rows in OTURUM.
inline const QString kMonthTableMark = QStringLiteral("TAHAKKUKAY");
inline const QString kBalanceTableMark = QStringLiteral("AYLIKBAKIYE");

// Empty BORC, ODENEN and FAIZ of every ledger line of the file set to 0.
// Throws db::DbError.
void zeroEmptyAmounts(Tdm& module);
// Writes the running balance into KALAN of every line of every flat, in the
// order date, kind code, paid amount; all or nothing, committed retaining.
// Throws db::DbError.
void rewriteAllRunningBalances(Tdm& module);
// Kind 16: this installation's TAHAKKUKAY rows rebuilt, one per flat of the
// selection with its twelve month sums (0 for a month without lines).
// Kind 22: its AYLIKBAKIYE rows rebuilt, numbered 1, 2, ... in the order of
// the selection. Each in one unit of work with one commit; CurrentFlatId is
// left on the last flat visited, unchanged when none matched. Both return
// the rows written. Throws db::DbError.
int fillMonthTable(Tdm& module, const Filter& filter);
int fillBalanceTable(Tdm& module, const Filter& filter);

// "Rapor Al" without the window: commit retaining, the empty amounts set to
// 0 and committed, the kind's step before its query, its query and its
// layout rendered with the site row (title, logo) and the kind's texts.
// nullopt for a kind that prints nothing. Kind 22 without a start date
// throws report::ReportError with missingStartDateMessage() before anything
// is changed. Throws db::DbError, report::ReportError.
std::optional<report::Document> run(Tdm& module, int kind, const Filter& filter);

}  // namespace accrualreports
