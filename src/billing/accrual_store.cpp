/*
 * Moves billing rows between the database and the structures the accrual engine works on. Reading
 * goes through small column helpers that turn an SQL null into an empty optional, a null date or
 * 0; readFlat looks one flat up by key, while AllFlatsReader merges three cursors that run in the
 * same order. Writing goes through LedgerWriter, whose prepared INSERTs take their values from
 * lineValues and balanceValues, and rewrite compares those same values with the stored rows to
 * find what changed. The key counters live in the writer's memory between calls. All statements
 * run in the caller's transaction, and nothing here commits it.
 */
#include "billing/accrual_store.h"

#include <QByteArray>
#include <QVariantList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace accrual {

namespace {

// A null column gives an empty optional, so it stays distinct from a stored empty string.
Text textAt(const db::Query& q, int i) {
  if (q.isNull(i)) return std::nullopt;
  return q.value(i).toString();
}
std::optional<double> numberAt(const db::Query& q, int i) {
  if (q.isNull(i)) return std::nullopt;
  return q.value(i).toDouble();
}
QDate dateAt(const db::Query& q, int i) { return q.isNull(i) ? QDate() : q.value(i).toDate(); }
// A null key becomes 0 and so sorts before positive keys where FlatSums breaks ties between equal
// dates by key.
qint64 keyAt(const db::Query& q, int i) { return q.isNull(i) ? 0 : q.value(i).toLongLong(); }

// Columns of the debt and payment reads, after `first` leading columns.
const QString kDebtColumns = QStringLiteral("b.SIRA, b.ISLEMTAR, b.TUTAR, b.ORAN, b.ODEMETURU, b.ISLEMTUR, "
                                            "b.ODEMETIPI, b.PARABIRIMI, b.KULLANICI");
// The order matters: paymentAt reads by offset, so o.MAKBUZNO, the seventh name, has to be found
// at first + 6.
const QString kPaymentColumns = QStringLiteral("o.SIRA, o.ODEMETARIHI, o.TUTAR, o.ORAN, o.ODEMETURU, o.DEKONTNO, "
                                               "o.MAKBUZNO, o.PARABIRIMI, o.KULLANICI");

// Reads the columns by offset from first, which is 0 in readFlat and 1 in AllFlatsReader, where
// the row's database key stands before them. A null amount counts as 0, but a null rate stays
// empty, because FlatSums totals the debts without a rate separately.
Debt debtAt(const db::Query& q, int first) {
  Debt d;
  d.key = keyAt(q, first);
  d.date = dateAt(q, first + 1);
  d.amount = numberAt(q, first + 2).value_or(0);
  d.rate = numberAt(q, first + 3);
  d.kind = textAt(q, first + 4);
  d.means = textAt(q, first + 5);
  d.type = textAt(q, first + 6);
  d.currency = textAt(q, first + 7);
  d.user = textAt(q, first + 8);
  return d;
}

Payment paymentAt(const db::Query& q, int first) {
  Payment p;
  p.key = keyAt(q, first);
  p.date = dateAt(q, first + 1);
  p.amount = numberAt(q, first + 2).value_or(0);
  p.rate = numberAt(q, first + 3);
  p.kind = textAt(q, first + 4);
  p.voucher = textAt(q, first + 5);
  // The column is read as a number and kept as text; the test keeps a null from turning into the
  // text of 0.
  if (!q.isNull(first + 6)) p.receipt = rtl::keyText(q.value(first + 6).toLongLong());
  p.currency = textAt(q, first + 7);
  p.user = textAt(q, first + 8);
  return p;
}

// Begins a new flat in out. The lists are cleared because a caller may pass the same FlatRows for
// flat after flat, and the rows of the previous one would otherwise pile up.
void flatAt(const db::Query& q, int first, FlatRows& out) {
  out.flat = q.isNull(first) ? 0 : qint64(q.value(first).toDouble());
  out.exempt = !q.isNull(first + 1) && q.value(first + 1).toString() == kExempt;
  out.debts.clear();
  out.payments.clear();
}

// Gives 0 when the catalogue lacks the table or the column; lineValues and balanceValues take 0 to
// mean that the text is not cut.
int widthOf(const char* table, const char* column) {
  const catalogue::Table* t = catalogue::findTable(QString::fromLatin1(table));
  const catalogue::Column* c = t ? catalogue::findColumn(*t, QString::fromLatin1(column)) : nullptr;
  return c ? c->width : 0;
}

}  // namespace

