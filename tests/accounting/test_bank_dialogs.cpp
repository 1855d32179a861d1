// The bank transfer, cheque and bond dialogs driven offscreen through the
// data module's working fields, as the payment entry opens them: the amount
// handed as value × 10,000 and back with one rounding, nothing handed back
// unless "Kaydet" stored the row, one movement per payment (also two of one
// flat on one day), an older movement without its payment's key found by
// flat and date and then stamped, a cheque found again on reopening, the
// transfer's "Sil", the longest bank name stored whole (also in an upgraded
// older file) and the texts of the cheque and note printouts.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "accounting/bank_instruments.h"
#include "accounting/instrument_printouts.h"
#include "accounting/untbankaislemi.h"
#include "accounting/untcekislemi.h"
#include "accounting/untsenetislemi.h"
#include "core/schema_upgrade.h"
#include "platform/report/render.h"
#include "dm_fixture.h"
#include "printed_rows.h"

namespace {

// The enum is unscoped so a value passes as the plain int that the helpers and the "kind" data
// columns use. QtTest needs the streamed type to match its column exactly, hence the int(Transfer)
// casts where a row streams an enumerator directly.
enum Kind { Transfer, Cheque, Bond };

// Cheques and bonds share CEKSENET, so a row count on that table does not tell the two apart. The
// tests that count there work with one kind at a time.
const char* tableOf(int kind) { return kind == Transfer ? "BANKAHAREKET" : "CEKSENET"; }

// The strict comparison keeps the first of several equally long names, and an empty list gives an
// empty string. longestBankNameIsStoredWhole therefore checks the length before it relies on the
// result.
QString longestBankName() {
  QString longest;
  for (const QString& b : instruments::chequeBanks())
    if (b.size() > longest.size()) longest = b;
  return longest;
}

}  // namespace

