/*
 * Runs SQL through the Firebird OO API with named parameters and hands rows back as QVariant.
 * prepare() rewrites the names to '?' markers, has the engine describe inputs and outputs, and
 * lays out a row buffer from that description. execute() may widen markers and prepare again, then
 * packs the parameters into an input message and either opens a cursor or runs the statement at
 * once. next() fetches into the shared row buffer, which the value readers decode on demand, so a
 * value is readable only while hasRow is set. Closing the connection frees the engine objects, but
 * the text and parameters stay for a later prepare.
 */
#include "platform/db/query.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/db/connection.h"
#include "platform/db/fbapi.h"
#include "platform/db/textcodec.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace db {

using namespace Firebird;

// Copies the text piece by piece and replaces a ':name' with '?', noting the marker's position in
// the output, not in the input. "A = :tar1" gives "A = ?", the name TAR1 and the marker position
// 4. A name that stands twice yields two entries, so names and markers stay parallel to the
// engine's parameter numbers.
ParsedSql parseNamedParams(const QString& sql) {
  ParsedSql out;
  out.sql.reserve(sql.size());
  const qsizetype n = sql.size();
  auto identStart = [](QChar c) { return c.isLetter() || c == u'_'; };
  // A '$' may stand inside a name but not begin one.
  auto identPart = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      qsizetype j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          // A doubled quote is an escaped quote inside the literal, so the scan steps over both:
          // 'it''s :x' stays one literal and its ':x' is not taken for a parameter.
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // For a literal without a closing quote j equals n; mid() stops at the end of the text and
      // the loop ends there.
      out.sql += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      qsizetype j = sql.indexOf(u'\n', i);
      // A comment on the last line has no newline and runs to the end of the text.
      if (j < 0) j = n - 1;
      out.sql += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
      j = j < 0 ? n - 1 : j + 1;
      out.sql += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u':' && i + 1 < n && identStart(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && identPart(sql[j])) ++j;
      out.names << sql.mid(i + 1, j - i - 1).toUpper();
      out.markers << out.sql.size();
      out.sql += u'?';
      // i is left on the last character of the name because the loop's ++i moves past it.
      i = j - 1;
    } else if (c == u'?') {
      // A plain '?' gets an empty name, which keeps the lists parallel; its value is set by index.
      out.names << QString();
      out.markers << out.sql.size();
      out.sql += c;
    } else {
      out.sql += c;
    }
  }
  return out;
}

namespace {

constexpr int kIscDateOffset = 2400001;  // Julian day of 17.11.1858, the engine's day 0

// Both directions shift between Qt's Julian day and the engine's day count: 1.1.2000 is Julian day
// 2451545 and engine day 51544.
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kIscDateOffset); }
ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kIscDateOffset); }
// The engine counts time in units of 1/10000 second, so ten units make a millisecond and finer
// digits are dropped. Noon is 43,200,000 ms or 432,000,000 units.
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }
ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

// Where and how one output column lies in outBuf, kept from the metadata so that reading a value
// needs no call to the engine.
struct OutColumn {
  unsigned type = 0, subType = 0, length = 0, offset = 0, nullOffset = 0, charset = 0;
  int scale = 0;
};

// Chooses the public type of a column. Integer storage with a negative scale holds a decimal
// number, so a NUMERIC stored as SQL_LONG with scale -2 is reported as Double.
FieldType fieldTypeOf(const OutColumn& c) {
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
      return c.scale < 0 ? FieldType::Double : FieldType::Integer;
    case SQL_INT64:
      return c.scale < 0 ? FieldType::Double : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return FieldType::Double;
    case SQL_TEXT:
    case SQL_VARYING:
      return c.charset == fb::kCharsetOctets ? FieldType::Bytes : FieldType::Text;
    case SQL_TYPE_DATE:
      return FieldType::Date;
    case SQL_TYPE_TIME:
      return FieldType::Time;
    case SQL_TIMESTAMP:
      return FieldType::Timestamp;
    case SQL_BLOB:
      return c.subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    case SQL_BOOLEAN:
      return FieldType::Boolean;
    default:
      return FieldType::Null;
  }
}

