#pragma once
// Staging rows as the runs read and clear them: the bulk charging, the bulk
// receivable and the quick payment stage rows in a table shared by screens
// and by the desktops on the file; each row carries its owner in OTURUM (the
// installation's id and the screen's mark), and a run reads, and at its end
// deletes, only its owner's rows.
//
// A run is all or nothing: what it writes and the deletion of its staging
// rows go in one unit of work with one commit (writeThenClear); a database
// error anywhere gives an outcome that wrote nothing and carries the
// database's message (orDatabaseError).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/db/error.h"

class Tdm;

namespace db {
class Query;
}  // namespace db

namespace movements {
struct Movement;
}  // namespace movements

namespace staging {

// An empty text as NULL, any other cut to the column's width.
QVariant textOrNull(const QString& s, int width);
// An invalid date as NULL.
QVariant dateOrNull(const QDate& d);
// A date column of the row on the query; NULL as an invalid date.
QDate dateAt(const db::Query& q, int column);

// The owner's rows, with the parameter :POTURUM = the owner.
QString ownerCondition();

// Where the rows of one owner are: the staging table, the condition naming
// them (with :POTURUM) and the owner.
struct OwnRows {
  QString table;
  QString condition;
  QString owner;
};

// Reads the columns (a select list) of the rows in the order given, calling
// row with the query on each. Throws db::DbError.
void readRows(Tdm& module, const OwnRows& rows, const QString& columns, const QString& order,
              const std::function<void(const db::Query&)>& row);

// The text of "INSERT INTO table (columns) VALUES (?, ...)".
QString insertSql(const QString& table, const QStringList& columns);
// Binds the values in order, from the first parameter on.
void bindAll(db::Query& q, const QVariantList& values);

// Runs write and deletes the rows in one unit of work, one commit at the end;
// keys write reads are read inside it. Throws db::DbError (nothing written).
void writeThenClear(Tdm& module, const OwnRows& rows, const std::function<void()>& write);

// What run returns; a database error instead gives a default outcome with
// the database's message in its error.
template <class Outcome, class Run>
Outcome orDatabaseError(Run run) {
  try {
    return run();
  } catch (const db::DbError& e) {
    Outcome out;
    out.error = e.message();
    return out;
  }
}

// The incoming bank movement of a staged payment (amount: null for none),
// linked to the payment it was written with.
movements::Movement incomingMovement(const QString& bank, std::optional<qint64> flat, const QDate& date,
                                     const QString& name, const QString& note, const QVariant& amount,
                                     std::optional<qint64> payment);

}  // namespace staging
