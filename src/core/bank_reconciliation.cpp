/*
 * Empties the bank movement table and fills it again from two sources, first the bank payments in
 * ODEME, then the site-level bank expenses in BORC. Both loops feed one prepared insert and share
 * one running key, all inside a single unit of work. The caller gets either the counts of both
 * kinds or the error text.
 */
#include "core/bank_reconciliation.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

ReconciliationResult rebuildBankMovements(db::Connection& c, db::Transaction& t) {
  ReconciliationResult r;
  try {
    // The unit lives inside the try block, so on an exception it has already ended uncommitted
    // when the handler runs.
    db::UnitOfWork work(t);
    db::Query::exec(c, t, "DELETE FROM BANKAHAREKET");
    qint64 key = 1;  // the table is empty now: keys count on from 1
    db::Query ins(c, t,
                  "INSERT INTO BANKAHAREKET (SIRA, ODETAR, KARTID, BANKANO, ACIKLAMA, ISLEMTIPI, BORCTUTAR, "
                  "ALACAKTUTAR, ADSOYAD, PARABIRIMI, DEKONT, BAG) VALUES "
                  "(:SIRA, :ODETAR, :KARTID, :BANKANO, :ACIKLAMA, :ISLEMTIPI, :BORC, :ALACAK, :ADSOYAD, :BIRIM, :DEKONT, "
                  ":BAG)");

    // Payments in key order; a flat's payment is named after its resident
    // (or owner) and its payment kind, a site-level income is "GENEL ÖDEME".
    // Each movement carries the key of the payment it stands for.
    db::Query pay(c, t,
                  "SELECT O.ODEMETARIHI, O.KARTID, O.BANKNO, O.ODEMEAD, O.FIYATI, O.TUTAR, O.PARABIRIMI, "
                  "K.ADI, K.SOYADI, K.UNVANI, "
                  "(SELECT FIRST 1 T.ACIKLAMA FROM TURTANIM T WHERE T.TURAD = O.ODEMETURU ORDER BY T.SIRA), O.SIRA "
                  "FROM ODEME O LEFT JOIN KART K ON K.SIRA = O.KARTID AND O.KARTID <> 0 "
                  "WHERE O.ISLEMTUR = 'Banka' OR O.DEKONTNO = 'Banka' ORDER BY O.SIRA");
    pay.execute();
    while (pay.next()) {
      const int flat = pay.value(1).toInt();
      // These are the site-level values: price from FIYATI, text from ODEMEAD. For a flat they are
      // replaced below by TUTAR and the description of the payment kind.
      QVariant amount = pay.value(4), name = pay.value(3), who = QStringLiteral("GENEL ÖDEME");
      if (flat != 0) {
        const QString ad = pay.text(7);
        // ADI "Ada" and SOYADI "Su" give "Ada Su"; with ADI empty, UNVANI is used. The left join
        // keeps a payment whose flat has no KART row, and its name is then empty.
        who = ad.isEmpty() ? pay.value(9) : QVariant(ad + u' ' + pay.text(8));
        amount = pay.value(5);
        name = pay.value(10);
      }
      ins.setParam("SIRA", key++);
      ins.setParam("ODETAR", pay.value(0));
      ins.setParam("KARTID", flat);
      ins.setParam("BANKANO", pay.value(2));
      ins.setParam("ACIKLAMA", name.toString().left(100));
      ins.setParam("ISLEMTIPI", QStringLiteral("Giriş"));
      ins.setParam("BORC", amount);
      // The insert is reused, so the unused side is set to null explicitly in each row. Deposits
      // fill BORCTUTAR and withdrawals ALACAKTUTAR.
      ins.setParam("ALACAK", QVariant());
      ins.setParam("ADSOYAD", who.toString().left(70));
      ins.setParam("BIRIM", pay.value(6));
      ins.setParam("DEKONT", QVariant());
      ins.setParam("BAG", pay.value(11));
      ins.execute();
      ++r.deposits;
    }

    db::Query exp(c, t,
                  "SELECT ISLEMTAR, BANKNO, ODEMEAD, EVRAKNO, TUTAR, SIRA FROM BORC "
                  "WHERE KARTID = 0 AND ISLEMTUR = 'Banka' ORDER BY ISLEMTAR, SIRA");
    exp.execute();
    while (exp.next()) {
      // The key continues from the first loop: after three deposits with keys 1 to 3, the first
      // withdrawal gets 4.
      ins.setParam("SIRA", key++);
      ins.setParam("ODETAR", exp.value(0));
      ins.setParam("KARTID", 0);
      ins.setParam("BANKANO", exp.value(1));
      ins.setParam("ACIKLAMA", exp.text(2).left(100));
      ins.setParam("ISLEMTIPI", QStringLiteral("Çıkış"));
      ins.setParam("BORC", QVariant());
      ins.setParam("ALACAK", exp.value(4));
      ins.setParam("ADSOYAD", QStringLiteral("GENEL ÖDEME"));
      ins.setParam("BIRIM", QStringLiteral("TL"));
      ins.setParam("DEKONT", exp.isNull(3) ? QVariant() : QVariant(exp.text(3).left(30)));
      // BAG holds a BORC key here but an ODEME key in the deposits. The two can be equal, so read
      // BAG together with ISLEMTIPI.
      ins.setParam("BAG", exp.value(5));
      ins.execute();
      ++r.withdrawals;
    }
    work.commit();
    r.done = true;
  } catch (const db::DbError& e) {
    // The counters may already include rows that were undone, so the whole result is reset before
    // the message is set.
    r = ReconciliationResult();
    r.error = e.message();
  }
  return r;
}
