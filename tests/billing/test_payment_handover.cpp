// The payment's hand-over to the bank transfer, cheque and bond dialogs:
// the working fields written before the dialog, and what comes back after
// it in each currency, saved or not, with a receipt number typed or not.

#include <QtTest>

#include "billing/payment_handover.h"
#include "core/dmpas.h"
#include "platform/rtl/rtl.h"
#include "dm_fixture.h"

using payments::Dialog;

namespace {

payments::Handed handed(qint64 sira, const QString& currency, double rate, double amount, const QVariant& receiptNo) {
  payments::Handed p;
  p.sira = sira;
  p.currency = currency;
  p.rate = rate;
  p.amount = amount;
  p.receiptNo = receiptNo;
  return p;
}

}  // namespace

class TestPaymentHandover : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;

 private slots:
  // The routines touch only the working fields: one module serves them all.
  void initTestCase() { fx_ = std::make_unique<DmFixture>(); }
  void cleanupTestCase() { fx_.reset(); }

  void dialogOfEachMeans_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("dialog");
    QTest::newRow("cash") << "Nakit" << int(Dialog::None);
    QTest::newRow("bank") << "Banka" << int(Dialog::Transfer);
    QTest::newRow("cheque") << "Çek" << int(Dialog::Cheque);
    QTest::newRow("bond") << "Senet" << int(Dialog::Bond);
    QTest::newRow("card") << "Kredi Kartı" << int(Dialog::None);
    QTest::newRow("not exactly") << "banka" << int(Dialog::None);
  }
  void dialogOfEachMeans() {
    QFETCH(QString, method);
    QFETCH(int, dialog);
    QCOMPARE(int(payments::dialogFor(method)), dialog);
  }

  void fieldsWrittenBeforeTheDialog() {
    Tdm& m = *fx_->module;
    m.MovementDirection = QStringLiteral("Giriş");
    payments::Handed p = handed(77, "TL", 0, 1250.5, QVariant(41));
    p.date = QDate(2026, 3, 5);
    p.kindName = "Aidat";
    payments::handOver(m, p, Dialog::Transfer);
    QCOMPARE(m.ChequeBondLink, 77);
    QCOMPARE(m.BankReceiptNo, QStringLiteral("41"));
    QCOMPARE(m.TransferAmount, qint64(12505000));
    QCOMPARE(m.PaymentKindName, QStringLiteral("Aidat"));
    QCOMPARE(m.PaymentDateText, QStringLiteral("05.03.2026"));
    QCOMPARE(m.MovementDirection, QStringLiteral("Giriş"));  // a transfer leaves it

    payments::handOver(m, p, Dialog::Cheque);
    QCOMPARE(m.MovementDirection, QStringLiteral("Alınan Çek"));
    QCOMPARE(m.BookEntryType, QStringLiteral("41"));
    m.BookEntryType.clear();
    payments::handOver(m, handed(78, "TL", 0, 0, QVariant()), Dialog::Bond);
    QCOMPARE(m.MovementDirection, QStringLiteral("Alınan Senet"));
    QCOMPARE(m.BookEntryType, QString());
    QCOMPARE(m.BankReceiptNo, QString());
    QCOMPARE(m.PaymentDateText, QString());
  }

  // The price that comes back: none when nothing changed or the dialog did
  // not save; the amount itself in TL (or without a rate), divided by the
  // rate in another currency.
  void priceTakenBack_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("amount");    // TUTAR handed over
    QTest::addColumn<double>("returned");  // what the dialog hands back
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QVariant>("price");   // null: the price is kept
    QTest::newRow("TL changed") << "TL" << 0.0 << 0.0 << 1250.50 << true << QVariant(1250.5);
    QTest::newRow("TL unchanged") << "TL" << 0.0 << 500.0 << 500.0 << true << QVariant();
    QTest::newRow("dollar unchanged") << "$" << 30.0 << 3000.0 << 3000.0 << true << QVariant();
    QTest::newRow("dollar cancelled") << "$" << 30.0 << 3000.0 << 4500.0 << false << QVariant();
    QTest::newRow("dollar changed") << "$" << 30.0 << 3000.0 << 3600.0 << true << QVariant(120.0);
    QTest::newRow("euro without a rate") << "€" << 0.0 << 0.0 << 80.0 << true << QVariant(80.0);
  }
  void priceTakenBack() {
    QFETCH(QString, currency);
    QFETCH(double, rate);
    QFETCH(double, amount);
    QFETCH(double, returned);
    QFETCH(bool, saved);
    QFETCH(QVariant, price);
    Tdm& m = *fx_->module;
    const payments::Handed p = handed(1, currency, rate, amount, QVariant(5));
    payments::handOver(m, p, Dialog::Cheque);
    m.TransferAmount = rtl::toFixed(returned);
    const payments::TakenBack back = payments::takeBack(m, p, Dialog::Cheque, saved);
    QCOMPARE(back.price.has_value(), !price.isNull());
    if (back.price) QCOMPARE(*back.price, price.toDouble());
    QVERIFY(!back.receiptNo);
  }

  // "Dekont No" of a transfer into MAKBUZNO.
  void receiptNumberTakenBack_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("receipt");  // null: kept
    QTest::addColumn<bool>("message");
    QTest::newRow("whole number") << "58" << QVariant(qint64(58)) << false;
    QTest::newRow("with blanks") << " 58 " << QVariant(qint64(58)) << false;
    QTest::newRow("same number") << "41" << QVariant() << false;
    QTest::newRow("empty") << "" << QVariant() << false;
    QTest::newRow("letters") << "12a" << QVariant() << true;
  }
  void receiptNumberTakenBack() {
    QFETCH(QString, typed);
    QFETCH(QVariant, receipt);
    QFETCH(bool, message);
    Tdm& m = *fx_->module;
    const payments::Handed p = handed(1, "TL", 0, 100, QVariant(41));
    payments::handOver(m, p, Dialog::Transfer);
    m.BankReceiptNo = typed;
    const payments::TakenBack back = payments::takeBack(m, p, Dialog::Transfer, true);
    QCOMPARE(back.receiptNo.has_value(), !receipt.isNull());
    if (back.receiptNo) QCOMPARE(*back.receiptNo, receipt.toLongLong());
    QCOMPARE(!back.message.isEmpty(), message);
    if (message) QVERIFY(back.message.contains(typed));
    // Not saved: nothing comes back, whatever was typed.
    const payments::TakenBack cancelled = payments::takeBack(m, p, Dialog::Transfer, false);
    QVERIFY(!cancelled.receiptNo && cancelled.message.isEmpty());
  }
};

QTEST_MAIN(TestPaymentHandover)
#include "test_payment_handover.moc"
