#pragma once
// Backups of database files into a folder, made by the engine (a backup and
// restore through the services manager), so a file that this or another
// program holds open is copied as its committed state. A backup never
// replaces a file: a target that exists stays as it is.

#include <QString>
#include <QStringList>

class Tdm;

struct BackupResult {
  bool copied = false;
  QString target;  // the copy's path in the folder
  QString reason;  // why nothing was copied
};

// Copies source (a database file's path; a stored C:\Quendravole\... path is
// mapped onto the install folder) into folder under the source's own name.
// A path on a host machine ("host:path") is not copied: its copies are made
// on the host.
BackupResult backUpDatabase(const Tdm& module, const QString& source, const QString& folder);

// The reasons a backup gives.
QString backupHostMessage();

// ListGdbFiles: adds to list the name of every entry of folder that matches
// "*.GDB" in any case and is not a folder. The list is not cleared; an empty
// or missing folder adds nothing.
void ListGdbFiles(const QString& folder, QStringList& list);
