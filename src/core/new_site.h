#pragma once
// A new site: its row in the master file's site list and its own database
// file, a copy of the master made by the engine and emptied of every table
// that holds one site's own rows (flats, residents, money, banks, firms,
// fixtures, books, visitors, blocks and groups); the definitions the office
// shares stay (the site list, users, payment kinds, chart of accounts,
// income and expense groups, firm types, laws library, SMS account).

#include <QString>
#include <QStringList>

class Tdm;

struct NewSiteResult {
  bool created = false;
  qint64 siteCode = 0;
  QString file;
  QString error;  // why nothing was created
};

// The tables a new site file starts without: one site's own rows.
const QStringList& newSiteEmptiedTables();
// The tables a new site file keeps as the master holds them. Every table
// of the catalogue is in exactly one of the two lists.
const QStringList& newSiteKeptTables();

// Number: the master's largest BLGLKODU plus one (1 for an empty list),
// counted on past every number whose file "Mendrix<N>.GDB" is already in the
// install folder (a deleted site's file stays and is never taken). The copy
// is never made over an existing file: then nothing changes and error says
// why.
NewSiteResult createNewSite(Tdm& module);
