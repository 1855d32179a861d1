// The residents' screens driven offscreen: the family and owner records of
// a flat (one table of cases over both), the documents checklist, the
// resident search (a table of filter cases) and the three printouts read
// from the page model. Durability is read through a second connection.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/picture_commands.h"
#include "core/resident_printouts.h"
#include "core/resident_search.h"
#include "core/untaile.h"
#include "core/untailedurum.h"
#include "core/untbelge.h"
#include "core/untkiraci.h"
#include "platform/report/render.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/picture.h"
#include "dm_fixture.h"
#include "printed_rows.h"

using RC = ui::RecordCommand;
using State = db::Dataset::State;

namespace {

// One record screen under test, with what the shared steps of flatRecords need from it. make
// returns a raw new object that the caller has to own. nameEdit casts the screen down to its own
// class, so it may be given just a screen that the same case's make built.
struct ScreenCase {
  const char* name;
  const char* table;
  std::function<RegisterScreen*()> make;
  std::function<QLineEdit*(RegisterScreen&)> nameEdit;  // "Adı"
};

// Built on the first call and kept for the whole run, so the reference that flatRecords takes to a
// case stays valid. The data rows refer to a case by its index here.
const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      {"family", "AILE", [] { return new Tfrmaile; },
       [](RegisterScreen& s) -> QLineEdit* { return static_cast<Tfrmaile&>(s).adiEdit(); }},
      {"owner", "KIRACI", [] { return new Tfrmkiraci; },
       [](RegisterScreen& s) -> QLineEdit* {
         // The result is null if the editor of ADI is not a line edit, so this case relies on ADI
         // being edited in one.
         return qobject_cast<QLineEdit*>(static_cast<Tfrmkiraci&>(s).editorOf("ADI"));
       }},
  };
  return cases;
}

// One filter for findResidents and the whole result as a string. Comparing the string checks the
// number of rows and their order along with their content.
struct SearchCase {
  const char* name;
  ResidentFilter filter;
  QString expected;  // "door:name" of every row found, in order
};

// The expected strings rest on the rows that residents() stores: flat 1 is door 12 with Zeynep and
// Ali, flat 2 is door 3 with Ayşe. Doors sort as numbers, so 3 comes before 12; sorted as text, 12
// would come first.
std::vector<SearchCase> searchCases() {
  // Starts from a default filter and lets the case set just the fields it is about. The fields
  // left empty must not narrow the result.
  auto with = [](std::function<void(ResidentFilter&)> set) {
    ResidentFilter f;
    set(f);
    return f;
  };
  // Fields set together must all match: door 12 finds Ali and Zeynep, and relation Oğlu then
  // leaves Ali. Birth place Ankara fits Zeynep and Ayşe, and plate 06 CD 2 leaves Ayşe. The last
  // two cases name rows that are stored but must not be found, since their ORTAKNO, "X-9" and
  // "99", leads to no flat.
  return {
      {"all filters empty: by door, then name", {}, "3:Ayşe,12:Ali,12:Zeynep"},
      {"first name", with([](auto& f) { f.firstName = "Zeynep"; }), "12:Zeynep"},
      {"first two letters find nothing", with([](auto& f) { f.firstName = "Ze"; }), ""},
      {"door number", with([](auto& f) { f.door = "12"; }), "12:Ali,12:Zeynep"},
      {"door and relation", with([](auto& f) { f.door = "12"; f.relation = "Oğlu"; }), "12:Ali"},
      {"door that is no number", with([](auto& f) { f.door = "12a"; }), ""},
      {"marital status", with([](auto& f) { f.maritalStatus = "BEKAR"; }), "3:Ayşe,12:Ali"},
      {"birth date", with([](auto& f) { f.birthDate = QDate(1980, 3, 5); }), "12:Zeynep"},
      {"birth place and plate", with([](auto& f) { f.birthPlace = "Ankara"; f.plate = "06 CD 2"; }), "3:Ayşe"},
      {"id number and last name", with([](auto& f) { f.idNumber = "111"; f.lastName = "Kaya"; }), "12:Zeynep"},
      {"row of no flat", with([](auto& f) { f.firstName = "Hayalet"; }), ""},
      {"row of a missing flat", with([](auto& f) { f.lastName = "Yok"; }), ""},
  };
}

