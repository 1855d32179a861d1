// The distribution dialogs of bulk charging by block (Tfrmtaksittt) and by
// type (Tfrmtaksitt) driven offscreen: their defaults and lists on show, the
// required filter refused with its message and nothing written, bad typed
// dates and amounts refused with the dialog left open, a complete "Dağıt"
// filling the plan (amount as fixed point, steps of which the series uses
// the low 16 bits) while the area and land filters stay as they were,
// "Kapat" writing nothing, and the floor-area total of the chosen flats.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <climits>
#include <memory>

#include "billing/instalment_plan.h"
#include "billing/unttaksitt.h"
#include "billing/unttaksittt.h"
#include "platform/rtl/rtl.h"
#include "dm_fixture.h"

namespace {

// Selects the dialog under test. The data tables store it as a plain int, which QFETCH reads
// without a registered metatype.
enum Kind { ByBlock, ByType };

// Returns the dialog through its base class, so one test body drives both kinds. Any value other
// than ByBlock gives the by-type dialog.
std::unique_ptr<InstalmentFilterDialog> make(int kind) {
  if (kind == ByBlock) return std::make_unique<Tfrmtaksittt>();
  return std::make_unique<Tfrmtaksitt>();
}

// Reads the entries in display order, so a comparison checks sorting and the leading empty entry
// as well as the contents.
QStringList items(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

// Sets the edit text without looking for a matching entry, so a test can enter text that is not in
// the list, such as two blanks.
void setText(QComboBox* box, const QString& text) { box->setEditText(text); }

}  // namespace

// Qt Test pairs a slot with its _data slot and runs it once per row, with init() before and
// cleanup() after that run. A row therefore starts from a new database and a newly marked plan,
// whatever the previous row wrote.
class TestInstalmentDialogs : public QObject {
  Q_OBJECT
  std::unique_ptr<DmFixture> fx_;
  // Borrowed from fx_, which owns it; usable only between init() and cleanup().
  ui::ScriptedUiServices* script_ = nullptr;

  // Values no dialog would write, so that any write shows.
  void markPlan() {
    // Relies on init() having created the fixture. The numbers are negative and the texts read
    // "önceki", values that the defaults and fillPlan() do not produce.
    Tdm& m = *fx_->module;
    m.InstalmentStartDate = m.InstalmentFirstDate = QDate(2000, 2, 2);
    m.ReportKind = -7;
    m.InstalmentMonthStep = m.InstalmentDayStep = -7;
    m.TransferAmount = -7;
    for (QString* f : {&m.InstalmentCurrency, &m.InstalmentPaymentKind, &m.InstalmentMethod, &m.SelectedBankNo,
                       &m.InstalmentGroup, &m.InstalmentBlock, &m.InstalmentType, &m.InstalmentAreaFilter,
                       &m.InstalmentLandFilter, &m.InstalmentDescription})
      *f = QStringLiteral("önceki");
    // The two share flags get opposite values, so a mix-up of one with the other shows too.
    m.InstalmentByLandShare = true;
    m.InstalmentByAreaShare = false;
  }
  void verifyPlanUnchanged() {
    // Must list the same fields as markPlan(); a field marked there but not compared here could
    // change unnoticed. A failing QCOMPARE returns from this helper only, not from the calling
    // test, so the callers use it as their last statement.
    const Tdm& m = *fx_->module;
    QCOMPARE(m.InstalmentStartDate, QDate(2000, 2, 2));
    QCOMPARE(m.InstalmentFirstDate, QDate(2000, 2, 2));
    QCOMPARE(m.ReportKind, -7);
    QCOMPARE(m.InstalmentMonthStep, -7);
    QCOMPARE(m.InstalmentDayStep, -7);
    // TransferAmount is a 64-bit fixed-point number, and QCOMPARE wants both sides of the same
    // type, hence the cast.
    QCOMPARE(m.TransferAmount, qint64(-7));
    for (const QString* f : {&m.InstalmentCurrency, &m.InstalmentPaymentKind, &m.InstalmentMethod, &m.SelectedBankNo,
                             &m.InstalmentGroup, &m.InstalmentBlock, &m.InstalmentType, &m.InstalmentAreaFilter,
                             &m.InstalmentLandFilter, &m.InstalmentDescription})
      QCOMPARE(*f, QStringLiteral("önceki"));
    QVERIFY(m.InstalmentByLandShare);
    QVERIFY(!m.InstalmentByAreaShare);
  }
  // Everything but the required filter, as a user fills it in.
  void fillPlan(InstalmentFilterDialog& d, const QString& start, const QString& amount) {
    // Typed key by key into a field that is empty on show, so the text goes through the editor as
    // user input, including impossible dates such as 31.02.2024.
    QTest::keyClicks(d.startDateEdit(), start);
    // The count ends up in ReportKind, which the series functions read as the number of
    // instalments.
    d.countSpin()->setValue(3);
    d.monthSpin()->setValue(65537);  // 0x10001: the series steps by one month
    d.daySpin()->setValue(-65536);   // 0xFFFF0000: the series adds no day
    QTest::keyClicks(d.amountEdit(), amount);
    d.currencyBox()->setCurrentText(QStringLiteral("€"));
    d.paymentKindEdit()->setText(QStringLiteral("1"));
    d.methodBox()->setCurrentText(QStringLiteral("Senet"));
    d.bankEdit()->setText(QStringLiteral("TR-01"));
    setText(d.groupBox(), QStringLiteral("Kura 1"));
    d.descriptionEdit()->setText(QStringLiteral("Çatı onarımı"));
  }

