/*
 * Reads, writes and sums BANKAHAREKET rows, running each statement in the module's Tr1. One column
 * list feeds the SELECT, INSERT and UPDATE texts, and a parameter list in the same order feeds the
 * writes, so the two must change together. A new row takes its key first, is written through the
 * prepared writer, is committed if the caller wants that, and only then gets its key in memory.
 * The balance and delete checks look rows up by account number, and a separate step renews the key
 * of a dataset row before it is posted.
 */
#include "accounting/bank_movements.h"

#include <QStringList>
#include <QVariantList>
#include <cmath>

#include "core/dmpas.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace movements {

namespace {

// The columns every insert and update writes, in the order of values().
const QStringList& columns() {
  // A column added here also needs its entry at the same place in values() and a read in load().
  // The SELECT puts SIRA first, so load() finds each column one place later: BANKANO is 0 here and
  // 1 there, BAG 13 and 14.
  static const QStringList list = {"BANKANO", "KARTID",  "ODETAR",      "ADSOYAD",    "ISLEMAD",
                                   "ISLEMTIPI", "ACIKLAMA", "DEKONT",    "BORCTUTAR", "ALACAKTUTAR",
                                   "PARABIRIMI", "SUBE",   "HESAPNO",    "BAG"};
  return list;
}

// Texts are cut to their column's width, empty ones stored as NULL.
QVariant text(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }

template <typename T>
QVariant optional(const std::optional<T>& v) {
  // An empty optional becomes NULL, while a stored 0 stays 0; a flat number of 0 is therefore
  // written as 0.
  return v ? QVariant::fromValue(*v) : QVariant();
}

QVariantList values(const Movement& m) {
  return {
      text(m.bankNo, 20),
      optional(m.flatId),
      m.date.isValid() ? QVariant(m.date) : QVariant(),
      text(m.name, 70),
      text(m.kind, 80),
      text(m.direction, 50),
      text(m.paymentName, 100),
      text(m.receipt, 30),
      optional(m.debit),
      optional(m.credit),
      text(m.currency, 20),
      text(m.branch, 80),
      text(m.account, 80),
      optional(m.link),
  };
}

// NULL stays distinct from 0 on reading, so a row that is loaded and then updated keeps its empty
// columns empty.
std::optional<qint64> wholeOrNone(const QVariant& v) {
  return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<double> amountOrNone(const QVariant& v) {
  return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Rounds to the nearest cent instead of cutting: 19.99 * 100 is 1998.9999... as a double, which
// gives 1999 and not 1998.
qint64 cents(double amount) { return std::llround(amount * 100.0); }

// The statement must hold exactly one marker, for the account number, and select a single count.
qint64 countOf(Tdm& module, const QString& sql, const QString& bankNo) {
  return db::Query::scalar(module.database, module.Tr1, sql, {bankNo}).toLongLong();
}

}  // namespace

QString incoming() { return QStringLiteral("Giriş"); }
QString outgoing() { return QStringLiteral("Çıkış"); }

qint64 nextMovementKey(Tdm& module) { return module.NextKey(QStringLiteral("BANKAHAREKET"), QStringLiteral("SIRA")); }

std::optional<Movement> load(Tdm& module, qint64 sira) {
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT SIRA, %1 FROM BANKAHAREKET WHERE SIRA = ?").arg(columns().join(u", ")));
  q.setParam(0, sira);
  q.execute();
  if (!q.next()) return std::nullopt;
  Movement m;
  m.sira = q.value(0).toLongLong();
  m.bankNo = q.text(1);
  m.flatId = wholeOrNone(q.value(2));
  m.date = q.isNull(3) ? QDate() : q.value(3).toDate();
  m.name = q.text(4);
  m.kind = q.text(5);
  m.direction = q.text(6);
  m.paymentName = q.text(7);
  m.receipt = q.text(8);
  m.debit = amountOrNone(q.value(9));
  m.credit = amountOrNone(q.value(10));
  m.currency = q.text(11);
  m.branch = q.text(12);
  m.account = q.text(13);
  m.link = wholeOrNone(q.value(14));
  return m;
}

// One marker stands for SIRA and one more is repeated per column: 14 columns make 15 markers.
MovementWriter::MovementWriter(Tdm& module)
    : insert_(std::make_unique<db::Query>(
          module.database, module.Tr1,
          QStringLiteral("INSERT INTO BANKAHAREKET (SIRA, %1) VALUES (?%2)")
              .arg(columns().join(u", "), QStringLiteral(", ?").repeated(columns().size())))) {}

// Defined here because the header only declares db::Query, and unique_ptr needs the complete type
// to delete it.
MovementWriter::~MovementWriter() = default;

// The key is bound first, matching SIRA at the head of the column list. Every parameter is set
// again on each call, so no value of the previous row carries over.
void MovementWriter::add(const Movement& movement, qint64 key) {
  const QVariantList row = QVariantList{key} + values(movement);
  for (int i = 0; i < row.size(); ++i) insert_->setParam(i, row[i]);
  insert_->execute();
}

void insert(Tdm& module, Movement& movement, bool commit) {
  const qint64 key = nextMovementKey(module);
  MovementWriter(module).add(movement, key);
  if (commit) module.Tr1.commitRetaining();
  // Set last: if the insert or the commit throws, sira keeps its old value and a later save()
  // still treats the row as new.
  movement.sira = key;
}

void update(Tdm& module, const Movement& movement, bool commit) {
  // The separator supplies " = ?" between the names and the text supplies the last one. The key
  // goes at the end of the parameters because the WHERE marker comes last.
  db::Query::exec(module.database, module.Tr1,
                  QStringLiteral("UPDATE BANKAHAREKET SET %1 = ? WHERE SIRA = ?").arg(columns().join(u" = ?, ")),
                  values(movement) + QVariantList{movement.sira});
  if (commit) module.Tr1.commitRetaining();
}

void save(Tdm& module, Movement& movement, bool commit) {
  if (movement.sira == 0)
    insert(module, movement, commit);
  else
    update(module, movement, commit);
}

AccountBalance balanceOf(Tdm& module, const QString& bankNo) {
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT COUNT(*), SUM(COALESCE(BORCTUTAR, 0)), SUM(COALESCE(ALACAKTUTAR, 0)) "
                             "FROM BANKAHAREKET WHERE BANKANO = ?"));
  q.setParam(0, bankNo);
  q.execute();
  AccountBalance balance;
  // An aggregate without GROUP BY returns a row even when nothing matches, so the count tells an
  // account without movements from one whose sums are 0.
  if (!q.next() || q.value(0).toLongLong() == 0) return balance;
  const qint64 debit = cents(q.value(1).toDouble());
  const qint64 credit = cents(q.value(2).toDouble());
  balance.debit = double(debit) / 100.0;
  balance.credit = double(credit) / 100.0;
  // Subtracted in whole cents to keep binary fractions out: 0.30 - 0.10 becomes 30 - 10 = 20, thus
  // 0.20.
  balance.remaining = double(debit - credit) / 100.0;
  return balance;
}

