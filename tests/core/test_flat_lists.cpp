// The flat lists: the filters and sort orders of "Daire Raporları" as the
// rows they choose, every report kind as the pages it renders, the flat
// picker filling the filters, and the closing of the screen.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/flat_list_layouts.h"
#include "core/flat_list_query.h"
#include "core/untkartarama.h"
#include "core/untraporfishrist.h"
#include "dm_fixture.h"
#include "printed_rows.h"
#include "flat_picker_script.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

namespace {

using Fill = std::function<void(Tfrmraporfihrist&)>;

// Each case is run by filtersAndOrders(): fill sets the fields of a freshly shown screen, kind
// goes to buildFlatListQuery() beside the resulting filter, and keys is what the SIRA values give
// when joined with commas. A wrong order fails a case just as a wrong choice of rows does.
struct QueryCase {
  const char* name;
  Fill fill;
  int kind;
  QString keys;  // SIRA of the rows, in order
};

// Index 2 sets no condition on ISLEM, so flat 3 (AYRILDI) joins the list. Cases that expect flat 3
// beside NORMAL flats must call this first.
void clearStatus(Tfrmraporfihrist& s) { s.statusBox()->setCurrentIndex(2); }
// The entry must match in full, trailing blank included, or findText() gives -1. QVERIFY2 then
// marks the test failed and leaves this helper only, before -1 could clear the box; the calling
// case runs on.
void sortBy(Tfrmraporfihrist& s, const QString& entry) {
  const int i = s.sortBox()->findText(entry);
  QVERIFY2(i >= 0, qPrintable(entry));
  s.sortBox()->setCurrentIndex(i);
}

// Flats with NORMAL status in door order: 2 (11), 1 (12), 4 (110); flat 3 has left.
// Blood groups (KABULSAYI): 4 0+, 2 A+, 1 B+; the documents answers in BELGE2
// would order them 1, 4, 2.
const std::vector<QueryCase>& queryCases() {
  // Built once, so the index a data row carries means the same case when the test reads it back.
  // Door order is numeric: as text 110 would come before 12 and give 2,4,1. The two sorts by group
  // and by block both follow GRUBU (A for 2 and 4, B for 1); by OZEL_KODU3, flat 1 with G1 would
  // lead.
  static const std::vector<QueryCase> cases{
      {"opening: NORMAL flats by door", [](auto&) {}, 6, "2,1,4"},
      {"status emptied: every flat", [](auto& s) { clearStatus(s); }, 6, "2,1,3,4"},
      {"status AYRILDI", [](auto& s) { s.statusBox()->setCurrentIndex(1); }, 6, "3"},
      {"first province only: no condition", [](auto& s) { s.provinceFromEdit()->setText("Ankara"); }, 6, "2,1,4"},
      {"second district only: no condition", [](auto& s) { s.districtToEdit()->setText("Bornova"); }, 6, "2,1,4"},
      {"province range",
       [](auto& s) {
         // Flat 3 is the one in Bursa and has left, so the opening NORMAL status would hide it.
         // With the status emptied, both ends of the range count: Ankara gives flat 1 and Bursa
         // flat 3.
         clearStatus(s);
         s.provinceFromEdit()->setText("Ankara");
         s.provinceToEdit()->setText("Bursa");
       },
       6, "1,3"},
      {"district range",
       [](auto& s) {
         // The same value at both ends still finds flat 2, because BETWEEN includes its limits.
         s.districtFromEdit()->setText("Bornova");
         s.districtToEdit()->setText("Bornova");
       },
       6, "2"},
      {"door matches whole value", [](auto& s) { s.doorEdit()->setText("11"); }, 6, "2"},
      {"first name: no wildcard added", [](auto& s) { s.firstNameEdit()->setText("Ayş"); }, 6, ""},
      {"last name with a quote", [](auto& s) { s.lastNameEdit()->setText("O'Brien"); }, 6, "2"},
      {"quote cannot widen the query", [](auto& s) { s.lastNameEdit()->setText("x' OR '1'='1"); }, 6, ""},
      {"block", [](auto& s) { s.blockBox()->setCurrentText("A"); }, 6, "2,4"},
      {"owner", [](auto& s) { s.ownerEdit()->setText("Kaya Emlak"); }, 6, "4"},
      {"group", [](auto& s) { s.groupBox()->setCurrentText("G2"); }, 6, "2,4"},
      {"by first name", [](auto& s) { sortBy(s, "Adına Göre Sırala"); }, 6, "1,2,4"},
      {"by last name", [](auto& s) { sortBy(s, "Soyadına Göre Sırala"); }, 6, "4,1,2"},
      {"by group (trailing blank)", [](auto& s) { sortBy(s, "Grubuna Göre Sırala "); }, 6, "2,4,1"},
      {"by block: as by group", [](auto& s) { sortBy(s, "Bloğuna Göre Sırala"); }, 6, "2,4,1"},
      {"by owner", [](auto& s) { sortBy(s, "Ünvanına Göre Sırala"); }, 6, "1,4,2"},
      {"by blood group", [](auto& s) { sortBy(s, "Kan Grubuna Göre Sırala"); }, 6, "4,2,1"},
      {"blood-group list ignores the order chosen", [](auto& s) { sortBy(s, "Adına Göre Sırala"); }, 16, "4,2,1"},
  };
  return cases;
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and all of them share one database, so a
// new test belongs above the one that drops KART. The report kind in dm also outlives a test; each
// test that presses the report button sets it first.
class TestFlatLists : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;
  // Borrowed from fx_, which owns it; valid from initTestCase() until cleanupTestCase() resets the
  // fixture.
  ui::ScriptedUiServices* script_ = nullptr;

  // keys() and values() of a QVariantMap both follow the sorted keys, so names and values stay
  // paired whatever order the caller wrote. SIRA and ADI, for example, give "(ADI, SIRA) VALUES
  // (?, ?)". Column names go into the statement as text, so they must come from the test itself;
  // values are bound.
  void addFlat(const QVariantMap& values) {
    QStringList marks(values.size(), QStringLiteral("?"));
    fx_->exec(QStringLiteral("INSERT INTO KART (%1) VALUES (%2)").arg(values.keys().join(", "), marks.join(", ")),
              values.values());
  }
  // "Rapor Al" on the screen; the preview's document when one was shown.
  std::optional<report::Document> takeReport(Tfrmraporfihrist& s) {
    // Stays empty when no preview opens, which is how a caller tells "no report" from a report
    // without lines.
    std::optional<report::Document> shown;
    // The handler must be in place before the click, since it stands in for the user at the modal
    // dialog. It accepts whatever dialog comes but keeps a document only from a preview, as a copy
    // that outlives the dialog.
    script_->onModal([&shown](QDialog& d) {
      if (auto* p = qobject_cast<report::PreviewDialog*>(&d)) shown = p->document();
      return int(QDialog::Accepted);
    });
    // click() runs the connected slot before it returns, so shown has its final value on the next
    // line.
    s.reportButton()->click();
    return shown;
  }

 private slots:
  // One file for every case: the cases only read it (the last one drops KART).
  void initTestCase() {
    fx_ = std::make_unique<DmFixture>();
    script_ = fx_->script.get();
    // The same number as BLGLKODU in the next insert, whose name kinds() looks for in the reports.
    fx_->module->SiteCode = "1";
    fx_->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Kuzey Sitesi')");
    // The rows of GRUPTANIM and KURAGRUPTANIM supply the entries of the block and group boxes.
    // openingState() counts on two of each, as it checks the position of the second.
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'A')");
    fx_->exec("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'B')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'G1')");
    fx_->exec("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'G2')");
    // clang-format off
    addFlat({{"SIRA", 1}, {"CARIKODU", 12}, {"UYENO", "U1"}, {"ADI", "Ayşe"}, {"SOYADI", "Demir"},
             {"UNVANI", "Ahmet Yılmaz"}, {"GRUBU", "B"}, {"OZEL_KODU3", "G1"}, {"ISLEM", "NORMAL"},
             {"ILI", "Ankara"}, {"ILCESI", "Çankaya"}, {"KABULSAYI", "B+"}, {"BELGE2", "Evet"}, {"M2", 120.5}, {"YAPIALANI", 40},
             {"TCKIMLIKNO", "11111111110"}, {"EVTEL", "0312 111"}, {"ISTEL", "0312 911"}, {"EVCEP", "0532 111"},
             {"E_MAIL", "ayse@ev.tr"}, {"EVADRESI", "Gül Sok. 1"}, {"EVILCE", "Çankaya"}, {"EVIL", "Ankara"},
             {"ISADRES", "Ofis Cad. 9"}, {"ISILCE", "Kızılay"}, {"ISIL", "Ankara"}, {"ARACPLAKASI", "06 AB 12"},
             {"ARACPLAKASI2", "06 CD 34"}, {"KIRACIADSOYAD", "Kiracı Bir"}, {"KIRACIPLAKA1", "06 KR 1"},
             {"KIRACICEPTEL", "0555 101"}, {"KIRACIEMAIL", "kiraci@ev.tr"}, {"WEBPAROLA", "Sır-Parola-1"}});
    // Has a quote in the last name, only a mobile number and no business address, so the lists
    // also show what a line looks like when cells are empty. M2 (80) and YAPIALANI (60) differ, so
    // a list that takes the wrong column shows it.
    addFlat({{"SIRA", 2}, {"CARIKODU", 11}, {"UYENO", "U2"}, {"ADI", "Mehmet"}, {"SOYADI", "O'Brien"},
             {"UNVANI", "Zafer Ltd"}, {"GRUBU", "A"}, {"OZEL_KODU3", "G2"}, {"ISLEM", "NORMAL"},
             {"ILI", "İzmir"}, {"ILCESI", "Bornova"}, {"KABULSAYI", "A+"}, {"BELGE2", "Hayır"}, {"M2", 80}, {"YAPIALANI", 60},
             {"TCKIMLIKNO", "22222222220"}, {"EVCEP", "0533 222"}, {"EVADRESI", "Çam Sok. 2"},
             {"EVILCE", "Bornova"}, {"EVIL", "İzmir"}, {"WEBPAROLA", "Sır-Parola-2"}});
    // The flat that must stay out of the reports. Its YAPIALANI of 100 would turn the land total
    // of 125 into 225, and its blood group would put a second line under A+.
    addFlat({{"SIRA", 3}, {"CARIKODU", 13}, {"ADI", "Can"}, {"SOYADI", "Kaya"}, {"GRUBU", "A"},
             {"OZEL_KODU3", "G1"}, {"ISLEM", "AYRILDI"}, {"ILI", "Bursa"}, {"KABULSAYI", "A+"}, {"M2", 100},
             {"YAPIALANI", 100}, {"WEBPAROLA", "Sır-Parola-3"}});
    // Without UYENO the door prints alone, "110" and not "110 / ". The door starts with 11, so a
    // search for 11 that matched beginnings would wrongly bring this flat too.
    addFlat({{"SIRA", 4}, {"CARIKODU", 110}, {"ADI", "Zeynep"}, {"SOYADI", "Aksoy"}, {"UNVANI", "Kaya Emlak"},
             {"GRUBU", "A"}, {"OZEL_KODU3", "G2"}, {"ISLEM", "NORMAL"}, {"ILI", "Konya"}, {"KABULSAYI", "0+"}, {"BELGE2", "Evet"},
             {"M2", 50}, {"YAPIALANI", 25}, {"EVADRESI", "Lale Sok. 4"}, {"EVILCE", "Meram"}, {"EVIL", "Konya"},
             {"WEBPAROLA", "Sır-Parola-4"}});
    // clang-format on
    fx_->module->Tr1.commitRetaining();
  }
  // Runs before each data row as well, so the counts of dialogs and messages a test checks are its
  // own, although the script is shared.
  void init() {
    script_->messages.clear();
    script_->modalCount = 0;
  }
  // script_ must not be used after this, as its owner is gone.
  void cleanupTestCase() { fx_.reset(); }

