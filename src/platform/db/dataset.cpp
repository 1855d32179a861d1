/*
 * Keeps the rows of a table or query in memory and writes single-row changes back by RDB$DB_KEY.
 * open and refresh go through readAll, which fills fields_ and rows_; setValue changes only the
 * buffer and marks changed_, and post turns those marks into an INSERT or UPDATE. Moving to
 * another row first settles the pending one through checkBrowseMode, which posts a modified row
 * and cancels an untouched one. The row being edited or inserted is the one at current_, with
 * saved_ holding what cancel needs. Signals and hooks run synchronously inside these calls, so
 * their order matters.
 */
#include "platform/db/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/textcodec.h"
#include "platform/db/transaction.h"

namespace db {

namespace {

// Quotes an identifier for SQL, doubling inner quotes: A"B becomes "A""B". Quoted names are
// case-sensitive in Firebird, so the caller must supply the exact case.
QString quoteName(const QString& name) {
  QString n = name;
  n.replace(u'"', QLatin1String("\"\""));
  return u'"' + n + u'"';
}

// The column a field writes to, as messages name it.
QString columnName(const FieldInfo& f) { return f.column.isEmpty() ? f.name : f.column; }

bool isNumeric(FieldType t) {
  return t == FieldType::Integer || t == FieldType::BigInt || t == FieldType::Double;
}

// Equality as locate needs it. NULL matches only NULL, numbers compare as doubles so the text "12"
// finds 12, and text that is no number matches no numeric field. Dates ignore a time part; the
// remaining types compare as case-sensitive text.
bool sameValue(FieldType type, const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (isNumeric(type)) {
    bool ok = false;
    double y = b.toDouble(&ok);
    return ok && a.toDouble() == y;
  }
  if (type == FieldType::Date) return a.toDate() == b.toDate();
  return a.toString() == b.toString();
}

// QString::compare(..., Qt::CaseInsensitive) == 0, with the common case of
// two ASCII names decided here (field names are looked up on every setValue).
// Case folding maps a character to one of the same size, so texts of
// different lengths never match.
bool equalIgnoringCase(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    // Setting bit 0x20 lowers an ASCII letter: 'A' (0x41) becomes 'a' (0x61). The range test is
    // needed because other pairs differ by that bit too, such as '@' and '`'.
    const char16_t lower = x | 0x20;
    if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
  }
  return true;
}

// Compares the strings in place, without the copies toString would make for each cell read.
bool sameText(const QVariant& a, const QVariant& b) {
  return a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString &&
         *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
}

}  // namespace

Dataset::Dataset(Connection& connection, Transaction& transaction, QObject* parent)
    : QObject(parent), conn_(connection), tra_(transaction) {
  connect(&conn_, &Connection::aboutToClose, this, [this] {
    // close() keeps the prepared insert for reuse, so it must be dropped here even when the
    // dataset is already closed; a statement must not outlive the attachment.
    insertQuery_.reset();
    if (isOpen()) close();
  });
}

Dataset::~Dataset() = default;

void Dataset::setTable(const QString& table, const QString& where, const QString& orderBy) {
  if (isOpen()) close();
  // The name is later quoted, which makes it case-sensitive, so it is raised to the upper case
  // Firebird gives unquoted names.
  table_ = table.toUpper();
  where_ = where;
  orderBy_ = orderBy;
  sql_.clear();
  insertQuery_.reset();
}

void Dataset::setSql(const QString& sql) {
  if (isOpen()) close();
  // An empty table_ is what marks the dataset as a read-only query for isEditable and selectSql.
  table_.clear();
  sql_ = sql;
  insertQuery_.reset();
}

// Stores the value under its upper-case name, replacing an earlier one. It takes effect at the
// next open or refresh, and it survives setTable and setSql; readAll passes on only the parameters
// the current text names.
void Dataset::setParam(const QString& name, const QVariant& value) {
  QString key = name.toUpper();
  for (auto& p : params_)
    if (p.first == key) {
      p.second = value;
      return;
    }
  params_.emplace_back(key, value);
}

