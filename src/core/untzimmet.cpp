/*
 * Edits a tree of entries kept in one table. The dataset table_ holds the data: the editors are
 * bound to its current row, and the tree is rebuilt from its rows. Choosing a tree item commits
 * the pending edits and then moves the dataset to that row, while a post commits the transaction
 * and rebuilds the tree. The flags inTreeMove_ and rebuilding_ keep these two directions from
 * disturbing each other.
 */
#include "core/untzimmet.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QMap>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/registerscreen.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/editors.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"

namespace {

const QString kTable = QStringLiteral("TANIMLAR");
const QString kKey = QStringLiteral("SIRANO");
const QString kParent = QStringLiteral("TANIMNO");

// Turns a key into plain decimal text, the form in which rebuildTree compares it with the parent
// number.
QString keyText(const QVariant& v) { return QString::number(v.toLongLong()); }

}  // namespace

QString Tfrmzimmet::childCode(const QString& parentCode, qint64 key) {
  const QString parent = parentCode.trimmed();
  // With key 12, the parent code "3.7" gives "3.7.12", while "0" or a code of blanks gives just
  // "12".
  if (parent.isEmpty() || parent == QLatin1String("0")) return QString::number(key);
  return parent + QLatin1Char('.') + QString::number(key);
}

Tfrmzimmet::Tfrmzimmet(QWidget* parent)
    : QDialog(parent),
      table_(dm->database, dm->Tr1),
      tree_(new QTreeWidget(this)),
      sirano_(new ui::DbEdit(this)),
      tanimno_(new ui::DbEdit(this)),
      tanim_(new ui::DbEdit(this)),
      kod_(new ui::DbEdit(this)),
      aciklama_(new ui::DbRichMemo(this)) {
  setWindowTitle(QStringLiteral("Kanunlar Tüzükler Yönetmelikler"));
  resize(900, 600);
  table_.setTable(kTable, {}, kKey);
  // A saved or deleted entry is durable at once; the tree follows it.
  table_.afterPost = [this](db::Dataset&) {
    dm->Tr1.commitRetaining();
    // A post can be caused by treeMoved itself, while the tree is still reporting its new current
    // item. Rebuilding at that moment would delete the item in use, so it waits for the event
    // loop. Passing this as context drops the delayed call if the dialog is destroyed first.
    if (inTreeMove_)
      QTimer::singleShot(0, this, [this] { rebuildTree(); });
    else
      rebuildTree();
  };
  // Does not rebuild the tree; SilClick does that itself after the removal.
  table_.afterDelete = [](db::Dataset&) { dm->Tr1.commitRetaining(); };

  auto* bar = new QToolBar(this);
  top_ = bar->addAction(QStringLiteral("Üst Grup Ekle"), this, [this] { UstGrupEkleClick(); });
  child_ = bar->addAction(QStringLiteral("Alt Grup Ekle"), this, [this] { AltGrupEkleClick(); });
  save_ = bar->addAction(QStringLiteral("Kaydet"), this, [this] { KaydetClick(); });
  delete_ = bar->addAction(QStringLiteral("Sil"), this, [this] { SilClick(); });
  exit_ = bar->addAction(QStringLiteral("Çıkış"), this, [this] { close(); });

  tree_->setColumnCount(1);
  tree_->setHeaderLabels({QStringLiteral("Kanun-Tüzük-Yönetmelik")});
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { treeMoved(current); });

  auto* editors = new QWidget(this);
  auto* form = new QFormLayout;
  // These values are set by the program when an entry is created, so they are shown but can be
  // neither typed in nor reached with Tab.
  for (ui::DbEdit* e : {sirano_, kod_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  tanimno_->setReadOnly(true);
  tanimno_->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Sıra No"), sirano_);
  form->addRow(QStringLiteral("Tanım No"), tanimno_);
  form->addRow(QStringLiteral("Kod"), kod_);
  form->addRow(QStringLiteral("Tanım"), tanim_);
  auto* pages = new QTabWidget(editors);
  auto* general = new QWidget(pages);
  auto* generalLayout = new QVBoxLayout(general);
  aciklama_->setParent(general);
  generalLayout->addWidget(aciklama_);
  pages->addTab(general, QStringLiteral("Genel Bilgiler"));
  auto* editorsLayout = new QVBoxLayout(editors);
  editorsLayout->addLayout(form);
  editorsLayout->addWidget(pages, 1);

  auto* split = new QSplitter(this);
  split->addWidget(tree_);
  split->addWidget(editors);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(split, 1);

  sirano_->bind(table_, kKey);
  tanimno_->bind(table_, kParent);
  tanim_->bind(table_, QStringLiteral("TANIM"));
  kod_->bind(table_, QStringLiteral("KOD"));
  aciklama_->bind(table_, QStringLiteral("ACIKLAMA"));
}

Tfrmzimmet::~Tfrmzimmet() = default;

// Runs f and shows a DbError as a message, so that it does not leave an event handler. Other
// exceptions pass through. The template's body can stay in this file because all its calls are
// here.
template <typename F>
void Tfrmzimmet::guarded(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmzimmet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Loads at the first real show only. A window restored by the window system sends a spontaneous
  // event, and reloading then would disturb an edit in progress.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmzimmet::FormShow() {
  guarded([&] {
    // Closed first so that a repeated call reads the rows anew.
    table_.close();
    table_.open();
    rebuildTree();
  });
}

// Searches the whole tree for the key that rebuildTree stored under Qt::UserRole.
QTreeWidgetItem* Tfrmzimmet::itemOf(qint64 sirano) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toLongLong() == sirano) return *it;
  return nullptr;
}

