/*
 * Loads and writes the installation's settings as an INI file and turns stored paths into paths on
 * this machine. Two tables pair INI keys with the members they fill, and load() and save() both
 * walk them, so a setting added to a table is read and written alike. load() sets installFolder
 * first because filePath() is built from it, then either writes a new file from the defaults or
 * lays the file's values over them. The staging id stays outside the tables because it is
 * generated when missing.
 */
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>
#include <stdexcept>

namespace {

const char* const kStoredRoot = "C:\\Quendravole";

// Finds a name in a folder regardless of case; the name itself when none exists.
QString resolveName(const QString& folder, const QString& name) {
  // An exact match wins, which matters where two names differing only in case can exist side by
  // side.
  if (QFileInfo::exists(folder + u'/' + name)) return name;
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
}

// The member pointer lets one loop serve all text settings: s.*(k.field) is the string belonging
// to the key.
struct Key {
  const char* name;
  QString Settings::*field;
};

const Key kKeys[] = {
    {"database/adminUser", &Settings::adminUser},
    {"database/adminPassword", &Settings::adminPassword},
    {"database/hostMasterPath", &Settings::hostMasterPath},
    {"login/fallbackWord", &Settings::fallbackLogin},
    {"access/bankReconciliationCode", &Settings::bankReconciliationCode},
    {"access/carryOverCode", &Settings::carryOverCode},
    {"mail/smtpHost", &Settings::smtpHost},
    {"mail/mailCommand", &Settings::mailCommand},
    {"mail/caFile", &Settings::mailCaFile},
    {"sms/netgsmHost", &Settings::netgsmHost},
    {"sms/cmfcellHost", &Settings::cmfcellHost},
    {"sms/mobilusHost", &Settings::mobilusHost},
    {"ftp/address", &Settings::ftpAddress},
    {"ftp/user", &Settings::ftpUser},
    {"ftp/password", &Settings::ftpPassword},
};

const char* const kStagingIdKey = "staging/id";

// Whole-number settings: a value that is no whole number, or one below the
// least, keeps the default.
struct NumberKey {
  const char* name;
  int Settings::*field;
  int least;
};

const NumberKey kNumberKeys[] = {
    {"database/lockWaitSeconds", &Settings::lockWaitSeconds, 0},
    {"mail/smtpPort", &Settings::smtpPort, 1},
    {"sms/timeoutSeconds", &Settings::smsTimeoutSeconds, 1},
};

// 16 hex digits: long enough to tell installations apart, short enough to
// leave room for a screen's mark in a 40-character column.
QString newStagingId() { return QUuid::createUuid().toString(QUuid::Id128).left(16).toUpper(); }

}  // namespace

QString Settings::stagingOwner(const QString& screenMark) const {
  // An id of 16 characters and the colon leave 23 for the mark; a longer mark loses its end, so
  // marks must differ within those 23.
  return (stagingId + u':' + screenMark).left(40);
}

QString Settings::filePath() const { return QDir(installFolder).filePath(QStringLiteral("mendrix.conf")); }

QString Settings::masterFile() const {
  return QDir(installFolder).filePath(resolveName(installFolder, QStringLiteral("MENDRIX.GDB")));
}

// The path lies on the other machine, so its case is not looked up here as masterFile() does.
QString Settings::hostMasterFile(const QString& hostAddress) const {
  QString path = hostMasterPath.isEmpty() ? QDir(installFolder).filePath(QStringLiteral("MENDRIX.GDB")) : hostMasterPath;
  return hostAddress.trimmed() + u':' + path;
}

// With the install folder /srv/m, C:\quendravole\Resim\a.jpg splits into Resim and a.jpg and gives
// /srv/m/RESIM/a.jpg if the folder on disk is RESIM. The bare root gives the install folder
// itself.
QString Settings::mapStoredPath(const QString& stored) const {
  const QString root = QString::fromLatin1(kStoredRoot);
  if (!stored.startsWith(root, Qt::CaseInsensitive)) return stored;
  QString rest = stored.mid(root.size());
  if (!rest.isEmpty() && rest[0] != u'\\' && rest[0] != u'/') return stored;  // C:\QuendravoleX is another folder
  const QStringList parts = rest.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
  QString path = QDir::cleanPath(installFolder);
  // Each part is looked up in the folder resolved so far; after a part that does not exist, the
  // rest keep their stored spelling.
  for (const QString& part : parts) path += u'/' + resolveName(path, part);
  return path;
}

QString Settings::defaultInstallFolder() {
  QString home = qEnvironmentVariable("MENDRIX_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  return QDir::homePath() + QStringLiteral("/.local/share/mendrix");
}

Settings Settings::load(const QString& installFolder) {
  Settings s;
  s.installFolder = QDir::cleanPath(installFolder);
  if (!QDir().mkpath(s.installFolder))
    throw std::runtime_error(("Kurulum klasörü oluşturulamadı: " + s.installFolder).toStdString());
  if (!QFileInfo::exists(s.filePath())) {
    s.stagingId = newStagingId();
    s.save();
    return s;
  }
  QSettings file(s.filePath(), QSettings::IniFormat);
  // A missing key keeps the default, but a key present with an empty value replaces it by an empty
  // text.
  for (const Key& k : kKeys) s.*(k.field) = file.value(QLatin1String(k.name), s.*(k.field)).toString();
  for (const NumberKey& k : kNumberKeys) {
    bool ok = false;
    // A missing key reads as empty text, which is no number. A 0 is taken for lockWaitSeconds
    // (least 0), while for smtpPort (least 1) it leaves 587.
    const int value = file.value(QLatin1String(k.name)).toString().trimmed().toInt(&ok);
    if (ok && value >= k.least) s.*(k.field) = value;
  }
  s.stagingId = file.value(QLatin1String(kStagingIdKey)).toString().trimmed().left(16);
  if (s.stagingId.isEmpty()) {
    // A file written before installations had an id gets one now, once.
    s.stagingId = newStagingId();
    // An id kept only in memory would differ at the next start, and rows written under it would no
    // longer match.
    s.save();
  }
  return s;
}

void Settings::save() const {
  const QString path = filePath();
  {
    // Create the file empty and private before any secret is written to it.
    QFile f(path);
    if (!f.exists()) {
      if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error(("Ayar dosyası yazılamadı: " + path).toStdString());
      f.close();
    }
    // Done for an existing file too, so wider rights are narrowed before the values are written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  QSettings file(path, QSettings::IniFormat);
  for (const Key& k : kKeys) file.setValue(QLatin1String(k.name), this->*(k.field));
  for (const NumberKey& k : kNumberKeys) file.setValue(QLatin1String(k.name), this->*(k.field));
  // Skipping an empty id leaves the one already in the file untouched.
  if (!stagingId.isEmpty()) file.setValue(QLatin1String(kStagingIdKey), stagingId);
  // QSettings holds values back; sync() writes them now, so that status() can report a failed
  // write.
  file.sync();
  if (file.status() != QSettings::NoError) throw std::runtime_error(("Ayar dosyası yazılamadı: " + path).toStdString());
  // QSettings may put a new file in place of the old one when it writes, so the rights are set
  // again.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
