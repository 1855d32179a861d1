#pragma once
// The shape of the master file and of every site file, declared once as data.
// Creating a new file and the schema upgrades both read it.

#include <QString>
#include <QStringList>
#include <vector>

namespace catalogue {

enum class ColType {
  Integer,     // INTEGER
  Double,      // DOUBLE PRECISION (amounts, rates, and the FLOAT keys)
  Date,        // DATE
  Time,        // TIME
  Varchar,     // VARCHAR(width) CHARACTER SET WIN1254 COLLATE PXW_TURK
  TextBlob,    // BLOB SUB_TYPE 1 SEGMENT SIZE 1024
  BinaryBlob,  // BLOB SUB_TYPE 0
};

struct Column {
  const char* name;
  ColType type;
  int width = 0;          // characters, Varchar only
  bool notNull = false;
  bool noCollation = false;  // Varchar created without COLLATE PXW_TURK (HESAPKOD.KOD)
};

struct Index {
  const char* name;  // as declared; see effectiveIndexName for the name in a file
  std::vector<const char*> columns;
  bool descending = false;  // serves MAX() over the column
};

struct Table {
  const char* name;
  const char* key;  // row key column, nullptr when the table has none
  std::vector<Column> columns;
  std::vector<Index> indexes;
  std::vector<const char*> primaryKey;  // declared constraint (CARIGRUP only)
  std::vector<const char*> unique;      // declared unique constraint (CARIGRUP only)
};

// Every table, in catalogue order.
const std::vector<Table>& tables();
const Table* findTable(const QString& name);
const Column* findColumn(const Table& table, const QString& column);

// Index names are unique per database: when an earlier table already declares
// an index of the same name, this table's index is prefixed with its table name.
QString effectiveIndexName(const Table& table, const Index& index);

// SQL type text of a column, e.g. "VARCHAR(30) CHARACTER SET WIN1254 COLLATE PXW_TURK".
QString columnTypeSql(const Column& column);
// Identifier as SQL text: always double-quoted, so "NOT" and "TAHAKKUK TARIHI" work.
QString quoted(const QString& identifier);

// CREATE TABLE, its constraints and its CREATE INDEX statements.
QStringList tableDdl(const Table& table);
// The DDL of a whole new file, every table in catalogue order.
QStringList databaseDdl();

}  // namespace catalogue
