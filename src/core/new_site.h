#pragma once
// A new site: its row in the master file's site list and its own database
// file, a copy of the master made by the engine and emptied of every
// flat-level and money table; definitions (payment kinds, blocks, groups,
// users, chart of accounts, firms) stay.

#include <QString>

class Tdm;

struct NewSiteResult {
  bool created = false;
  qint64 siteCode = 0;
  QString file;
  QString error;  // why nothing was created
};

// The tables a new site file starts without.
const QStringList& newSiteEmptiedTables();

// Number: the master's largest BLGLKODU plus one (1 for an empty list). The
// file "Mendrix<N>.GDB" in the install folder is never made over an existing
// file: then nothing changes and error says why.
NewSiteResult createNewSite(Tdm& module);