Kinds readKinds(db::Connection& database, db::Transaction& transaction) {
  Kinds kinds;
  db::Query q(database, transaction, QStringLiteral("SELECT TURAD, ACIKLAMA, RENGI FROM TURTANIM ORDER BY SIRA"));
  q.execute();
  while (q.next()) {
    // A row without a code could not be looked up by one, so it is left out.
    if (q.isNull(0)) continue;
    QString code = q.value(0).toString();
    while (code.endsWith(u' ')) code.chop(1);
    // Rows arrive in order of SIRA and a code already present is left alone, which is what makes
    // the smallest key win. The blanks are dropped before this test so that "25 " and "25" meet in
    // one entry.
    if (!kinds.contains(code)) kinds.insert(code, Kind{textAt(q, 1), textAt(q, 2)});
  }
  return kinds;
}

// When the flat is not found, out is left as it was, with whatever rows it held before the call.
bool readFlat(db::Connection& database, db::Transaction& transaction, qint64 flat, FlatRows& out) {
  db::Query k(database, transaction, QStringLiteral("SELECT FIRST 1 SIRA, OZEL_KODU2 FROM KART WHERE SIRA = ?"));
  k.setParam(0, flat);
  k.execute();
  if (!k.next()) return false;
  flatAt(k, 0, out);
  k.close();

  // The same order within a flat, date and then key, as in AllFlatsReader, so both ways of reading
  // deliver a flat's debts alike.
  db::Query debts(database, transaction,
                  QStringLiteral("SELECT %1 FROM BORC b WHERE b.KARTID = ? ORDER BY b.ISLEMTAR, b.SIRA").arg(kDebtColumns));
  debts.setParam(0, flat);
  debts.execute();
  while (debts.next()) out.debts.push_back(debtAt(debts, 0));

  // Sorted by o.VADETAR, whereas Payment::date comes from o.ODEMETARIHI, so the list need not be
  // in order of Payment::date. FlatSums sorts for itself.
  db::Query payments(
      database, transaction,
      QStringLiteral("SELECT %1 FROM ODEME o WHERE o.KARTID = ? ORDER BY o.VADETAR, o.SIRA").arg(kPaymentColumns));
  payments.setParam(0, flat);
  payments.execute();
  while (payments.next()) out.payments.push_back(paymentAt(payments, 0));
  return true;
}

// ---------------------------------------------------------------------------

// The flats' order, made total by the row's database key so that the three
// cursors agree on it even where CARIKODU, GRUBU and SIRA repeat.
static const QString kFlatOrder = QStringLiteral("k.CARIKODU, k.GRUBU, k.SIRA, k.RDB$DB_KEY");

// The joins return nothing for a flat without debts or payments, so the cursors cannot be stepped
// in lockstep. Instead the debt and payment cursors each wait on a row until its flat comes up.
struct AllFlatsReader::Impl {
  db::Query flats, debts, payments;
  // True while the cursor stands on a row that has not been handed out yet; false once it has run
  // out.
  bool debtRow = false, paymentRow = false;

  Impl(db::Connection& c, db::Transaction& t)
      : flats(c, t,
              QStringLiteral("SELECT k.RDB$DB_KEY, k.SIRA, k.OZEL_KODU2 FROM KART k ORDER BY %1").arg(kFlatOrder)),
        debts(c, t,
              QStringLiteral("SELECT k.RDB$DB_KEY, %1 FROM KART k JOIN BORC b ON b.KARTID = k.SIRA "
                             "ORDER BY %2, b.ISLEMTAR, b.SIRA")
                  .arg(kDebtColumns, kFlatOrder)),
        payments(c, t,
                 QStringLiteral("SELECT k.RDB$DB_KEY, %1 FROM KART k JOIN ODEME o ON o.KARTID = k.SIRA "
                                "ORDER BY %2, o.VADETAR, o.SIRA")
                     .arg(kPaymentColumns, kFlatOrder)) {
    flats.execute();
    debts.execute();
    payments.execute();
    // Both cursors are put on their first row here, because next() compares the waiting row before
    // it advances.
    debtRow = debts.next();
    paymentRow = payments.next();
  }
};

