/*
 * Checks a typed password against the administrator's in the settings; the match is exact, so case
 * and blanks count.
 */
#include "tools/admin_password.h"

#include <optional>

#include "core/settings.h"
#include "platform/ui/services.h"

QString wrongAdministratorPasswordMessage() { return QStringLiteral("Veritabanı yönetici parolası hatalı."); }

bool askAdministratorPassword(const Settings& settings, const QString& caption, QWidget* parent) {
  const std::optional<QString> typed =
      ui::hiddenInputBox(caption, QStringLiteral("Veritabanı Yönetici Parolası"), parent);
  // Cancelling ends without a warning; an empty entry is compared like any other.
  if (!typed) return false;
  if (*typed != settings.adminPassword) {
    ui::warning(wrongAdministratorPasswordMessage(), parent);
    return false;
  }
  return true;
}