// The engine gives text lengths in bytes; this divisor turns them into characters. 80 bytes are 20
// characters in UTF8, and 80 in a set not listed here.
int bytesPerChar(unsigned charset) {
  switch (charset) {
    case 3:
      return 3;  // UNICODE_FSS
    case 4:
      return 4;  // UTF8
    default:
      return 1;
  }
}

// Undoes the engine's decimal scaling: 12345 with scale -2 becomes 123.45. A scale of zero or more
// leaves the number unchanged.
double scaled(qint64 v, int scale) {
  double d = double(v);
  for (int i = 0; i < -scale; ++i) d /= 10.0;
  return d;
}

}  // namespace

// Holds the engine objects and buffers of one statement. stmt, inMeta and outMeta belong together
// and are replaced as a set; curIn and inBuf are derived from inMeta and the current parameter
// values. The connection and transaction are held by reference and must outlive the use of the
// query.
struct Query::Impl {
  Connection& conn;
  Transaction& tra;
  // Context object of the signal connections: when it is destroyed with the Impl, Qt disconnects
  // them, so no later signal calls a lambda with a dangling this.
  QObject guard;
  QString sql;
  ParsedSql parsed;
  IStatement* stmt = nullptr;
  IMessageMetadata* inMeta = nullptr;
  IMessageMetadata* outMeta = nullptr;
  IMessageMetadata* curIn = nullptr;
  std::vector<unsigned> curInSignature;  // type and length per marker
  std::vector<unsigned char> inBuf, outBuf;
  IResultSet* rs = nullptr;
  bool hasRow = false;
  unsigned stmtType = 0;
  std::vector<QVariant> params;
  // Per marker: the VARCHAR it is cast to in the engine's text, for texts
  // longer than the engine described it (width 0: as written).
  struct Cast {
    unsigned width = 0;
    bool win1254 = true;  // else CHARACTER SET NONE, as the engine described it
  };
  std::vector<Cast> casts;
  std::vector<FieldInfo> columns;
  std::vector<OutColumn> outCols;
  int affected = 0;

  Impl(Connection& c, Transaction& t) : conn(c), tra(t) {
    // A closing connection takes the statement with it, while the end of a transaction ends just
    // the cursor; the prepared statement can be run again in the next transaction.
    QObject::connect(&conn, &Connection::aboutToClose, &guard, [this] { release(); });
    QObject::connect(&tra, &Transaction::ended, &guard, [this] { dropCursor(); });
  }
  ~Impl() { release(); }

  void dropCursor() {
    if (rs) {
      fb::Status st;
      rs->close(st.get());
      // A successful close() already releases the result set, so release() is called just after a
      // failure. Calling it in both cases would drop the reference twice.
      if (st.failed()) rs->release();
      rs = nullptr;
    }
    hasRow = false;
  }

  // Frees the engine side and leaves sql, parsed, params and casts in place, so ensurePrepared()
  // can build the statement again. The cursor goes first because it belongs to the statement.
  // Pointers are set to null, which makes a second call harmless.
  void release() {
    dropCursor();
    if (curIn) curIn->release(), curIn = nullptr;
    curInSignature.clear();
    if (inMeta) inMeta->release(), inMeta = nullptr;
    if (outMeta) outMeta->release(), outMeta = nullptr;
    if (stmt) {
      fb::Status st;
      stmt->free(st.get());
      // As with the cursor, a successful free() has released the interface itself.
      if (st.failed()) stmt->release();
      stmt = nullptr;
    }
  }

