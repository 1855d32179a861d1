/*
 * Edits the KOOPERATIF rows in a dialog of four tabs whose editors are all bound to one dataset,
 * table_. The toolbar sends a RecordCommand, and the constructor's switch passes it to the
 * matching handler. Handlers that move, add or save first push pending editor text into the
 * dataset with ui::commitEditors() and stop if that fails. Database work runs inside guarded(),
 * which shows a database error as a message. The dataset is opened on the first show, so handlers
 * check isOpen() before using it.
 */
#include "core/untkoop.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/new_site.h"
#include "core/picture_commands.h"
#include "core/registerscreen.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/memo.h"
#include "platform/ui/picture.h"
#include "platform/ui/recordtoolbar.h"
#include "platform/ui/services.h"

using ui::RecordCommand;

using ui::bound;

Tfrmkoop::Tfrmkoop(QWidget* parent)
    : QDialog(parent),
      table_(dm->IBDatabase1, dm->Tr1),
      toolbar_(new ui::RecordToolbar(this)),
      pages_(new QTabWidget(this)) {
  const QString caption = QStringLiteral("Tavlora Apartman ve Site Yönetim Tanımı");
  setWindowTitle(caption);
  table_.setTable(QStringLiteral("KOOPERATIF"), {}, QStringLiteral("BLGLKODU"));
  // A saved row is durable at once.
  table_.afterPost = [](db::Dataset&) { dm->Tr1.commitRetaining(); };
  // A retaining commit makes the change permanent but keeps the transaction context, so the open
  // list can go on being used. As hooks on the dataset, these cover the post in
  // RzToolButton7Click() as well as the one made by "Kaydet".
  table_.afterDelete = [](db::Dataset&) { dm->Tr1.commitRetaining(); };

  auto* heading = new QLabel(caption, this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  heading->setFont(f);

  // The site page must stay at index 0: RzToolButton7Click() selects that index and then puts the
  // focus on unvani_, which is on this page.
  pages_->addTab(siteTab(), QStringLiteral("Site Bilgileri"));
  pages_->addTab(generalTab(), QStringLiteral("Site Genel Tanımları"));
  pages_->addTab(bankTab(), QStringLiteral("Banka Bilgileri"));
  pages_->addTab(mailTab(), QStringLiteral("E-Mail Gönderme Tanımı"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addWidget(heading);
  layout->addWidget(pages_, 1);

  connect(toolbar_, &ui::RecordToolbar::triggered, this, [this](RecordCommand c) {
    switch (c) {
      case RecordCommand::First: RzToolButton1Click(); break;
      case RecordCommand::Prior: RzToolButton2Click(); break;
      case RecordCommand::Next: RzToolButton3Click(); break;
      case RecordCommand::Last: RzToolButton4Click(); break;
      case RecordCommand::New: RzToolButton7Click(); break;
      case RecordCommand::Save: RzToolButton5Click(); break;
      case RecordCommand::Delete: RzToolButton6Click(); break;
      // close() leads to done(), where a row still being edited is dropped without a question.
      case RecordCommand::Exit: close(); break;
    }
  });
  resize(760, 520);
}

Tfrmkoop::~Tfrmkoop() = default;

QString Tfrmkoop::savedMessage() { return QStringLiteral("Bilgiler Kayıt Edildi"); }
QString Tfrmkoop::newFileMessage() { return QStringLiteral("Yeni Database Yaratıldı."); }

QWidget* Tfrmkoop::siteTab() {
  auto* page = new QWidget(pages_);
  auto* form = new QFormLayout;
  // BLGLKODU is the key by which RzToolButton7Click() finds a new site's row, so it is shown but
  // can be neither typed into nor reached with Tab.
  auto* sira = bound(new ui::DbEdit(page), table_, "BLGLKODU");
  sira->setReadOnly(true);
  sira->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Sıra"), sira);
  unvani_ = bound(new ui::DbEdit(page), table_, "UNVANI");
  form->addRow(QStringLiteral("Ünvanı"), unvani_);
  form->addRow(QStringLiteral("Yönetici Adı Soyadı"), bound(new ui::DbEdit(page), table_, "ADI_SOYADI"));
  form->addRow(QStringLiteral("TC Kimlik"), bound(new ui::DbEdit(page), table_, "TCKIMLIK"));
  form->addRow(QStringLiteral("Vergi Dairesi"), bound(new ui::DbEdit(page), table_, "VERGI_DR"));
  form->addRow(QStringLiteral("Vergi No"), bound(new ui::DbEdit(page), table_, "VERGI_NO"));
  form->addRow(QStringLiteral("Database"), bound(new ui::DbEdit(page), table_, "ODA"));
  auto* phones = new QHBoxLayout;
  phones->addWidget(bound(new ui::DbEdit(page), table_, "TEL"));
  phones->addWidget(bound(new ui::DbEdit(page), table_, "TEL2"));
  form->addRow(QStringLiteral("Telefonu"), phones);
  form->addRow(QStringLiteral("Cep Telefonu"), bound(new ui::DbEdit(page), table_, "CEP"));
  form->addRow(QStringLiteral("Adres"), bound(new ui::DbMemo(page), table_, "ADRESI"));

  resim_ = bound(new ui::DbImage(page), table_, "RESIM");
  resim_->setMinimumSize(160, 120);
  resim_->setFrameShape(QFrame::StyledPanel);
  pictureCommands_ = new PictureCommands(resim_, PictureCommands::bitmapsOnly(), this);

  logo_ = bound(new ui::DbImage(page), table_, "LOGO");
  logo_->setMinimumSize(160, 80);
  logo_->setFrameShape(QFrame::StyledPanel);
  // The logo is only loaded, by "Logo Ekle"; it has no picture menu.
  logoCommands_ = new PictureCommands(logo_, PictureCommands::bitmapsOnly(), this);
  logo_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* addLogo = new QPushButton(QStringLiteral("Logo Ekle"), page);
  connect(addLogo, &QPushButton::clicked, this, &Tfrmkoop::Office97Button1Click);

  auto* pictures = new QVBoxLayout;
  pictures->addWidget(resim_, 2);
  pictures->addWidget(logo_, 1);
  pictures->addWidget(addLogo);
  auto* row = new QHBoxLayout(page);
  row->addLayout(form, 2);
  row->addLayout(pictures, 1);
  return page;
}

QWidget* Tfrmkoop::generalTab() {
  auto* page = new QWidget(pages_);
  auto* form = new QFormLayout(page);
  faiztipi_ = bound(new ui::DbComboBox(page), table_, "FAIZTIPI");
  faiztipi_->setItems({QStringLiteral("Aylık"), QStringLiteral("Günlük")});
  form->addRow(QStringLiteral("Faiz Tipi"), faiztipi_);
  form->addRow(QStringLiteral("Faiz Oranı"), bound(new ui::DbEdit(page), table_, "FAIZORANI"));
  form->addRow(QStringLiteral("Opsiyon Gün Sayısı"), bound(new ui::DbEdit(page), table_, "OPSIYONGUN"));
  form->addRow(QStringLiteral("Makbuz No"), bound(new ui::DbEdit(page), table_, "SAYAC"));
  form->addRow(QStringLiteral("Oran"), bound(new ui::DbEdit(page), table_, "INDIRIM"));
  dogyer_ = bound(new ui::DbCheckBox(QStringLiteral("Vade Tarihine Göre Faiz Hesapla"), page), table_, "DOGYER");
  // The flag is kept as the words True and False, so code that reads DOGYER has to compare with
  // these texts.
  dogyer_->setValues(QStringLiteral("True"), QStringLiteral("False"));
  form->addRow(dogyer_);
  return page;
}

QWidget* Tfrmkoop::bankTab() {
  auto* page = new QWidget(pages_);
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Banka Adı"), bound(new ui::DbEdit(page), table_, "BANKAAD"));
  form->addRow(QStringLiteral("Banka Şube Adı"), bound(new ui::DbEdit(page), table_, "SUBE"));
  form->addRow(QStringLiteral("Hesap Numarası"), bound(new ui::DbEdit(page), table_, "HESAPNO"));
  form->addRow(QStringLiteral("Iban Numarası"), bound(new ui::DbEdit(page), table_, "IBANNO"));
  return page;
}

QWidget* Tfrmkoop::mailTab() {
  auto* page = new QWidget(pages_);
  auto* outer = new QVBoxLayout(page);
  auto* group = new QWidget(page);
  auto* form = new QFormLayout(group);
  auto* title = new QLabel(QStringLiteral("E-Mail SMTP Ayarları"), page);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  form->addRow(QStringLiteral("Kullanıcı"), bound(new ui::DbEdit(group), table_, "EMAIL"));
  // The mail password is kept in the FAX column, so no screen or report may treat that column as a
  // fax number.
  fax_ = bound(new ui::DbPasswordEdit(group), table_, "FAX");
  form->addRow(QStringLiteral("Parola"), fax_);
  // The address has a column of its own: DOGYER holds the interest flag.
  gonadres1_ = bound(new ui::DbEdit(group), table_, "GONADRES1");
  form->addRow(QStringLiteral("Gönderilecek Adres 1"), gonadres1_);
  form->addRow(new QLabel(QStringLiteral("EMailin Gönderilecek Adres 1"), group));
  outer->addWidget(title);
  outer->addWidget(group);
  outer->addStretch(1);
  return page;
}

// Only db::DbError is caught; other exceptions pass through. A throw skips the rest of the
// callable, so a success message placed after post() appears only when the post worked. A return
// inside the callable leaves just the callable, not the handler.
template <typename F>
void Tfrmkoop::guarded(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmkoop::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first real show loads the table; a dialog shown again keeps its open list.
  if (!event->spontaneous() && !table_.isOpen()) FormShow();
}

void Tfrmkoop::FormShow() {
  // An empty list starts without a row: a site row comes only with its file,
  // through "Yeni Kayıt".
  guarded([&] {
    // Closing first lets a repeated call read the rows afresh.
    table_.close();
    table_.open();
    table_.first();
  });
}

// Shared by the four navigation buttons, which pass the Dataset method to run. If commitEditors()
// returns false, the step is not taken and the row stays current.
void Tfrmkoop::move(void (db::Dataset::*step)()) {
  if (!table_.isOpen() || !ui::commitEditors(table_)) return;
  guarded([&] { (table_.*step)(); });
}

void Tfrmkoop::RzToolButton1Click() { move(&db::Dataset::first); }
void Tfrmkoop::RzToolButton2Click() { move(&db::Dataset::prior); }
void Tfrmkoop::RzToolButton3Click() { move(&db::Dataset::next); }
void Tfrmkoop::RzToolButton4Click() { move(&db::Dataset::last); }

void Tfrmkoop::RzToolButton7Click() {
  // The list need not be open to create a site, so a closed table only skips this flush and is
  // opened further down.
  if (table_.isOpen() && !ui::commitEditors(table_)) return;
  guarded([&] {
    // What was typed into the current row is kept before the new site comes.
    if (table_.state() == db::Dataset::State::Edit || table_.state() == db::Dataset::State::Insert) table_.post();
    // This comes after the post above, so a row that cannot be saved throws first and no new site
    // is made.
    const NewSiteResult r = createNewSite(*dm);
    if (!r.created) {
      ui::warning(r.error, this);
      // On failure the list is neither reread nor moved, and the user stays on the row that was
      // current.
      return;
    }
    ui::informationOk(newFileMessage(), this);
    // The new row was not added through table_, so the list must be read again before locate() can
    // find it.
    if (table_.isOpen())
      table_.refresh();
    else
      table_.open();
    table_.locate(QStringLiteral("BLGLKODU"), double(r.siteCode));
    // edit() works on the current row, so it has to follow locate(). The new site is then ready
    // for typing, with the focus on its title.
    table_.edit();
    pages_->setCurrentIndex(0);
    unvani_->setFocus();
  });
}

void Tfrmkoop::RzToolButton5Click() {
  if (!table_.isOpen() || table_.currentRow() < 0 || !ui::commitEditors(table_)) return;
  guarded([&] {
    // This commits only what was posted earlier. The row on screen is still in the edit buffer,
    // and the afterPost hook commits it after the post below.
    dm->Tr1.commitRetaining();
    // A row nobody has changed is in Browse state; it is put into Edit so that post() has
    // something to write. "Kaydet" therefore writes the row and confirms it even when nothing was
    // typed. Edit and Insert states are left as they are.
    if (table_.state() == db::Dataset::State::Browse) table_.edit();
    table_.post();
    ui::information(savedMessage(), this);
  });
}

void Tfrmkoop::RzToolButton6Click() {
  if (!table_.isOpen() || table_.currentRow() < 0) return;
  guarded([&] {
    // Pending work is committed before the question, so answering no does not take it back. The
    // deletion itself is committed by the afterDelete hook.
    dm->Tr1.commitRetaining();
    if (!ui::confirm(RegisterScreen::deleteQuestion(), this)) return;
    table_.remove();
  });
}

void Tfrmkoop::Office97Button1Click() {
  // The logo belongs to the current row, so with an empty or closed list the button does nothing.
  if (!table_.isOpen() || table_.currentRow() < 0) return;
  guarded([&] {
    dm->Tr1.commitRetaining();
    logoCommands_->loadFromFile();
  });
}

void Tfrmkoop::done(int result) {
  // Posted rows were already committed by the hooks, so cancel() can only drop the edit in
  // progress. The table stays open, which is what showEvent() tests when the same dialog is shown
  // again.
  if (table_.isOpen()) table_.cancel();  // an unsaved row goes with the screen
  QDialog::done(result);
}
