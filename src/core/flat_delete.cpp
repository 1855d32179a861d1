/*
 * Refuses or carries out the deletion of a flat's KART row. flatDeleteRefusal counts the flat's
 * BORC and ODEME rows and turns any hit into a message; deleteFlat does not repeat that count, so
 * it must come second. It clears the dependent rows by the flat's SIRA, removes the dataset's
 * current row last and commits once.
 */
#include "core/flat_delete.h"

#include <functional>
#include <utility>

#include "core/dmpas.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

QString flatDeleteRefusal(Tdm& module, qint64 flat) {
  const int debts = db::Query::scalar(module.database, module.Tr1,
                                      QStringLiteral("SELECT COUNT(*) FROM BORC WHERE KARTID = ?"), {flat})
                        .toInt();
  const int payments = db::Query::scalar(module.database, module.Tr1,
                                         QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE KARTID = ?"), {flat})
                           .toInt();
  // One debt and no payment is enough to refuse; the message then shows 1 and 0.
  if (debts == 0 && payments == 0) return {};
  return QStringLiteral(
             "Bu daireye ait %1 borç ve %2 ödeme kaydı var; daire kaydı silinemez.\r"
             "Önce dairenin borç ve ödeme kayıtlarını siliniz.")
      .arg(debts)
      .arg(payments);
}

void deleteFlat(Tdm& module, db::Dataset& flats) {
  const qint64 flat = qint64(flats.value(QStringLiteral("SIRA")).toDouble());
  // The screen's own commit after the delete would end the unit half-way;
  // the unit commits once for all of it.
  auto hook = std::exchange(flats.afterDelete, nullptr);
  // Locals end in reverse order, so the unit declared below ends first and the hook returns after
  // that, also when a statement throws.
  struct Restore {
    db::Dataset& d;
    std::function<void(db::Dataset&)>& h;
    ~Restore() { d.afterDelete = std::move(h); }
  } restore{flats, hook};

  db::UnitOfWork unit(module.Tr1);
  const QString link = rtl::keyText(flat);
  auto run = [&](const char* sql, const QVariant& v) {
    db::Query::exec(module.database, module.Tr1, QString::fromLatin1(sql), {v});
  };
  // Family and owner rows name their flat by its key as text.
  run("DELETE FROM AILE WHERE TRIM(ORTAKNO) = ?", link);
  run("DELETE FROM KIRACI WHERE TRIM(ORTAKNO) = ?", link);
  run("DELETE FROM TAHAKKUK WHERE KARTID = ?", flat);
  run("DELETE FROM DURUM WHERE KARTID = ?", flat);
  flats.remove();
  unit.commit();
}
