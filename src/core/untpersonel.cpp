/*
 * Sets up the user register: a grid over the PERSONEL rows, a form of editors bound to the current
 * row, and a picture with its own commands. Moving between rows, saving and deleting belong to
 * RegisterScreen, steered by memberChoices(), while grid, editors and picture all work on the one
 * dataset from table(). A typed password passes through PasswordHashEdit, so the dataset receives
 * its hash and not the text. Both picture buttons and both menu entries end in the same two
 * handlers, which hand over to PictureCommands.
 */
#include "core/untpersonel.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/dmpas.h"
#include "core/login.h"
#include "core/picture_commands.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

using ui::RecordCommand;

namespace {

// The "Parola" field over PAROLA: always shows empty (a stored hash is never
// shown), stores the hash of what is typed, and an emptied field puts the
// stored hash back.
class PasswordHashEdit : public ui::DbPasswordEdit {
 public:
  using ui::DbPasswordEdit::DbPasswordEdit;

 protected:
  // The value is ignored on purpose: even a row with a stored hash gives an empty field.
  QString format(const QVariant&) const override { return {}; }
  // The result has three cases: a value to store, no value with an empty error (leave the column
  // alone), and no value with a message (the input is refused).
  std::optional<QVariant> parse(const QString& text, QString* error) const override {
    if (text.isEmpty()) {
      // The error text is cleared so that the missing value is not taken for a failure.
      error->clear();  // nothing typed: the stored value stays
      return std::nullopt;
    }
    try {
      // Hashing happens while the text is parsed, so the typed password itself is never returned
      // as a column value. If hashing throws, its message goes into error and no value is
      // returned.
      return QVariant(hashPassword(text));
    } catch (const std::runtime_error& e) {
      *error = QString::fromUtf8(e.what());
      return std::nullopt;
    }
  }
};

}  // namespace