// Entries whose parent is not in the table are shown at the top, so that
// nothing stored is hidden.
void Tfrmzimmet::rebuildTree() {
  if (rebuilding_) return;
  rebuilding_ = true;
  // Clearing the tree and setting its current item would otherwise emit currentItemChanged. The
  // blocker works until the method returns.
  const QSignalBlocker block(tree_);
  tree_->clear();
  const int keyField = table_.fieldIndex(kKey);
  const int parentField = table_.fieldIndex(kParent);
  const int nameField = table_.fieldIndex(QStringLiteral("TANIM"));
  if (table_.isOpen() && keyField >= 0) {
    // Two passes are needed because a child's row may come before its parent's: the first makes
    // all the items and indexes them by key, the second links them.
    QMap<QString, QTreeWidgetItem*> byKey;
    QList<QPair<QTreeWidgetItem*, QString>> items;
    for (int r = 0; r < table_.rowCount(); ++r) {
      const QVariant key = table_.value(r, keyField);
      // An entry without a number could be neither located nor named as a parent.
      if (key.isNull()) continue;
      auto* item = new QTreeWidgetItem(QStringList{table_.value(r, nameField).toString()});
      item->setData(0, Qt::UserRole, key.toLongLong());
      byKey.insert(keyText(key), item);
      items.append({item, table_.value(r, parentField).toString().trimmed()});
    }
    for (const auto& [item, parentNo] : items) {
      // An unknown parent number gives nullptr. Entry 3 with parent "3" finds itself and goes to
      // the top. If 5 names 8 and 8 names 5, then 5 is put under 8 first; for 8 the walk up from 5
      // meets 8 again, so 8 goes to the top and both stay visible.
      QTreeWidgetItem* parent = byKey.value(parentNo);
      // Walking up must not meet the entry itself (a loop would hide it).
      for (QTreeWidgetItem* p = parent; p; p = p->parent())
        if (p == item) parent = nullptr;
      if (parent && parent != item)
        parent->addChild(item);
      else
        tree_->addTopLevelItem(item);
    }
    tree_->expandAll();
    // Puts the selection back on the dataset's row after the rebuild. During an insert none is
    // restored, as the new entry is not stored yet.
    if (table_.currentRow() >= 0 && table_.state() != db::Dataset::State::Insert)
      if (QTreeWidgetItem* current = itemOf(table_.value(kKey).toLongLong())) tree_->setCurrentItem(current);
  }
  rebuilding_ = false;
}

