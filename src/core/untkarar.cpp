/*
 * Keeps the meeting decision book on the ISLEM table, which holds several books told apart by
 * ISLEMAD. dm->MovementDirection names the current book and ties three places together: the filter
 * in memberChoices(), the value setDefaults() writes into a new row, and the book passed to the
 * printout. The base class runs the record commands; the constructor adds the editors, the grid
 * and a print action, and binds the editors to the current row.
 */
#include "core/untkarar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/side_register_lists.h"
#include "platform/db/error.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/services.h"

QStringList Tfrmkarar::meetingKinds() {
  return {QStringLiteral("Haftalık Yönetim Kurulu Toplantısı"), QStringLiteral("Aylık Yönetim Kurulu Toplantısı"),
          QStringLiteral("Yıllık Yönetim Kurulu Toplantısı"), QStringLiteral("Olağanüstü Yönetim Kurulu Toplantısı"),
          QStringLiteral("Diğer")};
}

// The empty last entry lets the user set the state back to blank.
QStringList Tfrmkarar::meetingStates() {
  return {QStringLiteral("Hazırlık Aşamasında"), QStringLiteral("Toplantı Yapıldı"), QStringLiteral("İptal Edildi"),
          QString()};
}

// Called for the base constructor's argument, before the object's own members exist, hence static.
RegisterScreen::Choices Tfrmkarar::memberChoices() {
  Choices c;
  c.table = QStringLiteral("ISLEM");
  c.key = QStringLiteral("SIRAKOD");
  c.filterColumn = QStringLiteral("ISLEMAD");
  // A function and not a fixed value: MovementDirection is read when the filter is asked for, not
  // when the choices are built.
  c.filterValue = [] { return QVariant(dm->MovementDirection); };
  // Two books can both hold a decision 5, so SIRAKOD alone does not identify a row; ISLEMAD has to
  // go with it.
  c.keyWithinFilter = true;  // each book numbers its own decisions
  c.newVariant = NewVariant::Simple;
  c.openOnNew = false;
  c.keyFirst = true;
  c.saveVariant = SaveVariant::Simple;
  c.savedMessage = QStringLiteral("Karar Defteri Bilgileri Kayıt Edildi");
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  return c;
}