QString Dataset::selectSql() const {
  if (table_.isEmpty()) return sql_;
  // The key comes first so that readAll can split it off by position. The alias T is also
  // available to the where and order texts.
  QString s = QStringLiteral("SELECT T.RDB$DB_KEY, T.* FROM %1 T").arg(quoteName(table_));
  if (!where_.trimmed().isEmpty()) s += QStringLiteral(" WHERE ") + where_;
  if (!orderBy_.trimmed().isEmpty()) s += QStringLiteral(" ORDER BY ") + orderBy_;
  return s;
}

// Replaces the whole buffer and chooses the current row. With keepKey it looks for that row and
// falls back to the first; without one, keepIndex is limited to the rows there are. The query is
// prepared and executed before the old buffer is touched, so a failure there leaves the old rows
// standing.
void Dataset::readAll(const QByteArray& keepKey, int keepIndex) {
  Query q(conn_, tra_, selectSql());
  const QStringList names = q.paramNames();
  for (const auto& p : params_)
    if (names.contains(p.first)) q.setParam(p.first, p.second);
  q.execute();
  // A table select carries RDB$DB_KEY in column 0, which is kept in Row::dbKey and not shown as a
  // field. Field i is therefore query column i + 1.
  const int skip = table_.isEmpty() ? 0 : 1;
  const int n = q.columnCount() - skip;
  std::vector<FieldInfo> fields;
  fields.reserve(size_t(n));
  enum Kind : char { Plain, Text, Blob };
  std::vector<Kind> kind(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    fields.push_back(q.column(i + skip));
    const FieldType t = fields.back().type;
    kind[size_t(i)] = (t == FieldType::TextBlob || t == FieldType::BinaryBlob) ? Blob : t == FieldType::Text ? Text : Plain;
  }
  // The kept insert statement binds fields by position: it goes when the
  // table's columns are no longer the ones it was built for.
  auto sameColumn = [](const FieldInfo& a, const FieldInfo& b) { return a.name == b.name && a.column == b.column; };
  if (insertQuery_ && !std::equal(fields.begin(), fields.end(), fields_.begin(), fields_.end(), sameColumn))
    insertQuery_.reset();
  fields_ = std::move(fields);
  rows_.clear();
  while (q.next()) {
    Row r;
    r.values.reserve(size_t(n));
    if (skip) r.dbKey = q.bytes(0);
    const Row* above = rows_.empty() ? nullptr : &rows_.back();
    for (int i = 0; i < n; ++i) {
      const int column = i + skip;
      if (kind[size_t(i)] == Blob) {
        // Blobs stay raw bytes in the buffer. value() decodes text blobs when asked, so picture
        // bytes in such a column survive unchanged.
        r.values.push_back(q.isNull(column) ? QVariant() : QVariant(q.bytes(column)));
        continue;
      }
      QVariant v = q.value(column);
      // A text equal to the one in the row above shares its storage, so a
      // column of "Nakit" or "TL" holds one string, not one per row.
      if (kind[size_t(i)] == Text && above && sameText(v, above->values[size_t(i)]))
        r.values.push_back(above->values[size_t(i)]);
      else
        r.values.push_back(std::move(v));
    }
    rows_.push_back(std::move(r));
  }
  int target = rows_.empty() ? -1 : 0;
  if (!keepKey.isEmpty()) {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].dbKey == keepKey) {
        target = int(i);
        break;
      }
  } else if (keepIndex >= 0 && !rows_.empty()) {
    // An old index of 7 with 5 rows left gives row 4.
    target = std::min(keepIndex, int(rows_.size()) - 1);
  }
  current_ = target;
  bof_ = true;
  eof_ = rows_.empty();
}

void Dataset::open() {
  if (isOpen()) return;
  if (table_.isEmpty() && sql_.isEmpty()) throw DbError(QStringLiteral("Veri kümesinin tablosu ya da sorgusu yok"));
  // The state changes only after the read succeeds, so a failing query leaves the dataset
  // inactive.
  readAll({}, -1);
  state_ = State::Browse;
  modified_ = false;
  emit rowsReset();
  emit stateChanged(state_);
  emit currentChanged(current_);
}