// current is null when the tree has lost its current item, for instance when it is emptied.
void Tfrmzimmet::treeMoved(QTreeWidgetItem* current) {
  if (!current || rebuilding_ || !table_.isOpen()) return;
  inTreeMove_ = true;
  // The dataset moves only if the pending edits were accepted. current is still valid after that,
  // because a post made here delays its rebuild.
  if (ui::commitEditors(table_))
    guarded([&] { table_.locate(kKey, current->data(0, Qt::UserRole).toLongLong()); });
  inTreeMove_ = false;
}

void Tfrmzimmet::insertEntry(const std::function<void(db::Dataset&)>& fill) {
  // The number, parent and code are the new entry's own values, not changes:
  // an entry left with only them (another entry chosen, a second new one,
  // closing) is dropped, never stored blank.
  appendNewRow(table_, fill);
  // The name is the first field the user has to fill in.
  tanim_->setFocus();
}

void Tfrmzimmet::UstGrupEkleClick() {
  // Pending edits are settled first; if they are refused, no new entry is started.
  if (table_.isOpen() && !ui::commitEditors(table_)) return;
  guarded([&] {
    if (!table_.isOpen()) table_.open();
    insertEntry([](db::Dataset& t) {
      // Fetched once and used for all three fields: with 12, the entry gets number 12, parent "12"
      // and code "12".
      const qint64 key = dm->NextKey(kTable, kKey);
      t.setValue(kKey, key);
      t.setValue(kParent, QString::number(key));  // a top-level entry names itself
      t.setValue(QStringLiteral("KOD"), QString::number(key));
    });
  });
}

void Tfrmzimmet::AltGrupEkleClick() {
  QTreeWidgetItem* focused = tree_->currentItem();
  if (!focused) return;  // a child needs a parent
  // Read before commitEditors, which may post and so rebuild the tree at once; focused would then
  // point to a deleted item.
  const qint64 parentKey = focused->data(0, Qt::UserRole).toLongLong();
  if (table_.isOpen() && !ui::commitEditors(table_)) return;
  guarded([&] {
    if (!table_.isOpen()) table_.open();
    insertEntry([parentKey](db::Dataset& t) {
      const qint64 key = dm->NextKey(kTable, kKey);
      // Queried from the database because t already stands on the new entry. A parent without a
      // code gives an empty text, and childCode then returns the number alone.
      const QVariant parentCode = db::Query::scalar(dm->database, dm->Tr1,
                                                    QStringLiteral("SELECT KOD FROM TANIMLAR WHERE SIRANO = ?"),
                                                    {parentKey});
      t.setValue(kKey, key);
      t.setValue(kParent, QString::number(parentKey));
      t.setValue(QStringLiteral("KOD"), childCode(parentCode.toString(), key));
    });
  });
}

void Tfrmzimmet::KaydetClick() {
  if (!table_.isOpen() || !ui::commitEditors(table_)) return;
  guarded([&] {
    dm->Tr1.commitRetaining();
    // The dataset can be back in browse state, with nothing open to post, so the current row is
    // put into edit first. An empty table has no row to edit.
    if (table_.state() == db::Dataset::State::Browse) {
      if (table_.isEmpty()) return;
      table_.edit();
    }
    table_.post();
  });
}

// At once, without a question: the entry alone goes. The entries under it
// keep their parent number and show at the top of the tree (an entry whose
// parent is gone is shown as a root).
void Tfrmzimmet::SilClick() {
  if (!table_.isOpen() || table_.currentRow() < 0) return;
  guarded([&] { table_.remove(); });  // a new entry never stored is just dropped
  // Outside guarded, so the tree is brought in line with the table even after a failed removal.
  rebuildTree();
}

void Tfrmzimmet::done(int result) {
  if (table_.isOpen()) table_.cancel();  // an unsaved entry goes with the screen
  QDialog::done(result);
}
