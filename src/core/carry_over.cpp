/*
 * Carries a site into a new period in two halves that share the copy's fixed path and the members
 * `ready_` and `title_`. `run` validates the input, lets the engine copy the working file, and in
 * that copy replaces each flat's old movements with one opening row. `finish` renames the copy to
 * its final name and then inserts the site row in the working database. `ready_` links them: it is
 * set only once the copy is complete and detached, and `finish` does nothing without it. The
 * helpers in the unnamed namespace work only on the connection they are given.
 */
#include "core/carry_over.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "billing/accrual_engine.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace carryover {

// The text is kept as a QString as well, so the window can show it without converting the UTF-8 of
// `what()` back.
InputError::InputError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString stepName(Step step) {
  switch (step) {
    case Step::Copying: return QStringLiteral("copying");
    case Step::Copied: return QStringLiteral("copied");
    case Step::Rebuilt: return QStringLiteral("rebuilt");
    case Step::Deleted: return QStringLiteral("deleted");
    case Step::OpeningRow: return QStringLiteral("opening-row");
    case Step::Balanced: return QStringLiteral("balanced");
    case Step::Placed: return QStringLiteral("placed");
    case Step::SiteWritten: return QStringLiteral("site-written");
  }
  return {};
}

QString copyPath(const Tdm& module) {
  return module.settings().mapStoredPath(QStringLiteral("C:\\Quendravole\\Devir\\MENDRIXDEVIR.GDB"));
}

QString badDateMessage() { return QStringLiteral("Devir Tarihi geçerli bir tarih değil (gün.ay.yıl)."); }
QString noPaymentKindMessage() { return QStringLiteral("Ödeme Türü seçiniz."); }
QString hostFileMessage() {
  return QStringLiteral(
      "Çalışılan dosya sunucu bilgisayarda; devir işlemi dosyanın bulunduğu bilgisayarda yapılmalıdır.");
}
QString replaceQuestion(const QString& path) {
  return QStringLiteral("%1 dosyası yarım kalmış bir devir işleminden kalmış olabilir.\nÜzerine yazılsın mı?")
      .arg(QDir::toNativeSeparators(path));
}
QString notPlacedMessage(const QString& path) {
  return QStringLiteral("Devir dosyası %1 yerine konmadı; yeni site oluşturulmadı.")
      .arg(QDir::toNativeSeparators(path));
}

