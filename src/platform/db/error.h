#pragma once
// The one error type of the database layer: the engine's message as the user
// reads it, its SQL code and engine error code, and the statement it came from.

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
 public:
  DbError(const QString& message, int sqlCode = 0, long engineCode = 0, const QString& statement = {});

  const QString& message() const { return message_; }
  int sqlCode() const { return sqlCode_; }
  long engineCode() const { return engineCode_; }
  const QString& statement() const { return statement_; }

  // A write that met another connection's uncommitted change (no-wait
  // transactions fail at once instead of waiting; waiting ones when their
  // time runs out).
  bool isLockConflict() const;

 private:
  QString message_;
  int sqlCode_;
  long engineCode_;
  QString statement_;
};

}  // namespace db
