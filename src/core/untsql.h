#pragma once
// "SQL Ekranı": runs a statement the user types and commits it at once
// (commit retaining). A statement that returns rows runs as well, but its
// rows are not shown. A typed COMMIT or ROLLBACK is carried out on the
// screen's transaction as commit or rollback retaining, so the transaction
// never ends under whoever else uses it; SET TRANSACTION changes nothing and
// says so. "Yeni SQL ler" runs an upgrade list. Any failure shows the
// database's message and stops the command; nothing is rolled back.
//
// Where it works is a choice: the working file (the data module's
// `database` and Tr1, with the main program's upgrade list), or a connection
// of the screen's own with a path field, which every command reopens on the
// file the field names (the standalone SQL window).

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;

class Tfrmsql : public QDialog {
  Q_OBJECT
 public:
  struct Choices {
    // The yellow one-line field `DATA` over the statement: every command
    // first closes the connection (its transaction commits), opens the file
    // the field names and starts the transaction. Only with a connection of
    // the screen's own.
    bool pathField = false;
    QString path;                                    // the field's text at start
    std::function<QString(const QString&)> mapPath;  // the file opened for a typed path; unset: as typed
    db::ConnectParams file;                          // user, password, character set and dialect it opens with
    // Enter in the statement field moves the focus on (Tab is still typed
    // into the text).
    bool enterMovesOn = false;
    bool centred = false;  // placed in the middle of the desktop when shown
    // "Yeni SQL ler": the list run between the screen's commits; it shows
    // its own messages and throws db::DbError to stop.
    std::function<void(db::Connection&, db::Transaction&, QWidget* parent)> upgradeList;
  };

  // On the working file (the data module's), with the main program's upgrade list.
  explicit Tfrmsql(QWidget* parent = nullptr);
  // On connection and transaction, which outlive the screen.
  Tfrmsql(db::Connection& connection, db::Transaction& transaction, const Choices& choices, QWidget* parent = nullptr);
  // On a connection `IBDatabase1` and a transaction `tr1` of the screen's
  // own, opened by the first command (or openPathFile()). The transaction is
  // committed when the screen goes.
  explicit Tfrmsql(const Choices& choices, QWidget* parent = nullptr);
  ~Tfrmsql() override;

  static QString setTransactionMessage();  // a typed SET TRANSACTION: nothing to do

  QPlainTextEdit* sqlText() const { return text_; }
  QLineEdit* pathEdit() const { return path_; }  // `DATA`; null without the path field
  QAction* runAction() const { return run_; }         // "SQL Çalıştır"
  QAction* commitAction() const { return commit_; }   // "Commit"
  QAction* closeAction() const { return close_; }     // "Vazgeç"
  QAction* upgradeAction() const { return upgrade_; } // "SQL ler" > "Yeni SQL ler"
  db::Connection& connection() const { return connection_; }
  db::Transaction& transaction() const { return transaction_; }

  // With the path field: (re)opens the file it names and starts the
  // transaction; a failure is shown and false returned.
  bool openPathFile();

  void TBItem3Click();  // run the typed statement
  void TBItem1Click();  // commit retaining
  void TBItem2Click();  // close
  void TBItem9Click();  // the screen's upgrade list

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Tfrmsql(std::unique_ptr<db::Connection> own, db::Connection* connection, db::Transaction* transaction,
          const Choices& choices, QWidget* parent);
  template <typename F>
  bool guarded(F&& f);
  // The path field's command prologue: the connection on its file, started.
  void reconnect();

  Choices choices_;
  std::unique_ptr<db::Connection> ownConnection_;
  std::unique_ptr<db::Transaction> ownTransaction_;
  db::Connection& connection_;
  db::Transaction& transaction_;
  QLineEdit* path_ = nullptr;
  QPlainTextEdit* text_;
  QAction* run_;
  QAction* commit_;
  QAction* close_;
  QAction* upgrade_;
  bool placed_ = false;
};
