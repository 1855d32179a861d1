// The main window: every command in its place with its caption, enabled only
// with its screen, writing the working fields before its screen is made; the
// site shown after the login and after every other choice of site; the login
// without a site ending the program; the bank reconciliation behind its
// access code; the documents opened from the install folder.

#include <QFile>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "core/main.h"
#include "core/site_selection.h"
#include "core/startup.h"
#include "platform/ui/look.h"
#include "platform/ui/picture.h"
#include "site_fixture.h"

#include "core/untkoopsec.h"
#include "core/untkartarama.h"

namespace {

// The menu bar as "submenu|submenu|caption" texts, in the order shown.
void collect(const QList<QAction*>& actions, const QString& prefix, QStringList& paths,
             QHash<QString, QAction*>* byPath) {
  // Walks depth first, so the paths come out in the order a user reads the menus from top to
  // bottom. The order matters, because one test compares the whole list.
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    // At the top level the prefix is empty and no bar is added, so a command directly on the menu
    // bar, such as "Çıkış", has its bare caption as its path.
    const QString path = prefix.isEmpty() ? a->text() : prefix + u'|' + a->text();
    // An action that carries a submenu is not a command itself: only the leaves below it are
    // listed, and an empty submenu adds nothing.
    if (a->menu()) {
      collect(a->menu()->actions(), path, paths, byPath);
    } else {
      paths << path;
      // When two commands share a path, both appear in the list but the lookup keeps the first. A
      // duplicate therefore still shows in a comparison of the lists.
      if (byPath && !byPath->contains(path)) byPath->insert(path, a);
    }
  }
}
// The paths alone are wanted here, so no lookup table is passed. find() makes the same walk with a
// table.
QStringList menuPaths(Tfrmmain& w) {
  QStringList paths;
  collect(w.menuBar()->actions(), {}, paths, nullptr);
  return paths;
}
// The buttons of a pane as "group|caption" texts.
QStringList panePaths(QToolBox* pane, QHash<QString, QToolButton*>* byPath = nullptr) {
  QStringList paths;
  for (int g = 0; g < pane->count(); ++g) {
    QWidget* page = pane->widget(g);
    const int n = page->layout()->count();
    for (int i = 0; i < n; ++i) {
      // Entries are taken from the layout, which gives them in display order. A spacer or stretch
      // has no widget, so the cast yields null and the item is skipped.
      auto* b = qobject_cast<QToolButton*>(page->layout()->itemAt(i)->widget());
      if (!b) continue;
      const QString path = pane->itemText(g) + u'|' + b->text();
      paths << path;
      // Unlike the menu lookup, insert replaces an earlier entry, so of two buttons with the same
      // path the last one is found.
      if (byPath) byPath->insert(path, b);
    }
  }
  return paths;
}
// A command by its menu path, or "L:" / "R:" and its pane path.
QAction* find(Tfrmmain& w, const QString& path) {
  // The prefix chooses where to look: "L:Kayıt İşlemleri|Daire Kayıt İşlemi" is cut to the part
  // after the colon and searched in the left pane. A path without a prefix goes to the menus.
  if (path.startsWith("L:") || path.startsWith("R:")) {
    QHash<QString, QToolButton*> buttons;
    panePaths(path[0] == u'L' ? w.leftPane() : w.rightPane(), &buttons);
    QToolButton* b = buttons.value(path.mid(2));
    // The button's default action is returned, not the button, so that a pane entry can be
    // compared with a menu command by pointer. An unknown path gives null.
    return b ? b->defaultAction() : nullptr;
  }
  QStringList paths;
  QHash<QString, QAction*> actions;
  collect(w.menuBar()->actions(), {}, paths, &actions);
  // value() gives null for a path that is not in the menus, so a caller working from typed paths
  // has to check the result before using it.
  return actions.value(path);
}

// A stand-in screen that notes the working fields as they are when it is made.
struct Seen {
  int made = 0;
  int reportKind = 0;
  QString currentFlatId, movementDirection, firmCode, flatMobile, flatWorkMobile, flatFirstName, flatLastName;
  double smsDebt = 0, smsPaid = 0;
};
// recordingScreen is a free function that receives just a parent, so it hands its findings to the
// tests through this global. presetFields() clears it before each run.
Seen seen;
// A QPointer turns null by itself when the dialog is deleted, which lets a test tell a kept screen
// from a released one.
QPointer<QDialog> lastScreen;
// Copies the fields at the moment the screen is made. Reading dm after the run would not show
// whether a command wrote them before its screen or after it.
QDialog* recordingScreen(QWidget* parent) {
  ++seen.made;
  seen.reportKind = dm->ReportKind;
  seen.currentFlatId = dm->CurrentFlatId;
  seen.movementDirection = dm->MovementDirection;
  seen.firmCode = dm->FirmCode;
  seen.flatMobile = dm->FlatMobile;
  seen.flatFirstName = dm->FlatFirstName;
  seen.flatLastName = dm->FlatLastName;
  seen.flatWorkMobile = dm->FlatWorkMobile;
  seen.smsDebt = dm->SmsDebtAmount;
  seen.smsPaid = dm->SmsPaidAmount;
  // The dialog belongs to the parent, and the command's handling decides whether it is deleted
  // earlier.
  lastScreen = new QDialog(parent);
  return lastScreen;
}

// Gives each working field a value that no tested command writes, so a field left alone can be
// told from one written. A report kind still at 99 after a run, for example, was not touched. It
// also clears seen, so it must come right before the run.
void presetFields() {
  dm->ReportKind = 99;
  dm->CurrentFlatId = "77";
  dm->MovementDirection = "önceki";
  dm->FirmCode = "F1";
  dm->FlatMobile = "555";
  dm->FlatFirstName = "Eski";
  dm->FlatLastName = "Ad";
  dm->FlatWorkMobile = "556";
  dm->SmsDebtAmount = 12.5;
  dm->SmsPaidAmount = 7.5;
  seen = Seen();
}

// Builds the path under which a site's file is stored, with the site code before the extension:
// code 3 gives a name ending in 3.GDB. It is passed to selectSite, while addFlats() opens the file
// through the fixture's own path.
QString storedSiteFile(qint64 code) { return QStringLiteral("C:\\Quendravole\\Mendrix%1.GDB").arg(code); }

