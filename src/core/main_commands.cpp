/*
 * Holds the table of what the main window can do: caption, menu path, pane place, screen and
 * working-field writes of each command. The helpers menu, paneOnly and document each start a Row,
 * its chained setters fill in the rest, and buildTable collects the rows as plain MainCommand
 * values. mainCommands builds the table at its first use and hands out the same one from then on.
 * The main window makes an action for each row, takes menus and panes from the same rows, and on a
 * click first applies the writes and then calls the screen factory.
 */
#include "core/main_commands.h"

#include <QDialog>

#include "core/dmpas.h"
#include "accounting/Unsayacsorgu.h"
#include "accounting/Untgenelgelir.h"
#include "accounting/Untgenelodeme.h"
#include "accounting/Untraporgenelgider.h"
#include "accounting/untbanka.h"
#include "accounting/untbankadetay.h"
#include "accounting/untbankarapor.h"
#include "accounting/frmsmshesap.h"
#include "accounting/untbilancohesap.h"
#include "accounting/untborc.h"
#include "accounting/untcari.h"
#include "accounting/untcarsaf.h"
#include "accounting/untgelirgrup.h"
#include "accounting/untgidergruptanim.h"
#include "accounting/unthesapdefteri.h"
#include "accounting/unthesapkodtanim.h"
#include "accounting/untisletmedefteri.h"
#include "accounting/unthesaptanim.h"
#include "accounting/untmizan.h"
#include "accounting/untceksenetarama.h"
#include "accounting/untraporborc.h"
#include "accounting/untraporodeme.h"
#include "accounting/untteksms.h"
#include "accounting/unttoplusmsatma.h"
#include "accounting/unttoplutaksitsms.h"
#include "billing/Untdurum.h"
#include "billing/Unthizliodeme.h"
#include "billing/Untraportahakkuk.h"
#include "billing/Unttahakkukekrani.h"
#include "billing/Untborcislemi.h"
#include "billing/unthizlisayac.h"
#include "billing/untodeme.h"
#include "billing/unttoplualacak.h"
#include "billing/unttopluborc.h"
#include "billing/untsayactutartanim.h"
#include "core/untaktarim.h"
#include "core/untaktarim2.h"
#include "core/untailedurum.h"
#include "core/untdaireaktarim.h"
#include "core/untayrilortak.h"
#include "core/untdem.h"
#include "core/untgruptanim.h"
#include "core/untkarar.h"
#include "core/untkart.h"
#include "core/untortakgerial.h"
#include "core/untraporfishrist.h"
#include "billing/untturtanim.h"
#include "core/untyedekal.h"
#include "core/untyildevir.h"
#include "core/untzimmet.h"
#include "core/untziyaret.h"

#include "core/untkoopsec.h"
#include "core/untkoop.h"
#include "core/untsql.h"
#include "core/untpersonel.h"

