#pragma once
// The rows of the receipt screen: every payment of every flat joined with
// its flat and its payment kind (by the kind's code, so a payment whose kind
// was deleted still prints, and a code defined twice prints once), narrowed
// by the filled filter fields and put in the order of the chosen sort entry.
// Every value reaches the database as a parameter; a pair of fields narrows
// only when both are filled.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/report/data.h"

class Tdm;

struct ReceiptFilter {
  QVariant flatFrom, flatTo;           // "Daire No": flat key SIRA between
  QString firstNameFrom, firstNameTo;  // "Adı": ADI between
  QString lastNameFrom, lastNameTo;    // "Soyadı": SOYADI between
  QVariant dateFrom, dateTo;           // "Tarihi": ODEMETARIHI between
  QString kindFrom, kindTo;            // "Ödeme Türü": the payment's ODEMETURU between (kind codes)
  QString group;                       // "Grup Kodu": the flat's OZEL_KODU3 LIKE
  QString bankFrom, bankTo;            // "Banka No": the payment's BANKNO between
  QString sortEntry;                   // an entry of receiptSortEntries(); empty: none chosen
};

struct ReceiptQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

// The entries of the sort list, in the order it shows them; none is chosen
// when the screen opens.
QStringList receiptSortEntries();
// The ORDER BY list of a sort entry; door number and payment date for no
// entry or a text that is none of them.
QString receiptOrder(const QString& sortEntry);

ReceiptQuery buildReceiptQuery(const ReceiptFilter& filter);

// Runs the statement on the working file. Throws db::DbError.
report::RowSet runReceiptQuery(Tdm& module, const ReceiptQuery& query);
