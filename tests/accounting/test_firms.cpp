// The firm card and the firm debt entry over a site working in its own
// file: the three panels for a table of debts and expense rows (paid or not,
// of the firm or not), the panel after the debt entry adds a debt while the
// card stays on its firm, refused and allowed deletes, a new firm's number
// and code, the two screens' save checks, one of two identical debt rows
// changed or deleted alone, and "Firma Arama" moving the card.

#include <QLabel>
#include <QtTest>
#include <functional>

#include <QAction>
#include <QMenu>

#include "accounting/untcari.h"
#include "accounting/untcarisorgu.h"
#include "accounting/untfirmaborc.h"
#include "core/picture_commands.h"
#include "core/site_selection.h"
#include "platform/ui/editors.h"
#include "site_fixture.h"

namespace {

// One BORC row as a table case. The sum test turns an amount of 0 into a null TUTAR, so a row with
// an empty amount can be listed beside real ones. The paid text is a UTF-8 literal with Turkish
// letters and is read with fromUtf8.
struct Expense {
  double amount;  // 0: no amount at all
  const char* paid;
  int flat;  // KARTID
  int firm;  // CARINO
};
using Expenses = QList<Expense>;
// One CARIKART row as a table case, with 0 again standing for a null amount and not for a stored
// zero.
struct Debt {
  double amount;  // 0: no amount at all
  int firm;
};
using Debts = QList<Debt>;

}  // namespace

// addColumn and QFETCH carry these lists as QVariants, which needs them declared as metatypes. The
// macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Expenses)
Q_DECLARE_METATYPE(Debts)

