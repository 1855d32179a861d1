/*
 * Keeps a log of visits to flats on top of RegisterScreen, which handles the records as set by
 * memberChoices. The editors and the grid share the register's table, while a second dataset,
 * flats_, supplies the details of a flat. EkleClick copies those details into the current visit,
 * as their editors are read-only. The printed list is built separately from the data module.
 */
#include "core/untziyaret.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/side_register_lists.h"
#include "core/side_register_editors.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/services.h"

// Called in the initialiser list to make the base class's argument, before any member exists, so
// it must not rely on the object's state.
RegisterScreen::Choices Tfrmziyaret::memberChoices() {
  Choices c;
  c.table = QStringLiteral("ZIYARETCI");
  c.key = QStringLiteral("SIRA");
  // Visits run from oldest to newest, and those of one day by their time.
  c.orderBy = QStringLiteral("TARIH, SAAT");
  c.newVariant = NewVariant::Committing;
  c.lastBeforeNew = true;
  c.keyFirst = false;  // date, time and kind first, then the key
  c.saveVariant = SaveVariant::Confirming;
  c.savedMessage = QStringLiteral("Ziyaret Bilgileri Kayıt Edildi");
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Stay;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

Tfrmziyaret::Tfrmziyaret(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      flats_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(table(), body())),
      tarih_(new ui::DbDateEdit(body())),
      saat_(new TimeOfDayEdit(body())),
      daireno_(new ui::DbEdit(body())),
      ad_(new ui::DbEdit(body())),
      soyad_(new ui::DbEdit(body())),
      ziyareteden_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      add_(new QPushButton(QStringLiteral("Ekle"), body())) {
  setWindowTitle(QStringLiteral("Ziyaretçi Takip İşlemi"));
  // Only names the table here; its rows are read when the screen is first shown.
  flats_.setTable(QStringLiteral("KART"), {}, QStringLiteral("CARIKODU"));

  grid_->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
  grid_->addColumn(QStringLiteral("SAAT"), QStringLiteral("Saat"));
  grid_->addColumn(QStringLiteral("DAIRENO"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("AD"), QStringLiteral("Ad"));
  grid_->addColumn(QStringLiteral("SOYAD"), QStringLiteral("Soyad"));
  grid_->addColumn(QStringLiteral("ZIYARETEDEN"), QStringLiteral("Ziyaret Eden"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Ziyaret Tarihi"), tarih_);
  form->addRow(QStringLiteral("Saati"), saat_);
  auto* flatRow = new QHBoxLayout;
  // Filled from the chosen flat by EkleClick. Typing is shut off so that they keep matching the
  // flat number stored in DNO.
  for (ui::DbEdit* e : {daireno_, ad_, soyad_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  flatRow->addWidget(daireno_);
  flatRow->addWidget(add_);
  flatRow->addWidget(ad_, 1);
  flatRow->addWidget(soyad_, 1);
  form->addRow(QStringLiteral("Daire No"), flatRow);
  form->addRow(QStringLiteral("Ziyaret Eden Kişi"), ziyareteden_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);
  pages->addTab(page, QStringLiteral("Ziyaret İşlemi"));
  // The editors come before "Ekle" in the tab order, as Enter walks it.
  setTabOrder(tarih_, saat_);
  // The calls form a chain: each pair starts with the widget that ended the one before. That gives
  // date, time, "Ekle", visitor, description; a new editor has to be linked in at its place.
  setTabOrder(saat_, add_);
  setTabOrder(add_, ziyareteden_);
  setTabOrder(ziyareteden_, aciklama_);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  tarih_->bind(table(), QStringLiteral("TARIH"));
  saat_->bind(table(), QStringLiteral("SAAT"));
  daireno_->bind(table(), QStringLiteral("DAIRENO"));
  ad_->bind(table(), QStringLiteral("AD"));
  soyad_->bind(table(), QStringLiteral("SOYAD"));
  ziyareteden_->bind(table(), QStringLiteral("ZIYARETEDEN"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));

  connect(add_, &QPushButton::clicked, this, &Tfrmziyaret::EkleClick);
  toolbar()->addAction(QStringLiteral("Ziyaretçi Listesi"), this, [this] { ZiyaretciListesiClick(); });
  connect(toolbar(), &ui::RecordToolbar::triggered, this, [this](ui::RecordCommand c) {
    // Focus moves only if the command has really left the table in insert state. The flat comes
    // first because setDefaults already supplies the date and time.
    if (c == ui::RecordCommand::New && table().state() == db::Dataset::State::Insert) add_->setFocus();
  });
}

void Tfrmziyaret::showEvent(QShowEvent* event) {
  // A failure here shows a message and the screen still opens; EkleClick tries to open the table
  // again.
  if (!event->spontaneous() && !flats_.isOpen()) {
    try {
      flats_.open();
    } catch (const db::DbError& e) {
      ui::error(e.message(), this);
    }
  }
  RegisterScreen::showEvent(event);
}

void Tfrmziyaret::setDefaults(db::Dataset& t) {
  const QDateTime now = ui::now();
  t.setValue(QStringLiteral("TARIH"), ui::today());
  t.setValue(QStringLiteral("SAAT"), now.time());
  // ISLEM gets a fixed text here, as no editor on this screen is bound to it.
  t.setValue(QStringLiteral("ISLEM"), QStringLiteral("Ziyaretçi Takip İşlemi"));
}

void Tfrmziyaret::ZiyaretciListesiClick() {
  // The data is passed as a function, so previewPrintout decides when the rows are read.
  previewPrintout(this, visitorlist::definition(), [] { return visitorlist::data(*dm); });
}

void Tfrmziyaret::EkleClick() {
  const int flat = PickFlat(0);
  // Zero or less means that no flat was picked, and the visit stays as it is.
  if (flat <= 0) return;
  try {
    if (!flats_.isOpen()) flats_.open();
    else flats_.refresh();
    // If the flat is not found, nothing in the visit changes.
    if (!flats_.locate(QStringLiteral("SIRA"), flat)) return;
    db::Dataset& t = table();
    if (!t.isOpen()) return;
    // Values can be set only while a row is being edited or inserted. A row merely being viewed is
    // switched to edit, a new one is filled as it stands, and an empty table has nothing to fill.
    if (t.state() == db::Dataset::State::Browse) {
      if (t.isEmpty()) return;
      t.edit();
    }
    // The visit keeps the flat's key together with copies of its code and names: SIRA 14 with code
    // "B-5" gives DNO 14 and DAIRENO "B-5". Later changes to the flat do not alter these copies.
    // The row is not posted here, so saving it is a separate step.
    t.setValue(QStringLiteral("DNO"), flat);
    t.setValue(QStringLiteral("DAIRENO"), flats_.text(QStringLiteral("CARIKODU")));
    t.setValue(QStringLiteral("AD"), flats_.value(QStringLiteral("ADI")));
    t.setValue(QStringLiteral("SOYAD"), flats_.value(QStringLiteral("SOYADI")));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // Reached only when the flat was copied; the visitor's name is the next thing to enter.
  ziyareteden_->setFocus();
}
