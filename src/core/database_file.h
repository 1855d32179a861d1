#pragma once
// New database files in the catalogue's shape: the master file on first
// start, and throw-away files in tests.

#include "platform/db/connection.h"

// Creates the file (default character set WIN1254) with every table and
// index of the catalogue. Fails, changing nothing, when the file exists.
void createCatalogueFile(const db::ConnectParams& params);

// A new master file: the catalogue's shape and the rows every installation
// starts with, which each new site's file inherits: the payment kind "25"
// "Gecikme Faizi", the late-payment interest that the accrual engine names
// its interest lines after. Fails, changing nothing, when the file exists.
void createMasterFile(const db::ConnectParams& params);