// Drops the buffer without posting, so an edit still pending is discarded. A caller that wants to
// keep it must post first.
void Dataset::close() {
  if (!isOpen()) return;
  rows_.clear();
  fields_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  state_ = State::Inactive;
  emit rowsReset();
  emit stateChanged(state_);
}

void Dataset::refresh() {
  checkOpen();
  checkBrowseMode();
  // The key is copied because readAll clears the rows it comes from. A query has no keys and falls
  // back to the row index.
  QByteArray key = (current_ >= 0 && !table_.isEmpty()) ? rows_[size_t(current_)].dbKey : QByteArray();
  readAll(key, current_);
  emit rowsReset();
  emit currentChanged(current_);
}

void Dataset::checkOpen() const {
  if (!isOpen()) throw DbError(QStringLiteral("Veri kümesi açık değil: %1").arg(table_.isEmpty() ? sql_ : table_));
}

// Settles a pending row before anything that leaves it. A post that throws passes through and
// stops the move, so the user stays on the refused row. A cancel may remove a row, so row counts
// and indexes taken earlier must not be reused.
void Dataset::checkBrowseMode() {
  if (state_ == State::Edit || state_ == State::Insert) {
    if (modified_)
      post();
    else
      cancel();
  }
}

// Signals only when the index changes. Code that puts a different row at the same index must emit
// currentChanged itself.
void Dataset::setCurrent(int row) {
  if (row == current_) return;
  current_ = row;
  emit currentChanged(current_);
}

void Dataset::first() {
  checkOpen();
  checkBrowseMode();
  setCurrent(rows_.empty() ? -1 : 0);
  bof_ = true;
  eof_ = rows_.empty();
}

void Dataset::last() {
  checkOpen();
  checkBrowseMode();
  setCurrent(int(rows_.size()) - 1);
  eof_ = true;
  bof_ = rows_.empty();
}

// eof_ is set only by a step beyond the last row, not by arriving there. With 3 rows, the call
// made on row 2 stays on row 2 and sets eof_, so a loop running until eof() still handles the last
// row.
void Dataset::next() {
  checkOpen();
  checkBrowseMode();
  bof_ = false;
  if (current_ + 1 < int(rows_.size())) {
    setCurrent(current_ + 1);
    eof_ = false;
  } else {
    eof_ = true;
  }
}

void Dataset::prior() {
  checkOpen();
  checkBrowseMode();
  eof_ = false;
  if (current_ > 0) {
    setCurrent(current_ - 1);
    bof_ = false;
  } else {
    bof_ = true;
  }
}

bool Dataset::moveTo(int row) {
  checkOpen();
  if (row < 0 || row >= int(rows_.size())) return false;
  checkBrowseMode();
  // Checked again because settling a new, untouched row removes it: with 5 rows, row 4 is in range
  // before and out of range after.
  if (row < 0 || row >= int(rows_.size())) return false;
  setCurrent(row);
  bof_ = eof_ = false;
  return true;
}