  // Builds the statement and its description anew from parsed and casts. It serves the first
  // prepare, the one after a reconnect and the one with widened markers.
  void doPrepare() {
    release();
    if (!conn.isOpen()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"), 0, 0, sql);
    // The engine prepares within a transaction, so one must be active before its handle is passed.
    tra.ensureActive();
    fb::Status st;
    QByteArray text = encodeWin1254(engineSql());
    stmt = conn.handle()->prepare(st.get(), tra.handle(), text.size(), text.constData(), unsigned(conn.params().dialect),
                                  IStatement::PREPARE_PREFETCH_METADATA);
    st.check(sql);
    stmtType = stmt->getType(st.get());
    inMeta = stmt->getInputMetadata(st.get());
    outMeta = stmt->getOutputMetadata(st.get());
    st.check(sql);
    // Run as a statement, these would end or replace the transaction behind
    // its Transaction object, whose handle would then name nothing; the
    // transaction's own commit and rollback do their work.
    if (stmtType == isc_info_sql_stmt_commit || stmtType == isc_info_sql_stmt_rollback ||
        stmtType == isc_info_sql_stmt_start_trans) {
      release();
      throw DbError(QStringLiteral("Bu komut programın işlemini bitirir ya da değiştirir; burada çalıştırılamaz."), 0, 0,
                    sql);
    }
    unsigned n = outMeta->getCount(st.get());
    columns.assign(n, {});
    outCols.assign(n, {});
    for (unsigned i = 0; i < n; ++i) {
      OutColumn& c = outCols[i];
      c.type = outMeta->getType(st.get(), i);
      c.subType = unsigned(outMeta->getSubType(st.get(), i));
      c.length = outMeta->getLength(st.get(), i);
      c.offset = outMeta->getOffset(st.get(), i);
      c.nullOffset = outMeta->getNullOffset(st.get(), i);
      c.charset = outMeta->getCharSet(st.get(), i);
      c.scale = outMeta->getScale(st.get(), i);
      FieldInfo& f = columns[i];
      f.name = decodeWin1254(QByteArray(outMeta->getAlias(st.get(), i)));
      f.column = decodeWin1254(QByteArray(outMeta->getField(st.get(), i)));
      f.relation = decodeWin1254(QByteArray(outMeta->getRelation(st.get(), i)));
      // An output column without an alias falls back to its column name, so columnIndex() can find
      // it.
      if (f.name.isEmpty()) f.name = f.column;
      f.type = fieldTypeOf(c);
      f.scale = c.scale;
      f.nullable = outMeta->isNullable(st.get(), i);
      // Texts are measured in characters: a VARCHAR(20) in UTF8 has length 80 and width 20.
      f.width = (f.type == FieldType::Text) ? int(c.length) / bytesPerChar(c.charset) : int(c.length);
    }
    // One buffer holds one row; each fetch overwrites it, and the offsets in outCols point into
    // it.
    outBuf.assign(outMeta->getMessageLength(st.get()), 0);
    st.check(sql);
    // Values survive a repeated prepare as long as the number of markers is the same.
    if (params.size() != size_t(parsed.names.size())) params.assign(size_t(parsed.names.size()), QVariant());
  }

  // stmt is null after the connection was closed; the next use then prepares the kept text again.
  void ensurePrepared() {
    if (!stmt) doPrepare();
  }

  // The statement as the engine gets it: the markers of widened parameters
  // cast to their width, in the character set the engine described.
  QString engineSql() const {
    // On the first prepare casts is empty, the loop does not run and the text goes out unchanged.
    // Later a marker at position 4 of "A = ?" with width 40 gives "A = CAST(? AS VARCHAR(40)
    // CHARACTER SET WIN1254)".
    QString out = parsed.sql;
    // From the last marker back, so the positions of those before hold.
    for (qsizetype i = std::min<qsizetype>(parsed.markers.size(), qsizetype(casts.size())) - 1; i >= 0; --i) {
      const Cast& c = casts[size_t(i)];
      if (c.width == 0) continue;
      out.replace(parsed.markers[i], 1,
                  QStringLiteral("CAST(? AS VARCHAR(%1) CHARACTER SET %2)")
                      .arg(c.width)
                      .arg(c.win1254 ? QStringLiteral("WIN1254") : QStringLiteral("NONE")));
    }
    return out;
  }

  // A text parameter longer than its marker's description would be refused
  // by the engine ("string right truncation") however wide the message is,
  // since the engine converts the message to the described type; such a
  // marker is cast to a width that holds the text and the statement is
  // prepared again. Widths only grow, so a statement is re-prepared rarely.
  void widenLongTexts() {
    // Needs inMeta, so the statement must be prepared, and must run before buildInput(), because
    // preparing again discards the input layout.
    fb::Status st;
    const unsigned n = inMeta->getCount(st.get());
    st.check(sql);
    if (casts.size() != n) casts.assign(n, {});
    bool changed = false;
    for (unsigned i = 0; i < n && i < params.size(); ++i) {
      const QVariant& v = params[i];
      if (v.isNull() || v.typeId() != QMetaType::QString) continue;
      // The low bit of an SQL type code flags nullability and is masked off before comparing.
      const unsigned type = inMeta->getType(st.get(), i) & ~1u;
      const unsigned charset = inMeta->getCharSet(st.get(), i);
      if ((type != SQL_VARYING && type != SQL_TEXT) || charset == fb::kCharsetOctets) continue;
      // The capacity is counted in characters, like the QString size it is compared with.
      const unsigned capacity = inMeta->getLength(st.get(), i) / unsigned(bytesPerChar(charset));
      st.check(sql);
      const unsigned need = unsigned(v.toString().size());
      if (need <= capacity) continue;
      constexpr unsigned kLongestVarchar = 32765;
      // Doubling leaves room for the next text. For a marker described as 20 characters, a text of
      // 30 gives max(30, 40) = 40; a following text of 35 then fits without another prepare.
      // Character set 0 is NONE and is kept as such.
      casts[i] = {std::min(kLongestVarchar, std::max(need, 2 * capacity)), charset != 0};
      changed = true;
    }
    if (!changed) return;
    std::vector<QVariant> kept = params;
    doPrepare();
    params = std::move(kept);
  }

  // Tells statements that open a cursor from those that execute() runs at once, including ones
  // that return a single row.
  bool isSelectType() const {
    return stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd;
  }

  // Engine type and length chosen to carry each parameter's value.
  void chooseType(unsigned i, const QVariant& v, unsigned& type, unsigned& length, unsigned& charset, fb::Status& st) {
    // Starts from the engine's own description, which a NULL keeps, then switches to the type that
    // fits the QVariant. The engine converts from there to the marker's type, so a number may be
    // bound to a text column or the reverse.
    unsigned origType = inMeta->getType(st.get(), i);
    unsigned origLen = inMeta->getLength(st.get(), i);
    type = origType, length = origLen, charset = inMeta->getCharSet(st.get(), i);
    if (v.isNull()) return;
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::ULong:
        type = SQL_INT64, length = 8;
        return;
      case QMetaType::Bool:
        type = SQL_LONG, length = 4;
        return;
      case QMetaType::Double:
      case QMetaType::Float:
        type = SQL_DOUBLE, length = 8;
        return;
      case QMetaType::QDate:
        type = SQL_TYPE_DATE, length = 4;
        return;
      case QMetaType::QTime:
        type = SQL_TYPE_TIME, length = 4;
        return;
      case QMetaType::QDateTime:
        type = SQL_TIMESTAMP, length = 8;
        return;
      case QMetaType::QByteArray: {
        if (origType == SQL_BLOB) return;
        unsigned need = unsigned(v.toByteArray().size());
        type = SQL_VARYING, charset = fb::kCharsetOctets;
        // Using at least the described length keeps the signature stable when short values of
        // different sizes follow each other, so the input metadata can be reused.
        length = std::max({need, 1u, (origType == SQL_VARYING || origType == SQL_TEXT) ? origLen : 0u});
        return;
      }
      default: {
        if (origType == SQL_BLOB) return;
        unsigned need = unsigned(v.toString().size());  // one byte a character
        bool origText = (origType == SQL_VARYING || origType == SQL_TEXT) && charset != fb::kCharsetOctets;
        type = SQL_VARYING;
        if (!origText) charset = fb::kCharsetWin1254;
        // For a text marker described with 20 bytes, both "abc" and "abcde" give length 20. A text
        // bound to a marker of another type, such as a date, gets at least 64 bytes in WIN1254 and
        // is converted by the engine.
        length = std::max({need, origText ? origLen : 64u, 1u});
        return;
      }
    }
  }

