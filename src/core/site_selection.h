#pragma once
// Choosing the site to work on: the working connection `database` moves to
// the site's own file and that file's schema is brought up to date; only
// then is the site's code recorded in SiteCode. When the file cannot be
// opened or upgraded, the previous site and its file stay in use.

#include <QString>

class Tdm;

enum class SiteSelectionOutcome {
  Selected,      // `database` is on the site's file, SiteCode is the site's code
  NotConnected,  // the file could not be opened ("Bağlantı kurulmadı")
  UpgradeFailed, // the file opened but its upgrade failed (message: the engine's)
};

struct SiteSelectionResult {
  SiteSelectionOutcome outcome = SiteSelectionOutcome::NotConnected;
  QString message;  // what to tell the user; when selected, the upgrade items that failed (else empty)
  bool selected() const { return outcome == SiteSelectionOutcome::Selected; }
};

QString notConnectedMessage();  // "Bağlantı kurulmadı"

// An upgrade item other than the site group's that fails does not stop the
// selection: the site is selected and message lists what failed.
// storedFile is the site row's ODA as stored (C:\Quendravole\... is mapped
// onto the install folder). When the new file fails, `database` is opened
// again on the file it was on; an error of that re-open is thrown.
SiteSelectionResult selectSite(Tdm& module, qint64 siteCode, const QString& storedFile);
