#pragma once
// A transaction over one or several connections (a distributed transaction of
// the engine when there are several): read committed, newest record version,
// no wait. Commit retaining keeps the context, and the open cursors, alive.

#include <QObject>
#include <QString>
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
};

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

}  // namespace db
