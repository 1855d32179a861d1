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

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread and so in every
// thread it starts later. Call first thing in main(), before the
// application object: the toolkit starts threads of its own there, and a
// thread that takes one of these signals unblocked lets the database client
// library shut its attachments down under the running program.
void blockTerminationSignals();

// SIGTERM, SIGINT and SIGHUP end the program at any point: every event loop
// ends, the login's and every other modal window's included, and the
// program leaves main() as after the window's close box, so the normal exit
// commits Tr1. Call once the application object exists and before the data
// module; a signal that comes before the main loop runs is acted on as soon
// as it does.
void quitOnTerminationSignals();
// The name of the thread that waits for them (while it waits, they are the
// one thing it does not block).
const char* terminationSignalThreadName();

// The title every window of the main program carries.
QString programTitle();
