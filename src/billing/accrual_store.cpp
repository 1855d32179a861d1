#include "billing/accrual_store.h"

#include <QByteArray>

#include "core/catalogue.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace accrual {

namespace {

Text textAt(const db::Query& q, int i) {
  if (q.isNull(i)) return std::nullopt;
  return q.value(i).toString();
}
std::optional<double> numberAt(const db::Query& q, int i) {
  if (q.isNull(i)) return std::nullopt;
  return q.value(i).toDouble();
}
QDate dateAt(const db::Query& q, int i) { return q.isNull(i) ? QDate() : q.value(i).toDate(); }
qint64 keyAt(const db::Query& q, int i) { return q.isNull(i) ? 0 : q.value(i).toLongLong(); }

// Columns of the debt and payment reads, after `first` leading columns.
const QString kDebtColumns = QStringLiteral("b.SIRA, b.ISLEMTAR, b.TUTAR, b.ORAN, b.ODEMETURU, b.ISLEMTUR, "
                                            "b.ODEMETIPI, b.PARABIRIMI, b.KULLANICI");
const QString kPaymentColumns = QStringLiteral("o.SIRA, o.ODEMETARIHI, o.TUTAR, o.ORAN, o.ODEMETURU, o.DEKONTNO, "
                                               "o.MAKBUZNO, o.PARABIRIMI, o.KULLANICI");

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
  if (!q.isNull(first + 6)) p.receipt = rtl::keyText(q.value(first + 6).toLongLong());
  p.currency = textAt(q, first + 7);
  p.user = textAt(q, first + 8);
  return p;
}

void flatAt(const db::Query& q, int first, FlatRows& out) {
  out.flat = q.isNull(first) ? 0 : qint64(q.value(first).toDouble());
  out.exempt = !q.isNull(first + 1) && q.value(first + 1).toString() == kExempt;
  out.debts.clear();
  out.payments.clear();
}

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
    if (q.isNull(0)) continue;
    QString code = q.value(0).toString();
    while (code.endsWith(u' ')) code.chop(1);
    if (!kinds.contains(code)) kinds.insert(code, Kind{textAt(q, 1), textAt(q, 2)});
  }
  return kinds;
}

bool readFlat(db::Connection& database, db::Transaction& transaction, qint64 flat, FlatRows& out) {
  db::Query k(database, transaction, QStringLiteral("SELECT FIRST 1 SIRA, OZEL_KODU2 FROM KART WHERE SIRA = ?"));
  k.setParam(0, flat);
  k.execute();
  if (!k.next()) return false;
  flatAt(k, 0, out);
  k.close();

  db::Query debts(database, transaction,
                  QStringLiteral("SELECT %1 FROM BORC b WHERE b.KARTID = ? ORDER BY b.ISLEMTAR, b.SIRA").arg(kDebtColumns));
  debts.setParam(0, flat);
  debts.execute();
  while (debts.next()) out.debts.push_back(debtAt(debts, 0));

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

struct AllFlatsReader::Impl {
  db::Query flats, debts, payments;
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
    debtRow = debts.next();
    paymentRow = payments.next();
  }
};

AllFlatsReader::AllFlatsReader(db::Connection& database, db::Transaction& transaction)
    : d(std::make_unique<Impl>(database, transaction)) {}
AllFlatsReader::~AllFlatsReader() = default;

bool AllFlatsReader::next(FlatRows& out) {
  if (!d->flats.next()) return false;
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
  pKey, pFlat, pAccrualDate, pDate, pKind, pMonthName, pMonth, pAmount, pDebt, pPaid, pInterest, pBalance,
  pCode, pName, pType, pColour, pCurrency, pReceipt, pVoucher, pUser, pLineParams
};
const char* const kLineColumns[pLineParams] = {
    "SIRAKOD", "KARTID", "TAHAKKUKTARIH", "ISLEMTARIHI", "ISLEMTUR", "AY", "MAY", "TUTAR", "BORC", "ODENEN",
    "FAIZ", "KALAN", "ODEMETURU", "ODEMEAD", "ODEMETIPI", "RENGI", "PARABIRIMI", "MAKBUZNO", "ISLEMADI", "KULLANICI"};

QVariant number(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

QString insertSql(const QString& table, const QStringList& columns) {
  QStringList quoted, marks;
  for (const QString& c : columns) {
    quoted << catalogue::quoted(c);
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, quoted.join(u','), marks.join(u','));
}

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
    balances.prepare(insertSql(QStringLiteral("DURUM"), {"SIRA", "KARTID", "TAHAKKUK TARIHI", "BORC", "ALACAK",
                                                         "FAIZ", "TOPLAM", "BIRIM"}));
  }

  void readKeys(db::Connection& c, db::Transaction& t) {
    nextLine = nextKey(c, t, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"));
    nextBalance = nextKey(c, t, QStringLiteral("SELECT MAX(SIRA) FROM DURUM"));
  }

  // A text cut to its column's width.
  static QVariant text(const Text& v, int width) {
    if (!v) return QVariant();
    return width > 0 ? QVariant(v->left(width)) : QVariant(*v);
  }
  void setText(int param, const Text& v) { lines.setParam(param, text(v, widths[param])); }
};

LedgerWriter::LedgerWriter(db::Connection& database, db::Transaction& transaction)
    : d(std::make_unique<Impl>(database, transaction)) {}
LedgerWriter::~LedgerWriter() = default;

void LedgerWriter::readKeys() { d->readKeys(d->connection, d->transaction); }

int LedgerWriter::write(const FlatLedger& ledger) {
  db::Query& q = d->lines;
  for (const LedgerLine& l : ledger.lines) {
    q.setParam(pKey, d->nextLine++);
    q.setParam(pFlat, l.flat);
    q.setParam(pAccrualDate, l.accrualDate);
    q.setParam(pDate, l.date);
    d->setText(pKind, lineKindText(l.kind));
    d->setText(pMonthName, rtl::monthName(l.month));
    q.setParam(pMonth, l.monthNumber ? QVariant(l.month) : QVariant());
    q.setParam(pAmount, l.amount);
    q.setParam(pDebt, number(l.debt));
    q.setParam(pPaid, number(l.paid));
    q.setParam(pInterest, number(l.interest));
    q.setParam(pBalance, l.balance);
    d->setText(pCode, l.code);
    d->setText(pName, l.name);
    d->setText(pType, l.type);
    d->setText(pColour, l.colour);
    d->setText(pCurrency, l.currency);
    d->setText(pReceipt, l.receipt);
    d->setText(pVoucher, l.voucher);
    d->setText(pUser, l.user);
    q.execute();
  }
  const BalanceRow& b = ledger.balance;
  db::Query& r = d->balances;
  r.setParam(0, d->nextBalance++);
  r.setParam(1, b.flat);
  r.setParam(2, b.asOf);
  r.setParam(3, b.debts);
  r.setParam(4, b.credits);
  r.setParam(5, b.interest);
  r.setParam(6, b.total);
  r.setParam(7, Impl::text(b.unit, d->unitWidth));
  r.execute();
  return int(ledger.lines.size());
}

}  // namespace accrual