namespace {

constexpr int kDescriptionWidth = 100;  // BORC.ACIKLAMA and ODEME.ACIKLAMA
constexpr int kKindWidth = 20;          // BORC.ODEMETURU and ODEME.ODEMETURU
constexpr int kTitleWidth = 80;         // KOOPERATIF.UNVANI

void report(const Callbacks& callbacks, Step step, int done = 0, int total = 0) {
  if (callbacks.step) callbacks.step(step, done, total);
}

bool confirmed(const Callbacks& callbacks, const QString& path) {
  return callbacks.confirmReplace && callbacks.confirmReplace(path);
}

// A file that is already gone counts as removed. A failed removal is thrown as a DbError, so
// callers handle it like a database failure.
void removeOrThrow(const QString& path) {
  if (QFileInfo::exists(path) && !QFile::remove(path))
    throw db::DbError(QStringLiteral("%1 dosyası silinemedi.").arg(QDir::toNativeSeparators(path)));
}

QString siteTitle(Tdm& module, const QDate& cutOff) {
  const QVariant title = db::Query::scalar(module.IBDatabase1, module.Tr1,
                                           QStringLiteral("SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                           {module.SiteCode.trimmed().toDouble()});
  const QString year = QStringLiteral(" ") + QString::number(cutOff.year());
  // The name is cut so that the year always fits: the suffix " 2025" takes 5 characters, leaving
  // 75 of the 80 for the name.
  return title.toString().trimmed().left(kTitleWidth - int(year.size())) + year;
}

// Every flat's balance in cents as of asOf: its ledger rebuilt by the
// all-flats rules from the copy's rows (the ledger the copy holds may lag
// behind them: bulk charges, imports and quick payments do not rebuild it),
// summed without being written.
QHash<qint64, qint64> balancesAsOf(db::Connection& c, db::Transaction& t, const accrual::Site& site,
                                   const QDate& asOf) {
  // The same date serves as the engine's "today" and as the cut of the sum, so the real calendar
  // date plays no part in the result.
  const QHash<qint64, double> sums = accrual::allFlatsBalances(
      accrual::Target{.database = c, .transaction = t, .site = site, .today = asOf}, accrual::Build::Main, asOf);
  QHash<qint64, qint64> cents;
  // Rounding to whole cents removes floating-point residue. A sum of 0.30000000000000004 becomes
  // 30, and -0.001 becomes 0, so a settled flat does not get an opening row for a fraction of a
  // cent.
  for (auto i = sums.cbegin(); i != sums.cend(); ++i) cents.insert(i.key(), qRound64(i.value() * 100.0));
  return cents;
}

// One opening row per flat that owes or has paid in advance, keys counted
// on from one read.
void writeOpeningRows(db::Connection& c, db::Transaction& t, const QHash<qint64, qint64>& cents, const Input& input,
                      const QDate& cutOff, const Callbacks& callbacks) {
  // The flat keys are collected first and the reading query ends with its block, before the
  // inserts begin.
  std::vector<qint64> flats;
  {
    db::Query kart(c, t, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
    kart.execute();
    while (kart.next())
      if (!kart.isNull(0)) flats.push_back(qint64(kart.value(0).toDouble()));
  }
  // Read once and then counted on in memory: a highest key of 240 makes the first new debt 241,
  // and an empty table starts at 1. BORC and ODEME have separate key sequences.
  qint64 nextDebt =
      qint64(db::Query::scalar(c, t, QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM BORC")).toDouble()) + 1;
  qint64 nextPayment =
      qint64(db::Query::scalar(c, t, QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) FROM ODEME")).toDouble()) + 1;
  const QString description = input.description.left(kDescriptionWidth);
  const QString kind = input.paymentKind.trimmed().left(kKindWidth);

  db::Query debt(c, t,
                 QStringLiteral("INSERT INTO BORC (SIRA, ACIKLAMA, VADETAR, ISLEMTAR, TUTAR, FIYATI, ODEMETURU, "
                                "KARTID, ISLEMTUR, PARABIRIMI, TUR, ORAN) VALUES (:SIRA, :ACIKLAMA, :TARIH, "
                                ":TARIH, :TUTAR, :TUTAR, :TURU, :KARTID, 'Nakit', 'TL', 'Borç', :ORAN)"));
  db::Query payment(c, t,
                    QStringLiteral("INSERT INTO ODEME (SIRA, ACIKLAMA, VADETAR, ISLEMTAR, ODEMETARIHI, TUTAR, FIYATI, "
                                   "ODEMETURU, KARTID, ISLEMTUR, PARABIRIMI, TUR, ORAN) VALUES (:SIRA, :ACIKLAMA, "
                                   ":TARIH, :TARIH, :TARIH, :TUTAR, :TUTAR, :TURU, :KARTID, 'Nakit', 'TL', "
                                   "'Alacak', :ORAN)"));
  const int total = int(flats.size());
  int done = 0;
  for (qint64 flat : flats) {
    // The sign picks the table. A balance of 12550 becomes a debt of 125.50 in BORC, and -3000
    // becomes an advance payment of 30.00 in ODEME. A flat missing from the map counts as 0 and
    // gets no row.
    const qint64 balance = cents.value(flat, 0);
    if (balance != 0) {
      db::Query& q = balance > 0 ? debt : payment;
      q.setParam("SIRA", balance > 0 ? nextDebt++ : nextPayment++);
      q.setParam("ACIKLAMA", description);
      q.setParam("TARIH", cutOff);
      // The sign is dropped because the table and its TUR text already tell the direction.
      q.setParam("TUTAR", double(std::llabs(balance)) / 100.0);
      q.setParam("TURU", kind);
      q.setParam("KARTID", flat);
      q.setParam("ORAN", kNewSiteRate);
      q.execute();
    }
    // Reported for flats without a row too, so that `done` reaches `total`.
    report(callbacks, Step::OpeningRow, ++done, total);
  }
}

// The changes in the copy, one unit of work committed at its end.
void carryInCopy(db::Connection& c, db::Transaction& t, const accrual::Site& site, const Input& input,
                 const QDate& cutOff, const Callbacks& callbacks) {
  db::UnitOfWork unit(t);
  // This must come before the deletions, which remove the rows it sums. With a cut-off of
  // 01.01.2025 the balance runs up to 31.12.2024, while the deletions take rows dated before
  // 01.01.2025. A movement on the cut-off day therefore stays as it is and is not part of the
  // opening balance.
  const QHash<qint64, qint64> cents = balancesAsOf(c, t, site, cutOff.addDays(-1));
  report(callbacks, Step::Rebuilt);
  // Payments are judged by ODEMETARIHI and charges by ISLEMTAR. Rows with KARTID 0 belong to the
  // site rather than to a flat and are kept.
  db::Query::exec(c, t, QStringLiteral("DELETE FROM ODEME WHERE KARTID <> 0 AND ODEMETARIHI < ?"), {cutOff});
  db::Query::exec(c, t, QStringLiteral("DELETE FROM BORC WHERE KARTID <> 0 AND ISLEMTAR < ?"), {cutOff});
  report(callbacks, Step::Deleted);
  // The opening rows carry the cut-off date itself, so they fall into the new period.
  writeOpeningRows(c, t, cents, input, cutOff, callbacks);
  // The ledgers describe the rows just deleted; each flat's is rebuilt at
  // its next accrual run.
  db::Query::exec(c, t, QStringLiteral("DELETE FROM TAHAKKUK"));
  db::Query::exec(c, t, QStringLiteral("DELETE FROM DURUM"));
  unit.commit();
}

}  // namespace

CarryOver::CarryOver(Tdm& module) : module_(module) {}
CarryOver::~CarryOver() = default;

Outcome CarryOver::run(const Input& input, const Callbacks& callbacks) {
  // Checked before everything else: a wrong code returns without reading the other fields or
  // touching a file.
  if (input.code != module_.settings().carryOverCode) return Outcome::WrongCode;
  const std::optional<QDate> cutOff = rtl::parseDate(input.cutOff.trimmed());
  if (input.cutOff.trimmed().isEmpty() || !cutOff || !cutOff->isValid()) throw InputError(badDateMessage());
  if (input.paymentKind.trimmed().isEmpty()) throw InputError(noPaymentKindMessage());
  const QString working = module_.database.databaseName();
  if (db::isServerPath(working)) throw InputError(hostFileMessage());

  // The engine copies committed data only, so pending changes of the working transaction must be
  // committed before the copy is made.
  module_.Tr1.commitRetaining();
  const accrual::Site site = accrual::readSite(module_.IBDatabase1, module_.Tr1, module_.SiteCode);
  if (!site.found) throw InputError(QStringLiteral("Seçili sitenin kaydı site listesinde bulunamadı."));
  // Balances include interest, and only these two methods are accepted for working it out. The
  // check stops the run before a copy is made.
  if (site.method != accrual::kMonthly && site.method != accrual::kDaily)
    throw InputError(QStringLiteral("Sitenin faiz tipi \"Aylık\" ya da \"Günlük\" değil; bakiyeler hesaplanamaz."));
  // Held in a local until the run succeeds, so `title_` keeps describing the last finished copy.
  const QString title = siteTitle(module_, *cutOff);

  const QString copy = copyPath(module_);
  if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
    throw db::DbError(QStringLiteral("%1 klasörü oluşturulamadı.").arg(QFileInfo(copy).absolutePath()));
  if (QFileInfo::exists(copy)) {
    // This window's own earlier copy goes without asking; anything else was
    // left by a run that did not end.
    if (!ready_ && !confirmed(callbacks, copy)) return Outcome::Declined;
    removeOrThrow(copy);
  }
  // The earlier copy no longer exists. If anything below throws, `finish` must find no finished
  // run.
  ready_ = false;

  report(callbacks, Step::Copying);
  try {
    db::copyDatabase(module_.paramsFor(working), copy);
  } catch (...) {
    QFile::remove(copy);  // a half-made copy must not look like a finished one
    throw;
  }
  // The connection and transaction live inside this block, so both are destroyed before the
  // handler deletes the file they were using.
  try {
    db::Connection c;
    c.open(module_.paramsFor(copy));
    db::Transaction t({&c});
    report(callbacks, Step::Copied);
    try {
      carryInCopy(c, t, site, input, *cutOff, callbacks);
      // The unit of work has committed the changes by now; this ends the transaction itself so
      // that the connection can be closed.
      t.commit();
    } catch (...) {
      t.rollback();
      throw;
    }
    // The copy must be detached before `finish` renames it.
    c.close();
  } catch (...) {
    QFile::remove(copy);
    throw;
  }
  // Set last, after the close, so a true value guarantees a complete copy that this object made.
  ready_ = true;
  title_ = title;
  report(callbacks, Step::Balanced);
  return Outcome::Done;
}

Finished CarryOver::finish(const Callbacks& callbacks) {
  Finished f;
  if (!ready_) return f;
  const QString copy = copyPath(module_);
  if (!QFileInfo::exists(copy))
    throw db::DbError(QStringLiteral("Devir dosyası %1 bulunamadı.").arg(QDir::toNativeSeparators(copy)));
  const Settings& s = module_.settings();

  module_.Tr1.commitRetaining();
  auto largestCode = [&]() -> std::optional<qint64> {
    const QVariant v = db::Query::scalar(module_.IBDatabase1, module_.Tr1, "SELECT MAX(BLGLKODU) FROM KOOPERATIF");
    // MAX over an empty table is null; returning no value keeps that apart from a real code of 0.
    if (v.isNull()) return std::nullopt;
    return qint64(v.toDouble());
  };
  // If the largest code is 7, the file gets number 9 and the row normally gets code 8. With an
  // empty list both are 1.
  const std::optional<qint64> largest = largestCode();
  // The file number is one more than the new code; an empty list starts at 1.
  const qint64 number = largest ? *largest + 2 : 1;
  const QString name = QStringLiteral("MENDRIX") + rtl::keyText(number) + QStringLiteral(".GDB");
  const QString target = QDir(s.installFolder).filePath(name);

  // Another file of that number, in either spelling, is in the way.
  QStringList inTheWay;
  // The same number can occur under two spellings and, through the path mapping, at another place.
  // Paths that come out equal are listed once, so the user is not asked twice about one path.
  for (const QString& candidate :
       {target, QDir(s.installFolder).filePath(QStringLiteral("Mendrix") + rtl::keyText(number) + ".GDB"),
        s.mapStoredPath(QStringLiteral("C:\\Quendravole\\") + name)}) {
    const QString absolute = QFileInfo(candidate).absoluteFilePath();
    if (QFileInfo::exists(absolute) && !inTheWay.contains(absolute)) inTheWay << absolute;
  }
  // All questions are asked before the first removal, so a refusal of the second file leaves the
  // first untouched. `ready_` stays set, and `finish` can be called again.
  for (const QString& path : inTheWay)
    if (!confirmed(callbacks, path)) return f;
  // The target itself is left for the rename to replace; only the other files are deleted.
  for (const QString& path : inTheWay)
    if (path != QFileInfo(target).absoluteFilePath()) removeOrThrow(path);

  // A rename inside the install folder: the site's file appears whole or not
  // at all, and replaces a confirmed file of the same name in one step.
  if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
    throw db::DbError(QStringLiteral("Devir dosyası %1 olarak yerine konamadı: %2")
                          .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(errno))));
  report(callbacks, Step::Placed);

  // The code is read again just before the row: another desktop may have
  // added a site meanwhile. The row names the file that is in place.
  const std::optional<qint64> now = largestCode();
  // If another desktop has added code 8 meanwhile, this row gets 9. The file keeps the number it
  // was placed under, so do not derive one from the other.
  const qint64 code = now ? *now + 1 : 1;
  db::Query ins(module_.IBDatabase1, module_.Tr1,
                "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ODA, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                "VALUES (:K, :UNVANI, :ODA, :T, :O, :G)");
  ins.setParam("K", double(code));
  ins.setParam("UNVANI", title_);
  // The row stores the path in its fixed C:\Quendravole form, which `mapStoredPath` turns into the
  // local one. The caller gets the local path in `f.file`.
  ins.setParam("ODA", QStringLiteral("C:\\Quendravole\\") + name);
  ins.setParam("T", accrual::kMonthly);
  ins.setParam("O", kNewSiteRate);
  ins.setParam("G", 0);
  // The rollback undoes only the insert and keeps the transaction usable. The rename is not
  // reversed, so the placed file remains without a row.
  try {
    ins.execute();
    module_.Tr1.commitRetaining();
  } catch (...) {
    module_.Tr1.rollbackRetaining();
    throw;
  }
  // Cleared only after the commit, so a second call returns `placed` as false and cannot add
  // another site.
  ready_ = false;
  report(callbacks, Step::SiteWritten);
  f.placed = true;
  f.siteCode = code;
  f.file = target;
  f.title = title_;
  return f;
}

}  // namespace carryover
