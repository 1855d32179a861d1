#pragma once
// What every program does before its first window: the settings of the
// installation, the master file (made on first start), and the data module.

#include <QString>
#include <memory>

#include "core/dmpas.h"

struct StartResult {
  std::unique_ptr<Tdm> module;
  QString error;  // the message to show when module is empty
};

// Reads or creates the install folder and mendrix.conf, creates MENDRIX.GDB
// when it is missing, and opens the data module on it.
StartResult startDataModule(const QString& installFolder = Settings::defaultInstallFolder());

// SIGTERM, SIGINT and SIGHUP end the event loop like the window's close box,
// so the normal exit commits Tr1. Call once the application object exists
// and before the data module (the database engine's threads must inherit
// the blocked signals).
void quitOnTerminationSignals();

// The title every window of the main program carries.
QString programTitle();
