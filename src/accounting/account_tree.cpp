/*
 * Reads the chart of accounts and nests it as tree items. readChart fetches the rows, parentRows
 * decides on plain data which row stands under which, and fillTree builds the items from that
 * answer. Rows, parents and items share one index, so the order of the rows must not change
 * between these steps.
 */
#include "accounting/account_tree.h"

#include <QHash>
#include <QTreeWidget>

#include "platform/db/query.h"

namespace accounts {

std::vector<int> parentRows(const std::vector<ChartRow>& rows) {
  const int n = int(rows.size());
  QHash<QString, int> firstOfCode;
  // Keeps the first row of a repeated code; a plain insert would let the last one win.
  for (int i = 0; i < n; ++i)
    if (!firstOfCode.contains(rows[i].code)) firstOfCode.insert(rows[i].code, i);

  std::vector<int> parent(size_t(n), -1);
  for (int i = 0; i < n; ++i) {
    const QString& code = rows[i].parentCode;
    if (code.isEmpty() || code == rows[i].code) continue;
    // A code that names no row gives -1, which leaves the row at the top.
    const int p = firstOfCode.value(code, -1);
    if (p != i) parent[size_t(i)] = p;
  }

  // Follow each row's chain of parents; a chain that comes back to a row of
  // its own walk has found a cycle, whose rows are put at the top.
  enum : char { Unseen, OnWalk, Done };
  std::vector<char> mark(size_t(n), Unseen);
  std::vector<int> walk;
  for (int start = 0; start < n; ++start) {
    walk.clear();
    int at = start;
    while (at >= 0 && mark[size_t(at)] == Unseen) {
      mark[size_t(at)] = OnWalk;
      walk.push_back(at);
      at = parent[size_t(at)];
    }
    // Example: with parents 0→1, 1→2 and 2→1 the walk is 0, 1, 2 and comes back to 1. Rows 1 and 2
    // move to the top, while row 0 only leads into the cycle and stays under row 1. A walk that
    // ends at a Done row needs no change, as that chain is already settled.
    if (at >= 0 && mark[size_t(at)] == OnWalk) {
      // at is on this walk: it and every row after it form the cycle.
      bool onCycle = false;
      for (int r : walk) {
        if (r == at) onCycle = true;
        if (onCycle) parent[size_t(r)] = -1;
      }
    }
    // Marked only after the cycle check, so OnWalk can only mean the current walk.
    for (int r : walk) mark[size_t(r)] = Done;
  }
  return parent;
}

std::vector<QTreeWidgetItem*> fillTree(QTreeWidget& tree, const std::vector<ChartRow>& rows) {
  tree.clear();
  const std::vector<int> parent = parentRows(rows);
  std::vector<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* item = new QTreeWidgetItem({rows[i].code, rows[i].name});
    item->setData(0, kRowRole, int(i));
    item->setData(0, kParentCodeRole, rows[i].parentCode);
    items.push_back(item);
  }
  // Nesting starts once all items exist, because a parent may come later in the rows than its
  // child.
  QList<QTreeWidgetItem*> top;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (parent[i] < 0)
      top.push_back(items[i]);
    else
      items[size_t(parent[i])]->addChild(items[i]);
  }
  tree.addTopLevelItems(top);
  tree.expandAll();
  // The tree owns the items; these pointers end with the next clear or fillTree.
  return items;
}

std::vector<ChartRow> readChart(db::Connection& connection, db::Transaction& transaction) {
  db::Query q(connection, transaction, QStringLiteral("SELECT TANIMNO, TANIM, KOD FROM HESAPKOD ORDER BY TANIMNO"));
  q.execute();
  std::vector<ChartRow> rows;
  while (q.next()) rows.push_back({q.text(0), q.text(1), q.text(2)});
  q.close();
  return rows;
}

}  // namespace accounts
