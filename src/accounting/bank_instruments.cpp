/*
 * Loads, saves and deletes what the payment dialogs edit: bank transfers in BANKAHAREKET, and
 * cheques and bonds in CEKSENET. The shared module says which flat and payment are meant, through
 * CurrentFlatId and ChequeBondLink, so both must stay the same between a load and its save.
 * Loading returns the stored row or, if there is none, a draft filled from the payment. A sira of
 * 0 marks an entry not yet stored, and saving writes the new key back. Each save of a paper and
 * each delete commits at once on Tr1.
 */
#include "accounting/bank_instruments.h"

#include "accounting/bank_movements.h"

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"

namespace instruments {

namespace {

// Spaces around the number are ignored, and text that is not a whole number gives 0.
int flatOf(const Tdm& m) { return m.CurrentFlatId.trimmed().toInt(); }

QString ownerName(const Tdm& m) { return m.FlatFirstName + u' ' + m.FlatLastName; }

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Empty text is stored as null, and longer text is cut: with width 20, a text of 25 characters
// keeps its first 20.
QVariant textOrNull(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }

QDate dateOf(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

// Reads by position, so the query must select kTransferColumns and already stand on a row.
Transfer transferFrom(db::Query& q) {
  Transfer t;
  t.sira = q.value(0).toLongLong();
  t.date = dateOf(q.value(1));
  t.name = q.text(2);
  t.kind = q.text(3);
  t.paymentName = q.text(4);
  t.bank = q.text(5);
  t.branch = q.text(6);
  t.account = q.text(7);
  t.receipt = q.text(8);
  t.amount = q.value(9).toDouble();
  t.currency = q.text(10);
  return t;
}

// The order is bound to the indexes in transferFrom: SIRA is 0, BORCTUTAR 9 and PARABIRIMI 10. A
// column put in the middle shifts every later index.
constexpr const char* kTransferColumns =
    "SIRA, ODETAR, ADSOYAD, ISLEMAD, ACIKLAMA, BANKANO, SUBE, HESAPNO, DEKONT, BORCTUTAR, PARABIRIMI";

}  // namespace

QStringList currencies() {
  return {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")};
}

QStringList transferKinds() {
  // The empty last entry allows a transfer without a kind.
  return {QStringLiteral("Havale"), QStringLiteral("Eft"), QStringLiteral("Kredi Kartı"), QStringLiteral("Mail Order"),
          QString()};
}

QStringList chequeBanks() {
  // Some entries end in a space, which is part of the text a caller receives.
  return {
      QStringLiteral("T.C. Ziraat Bankası A.Ş."),
      QStringLiteral("Türkiye Halk Bankası A.Ş."),
      QStringLiteral("Türkiye Vakıflar Bankası T.A.O. "),
      QStringLiteral("Adabank A.Ş. "),
      QStringLiteral("Akbank T.A.Ş. "),
      QStringLiteral("Alternatif Bank A.Ş. "),
      QStringLiteral("Anadolubank A.Ş. "),
      QStringLiteral("Şekerbank T.A.Ş. "),
      QStringLiteral("Tekstil Bankası A.Ş. "),
      QStringLiteral("Turkish Bank A.Ş. "),
      QStringLiteral("Türk Ekonomi Bankası A.Ş. "),
      QStringLiteral("Türkiye Garanti Bankası A.Ş. "),
      QStringLiteral("Türkiye İş Bankası A.Ş. "),
      QStringLiteral("Yapı ve Kredi Bankası A.Ş. "),
      QStringLiteral("Birleşik Fon Bankası A.Ş."),
      QStringLiteral("Arap Türk Bankası A.Ş. "),
      QStringLiteral("Citibank A.Ş. "),
      QStringLiteral("Denizbank A.Ş. "),
      QStringLiteral("Deutsche Bank A.Ş. "),
      QStringLiteral("Eurobank Tekfen A.Ş. "),
      QStringLiteral("Finans Bank A.Ş. "),
      QStringLiteral("Fortis Bank A.Ş. "),
      QStringLiteral("HSBC Bank A.Ş. "),
      QStringLiteral("ING Bank A.Ş. "),
      QStringLiteral("Millennium Bank A.Ş. "),
      QStringLiteral("Turkland Bank A.Ş. "),
      QStringLiteral("İller Bankası "),
      QStringLiteral("Türk Eximbank "),
      QStringLiteral("Türkiye Kalkınma Bankası A.Ş. "),
  };
}

// The payment's key decides first. The date is tried only when no movement has that key, and then
// only among movements without a key, so one tied to another payment of the same day is not
// picked. Several matches give the lowest SIRA; without a date only the key counts.
std::optional<qint64> paymentMovement(Tdm& m, qint64 flatId, qint64 paymentKey, const std::optional<QDate>& date) {
  QVariant found = db::Query::scalar(
      m.database, m.Tr1, QStringLiteral("SELECT FIRST 1 SIRA FROM BANKAHAREKET WHERE KARTID = ? AND BAG = ? ORDER BY SIRA"),
      {flatId, paymentKey});
  if (found.isNull() && date) {
    // A movement written before movements carried their payment's key.
    found = db::Query::scalar(m.database, m.Tr1,
                              QStringLiteral("SELECT FIRST 1 SIRA FROM BANKAHAREKET WHERE KARTID = ? AND ODETAR = ? "
                                             "AND BAG IS NULL ORDER BY SIRA"),
                              {flatId, *date});
  }
  return found.isNull() ? std::nullopt : std::optional<qint64>(found.toLongLong());
}

Transfer loadTransfer(Tdm& m) {
  // A date that cannot be parsed switches off the search by date and leaves a new draft's date
  // invalid.
  const std::optional<QDate> date = rtl::parseDate(m.PaymentDateText);
  if (const std::optional<qint64> sira = paymentMovement(m, flatOf(m), m.ChequeBondLink, date)) {
    db::Query q(m.database, m.Tr1,
                QStringLiteral("SELECT %1 FROM BANKAHAREKET WHERE SIRA = ?").arg(QLatin1String(kTransferColumns)));
    q.setParam(0, *sira);
    q.execute();
    if (q.next()) return transferFrom(q);
  }
  // No stored movement, so the dialog starts from the payment's own values. The key is not set
  // here, as it exists only after saveTransfer.
  Transfer t;
  t.date = date.value_or(QDate());
  t.name = ownerName(m);
  t.kind = QStringLiteral("Havale");
  t.paymentName = m.PaymentKindName;
  t.receipt = m.BankReceiptNo;
  t.amount = rtl::fromFixed(m.TransferAmount);
  t.currency = QStringLiteral("TL");
  return t;
}

namespace {

// Writes a dialog's row: a new one under the table's next key when `sira` is
// 0 (the key is written back), else the row of that key; durable at once.
void storeRow(Tdm& m, const QString& table, const QStringList& columns, const QVariantList& values, qint64& sira) {
  // The values must match the columns in number and order, since they are bound by position.
  const bool insert = sira == 0;
  const qint64 key = insert ? m.NextKey(table, QStringLiteral("SIRA")) : sira;
  // For columns A and B the insert reads INSERT INTO T (A, B, SIRA) VALUES (?, ?, ?) and the
  // update UPDATE T SET A = ?, B = ? WHERE SIRA = ?. The key is the last parameter in both, so one
  // value list serves either. Table and column names are put in as text because parameters can
  // stand only for values.
  const QString sql =
      insert ? QStringLiteral("INSERT INTO %1 (%2, SIRA) VALUES (%3?)")
                   .arg(table, columns.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(columns.size()))
             : QStringLiteral("UPDATE %1 SET %2 = ? WHERE SIRA = ?").arg(table, columns.join(QStringLiteral(" = ?, ")));
  db::Query::exec(m.database, m.Tr1, sql, values + QVariantList{key});
  m.Tr1.commitRetaining();
  // Set only after the commit: if a call above throws, a new entry keeps 0 and a second try
  // inserts it again.
  sira = key;
}

}  // namespace

void saveTransfer(Tdm& m, Transfer& t) {
  // An update keeps what the dialog does not show (an amount out, say) as
  // it is stored.
  std::optional<movements::Movement> stored = t.sira == 0 ? std::nullopt : movements::load(m, t.sira);
  movements::Movement row = stored.value_or(movements::Movement{});
  // The key is kept only if the row was really loaded. If the movement has gone in the meantime,
  // it is saved as a new one rather than updated under a key without a row.
  row.sira = stored ? t.sira : 0;
  row.date = t.date;
  row.name = t.name;
  row.kind = t.kind.left(width::transferKind);
  row.paymentName = t.paymentName;
  row.bankNo = t.bank.left(width::bankNo);
  row.branch = t.branch.left(width::branch);
  row.account = t.account.left(width::account);
  row.receipt = t.receipt.left(width::receipt);
  row.debit = t.amount;
  row.currency = t.currency;
  row.flatId = flatOf(m);
  // The same key that loadTransfer searches by, so a movement first found by its date is tied to
  // its payment from now on.
  row.link = m.ChequeBondLink;
  row.direction = movements::incoming();
  movements::save(m, row);
  // Hands the key back, so saving the same transfer again updates its row instead of adding a
  // second one.
  t.sira = row.sira;
}

void deleteTransfer(Tdm& m, qint64 sira) {
  db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM BANKAHAREKET WHERE SIRA = ?"), {sira});
  // Makes the delete durable but keeps the transaction open. Other changes pending in Tr1 are
  // committed with it.
  m.Tr1.commitRetaining();
}

// This text is stored in ISLEMAD and is also what loadPaper searches for, so a changed spelling
// would no longer find the papers already stored.
QString paperOperation(PaperKind kind) {
  return kind == PaperKind::Cheque ? QStringLiteral("Çek İşlemi") : QStringLiteral("Senet İşlemi");
}

// Flat, kind and payment together identify the paper, so a cheque and a bond of the same payment
// are found separately. The results are read by position, from SIRA at 0 to BIRIMI at 16, and must
// follow the order of the SELECT.
Paper loadPaper(Tdm& m, PaperKind kind) {
  db::Query q(m.database, m.Tr1,
              QStringLiteral("SELECT FIRST 1 SIRA, TARIHI, DUZENLENMETARIHI, ADSOYAD, ISLEMTIPI, ODEMEAD, CEKSENETNO, "
                             "YERI, BANKANO, SUBE, HESAPNO, KEFILADSOYAD, KEFILTCKIMLIK, VERGIDAIRESI, VERGINO, TUTAR, "
                             "BIRIMI FROM CEKSENET WHERE KARTID = ? AND ISLEMAD = ? AND BAG = ? ORDER BY SIRA"));
  q.setParam(0, flatOf(m));
  q.setParam(1, paperOperation(kind));
  q.setParam(2, m.ChequeBondLink);
  q.execute();
  Paper p;
  p.kind = kind;
  if (q.next()) {
    p.sira = q.value(0).toLongLong();
    p.date = dateOf(q.value(1));
    p.issued = dateOf(q.value(2));
    p.name = q.text(3);
    p.direction = q.text(4);
    p.paymentName = q.text(5);
    p.number = q.text(6);
    p.place = q.text(7);
    p.bank = q.text(8);
    p.branch = q.text(9);
    p.account = q.text(10);
    p.guarantor = q.text(11);
    p.guarantorId = q.text(12);
    p.taxOffice = q.text(13);
    p.taxNo = q.text(14);
    p.amount = q.value(15).toDouble();
    p.currency = q.text(16);
    return p;
  }
  const QDate date = rtl::parseDate(m.PaymentDateText).value_or(QDate());
  p.date = date;
  // Only a bond carries an issue date; savePaper stores null there for a cheque.
  if (kind == PaperKind::Bond) p.issued = date;
  p.name = ownerName(m);
  p.direction = m.MovementDirection;
  p.paymentName = m.PaymentKindName;
  p.amount = rtl::fromFixed(m.TransferAmount);
  p.currency = QStringLiteral("TL");
  return p;
}

void savePaper(Tdm& m, Paper& p) {
  const bool cheque = p.kind == PaperKind::Cheque;
  // Fields that do not belong to the paper's kind are written as null, so an update also clears
  // what was stored in them before.
  auto only = [](bool keep, const QVariant& v) { return keep ? v : QVariant(); };
  const QVariantList values = {
      flatOf(m),
      m.ChequeBondLink,
      paperOperation(p.kind),
      textOrNull(p.direction, 80),
      textOrNull(p.name, 80),
      textOrNull(p.paymentName, 80),
      dateOrNull(p.date),
      only(!cheque, dateOrNull(p.issued)),
      textOrNull(p.number, width::paperNo),
      p.amount,
      textOrNull(p.currency, 20),
      only(cheque, textOrNull(p.place, width::place)),
      only(cheque, textOrNull(p.bank, width::chequeBank)),
      only(cheque, textOrNull(p.branch, width::branch)),
      only(cheque, textOrNull(p.account, width::account)),
      only(!cheque, textOrNull(p.guarantor, width::guarantor)),
      only(!cheque, textOrNull(p.guarantorId, width::guarantorId)),
      only(!cheque, textOrNull(p.taxOffice, width::taxOffice)),
      only(!cheque, textOrNull(p.taxNo, width::taxNo)),
  };
  // Same order as the 19 values above: KARTID takes the flat, BAG the payment's key, and the last
  // four take the bond's guarantor and tax fields. A new field needs its place in both lists.
  const QStringList columns = {"KARTID",  "BAG",         "ISLEMAD",          "ISLEMTIPI",     "ADSOYAD",
                               "ODEMEAD", "TARIHI",      "DUZENLENMETARIHI", "CEKSENETNO",    "TUTAR",
                               "BIRIMI",  "YERI",        "BANKANO",          "SUBE",          "HESAPNO",
                               "KEFILADSOYAD", "KEFILTCKIMLIK", "VERGIDAIRESI", "VERGINO"};
  storeRow(m, QStringLiteral("CEKSENET"), columns, values, p.sira);
}

// Cheques and bonds share the table and its keys, so the key alone is enough and the kind is not
// asked for.
void deletePaper(Tdm& m, qint64 sira) {
  db::Query::exec(m.database, m.Tr1, QStringLiteral("DELETE FROM CEKSENET WHERE SIRA = ?"), {sira});
  m.Tr1.commitRetaining();
}

}  // namespace instruments