// Writes a result in the form of SearchCase::expected, for example "12:Ali,12:Zeynep". A result
// without rows joins to an empty string, which equals the "" of the cases that expect nothing.
QString listed(const report::RowSet& rows) {
  QStringList out;
  for (int r = 0; r < rows.rowCount(); ++r)
    out << QString("%1:%2").arg(rows.value(r, "CARIKODU").toString(), rows.value(r, "ADI").toString());
  return out.join(',');
}

}  // namespace

// Qt Test calls init and cleanup around every data row, so each one works on a fixture of its own
// and may count keys from a known start.
class TestResidents : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  // Not owned: it points into fx_ and is valid from init to cleanup. It records the messages and
  // file dialogs the screens raise and gives the answers prepared for them.
  ui::ScriptedUiServices* script_ = nullptr;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }
  // Called after the preparing inserts and before a screen opens or a count is taken through the
  // second connection, which sees committed rows only.
  void commit() { fx_->module->Tr1.commitRetaining(); }

  // Three flats; flat 1 and 2 have families, a row of no flat (text
  // ORTAKNO) and one of a flat that does not exist.
  void residents() {
    // Key and door number differ, 1 and 12, so a mix-up of the two would show in the results.
    // BELGE3 is the answer that documents() changes, and WEBPAROLA is the text that the family
    // detail must not print.
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, EVTEL, BANKA, WEBPAROLA, BELGE3) "
         "VALUES (1, 12, 'Mehmet', 'Kaya', 'A', 'G1', '0312 555', 'Ziraat', 'gizli123', 'Hayır')");
    // BELGE3 stays null here, and documents() checks that it still is after flat 1 has been
    // edited. The door is lower than that of flat 1 although the key is higher.
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (2, 3, 'Hasan', 'Demir', 'B', 'G2')");
    // A flat without family rows, which must add no row to a search: with empty filters three
    // residents are found.
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU) VALUES (3, 7, 'Bos', 'Daire', 'C')");
    // The values are bound by position to the twelve columns of the insert below, so both must
    // change together. ORTAKNO is text holding the SIRA of the flat, so "1" means the flat at door
    // 12. "X-9" cannot be converted to a number, and an invalid QVariant stores a null birth date.
    const QList<QVariantList> family = {
        {1, "1", "Zeynep", "Kaya", "111", "Eşi", "EVLİ", "34 AB 1", QDate(1980, 3, 5), "Ankara", "0532 1", "0312 9"},
        {2, "1", "Ali", "Kaya", "222", "Oğlu", "BEKAR", "34 AB 2", QDate(2005, 1, 2), "İzmir", "0532 2", ""},
        {3, "2", "Ayşe", "Demir", "333", "Kızı", "BEKAR", "06 CD 2", QDate(1999, 9, 9), "Ankara", "0533 3", ""},
        {4, "X-9", "Hayalet", "Satir", "444", "Diğer", "EVLİ", "", QVariant(), "", "", ""},
        {5, "99", "Veli", "Yok", "555", "Eşi", "EVLİ", "", QVariant(), "", "", ""},
    };
    for (const QVariantList& r : family)
      exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, TCKIMLIK, AILEDURUM, MEDHAL, PLAKA, DOGTAR, DOGYER, "
           "CEPTEL, ISTEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           r);
    exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Kuzey Sitesi')");
    // Matches BLGLKODU of the row just inserted, whose UNVANI is the first line expected on the
    // printouts.
    fx_->module->SiteCode = "1";
    commit();
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
  }
  // Runs after the test function has returned. The screens are locals there, so they are destroyed
  // before the module and the database they work on.
  void cleanup() { fx_.reset(); }

  // Family and owner records: each flat sees only its rows; a new row takes
  // the next key over every flat's rows and the flat in OwnerFlatId; a flat
  // without rows starts on a new row that is not stored unless saved.
  void flatRecords_data() {
    // The row carries an index because an int is known to Qt's meta-type system, while ScreenCase
    // would have to be registered first. Two screens, each with and without rows of other flats,
    // give four runs.
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("otherRows");
    for (int i = 0; i < int(screenCases().size()); ++i) {
      QTest::addRow("%s, rows of other flats", screenCases()[size_t(i)].name) << i << true;
      QTest::addRow("%s, empty table", screenCases()[size_t(i)].name) << i << false;
    }
  }
  void flatRecords() {
    QFETCH(int, screen);
    QFETCH(bool, otherRows);
    const ScreenCase& c = screenCases()[size_t(screen)];
    const QString table = c.table;
    // Flat 1 gets two rows and flat 2 one. The row of owner "X-9" holds the largest key, 9, and
    // belongs to no flat that is opened here.
    if (otherRows) {
      for (const QVariantList& r : QList<QVariantList>{{1, "1", "Zeynep"}, {2, "1", "Ali"}, {7, "2", "Ayşe"},
                                                        {9, "X-9", "Hayalet"}})
        exec(QString("INSERT INTO %1 (SIRA, ORTAKNO, ADI) VALUES (?, ?, ?)").arg(table), r);
      commit();
    }
    const int before = fx_->committedCount(table);
    // The next key is 10 because the 9 of owner "X-9" counts too; counted over flat 2 alone, whose
    // largest key is 7, it would be 8. An empty table starts at 1.
    const int next = otherRows ? 10 : 1;

    if (otherRows) {
      for (const auto& [flat, names] : {std::pair{"1", QStringList{"Zeynep", "Ali"}}, std::pair{"2", QStringList{"Ayşe"}}}) {
        // Set before the screen is made, because it decides whose rows the screen loads.
        dm->OwnerFlatId = flat;
        std::unique_ptr<RegisterScreen> s(c.make());
        s->show();
        QCOMPARE(s->table().state(), State::Browse);
        QStringList shown;
        for (int r = 0; r < s->table().rowCount(); ++r) shown << s->table().value(r, s->table().fieldIndex("ADI")).toString();
        QCOMPARE(shown, names);
        QCOMPARE(s->table().currentRow(), 0);  // on the first row
      }
      // "Yeni" in flat 2: the next key over all flats, the flat's number.
      dm->OwnerFlatId = "2";
      std::unique_ptr<RegisterScreen> s(c.make());
      s->show();
      s->toolbar()->action(RC::New)->trigger();
      // Key and owner are in the row as soon as it is opened, before anything is typed or saved.
      QCOMPARE(s->table().value("SIRA").toInt(), next);
      QCOMPARE(s->table().text("ORTAKNO"), QStringLiteral("2"));
      QLineEdit* name = c.nameEdit(*s);
      QCOMPARE(name->maxLength(), 50);  // ADI holds 50 characters
      QTest::keyClicks(name, "Deniz");
      s->toolbar()->action(RC::Save)->trigger();
      // Nothing is committed by the test at this point, so the row can be seen over the second
      // connection only if the save has committed it.
      QCOMPARE(fx_->committed(QString("SELECT ORTAKNO FROM %1 WHERE ADI = 'Deniz'").arg(table)).toString(),
               QStringLiteral("2"));
      QCOMPARE(fx_->committed(QString("SELECT SIRA FROM %1 WHERE ADI = 'Deniz'").arg(table)).toInt(), next);
      QVERIFY(script_->messages.isEmpty());  // simple save: no message
    }

    // A flat without rows starts on a new row; closing without saving stores nothing.
    dm->OwnerFlatId = "3";
    // Taken after the save above: 5 with rows of other flats, 0 with an empty table.
    const int stored = fx_->committedCount(table);
    {
      std::unique_ptr<RegisterScreen> s(c.make());
      s->show();
      QCOMPARE(s->table().state(), State::Insert);
      // Deniz took 10, so this row is offered 11. In the empty table it is offered 1.
      QCOMPARE(s->table().value("SIRA").toInt(), otherRows ? next + 1 : 1);
      QCOMPARE(s->table().text("ORTAKNO"), QStringLiteral("3"));
      // Typing makes it a changed row, so the exit has to drop more than an untouched one.
      QTest::keyClicks(c.nameEdit(*s), "Kaydedilmedi");
      s->toolbar()->action(RC::Exit)->trigger();
    }
    QCOMPARE(fx_->committedCount(table), stored);
    QCOMPARE(fx_->committedCount(table, "ORTAKNO = '3'"), 0);
    // Checks the count used above against the start: 4 rows and Deniz make 5, and the empty table
    // stays at 0.
    QCOMPARE(stored, before + (otherRows ? 1 : 0));
  }

  // The choice lists only suggest; "Resim Ekle" loads a picture file into
  // the row, "Resim Sil" clears it, each stored by "Kaydet".
  void familyChoicesAndPicture() {
    dm->OwnerFlatId = "1";
    Tfrmaile s;
    s.show();
    // With no family rows the screen opens on a new row, which takes key 1. The queries below look
    // it up by that key.
    QCOMPARE(s.table().state(), State::Insert);
    QTest::keyClicks(s.adiEdit(), "Zeynep");
    QTest::keyClicks(s.yakinlikBox()->lineEdit(), "Kuzeni");  // not in the list
    // A bitmap file keeps each pixel as it is, so the stored picture can be compared with this
    // image exactly.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    const QString file = fx_->folder.path() + "/foto.bmp";
    QVERIFY(image.save(file, "BMP"));
    // Has to come before the click, since the file dialog asks for its answer while the click is
    // being handled.
    script_->chooseFile(file);
    QTest::mouseClick(s.addPictureButton(), Qt::LeftButton);
    // value(0) gives an empty string if no dialog was opened, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(script_->fileDialogFilters.value(0), PictureCommands::jpegOrBitmap().filter);
    s.toolbar()->action(RC::Save)->trigger();
    // The text is stored as typed although the list does not offer it.
    QCOMPARE(fx_->committed("SELECT AILEDURUM FROM AILE WHERE SIRA = 1").toString(), QStringLiteral("Kuzeni"));
    QVERIFY(samePixels(ui::decodePicture(fx_->committed("SELECT RESIM FROM AILE WHERE SIRA = 1").toByteArray()), image));

    QTest::mouseClick(s.clearPictureButton(), Qt::LeftButton);
    // The save left the row in Browse, so the button itself must bring it into Edit; otherwise the
    // next save would have nothing to store.
    QCOMPARE(s.table().state(), State::Edit);
    s.toolbar()->action(RC::Save)->trigger();
    // Clearing stores a null, not a picture of zero bytes.
    QVERIFY(fx_->committed("SELECT RESIM FROM AILE WHERE SIRA = 1").isNull());
  }

  // "Resim Ekle" of the family record offers and takes JPEG and bitmap files
  // as the flat register does; the menu's "Dosyadan Resim Al" offers bitmaps.
  void familyPictureFromFile_data() {
    // button selects the way in: the button on the form, or the menu command when false. The two
    // open dialogs with different captions and filters, and the menu's caption is empty.
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Resim Ekle, JPEG") << true << "foto.jpg" << "Resim Seç"
                                      << "Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)";
    // The file name ends in capitals while the filter is written in small letters; it must be
    // loaded all the same.
    QTest::newRow("Resim Ekle, JPEG in capitals") << true << "FOTO.JPG" << "Resim Seç"
                                                  << "Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)";
    QTest::newRow("Resim Ekle, bitmap") << true << "foto.bmp" << "Resim Seç"
                                        << "Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)";
    QTest::newRow("Dosyadan Resim Al, bitmap") << false << "foto.bmp" << "" << "Bitmaps (*.bmp)";
  }
  void familyPictureFromFile() {
    QFETCH(bool, button);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    dm->OwnerFlatId = "1";
    // With a stored row the screen opens in Browse, so the change to Edit that is checked further
    // down comes from loading the picture.
    exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI) VALUES (4, '1', 'Zeynep')");
    commit();
    Tfrmaile s;
    s.show();
    QCOMPARE(s.table().state(), State::Browse);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = fx_->folder.path() + "/" + file;
    // Compared without regard to case, so FOTO.JPG is written as a JPEG too. The format is passed
    // to save() and not left to the file name.
    const bool jpeg = file.endsWith(".jpg", Qt::CaseInsensitive);
    QVERIFY(image.save(path, jpeg ? "JPG" : "BMP"));
    script_->chooseFile(path);
    if (button)
      QTest::mouseClick(s.addPictureButton(), Qt::LeftButton);
    else
      s.pictureCommands()->action(PictureCommands::LoadFromFile)->trigger();
    QCOMPARE(script_->fileDialogCaptions.value(0), caption);
    QCOMPARE(script_->fileDialogFilters.value(0), filter);
    QVERIFY2(script_->messages.isEmpty(), qPrintable(script_->messageTexts().join('|')));
    QCOMPARE(s.table().state(), State::Edit);
    s.toolbar()->action(RC::Save)->trigger();
    const QByteArray bytes = fx_->committed("SELECT RESIM FROM AILE WHERE SIRA = 4").toByteArray();
    // The row holds a bitmap whichever file was chosen, so a JPEG has to be converted on its way
    // in.
    QVERIFY(ui::unwrapPicture(bytes).format == ui::PictureFormat::Bitmap);
    const QImage stored = ui::decodePicture(bytes);
    QCOMPARE(stored.size(), image.size());  // a bitmap of the same size
    // JPEG compression alters pixels, so they are compared for bitmap files only; the size must
    // agree for both.
    if (!jpeg) QVERIFY(samePixels(stored, image));
  }

  // The checklist: "Vazgeç" leaves the stored answer, "Kaydet" stores it.
  void documents_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("Vazgeç") << false;
    QTest::newRow("Kaydet") << true;
  }
  void documents() {
    QFETCH(bool, save);
    residents();
    dm->OwnerFlatId = "1";
    {
      Tfrmbelge s;
      s.show();
      QCOMPARE(s.windowTitle(), QStringLiteral("Belgeler"));
      QCOMPARE(s.flat().state(), State::Edit);  // answers are edited in place
      QCOMPARE(s.answerBox(3)->currentText(), QStringLiteral("Hayır"));
      s.answerBox(3)->setCurrentIndex(0);
      // Qt emits activated when the user picks an entry, not when the index is set from code.
      // Without this line the screen would not be told of the choice.
      emit s.answerBox(3)->activated(0);  // as a choice in the list does
      QTest::mouseClick(save ? s.saveButton() : s.cancelButton(), Qt::LeftButton);
      // After a save the screen is closed with "Vazgeç", which must not take back the answer
      // already stored.
      if (save) QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
      QVERIFY(!s.isVisible());
    }
    QCOMPARE(fx_->committed("SELECT BELGE3 FROM KART WHERE SIRA = 1").toString(),
             save ? Tfrmbelge::yes() : Tfrmbelge::no());
    // Editing flat 1 must leave the other flats alone: flat 2 had no answer and still has none.
    QVERIFY(fx_->committed("SELECT BELGE3 FROM KART WHERE SIRA = 2").isNull());
    QVERIFY(script_->messages.isEmpty());
  }

  void search_data() {
    QTest::addColumn<int>("index");
    const auto cases = searchCases();
    // The name gives each case its own line in the test report, and the index leads search() back
    // to its filter.
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[size_t(i)].name) << i;
  }
  void search() {
    QFETCH(int, index);
    residents();
    // Copied, because searchCases() returns a temporary and a reference to one of its elements
    // would dangle after this line.
    const SearchCase c = searchCases()[size_t(index)];
    QCOMPARE(listed(findResidents(*fx_->module, c.filter)), c.expected);
  }

  // The screen: everyone on opening; a door number that is no number gets a
  // message and an empty list, and the database is not asked to convert it.
  void searchScreen() {
    residents();
    Tfrmailedurum s;
    s.show();
    QVERIFY(script_->messages.isEmpty());
    // The three residents that belong to a flat; the two stored rows without one are left out here
    // as well.
    QCOMPARE(s.results().rowCount(), 3);
    QTest::keyClicks(s.doorEdit(), "on iki");
    QTest::mouseClick(s.filterButton(), Qt::LeftButton);
    // The messages are not cleared during this test, so the counts run on: 1 for the door, 2 after
    // the date, and still 2 at the end.
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].text, residentDoorMessage());
    QCOMPARE(s.grid()->model()->rowCount(), 0);
    s.doorEdit()->setText("12");
    // The door is valid now, so the date alone is at fault: it has the right form, but February
    // has no day 31.
    s.birthDateEdit()->setText("31.02.1980");
    QTest::mouseClick(s.filterButton(), Qt::LeftButton);
    QCOMPARE(script_->messages.size(), 2);
    QCOMPARE(script_->messages[1].text, Tfrmailedurum::badDateMessage());
    s.birthDateEdit()->clear();
    QTest::mouseClick(s.filterButton(), Qt::LeftButton);
    QCOMPARE(s.grid()->model()->rowCount(), 2);
    // Both rows are of door 12, so the name decides the order and Ali comes before Zeynep.
    QCOMPARE(s.grid()->gridModel()->cellText(0, 5), QStringLiteral("Ali"));
    QTest::mouseClick(s.allButton(), Qt::LeftButton);
    // The list was down to the two rows of door 12, and this button brings back all three.
    QCOMPARE(s.grid()->model()->rowCount(), 3);
    QCOMPARE(s.grid()->gridModel()->cellText(0, 0), QStringLiteral("3"));
    QCOMPARE(script_->messages.size(), 2);
  }

  void printouts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");  // rows that must appear, in this order
    QTest::addColumn<QStringList>("absent");
    // The form is printed for flat 1: Zeynep, then Ali in key order. Ayşe of flat 2 and Hayalet of
    // no flat must not appear.
    QTest::newRow("family form")
        << "form"
        << QStringList{"Kuzey Sitesi", "AİLE BİLGİ FORMU", "Adı | Zeynep | Soyadı | Kaya",
                       "TC Kimlik No | 111 | Yakınlık | Eşi", "Doğum Tarihi | 05.03.1980 | Doğum Yeri | Ankara",
                       "Adı | Ali | Soyadı | Kaya"}
        << QStringList{"Ayşe", "Hayalet"};
    // The row of Ali is given up to his id number, although the header names further columns. The
    // web password stored with the flat must not be printed.
    QTest::newRow("family detail")
        << "detail"
        << QStringList{"Kuzey Sitesi", "AİLE DETAY FORMU", "Daire No | 12", "Adı | Mehmet | Soyadı | Kaya",
                       "Ev Telefonu | 0312 555", "Banka | Ziraat", "Dairede Oturan Aile Bilgileri",
                       "Sıra | Adı | Soyadı | Yakınlık | T.C. Kimlik No | Plaka | Cep Tel | İş Tel",
                       "1 | Zeynep | Kaya | Eşi | 111 | 34 AB 1 | 0532 1 | 0312 9", "2 | Ali | Kaya | Oğlu | 222"}
        << QStringList{"Ayşe", "Hayalet", "gizli123"};
    // Printed with the filter BEKAR, which leaves Ayşe at door 3 and Ali at door 12, in door
    // order, and a total of 2. Zeynep is EVLİ and drops out.
    QTest::newRow("resident list")
        << "list"
        << QStringList{"Kuzey Sitesi", "DAİRE AİLE BİLGİLERİ LİSTESİ",
                       "Daire No | Blok No | Üye Adı Soyadı | Grup Kodu | Adı Soyadı | Yakınlık | Medeni Hali | "
                       "Tc Kimlik | Doğum Tarihi | Doğum Yeri | Plaka",
                       "3 | B | Hasan Demir | G2 | Ayşe Demir | Kızı | BEKAR | 333 | 09.09.1999 | Ankara | 06 CD 2",
                       "12 | A | Mehmet Kaya | G1 | Ali Kaya | Oğlu | BEKAR | 222 | 02.01.2005 | İzmir | 34 AB 2",
                       "Toplam Kayıt Sayısı : | 2"}
        << QStringList{"Zeynep", "Hayalet"};
  }
  void printouts() {
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    residents();
    // Declared out here because the screen of the form branch is gone by the time the pages are
    // read.
    report::Document doc;
    if (kind == "form") {
      dm->OwnerFlatId = "1";
      Tfrmaile s;  // the rows the family record shows
      s.show();
      // The rows come from the open screen and not from a query of their own, so the screen has to
      // be shown first.
      doc = report::render(familyform::definition(),
                           familyform::data(*fx_->module, report::RowSet::fromDataset(s.table())));
    } else if (kind == "detail") {
      doc = report::render(familydetail::definition(), familydetail::data(*fx_->module, "1"));
    } else {
      ResidentFilter f;
      f.maritalStatus = "BEKAR";
      doc = report::render(residentlist::definition(), residentlist::data(*fx_->module, f));
    }
    // The checks below read the first page only, so there must be no second one.
    QCOMPARE(doc.pageCount(), 1);
    const QStringList rows = report::rowTexts(doc.pages[0]);
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The rows are joined with line breaks, so a text is searched for over the whole page at once.
    for (const QString& a : absent) QVERIFY2(!rows.join('\n').contains(a), qPrintable(a));
  }
};

// Builds a main with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestResidents)
#include "test_residents.moc"
