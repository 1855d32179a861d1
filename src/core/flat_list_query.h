#pragma once
// The one query behind the flat lists: every column of KART, narrowed by the
// filled filter fields of the flat report screen and put in the order of the
// chosen sort entry. Every typed value reaches the database as a parameter;
// LIKE adds no wildcards, so a text matches a whole column value unless the
// user types '%' or '_' himself.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/report/data.h"

class Tdm;

struct FlatListFilter {
  QString door;          // "Daire No": CARIKODU LIKE
  QString firstName;     // "Adı": ADI LIKE
  QString lastName;      // "Soyadı": SOYADI LIKE
  QString block;         // "Blok Adı": GRUBU LIKE
  QString status;        // "Durumu": ISLEM =
  QString provinceFrom;  // "İli": ILI BETWEEN, only with both ends
  QString provinceTo;
  QString districtFrom;  // "İlçesi": ILCESI BETWEEN, only with both ends
  QString districtTo;
  QString owner;         // "Mülk Sahibi": UNVANI LIKE
  QString group;         // "Ev Sahibi": OZEL_KODU3 =
  QString sortEntry;     // "Sıralama Şekli": an entry of flatListSortEntries()
};

struct FlatListQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

// The entries of "Sıralama Şekli", in the order the list shows them.
QStringList flatListSortEntries();
// The sort entry the blood-group list always takes.
QString flatListBloodGroupOrder();
// The ORDER BY list of a sort entry; empty for a text that is none of them.
QString flatListOrder(const QString& sortEntry);

// The statement for `filter`; the blood-group list (kind 16) takes its own
// order whatever the filter's sort entry is.
FlatListQuery buildFlatListQuery(const FlatListFilter& filter, int reportKind);

// Runs the statement on the working file. The web password column is left
// out of the rows, so no list can ever print it. Throws db::DbError.
report::RowSet runFlatList(Tdm& module, const FlatListQuery& query);
