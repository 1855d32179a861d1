// The period-end carry-over: the opening rows a new period starts with, the
// rows it keeps, the new site and its file, the checks before anything is
// done, files in the way, the window, and a desktop killed at each step.
//
// The site is monthly at 20 % with no grace days, cut off on 15.02.2024, so
// its ledgers are rebuilt as of 14.02.2024: a debt of January gets 20 % of
// what is still owed at 31.01 as interest, a debt of February none yet.

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

#include "core/carry_over.h"
#include "core/site_selection.h"
#include "core/untyildevir.h"
#include "platform/rtl/rtl.h"
#include "site_file.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kCutOff = QStringLiteral("15.02.2024");
const QString kKind = QStringLiteral("30");
const QString kNote = QStringLiteral("2023 yılı devri");

QDate day(const char* text) { return *rtl::parseDate(QString::fromLatin1(text)); }

// A site selected in its own file, with the flats of the cases:
//   1: 100 on 10.01 and 50 on 05.02, 100 paid on 10.02: 150 + 20 - 100 = 70 owed
//   2: 100 on 10.02, 130 paid on 12.02: 30 paid in advance
//   3: 80 on 10.02, 80 paid on 12.02: even (a stale ledger line says 999 owed)
//   4: 1 on 10.01 (0.20 interest) and 99.10 on 05.02, 100.30 paid: even to the cent
//   5: 25 owed and paid on 14.02 (they go), 40 owed and 10 paid on 15.02 (they stay)
//   6: no rows
// and a general expense and income of 2020 (KARTID 0). The master's largest
// site code is 7.
class CarrySite {
 public:
  CarrySite() {
    site = sitefile::open(fx, QStringLiteral("Güneş Sitesi"), "FAIZTIPI = ?, FAIZORANI = ?, OPSIYONGUN = ?",
                          {QStringLiteral("Aylık"), 20.0, 0});
    if (site.file.isEmpty()) qFatal("site not selected");
    sitefile::putKinds(fx, {{"1", "Aidat", {}}, {"25", "Gecikme Faizi", {}}, {kKind, "Devir", {}}});
    for (int flat = 1; flat <= 6; ++flat)
      fx.exec("INSERT INTO KART (SIRA, KOOPID, CARIKODU, GRUBU, ISLEM) VALUES (?, '1', ?, 'A', 'NORMAL')",
              {flat, flat});
    debt(1, "10.01.2024", 100);
    debt(1, "05.02.2024", 50);
    payment(1, "10.02.2024", 100);
    debt(2, "10.02.2024", 100);
    payment(2, "12.02.2024", 130);
    debt(3, "10.02.2024", 80);
    payment(3, "12.02.2024", 80);
    fx.exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, BORC, ODENEN, FAIZ, TUTAR) VALUES (1, 3, 999, 0, 0, 999)");
    debt(4, "10.01.2024", 1);
    debt(4, "05.02.2024", 99.10);
    payment(4, "12.02.2024", 100.30);
    debt(5, "14.02.2024", 25);
    payment(5, "14.02.2024", 25);
    debt(5, "15.02.2024", 40);
    payment(5, "15.02.2024", 10);
    debt(0, "01.01.2020", 500);
    payment(0, "01.01.2020", 300);
    db::Query::exec(fx.module->IBDatabase1, fx.module->Tr1,
                    "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (7, 'Eski Site')");
    fx.module->Tr1.commitRetaining();
  }

  void debt(int flat, const char* date, double amount) {
    fx.exec("INSERT INTO BORC (SIRA, KARTID, KOOPID, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, ISLEMTUR, TUR, "
            "PARABIRIMI) VALUES (?, ?, '1', ?, ?, ?, 20, '1', 'Nakit', 'Borç', 'TL')",
            {++debts, flat, day(date), day(date), amount});
  }
  void payment(int flat, const char* date, double amount) {
    fx.exec("INSERT INTO ODEME (SIRA, KARTID, KOOPID, ODEMETARIHI, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, "
            "ISLEMTUR, TUR, PARABIRIMI) VALUES (?, ?, '1', ?, ?, ?, ?, 20, '1', 'Nakit', 'Alacak', 'TL')",
            {++payments, flat, day(date), day(date), day(date), amount});
  }

  Tdm& m() { return *fx.module; }
  carryover::Input input(const QString& code = {}) const {
    return {code.isNull() ? fx.module->settings().carryOverCode : code, kCutOff, kKind, kNote};
  }
  QString installed(const QString& name) const { return QDir(fx.module->settings().installFolder).filePath(name); }
  int siteRows() { return sitefile::committed(m(), m().settings().masterFile(), "SELECT COUNT(*) FROM KOOPERATIF").toInt(); }

  SiteFixture fx;
  sitefile::Site site;
  int debts = 0;
  int payments = 0;
};

