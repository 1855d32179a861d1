#include "billing/accrual_engine.h"

#include <QHash>
#include <cmath>

#include "billing/accrual_last_pass.h"
#include "billing/accrual_store.h"
#include "core/dmpas.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace accrual {

InputError::InputError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

bool rebuildsAnything(const Site& site) {
  return site.found && (site.method == kMonthly || site.method == kDaily);
}

void checkDate(const QDate& asOf) {
  if (!asOf.isValid()) throw InputError(QStringLiteral("Tahakkuk tarihi geçerli bir tarih değil"));
}

Inputs inputsFor(const Target& t, const RuleSet& rules, const QDate& asOf, const Kinds& kinds) {
  Inputs in;
  in.rules = &rules;
  in.site = t.site;
  in.asOf = asOf;
  in.today = t.today;
  in.kinds = &kinds;
  return in;
}

// The single-flat steps inside the caller's unit of work: Clear, rebuild,
// Last pass. Writes with the given writer (its keys read anew after the
// Clear), or, for one flat on its own, rewrites the flat's rows in place
// (the same rows as a Clear and a write give). Returns the number of lines.
int rebuildOne(const Target& t, const RuleSet& rules, const QString& flatId, const QDate& asOf,
               LedgerWriter* writer = nullptr) {
  const std::optional<qint64> flat = flatKey(flatId);
  if (!flat) return 0;
  auto clear = [&] {
    db::Query::exec(t.database, t.transaction, QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = ?"), {*flat});
    db::Query::exec(t.database, t.transaction, QStringLiteral("DELETE FROM DURUM WHERE KARTID = ?"), {*flat});
  };
  // One flat on its own, with its balance row: its stored rows are brought to
  // the new ledger in place, so a save that moves a few lines commits a few
  // rows. Either way the flat's rows are locked before they are read.
  const bool inPlace = !writer && lockBalanceRow(t.database, t.transaction, *flat);
  if (!inPlace) clear();
  FlatRows rows;
  if (!rebuildsAnything(t.site) || !readFlat(t.database, t.transaction, *flat, rows)) {
    if (inPlace) clear();
    return 0;
  }
  const Kinds kinds = readKinds(t.database, t.transaction);
  FlatLedger ledger = computeLedger(inputsFor(t, rules, asOf, kinds), rows);
  applyRunningBalance(ledger.lines, rules.order);
  if (writer) {
    writer->readKeys();
    return writer->write(ledger);
  }
  LedgerWriter own(t.database, t.transaction);
  return inPlace ? own.rewrite(*flat, ledger) : own.write(ledger);
}

// Every flat's ledger by the run's rules, in the order of the all-flats run,
// handed to `each` (which may change it) one flat at a time.
template <class Each>
void eachFlatLedger(const Target& target, const RuleSet& rs, const QDate& asOf, Each&& each) {
  const Kinds kinds = readKinds(target.database, target.transaction);
  Inputs in = inputsFor(target, rs, asOf, kinds);
  // FAIZ already counted per flat id: only a flat id that repeats in KART
  // meets its own earlier lines.
  QHash<qint64, double> interest;
  AllFlatsReader reader(target.database, target.transaction);
  FlatRows rows;
  while (reader.next(rows)) {
    in.interestSoFar = interest.value(rows.flat, 0.0);
    FlatLedger ledger = computeLedger(in, rows);
    interest.insert(rows.flat, ledger.interest);
    each(ledger);
  }
}

}  // namespace

