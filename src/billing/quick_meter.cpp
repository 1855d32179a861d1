/*
 * Fills a staging table with one meter row per flat and later turns the completed rows into
 * readings and debts. buildList checks the typed dates, looks up each flat's previous reading and
 * inserts into TEMPSAYAC; distribute reads the same table back, writes SAYAC rows and meter debts,
 * and deletes what it has written. The two share nothing in memory: the rows are tied together by
 * the owner value in OTURUM. Each does its writing in one unit of work and reports a database
 * error in its outcome instead of throwing.
 */
#include "billing/quick_meter.h"

#include <QHash>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "billing/meter_charge.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"

namespace quickmeter {

namespace {

// Widths of the TEMPSAYAC text columns flat and kind texts are copied into.
constexpr int kDoorWidth = 80, kNameWidth = 80, kBlockWidth = 80, kSiteWidth = 30, kKindWidth = 40,
              kNoteWidth = 200;

// Empty text is stored as null and longer text is cut to the column's width, so a long name cannot
// make the insert fail. Text of blanks only is not empty and is kept.
QVariant textOrNull(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A typed date of the dialog: none when empty, the message when unreadable.
struct TypedDate {
  QDate date;
  QString error;
};
TypedDate readDate(const QString& text, const QString& caption) {
  if (text.trimmed().isEmpty()) return {};
  const std::optional<QDate> d = rtl::parseDate(text);
  // The caption goes in front so that the user can tell which of the two dates could not be read.
  if (!d) return {{}, caption + QStringLiteral(": ") + rtl::parseDateError(text)};
  return {*d, {}};
}

// The last index and date of a flat's most recent reading of one kind.
struct Previous {
  QVariant index;  // SONSAYAC
  QVariant date;   // SONTARIH
};

// The most recent reading of the kind per flat (latest TARIH, on a tie the
// later entered), read once for the whole list.
QHash<qint64, Previous> previousReadings(Tdm& module, const QString& kind) {
  QHash<qint64, Previous> out;
  if (kind.isEmpty()) return out;
  // QHash::insert replaces an earlier entry, so the last row of each flat wins and the sort order
  // decides the result. Undated readings come first and therefore lose to any dated one. With an
  // undated reading and two of the same day under keys 40 and 41, the flat ends up with the values
  // of 41.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT KARTID, SONSAYAC, SONTARIH FROM SAYAC WHERE SUTURU = ? AND KARTID IS NOT NULL "
                             "ORDER BY KARTID, TARIH NULLS FIRST, SIRAKOD"));
  // Cut to the width at which buildList and distribute store the kind; an uncut longer kind would
  // not match its own readings.
  q.setParam(0, kind.left(kKindWidth));
  q.execute();
  while (q.next()) out.insert(q.value(0).toLongLong(), Previous{q.value(1), q.value(2)});
  return out;
}

// The name of the meter kind of that code (the lowest key's when the code is
// defined twice); empty when there is none.
QString kindName(Tdm& module, const QString& kind) {
  if (kind.isEmpty()) return {};
  return db::Query::scalar(module.database, module.Tr1,
                           QStringLiteral("SELECT FIRST 1 ACIKLAMA FROM TURTANIM WHERE TIPI = ? AND TURAD = ? "
                                          "ORDER BY SIRA"),
                           {QStringLiteral("Sayaç"), kind})
      .toString();
}


// One staging row as the distribution reads it.
struct Staged {
  qint64 key = 0;              // SIRAKOD
  std::optional<qint64> flat;  // KARTID; none when empty (or 0: no flat is 0)
  QString door;                // CARIKODU
  QVariant site;               // KOOPID
  QDate date;                  // TARIH
  QVariant dueDate;            // SSONTARIH
  QString kind;                // SUTURU
  QVariant note;               // ACIKLAMA
  QVariant firstDate, lastDate;            // ILKTARIH, SONTARIH
  QVariant first, last, difference, price, amount;  // ILKSAYAC, SONSAYAC, FARKSAYAC, FIYAT, TUTAR
  QVariant secondFirst, secondLast, secondPrice;     // SILKSAYAC, SSONSAYAC, FIYAT2
};

QString doorOf(const Staged& row) {
  const QString door = row.door.trimmed();
  return door.isEmpty() ? QStringLiteral("(seçilmemiş)") : door;
}

std::vector<Staged> readStaged(Tdm& module) {
  // The values below are taken by position, so a column added to or moved in this list shifts the
  // indexes in the loop.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT SIRAKOD, KARTID, CARIKODU, KOOPID, TARIH, SSONTARIH, SUTURU, ACIKLAMA, ILKTARIH, "
                             "SONTARIH, ILKSAYAC, SONSAYAC, FARKSAYAC, FIYAT, TUTAR, SILKSAYAC, SSONSAYAC, FIYAT2 "
                             "FROM TEMPSAYAC WHERE %1 ORDER BY %2")
                  .arg(ownRowsCondition(), rowOrder()));
  // The name has to match the parameter inside ownRowsCondition, which is pasted into the
  // statement as text.
  q.setParam(QStringLiteral("POTURUM"), owner(module));
  q.execute();
  std::vector<Staged> rows;
  while (q.next()) {
    Staged r;
    r.key = q.value(0).toLongLong();
    // The flat stays unset for null and for 0, which lets distribute test for a missing flat in
    // one place.
    if (!q.isNull(1) && q.value(1).toLongLong() != 0) r.flat = q.value(1).toLongLong();
    r.door = q.text(2);
    r.site = q.value(3);
    r.date = q.isNull(4) ? QDate() : q.value(4).toDate();
    r.dueDate = q.value(5);
    r.kind = q.text(6);
    r.note = q.value(7);
    r.firstDate = q.value(8);
    r.lastDate = q.value(9);
    r.first = q.value(10);
    r.last = q.value(11);
    r.difference = q.value(12);
    r.price = q.value(13);
    r.amount = q.value(14);
    r.secondFirst = q.value(15);
    r.secondLast = q.value(16);
    r.secondPrice = q.value(17);
    rows.push_back(std::move(r));
  }
  return rows;
}

