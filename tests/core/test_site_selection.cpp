// Choosing and defining sites: the selection moves the working file only to
// a file that opened and upgraded, keeps the previous site otherwise, and
// cannot be closed before a choice; the definition screen works on the
// master's list and makes every new site a file of its own without
// overwriting any file.

#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "core/site_selection.h"
#include "core/untkoop.h"
#include "core/untkoopsec.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/picture.h"
#include "site_fixture.h"

class TestSiteSelection : public QObject {
  Q_OBJECT

  static int rowOf(Tfrmkoopsec& w, qint64 code) {
    for (int r = 0; r < w.sites().rowCount(); ++r)
      if (qint64(w.sites().value(r, w.sites().fieldIndex("BLGLKODU")).toDouble()) == code) return r;
    return -1;
  }
  static bool hasColumn(db::Connection& c, db::Transaction& t, const QString& table, const QString& column) {
    return db::Query::scalar(c, t,
                             "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND "
                             "RDB$FIELD_NAME = ?",
                             {table, column})
               .toInt() == 1;
  }

 private slots:
  void choosingASiteOpensAndUpgradesItsFile() {
    SiteFixture f;
    f.addSite("Güneş");
    f.addSite("Ay");
    {
      // An older file of site 2: its upgrade adds the column back.
      db::Connection old;
      old.open(f.module->paramsFor(f.siteFile(2)));
      old.executeImmediate("ALTER TABLE KOOPERATIF DROP IBANNO");
    }
    Tfrmkoopsec w;
    w.FormShow();
    QCOMPARE(w.sites().rowCount(), 2);
    QCOMPARE(w.grid()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ünvanı"));
    w.dxkoopDblClick(rowOf(w, 2));
    QCOMPARE(f.script->messageTexts(), QStringList());
    QCOMPARE(dm->SiteCode, QStringLiteral("2"));
    QCOMPARE(dm->database.databaseName(), f.siteFile(2));
    QVERIFY(hasColumn(dm->database, dm->Tr1, "KOOPERATIF", "IBANNO"));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // The master file stays where it is.
    QCOMPARE(dm->IBDatabase1.databaseName(), f.module->settings().masterFile());
  }

  void aSiteWhoseFileDoesNotOpenKeepsThePreviousSite_data() {
    QTest::addColumn<QString>("oda");
    QTest::addColumn<bool>("garbageFile");
    QTest::addColumn<bool>("siteChosenBefore");
    QTest::newRow("missing file, site chosen before") << "C:\\Quendravole\\Yok.GDB" << false << true;
    QTest::newRow("missing file, first choice") << "C:\\Quendravole\\Yok.GDB" << false << false;
    QTest::newRow("no file named") << "" << false << true;
    QTest::newRow("not a database") << "C:\\Quendravole\\bozuk.GDB" << true << true;
  }
  void aSiteWhoseFileDoesNotOpenKeepsThePreviousSite() {
    QFETCH(QString, oda);
    QFETCH(bool, garbageFile);
    QFETCH(bool, siteChosenBefore);
    SiteFixture f;
    f.addSite("Güneş");
    if (garbageFile) {
      QFile junk(f.folder.path("bozuk.GDB"));
      QVERIFY(junk.open(QIODevice::WriteOnly));
      junk.write(QByteArray(4096, 'x'));
    }
    db::Query::exec(dm->IBDatabase1, dm->Tr1, "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ODA) VALUES (5, 'Bozuk', ?)",
                    {oda.isEmpty() ? QVariant() : QVariant(oda)});
    dm->Tr1.commitRetaining();
    if (siteChosenBefore) QVERIFY(selectSite(*dm, 1, "C:\\Quendravole\\Mendrix1.GDB").selected());
    const QString previousCode = dm->SiteCode;
    const QString previousFile = dm->database.databaseName();

    Tfrmkoopsec w;
    w.FormShow();
    w.dxkoopDblClick(rowOf(w, 5));
    QCOMPARE(f.script->messageTexts(), QStringList{QStringLiteral("Bağlantı kurulmadı")});
    QCOMPARE(dm->SiteCode, previousCode);
    QCOMPARE(dm->database.databaseName(), previousFile);
    // The previous file is open and in use (site 1's file was copied before
    // the list had rows; the master lists both sites).
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM KOOPERATIF").toInt(),
             siteChosenBefore ? 0 : 2);
    QVERIFY(w.result() != int(QDialog::Accepted));
  }

  void closingBeforeAChoiceAsksForOneEveryTime() {
    SiteFixture f;
    f.addSite();
    Tfrmkoopsec w;
    w.show();
    w.reject();
    w.close();
    QCOMPARE(f.script->messageTexts(),
             QStringList({QStringLiteral("Lütfen Site Seçimi Yapınız"), QStringLiteral("Lütfen Site Seçimi Yapınız")}));
    QVERIFY(w.isVisible());
    w.dxkoopDblClick(0);
    QVERIFY(!w.isVisible());
    // Opened again after a choice: it closes without another.
    Tfrmkoopsec again;
    again.show();
    again.close();
    QVERIFY(!again.isVisible());
    QCOMPARE(f.script->messages.size(), 2);
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
  }