// Puts flats numbered 1 to count into the site's own file, not into the master file, over a
// separate connection. That makes the flat count shown by the window depend on which site is open.
void addFlats(SiteFixture& f, qint64 site, int count) {
  db::Connection c;
  c.open(f.module->paramsFor(f.siteFile(site)));
  // Declared after the connection it uses, so it is destroyed first when the function ends.
  db::Transaction t({&c});
  t.start();
  for (int i = 1; i <= count; ++i)
    db::Query::exec(c, t, "INSERT INTO KART (SIRA, ADI, SOYADI) VALUES (?, ?, ?)", {i, QString("Ad%1").arg(i), "Soy"});
  // The main window reads over another connection, to which uncommitted rows would be invisible.
  t.commit();
}

// What the user sees of a part of a window: the window drawn with the
// program's own style, cut to the part.
QImage drawn(QWidget* part) {
  // The entire window is drawn, not the part by itself, so that backgrounds painted by parents end
  // up in the picture as well.
  QWidget* window = part->window();
  const QImage all = window->grab().toImage();
  // mapTo turns the part's own top left corner into window coordinates, which gives the rectangle
  // to cut out.
  return all.copy(QRect(part->mapTo(window, QPoint(0, 0)), part->size()));
}

// Text reads when enough pixels stand far in lightness from the part's
// background (its commonest colour); black text on black has none.
bool readable(const QImage& image) {
  // Counting pixels per colour avoids assuming where the background lies. It works as long as the
  // text covers fewer pixels than the ground behind it.
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  // Starting below zero makes the first colour win at once. An empty image has no colours, so
  // nothing is counted below and the result is false.
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  // Lightness runs from 0 to 255. White on black differs by 255 and counts as text, while a grey
  // of lightness 90 on black stays under the limit of 100 and does not.
  const int light = QColor(background).lightness();
  int standing = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (std::abs(QColor(it.key()).lightness() - light) >= 100) standing += it.value();
  // Asking for 20 pixels keeps a few stray ones, such as a corner of a border, from passing as
  // text.
  return standing >= 20;
}

// The group headers of a navigation pane (the tool box's own buttons).
QList<QAbstractButton*> groupHeaders(QToolBox* pane) {
  QList<QAbstractButton*> headers;
  // The search stops at direct children because the entries sit deeper, inside the pages. The cast
  // then leaves out any tool button, since the box's own headers are not of that class.
  for (QAbstractButton* b : pane->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QToolButton*>(b)) headers << b;
  return headers;
}

}  // namespace