bool Dataset::locate(const QString& field, const QVariant& value) {
  checkOpen();
  // The field is resolved before the pending row is settled, so an unknown name throws without
  // posting anything.
  int f = fieldIndex(field);
  if (f < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(field));
  checkBrowseMode();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (sameValue(fields_[size_t(f)].type, rows_[i].values[size_t(f)], value)) {
      setCurrent(int(i));
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

// Puts an empty row at index at and makes it current in Insert state. The row exists only in the
// buffer until post sends it.
void Dataset::beginNew(int at) {
  checkOpen();
  if (!isEditable()) throw DbError(QStringLiteral("Bu veri kümesi yalnızca okunur"));
  checkBrowseMode();
  Row r;
  r.values.resize(fields_.size());
  saved_ = Row();
  saved_.dbKey = current_ >= 0 ? rows_[size_t(current_)].dbKey : QByteArray();  // where to return on cancel
  rows_.insert(rows_.begin() + at, std::move(r));
  changed_.assign(fields_.size(), false);
  state_ = State::Insert;
  modified_ = false;
  // Set directly, not through setCurrent: the views must hear of the new row first, and insert()
  // often puts it at the index that was already current, where setCurrent would stay silent.
  current_ = at;
  bof_ = eof_ = false;
  emit rowInserted(at);
  emit stateChanged(state_);
  emit currentChanged(current_);
  // Defaults do not make the row changed: a new row nobody typed into is
  // still dropped when the user leaves it.
  if (onNewRecord) {
    // Runs in Insert state, so the hook can call setValue freely. Only modified_ is reset
    // afterwards; the defaults stay in the row and go into the INSERT if it is posted.
    onNewRecord(*this);
    modified_ = false;
  }
}

void Dataset::append() {
  checkOpen();
  // Must come before rows_.size() is read: dropping an untouched new row turns 5 rows into 4, and
  // the next one then belongs at 4.
  checkBrowseMode();
  beginNew(int(rows_.size()));
}

void Dataset::insert() {
  checkOpen();
  checkBrowseMode();
  beginNew(current_ < 0 ? 0 : current_);
}

void Dataset::edit() {
  checkOpen();
  if (state_ == State::Edit || state_ == State::Insert) return;
  if (!isEditable()) throw DbError(QStringLiteral("Bu veri kümesi yalnızca okunur"));
  if (current_ < 0) throw DbError(QStringLiteral("Düzenlenecek kayıt yok"));
  // The whole row is kept so that cancel can put it back without reading the database.
  saved_ = rows_[size_t(current_)];
  changed_.assign(fields_.size(), false);
  state_ = State::Edit;
  modified_ = false;
  emit stateChanged(state_);
}

// Writes the pending row and returns to Browse; in other states it does nothing. The state changes
// only after the statement succeeds, so a throw from the hook, the text check or the engine leaves
// the row in edit with its values, ready to be corrected. Values set by the database itself, such
// as column defaults, are not read back and appear after a refresh.
void Dataset::post() {
  checkOpen();
  if (state_ != State::Edit && state_ != State::Insert) return;
  // The hook may still set values, so it runs before the texts are checked and the fields to write
  // are collected.
  if (beforePost) beforePost(*this);
  Row& row = rows_[size_t(current_)];
  // A text the file cannot hold refuses the whole post, naming its column.
  for (size_t i = 0; i < fields_.size(); ++i) {
    const QVariant& v = row.values[i];
    if (v.typeId() != QMetaType::QString) continue;
    const QString problem = unstorableTextMessage(v.toString(), columnName(fields_[i]));
    if (!problem.isEmpty()) throw DbError(problem);
  }
  if (state_ == State::Insert) {
    // Untouched NULL fields are left out so the column's default applies, while a field filled and
    // then cleared again is sent as an explicit NULL. With ID and NAME set and NOTE untouched,
    // this holds 0 and 1 and gives two columns with two marks.
    std::vector<int> filled;
    filled.reserve(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i)
      if (!row.values[i].isNull() || changed_[i]) filled.push_back(int(i));
    // Rows that fill the same fields share one prepared statement; its text
    // is built only when the fields change (building it costs as much as a
    // quarter of an insert).
    if (!insertQuery_ || insertFields_ != filled) {
      QStringList cols, marks;
      for (int i : filled) {
        const FieldInfo& f = fields_[size_t(i)];
        cols << quoteName(f.column.isEmpty() ? f.name : f.column);
        marks << QStringLiteral("?");
      }
      QString sql = cols.isEmpty()
                        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING RDB$DB_KEY").arg(quoteName(table_))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING RDB$DB_KEY")
                              .arg(quoteName(table_), cols.join(u','), marks.join(u','));
      // Dropped before the new one is prepared. If preparing throws, the pointer stays empty and
      // the next post builds the statement again, whatever insertFields_ still holds.
      insertQuery_.reset();
      insertQuery_ = std::make_unique<Query>(conn_, tra_, sql);
      insertFields_ = std::move(filled);
    }
    const std::vector<int>& which = insertFields_;
    for (size_t k = 0; k < which.size(); ++k) insertQuery_->setParam(int(k), row.values[size_t(which[k])]);
    insertQuery_->execute();
    // The returned key lets this row be edited or deleted without a refresh.
    row.dbKey = insertQuery_->bytes(0);
  } else {
    // Only changed fields are written, so values another user put into other columns of the row
    // are not overwritten with old ones.
    QStringList sets;
    std::vector<int> which;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (changed_[i]) {
        sets << quoteName(fields_[i].column.isEmpty() ? fields_[i].name : fields_[i].column) + QStringLiteral(" = ?");
        which.push_back(int(i));
      }
    }
    if (!sets.isEmpty()) {
      Query q(conn_, tra_,
              QStringLiteral("UPDATE %1 SET %2 WHERE RDB$DB_KEY = ?").arg(quoteName(table_), sets.join(QStringLiteral(", "))));
      for (size_t k = 0; k < which.size(); ++k) q.setParam(int(k), row.values[size_t(which[k])]);
      // The key takes the mark after the SET values: with two changed fields these use 0 and 1,
      // and the key uses 2.
      q.setParam(int(which.size()), row.dbKey);
      q.execute();
      if (q.rowsAffected() == 0)
        throw DbError(QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı silmiş olabilir."), 0, 0, q.sql());
    }
  }
  state_ = State::Browse;
  modified_ = false;
  emit stateChanged(state_);
  emit rowChanged(current_);
  if (afterPost) afterPost(*this);
}

// Drops a new row or restores an edited one from saved_, without touching the database.
void Dataset::cancel() {
  if (state_ == State::Insert) {
    int at = current_;
    rows_.erase(rows_.begin() + at);
    state_ = State::Browse;
    modified_ = false;
    emit rowRemoved(at);
    int back = -1;
    for (size_t i = 0; i < rows_.size(); ++i)
      if (!saved_.dbKey.isEmpty() && rows_[i].dbKey == saved_.dbKey) back = int(i);
    // Without a remembered row the same index is used, limited to the end: a row dropped at 3 with
    // 3 left gives 2, and an empty set gives -1.
    if (back < 0) back = std::min(at, int(rows_.size()) - 1);
    current_ = back;
    eof_ = bof_ = rows_.empty();
    emit stateChanged(state_);
    emit currentChanged(current_);
  } else if (state_ == State::Edit) {
    rows_[size_t(current_)] = saved_;
    state_ = State::Browse;
    modified_ = false;
    emit rowChanged(current_);
    emit stateChanged(state_);
  }
}

// A new row was never stored, so removing it is just a cancel. Otherwise pending edits are undone
// and the row is deleted by key; the buffer changes only after the statement succeeds, so a
// refused delete leaves the row visible.
void Dataset::remove() {
  checkOpen();
  if (state_ == State::Insert) {
    cancel();
    return;
  }
  if (state_ == State::Edit) cancel();
  if (!isEditable()) throw DbError(QStringLiteral("Bu veri kümesi yalnızca okunur"));
  if (current_ < 0) throw DbError(QStringLiteral("Silinecek kayıt yok"));
  if (beforeDelete) beforeDelete(*this);
  Query q(conn_, tra_, QStringLiteral("DELETE FROM %1 WHERE RDB$DB_KEY = ?").arg(quoteName(table_)));
  q.setParam(0, rows_[size_t(current_)].dbKey);
  q.execute();
  int at = current_;
  rows_.erase(rows_.begin() + at);
  emit rowRemoved(at);
  // The following row moves up into the same index; deleting the last of 5 rows gives 3. The
  // signal below is sent even when the number stays the same, because the row behind it is another
  // one.
  current_ = rows_.empty() ? -1 : std::min(at, int(rows_.size()) - 1);
  eof_ = bof_ = rows_.empty();
  emit currentChanged(current_);
  if (afterDelete) afterDelete(*this);
}

const FieldInfo& Dataset::fieldInfo(int index) const {
  if (index < 0 || size_t(index) >= fields_.size()) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(index));
  return fields_[size_t(index)];
}

