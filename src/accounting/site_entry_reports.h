#pragma once
// The lists of the site's general incomes ("Genel Gelir Raporları": ODEME
// rows with KARTID 0) and general expenses ("Genel Gider Raporları": BORC
// rows with KARTID 0). Each query is a pure function of the filter and the
// report kind, every chosen or typed value a parameter; a row names its
// payment kind by the kind's code, so the kind's name is joined by that code.
//
// Income kinds: 1 the list, 2 the sums per kind name (by period, kind and
// means of payment only: group and firm do not narrow it). Expense kinds: 1
// the list, 2 the sums per kind name (every filter), 3 the list grouped by
// kind name. "Ödeme Tipi" compares the means of payment the entry screens
// write (ISLEMTUR) on both sides. An empty amount counts as 0 in every sum.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace entryreports {

// The row set every layout lists.
inline const QString kRows = QStringLiteral("ENTRIES");

struct EntryQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

struct EntryFilter {
  QVariant dateFrom, dateTo;  // "Ödeme Tarihi" / "İşlem Tarihi": only when both are given
  QString kind;               // "Ödeme Türü": ODEMETURU = the kind's code
  QString group;              // "Grup Kodu": OZELKOD =
  QString firm;               // "Firma Adı": GRUP =
  QString means;              // "Ödeme Tipi": ISLEMTUR =
  QString sortEntry;          // "Sıralama Şekli"
};

// "Ödeme Tipi" and "Sıralama Şekli" (its one entry is chosen on opening).
QStringList meansEntries();
QStringList sortEntries();

// The statements of a kind; nullopt for a kind that prints nothing. The
// rows have TARIH, EVRAKNO, TURADI (the kind's name), ACIKLAMA, GRUP,
// HIZMETTUR, ISLEMTUR and TUTAR; the sums TURADI and TUTAR.
std::optional<EntryQuery> incomeQuery(const EntryFilter& filter, int reportKind);
std::optional<EntryQuery> expenseQuery(const EntryFilter& filter, int reportKind);

// Runs a statement on the working file. Throws db::DbError.
report::RowSet runQuery(Tdm& module, const EntryQuery& query);

// The layouts: the site's logo and title over the list's title, the print
// date and the page number on every page; nullopt for a kind that prints
// nothing.
std::optional<report::ReportDefinition> incomeDefinition(int reportKind);
std::optional<report::ReportDefinition> expenseDefinition(int reportKind);

// The rows a layout prints and the selected site's row from the site list.
// Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

}  // namespace entryreports
