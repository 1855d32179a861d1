/*
 * Drives one table through the toolbar: a click runs a slot, which first settles the editors and
 * the row being left, then works on table_ inside guarded, where a database error becomes a
 * message box. The dataset's own hooks carry the rules that must hold whoever posts: beforePost
 * refuses an incomplete new row, and afterPost and afterDelete commit. The commands therefore need
 * no commit of their own except where choices_ asks for one. Loading waits for the first show,
 * when the derived class is fully built and its virtual methods can be reached.
 */
#include "core/registerscreen.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "core/next_key.h"
#include "core/working_file.h"
#include "platform/db/error.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

using ui::RecordCommand;

void appendNewRow(db::Dataset& table, const std::function<void(db::Dataset&)>& fill) {
  // The caller's handler is swapped out for this one append and put back on both ways out;
  // otherwise later appends would run fill again, perhaps after the objects it refers to are gone.
  auto previous = std::exchange(table.onNewRecord, fill);
  try {
    table.append();
  } catch (...) {
    table.onNewRecord = std::move(previous);
    throw;
  }
  table.onNewRecord = std::move(previous);
}

QString RegisterScreen::deleteQuestion() {
  return QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");
}

namespace {

std::unique_ptr<db::Connection> openFile(const db::ConnectParams& file) {
  auto c = std::make_unique<db::Connection>();
  c->open(file);
  return c;
}

}  // namespace

RegisterScreen::RegisterScreen(const Choices& choices, QWidget* parent)
    : RegisterScreen(choices, nullptr, workingFile().connection, workingFile().transaction, parent) {}

// openFile runs before the target constructor starts, so a file that cannot be opened throws
// before any part of the dialog exists.
RegisterScreen::RegisterScreen(const Choices& choices, const db::ConnectParams& file, QWidget* parent)
    : RegisterScreen(choices, openFile(file), nullptr, nullptr, parent) {}

// Either ownFile is set or both pointers are, because the references below are bound by
// dereferencing whichever was given. The member order matters too: the own connection and
// transaction are declared before table_, so they are built before it and destroyed after it.
RegisterScreen::RegisterScreen(const Choices& choices, std::unique_ptr<db::Connection> ownFile,
                               db::Connection* connection, db::Transaction* transaction, QWidget* parent)
    : QDialog(parent),
      choices_(choices),
      ownConnection_(std::move(ownFile)),
      ownTransaction_(ownConnection_ ? std::make_unique<db::Transaction>(
                                           std::vector<db::Connection*>{ownConnection_.get()}, nullptr)
                                     : nullptr),
      connection_(ownConnection_ ? *ownConnection_ : *connection),
      transaction_(ownTransaction_ ? *ownTransaction_ : *transaction),
      table_(connection_, transaction_),
      toolbar_(new ui::RecordToolbar(this)),
      body_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addWidget(body_, 1);
  toolbar_->setShortCaptions(choices_.shortCaptions);
  connect(toolbar_, &ui::RecordToolbar::triggered, this, [this](RecordCommand c) {
    switch (c) {
      case RecordCommand::First: RzToolButton1Click(); break;
      case RecordCommand::Prior: RzToolButton2Click(); break;
      case RecordCommand::Next: RzToolButton3Click(); break;
      case RecordCommand::Last: RzToolButton4Click(); break;
      case RecordCommand::New: RzToolButton18Click(); break;
      case RecordCommand::Save: RzToolButton5Click(); break;
      case RecordCommand::Delete: RzToolButton6Click(); break;
      case RecordCommand::Exit: RzToolButton8Click(); break;
    }
  });
  if (choices_.enterAsTab) new ui::EnterAsTab(this);

  table_.setTable(choices_.table, {}, choices_.orderBy);
  // A saved row is durable at once, whatever posted or deleted it.
  table_.afterPost = [this](db::Dataset&) { commit(); };
  table_.afterDelete = [this](db::Dataset&) { commit(); };
  // A new row reaches the table only through the save check, also when a
  // grid or a search moves off it; the refusal is shown as the move's error.
  table_.beforePost = [this](db::Dataset& t) {
    // Changes to a row already stored pass here unchecked; for those the save check runs only in
    // save().
    if (t.state() != db::Dataset::State::Insert) return;
    const QString missing = requiredFieldsMessage();
    if (!missing.isEmpty()) throw db::DbError(missing);
  };
}