// Counts and a checksum of every row of the money tables, as another desktop
// reads the file.
QString fingerprint(const Tdm& module, const QString& file) {
  db::Connection c;
  c.open(module.paramsFor(file));
  db::Transaction t({&c});
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QString counts;
  for (const QString& table : {QStringLiteral("BORC"), QStringLiteral("ODEME"), QStringLiteral("TAHAKKUK")}) {
    db::Query q(c, t, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
    q.execute();
    int n = 0;
    while (q.next()) {
      ++n;
      for (int i = 0; i < q.columnCount(); ++i) hash.addData((q.text(i) + u'|').toUtf8());
    }
    counts += QStringLiteral("%1=%2 ").arg(table).arg(n);
  }
  t.commit();
  return counts + QString::fromLatin1(hash.result().toHex());
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeJunk(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One finished carry-over of the case site, shared by the tests that read
// its outcome.
struct Carried {
  QString before, after;  // the working file's fingerprint
  carryover::Finished finished;
  QString file;           // the carried file, moved aside
  QVariantMap siteRow;    // its KOOPERATIF row
  bool copyLeft = true;   // the copy was still there after closing
  QStringList steps;
};

}  // namespace

class TestCarryOver : public QObject {
  Q_OBJECT

  // One site for every test: each test leaves its working file as it was
  // (they check it) and cleanup() takes away the sites and files it added.
  std::unique_ptr<CarrySite> site_;
  Carried carried_;

  QVariant onNew(const QString& sql, const QVariantList& params = {}) {
    return sitefile::committed(site_->m(), carried_.file, sql, params);
  }

 private slots:
  void initTestCase() {
    site_ = std::make_unique<CarrySite>();
    CarrySite& s = *site_;
    carried_.before = fingerprint(s.m(), s.site.file);
    carryover::CarryOver run(s.m());
    carryover::Callbacks cb;
    cb.step = [&](carryover::Step step, int, int) {
      const QString name = carryover::stepName(step);
      if (carried_.steps.isEmpty() || carried_.steps.last() != name) carried_.steps << name;
    };
    QCOMPARE(run.run(s.input(), cb), carryover::Outcome::Done);
    carried_.finished = run.finish(cb);
    carried_.after = fingerprint(s.m(), s.site.file);
    carried_.copyLeft = QFileInfo::exists(carryover::copyPath(s.m()));
    db::Query q(s.m().IBDatabase1, s.m().Tr1,
                "SELECT BLGLKODU, UNVANI, ODA, FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF WHERE BLGLKODU = 8");
    q.execute();
    if (q.next())
      for (int i = 0; i < q.columnCount(); ++i) carried_.siteRow.insert(q.column(i).name, q.value(i));
    q.close();
    carried_.file = s.fx.folder.path("carried.GDB");
    QVERIFY(QFile::rename(s.installed("MENDRIX9.GDB"), carried_.file));
  }

  // Takes away the sites and files a test added.
  void cleanup() {
    CarrySite& s = *site_;
    db::Query::exec(s.m().IBDatabase1, s.m().Tr1, "DELETE FROM KOOPERATIF WHERE BLGLKODU > 7");
    s.m().Tr1.commitRetaining();
    for (const QString& name : {QStringLiteral("MENDRIX9.GDB"), QStringLiteral("Mendrix9.GDB")})
      QFile::remove(s.installed(name));
    QDir(s.installed("Devir")).removeRecursively();
    s.fx.script->messages.clear();
  }

  void openingRows_data() {
    QTest::addColumn<int>("flat");
    QTest::addColumn<double>("owed");  // the opening BORC row; 0: none
    QTest::addColumn<double>("paid");  // the opening ODEME row; 0: none
    QTest::newRow("150 owed, 20 interest, 100 paid") << 1 << 70.0 << 0.0;
    QTest::newRow("100 owed, 130 paid") << 2 << 0.0 << 30.0;
    QTest::newRow("even, beside a stale ledger line") << 3 << 0.0 << 0.0;
    QTest::newRow("100.10 + 0.20 - 100.30") << 4 << 0.0 << 0.0;
    QTest::newRow("even before the cut-off") << 5 << 0.0 << 0.0;
    QTest::newRow("no rows") << 6 << 0.0 << 0.0;
  }
  void openingRows() {
    QFETCH(int, flat);
    QFETCH(double, owed);
    QFETCH(double, paid);
    QVERIFY(carried_.finished.placed);
    const QString opening = QStringLiteral("KARTID = ? AND ODEMETURU = '30'");
    QCOMPARE(onNew("SELECT COUNT(*) FROM BORC WHERE " + opening, {flat}).toInt(), owed > 0 ? 1 : 0);
    QCOMPARE(onNew("SELECT COUNT(*) FROM ODEME WHERE " + opening, {flat}).toInt(), paid > 0 ? 1 : 0);
    if (owed > 0) QCOMPARE(onNew("SELECT TUTAR FROM BORC WHERE " + opening, {flat}).toDouble(), owed);
    if (paid > 0) QCOMPARE(onNew("SELECT TUTAR FROM ODEME WHERE " + opening, {flat}).toDouble(), paid);
  }

  void openingRowColumns() {
    const QVariantMap debt = [&] {
      db::Connection c;
      c.open(site_->m().paramsFor(carried_.file));
      db::Transaction t({&c});
      db::Query q(c, t,
                  "SELECT B.ISLEMTAR, B.VADETAR, B.FIYATI, B.ISLEMTUR, B.PARABIRIMI, B.TUR, B.ORAN, B.ACIKLAMA, "
                  "O.ODEMETARIHI, O.TUR AS OTUR, O.ORAN AS OORAN FROM BORC B, ODEME O WHERE B.KARTID = 1 AND "
                  "B.ODEMETURU = '30' AND O.KARTID = 2 AND O.ODEMETURU = '30'");
      q.execute();
      QVariantMap row;
      if (q.next())
        for (int i = 0; i < q.columnCount(); ++i) row.insert(q.column(i).name, q.value(i));
      q.close();
      t.commit();
      return row;
    }();
    QCOMPARE(debt.value("ISLEMTAR").toDate(), day("15.02.2024"));
    QCOMPARE(debt.value("VADETAR").toDate(), day("15.02.2024"));
    QCOMPARE(debt.value("FIYATI").toDouble(), 70.0);
    QCOMPARE(debt.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
    QCOMPARE(debt.value("PARABIRIMI").toString(), QStringLiteral("TL"));
    QCOMPARE(debt.value("TUR").toString(), QStringLiteral("Borç"));
    QCOMPARE(debt.value("ORAN").toDouble(), 5.0);
    QCOMPARE(debt.value("ACIKLAMA").toString(), kNote);
    QCOMPARE(debt.value("ODEMETARIHI").toDate(), day("15.02.2024"));
    QCOMPARE(debt.value("OTUR").toString(), QStringLiteral("Alacak"));
    QCOMPARE(debt.value("OORAN").toDouble(), 5.0);
  }

  void keptAndDeletedRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("rows");
    QTest::newRow("a debt on the cut-off stays") << "BORC" << "KARTID = 5 AND ISLEMTAR = '2024-02-15'" << 1;
    QTest::newRow("a payment on the cut-off stays") << "ODEME" << "KARTID = 5 AND ODEMETARIHI = '2024-02-15'" << 1;
    QTest::newRow("a debt a day earlier goes") << "BORC" << "KARTID = 5 AND ISLEMTAR = '2024-02-14'" << 0;
    QTest::newRow("a payment a day earlier goes") << "ODEME" << "KARTID = 5 AND ODEMETARIHI = '2024-02-14'" << 0;
    QTest::newRow("every earlier flat debt goes") << "BORC" << "KARTID <> 0 AND ISLEMTAR < '2024-02-15'" << 0;
    QTest::newRow("every earlier flat payment goes") << "ODEME" << "KARTID <> 0 AND ODEMETARIHI < '2024-02-15'" << 0;
    QTest::newRow("a general expense stays") << "BORC" << "KARTID = 0 AND TUTAR = 500" << 1;
    QTest::newRow("a general income stays") << "ODEME" << "KARTID = 0 AND TUTAR = 300" << 1;
    QTest::newRow("the old ledgers are empty") << "TAHAKKUK" << "1 = 1" << 0;
    QTest::newRow("the old balance rows are empty") << "DURUM" << "1 = 1" << 0;
    QTest::newRow("the flats all come along") << "KART" << "1 = 1" << 6;
  }
  void keptAndDeletedRows() {
    QFETCH(QString, table);
    QFETCH(QString, where);
    QFETCH(int, rows);
    QVERIFY(carried_.finished.placed);
    QCOMPARE(onNew(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt(), rows);
  }

  void newSiteAndItsFile() {
    CarrySite& s = *site_;
    QCOMPARE(carried_.finished.siteCode, qint64(8));
    QCOMPARE(carried_.finished.file, s.installed("MENDRIX9.GDB"));
    QVERIFY(!carried_.copyLeft);
    const QVariantMap& row = carried_.siteRow;
    QCOMPARE(row.value("UNVANI").toString(), QStringLiteral("Güneş Sitesi 2024"));
    QCOMPARE(row.value("ODA").toString(), QStringLiteral("C:\\Quendravole\\MENDRIX9.GDB"));
    QCOMPARE(row.value("FAIZTIPI").toString(), QStringLiteral("Aylık"));
    QCOMPARE(row.value("FAIZORANI").toDouble(), 5.0);
    QCOMPARE(row.value("OPSIYONGUN").toInt(), 0);
    QCOMPARE(carried_.after, carried_.before);
    QCOMPARE(carried_.steps, (QStringList{"copying", "copied", "rebuilt", "deleted", "opening-row", "balanced",
                                          "placed", "site-written"}));
  }

  // The checks of the input: each bad one changes nothing.
  void inputChecks_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cutOff");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("wrong code") << "12345678" << kCutOff << kKind << QString();
    QTest::newRow("empty code") << "" << kCutOff << kKind << QString();
    QTest::newRow("empty cut-off") << QString() << "" << kKind << carryover::badDateMessage();
    QTest::newRow("impossible cut-off") << QString() << "30.02.2024" << kKind << carryover::badDateMessage();
    QTest::newRow("no payment kind") << QString() << kCutOff << "" << carryover::noPaymentKindMessage();
  }
  void inputChecks() {
    QFETCH(QString, code);
    QFETCH(QString, cutOff);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    CarrySite& s = *site_;
    const QString before = fingerprint(s.m(), s.site.file);
    const int sites = s.siteRows();
    {
      Tfrmyildevir w;
      w.FormShow();
      w.codeEdit()->setText(code.isNull() ? s.m().settings().carryOverCode : code);
      w.cutOffEdit()->setText(cutOff);
      w.paymentKindBox()->setCurrentIndex(w.paymentKindBox()->findText(kind));
      w.RunClick();
      w.done(QDialog::Rejected);
      QVERIFY(w.NewSitePath().isEmpty());
    }
    QCOMPARE(s.fx.script->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!QFileInfo::exists(carryover::copyPath(s.m())));
    QCOMPARE(s.siteRows(), sites);
    QCOMPARE(fingerprint(s.m(), s.site.file), before);
  }

  // The window end to end: the fields, "Devir Et", closing.
  void window() {
    CarrySite& s = *site_;
    Tfrmyildevir w;
    w.FormShow();
    QCOMPARE(w.paymentKindBox()->count(), 3);
    QVERIFY(w.fileBox()->findText("MENDRIX.GDB") >= 0);
    QCOMPARE(w.codeEdit()->echoMode(), QLineEdit::Password);
    w.codeEdit()->setText(s.m().settings().carryOverCode);
    w.cutOffEdit()->setText(kCutOff);
    w.paymentKindBox()->setCurrentIndex(w.paymentKindBox()->findText(kKind));
    w.descriptionEdit()->setText(kNote);
    w.RunClick();
    QCOMPARE(s.siteRows(), 2);  // not before closing
    w.done(QDialog::Rejected);
    QCOMPARE(w.NewSitePath(), s.installed("MENDRIX9.GDB"));
    QCOMPARE(s.siteRows(), 3);
    QCOMPARE(s.fx.script->messageTexts(), QStringList());
  }

  void twoRunsMakeOneSite() {
    CarrySite& s = *site_;
    carryover::CarryOver run(s.m());
    QCOMPARE(run.run(s.input()), carryover::Outcome::Done);
    carryover::Input second = s.input();
    second.description = QStringLiteral("ikinci");
    QCOMPARE(run.run(second), carryover::Outcome::Done);  // its own copy goes without asking
    const carryover::Finished f = run.finish();
    QVERIFY(f.placed);
    QCOMPARE(s.siteRows(), 3);
    QCOMPARE(sitefile::committed(s.m(), f.file, "SELECT COUNT(*) FROM BORC WHERE ACIKLAMA = 'ikinci'").toInt(), 1);
    QCOMPARE(sitefile::committed(s.m(), f.file, "SELECT COUNT(*) FROM BORC WHERE ODEMETURU = '30'").toInt(), 1);
    QVERIFY(!run.finish().placed);  // nothing twice
    QCOMPARE(s.siteRows(), 3);
  }

  // A file in the way, left by a run that did not end, is replaced only
  // when the user says so, asked by its name.
  void fileInTheWay_data() {
    QTest::addColumn<bool>("copy");  // the copy in the way, else the new site's file
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replace");
    QTest::newRow("copy kept") << true << "Devir/MENDRIXDEVIR.GDB" << false;
    QTest::newRow("copy replaced") << true << "Devir/MENDRIXDEVIR.GDB" << true;
    QTest::newRow("site file kept") << false << "MENDRIX9.GDB" << false;
    QTest::newRow("site file in the other spelling kept") << false << "Mendrix9.GDB" << false;
    QTest::newRow("site file in the other spelling replaced") << false << "Mendrix9.GDB" << true;
  }
  void fileInTheWay() {
    QFETCH(bool, copy);
    QFETCH(QString, name);
    QFETCH(bool, replace);
    CarrySite& s = *site_;
    const QString path = s.installed(name);
    writeJunk(path, "left over");
    QStringList asked;
    carryover::Callbacks cb;
    cb.confirmReplace = [&](const QString& p) {
      asked << p;
      return replace;
    };
    carryover::CarryOver run(s.m());
    const carryover::Outcome outcome = run.run(s.input(), cb);
    if (copy) QCOMPARE(asked, QStringList{path});
    QCOMPARE(outcome, copy && !replace ? carryover::Outcome::Declined : carryover::Outcome::Done);
    const carryover::Finished f = run.finish(cb);
    QCOMPARE(asked, QStringList{path});
    QCOMPARE(f.placed, replace);
    QCOMPARE(s.siteRows(), replace ? 3 : 2);
    if (!replace) QCOMPARE(bytesOf(path), QByteArray("left over"));
    if (replace) {
      if (name == "Mendrix9.GDB") QVERIFY(!QFileInfo::exists(path));
      QCOMPARE(sitefile::committed(s.m(), s.installed("MENDRIX9.GDB"), "SELECT COUNT(*) FROM KART").toInt(), 6);
    }
  }

  // A desktop killed at a step leaves the working file as it was, no site
  // row naming a missing or half-made file, and the next run asks before it
  // replaces what was left.
  void killed_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("at");
    QTest::newRow("during the copy") << "copying" << 0;
    QTest::newRow("half-way through the opening rows") << "opening-row" << 3;
    QTest::newRow("file in place before its site row") << "placed" << 0;
  }
  void killed() {
    QFETCH(QString, step);
    QFETCH(int, at);
    CarrySite& s = *site_;
    const QString working = s.site.file;
    const QString before = fingerprint(s.m(), working);
    const int sites = s.siteRows();
    const QString folder = s.fx.folder.path();
    s.fx.module.reset();  // the child opens the files

    QProcess child;
    child.start(QStringLiteral(CARRY_OVER_CHILD),
                {folder, QString::number(s.site.code), kCutOff, kKind, step, QString::number(at)});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("AT ") && child.state() == QProcess::Running && timer.elapsed() < 60000) {
      child.waitForReadyRead(200);
      out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("AT " + step.toLatin1()), out.constData());
    if (step == "copying") QTest::qWait(40);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QVERIFY(!out.contains("DONE"));

    s.fx.module = std::make_unique<Tdm>(Settings::load(folder));
    const QString stored =
        db::Query::scalar(s.m().IBDatabase1, s.m().Tr1, "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = ?",
                          {double(s.site.code)})
            .toString();
    QVERIFY(selectSite(s.m(), s.site.code, stored).selected());
    QCOMPARE(fingerprint(s.m(), working), before);
    QCOMPARE(s.siteRows(), sites);
    {
      db::Query q(s.m().IBDatabase1, s.m().Tr1, "SELECT ODA FROM KOOPERATIF WHERE ODA IS NOT NULL");
      q.execute();
      while (q.next()) QVERIFY2(QFileInfo::exists(s.m().settings().mapStoredPath(q.text(0))), qPrintable(q.text(0)));
    }

    // What was left: the copy, or the new site's file without its row.
    QStringList left;
    if (QFileInfo::exists(carryover::copyPath(s.m()))) left << carryover::copyPath(s.m());
    if (QFileInfo::exists(s.installed("MENDRIX9.GDB"))) left << s.installed("MENDRIX9.GDB");
    if (step != "copying") QCOMPARE(left.size(), 1);
    QStringList asked;
    carryover::Callbacks cb;
    cb.confirmReplace = [&](const QString& p) {
      asked << p;
      return true;
    };
    carryover::CarryOver again(s.m());
    QCOMPARE(again.run(s.input(), cb), carryover::Outcome::Done);
    QVERIFY(again.finish(cb).placed);
    QCOMPARE(asked, left);
    QCOMPARE(s.siteRows(), sites + 1);
    QCOMPARE(sitefile::committed(s.m(), s.installed("MENDRIX9.GDB"), "SELECT TUTAR FROM BORC WHERE KARTID = 1 AND "
                                                                      "ODEMETURU = '30'")
                 .toDouble(),
             70.0);
  }
};

QTEST_MAIN(TestCarryOver)
#include "test_carry_over.moc"
