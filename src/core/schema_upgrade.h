#pragma once
// Brings an older file up to the catalogue's shape. Three lists run it: at
// every login, at every site selection and on demand from the SQL screen.
// Each column and index is checked on its own against the system tables, so
// a list that stopped half way completes on the next run and a second run
// changes nothing. Every statement is committed (commit retaining) at once.

#include <QList>
#include <QStringList>

namespace db {
class Connection;
class Transaction;
}

enum class UpgradeList { Login, SiteSelection, SqlScreen };

// One upgrade item that could not be applied: the statement and the
// engine's message.
struct UpgradeFailure {
  QString statement;
  QString message;
};

// Runs the list on the connection. Failures are handled as each list does:
// the login's list ends a failing CARI or KOOPERATIF group; the site
// selection's list ends its CARI group and throws db::DbError from its
// KOOPERATIF group; the SQL screen's list throws on any failure. The
// repairs of older files (FLOAT amounts, numbers or dates that hold texts,
// texts narrower than what their screens write, ledger indexes, the staging
// tables' OTURUM, the flat register's status columns) stand each on its
// own: one that fails is returned and the list
// goes on (the SQL screen's list throws instead). A group that ended early
// returns its failing statement too.
QList<UpgradeFailure> runUpgradeList(db::Connection& connection, db::Transaction& transaction, UpgradeList list);

// The failures as one text for a message box (Turkish, one line each).
QString upgradeFailuresText(const QList<UpgradeFailure>& failures);

// The statements the list would run on this file now, in order (for tests
// and for the SQL screen's report).
QStringList pendingUpgrades(db::Connection& connection, db::Transaction& transaction, UpgradeList list);
