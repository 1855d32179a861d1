/*
 * Edits a chart of accounts through one dataset that feeds both the field editors and a tree. The
 * dataset holds the truth: its signals queue a rebuild of the tree, and a node picked in the tree
 * moves the dataset. items_ maps dataset rows to nodes, and syncing_ marks selections made by the
 * code so that they do not come back as the user's. A new row is counted from a fetched number,
 * remembered in pending_ until it is posted or dropped, and checked again just before posting.
 * Database work in the commands runs through guarded, after which the tree is brought in line.
 */
#include "accounting/unthesapkodtanim.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/account_tree.h"
#include "accounting/chart_of_accounts_data.h"
#include "core/dmpas.h"
#include "core/registerscreen.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

QString Tfrmhesapkodtanim::loadQuestion() {
  return QStringLiteral("Diikkat Tüm Hesap Kodları Sıfırlanacaktır.\rDevam Etmek İsiyor musunuz ?");
}

Tfrmhesapkodtanim::Tfrmhesapkodtanim(QWidget* parent)
    : QDialog(parent),
      table_(dm->database, dm->Tr1, this),
      toolbar_(new QToolBar(this)),
      topGroup_(toolbar_->addAction(QStringLiteral("Üst Grup Ekle"))),
      subGroup_(toolbar_->addAction(QStringLiteral("Alt Grup Ekle"))),
      save_(toolbar_->addAction(QStringLiteral("Kaydet"))),
      delete_(toolbar_->addAction(QStringLiteral("Sil"))),
      exit_(toolbar_->addAction(QStringLiteral("Çıkış"))),
      load_(new QPushButton(QStringLiteral("Hesapları Aktar"), this)),
      sirano_(new ui::DbEdit(this)),
      tanimno_(new ui::DbEdit(this)),
      tanim_(new ui::DbEdit(this)),
      kod_(new ui::DbEdit(this)),
      tree_(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Hesap Kod Tanım"));
  resize(780, 600);  // the chart's three levels and their names side by side
  table_.setTable(QStringLiteral("HESAPKOD"), {}, QStringLiteral("SIRANO"));

  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QStringLiteral("Tanım No"), QStringLiteral("Tanım")});
  // The parent code is worked out by countCodes, so the field is display only and Tab passes it
  // by.
  kod_->setReadOnly(true);
  kod_->setFocusPolicy(Qt::NoFocus);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sıra No"), sirano_);
  form->addRow(QStringLiteral("Tanım No"), tanimno_);
  form->addRow(QStringLiteral("Tanım"), tanim_);
  form->addRow(QStringLiteral("Üst Kod"), kod_);
  form->addRow(QString(), load_);
  auto* body = new QHBoxLayout;
  body->addWidget(tree_, 1);
  body->addLayout(form);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addLayout(body, 1);

  sirano_->bind(table_, QStringLiteral("SIRANO"));
  tanimno_->bind(table_, QStringLiteral("TANIMNO"));
  tanim_->bind(table_, QStringLiteral("TANIM"));
  kod_->bind(table_, QStringLiteral("KOD"));

  // Every post and delete is durable at once.
  table_.beforePost = [this](db::Dataset& t) { retakeNumber(t); };
  // A stored row has no number left to retake, so the pending mark ends here. The rebuild is
  // queued rather than run, because this callback is still inside the dataset's post.
  table_.afterPost = [this](db::Dataset&) {
    hasPending_ = false;
    dm->Tr1.commitRetaining();
    queueRebuild();  // a changed code or parent moves the node
  };
  table_.afterDelete = [](db::Dataset&) { dm->Tr1.commitRetaining(); };
  connect(&table_, &db::Dataset::rowsReset, this, &Tfrmhesapkodtanim::queueRebuild);
  connect(&table_, &db::Dataset::rowInserted, this, &Tfrmhesapkodtanim::queueRebuild);
  connect(&table_, &db::Dataset::rowRemoved, this, &Tfrmhesapkodtanim::queueRebuild);
  // Typing updates just the two captions of the node; its place in the tree waits for the post.
  // The bounds check covers a row inserted before the queued rebuild has given it a node.
  connect(&table_, &db::Dataset::rowChanged, this, [this](int row) {
    if (row < 0 || size_t(row) >= items_.size()) return;
    items_[size_t(row)]->setText(0, table_.value(row, table_.fieldIndex(QStringLiteral("TANIMNO"))).toString());
    items_[size_t(row)]->setText(1, table_.value(row, table_.fieldIndex(QStringLiteral("TANIM"))).toString());
  });
  connect(&table_, &db::Dataset::currentChanged, this, [this](int) { selectCurrent(); });
  // Without the syncing_ test, each selection made by rebuildTree or selectCurrent would be taken
  // for a user's choice and try to move the dataset.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!syncing_) nodeChosen(item);
  });

  connect(topGroup_, &QAction::triggered, this, &Tfrmhesapkodtanim::topGroupClick);
  connect(subGroup_, &QAction::triggered, this, &Tfrmhesapkodtanim::subGroupClick);
  connect(save_, &QAction::triggered, this, &Tfrmhesapkodtanim::saveClick);
  connect(delete_, &QAction::triggered, this, &Tfrmhesapkodtanim::deleteClick);
  connect(exit_, &QAction::triggered, this, &QDialog::close);
  connect(load_, &QPushButton::clicked, this, &Tfrmhesapkodtanim::loadClick);
}