RegisterScreen::~RegisterScreen() = default;

// Retaining keeps the transaction open after the commit, so work can go on in it without starting
// another.
void RegisterScreen::commit() { transaction_.commitRetaining(); }

template <typename F>
void RegisterScreen::guarded(F&& f) {
  // Only DbError is caught; an exception of another type passes through to the caller. The
  // statements of f after the failing one are skipped.
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void RegisterScreen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored.
  // Neither that nor a later show reloads the table, which would lose the user's place.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void RegisterScreen::openFiltered() {
  table_.close();
  if (!choices_.filterColumn.isEmpty()) {
    // A quoted SQL name is case-sensitive, hence the upper case: filterColumn "carikodu" becomes
    // "CARIKODU" = :FILTERVALUE. The extra filter is looked at only inside this branch, so it has
    // no effect without a filterColumn.
    QString where = QStringLiteral("\"%1\" = :FILTERVALUE").arg(choices_.filterColumn.toUpper());
    if (!choices_.extraFilterColumn.isEmpty())
      where += QStringLiteral(" AND \"%1\" = :EXTRAFILTERVALUE").arg(choices_.extraFilterColumn.toUpper());
    table_.setTable(choices_.table, where, choices_.orderBy);
    table_.setParam(QStringLiteral("FILTERVALUE"), choices_.filterValue ? choices_.filterValue() : QVariant());
    if (!choices_.extraFilterColumn.isEmpty())
      table_.setParam(QStringLiteral("EXTRAFILTERVALUE"),
                      choices_.extraFilterValue ? choices_.extraFilterValue() : QVariant());
  }
  table_.open();
}

void RegisterScreen::FormShow() {
  guarded([&] {
    openFiltered();
    // Stay matches neither test and leaves the cursor where opening the table put it.
    if (choices_.showPosition == ShowPosition::Last) table_.last();
    if (choices_.showPosition == ShowPosition::First) table_.first();
    if (table_.isEmpty() && choices_.newWhenEmpty) newRecord();
  });
}

qint64 RegisterScreen::nextKey() {
  if (choices_.keyWithinFilter && !choices_.filterColumn.isEmpty()) {
    const QVariant v = choices_.filterValue ? choices_.filterValue() : QVariant();
    // The scope repeats the filter column of openFiltered but leaves out the extra filter, so rows
    // hidden by the extra filter still count towards the next key.
    return nextKeyOf(connection_, transaction_, choices_.table, choices_.key,
                     QStringLiteral("\"%1\" = ?").arg(choices_.filterColumn.toUpper()), {v});
  }
  return nextKeyOf(connection_, transaction_, choices_.table, choices_.key);
}

void RegisterScreen::newRecord() {
  const bool committing = choices_.newVariant == NewVariant::Committing;
  if (committing) commit();
  if (choices_.openOnNew && !table_.isOpen()) openFiltered();
  if (choices_.lastBeforeNew) table_.last();
  // The key and defaults are the new row's own values, not changes.
  auto fill = [this](db::Dataset& t) {
    // The key is computed before the row receives any value, so both orders below use the same
    // number. With keyFirst, setDefaults can read the key from the row; without it, the key
    // overwrites whatever setDefaults put in that column.
    const qint64 key = nextKey();
    auto setKey = [&] { t.setValue(choices_.key, key); };
    auto setAll = [&] {
      // The filter value goes in before setDefaults, which can therefore read it or replace it.
      if (!choices_.filterColumn.isEmpty())
        t.setValue(choices_.filterColumn, choices_.filterValue ? choices_.filterValue() : QVariant());
      setDefaults(t);
    };
    if (choices_.keyFirst) {
      setKey();
      setAll();
    } else {
      setAll();
      setKey();
    }
  };
  appendNewRow(table_, fill);
  if (committing) commit();
}

bool RegisterScreen::checkRequired() {
  const QString missing = requiredFieldsMessage();
  if (missing.isEmpty()) return true;
  ui::warning(missing, this);
  return false;
}