  // Stores the data as a new blob in the current transaction and returns its id through the
  // pointer. Data goes in pieces of at most 32768 bytes: 70000 bytes make pieces of 32768, 32768
  // and 4464. Empty data makes an empty blob, not NULL.
  void writeBlob(ISC_QUAD* id, const QByteArray& data, fb::Status& st) {
    IBlob* blob = conn.handle()->createBlob(st.get(), tra.handle(), id, 0, nullptr);
    st.check(sql);
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
      qsizetype len = std::min<qsizetype>(32768, data.size() - pos);
      blob->putSegment(st.get(), unsigned(len), data.constData() + pos);
      if (st.failed()) {
        // The error is copied before the status is cleared for cancel(), which would otherwise
        // overwrite it.
        DbError e = st.error(sql);
        st.clear();
        blob->cancel(st.get());
        throw e;
      }
    }
    blob->close(st.get());
    st.check(sql);
  }

  // Packs the parameters into inBuf in the layout of curIn. It reads params[i] for each marker the
  // engine reports, so the two counts must agree.
  void buildInput() {
    fb::Status st;
    unsigned n = inMeta->getCount(st.get());
    st.check(sql);
    if (n == 0) {
      // An empty buffer tells execute() to pass neither message nor metadata.
      inBuf.clear();
      return;
    }
    // Three numbers a marker: type, length and character set. Those of marker 2 start at index 6.
    std::vector<unsigned> signature(size_t(n) * 3);
    for (unsigned i = 0; i < n; ++i) chooseType(i, params[i], signature[i * 3], signature[i * 3 + 1], signature[i * 3 + 2], st);
    st.check(sql);
    // Offsets and message size depend on the signature alone, so an unchanged one lets repeated
    // runs skip the metadata builder.
    if (!curIn || signature != curInSignature) {
      if (curIn) curIn->release(), curIn = nullptr;
      IMetadataBuilder* b = inMeta->getBuilder(st.get());
      st.check(sql);
      for (unsigned i = 0; i < n; ++i) {
        unsigned type = signature[i * 3], length = signature[i * 3 + 1], charset = signature[i * 3 + 2];
        b->setType(st.get(), i, type | 1);  // | 1: nullable
        if (type != SQL_BLOB) {
          b->setLength(st.get(), i, length);
          // The value is sent unscaled. With a described scale of -2 left in place, a sent 500
          // would be read as 5.00.
          b->setScale(st.get(), i, 0);
          b->setSubType(st.get(), i, 0);
        }
        if (type == SQL_VARYING || type == SQL_TEXT) b->setCharSet(st.get(), i, charset);
      }
      curIn = b->getMetadata(st.get());
      b->release();
      st.check(sql);
      curInSignature = signature;
      inBuf.assign(curIn->getMessageLength(st.get()), 0);
    }
    for (unsigned i = 0; i < n; ++i) {
      const QVariant& v = params[i];
      unsigned off = curIn->getOffset(st.get(), i);
      unsigned nullOff = curIn->getNullOffset(st.get(), i);
      unsigned type = signature[i * 3];
      unsigned length = signature[i * 3 + 1];
      // The engine reads -1 as NULL and 0 as a value. The data bytes of a NULL may still be those
      // of an earlier run, since the flag makes them irrelevant.
      short nullFlag = v.isNull() ? -1 : 0;
      std::memcpy(&inBuf[nullOff], &nullFlag, sizeof nullFlag);
      if (v.isNull()) continue;
      // Values are copied with memcpy because the byte buffer must not be accessed through
      // pointers of other types.
      unsigned char* p = &inBuf[off];
      switch (type) {
        case SQL_INT64: {
          qint64 x = v.toLongLong();
          std::memcpy(p, &x, 8);
          break;
        }
        case SQL_LONG: {
          qint32 x = v.toBool() ? 1 : 0;
          std::memcpy(p, &x, 4);
          break;
        }
        case SQL_DOUBLE: {
          double x = v.toDouble();
          std::memcpy(p, &x, 8);
          break;
        }
        case SQL_TYPE_DATE: {
          ISC_DATE x = encodeDate(v.toDate());
          std::memcpy(p, &x, 4);
          break;
        }
        case SQL_TYPE_TIME: {
          ISC_TIME x = encodeTime(v.toTime());
          std::memcpy(p, &x, 4);
          break;
        }
        case SQL_TIMESTAMP: {
          QDateTime dt = v.toDateTime();
          ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
          std::memcpy(p, &x, 8);
          break;
        }
        case SQL_BLOB: {
          QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : encodeWin1254(v.toString());
          ISC_QUAD id;
          // The message carries just the blob's id, so the contents must be written before the
          // statement runs.
          writeBlob(&id, data, st);
          std::memcpy(p, &id, sizeof id);
          break;
        }
        default: {  // SQL_VARYING
          QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : encodeWin1254(v.toString());
          // A VARYING value is a two-byte length followed by the bytes, without a terminator.
          unsigned short len = static_cast<unsigned short>(std::min<qsizetype>(data.size(), length));
          std::memcpy(p, &len, 2);
          std::memcpy(p + 2, data.constData(), len);
          break;
        }
      }
    }
    st.check(sql);
  }

  // Collects a blob's segments into one array, reading through the query's own transaction, which
  // must therefore still be active.
  QByteArray readBlob(const ISC_QUAD* id) const {
    fb::Status st;
    ISC_QUAD copy = *id;
    IBlob* blob = conn.handle()->openBlob(st.get(), tra.handle(), &copy, 0, nullptr);
    st.check(sql);
    QByteArray out;
    char buffer[32768];
    for (;;) {
      unsigned got = 0;
      int r = blob->getSegment(st.get(), sizeof buffer, buffer, &got);
      // RESULT_SEGMENT means that the segment is longer than the buffer and its rest comes with
      // the next call; the bytes received so far count in both cases.
      if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
        out.append(buffer, qsizetype(got));
        continue;
      }
      if (r == IStatus::RESULT_NO_DATA) break;
      DbError e = st.error(sql);
      st.clear();
      blob->close(st.get());
      throw e;
    }
    blob->close(st.get());
    return out;
  }

  // nullAt() and rawAt() index the buffers unchecked, so callers run this first. It refuses a read
  // before the first next(), after the last row and after the transaction has ended.
  void checkColumn(int i) const {
    if (!hasRow) throw DbError(QStringLiteral("Okunacak kayıt yok"), 0, 0, sql);
    if (i < 0 || size_t(i) >= outCols.size())
      throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(i), 0, 0, sql);
  }

  bool nullAt(int i) const {
    short flag;
    std::memcpy(&flag, &outBuf[outCols[size_t(i)].nullOffset], sizeof flag);
    return flag != 0;
  }

  // Gives the stored bytes without decoding or trimming: a CHAR keeps its padding and a text blob
  // its original bytes. Types other than texts and blobs give an empty array.
  QByteArray rawAt(int i) const {
    const OutColumn& c = outCols[size_t(i)];
    const unsigned char* p = &outBuf[c.offset];
    switch (c.type) {
      case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return QByteArray(reinterpret_cast<const char*>(p + 2), len);
      }
      case SQL_TEXT:
        return QByteArray(reinterpret_cast<const char*>(p), c.length);
      case SQL_BLOB:
        return readBlob(reinterpret_cast<const ISC_QUAD*>(p));
      default:
        return {};
    }
  }

  // Decodes one column of the current row by its engine type. A NULL is recognised by its flag
  // before the data bytes are looked at.
  QVariant valueAt(int i) const {
    checkColumn(i);
    if (nullAt(i)) return QVariant();
    const OutColumn& c = outCols[size_t(i)];
    const unsigned char* p = &outBuf[c.offset];
    switch (c.type) {
      case SQL_SHORT: {
        qint16 x;
        std::memcpy(&x, p, 2);
        return c.scale < 0 ? QVariant(scaled(x, c.scale)) : QVariant(int(x));
      }
      case SQL_LONG: {
        qint32 x;
        std::memcpy(&x, p, 4);
        return c.scale < 0 ? QVariant(scaled(x, c.scale)) : QVariant(int(x));
      }
      case SQL_INT64: {
        qint64 x;
        std::memcpy(&x, p, 8);
        return c.scale < 0 ? QVariant(scaled(x, c.scale)) : QVariant(x);
      }
      case SQL_FLOAT: {
        float x;
        std::memcpy(&x, p, 4);
        return QVariant(double(x));
      }
      case SQL_DOUBLE:
      case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, p, 8);
        return QVariant(x);
      }
      case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, p, 4);
        return QVariant(decodeDate(x));
      }
      case SQL_TYPE_TIME: {
        ISC_TIME x;
        std::memcpy(&x, p, 4);
        return QVariant(decodeTime(x));
      }
      case SQL_TIMESTAMP: {
        ISC_TIMESTAMP x;
        std::memcpy(&x, p, 8);
        return QVariant(QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time)));
      }
      case SQL_BOOLEAN:
        return QVariant(*p != 0);
      case SQL_TEXT: {
        QByteArray raw = rawAt(i);
        // Raw bytes are returned untrimmed, since a trailing 0x20 may be data there; for texts the
        // blanks are the padding of CHAR and are removed.
        if (c.charset == fb::kCharsetOctets) return QVariant(raw);
        int len = int(raw.size());
        while (len > 0 && raw[len - 1] == ' ') --len;
        return QVariant(decodeWin1254(raw.constData(), len));
      }
      case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        if (c.charset == fb::kCharsetOctets) return QVariant(QByteArray(reinterpret_cast<const char*>(p + 2), len));
        return QVariant(decodeWin1254(reinterpret_cast<const char*>(p + 2), len));
      }
      case SQL_BLOB: {
        QByteArray raw = readBlob(reinterpret_cast<const ISC_QUAD*>(p));
        return c.subType == 1 ? QVariant(decodeWin1254(raw)) : QVariant(raw);
      }
      default:
        return QVariant();
    }
  }
};

