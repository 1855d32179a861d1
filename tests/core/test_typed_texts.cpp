// What users type reaching the database through the screens: a search text
// longer than the column it is compared with finds what it should (often
// nothing) without an error, in every search of the registers; a text with
// a character the file cannot hold is refused by a save with a message that
// names the character, and nothing is stored.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

#include "core/flat_list_query.h"
#include "core/flat_picker_query.h"
#include "core/resident_search.h"
#include "core/untkart.h"
#include "platform/ui/dataeditor.h"
#include "dm_fixture.h"

using State = db::Dataset::State;

namespace {

// Door numbers of the listed flats, in the order listed.
QList<int> doorsOf(const report::RowSet& rows) {
  QList<int> out;
  const int f = int(rows.fields().indexOf(QStringLiteral("CARIKODU")));
  for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, f).toInt();
  return out;
}

QString repeated(const QString& start, int length, QChar fill = u'x') {
  return start + QString(length - int(start.size()), fill);
}

}  // namespace

class TestTypedTexts : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;

  void addFlatsAndFamilies() {
    // KART.ADI and SOYADI hold 25 characters, TCKIMLIKNO 11, GRUBU 25, UNVANI 80;
    // AILE.ADI and DOGYER 50, PLAKA 30.
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, ISLEM, TCKIMLIKNO, UNVANI) VALUES "
              "(1, 1, 'Mehmetcanberk', 'Yıldırımoğulları', 'A Blok', 'NORMAL', '11111111111', "
              "'Yıldırımoğulları Gayrimenkul')");
    fx_->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, ISLEM, TCKIMLIKNO) VALUES "
              "(2, 21, 'Ayşe', 'Kaya', 'B Blok', 'NORMAL', '22222222222')");
    fx_->exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, PLAKA, DOGYER) VALUES "
              "(1, '1', 'Mehmetcanberk', 'Yıldırımoğulları', '34 ABC 12', 'İstanbul')");
    fx_->exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, DOGYER) VALUES (2, '2', 'Ayşe', 'Kaya', 'Sivas')");
    fx_->module->Tr1.commitRetaining();
  }

  // The flat register's side list, typed into as a user does.
  QList<int> registerSearch(const QString& box, const QString& text) {
    Tfrmkart s;
    s.show();
    s.statusChoice()->setCurrentText(QStringLiteral("TÜMÜ"));
    emit s.statusChoice()->activated(s.statusChoice()->currentIndex());
    QLineEdit* e = box == "name" ? s.nameSearch() : box == "door" ? s.doorSearch() : s.blockSearch();
    e->setText(text);
    emit e->textEdited(text);
    QList<int> out;
    db::Dataset& t = s.flats();
    for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, t.fieldIndex("CARIKODU")).toInt();
    return out;
  }

  QList<int> pickerSearch(const QString& box, const QString& text) {
    const FilterBuilder f = flatPickerQuery(box == "name" ? FlatPickerBox::Name : FlatPickerBox::Block, text);
    db::Query q(fx_->module->database, fx_->module->Tr1, f.sql());
    f.bind(q);
    q.execute();
    QList<int> out;
    while (q.next()) out << q.value("CARIKODU").toInt();
    return out;
  }

  QList<int> flatListSearch(const QString& field, const QString& text) {
    FlatListFilter f;
    (field == "door" ? f.door : field == "first" ? f.firstName : f.owner) = text;
    f.sortEntry = flatListSortEntries().first();
    return doorsOf(runFlatList(*fx_->module, buildFlatListQuery(f, 6)));
  }

  QList<int> residentSearch(const QString& field, const QString& text) {
    ResidentFilter f;
    (field == "first" ? f.firstName : field == "place" ? f.birthPlace : f.plate) = text;
    return doorsOf(findResidents(*fx_->module, f));
  }

 private slots:
  void init() {
    fx_ = std::make_unique<DmFixture>();
    dm->SiteCode = "3";
    addFlatsAndFamilies();
  }
  void cleanup() { fx_.reset(); }

  void longSearchTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("doors");
    // Longer than the identity number searched beside the names.
    QTest::newRow("register name, 13 letters") << "register" << "name" << "mehmetcanberk" << QList<int>{1};
    QTest::newRow("register name, longer than every column") << "register" << "name" << repeated("Kaya", 26)
                                                             << QList<int>{};
    QTest::newRow("register door, 101 digits") << "register" << "door" << QString(101, u'1') << QList<int>{};
    QTest::newRow("register block, 101 letters") << "register" << "block" << repeated("A Blok", 101) << QList<int>{};
    QTest::newRow("picker name, 26 letters") << "picker" << "name" << repeated("Yıldırımoğulları", 26) << QList<int>{};
    QTest::newRow("picker block, 26 letters") << "picker" << "block" << repeated("B Blok", 26) << QList<int>{};
    // A pattern may be longer than what it matches.
    QTest::newRow("flat list name pattern, 27 characters")
        << "list" << "first" << repeated("Mehmetcanberk", 27, u'%') << QList<int>{1};
    QTest::newRow("flat list door pattern, 31 characters") << "list" << "door" << repeated("", 30, u'%') + "1"
                                                           << QList<int>{1, 21};
    QTest::newRow("flat list owner, 81 letters") << "list" << "owner" << repeated("Yıldırımoğulları", 81)
                                                 << QList<int>{};
    QTest::newRow("resident name, 51 letters") << "residents" << "first" << repeated("Mehmetcanberk", 51)
                                               << QList<int>{};
    QTest::newRow("resident birth place, 51 letters") << "residents" << "place" << repeated("Sivas", 51)
                                                      << QList<int>{};
    QTest::newRow("resident plate, 31 characters") << "residents" << "plate" << repeated("34 ABC 12", 31)
                                                   << QList<int>{};
  }
  void longSearchTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QList<int>, doors);
    QList<int> got;
    if (screen == "register")
      got = registerSearch(box, text);
    else if (screen == "picker")
      got = pickerSearch(box, text);
    else if (screen == "list")
      got = flatListSearch(box, text);
    else
      got = residentSearch(box, text);
    QCOMPARE(fx_->script->messageTexts(), QStringList{});
    QCOMPARE(got, doors);
  }

  // A name the file cannot hold: the save says which character, the flat
  // stays as it was in the file and on the screen, for correction.
  void unstorableNameIsRefusedBySave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("character");
    QTest::newRow("Polish") << QStringLiteral("Łukasz") << QStringLiteral("Ł");
    QTest::newRow("Cyrillic") << QStringLiteral("Иван") << QStringLiteral("И");
    QTest::newRow("Greek") << QStringLiteral("Ωμέγα") << QStringLiteral("Ω");
    QTest::newRow("Turkish and euro pass") << QStringLiteral("Ğülşen İçöz €") << QString();
  }
  void unstorableNameIsRefusedBySave() {
    QFETCH(QString, name);
    QFETCH(QString, character);
    Tfrmkart s;
    s.show();
    db::Dataset& t = s.flats();
    QVERIFY(t.locate("SIRA", 2));
    QLineEdit* first = nullptr;
    for (ui::DataEditor* e : ui::editorsOf(t))
      if (e->field() == "ADI") first = qobject_cast<QLineEdit*>(e->widget());
    QVERIFY(first);
    first->setFocus();
    first->selectAll();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name);  // what a keyboard layout sends
    QApplication::sendEvent(first, &typed);
    QCOMPARE(first->text(), name);
    s.toolbar()->action(ui::RecordCommand::Save)->trigger();
    const QString stored = fx_->committed("SELECT ADI FROM KART WHERE SIRA = 2").toString();
    if (character.isEmpty()) {
      QCOMPARE(stored, name);
      QCOMPARE(fx_->script->messageTexts(), QStringList{Tfrmkart::savedMessage()});
      return;
    }
    QCOMPARE(stored, QStringLiteral("Ayşe"));
    QCOMPARE(fx_->script->messageTexts(),
             QStringList{QStringLiteral("ADI alanına yazılan \"%1\" metnindeki \"%2\" karakteri veritabanında saklanamaz.")
                             .arg(name, character)});
    QCOMPARE(t.state(), State::Edit);
    QCOMPARE(t.text("ADI"), name);
  }
};

QTEST_MAIN(TestTypedTexts)
#include "test_typed_texts.moc"
