#pragma once
// "Hesap Kod Tanım": the site's chart of accounts (HESAPKOD) as a tree, each
// account (TANIMNO) under the account its parent code (KOD) names, with the
// editors of the current account. "Üst Grup Ekle" starts a main account,
// "Alt Grup Ekle" an account under the chosen node; either is stored only by
// "Kaydet" (or by moving on after changing it). "Hesapları Aktar" replaces
// the whole chart by the built-in one, as one unit: a failure leaves the old
// chart. Deleting an account leaves its children, which then stand at the
// top. Every post and delete is committed at once.

#include <QDialog>
#include <vector>

#include "platform/db/dataset.h"

class QAction;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DbEdit;
}  // namespace ui

class Tfrmhesapkodtanim : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmhesapkodtanim(QWidget* parent = nullptr);
  ~Tfrmhesapkodtanim() override;

  // "Diikkat Tüm Hesap Kodları Sıfırlanacaktır.\rDevam Etmek İsiyor musunuz ?"
  static QString loadQuestion();

  db::Dataset& table() { return table_; }
  QTreeWidget* tree() const { return tree_; }
  QToolBar* toolbar() const { return toolbar_; }
  QAction* topGroupAction() const { return topGroup_; }  // "Üst Grup Ekle"
  QAction* subGroupAction() const { return subGroup_; }  // "Alt Grup Ekle"
  QAction* saveAction() const { return save_; }          // "Kaydet"
  QAction* deleteAction() const { return delete_; }      // "Sil"
  QAction* exitAction() const { return exit_; }          // "Çıkış"
  QPushButton* loadButton() const { return load_; }      // "Hesapları Aktar"
  ui::DbEdit* siraNoEdit() const { return sirano_; }
  ui::DbEdit* tanimNoEdit() const { return tanimno_; }
  ui::DbEdit* tanimEdit() const { return tanim_; }
  ui::DbEdit* kodEdit() const { return kod_; }  // read-only

  // The commands; each shows a database error in a box and stops there.
  void topGroupClick();
  void subGroupClick();
  void saveClick();
  void deleteClick();
  void loadClick();
  // The tree node of the account to make current.
  void nodeChosen(QTreeWidgetItem* item);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class NewKind { Top, Sub };
  struct Pending {
    NewKind kind;
    QString parent;  // the chosen node's code ("Alt Grup Ekle")
    qint64 number = 0;
    QString code, parentCode;  // as counted from number
  };

  void openTable();
  // Leaves the current row as a move would: a changed row is posted, an
  // untouched new one dropped. False when an editor holds what it cannot store.
  bool leaveRow();
  void addRow(NewKind kind, const QString& parent);
  // TANIMNO and KOD of a new row under the rules of its kind.
  void countCodes(Pending& p);
  // A new row whose number another desktop took meanwhile takes the next
  // one; codes still as counted follow it.
  void retakeNumber(db::Dataset& t);
  void rebuildTree();
  void queueRebuild();
  void selectCurrent();
  template <typename F>
  void guarded(F&& f);

  db::Dataset table_;
  QToolBar* toolbar_;
  QAction* topGroup_;
  QAction* subGroup_;
  QAction* save_;
  QAction* delete_;
  QAction* exit_;
  QPushButton* load_;
  ui::DbEdit* sirano_;
  ui::DbEdit* tanimno_;
  ui::DbEdit* tanim_;
  ui::DbEdit* kod_;
  QTreeWidget* tree_;
  std::vector<QTreeWidgetItem*> items_;  // by dataset row
  Pending pending_{};
  bool hasPending_ = false;
  bool shown_ = false;
  bool syncing_ = false;
  bool rebuildQueued_ = false;
};