Query::Query(Connection& connection, Transaction& transaction) : d(std::make_unique<Impl>(connection, transaction)) {}

// The delegated constructor has finished by the time prepare() runs, so a throw from it still runs
// the destructor.
Query::Query(Connection& connection, Transaction& transaction, const QString& sql) : Query(connection, transaction) {
  prepare(sql);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Query::~Query() = default;

void Query::prepare(const QString& sql) {
  d->sql = sql;
  d->parsed = parseNamedParams(sql);
  // Values and casts belong to the markers of the old text. Both are reset before doPrepare(),
  // which already builds the engine text from casts.
  d->params.assign(size_t(d->parsed.names.size()), QVariant());
  d->casts.clear();
  d->doPrepare();
}

const QString& Query::sql() const { return d->sql; }
bool Query::isPrepared() const { return d->stmt != nullptr; }

bool Query::isSelect() const {
  d->ensurePrepared();
  return d->isSelectType();
}

int Query::paramCount() const { return int(d->parsed.names.size()); }
QStringList Query::paramNames() const { return d->parsed.names; }

void Query::setParam(const QString& name, const QVariant& value) {
  QString key = name.toUpper();
  // ":tar1" and "TAR1" name the same parameter.
  if (key.startsWith(u':')) key.remove(0, 1);
  bool found = false;
  for (qsizetype i = 0; i < d->parsed.names.size(); ++i) {
    if (d->parsed.names[i] == key) {
      // There is no break after a match, because a name may stand at several markers and they all
      // take the value.
      d->params[size_t(i)] = value;
      found = true;
    }
  }
  if (!found) throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(name), 0, 0, d->sql);
}

