/*
 * Turns the filled filter fields into one parameterised query over family members joined to their
 * flats, and runs it. Callers can ask residentFilterProblem() for a message first; the search
 * itself does not call it.
 */
#include "core/resident_search.h"

#include "core/dmpas.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace {

// The family row's flat: ORTAKNO as text against the whole number of SIRA.
const char* const kBase =
    "SELECT K.SIRA, K.CARIKODU, K.ADI AS UYEADI, K.SOYADI AS UYESOYADI, K.GRUBU, K.OZEL_KODU3, "
    "A.SIRA AS AILESIRA, A.ADI, A.SOYADI, A.TCKIMLIK, A.AILEDURUM, A.PLAKA, A.MEDHAL, A.DOGTAR, A.DOGYER "
    "FROM AILE A JOIN KART K ON TRIM(A.ORTAKNO) = CAST(CAST(K.SIRA AS BIGINT) AS VARCHAR(20))";

// Spaces around the number are accepted; an empty text, "12a", "1.5" or a number beyond 64 bits is
// not.
bool isWholeNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toLongLong(&ok);
  return ok;
}

}  // namespace

QString residentDoorMessage() { return QStringLiteral("Daire No bir sayı olmalıdır."); }

QString residentFilterProblem(const ResidentFilter& filter) {
  // An empty door number is no problem, as it means no filter on the door.
  if (!filter.door.trimmed().isEmpty() && !isWholeNumber(filter.door)) return residentDoorMessage();
  return {};
}

FilterBuilder residentSearchQuery(const ResidentFilter& f, bool ordered) {
  FilterBuilder q(QString::fromLatin1(kBase));
  q.equalsWholeNumber(QStringLiteral("K.CARIKODU"), f.door);
  q.equals(QStringLiteral("A.ADI"), f.firstName);
  q.equals(QStringLiteral("A.SOYADI"), f.lastName);
  q.equals(QStringLiteral("A.TCKIMLIK"), f.idNumber);
  q.equals(QStringLiteral("A.AILEDURUM"), f.relation);
  q.equals(QStringLiteral("A.MEDHAL"), f.maritalStatus);
  q.equals(QStringLiteral("A.PLAKA"), f.plate);
  // A null date is not valid, so it adds no condition.
  if (f.birthDate.isValid()) q.where(QStringLiteral("A.DOGTAR = ?"), {f.birthDate});
  q.equals(QStringLiteral("A.DOGYER"), f.birthPlace);
  if (ordered) q.orderBy(QStringLiteral("K.CARIKODU, A.ADI"));
  return q;
}

report::RowSet findResidents(Tdm& module, const ResidentFilter& filter, bool ordered) {
  const FilterBuilder query = residentSearchQuery(filter, ordered);
  db::Query q(module.database, module.Tr1, query.sql());
  // The values are bound to the statement made from the same builder, which keeps them in line
  // with its placeholders.
  query.bind(q);
  return report::RowSet::fromQuery(q);
}
