#pragma once
// Where the login works: the local master file, or the master file of the
// host machine whose address the first site row keeps in REGISTER. The host
// is reached through the engine's TCP form, "address:path" (the path on the
// host a setting, Settings::hostMasterFile).

#include <QString>
#include <functional>

class Tdm;

// "Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client
// Makinanın IP Numaranızı Kontrol Ediniz!!!"
QString hostUnreachableMessage();

enum class LoginFile { Local, Host, LocalAfterHostFailed };

// An empty address leaves `database` where it is. Otherwise `database` is
// re-pointed at the host's master file; when that fails, unreachable() is
// called (it tells the user) and `database` goes to the local master file.
// An error opening the local master file is thrown (db::DbError). The file
// `database` is left on is recorded as module.loginFile.
LoginFile connectLoginFile(Tdm& module, const QString& hostAddress, const std::function<void()>& unreachable);
