/*
 * Moves the working connection to a site's file, upgrades that file, and records the site code
 * last, so SiteCode changes only after both steps succeed.
 */
#include "core/site_selection.h"

#include "core/dmpas.h"
#include "core/schema_upgrade.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"

QString notConnectedMessage() { return QStringLiteral("Bağlantı kurulmadı"); }

SiteSelectionResult selectSite(Tdm& module, qint64 siteCode, const QString& storedFile) {
  SiteSelectionResult r;
  // Noted before repointDatabase changes the connection, because goBack needs the old name.
  const QString previous = module.database.databaseName();
  auto goBack = [&] {
    if (module.database.isOpen()) module.database.close();
    module.database.open(module.paramsFor(previous));
  };

  const QString file = module.settings().mapStoredPath(storedFile.trimmed());
  // An empty path returns before the connection is touched, so goBack is not needed.
  if (file.isEmpty()) {
    r.message = notConnectedMessage();
    return r;
  }
  try {
    module.repointDatabase(file);
  } catch (const db::DbError&) {
    goBack();
    r.message = notConnectedMessage();
    return r;
  }
  QList<UpgradeFailure> failures;
  try {
    failures = runUpgradeList(module.database, module.Tr1, UpgradeList::SiteSelection);
  } catch (const db::DbError& e) {
    r.outcome = SiteSelectionOutcome::UpgradeFailed;
    r.message = e.message();
    goBack();
    return r;
  }
  module.SiteCode = rtl::keyText(siteCode);
  r.outcome = SiteSelectionOutcome::Selected;
  // Failed items leave the outcome at Selected; the text is only a notice.
  if (!failures.isEmpty()) r.message = upgradeFailuresText(failures);
  return r;
}
