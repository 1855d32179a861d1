// The site's general income and expense entry over a site working in its
// own file: the defaults of a new entry (the due date on the 15th whatever
// the locale, the interest rate halved to even), the amount rule, the
// refused entry without a kind, the one bank movement an entry keeps while
// it is saved, changed, cleared and deleted (also beside an income of the
// same number), numbers counted among the site's rows beside flat payments
// and taken again when another desktop took them, the firm payment mode,
// the receipts and the reports menu.

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QtTest>

#include "accounting/Untgenelodeme.h"
#include "accounting/untborc.h"
#include "accounting/untcari.h"
#include "core/site_selection.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "printed_rows.h"
#include "site_fixture.h"

using Side = siteentry::Side;

// Lets a Side travel in the columns of a test table, where the values are stored by their
// registered meta-type. The macro specialises a Qt template, so it stands at global scope and not
// inside the namespace below.
Q_DECLARE_METATYPE(Side)

namespace {

const QString kLongBank = QStringLiteral("TR330006100519786457");  // 20 characters

}  // namespace

// The cases share one site file and the global dm. They are kept apart by init(), which empties
// the six tables they write to, and not by a fresh file, so a case that writes to another table
// must put it back itself or leave later cases unaffected by it.
class TestSiteEntries : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it: valid from initTestCase() until cleanupTestCase() resets the
  // fixture.
  ui::ScriptedUiServices* script_ = nullptr;
  qint64 site_ = 0;

  // Does not commit. Cases call commit() after their inserts, because stored() reads over its own
  // connection and sees committed rows only.
  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  // Commits and keeps the transaction's context open, so datasets already open on Tr1 stay usable.
  void commit() { dm->Tr1.commitRetaining(); }
  // What the site's file holds, read as another desktop reads it.
  QVariant stored(const QString& sql, const QVariantList& params = {}) {
    // A connection and transaction of its own for each call: a read through dm could also see what
    // a screen has written but not yet committed, and a save that forgot its commit would then
    // pass.
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const QVariant v = db::Query::scalar(other, t, sql, params);
    t.commit();
    return v;
  }
  // The condition is placed in the SQL as text, so it can be any expression; "1 = 1" counts the
  // whole table. Values can be passed as parameters for its question marks.
  int count(const QString& table, const QString& where, const QVariantList& params = {}) {
    return stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
  }
  // Incomes and expenses live in two tables, each with numbers of its own, so both can hold an
  // entry with SIRA 1 and KARTID 0.
  static QString table(Side side) { return side == Side::Income ? QStringLiteral("ODEME") : QStringLiteral("BORC"); }
  // The text kept in BANKAHAREKET.ISLEMTIPI. When an income and an expense have the same number,
  // their movements agree in KARTID and BAG, and this text is what tells them apart.
  static QString direction(Side side) { return side == Side::Income ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"); }
  static std::unique_ptr<SiteEntryScreen> screenOf(Side side) {
    if (side == Side::Income) return std::make_unique<Tfrmgenelodeme>();
    return std::make_unique<Tfrmborc>();
  }
  // A shown screen on a new row of kind "Aidat" with a price.
  std::unique_ptr<SiteEntryScreen> newEntry(Side side, double price) {
    // The row is left unsaved, so the caller can still change it before RzToolButton5Click()
    // stores it. With no VAT, discount or foreign currency set, the amount equals the price.
    auto s = screenOf(side);
    s->show();
    // An income screen over an empty table is already on a new row after show(), so "Yeni Kayıt"
    // is pressed only when the screen came up in another state.
    if (s->table().state() != db::Dataset::State::Insert) s->RzToolButton18Click();
    // Needs the TURTANIM row 'Aidat' that init() inserts.
    s->kindPicked(QStringLiteral("Aidat"));
    s->table().setValue(QStringLiteral("FIYATI"), price);
    return s;
  }
  // Asks Firebird's system tables for the declared width: RDB$RELATION_FIELDS names the field
  // definition behind the column, and RDB$FIELDS holds its length in characters. The table name
  // can be a parameter here because it is compared as data; it must be upper case, as the
  // catalogue stores unquoted names.
  int bankNoWidth(Side side) {
    return stored(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                 "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND "
                                 "R.RDB$FIELD_NAME = 'BANKNO'"),
                  {table(side)})
        .toInt();
  }

 private slots:
  // Qt Test skips the cases when this function fails, so the checks at its end also guard them
  // from running while dm still points at a database other than the site's file.
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    site_ = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    const QString file = fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(site_)}).toString();
    QVERIFY(selectSite(*fx_->module, site_, file).selected());
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(site_));
  }
  // Runs before each case and before each row of a data-driven one, so a row finds nothing left
  // from the row before it.
  void init() {
    for (const char* t : {"ODEME", "BORC", "BANKAHAREKET", "BANKA", "TURTANIM", "CARI"})
      exec(QStringLiteral("DELETE FROM %1").arg(t));
    // TURAD is the code that kindPicked() takes; ACIKLAMA is the readable name expected later in
    // the bank movement and on the receipt.
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, 'Aidat', 'Aidat Geliri', 'Gelir')");
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, '1234', 'Ziraat')");
    commit();
    // A fixed clock makes the dates exact: 20.03.2024 is expected as the expense's dates, the
    // movement's ODETAR and the date on the receipt.
    script_->setNow(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    script_->messages.clear();
    // An empty FirmCode means the general entry. A code left by the firm case would open Tfrmborc
    // in firm mode, with a different title and a locked firm field.
    dm->FirmCode.clear();
    dm->FirmTitle.clear();
    dm->UserFullName = QStringLiteral("Ayşe Kaya");
  }
  // The default locale belongs to the whole process. Restoring it here and not at the end of the
  // case works after a failure too, since a failed QCOMPARE returns from the case at once.
  void cleanup() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
  void cleanupTestCase() { fx_.reset(); }

  // One day before the 15th and one after it, both due on 15 March: the due date stays in the
  // entry's month even when that day has passed. The rates show ties going to the even number: 2.5
  // gives 2, 3.5 gives 4 and 0.5 gives 0, where rounding halves up would give 3, 4 and 1. 1.4 is
  // no tie and gives 1.
  void newIncomeTakesItsDefaults_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("siteRate");
    QTest::addColumn<QVariant>("rate");
    const QLocale tr(QLocale::Turkish, QLocale::Turkey), us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("3 March") << QDate(2024, 3, 3) << tr << 2.5 << QVariant(2.0);
    QTest::newRow("20 March") << QDate(2024, 3, 20) << tr << 3.5 << QVariant(4.0);
    QTest::newRow("3 March, month first") << QDate(2024, 3, 3) << us << 1.4 << QVariant(1.0);
    QTest::newRow("20 March, month first") << QDate(2024, 3, 20) << us << 0.5 << QVariant(0.0);
  }
  void newIncomeTakesItsDefaults() {
    QFETCH(QDate, day);
    QFETCH(QLocale, locale);
    QFETCH(double, siteRate);
    QFETCH(QVariant, rate);
    QLocale::setDefault(locale);
    // Written straight through IBDatabase1, where the site list with its rate is read. init() does
    // not reset it, so the rate of the last row stays for later cases; none of them checks ORAN.
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "UPDATE KOOPERATIF SET FAIZORANI = ? WHERE BLGLKODU = ?",
                    {siteRate, double(site_)});
    commit();
    // Clock, locale and rate are all in place before the screen exists, because its new row takes
    // the defaults during show().
    script_->setNow(QDateTime(day, QTime(9, 0)));
    Tfrmgenelodeme s;
    s.show();  // no income yet: a new entry at once
    db::Dataset& t = s.table();
    QCOMPARE(t.state(), db::Dataset::State::Insert);
    QCOMPARE(t.value("SIRA").toInt(), 1);
    // KARTID 0 marks an entry of the site itself; a flat's rows carry another number here.
    QCOMPARE(t.value("KARTID").toInt(), 0);
    QCOMPARE(t.value("ODEMETARIHI").toDate(), day);
    QCOMPARE(t.value("VADETAR").toDate(), QDate(2024, 3, 15));
    QCOMPARE(t.text("ISLEMTUR"), QStringLiteral("Nakit"));
    QCOMPARE(t.text("ODEME"), QStringLiteral("Ödendi"));
    QCOMPARE(t.text("ISLEMTIPI"), QStringLiteral("Genel Gelir Girişi"));
    QCOMPARE(t.text("TUR"), QStringLiteral("Alacak"));
    QCOMPARE(t.text("PARABIRIMI"), QStringLiteral("TL"));
    QCOMPARE(t.value("ORAN").toDouble(), rate.toDouble());
    // Defaults alone are no entry.
    s.close();
    QCOMPARE(count("ODEME", "1 = 1"), 0);
  }

  // Differs from the income side in two defaults: the due date is the entry's own day and not the
  // 15th, and the means of payment is written to both ODEMETIPI and ISLEMTUR.
  void newExpenseTakesItsDefaults() {
    Tfrmborc s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Genel Gider Masraf Girişi"));
    QVERIFY(s.firmEdit()->isEnabled());
    s.RzToolButton18Click();
    db::Dataset& t = s.table();
    QCOMPARE(t.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
    QCOMPARE(t.value("VADETAR").toDate(), QDate(2024, 3, 20));
    QCOMPARE(t.text("ODEMETIPI"), QStringLiteral("Nakit"));
    QCOMPARE(t.text("ISLEMTUR"), QStringLiteral("Nakit"));
    QCOMPARE(t.text("ISLEMTIPI"), QStringLiteral("Genel Gider Masraf Girişi"));
    QCOMPARE(t.text("TUR"), QStringLiteral("Borç"));
    QCOMPARE(t.text("HIZMETTUR"), QStringLiteral("Fatura"));
    QCOMPARE(t.text("KULLANICI"), QStringLiteral("Ayşe Kaya"));
    // Outside firm mode no firm is filled in; the user may choose one, which is why the firm field
    // is enabled above.
    QVERIFY(t.value("CARINO").isNull());
    // "Yeni Kayıt" stores nothing until "Kaydet".
    QCOMPARE(count("BORC", "1 = 1"), 0);
  }

  // VAT and discount are both percentages of the bare price: 100 + 10 - 20 = 90, where applying
  // one after the other would give 88. The rate multiplies the result, (100 + 18) x 30 = 3540, but
  // only for a foreign currency. A foreign currency without a rate gives 0, and an empty VAT or
  // discount counts as 0.
  void amountFollowsItsParts_data() {
    QTest::addColumn<Side>("side");
    QTest::addColumn<QVariant>("vat");
    QTest::addColumn<QVariant>("discount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<double>("amount");
    // Price 100 throughout.
    QTest::newRow("VAT in TL") << Side::Income << QVariant(18) << QVariant(0) << "TL" << QVariant() << 118.0;
    QTest::newRow("dollars at 30") << Side::Expense << QVariant(18) << QVariant(0) << "$" << QVariant(30.0) << 3540.0;
    QTest::newRow("discount above VAT") << Side::Expense << QVariant(10) << QVariant(20) << "TL" << QVariant() << 90.0;
    QTest::newRow("dollars without a rate") << Side::Income << QVariant(18) << QVariant(0) << "$" << QVariant() << 0.0;
    QTest::newRow("rate ignored in TL") << Side::Income << QVariant() << QVariant() << "TL" << QVariant(30.0) << 100.0;
  }
  void amountFollowsItsParts() {
    QFETCH(Side, side);
    QFETCH(QVariant, vat);
    QFETCH(QVariant, discount);
    QFETCH(QString, currency);
    QFETCH(QVariant, rate);
    QFETCH(double, amount);
    auto s = newEntry(side, 100);
    db::Dataset& t = s->table();
    t.setValue("KDV", vat);
    t.setValue("ISKONTO", discount);
    t.setValue("KUR", rate);
    // The currency is set last, so the rate is already in the row when the switch from TL to
    // dollars has the amount worked out again.
    t.setValue("PARABIRIMI", currency);
    // Checked before the save as well as after it: the amount must follow the fields while the
    // user types, and the stored value must be the same one.
    QCOMPARE(t.value("TUTAR").toDouble(), amount);
    s->RzToolButton5Click();
    QCOMPARE(stored(QStringLiteral("SELECT TUTAR FROM %1 WHERE KARTID = 0").arg(table(side))).toDouble(), amount);
  }

  void entryWithoutAKindIsRefused_data() {
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("message");
    QTest::newRow("income") << Side::Income << "Gelir Adı alanı boş geçilmemelidir.";
    QTest::newRow("expense") << Side::Expense << "Masraf Adı alanı boş geçilmemelidir.";
  }
  void entryWithoutAKindIsRefused() {
    QFETCH(Side, side);
    QFETCH(QString, message);
    auto s = newEntry(side, 50);
    // newEntry() has picked a kind, so it is taken out again; the price stays, which makes the
    // missing kind the reason for the refusal.
    s->table().setValue("ODEMETURU", QVariant());
    script_->messages.clear();
    s->RzToolButton5Click();
    QCOMPARE(script_->messageTexts(), QStringList{message});
    // Closing must not store the refused row either, so the count is taken afterwards.
    s->close();
    QCOMPARE(count(table(side), "1 = 1"), 0);
  }

  void bankEntryKeepsOneMovement_data() {
    QTest::addColumn<Side>("side");
    QTest::newRow("income") << Side::Income;
    QTest::newRow("expense") << Side::Expense;
  }
  // Follows one entry through save, second save, changed amount, cleared bank and delete. After
  // each step the movement is counted in the stored file, while the other side's entry and
  // movement of the same number stand by as a control.
  void bankEntryKeepsOneMovement() {
    QFETCH(Side, side);
    // The other side's entry of the same number with its own movement.
    const Side other = side == Side::Income ? Side::Expense : Side::Income;
    exec(QStringLiteral("INSERT INTO %1 (SIRA, KARTID, TUTAR, ODEMETURU, BANKNO) VALUES (1, 0, 75, 'Aidat', '1234')")
             .arg(table(other)));
    // Agrees with the movement under test in KARTID and BAG, so an update or delete that left out
    // ISLEMTIPI would hit this row too.
    exec("INSERT INTO BANKAHAREKET (SIRA, KARTID, BAG, ISLEMTIPI, BANKANO) VALUES (1, 0, 1, ?, '1234')",
         {direction(other)});
    commit();
    // BAG holds the SIRA of the entry that a movement belongs to.
    const QString mine = QStringLiteral("KARTID = 0 AND BAG = 1 AND ISLEMTIPI = '%1'").arg(direction(side));
    // Seen from the bank account: money coming in is booked in BORCTUTAR, money going out in
    // ALACAKTUTAR.
    const QString amountColumn = side == Side::Income ? QStringLiteral("BORCTUTAR") : QStringLiteral("ALACAKTUTAR");

    auto s = newEntry(side, 100);
    // The other table already has a number 1, which must not count here.
    QCOMPARE(s->table().value("SIRA").toInt(), 1);
    s->bankPicked(QStringLiteral("1234"));
    QCOMPARE(s->table().text("ISLEMTUR"), QStringLiteral("Banka"));
    QCOMPARE(s->table().text("BANKAAD"), QStringLiteral("Ziraat"));
    s->RzToolButton5Click();
    // The second save has nothing new to store; it must find the movement of the first one and not
    // add another.
    s->RzToolButton5Click();
    QCOMPARE(count("BANKAHAREKET", mine), 1);
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM BANKAHAREKET WHERE %2").arg(amountColumn, mine)).toDouble(), 100.0);
    QCOMPARE(stored(QStringLiteral("SELECT ADSOYAD FROM BANKAHAREKET WHERE %1").arg(mine)).toString(),
             QStringLiteral("GENEL ÖDEME"));
    QCOMPARE(stored(QStringLiteral("SELECT ACIKLAMA FROM BANKAHAREKET WHERE %1").arg(mine)).toString(),
             QStringLiteral("Aidat Geliri"));
    QCOMPARE(stored(QStringLiteral("SELECT ODETAR FROM BANKAHAREKET WHERE %1").arg(mine)).toDate(), QDate(2024, 3, 20));
    QCOMPARE(stored(QStringLiteral("SELECT ODEDI FROM %1 WHERE KARTID = 0 AND SIRA = 1 AND TUTAR = 100").arg(table(side)))
                 .toInt(),
             1);

    // The amount changed: the movement follows.
    s->table().setValue("FIYATI", 250.0);
    s->RzToolButton5Click();
    QCOMPARE(count("BANKAHAREKET", mine), 1);
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM BANKAHAREKET WHERE %2").arg(amountColumn, mine)).toDouble(), 250.0);

    // The bank cleared: no movement.
    s->table().setValue("BANKNO", QVariant());
    s->RzToolButton5Click();
    QCOMPARE(count("BANKAHAREKET", mine), 0);

    // Booked again, then deleted: the movement goes with it.
    s->bankPicked(QStringLiteral("1234"));
    s->RzToolButton5Click();
    QCOMPARE(count("BANKAHAREKET", mine), 1);
    // The answer is queued before the click, since the question is asked and answered inside it.
    script_->answer(ui::Answer::Yes);
    s->RzToolButton6Click();
    QCOMPARE(count(table(side), "KARTID = 0"), 0);
    QCOMPARE(count("BANKAHAREKET", mine), 0);
    // The other side's entry of the same number keeps its movement.
    QCOMPARE(count(table(other), "KARTID = 0"), 1);
    QCOMPARE(count("BANKAHAREKET", QStringLiteral("BAG = 1 AND ISLEMTIPI = '%1'").arg(direction(other))), 1);
  }

  void longBankNumberReachesTheMovement_data() { bankEntryKeepsOneMovement_data(); }
  void longBankNumberReachesTheMovement() {
    QFETCH(Side, side);
    // Each table has a width of its own, so the check is made per side; QSKIP leaves out just the
    // current data row.
    if (bankNoWidth(side) < 20) QSKIP("the entry's BANKNO column is still narrower than a bank number of 20");
    exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (2, ?, 'Garanti')", {kLongBank});
    commit();
    auto s = newEntry(side, 10);
    s->bankPicked(kLongBank);
    s->RzToolButton5Click();
    QCOMPARE(stored("SELECT BANKANO FROM BANKAHAREKET WHERE KARTID = 0 AND BAG = 1").toString(), kLongBank);
  }

  // SIRA alone does not identify a row of ODEME: the flat 7 uses 1 to 50, and the site's first
  // income is still 1. Save, change and delete must therefore select by KARTID and SIRA together.
  // The flat's payment 1 keeping its amount of 10 after each step shows that they do.
  void firstIncomeBesideFlatPayments() {
    for (int k = 1; k <= 50; ++k)
      exec("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETURU) VALUES (?, 7, ?, 'Aidat')", {k, 10.0 * k});
    commit();
    auto s = newEntry(Side::Income, 100);
    QCOMPARE(s->table().value("SIRA").toInt(), 1);
    s->RzToolButton5Click();
    QCOMPARE(count("ODEME", "KARTID = 0 AND SIRA = 1"), 1);
    s->table().setValue("FIYATI", 300.0);
    s->RzToolButton5Click();
    QCOMPARE(stored("SELECT TUTAR FROM ODEME WHERE KARTID = 0 AND SIRA = 1").toDouble(), 300.0);
    QCOMPARE(stored("SELECT TUTAR FROM ODEME WHERE KARTID = 7 AND SIRA = 1").toDouble(), 10.0);
    script_->answer(ui::Answer::Yes);
    s->RzToolButton6Click();
    QCOMPARE(count("ODEME", "KARTID = 0"), 0);
    QCOMPARE(count("ODEME", "KARTID = 7"), 50);
    QCOMPARE(stored("SELECT TUTAR FROM ODEME WHERE KARTID = 7 AND SIRA = 1").toDouble(), 10.0);
  }

  // The number shown on a new row is provisional. This row is offered 1, loses it to a row
  // committed in the meantime and must be saved as 2.
  void numberTakenMeanwhileMovesOn() {
    auto s = newEntry(Side::Expense, 20);
    QCOMPARE(s->table().value("SIRA").toInt(), 1);
    // Another desktop saves its expense under the same number first.
    exec("INSERT INTO BORC (SIRA, KARTID, TUTAR, ODEMETURU) VALUES (1, 0, 5, 'Aidat')");
    commit();
    // With a bank chosen, the case also shows that the movement is tied to the final number: BAG
    // must be 2, not the 1 first shown.
    s->bankPicked(QStringLiteral("1234"));
    s->RzToolButton5Click();
    QCOMPARE(s->table().value("SIRA").toInt(), 2);
    QCOMPARE(count("BORC", "KARTID = 0 AND SIRA = 2 AND TUTAR = 20"), 1);
    QCOMPARE(count("BANKAHAREKET", "KARTID = 0 AND BAG = 2"), 1);
  }

  void firmModeListsThatFirmsRows() {
    // Firm 5 has two site-level rows, 10 + 30 = 40. Row 2 belongs to another firm, and row 9 is
    // the same firm's but on flat 4, so neither may be listed. Counting the flat's row would also
    // make the next number 10 and not 4.
    exec("INSERT INTO BORC (SIRA, KARTID, CARINO, TUTAR, ODEMETURU) VALUES (1, 0, '5', 10, 'Aidat')");
    exec("INSERT INTO BORC (SIRA, KARTID, CARINO, TUTAR, ODEMETURU) VALUES (2, 0, '6', 20, 'Aidat')");
    exec("INSERT INTO BORC (SIRA, KARTID, CARINO, TUTAR, ODEMETURU) VALUES (3, 0, '5', 30, 'Aidat')");
    exec("INSERT INTO BORC (SIRA, KARTID, CARINO, TUTAR, ODEMETURU) VALUES (9, 4, '5', 40, 'Aidat')");
    commit();
    // Set before the screen is built, because firm mode is taken from dm and not from an argument.
    dm->FirmCode = QStringLiteral("5");
    dm->FirmTitle = QStringLiteral("Boya A.Ş.");
    Tfrmborc s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Firme Ödeme Girişi"));
    QVERIFY(!s.firmEdit()->isEnabled());
    QCOMPARE(s.table().rowCount(), 2);
    double sum = 0;
    for (int r = 0; r < s.table().rowCount(); ++r) sum += s.table().value(r, s.table().fieldIndex("TUTAR")).toDouble();
    QCOMPARE(sum, 40.0);
    s.RzToolButton18Click();
    QCOMPARE(s.table().text("CARINO"), QStringLiteral("5"));
    QCOMPARE(s.table().text("GRUP"), QStringLiteral("Boya A.Ş."));
    QCOMPARE(s.table().value("SIRA").toInt(), 4);  // among the site's rows, not the firm's nor the flats'
    // Code, title and number were filled in by the program, so the new row is still no entry and
    // the four inserted rows remain.
    s.close();
    QCOMPARE(count("BORC", "1 = 1"), 4);
  }

  void firmCardOpensTheFirmPaymentEntry() {
    exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI) VALUES (5, '5', 'Boya A.Ş.')");
    commit();
    Tfrmcari card;
    card.show();
    QString shown, title;
    // Runs inside trigger() while the payment screen is open, and does there what a user would. It
    // only notes the class and title: QCOMPARE returns without a value, which a handler that
    // returns an int cannot do, so the checks follow the trigger.
    script_->onModal([&](QDialog& d) {
      shown = QString::fromLatin1(d.metaObject()->className());
      title = d.windowTitle();
      auto& entry = static_cast<Tfrmborc&>(d);
      entry.RzToolButton18Click();
      entry.kindPicked(QStringLiteral("Aidat"));
      entry.table().setValue("FIYATI", 80.0);
      entry.RzToolButton5Click();
      return int(QDialog::Accepted);
    });
    card.command(QStringLiteral("Firma Ödeme Giriş İşlemi"))->trigger();
    QCOMPARE(shown, QStringLiteral("Tfrmborc"));
    QCOMPARE(title, QStringLiteral("Firme Ödeme Girişi"));
    QCOMPARE(count("BORC", "KARTID = 0 AND CARINO = '5' AND TUTAR = 80"), 1);
    // The card's sums are read again afterwards.
    QVERIFY2(card.paidPanel()->text().contains(QStringLiteral("80")), qPrintable(card.paidPanel()->text()));
    // The card lends its firm to the payment screen through dm and must clear it afterwards, or
    // the next expense screen would open in firm mode.
    QVERIFY(dm->FirmCode.isEmpty());
  }

  void receiptPrintsTheEntry_data() {
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("copies");
    QTest::newRow("income, 2 li") << Side::Income << 2;
    QTest::newRow("expense, 1 li") << Side::Expense << 1;
  }
  // receiptData() is asked for entry number 1 from the site's tables, so the entry has to be saved
  // before the receipt is rendered.
  void receiptPrintsTheEntry() {
    QFETCH(Side, side);
    QFETCH(int, copies);
    auto s = newEntry(side, 1234.5);
    s->table().setValue("ACIKLAMA", QStringLiteral("Mart aidatı"));
    s->RzToolButton5Click();
    const report::Document doc =
        report::render(siteentry::receiptDefinition(side, copies), siteentry::receiptData(side, 1));
    const QStringList rows = printedRows(doc);
    // Heading and amount are each expected once per copy, so a row that matched twice within one
    // copy would fail the count. 1234.5 prints in the Turkish form as 1.234,50.
    QCOMPARE(rows.filter(QStringLiteral("TAHSİLAT MAKBUZU")).size(), copies);
    QCOMPARE(rows.filter(QStringLiteral("1.234,50 TL")).size(), copies);
    QCOMPARE(missingInOrder(rows, {"Güneş Sitesi", "20.03.2024", "Aidat Geliri", "Mart aidatı", "1.234,50",
                                   "Yönetim Kurulu"}),
             QString());
  }

  // Kinds are numbered from 1 on each side, so the number has a meaning only together with the
  // screen; 3 is offered for expenses alone.
  void reportsMenuOpensItsReports_data() {
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");
    QTest::newRow("income list") << Side::Income << "Genel Gelirlerin Listesi" << "Tfrmgenelgelir" << 1;
    QTest::newRow("income totals") << Side::Income << "Toplam Genel Gelir Listesi" << "Tfrmgenelgelir" << 2;
    QTest::newRow("expense list") << Side::Expense << "Genel Giderlerin Listesi" << "TFrmgenelgider" << 1;
    QTest::newRow("expense totals") << Side::Expense << "Toplam Genel Gider Listesi" << "TFrmgenelgider" << 2;
    QTest::newRow("by kind") << Side::Expense << "Ödeme Türlerine Göre Genel Gider Listesi" << "TFrmgenelgider" << 3;
  }
  void reportsMenuOpensItsReports() {
    QFETCH(Side, side);
    QFETCH(QString, caption);
    QFETCH(QString, screen);
    QFETCH(int, kind);
    auto s = screenOf(side);
    s->show();
    QAction* a = s->command(caption);
    QVERIFY(a);
    QString shown;
    // -1 is no kind, so it stays visible as a failure when no dialog opened.
    int shownKind = -1;
    script_->onModal([&](QDialog& d) {
      shown = QString::fromLatin1(d.metaObject()->className());
      shownKind = dm->ReportKind;
      return int(QDialog::Rejected);
    });
    // Cleared right before the trigger: a number left by an earlier row could otherwise pass for
    // the one this command sets.
    dm->ReportKind = 0;
    a->trigger();
    QCOMPARE(shown, screen);
    QCOMPARE(shownKind, kind);
  }
};

QTEST_MAIN(TestSiteEntries)
#include "test_site_entries.moc"