  void twoNewSitesInARowMakeTwoFiles() {
    SiteFixture f;
    Tfrmkoop w;
    w.show();
    w.RzToolButton7Click();
    w.RzToolButton7Click();
    QCOMPARE(f.script->messageTexts(),
             QStringList({QStringLiteral("Yeni Database Yaratıldı."), QStringLiteral("Yeni Database Yaratıldı.")}));
    QVERIFY(QFile::exists(f.siteFile(1)));
    QVERIFY(QFile::exists(f.siteFile(2)));
    QCOMPARE(f.committedCount("KOOPERATIF"), 2);
    // The new site's row waits in editing for its title.
    QCOMPARE(w.table().state(), db::Dataset::State::Edit);
    QCOMPARE(w.table().number("BLGLKODU"), 2.0);
    QCOMPARE(w.table().text("ODA"), QStringLiteral("C:\\Quendravole\\Mendrix2.GDB"));
    QCOMPARE(w.table().text("FAIZTIPI"), QStringLiteral("Aylık"));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.unvaniEdit()));
  }

  // A file of the next number that is already there is passed over, never
  // taken or emptied.
  void aNewSiteNeverTakesAnExistingFile() {
    SiteFixture f;
    f.addSite();
    const QByteArray foreign("another program's file");
    {
      QFile stray(f.folder.path("Mendrix2.GDB"));
      QVERIFY(stray.open(QIODevice::WriteOnly));
      stray.write(foreign);
    }
    Tfrmkoop w;
    w.FormShow();
    w.RzToolButton7Click();
    QCOMPARE(f.script->messageTexts(), QStringList{QStringLiteral("Yeni Database Yaratıldı.")});
    QFile stray(f.folder.path("Mendrix2.GDB"));
    QVERIFY(stray.open(QIODevice::ReadOnly));
    QCOMPARE(stray.readAll(), foreign);
    QCOMPARE(f.committedCount("KOOPERATIF"), 2);
    QCOMPARE(f.committedCount("KOOPERATIF", "BLGLKODU = 3"), 1);
    QVERIFY(QFile::exists(f.siteFile(3)));
    QCOMPARE(w.table().text("ODA"), QStringLiteral("C:\\Quendravole\\Mendrix3.GDB"));
  }

  // Deleting the top site leaves its file; the next "Yeni Kayıt" takes the
  // number after it and leaves the deleted site's rows where they are.
  void aNewSiteAfterTheTopSiteWasDeleted() {
    SiteFixture f;
    f.addSite("Güneş");
    f.addSite("Ay");
    {
      db::Connection old;
      old.open(f.module->paramsFor(f.siteFile(2)));
      old.executeImmediate("INSERT INTO KART (SIRA, ADI) VALUES (1, 'Ayın dairesi')");
    }
    Tfrmkoop w;
    w.FormShow();
    w.RzToolButton4Click();
    f.script->answer(ui::Answer::Yes);
    w.RzToolButton6Click();
    QCOMPARE(f.committedCount("KOOPERATIF", "BLGLKODU = 2"), 0);
    for (int round = 0; round < 2; ++round) w.RzToolButton7Click();  // and again: it never gets stuck
    QCOMPARE(f.script->messageTexts().mid(1),
             QStringList({QStringLiteral("Yeni Database Yaratıldı."), QStringLiteral("Yeni Database Yaratıldı.")}));
    QCOMPARE(f.committedCount("KOOPERATIF", "BLGLKODU IN (3, 4)"), 2);
    QVERIFY(QFile::exists(f.siteFile(3)) && QFile::exists(f.siteFile(4)));
    db::Connection old;
    old.open(f.module->paramsFor(f.siteFile(2)));
    db::Transaction t({&old});
    QCOMPARE(db::Query::scalar(old, t, "SELECT ADI FROM KART WHERE SIRA = 1").toString(), QStringLiteral("Ayın dairesi"));
  }

  // An upgrade item outside the site group that cannot be made is shown,
  // and the site is still selected on its file.
  void aFailingRepairDoesNotStopTheSelection() {
    SiteFixture f;
    f.addSite("Güneş");
    // An older file of site 1 whose charges lack the flat column, so a ledger
    // index cannot be made; its staging table lacks its owner.
    f.dropChargesFlatColumn(f.siteFile(1));
    {
      db::Connection old;
      old.open(f.module->paramsFor(f.siteFile(1)));
      old.executeImmediate("ALTER TABLE TEMPBORC DROP OTURUM");
    }
    Tfrmkoopsec w;
    w.FormShow();
    w.dxkoopDblClick(rowOf(w, 1));
    QCOMPARE(dm->SiteCode, QStringLiteral("1"));
    QCOMPARE(dm->database.databaseName(), f.siteFile(1));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(f.script->messages.size(), 1);
    QVERIFY2(f.script->messages[0].text.contains("BORC"), qPrintable(f.script->messages[0].text));
    // The repair after the failing one was made.
    QVERIFY(hasColumn(dm->database, dm->Tr1, "TEMPBORC", "OTURUM"));
  }

  void aSiteMadeWhileAnotherIsSelectedIsListed() {
    SiteFixture f;
    f.addSite("Güneş");
    QVERIFY(selectSite(*dm, 1, "C:\\Quendravole\\Mendrix1.GDB").selected());
    Tfrmkoop definition;
    definition.FormShow();
    definition.RzToolButton7Click();
    QTest::keyClicks(definition.unvaniEdit(), "Yildiz");
    definition.RzToolButton5Click();
    // The working file is site 1's; its copy of the list gets nothing.
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 0);

    Tfrmkoopsec selection;
    selection.FormShow();
    QCOMPARE(selection.sites().rowCount(), 2);
    const int row = rowOf(selection, 2);
    QVERIFY(row >= 0);
    QCOMPARE(selection.sites().value(row, selection.sites().fieldIndex("UNVANI")).toString(), QStringLiteral("Yildiz"));
    selection.dxkoopDblClick(row);
    QCOMPARE(dm->SiteCode, QStringLiteral("2"));
    QCOMPARE(dm->database.databaseName(), f.siteFile(2));
  }

  void savingKeepsTheInterestFlagAndTheMailAddressApart() {
    SiteFixture f;
    f.addSite();
    Tfrmkoop w;
    w.show();
    QTest::keyClicks(w.unvaniEdit(), "Camlik Sitesi");
    w.dueDateInterestCheck()->click();
    QTest::keyClicks(w.mailAddressEdit(), "yonetim@camlik.example");
    QTest::keyClicks(w.mailPasswordEdit(), "gizli");
    QCOMPARE(w.mailPasswordEdit()->echoMode(), QLineEdit::Password);
    w.RzToolButton5Click();
    QCOMPARE(f.script->messageTexts(), QStringList{QStringLiteral("Bilgiler Kayıt Edildi")});
    QCOMPARE(f.committed("SELECT UNVANI FROM KOOPERATIF").toString(), QStringLiteral("Camlik Sitesi"));
    QCOMPARE(f.committed("SELECT DOGYER FROM KOOPERATIF").toString(), QStringLiteral("True"));
    QCOMPARE(f.committed("SELECT GONADRES1 FROM KOOPERATIF").toString(), QStringLiteral("yonetim@camlik.example"));
    QCOMPARE(f.committed("SELECT FAX FROM KOOPERATIF").toString(), QStringLiteral("gizli"));
    w.dueDateInterestCheck()->click();
    w.RzToolButton5Click();
    QCOMPARE(f.committed("SELECT DOGYER FROM KOOPERATIF").toString(), QStringLiteral("False"));
    QCOMPARE(f.committed("SELECT GONADRES1 FROM KOOPERATIF").toString(), QStringLiteral("yonetim@camlik.example"));
  }

  void deletingAsksAndLeavesTheFile_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void deletingAsksAndLeavesTheFile() {
    QFETCH(bool, yes);
    SiteFixture f;
    f.addSite();
    f.addSite();
    Tfrmkoop w;
    w.FormShow();
    w.RzToolButton4Click();
    f.script->answer(yes ? ui::Answer::Yes : ui::Answer::No);
    w.RzToolButton6Click();
    QCOMPARE(f.script->messageTexts(), QStringList{QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?")});
    QCOMPARE(f.committedCount("KOOPERATIF", "BLGLKODU = 2"), yes ? 0 : 1);
    QCOMPARE(f.committedCount("KOOPERATIF", "BLGLKODU = 1"), 1);
    QVERIFY(QFile::exists(f.siteFile(2)));
  }

  void theLogoIsLoadedFromABitmap() {
    SiteFixture f;
    f.addSite();
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString path = f.folder.path("logo.bmp");
    QVERIFY(logo.save(path, "BMP"));
    Tfrmkoop w;
    w.FormShow();
    f.script->chooseFile(path);
    w.Office97Button1Click();
    QCOMPARE(f.script->fileDialogFilters.size(), 1);
    QVERIFY(f.script->fileDialogFilters[0].contains("*.bmp"));
    w.RzToolButton5Click();
    QVERIFY(samePixels(ui::decodePicture(f.committed("SELECT LOGO FROM KOOPERATIF").toByteArray()), logo));
  }
};

QTEST_MAIN(TestSiteSelection)
#include "test_site_selection.moc"
