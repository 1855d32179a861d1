/*
 * Runs Firebird transactions over one or several attachments, with nested savepoint guards and a
 * retry loop for lock conflicts on top. A null handle means that no transaction is running; work
 * that needs one starts it on demand, and a full commit or rollback clears it and then emits
 * ended(). Guards count their depth in a map kept per thread, so a guard must be created and
 * destroyed on the same thread. User-typed statements are split into words first, so that COMMIT
 * and ROLLBACK go through the Transaction object instead of ending its handle behind it.
 */
#include "platform/db/transaction.h"

#include <QStringList>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/fbapi.h"
#include "platform/db/query.h"
#include "platform/db/textcodec.h"

namespace db {

using namespace Firebird;

namespace {

// read committed, record version, read-write; no wait, or a wait of at most
// the given seconds for another transaction's lock.
std::vector<unsigned char> transactionParameters(int lockWaitSeconds) {
  std::vector<unsigned char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version};
  if (lockWaitSeconds <= 0) {
    tpb.push_back(isc_tpb_nowait);
    return tpb;
  }
  tpb.push_back(isc_tpb_wait);
  tpb.push_back(isc_tpb_lock_timeout);
  tpb.push_back(4);  // the value's length, then the value, low byte first
  // Writes the wait as four bytes, low byte first: 300 seconds (0x12C) becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) tpb.push_back(static_cast<unsigned char>((unsigned(lockWaitSeconds) >> (8 * i)) & 0xFF));
  return tpb;
}

// Depth of the open units of work per transaction. A transaction lives on
// one thread; each thread (another desktop's work in a test) keeps its own.
std::map<const Transaction*, int>& depths() {
  thread_local std::map<const Transaction*, int> d;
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

// An active transaction is committed, not rolled back, when its object goes away. Nothing may
// leave a destructor, so a failed commit falls back to a rollback whose own failure is only read
// from the status.
Transaction::~Transaction() {
  if (handle_) {
    try {
      commit();
    } catch (const DbError&) {
      fb::Status st;
      handle_->rollback(st.get());
      // A successful rollback releases the interface itself; after a failed one the reference is
      // still held here and has to be dropped.
      if (st.failed()) handle_->release();
      handle_ = nullptr;
    }
  }
  depths().erase(this);
}

void Transaction::setConnections(std::vector<Connection*> connections) {
  // The running transaction belongs to the old connections, so it is ended before the list
  // changes. If that commit throws, the old list and its signal links stay in place.
  if (handle_) commit();
  for (Connection* c : connections_) disconnect(c, nullptr, this, nullptr);
  connections_ = std::move(connections);
  for (Connection* c : connections_) watch(c);
}

void Transaction::watch(Connection* c) {
  connect(c, &Connection::endTransactions, this, [this] {
    if (handle_) commit();
  });
  // The connection is already being destroyed here, so its pointer is only compared, not followed.
  connect(c, &QObject::destroyed, this, [this, c] {
    std::erase(connections_, c);
  });
}

void Transaction::start() {
  if (handle_) return;
  if (connections_.empty()) throw DbError(QStringLiteral("İşlemin bağlantısı yok"));
  fb::Status st;
  // Checks the whole list before anything is started, so one closed connection stops a distributed
  // transaction from being begun on the others.
  for (Connection* c : connections_)
    if (!c->isOpen()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
  const std::vector<unsigned char> tpb = transactionParameters(lockWaitSeconds_);
  if (connections_.size() == 1) {
    handle_ = connections_[0]->handle()->startTransaction(st.get(), unsigned(tpb.size()), tpb.data());
    st.check();
    return;
  }
  // Several connections are joined through the engine's distributed transaction coordinator, each
  // with the same parameters. The result is a single handle, so the other methods need not know
  // how many connections there are.
  IDtcStart* builder = fb::master()->getDtc()->startBuilder(st.get());
  st.check();
  for (Connection* c : connections_) builder->addWithTpb(st.get(), c->handle(), unsigned(tpb.size()), tpb.data());
  if (st.failed()) {
    // The error is copied out before the status is cleared for dispose(), which would otherwise
    // run with the failure still in it.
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
  // A failure throws here with the handle still set, so the caller can still roll back. The signal
  // comes last, when isActive() is already false for its receivers.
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

bool Transaction::inUnitOfWork() const {
  auto it = depths().find(this);
  return it != depths().end() && it->second > 0;
}

// Runs work from its beginning in a fresh transaction on each try, so anything it changes outside
// the database may happen more than once. With seconds at 0 or below the limit is 0, and the first
// conflict is thrown without a second try.
void runWaitingForLocks(Connection& connection, int seconds, const std::function<void(Transaction&)>& work) {
  QElapsedTimer clock;
  clock.start();
  const qint64 limit = qint64(std::max(seconds, 0)) * 1000;
  for (;;) {
    Transaction own({&connection});
    // Each try waits only for what is left of the time (at least a second,
    // the engine's unit), so the whole run keeps to the limit.
    const qint64 left = limit - clock.elapsed();
    // Rounds up to whole seconds: with a limit of 5 s and 1.3 s gone, 3700 ms are left and (3700 +
    // 999) / 1000 gives a wait of 4.
    own.setLockWait(seconds <= 0 ? 0 : int(std::max<qint64>(1, (left + 999) / 1000)));
    try {
      own.start();
      work(own);
      own.commit();
      return;
    } catch (const DbError& e) {
      try {
        own.rollback();
      } catch (const DbError&) {
        // The engine has dropped the transaction already.
      }
      // The conflict may come from the work or from the commit; both are tried again while time is
      // left.
      if (!e.isLockConflict() || clock.elapsed() >= limit) throw;
    } catch (...) {
      own.rollback();
      throw;
    }
    QThread::msleep(50);  // the other desktop's commit is under way
  }
}

void Transaction::savepoint(const QString& name) { runOnEach(QStringLiteral("SAVEPOINT ") + name); }

void Transaction::rollbackToSavepoint(const QString& name) {
  runOnEach(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void Transaction::releaseSavepoint(const QString& name) { runOnEach(QStringLiteral("RELEASE SAVEPOINT ") + name); }

// The depth makes the savepoint name unique among open guards: the outer one sets MDX_UOW_1, one
// inside it MDX_UOW_2. Setting the savepoint also starts the transaction when none is running. If
// that fails, the destructor will not run, so the count is taken back here.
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
  // The entry is missing when the transaction was fully ended inside the guard, and then there is
  // nothing to count down.
  auto it = depths().find(&transaction_);
  if (it != depths().end() && --it->second <= 0) depths().erase(it);
}

void UnitOfWork::commit() {
  if (done_) return;
  // Releasing a nested savepoint hands its changes to the enclosing one: after MDX_UOW_2 is
  // released, a rollback to MDX_UOW_1 still undoes them. Only depth 1 makes them permanent.
  transaction_.releaseSavepoint(name_);
  done_ = true;
  if (depth_ == 1) transaction_.commitRetaining();
}

namespace {

// The words of a statement in upper case, without its comments and its
// trailing semicolons. Quoted texts count as words of their own, so a
// comment marker inside them is not taken for one.
QStringList statementWords(const QString& sql) {
  QStringList words;
  QString word;
  auto flush = [&] {
    if (!word.isEmpty()) words << word.toUpper();
    word.clear();
  };
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
      flush();
      while (i < sql.size() && sql[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
      flush();
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      // Stops on the closing slash, which the loop's own increment then passes. An unclosed
      // comment swallows the rest of the statement.
      i = end < 0 ? sql.size() : end + 1;
    } else if (c == u'\'' || c == u'"') {
      flush();
      const qsizetype end = sql.indexOf(c, i + 1);
      // The quotes stay part of the word, so a quoted "COMMIT" does not compare equal to the
      // keyword. Without a closing quote the rest of the text is one word.
      word = sql.mid(i, end < 0 ? -1 : end - i + 1);
      flush();
      i = end < 0 ? sql.size() : end;
    } else if (c.isSpace() || c == u';') {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return words;
}

// WORK, then RETAIN or RETAINING with an optional SNAPSHOT, each optional.
bool onlyEndingWords(const QStringList& words) {
  // Starts after the leading COMMIT or ROLLBACK, which the caller has matched, and succeeds only
  // if no word is left over. COMMIT WORK RETAIN SNAPSHOT reaches 4 of 4; ROLLBACK TO SAVEPOINT A
  // stops at 1 of 4 and so counts as an ordinary statement.
  qsizetype i = 1;
  if (i < words.size() && words[i] == QLatin1String("WORK")) ++i;
  if (i < words.size() && (words[i] == QLatin1String("RETAIN") || words[i] == QLatin1String("RETAINING"))) {
    ++i;
    if (i < words.size() && words[i] == QLatin1String("SNAPSHOT")) ++i;
  }
  return i == words.size();
}

}  // namespace

TransactionStatement transactionStatement(const QString& sql) {
  const QStringList words = statementWords(sql);
  if (words.isEmpty()) return TransactionStatement::None;
  if (words[0] == QLatin1String("COMMIT") && onlyEndingWords(words)) return TransactionStatement::Commit;
  if (words[0] == QLatin1String("ROLLBACK") && onlyEndingWords(words)) return TransactionStatement::Rollback;
  if (words.size() >= 2 && words[0] == QLatin1String("SET") && words[1] == QLatin1String("TRANSACTION"))
    return TransactionStatement::SetTransaction;
  return TransactionStatement::None;
}

TransactionStatement runTypedStatement(Connection& connection, Transaction& transaction, const QString& sql) {
  const TransactionStatement kind = transactionStatement(sql);
  switch (kind) {
    case TransactionStatement::Commit:
      transaction.commitRetaining();  // starts the transaction when it is not running
      break;
    case TransactionStatement::Rollback:
      transaction.rollbackRetaining();
      break;
    case TransactionStatement::SetTransaction:
      break;
    case TransactionStatement::None: {
      transaction.ensureActive();
      Query q(connection, transaction);
      q.prepare(sql);
      q.execute();
      // The query is closed before the commit, so no cursor of it is carried over into the
      // retained transaction.
      q.close();
      transaction.commitRetaining();
      break;
    }
  }
  return kind;
}

}  // namespace db
