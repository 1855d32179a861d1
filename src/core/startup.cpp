#include "core/startup.h"

#include <QFileInfo>
#include <stdexcept>

#include "core/database_file.h"

QString programTitle() { return QStringLiteral("Tavlora Apartman ve Site Yönetim Programı"); }

StartResult startDataModule(const QString& installFolder) {
  StartResult r;
  try {
    Settings settings = Settings::load(installFolder);
    if (!QFileInfo::exists(settings.masterFile())) {
      db::ConnectParams p;
      p.database = settings.masterFile();
      p.user = settings.adminUser;
      p.password = settings.adminPassword;
      createCatalogueFile(p);
    }
    r.module = std::make_unique<Tdm>(settings);
  } catch (const db::DbError& e) {
    r.error = e.message();
  } catch (const std::runtime_error& e) {
    r.error = QString::fromStdString(e.what());
  }
  return r;
}
