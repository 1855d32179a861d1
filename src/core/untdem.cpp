/*
 * Sets up the fixture screen on DEMIRBAS and adds a pop-up list of flats to it. The base class
 * gets its behaviour from memberChoices() and supplies table() and body(), to which the editors
 * and the main grid are attached. A second dataset, flats_, feeds the pop-up: showFlats() opens it
 * and flatChosen() copies its current row into the fixture. That copy only fills the row being
 * edited and does not post it.
 */
#include "core/untdem.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/side_register_lists.h"
#include "platform/db/error.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/services.h"

// Static because the result is an argument of the base constructor, when no Tfrmdem members exist
// yet.
RegisterScreen::Choices Tfrmdem::memberChoices() {
  Choices c;
  c.table = QStringLiteral("DEMIRBAS");
  c.key = QStringLiteral("SIRAKODU");
  c.newVariant = NewVariant::Simple;
  c.openOnNew = false;
  c.keyFirst = false;  // date and kind first, then the key
  c.saveVariant = SaveVariant::Confirming;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

// The base must be complete before the members, as table() and body() come from it. dropDown_ must
// also stay declared before flatGrid_, which is created inside it. As a Qt::Popup window it closes
// by itself when the user clicks elsewhere.
Tfrmdem::Tfrmdem(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      flats_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(table(), body())),
      dropDown_(new QFrame(this, Qt::Popup)),
      flatGrid_(new ui::DbGrid(flats_, dropDown_)),
      dropButton_(new QToolButton(body())),
      alistarihi_(new ui::DbDateEdit(body())),
      adi_(new ui::DbEdit(body())),
      iscarikodu_(new ui::DbEdit(body())),
      isunvani_(new ui::DbEdit(body())),
      cinsi_(new ui::DbEdit(body())),
      zimmetli_(new ui::DbEdit(body())),
      serino_(new ui::DbEdit(body())),
      belgeno_(new ui::DbEdit(body())),
      adedi_(new ui::DbEdit(body())),
      tutari_(new ui::DbAmountEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      sirakodu_(new ui::DbEdit(body())),
      islemad_(new ui::DbEdit(body())) {
  setWindowTitle(QStringLiteral("Demirbaş İşlemleri"));
  flats_.setTable(QStringLiteral("KART"), {}, QStringLiteral("CARIKODU"));

  grid_->addColumn(QStringLiteral("ALISTARIHI"), QStringLiteral("İşlem Tarihi"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Demirbaş Adı"));
  grid_->addColumn(QStringLiteral("ISUNVANI"), QStringLiteral("Ad Soyad"));
  grid_->addColumn(QStringLiteral("CINSI"), QStringLiteral("Cinsi"));
  grid_->addColumn(QStringLiteral("ZIMMETLI"), QStringLiteral("Zimmetleyen Kişi"));
  grid_->addColumn(QStringLiteral("SERINO"), QStringLiteral("Seri No"));
  grid_->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
  grid_->addColumn(QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), ui::ColumnFormat::Amount);

  flatGrid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"));
  flatGrid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  flatGrid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  flatGrid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Konumu"));
  flatGrid_->addColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu"));
  auto* dropLayout = new QVBoxLayout(dropDown_);
  dropLayout->setContentsMargins(0, 0, 0, 0);
  dropLayout->addWidget(flatGrid_);
  dropDown_->resize(520, 260);
  // The slot takes no row from the signal; flatChosen() reads the current row of flats_ instead.
  connect(flatGrid_, &QAbstractItemView::doubleClicked, this, [this] { flatChosen(); });

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  // These four are not typed by hand. ISCARIKODU and ISUNVANI come from flatChosen(), and ISLEMAD
  // gets its text in setDefaults(). NoFocus also takes them out of the tab order.
  for (ui::DbEdit* e : {iscarikodu_, isunvani_, sirakodu_, islemad_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  form->addRow(QStringLiteral("Sıra"), sirakodu_);
  form->addRow(QStringLiteral("İşlem"), islemad_);
  form->addRow(QStringLiteral("İşlem Tarihi"), alistarihi_);
  form->addRow(QStringLiteral("Demirbaş Adı"), adi_);
  auto* flatRow = new QHBoxLayout;
  dropButton_->setArrowType(Qt::DownArrow);
  flatRow->addWidget(iscarikodu_);
  flatRow->addWidget(dropButton_);
  flatRow->addWidget(isunvani_, 1);
  form->addRow(QStringLiteral("Daire No"), flatRow);
  form->addRow(QStringLiteral("Cinsi"), cinsi_);
  form->addRow(QStringLiteral("Zimmetleyen"), zimmetli_);
  form->addRow(QStringLiteral("Seri No"), serino_);
  form->addRow(QStringLiteral("Belge No"), belgeno_);
  form->addRow(QStringLiteral("Adedi"), adedi_);
  form->addRow(QStringLiteral("Tutarı"), tutari_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);
  pages->addTab(page, QStringLiteral("Demirbaş İşlemi"));
  connect(dropButton_, &QToolButton::clicked, this, &Tfrmdem::showFlats);
  toolbar()->addAction(QStringLiteral("Rapor"), this, [this] { RaporClick(); });

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  sirakodu_->bind(table(), QStringLiteral("SIRAKODU"));
  islemad_->bind(table(), QStringLiteral("ISLEMAD"));
  alistarihi_->bind(table(), QStringLiteral("ALISTARIHI"));
  adi_->bind(table(), QStringLiteral("ADI"));
  iscarikodu_->bind(table(), QStringLiteral("ISCARIKODU"));
  isunvani_->bind(table(), QStringLiteral("ISUNVANI"));
  cinsi_->bind(table(), QStringLiteral("CINSI"));
  zimmetli_->bind(table(), QStringLiteral("ZIMMETLI"));
  serino_->bind(table(), QStringLiteral("SERINO"));
  belgeno_->bind(table(), QStringLiteral("BELGENO"));
  adedi_->bind(table(), QStringLiteral("ADEDI"));
  tutari_->bind(table(), QStringLiteral("TUTARI"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
}

void Tfrmdem::showEvent(QShowEvent* event) {
  // The flats are opened before the base handles the event. A failure is only reported, so the
  // fixture screen still appears, and showFlats() tries the opening again. Later shows keep the
  // dataset that is already open.
  if (!event->spontaneous() && !flats_.isOpen()) {
    try {
      flats_.open();
    } catch (const db::DbError& e) {
      ui::error(e.message(), this);
    }
  }
  RegisterScreen::showEvent(event);
}

void Tfrmdem::setDefaults(db::Dataset& t) {
  t.setValue(QStringLiteral("ALISTARIHI"), ui::today());
  t.setValue(QStringLiteral("ISLEMAD"), QStringLiteral("Demirbaş İşlemi"));
}

void Tfrmdem::RaporClick() {
  // The rows are supplied by a callback, which needs no captures because it reads through the
  // global dm.
  previewPrintout(this, fixturelist::definition(), [] { return fixturelist::data(*dm); });
}

void Tfrmdem::showFlats() {
  try {
    // Usually open since showEvent(); this covers the case where opening failed there. If it fails
    // again, the empty pop-up is not shown.
    if (!flats_.isOpen()) flats_.open();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // The pop-up is a window of its own, so it needs screen coordinates. With the door number field
  // at (300, 200) on the screen and 24 high, the list opens at (300, 224), right under it.
  dropDown_->move(iscarikodu_->mapToGlobal(QPoint(0, iscarikodu_->height())));
  dropDown_->show();
  // Puts the keyboard in the list at once, so the arrow keys move through the flats.
  flatGrid_->setFocus();
}

void Tfrmdem::flatChosen() {
  // Hidden before anything can fail, so an error message does not appear behind an open pop-up.
  dropDown_->hide();
  db::Dataset& t = table();
  if (!flats_.isOpen() || flats_.currentRow() < 0 || !t.isOpen()) return;
  try {
    // A browsing fixture is switched to editing first, and with no fixture there is nothing to
    // write to. In any other state, such as a new row being filled in, the values go straight into
    // the row.
    if (t.state() == db::Dataset::State::Browse) {
      if (t.isEmpty()) return;
      t.edit();
    }
    // ISNO takes the flat's key, while the other two columns take copies of its texts. A later
    // change in KART therefore does not reach them until the flat is chosen again. ADI "Ali" and
    // SOYADI "Kaya" become "Ali Kaya" in ISUNVANI.
    t.setValue(QStringLiteral("ISNO"), flats_.value(QStringLiteral("SIRA")).toLongLong());
    t.setValue(QStringLiteral("ISCARIKODU"), flats_.text(QStringLiteral("CARIKODU")));
    t.setValue(QStringLiteral("ISUNVANI"),
               flats_.text(QStringLiteral("ADI")) + QLatin1Char(' ') + flats_.text(QStringLiteral("SOYADI")));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // Goes on to the field after the flat row, where typing continues.
  cinsi_->setFocus();
}
