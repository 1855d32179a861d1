/*
 * Keeps a widget and one dataset field in step, both ways. Dataset signals lead to reload, which
 * hands the field's value to showValue; store and beginEdit carry the user's changes back. Two
 * flags break the loop between them: loading_ refuses writes while a value is being shown, and
 * storing_ ignores signals raised by the editor's own write. Editors also enter a shared registry,
 * through which commitEditors finds those of a dataset.
 */
#include "platform/ui/dataeditor.h"

#include <QObject>
#include <QWidget>
#include <algorithm>

#include "platform/db/error.h"
#include "platform/ui/services.h"

namespace ui {

namespace {

std::vector<DataEditor*>& registry() {
  static std::vector<DataEditor*> all;
  return all;
}

}  // namespace

DataEditor::DataEditor(QWidget* self) : self_(self) { registry().push_back(this); }

DataEditor::~DataEditor() {
  // The lambdas capture this, but their context is self_, which can outlive this object when the
  // widget is the base class declared first. Left connected, a late signal would reach a destroyed
  // editor.
  disconnectAll();
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void DataEditor::disconnectAll() {
  for (auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void DataEditor::bind(db::Dataset& dataset, const QString& field) {
  disconnectAll();
  dataset_ = &dataset;
  field_ = field;
  auto refresh = [this] { reload(); };
  connections_.push_back(QObject::connect(&dataset, &db::Dataset::currentChanged, self_, refresh));
  connections_.push_back(QObject::connect(&dataset, &db::Dataset::rowsReset, self_, refresh));
  connections_.push_back(QObject::connect(&dataset, &db::Dataset::stateChanged, self_, refresh));
  connections_.push_back(QObject::connect(&dataset, &db::Dataset::rowChanged, self_, [this](int row) {
    if (dataset_ && row == dataset_->currentRow()) reload();
  }));
  // Clearing the pointer makes hasRow answer false, so later calls do not touch the destroyed
  // dataset.
  connections_.push_back(QObject::connect(&dataset, &QObject::destroyed, self_, [this] {
    disconnectAll();
    dataset_ = nullptr;
  }));
  reload();
}

bool DataEditor::hasRow() const { return dataset_ && dataset_->isOpen() && dataset_->currentRow() >= 0; }

void DataEditor::reload() {
  if (storing_) return;  // the editor already shows what it wrote
  // showValue may set off the widget's own change signals; the flag keeps them from being written
  // back as user input.
  loading_ = true;
  QVariant v;
  if (hasRow()) {
    int f = dataset_->fieldIndex(field_);
    if (f >= 0) {
      fieldKnown(dataset_->fieldInfo(f));
      const db::FieldType t = dataset_->fieldInfo(f).type;
      // Binary blobs come as their bytes, text blobs as text unless the
      // editor reads bytes (a picture kept in a text blob).
      if (dataset_->value(f).isNull())
        v = QVariant();
      else if (t == db::FieldType::BinaryBlob || wantsBytes())
        v = QVariant(dataset_->bytes(field_));
      else
        v = dataset_->value(f);
    }
  } else if (dataset_ && dataset_->isOpen()) {
    // Without a row the column is still described to the editor, so it can set itself up before
    // any data comes.
    int f = dataset_->fieldIndex(field_);
    if (f >= 0) fieldKnown(dataset_->fieldInfo(f));
  }
  // Successful stores skip reload, so this keeps the value from before the typing: with 10 loaded
  // and 12 stored since, restoreLoaded writes 10.
  loaded_ = v;
  showValue(v);
  loading_ = false;
}

bool DataEditor::store(const QVariant& v) {
  if (loading_ || !hasRow()) return false;
  storing_ = true;
  bool ok = true;
  try {
    dataset_->setValue(field_, v);
  } catch (const db::DbError& e) {
    ok = false;
    // Cleared before reload, which would otherwise return at once and leave the refused value on
    // show.
    storing_ = false;
    error(e.message(), self_);
    reload();
  }
  storing_ = false;
  return ok;
}

bool DataEditor::beginEdit() {
  if (loading_ || !hasRow()) return false;
  storing_ = true;  // the editor keeps what the user typed
  try {
    dataset_->edit();
  } catch (const db::DbError& e) {
    storing_ = false;
    error(e.message(), self_);
    return false;
  }
  storing_ = false;
  return true;
}

bool DataEditor::restoreLoaded() {
  if (loading_ || !hasRow()) return false;
  const int f = dataset_->fieldIndex(field_);
  if (f < 0) return false;
  return store(loaded_);
}

int DataEditor::fieldWidth() const {
  if (!dataset_ || !dataset_->isOpen()) return 0;
  int f = dataset_->fieldIndex(field_);
  if (f < 0) return 0;
  const db::FieldInfo& info = dataset_->fieldInfo(f);
  // Only a Text column reports its width; other types answer 0.
  return info.type == db::FieldType::Text ? info.width : 0;
}

db::FieldType DataEditor::fieldType() const {
  if (!dataset_ || !dataset_->isOpen()) return db::FieldType::Text;
  int f = dataset_->fieldIndex(field_);
  return f < 0 ? db::FieldType::Text : dataset_->fieldInfo(f).type;
}

// The order is that of construction, as editors register in their constructor and binding does not
// move them.
std::vector<DataEditor*> editorsOf(const db::Dataset& dataset) {
  std::vector<DataEditor*> out;
  for (DataEditor* e : registry())
    if (e->dataset() == &dataset) out.push_back(e);
  return out;
}

bool commitEditors(const db::Dataset& dataset) {
  for (DataEditor* e : editorsOf(dataset)) {
    const QString message = e->pendingError();
    if (message.isEmpty()) continue;
    error(message, e->widget());
    e->widget()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

}  // namespace ui
