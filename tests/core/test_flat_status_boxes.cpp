// The flat register's status boxes "Dava Edildi", "İcraya Verildi" and
// "İhtar Edildi": each has a column of its own holding "True"/"False",
// apart from the documents checklist's "Evet"/"Hayır" in BELGE5 to BELGE7;
// an older file's status values move out of the checklist's columns.

#include <QCheckBox>
#include <QtTest>

#include "core/schema_upgrade.h"
#include "core/untkart.h"
#include "platform/ui/recordtoolbar.h"
#include "dm_fixture.h"
#include "testsupport.h"

using db::Query;

class TestFlatStatusBoxes : public QObject {
  Q_OBJECT

 private slots:
  void boxShowsAndStoresItsOwnColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("checklist");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("afterClick");
    const struct {
      const char* column;
      const char* checklist;
      const char* caption;
    } boxes[] = {{"DAVAEDILDI", "BELGE5", "Dava Edildi"},
                 {"ICRAYAVERILDI", "BELGE6", "İcraya Verildi"},
                 {"IHTAREDILDI", "BELGE7", "İhtar Edildi"}};
    for (const auto& b : boxes) {
      const QString c = QString::fromLatin1(b.column);
      const QString caption = QString::fromUtf8(b.caption);
      QTest::newRow(qPrintable(c + " True")) << c << b.checklist << caption << QVariant("True") << true << "False";
      QTest::newRow(qPrintable(c + " False")) << c << b.checklist << caption << QVariant("False") << false << "True";
      QTest::newRow(qPrintable(c + " empty")) << c << b.checklist << caption << QVariant() << false << "True";
    }
  }
  void boxShowsAndStoresItsOwnColumn() {
    QFETCH(QString, column);
    QFETCH(QString, checklist);
    QFETCH(QString, caption);
    QFETCH(QVariant, stored);
    QFETCH(bool, ticked);
    QFETCH(QString, afterClick);
    DmFixture fx;
    dm->SiteCode = "1";
    // The checklist's answer says the opposite of the box: the box must not read it.
    fx.exec(QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, %1, %2) VALUES (1, 1, 'Ali', ?, ?)").arg(column, checklist),
            {stored, ticked ? QStringLiteral("Hayır") : QStringLiteral("Evet")});
    fx.module->Tr1.commitRetaining();

    Tfrmkart s;
    s.show();
    auto* box = qobject_cast<QCheckBox*>(s.editorOf(column));
    QVERIFY(box);
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), ticked);
    box->click();
    s.toolbar()->action(ui::RecordCommand::Save)->trigger();
    QCOMPARE(fx.committed(QStringLiteral("SELECT %1 FROM KART WHERE SIRA = 1").arg(column)).toString(), afterClick);
    // The checklist keeps its own answer.
    QCOMPARE(fx.committed(QStringLiteral("SELECT %1 FROM KART WHERE SIRA = 1").arg(checklist)).toString(),
             ticked ? QStringLiteral("Hayır") : QStringLiteral("Evet"));
  }

  // An older file kept the boxes' 'True'/'False' in BELGE5 to BELGE7, beside
  // the checklist's "Evet"/"Hayır": the upgrade gives the boxes their columns
  // and moves only their values there.
  void upgradeMovesStatusValuesOutOfTheChecklist() {
    testsupport::TempFolder tmp;
    const QString f = tmp.path("old.fdb");
    testsupport::createDatabase(f, {"CREATE TABLE KART (SIRA FLOAT NOT NULL, BELGE5 VARCHAR(10), BELGE6 VARCHAR(10), "
                                    "BELGE7 VARCHAR(10))",
                                    "INSERT INTO KART VALUES (1, 'True', 'Evet', 'False')",
                                    "INSERT INTO KART VALUES (2, 'Hayır', 'True', NULL)",
                                    "INSERT INTO KART VALUES (3, NULL, 'False', 'Evet')"});
    db::Connection c;
    c.open(testsupport::localParams(f));
    db::Transaction t({&c});
    runUpgradeList(c, t, UpgradeList::SiteSelection);

    const QString expected[3][6] = {
        // BELGE5, BELGE6, BELGE7, DAVAEDILDI, ICRAYAVERILDI, IHTAREDILDI
        {"", "Evet", "", "True", "", "False"},
        {"Hayır", "", "", "", "True", ""},
        {"", "", "Evet", "", "False", ""},
    };
    for (int sira = 1; sira <= 3; ++sira) {
      Query q(c, t, "SELECT BELGE5, BELGE6, BELGE7, DAVAEDILDI, ICRAYAVERILDI, IHTAREDILDI FROM KART WHERE SIRA = ?");
      q.setParam(0, sira);
      q.execute();
      QVERIFY(q.next());
      for (int col = 0; col < 6; ++col) {
        const QString got = q.isNull(col) ? QString() : q.value(col).toString();
        QVERIFY2(got == expected[sira - 1][col], qPrintable(QString("flat %1, column %2: %3").arg(sira).arg(col).arg(got)));
      }
    }
    // A moved value leaves its checklist column empty (NULL, not a blank).
    QCOMPARE(Query::scalar(c, t, "SELECT COUNT(*) FROM KART WHERE BELGE5 IS NULL").toInt(), 2);
    for (UpgradeList list : {UpgradeList::Login, UpgradeList::SiteSelection, UpgradeList::SqlScreen})
      QCOMPARE(pendingUpgrades(c, t, list), QStringList());
  }
};

QTEST_MAIN(TestFlatStatusBoxes)
#include "test_flat_status_boxes.moc"