// Checks Tfrmmain from the outside, with commands found by their visible path. For a command's
// effect, a test finds the action, asks commandOf() for its table entry, copies it, puts
// recordingScreen in place of the real screen and calls run(), after which seen holds the working
// fields as the screen met them. The tests about sites replace loginRunner instead and let the
// window start by being shown. The fixture must be made before the window in each test, as the
// window works on the dm object and the scripted services.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  // Compares complete ordered lists, so a command that is missing, added, renamed or moved fails
  // the test. Captions count to the letter, including doubled blanks and odd spellings.
  void everyCommandSitsInItsPlace() {
    DmFixture f;
    Tfrmmain w;
    const QStringList menu{
      "Kayıt İşlemleri|Daire Kayıt İşlemi",
      "Kayıt İşlemleri|Firma Kayıt İşlemi",
      "Kayıt İşlemleri|Hızlı Aidat Ödeme İşlemi",
      "Kayıt İşlemleri|Hızlı Sayaç Giriş İşlemi",
      "Kayıt İşlemleri|Genel Giderlerin Girişi",
      "Kayıt İşlemleri|Genel Gelirlerin Girişi",
      "Kayıt İşlemleri|Demirbaş Giriş İşlemi",
      "Kayıt İşlemleri|Ziyaretçi Takip İşlemi",
      "Daire Borç Giriş İşlemi",
      "Daire Ödeme Giriş İşlemi",
      "Dariden Çıkarılma-Geri Alma|Daireden Çıkarılma",
      "Dariden Çıkarılma-Geri Alma|Daireye Geri Alma",
      "Kasa ve Defterler|İşletme Defteri Hazırla",
      "Kasa ve Defterler|Toplantı Karar Defteri Hazırla",
      "Kasa ve Defterler|Gelir Gider Defteri (Kasa Defteri)",
      "Kasa ve Defterler|Çarşaf Liste Hazırla",
      "Kasa ve Defterler|Bilanço Gelir Gider Listesi",
      "Kasa ve Defterler|Mizan Defteri Hazırla",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Fihrist Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Hazirun Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Telefon Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Adresi Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Arsa Payı Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire M2 Payı Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire TC Kimlik No Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Araç Plaka Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Kan Grubu Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Ev Sahibi - Kiracı Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Adres Etiket Listesi (3x7)",
      "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Adres Etiket Listesi (2x7)",
      "Raporlar {Dökümler}|Tanımlı Raporlar Bankalar|Banka Hesap Raporları",
      "Raporlar {Dökümler}|Tanımlı Raporlar Bankalar|Banka Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Bankalar|Banka Hesap Durum Listesi",
      "Raporlar {Dökümler}|Tanımlı Raporlar Bankalar|Banka Detay Dökümleri",
      "Raporlar {Dökümler}|Taahütlü Mektup Listesi|Ev Adresine Göre",
      "Raporlar {Dökümler}|Taahütlü Mektup Listesi|İş Adresine Göre",
      "Raporlar {Dökümler}|Daire Borç Listesi",
      "Raporlar {Dökümler}|Daire Ödeme Listesi",
      "Raporlar {Dökümler}|Genel Gelir Listesi|Genel Gelir Listesi",
      "Raporlar {Dökümler}|Genel Gelir Listesi|Toplam Genel Gelir Listesi",
      "Raporlar {Dökümler}|Genel Gider Listesi|Genel Gider Listesi",
      "Raporlar {Dökümler}|Genel Gider Listesi|Toplam Genel Gider Listesi",
      "Raporlar {Dökümler}|Sayaç Listesi|Sayaç Okuma Listesi",
      "Raporlar {Dökümler}|Sayaç Listesi|Dairelere Göre Sayaç Okuma Listesi",
      "Raporlar {Dökümler}|Sayaç Listesi|Sayaç Okuma Listesi İngilizce",
      "Genel Tanımlar|Apartman Site Seçiniz",
      "Genel Tanımlar|Apartman Ve Site Tanımı",
      "Genel Tanımlar|Dönem Sonu Devir İşlemi",
      "Genel Tanımlar|Blok Tanımı",
      "Genel Tanımlar|Firma Tanımı",
      "Genel Tanımlar|Gelir Grup Tanım",
      "Genel Tanımlar|Gider Grup Tanım",
      "Genel Tanımlar|Ödeme Tür Tanım",
      "Genel Tanımlar|Hesap Tanım",
      "Genel Tanımlar|Hesap Kod Tanımı",
      "Genel Tanımlar|Kullanıcı Tanımı",
      "Genel Tanımlar|Sms Hesap Tanım",
      "Genel Tanımlar|Tek Sms Atma",
      "Genel Tanımlar|Sayaç Fark Tanım",
      "Genel Tanımlar|Excel'den Daire Aktarım Modülü",
      "Genel Tanımlar|SQL Ekranı",
      "Genel Tanımlar|Yedek Al",
      "Genel Tanımlar|Ödeme ve Banka Gelirlerini Eşleştir",
      "Genel Tanımlar|Ödeme Aktarım Modülü (Daire Numarasına Göre)",
      "Genel Tanımlar|Ödeme Aktarım Modülü (Ad Soayada Göre)",
      "Genel Tanımlar|Kanun Tüzük Yönetmelik Sözleşlemeler",
      "Genel Tanımlar|Kullanım Klavuzu",
      "Eğitim Video|Daire Kayıt Video Anlatım",
      "Eğitim Video|Tek Tek Borçlandırma Video Anlatım",
      "Eğitim Video|Toplu Borçlandırma  Video Anlatım",
      "Eğitim Video|Tek Tek Ödeme Video Anlatım",
      "Eğitim Video|Toplu Ödeme Video Anlatım",
      "Eğitim Video|Tahakkuk Video Anlatım",
      "Eğitim Video|Genel Gider Masraf Video Anlatım",
      "Eğitim Video|İşletme - Kasa Defteri Video Anlatım",
      "Eğitim Video|Raporlar Video Anlatım",
      "Çıkış",
    };
    // The left pane repeats many menu commands under other groups: the debt and payment entries
    // stand alone on the menu bar but belong to "Kayıt İşlemleri" here.
    const QStringList left{
      "Kayıt İşlemleri|Daire Kayıt İşlemi",
      "Kayıt İşlemleri|Daire Borç Giriş İşlemi",
      "Kayıt İşlemleri|Daire Ödeme Giriş İşlemi",
      "Kayıt İşlemleri|Firma Kayıt İşlemi",
      "Kayıt İşlemleri|Hızlı Aidat Ödeme İşlemi",
      "Kayıt İşlemleri|Hızlı Sayaç Giriş İşlemi",
      "Kayıt İşlemleri|Genel Giderlerin Girişi",
      "Kayıt İşlemleri|Genel Gelirlerin Girişi",
      "Kayıt İşlemleri|Demirbaş Giriş İşlemi",
      "Kayıt İşlemleri|Ziyaretçi Takip İşlemi",
      "Kasa ve Defterler|İşletme Defteri Hazırla",
      "Kasa ve Defterler|Toplantı Karar Defteri Hazırla",
      "Kasa ve Defterler|Gelir Gider Defteri (Kasa Defteri)",
      "Kasa ve Defterler|Çarşaf Liste Hazırla",
      "Kasa ve Defterler|Bilanço Gelir Gider Listesi",
      "Kasa ve Defterler|Mizan Defteri Hazırla",
      "Arama Ekranları|Borç Ödenen Durum Ekranı",
      "Arama Ekranları|Borç Ödenen Tahakkuk Ekranı",
      "Arama Ekranları|Dairede Oturan Aile Ekranı",
      "Arama Ekranları|Daire Çek Senet Arama Ekranı",
      "Aidat Ödeme İşlemleri|Toplu Aidat Borçlandırma",
      "Aidat Ödeme İşlemleri|Tipine ve M2' ye Göre Toplu Aidat Borçlandırma",
      "Aidat Ödeme İşlemleri|Bloğuna ve M2 ye Göre Toplu Aidat Borçlandırma",
      "Aidat Ödeme İşlemleri|Toplu Aidat Ödemesi",
    };
    const QStringList right{
      "Sms Gönderme İşlemi|Borcu Olan Dairelere Toplu Sms Gönder",
      "Sms Gönderme İşlemi|Toplu Sms Gönderme İşlemi",
      "Banka İşlemleri|Banka Kartı İşlemleri",
      "Banka İşlemleri|Hesaba Para Yatırma",
      "Banka İşlemleri|Hesaptan Para Çekme",
      "Liste ve Dökümler|Aylık Borç Ödenen Listesi",
      "Liste ve Dökümler|Dairelere Göre Borç Ödenen Listesi",
      "Liste ve Dökümler|Mülk Sahibine Göre Borç Ödenen Listesi",
      "Liste ve Dökümler|Dairelere Göre Toplu Cari Ekstresi",
      "Liste ve Dökümler|Aylara Göre Borç Ödenen Listesi",
      "Liste ve Dökümler|Ödeme Türlerine Göre Borçlu Listesi",
      "Liste ve Dökümler|Ödeyen Dairelerin Listesi",
      "Liste ve Dökümler|Borcu Olan Dairelerin Listesi",
      "Liste ve Dökümler|Günlük Gelir Gider Kasa Defteri",
      "Liste ve Dökümler|Genel Giderlerin Listesi",
      "Liste ve Dökümler|Genel Gelirlerin Girişi",
      "Liste ve Dökümler|Ev Sahibi - Kiracı Listesi",
      "Liste ve Dökümler|Aylara Göre Borç Listesi",
      "Liste ve Dökümler|Daire Borç Listesi",
      "Liste ve Dökümler|Daire Ödeme Listesi",
      "Liste ve Dökümler|Sayaç Okuma Listesi",
    };
    QCOMPARE(menuPaths(w), menu);
    QCOMPARE(panePaths(w.leftPane()), left);
    QCOMPARE(panePaths(w.rightPane()), right);
    // A pane entry of a menu command is that command, not a copy of it.
    QCOMPARE(find(w, "L:Kayıt İşlemleri|Genel Giderlerin Girişi"), find(w, "Kayıt İşlemleri|Genel Giderlerin Girişi"));
    QCOMPARE(find(w, "L:Kayıt İşlemleri|Daire Borç Giriş İşlemi"), find(w, "Daire Borç Giriş İşlemi"));
    // The same caption hides two commands. The menu one sets the flat to "0" and keeps its screen,
    // while the pane one sets report kind 1, as the rows of the working-field test show.
    QVERIFY(find(w, "R:Liste ve Dökümler|Genel Gelirlerin Girişi") != find(w, "Kayıt İşlemleri|Genel Gelirlerin Girişi"));
  }

  // Holds the complete set of enabled commands. Giving a command its screen, or taking it away,
  // means changing this list, and the pane list below if the command also has a button there.
  void onlyCommandsWithTheirScreenAreEnabled() {
    DmFixture f;
    Tfrmmain w;
    // Collected by subject and not in menu order, which is why both lists are sorted before they
    // are compared.
    QStringList expected;
    expected << "Daire Borç Giriş İşlemi" << "Daire Ödeme Giriş İşlemi" << "Kayıt İşlemleri|Daire Kayıt İşlemi";
    // The flat lists.
    for (const char* c : {"Daire Listesi", "Daire Fihrist Listesi", "Daire Hazirun Listesi", "Daire Telefon Listesi",
                          "Daire Adresi Listesi", "Daire Arsa Payı Listesi", "Daire M2 Payı Listesi",
                          "Daire TC Kimlik No Listesi", "Daire Araç Plaka Listesi", "Daire Kan Grubu Listesi",
                          "Adres Etiket Listesi (3x7)", "Adres Etiket Listesi (2x7)"})
      expected << QString("Raporlar {Dökümler}|Tanımlı Raporlar Daireler|") + c;
    expected << "Raporlar {Dökümler}|Taahütlü Mektup Listesi|Ev Adresine Göre"
             << "Raporlar {Dökümler}|Taahütlü Mektup Listesi|İş Adresine Göre"
             << "Dariden Çıkarılma-Geri Alma|Daireden Çıkarılma" << "Dariden Çıkarılma-Geri Alma|Daireye Geri Alma";
    // The bank, debt, payment and meter lists.
    for (const char* c : {"Banka Hesap Raporları", "Banka Listesi", "Banka Hesap Durum Listesi", "Banka Detay Dökümleri"})
      expected << QString("Raporlar {Dökümler}|Tanımlı Raporlar Bankalar|") + c;
    expected << "Raporlar {Dökümler}|Daire Borç Listesi" << "Raporlar {Dökümler}|Daire Ödeme Listesi";
    for (const char* c : {"Sayaç Okuma Listesi", "Dairelere Göre Sayaç Okuma Listesi", "Sayaç Okuma Listesi İngilizce"})
      expected << QString("Raporlar {Dökümler}|Sayaç Listesi|") + c;
    // The chart, the trial balance, the site's own incomes and expenses.
    expected << "Genel Tanımlar|Hesap Tanım" << "Genel Tanımlar|Hesap Kod Tanımı"
             << "Kasa ve Defterler|Mizan Defteri Hazırla" << "Kayıt İşlemleri|Genel Giderlerin Girişi"
             << "Kayıt İşlemleri|Genel Gelirlerin Girişi" << "Genel Tanımlar|Gelir Grup Tanım"
             << "Genel Tanımlar|Gider Grup Tanım";
    for (const char* c : {"Genel Gelir Listesi", "Toplam Genel Gelir Listesi"})
      expected << QString("Raporlar {Dökümler}|Genel Gelir Listesi|") + c;
    for (const char* c : {"Genel Gider Listesi", "Toplam Genel Gider Listesi"})
      expected << QString("Raporlar {Dökümler}|Genel Gider Listesi|") + c;
    // The quick meter entry and the tariff bands.
    expected << "Kayıt İşlemleri|Hızlı Sayaç Giriş İşlemi" << "Genel Tanımlar|Sayaç Fark Tanım";
    // Banks, firms and the quick payment.
    expected << "Kayıt İşlemleri|Firma Kayıt İşlemi" << "Genel Tanımlar|Firma Tanımı"
             << "Kayıt İşlemleri|Hızlı Aidat Ödeme İşlemi";
    expected << "Genel Tanımlar|Apartman Site Seçiniz";
    expected << "Genel Tanımlar|Apartman Ve Site Tanımı";
    expected << "Genel Tanımlar|Blok Tanımı";
    expected << "Genel Tanımlar|Ödeme Tür Tanım"
             << "Kayıt İşlemleri|Demirbaş Giriş İşlemi" << "Kayıt İşlemleri|Ziyaretçi Takip İşlemi"
             << "Kasa ve Defterler|Toplantı Karar Defteri Hazırla"
             << "Genel Tanımlar|Kanun Tüzük Yönetmelik Sözleşlemeler";
    expected << "Genel Tanımlar|Kullanıcı Tanımı";
    // SMS.
    expected << "Genel Tanımlar|Sms Hesap Tanım" << "Genel Tanımlar|Tek Sms Atma";
    // The imports.
    expected << "Genel Tanımlar|Excel'den Daire Aktarım Modülü"
             << "Genel Tanımlar|Ödeme Aktarım Modülü (Daire Numarasına Göre)"
             << "Genel Tanımlar|Ödeme Aktarım Modülü (Ad Soayada Göre)";
    // Backup and the period-end carry-over.
    expected << "Genel Tanımlar|Yedek Al" << "Genel Tanımlar|Dönem Sonu Devir İşlemi";
    // The books.
    for (const char* c : {"İşletme Defteri Hazırla", "Gelir Gider Defteri (Kasa Defteri)", "Çarşaf Liste Hazırla",
                          "Bilanço Gelir Gider Listesi"})
      expected << QString("Kasa ve Defterler|") + c;
    // The accrual reports.
    expected << "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Ev Sahibi - Kiracı Listesi";
    expected << "Genel Tanımlar|SQL Ekranı";
    expected << "Genel Tanımlar|Ödeme ve Banka Gelirlerini Eşleştir"
             << "Genel Tanımlar|Kullanım Klavuzu";
    // The video entries are taken from the menu itself, so all of them are expected to be enabled
    // without being named here. Their captions are pinned down by the list in
    // everyCommandSitsInItsPlace.
    for (const QString& p : menuPaths(w))
      if (p.startsWith("Eğitim Video|")) expected << p;
    expected << "Çıkış";
    QStringList enabled;
    // Each path comes from the same walk that find() makes, so the lookup cannot return null here.
    for (const QString& p : menuPaths(w))
      if (find(w, p)->isEnabled()) enabled << p;
    // Sorting keeps duplicates, so a command listed twice in expected would fail the comparison
    // just as a missing one would.
    enabled.sort();
    expected.sort();
    QCOMPARE(enabled, expected);
    // A pane entry is enabled exactly when its command has a screen.
    const QStringList paneEnabled = {"Daire Kayıt İşlemi", "Dairede Oturan Aile Ekranı", "Daire Çek Senet Arama Ekranı", "Daire Borç Giriş İşlemi", "Daire Ödeme Giriş İşlemi", "Demirbaş Giriş İşlemi", "Ziyaretçi Takip İşlemi",
                                     "Toplantı Karar Defteri Hazırla", "Daire Borç Listesi", "Daire Ödeme Listesi",
                                     "Sayaç Okuma Listesi", "Firma Kayıt İşlemi", "Hızlı Aidat Ödeme İşlemi",
                                     "Banka Kartı İşlemleri", "Hesaba Para Yatırma", "Hesaptan Para Çekme",
                                     "Genel Giderlerin Girişi", "Genel Gelirlerin Girişi", "Mizan Defteri Hazırla",
                                     "Genel Giderlerin Listesi", "Hızlı Sayaç Giriş İşlemi",
                                     "Borcu Olan Dairelere Toplu Sms Gönder", "Toplu Sms Gönderme İşlemi",
                                     "Toplu Aidat Borçlandırma", "Tipine ve M2' ye Göre Toplu Aidat Borçlandırma",
                                     "Bloğuna ve M2 ye Göre Toplu Aidat Borçlandırma", "Toplu Aidat Ödemesi",
                                     "Borç Ödenen Durum Ekranı", "Borç Ödenen Tahakkuk Ekranı",
                                     "Aylık Borç Ödenen Listesi", "Dairelere Göre Borç Ödenen Listesi",
                                     "Mülk Sahibine Göre Borç Ödenen Listesi", "Dairelere Göre Toplu Cari Ekstresi",
                                     "Aylara Göre Borç Ödenen Listesi", "Ödeme Türlerine Göre Borçlu Listesi",
                                     "Ödeyen Dairelerin Listesi", "Borcu Olan Dairelerin Listesi",
                                     "Ev Sahibi - Kiracı Listesi", "Aylara Göre Borç Listesi",
                                     "İşletme Defteri Hazırla", "Gelir Gider Defteri (Kasa Defteri)",
                                     "Çarşaf Liste Hazırla", "Bilanço Gelir Gider Listesi",
                                     "Günlük Gelir Gider Kasa Defteri"};
    // Buttons are matched by caption alone, whatever their pane or group. "Genel Gelirlerin
    // Girişi" stands in both panes, and its one entry in the list requires both buttons to be
    // enabled.
    for (QToolBox* pane : {w.leftPane(), w.rightPane()})
      for (QToolButton* b : pane->findChildren<QToolButton*>())
        QVERIFY2(b->isEnabled() == paneEnabled.contains(b->text().trimmed()), qPrintable(b->text()));
  }

  // Each row gives the fields as the screen should find them. Where a command leaves a field
  // alone, the row repeats the value from presetFields(): 99, "77", "önceki", "F1" or "555".
  void commandsWriteTheWorkingFieldsBeforeTheScreen_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reportKind");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("kept");
    // Expense and income both set the flat to "0", but the expense also empties the firm and its
    // screen is released, while the income leaves "F1" and keeps its screen.
    QTest::newRow("general expense") << "Kayıt İşlemleri|Genel Giderlerin Girişi" << 99 << "0" << "önceki" << "" << "555" << false;
    QTest::newRow("general income") << "Kayıt İşlemleri|Genel Gelirlerin Girişi" << 99 << "0" << "önceki" << "F1" << "555" << true;
    QTest::newRow("meeting book") << "Kasa ve Defterler|Toplantı Karar Defteri Hazırla" << 99 << "77"
                                  << "Toplantı Karar Defteri" << "F1" << "555" << false;
    QTest::newRow("land share list") << "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Daire Arsa Payı Listesi" << 38
                                     << "77" << "önceki" << "F1" << "555" << false;
    QTest::newRow("labels 2x7") << "Raporlar {Dökümler}|Tanımlı Raporlar Daireler|Adres Etiket Listesi (2x7)" << 15
                                << "77" << "önceki" << "F1" << "555" << false;
    QTest::newRow("income totals") << "Raporlar {Dökümler}|Genel Gelir Listesi|Toplam Genel Gelir Listesi" << 2 << "77"
                                   << "önceki" << "F1" << "555" << false;
    QTest::newRow("meters in English") << "Raporlar {Dökümler}|Sayaç Listesi|Sayaç Okuma Listesi İngilizce" << 3 << "77"
                                       << "önceki" << "F1" << "555" << false;
    // The one row with an empty mobile number. The test body uses that to expect the flat's names,
    // work number and SMS amounts cleared too.
    QTest::newRow("one sms") << "Genel Tanımlar|Tek Sms Atma" << 99 << "77" << "önceki" << "F1" << "" << false;
    QTest::newRow("withdrawal") << "R:Banka İşlemleri|Hesaptan Para Çekme" << 99 << "77" << "Çıkış" << "F1" << "555" << false;
    QTest::newRow("deposit") << "R:Banka İşlemleri|Hesaba Para Yatırma" << 99 << "77" << "Giriş" << "F1" << "555" << false;
    QTest::newRow("monthly list") << "R:Liste ve Dökümler|Aylık Borç Ödenen Listesi" << 22 << "77" << "önceki" << "F1"
                                  << "555" << false;
    QTest::newRow("income list of the pane") << "R:Liste ve Dökümler|Genel Gelirlerin Girişi" << 1 << "77" << "önceki"
                                             << "F1" << "555" << false;
    QTest::newRow("bulk sms") << "R:Sms Gönderme İşlemi|Toplu Sms Gönderme İşlemi" << 99 << "77" << "önceki" << "F1"
                              << "555" << true;
    // The control case: all fields must come through with their preset values, so a write made for
    // every command would be noticed here.
    QTest::newRow("blocks: no writes") << "Genel Tanımlar|Blok Tanımı" << 99 << "77" << "önceki" << "F1" << "555" << false;
  }
  void commandsWriteTheWorkingFieldsBeforeTheScreen() {
    QFETCH(QString, path);
    QFETCH(int, reportKind);
    QFETCH(QString, flat);
    QFETCH(QString, direction);
    QFETCH(QString, firm);
    QFETCH(QString, mobile);
    QFETCH(bool, kept);
    DmFixture f;
    Tfrmmain w;
    QAction* a = find(w, path);
    // Stops on a mistyped path, before the null action is passed on.
    QVERIFY(a);
    const MainCommand* row = w.commandOf(a);
    QVERIFY(row);
    // The command as it will run once its screen is part of the program.
    MainCommand withScreen = *row;
    // Changed in the copy, so the window's own command keeps its screen and the enabled state of
    // its action is not involved.
    withScreen.screen = &recordingScreen;
    // Called after the window is built, so nothing done during its construction can hide or
    // imitate a write made by run().
    presetFields();
    w.run(withScreen);
    QCOMPARE(seen.made, 1);
    // The screen must be opened through the scripted services, and once only; a dialog opened
    // directly would not be counted.
    QCOMPARE(f.script->modalCount, 1);
    QCOMPARE(seen.reportKind, reportKind);
    QCOMPARE(seen.currentFlatId, flat);
    QCOMPARE(seen.movementDirection, direction);
    QCOMPARE(seen.firmCode, firm);
    QCOMPARE(seen.flatMobile, mobile);
    // The mobile column doubles as a switch here: when it is empty the names must be empty as
    // well, otherwise the preset "Eski" and "Ad" must have survived.
    QCOMPARE(seen.flatFirstName, mobile.isEmpty() ? QString() : QString("Eski"));
    QCOMPARE(seen.flatLastName, mobile.isEmpty() ? QString() : QString("Ad"));
    // The single SMS screen from the menu starts with no flat's numbers or notice.
    QCOMPARE(seen.flatWorkMobile, mobile.isEmpty() ? QString() : QString("556"));
    QCOMPARE(seen.smsDebt, mobile.isEmpty() ? 0.0 : 12.5);
    QCOMPARE(seen.smsPaid, mobile.isEmpty() ? 0.0 : 7.5);
    // A kept screen stays, hidden; any other is released when it closes.
    QCOMPARE(!lastScreen.isNull(), kept);
    if (kept) QVERIFY(!lastScreen->isVisible());
  }

  // Covers a command reached from the menu and one reached from a pane, plus a closed picker. The
  // flats are picked by their SIRA key.
  void flatCommandsPickAFlatFirst_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pick");  // 0: the picker is closed without a choice
    QTest::newRow("debt, flat 2") << "Daire Borç Giriş İşlemi" << 2;
    QTest::newRow("payment, flat 1") << "L:Kayıt İşlemleri|Daire Ödeme Giriş İşlemi" << 1;
    QTest::newRow("debt, no choice") << "Daire Borç Giriş İşlemi" << 0;
  }
  void flatCommandsPickAFlatFirst() {
    QFETCH(QString, path);
    QFETCH(int, pick);
    DmFixture f;
    f.exec("INSERT INTO KART (SIRA, ADI, SOYADI) VALUES (1, 'Ayşe', 'Kaya')");
    f.exec("INSERT INTO KART (SIRA, ADI, SOYADI) VALUES (2, 'Ali', 'Veli')");
    Tfrmmain w;
    QAction* a = find(w, path);
    QVERIFY(a);
    MainCommand withScreen = *w.commandOf(a);
    // This kind is what makes run() ask for a flat before it creates the screen. A command of
    // another kind would make the rest of the test meaningless.
    QCOMPARE(withScreen.kind, CommandKind::FlatScreen);
    withScreen.screen = &recordingScreen;
    presetFields();
    // Plays the user in the picker: moves to the wanted row and chooses it, then returns the
    // picker's own result.
    f.script->onModal([pick](QDialog& d) {
      auto* picker = qobject_cast<Tfrmkartarama*>(&d);
      // The order of the conditions matters: the null check protects the calls after it, and the
      // search is not made for pick 0. In each of these cases the dialog ends as rejected.
      if (!picker || pick == 0 || !picker->flats().locate("SIRA", pick)) return int(QDialog::Rejected);
      picker->choose();
      return picker->result();
    });
    w.run(withScreen);
    if (pick == 0) {
      // Without a choice the command must stop before its screen is made and leave the previous
      // flat in place, here "77" and "Eski", not a half-written mixture.
      QCOMPARE(seen.made, 0);
      QCOMPARE(dm->CurrentFlatId, QString("77"));
      QCOMPARE(dm->FlatFirstName, QString("Eski"));
      return;
    }
    QCOMPARE(seen.made, 1);
    // The picked flat has reached the working fields before the screen was made: pick 2 gives "2",
    // "Ali" and "Veli" in place of the presets.
    QCOMPARE(seen.currentFlatId, QString::number(pick));
    QCOMPARE(seen.flatFirstName, pick == 2 ? QString("Ali") : QString("Ayşe"));
    QCOMPARE(seen.flatLastName, pick == 2 ? QString("Veli") : QString("Kaya"));
    QVERIFY(!lastScreen.isNull());  // kept
  }

  // Follows one window from login through a change of site to its closing. The two sites differ in
  // title, picture and number of flats, so anything left over from the first is seen after the
  // second is chosen.
  void theLoginShowsTheSiteAndEveryChoiceOfSiteRenewsIt() {
    SiteFixture f;
    const qint64 sun = f.addSite("Güneş Sitesi");
    const qint64 moon = f.addSite("Ay Sitesi");
    // The unusual size of 4 by 3 pixels identifies the picture later, when the size of the shown
    // pixmap is compared.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    db::Query::exec(f.module->IBDatabase1, f.module->Tr1, "UPDATE KOOPERATIF SET RESIM = ? WHERE BLGLKODU = ?",
                    {ui::encodePicture(picture), double(sun)});
    // Makes the sites and the picture durable before the window and the site selection read them.
    f.module->Tr1.commitRetaining();
    // Three flats against one: the count in the status bar shows which of the two files was read.
    addFlats(f, sun, 3);
    addFlats(f, moon, 1);

    Tfrmmain w;
    // Attached before the window is shown, so a closing during the start would be counted too.
    QSignalSpy closed(&w, &Tfrmmain::closed);
    int logins = 0;
    // Replaces the login window with a direct choice of the first site. The captured locals must
    // outlive the window's start, which they do because the test waits for started().
    w.loginRunner = [&] {
      ++logins;
      QVERIFY(selectSite(*dm, sun, storedSiteFile(sun)).selected());
    };
    // Before a site is chosen this panel shows the version; the login replaces it with the flat
    // count.
    QCOMPARE(w.statusPanel(4)->text(), QString("Versiyon 8.00"));
    w.show();
    // Polls while events are processed, as the start need not be finished when show() returns.
    QTRY_VERIFY(w.started());
    QCOMPARE(logins, 1);
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(w.windowTitle(), programTitle());
    QCOMPARE(w.titleLabel()->text(), programTitle());
    QCOMPARE(w.siteLabel()->text(), QString(" - Güneş Sitesi"));
    QCOMPARE(w.statusPanel(0)->text(), QString("Tavlora Yazılım"));
    QCOMPARE(w.statusPanel(4)->text(), QString("Daire Kayıt Sayısı : 3"));
    QCOMPARE(w.sitePicture()->pixmap().size(), QSize(4, 3));
    // Two sites are stored, so a row count of one shows that the query holds the chosen site
    // alone.
    QCOMPARE(dm->IBKOOP.rowCount(), 1);
    QCOMPARE(qint64(dm->IBKOOP.value("BLGLKODU").toDouble()), sun);

    // "Apartman Site Seçiniz": the other site, its title and its own flat count.
    f.script->onModal([moon](QDialog& d) {
      auto* selection = qobject_cast<Tfrmkoopsec*>(&d);
      if (!selection) return int(QDialog::Rejected);
      selection->FormShow();
      // Searches by site code, since the position of a site in the list is not something to rely
      // on. The code is passed as a double, the form in which this column is also read back.
      if (!selection->sites().locate("BLGLKODU", double(moon))) return int(QDialog::Rejected);
      // The double click takes a row index, so it is given the row on which the search stopped.
      selection->dxkoopDblClick(selection->sites().currentRow());
      return selection->result();
    });
    find(w, "Genel Tanımlar|Apartman Site Seçiniz")->trigger();
    QCOMPARE(f.script->messageTexts(), QStringList());
    QCOMPARE(dm->SiteCode, QString::number(moon));
    // After this choice the window title carries the site's name, whereas after the login it was
    // the plain program title.
    QCOMPARE(w.windowTitle(), QString("Tavlora Site Apartman Yönetim Programı - Ay Sitesi"));
    QCOMPARE(w.siteLabel()->text(), QString(" - Ay Sitesi"));
    QCOMPARE(w.statusPanel(4)->text(), QString("Daire Kayıt Sayısı : 1"));
    // The second site has no picture, so the first one's must be cleared and not merely left in
    // place.
    QVERIFY(w.sitePicture()->pixmap().isNull());
    QCOMPARE(qint64(dm->IBKOOP.value("BLGLKODU").toDouble()), moon);
    QCOMPARE(dm->IBKOOP.rowCount(), 1);

    // "Çıkış" closes the window, which ends the program.
    find(w, "Çıkış")->trigger();
    QVERIFY(!w.isVisible());
    // Exactly one signal: the count was 0 after the login, and closing must not announce itself
    // twice.
    QCOMPARE(closed.count(), 1);
  }

  void theHeadingAndThePanesReadAndKeepTheirWidth() {
    SiteFixture f;
    const qint64 site = f.addSite("Güneş Sitesi");
    // The style applies to the whole application, so it is set before the window is built and
    // measured.
    ui::applyEditorStyle(*qApp, dm->editorLook);  // the program's own look
    // The guard clears the style on every way out, including the early return of a failed check,
    // so later tests do not inherit it.
    auto plainLook = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Tfrmmain w;
    w.loginRunner = [&] { QVERIFY(selectSite(*dm, site, storedSiteFile(site)).selected()); };
    // A fixed, roomy size keeps the measurements below independent of the window's default size.
    w.resize(1600, 1000);
    w.show();
    QTRY_VERIFY(w.started());
    QCoreApplication::processEvents();  // the heading laid out for the site's title
    QCOMPARE(w.siteLabel()->text(), QString(" - Güneş Sitesi"));

    // Light text on the black strip.
    for (QLabel* label : {w.titleLabel(), w.siteLabel()}) {
      QVERIFY2(readable(drawn(label)), qPrintable(label->text()));
      // Takes a pixel just inside the corner of the strip, clear of its edge. Under 40 on the
      // scale to 255 is dark, so the readable text above it must be the light part.
      QVERIFY(QColor(drawn(label->parentWidget()).pixel(1, 1)).lightness() < 40);
    }
    for (QToolBox* pane : {w.leftPane(), w.rightPane()}) {
      const QList<QAbstractButton*> headers = groupHeaders(pane);
      // Also protects the loops below: with no headers found they would check nothing and still
      // pass.
      QCOMPARE(headers.size(), pane->count());
      // Measured before any group is opened, as the reference for each group in turn.
      const int width = pane->width();
      for (int g = 0; g < pane->count(); ++g) {
        // Opening a group changes the layout, partly through posted events. Processing them and
        // activating the window's layout settles the widths before they are compared.
        pane->setCurrentIndex(g);
        QCoreApplication::processEvents();
        w.layout()->activate();
        // The pane does not change width with its open group, and the group's
        // entries and every header fit in it.
        QCOMPARE(pane->width(), width);
        for (QAbstractButton* header : headers) {
          QVERIFY2(readable(drawn(header)), qPrintable(header->text()));
          // A header narrower than its size hint would have its caption cut off.
          QVERIFY2(header->width() >= header->sizeHint().width(), qPrintable(header->text()));
        }
        // The entries of the open group are examined and no others, because a closed page is not
        // on the screen and cannot be judged from a drawing.
        for (QToolButton* entry : pane->widget(g)->findChildren<QToolButton*>()) {
          QVERIFY2(entry->width() >= entry->sizeHint().width(), qPrintable(entry->text()));
          QVERIFY2(readable(drawn(entry)), qPrintable(entry->text()));
        }
      }
    }
  }

  // Two ways to end up without a site: the real login window closed again, and a replaced login
  // that does nothing. Both must lead to the same quiet end.
  void withoutASiteTheWindowClosesAtOnce_data() {
    QTest::addColumn<bool>("loginWindow");
    QTest::newRow("the login window, closed") << true;
    QTest::newRow("a login that chose no site") << false;
  }
  void withoutASiteTheWindowClosesAtOnce() {
    QFETCH(bool, loginWindow);
    DmFixture f;
    Tfrmmain w;
    QSignalSpy closed(&w, &Tfrmmain::closed);
    // Left alone, the window runs its own login, which goes through the scripted services and is
    // counted as one dialog. The empty function opens nothing, hence 0 in that case.
    if (!loginWindow) w.loginRunner = [] {};
    w.show();
    QTRY_VERIFY(w.started());
    QCOMPARE(f.script->modalCount, loginWindow ? 1 : 0);
    QVERIFY(!w.isVisible());
    QCOMPARE(closed.count(), 1);
    // The flat count belongs to a chosen site, so the version text must still be there.
    QCOMPARE(w.statusPanel(4)->text(), QString("Versiyon 8.00"));
    QVERIFY(f.script->messages.isEmpty());
  }

  // Cancelled and empty are separate rows: typed = false becomes an input box without an answer,
  // typed = true with no text an answer that is wrong.
  void bankReconciliationNeedsItsAccessCode_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("wrong code") << true << "12345678" << false;
    QTest::newRow("empty") << true << "" << false;
    QTest::newRow("cancelled") << false << "" << false;
    QTest::newRow("the access code") << true << "41852963" << true;
  }
  void bankReconciliationNeedsItsAccessCode() {
    QFETCH(bool, typed);
    QFETCH(QString, code);
    QFETCH(bool, rebuilt);
    DmFixture f;
    // Checks that the settings hold the code the data row uses, so a changed setting fails here
    // with a clear cause and not further down.
    QCOMPARE(f.module->settings().bankReconciliationCode, QString("41852963"));
    f.exec("INSERT INTO KART (SIRA, ADI, SOYADI) VALUES (1, 'Ayşe', 'Kaya')");
    // A payment made through the bank, from which the rebuild should produce a bank movement under
    // the flat owner's name.
    f.exec("INSERT INTO ODEME (SIRA, KARTID, ISLEMTUR, ODEMEAD, TUTAR, FIYATI, BANKNO, ODEMETARIHI, PARABIRIMI) "
           "VALUES (1, 1, 'Banka', 'Aidat', 150, 1, '11', '2024-01-05', 'TL')");
    // A movement with no payment behind it serves as the marker: it survives a refusal and
    // disappears in a rebuild.
    f.exec("INSERT INTO BANKAHAREKET (SIRA, ISLEMTIPI, ADSOYAD, BORCTUTAR) VALUES (9, 'Giriş', 'elle girilen', 5)");
    // The results are read with committed() and committedCount(), so the starting rows have to be
    // committed as well.
    f.module->Tr1.commitRetaining();
    Tfrmmain w;
    f.script->answerInput(typed ? std::optional<QString>(code) : std::nullopt);
    find(w, "Genel Tanımlar|Ödeme ve Banka Gelirlerini Eşleştir")->trigger();
    // The prompt is the same in all four cases, so the code is asked before anything is decided.
    QCOMPARE(f.script->inputPrompts, QStringList{"Banka Eşitleme İşlemi için şifreyi Giriniz:"});
    if (!rebuilt) {
      // A wrong code is refused without a word, just like a cancelled box; the marker row shows
      // that nothing was touched.
      QVERIFY(f.script->messages.isEmpty());
      QCOMPARE(f.committedCount("BANKAHAREKET", "ADSOYAD = 'elle girilen'"), 1);
      return;
    }
    QCOMPARE(f.script->messageTexts(), QStringList{"Banka Eşitleme Tamamlandı"});
    QCOMPARE(f.script->messages[0].kind, ui::MessageKind::Information);
    // One row means replacement. Had the payment been added to what was there, the marker and the
    // new movement would make two.
    QCOMPARE(f.committedCount("BANKAHAREKET"), 1);
    QCOMPARE(f.committed("SELECT ADSOYAD FROM BANKAHAREKET").toString(), QString("Ayşe Kaya"));
  }

  void documentsOpenFromTheInstallFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("present");   // file made in the install folder; "" for none
    QTest::addColumn<QString>("expected");  // what the desktop is handed
    QTest::newRow("manual") << "Genel Tanımlar|Kullanım Klavuzu" << "KILAVUZ.doc" << "KILAVUZ.doc";
    // The file is created with another spelling of its folder and ending, and the path handed over
    // must be the one on disk, not the one the command was written with.
    QTest::newRow("video, other case") << "Eğitim Video|Raporlar Video Anlatım" << "videoanlatim/Raporlar.WMV"
                                       << "videoanlatim/Raporlar.WMV";
    // The caption has two blanks in a row, so the path must repeat them for find() to succeed.
    QTest::newRow("video with two blanks") << "Eğitim Video|Toplu Borçlandırma  Video Anlatım"
                                           << "VideoAnlatim/topluborc.wmv" << "VideoAnlatim/topluborc.wmv";
    QTest::newRow("missing manual") << "Genel Tanımlar|Kullanım Klavuzu" << "" << "";
  }
  void documentsOpenFromTheInstallFolder() {
    QFETCH(QString, path);
    QFETCH(QString, present);
    QFETCH(QString, expected);
    DmFixture f;
    const QString root = f.module->settings().installFolder;
    if (!present.isEmpty()) {
      // Creates the folder of the file when the name contains one, such as "videoanlatim"; for a
      // file directly in the install folder there is nothing to add.
      QDir(root).mkpath(QFileInfo(root + "/" + present).path());
      QFile file(root + "/" + present);
      // Opening for writing creates an empty file, which is enough, because the test looks at the
      // path and not at the content.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Tfrmmain w;
    QStringList opened;
    // Takes the place of the desktop, so no viewer is started, and reports success so that the
    // window has no failure to announce.
    w.documentOpener = [&](const QString& p) {
      opened << p;
      return true;
    };
    QAction* a = find(w, path);
    QVERIFY(a);
    a->trigger();
    if (expected.isEmpty()) {
      // For a missing file the opener must not be called at all; the message gives the full path
      // that was looked for.
      QCOMPARE(opened, QStringList());
      QCOMPARE(f.script->messages.size(), 1);
      QCOMPARE(f.script->messages[0].text, "Dosya bulunamadı: " + root + "/KILAVUZ.doc");
      return;
    }
    // Exactly one call with the full path: for the manual, the install folder followed by
    // "/KILAVUZ.doc".
    QCOMPARE(opened, QStringList{root + "/" + expected});
    QVERIFY(f.script->messages.isEmpty());
  }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