Site readSite(db::Connection& master, db::Transaction& transaction, const QString& siteCode) {
  Site site;
  bool ok = false;
  const double code = siteCode.trimmed().toDouble(&ok);
  if (!ok) return site;
  db::Query q(master, transaction,
              QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF WHERE BLGLKODU = ?"));
  q.setParam(0, code);
  q.execute();
  if (!q.next()) return site;
  site.found = true;
  site.method = q.value(0).toString();
  site.rate = q.isNull(1) ? 0 : q.value(1).toDouble();
  site.graceDays = q.isNull(2) ? 0 : q.value(2).toInt();
  return site;
}

QDate accrualDate(const QString& text) {
  const std::optional<QDate> d = rtl::parseDate(text);
  if (!d) throw InputError(rtl::parseDateError(text));
  return *d;
}

std::optional<qint64> flatKey(const QString& flatId) {
  bool ok = false;
  const double v = flatId.trimmed().toDouble(&ok);
  if (!ok || !(std::abs(v) < 9.0e15) || v != std::trunc(v)) return std::nullopt;
  return qint64(v);
}

void rebuildFlat(const Target& target, const RuleSet& rules, const QString& flatId, const QDate& asOf) {
  checkDate(asOf);
  db::UnitOfWork work(target.transaction);
  rebuildOne(target, rules, flatId, asOf);
  work.commit();
}

void RecalcFlatAccruals(const Target& target, const QString& flatId, const QDate& asOf) {
  rebuildFlat(target, rules(Run::Recalc), flatId, asOf);
}

double siteRate(Tdm& module) {
  return rtl::roundHalfEven(readSite(module.IBDatabase1, module.Tr1, module.SiteCode).rate);
}

Target siteTarget(Tdm& module, const QDate& today) {
  return Target{.database = module.database,
                .transaction = module.Tr1,
                .site = readSite(module.IBDatabase1, module.Tr1, module.SiteCode),
                .today = today};
}

QString ledgerNotRebuiltMessage() {
  return QStringLiteral(
      "Kayıt saklandı; dairenin borç-ödeme tablosu başka bir kullanıcı çalıştığı için yenilenemedi. "
      "Daha sonra tekrar deneyiniz.");
}

QString ledgerRebuildFailedLead() { return QStringLiteral("Kayıt saklandı; dairenin borç-ödeme tablosu yenilenemedi:"); }

void RecalcFlatAccruals(Tdm& module, const QString& flatId, const QDate& asOf) {
  const Target site = siteTarget(module);
  if (module.Tr1.inUnitOfWork()) {
    RecalcFlatAccruals(site, flatId, asOf);
    return;
  }
  // The saved row and the rebuild reach the file in one commit. The rebuild
  // runs as a unit of its own: when it fails the row is committed without it.
  try {
    db::UnitOfWork rebuild(module.Tr1);
    RecalcFlatAccruals(site, flatId, asOf);
    rebuild.commit();  // the outermost unit: one commit retaining
    return;
  } catch (const db::DbError& e) {
    module.Tr1.commitRetaining();
    if (!e.isLockConflict())
      throw db::DbError(ledgerRebuildFailedLead() + u'\n' + e.message(), e.sqlCode(), e.engineCode(), e.statement());
  } catch (...) {
    module.Tr1.commitRetaining();
    throw;
  }
  // Another desktop is working on the same rows: the rebuild waits for it in
  // a transaction of its own.
  try {
    db::runWaitingForLocks(module.database, module.settings().lockWaitSeconds, [&](db::Transaction& own) {
      RecalcFlatAccruals(Target{.database = module.database, .transaction = own, .site = site.site, .today = site.today},
                         flatId, asOf);
    });
  } catch (const db::DbError& e) {
    const QString message =
        e.isLockConflict() ? ledgerNotRebuiltMessage() : ledgerRebuildFailedLead() + u'\n' + e.message();
    throw db::DbError(message, e.sqlCode(), e.engineCode(), e.statement());
  }
}

void singleFlatRun(const Target& target, Build build, const QString& flatId, const QDate& asOf) {
  rebuildFlat(target, rules(build == Build::Main ? Run::Single : Run::SecondSingle), flatId, asOf);
}

void singleFlatRun(const Target& target, Build build, const QString& flatId, const QString& asOfText) {
  singleFlatRun(target, build, flatId, accrualDate(asOfText));
}

AllFlatsResult allFlatsRun(const Target& target, Build build, const QString& currentFlatId, const QString& asOfText,
                           const Progress& progress) {
  return allFlatsRun(target, build, currentFlatId, accrualDate(asOfText), progress);
}

AllFlatsResult allFlatsRun(const Target& target, Build build, const QString& currentFlatId, const QDate& asOf,
                           const Progress& progress) {
  checkDate(asOf);  // before anything is deleted
  const RuleSet& rs = rules(build == Build::Main ? Run::AllFlats : Run::SecondAllFlats);
  db::Connection& c = target.database;
  db::Transaction& t = target.transaction;
  db::UnitOfWork work(t);
  db::Query::exec(c, t, QStringLiteral("DELETE FROM TAHAKKUK"));
  db::Query::exec(c, t, QStringLiteral("DELETE FROM DURUM"));

  AllFlatsResult result;
  if (rebuildsAnything(target.site)) {
    const std::optional<qint64> current = flatKey(currentFlatId);
    const RuleSet* followUp = target.site.method == kMonthly ? rs.monthlyFollowUp : nullptr;
    const int total = db::Query::scalar(c, t, QStringLiteral("SELECT COUNT(*) FROM KART")).toInt();
    int currentLines = 0;
    LedgerWriter writer(c, t);
    eachFlatLedger(target, rs, asOf, [&](FlatLedger& ledger) {
      const bool isCurrent = current && ledger.balance.flat == *current;
      if (isCurrent && !followUp) applyRunningBalance(ledger.lines, rs.order);
      const int n = writer.write(ledger);
      result.lines += n;
      if (isCurrent) currentLines += n;
      ++result.flats;
      if (progress) progress(result.flats, total);
    });
    // On a monthly site the flat on screen ends by the single-flat rules.
    if (followUp && current) result.lines += rebuildOne(target, *followUp, currentFlatId, asOf, &writer) - currentLines;
  }
  work.commit();
  return result;
}

QHash<qint64, double> allFlatsBalances(const Target& target, Build build, const QDate& asOf) {
  checkDate(asOf);
  QHash<qint64, double> sums;
  if (!rebuildsAnything(target.site)) return sums;
  eachFlatLedger(target, rules(build == Build::Main ? Run::AllFlats : Run::SecondAllFlats), asOf,
                 [&](const FlatLedger& ledger) {
                   double& b = sums[ledger.balance.flat];
                   for (const LedgerLine& l : ledger.lines)
                     b += l.debt.value_or(0) + l.interest.value_or(0) - l.paid.value_or(0);
                 });
  return sums;
}

void clearLedger(db::Connection& database, db::Transaction& transaction) {
  db::Query::exec(database, transaction, QStringLiteral("DELETE FROM TAHAKKUK"));
}

void rewriteRunningBalance(db::Connection& database, db::Transaction& transaction, qint64 flat, LedgerOrder order) {
  const QString by = order == LedgerOrder::DateKind ? QStringLiteral("ISLEMTARIHI, ISLEMTUR, SIRAKOD")
                                                    : QStringLiteral("ISLEMTARIHI, ODEMETURU, ODENEN, SIRAKOD");
  db::Query read(database, transaction,
                 QStringLiteral("SELECT RDB$DB_KEY, BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID = ? ORDER BY ") + by);
  db::Query update(database, transaction, QStringLiteral("UPDATE TAHAKKUK SET KALAN = ? WHERE RDB$DB_KEY = ?"));
  read.setParam(0, flat);
  read.execute();
  std::vector<std::pair<QByteArray, double>> balances;
  double running = 0;
  while (read.next()) {
    for (int i = 1; i <= 3; ++i) {
      const double v = read.isNull(i) ? 0 : read.value(i).toDouble();
      running += i == 2 ? -v : v;
    }
    balances.emplace_back(read.bytes(0), running);
  }
  for (const auto& [key, balance] : balances) {
    update.setParam(0, balance);
    update.setParam(1, key);
    update.execute();
  }
}

}  // namespace accrual
