// The flat register driven offscreen: a new flat's key and defaults, the
// save check, the side list's status choice and search boxes (one table of
// cases), the flat search, deleting a flat with and without debts or
// payments, the ledger with its footer, and the per-flat commands that
// write the working fields before they open their screen. Durability is
// read through a second connection.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "billing/Untborcislemi.h"
#include "billing/Unttahakkuk.h"
#include "core/untkart.h"
#include "core/untkartarama.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/report/preview.h"
#include "dm_fixture.h"
#include "flat_picker_script.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

struct Flat {
  int sira;
  int door;
  const char* first;
  const char* last;
  const char* block;
  const char* status;
  const char* tc;
};

// The register of the filter cases.
const Flat kFlats[] = {
    {1, 1, "Mehmet", "Yılmaz", "A1", "NORMAL", "11111111111"},
    {2, 10, "Ayşe", "Demir", "A1", "NORMAL", "22222222222"},
    {3, 11, "Ali", "Kaya", "B2", "AYRILDI", "33333333333"},
    {4, 21, "Veli", "Demirci", "b2", "NORMAL", "44444444444"},
    {5, 2, "Can", "Öztürk", "A1", "NORMAL", "55512345555"},
    {6, 35, "Yüzde%Bir", "Alt_Çizgi", "C3", "NORMAL", "66666666666"},
    {7, 3, "Mehmetcan", "Kaya", "C3", "AYRILDI", "77777777777"},
};

}  // namespace