  void openingState() {
    Tfrmraporfihrist s;
    s.show();
    QCOMPARE(s.windowTitle(), QStringLiteral("Daire Raporları"));
    QCOMPARE(s.statusBox()->currentText(), QStringLiteral("NORMAL"));
    QCOMPARE(s.sortBox()->currentText(), QStringLiteral("Daire No'ya Göre Sırala"));
    // Position 0 is the empty entry and 1 is A. The group box below follows the same pattern with
    // G1 and G2.
    QCOMPARE(s.blockBox()->findText("B"), 2);  // after the empty entry
    QCOMPARE(s.groupBox()->findText("G2"), 2);
    QCOMPARE(s.blockBox()->currentText(), QString());
  }

  // The statement itself: the conditions in the fields' order, each value a parameter.
  void everyValueIsAParameter() {
    // The values are given by position, so they must follow the order in which FlatListFilter
    // declares its fields: door, first name, last name, block, status, two provinces, two
    // districts, owner, group and sort entry.
    FlatListFilter f{"11",    "Ali",     "Veli",  "A",     "NORMAL", "Ankara",
                     "Bursa", "Bornova", "Konak", "Sahip", "G1",     "Adına Göre Sırala"};
    const FlatListQuery q = buildFlatListQuery(f, 6);
    // Nine conditions take eleven marks because each of the two ranges needs two. Status and group
    // are compared with =, the other single values with LIKE.
    QCOMPARE(q.sql, QStringLiteral("SELECT * FROM KART WHERE CARIKODU LIKE ? AND ADI LIKE ? AND SOYADI LIKE ? AND "
                                   "GRUBU LIKE ? AND ISLEM = ? AND ILI BETWEEN ? AND ? AND ILCESI BETWEEN ? AND ? "
                                   "AND UNVANI LIKE ? AND OZEL_KODU3 = ? ORDER BY ADI"));
    // Eleven values from twelve fields: the sort entry is no parameter, it only selects the ORDER
    // BY column.
    QCOMPARE(q.params,
             (QVariantList{"11", "Ali", "Veli", "A", "NORMAL", "Ankara", "Bursa", "Bornova", "Konak", "Sahip", "G1"}));
    // An empty filter leaves out WHERE altogether. A sort entry that is not known adds no ORDER
    // BY, so its text never reaches the statement.
    f = {};
    f.sortEntry = "Başka bir sıra";
    QCOMPARE(buildFlatListQuery(f, 6).sql, QStringLiteral("SELECT * FROM KART"));
  }

