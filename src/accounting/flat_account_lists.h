#pragma once
// The flat debt list ("Daire Borç Raporu") and the flat payment list ("Daire
// Ödeme Raporu"): the charges or the payments of the flats, each with its
// flat and its payment kind. Only flat rows (KARTID above 0) of flats whose
// status is "NORMAL" are listed; the site's own expenses and income are not.
// A row names its payment kind by the kind's code (TURAD), so the kind is
// joined by that code: a row whose kind was deleted still prints (with an
// empty kind name) and a code defined twice prints once.
//
// Each list's query is a pure function of its filter, every typed value a
// parameter; LIKE takes the typed text as the pattern, adding no wildcards.
// A from-to pair of dates narrows the list only when both are given. The
// sort orders come from the fixed tables here, never from typed text.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace flataccounts {

// The row set both layouts list.
inline const QString kRows = QStringLiteral("ROWS");

struct AccountQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

struct DebtListFilter {
  QString door;               // "Daire No": CARIKODU = (a whole number)
  QString firstName;          // "Adı": ADI LIKE
  QString lastName;           // "Soyadı": SOYADI LIKE
  QVariant dateFrom, dateTo;  // "İşlem Tarihi": charge ISLEMTAR between
  QString kind;               // "Ödeme Türü": charge ODEMETURU LIKE the code
  QString block;              // "Blok": GRUBU =
  QString group;              // "Grubu": OZEL_KODU3 =
  QString sortEntry;          // an entry of debtSortEntries()
};

struct PaymentListFilter {
  QString door;               // "Daire No": CARIKODU = (a whole number)
  QString firstName;          // "Adı": ADI LIKE
  QString lastName;           // "Soyadı": SOYADI LIKE
  QVariant dateFrom, dateTo;  // "İşlem Tarihi": ODEMETARIHI between
  QString kind;               // "Ödeme Türü": ODEMETURU = the code
  QString block;              // "Blok": GRUBU =
  QString bank;               // "Banka No": BANKNO =
  QString group;              // "Grubu": OZEL_KODU3 =
  QString means;              // "Ödeme Tipi": DEKONTNO =, where payment entry writes the means
  QString sortEntry;          // an entry of paymentSortEntries()
};

// "Sıralama" of the debt list (the first is chosen on opening) and its
// ORDER BY list; a text that is no entry orders nothing.
QStringList debtSortEntries();
QString debtOrder(const QString& sortEntry);
AccountQuery buildDebtQuery(const DebtListFilter& filter);

// "Sıralama" of the payment list (the first is chosen on opening); a text
// that is no entry takes door number and payment date.
QStringList paymentSortEntries();
QString paymentOrder(const QString& sortEntry);
AccountQuery buildPaymentQuery(const PaymentListFilter& filter);

// The entries of "Ödeme Tipi": the means of payment and an empty entry (the
// last), which narrows nothing.
QStringList paymentMeans();

// Runs a statement on the working file. Throws db::DbError.
report::RowSet runQuery(Tdm& module, const AccountQuery& query);

// The layouts: "DAİRE BORC LİSTESİ" and "DAİRE ÖDEME LİSTESİ" for kind 1;
// none for a kind that prints nothing.
std::optional<report::ReportDefinition> debtDefinition(int reportKind);
std::optional<report::ReportDefinition> paymentDefinition(int reportKind);

// The rows a layout lists with the selected site's row (title, logo) from
// the master file. Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);


}  // namespace flataccounts
