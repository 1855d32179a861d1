#pragma once
// A connection to one database file: a plain path is opened by the embedded
// engine (no server needed); "host:path" or "host/port:path" goes to a server.

#include <QObject>
#include <QString>

namespace Firebird {
class IAttachment;
}

namespace db {

struct ConnectParams {
  QString database;  // path, host:path or host/port:path
  QString user = QStringLiteral("SYSDBA");
  QString password;
  QString charset = QStringLiteral("WIN1254");  // lc_ctype
  int dialect = 3;
};

// True for "host:path", "host/port:path" and "\\host\path"; false for a file path.
bool isServerPath(const QString& database);

class Connection : public QObject {
  Q_OBJECT
 public:
  explicit Connection(QObject* parent = nullptr);
  ~Connection() override;

  void open(const ConnectParams& params);
  // Ends every transaction that spans this connection with a commit, then
  // detaches. Datasets and queries on it are closed first.
  void close();
  bool isOpen() const { return attachment_ != nullptr; }
  const ConnectParams& params() const { return params_; }
  QString databaseName() const { return params_.database; }

  // Creates a new, empty database file with default character set WIN1254.
  // Fails (DbError) when the file exists.
  static void createDatabase(const ConnectParams& params, int pageSize = 8192);

  // Runs one statement outside any dataset in a transaction of its own, and
  // commits it (used for DDL while building or upgrading a file).
  void executeImmediate(const QString& sql);

  // For the layer itself.
  Firebird::IAttachment* handle() const { return attachment_; }

 signals:
  // Emitted before the attachment goes; statements must release their handles.
  void aboutToClose();
  // Emitted before transactions are ended; they commit in response.
  void endTransactions();

 private:
  ConnectParams params_;
  Firebird::IAttachment* attachment_ = nullptr;
};

}  // namespace db