// Each test follows one path: init hands a payment over in the module's fields, open shows a
// dialog on it, the test fills and clicks its widgets, and the outcome is read from the dialog
// result, the module's fields and the committed rows. Most tests take the dialog kind as data, so
// the same rules are checked for transfer, cheque and bond.
class TestBankDialogs : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;

  // Valid only between init and cleanup, because it dereferences the fixture that those two create
  // and drop.
  Tdm& m() { return *fx_->module; }

  // A flat, a bank account and one payment of 1.250,50 handed over.
  void handOver(int paymentKey = 7, qint64 amount = 12505000) {
    // These fields must be set before open, as the dialog is built from them. The flat id "5" is
    // the SIRA of the KART row inserted in init, and the default amount 12505000 is 1.250,50 ×
    // 10,000.
    m().CurrentFlatId = QStringLiteral("5");
    m().FlatFirstName = QStringLiteral("Ayşe");
    m().FlatLastName = QStringLiteral("Kaya");
    m().PaymentDateText = QStringLiteral("05.03.2024");
    m().PaymentKindName = QStringLiteral("Aidat");
    // This key ends up in the BAG column of the stored row, and a reopened dialog uses it to find
    // that row again.
    m().ChequeBondLink = paymentKey;
    m().TransferAmount = amount;
    m().BankReceiptNo = QStringLiteral("123");
    m().MovementDirection = QStringLiteral("Alınan Çek");
  }

  // The dialog is shown with show() and not run modally, so control returns at once and the test
  // can click its buttons. A dialog nobody has finished also reports Rejected, so tests that need
  // to know whether it was closed look at isVisible() too.
  std::unique_ptr<InstrumentDialog> open(int kind) {
    std::unique_ptr<InstrumentDialog> d;
    if (kind == Transfer) d = std::make_unique<Tfrmbankaislemi>();
    else if (kind == Cheque) d = std::make_unique<Tfrmcekislemi>();
    else d = std::make_unique<Tfrmsenetislemi>();
    d->show();
    return d;
  }

  // Fills the dialog's required field.
  void fillRequired(InstrumentDialog* d, int kind, const QString& chequeBank = QStringLiteral("Akbank T.A.Ş. ")) {
    // The casts are unchecked, so kind must be the one the dialog was opened with.
    if (kind == Transfer) {
      auto* t = static_cast<Tfrmbankaislemi*>(d);
      // "11" is the BANKANO of the account inserted in init. Without that row findData gives -1,
      // nothing is selected and the save is refused for a missing bank.
      t->bankBox()->setCurrentIndex(t->bankBox()->findData(QStringLiteral("11")));
    } else if (kind == Cheque) {
      // The name is set as free text, so it need not match a list entry. The trailing space of the
      // default name matters: reopenedPaperShowsItsRow expects it back unchanged.
      static_cast<Tfrmcekislemi*>(d)->bankBox()->setEditText(chequeBank);
    } else {
      static_cast<Tfrmsenetislemi*>(d)->numberEdit()->setText(QStringLiteral("S-1"));
    }
  }

  // A transfer keeps its amount in BORCTUTAR, a cheque or bond in TUTAR. There is no WHERE clause,
  // so the result is meaningful only while the table holds a single row.
  QString storedAmountSql(int kind) {
    return kind == Transfer ? QStringLiteral("SELECT BORCTUTAR FROM BANKAHAREKET")
                            : QStringLiteral("SELECT TUTAR FROM CEKSENET");
  }

 private slots:
  void init() {
    // A new fixture for each test and each data row keeps stored rows and module fields from
    // leaking into the next one. Expectations such as row number "1" depend on this.
    fx_ = std::make_unique<DmFixture>();
    fx_->exec("INSERT INTO KART (SIRA, ADI, SOYADI, ADRESI, TCKIMLIKNO) "
              "VALUES (5, 'Ayşe', 'Kaya', 'Lale Sk. 3', '12345678901')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '11', 'Ziraat')");
    // Commits the setup rows while keeping the transaction open for the work that follows.
    m().Tr1.commitRetaining();
    handOver();
  }
  void cleanup() { fx_.reset(); }

  void amountGoesAndComesBack_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("handed");
    QTest::addColumn<QString>("typed");  // empty: left as shown
    QTest::addColumn<qint64>("back");
    QTest::addColumn<double>("stored");
    const struct {
      const char* name;
      int kind;
    } kinds[] = {{"transfer", Transfer}, {"cheque", Cheque}, {"bond", Bond}};
    for (const auto& k : kinds) {
      QTest::addRow("%s, 1.250,50 unchanged", k.name) << k.kind << qint64(12505000) << QString() << qint64(12505000)
                                                      << 1250.5;
      // Zero is handed over here, so the 12505000 expected back can only come from the typed text,
      // with the dot read as thousands separator and the comma as decimal sign.
      QTest::addRow("%s, 1.250,50 typed", k.name) << k.kind << qint64(0) << QStringLiteral("1.250,50")
                                                  << qint64(12505000) << 1250.5;
      // 123450 / 10,000 = 12.345 has three decimals. A dialog that cut or rounded it to two on the
      // way back would return 123400 or 123500 for an amount nobody touched.
      QTest::addRow("%s, 12,345 unchanged", k.name) << k.kind << qint64(123450) << QString() << qint64(123450)
                                                    << 12.345;
    }
  }
  void amountGoesAndComesBack() {
    QFETCH(int, kind);
    QFETCH(qint64, handed);
    QFETCH(QString, typed);
    QFETCH(qint64, back);
    QFETCH(double, stored);
    // Replaces the amount init handed over, keeping the other fields as they were.
    handOver(7, handed);
    auto d = open(kind);
    // Holds for a handed amount of zero as well: the field shows a text and is not left blank.
    QCOMPARE(d->amountEdit()->text().isEmpty(), false);
    if (!typed.isEmpty()) d->amountEdit()->setText(typed);
    fillRequired(d.get(), kind);
    d->saveButton()->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(m().TransferAmount, back);
    QCOMPARE(fx_->committed(storedAmountSql(kind)).toDouble(), stored);
    QCOMPARE(fx_->committedCount(tableOf(kind)), 1);
    if (kind == Transfer) {
      // The payment's key and its receipt number must both reach the movement; the key is what
      // later ties the row to payment 7.
      QCOMPARE(fx_->committed("SELECT BAG FROM BANKAHAREKET").toInt(), 7);
      QCOMPARE(fx_->committed("SELECT DEKONT FROM BANKAHAREKET").toString(), QStringLiteral("123"));
    } else {
      QCOMPARE(fx_->committed("SELECT BAG FROM CEKSENET").toInt(), 7);
    }
  }

  // "Vazgeç" and every refused "Kaydet" store nothing and hand nothing back.
  void nothingHandedBackUnlessSaved_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    const struct {
      const char* name;
      int kind;
      const char* required;
    } kinds[] = {{"transfer", Transfer, "Lütfen Banka Bilgisini boş geçmeyiniz"},
                 {"cheque", Cheque, "Lütfen Banka Bilgisini boş geçmeyiniz"},
                 {"bond", Bond, "Lütfen Senet No Bilgisini boş geçmeyiniz"}};
    // The message column holds a text the single warning must contain. For a bad date or amount
    // that is the rejected input itself, so the warning has to quote it; for "Vazgeç" it stays
    // empty because no message may appear.
    for (const auto& k : kinds) {
      QTest::addRow("%s, Vazgeç", k.name) << k.kind << "cancel" << QString();
      QTest::addRow("%s, required field empty", k.name) << k.kind << "required" << QString::fromUtf8(k.required);
      // Well formed but not a calendar day, so a check of the pattern alone would let it through.
      QTest::addRow("%s, date not a date", k.name) << k.kind << "date" << QStringLiteral("31.02.2024");
      QTest::addRow("%s, amount not an amount", k.name) << k.kind << "amount" << QStringLiteral("12a");
    }
  }
  void nothingHandedBackUnlessSaved() {
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(QString, message);
    auto d = open(kind);
    if (how != "required") fillRequired(d.get(), kind);
    // 99,99 would come back as 999900 and the receipt below as "999". Both differ from the handed
    // 12505000 and "123", so a value handed back by mistake shows up in the comparisons.
    d->amountEdit()->setText(how == "amount" ? QStringLiteral("12a") : QStringLiteral("99,99"));
    if (kind == Transfer) static_cast<Tfrmbankaislemi*>(d.get())->receiptEdit()->setText(QStringLiteral("999"));
    if (how == "date") d->dateEdit()->setText(QStringLiteral("31.02.2024"));
    if (how == "cancel")
      d->cancelButton()->click();
    else
      d->saveButton()->click();
    // Rejected alone does not prove that the dialog closed, since it is also the result before any
    // button is pressed. The visibility checks below separate a cancelled dialog from one kept
    // open after a refusal.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(m().TransferAmount, qint64(12505000));
    QCOMPARE(m().BankReceiptNo, QStringLiteral("123"));
    QCOMPARE(fx_->committedCount(tableOf(kind)), 0);
    if (how == "cancel") {
      QVERIFY(fx_->script->messages.isEmpty());
      QVERIFY(!d->isVisible());
    } else {
      QCOMPARE(fx_->script->messages.size(), 1);
      QVERIFY2(fx_->script->messages[0].text.contains(message), qPrintable(fx_->script->messages[0].text));
      QVERIFY(d->isVisible());  // kept open
    }
  }

  // A payment date the dialog cannot read makes no row.
  void handedDateNotADate_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("transfer") << int(Transfer);
    QTest::newRow("cheque") << int(Cheque);
    QTest::newRow("bond") << int(Bond);
  }
  void handedDateNotADate() {
    QFETCH(int, kind);
    // Overrides the valid date from init with one in another order. The dialog must show it as
    // handed, so the user sees what is wrong, and refuse it on saving.
    m().PaymentDateText = QStringLiteral("2024-03-05");
    auto d = open(kind);
    QCOMPARE(d->dateEdit()->text(), QStringLiteral("2024-03-05"));
    fillRequired(d.get(), kind);
    d->saveButton()->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(fx_->script->messages.size(), 1);
    QCOMPARE(fx_->committedCount(tableOf(kind)), 0);
    QCOMPARE(m().TransferAmount, qint64(12505000));
  }

  void twoBankPaymentsOfOneDayGetTwoMovements() {
    for (int payment : {7, 8}) {
      // The key doubles as the amount: 7 × 10,000 is 7,00 and 8 × 10,000 is 8,00, so each stored
      // row shows which payment wrote it.
      handOver(payment, payment * 10000);
      auto d = open(Transfer);
      QVERIFY(d->rowNoEdit()->text().isEmpty());  // a new movement, not the first payment's
      fillRequired(d.get(), Transfer);
      d->saveButton()->click();
      QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // The inner query casts the amounts to whole numbers and sorts by SIRA, so the two movements
    // join into one predictable text of key:amount pairs.
    QCOMPARE(fx_->committed("SELECT LIST(BAG || ':' || BORCTUTAR, ' ') FROM "
                            "(SELECT BAG, CAST(BORCTUTAR AS INTEGER) BORCTUTAR FROM BANKAHAREKET ORDER BY SIRA)")
                 .toString(),
             QStringLiteral("7:7 8:8"));
    // Each payment finds its own movement again.
    handOver(7, 0);
    // Zero was handed over, so the "7,00" shown can only come from the stored movement of payment
    // 7.
    auto d = open(Transfer);
    QCOMPARE(d->rowNoEdit()->text(), QStringLiteral("1"));
    QCOMPARE(d->amountEdit()->text(), QStringLiteral("7,00"));
  }

  void olderMovementIsFoundByFlatAndDateThenStamped() {
    // BAG is left out and stays null, as in a movement written before the key existed. Flat 5 and
    // 2024-03-05 match what handOver sets, which is all the dialog has to find it by.
    fx_->exec("INSERT INTO BANKAHAREKET (SIRA, KARTID, ODETAR, BANKANO, DEKONT, BORCTUTAR, ISLEMTIPI, ISLEMAD) "
              "VALUES (4, 5, '2024-03-05', '11', '55', 300, 'Giriş', 'Eft')");
    m().Tr1.commitRetaining();
    auto d = open(Transfer);
    auto* t = static_cast<Tfrmbankaislemi*>(d.get());
    QCOMPARE(d->rowNoEdit()->text(), QStringLiteral("4"));
    QCOMPARE(t->receiptEdit()->text(), QStringLiteral("55"));
    QCOMPARE(t->kindBox()->currentText(), QStringLiteral("Eft"));
    d->saveButton()->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(fx_->committedCount("BANKAHAREKET"), 1);
    QCOMPARE(fx_->committed("SELECT BAG FROM BANKAHAREKET WHERE SIRA = 4").toInt(), 7);
    // The stored 300 comes back as 300 × 10,000 = 3000000, and the receipt as "55". The found
    // movement takes precedence over the 1.250,50 and "123" that were handed over.
    QCOMPARE(m().TransferAmount, qint64(3000000));
    QCOMPARE(m().BankReceiptNo, QStringLiteral("55"));
    // Another payment of that day no longer takes it for its own.
    handOver(8);
    // Flat and date still match, but the row now carries key 7. The search by flat and date must
    // therefore skip rows stamped for another payment, or payment 8 would overwrite this one.
    auto other = open(Transfer);
    QVERIFY(other->rowNoEdit()->text().isEmpty());
  }

  void reopenedPaperShowsItsRow_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("cheque") << int(Cheque);
    QTest::newRow("bond") << int(Bond);
  }
  void reopenedPaperShowsItsRow() {
    QFETCH(int, kind);
    {
      auto d = open(kind);
      fillRequired(d.get(), kind);
      if (kind == Cheque) static_cast<Tfrmcekislemi*>(d.get())->numberEdit()->setText(QStringLiteral("Ç-9"));
      d->saveButton()->click();
      QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // The amount is handed as zero this time, so the 1.250,50 expected below must be read from the
    // stored row.
    handOver(7, 0);
    auto d = open(kind);
    QCOMPARE(d->rowNoEdit()->text(), QStringLiteral("1"));
    QCOMPARE(d->amountEdit()->text(), QStringLiteral("1.250,50"));
    if (kind == Cheque) {
      auto* c = static_cast<Tfrmcekislemi*>(d.get());
      QCOMPARE(c->numberEdit()->text(), QStringLiteral("Ç-9"));
      QCOMPARE(c->bankBox()->currentText(), QStringLiteral("Akbank T.A.Ş. "));
    } else {
      QCOMPARE(static_cast<Tfrmsenetislemi*>(d.get())->numberEdit()->text(), QStringLiteral("S-1"));
    }
    // Saving again must update the found row: the count stays at one, and the amount handed back
    // is the stored one, not the zero handed in.
    d->saveButton()->click();
    QCOMPARE(fx_->committedCount("CEKSENET"), 1);
    QCOMPARE(m().TransferAmount, qint64(12505000));
  }

  void transferDeleteLeavesNoMovementAndHandsNothingBack() {
    {
      auto d = open(Transfer);
      fillRequired(d.get(), Transfer);
      static_cast<Tfrmbankaislemi*>(d.get())->receiptEdit()->setText(QStringLiteral("77"));
      d->saveButton()->click();
    }
    QCOMPARE(fx_->committedCount("BANKAHAREKET"), 1);
    // The save above has already handed its own values back, so the fields are set again to known
    // ones. The reopened dialog holds receipt "77", which would replace "123" if deleting handed
    // anything back.
    m().TransferAmount = 12505000;
    m().BankReceiptNo = QStringLiteral("123");
    auto d = open(Transfer);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    fx_->script->answer(ui::Answer::Yes);
    d->deleteButton()->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(fx_->committedCount("BANKAHAREKET"), 0);
    QCOMPARE(m().TransferAmount, qint64(12505000));
    QCOMPARE(m().BankReceiptNo, QStringLiteral("123"));
  }

  void paperDeleteStaysOpen() {
    auto d = open(Cheque);
    fillRequired(d.get(), Cheque);
    d->saveButton()->click();
    auto again = open(Cheque);
    fx_->script->answer(ui::Answer::Yes);
    again->deleteButton()->click();
    // Unlike the transfer dialog, which ends as Rejected, a cheque stays open after "Sil" with its
    // row number cleared, so it no longer points at the deleted row.
    QVERIFY(again->isVisible());
    QCOMPARE(fx_->committedCount("CEKSENET"), 0);
    QVERIFY(again->rowNoEdit()->text().isEmpty());
  }

  void longestBankNameIsStoredWhole_data() {
    QTest::addColumn<bool>("olderFile");
    QTest::newRow("new file") << false;
    QTest::newRow("upgraded older file") << true;
  }
  void longestBankNameIsStoredWhole() {
    QFETCH(bool, olderFile);
    if (olderFile) {
      // The drop is committed on its own because Firebird carries out table changes at commit, and
      // the same name is created again right after.
      fx_->exec("DROP TABLE CEKSENET");
      m().Tr1.commitRetaining();
      // Rebuilds the table in its older shape, where BANKANO holds only 20 characters and so is
      // too short for the longest bank name.
      fx_->exec("CREATE TABLE CEKSENET (SIRA INTEGER, KARTID INTEGER, BAG INTEGER, "
                "ISLEMAD VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "ISLEMTIPI VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "ADSOYAD VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "ODEMEAD VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, TARIHI DATE, "
                "CEKSENETNO VARCHAR(30) CHARACTER SET WIN1254 COLLATE PXW_TURK, TUTAR FLOAT, "
                "BIRIMI VARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "YERI VARCHAR(120) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "BANKANO VARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "SUBE VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "HESAPNO VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, DUZENLENMETARIHI DATE, "
                "KEFILADSOYAD VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "KEFILTCKIMLIK VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "VERGIDAIRESI VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK, "
                "VERGINO VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK)");
      // Also takes the payment key away from the movements, so the upgrade has to add the column
      // again.
      fx_->exec("ALTER TABLE BANKAHAREKET DROP BAG");
      m().Tr1.commitRetaining();
      const auto failures = runUpgradeList(m().database, m().Tr1, UpgradeList::Login);
      QVERIFY2(failures.isEmpty(), qPrintable(upgradeFailuresText(failures)));
      // An empty pending list shows that the upgrade recognises its own finished work and would
      // not run the same steps at the next login.
      QVERIFY(pendingUpgrades(m().database, m().Tr1, UpgradeList::Login).isEmpty());
      // The widened column keeps its Turkish collation.
      QCOMPARE(fx_->committed("SELECT CO.RDB$COLLATION_NAME FROM RDB$RELATION_FIELDS RF "
                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                              "JOIN RDB$COLLATIONS CO ON CO.RDB$COLLATION_ID = "
                              "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
                              "AND CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                              "WHERE RF.RDB$RELATION_NAME = 'CEKSENET' AND RF.RDB$FIELD_NAME = 'BANKANO'")
                   .toString()
                   .trimmed(),
               QStringLiteral("PXW_TURK"));
      // And the movements carry their payment's key again.
      auto t = open(Transfer);
      fillRequired(t.get(), Transfer);
      t->saveButton()->click();
      QCOMPARE(fx_->committed("SELECT BAG FROM BANKAHAREKET").toInt(), 7);
    }
    const QString longest = longestBankName();
    // Guards the test itself: a name of 20 characters or fewer would fit the older column and
    // prove nothing about the widening.
    QVERIFY(longest.size() > 20);
    auto d = open(Cheque);
    fillRequired(d.get(), Cheque, longest);
    d->saveButton()->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // Compares the whole text, so a cut name and a lost trailing space both fail.
    QCOMPARE(fx_->committed("SELECT BANKANO FROM CEKSENET").toString(), longest);
  }

  void listsAsOffered() {
    QCOMPARE(instruments::chequeBanks().size(), 29);
    QCOMPARE(instruments::chequeBanks().first(), QStringLiteral("T.C. Ziraat Bankası A.Ş."));
    QCOMPARE(instruments::chequeBanks().last(), QStringLiteral("Türkiye Kalkınma Bankası A.Ş. "));
    auto d = open(Transfer);
    auto* t = static_cast<Tfrmbankaislemi*>(d.get());
    // No movement is stored yet, so these are the defaults for a new one together with the texts
    // handed over by handOver.
    QCOMPARE(t->kindBox()->currentText(), QStringLiteral("Havale"));
    QCOMPARE(t->kindBox()->count(), 5);
    QCOMPARE(d->currencyBox()->count(), 4);
    QCOMPARE(d->currencyBox()->currentText(), QStringLiteral("TL"));
    QCOMPARE(t->paymentNameEdit()->text(), QStringLiteral("Aidat"));
    QCOMPARE(d->nameEdit()->text(), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(t->receiptEdit()->text(), QStringLiteral("123"));
    QVERIFY(!d->printButton()->isEnabled());  // a transfer prints no cheque
  }

  void printoutsCarryTheirTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("cheque") << int(Cheque)
                            << QStringList{"Keşide Yeri :", "Banka Adı", "Akbank", "Çek No",
                                           "Bu Çek Karşılığında", "emrine", "1.250,50", "TL yalnız", "ödeyiniz."};
    // The address and the identity number are not handed over by handOver; they come from the
    // flat's KART row. The guarantor is typed into the dialog by the test.
    QTest::newRow("bond") << int(Bond)
                          << QStringList{"S-1", "05.03.2024", "Düz. Tarihi :", "1.250,50 TL", "İşbu emre muharrer",
                                         "Borçlu", "Ayşe Kaya", "Lale Sk. 3", "12345678901", "Kefil", "Mehmet Can"};
  }
  void printoutsCarryTheirTexts() {
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    auto d = open(kind);
    fillRequired(d.get(), kind);
    if (kind == Bond) static_cast<Tfrmsenetislemi*>(d.get())->guarantorEdit()->setText(QStringLiteral("Mehmet Can"));
    bool previewed = false;
    // Stands in for the print preview, which would otherwise block the test: it notes that a modal
    // dialog came up and returns 0, the value of Rejected.
    fx_->script->onModal([&](QDialog&) {
      previewed = true;
      return 0;
    });
    d->printButton()->click();
    QVERIFY(previewed);
    QCOMPARE(fx_->committedCount("CEKSENET"), 1);  // printing stored the row
    const auto pk = kind == Cheque ? instruments::PaperKind::Cheque : instruments::PaperKind::Bond;
    // The paper is rendered a second time from the module's data, not captured from the preview.
    // This has to follow the print click, which stored the row.
    const report::Document doc = report::render(paperprint::definition(pk), paperprint::data(m(), pk));
    const QStringList rows = printedRows(doc);
    const QString all = rows.join('\n');
    // Rows are joined with line breaks, so an expected text must lie within one printed row. On
    // failure the whole printout is shown beside the missing text.
    for (const QString& text : texts) QVERIFY2(all.contains(text), qPrintable(text + " missing in:\n" + all));
  }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestBankDialogs)
#include "test_bank_dialogs.moc"