void Query::setParam(int index, const QVariant& value) {
  if (index < 0 || size_t(index) >= d->params.size())
    throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(index), 0, 0, d->sql);
  d->params[size_t(index)] = value;
}

void Query::clearParams() {
  for (auto& p : d->params) p = QVariant();
}

// The order matters: the transaction and the statement must exist before the markers can be
// measured, and widening may replace the metadata from which buildInput() builds the message. An
// open cursor is closed first, as a new run replaces it.
void Query::execute() {
  d->tra.ensureActive();
  d->ensurePrepared();
  d->dropCursor();
  d->widenLongTexts();
  d->buildInput();
  fb::Status st;
  void* in = d->inBuf.empty() ? nullptr : d->inBuf.data();
  IMessageMetadata* inMeta = d->inBuf.empty() ? nullptr : d->curIn;
  d->affected = 0;
  if (d->isSelectType()) {
    d->rs = d->stmt->openCursor(st.get(), d->tra.handle(), inMeta, in, d->outMeta, 0);
    st.check(d->sql);
    return;
  }
  // A statement that is no SELECT but has output columns delivers its one row straight into
  // outBuf; value() can read it without a call to next().
  bool returning = !d->outCols.empty();
  d->stmt->execute(st.get(), d->tra.handle(), inMeta, in, returning ? d->outMeta : nullptr,
                   returning ? d->outBuf.data() : nullptr);
  st.check(d->sql);
  d->hasRow = returning;
  d->affected = int(d->stmt->getAffectedRecords(st.get()));
  // The statement has already run, so an error in fetching the count is not raised.
  st.clear();
}

