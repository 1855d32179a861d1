// The movements window "Banka Hareketleri" over a site working in its own
// file: each direction lists every account's movements of that direction
// (a deposit the transfer dialog wrote under the owner's name beside the
// "GENEL ÖDEME" rows) with only its amount column showing; a movement typed
// into the grid is stored with the next key, the defaults, the direction and
// its amount in the direction's column; the account pop-up sets the account
// and the payment's name; opening on an empty list and closing stores
// nothing; "Sil" asks first; the payment names are offered once each.
// Durability is read through a second connection on the site's file.

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "accounting/bank_movements.h"
#include "accounting/untbankadetay.h"
#include "accounting/untbankaislemi.h"
#include "core/site_selection.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "site_fixture.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

const QString kIn = QStringLiteral("Giriş");
const QString kOut = QStringLiteral("Çıkış");

// The keys of the rows the screen holds, in their order.
QString keysOf(db::Dataset& t) {
  QStringList keys;
  for (int r = 0; r < t.rowCount(); ++r) keys << QString::number(t.value(r, t.fieldIndex("SIRA")).toLongLong());
  return keys.join(',');
}

}  // namespace

class TestBankMovementsWindow : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;
  QString siteFile_;

  Tdm& m() { return *fx_->module; }

  // The first column of the first row, as another desktop reads the site's file.
  QVariant stored(const QString& sql, const QVariantList& params = {}) {
    db::Connection other;
    other.open(m().paramsFor(siteFile_));
    db::Transaction t({&other});
    t.start();
    db::Query q(other, t, sql);
    for (int i = 0; i < params.size(); ++i) q.setParam(i, params[i]);
    q.execute();
    QVariant v;
    if (q.next() && !q.isNull(0)) v = q.value(0);
    q.close();
    t.commit();
    return v;
  }
  int storedCount(const QString& where = QStringLiteral("1 = 1")) {
    return stored(QStringLiteral("SELECT COUNT(*) FROM BANKAHAREKET WHERE ") + where).toInt();
  }

  // A flat's bank payment handed to the transfer dialog and saved there, as
  // the payment entry does: a deposit into 1001 under the owner's name.
  void depositThroughTransferDialog() {
    m().CurrentFlatId = QStringLiteral("5");
    m().FlatFirstName = QStringLiteral("Ayşe");
    m().FlatLastName = QStringLiteral("Kaya");
    m().PaymentDateText = QStringLiteral("05.03.2024");
    m().PaymentKindName = QStringLiteral("Aidat");
    m().ChequeBondLink = 31;
    m().TransferAmount = 12505000;  // 1.250,50
    m().BankReceiptNo = QStringLiteral("D-31");
    Tfrmbankaislemi d;
    d.show();
    d.bankBox()->setCurrentIndex(d.bankBox()->findData(QStringLiteral("1001")));
    d.saveButton()->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  // Opens the window for the direction, as the main window's command does.
  std::unique_ptr<Tfrmbankadetay> open(const QString& direction) {
    m().MovementDirection = direction;
    auto s = std::make_unique<Tfrmbankadetay>();
    s->show();
    return s;
  }

  // The next pop-up is the account list; picks the account of that number.
  void pickAccountInPopup(const QString& bankNo, QStringList* captions = nullptr, int* shown = nullptr) {
    script_->onModal([=](QDialog& dialog) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&dialog);
      if (!lookup) return int(QDialog::Rejected);
      if (captions) {
        for (int c = 0; c < lookup->list()->columnCount(); ++c) *captions << lookup->list()->headerItem()->text(c);
      }
      if (shown) *shown = lookup->shownCount();
      lookup->selectKey(bankNo);
      lookup->pick();
      return dialog.result();
    });
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    const qint64 code = fx_->addSite(QStringLiteral("Çınar Sitesi"));
    const QString file = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(m(), code, file).selected());
    siteFile_ = fx_->siteFile(code);
    QCOMPARE(dm->database.databaseName(), siteFile_);
  }
  // Accounts: 1001 "Ziraat Bankası", 1002 "Akbank". Movements (SIRA account
  // date name direction amount): 3 1002 10.02.2024 GENEL ÖDEME in 500;
  // 4 1001 20.01.2024 GENEL ÖDEME out 120; 5 1002 01.03.2024 GENEL ÖDEME out
  // 80; 6 1001 05.01.2024 Can Demir in 300; 7, written by the transfer
  // dialog, 1001 05.03.2024 Ayşe Kaya in 1.250,50.
  void init() {
    fx_->exec("DELETE FROM BANKAHAREKET");
    fx_->exec("DELETE FROM BANKA");
    fx_->exec("DELETE FROM KART");
    fx_->exec("DELETE FROM TURTANIM");
    fx_->exec("INSERT INTO KART (SIRA, ADI, SOYADI) VALUES (5, 'Ayşe', 'Kaya')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '1001', 'Ziraat Bankası')");
    fx_->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (2, '1002', 'Akbank')");
    const char* move =
        "INSERT INTO BANKAHAREKET (SIRA, BANKANO, KARTID, ODETAR, ADSOYAD, ISLEMTIPI, ACIKLAMA, BORCTUTAR, "
        "ALACAKTUTAR, PARABIRIMI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'TL')";
    const QString general = QStringLiteral("GENEL ÖDEME");
    fx_->exec(move, {3, "1002", 0, QDate(2024, 2, 10), general, kIn, "Kira Geliri", 500.0, QVariant()});
    fx_->exec(move, {4, "1001", 0, QDate(2024, 1, 20), general, kOut, "Elektrik", QVariant(), 120.0});
    fx_->exec(move, {5, "1002", 0, QDate(2024, 3, 1), general, kOut, "Temizlik", QVariant(), 80.0});
    fx_->exec(move, {6, "1001", 9, QDate(2024, 1, 5), "Can Demir", kIn, "Aidat", 300.0, QVariant()});
    // A code defined twice, and a name two codes share.
    const char* kind = "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (?, ?, ?)";
    fx_->exec(kind, {1, "1", "Aidat"});
    fx_->exec(kind, {2, "30", "Kira Geliri"});
    fx_->exec(kind, {3, "1", "Eski Aidat"});
    fx_->exec(kind, {4, "31", "Kira Geliri"});
    fx_->exec(kind, {5, "40", QVariant()});
    m().Tr1.commitRetaining();
    depositThroughTransferDialog();
    script_->messages.clear();
    QCOMPARE(storedCount(), 5);
  }
  void cleanupTestCase() { fx_.reset(); }

  void listsTheDirectionOfEveryAccount_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<bool>("debitShown");
    QTest::newRow("deposits") << kIn << "6,3,7"
                              << QStringList{"Can Demir", "GENEL ÖDEME", "Ayşe Kaya"}
                              << QStringList{"300,00", "500,00", "1.250,50"} << true;
    QTest::newRow("withdrawals") << kOut << "4,5" << QStringList{"GENEL ÖDEME", "GENEL ÖDEME"}
                                 << QStringList{"120,00", "80,00"} << false;
  }
  void listsTheDirectionOfEveryAccount() {
    QFETCH(QString, direction);
    QFETCH(QString, keys);
    QFETCH(QStringList, names);
    QFETCH(QStringList, amounts);
    QFETCH(bool, debitShown);
    auto s = open(direction);
    QCOMPARE(s->windowTitle(), QStringLiteral("Banka Hareketleri"));
    db::Dataset& t = s->table();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(keysOf(t), keys);
    QCOMPARE(t.currentRow(), t.rowCount() - 1);  // on the last row
    ui::EditGrid* g = s->grid();
    QCOMPARE(g->isColumnHidden(s->debitColumn()), !debitShown);
    QCOMPARE(g->isColumnHidden(s->creditColumn()), debitShown);
    const int amount = debitShown ? s->debitColumn() : s->creditColumn();
    QStringList shownNames, shownAmounts, shownDirections;
    for (int r = 0; r < t.rowCount(); ++r) {
      shownNames << g->gridModel()->cellText(r, 1);
      shownDirections << g->gridModel()->cellText(r, 2);
      shownAmounts << g->gridModel()->cellText(r, amount);
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownAmounts, amounts);
    QCOMPARE(shownDirections, QStringList(t.rowCount(), direction));
    QCOMPARE(g->gridModel()->headerData(amount, Qt::Horizontal, Qt::DisplayRole).toString(),
             debitShown ? QStringLiteral("Yatırılan Tutar") : QStringLiteral("Çekilen Tutar"));
    QVERIFY(s->focusWidget() == g || g->isAncestorOf(s->focusWidget()));
    s->close();
    QCOMPARE(storedCount(), 5);
  }

  // "Yeni Kayıt", an account from the pop-up, the receipt and the amount
  // typed into the grid, "Kaydet".
  void movementTypedIntoTheGrid_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("amountField");
    QTest::addColumn<QString>("otherField");
    QTest::addColumn<double>("remaining");  // "Kalan" of 1002 afterwards
    // 1002 before: in 500, out 80.
    QTest::newRow("deposit") << kIn << "BORCTUTAR" << "ALACAKTUTAR" << 420.0 + 1250.75;
    QTest::newRow("withdrawal") << kOut << "ALACAKTUTAR" << "BORCTUTAR" << 420.0 - 1250.75;
  }
  void movementTypedIntoTheGrid() {
    QFETCH(QString, direction);
    QFETCH(QString, amountField);
    QFETCH(QString, otherField);
    QFETCH(double, remaining);
    auto s = open(direction);
    db::Dataset& t = s->table();
    ui::EditGrid* g = s->grid();
    s->toolbar()->action(RC::New)->trigger();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.currentRow(), t.rowCount() - 1);
    QCOMPARE(t.value("SIRA").toLongLong(), 8);  // largest 7 + 1, over both directions
    QCOMPARE(t.value("ODETAR").toDate(), QDate(2024, 5, 17));
    QCOMPARE(t.text("ISLEMTIPI"), direction);
    QCOMPARE(t.text("PARABIRIMI"), QStringLiteral("TL"));
    QCOMPARE(t.text("ADSOYAD"), QStringLiteral("GENEL ÖDEME"));
    QVERIFY(t.value("BANKANO").isNull());

    QStringList captions;
    int shown = -1;
    pickAccountInPopup("1002", &captions, &shown);
    QVERIFY(g->editCell(t.currentRow(), s->bankColumn()));
    QTest::keyClick(g->cellEditor(), Qt::Key_F4);
    QCOMPARE(captions, (QStringList{"Banka No", "Banka Adı"}));
    QCOMPARE(shown, 2);
    QCOMPARE(t.text("BANKANO"), QStringLiteral("1002"));
    QCOMPARE(t.text("ACIKLAMA"), QStringLiteral("Akbank"));
    QCOMPARE(g->currentIndex().column(), g->editableColumnOf("DEKONT"));
    QTest::keyClicks(g->cellEditor(), "D-77");
    QTest::keyClick(g->cellEditor(), Qt::Key_Return);
    // Enter goes to the amount of the direction, past the hidden one.
    QCOMPARE(g->currentIndex().column(), g->editableColumnOf(amountField));
    QTest::keyClicks(g->cellEditor(), "1.250,75");
    QTest::keyClick(g->cellEditor(), Qt::Key_Return);
    s->toolbar()->action(RC::Save)->trigger();
    QCOMPARE(t.state(), State::Browse);
    QVERIFY(script_->messages.isEmpty());

    const QString row = QStringLiteral(" FROM BANKAHAREKET WHERE SIRA = 8");
    QCOMPARE(stored("SELECT ISLEMTIPI" + row).toString(), direction);
    QCOMPARE(stored("SELECT " + amountField + row).toDouble(), 1250.75);
    QVERIFY(stored("SELECT " + otherField + row).isNull());
    QCOMPARE(stored("SELECT BANKANO" + row).toString(), QStringLiteral("1002"));
    QCOMPARE(stored("SELECT ACIKLAMA" + row).toString(), QStringLiteral("Akbank"));
    QCOMPARE(stored("SELECT DEKONT" + row).toString(), QStringLiteral("D-77"));
    QCOMPARE(stored("SELECT ADSOYAD" + row).toString(), QStringLiteral("GENEL ÖDEME"));
    QCOMPARE(stored("SELECT PARABIRIMI" + row).toString(), QStringLiteral("TL"));
    QCOMPARE(stored("SELECT ODETAR" + row).toDate(), QDate(2024, 5, 17));
    QCOMPARE(storedCount(), 6);
    QCOMPARE(movements::balanceOf(m(), "1002").remaining, std::optional<double>(remaining));
  }

  // Picking an account on a stored row puts it into editing and names the
  // payment after the bank, over the name it had.
  void accountPickedOnAStoredRow() {
    auto s = open(kIn);
    db::Dataset& t = s->table();
    QVERIFY(t.locate("SIRA", 3));
    QCOMPARE(t.state(), State::Browse);
    s->dxbankaDblClick("1001");
    QCOMPARE(t.state(), State::Edit);
    QCOMPARE(s->grid()->currentIndex().column(), s->grid()->editableColumnOf("DEKONT"));
    s->toolbar()->action(RC::Save)->trigger();
    QCOMPARE(stored("SELECT BANKANO FROM BANKAHAREKET WHERE SIRA = 3").toString(), QStringLiteral("1001"));
    QCOMPARE(stored("SELECT ACIKLAMA FROM BANKAHAREKET WHERE SIRA = 3").toString(), QStringLiteral("Ziraat Bankası"));
  }

  void emptyListOpensOnANewRowAndStoresNothing_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<qint64>("key");  // the largest key left + 1
    QTest::newRow("no deposits") << kIn << qint64(6);
    QTest::newRow("no withdrawals") << kOut << qint64(8);
  }
  void emptyListOpensOnANewRowAndStoresNothing() {
    QFETCH(QString, direction);
    QFETCH(qint64, key);
    fx_->exec("DELETE FROM BANKAHAREKET WHERE ISLEMTIPI = ?", {direction});
    m().Tr1.commitRetaining();
    const int left = storedCount();
    {
      auto s = open(direction);
      db::Dataset& t = s->table();
      QCOMPARE(t.state(), State::Insert);
      QCOMPARE(t.rowCount(), 1);
      QCOMPARE(t.value("SIRA").toLongLong(), key);
      QCOMPARE(t.value("ODETAR").toDate(), QDate(2024, 5, 17));
      QCOMPARE(t.text("ISLEMTIPI"), direction);
      QCOMPARE(storedCount(), left);
      s->toolbar()->action(RC::Exit)->trigger();
      QVERIFY(!s->isVisible());
    }
    QCOMPARE(storedCount(), left);
    QCOMPARE(storedCount(QStringLiteral("ISLEMTIPI = '%1'").arg(direction)), 0);
    QVERIFY(script_->messages.isEmpty());
  }

  void deleteAsksFirst() {
    auto s = open(kOut);
    QCOMPARE(s->table().value("SIRA").toLongLong(), 5);
    script_->answer(ui::Answer::No);
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{RegisterScreen::deleteQuestion()});
    QCOMPARE(storedCount(), 5);
    script_->answer(ui::Answer::Yes);
    s->toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(storedCount(), 4);
    QCOMPARE(storedCount("SIRA = 5"), 0);
    QCOMPARE(keysOf(s->table()), QStringLiteral("4"));
  }

  // Each code named by its row of the lowest key, a name two codes share
  // offered once, a code without a name left out; the pick stores the name.
  void paymentNamesOfferedOnce() {
    auto s = open(kIn);
    QStringList names;
    for (const ui::LookupRow& r : s->paymentNameLookup().rows()) names << r.key.toString();
    QCOMPARE(names, (QStringList{"Aidat", "Kira Geliri"}));
    db::Dataset& t = s->table();
    script_->onModal([](QDialog& dialog) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&dialog);
      if (!lookup) return int(QDialog::Rejected);
      lookup->selectKey(QStringLiteral("Kira Geliri"));
      lookup->pick();
      return dialog.result();
    });
    QVERIFY(s->grid()->editCell(t.currentRow(), s->paymentNameColumn()));
    QTest::keyClick(s->grid()->cellEditor(), Qt::Key_F4);
    QCOMPARE(t.text("ACIKLAMA"), QStringLiteral("Kira Geliri"));
    s->toolbar()->action(RC::Save)->trigger();
    QCOMPARE(stored("SELECT ACIKLAMA FROM BANKAHAREKET WHERE SIRA = 7").toString(), QStringLiteral("Kira Geliri"));
  }
};

QTEST_MAIN(TestBankMovementsWindow)
#include "test_bank_movements_window.moc"
