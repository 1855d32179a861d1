#pragma once
// "SQL Ekranı": runs a statement the user types against the working file, in
// Tr1, and commits it at once (commit retaining). A statement that returns
// rows runs as well, but its rows are not shown. A typed COMMIT or ROLLBACK
// is carried out on Tr1 as commit or rollback retaining, so the program's
// transaction never ends under the other screens; SET TRANSACTION changes
// nothing and says so. "Yeni SQL ler" runs the on-demand schema upgrade. Any
// failure shows the database's message; nothing is rolled back.

#include <QDialog>

class QAction;
class QPlainTextEdit;

class Tfrmsql : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmsql(QWidget* parent = nullptr);

  static QString setTransactionMessage();  // a typed SET TRANSACTION: nothing to do

  QPlainTextEdit* sqlText() const { return text_; }
  QAction* runAction() const { return run_; }         // "SQL Çalıştır"
  QAction* commitAction() const { return commit_; }   // "Commit"
  QAction* closeAction() const { return close_; }     // "Vazgeç"
  QAction* upgradeAction() const { return upgrade_; } // "SQL ler" > "Yeni SQL ler"

  void TBItem3Click();  // run the typed statement
  void TBItem1Click();  // commit retaining
  void TBItem2Click();  // close
  void TBItem9Click();  // the SQL screen's upgrade list

 private:
  template <typename F>
  void guarded(F&& f);

  QPlainTextEdit* text_;
  QAction* run_;
  QAction* commit_;
  QAction* close_;
  QAction* upgrade_;
};
