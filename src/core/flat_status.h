#pragma once
// A flat's status KART.ISLEM: "NORMAL" while its resident is an active member
// of the site, "AYRILDI" once the resident has left. These routines change it
// on the one KART row with the given key (SIRA) and commit Tr1 retaining, so
// the change is durable at once. Neither looks at the current status: marking
// a flat as left twice overwrites the date and the decision, and taking back
// a flat that never left only writes "NORMAL" again.

#include <QString>

class QDate;
class Tdm;

namespace flatstatus {

inline const QString kLeft = QStringLiteral("AYRILDI");
inline const QString kNormal = QStringLiteral("NORMAL");

// ISLEM := "AYRILDI", IPTALTARIHI := date, IPTALSAYI := decision (the
// management decision number, cut to the column's width). False when no flat
// has that key; then nothing is written. Throws db::DbError.
bool markFlatLeft(Tdm& module, int sira, const QDate& date, const QString& decision);

// ISLEM := "NORMAL"; IPTALTARIHI and IPTALSAYI keep the last leaving. False
// when no flat has that key. Throws db::DbError.
bool takeFlatBack(Tdm& module, int sira);

}  // namespace flatstatus
