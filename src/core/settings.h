#pragma once
// Settings of the installation: one file, mendrix.conf, in the install folder,
// read once at start and created with the documented defaults (readable by
// its owner only) when it is missing.

#include <QString>

struct Settings {
  QString installFolder;       // $MENDRIX_HOME, else ~/.local/share/mendrix
  QString adminUser = QStringLiteral("SYSDBA");
  QString adminPassword = QStringLiteral("masterkey");  // the database server's administrator
  QString fallbackLogin = QStringLiteral("ZQV");        // accepted only while PERSONEL is empty
  QString bankReconciliationCode = QStringLiteral("41852963");
  QString carryOverCode = QStringLiteral("52936418");
  QString hostMasterPath;      // master file's path on the host machine; empty: the install folder's
  QString smtpHost = QStringLiteral("smtp.gmail.com");
  QString netgsmHost = QStringLiteral("api.netgsm.com.tr");
  QString cmfcellHost = QStringLiteral("sms.cmfcell.com");
  QString mobilusHost = QStringLiteral("gateway.mobilus.net");
  QString ftpAddress;
  QString ftpUser;
  QString ftpPassword;
  QString mailCommand = QStringLiteral("xdg-email");
  // The SMTP port (mail/smtpPort); the session is always raised to TLS by
  // STARTTLS before the login.
  int smtpPort = 587;
  // A file of CA certificates the SMTP peer is checked against (mail/caFile);
  // empty: the system's certificates. The check is never switched off.
  QString mailCaFile;
  // Seconds an SMS gateway request may take in all (sms/timeoutSeconds).
  int smsTimeoutSeconds = 30;
  // Seconds the ledger rebuild after a save waits for another desktop's
  // locks before it gives up (database/lockWaitSeconds); 0 does not wait.
  int lockWaitSeconds = 30;
  // This installation's id (staging/id), made once when missing and kept:
  // staging and report work rows carry it, so two desktops on one file never
  // take each other's rows, and the rows outlive a program run.
  QString stagingId;

  // What a screen writes into OTURUM: the installation's id, ':' and the
  // screen's mark (at most 40 characters in all).
  QString stagingOwner(const QString& screenMark) const;

  // Path of the settings file in the install folder.
  QString filePath() const;
  // The master file, MENDRIX.GDB in the install folder (an existing file of
  // that name in another case is taken).
  QString masterFile() const;
  // The master file on a host machine: "address:path".
  QString hostMasterFile(const QString& hostAddress) const;

  // Maps a stored path of the form C:\Quendravole\... onto the install
  // folder, case-insensitively; other paths come back unchanged.
  QString mapStoredPath(const QString& stored) const;

  // The install folder from the environment.
  static QString defaultInstallFolder();
  // Reads the settings of the install folder, creating the folder and the
  // file with the defaults when they are missing. Throws std::runtime_error
  // when the folder cannot be made or the file cannot be written.
  static Settings load(const QString& installFolder = defaultInstallFolder());
  void save() const;
};