// Ignores case and returns the first match, so in a query with repeated column names the later
// ones are reachable only by index.
int Dataset::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (equalIgnoringCase(fields_[i].name, name)) return int(i);
  return -1;
}

QVariant Dataset::value(int row, int field) const {
  // Out-of-range positions read as NULL, which also covers current_ being -1 on an empty set. The
  // lookup by name differs: an unknown field name throws.
  if (row < 0 || size_t(row) >= rows_.size() || field < 0 || size_t(field) >= fields_.size()) return QVariant();
  const QVariant& v = rows_[size_t(row)].values[size_t(field)];
  if (fields_[size_t(field)].type == FieldType::TextBlob && v.typeId() == QMetaType::QByteArray)
    return QVariant(decodeWin1254(v.toByteArray()));
  return v;
}

QVariant Dataset::value(int field) const { return value(current_, field); }

QVariant Dataset::value(const QString& field) const {
  int f = fieldIndex(field);
  if (f < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(field));
  return value(current_, f);
}

QByteArray Dataset::bytes(const QString& field) const {
  int f = fieldIndex(field);
  if (f < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(field));
  if (current_ < 0) return {};
  const QVariant& v = rows_[size_t(current_)].values[size_t(f)];
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  // Values not held as bytes are encoded to WIN1254; the column name is passed along for the error
  // message.
  return encodeWin1254(v.toString(), columnName(fields_[size_t(f)]));
}

