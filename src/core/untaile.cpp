/*
 * Builds the record screen for one flat's family rows and starts its two printouts.
 * flatResidentChoices tells the base RegisterScreen how to select, key, save and delete rows; the
 * constructor then ties the grid, the editors and the picture to the same table(). The flat is
 * shared state, read from dm->OwnerFlatId both for the row filter and for the detail printout. One
 * printout takes the rows the table holds, the other only the flat's number.
 */
#include "core/untaile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/picture_commands.h"
#include "core/resident_printouts.h"
#include "core/printout_common.h"
#include "platform/report/data.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/picture.h"

RegisterScreen::Choices flatResidentChoices(const QString& table) {
  RegisterScreen::Choices c;
  c.table = table;
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  c.filterColumn = QStringLiteral("ORTAKNO");
  // Reads OwnerFlatId each time it is called, not when the choices are built, so dm must be valid
  // at that moment and a later call sees a changed flat.
  c.filterValue = [] { return QVariant(dm->OwnerFlatId); };
  c.keyWithinFilter = false;  // keys run over every flat's rows
  c.newVariant = RegisterScreen::NewVariant::Simple;
  c.keyFirst = false;  // the flat first, then the key
  c.saveVariant = RegisterScreen::SaveVariant::Simple;
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.showPosition = RegisterScreen::ShowPosition::Stay;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

QStringList Tfrmaile::relations() {
  return {QStringLiteral("Eşi"),   QStringLiteral("Çocuğu"),  QStringLiteral("Babası"),
          QStringLiteral("Annesi"), QStringLiteral("Kızı"),    QStringLiteral("Oğlu"),
          QStringLiteral("Ananesi"), QStringLiteral("Babannesi"), QStringLiteral("Diğer")};
}

QStringList Tfrmaile::maritalStates() { return {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")}; }

QStringList Tfrmaile::bloodGroups() {
  return {QStringLiteral("Arh+"),  QStringLiteral("Arh-"),  QStringLiteral("Brh+"), QStringLiteral("Brh-"),
          QStringLiteral("ABrh+"), QStringLiteral("ABrh-"), QStringLiteral("0rh+"), QStringLiteral("0rh-")};
}

namespace {

// A drop-down of suggestions that also takes any typed text.
ui::DbComboBox* suggestions(QWidget* parent, const QStringList& items) {
  auto* box = new ui::DbComboBox(parent);
  box->setFreeText(true);
  box->setItems(items);
  return box;
}

}  // namespace

// Members are initialized in the order the header declares them, whatever the order here: resim_
// must stay declared before pictureCommands_, which receives its pointer. familyForm_ and
// detailForm_ hold no valid pointer until the menu is built further down.
Tfrmaile::Tfrmaile(QWidget* parent)
    : RegisterScreen(flatResidentChoices(QStringLiteral("AILE")), parent),
      grid_(new ui::DbGrid(table(), body())),
      adi_(new ui::DbEdit(body())),
      soyadi_(new ui::DbEdit(body())),
      tckimlik_(new ui::DbEdit(body())),
      ailedurum_(suggestions(body(), relations())),
      medhal_(suggestions(body(), maritalStates())),
      plaka_(new ui::DbEdit(body())),
      dogtar_(new ui::DbDateEdit(body())),
      dogyer_(new ui::DbEdit(body())),
      ceptel_(new ui::DbEdit(body())),
      istel_(new ui::DbEdit(body())),
      email_(new ui::DbEdit(body())),
      anaad_(suggestions(body(), bloodGroups())),
      aciklama_(new ui::DbEdit(body())),
      resim_(new ui::DbImage(body())),
      pictureCommands_(new PictureCommands(resim_, PictureCommands::bitmapsOnly(), this)),
      addPicture_(new QPushButton(QStringLiteral("Resim Ekle"), body())),
      clearPicture_(new QPushButton(QStringLiteral("Resim Sil"), body())) {
  setWindowTitle(QStringLiteral("Aile Bilgileri"));
  resize(900, 640);

  // The grid shows eight of the fourteen bound columns; birth place, work phone, e-mail, blood
  // group, note and picture appear only in the form.
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No"));
  grid_->addColumn(QStringLiteral("AILEDURUM"), QStringLiteral("Yakınlık"));
  grid_->addColumn(QStringLiteral("MEDHAL"), QStringLiteral("Medeni Hali"));
  grid_->addColumn(QStringLiteral("PLAKA"), QStringLiteral("Araç Plakası"));
  grid_->addColumn(QStringLiteral("DOGTAR"), QStringLiteral("Doğum Tarihi"));
  grid_->addColumn(QStringLiteral("CEPTEL"), QStringLiteral("Cep Telefon"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Adı"), adi_);
  form->addRow(QStringLiteral("Soyadı"), soyadi_);
  form->addRow(QStringLiteral("TC Kimlik No"), tckimlik_);
  form->addRow(QStringLiteral("Yakınlık"), ailedurum_);
  form->addRow(QStringLiteral("Medeni Hali"), medhal_);
  form->addRow(QStringLiteral("Araç Plakası"), plaka_);
  form->addRow(QStringLiteral("Doğum Tarihi"), dogtar_);
  form->addRow(QStringLiteral("Doğum Yeri"), dogyer_);
  form->addRow(QStringLiteral("Cep Telefon"), ceptel_);
  form->addRow(QStringLiteral("İş Telefon"), istel_);
  form->addRow(QStringLiteral("E-Mail"), email_);
  form->addRow(QStringLiteral("Kan Grubu"), anaad_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);

  // The picture: its buttons and, on a right click, the picture menu.
  resim_->setMinimumSize(160, 180);
  resim_->setFrameShape(QFrame::StyledPanel);
  auto* pictureSide = new QVBoxLayout;
  pictureSide->addWidget(resim_, 1);
  auto* pictureButtons = new QHBoxLayout;
  pictureButtons->addWidget(addPicture_);
  pictureButtons->addWidget(clearPicture_);
  pictureSide->addLayout(pictureButtons);
  // "Resim Ekle" takes JPEG and bitmap files as the flat register does; the
  // menu's "Dosyadan Resim Al" offers bitmaps only.
  connect(addPicture_, &QPushButton::clicked, this,
          [this] { pictureCommands_->loadFromFileWith(PictureCommands::jpegOrBitmap()); });
  // Clearing needs no argument, so it connects directly; adding goes through a lambda that picks
  // the accepted file types.
  connect(clearPicture_, &QPushButton::clicked, pictureCommands_, &PictureCommands::clearPicture);

  auto* pageLayout = new QHBoxLayout(page);
  // The editors were created as children of body(). This layout belongs to page, so adding the
  // form makes them children of page, and they show and hide with the tab.
  pageLayout->addLayout(form, 2);
  pageLayout->addLayout(pictureSide, 1);
  pages->addTab(page, QStringLiteral("Aile Bilgileri"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch factors divide the height 1 to 2: of 600 pixels to share, the grid gets about 200
  // and the form about 400, unless a minimum size asks for more.
  layout->addWidget(grid_, 1);
  layout->addWidget(pages, 2);

  auto* reports = new QMenu(this);
  familyForm_ = reports->addAction(QStringLiteral("Aile Bilgi Formu"), this, [this] { AileBilgiFormuClick(); });
  detailForm_ = reports->addAction(QStringLiteral("Aile Detay Formu"), this, [this] { AileDetayFormuClick(); });
  auto* reportsButton = new QToolButton(toolbar());
  reportsButton->setText(QStringLiteral("Raporlar"));
  reportsButton->setMenu(reports);
  // The button has no action of its own, so a press opens the menu at once.
  reportsButton->setPopupMode(QToolButton::InstantPopup);
  toolbar()->addWidget(reportsButton);

  adi_->bind(table(), QStringLiteral("ADI"));
  soyadi_->bind(table(), QStringLiteral("SOYADI"));
  tckimlik_->bind(table(), QStringLiteral("TCKIMLIK"));
  ailedurum_->bind(table(), QStringLiteral("AILEDURUM"));
  medhal_->bind(table(), QStringLiteral("MEDHAL"));
  plaka_->bind(table(), QStringLiteral("PLAKA"));
  dogtar_->bind(table(), QStringLiteral("DOGTAR"));
  dogyer_->bind(table(), QStringLiteral("DOGYER"));
  ceptel_->bind(table(), QStringLiteral("CEPTEL"));
  istel_->bind(table(), QStringLiteral("ISTEL"));
  email_->bind(table(), QStringLiteral("EMAIL"));
  // The blood group is kept in ANAAD, as relation is in AILEDURUM and marital state in MEDHAL; the
  // names are plain strings, so the compiler does not catch a mix-up.
  anaad_->bind(table(), QStringLiteral("ANAAD"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
  resim_->bind(table(), QStringLiteral("RESIM"));
}

// Takes the rows into shown before the preview starts, and does nothing while the table is closed.
// The callable holds shown by reference, so it must not be called after this method returns.
void Tfrmaile::AileBilgiFormuClick() {
  if (!table().isOpen()) return;
  const report::RowSet shown = report::RowSet::fromDataset(table());
  previewPrintout(this, familyform::definition(), [&] { return familyform::data(*dm, shown); });
}

// Works from the flat's number alone, so it needs no open table. The number is copied first, so a
// change of OwnerFlatId during the preview does not alter what is printed.
void Tfrmaile::AileDetayFormuClick() {
  const QString flat = dm->OwnerFlatId;
  previewPrintout(this, familydetail::definition(), [&] { return familydetail::data(*dm, flat); });
}
