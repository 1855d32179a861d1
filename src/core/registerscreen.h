#pragma once
// The family of record screens: one table shown in a grid and a page of
// editors, and the toolbar that moves through the rows, makes a new row with
// the next key, saves and deletes. A member names its table and key and
// declares its choices (how "Yeni", "Kaydet" and "Sil" behave, its filter,
// defaults and where it starts); it adds its editors to body() and its own
// commands beside the toolbar.
//
// Every post and delete is made durable at once: the table commits Tr1 with
// commit retaining after each of them, whichever command caused it.

#include <QDialog>
#include <QVariant>
#include <functional>

#include "platform/db/dataset.h"
#include "platform/ui/recordtoolbar.h"

class QVBoxLayout;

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

  RegisterScreen(const Choices& choices, QWidget* parent = nullptr);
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
  // The member's required-field checks, each with its own message; false
  // keeps the row as it is, unposted.
  virtual bool checkRequired() { return true; }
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
  void removeRecord();
  void move(void (db::Dataset::*step)());
  void openFiltered();
  void commit();
  template <typename F>
  void guarded(F&& f);

  Choices choices_;
  db::Dataset table_;
  ui::RecordToolbar* toolbar_;
  QWidget* body_;
  bool shown_ = false;
};
