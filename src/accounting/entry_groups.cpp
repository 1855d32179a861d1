/*
 * Extends the plain name list with a check before deletion, which counts the site-level entries
 * that still carry the group's name.
 */
#include "accounting/entry_groups.h"

#include "core/dmpas.h"
#include "platform/db/query.h"

EntryGroupScreen::EntryGroupScreen(const Names& names, const Entries& entries, QWidget* parent)
    : NameListScreen(names, parent), entries_(entries) {}

QString EntryGroupScreen::deleteRefusal() {
  db::Dataset& t = table();
  if (t.currentRow() < 0 || t.state() == db::Dataset::State::Insert) return {};
  const QString name = t.text(QStringLiteral("GRUPAD"));
  if (name.isEmpty()) return {};
  // A table name cannot be a bound parameter, so it is put into the SQL text, while the group's
  // name is bound.
  const qint64 entries =
      db::Query::scalar(dm->database, dm->Tr1,
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KARTID = 0 AND OZELKOD = ?").arg(entries_.table),
                        {name})
          .toLongLong();
  if (entries == 0) return {};
  return QStringLiteral("Bu grubu kullanan %1 %2 kaydı var; grup silinemez.").arg(entries).arg(entries_.noun);
}
