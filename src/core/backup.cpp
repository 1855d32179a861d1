/*
 * Copies one database file into a folder through the engine and lists the database files a folder
 * holds. `backUpDatabase` runs a chain of checks, each ending with its own reason, and calls the
 * engine only when all of them pass. Expected failures come back in the result rather than as
 * exceptions.
 */
#include "core/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/services.h"

QString backupHostMessage() {
  return QStringLiteral("Dosya sunucu bilgisayarda; yedeği sunucu bilgisayarda alınmalıdır.");
}

BackupResult backUpDatabase(const Tdm& module, const QString& source, const QString& folder) {
  BackupResult r;
  const QString typed = source.trimmed();
  if (typed.isEmpty()) {
    r.reason = QStringLiteral("Yedeği alınacak dosya yazılmadı.");
    return r;
  }
  // This test comes before the path is mapped and looked up, because a "host:path" names a file on
  // another machine and the local checks below could not judge it.
  if (db::isServerPath(typed)) {
    r.reason = backupHostMessage();
    return r;
  }
  const QFileInfo from(module.settings().mapStoredPath(typed));
  if (!from.exists()) {
    r.reason = QStringLiteral("Kaynak dosya bulunamadı: %1").arg(QDir::toNativeSeparators(from.filePath()));
    return r;
  }
  if (!from.isFile()) {
    r.reason = QStringLiteral("Kaynak bir dosya değil: %1").arg(QDir::toNativeSeparators(from.filePath()));
    return r;
  }
  const QFileInfo into(folder.trimmed());
  if (folder.trimmed().isEmpty() || !into.isDir()) {
    r.reason = QStringLiteral("Yedeğin alınacağı klasör seçilmedi ya da bulunamadı.");
    return r;
  }
  if (!into.isWritable()) {
    r.reason = QStringLiteral("Klasöre yazılamıyor: %1").arg(QDir::toNativeSeparators(into.absoluteFilePath()));
    return r;
  }
  // The copy keeps the source's file name: A.GDB copied into folder D:/X gives D:/X/A.GDB. The
  // target stays filled in when a later step fails, so callers must go by `copied`.
  r.target = QDir(into.absoluteFilePath()).filePath(from.fileName());
  // The first comparison catches a backup into the source's own folder. Refusing an existing
  // target is also what entitles the catch below to delete the file at that path.
  if (QFileInfo(r.target).absoluteFilePath() == from.absoluteFilePath() || QFileInfo::exists(r.target)) {
    r.reason = QStringLiteral("Klasörde aynı adlı bir dosya var; üzerine yazılmadı: %1")
                   .arg(QDir::toNativeSeparators(r.target));
    return r;
  }
  try {
    db::copyDatabase(module.paramsFor(from.absoluteFilePath()), r.target);
  } catch (const db::DbError& e) {
    // The target did not exist before: what a failed restore left is ours.
    QFile::remove(r.target);
    r.reason = e.message();
    return r;
  }
  r.copied = true;
  return r;
}

void ListGdbFiles(const QString& folder, QStringList& list) {
  if (folder.trimmed().isEmpty()) return;
  QDir dir(QDir::fromNativeSeparators(folder));
  if (!dir.exists()) return;
  dir.setNameFilters({QStringLiteral("*.GDB")});
  // Name filters match without regard to case.
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  // Sorting covers this folder's names only; they are appended as a block after whatever the list
  // already held.
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  list << dir.entryList();
}