AllFlatsReader::AllFlatsReader(db::Connection& database, db::Transaction& transaction)
    : d(std::make_unique<Impl>(database, transaction)) {}
AllFlatsReader::~AllFlatsReader() = default;

// One step of a merge by row key. With flats F1, F2, F3 and debts for F1 and F3 only, the call for
// F2 finds F3's debt waiting, takes nothing and leaves it for the following call. This holds only
// while each debt and payment row belongs to a flat that the first cursor returns: a condition
// added to that query alone would leave a cursor stuck on an excluded flat's row, and later flats
// would come out empty.
bool AllFlatsReader::next(FlatRows& out) {
  if (!d->flats.next()) return false;
  // RDB$DB_KEY is a binary value, so it is read and compared as bytes rather than as text.
  const QByteArray key = d->flats.bytes(0);
  flatAt(d->flats, 1, out);
  while (d->debtRow && d->debts.bytes(0) == key) {
    out.debts.push_back(debtAt(d->debts, 1));
    d->debtRow = d->debts.next();
  }
  while (d->paymentRow && d->payments.bytes(0) == key) {
    out.payments.push_back(paymentAt(d->payments, 1));
    d->paymentRow = d->payments.next();
  }
  return true;
}

// ---------------------------------------------------------------------------

namespace {

// TAHAKKUK columns in the order of the INSERT's parameters.
enum LineParam {
  // pKey has to stay first, since the loops that start at pFlat mean all columns but the key.
  // pLineParams has to stay last, since it serves as the number of columns.
  pKey, pFlat, pAccrualDate, pDate, pKind, pMonthName, pMonth, pAmount, pDebt, pPaid, pInterest, pBalance,
  pCode, pName, pType, pColour, pCurrency, pReceipt, pVoucher, pUser, pLineParams
};
// Must follow LineParam name for name. The SQL is built from this table while lineValues fills by
// enum, so two names swapped here would send values to the wrong columns without a compile error.
const char* const kLineColumns[pLineParams] = {
    "SIRAKOD", "KARTID", "TAHAKKUKTARIH", "ISLEMTARIHI", "ISLEMTUR", "AY", "MAY", "TUTAR", "BORC", "ODENEN",
    "FAIZ", "KALAN", "ODEMETURU", "ODEMEAD", "ODEMETIPI", "RENGI", "PARABIRIMI", "MAKBUZNO", "ISLEMADI", "KULLANICI"};

// An empty optional becomes a null QVariant and not 0, so that "no amount" and "amount 0" stay
// apart, in sameValue as well.
QVariant number(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// Gives one question mark for each column, in the order of columns, so a parameter's number is its
// column's place in the list. The names are quoted because one of them, TAHAKKUK TARIHI, contains
// a space; the table name goes in as it is given.
QString insertSql(const QString& table, const QStringList& columns) {
  QStringList quoted, marks;
  for (const QString& c : columns) {
    quoted << catalogue::quoted(c);
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, quoted.join(u','), marks.join(u','));
}

// MAX over an empty table is null, and counting then starts at 1; a largest key of 41 gives 42.
qint64 nextKey(db::Connection& c, db::Transaction& t, const QString& sql) {
  const QVariant max = db::Query::scalar(c, t, sql);
  return max.isNull() ? 1 : qint64(max.toDouble()) + 1;
}

}  // namespace

struct LedgerWriter::Impl {
  db::Query lines, balances;
  db::Connection& connection;
  db::Transaction& transaction;
  qint64 nextLine = 1, nextBalance = 1;
  int widths[pLineParams] = {};
  int unitWidth;

