#include "core/new_site.h"

#include <QDir>
#include <QFileInfo>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/rtl/rtl.h"

const QStringList& newSiteEmptiedTables() {
  static const QStringList tables = {
      "BORC",     "ODEME",       "KART",       "BANKAHAREKET", "AILE",       "KIRACI",     "TAHAKKUK",
      "DURUM",    "SAYAC",       "CEKSENET",   "TEMPBORC",     "TEMPALACAK", "TEMPSAYAC",  "TEMPSMS",
      "CARIKART", "CARIDURUM",   "TAHAKKUKAY", "AYLIKBAKIYE",  "DAIREDURUM", "KEBIR",      "YEVMIYE",
      "ZIYARETCI",
  };
  return tables;
}

NewSiteResult createNewSite(Tdm& module) {
  NewSiteResult r;
  module.Tr1.commitRetaining();
  const QVariant largest = db::Query::scalar(module.IBDatabase1, module.Tr1, "SELECT MAX(BLGLKODU) FROM KOOPERATIF");
  r.siteCode = largest.isNull() ? 1 : qint64(largest.toDouble()) + 1;
  const QString name = QStringLiteral("Mendrix") + rtl::keyText(r.siteCode) + QStringLiteral(".GDB");
  r.file = QDir(module.settings().installFolder).filePath(name);
  const QString existing = module.settings().mapStoredPath(QStringLiteral("C:\\Quendravole\\") + name);
  if (QFileInfo::exists(r.file) || QFileInfo::exists(existing)) {
    r.error = QStringLiteral("%1 dosyası zaten var; yeni site oluşturulmadı.").arg(QFileInfo(existing).fileName());
    return r;
  }

  // The copy first: a site row must never name a file that does not exist.
  db::copyDatabase(module.paramsFor(module.IBDatabase1.databaseName()), r.file);
  {
    db::Connection site;
    site.open(module.paramsFor(r.file));
    db::Transaction own({&site});
    for (const QString& table : newSiteEmptiedTables()) db::Query::exec(site, own, "DELETE FROM " + table);
    own.commit();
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
