#include "platform/db/transaction.h"

#include <map>

#include "platform/db/connection.h"
#include "platform/db/fbapi.h"
#include "platform/db/textcodec.h"

namespace db {

using namespace Firebird;

namespace {

// read committed, record version, no wait, read-write
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                              isc_tpb_nowait};

// Depth of the open units of work per transaction.
std::map<const Transaction*, int>& depths() {
  static std::map<const Transaction*, int> d;
  return d;
}

}  // namespace

Transaction::Transaction(QObject* parent) : QObject(parent) {}

Transaction::Transaction(std::initializer_list<Connection*> connections, QObject* parent) : QObject(parent) {
  setConnections(std::vector<Connection*>(connections));
}

Transaction::Transaction(std::vector<Connection*> connections, QObject* parent) : QObject(parent) {
  setConnections(std::move(connections));
}

Transaction::~Transaction() {
  if (handle_) {
    try {
      commit();
    } catch (const DbError&) {
      fb::Status st;
      handle_->rollback(st.get());
      if (st.failed()) handle_->release();
      handle_ = nullptr;
    }
  }
  depths().erase(this);
}

void Transaction::setConnections(std::vector<Connection*> connections) {
  if (handle_) commit();
  for (Connection* c : connections_) disconnect(c, nullptr, this, nullptr);
  connections_ = std::move(connections);
  for (Connection* c : connections_) watch(c);
}

void Transaction::watch(Connection* c) {
  connect(c, &Connection::endTransactions, this, [this] {
    if (handle_) commit();
  });
  connect(c, &QObject::destroyed, this, [this, c] {
    std::erase(connections_, c);
  });
}

void Transaction::start() {
  if (handle_) return;
  if (connections_.empty()) throw DbError(QStringLiteral("İşlemin bağlantısı yok"));
  fb::Status st;
  for (Connection* c : connections_)
    if (!c->isOpen()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
  if (connections_.size() == 1) {
    handle_ = connections_[0]->handle()->startTransaction(st.get(), sizeof kTpb, kTpb);
    st.check();
    return;
  }
  IDtcStart* builder = fb::master()->getDtc()->startBuilder(st.get());
  st.check();
  for (Connection* c : connections_) builder->addWithTpb(st.get(), c->handle(), sizeof kTpb, kTpb);
  if (st.failed()) {
    DbError e = st.error();
    st.clear();
    builder->dispose();
    throw e;
  }
  handle_ = builder->start(st.get());  // disposes the builder
  st.check();
}

void Transaction::commit() {
  if (!handle_) return;
  fb::Status st;
  handle_->commit(st.get());
  st.check();
  handle_ = nullptr;
  depths().erase(this);
  emit ended();
}

void Transaction::commitRetaining() {
  if (!handle_) {
    start();
    return;
  }
  fb::Status st;
  handle_->commitRetaining(st.get());
  st.check();
}

void Transaction::rollback() {
  if (!handle_) return;
  fb::Status st;
  handle_->rollback(st.get());
  st.check();
  handle_ = nullptr;
  depths().erase(this);
  emit ended();
}

void Transaction::rollbackRetaining() {
  if (!handle_) return;
  fb::Status st;
  handle_->rollbackRetaining(st.get());
  st.check();
}

void Transaction::runOnEach(const QString& sql) {
  ensureActive();
  QByteArray text = encodeWin1254(sql);
  for (Connection* c : connections_) {
    fb::Status st;
    c->handle()->execute(st.get(), handle_, text.size(), text.constData(), unsigned(c->params().dialect), nullptr,
                         nullptr, nullptr, nullptr);
    st.check(sql);
  }
}

void Transaction::savepoint(const QString& name) { runOnEach(QStringLiteral("SAVEPOINT ") + name); }

void Transaction::rollbackToSavepoint(const QString& name) {
  runOnEach(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void Transaction::releaseSavepoint(const QString& name) { runOnEach(QStringLiteral("RELEASE SAVEPOINT ") + name); }

UnitOfWork::UnitOfWork(Transaction& transaction) : transaction_(transaction) {
  depth_ = ++depths()[&transaction_];
  name_ = QStringLiteral("MDX_UOW_%1").arg(depth_);
  try {
    transaction_.savepoint(name_);
  } catch (...) {
    --depths()[&transaction_];
    throw;
  }
}

UnitOfWork::~UnitOfWork() {
  if (!done_) {
    try {
      if (transaction_.isActive()) {
        transaction_.rollbackToSavepoint(name_);
        transaction_.releaseSavepoint(name_);
      }
    } catch (const DbError&) {
      // The savepoint is gone with a transaction that already ended.
    }
  }
  auto it = depths().find(&transaction_);
  if (it != depths().end() && --it->second <= 0) depths().erase(it);
}

void UnitOfWork::commit() {
  if (done_) return;
  transaction_.releaseSavepoint(name_);
  done_ = true;
  if (depth_ == 1) transaction_.commitRetaining();
}

}  // namespace db