  Impl(db::Connection& c, db::Transaction& t)
      : lines(c, t), balances(c, t), connection(c), transaction(t), unitWidth(widthOf("DURUM", "BIRIM")) {
    readKeys(c, t);
    QStringList columns;
    for (int i = 0; i < pLineParams; ++i) {
      columns << QString::fromLatin1(kLineColumns[i]);
      widths[i] = widthOf("TAHAKKUK", kLineColumns[i]);
    }
    lines.prepare(insertSql(QStringLiteral("TAHAKKUK"), columns));
    // The key comes first, then the names of kBalanceColumns in their order. Both write and
    // rewrite rely on it when they set the key as parameter 0 and the balance values from
    // parameter 1 on.
    balances.prepare(insertSql(QStringLiteral("DURUM"), {"SIRA", "KARTID", "TAHAKKUK TARIHI", "BORC", "ALACAK",
                                                         "FAIZ", "TOPLAM", "BIRIM"}));
  }

  void readKeys(db::Connection& c, db::Transaction& t) {
    nextLine = nextKey(c, t, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"));
    nextBalance = nextKey(c, t, QStringLiteral("SELECT MAX(SIRA) FROM DURUM"));
  }

};

LedgerWriter::LedgerWriter(db::Connection& database, db::Transaction& transaction)
    : d(std::make_unique<Impl>(database, transaction)) {}
LedgerWriter::~LedgerWriter() = default;

void LedgerWriter::readKeys() { d->readKeys(d->connection, d->transaction); }

namespace {

// The values of a line in the order of kLineColumns (the key left empty).
QVariantList lineValues(const LedgerLine& l, const int (&widths)[pLineParams]) {
  // Entries that are not set below stay null: the key, the month number when the line does not ask
  // for it, and absent texts.
  QVariantList v(pLineParams);
  // Cuts before the value is either stored or compared. In a column 20 wide, a text of 25
  // characters is stored as its first 20, and rewrite compares with those 20, so an overlong text
  // does not look changed at each save.
  auto text = [&](int param, const Text& t) {
    if (t) v[param] = widths[param] > 0 ? t->left(widths[param]) : *t;
  };
  v[pFlat] = l.flat;
  v[pAccrualDate] = l.accrualDate;
  v[pDate] = l.date;
  text(pKind, lineKindText(l.kind));
  text(pMonthName, rtl::monthName(l.month));
  if (l.monthNumber) v[pMonth] = l.month;
  v[pAmount] = l.amount;
  v[pDebt] = number(l.debt);
  v[pPaid] = number(l.paid);
  v[pInterest] = number(l.interest);
  v[pBalance] = l.balance;
  text(pCode, l.code);
  text(pName, l.name);
  text(pType, l.type);
  text(pColour, l.colour);
  text(pCurrency, l.currency);
  text(pReceipt, l.receipt);
  text(pVoucher, l.voucher);
  text(pUser, l.user);
  return v;
}

// A stored value against the one the writer would store: the same null-ness
// and, by the column's kind, the same number, date or text. Doubles compare
// exactly: a stored DOUBLE PRECISION reads back as written.
bool sameValue(const QVariant& stored, const QVariant& wanted) {
  // A null equals only another null. Without this test a null would convert to 0 or an empty text
  // and pass for a real one.
  if (stored.isNull() || wanted.isNull()) return stored.isNull() == wanted.isNull();
  // The wanted value's type picks the comparison, as the stored value may arrive in whatever type
  // the column is read as.
  switch (wanted.typeId()) {
    case QMetaType::QDate:
      return stored.toDate() == wanted.toDate();
    case QMetaType::QString:
      return stored.toString() == wanted.toString();
    // Flat keys, the month number and amounts all end here; whole numbers up to 2^53 are exact as
    // doubles.
    default:
      return stored.toDouble() == wanted.toDouble();
  }
}

// The balance row's values after its key, in the INSERT's order.
QVariantList balanceValues(const BalanceRow& b, int unitWidth) {
  QVariantList v{b.flat, b.asOf, b.debts, b.credits, b.interest, b.total, QVariant()};
  // Index 6 is BIRIM, which stays null when the row has no unit.
  if (b.unit) v[6] = unitWidth > 0 ? b.unit->left(unitWidth) : *b.unit;
  return v;
}

// Same order as balanceValues; rewrite pairs names and values by index, both in its SELECT and in
// its UPDATE.
const char* const kBalanceColumns[] = {"KARTID", "TAHAKKUK TARIHI", "BORC", "ALACAK", "FAIZ", "TOPLAM", "BIRIM"};

}  // namespace

// Only inserts. Rows already stored for the flat stay beside the new ones, so use rewrite to
// replace them or delete them first.
int LedgerWriter::write(const FlatLedger& ledger) {
  db::Query& q = d->lines;
  for (const LedgerLine& l : ledger.lines) {
    const QVariantList v = lineValues(l, d->widths);
    q.setParam(pKey, d->nextLine++);
    // Starts after pKey, since lineValues leaves that entry null and it would overwrite the key
    // just set.
    for (int i = pFlat; i < pLineParams; ++i) q.setParam(i, v[i]);
    q.execute();
  }
  db::Query& r = d->balances;
  const QVariantList b = balanceValues(ledger.balance, d->unitWidth);
  r.setParam(0, d->nextBalance++);
  for (int i = 0; i < b.size(); ++i) r.setParam(i + 1, b[i]);
  r.execute();
  return int(ledger.lines.size());
}

bool lockBalanceRow(db::Connection& database, db::Transaction& transaction, qint64 flat) {
  // An UPDATE that matches no row succeeds and locks nothing, so the count has to be tested first.
  if (db::Query::scalar(database, transaction, QStringLiteral("SELECT COUNT(*) FROM DURUM WHERE KARTID = ?"), {flat})
          .toInt() != 1)
    return false;
  // The value does not change, but the row now counts as written by this transaction, and another
  // transaction that wants to write it runs into that until this one ends.
  db::Query::exec(database, transaction, QStringLiteral("UPDATE DURUM SET KARTID = KARTID WHERE KARTID = ?"), {flat});
  return true;
}

// Treats the balance row first and then the lines, each time reading the stored rows in full
// before changing any. With stored keys 5, 6, 9 and four new lines, the first three are compared
// with 5, 6 and 9 and the fourth is inserted under nextLine; with two new lines, 9 is deleted.
int LedgerWriter::rewrite(qint64 flat, const FlatLedger& ledger) {
  db::Connection& c = d->connection;
  db::Transaction& t = d->transaction;
  // The balance row: the flat's one row kept and updated when it differs.
  const QVariantList b = balanceValues(ledger.balance, d->unitWidth);
  QStringList balanceColumns;
  for (const char* name : kBalanceColumns) balanceColumns << catalogue::quoted(QString::fromLatin1(name));
  std::vector<std::pair<qint64, QVariantList>> rows;
  // Turns false at a row whose SIRA is null, which WHERE SIRA = ? could never match.
  bool keyed = true;
  {
    db::Query q(c, t,
                QStringLiteral("SELECT SIRA, %1 FROM DURUM WHERE KARTID = ? ORDER BY SIRA").arg(balanceColumns.join(u',')));
    q.setParam(0, flat);
    q.execute();
    while (q.next()) {
      if (q.isNull(0)) keyed = false;
      QVariantList values;
      for (int i = 0; i < b.size(); ++i) values << q.value(i + 1);
      rows.emplace_back(qint64(q.value(0).toDouble()), values);
    }
  }
  // Only a single row with a key can be updated in place. With none, several or one without a key,
  // the other branch deletes by flat and inserts, which again leaves exactly one row.
  if (rows.size() == 1 && keyed) {
    bool same = true;
    for (int i = 0; same && i < b.size(); ++i) same = sameValue(rows[0].second[i], b[i]);
    if (!same) {
      QStringList balanceSets;
      for (const QString& col : balanceColumns) balanceSets << col + QStringLiteral(" = ?");
      QVariantList params = b;
      // Follows the question marks of the statement: the new column values, then SIRA, then
      // KARTID.
      params << rows[0].first << flat;
      db::Query::exec(c, t,
                      QStringLiteral("UPDATE DURUM SET %1 WHERE SIRA = ? AND KARTID = ?").arg(balanceSets.join(u',')),
                      params);
    }
  } else {
    if (!rows.empty()) db::Query::exec(c, t, QStringLiteral("DELETE FROM DURUM WHERE KARTID = ?"), {flat});
    d->balances.setParam(0, d->nextBalance++);
    for (int i = 0; i < b.size(); ++i) d->balances.setParam(i + 1, b[i]);
    d->balances.execute();
  }

  // The stored lines in key order, with the columns the writer fills and the
  // two it leaves empty (a rewritten line must hold them empty too).
  QStringList columns;
  for (int i = 0; i < pLineParams; ++i) columns << catalogue::quoted(QString::fromLatin1(kLineColumns[i]));
  // extrasEmpty is false when either of the two extra columns holds something. That alone forces
  // an update, because the UPDATE is what sets them to NULL.
  struct Stored {
    qint64 key;
    QVariantList values;
    bool extrasEmpty;
  };
  std::vector<Stored> stored;
  {
    db::Query q(c, t,
                QStringLiteral("SELECT %1, ACIKLAMA, GENELTUTAR FROM TAHAKKUK WHERE KARTID = ? ORDER BY SIRAKOD")
                    .arg(columns.join(u',')));
    q.setParam(0, flat);
    q.execute();
    while (q.next()) {
      // The two extra columns follow the 20 of kLineColumns, so they are at positions 20 and 21.
      Stored s{0, QVariantList(pLineParams), q.isNull(pLineParams) && q.isNull(pLineParams + 1)};
      for (int i = 0; i < pLineParams; ++i) s.values[i] = q.value(i);
      if (s.values[pKey].isNull()) {
        stored.clear();  // a line without its key cannot be updated by it:
        break;           // the flat's rows are written anew below
      }
      s.key = qint64(s.values[pKey].toDouble());
      // Rows arrive sorted by SIRAKOD, so equal keys are neighbours and a look at the last one is
      // enough.
      if (!stored.empty() && stored.back().key == s.key) {
        stored.clear();  // likewise a key held twice
        break;
      }
      stored.push_back(std::move(s));
    }
  }
  // Empty either because the flat had no lines or because a key was null or repeated. In both
  // cases kept becomes 0 below and each new line is inserted.
  if (stored.empty())
    db::Query::exec(c, t, QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = ?"), {flat});

  QStringList sets;
  for (int i = pFlat; i < pLineParams; ++i) sets << columns[i] + QStringLiteral(" = ?");
  // Prepared at first use, so a rewrite that finds nothing to change prepares neither.
  std::optional<db::Query> update, remove;
  const size_t kept = std::min(stored.size(), ledger.lines.size());
  for (size_t n = 0; n < ledger.lines.size(); ++n) {
    const QVariantList v = lineValues(ledger.lines[n], d->widths);
    if (n < kept) {
      const Stored& s = stored[n];
      bool same = s.extrasEmpty;
      for (int i = pFlat; same && i < pLineParams; ++i) same = sameValue(s.values[i], v[i]);
      if (same) continue;
      if (!update) {
        update.emplace(c, t);
        update->prepare(QStringLiteral("UPDATE TAHAKKUK SET %1, ACIKLAMA = NULL, GENELTUTAR = NULL WHERE SIRAKOD = ? AND KARTID = ?")
                            .arg(sets.join(u',')));
      }
      // Numbered without the key: pFlat goes to parameter 0 and pUser to 18, which leaves 19 for
      // SIRAKOD and 20 for KARTID.
      for (int i = pFlat; i < pLineParams; ++i) update->setParam(i - pFlat, v[i]);
      update->setParam(pLineParams - pFlat, s.key);
      update->setParam(pLineParams - pFlat + 1, flat);
      update->execute();
      continue;
    }
    // New lines take keys from nextLine. As long as that lies above the stored keys, they follow
    // the kept lines in key order, as their place in the ledger requires.
    d->lines.setParam(pKey, d->nextLine++);
    for (int i = pFlat; i < pLineParams; ++i) d->lines.setParam(i, v[i]);
    d->lines.execute();
  }
  // After the wholesale delete above, stored is empty and this loop does nothing.
  for (size_t n = kept; n < stored.size(); ++n) {
    if (!remove) {
      remove.emplace(c, t);
      remove->prepare(QStringLiteral("DELETE FROM TAHAKKUK WHERE SIRAKOD = ? AND KARTID = ?"));
    }
    remove->setParam(0, stored[n].key);
    remove->setParam(1, flat);
    remove->execute();
  }

  return int(ledger.lines.size());
}

}  // namespace accrual