class TestFirms : public QObject {
  Q_OBJECT
  std::unique_ptr<SiteFixture> fx_;
  // Borrowed from fx_, which owns it: valid from initTestCase until cleanupTestCase resets the
  // fixture.
  ui::ScriptedUiServices* script_ = nullptr;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  // The key is stored twice, as a number in BLRSKODU and as its digits in CARIKODU: key 12 gives
  // 12.0 and '12'. Debt rows carry both forms (BILKOD and CARINO), expense rows only the text.
  void addFirm(int key, const QString& title) {
    exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI) VALUES (?, ?, ?, 'Ali', 'Veli')",
         {double(key), QString::number(key), title});
  }
  // No row key is passed and the date is fixed, so two calls with the same arguments store rows
  // that agree in every column set here. oneOfTwoIdenticalDebtsAlone depends on that.
  void addDebt(int firm, const QVariant& amount, const QString& name = QStringLiteral("Boya")) {
    exec("INSERT INTO CARIKART (BILKOD, CARINO, UNVANI, ISLEMTAR, TUTAR, OZELKOD) VALUES (?, ?, 'F', ?, ?, ?)",
         {double(firm), QString::number(firm), QDate(2024, 1, 10), amount, name});
  }
  // Flat 0 makes the row the firm's own expense. With another flat, CARINO holds the same digits
  // but the row belongs to that flat, and neither the sums nor the delete check may count it. The
  // caller hands out the keys.
  void addExpense(int key, int flat, int firm, const QVariant& amount, const QString& paid) {
    exec("INSERT INTO BORC (SIRA, KARTID, CARINO, ISLEMTAR, TUTAR, ODEME, ODEMEAD) VALUES (?, ?, ?, ?, ?, ?, 'Gider')",
         {key, flat, QString::number(firm), QDate(2024, 2, 1), amount, paid});
  }
  // Commits but keeps the transaction going, so later statements run on Tr1 without a new start.
  // Rows have to be committed before committedCount can see them.
  void commit() { dm->Tr1.commitRetaining(); }
  QStringList panels(Tfrmcari& card) {
    return {card.debtPanel()->text(), card.paidPanel()->text(), card.remainingPanel()->text()};
  }
  // Counts through a connection and transaction of its own, so a row the screen wrote but did not
  // commit is not counted. A save or delete is therefore proved stored, not merely shown on the
  // card.
  int committedCount(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    // The site's file, as another desktop reads it.
    db::Connection other;
    other.open(dm->paramsFor(dm->database.databaseName()));
    db::Transaction t({&other});
    t.start();
    const int n = db::Query::scalar(other, t, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
                      .toInt();
    t.commit();
    return n;
  }

 private slots:
  void initTestCase() {
    fx_ = std::make_unique<SiteFixture>();
    script_ = fx_->script.get();
    const qint64 code = fx_->addSite(QStringLiteral("Güneş Sitesi"));
    // selectSite takes the site's ODA value along with its code, so it is read back from the
    // committed KOOPERATIF row first.
    const QString stored =
        fx_->committed("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?", {double(code)}).toString();
    QVERIFY(selectSite(*fx_->module, code, stored).selected());
    // From here on dm works in the site's own file. The inserts, the screens and committedCount
    // all rely on this switch having happened.
    QCOMPARE(dm->database.databaseName(), fx_->siteFile(code));
    // The clock is fixed because a new debt takes its date from it: debtEntryRaisesThePanelInPlace
    // expects ISLEMTAR 2024-05-17.
    script_->setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
  }
  // Qt Test runs this before every test function and again before each data row, so no case sees
  // the firms, debts or messages of the one before.
  void init() {
    for (const char* t : {"CARI", "CARIKART", "BORC", "TURTANIM"}) exec(QStringLiteral("DELETE FROM %1").arg(t));
    // The order of the two kinds matters: debtEntryNeedsAnExpenseName expects Elektrik at index 1
    // of the expense box, after Boya at 0.
    exec("INSERT INTO TURTANIM (SIRA, TURAD) VALUES (1, 'Boya')");
    exec("INSERT INTO TURTANIM (SIRA, TURAD) VALUES (2, 'Elektrik')");
    commit();
    script_->messages.clear();
    // The debt entry learns its firm from these two fields, so a value left by an earlier test
    // would open it on the wrong firm.
    dm->FirmCode.clear();
    dm->FirmTitle.clear();
  }
  void cleanupTestCase() { fx_.reset(); }

  void panelsShowTheFirmsSums_data() {
    QTest::addColumn<Debts>("debts");
    QTest::addColumn<Expenses>("expenses");
    QTest::addColumn<QStringList>("shown");
    // Debts give 300 + 200 = 500. Only the expense marked "Ödendi" counts as paid, so 150 is
    // shown, the unpaid 100 is left out, and 500 - 150 leaves 350.
    QTest::newRow("paid and unpaid")
        << Debts{{300, 1}, {200, 1}} << Expenses{{150, "Ödendi", 0, 1}, {100, "Ödenmedi", 0, 1}}
        << QStringList{" Toplam Borç : 500 TL", " Toplam Ödenen : 150 TL", " Kalan : 350 TL"};
    // A dot groups thousands, a comma starts the decimals, and no trailing zero is added: 1234.5
    // becomes 1.234,5. A sum of nothing prints no digit, which leaves two blanks before TL.
    QTest::newRow("thousands and a half")
        << Debts{{1234.5, 1}} << Expenses{}
        << QStringList{" Toplam Borç : 1.234,5 TL", " Toplam Ödenen :  TL", " Kalan : 1.234,5 TL"};
    // Another firm's rows, a flat's expense naming the same number and empty
    // amounts change nothing.
    QTest::newRow("only the firm's own")
        << Debts{{40, 1}, {0, 1}, {900, 2}}
        << Expenses{{10, "Ödendi", 0, 1}, {0, "Ödendi", 0, 1}, {70, "Ödendi", 0, 2}, {55, "Ödendi", 4, 1}}
        << QStringList{" Toplam Borç : 40 TL", " Toplam Ödenen : 10 TL", " Kalan : 30 TL"};
    // Sums are taken in cents: 10,1 + 0,2 is 10,3, and 10,3 − 10,3 is nothing.
    QTest::newRow("cents") << Debts{{10.1, 1}, {0.2, 1}} << Expenses{{10.3, "Ödendi", 0, 1}}
                           << QStringList{" Toplam Borç : 10,3 TL", " Toplam Ödenen : 10,3 TL", " Kalan :  TL"};
    // The remainder may go below zero and keeps its sign: 100 - 250.75 is shown as -150,75.
    QTest::newRow("paid more than owed")
        << Debts{{100, 1}} << Expenses{{250.75, "Ödendi", 0, 1}}
        << QStringList{" Toplam Borç : 100 TL", " Toplam Ödenen : 250,75 TL", " Kalan : -150,75 TL"};
  }
  void panelsShowTheFirmsSums() {
    QFETCH(Debts, debts);
    QFETCH(Expenses, expenses);
    QFETCH(QStringList, shown);
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addFirm(2, QStringLiteral("Elektrik Ltd."));
    // The amount goes in as a null QVariant when the case says 0, so the sum has to skip a null
    // and not just add a zero.
    for (const Debt& d : debts) addDebt(d.firm, d.amount == 0 ? QVariant() : QVariant(d.amount));
    int key = 1;
    for (const Expense& e : expenses)
      addExpense(key++, e.flat, e.firm, e.amount == 0 ? QVariant() : QVariant(e.amount), QString::fromUtf8(e.paid));
    commit();
    Tfrmcari card;
    card.show();
    QCOMPARE(card.currentFirm(), qint64(1));
    QCOMPARE(panels(card), shown);
    // The second firm's sums follow the move, and back.
    card.RzToolButton3Click();
    QCOMPARE(card.currentFirm(), qint64(2));
    card.RzToolButton1Click();
    // Comparing again after the move shows that the sums are taken anew for the current firm. In
    // "only the firm's own" the second firm owes 900, so a panel that kept its text would differ
    // from the expected 40.
    QCOMPARE(panels(card), shown);
  }

  void debtEntryRaisesThePanelInPlace() {
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addFirm(2, QStringLiteral("Elektrik Ltd."));
    addDebt(1, 300.0);
    addDebt(1, 200.0);
    commit();
    Tfrmcari card;
    card.show();
    QCOMPARE(card.debtPanel()->text(), QStringLiteral(" Toplam Borç : 500 TL"));
    QString firmCode, firmTitle, flat;
    // The handler plays the user and runs inside the trigger() below, so it must be set first. The
    // locals it captures by reference are read after the screen has closed. Another dialog is
    // rejected, which leaves firmCode empty and fails the test.
    script_->onModal([&](QDialog& d) {
      auto* entry = qobject_cast<Tfrmfirmaborc*>(&d);
      if (!entry) return int(QDialog::Rejected);
      // Copied while the entry is open, because the card empties FirmCode once the entry has
      // closed, as checked further down.
      firmCode = dm->FirmCode;
      firmTitle = dm->FirmTitle;
      flat = dm->CurrentFlatId;
      entry->show();
      // This starts a new debt row, the next two lines fill it, and RzToolButton5Click stores it.
      // The name in OZELKOD is required: without it the entry refuses to save.
      entry->RzToolButton18Click();
      entry->table().setValue(QStringLiteral("OZELKOD"), QStringLiteral("Elektrik"));
      entry->table().setValue(QStringLiteral("TUTAR"), 100.0);
      entry->RzToolButton5Click();
      return int(QDialog::Accepted);
    });
    card.command(QStringLiteral("Firma Borç Giriş İşlemi"))->trigger();
    QCOMPARE(firmCode, QStringLiteral("1"));
    QCOMPARE(firmTitle, QStringLiteral("Boya A.Ş."));
    QCOMPARE(flat, QStringLiteral("0"));
    QVERIFY(script_->messageTexts().contains(Tfrmfirmaborc::savedMessage()));
    QCOMPARE(card.currentFirm(), qint64(1));
    // 300 + 200 + 100 = 600. Nothing has been paid, so the paid panel has no number and the
    // remainder equals the debt.
    QCOMPARE(panels(card), (QStringList{" Toplam Borç : 600 TL", " Toplam Ödenen :  TL", " Kalan : 600 TL"}));
    QVERIFY(dm->FirmCode.isEmpty());
    QCOMPARE(card.debts().rowCount(), 3);
    // The new row carries the firm and the defaults, and is stored.
    QCOMPARE(committedCount("CARIKART", "BILKOD = 1 AND CARINO = '1' AND UNVANI = 'Boya A.Ş.' AND TUTARTUR = 'TL' "
                                        "AND ISLEMTURU = 'Nakit' AND ISLEMTAR = '2024-05-17' AND TUTAR = 100"),
             1);
  }

  void deleteIsRefusedWhileRowsNameTheFirm_data() {
    QTest::addColumn<int>("debts");
    QTest::addColumn<int>("payments");   // expense rows of the firm (paid or not)
    QTest::addColumn<int>("flatRows");   // a flat's expense rows with the same number
    QTest::addColumn<QString>("refusal");  // empty: deleted after the question
    // The refusal gives the number of blocking rows and names only the kinds that exist. With 3
    // debts and 2 payments, as in "both", it gives the two counts in one sentence.
    QTest::newRow("a debt") << 1 << 0 << 0 << "Bu firmaya ait 1 borç kaydı var; firma silinemez.";
    QTest::newRow("an unpaid payment") << 0 << 1 << 0 << "Bu firmaya ait 1 ödeme kaydı var; firma silinemez.";
    QTest::newRow("both") << 3 << 2 << 0 << "Bu firmaya ait 3 borç ve 2 ödeme kaydı var; firma silinemez.";
    QTest::newRow("nothing") << 0 << 0 << 0 << QString();
    QTest::newRow("only a flat's row") << 0 << 0 << 1 << QString();
  }
  void deleteIsRefusedWhileRowsNameTheFirm() {
    QFETCH(int, debts);
    QFETCH(int, payments);
    QFETCH(int, flatRows);
    QFETCH(QString, refusal);
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addFirm(2, QStringLiteral("Elektrik Ltd."));
    for (int i = 0; i < debts; ++i) addDebt(1, 10.0);
    int key = 1;
    // Payments alternate, starting with an unpaid one, so "both" has one of each state and still
    // reports 2: being paid does not matter for the delete check.
    for (int i = 0; i < payments; ++i) addExpense(key++, 0, 1, 5.0, i % 2 ? QStringLiteral("Ödendi") : QStringLiteral("Ödenmedi"));
    // The key counter runs on from the firm's payments, so the BORC rows get different SIRA
    // values.
    for (int i = 0; i < flatRows; ++i) addExpense(key++, 9, 1, 5.0, QStringLiteral("Ödendi"));
    addDebt(2, 1.0);  // the other firm's row never counts
    commit();
    Tfrmcari card;
    card.show();
    QCOMPARE(card.currentFirm(), qint64(1));
    // A Yes is prepared only where the delete question is expected. The exact message lists below
    // then prove that a refused delete shows its reason and never asks.
    if (refusal.isEmpty()) script_->answer(ui::Answer::Yes);
    card.RzToolButton6Click();
    if (refusal.isEmpty()) {
      QCOMPARE(script_->messageTexts(), QStringList{RegisterScreen::deleteQuestion()});
      QCOMPARE(committedCount("CARI", "BLRSKODU = 1"), 0);
    } else {
      QCOMPARE(script_->messageTexts(), QStringList{refusal});
      QCOMPARE(committedCount("CARI", "BLRSKODU = 1"), 1);
    }
    // Deleting the firm, or refusing to, leaves every other row in place.
    QCOMPARE(committedCount("CARIKART"), debts + 1);
    QCOMPARE(committedCount("BORC"), payments + flatRows);
    QCOMPARE(committedCount("CARI", "BLRSKODU = 2"), 1);
  }

  void newFirmTakesTheNextNumberAsItsCode_data() {
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty file") << QList<int>{} << "1";
    // The next number is the highest plus one, 11 + 1 = 12. The gap from 2 to 10 is not filled.
    QTest::newRow("after 1 and 11") << QList<int>{1, 11} << "12";
    // The number is held as a double, and the code must still be plain digits. Qt's default
    // formatting keeps six significant digits, so it would turn 1000000 into 1e+06, while 999999
    // would come out right.
    QTest::newRow("a million") << QList<int>{999999} << "1000000";
  }
  void newFirmTakesTheNextNumberAsItsCode() {
    QFETCH(QList<int>, existing);
    QFETCH(QString, code);
    for (int k : existing) addFirm(k, QStringLiteral("Firma %1").arg(k));
    commit();
    Tfrmcari card;
    card.show();
    // An empty file starts on a new firm; otherwise "Yeni Kayıt" makes one.
    if (!existing.isEmpty()) card.RzToolButton18Click();
    QCOMPARE(card.firms().state(), db::Dataset::State::Insert);
    QCOMPARE(card.firms().text("CARIKODU"), code);
    QCOMPARE(qint64(card.firms().value("BLRSKODU").toDouble()), code.toLongLong());
    auto* title = qobject_cast<ui::DbEdit*>(card.editorOf("UNVANI"));
    QVERIFY(title);
    title->setText(QStringLiteral("Yeni Firma"));
    // setText does not send textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to make the change count as the user's.
    emit title->textEdited(title->text());
    card.RzToolButton5Click();
    QVERIFY(script_->messages.isEmpty());
    // Both %1 marks take the same code, once as a number and once as quoted text, so the stored
    // number and code must agree. Unlike the debt entry, a successful save of a firm shows no
    // message.
    QCOMPARE(committedCount("CARI", QStringLiteral("BLRSKODU = %1 AND CARIKODU = '%1' AND UNVANI = 'Yeni Firma'").arg(code)),
             1);
  }

  // Another desktop stored a firm under the number this one counted: the new
  // firm is stored under the next free number, its code with it.
  void newFirmTakenMeanwhileTakesTheNextNumber() {
    addFirm(1, QStringLiteral("Boya A.Ş."));
    commit();
    Tfrmcari card;
    card.show();
    card.RzToolButton18Click();
    QCOMPARE(card.firms().text("CARIKODU"), QStringLiteral("2"));
    // Stored after the card has counted 2 and before it saves, which is what makes the two firms
    // clash.
    addFirm(2, QStringLiteral("Başka Masaüstü"));
    commit();
    card.firms().setValue("UNVANI", QStringLiteral("Yeni Firma"));
    card.RzToolButton5Click();
    QCOMPARE(card.firms().state(), db::Dataset::State::Browse);
    QCOMPARE(card.currentFirm(), qint64(3));
    QCOMPARE(committedCount("CARI", "BLRSKODU = 3 AND CARIKODU = '3' AND UNVANI = 'Yeni Firma'"), 1);
    QCOMPARE(committedCount("CARI", "BLRSKODU = 2"), 1);
  }

  void commandsOpenTheirScreens_data() {
    QTest::addColumn<QString>("caption");
    // "Cari Listesi" is the caption of two actions, a command that opens a preview and a query
    // menu entry that opens Tfrmcarirapor, so the caption alone does not tell which one is meant.
    QTest::addColumn<bool>("inQueryMenu");
    QTest::addColumn<QString>("screen");  // class of the modal screen shown
    QTest::addColumn<int>("kind");        // ReportKind while it is shown; 0: not looked at
    QTest::newRow("balance list") << "Cari Listesi" << false << "report::PreviewDialog" << 0;
    QTest::newRow("paid list") << "Firma Borç Ödenen Listesi" << false << "report::PreviewDialog" << 0;
    QTest::newRow("statement") << "Firma Cari Hesap Ekstresi" << false << "report::PreviewDialog" << 0;
    QTest::newRow("cards") << "Cari Detay Kartı" << true << "Tfrmcarirapor" << 1;
    QTest::newRow("list") << "Cari Listesi" << true << "Tfrmcarirapor" << 2;
    QTest::newRow("by group") << "Cari Grubuna Göre Liste" << true << "Tfrmcarirapor" << 3;
    QTest::newRow("by province") << "Bulunduğu İle Göre Cari Listesi" << true << "Tfrmcarirapor" << 4;
  }
  void commandsOpenTheirScreens() {
    QFETCH(QString, caption);
    QFETCH(bool, inQueryMenu);
    QFETCH(QString, screen);
    QFETCH(int, kind);
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addDebt(1, 20.0);
    commit();
    Tfrmcari card;
    card.show();
    QAction* action = nullptr;
    if (inQueryMenu) {
      for (QAction* a : card.queryMenu()->actions())
        if (a->text() == caption) action = a;
    } else {
      action = card.command(caption);
    }
    QVERIFY(action);
    QString shown;
    // Starts at -1, which is none of the kinds in the table, so a screen that never opened cannot
    // pass for one.
    int shownKind = -1;
    // The class name and ReportKind are read while the screen is up. Rejecting it at once ends the
    // modal call, so trigger() returns without a report being made.
    script_->onModal([&](QDialog& d) {
      shown = QString::fromLatin1(d.metaObject()->className());
      shownKind = dm->ReportKind;
      return int(QDialog::Rejected);
    });
    action->trigger();
    QCOMPARE(shown, screen);
    if (kind) QCOMPARE(shownKind, kind);
    QVERIFY(script_->messages.isEmpty());
    QVERIFY(card.command(QStringLiteral("Firma Ödeme Giriş İşlemi"))->isEnabled());
  }

  void pictureMenuTakesBitmaps() {
    addFirm(1, QStringLiteral("Boya A.Ş."));
    commit();
    Tfrmcari card;
    card.show();
    QStringList captions;
    for (QAction* a : card.pictureCommands()->menu()->actions()) captions << a->text();
    QCOMPARE(captions, (QStringList{"Tarayıcı Seç", "Tarayıcıdan Resim Al", "Resmi Panoya Gönder", "Panodaki Resmi Al",
                                    "Dosyadan Resim Al", "Resmi Sil"}));
    // An empty name means the file dialog was cancelled: the filter it offered is recorded, but no
    // picture is loaded.
    script_->chooseFile(QString());
    card.pictureCommands()->action(PictureCommands::LoadFromFile)->trigger();
    QCOMPARE(script_->fileDialogFilters, QStringList{"Bitmaps (*.bmp)"});
    // init() clears only the messages, so the recorded filters and captions are emptied here.
    script_->fileDialogFilters.clear();
    script_->fileDialogCaptions.clear();
  }

  void saveCheckNeedsCodeAndTitle_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::newRow("no code") << "" << "Boya A.Ş.";
    QTest::newRow("no title") << "7" << "";
    // Three blanks are text, not null, and still count as no title.
    QTest::newRow("blank title") << "7" << "   ";
  }
  void saveCheckNeedsCodeAndTitle() {
    QFETCH(QString, code);
    QFETCH(QString, title);
    addFirm(1, QStringLiteral("Boya A.Ş."));
    commit();
    Tfrmcari card;
    card.show();
    card.RzToolButton18Click();
    // The new firm already carries a counted code, so the case has to overwrite it. An empty
    // string in the table is set as null.
    card.firms().setValue("CARIKODU", code.isEmpty() ? QVariant() : QVariant(code));
    card.firms().setValue("UNVANI", title.isEmpty() ? QVariant() : QVariant(title));
    card.RzToolButton5Click();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmcari::requiredMessage()});
    // After a refused save the new row stays open with its values, ready to be completed, and the
    // file still holds only the first firm.
    QCOMPARE(card.firms().state(), db::Dataset::State::Insert);
    QCOMPARE(committedCount("CARI"), 1);
    // The debt entry opens nothing on a firm that fails the check.
    script_->messages.clear();
    // The counter is not reset between tests, so it is compared with its value just before the
    // click.
    const int modals = script_->modalCount;
    card.FirmaBorcClick();
    QCOMPARE(script_->modalCount, modals);
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmcari::requiredMessage()});
  }

  void debtEntryNeedsAnExpenseName() {
    addFirm(4, QStringLiteral("Boya A.Ş."));
    commit();
    // The entry takes its firm from these fields, so they are set before it is built. The new row
    // below then gets BILKOD 4.
    dm->FirmCode = QStringLiteral("4");
    dm->FirmTitle = QStringLiteral("Boya A.Ş.");
    Tfrmfirmaborc entry;
    entry.show();
    QVERIFY(entry.table().isEmpty());
    entry.RzToolButton18Click();
    QCOMPARE(entry.table().value("BILKOD").toDouble(), 4.0);
    entry.table().setValue(QStringLiteral("TUTAR"), 75.0);
    entry.RzToolButton5Click();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmfirmaborc::requiredMessage()});
    // The refusal also moves the focus to the missing field.
    QCOMPARE(entry.focusWidget(), static_cast<QWidget*>(entry.expenseBox()));
    QCOMPARE(entry.table().state(), db::Dataset::State::Insert);
    QCOMPARE(committedCount("CARIKART"), 0);
    // Picked from the payment kinds, the name lets the row be stored.
    QCOMPARE(entry.expenseBox()->findText(QStringLiteral("Elektrik")), 1);
    entry.expenseBox()->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex. The jump to
    // the invoice field checked next follows from this signal.
    emit entry.expenseBox()->activated(1);
    QCOMPARE(entry.focusWidget(), static_cast<QWidget*>(entry.invoiceEdit()));
    script_->messages.clear();
    entry.RzToolButton5Click();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmfirmaborc::savedMessage()});
    QCOMPARE(committedCount("CARIKART", "BILKOD = 4 AND CARINO = '4' AND OZELKOD = 'Elektrik' AND TUTAR = 75"), 1);
    // The entry's total has two fixed decimals, 75,00, where the card's panels drop trailing
    // zeros.
    QCOMPARE(entry.totalText(), QStringLiteral("75,00"));
  }

  void oneOfTwoIdenticalDebtsAlone_data() {
    QTest::addColumn<bool>("onCard");
    QTest::addColumn<bool>("remove");
    QTest::newRow("card, change") << true << false;
    QTest::newRow("card, delete") << true << true;
    QTest::newRow("entry, change") << false << false;
    QTest::newRow("entry, delete") << false << true;
  }
  void oneOfTwoIdenticalDebtsAlone() {
    QFETCH(bool, onCard);
    QFETCH(bool, remove);
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addDebt(1, 100.0);
    addDebt(1, 100.0);
    commit();
    // Only one of the two screens is built, and rows points into it, so both owners live to the
    // end of the test.
    std::unique_ptr<Tfrmcari> card;
    std::unique_ptr<Tfrmfirmaborc> entry;
    db::Dataset* rows = nullptr;
    if (onCard) {
      card = std::make_unique<Tfrmcari>();
      card->show();
      rows = &card->debts();
    } else {
      dm->FirmCode = QStringLiteral("1");
      entry = std::make_unique<Tfrmfirmaborc>();
      entry->show();
      rows = &entry->table();
    }
    QCOMPARE(rows->rowCount(), 2);
    // Moves to the second row, so a change or delete that went to the first matching row by its
    // values would not be aimed at the current one.
    rows->moveTo(1);
    if (remove) {
      script_->answer(ui::Answer::Yes);
      if (card) card->DebtDeleteClick();
      else entry->RzToolButton6Click();
      // A delete that looked for the row by its values would match both and leave 0. One row of
      // 100 must remain.
      QCOMPARE(committedCount("CARIKART"), 1);
      QCOMPARE(committedCount("CARIKART", "TUTAR = 100"), 1);
    } else {
      rows->setValue(QStringLiteral("TUTAR"), 250.0);
      if (card) card->DebtSaveClick();
      else entry->RzToolButton5Click();
      // One row keeps 100 and one becomes 250. An update by value would have changed the pair.
      QCOMPARE(committedCount("CARIKART", "TUTAR = 100"), 1);
      QCOMPARE(committedCount("CARIKART", "TUTAR = 250"), 1);
    }
    // The card's sum follows at once: 100 is left after the delete, 100 + 250 = 350 after the
    // change. The entry has no such panel.
    if (card)
      QCOMPARE(card->debtPanel()->text(), remove ? QStringLiteral(" Toplam Borç : 100 TL")
                                                 : QStringLiteral(" Toplam Borç : 350 TL"));
  }

  void firmSearchMovesTheCard() {
    addFirm(1, QStringLiteral("Boya A.Ş."));
    addFirm(2, QStringLiteral("Elektrik Ltd."));
    addFirm(3, QStringLiteral("Su Tesisat"));
    addDebt(3, 45.0);
    commit();
    Tfrmcari card;
    card.show();
    QCOMPARE(card.currentFirm(), qint64(1));
    bool picker = false;
    script_->onModal([&](QDialog& d) {
      auto* p = qobject_cast<Tfrmcarisorgu*>(&d);
      if (!p) return int(QDialog::Rejected);
      picker = true;
      p->show();
      // The key is looked up as the double 3.0, the form addFirm stores. If firm 3 is not in the
      // list, the picker is rejected and the card stays on firm 1, which fails the check below.
      if (!p->firms().locate(QStringLiteral("BLRSKODU"), 3.0)) return int(QDialog::Rejected);
      p->choose();
      // choose() sets the dialog's result, and handing it back makes the modal call end as it
      // would after a real choice.
      return p->result();
    });
    card.command(QStringLiteral("Firma Arama"))->trigger();
    QVERIFY(picker);
    QCOMPARE(card.currentFirm(), qint64(3));
    QCOMPARE(card.firms().text("UNVANI"), QStringLiteral("Su Tesisat"));
    QCOMPARE(card.debtPanel()->text(), QStringLiteral(" Toplam Borç : 45 TL"));
    // Closed without a choice, the picker leaves the card where it is.
    script_->onModal([](QDialog&) { return int(QDialog::Rejected); });
    card.FirmaAramaClick();
    QCOMPARE(card.currentFirm(), qint64(3));
  }
};

// Supplies main() with the QApplication the screens need. The moc file is included after the class
// because Q_OBJECT is used in this source file and not in a header.
QTEST_MAIN(TestFirms)
#include "test_firms.moc"
