/*
 * Both public functions hand changeFlat only their field writes; finding the row, posting and
 * committing happen there once for both.
 */
#include "core/flat_status.h"

#include <QDate>

#include "core/dmpas.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"

namespace flatstatus {

namespace {

// Reads the flat with that key, lets change write into it, posts and commits.
template <class Change>
bool changeFlat(Tdm& module, int sira, Change change) {
  // A key of zero or below gets the same answer as an unknown one, without a query.
  if (sira <= 0) return false;
  db::Dataset flat(module.database, module.Tr1);
  flat.setTable(QStringLiteral("KART"), QStringLiteral("SIRA = :SIRA"));
  flat.setParam(QStringLiteral("SIRA"), sira);
  flat.open();
  if (flat.isEmpty()) return false;
  flat.edit();
  change(flat);
  try {
    flat.post();
  } catch (const db::DbError&) {
    // Drops the pending edit before the error travels on to the caller; the commit below is then
    // not reached.
    flat.cancel();
    throw;
  }
  module.Tr1.commitRetaining();
  return true;
}

}  // namespace

bool markFlatLeft(Tdm& module, int sira, const QDate& date, const QString& decision) {
  return changeFlat(module, sira, [&](db::Dataset& flat) {
    flat.setValue(QStringLiteral("IPTALTARIHI"), date);
    flat.setValue(QStringLiteral("IPTALSAYI"), decision);
    flat.setValue(QStringLiteral("ISLEM"), kLeft);
  });
}

bool takeFlatBack(Tdm& module, int sira) {
  return changeFlat(module, sira, [](db::Dataset& flat) { flat.setValue(QStringLiteral("ISLEM"), kNormal); });
}

}  // namespace flatstatus