class TestFlatRegister : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  ui::ScriptedUiServices* script_ = nullptr;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  int committedCount(const QString& table, const QString& where = "1 = 1") {
    return fx_->committedCount(table, where);
  }
  void addFlats() {
    for (const Flat& f : kFlats)
      exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, ISLEM, TCKIMLIKNO, EVCEP, ISCEP, WEBPAROLA) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'gizli')",
           {f.sira, f.door, QString::fromUtf8(f.first), QString::fromUtf8(f.last), f.block, f.status, f.tc,
            QString("0555 000 00 0%1").arg(f.sira), QString("0532 000 00 0%1").arg(f.sira)});
    fx_->module->Tr1.commitRetaining();
  }
  static QList<int> doors(Tfrmkart& s) {
    QList<int> out;
    db::Dataset& t = s.flats();
    for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, t.fieldIndex("CARIKODU")).toInt();
    return out;
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    dm->SiteCode = "3";
  }
  void cleanup() { fx_.reset(); }

  // An empty register opens on a new flat; "Yeni" takes the largest key plus one.
  void newFlatTakesNextKeyAndDefaults_data() {
    QTest::addColumn<bool>("withFlats");
    QTest::addColumn<int>("key");
    QTest::newRow("empty register") << false << 1;
    QTest::newRow("after seven flats") << true << 8;
  }
  void newFlatTakesNextKeyAndDefaults() {
    QFETCH(bool, withFlats);
    QFETCH(int, key);
    if (withFlats) addFlats();
    Tfrmkart s;
    s.show();
    if (withFlats) {
      QCOMPARE(s.flats().state(), State::Browse);
      QCOMPARE(s.flats().value("CARIKODU").toInt(), 1);  // first flat by door number
      s.toolbar()->action(RC::New)->trigger();
    }
    db::Dataset& t = s.flats();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.value("SIRA").toInt(), key);
    QCOMPARE(t.value("ISLEM").toString(), QString("NORMAL"));
    QCOMPARE(t.value("YAPIALANI").toDouble(), 100.0);
    QCOMPARE(t.value("KOOPID").toString(), QString("3"));
    QCOMPARE(s.lowerPages()->currentIndex(), 0);
  }

  // "Bilgileri Kaydet" needs the door number and the first name.
  void saveNeedsDoorAndFirstName_data() {
    QTest::addColumn<QVariant>("door");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("stored");
    QTest::newRow("no door number") << QVariant() << "Mehmet" << false;
    QTest::newRow("no first name") << QVariant(12) << "" << false;
    QTest::newRow("both") << QVariant(12) << "Mehmet" << true;
  }
  void saveNeedsDoorAndFirstName() {
    QFETCH(QVariant, door);
    QFETCH(QString, first);
    QFETCH(bool, stored);
    Tfrmkart s;
    s.show();
    db::Dataset& t = s.flats();
    QCOMPARE(t.state(), State::Insert);
    t.setValue("CARIKODU", door);
    t.setValue("ADI", first.isEmpty() ? QVariant() : QVariant(first));
    s.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("KART"), stored ? 1 : 0);
    const QString shown = script_->messageTexts().join('|');
    QCOMPARE(shown, stored ? Tfrmkart::savedMessage() : Tfrmkart::requiredMessage());
    QCOMPARE(t.state(), stored ? State::Browse : State::Insert);
    if (stored) {
      QCOMPARE(fx_->committed("SELECT ISLEM FROM KART WHERE SIRA = 1").toString(), QString("NORMAL"));
      QCOMPARE(s.titleLabel()->text(), first + " ");
    }
  }

  // The register opens on a new flat; "Yeni" on it untouched stores no blank
  // flat, and a changed new flat without its door number is not posted by
  // "Yeni" either: the save check's message, and the flat stays.
  void newFlatIsStoredOnlyWhenSaved() {
    Tfrmkart s;
    s.show();
    db::Dataset& t = s.flats();
    QCOMPARE(t.state(), State::Insert);
    s.toolbar()->action(RC::New)->trigger();
    s.toolbar()->action(RC::New)->trigger();
    QVERIFY(script_->messages.isEmpty());
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.rowCount(), 1);
    QCOMPARE(t.value("SIRA").toInt(), 1);
    QCOMPARE(committedCount("KART"), 0);
    QCOMPARE(s.flatCount()->text(), QString("Daire Sayısı : 0"));

    t.setValue("ADI", "Ali");
    s.toolbar()->action(RC::New)->trigger();
    QCOMPARE(script_->messageTexts(), QStringList{Tfrmkart::requiredMessage()});
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.rowCount(), 1);
    QCOMPARE(t.text("ADI"), QString("Ali"));
    QCOMPARE(committedCount("KART"), 0);
    QCOMPARE(db::Query::scalar(dm->database, dm->Tr1, "SELECT COUNT(*) FROM KART").toInt(), 0);
  }

  // "Daire Sayısı" counts the stored flats through saves and deletes.
  void flatCountFollowsSavesAndDeletes() {
    addFlats();
    Tfrmkart s;
    s.show();
    QCOMPARE(s.flatCount()->text(), QString("Daire Sayısı : 7"));
    s.toolbar()->action(RC::New)->trigger();
    QCOMPARE(s.flatCount()->text(), QString("Daire Sayısı : 7"));  // not saved yet
    s.flats().setValue("CARIKODU", 50);
    s.flats().setValue("ADI", "Selin");
    s.toolbar()->action(RC::Save)->trigger();
    QCOMPARE(committedCount("KART"), 8);
    QCOMPARE(s.flatCount()->text(), QString("Daire Sayısı : 8"));
    script_->answer(ui::Answer::Yes);
    s.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount("KART"), 7);
    QCOMPARE(s.flatCount()->text(), QString("Daire Sayısı : 7"));
  }

  // The status choice and the three boxes filter the side list.
  void statusAndSearchFilter_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("box");  // 0 none, 1 name, 2 door, 3 block
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    const int name = 1, door = 2, block = 3;
    QTest::newRow("all") << "TÜMÜ" << 0 << "" << QList<int>{1, 2, 3, 10, 11, 21, 35};
    QTest::newRow("normal") << "NORMAL" << 0 << "" << QList<int>{1, 2, 10, 21, 35};
    QTest::newRow("left") << "AYRILDI" << 0 << "" << QList<int>{3, 11};
    QTest::newRow("door contains 1") << "TÜMÜ" << door << "1" << QList<int>{1, 10, 11, 21};
    QTest::newRow("door 1 of normal flats") << "NORMAL" << door << "1" << QList<int>{1, 10, 21};
    QTest::newRow("name ignores case") << "TÜMÜ" << name << "mehmet" << QList<int>{1, 3};
    QTest::newRow("surname") << "TÜMÜ" << name << "Demir" << QList<int>{10, 21};
    QTest::newRow("identity number with all") << "TÜMÜ" << name << "51234" << QList<int>{2};
    QTest::newRow("identity number not with a status") << "NORMAL" << name << "51234" << QList<int>{};
    QTest::newRow("surname of a flat that left") << "NORMAL" << name << "Kaya" << QList<int>{};
    QTest::newRow("surname among flats that left") << "AYRILDI" << name << "Kaya" << QList<int>{3, 11};
    QTest::newRow("percent is a letter") << "TÜMÜ" << name << "%" << QList<int>{35};
    QTest::newRow("underscore is a letter") << "TÜMÜ" << name << "_" << QList<int>{35};
    QTest::newRow("block keeps case") << "TÜMÜ" << block << "b2" << QList<int>{21};
    QTest::newRow("block contains") << "TÜMÜ" << block << "A" << QList<int>{1, 2, 10};
    QTest::newRow("quote in text") << "TÜMÜ" << name << "O'Brien" << QList<int>{};
    QTest::newRow("door letters") << "TÜMÜ" << door << "x" << QList<int>{};
  }
  void statusAndSearchFilter() {
    QFETCH(QString, status);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    addFlats();
    Tfrmkart s;
    s.show();
    s.statusChoice()->setCurrentText(status);
    emit s.statusChoice()->activated(s.statusChoice()->currentIndex());
    QLineEdit* boxes[] = {nullptr, s.nameSearch(), s.doorSearch(), s.blockSearch()};
    if (box > 0) {
      boxes[box]->setText(text);
      emit boxes[box]->textEdited(text);
    }
    QList<int> got = doors(s);
    QCOMPARE(got, expected);  // door-number order
    // Emptying the box goes back to the status alone.
    if (box > 0) {
      boxes[box]->clear();
      emit boxes[box]->textEdited(QString());
      const int all = status == "TÜMÜ" ? 7 : status == "NORMAL" ? 5 : 2;
      QCOMPARE(s.flats().rowCount(), all);
    }
  }

  // A search in one box empties the other two, and the status stays.
  void oneSearchBoxAtATime() {
    addFlats();
    Tfrmkart s;
    s.show();
    s.statusChoice()->setCurrentText("NORMAL");
    emit s.statusChoice()->activated(1);
    s.nameSearch()->setText("Demir");
    emit s.nameSearch()->textEdited("Demir");
    s.doorSearch()->setText("2");
    emit s.doorSearch()->textEdited("2");
    QVERIFY(s.nameSearch()->text().isEmpty());
    QCOMPARE(doors(s), (QList<int>{2, 21}));
    // Changing the status keeps the door search.
    s.statusChoice()->setCurrentText("TÜMÜ");
    emit s.statusChoice()->activated(0);
    QCOMPARE(doors(s), (QList<int>{2, 21}));
  }

  // A search or a status choice reopens the list: the row being edited is
  // left as a move leaves it, never dropped with the list.
  void filteringKeepsPendingEdits_data() {
    QTest::addColumn<QString>("pending");  // edited, new, new without door, untouched new
    QTest::addColumn<bool>("byStatus");
    for (const char* p : {"edited", "new", "new without door", "untouched new"})
      for (bool byStatus : {false, true})
        QTest::addRow("%s, %s", p, byStatus ? "status" : "search") << QString(p) << byStatus;
  }
  void filteringKeepsPendingEdits() {
    QFETCH(QString, pending);
    QFETCH(bool, byStatus);
    addFlats();
    Tfrmkart s;
    s.show();
    db::Dataset& t = s.flats();
    s.toolbar()->action(RC::Last)->trigger();  // door 35: flat 6
    if (pending == "edited") t.setValue("SOYADI", "Yenisoy");
    if (pending != "edited") s.toolbar()->action(RC::New)->trigger();
    if (pending == "new" || pending == "new without door") {
      if (pending == "new") t.setValue("CARIKODU", 50);
      t.setValue("ADI", "Selin");
      t.setValue("SOYADI", "Ak");
    }
    if (byStatus) {
      s.statusChoice()->setCurrentText("NORMAL");
      emit s.statusChoice()->activated(s.statusChoice()->currentIndex());
    } else {
      s.nameSearch()->setText("Demir");
      emit s.nameSearch()->textEdited("Demir");
    }
    const bool refused = pending == "new without door";
    QCOMPARE(script_->messageTexts(), refused ? QStringList{Tfrmkart::requiredMessage()} : QStringList{});
    QCOMPARE(fx_->committed("SELECT SOYADI FROM KART WHERE SIRA = 6").toString(),
             pending == "edited" ? QString("Yenisoy") : QString("Alt_Çizgi"));
    QCOMPARE(committedCount("KART"), pending == "new" ? 8 : 7);
    // A refused row stays on screen, unposted, for the user to complete.
    QCOMPARE(t.state(), refused ? State::Insert : State::Browse);
  }

  // "Kayıt Arama" goes to the flat chosen in the picker; no choice, no move.
  void flatSearchLocatesTheChosenFlat_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("door");
    QTest::newRow("chosen") << 4 << "TÜMÜ" << 21;
    QTest::newRow("closed without a choice") << 0 << "TÜMÜ" << 1;
    QTest::newRow("hidden by the filter") << 3 << "NORMAL" << 1;
  }
  void flatSearchLocatesTheChosenFlat() {
    QFETCH(int, chosen);
    QFETCH(QString, status);
    QFETCH(int, door);
    addFlats();
    Tfrmkart s;
    s.show();
    s.statusChoice()->setCurrentText(status);
    emit s.statusChoice()->activated(s.statusChoice()->currentIndex());
    pickFlatNext(*script_, chosen);
    s.command("Kayıt Arama...")->trigger();
    QCOMPARE(script_->modalCount, 1);
    QCOMPARE(s.flats().value("CARIKODU").toInt(), door);
  }

  // A flat with debts or payments stays; one without goes with its family,
  // owner, ledger and balance rows, and another flat's rows stay.
  void deleteFlat_data() {
    QTest::addColumn<QString>("blocking");  // the table holding a row of the flat
    QTest::newRow("with a payment") << "ODEME";
    QTest::newRow("with a debt") << "BORC";
    QTest::newRow("free") << "";
  }
  void deleteFlat() {
    QFETCH(QString, blocking);
    addFlats();
    for (int flat : {1, 2}) {
      exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI) VALUES (?, ?, 'Eş')", {flat, QString::number(flat)});
      exec("INSERT INTO KIRACI (SIRA, ORTAKNO, ADI) VALUES (?, ?, 'Sahip')", {flat, QString::number(flat)});
      exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, BORC) VALUES (?, ?, 10)", {flat, flat});
      exec("INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (?, ?, 10)", {flat, flat});
    }
    if (!blocking.isEmpty()) exec(QString("INSERT INTO %1 (SIRA, KARTID, TUTAR) VALUES (1, 1, 50)").arg(blocking));
    fx_->module->Tr1.commitRetaining();
    Tfrmkart s;
    s.show();
    QCOMPARE(s.flats().value("SIRA").toInt(), 1);
    script_->answer(ui::Answer::Yes);
    s.toolbar()->action(RC::Delete)->trigger();
    const bool gone = blocking.isEmpty();
    QCOMPARE(committedCount("KART", "SIRA = 1"), gone ? 0 : 1);
    for (const char* t : {"AILE", "KIRACI"}) {
      QCOMPARE(committedCount(t, "ORTAKNO = '1'"), gone ? 0 : 1);
      QCOMPARE(committedCount(t, "ORTAKNO = '2'"), 1);
    }
    for (const char* t : {"TAHAKKUK", "DURUM"}) {
      QCOMPARE(committedCount(t, "KARTID = 1"), gone ? 0 : 1);
      QCOMPARE(committedCount(t, "KARTID = 2"), 1);
    }
    if (!blocking.isEmpty()) {
      QCOMPARE(script_->messages.size(), 1);  // the reason, and no question
      QVERIFY(script_->messages[0].text.contains("silinemez"));
      QCOMPARE(script_->messages[0].kind, ui::MessageKind::Warning);
      QCOMPARE(committedCount(blocking, "KARTID = 1"), 1);
    } else {
      QCOMPARE(s.flats().rowCount(), 6);
    }
  }

  // "Sil" answered No keeps the flat and its rows.
  void deleteAnsweredNoKeepsAll() {
    addFlats();
    exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI) VALUES (1, '1', 'Eş')");
    fx_->module->Tr1.commitRetaining();
    Tfrmkart s;
    s.show();
    script_->answer(ui::Answer::No);
    s.toolbar()->action(RC::Delete)->trigger();
    QCOMPARE(committedCount("KART"), 7);
    QCOMPARE(committedCount("AILE"), 1);
  }

  // The ledger of the current flat with its footer: sums of the lines and
  // the balance row's total under "Kalan".
  void ledgerFollowsTheCurrentFlat() {
    addFlats();
    exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, BORC, ODENEN, FAIZ) "
         "VALUES (1, 1, '2024-01-10', 'Borç', 100.5, NULL, 2.25)");
    exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, BORC, ODENEN, FAIZ) "
         "VALUES (2, 1, '2024-01-20', 'Ödenen', NULL, 60, NULL)");
    exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, BORC) VALUES (3, 5, '2024-01-10', 'Borç', 7)");
    exec("INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (1, 1, 1234.5)");
    fx_->module->Tr1.commitRetaining();
    Tfrmkart s;
    s.show();
    QCOMPARE(s.ledger().rowCount(), 2);
    QCOMPARE(s.ledgerFooter("BORC"), QString("100,50"));
    QCOMPARE(s.ledgerFooter("ODENEN"), QString("60,00"));
    QCOMPARE(s.ledgerFooter("FAIZ"), QString("2,25"));
    QCOMPARE(s.ledgerFooter("KALAN"), QString("1.234,50"));
    s.toolbar()->action(RC::Next)->trigger();  // door 2: flat 5
    QCOMPARE(s.flats().value("SIRA").toInt(), 5);
    QCOMPARE(s.ledger().rowCount(), 1);
    QCOMPARE(s.ledgerFooter("KALAN"), QString());
    QCOMPARE(s.titleLabel()->text(), QString("Can Öztürk"));
  }

  // Every per-flat command writes the flat into the working fields and
  // opens its screen: F8 also the mobiles, the owner, family and documents
  // screens OwnerFlatId, the lists their kind, the printouts a preview of
  // this flat. On a new flat that is not saved yet only the lists, which
  // are lists of every flat, open.
  void perFlatCommandsWriteTheWorkingFields_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");  // ReportKind written; -1: left alone
    QTest::newRow("accrual") << "Tahakkuk İşlemi (Borç-Ödeme-Faiz)" << "Tfrmtahakkuk" << -1;
    QTest::newRow("debt entry") << "Borç Giriş İşlemi" << "Tfrmborcislemi" << -1;
    QTest::newRow("meter readings") << "Sayaç Giriş İşlemi" << "Tfrmsayac" << -1;
    QTest::newRow("owner") << "Ev Sahibi Bilgileri" << "Tfrmkiraci" << -1;
    QTest::newRow("family") << "Aile Bilgileri" << "Tfrmaile" << -1;
    QTest::newRow("documents") << "Üye Belgeleri" << "Tfrmbelge" << -1;
    QTest::newRow("directory") << "Daire Fihrist Listesi" << "Tfrmraporfihrist" << 1;
    QTest::newRow("land shares") << "Daire Arsa Payı Listesi" << "Tfrmraporfihrist" << 11;
    QTest::newRow("owners and tenants") << "Ev Sahibi-Kiracı Listesi" << "Tfrmraporfihrist" << 18;
    QTest::newRow("business addresses") << "Daire İş Adresi Listesi" << "Tfrmraporfihrist" << 5;
    QTest::newRow("filled form") << "Daire Bilgi Formu {Dolu}" << "report::PreviewDialog" << -1;
    QTest::newRow("transfer request") << "Mesken Devir Talebi" << "report::PreviewDialog" << -1;
  }
  void perFlatCommandsWriteTheWorkingFields() {
    QFETCH(QString, caption);
    QFETCH(QString, screen);
    QFETCH(int, kind);
    addFlats();
    Tfrmkart s;
    s.show();
    s.toolbar()->action(RC::Next)->trigger();
    s.toolbar()->action(RC::Next)->trigger();  // door 3: flat 7
    QString opened, flat, owner, first, mobile, work, printed;
    script_->onModal([&](QDialog& d) {
      opened = d.metaObject()->className();
      flat = dm->CurrentFlatId;
      owner = dm->OwnerFlatId;
      first = dm->FlatFirstName + "/" + dm->FlatLastName;
      mobile = dm->FlatMobile;
      work = dm->FlatWorkMobile;
      if (auto* preview = qobject_cast<report::PreviewDialog*>(&d)) printed = preview->document().allTexts().join('|');
      return int(QDialog::Rejected);
    });
    dm->FlatMobile = "önceki";
    dm->OwnerFlatId = "önceki";
    dm->CurrentFlatId = "önceki";
    dm->ReportKind = -1;
    QAction* command = s.command(caption);
    QVERIFY2(command, qPrintable(caption));
    QVERIFY(command->isEnabled());
    command->trigger();
    QCOMPARE(opened, screen);
    const bool list = kind >= 0;
    QCOMPARE(flat, list ? QString("önceki") : QString("7"));
    if (!list) QCOMPARE(first, QString("Mehmetcan/Kaya"));
    QCOMPARE(dm->ReportKind, kind);
    const bool tahakkuk = screen == "Tfrmtahakkuk";
    QCOMPARE(mobile, tahakkuk ? QString("0555 000 00 07") : QString("önceki"));
    if (tahakkuk) QCOMPARE(work, QString("0532 000 00 07"));
    const bool resident = screen == "Tfrmkiraci" || screen == "Tfrmaile" || screen == "Tfrmbelge";
    QCOMPARE(owner, resident ? QString("7") : QString("önceki"));
    if (screen == "report::PreviewDialog") {
      QVERIFY2(printed.contains("Kaya"), qPrintable(printed));
      QVERIFY(!printed.contains("gizli"));  // the web password is never printed
    }
    s.toolbar()->action(RC::New)->trigger();
    script_->onModal([](QDialog&) { return int(QDialog::Rejected); });
    command->trigger();
    QCOMPARE(script_->modalCount, list ? 2 : 1);
  }

  // A per-flat command on a flat with pending edits saves them first as
  // "Bilgileri Kaydet" does (check, message, durable), then opens its
  // screen on the saved flat; a flat that fails the check opens nothing.
  void perFlatCommandsSaveFirst_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pending");  // edited, cleared, new, untouched
    const char* commands[] = {"Tahakkuk İşlemi (Borç-Ödeme-Faiz)", "Borç Giriş İşlemi", "Ev Sahibi Bilgileri",
                              "Aile Bilgileri", "Üye Belgeleri", "Daire Bilgi Formu {Dolu}",
                              "Daire Bilgi Kartı İngilizce", "Mesken Devir Talebi"};
    for (const char* c : commands)
      for (const char* p : {"edited", "cleared", "new", "untouched"})
        QTest::addRow("%s, %s", c, p) << QString::fromUtf8(c) << QString(p);
  }
  void perFlatCommandsSaveFirst() {
    QFETCH(QString, caption);
    QFETCH(QString, pending);
    addFlats();
    Tfrmkart s;
    s.show();
    db::Dataset& t = s.flats();
    s.toolbar()->action(RC::Last)->trigger();  // door 35: flat 6
    if (pending == "edited") t.setValue("SOYADI", "Yenisoy");
    if (pending == "cleared") t.setValue("ADI", QVariant());
    if (pending == "new" || pending == "untouched") s.toolbar()->action(RC::New)->trigger();
    if (pending == "new") {
      t.setValue("CARIKODU", 50);
      t.setValue("ADI", "Selin");
      t.setValue("SOYADI", "Ak");
    }
    QString opened, flat, names;
    int storedWhenOpened = -1;
    script_->onModal([&](QDialog& d) {
      opened = d.metaObject()->className();
      flat = dm->CurrentFlatId;
      names = dm->FlatFirstName + "/" + dm->FlatLastName;
      storedWhenOpened = committedCount("KART", "SIRA = 8");
      return int(QDialog::Rejected);
    });
    dm->CurrentFlatId = "önceki";
    s.command(caption)->trigger();
    const bool passes = pending == "edited" || pending == "new";
    QCOMPARE(script_->messageTexts(),
             QStringList{passes ? Tfrmkart::savedMessage() : Tfrmkart::requiredMessage()});
    QCOMPARE(!opened.isEmpty(), passes);
    QCOMPARE(t.state(), passes ? State::Browse : pending == "cleared" ? State::Edit : State::Insert);
    QCOMPARE(fx_->committed("SELECT ADI FROM KART WHERE SIRA = 6").toString(), QString("Yüzde%Bir"));
    QCOMPARE(fx_->committed("SELECT SOYADI FROM KART WHERE SIRA = 6").toString(),
             pending == "edited" ? QString("Yenisoy") : QString("Alt_Çizgi"));
    QCOMPARE(committedCount("KART"), pending == "new" ? 8 : 7);
    if (pending == "edited") {
      QCOMPARE(flat, QString("6"));
      QCOMPARE(names, QString("Yüzde%Bir/Yenisoy"));
    }
    if (pending == "new") {
      QCOMPARE(flat, QString("8"));
      QCOMPARE(names, QString("Selin/Ak"));
      QCOMPARE(storedWhenOpened, 1);  // durable before the screen opened
    }
    if (!passes) QCOMPARE(dm->CurrentFlatId, QString("önceki"));
  }

  // The web password is masked, and the per-flat screens answer their keys.
  void passwordMaskedAndCommandKeys() {
    Tfrmkart s;
    auto* password = qobject_cast<QLineEdit*>(s.editorOf("WEBPAROLA"));
    QVERIFY(password);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(s.command("Ödeme Giriş İşlemi")->isEnabled());
    QCOMPARE(s.command("Ödeme Giriş İşlemi")->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(s.command("Sayaç Giriş İşlemi")->isEnabled());
    QCOMPARE(s.command("Sayaç Giriş İşlemi")->shortcut(), QKeySequence(Qt::Key_F7));
    QVERIFY(s.command("Tahakkuk İşlemi (Borç-Ödeme-Faiz)")->isEnabled());
    QCOMPARE(s.command("Tahakkuk İşlemi (Borç-Ödeme-Faiz)")->shortcut(), QKeySequence(Qt::Key_F8));
  }
};

QTEST_MAIN(TestFlatRegister)
#include "test_flat_register.moc"
