#pragma once
// A transaction over one or several connections (a distributed transaction of
// the engine when there are several): read committed, newest record version,
// no wait. Commit retaining keeps the context, and the open cursors, alive.

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace db {

class Connection;

class Transaction : public QObject {
  Q_OBJECT
 public:
  explicit Transaction(QObject* parent = nullptr);
  Transaction(std::initializer_list<Connection*> connections, QObject* parent = nullptr);
  Transaction(std::vector<Connection*> connections, QObject* parent);
  ~Transaction() override;

  void setConnections(std::vector<Connection*> connections);
  const std::vector<Connection*>& connections() const { return connections_; }

  // How long a write waits for another connection's lock before it fails
  // with a lock conflict; 0, the default, fails at once (no wait). Takes
  // effect the next time the transaction starts.
  void setLockWait(int seconds) { lockWaitSeconds_ = seconds > 0 ? seconds : 0; }
  int lockWait() const { return lockWaitSeconds_; }
  // True while a unit of work (below) is open on the transaction.
  bool inUnitOfWork() const;

  void start();
  bool isActive() const { return handle_ != nullptr; }
  void ensureActive() {
    if (!handle_) start();
  }
  void commit();
  void commitRetaining();
  void rollback();
  void rollbackRetaining();

  // Savepoints are set on every connection of the transaction.
  void savepoint(const QString& name);
  void rollbackToSavepoint(const QString& name);
  void releaseSavepoint(const QString& name);

  Firebird::ITransaction* handle() const { return handle_; }

 signals:
  // Emitted after a commit or rollback that ends the transaction.
  void ended();

 private:
  void watch(Connection* c);
  void runOnEach(const QString& sql);

  std::vector<Connection*> connections_;
  Firebird::ITransaction* handle_ = nullptr;
  int lockWaitSeconds_ = 0;
};

// Runs work in a transaction of its own on connection that waits up to
// seconds for other connections' locks, and commits it. A conflict that the
// engine still reports (the lock ran out, or the other transaction changed
// the very rows this one waited for) rolls the work back and runs it again
// in a new transaction until the time is up; then that conflict is thrown.
// Any other failure rolls back and is thrown at once.
void runWaitingForLocks(Connection& connection, int seconds, const std::function<void(Transaction&)>& work);

// A unit of work: opens a savepoint, is committed explicitly, and rolls back
// to its savepoint in its destructor when not committed. Guards nest: only the
// outermost one commits the transaction (with commit retaining).
class UnitOfWork {
 public:
  explicit UnitOfWork(Transaction& transaction);
  ~UnitOfWork();
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

  void commit();
  bool isOutermost() const { return depth_ == 1; }

 private:
  Transaction& transaction_;
  QString name_;
  int depth_;
  bool done_ = false;
};

// Statements typed by a user that would end or replace a transaction behind
// its Transaction object. Case, blanks, comments, WORK and a trailing ';'
// do not matter; "ROLLBACK TO SAVEPOINT ..." is an ordinary statement.
enum class TransactionStatement {
  None,            // any other statement
  Commit,          // COMMIT [WORK] [RETAIN[ING] [SNAPSHOT]]
  Rollback,        // ROLLBACK [WORK] [RETAIN[ING] [SNAPSHOT]]
  SetTransaction,  // SET TRANSACTION ...
};
TransactionStatement transactionStatement(const QString& sql);

// Runs a statement a user typed on connection in transaction and says what
// it was. COMMIT and ROLLBACK are carried out on the transaction as commit
// and rollback retaining, so it stays usable; SET TRANSACTION runs nothing
// (the transaction keeps its own parameters). Any other statement runs as
// typed and is followed by commit retaining; rows it returns are not read.
// A failure throws DbError and leaves the transaction as it was.
TransactionStatement runTypedStatement(Connection& connection, Transaction& transaction, const QString& sql);

}  // namespace db