Tfrmhesapkodtanim::~Tfrmhesapkodtanim() = default;

// Runs f and shows a database error in a box. The rest of f is skipped, but the caller goes on
// after the call, which is how the tree gets rebuilt after a failure too. Other exceptions pass
// through.
template <typename F>
void Tfrmhesapkodtanim::guarded(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmhesapkodtanim::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  guarded([&] { openTable(); });
  // Outside the guard on purpose: if opening failed, the tree is simply filled with no rows.
  rebuildTree();
}

// Closing first forces a fresh read of the table. A new row not yet stored does not survive that,
// so its pending number is forgotten as well.
void Tfrmhesapkodtanim::openTable() {
  hasPending_ = false;
  table_.close();
  table_.open();
}

// A failing post throws out of here before hasPending_ is cleared, so the row keeps its pending
// number for another try; callers therefore need guarded around this.
bool Tfrmhesapkodtanim::leaveRow() {
  if (!table_.isOpen()) return true;
  if (!ui::commitEditors(table_)) return false;
  if (table_.state() != State::Browse) {
    if (table_.isModified())
      table_.post();
    else
      table_.cancel();
  }
  hasPending_ = false;
  return true;
}

// Works out both codes from p.number and can be run again when the number changes. With number 12,
// a sub account under "3" gets TANIMNO "3.12" and KOD "3". A main account gets TANIMNO "12" and,
// if no such account exists, KOD "12" as well; if account "12" exists with KOD "5", the new KOD is
// "5.12". An existing KOD that is empty or "0" counts as none.
void Tfrmhesapkodtanim::countCodes(Pending& p) {
  const QString number = QString::number(p.number);
  if (p.kind == NewKind::Sub) {
    p.code = p.parent + QLatin1Char('.') + number;
    p.parentCode = p.parent;
    return;
  }
  // A main account is numbered after its row; should an account of that
  // code exist already, the new one names that account's parent code
  // followed by its own number.
  p.code = number;
  const QString existing =
      db::Query::scalar(dm->database, dm->Tr1,
                        QStringLiteral("SELECT FIRST 1 KOD FROM HESAPKOD WHERE TANIMNO = ? ORDER BY SIRANO"), {number})
          .toString();
  p.parentCode = existing.isEmpty() || existing == QStringLiteral("0") ? number
                                                                      : existing + QLatin1Char('.') + number;
}

void Tfrmhesapkodtanim::addRow(NewKind kind, const QString& parent) {
  guarded([&] {
    if (!table_.isOpen()) openTable();
    dm->Tr1.commitRetaining();
    // The old row has to be left before the new one is counted: leaving may post it, and it clears
    // hasPending_, which would wipe the mark of the new row if set earlier. A refused editor ends
    // the command with the old row still current.
    if (!leaveRow()) return;
    Pending p{kind, parent, dm->NextKey(QStringLiteral("HESAPKOD"), QStringLiteral("SIRANO")), {}, {}};
    countCodes(p);
    appendNewRow(table_, [&](db::Dataset& t) {
      t.setValue(QStringLiteral("SIRANO"), p.number);
      t.setValue(QStringLiteral("TANIMNO"), p.code);
      t.setValue(QStringLiteral("KOD"), p.parentCode);
    });
    // Set once the row exists, so that a failure while fetching the number or appending leaves no
    // pending mark behind.
    pending_ = p;
    hasPending_ = true;
  });
  rebuildTree();
  tanim_->setFocus();
}

void Tfrmhesapkodtanim::topGroupClick() { addRow(NewKind::Top, {}); }

void Tfrmhesapkodtanim::subGroupClick() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node) return;
  // The node's code as the tree shows it, before leaving the row changes it.
  addRow(NewKind::Sub, node->text(0));
}

// Runs before each post but acts only on a new row that still carries its counted number. Say 12
// was counted under "3" and has since been stored by someone else, and the next key is 14: SIRANO
// becomes 14 and TANIMNO goes from "3.12" to "3.14", while a code the user changed to "3.99"
// stays.
void Tfrmhesapkodtanim::retakeNumber(db::Dataset& t) {
  if (t.state() != State::Insert || !hasPending_) return;
  if (t.value(QStringLiteral("SIRANO")).toLongLong() != pending_.number) return;  // the user's own number
  const qint64 taken =
      db::Query::scalar(dm->database, dm->Tr1, QStringLiteral("SELECT COUNT(*) FROM HESAPKOD WHERE SIRANO = ?"),
                        {pending_.number})
          .toLongLong();
  if (taken == 0) return;
  Pending p = pending_;
  p.number = dm->NextKey(QStringLiteral("HESAPKOD"), QStringLiteral("SIRANO"));
  countCodes(p);
  t.setValue(QStringLiteral("SIRANO"), p.number);
  if (t.text(QStringLiteral("TANIMNO")) == pending_.code) t.setValue(QStringLiteral("TANIMNO"), p.code);
  if (t.text(QStringLiteral("KOD")) == pending_.parentCode) t.setValue(QStringLiteral("KOD"), p.parentCode);
  // Remembered so that, if this post fails, the next attempt checks and compares against the new
  // number and codes.
  pending_ = p;
}

