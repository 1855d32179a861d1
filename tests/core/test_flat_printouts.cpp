// The flat register's own printouts, rendered for a fixture flat and read
// from the page model: what each prints of the flat, its family and its
// ledger, in order; what none of them may print (the web password, another
// flat's rows) and what the blank form leaves out.

#include <QtTest>

#include "core/flat_printouts.h"
#include "platform/report/render.h"
#include "dm_fixture.h"
#include "printed_rows.h"

using namespace flatprintouts;

namespace {

// A fixed print date, expected as 17.05.2024, keeps the texts independent of the day the test
// runs.
const QDate kToday(2024, 5, 17);
const QString kPassword = QStringLiteral("Gizli-Parola-42");

// Texts of the flat that a printout naming the flat prints.
const QStringList kFlatNamed = {"Blok : | A Blok", "Üye / Daire No : | D-7 / 12", "Mülk Sahibi : | Yılmaz Ticaret",
                                "Adı Soyadı : | Ayşe Yılmaz", "Adresi : | Çamlık Sk. 5 Kadıköy / İstanbul"};

// The flat's ledger in date order with its running balance: the 05.02 debt
// sorts before the interest line of the same day; kind 99 has no payment kind.
const QStringList kLines = {"1 | 05.01.2024 | 1 | Aidat | Borç | 1.000,00 | 1.000,00 | TL",
                            "2 | 20.01.2024 | 1 | Aidat | Ödenen | 400,00 | 600,00 | TL",
                            "3 | 05.02.2024 | 1 | Aidat | Borç | 1.000,00 | 1.600,00 | TL",
                            "4 | 05.02.2024 | 25 | Gecikme Faizi | Gecikme Faizi | 12,50 | 1.612,50 | TL",
                            "5 | 10.02.2024 | 99 | Su | Borç | 50,00 | 1.662,50 | TL"};

}  // namespace

// One fixture database is filled in initTestCase and only read afterwards, so the cases do not
// depend on each other's order. Each case goes through printed(), which gathers the flat's data,
// renders the definition and flattens the pages to text rows with cells joined by " | ". The
// expected texts are then searched for in that string, so a change to the row format of rowTexts
// breaks every table entry that contains a separator.
class TestFlatPrintouts : public QObject {
  Q_OBJECT

  std::unique_ptr<DmFixture> fx_;

  void exec(const QString& sql, const QVariantList& params = {}) { fx_->exec(sql, params); }

  // The printout rendered for flat 7, its pages' rows joined by new lines.
  QString printed(FlatPrintout p, qint64 flat = 7, int* pages = nullptr, QStringList* tooWide = nullptr) {
    report::ReportData d = data(*fx_->module, p, flat);
    // The date has to be set before render(), which turns the data into the finished page texts.
    d.setPrintDate(kToday);
    const report::Document doc = report::render(definition(p), d);
    if (pages) *pages = doc.pageCount();
    if (tooWide) *tooWide = textsWiderThanTheirBoxes(doc);
    QStringList rows;
    for (const report::Page& page : doc.pages) rows += report::rowTexts(page);
    return rows.join('\n');
  }

