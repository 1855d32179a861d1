#pragma once
// The site's books and their lists: the rows each one lists, its layout
// and the data a layout prints from.
//
// Row sets (over a period, both ends inclusive, every value a parameter):
//   - general expenses: BORC rows with KARTID 0 marked "Ödendi";
//   - general incomes: ODEME rows with KARTID 0 marked "Ödendi";
//   - flat payments: the flats' ODEME rows of every kind, interest too;
//   - paid dues: the ledger's "Ödenen" lines of every kind but
//     kNotListedDuesKind;
//   - the cash book's sums per kind of its three sides.
// Rows joined to their kind carry the row's own note as ACIKLAMA and the
// kind's name as ACIKLAMA1; a row whose code names no kind is not listed.
//
// Every layout is headed by the site's logo and title over its own title,
// numbers the lines of each section from 1 ("Sıra No") and closes with the
// totals of its book (side kTotals, from book_totals) and the board's
// signature over the site's manager. The books print their period.

#include <QString>

#include "accounting/book_totals.h"
#include "core/filter_builder.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

namespace books {

// Paid dues of this kind are left out of the detailed book's dues list
// (and nowhere else).
inline const QString kNotListedDuesKind = QStringLiteral("36");

// The row sets the layouts list.
inline const QString kExpenses = QStringLiteral("EXPENSES");
inline const QString kIncomes = QStringLiteral("INCOMES");
inline const QString kFlatPayments = QStringLiteral("FLATPAYMENTS");
inline const QString kPaidDues = QStringLiteral("PAIDDUES");
inline const QString kDuesByKind = QStringLiteral("DUESBYKIND");
inline const QString kExpensesByKind = QStringLiteral("EXPENSESBYKIND");
inline const QString kIncomesByKind = QStringLiteral("INCOMESBYKIND");
// Side set of the totals: T1, T2, T3, T4 and KALAN.
inline const QString kTotals = QStringLiteral("TOTALS");
// The variable of the period text.
inline const QString kPeriod = QStringLiteral("PERIOD");

enum class Layout {
  Operating,    // "İŞLETME DEFTERİ"
  Detailed,     // "İ Ş L E T M E   D E F T E R İ"
  Balance,      // "BİLANÇO" (the operating book's balance)
  ExpenseList,  // "GENEL GİDERLER"
  IncomeList,   // "GENEL GELİRLER"
  Cash,         // "GELİR GİDER KASA DEFTERİ"
  BalanceList,  // "BİLANÇO LİSTESİ" (the balance book)
};

// The statements of the lists over [from, to].
FilterBuilder generalExpenses(const QDate& from, const QDate& to);
FilterBuilder generalIncomes(const QDate& from, const QDate& to);
// Ordered by date, then receipt number when byReceipt, then key.
FilterBuilder flatPayments(const QDate& from, const QDate& to, bool byReceipt);
FilterBuilder paidDues(const QDate& from, const QDate& to);
// The cash book's sums per kind with its filter: dues ODEMETURU, ODEMEAD,
// ODENEN by code; expenses TURAD, ACIKLAMA, TUTAR by code and name; incomes
// the same by name.
FilterBuilder duesByKind(const Filter& filter);
FilterBuilder expensesByKind(const Filter& filter);
FilterBuilder incomesByKind(const Filter& filter);

report::ReportDefinition definition(Layout layout);

// Everything a layout prints from: its row sets, its book's totals, the
// selected site's row from the site list and, on the books, the period
// text. Throws db::DbError.
report::ReportData data(Tdm& module, Layout layout, const Filter& filter, const QString& periodText);

// The book whose totals a layout prints.
Book bookOf(Layout layout);

// Renders a layout from its data and shows it in the modal preview; false,
// with the message shown, when the database or the layout fails (the
// screen then stays open).
bool previewBook(QWidget* parent, Tdm& module, Layout layout, const Filter& filter, const QString& periodText);

}  // namespace books