void Tfrmhesapkodtanim::saveClick() {
  if (!table_.isOpen() || table_.currentRow() < 0 || !ui::commitEditors(table_)) return;
  guarded([&] {
    dm->Tr1.commitRetaining();
    // A row merely being viewed is put into edit first, so post is called from an editing state
    // even when nothing was typed.
    if (table_.state() == State::Browse) table_.edit();
    table_.post();
  });
  rebuildTree();
}

void Tfrmhesapkodtanim::deleteClick() {
  if (!table_.isOpen() || table_.currentRow() < 0) return;
  if (!ui::confirm(RegisterScreen::deleteQuestion(), this)) return;
  guarded([&] {
    // A new row exists only in the dataset, so cancelling is the whole deletion. The return leaves
    // just the lambda; the tree is still rebuilt below.
    if (table_.state() == State::Insert) {
      table_.cancel();  // never stored
      hasPending_ = false;
      return;
    }
    dm->Tr1.commitRetaining();
    if (table_.state() == State::Edit) table_.cancel();
    table_.remove();
  });
  rebuildTree();
}

void Tfrmhesapkodtanim::loadClick() {
  if (!ui::confirm(loadQuestion(), this)) return;
  guarded([&] {
    // The unfinished row is dropped and the dataset closed before the table's content is replaced
    // beneath it. Reopening has a guard of its own, so it happens even when the replacement
    // throws.
    if (table_.isOpen()) table_.cancel();
    hasPending_ = false;
    table_.close();
    accounts::replaceWithBuiltInChart(dm->database, dm->Tr1);
  });
  // The chart as it now stands, loaded or, after a failure, the old one.
  guarded([&] { openTable(); });
  rebuildTree();
}

void Tfrmhesapkodtanim::nodeChosen(QTreeWidgetItem* item) {
  if (!item || !table_.isOpen()) return;
  const int row = item->data(0, accounts::kRowRole).toInt();
  if (row == table_.currentRow()) return;
  // An editor holding a value it cannot store keeps the dataset where it is, so the tree's
  // selection is put back on that row.
  if (!ui::commitEditors(table_)) {
    selectCurrent();
    return;
  }
  // A changed new row is posted on the way, an untouched one dropped; the
  // tree follows once this signal is over.
  guarded([&] { table_.moveTo(row); });
  // Browse means the new row was posted or dropped on the way. After a failed post it is still
  // being inserted and keeps its pending number for the retry.
  if (table_.state() == State::Browse) hasPending_ = false;
  selectCurrent();
}

// Clearing the flag here makes a rebuild that is still queued do nothing when its turn comes. Rows
// are gathered in dataset order, which items_ relies on to find a node by row number.
void Tfrmhesapkodtanim::rebuildTree() {
  rebuildQueued_ = false;
  std::vector<accounts::ChartRow> rows;
  if (table_.isOpen()) {
    const int code = table_.fieldIndex(QStringLiteral("TANIMNO"));
    const int name = table_.fieldIndex(QStringLiteral("TANIM"));
    const int parent = table_.fieldIndex(QStringLiteral("KOD"));
    rows.reserve(size_t(table_.rowCount()));
    for (int r = 0; r < table_.rowCount(); ++r)
      rows.push_back({table_.value(r, code).toString(), table_.value(r, name).toString(),
                      table_.value(r, parent).toString()});
  }
  syncing_ = true;
  items_ = accounts::fillTree(*tree_, rows);
  syncing_ = false;
  selectCurrent();
}

// Many signals in a row lead to one rebuild, run from the event loop once the dataset and tree
// have finished their own work. On "Kaydet", for example, afterPost queues a rebuild, saveClick
// then rebuilds directly and clears the flag, and the queued call finds nothing to do.
void Tfrmhesapkodtanim::queueRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (rebuildQueued_) rebuildTree();
      },
      Qt::QueuedConnection);
}

void Tfrmhesapkodtanim::selectCurrent() {
  const int row = table_.isOpen() ? table_.currentRow() : -1;
  syncing_ = true;
  // With no current row, or one that has no node yet, the selection is cleared instead of staying
  // on a wrong account.
  tree_->setCurrentItem(row >= 0 && size_t(row) < items_.size() ? items_[size_t(row)] : nullptr);
  syncing_ = false;
}

void Tfrmhesapkodtanim::done(int result) {
  // Closing a visible dialog ends up here through reject, so "Çıkış" and the window's close button
  // both drop the unsaved row.
  if (table_.isOpen()) table_.cancel();  // an unsaved row goes with the screen
  QDialog::done(result);
}
