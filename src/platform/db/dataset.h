#pragma once
// A buffered row set, what screens and grids work on. It reads a table
// (whole, filtered, ordered) or a query once, keeps the rows in memory and
// keeps one current row. A table dataset can insert, edit and delete; it
// writes back through RDB$DB_KEY, so the row it read is the row it changes
// even where key columns repeat.

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/query.h"

namespace db {

class Connection;
class Transaction;

class Dataset : public QObject {
  Q_OBJECT
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  Dataset(Connection& connection, Transaction& transaction, QObject* parent = nullptr);
  ~Dataset() override;

  // A table, with an optional fixed condition (SQL text that may carry
  // :parameters) and an order.
  void setTable(const QString& table, const QString& where = {}, const QString& orderBy = {});
  // A read-only query.
  void setSql(const QString& sql);
  void setParam(const QString& name, const QVariant& value);
  const QString& tableName() const { return table_; }
  bool isEditable() const { return !table_.isEmpty(); }

  void open();
  void close();
  // Reads the rows again and stays on the same row where it still exists.
  void refresh();
  bool isOpen() const { return state_ != State::Inactive; }
  State state() const { return state_; }

  int rowCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }
  int currentRow() const { return current_; }  // -1 when empty
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }

  // Leaving a changed row posts it; leaving an unchanged new row drops it.
  void first();
  void prior();
  void next();
  void last();
  bool moveTo(int row);
  // Moves to the first row whose field equals the value; false leaves the
  // current row as it was.
  bool locate(const QString& field, const QVariant& value);

  void append();  // new row at the end
  void insert();  // new row before the current one
  void edit();
  void post();
  void cancel();
  void remove();  // deletes the current row
  bool isModified() const { return modified_; }

  int fieldCount() const { return int(fields_.size()); }
  const FieldInfo& fieldInfo(int index) const;
  int fieldIndex(const QString& name) const;  // -1 when absent
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

  QVariant value(const QString& field) const;
  QVariant value(int field) const;
  QVariant value(int row, int field) const;
  QString text(const QString& field) const;
  // Raw bytes of a text or blob field (a text blob that holds picture bytes).
  QByteArray bytes(const QString& field) const;
  double number(const QString& field) const;  // empty counts as 0
  // Puts a browsing row into edit mode first. Texts are cut to the column's width.
  void setValue(const QString& field, const QVariant& value);
  void setValue(int field, const QVariant& value);

  // Hooks a screen sets: defaults of a new row, checks before a post (throw
  // to refuse), and what follows a post or a delete.
  std::function<void(Dataset&)> onNewRecord;
  std::function<void(Dataset&)> beforePost;
  std::function<void(Dataset&)> afterPost;
  std::function<void(Dataset&)> beforeDelete;
  std::function<void(Dataset&)> afterDelete;

 signals:
  void stateChanged(db::Dataset::State state);
  void currentChanged(int row);
  void rowChanged(int row);  // values of a row changed
  void rowsReset();          // opened, closed or refreshed
  void rowInserted(int row);
  void rowRemoved(int row);

 private:
  struct Row {
    std::vector<QVariant> values;
    QByteArray dbKey;
  };

  void checkOpen() const;
  void checkBrowseMode();
  void setCurrent(int row);
  QString selectSql() const;
  void readAll(const QByteArray& keepKey, int keepIndex);
  void beginNew(int at);
  QVariant normalised(int field, const QVariant& value) const;

  Connection& conn_;
  Transaction& tra_;
  QString table_, where_, orderBy_, sql_;
  std::vector<std::pair<QString, QVariant>> params_;
  std::vector<FieldInfo> fields_;
  std::vector<Row> rows_;
  std::vector<bool> changed_;  // per field of the row being edited
  Row saved_;                  // the row as it was before edit
  int current_ = -1;
  bool bof_ = true, eof_ = true;
  bool modified_ = false;
  State state_ = State::Inactive;
  std::unique_ptr<Query> insertQuery_;
  std::vector<int> insertFields_;  // fields insertQuery_ binds, in order
};

}  // namespace db
