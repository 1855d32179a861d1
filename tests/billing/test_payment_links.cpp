// The rows a payment brings with it, on a site working in its own file: one
// bank movement per payment whatever picks the bank, following every save,
// two bank payments of one flat on one day keeping two, an older movement
// without its payment's key stamped once, the movement and the cheque gone
// with a deleted payment, and the receipt number over the whole table.

#include <QtTest>
#include <memory>

#include "accounting/bank_instruments.h"
#include "billing/payment_links.h"
#include "core/site_selection.h"
#include "platform/db/query.h"
#include "site_fixture.h"

namespace {

payments::Linked payment(qint64 sira, double amount, const QString& bank, const QDate& date = QDate(2026, 3, 5)) {
  payments::Linked p;
  p.sira = sira;
  p.flatId = 5;
  p.date = date;
  p.amount = amount;
  p.bankNo = bank;
  p.currency = QStringLiteral("TL");
  p.kindName = QStringLiteral("Aidat");
  p.payer = QStringLiteral("Ayşe Kaya");
  return p;
}

}  // namespace

class TestPaymentLinks : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;

  Tdm& m() { return *fx_->module; }
  int count(const QString& sql, const QVariantList& params = {}) {
    return db::Query::scalar(m().database, m().Tr1, sql, params).toInt();
  }

 private slots:
  void init() {
    fx_ = std::make_unique<SiteFixture>();
    const qint64 code = fx_->addSite(QStringLiteral("Deneme Sitesi"));
    const QString stored = db::Query::scalar(m().IBDatabase1, m().Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                                             {double(code)})
                               .toString();
    QVERIFY(selectSite(m(), code, stored).selected());
    QVERIFY(m().database.databaseName() != m().settings().masterFile());
  }
  void cleanup() { fx_.reset(); }

  void oneMovementFollowsItsPayment() {
    // No bank and no movement: nothing is written.
    payments::followPayment(m(), payment(7, 100, QString()));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);

    // A bank picked before the amount, then again, then the amount saved.
    payments::followPayment(m(), payment(7, 0, "0001"));
    payments::followPayment(m(), payment(7, 0, "0002"));
    payments::followPayment(m(), payment(7, 1250.5, QString()));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    db::Query q(m().database, m().Tr1,
                "SELECT BANKANO, BORCTUTAR, ODETAR, ISLEMTIPI, ACIKLAMA, ADSOYAD, BAG, KARTID FROM BANKAHAREKET");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QStringLiteral("0002"));  // a save that names no bank keeps the one picked
    QCOMPARE(q.value(1).toDouble(), 1250.5);
    QCOMPARE(q.value(2).toDate(), QDate(2026, 3, 5));
    QCOMPARE(q.text(3), QStringLiteral("Giriş"));
    QCOMPARE(q.text(4), QStringLiteral("Aidat"));
    QCOMPARE(q.text(5), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(q.value(6).toLongLong(), qint64(7));
    QCOMPARE(q.value(7).toLongLong(), qint64(5));
    q.close();

    // The transfer dialog finds the same row.
    m().CurrentFlatId = "5";
    m().ChequeBondLink = 7;
    m().PaymentDateText = "05.03.2026";
    QCOMPARE(instruments::loadTransfer(m()).amount, 1250.5);

    // The amount and the date changed and saved: the movement follows.
    payments::followPayment(m(), payment(7, 900, QString(), QDate(2026, 3, 9)));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BORCTUTAR = 900 AND ODETAR = '2026-03-09'"), 1);
  }

  void twoBankPaymentsOfADayKeepTwo() {
    payments::followPayment(m(), payment(7, 100, "0001"));
    payments::followPayment(m(), payment(8, 200, "0001"));
    payments::followPayment(m(), payment(7, 150, "0001"));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BAG = 7 AND BORCTUTAR = 150"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BAG = 8 AND BORCTUTAR = 200"), 1);
  }

  void anOlderMovementIsStampedOnce() {
    fx_->exec("INSERT INTO BANKAHAREKET (SIRA, KARTID, ODETAR, BANKANO, BORCTUTAR, ISLEMTIPI) "
              "VALUES (1, 5, '2026-03-05', '0001', 80, 'Giriş')");
    payments::followPayment(m(), payment(7, 100, QString()));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BAG = 7 AND BORCTUTAR = 100 AND BANKANO = '0001'"), 1);
    // Another payment of that day now gets a movement of its own.
    payments::followPayment(m(), payment(8, 40, "0001"));
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET"), 2);
  }

  void aDeletedPaymentTakesItsRows() {
    payments::followPayment(m(), payment(7, 100, "0001"));
    payments::followPayment(m(), payment(8, 60, "0001"));
    fx_->exec("INSERT INTO CEKSENET (SIRA, KARTID, BAG, CEKSENETNO) VALUES (1, 5, 7, 'C-1')");
    fx_->exec("INSERT INTO CEKSENET (SIRA, KARTID, BAG, CEKSENETNO) VALUES (2, 6, 7, 'C-2')");  // another flat's
    payments::deleteLinkedRows(m(), 7, 5);
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BAG = 7"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE BAG = 8"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM CEKSENET WHERE KARTID = 5"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM CEKSENET WHERE KARTID = 6"), 1);
  }

  void receiptNumberOverEveryFlat() {
    QCOMPARE(payments::nextReceiptNo(m()), qint64(1));
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, MAKBUZNO) VALUES (1, 9, 41)");
    fx_->exec("INSERT INTO ODEME (SIRA, KARTID, MAKBUZNO) VALUES (2, 5, 12)");
    QCOMPARE(payments::nextReceiptNo(m()), qint64(42));
  }
};

QTEST_MAIN(TestPaymentLinks)
#include "test_payment_links.moc"
