/*
 * Chooses the file the login works on and records in loginFile the name the database really ended
 * up with.
 */
#include "core/host_connection.h"

#include "core/dmpas.h"
#include "platform/db/error.h"

QString hostUnreachableMessage() {
  return QStringLiteral(
      "Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP Numaranızı Kontrol Ediniz!!!");
}

LoginFile connectLoginFile(Tdm& module, const QString& hostAddress, const std::function<void()>& unreachable) {
  // Trimmed first, so an address of blanks counts as empty.
  const QString address = hostAddress.trimmed();
  if (address.isEmpty()) {
    module.loginFile = module.database.databaseName();
    return LoginFile::Local;
  }
  try {
    module.repointDatabase(module.settings().hostMasterFile(address));
    module.loginFile = module.database.databaseName();
    return LoginFile::Host;
  } catch (const db::DbError&) {
    if (unreachable) unreachable();
  }
  // Reached only after the host failed; standing outside the try, an error here goes to the
  // caller.
  module.repointDatabase(module.settings().masterFile());
  module.loginFile = module.database.databaseName();
  return LoginFile::LocalAfterHostFailed;
}
