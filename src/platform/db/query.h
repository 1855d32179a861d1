#pragma once
// A prepared SQL statement with named parameters (":TAR1"; a name may stand
// more than once and is matched without regard to case), run as often as
// needed. A SELECT opens a cursor that next() walks; values come back as
// QVariant, null for NULL.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/db/error.h"
#include <vector>

namespace db {

class Connection;
class Transaction;

enum class FieldType { Integer, BigInt, Double, Text, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean, Bytes, Null };

struct FieldInfo {
  QString name;      // column alias as the engine reports it
  QString relation;  // table the column comes from, empty for expressions
  QString column;    // column name in that table
  FieldType type = FieldType::Text;
  int width = 0;     // characters for texts, bytes otherwise
  int scale = 0;
  bool nullable = true;
};

// Splits an SQL text into engine text with '?' markers and the parameter name
// of each marker (upper case). Literals, quoted names and comments are left alone.
struct ParsedSql {
  QString sql;
  QStringList names;
  QList<qsizetype> markers;  // position in sql of each marker's '?'
};
ParsedSql parseNamedParams(const QString& sql);

// A value as plain text: "" for NULL, whole numbers without a fraction,
// dates as day.month.year.
QString valueText(const QVariant& value);

class Query {
 public:
  Query(Connection& connection, Transaction& transaction);
  Query(Connection& connection, Transaction& transaction, const QString& sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  void prepare(const QString& sql);
  const QString& sql() const;
  bool isPrepared() const;
  bool isSelect() const;

  // Parameters keep their values between runs until changed. A text longer
  // than the engine's description of its marker (the width of the column it
  // is compared with) reaches the engine whole: the statement is prepared
  // again with that marker cast to a width that holds it, so a search for a
  // long text finds what contains it instead of failing on the width.
  int paramCount() const;
  QStringList paramNames() const;
  void setParam(const QString& name, const QVariant& value);
  void setParam(int index, const QVariant& value);
  void clearParams();

  // Runs the statement; for a SELECT opens the cursor (before the first row).
  void execute();
  // Moves to the next row of an open cursor; false when there is none.
  bool next();
  void close();
  bool isOpen() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int rowsAffected() const;

  int columnCount() const;
  const FieldInfo& column(int index) const;
  int columnIndex(const QString& name) const;  // -1 when absent

  QVariant value(int index) const;
  QVariant value(const QString& name) const;
  bool isNull(int index) const;
  // Raw bytes of a text or blob column (a text blob holding picture bytes).
  QByteArray bytes(int index) const;
  // Value as text: "" for NULL, so an empty MAX() is told from 0.
  QString text(int index) const;
  QString text(const QString& name) const;

  // Convenience: prepare, bind in order, run and return the first column of
  // the first row (null when there is no row or it is NULL).
  static QVariant scalar(Connection& c, Transaction& t, const QString& sql, const QVariantList& params = {});
  static void exec(Connection& c, Transaction& t, const QString& sql, const QVariantList& params = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace db
