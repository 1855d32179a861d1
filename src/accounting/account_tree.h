#pragma once
// The chart of accounts as a tree: each HESAPKOD row (node TANIMNO) stands
// under the row its parent code (KOD) names. The account code screen and the
// payment kinds' account drop-down both build their trees here, so a row
// shows exactly once in either: a row whose parent code is empty, is its own
// code or names no row stands at the top, and so do the rows of a parent
// cycle (two rows naming each other, say), which would otherwise hang under
// each other and vanish from the tree. Where a code is given to several rows,
// the first of them in the given order is the parent of the rows naming it.

#include <QString>
#include <Qt>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace accounts {

struct ChartRow {
  QString code;        // TANIMNO
  QString name;        // TANIM
  QString parentCode;  // KOD
};

// Item data set by fillTree (column 0): the row's index in the given rows
// and its stored parent code.
inline constexpr int kRowRole = Qt::UserRole + 1;
inline constexpr int kParentCodeRole = Qt::UserRole + 2;

// Per row, the index of the row it stands under; -1 at the top.
std::vector<int> parentRows(const std::vector<ChartRow>& rows);

// Replaces the tree's items by one item per row (code and name in columns 0
// and 1), nested as parentRows says and in the rows' order, all expanded.
// Returns the items by row index.
std::vector<QTreeWidgetItem*> fillTree(QTreeWidget& tree, const std::vector<ChartRow>& rows);

// Every HESAPKOD row in TANIMNO order. Throws db::DbError.
std::vector<ChartRow> readChart(db::Connection& connection, db::Transaction& transaction);

}  // namespace accounts