QString Dataset::text(const QString& field) const { return valueText(value(field)); }

double Dataset::number(const QString& field) const {
  QVariant v = value(field);
  return v.isNull() ? 0.0 : v.toDouble();
}

// Brings a value into the form the buffer keeps for that field type, so setValue can compare it
// with the stored one. Text is cut to the width ("Ankara" in 5 characters becomes "Ankar"), blank
// text in a number or date field becomes NULL, and a date field drops the time of a QDateTime.
// Other text for a number field passes unconverted.
QVariant Dataset::normalised(int field, const QVariant& value) const {
  const FieldInfo& f = fields_[size_t(field)];
  if (value.isNull()) return QVariant();
  switch (f.type) {
    case FieldType::Text: {
      if (value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (f.width <= 0 || text.size() <= f.width) return value;
      }
      QString s = value.toString();
      if (f.width > 0 && s.size() > f.width) s.truncate(f.width);
      return s;
    }
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Double:
      if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return QVariant();
      return value;
    case FieldType::Date:
      if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
      if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return QVariant();
      return value;
    case FieldType::TextBlob:
      // Bytes are taken as they are, so a picture can be stored in a text blob; other values are
      // encoded first.
      if (value.typeId() == QMetaType::QByteArray) return value;
      return encodeWin1254(value.toString(), columnName(f));
    default:
      return value;
  }
}

void Dataset::setValue(int field, const QVariant& value) {
  checkOpen();
  if (field < 0 || size_t(field) >= fields_.size()) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(field));
  // edit() throws for a read-only query or when there is no current row, so current_ is a valid
  // index below.
  if (state_ == State::Browse) edit();
  QVariant v = normalised(field, value);
  QVariant& slot = rows_[size_t(current_)].values[size_t(field)];
  // An equal value changes nothing, so the field is not marked and leaving the row sends no UPDATE
  // for it. Nullness is compared separately to keep an empty text and NULL apart.
  if (slot.isNull() == v.isNull() && slot == v) return;
  slot = std::move(v);
  changed_[size_t(field)] = true;
  modified_ = true;
  emit rowChanged(current_);
}

void Dataset::setValue(const QString& field, const QVariant& value) {
  int f = fieldIndex(field);
  if (f < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(field));
  setValue(f, value);
}

}  // namespace db