metercharge::Indexes indexesOf(const Staged& r) {
  using metercharge::numberOf;
  return {numberOf(r.first),       numberOf(r.last),       numberOf(r.price),
          numberOf(r.secondFirst), numberOf(r.secondLast), numberOf(r.secondPrice)};
}

}  // namespace

QString screenMark() { return QStringLiteral("HIZLISAYAC"); }

// buildList stamps this value on the rows it inserts and readStaged selects by it, so both have to
// get it from here.
QString owner(const Tdm& module) { return module.settings().stagingOwner(screenMark()); }

// Rows without an owner belong to every session's list. The parentheses keep the OR together when
// a caller adds further conditions.
QString ownRowsCondition() { return QStringLiteral("(OTURUM = :POTURUM OR OTURUM IS NULL)"); }

QString rowOrder() { return QStringLiteral("SIRAKOD"); }

ListChoices choicesOf(const Tdm& module) {
  ListChoices c;
  c.readingDate = module.MeterReadingDate;
  c.dueDate = module.MeterDueDate;
  c.block = module.MeterBlock;
  c.group = module.MeterGroup;
  c.kind = module.MeterKind;
  c.unitPrice = module.MeterUnitPrice;
  return c;
}

ListOutcome buildList(Tdm& module, const ListChoices& choices) {
  ListOutcome out;
  const TypedDate reading = readDate(choices.readingDate, QStringLiteral("İşlem Tarihi"));
  const TypedDate due = readDate(choices.dueDate, QStringLiteral("Son Ödeme Tarihi"));
  // The date of the reading is reported first when both are unreadable. Returning here leaves the
  // database untouched.
  for (const QString& e : {reading.error, due.error})
    if (!e.isEmpty()) {
      out.error = e;
      return out;
    }
  try {
    // The trimmed kind is used for the name, the previous readings and the staged row alike, so
    // that the three agree.
    const QString kind = choices.kind.trimmed();
    const QVariant name = textOrNull(kindName(module, kind), kNoteWidth);
    const QHash<qint64, Previous> previous = previousReadings(module, kind);

    // Block and group are added only when chosen, each with its value appended to params at the
    // same moment; the positional marks rely on that order. With a group and no block, the group
    // is parameter 0.
    QString sql = QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, GRUBU FROM KART WHERE ISLEM = 'NORMAL' "
                                 "AND SIRA IS NOT NULL");
    QVariantList params;
    if (!choices.block.isEmpty()) {
      sql += QStringLiteral(" AND GRUBU = ?");
      params << choices.block;
    }
    if (!choices.group.isEmpty()) {
      sql += QStringLiteral(" AND OZEL_KODU3 = ?");
      params << choices.group;
    }
    sql += QStringLiteral(" ORDER BY SIRA");

    // The inserts up to the commit form one unit. Rows staged earlier are not removed, so a second
    // run adds to them.
    db::UnitOfWork unit(module.Tr1);
    db::Query flats(module.database, module.Tr1, sql);
    for (int i = 0; i < params.size(); ++i) flats.setParam(i, params[i]);
    flats.execute();
    // The key is read once, just before the first insert, and counted on.
    qint64 key = module.NextKey(QStringLiteral("TEMPSAYAC"), QStringLiteral("SIRAKOD"));
    db::Query insert(module.database, module.Tr1,
                     QStringLiteral("INSERT INTO TEMPSAYAC (SIRAKOD, KARTID, CARIKODU, CARKODU, ADSOYAD, BLOK, KOOPID, "
                                    "TARIH, SSONTARIH, SUTURU, ACIKLAMA, ILKSAYAC, ILKTARIH, FIYAT, OTURUM) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString own = owner(module);
    while (flats.next()) {
      const qint64 flat = flats.value(0).toLongLong();
      // A flat without a reading of this kind gets a default Previous, whose two invalid values go
      // into the row as null.
      const Previous last = previous.value(flat);
      const QVariant door = flats.value(1);
      // The fifteen values follow the column list of the insert exactly. The flat's code goes in
      // twice, cut to kDoorWidth for CARIKODU and as read for CARKODU.
      const QVariantList values = {key++,
                                   flat,
                                   door.isNull() ? QVariant() : QVariant(door.toString().left(kDoorWidth)),
                                   door,
                                   textOrNull(flats.text(2) + QLatin1Char(' ') + flats.text(3), kNameWidth),
                                   textOrNull(flats.text(4), kBlockWidth),
                                   textOrNull(module.SiteCode, kSiteWidth),
                                   dateOrNull(reading.date),
                                   dateOrNull(due.date),
                                   textOrNull(kind, kKindWidth),
                                   name,
                                   last.index,
                                   last.date,
                                   choices.unitPrice,
                                   own};
      for (int i = 0; i < values.size(); ++i) insert.setParam(i, values[i]);
      insert.execute();
      ++out.added;
    }
    flats.close();
    unit.commit();
    out.done = true;
  } catch (const db::DbError& e) {
    // Resetting drops the count of rows that were never committed: a failure on the thirteenth
    // insert reports 0 added, not 12.
    out = ListOutcome{};
    out.error = e.message();
  }
  return out;
}

DistributeOutcome distribute(Tdm& module) {
  DistributeOutcome out;
  try {
    // The pointers collected in written point into this vector, so it must neither grow nor go
    // away before the last loop ends.
    const std::vector<Staged> rows = readStaged(module);
    // The charge of each row decides whether it is written; every row to be
    // written is checked before anything is.
    std::vector<const Staged*> written;
    for (const Staged& r : rows) {
      // A row without a charge is counted and stays in TEMPSAYAC. This test comes before the
      // checks on flat and date, so an unfinished row without a charge does not stop the others.
      if (!metercharge::quickEntryCharge(indexesOf(r))) {
        ++out.skipped;
        continue;
      }
      // One chargeable row without a flat stops the whole run. No insert has been made at this
      // point, so there is nothing to undo.
      if (!r.flat) {
        out.error = QStringLiteral("Daire No %1: daire seçilmemiş; hiçbir sayaç dağıtılmadı.").arg(doorOf(r));
        return out;
      }
      if (!r.date.isValid()) {
        out.error = QStringLiteral("Daire No %1: İşlem Tarihi girilmemiş; hiçbir sayaç dağıtılmadı.").arg(doorOf(r));
        return out;
      }
      written.push_back(&r);
    }

    // Reading, debt and removal of the staged row share this unit. Committed apart, a failure in
    // between could leave a row staged whose reading already exists, and the next run would write
    // it again.
    db::UnitOfWork unit(module.Tr1);
    // Keys are read once, just before the first insert, and counted on; the
    // meter debts of each date are read once, not per flat.
    metercharge::DebtWriter debts(module, metercharge::DebtRule::distributed(),
                                  metercharge::DebtWriter::Keys::CountOn);
    qint64 readingKey = module.NextKey(QStringLiteral("SAYAC"), QStringLiteral("SIRAKOD"));
    db::Query insertReading(
        module.database, module.Tr1,
        QStringLiteral("INSERT INTO SAYAC (SIRAKOD, KARTID, KOOPID, TARIH, SUTURU, ILKTARIH, SONTARIH, ACIKLAMA, FIYAT, "
                       "ILKSAYAC, SONSAYAC, FARKSAYAC, TUTAR, SSONTARIH) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Query removeRow(module.database, module.Tr1, QStringLiteral("DELETE FROM TEMPSAYAC WHERE SIRAKOD = ?"));
    for (const Staged* r : written) {
      // The reading keeps the indexes as typed; only its charge rounds them.
      const QVariantList values = {readingKey++, *r->flat,  r->site,   r->date,       textOrNull(r->kind, kKindWidth),
                                   r->firstDate, r->lastDate, r->note, r->price,      r->first,
                                   r->last,      r->difference, r->amount, r->dueDate};
      for (int i = 0; i < values.size(); ++i) insertReading.setParam(i, values[i]);
      insertReading.execute();
      ++out.readings;
      // The debt is counted only when write reports one, so the number of debts can be lower than
      // the number of readings.
      if (debts.write({*r->flat, r->date, r->kind, indexesOf(*r)})) ++out.debts;
      // Removed by its own key, so skipped rows and rows staged since the read are left alone.
      removeRow.setParam(0, r->key);
      removeRow.execute();
    }
    unit.commit();
    out.done = true;
  } catch (const db::DbError& e) {
    // The counts gathered so far belong to uncommitted work and are dropped along with it.
    out = DistributeOutcome{};
    out.error = e.message();
  }
  return out;
}

QString distributedMessage(const DistributeOutcome& outcome) {
  QString text = QStringLiteral("Sayaçlar Dairelere Dağıtıldı.\r%1 Sayaç Girişi, %2 Borç Yazıldı.")
                     .arg(outcome.readings)
                     .arg(outcome.debts);
  // The line on waiting rows appears only when there are some: of seven staged rows with two
  // lacking a charge, the text names five readings and then two left on the screen.
  if (outcome.skipped > 0)
    text += QStringLiteral("\rTutarı Olmayan %1 Sayaç Girişi Dağıtılmadı, Ekranda Bekliyor.").arg(outcome.skipped);
  return text;
}

}  // namespace quickmeter
