#pragma once
// The family of record screens: one table shown in a grid and a page of
// editors, and the toolbar that moves through the rows, makes a new row with
// the next key, saves and deletes. A member names its table and key and
// declares its choices (how "Yeni", "Kaydet" and "Sil" behave, its filter,
// defaults and where it starts); it adds its editors to body() and its own
// commands beside the toolbar.
//
// Every post and delete is made durable at once: the table commits its
// transaction (Tr1, or the screen's own on another file) with commit
// retaining after each of them, whichever command caused it.
//
// A new row is stored only when the user saves it: the key and defaults that
// "Yeni" sets are not changes, so a new row that holds only them is dropped
// when the user leaves it ("Yeni" again, another row, closing); a new row the
// user changed passes the member's save check before anything posts it.

#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/recordtoolbar.h"

class QVBoxLayout;

// Appends a new row whose values `fill` sets as the row's own new values:
// they do not count as changes, so the row is dropped when it is left
// without any change of the user's.
void appendNewRow(db::Dataset& table, const std::function<void(db::Dataset&)>& fill);

class RegisterScreen : public QDialog {
  Q_OBJECT
 public:
  enum class NewVariant {
    Simple,      // insert, key, defaults
    Committing,  // the same between two commit retainings
  };
  enum class SaveVariant {
    Simple,      // post when inserting or editing; nothing else
    Confirming,  // put into editing when browsing, post, then the saved message
  };
  enum class DeleteVariant { Confirmed, Unconfirmed };
  enum class ShowPosition { First, Last, Stay };

  struct Choices {
    QString table;
    QString key = QStringLiteral("SIRA");
    QString orderBy;
    // Rows shown: filterColumn equal to filterValue() (read when the screen
    // is shown); a new row gets that value.
    QString filterColumn;
    std::function<QVariant()> filterValue;
    // The key is unique among the rows of the filter instead of the table.
    bool keyWithinFilter = false;
    // A further column the rows shown must equal (extraValue(), read with
    // filterValue); it narrows neither the key's scope nor sets anything in
    // a new row. Empty: none.
    QString extraFilterColumn;
    std::function<QVariant()> extraFilterValue;

    NewVariant newVariant = NewVariant::Simple;
    bool openOnNew = true;       // "Yeni" opens a closed table first
    bool lastBeforeNew = false;  // "Yeni" goes to the last row before it inserts
    bool keyFirst = false;       // the key before the defaults (else after them)

    SaveVariant saveVariant = SaveVariant::Simple;
    bool commitBeforeSave = false;
    QString savedMessage;  // "... Bilgileri Kayıt Edildi"; empty: none

    DeleteVariant deleteVariant = DeleteVariant::Confirmed;
    bool commitBeforeDelete = false;

    ShowPosition showPosition = ShowPosition::Last;
    bool newWhenEmpty = false;  // showing an empty table starts a new row
    bool enterAsTab = false;    // Enter moves to the next control
    bool shortCaptions = false; // "İlk", "Önce", ... on the toolbar
  };

  static QString deleteQuestion();  // "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"

  // On the working file: the data module's `database` and Tr1.
  RegisterScreen(const Choices& choices, QWidget* parent = nullptr);
  // A member whose table lives in another file than the working one: the
  // screen opens that file on a connection and a transaction of its own,
  // where its rows, keys and commits go. Throws db::DbError when the file
  // cannot be opened.
  RegisterScreen(const Choices& choices, const db::ConnectParams& file, QWidget* parent = nullptr);
  ~RegisterScreen() override;

  db::Dataset& table() { return table_; }
  const Choices& choices() const { return choices_; }
  ui::RecordToolbar* toolbar() const { return toolbar_; }
  // Where the member puts its grid and editors.
  QWidget* body() const { return body_; }

  // The commands; each shows a database error in a box and stops there.
  void FormShow();
  void RzToolButton1Click();   // first row
  void RzToolButton2Click();   // previous row
  void RzToolButton3Click();   // next row
  void RzToolButton4Click();   // last row
  void RzToolButton18Click();  // "Yeni"
  void RzToolButton5Click();   // "Kaydet"
  void RzToolButton6Click();   // "Sil"
  void RzToolButton8Click();   // "Çıkış"

  // Closing drops a row that was inserted or edited and not posted.
  void done(int result) override;

 protected:
  // The member's defaults of a new row (the filter column is set by the family).
  virtual void setDefaults(db::Dataset&) {}
  // The member's save check: the message of a required field left empty,
  // empty when the row may be posted. A new row is posted only when it
  // passes, whatever posts it (the toolbar, a grid, a search that moves).
  virtual QString requiredFieldsMessage() { return {}; }
  // The save check with its message box; false keeps the row as it is,
  // unposted.
  virtual bool checkRequired();
  // "Kaydet" as the toolbar runs it, for a member's command that must not
  // leave edits pending (one that opens another screen on the current row):
  // a database error is shown. True when nothing is pending any more.
  bool saveRecord();
  // The current row left before the screen lets go of its rows (a new
  // filter, say), as a move to another row leaves it: a changed row is
  // posted, an untouched one dropped. False, with the check's message, when
  // a changed new row fails the save check; the row then stays as it is.
  bool leaveRow();
  // The key of a new row: the largest key (within the scope) plus one, 1 for
  // an empty table.
  virtual qint64 nextKey();
  // Why the current row may not be deleted (asked before the confirmation);
  // empty when it may. The message is shown and nothing changes.
  virtual QString deleteRefusal() { return {}; }
  // Deletes the current row; a member that deletes more with it does so here.
  virtual void removeCurrent() { table_.remove(); }
  void showEvent(QShowEvent* event) override;

 private:
  void newRecord();
  void save();
  // Before the current row is left: a changed new row must pass the save
  // check (false: stay on it); an unchanged one is dropped by the dataset.
  bool mayLeaveRow();
  void removeRecord();
  void move(void (db::Dataset::*step)());
  void openFiltered();
  void commit();
  template <typename F>
  void guarded(F&& f);

  // The table on ownFile, the screen's own, or else on connection and
  // transaction, which outlive the screen.
  RegisterScreen(const Choices& choices, std::unique_ptr<db::Connection> ownFile, db::Connection* connection,
                 db::Transaction* transaction, QWidget* parent);

  Choices choices_;
  // The table's connection and transaction: the working file's `database`
  // and Tr1, or the screen's own on another file.
  std::unique_ptr<db::Connection> ownConnection_;
  std::unique_ptr<db::Transaction> ownTransaction_;
  db::Connection& connection_;
  db::Transaction& transaction_;
  db::Dataset table_;
  ui::RecordToolbar* toolbar_;
  QWidget* body_;
  bool shown_ = false;
};
