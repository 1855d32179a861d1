#pragma once
// Brings an older file up to the catalogue's shape. Three lists run it: at
// every login, at every site selection and on demand from the SQL screen.
// Each column and index is checked on its own against the system tables, so
// a list that stopped half way completes on the next run and a second run
// changes nothing. Every statement is committed (commit retaining) at once.

#include <QStringList>

namespace db {
class Connection;
class Transaction;
}

enum class UpgradeList { Login, SiteSelection, SqlScreen };

// Runs the list on the connection. Failures are reported as each list does:
// the login's list ends a failing group silently; the site selection's list
// ends its CARI group silently and throws db::DbError from its KOOPERATIF
// group; the SQL screen's list throws on any failure. The repairs of older
// column types (FLOAT amounts, numbers that hold texts) and the staging
// tables' OTURUM column follow the list's groups and its failure rule.
void runUpgradeList(db::Connection& connection, db::Transaction& transaction, UpgradeList list);

// The statements the list would run on this file now, in order (for tests
// and for the SQL screen's report).
QStringList pendingUpgrades(db::Connection& connection, db::Transaction& transaction, UpgradeList list);