 private slots:
  void init() {
    // Replaces the fixture before script_ is taken from it; the other order would leave script_
    // pointing into the old one.
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    // B is inserted first and with the lower SIRA, while the tests expect A before B, so the list
    // has to be sorted by name.
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'B Blok')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'A Blok')");
    fx_->exec("INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (1, 'Dubleks')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Kura 1')");
    // Block and type are different columns: a flat of 'A Blok' typed 'Daire'
    // and a flat typed 'A Blok' of another block must not mix.
    fx_->exec("INSERT INTO KART (SIRA, GRUBU, KAYDEDEN, M2) VALUES (1, 'A Blok', 'Daire', 100.5)");
    // Areas by block: 'A Blok' has 100.5 + 20 = 120.5 and 'B Blok' has 7.25. By type, 'Dubleks'
    // has 20 + 7.25 = 27.25 across two blocks.
    fx_->exec("INSERT INTO KART (SIRA, GRUBU, KAYDEDEN, M2) VALUES (2, 'A Blok', 'Dubleks', 20)");
    fx_->exec("INSERT INTO KART (SIRA, GRUBU, KAYDEDEN, M2) VALUES (3, 'B Blok', 'Dubleks', 7.25)");
    fx_->exec("INSERT INTO KART (SIRA, GRUBU, KAYDEDEN, M2) VALUES (4, 'C Blok', 'A Blok', 1000)");
    // This flat has no M2, so its block exists but has nothing to add up; the total must then stay
    // empty instead of showing a zero.
    fx_->exec("INSERT INTO KART (SIRA, GRUBU, KAYDEDEN) VALUES (5, 'D Blok', 'Bahçe')");
    // Commits the rows but keeps Tr1 open for further work.
    fx_->module->Tr1.commitRetaining();
    markPlan();
  }
  void cleanup() { fx_.reset(); }

  void defaultsOnShow_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("by block") << int(ByBlock);
    QTest::newRow("by type") << int(ByType);
  }
  void defaultsOnShow() {
    QFETCH(int, kind);
    auto d = make(kind);
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("Dağıtım Bilgileri"));
    QVERIFY(d->startDateEdit()->text().isEmpty());
    QCOMPARE(d->countSpin()->value(), 1);
    QCOMPARE(d->monthSpin()->value(), 1);
    QCOMPARE(d->daySpin()->value(), 0);
    // QSpinBox defaults to 0..99 and clamps values outside its range. Without the full int range
    // the steps 65537 and -65536 of fillPlan() would not reach the plan as entered.
    for (const QSpinBox* s : {d->countSpin(), d->monthSpin(), d->daySpin()}) {
      QCOMPARE(s->minimum(), INT_MIN);
      QCOMPARE(s->maximum(), INT_MAX);
    }
    QCOMPARE(d->methodBox()->currentText(), QStringLiteral("Nakit"));
    QCOMPARE(items(d->methodBox()), (QStringList{"Nakit", "Çek", "Senet", "Banka", "Teminat", "Kredi Kartı"}));
    QCOMPARE(d->currencyBox()->currentText(), QStringLiteral("TL"));
    QCOMPARE(items(d->currencyBox()), (QStringList{"TL", "$", "€", "GBP"}));
    QVERIFY(d->areaShareBox()->isChecked());
    QVERIFY(d->totalEdit()->text().isEmpty());
    // The total is output only: it is computed from the required filter and cannot be typed.
    QVERIFY(!d->totalEdit()->isEnabled());
    // The lists come from the definition tables, not from the flats: 'C Blok', 'D Blok', 'Daire'
    // and 'Bahçe' occur only in KART and are absent here. The empty first entry lets a filter be
    // left open.
    QCOMPARE(items(d->blockBox()), (QStringList{"", "A Blok", "B Blok"}));
    QCOMPARE(items(d->typeBox()), (QStringList{"", "Dubleks"}));
    QCOMPARE(items(d->groupBox()), (QStringList{"", "Kura 1"}));
    // The required filter starts empty, so a user who does not choose one is refused instead of
    // charging a preselected group.
    QVERIFY(d->requiredBox()->currentText().isEmpty());
  }

  // A refused "Dağıt": the message, the dialog still open, no plan field written.
  void refusedInput_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("messageKind");
    QTest::addColumn<QString>("message");
    const int info = int(ui::MessageKind::Information);
    const int warn = int(ui::MessageKind::Warning);
    const QString noBlock = QStringLiteral("Lütfen blok alanını boş geçmeyiniz");
    const QString noType = QStringLiteral("Lütfen tipi alanını boş geçmeyiniz");
    // The other filter is filled in, which must not stand in for the required one. The by-type row
    // below mirrors this with a block but no type.
    QTest::newRow("by block, no block") << int(ByBlock) << "" << "Dubleks" << "15.01.2024" << "250" << info << noBlock;
    // Two blanks count as empty.
    QTest::newRow("by block, blank block") << int(ByBlock) << "  " << "" << "15.01.2024" << "250" << info << noBlock;
    QTest::newRow("by type, no type") << int(ByType) << "A Blok" << "" << "15.01.2024" << "250" << info << noType;
    QTest::newRow("by block, no block before bad date")
        << int(ByBlock) << "" << "" << "31.02.2024" << "250" << info << noBlock;
    QTest::newRow("by block, bad date") << int(ByBlock) << "A Blok" << "" << "31.02.2024" << "250" << warn
                                        << rtl::parseDateError("31.02.2024");
    // The amount ends in the letter O, not a zero. The expected text comes from the rtl helper, so
    // the test follows its wording.
    QTest::newRow("by type, bad amount") << int(ByType) << "" << "Dubleks" << "15.01.2024" << "25O" << warn
                                         << rtl::amountError("25O");
    QTest::newRow("by type, bad date") << int(ByType) << "" << "Dubleks" << "1.13.2024" << "250" << warn
                                       << rtl::parseDateError("1.13.2024");
  }
  void refusedInput() {
    QFETCH(int, kind);
    QFETCH(QString, block);
    QFETCH(QString, type);
    QFETCH(QString, start);
    QFETCH(QString, amount);
    QFETCH(int, messageKind);
    QFETCH(QString, message);
    auto d = make(kind);
    d->show();
    // The plan is filled before the filters because fillPlan() leaves out block and type; the rows
    // supply those two.
    fillPlan(*d, start, amount);
    setText(d->blockBox(), block);
    setText(d->typeBox(), type);
    d->distributeButton()->click();
    // Exactly one message: the first failed check ends the attempt. With both the block missing
    // and the date bad, only the block message appears.
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(int(script_->messages.first().kind), messageKind);
    QCOMPARE(script_->messages.first().text, message);
    QVERIFY(d->isVisible());
    // Rejected is also the result of a dialog that has not finished, so the visibility check above
    // is what shows that it stayed open.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    verifyPlanUnchanged();
  }

  void completePlan_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("fixed");
    QTest::addColumn<bool>("byArea");
    // Amounts are stored in ten-thousandths: 250 becomes 250 * 10000 = 2500000. In the next row
    // the dot groups thousands and the comma marks decimals, so 1.234,56 becomes 12345600.
    QTest::newRow("by block, 250") << int(ByBlock) << "A Blok" << "" << "250" << qint64(2500000) << true;
    QTest::newRow("by block, with type, area box cleared")
        << int(ByBlock) << "B Blok" << "Dubleks" << "1.234,56" << qint64(12345600) << false;
    // 0,00005 * 10000 is 0.5, exactly halfway between 0 and 1. Rounding to even gives 0, where
    // rounding half up would give 1.
    QTest::newRow("by type, half of the fourth decimal to even")
        << int(ByType) << "" << "Dubleks" << "0,00005" << qint64(0) << true;
    // An empty amount is accepted as 0, unlike an unreadable one, which is refused.
    QTest::newRow("by type, with block, no amount") << int(ByType) << "A Blok" << "Dubleks" << "" << qint64(0) << true;
  }
  void completePlan() {
    QFETCH(int, kind);
    QFETCH(QString, block);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(qint64, fixed);
    QFETCH(bool, byArea);
    auto d = make(kind);
    d->show();
    fillPlan(*d, QStringLiteral("31.01.2024"), amount);
    setText(d->blockBox(), block);
    setText(d->typeBox(), type);
    d->areaShareBox()->setChecked(byArea);
    d->distributeButton()->click();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    const Tdm& m = *fx_->module;
    // One date field feeds both plan dates.
    QCOMPARE(m.InstalmentStartDate, QDate(2024, 1, 31));
    QCOMPARE(m.InstalmentFirstDate, QDate(2024, 1, 31));
    QCOMPARE(m.ReportKind, 3);
    // The plan keeps the steps as entered; the reduction to 16 bits happens only when the dates
    // are computed, as checked at the end.
    QCOMPARE(m.InstalmentMonthStep, 65537);
    QCOMPARE(m.InstalmentDayStep, -65536);
    QCOMPARE(m.TransferAmount, fixed);
    QCOMPARE(m.InstalmentCurrency, QStringLiteral("€"));
    QCOMPARE(m.InstalmentPaymentKind, QStringLiteral("1"));
    QCOMPARE(m.InstalmentMethod, QStringLiteral("Senet"));
    QCOMPARE(m.SelectedBankNo, QStringLiteral("TR-01"));
    QCOMPARE(m.InstalmentGroup, QStringLiteral("Kura 1"));
    // An optional filter left empty has to be stored as empty too. Otherwise the old "önceki"
    // would remain and narrow the charge to a block or type the user did not choose.
    QCOMPARE(m.InstalmentBlock, block);
    QCOMPARE(m.InstalmentType, type);
    QCOMPARE(m.InstalmentByAreaShare, byArea);
    QCOMPARE(m.InstalmentDescription, QStringLiteral("Çatı onarımı"));
    // Not fields of these dialogs: left as the caller had them.
    QCOMPARE(m.InstalmentAreaFilter, QStringLiteral("önceki"));
    QCOMPARE(m.InstalmentLandFilter, QStringLiteral("önceki"));
    QVERIFY(m.InstalmentByLandShare);
    // Only the low 16 bits of the steps count: one month, no day.
    QCOMPARE(instalmentDates(m.InstalmentFirstDate, m.ReportKind, m.InstalmentMonthStep, m.InstalmentDayStep),
             (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 3, 1), QDate(2024, 4, 1)}));
  }

  void closeWritesNothing_data() { defaultsOnShow_data(); }
  void closeWritesNothing() {
    QFETCH(int, kind);
    auto d = make(kind);
    d->show();
    // The form holds a complete, valid plan, so nothing but the choice of button keeps it from
    // being written.
    fillPlan(*d, QStringLiteral("15.01.2024"), QStringLiteral("250"));
    setText(d->blockBox(), QStringLiteral("A Blok"));
    setText(d->typeBox(), QStringLiteral("Dubleks"));
    d->closeButton()->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!d->isVisible());
    QVERIFY(script_->messages.isEmpty());
    verifyPlanUnchanged();
  }

  // The total follows the required filter when its field is left.
  void floorAreaTotal_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("total");
    QTest::newRow("block A") << int(ByBlock) << "A Blok" << "120,5";
    QTest::newRow("block B") << int(ByBlock) << "B Blok" << "7,25";
    QTest::newRow("block without areas") << int(ByBlock) << "D Blok" << "";
    QTest::newRow("unknown block") << int(ByBlock) << "Z Blok" << "";
    QTest::newRow("type Dubleks") << int(ByType) << "Dubleks" << "27,25";
    // 'A Blok' is here a type, carried only by flat 4 with 1000. Matching the block column instead
    // would give 120,5.
    QTest::newRow("type named like a block") << int(ByType) << "A Blok" << "1000";
  }
  void floorAreaTotal() {
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, total);
    auto d = make(kind);
    d->show();
    QComboBox* box = d->requiredBox();
    // Compares pointers: the required box must be the very block or type box, not a third one.
    QCOMPARE(box, kind == ByBlock ? d->blockBox() : d->typeBox());
    // Leaving the field (or Enter) finishes its editing.
    box->lineEdit()->setText(value);
    // Setting the text from code does not emit editingFinished, so the test emits it in place of
    // the user leaving the field.
    emit box->lineEdit()->editingFinished();
    QCOMPARE(d->totalEdit()->text(), total);
    // Emptying the filter empties the total.
    box->lineEdit()->clear();
    emit box->lineEdit()->editingFinished();
    QVERIFY(d->totalEdit()->text().isEmpty());
    QVERIFY(script_->messages.isEmpty());
  }

  // A pick from the drop-down of the required filter shows the total at once.
  void totalOnDropDownPick_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("total");
    QTest::newRow("by block") << int(ByBlock) << "B Blok" << "7,25";
    QTest::newRow("by type") << int(ByType) << "Dubleks" << "27,25";
  }
  void totalOnDropDownPick() {
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, total);
    auto d = make(kind);
    d->show();
    QComboBox* box = d->requiredBox();
    const int i = box->findText(value);
    // findText returns -1 when nothing matches, and index 0 is the empty entry; a real choice is
    // therefore above 0.
    QVERIFY(i > 0);
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // emitted by hand. No editingFinished follows: the total must appear from the pick alone.
    emit box->activated(i);
    QCOMPARE(d->totalEdit()->text(), total);
  }
};

// Creates the QApplication that widgets need. The class with Q_OBJECT is defined in this .cpp, so
// its moc output has to be included after it.
QTEST_MAIN(TestInstalmentDialogs)
#include "test_instalment_dialogs.moc"
