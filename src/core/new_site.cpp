#include "core/new_site.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/rtl/rtl.h"

const QStringList& newSiteEmptiedTables() {
  static const QStringList tables = {
      // flats and their people
      "KART", "AILE", "KIRACI", "ZIYARETCI", "GRUPTANIM", "KURAGRUPTANIM",
      // charges, payments, ledgers, meters and their staging
      "BORC", "ODEME", "TAHAKKUK", "DURUM", "SAYAC", "TEMPBORC", "TEMPALACAK", "TEMPSAYAC", "TEMPSMS",
      // banks, papers and firms
      "BANKA", "BANKAHAREKET", "CEKSENET", "CARI", "CARIKART", "CARIDURUM",
      // fixtures and books
      "DEMIRBAS", "ISLEM",
      // report and publishing work rows
      "KEBIR", "YEVMIYE", "TAHAKKUKAY", "AYLIKBAKIYE", "DAIREDURUM", "WEBBAGLANTI",
  };
  return tables;
}

const QStringList& newSiteKeptTables() {
  static const QStringList tables = {
      "KOOPERATIF", "PERSONEL",   "KISIDETAY",      "TANIMLAR",       "SABLON",     "KURA",     "TURTANIM",
      "SAYACTUTARTANIM", "CARIGRUP", "HESAPKOD", "HESAPTANIM", "GELIRGRUPTANIM", "GIDERGRUPTANIM", "SMSCONNECT",
  };
  return tables;
}

namespace {

QString siteFileName(qint64 code) { return QStringLiteral("Mendrix") + rtl::keyText(code) + QStringLiteral(".GDB"); }

// The file of that number is already in the install folder (in any case).
bool siteFileExists(const Settings& settings, qint64 code) {
  const QString name = siteFileName(code);
  return QFileInfo::exists(QDir(settings.installFolder).filePath(name)) ||
         QFileInfo::exists(settings.mapStoredPath(QStringLiteral("C:\\Quendravole\\") + name));
}

// Empties the copy of every table of one site's own rows that it holds (an
// older master may lack some of them).
void emptySiteTables(Tdm& module, const QString& file) {
  db::Connection site;
  site.open(module.paramsFor(file));
  db::Transaction own({&site});
  for (const QString& table : newSiteEmptiedTables()) {
    const bool present =
        db::Query::scalar(site, own, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {table}).toInt() > 0;
    if (present) db::Query::exec(site, own, "DELETE FROM " + table);
  }
  own.commit();
}

}  // namespace

NewSiteResult createNewSite(Tdm& module) {
  NewSiteResult r;
  module.Tr1.commitRetaining();
  const QVariant largest = db::Query::scalar(module.IBDatabase1, module.Tr1, "SELECT MAX(BLGLKODU) FROM KOOPERATIF");
  r.siteCode = largest.isNull() ? 1 : qint64(largest.toDouble()) + 1;
  // A past site's file stays when its row is deleted: its number is not
  // given again.
  while (siteFileExists(module.settings(), r.siteCode)) ++r.siteCode;
  const QString name = siteFileName(r.siteCode);
  r.file = QDir(module.settings().installFolder).filePath(name);

  // The copy first: a site row must never name a file that does not exist.
  // copyDatabase refuses a target that appeared meanwhile.
  db::copyDatabase(module.paramsFor(module.IBDatabase1.databaseName()), r.file);
  try {
    emptySiteTables(module, r.file);
  } catch (const db::DbError&) {
    // A copy that still holds another site's rows must not stay behind.
    QFile::remove(r.file);
    throw;
  }

  db::Query ins(module.IBDatabase1, module.Tr1,
                "INSERT INTO KOOPERATIF (BLGLKODU, ODA, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES (:K, :ODA, :T, :O, :G)");
  ins.setParam("K", double(r.siteCode));
  // Stored in the portable form every desktop maps onto its install folder;
  // it also always fits the column.
  ins.setParam("ODA", QStringLiteral("C:\\Quendravole\\") + name);
  ins.setParam("T", QStringLiteral("Aylık"));
  ins.setParam("O", 5.0);
  ins.setParam("G", 0);
  ins.execute();
  module.Tr1.commitRetaining();
  r.created = true;
  return r;
}