  // Only the index travels through the data table; the case itself, with its function, is looked
  // up again in queryCases().
  void filtersAndOrders_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(queryCases().size()); ++i) QTest::newRow(queryCases()[size_t(i)].name) << i;
  }
  // Takes the filter from the screen but runs the query directly, without the report button. The
  // kind therefore comes from the case and dm->ReportKind plays no part.
  void filtersAndOrders() {
    QFETCH(int, index);
    const QueryCase& c = queryCases()[size_t(index)];
    Tfrmraporfihrist s;
    s.show();
    c.fill(s);
    const report::RowSet rows = runFlatList(*fx_->module, buildFlatListQuery(s.filter(), c.kind));
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r) keys << QString::number(rows.value(r, "SIRA").toInt());
    QCOMPARE(keys.join(','), c.keys);
    // The statement for these flats is SELECT *, yet the row set has no such column: it is dropped
    // on the way, before a layout could print it.
    QCOMPARE(rows.fieldIndex("WEBPAROLA"), -1);
  }

  // Every kind through "Rapor Al" with the opening filters (NORMAL flats by door).
  void kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");  // rows that must appear, in this order
    // Puts the kind into the row's name too, so a failure tells which list broke.
    auto row = [](int kind, const char* name, const QStringList& expected) {
      QTest::addRow("%d %s", kind, name) << kind << expected;
    };
    // Flats 2, 1 and 4 are NORMAL. The label sheets are the kinds below that do not expect this
    // line.
    const QString count = "3 Adet İşlem";
    row(1, "directory",
        {"ÜYE FİHRİST LİSTESİ", "11 / U2 | Zafer Ltd | Mehmet O'Brien | A | G2 | 0533 222 | Çam Sok. 2 Bornova İzmir",
         "12 / U1 | Ahmet Yılmaz | Ayşe Demir | B | G1 | 0312 911 | 0532 111 | Gül Sok. 1 Çankaya Ankara | ayse@ev.tr "
         "| 06 AB 12",
         "110 | Kaya Emlak | Zeynep Aksoy", count});
    // The last figure is YAPIALANI, printed with two decimals and a comma: 60 becomes 60,00.
    row(2, "attendance",
        {"H A Z İ R U N       C E T V E L İ", "Asaleten | Vekaleten",
         "1 | 11 / U2 | Mehmet O'Brien | Zafer Ltd | A | 60,00", "2 | 12 / U1 | Ayşe Demir | Ahmet Yılmaz | B | 40,00",
         "3 | 110 | Zeynep Aksoy | Kaya Emlak | A | 25,00", count});
    // Flat 1 has three different numbers, so the order home, business, mobile can be checked. The
    // directory above prints only its business and mobile numbers, the land shares below home and
    // mobile.
    row(3, "telephones",
        {"ÜYELERİN TELEFON LİSTESİ", "1 | 11 / U2 | Mehmet | O'Brien | 0533 222",
         "2 | 12 / U1 | Ayşe | Demir | 0312 111 | 0312 911 | 0532 111", "3 | 110 | Zeynep | Aksoy", count});
    row(4, "home addresses",
        {"ADRES LİSTESİ", "1 | 11 | Mehmet | O'Brien | Çam Sok. 2 | Bornova | İzmir",
         "2 | 12 | Ayşe | Demir | Gül Sok. 1 | Çankaya | Ankara",
         "3 | 110 | Zeynep | Aksoy | Lale Sok. 4 | Meram | Konya", count});
    // Only flat 1 has a business address; the others keep their line and number, which ends after
    // the name. Home addresses showing up here would mean the wrong columns were read.
    row(5, "business addresses",
        {"İŞ ADRESİ LİSTESİ", "İş Adresi", "1 | 11 | Mehmet | O'Brien",
         "2 | 12 | Ayşe | Demir | Ofis Cad. 9 | Kızılay | Ankara", "3 | 110 | Zeynep | Aksoy", count});
    row(6, "flats",
        {"ÜYELERİN LİSTESİ", "1 | 11 / U2 | Mehmet | O'Brien | A | G2 | 0533 222",
         "2 | 12 / U1 | Ayşe | Demir | B | G1 | 0532 111 | ayse@ev.tr", "3 | 110 | Zeynep | Aksoy | A | G2", count});
    row(7, "letters home",
        {"TAAHHÜTLÜ MEKTUP LİSTESİ", "Mektup No | Ev Adresi",
         "1 | 11 / U2 | Mehmet | O'Brien | Çam Sok. 2 | Bornova | İzmir", "2 | 12 / U1 | Ayşe | Demir | Gül Sok. 1",
         "3 | 110 | Zeynep | Aksoy | Lale Sok. 4", count});
    // Shares its title with kind 7, so the column heading and the address are what tell the two
    // apart.
    row(8, "letters business",
        {"TAAHHÜTLÜ MEKTUP LİSTESİ", "Mektup No | İş Adresi",
         "2 | 12 / U1 | Ayşe | Demir | Ofis Cad. 9 | Kızılay | Ankara", count});
    // Labels lie side by side, so one printed line holds the same field of three flats. With two
    // across (kind 15) the third flat starts a new row of labels.
    row(10, "labels 3x7",
        {"Mehmet O'Brien | Ayşe Demir | Zeynep Aksoy", "Çam Sok. 2 | Gül Sok. 1 | Lale Sok. 4",
         "Bornova / İzmir | Çankaya / Ankara | Meram / Konya"});
    row(15, "labels 2x7",
        {"Mehmet O'Brien | Ayşe Demir", "Bornova / İzmir | Çankaya / Ankara", "Zeynep Aksoy", "Meram / Konya"});
    // Expected of both kind 11 and kind 38. The total is 60 + 40 + 25 = 125, and the member number
    // stands before the door here, "U2 / 11".
    const QStringList land{"ÜYELERİN ARSA PAYI LİSTESİ",
                           "1 | U2 / 11 | Mehmet | O'Brien | A | G2 | Zafer Ltd | 0533 222 | 60,00",
                           "2 | U1 / 12 | Ayşe | Demir | B | G1 | Ahmet Yılmaz | 0312 111 | 0532 111 | 40,00",
                           "3 | 110 | Zeynep | Aksoy | A | G2 | Kaya Emlak | 25,00",
                           "Toplam :  | 125,00",
                           count};
    row(11, "land shares (flat register)", land);
    row(38, "land shares", land);
    // Reads M2 in place of YAPIALANI: 80 + 120,5 + 50 = 250,5.
    row(12, "floor areas",
        {"ÜYELERİN M2 PAYI LİSTESİ", "M2 Payı",
         "1 | U2 / 11 | Mehmet | O'Brien | A | G2 | Zafer Ltd | 0533 222 | 80,00",
         "2 | U1 / 12 | Ayşe | Demir | B | G1 | Ahmet Yılmaz | 0312 111 | 0532 111 | 120,50",
         "3 | 110 | Zeynep | Aksoy", "250,50", count});
    row(13, "plates",
        {"ÜYELERİN ARAÇ PLAKA LİSTESİ", "1 | 11 / U2 | Mehmet | O'Brien | A | G2",
         "2 | 12 / U1 | Ayşe | Demir | B | G1 | 06 AB 12 | 06 CD 34", "3 | 110 | Zeynep | Aksoy", count});
    // The group headings follow KABULSAYI, while the line number runs on through the groups
    // instead of starting again at 1.
    row(16, "blood groups",
        {"KAN GRUPLARINA GÖRE DAİRE LİSTESİ", "Kan Grubu : 0+", "1 | Zeynep Aksoy | A", "Kan Grubu : A+",
         "2 | Mehmet O'Brien | 22222222220 | A | 0533 222", "Kan Grubu : B+",
         "3 | Ayşe Demir | 11111111110 | B | 0532 111", count});
    row(17, "identity numbers",
        {"ÜYELERİN TC KİMLİK LİSTESİ", "1 | 11 | Mehmet | O'Brien | 22222222220", "2 | 12 | Ayşe | Demir | 11111111110",
         "3 | 110 | Zeynep | Aksoy", count});
    // Flat, owner and tenant stand side by side, so one printed line mixes cells of all three.
    // Flat 2 has no tenant: the caption "Adı Soyadı :" still prints, with nothing after it.
    row(18, "owners and tenants",
        {"EV SAHİBİ-KİRACI", "DETAYLI LİSTE", "Daire Bilgileri | Ev Sahibi Bilgileri | Kiracı Bilgileri",
         "Blok : | A | Adı Soyadı : | Mehmet O'Brien | Adı Soyadı :", "Daire/Üye No : | 11 / U2 | Cep Tel : | 0533 222",
         "Blok : | B | Adı Soyadı : | Ayşe Demir | Adı Soyadı : | Kiracı Bir",
         "Daire/Üye No : | 12 / U1 | Cep Tel : | 0532 111 | Plaka : | 06 KR 1",
         "E-Mail : | ayse@ev.tr | Cep Tel : | 0555 101", "Ev Adresi : | Gül Sok. 1 | E-Mail : | kiraci@ev.tr",
         "İş Adresi : | Ofis Cad. 9", "Blok : | A | Adı Soyadı : | Zeynep Aksoy", count});
  }
  void kinds() {
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    // Set before the screen is made; the button takes no kind of its own.
    dm->ReportKind = kind;
    Tfrmraporfihrist s;
    s.show();
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Accepted));
    const QStringList rows = printedRows(*doc);
    // Joined for the checks of what must be absent. Flat 3's last name is sought as "Kaya |",
    // since plain "Kaya" also occurs in flat 4's owner, Kaya Emlak, who may print.
    const QString all = rows.join('\n');
    const QString missing = missingInOrder(rows, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Only the chosen flats print, and no page ever shows a web password.
    QVERIFY2(!all.contains("Kaya |") && !all.contains("Can "), qPrintable(all));
    // The web passwords of all four flats begin with this text, so one search covers them.
    QVERIFY2(!all.contains("Sır-Parola"), qPrintable(all));
    // Label sheets carry neither the site's name nor a page number. Comparing with !label checks
    // both directions: the other kinds must have them.
    const bool label = kind == 10 || kind == 15;
    QCOMPARE(all.contains("Kuzey Sitesi"), !label);
    QCOMPARE(all.contains("Sayfa : 1"), !label);
  }

  // A kind without a list reads the flats and closes without a report.
  void kindWithoutListClosesWithoutReport_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("0") << 0;
    QTest::newRow("9") << 9;
    QTest::newRow("22") << 22;
  }
  // No message may appear either, which sets this quiet close apart from the database error below.
  void kindWithoutListClosesWithoutReport() {
    QFETCH(int, kind);
    dm->ReportKind = kind;
    Tfrmraporfihrist s;
    s.show();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);  // no preview
    QVERIFY(!s.isVisible());
    QVERIFY(script_->messages.isEmpty());
  }

  void emptyResultShowsTheListWithoutLines() {
    dm->ReportKind = 6;
    Tfrmraporfihrist s;
    s.show();
    // No flat has this door. The preview still opens, with title and a count of 0.
    s.doorEdit()->setText("999");
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    const QString all = doc->allTexts().join('\n');
    QVERIFY(all.contains("ÜYELERİN LİSTESİ"));
    QVERIFY2(all.contains("0 Adet İşlem"), qPrintable(all));
  }

  void vazgecClosesWithoutReport() {
    dm->ReportKind = 6;
    Tfrmraporfihrist s;
    s.show();
    s.cancelButton()->click();
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(script_->modalCount, 0);
  }

  // "Daire Arama" fills door and name; the list then holds that flat only
  // (door 11 does not match door 110).
  void searchFillsTheFilters() {
    dm->ReportKind = 6;
    Tfrmraporfihrist s;
    s.show();
    // The owner of flat 2, so this condition does not shut out the flat picked below.
    s.ownerEdit()->setText("Zafer Ltd");
    // 0 is what the picker returns when nothing was chosen; the filters must then stay as they
    // were.
    pickFlatNext(*script_, 0);
    s.searchButton()->click();
    QCOMPARE(s.doorEdit()->text(), QString());
    // 2 is the key (SIRA), not the door: the screen has to look up door 11 and the name for it.
    pickFlatNext(*script_, 2);
    s.searchButton()->click();
    QCOMPARE(s.doorEdit()->text(), QStringLiteral("11"));
    QCOMPARE(s.firstNameEdit()->text(), QStringLiteral("Mehmet"));
    QCOMPARE(s.lastNameEdit()->text(), QStringLiteral("O'Brien"));
    QCOMPARE(s.focusWidget(), s.ownerEdit());
    const std::optional<report::Document> doc = takeReport(s);
    QVERIFY(doc.has_value());
    const QString all = doc->allTexts().join('\n');
    QVERIFY2(all.contains("O'Brien") && !all.contains("Aksoy") && all.contains("1 Adet İşlem"), qPrintable(all));
  }

  // Last: it drops the flats table of the shared file.
  void databaseErrorKeepsTheScreenOpen() {
    dm->ReportKind = 6;
    Tfrmraporfihrist s;
    s.show();
    // Dropped only after the screen is open, so that the failure comes from the report's own
    // query. The commit makes the drop final before the button is pressed.
    fx_->exec("DROP TABLE KART");
    fx_->module->Tr1.commitRetaining();
    s.reportButton()->click();
    QCOMPARE(script_->modalCount, 0);  // no preview
    // Unlike a kind without a list, a failed query leaves the screen up, with one error that names
    // the table.
    QVERIFY(s.isVisible());
    QCOMPARE(script_->messages.size(), 1);
    QCOMPARE(script_->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(script_->messages[0].text.contains("KART"));
  }
};

QTEST_MAIN(TestFlatLists)
#include "test_flat_lists.moc"