namespace {

// Turns each screen class into a function of one common signature, so that screens of different
// types fit the same table field. T must derive from QDialog and be constructible from a parent
// widget alone. The caller receives the new dialog; openScreen takes it into a unique_ptr.
template <class T>
QDialog* make(QWidget* parent) {
  return new T(parent);
}

// These constants hold addresses of factories, not windows: nothing is constructed until a command
// runs. The class behind a constant can be exchanged here without touching the table, but the
// class name given as text in the row has to be changed separately.
constexpr ScreenFactory kSiteSelection = &make<Tfrmkoopsec>;
constexpr ScreenFactory kSiteDefinition = &make<Tfrmkoop>;
constexpr ScreenFactory kSqlScreen = &make<Tfrmsql>;
constexpr ScreenFactory kUserScreen = &make<Tfrmpersonel>;
constexpr ScreenFactory kBlockScreen = &make<Tfrmgruptanim>;
constexpr ScreenFactory kDebtEntry = &make<Tfrmborcislemi>;
constexpr ScreenFactory kPaymentKinds = &make<Tfrmturtanim>;
// Screens that later parts of the program bring; until then their commands
// are disabled.
constexpr ScreenFactory kNotYet = nullptr;
// The accrual reports' one screen, opened on the kind each command writes.
constexpr ScreenFactory kAccrualReport = &make<Tfrmraportahakkuk>;

// Working-field writes.
template <int N>
void reportKind(Tdm& d) {
  // The number is a template argument, so each kind becomes a function of its own that fits the
  // writes field without carrying data. A number means something only together with its screen: 15
  // is written for "Adres Etiket Listesi (2x7)" on Tfrmraporfihrist and also for "Ev Sahibi -
  // Kiracı Listesi" on Tfrmraportahakkuk.
  d.ReportKind = N;
}
// A general expense belongs to no flat. "0" can never be a picked flat, because openFlatScreen
// stores only keys above zero, and writing it here replaces the flat left by an earlier command.
// The firm is emptied for the same reason.
void generalExpense(Tdm& d) {
  d.CurrentFlatId = QStringLiteral("0");
  d.FirmCode.clear();
}
// Resets only the flat; unlike generalExpense it leaves FirmCode as it stands.
void generalIncome(Tdm& d) { d.CurrentFlatId = QStringLiteral("0"); }
// This and the two functions below write the same field, so the last of these commands to run
// decides its value.
void meetingBook(Tdm& d) { d.MovementDirection = QStringLiteral("Toplantı Karar Defteri"); }
// Deposit and withdrawal open the same class, Tfrmbankadetay; the text written here is what tells
// the screen which of the two was chosen. It is a value handed over, not a caption, so rewording
// or translating it changes what the screen receives.
void deposit(Tdm& d) { d.MovementDirection = QStringLiteral("Giriş"); }
void withdrawal(Tdm& d) { d.MovementDirection = QStringLiteral("Çıkış"); }
// The single SMS screen opened from the menu starts empty: no number, name
// or notice left by the flat another screen handed over last.
void noSmsRecipient(Tdm& d) {
  d.FlatMobile.clear();
  d.FlatWorkMobile.clear();
  // openFlatScreen fills this name and the next. Without the clearing, a flat picked for a debt or
  // payment entry would still be named when the SMS screen opens.
  d.FlatFirstName.clear();
  d.FlatLastName.clear();
  d.SmsDebtAmount = 0;
  d.SmsPaidAmount = 0;
}

// Lets a table entry be written as one chain, such as menu(...).writes(...).centred().left(...).
// Each setter changes the row in place and returns it by reference. The chain runs on a temporary,
// so that reference is good only until the end of the expression; the conversion at its end copies
// the finished command out in time. The order of the setters does not matter, as each touches
// different fields, apart from left, right and place, which share theirs.
struct Row {
  MainCommand c;
  // A command has room for one pane place: a second left() or right() would replace the first. The
  // order is compared within the whole pane, not within the group.
  Row& left(const char* group, int order) { return place(Pane::Left, group, order); }
  Row& right(const char* group, int order) { return place(Pane::Right, group, order); }
  Row& place(Pane pane, const char* group, int order) {
    c.pane = pane;
    // The group's text is both the header shown and the key by which buildPanes gathers rows, so
    // entries share a page only when their texts agree letter for letter.
    c.paneGroup = QString::fromUtf8(group);
    c.paneOrder = order;
    return *this;
  }
  // Holds a single function; a second call replaces the first. Fields that have to change together
  // therefore go into one function, as in generalExpense.
  Row& writes(FieldWrites w) {
    c.writes = w;
    return *this;
  }
  Row& centred() {
    c.centred = true;
    return *this;
  }
  // Makes openScreen hide the screen after its modal run instead of destroying it.
  Row& kept() {
    c.kept = true;
    return *this;
  }
  // Decides the path taken in run: a FlatScreen asks for a flat before its screen opens, a
  // SiteSelection refreshes the main window afterwards. A row without this call keeps the kind
  // MainCommand starts with.
  Row& kind(CommandKind k) {
    c.kind = k;
    return *this;
  }
  // Implicit on purpose of the table: it lets the braces in buildTable take Row expressions where
  // MainCommand elements are expected. The command is copied, so the vector does not depend on the
  // temporary rows.
  operator MainCommand() const { return c; }
};

// The start of every row, also of those made by paneOnly and document. In the path '|' parts the
// levels, so "Raporlar {Dökümler}|Sayaç Listesi" is a submenu inside a top menu. The captions are
// read as UTF-8, so this source has to be saved in that encoding for the Turkish letters to come
// out right. The screen may be left out for kinds that open none, such as Exit; for a kind that
// opens one, a null screen disables the entry.
Row menu(const char* path, const char* caption, const char* screenClass = "", ScreenFactory screen = nullptr) {
  Row r;
  r.c.caption = QString::fromUtf8(caption);
  r.c.menu = QString::fromUtf8(path);
  r.c.screenClass = QString::fromUtf8(screenClass);
  r.c.screen = screen;
  return r;
}
Row paneOnly(Pane pane, const char* group, int order, const char* caption, const char* screenClass,
             ScreenFactory screen) {
  Row r = menu("", caption, screenClass, screen);
  // The path is empty here too, which would otherwise mean an entry directly on the menu bar.
  // buildMenus tests inMenu before it looks at the path, so clearing the flag keeps the command
  // out of the bar.
  r.c.inMenu = false;
  r.place(pane, group, order);
  return r;
}
// Such a row has neither screen nor writes. The file is not looked for when the table is built:
// the entry is enabled in any case, and openDocument maps the path and checks that the file exists
// at the click.
Row document(const char* path, const char* caption, const char* file) {
  Row r = menu(path, caption);
  r.c.kind = CommandKind::Document;
  r.c.document = QString::fromUtf8(file);
  return r;
}

// This name and kBooks serve twice, as a menu path and as the group of the left pane. Menus are
// found by exact text, so a path spelled differently by one letter would open a second menu beside
// the first.
constexpr const char* kRecords = "Kayıt İşlemleri";
constexpr const char* kBooks = "Kasa ve Defterler";
// The part before '|' is the same text as kReports, so these submenus and the entries given
// kReports alone end up in one top menu.
constexpr const char* kFlatReports = "Raporlar {Dökümler}|Tanımlı Raporlar Daireler";
constexpr const char* kBankReports = "Raporlar {Dökümler}|Tanımlı Raporlar Bankalar";
constexpr const char* kLetters = "Raporlar {Dökümler}|Taahütlü Mektup Listesi";
// Rows with this path put their entries straight into the top menu, in table order among the
// submenus: after kLetters and before kIncomeReports.
constexpr const char* kReports = "Raporlar {Dökümler}";
constexpr const char* kIncomeReports = "Raporlar {Dökümler}|Genel Gelir Listesi";
constexpr const char* kExpenseReports = "Raporlar {Dökümler}|Genel Gider Listesi";
constexpr const char* kMeterReports = "Raporlar {Dökümler}|Sayaç Listesi";
constexpr const char* kDefinitions = "Genel Tanımlar";
constexpr const char* kVideos = "Eğitim Video";
// This and the names below, to kLists, are used only as pane groups, never as menu paths.
constexpr const char* kSearch = "Arama Ekranları";
constexpr const char* kCharging = "Aidat Ödeme İşlemleri";
constexpr const char* kSms = "Sms Gönderme İşlemi";
constexpr const char* kBank = "Banka İşlemleri";
constexpr const char* kLists = "Liste ve Dökümler";

// The order of the rows carries meaning. Menus and their entries appear in it, and a row's index
// is also the index of its action in the main window, so a row inserted in the middle shifts the
// index of those after it. The panes follow paneOrder instead: "Daire Borç Giriş İşlemi" is the
// ninth row but has order 2, so it comes second in the left pane.
std::vector<MainCommand> buildTable() {
  const Pane L = Pane::Left, R = Pane::Right;
  // Pane numbers run on through a whole pane. In the right one 1 and 2 are the SMS entries, 3 to 5
  // the bank and 6 to 21 the lists, so the pages follow in that order. A group's page stands where
  // its lowest number falls, and a new entry with a number already taken comes after the earlier
  // row.
  return {
      // The menu bar "Ana Menü".
      menu(kRecords, "Daire Kayıt İşlemi", "Tfrmkart", &make<Tfrmkart>).left(kRecords, 1),
      menu(kRecords, "Firma Kayıt İşlemi", "Tfrmcari", &make<Tfrmcari>).left(kRecords, 4),
      menu(kRecords, "Hızlı Aidat Ödeme İşlemi", "Tfrmhizliodeme", &make<Tfrmhizliodeme>).left(kRecords, 5),
      menu(kRecords, "Hızlı Sayaç Giriş İşlemi", "Tfrmhizlisayac", &make<Tfrmhizlisayac>).left(kRecords, 6),
      menu(kRecords, "Genel Giderlerin Girişi", "Tfrmborc", &make<Tfrmborc>).writes(generalExpense).centred().left(kRecords, 7),
      menu(kRecords, "Genel Gelirlerin Girişi", "Tfrmgenelodeme", &make<Tfrmgenelodeme>)
          .writes(generalIncome).centred().kept().left(kRecords, 8),
      menu(kRecords, "Demirbaş Giriş İşlemi", "Tfrmdem", &make<Tfrmdem>).left(kRecords, 9),
      menu(kRecords, "Ziyaretçi Takip İşlemi", "Tfrmziyaret", &make<Tfrmziyaret>).left(kRecords, 10),
      menu("", "Daire Borç Giriş İşlemi", "Tfrmborcislemi", kDebtEntry)
          .kind(CommandKind::FlatScreen).centred().kept().left(kRecords, 2),
      menu("", "Daire Ödeme Giriş İşlemi", "Tfrmodeme", &make<Tfrmodeme>)
          .kind(CommandKind::FlatScreen).centred().kept().left(kRecords, 3),
      menu("Dariden Çıkarılma-Geri Alma", "Daireden Çıkarılma", "Tfrmayrilortak", &make<Tfrmayrilortak>),
      menu("Dariden Çıkarılma-Geri Alma", "Daireye Geri Alma", "Tfrmortakgerial", &make<Tfrmortakgerial>),
      menu(kBooks, "İşletme Defteri Hazırla", "Tfrmisletmedefteri", &make<Tfrmisletmedefteri>).left(kBooks, 11),
      menu(kBooks, "Toplantı Karar Defteri Hazırla", "Tfrmkarar", &make<Tfrmkarar>).writes(meetingBook).left(kBooks, 12),
      menu(kBooks, "Gelir Gider Defteri (Kasa Defteri)", "Tfrmhesapdefteri", &make<Tfrmhesapdefteri>)
          .writes(reportKind<1>).left(kBooks, 13),
      menu(kBooks, "Çarşaf Liste Hazırla", "Tfrmcarsaf", &make<Tfrmcarsaf>).writes(reportKind<1>).left(kBooks, 14),
      menu(kBooks, "Bilanço Gelir Gider Listesi", "Tfrmbilancohesap", &make<Tfrmbilancohesap>).left(kBooks, 15),
      menu(kBooks, "Mizan Defteri Hazırla", "Tfrmmizancetveli", &make<Tfrmmizancetveli>).left(kBooks, 16),
      menu(kFlatReports, "Daire Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<6>),
      menu(kFlatReports, "Daire Fihrist Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<1>),
      menu(kFlatReports, "Daire Hazirun Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<2>),
      menu(kFlatReports, "Daire Telefon Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<3>),
      menu(kFlatReports, "Daire Adresi Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<4>),
      menu(kFlatReports, "Daire Arsa Payı Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<38>),
      menu(kFlatReports, "Daire M2 Payı Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<12>),
      menu(kFlatReports, "Daire TC Kimlik No Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<17>),
      menu(kFlatReports, "Daire Araç Plaka Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<13>),
      menu(kFlatReports, "Daire Kan Grubu Listesi", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<16>),
      menu(kFlatReports, "Ev Sahibi - Kiracı Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<15>),
      menu(kFlatReports, "Adres Etiket Listesi (3x7)", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<10>),
      menu(kFlatReports, "Adres Etiket Listesi (2x7)", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<15>),
      menu(kBankReports, "Banka Hesap Raporları", "Tfrmbankarapor", &make<Tfrmbankarapor>).writes(reportKind<1>),
      menu(kBankReports, "Banka Listesi", "Tfrmbankarapor", &make<Tfrmbankarapor>).writes(reportKind<2>),
      menu(kBankReports, "Banka Hesap Durum Listesi", "Tfrmbankarapor", &make<Tfrmbankarapor>).writes(reportKind<3>),
      menu(kBankReports, "Banka Detay Dökümleri", "Tfrmbankarapor", &make<Tfrmbankarapor>).writes(reportKind<4>),
      menu(kLetters, "Ev Adresine Göre", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<7>),
      menu(kLetters, "İş Adresine Göre", "Tfrmraporfihrist", &make<Tfrmraporfihrist>).writes(reportKind<8>),
      menu(kReports, "Daire Borç Listesi", "Tfrmraporborc", &make<Tfrmraporborc>).writes(reportKind<1>),
      menu(kReports, "Daire Ödeme Listesi", "Tfrmraporodeme", &make<Tfrmraporodeme>).writes(reportKind<1>),
      menu(kIncomeReports, "Genel Gelir Listesi", "Tfrmgenelgelir", &make<Tfrmgenelgelir>).writes(reportKind<1>),
      menu(kIncomeReports, "Toplam Genel Gelir Listesi", "Tfrmgenelgelir", &make<Tfrmgenelgelir>).writes(reportKind<2>),
      menu(kExpenseReports, "Genel Gider Listesi", "TFrmgenelgider", &make<TFrmgenelgider>).writes(reportKind<1>),
      menu(kExpenseReports, "Toplam Genel Gider Listesi", "TFrmgenelgider", &make<TFrmgenelgider>).writes(reportKind<2>),
      menu(kMeterReports, "Sayaç Okuma Listesi", "Tfrmraporsayac", &make<Tfrmraporsayac>).writes(reportKind<1>),
      menu(kMeterReports, "Dairelere Göre Sayaç Okuma Listesi", "Tfrmraporsayac", &make<Tfrmraporsayac>).writes(reportKind<2>),
      menu(kMeterReports, "Sayaç Okuma Listesi İngilizce", "Tfrmraporsayac", &make<Tfrmraporsayac>).writes(reportKind<3>),
      menu(kDefinitions, "Apartman Site Seçiniz", "Tfrmkoopsec", kSiteSelection).kind(CommandKind::SiteSelection),
      menu(kDefinitions, "Apartman Ve Site Tanımı", "Tfrmkoop", kSiteDefinition),
      menu(kDefinitions, "Dönem Sonu Devir İşlemi", "Tfrmyildevir", &make<Tfrmyildevir>),
      menu(kDefinitions, "Blok Tanımı", "Tfrmgruptanim", kBlockScreen),
      menu(kDefinitions, "Firma Tanımı", "Tfrmcari", &make<Tfrmcari>),
      menu(kDefinitions, "Gelir Grup Tanım", "Tfrmgelirgruptanim", &make<Tfrmgelirgruptanim>),
      menu(kDefinitions, "Gider Grup Tanım", "Tfrmgidergruptanim", &make<Tfrmgidergruptanim>),
      menu(kDefinitions, "Ödeme Tür Tanım", "Tfrmturtanim", kPaymentKinds),
      menu(kDefinitions, "Hesap Tanım", "Tfrmhesaptanim", &make<Tfrmhesaptanim>),
      menu(kDefinitions, "Hesap Kod Tanımı", "Tfrmhesapkodtanim", &make<Tfrmhesapkodtanim>),
      menu(kDefinitions, "Kullanıcı Tanımı", "Tfrmpersonel", kUserScreen),
      menu(kDefinitions, "Sms Hesap Tanım", "Tfrmsmshesaptanim", &make<Tfrmsmshesaptanim>),
      menu(kDefinitions, "Tek Sms Atma", "Tfrmteksms", &make<Tfrmteksms>).writes(noSmsRecipient),
      menu(kDefinitions, "Sayaç Fark Tanım", "Tfrmsayactutartanim", &make<Tfrmsayactutartanim>),
      menu(kDefinitions, "Excel'den Daire Aktarım Modülü", "TFrmDaireAktarim", &make<TFrmDaireAktarim>),
      menu(kDefinitions, "SQL Ekranı", "Tfrmsql", kSqlScreen),
      menu(kDefinitions, "Yedek Al", "TfYedekAl", &make<TfYedekAl>),
      menu(kDefinitions, "Ödeme ve Banka Gelirlerini Eşleştir").kind(CommandKind::BankReconciliation),
      menu(kDefinitions, "Ödeme Aktarım Modülü (Daire Numarasına Göre)", "Tfrmaktarim", &make<Tfrmaktarim>),
      menu(kDefinitions, "Ödeme Aktarım Modülü (Ad Soayada Göre)", "Tfrmaktarim2", &make<Tfrmaktarim2>),
      menu(kDefinitions, "Kanun Tüzük Yönetmelik Sözleşlemeler", "Tfrmzimmet", &make<Tfrmzimmet>),
      document(kDefinitions, "Kullanım Klavuzu", "C:\\Quendravole\\KILAVUZ.doc"),
      document(kVideos, "Daire Kayıt Video Anlatım", "C:\\Quendravole\\VideoAnlatim/dairekayit.wmv"),
      document(kVideos, "Tek Tek Borçlandırma Video Anlatım", "C:\\Quendravole\\VideoAnlatim/tektekborc.wmv"),
      document(kVideos, "Toplu Borçlandırma  Video Anlatım", "C:\\Quendravole\\VideoAnlatim/topluborc.wmv"),
      document(kVideos, "Tek Tek Ödeme Video Anlatım", "C:\\Quendravole\\VideoAnlatim/tektekodeme.wmv"),
      document(kVideos, "Toplu Ödeme Video Anlatım", "C:\\Quendravole\\VideoAnlatim/topluodeme.wmv"),
      document(kVideos, "Tahakkuk Video Anlatım", "C:\\Quendravole\\VideoAnlatim/tahakkuk.wmv"),
      document(kVideos, "Genel Gider Masraf Video Anlatım", "C:\\Quendravole\\VideoAnlatim/genelgelirgider.wmv"),
      document(kVideos, "İşletme - Kasa Defteri Video Anlatım", "C:\\Quendravole\\VideoAnlatim/isletmekasa.wmv"),
      document(kVideos, "Raporlar Video Anlatım", "C:\\Quendravole\\VideoAnlatim/raporlar.wmv"),
      menu("", "Çıkış").kind(CommandKind::Exit),

      // Found only in the left pane.
      paneOnly(L, kSearch, 17, "Borç Ödenen Durum Ekranı", "Tfrmdurum", &make<Tfrmdurum>).centred().kept(),
      paneOnly(L, kSearch, 18, "Borç Ödenen Tahakkuk Ekranı", "Tfrmtahakkukekrani", &make<Tfrmtahakkukekrani>).centred().kept(),
      paneOnly(L, kSearch, 19, "Dairede Oturan Aile Ekranı", "Tfrmailedurum", &make<Tfrmailedurum>),
      paneOnly(L, kSearch, 20, "Daire Çek Senet Arama Ekranı", "Tfrmceksenetarama", &make<Tfrmceksenetarama>),
      paneOnly(L, kCharging, 21, "Toplu Aidat Borçlandırma", "Tfrmtopluborclanma", &make<Tfrmtopluborclanma>),
      paneOnly(L, kCharging, 22, "Tipine ve M2' ye Göre Toplu Aidat Borçlandırma", "Tfrmtopluborclanmatip",
               &make<Tfrmtopluborclanmatip>),
      paneOnly(L, kCharging, 23, "Bloğuna ve M2 ye Göre Toplu Aidat Borçlandırma", "Tfrmtopluborclanmablok",
               &make<Tfrmtopluborclanmablok>),
      paneOnly(L, kCharging, 24, "Toplu Aidat Ödemesi", "Tfrmtoplualacak", &make<Tfrmtoplualacak>),

      // The right pane.
      paneOnly(R, kSms, 1, "Borcu Olan Dairelere Toplu Sms Gönder", "Tfrmtaksitsms", &make<Tfrmtaksitsms>),
      paneOnly(R, kSms, 2, "Toplu Sms Gönderme İşlemi", "Tfrmtoplusms", &make<Tfrmtoplusms>).kept(),
      paneOnly(R, kBank, 3, "Banka Kartı İşlemleri", "Tfrmbanka", &make<Tfrmbanka>),
      paneOnly(R, kBank, 4, "Hesaba Para Yatırma", "Tfrmbankadetay", &make<Tfrmbankadetay>).writes(deposit),
      paneOnly(R, kBank, 5, "Hesaptan Para Çekme", "Tfrmbankadetay", &make<Tfrmbankadetay>).writes(withdrawal),
      paneOnly(R, kLists, 6, "Aylık Borç Ödenen Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<22>),
      paneOnly(R, kLists, 7, "Dairelere Göre Borç Ödenen Listesi", "Tfrmraportahakkuk", kAccrualReport)
          .writes(reportKind<7>),
      paneOnly(R, kLists, 8, "Mülk Sahibine Göre Borç Ödenen Listesi", "Tfrmraportahakkuk", kAccrualReport)
          .writes(reportKind<2>),
      paneOnly(R, kLists, 9, "Dairelere Göre Toplu Cari Ekstresi", "Tfrmraportahakkuk", kAccrualReport)
          .writes(reportKind<1>),
      paneOnly(R, kLists, 10, "Aylara Göre Borç Ödenen Listesi", "Tfrmraportahakkuk", kAccrualReport)
          .writes(reportKind<3>),
      paneOnly(R, kLists, 11, "Ödeme Türlerine Göre Borçlu Listesi", "Tfrmraportahakkuk", kAccrualReport)
          .writes(reportKind<4>),
      paneOnly(R, kLists, 12, "Ödeyen Dairelerin Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<12>),
      paneOnly(R, kLists, 13, "Borcu Olan Dairelerin Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<10>),
      paneOnly(R, kLists, 14, "Günlük Gelir Gider Kasa Defteri", "Tfrmhesapdefteri", &make<Tfrmhesapdefteri>).writes(reportKind<1>),
      paneOnly(R, kLists, 15, "Genel Giderlerin Listesi", "TFrmgenelgider", &make<TFrmgenelgider>).writes(reportKind<1>),
      paneOnly(R, kLists, 16, "Genel Gelirlerin Girişi", "Tfrmgenelgelir", &make<Tfrmgenelgelir>).writes(reportKind<1>),
      paneOnly(R, kLists, 17, "Ev Sahibi - Kiracı Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<15>),
      paneOnly(R, kLists, 18, "Aylara Göre Borç Listesi", "Tfrmraportahakkuk", kAccrualReport).writes(reportKind<16>),
      paneOnly(R, kLists, 19, "Daire Borç Listesi", "Tfrmraporborc", &make<Tfrmraporborc>).writes(reportKind<1>),
      paneOnly(R, kLists, 20, "Daire Ödeme Listesi", "Tfrmraporodeme", &make<Tfrmraporodeme>).writes(reportKind<1>),
      paneOnly(R, kLists, 21, "Sayaç Okuma Listesi", "Tfrmraporsayac", &make<Tfrmraporsayac>).writes(reportKind<1>),
  };
}

}  // namespace

// Decides from the kind and the screen pointer alone, so the answer for a table row stays the same
// while the program runs. The main window uses it to enable the action and again in run before
// doing anything.
bool MainCommand::available() const {
  switch (kind) {
    case CommandKind::Screen:
    // Opens its screen through openScreen like an ordinary one. openScreen calls the factory
    // without testing it, so a null pointer has to be stopped here.
    case CommandKind::SiteSelection:
      return screen != nullptr;
    // Without this test the user would be asked to pick a flat for a screen that cannot be built.
    case CommandKind::FlatScreen:
      return screen != nullptr;
    case CommandKind::Document:
    case CommandKind::BankReconciliation:
    case CommandKind::Exit:
      // These kinds do their work without a screen factory, so their null pointer says nothing
      // about them.
      return true;
  }
  // Reached only for a value outside the listed kinds. As the switch has no default label,
  // compilers can warn when a new kind is added without a case.
  return false;
}

// The table is built at the first call, and the language makes that initialisation happen once
// even with several threads. It is constant and lives until the program ends, so the reference
// returned here and the row pointers from commandOf stay valid.
const std::vector<MainCommand>& mainCommands() {
  static const std::vector<MainCommand> table = buildTable();
  return table;
}