// Static because the constructor calls it to build the argument for the base class, before any
// member of this screen exists.
RegisterScreen::Choices Tfrmpersonel::memberChoices() {
  Choices c;
  c.table = QStringLiteral("PERSONEL");
  c.key = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = false;
  c.savedMessage = QStringLiteral("Bilgiler Kayıt Edildi");
  c.deleteVariant = DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

// The base class is built first, so table() and body() are ready for the widgets created in the
// initializer list. The connection parameters come from dm->loginFile, which must therefore be set
// before the screen is opened. pictureCommands_ is not in the list and gets its value further
// down, once the picture is bound.
Tfrmpersonel::Tfrmpersonel(QWidget* parent)
    : RegisterScreen(memberChoices(), dm->paramsFor(dm->loginFile), parent),
      grid_(new ui::DbGrid(table(), body())),
      picture_(new ui::DbImage(body())),
      addPicture_(new QPushButton(QStringLiteral("Resim Ekle"), body())),
      removePicture_(new QPushButton(QStringLiteral("Resim Sil"), body())),
      education_(new QComboBox(body())),
      nationality_(new QComboBox(body())),
      employment_(new QComboBox(body())) {
  const QString title = QStringLiteral("Kullanıcı Kayıt Ekranı");
  setWindowTitle(title);
  resize(900, 640);

  ui::RecordToolbar* bar = toolbar();
  bar->setWindowTitle(QStringLiteral("İşlem Çubuğu"));
  bar->setCaption(RecordCommand::First, QStringLiteral("İlk Kayıt"));
  bar->setCaption(RecordCommand::Prior, QStringLiteral("Önceki kayıt"));
  bar->setCaption(RecordCommand::Next, QStringLiteral("Sonraki Kayıt"));
  bar->setCaption(RecordCommand::Last, QStringLiteral("Son Kayıt"));
  bar->setCaption(RecordCommand::New, QStringLiteral("Yeni"));
  bar->setCaption(RecordCommand::Save, QStringLiteral("Bilgileri Kaydet"));
  bar->setCaption(RecordCommand::Delete, QStringLiteral("Üye Kaydını Sil"));
  bar->setCaption(RecordCommand::Exit, QStringLiteral("Kapat"));

  // The user list: never the password.
  grid_->addColumn(QStringLiteral("AD"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("TCKIMLIK"), QStringLiteral("T.C Kimlik No"));
  grid_->addColumn(QStringLiteral("BABAAD"), QStringLiteral("Baba Adı"));
  grid_->addColumn(QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel"));
  grid_->addColumn(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"));
  grid_->addColumn(QStringLiteral("OGDURUMU"), QStringLiteral("Öğrenim Durumu"));
  grid_->addColumn(QStringLiteral("UYRUGU"), QStringLiteral("Uyruğu"));
  grid_->addColumn(QStringLiteral("ISTIHDAM"), QStringLiteral("İstihdam"));
  // The grid is for choosing a row; changes are made in the bound editors below the heading.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  // Created in their tab order; each one bound to its column.
  auto field = [&](const QString& column, ui::DbEdit* edit = nullptr) {
    // A caller may bring its own editor, as the PAROLA row does; without one a plain DbEdit is
    // made. Either way it is listed in editors_, where editor() finds it.
    if (!edit) edit = new ui::DbEdit(page);
    editors_.append({column, edit});
    edit->bind(table(), column);
    return edit;
  };
  // Puts several widgets side by side under one caption, as for AD, SOYAD and the record number.
  auto row = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    form->addRow(caption, line);
  };
  ui::DbEdit* sira = field(QStringLiteral("SIRA"));
  // SIRA is the key column, so it is shown but cannot be typed into, and NoFocus keeps it out of
  // the Tab order even though it is created first.
  sira->setReadOnly(true);
  sira->setFocusPolicy(Qt::NoFocus);
  sira->setMaximumWidth(80);
  // A braced list is evaluated from left to right, so AD is created before SOYAD and Tab visits
  // them in that order. The same holds for the other rows with two fields.
  row(QStringLiteral("Adı Soyadı"), {field(QStringLiteral("AD")), field(QStringLiteral("SOYAD")), sira});
  row(QStringLiteral("T.C. Kimlik No"), {field(QStringLiteral("TCKIMLIK"))});
  row(QStringLiteral("Baba Adı"), {field(QStringLiteral("BABAAD"))});
  row(QStringLiteral("Adres"), {field(QStringLiteral("ADRES1"))});
  row(QStringLiteral("Tel - Fax"), {field(QStringLiteral("TEL1")), field(QStringLiteral("FAX"))});
  row(QStringLiteral("E-Mail"), {field(QStringLiteral("EMAIL"))});
  row(QStringLiteral("Kullanıcı Adı"), {field(QStringLiteral("KULLANICI"))});
  row(QStringLiteral("Parola"), {field(QStringLiteral("PAROLA"), new PasswordHashEdit(page))});
  row(QStringLiteral("Banka Adı"), {field(QStringLiteral("BANKAAD")), field(QStringLiteral("HESAPNO"))});
  // These three lists are offered for the user's convenience and are stored nowhere.
  education_->addItems({QStringLiteral("İlköğretim"), QStringLiteral("Ortaöğretim"), QStringLiteral("Lise"),
                        QStringLiteral("Ön Lisans"), QStringLiteral("Lisans"), QStringLiteral("Yüksek Lisans"),
                        QStringLiteral("Master")});
  nationality_->addItems({QStringLiteral("TC"), QStringLiteral("Diğer")});
  employment_->addItems({QStringLiteral("Çalışıyor"), QStringLiteral("Çalışmıyor")});
  // A combo box selects its first entry when filled; -1 leaves it blank, so that no answer seems
  // to have been given.
  for (QComboBox* list : {education_, nationality_, employment_}) list->setCurrentIndex(-1);
  row(QStringLiteral("Öğrenim Durumu"), {education_});
  row(QStringLiteral("Uyruğu"), {nationality_});
  row(QStringLiteral("İstihtam Durumu"), {employment_});

  // The picture beside the fields, with its buttons and menu.
  picture_->setMinimumSize(160, 180);
  picture_->setFrameShape(QFrame::StyledPanel);
  picture_->bind(table(), QStringLiteral("RESIM"));
  // Must come before the disconnect below, which needs the pointer and removes what this object
  // has connected.
  pictureCommands_ = new PictureCommands(picture_, PictureCommands::bitmapsOnly(), this);
  auto* pictureMenu = new QMenu(this);
  QAction* fromFile = pictureMenu->addAction(QStringLiteral("Dosyadan Resim Al"));
  QAction* clear = pictureMenu->addAction(QStringLiteral("Resmi Sil"));
  // Drops any handler pictureCommands_ has on this signal, so that a right-click opens only the
  // menu made here. The null method matches every slot of that receiver.
  QObject::disconnect(picture_, &QWidget::customContextMenuRequested, pictureCommands_, nullptr);
  connect(picture_, &QWidget::customContextMenuRequested, this,
          [this, pictureMenu](const QPoint& at) { pictureMenu->popup(picture_->mapToGlobal(at)); });
  connect(fromFile, &QAction::triggered, this, &Tfrmpersonel::DosyadanResimAl1Click);
  connect(clear, &QAction::triggered, this, &Tfrmpersonel::Sil1Click);
  connect(addPicture_, &QPushButton::clicked, this, &Tfrmpersonel::DosyadanResimAl1Click);
  connect(removePicture_, &QPushButton::clicked, this, &Tfrmpersonel::Sil1Click);
  // Push buttons in a QDialog are auto-default, and Enter pressed in a field could then set one of
  // them off.
  for (QPushButton* b : {addPicture_, removePicture_}) b->setAutoDefault(false);
  auto* side = new QVBoxLayout;
  side->addWidget(picture_, 1);
  side->addWidget(addPicture_);
  side->addWidget(removePicture_);

  auto* pageLayout = new QHBoxLayout;
  pageLayout->addWidget(page, 1);
  pageLayout->addLayout(side);
  auto* holder = new QWidget(pages);
  // Installing the layout makes holder the parent of the picture and its two buttons, which were
  // created on body().
  holder->setLayout(pageLayout);
  page->setParent(holder);
  pages->addTab(holder, QStringLiteral("Genel Bilgiler"));

  auto* heading = new QLabel(title, body());
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  heading->setFont(f);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(heading);
  layout->addWidget(pages);
  // The stretch factor gives spare height to the user list and not to the form.
  layout->addWidget(grid_, 1);
}

// Gives null for a column without an editor, such as RESIM, so callers must check. The match is
// exact, including case.
ui::DbEdit* Tfrmpersonel::editor(const QString& column) const {
  for (const auto& [name, edit] : editors_)
    if (name == column) return edit;
  return nullptr;
}

void Tfrmpersonel::DosyadanResimAl1Click() {
  try {
    // A row that is only being browsed is switched to editing before the picture is loaded into
    // it. A row already being edited or inserted is left in its state, and if edit() fails the
    // file is not asked for.
    if (table().isOpen() && table().currentRow() >= 0 && table().state() == db::Dataset::State::Browse)
      table().edit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  pictureCommands_->loadFromFile();
}

void Tfrmpersonel::Sil1Click() { pictureCommands_->clearPicture(); }