bool RegisterScreen::mayLeaveRow() {
  // An edited existing row may be left without the save check, and an untouched new row needs none
  // because it is to be dropped.
  if (!table_.isOpen() || table_.state() != db::Dataset::State::Insert || !table_.isModified()) return true;
  return checkRequired();
}

bool RegisterScreen::saveRecord() {
  if (!table_.isOpen() || !ui::commitEditors(table_)) return false;
  bool saved = false;
  guarded([&] {
    save();
    // save() returns normally even when the check refuses the row, so the dataset's state tells
    // the outcome: Browse means nothing is pending. After an exception saved simply stays false.
    saved = table_.state() == db::Dataset::State::Browse;
  });
  return saved;
}

bool RegisterScreen::leaveRow() {
  if (!table_.isOpen()) return true;
  if (!ui::commitEditors(table_) || !mayLeaveRow()) return false;
  bool left = false;
  guarded([&] {
    if (table_.state() != db::Dataset::State::Browse) {
      // Posting an untouched new row would store one that holds only its key and defaults, so it
      // is cancelled instead.
      if (table_.isModified())
        table_.post();
      else
        table_.cancel();
    }
    left = true;
  });
  return left;
}

void RegisterScreen::save() {
  if (choices_.commitBeforeSave) commit();
  if (!checkRequired()) {
    if (choices_.commitBeforeSave) commit();  // the confirming save ends with a commit, refused or not
    return;
  }
  const bool pending = table_.state() == db::Dataset::State::Edit || table_.state() == db::Dataset::State::Insert;
  if (choices_.saveVariant == SaveVariant::Confirming) {
    // A row merely being browsed is put into editing so that the post below has something to act
    // on, and its afterPost commit follows.
    if (!pending) table_.edit();
    table_.post();
  } else if (pending) {
    table_.post();
  }
  // Reached only when no post threw, so the message never follows a failed save. In the Simple
  // variant it also appears when nothing was pending.
  if (!choices_.savedMessage.isEmpty()) ui::information(choices_.savedMessage, this);
}

void RegisterScreen::removeRecord() {
  if (!table_.isOpen() || table_.currentRow() < 0) return;
  if (choices_.commitBeforeDelete) commit();
  const QString refusal = deleteRefusal();
  if (!refusal.isEmpty()) {
    ui::warning(refusal, this);
    return;
  }
  // Unconfirmed ends the test before the question is asked.
  if (choices_.deleteVariant == DeleteVariant::Confirmed && !ui::confirm(deleteQuestion(), this)) return;
  removeCurrent();
}

void RegisterScreen::move(void (db::Dataset::*step)()) {
  // The editors come first, so that mayLeaveRow judges the row with their input in it. A refusal
  // by either one keeps the cursor where it is.
  if (!table_.isOpen() || !ui::commitEditors(table_) || !mayLeaveRow()) return;
  guarded([&] { (table_.*step)(); });
}

void RegisterScreen::RzToolButton1Click() { move(&db::Dataset::first); }
void RegisterScreen::RzToolButton2Click() { move(&db::Dataset::prior); }
void RegisterScreen::RzToolButton3Click() { move(&db::Dataset::next); }
void RegisterScreen::RzToolButton4Click() { move(&db::Dataset::last); }

void RegisterScreen::RzToolButton18Click() {
  // A closed table has no row to settle, so the click goes straight to newRecord, which opens the
  // table when openOnNew is set.
  if (table_.isOpen() && (!ui::commitEditors(table_) || !mayLeaveRow())) return;
  guarded([&] { newRecord(); });
}

void RegisterScreen::RzToolButton5Click() {
  if (!table_.isOpen() || !ui::commitEditors(table_)) return;
  guarded([&] { save(); });
}

void RegisterScreen::RzToolButton6Click() {
  guarded([&] { removeRecord(); });
}

void RegisterScreen::RzToolButton8Click() { close(); }

void RegisterScreen::done(int result) {
  // QDialog routes closing, Escape and accepting through done, so this one cancel covers them. It
  // must come before the base call, while the dialog is still up.
  if (table_.isOpen()) table_.cancel();  // an unsaved row goes with the screen
  QDialog::done(result);
}
