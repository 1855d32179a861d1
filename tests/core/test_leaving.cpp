// The leaving and returning dialogs driven offscreen: a flat marked as left
// and taken back, the refused inputs (one table of cases), the ways of
// closing without a change, and a database error while posting. What is
// stored is read through a second connection, as another desktop sees it.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/untayrilortak.h"
#include "core/untkartarama.h"
#include "core/untortakgerial.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "dm_fixture.h"
#include "flat_picker_script.h"

namespace {

const QDate kToday(2024, 5, 17);
const QString kMissing = QStringLiteral(" Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! ");

}  // namespace

class TestLeaving : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  QVariant committed(const QString& sql, const QVariantList& params = {}) { return fx_->committed(sql, params); }

  // Every stored column the dialogs may touch, of one flat, as one text.
  QString stateOf(int sira) {
    return committed("SELECT COALESCE(ISLEM, '-') || '|' || COALESCE(CAST(IPTALTARIHI AS VARCHAR(12)), '-') || '|' || "
                     "COALESCE(IPTALSAYI, '-') || '|' || COALESCE(ADI, '-') FROM KART WHERE SIRA = ?",
                     {sira})
        .toString();
  }
  QStringList allStates() { return {stateOf(1), stateOf(2), stateOf(3)}; }


  // A shown leaving dialog with the flat chosen and the inputs typed over
  // what it opened with.
  void prepareLeave(Tfrmayrilortak& d, int sira, const QString& date, const QString& decision) {
    d.show();
    pickFlatNext(*script_, sira);
    QTest::mouseClick(d.flat().searchButton(), Qt::LeftButton);
    d.dateEdit()->lineEdit()->clear();
    QTest::keyClicks(d.dateEdit()->lineEdit(), date);
    QTest::keyClicks(d.decisionEdit(), decision);
  }

  void leave(int sira, const QString& date, const QString& decision) {
    Tfrmayrilortak d;
    prepareLeave(d, sira, date, decision);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    script_->setNow(QDateTime(kToday, QTime(10, 0)));
    // Door 12 in two blocks, so the row is told apart by its key alone.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, UNVANI, ADI, SOYADI, ISLEM) VALUES "
              "(1, 12, 'A', 'Ali Kaya', 'Ali', 'Kaya', 'NORMAL')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, UNVANI, ADI, SOYADI, ISLEM) VALUES "
              "(2, 12, 'B', 'Veli Mülk A.Ş.', 'Ayşe', 'Demir', 'NORMAL')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, GRUBU, UNVANI, ADI, SOYADI, ISLEM) VALUES "
              "(3, 7, 'B', 'Can Öz', 'Can', 'Öz', 'NORMAL')");
    fx_->module->Tr1.commitRetaining();
  }
  void cleanup() { fx_.reset(); }

  void leaveMarksExactlyTheChosenFlat() {
    const QStringList before = allStates();
    Tfrmayrilortak d;
    d.show();
    QCOMPARE(d.dateEdit()->lineEdit()->text(), QStringLiteral("17.05.2024"));  // today, on opening
    pickFlatNext(*script_, 2);
    QTest::mouseClick(d.flat().searchButton(), Qt::LeftButton);
    QCOMPARE(d.flat().chosenFlat(), 2);
    QCOMPARE(d.flat().blockEdit()->text(), QStringLiteral("B"));
    QCOMPARE(d.flat().doorEdit()->text(), QStringLiteral("12"));
    QCOMPARE(d.flat().ownerEdit()->text(), QStringLiteral("Veli Mülk A.Ş."));
    QCOMPARE(d.flat().firstNameEdit()->text(), QStringLiteral("Ayşe"));
    QCOMPARE(d.flat().lastNameEdit()->text(), QStringLiteral("Demir"));
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.decisionEdit()));
    QTest::keyClicks(d.decisionEdit(), "12/2021");
    QTest::mouseClick(d.okButton(), Qt::LeftButton);

    QVERIFY(script_->messages.isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Durable at once: another connection reads it.
    QCOMPARE(committed("SELECT ISLEM FROM KART WHERE SIRA = 2").toString(), QStringLiteral("AYRILDI"));
    QCOMPARE(committed("SELECT IPTALTARIHI FROM KART WHERE SIRA = 2").toDate(), kToday);
    QCOMPARE(committed("SELECT IPTALSAYI FROM KART WHERE SIRA = 2").toString(), QStringLiteral("12/2021"));
    QCOMPARE(committed("SELECT COUNT(*) FROM KART WHERE ISLEM = 'AYRILDI'").toInt(), 1);
    QCOMPARE(stateOf(1), before[0]);
    QCOMPARE(stateOf(3), before[2]);
  }

  void returnSetsNormalAndKeepsTheLeaving() {
    leave(2, "17.05.2024", "12/2021");
    const QString other1 = stateOf(1), other3 = stateOf(3);
    Tfrmortakgerial d;
    d.show();
    pickFlatNext(*script_, 2);
    QTest::mouseClick(d.flat().searchButton(), Qt::LeftButton);
    QCOMPARE(d.flat().ownerEdit()->text(), QStringLiteral("Veli Mülk A.Ş."));
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.flat().firstNameEdit()));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);

    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(committed("SELECT ISLEM FROM KART WHERE SIRA = 2").toString(), QStringLiteral("NORMAL"));
    QCOMPARE(committed("SELECT IPTALTARIHI FROM KART WHERE SIRA = 2").toDate(), kToday);
    QCOMPARE(committed("SELECT IPTALSAYI FROM KART WHERE SIRA = 2").toString(), QStringLiteral("12/2021"));
    QCOMPARE(stateOf(1), other1);
    QCOMPARE(stateOf(3), other3);
  }

  void markingTwiceOverwrites() {
    leave(3, "17.05.2024", "12/2021");
    leave(3, "1.6.2024", "3/2024");
    QCOMPARE(committed("SELECT IPTALTARIHI FROM KART WHERE SIRA = 3").toDate(), QDate(2024, 6, 1));
    QCOMPARE(committed("SELECT IPTALSAYI FROM KART WHERE SIRA = 3").toString(), QStringLiteral("3/2024"));
    QCOMPARE(committed("SELECT COUNT(*) FROM KART WHERE ISLEM = 'AYRILDI'").toInt(), 1);
  }

  // Ways of leaving either dialog without a change: the dialog, the flat the
  // picker chooses (0: closed without a choice), the button pressed, and
  // whether the dialog is still open afterwards.
  void closingWithoutChange_data() {
    QTest::addColumn<bool>("leaving");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("leave, no choice, Tamam") << true << 0 << "Tamam" << true;
    QTest::newRow("return, no choice, Tamam") << false << 0 << "Tamam" << true;
    QTest::newRow("leave, chosen, Çıkış") << true << 2 << "Çıkış" << false;
    QTest::newRow("return, chosen, Çıkış") << false << 2 << "Çıkış" << false;
  }
  void closingWithoutChange() {
    QFETCH(bool, leaving);
    QFETCH(int, pick);
    QFETCH(QString, button);
    QFETCH(bool, staysOpen);
    fx_->exec("UPDATE KART SET ISLEM = 'AYRILDI' WHERE SIRA = 2");  // a flat return could change
    fx_->module->Tr1.commitRetaining();
    const QStringList before = allStates();

    std::unique_ptr<QDialog> d;
    FlatStatusPage* rows = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* exit = nullptr;
    if (leaving) {
      auto* l = new Tfrmayrilortak;
      d.reset(l);
      rows = &l->flat();
      ok = l->okButton();
      exit = l->exitButton();
      QTest::keyClicks(l->decisionEdit(), "12/2021");  // the inputs would pass
    } else {
      auto* r = new Tfrmortakgerial;
      d.reset(r);
      rows = &r->flat();
      ok = r->okButton();
      exit = r->exitButton();
    }
    d->show();
    pickFlatNext(*script_, pick);
    QTest::mouseClick(rows->searchButton(), Qt::LeftButton);
    QCOMPARE(script_->modalCount, 1);
    QCOMPARE(rows->chosenFlat(), pick);
    QCOMPARE(rows->ownerEdit()->text().isEmpty(), pick == 0);
    QTest::mouseClick(button == "Tamam" ? ok : exit, Qt::LeftButton);

    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(d->isVisible(), staysOpen);
    if (!staysOpen) QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(allStates(), before);
  }

  // "Tamam" with a flat chosen and a missing or impossible input: the message,
  // no change, and the dialog open with what was typed.
  void refusedInput_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QString>("message");
    QTest::newRow("no decision") << "17.05.2024" << "" << kMissing;
    QTest::newRow("blank decision") << "17.05.2024" << "   " << kMissing;
    QTest::newRow("no date") << "" << "12/2021" << kMissing;
    QTest::newRow("neither") << "" << "" << kMissing;
    QTest::newRow("30 February") << "30.02.2024" << "12/2021" << rtl::parseDateError("30.02.2024");
    QTest::newRow("not a date") << "17/05/2024" << "12/2021" << rtl::parseDateError("17/05/2024");
  }
  void refusedInput() {
    QFETCH(QString, date);
    QFETCH(QString, decision);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());
    const QStringList before = allStates();
    Tfrmayrilortak d;
    prepareLeave(d, 2, date, decision);
    QCOMPARE(d.flat().chosenFlat(), 2);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);

    QCOMPARE(script_->messageTexts(), QStringList{message});
    QVERIFY(d.isVisible());
    QCOMPARE(d.dateEdit()->lineEdit()->text(), date);
    QCOMPARE(d.decisionEdit()->text(), decision);
    QCOMPARE(d.flat().chosenFlat(), 2);
    QCOMPARE(allStates(), before);
  }

  // A row another desktop holds changed: the database's message, nothing
  // stored, the dialog open; once that desktop is done, "Tamam" goes through.
  void lockedRowKeepsTheDialogOpen() {
    db::Connection other;
    other.open(DmFixture::paramsOf(fx_->module->settings()));
    db::Transaction t({&other});
    t.start();
    db::Query::exec(other, t, "UPDATE KART SET ADI = 'Ayşe Nur' WHERE SIRA = 2", {});

    Tfrmayrilortak d;
    prepareLeave(d, 2, "17.05.2024", "12/2021");
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(d.isVisible());
    t.rollback();
    QCOMPARE(committed("SELECT ISLEM FROM KART WHERE SIRA = 2").toString(), QStringLiteral("NORMAL"));

    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(committed("SELECT ISLEM FROM KART WHERE SIRA = 2").toString(), QStringLiteral("AYRILDI"));
  }

  // A flat deleted after it was chosen: nothing is written anywhere and the
  // dialog stays open for another choice.
  void flatGoneSinceChosen() {
    const QString other1 = stateOf(1), other3 = stateOf(3);
    Tfrmayrilortak d;
    prepareLeave(d, 2, "17.05.2024", "12/2021");
    fx_->exec("DELETE FROM KART WHERE SIRA = 2");
    fx_->module->Tr1.commitRetaining();
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(d.isVisible());
    QCOMPARE(d.flat().chosenFlat(), 0);
    QVERIFY(d.flat().ownerEdit()->text().isEmpty());
    QCOMPARE(stateOf(1), other1);
    QCOMPARE(stateOf(3), other3);
    QCOMPARE(committed("SELECT COUNT(*) FROM KART WHERE ISLEM = 'AYRILDI'").toInt(), 0);
  }
};

QTEST_MAIN(TestLeaving)
#include "test_leaving.moc"
