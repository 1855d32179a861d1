#pragma once
// Dravik, the SQL window program: the SQL screen on a connection of its own,
// reopened at every command on the file its path field names, with its own
// list of fourteen columns that newer versions of the main program use.

#include <QList>
#include <QString>
#include <memory>

#include "core/untsql.h"

struct Settings;
namespace db {
class Connection;
class Transaction;
}  // namespace db

// One item of Dravik's list: the statement runs when the marker table has
// no column of the marker's name; its message is shown after it.
struct DravikColumn {
  QString table;
  QString column;
  QString statement;
  QString message;
};
const QList<DravikColumn>& dravikColumns();

// Runs the list on the connection in the transaction, in its order; commits
// nothing (the screen does). A failing statement throws db::DbError, and
// what ran before it stays in the transaction.
void runDravikColumns(db::Connection& connection, db::Transaction& transaction, QWidget* parent);

// The path field's text at start.
QString dravikStartPath();  // "C:\Quendravole\MENDRIX.GDB"

// The SQL screen's choices for Dravik: the path field, the administrator's
// connection (WIN1254, dialect 3), Enter moving on, its list.
Tfrmsql::Choices dravikChoices(const Settings& settings);

// The window after the password question, its start file opened (a
// failure there is shown and the window still comes, so another path can be
// typed); null when the password was wrong or not given.
std::unique_ptr<Tfrmsql> openDravik(const Settings& settings);
