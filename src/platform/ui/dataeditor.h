#pragma once
// The link between one editor and one field of a dataset: the editor shows
// the field of the dataset's current row and follows the row as it moves,
// is refreshed, changes state or is changed by code; what the user types is
// written into the field, which puts a browsing row into editing.
//
// An editor that holds typed text it cannot store (a letter in an amount, a
// date that does not exist) keeps it pending; commitEditors() is what a
// screen calls before it saves or leaves the row: it shows the message of the
// first such editor, puts the focus there and answers false.

#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/dataset.h"

class QWidget;

namespace ui {

class DataEditor {
 public:
  explicit DataEditor(QWidget* self);
  virtual ~DataEditor();
  DataEditor(const DataEditor&) = delete;
  DataEditor& operator=(const DataEditor&) = delete;

  void bind(db::Dataset& dataset, const QString& field);
  db::Dataset* dataset() const { return dataset_; }
  const QString& field() const { return field_; }
  QWidget* widget() const { return self_; }

  // Message for the typed text that is waiting; "" when nothing waits.
  virtual QString pendingError() const { return {}; }

  // Shows the field of the current row again (also when the dataset is
  // closed or has no row: then the editor is empty).
  void reload();

 protected:
  // Shows the value; v is null for NULL, a closed dataset or no row.
  virtual void showValue(const QVariant& v) = 0;
  // True for an editor that shows raw bytes whatever the column's type.
  virtual bool wantsBytes() const { return false; }
  // Called after binding, when the field's description is known.
  virtual void fieldKnown(const db::FieldInfo&) {}
  // Writes the user's value into the current row (a database error is shown
  // in a box). False when there is no row to write into or it failed.
  bool store(const QVariant& v);
  // Puts a browsing row into editing without changing a value.
  bool beginEdit();
  // Typed text that is no value: the field goes back to what the editor
  // showed before the typing began, and the row is in editing.
  bool restoreLoaded();
  // Text or blob column width in characters; 0 when unknown or unlimited.
  int fieldWidth() const;
  db::FieldType fieldType() const;
  bool hasRow() const;
  bool isLoading() const { return loading_; }

 private:
  void disconnectAll();

  QWidget* self_;
  db::Dataset* dataset_ = nullptr;
  QString field_;
  std::vector<QMetaObject::Connection> connections_;
  QVariant loaded_;  // the value last shown from the row
  bool loading_ = false;
  bool storing_ = false;
};

// Binds a new editor to a field and hands it back, so a form is built one
// line per editor.
template <typename E>
E* bound(E* editor, db::Dataset& dataset, const char* field) {
  editor->bind(dataset, QString::fromLatin1(field));
  return editor;
}

// Every editor bound to the dataset accepts what it holds; see above.
bool commitEditors(const db::Dataset& dataset);
// Every editor bound to the dataset (in the order they were bound).
std::vector<DataEditor*> editorsOf(const db::Dataset& dataset);

}  // namespace ui