// Without a cursor this also clears hasRow, so calling it after a statement that returned a row
// makes that row unreadable.
bool Query::next() {
  if (!d->rs) {
    d->hasRow = false;
    return false;
  }
  fb::Status st;
  int r = d->rs->fetchNext(st.get(), d->outBuf.data());
  st.check(d->sql);
  if (r == IStatus::RESULT_OK) {
    d->hasRow = true;
    return true;
  }
  // The cursor closes itself behind the last row; isOpen() is then false, and further calls keep
  // returning false.
  d->dropCursor();
  return false;
}

void Query::close() { d->dropCursor(); }
bool Query::isOpen() const { return d->rs != nullptr; }
int Query::rowsAffected() const { return d->affected; }
int Query::columnCount() const { return int(d->columns.size()); }

const FieldInfo& Query::column(int index) const {
  if (index < 0 || size_t(index) >= d->columns.size())
    throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(index), 0, 0, d->sql);
  return d->columns[size_t(index)];
}

int Query::columnIndex(const QString& name) const {
  // When two columns share a name, the first one is found.
  for (size_t i = 0; i < d->columns.size(); ++i)
    if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

QVariant Query::value(int index) const { return d->valueAt(index); }

QVariant Query::value(const QString& name) const {
  int i = columnIndex(name);
  if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name), 0, 0, d->sql);
  return d->valueAt(i);
}

