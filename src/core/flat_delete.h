#pragma once
// Deleting a flat leaves nothing behind that a later flat with the same key
// would inherit: a flat that still has debts or payments is refused with the
// reason; otherwise its family, owner, ledger and balance rows go with it,
// all in one unit of work.

#include <QString>

namespace db {
class Dataset;
}
class Tdm;

// Why the flat cannot be deleted; empty when it can. Throws db::DbError.
QString flatDeleteRefusal(Tdm& module, qint64 flat);

// Deletes the current row of flats (a KART dataset) with its family, owner,
// ledger and balance rows, and commits once; on any failure nothing is
// deleted. The caller has checked flatDeleteRefusal. Throws db::DbError.
void deleteFlat(Tdm& module, db::Dataset& flats);