 private slots:
  // Three flats play fixed parts: 7 has its details, family and ledger filled, 8 is the neighbour
  // whose rows must not leak into the printouts of 7, and 9 has no ledger lines.
  void initTestCase() {
    fx_ = std::make_unique<DmFixture>();
    // The same code as BLGLKODU in the KOOPERATIF row inserted next, which holds the site title,
    // bank details and board name that the printouts are expected to show.
    fx_->module->SiteCode = "1";
    exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, TEL, BANKAAD, SUBE, HESAPNO, IBANNO) "
         "VALUES (1, 'Kuzey Sitesi', 'Hasan Başkan', '0212 555 00 00', 'Vakıfbank', 'Merkez', '123-456', "
         "'TR99 0015')");
    // Key 7, door 12 and member number D-7 all differ, so a printout that mixes them up fails on
    // "D-7 / 12". The password is the only bound value, because the check in printouts() looks for
    // the same constant.
    exec("INSERT INTO KART (SIRA, CARIKODU, UYENO, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3, KAYDEDEN, "
         "EVADRESI, EVILCE, EVIL, EVCEP, E_MAIL, ISADRES, ARACPLAKASI2, BABAADI, DOGUMYERI, DOGUMTARIHI, "
         "KAYIT_TARIHI, BANKA, EVUNVAN, HESAPNO, WEBKULLANICI, WEBPAROLA, OZELNOT) VALUES (7, 12, 'D-7', "
         "'Yılmaz Ticaret', 'Ayşe', 'Yılmaz', 'A Blok', 'G1', 'Konut', 'Çamlık Sk. 5', 'Kadıköy', 'İstanbul', "
         "'0532 111 22 33', 'ayse@example.com', 'İş Merkezi 3', '34 XYZ 99', 'Mehmet', 'Bursa', '1980-03-05', "
         "'2020-01-15', 'Ziraat', 'Moda', '998877', 'ayse.web', ?, 'Kedi besliyor')",
         {kPassword});
    // The surname is also the beginning of the neighbour's other texts, "Komşunun" in AILE and
    // "Komşu Aidatı" in TAHAKKUK, so the single absent text "Komşu" catches a leak from any of the
    // three tables.
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (8, 13, 'Veli', 'Komşu')");
    exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (9, 14, 'Borçsuz', 'Daire')");
    // ORTAKNO holds the flat's SIRA as text. The neighbour's family row has key 2, between the
    // keys 1 and 3 of flat 7, yet the form must number its own two members 1 and 2: the printed
    // number is a position in the list, not the stored key.
    exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM, TCKIMLIK, PLAKA, CEPTEL, ISTEL) "
         "VALUES (1, '7', 'Ali', 'Yılmaz', 'Eşi', '111', '34 ALI 1', '0533', '0212')");
    exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM) VALUES (2, '8', 'Komşunun', 'Eşi', 'Eşi')");
    exec("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM) VALUES (3, '7', 'Zeynep', 'Yılmaz', 'Kızı')");
    // Kind 99 is left undefined on purpose of the fifth ledger line, which must still print with
    // its own ODEMEAD "Su"; a lookup that dropped lines without a definition would lose it.
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
    exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')");
    // Stored KALAN values are stale; the printouts print the running balance.
    const QString line =
        "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, TUTAR, "
        "BORC, ODENEN, FAIZ, KALAN, PARABIRIMI) VALUES (?, ?, '2024-03-31', ?, ?, ?, ?, ?, ?, ?, ?, 999, 'TL')";
    // An invalid QVariant is bound as NULL, so each ledger line fills just one of BORC, ODENEN and
    // FAIZ.
    const QVariant none;
    auto day = [](int m, int d) { return QDate(2024, m, d); };
    // The keys run against the dates, so sorting by SIRAKOD fails the test. In print order the
    // lines are 1, 3, 5, 2, 4 and the balance runs 1000, less 400 is 600, plus 1000 is 1600, plus
    // 12.5 is 1612.5, plus 50 is 1662.5.
    exec(line, {1, 7, day(1, 5), "Borç", "1", "Aidat", 1000, 1000, none, none});
    exec(line, {2, 7, day(2, 5), "Gecikme Faizi", "25", "Gecikme Faizi", 12.5, none, none, 12.5});
    exec(line, {3, 7, day(1, 20), "Ödenen", "1", "Aidat", 400, none, 400, none});
    exec(line, {4, 7, day(2, 10), "Borç", "99", "Su", 50, 50, none, none});
    exec(line, {5, 7, day(2, 5), "Borç", "1", "Aidat", 1000, 1000, none, none});
    exec(line, {6, 8, day(1, 5), "Borç", "1", "Komşu Aidatı", 777, 777, none, none});
    // The totals are expected from this row and not from the lines: the BORC values of flat 7 add
    // up to 2050, while the printouts must show 2.000,00. TOPLAM is 2000 - 400 + 12.5 = 1612.5,
    // which therefore differs from the last running balance of 1.662,50.
    exec("INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM) VALUES (1, 7, 2000, 400, 12.5, 1612.5)");
    exec("INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM) VALUES (2, 8, 777, 0, 0, 777)");
    fx_->module->Tr1.commitRetaining();  // the site row is read through the master's connection
  }
  void cleanupTestCase() { fx_.reset(); }

  void printouts_data() {
    QTest::addColumn<int>("printout");
    QTest::addColumn<QStringList>("expected");  // in this order
    QTest::addColumn<QStringList>("absent");
    using P = FlatPrintout;
    // Stores one case per printout, named by its caption. The enum travels as an int, which
    // printouts() casts back.
    auto row = [](P p, const QStringList& expected, const QStringList& absent = {}) {
      QTest::newRow(qPrintable(caption(p))) << int(p) << expected << absent;
    };
    row(P::FilledForm,
        {"Kuzey Sitesi", "DAİRE BİLGİ FORMU", "Üye / Daire No : | D-7 / 12 | Grubu : | G1",
         "Mülk Sahibi : | Yılmaz Ticaret | Blok : | A Blok", "Adı : | Ayşe | Tipi : | Konut", "Soyadı : | Yılmaz",
         "İletişim Adresi : | Çamlık Sk. 5", "İlçe / İl : | Kadıköy / İstanbul", "Cep Tel 1 : | 0532 111 22 33",
         "Gönderim Adresi", "Adresi : | İş Merkezi 3", "Araç Plakası-2 : | 34 XYZ 99", "Kimlik Bilgileri",
         "Baba Adı : | Mehmet", "Doğum Yeri : | Bursa", "Doğum Tarihi : | 05.03.1980", "Bankası : | Ziraat",
         "Web Kullanıcı : | ayse.web", "Dairede Oturan Aile Bilgileri",
         "Sıra | Adı | Soyadı | Yakınlık | T.C. Kimlik No | Plaka | Cep Tel | İş Tel",
         "1 | Ali | Yılmaz | Eşi | 111 | 34 ALI 1 | 0533 | 0212", "2 | Zeynep | Yılmaz | Kızı", "Tarih : 17.05.2024",
         "Yönetim Kurulu", "Hasan Başkan"},
        {"Komşunun"});
    // The labels stay and the flat's values go; the board name remains because it belongs to the
    // site row. Absent texts match anywhere on the page, so "12" also forbids the site's phone or
    // account number here, as both contain those digits.
    row(P::BlankForm,
        {"Kuzey Sitesi", "DAİRE BİLGİ FORMU", "Üye / Daire No :", "Kimlik Bilgileri", "Web Kullanıcı :",
         "Dairede Oturan Aile Bilgileri", "Sıra | Adı | Soyadı | Yakınlık", "Yönetim Kurulu", "Hasan Başkan"},
        {"D-7", "12", "Ayşe", "Yılmaz", "A Blok", "Mehmet", "ayse.web", "Ali", "Zeynep", "17.05.2024"});
    row(P::EnglishCard,
        {"Kuzey Sitesi", "GENERAL INFORMATION OF HOME OWNER", "Flat No : | D-7 / 12", "Name Surname : | Ayşe Yılmaz",
         "Registration Date : | 15.01.2020", "Place of Birth : | Bursa", "Date of Birth : | 05.03.1980",
         "Father's Name : | Mehmet", "Group : | G1", "Home Address : | Çamlık Sk. 5 Kadıköy / İstanbul",
         "Work Address : | İş Merkezi 3", "E-Mail : | ayse@example.com", "Mobile Phone : | 0532 111 22 33",
         "Notes : | Kedi besliyor"},
        {"Zeynep"});
    // The column headings are expected, but the stored family members must not be filled in.
    row(P::FamilyDeclaration,
        kFlatNamed + QStringList{"Yakınlığı", "Mesleği", "Tarih : 17.05.2024", "Aile Reisi", "Mahalle Muhtarı"},
        {"Zeynep"});
    // The contract identifies the flat by block and number and leaves the owner's name out, even
    // beside the label for the transferring owner.
    row(P::OwnerContract,
        QStringList{"KAT MALİKİ SÖZLEŞMESİ", "Tarih : 17.05.2024", "Blok : | A Blok", "Üye / Daire No : | D-7 / 12",
                    "tüm hak ve hisselerini", "Devreden Kat Maliki Adı Soyadı :", "Devralan Kat Maliki Adı Soyadı :",
                    "Devir Bedeli :", "Hasan Başkan"},
        {"Ayşe"});
    // The heading has ten columns but a line in kLines has eight texts, because an empty cell
    // leaves no text. In the first line the two 1.000,00 are the debt and the balance, with paid
    // and interest missing between them. The absent "999" is the stale KALAN value.
    row(P::Statement,
        QStringList{"Kuzey Sitesi", "CARİ HESAP EKSTRESİ", "Tarih : 17.05.2024",
                    "Ad Soyad / Mülk Sahibi : | Ayşe Yılmaz / Yılmaz Ticaret", "Daire No : | 12/D-7",
                    "Blok No : | A Blok", "Grubu : | G1", "Tahakkuk Tarihi : | 31.03.2024",
                    "Banka Adı/Şube/Hesap No : | Ziraat / Moda / 998877",
                    "Sıra No | İşlem Tarihi | Ödeme Türü | Ödeme Adı | İşlem Türü | Borç | Ödenen | Faiz | Kalan | "
                    "Birimi"} +
            kLines +
            QStringList{"Toplam Borç | 2.000,00", "Toplam Ödenen | 400,00", "Toplam Gecikme Faizi | 12,50",
                        "Kalan | 1.612,50", "BANKA HESAP BİLGİLERİ", "YÖNETİM KURULU", "Banka Adı : | Vakıfbank",
                        "Hasan Başkan", "Banka Şubesi : | Merkez", "0212 555 00 00", "Banka Hesap No : | 123-456",
                        "Banka Iban No : | TR99 0015"},
        {"999", "Komşu", "777"});
    // Only the fixed wording is translated: the ledger lines keep their stored Turkish texts and
    // the same number format, so kLines serves both languages. The absent title catches a Turkish
    // heading left in place.
    row(P::EnglishStatement,
        QStringList{"STATEMENT OF ACCOUNT", "Date : 17.05.2024", "Name Surname / Owner : | Ayşe Yılmaz / Yılmaz Ticaret",
                    "Accrual Date : | 31.03.2024", "No | Date | Payment Type | Payment Name | Transaction | Debt | "
                                                    "Paid | Interest | Balance | Currency"} +
            kLines +
            QStringList{"Total Debt | 2.000,00", "Total Paid | 400,00", "Total Late Payment Interest | 12,50",
                        "Balance | 1.612,50", "BANK ACCOUNT INFORMATION", "BOARD OF MANAGEMENT", "Bank Name : | Vakıfbank"},
        {"999", "Komşu", "CARİ HESAP"});
    // By date and payment kind: on 05.02 kind "1" before kind "25".
    row(P::WarningLetter,
        QStringList{"Kuzey Sitesi", "İHTAR İKAZ YAZISI", "MUHATAP : | Ayşe Yılmaz", "İHTAR EDEN : | Kuzey Sitesi",
                    "İŞYERİ NO  / KONUMU : | 12 / A Blok", "GRUBU : | G1", "KONU : | Ödemelerin geciktirilmesi.",
                    "NETİCE",
                    "Yönetim kurulumuzun hesaplarınız üzerinde yaptığı inceleme sonucunda 17.05.2024 tarihi itibari "
                    "ile 1.600 TL odeme, 12,5 TL gecikme cezası olmak üzere toplam 1.612,5 TL Borcunuz olduğu tespit "
                    "edilmiştir",
                    "10 gün içerisinde borcunuzu", "tebliğ şerhini havi",
                    "Sıra No | İşlem Tarihi | Türü | Ödeme Adı"} +
            kLines +
            QStringList{"Toplam Borcunuz : | 1.612,50", "BANKA HESAP BİLGİLERİ", "İHTAR EDENLER",
                        "Banka Adı : | Vakıfbank", "Hasan Başkan"},
        {"999", "Komşu", "777"});
    // The sentence and the table format amounts differently: 12,5 in the text is 12,50 in the
    // totals. The 1.600 is the debt less the payments, 2000 - 400, without the interest.
    row(P::EnglishWarningLetter,
        QStringList{"WARNING LETTER", "ADDRESSEE : | Ayşe Yılmaz", "FLAT NO / LOCATION : | 12 / A Blok",
                    "SUBJECT : | Delay of payments.", "RESULT",
                    "as of 17.05.2024 you owe 1.600 TL payment and 12,5 TL late payment penalty, a total debt of "
                    "1.612,5 TL.",
                    "No | Date | Type | Payment Name"} +
            kLines +
            QStringList{"Your Total Debt : | 1.612,50", "BANK ACCOUNT INFORMATION", "ISSUED BY", "Hasan Başkan"},
        {"999", "Komşu", "NETİCE"});
    // The owner's name is already part of kFlatNamed. Since the search only moves forward, the
    // last entry demands a second occurrence, after "Talep Eden".
    row(P::LeaveRequest,
        QStringList{"Kuzey Sitesi", "MESKENDEN ÇIKMA TALEBİ", "Tarih : 17.05.2024",
                    "SİTE YÖNETİM KURULU BAŞKANLIĞINA"} +
            kFlatNamed + QStringList{"meskenden çıkacağımı", "Çıkış Tarihi :", "Talep Eden", "Ayşe Yılmaz"});
    row(P::LeaveLetter, QStringList{"MESKENDEN ÇIKMA YAZISI", "Tarih : 17.05.2024", "Sayın Ayşe Yılmaz"} + kFlatNamed +
                            QStringList{"meskenden çıkışınızda", "Yönetim Kurulu", "Hasan Başkan"});
    row(P::TransferRequest,
        QStringList{"MESKEN DEVİR TALEBİ", "Tarih : 17.05.2024"} + kFlatNamed +
            QStringList{"devretmek istiyorum", "Devralacak Kişinin Adı Soyadı :", "Devralan", "Devreden", "Ayşe Yılmaz"});
  }
  void printouts() {
    QFETCH(int, printout);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const FlatPrintout p = FlatPrintout(printout);
    int pages = 0;
    QStringList tooWide;
    const QString text = printed(p, 7, &pages, &tooWide);
    // A layout that grows past a single page fails here even when all its texts are present.
    QCOMPARE(pages, 1);
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(", ")));  // no text runs into its neighbour
    QCOMPARE(definition(p).name.isEmpty(), false);
    // Each search starts where the previous match ended, which checks the order and makes a
    // repeated text need its own occurrence. A text that is printed, but too early, is therefore
    // reported as missing.
    qsizetype at = 0;
    for (const QString& e : expected) {
      const qsizetype found = text.indexOf(e, at);
      QVERIFY2(found >= 0, qPrintable(QString("missing \"%1\" after position %2 in:\n%3").arg(e).arg(at).arg(text)));
      at = found + e.size();
    }
    // The web password is never printed; another flat's rows never show.
    for (const QString& a : absent + QStringList{kPassword, "Veli", "Komşunun"})
      QVERIFY2(!text.contains(a), qPrintable(QString("\"%1\" printed in:\n%2").arg(a, text)));
  }

  // A flat without ledger lines gets no statement and no warning letter.
  void ledgerPrintoutsOfFlatWithoutLines_data() {
    QTest::addColumn<int>("printout");
    for (FlatPrintout p : {FlatPrintout::Statement, FlatPrintout::EnglishStatement, FlatPrintout::WarningLetter,
                           FlatPrintout::EnglishWarningLetter})
      QTest::newRow(qPrintable(caption(p))) << int(p);
  }
  void ledgerPrintoutsOfFlatWithoutLines() {
    QFETCH(int, printout);
    // Starts at a value that no page count has, so the 0 below must have been written by
    // printed().
    int pages = -1;
    printed(FlatPrintout(printout), 9, &pages);
    QCOMPARE(pages, 0);
    // The flat's own forms still print.
    printed(FlatPrintout::FilledForm, 9, &pages);
    // Shows that flat 9 itself is found, so the zero pages above come from its missing ledger
    // lines.
    QCOMPARE(pages, 1);
  }
};

QTEST_MAIN(TestFlatPrintouts)
#include "test_flat_printouts.moc"