bool Query::isNull(int index) const {
  d->checkColumn(index);
  return d->nullAt(index);
}

QByteArray Query::bytes(int index) const {
  d->checkColumn(index);
  // NULL and an empty value both give an empty array; isNull() tells them apart.
  if (d->nullAt(index)) return {};
  return d->rawAt(index);
}

QString valueText(const QVariant& v) {
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double) {
    double x = v.toDouble();
    // Below 9.0e15 a double still represents whole numbers exactly, so these go through the key
    // formatting.
    if (std::abs(x) < 9.0e15 && x == std::trunc(x)) return rtl::keyText(x);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    return QString::number(x, 'g', 15);
  }
  if (v.typeId() == QMetaType::QDate) return rtl::dateText(v.toDate());
  return v.toString();
}

QString Query::text(int index) const { return valueText(value(index)); }

QString Query::text(const QString& name) const {
  int i = columnIndex(name);
  if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name), 0, 0, d->sql);
  return text(i);
}

QVariant Query::scalar(Connection& c, Transaction& t, const QString& sql, const QVariantList& params) {
  Query q(c, t, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  q.execute();
  // A statement that is no SELECT has its row, if it returns one, right after execute(); without
  // one the result is null.
  if (!q.isSelect()) return q.d->hasRow ? q.value(0) : QVariant();
  if (!q.next()) return QVariant();
  return q.value(0);
}

void Query::exec(Connection& c, Transaction& t, const QString& sql, const QVariantList& params) {
  // Markers beyond the given values stay NULL, while more values than markers make setParam()
  // throw. The query's destructor frees the statement.
  Query q(c, t, sql);
  for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
  q.execute();
}

}  // namespace db