QString accountDeleteRefusal(Tdm& module, const QString& bankNo) {
  if (bankNo.trimmed().isEmpty()) return {};
  const qint64 moves = countOf(module, QStringLiteral("SELECT COUNT(*) FROM BANKAHAREKET WHERE BANKANO = ?"), bankNo);
  const qint64 payments = countOf(module, QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BANKNO = ?"), bankNo);
  const qint64 entries = countOf(
      module, QStringLiteral("SELECT COUNT(*) FROM BORC WHERE BANKNO = ? AND (KARTID = 0 OR KARTID IS NULL)"), bankNo);
  QStringList parts;
  if (moves > 0) parts << QStringLiteral("%1 hareket").arg(moves);
  if (payments > 0) parts << QStringLiteral("%1 ödeme").arg(payments);
  if (entries > 0) parts << QStringLiteral("%1 gider").arg(entries);
  if (parts.isEmpty()) return {};
  // The last part is taken off so that "ve" stands before it: 3, 2 and 1 give "3 hareket, 2 ödeme
  // ve 1 gider". A single part stands alone.
  const QString last = parts.takeLast();
  const QString named = parts.isEmpty() ? last : parts.join(u", ") + QStringLiteral(" ve ") + last;
  return QStringLiteral("Bu hesaba ait %1 kaydı var; hesap silinemez.").arg(named);
}

void retakeTakenKey(Tdm& module, db::Dataset& row) {
  if (row.state() != db::Dataset::State::Insert) return;
  const QString table = row.tableName();
  const QVariant key = row.value(QStringLiteral("SIRA"));
  // A row without a key skips the count and goes straight to a new key; a key that no stored row
  // has is kept.
  if (!key.isNull() &&
      db::Query::scalar(module.database, module.Tr1, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRA = ?").arg(table),
                        {key})
              .toLongLong() == 0)
    return;
  row.setValue(QStringLiteral("SIRA"), module.NextKey(table, QStringLiteral("SIRA")));
}

}  // namespace movements
