#pragma once
// "Kanunlar Tüzükler Yönetmelikler": the site's library of laws, by-laws and
// regulations (TANIMLAR), a tree kept in one table. Each entry's TANIMNO is
// the SIRANO of its parent (a top-level entry names itself); KOD is the
// dotted path of numbers from the top ("3", "3.7", "3.7.12").
//
// Deleting an entry takes that entry alone, without a question; the entries
// under it keep their parent number and are shown at the top of the tree.
// Every save and delete is durable at once.

#include <QDialog>
#include <functional>

#include "platform/db/dataset.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DbEdit;
class DbRichMemo;
}  // namespace ui

class Tfrmzimmet : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmzimmet(QWidget* parent = nullptr);
  ~Tfrmzimmet() override;

  // The code of a new entry numbered `key` under a parent with `parentCode`:
  // the parent's code, a point and the number; the number alone when the
  // parent has no code or the code "0".
  static QString childCode(const QString& parentCode, qint64 key);

  db::Dataset& table() { return table_; }
  QTreeWidget* tree() const { return tree_; }
  QAction* topAction() const { return top_; }
  QAction* childAction() const { return child_; }
  QAction* saveAction() const { return save_; }
  QAction* deleteAction() const { return delete_; }
  ui::DbEdit* tanimEdit() const { return tanim_; }
  ui::DbEdit* kodEdit() const { return kod_; }
  ui::DbRichMemo* aciklamaMemo() const { return aciklama_; }
  // The tree entry of the entry numbered sirano; nullptr when not shown.
  QTreeWidgetItem* itemOf(qint64 sirano) const;

  void FormShow();
  void UstGrupEkleClick();  // "Üst Grup Ekle": a new top-level entry
  void AltGrupEkleClick();  // "Alt Grup Ekle": a new entry under the focused one
  void KaydetClick();
  void SilClick();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A new entry whose number, parent and code `fill` sets.
  void insertEntry(const std::function<void(db::Dataset&)>& fill);
  void rebuildTree();
  void treeMoved(QTreeWidgetItem* current);
  template <typename F>
  void guarded(F&& f);

  db::Dataset table_;
  QTreeWidget* tree_;
  QAction* top_;
  QAction* child_;
  QAction* save_;
  QAction* delete_;
  QAction* exit_;
  ui::DbEdit* sirano_;
  ui::DbEdit* tanimno_;
  ui::DbEdit* tanim_;
  ui::DbEdit* kod_;
  ui::DbRichMemo* aciklama_;
  bool shown_ = false;
  bool inTreeMove_ = false;
  bool rebuilding_ = false;
};