// table() and body() belong to the base, which is built before the grid and editors that use them.
// The editors start out on body() because the tab pages do not exist until the constructor's body
// runs.
Tfrmkarar::Tfrmkarar(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      sirakod_(new ui::DbEdit(body())),
      islemad_(new ui::DbEdit(body())),
      tarih_(new ui::DbDateEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      kurumad_(new ui::DbEdit(body())),
      kargoad_(new ui::DbEdit(body())),
      izingerekce_(new ui::DbEdit(body())),
      tur1_(new ui::DbComboBox(body())),
      tur2_(new ui::DbComboBox(body())),
      adres_(new ui::DbMemo(body())),
      konu_(new ui::DbRichMemo(body())) {
  setWindowTitle(QStringLiteral("Toplantı Karar Defteri"));
  // These commands keep the base class's behaviour; only their captions change to speak of
  // decisions.
  toolbar()->setCaption(ui::RecordCommand::New, QStringLiteral("Yeni Karar"));
  toolbar()->setCaption(ui::RecordCommand::Save, QStringLiteral("Kararı Kaydet"));
  toolbar()->setCaption(ui::RecordCommand::Delete, QStringLiteral("Karar Sil"));
  toolbar()->addAction(QStringLiteral("Karar Defteri Yazdır"), this, [this] { KararDefteriYazdirClick(); });

  grid_->addColumn(QStringLiteral("SIRAKOD"), QStringLiteral("Sıra"));
  grid_->addColumn(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"));
  grid_->addColumn(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No"));
  grid_->addColumn(QStringLiteral("ISLEMAD"), QStringLiteral("İşlem Adı"));
  grid_->addColumn(QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildiği"));

  tur1_->setItems(meetingKinds());
  tur2_->setItems(meetingStates());
  // ISLEMAD decides which book a row belongs to, so typing over it would move the decision out of
  // the filtered list. The number is likewise shown but not typed. Without focus, the tab key
  // passes over both.
  for (ui::DbEdit* e : {sirakod_, islemad_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }

  auto* pages = new QTabWidget(body());
  auto* meeting = new QWidget(pages);
  auto* form = new QFormLayout(meeting);
  form->addRow(QStringLiteral("Sıra"), sirakod_);
  form->addRow(QStringLiteral("İşlem"), islemad_);
  form->addRow(QStringLiteral("Tarih"), tarih_);
  form->addRow(QStringLiteral("Karar No"), aciklama_);
  form->addRow(QStringLiteral("Nereye Gönderildi"), kurumad_);
  form->addRow(QStringLiteral("Azaların Adı ve Soyadı"), kargoad_);
  form->addRow(QStringLiteral("Toplantı Konusu"), izingerekce_);
  form->addRow(QStringLiteral("Toplantı Tipi"), tur1_);
  form->addRow(QStringLiteral("Toplantının Durumu"), tur2_);
  auto* agenda = new QGroupBox(QStringLiteral("Toplantı Gündemi"), meeting);
  auto* agendaLayout = new QVBoxLayout(agenda);
  // Moved from body() into the group box, which has only now been created. konu_ is moved to the
  // second tab in the same way.
  adres_->setParent(agenda);
  agendaLayout->addWidget(adres_);
  form->addRow(agenda);
  pages->addTab(meeting, QStringLiteral("Toplantı İşlemi"));
  auto* decisions = new QWidget(pages);
  auto* decisionsLayout = new QVBoxLayout(decisions);
  konu_->setParent(decisions);
  decisionsLayout->addWidget(konu_);
  pages->addTab(decisions, QStringLiteral("Toplantı Kararları"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  // Pages and grid have equal stretch, so they share the spare height evenly.
  layout->addWidget(pages, 1);
  layout->addWidget(grid_, 1);

  // The editors on both tabs are bound to the same dataset, so agenda and decisions follow the row
  // selected in the grid.
  sirakod_->bind(table(), QStringLiteral("SIRAKOD"));
  islemad_->bind(table(), QStringLiteral("ISLEMAD"));
  tarih_->bind(table(), QStringLiteral("TARIH"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
  kurumad_->bind(table(), QStringLiteral("KURUMAD"));
  kargoad_->bind(table(), QStringLiteral("KARGOAD"));
  izingerekce_->bind(table(), QStringLiteral("IZINGEREKCE"));
  tur1_->bind(table(), QStringLiteral("TUR1"));
  tur2_->bind(table(), QStringLiteral("TUR2"));
  adres_->bind(table(), QStringLiteral("ADRES"));
  konu_->bind(table(), QStringLiteral("KONU"));
}

void Tfrmkarar::KararDefteriYazdirClick() {
  // There is nothing to print without an open table and a current row.
  if (!table().isOpen() || table().currentRow() < 0) return;
  // The number is taken from the dataset's current row. It is passed on together with the book,
  // because the same number can occur in another book.
  const qint64 number = table().value(QStringLiteral("SIRAKOD")).toLongLong();
  const QString book = dm->MovementDirection;
  // The callback refers to the local book and number, so it must run before this method returns.
  // Handing it to something that calls it later would need captures by value.
  previewPrintout(this, decisionprint::definition(), [&] { return decisionprint::data(*dm, book, number); });
}

void Tfrmkarar::setDefaults(db::Dataset& t) {
  // Must be the same value the filter uses. A new decision with another ISLEMAD would fall outside
  // the filter and be missing from its own book.
  t.setValue(QStringLiteral("ISLEMAD"), dm->MovementDirection);
  // Unlike ISLEMAD, the entry type has no editor on this screen; it is set here and seen only in
  // the grid.
  t.setValue(QStringLiteral("ISLEMTIPI"), dm->BookEntryType);
  t.setValue(QStringLiteral("TARIH"), ui::today());
}
