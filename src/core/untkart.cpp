/*
 * Shows and edits the flats of table KART: bound editors on several tabs and two list grids share
 * the dataset table(), and a further tab shows the current flat's debt and payment lines. Moving
 * to another flat runs currentFlatChanged, which rereads ledger_ and balance_ by the flat's SIRA.
 * Commands on a single flat pass through withFlat, which saves pending edits and puts the key and
 * names in the shared dm before the next screen is built. runScreen is modal, so whatever follows
 * it sees the finished work. Database errors raised inside guarded end in a message box.
 */
#include "core/untkart.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/untcarigrup.h"
#include "core/dmpas.h"
#include "core/flat_delete.h"
#include "core/flat_printouts.h"
#include "core/flat_register_filter.h"
#include "core/picture_commands.h"
#include "billing/Untborcislemi.h"
#include "billing/Untsayac.h"
#include "billing/untodeme.h"
#include "billing/Unttahakkuk.h"
#include "core/untaile.h"
#include "core/untbelge.h"
#include "core/untgruptanim.h"
#include "core/untkartarama.h"
#include "core/untkiraci.h"
#include "core/untkuragruptanim.h"
#include "core/untraporfishrist.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"


using ui::bound;

namespace {

// These texts are data as well as captions: the chosen entry goes to flatRegisterFilter exactly as
// shown, and kNormal is also stored in ISLEM of a new flat. Rewording one here changes what is
// filtered or stored.
const QString kAll = QStringLiteral("TÜMÜ");
const QString kNormal = QStringLiteral("NORMAL");
const QString kLeft = QStringLiteral("AYRILDI");

// :SIRA is the flat's key in KART, not the line's own SIRAKOD. The inner join means that a flat
// with no stored KART row gives no lines. The column names must stay equal to those ledgerPage
// gives the model.
const QString kLedgerSql = QStringLiteral(
    "SELECT T.SIRAKOD, T.KARTID, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMETURU, T.ODEMEAD, T.ODEMETIPI, "
    "T.BORC, T.ODENEN, T.FAIZ, T.KALAN, T.PARABIRIMI, T.ACIKLAMA "
    "FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID "
    "WHERE K.SIRA = :SIRA "
    "ORDER BY K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMEAD");

// The ledger's grid: the lines with their sums in the footer, and under
// "Kalan" the flat's balance as its balance row holds it.
class LedgerModel : public ui::DatasetModel {
 public:
  // The balance is held by reference and not owned, so it must stay alive as long as the model is
  // used.
  LedgerModel(db::Dataset& lines, db::Dataset& balance, QObject* parent)
      : ui::DatasetModel(lines, parent), balance_(balance) {
    // The balance is a dataset apart from the lines, so the base model, which is given the lines
    // alone, is not told when it is reread. Repainting the whole footer row here keeps the "Kalan"
    // total in step; without it the previous flat's balance could stay on view. The test skips the
    // signal while there is no footer or no column to index.
    connect(&balance, &db::Dataset::rowsReset, this, [this] {
      if (footerRow() >= 0 && columnCount() > 0)
        emit dataChanged(index(footerRow(), 0), index(footerRow(), columnCount() - 1));
    });
  }
  // Returns the footer text for one field: "KALAN" comes from the balance row, the others from the
  // footer cell of the column that has that field name. An unknown field gives an empty string.
  QString footerFor(const QString& field) const {
    if (field == QStringLiteral("KALAN")) {
      // A flat without a balance row shows an empty footer, not a zero.
      if (!balance_.isOpen() || balance_.isEmpty()) return {};
      return rtl::formatFloat(QStringLiteral(",#.00"), balance_.value(QStringLiteral("TOPLAM")).toDouble());
    }
    // The column is found by asking headerData for Qt::UserRole, which this class answers with the
    // field name. For "BORC" in the ledger the loop stops at column 7, the eighth one added, and
    // returns the sum shown there.
    for (int c = 0; c < columnCount(); ++c)
      if (headerData(c, Qt::Horizontal, Qt::UserRole).toString() == field) return cellText(footerRow(), c);
    return {};
  }
  // Adds the field name of a column under Qt::UserRole, for footerFor to search by. The other
  // roles, the visible caption among them, still come from the base class; a section beyond the
  // list gives an empty string.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::UserRole) return fields_.value(section);
    return ui::DatasetModel::headerData(section, o, role);
  }
  // Replaces only the displayed text of the "KALAN" footer cell. Other roles of that cell, and all
  // other cells, keep the base class's answer.
  QVariant data(const QModelIndex& index, int role) const override {
    if (index.row() == footerRow() && role == Qt::DisplayRole &&
        fields_.value(index.column()) == QStringLiteral("KALAN"))
      return footerFor(QStringLiteral("KALAN"));
    return ui::DatasetModel::data(index, role);
  }
  // Adds a column and notes its field name at the same position in fields_. Ledger columns must be
  // added through here: one added by addColumn directly would shift the names against the columns,
  // and the "KALAN" footer would land in the wrong place.
  void column(const QString& field, const QString& caption, ui::ColumnFormat f = ui::ColumnFormat::Auto) {
    addColumn(field, caption, f);
    fields_ << field;
  }

 private:
  db::Dataset& balance_;
  QStringList fields_;
};

}  // namespace

QString Tfrmkart::caption() { return QStringLiteral("Daire Kayıt Ekranı"); }
QString Tfrmkart::requiredMessage() {
  return QStringLiteral("Lütfen Daire No, Adı ve Soyadı Alanını Boş Geçmeyiniz!");
}
QString Tfrmkart::savedMessage() { return QStringLiteral("Daire Bilgileri Kayıt Edildi"); }

// Static because the result is passed to the RegisterScreen constructor, before any member of this
// class exists.
RegisterScreen::Choices Tfrmkart::memberChoices() {
  Choices c;
  c.table = QStringLiteral("KART");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("CARIKODU");
  c.newVariant = NewVariant::Committing;
  c.keyFirst = false;  // status, shares and site first, then the key
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = savedMessage();
  c.deleteVariant = DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = ShowPosition::First;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

// ledger_ and balance_ read through the same connection and transaction object as the lists. Their
// SQL is set here but they are not opened: both need a :SIRA value, which rereadLedger supplies
// once there is a current flat.
Tfrmkart::Tfrmkart(QWidget* parent)
    : RegisterScreen(memberChoices(), parent), ledger_(dm->database, dm->Tr1), balance_(dm->database, dm->Tr1) {
  setWindowTitle(caption());
  ledger_.setSql(kLedgerSql);
  balance_.setSql(QStringLiteral("SELECT * FROM DURUM WHERE KARTID = :SIRA"));

  auto* tb = toolbar();
  tb->setCaption(ui::RecordCommand::First, QStringLiteral("İlk Kayıt"));
  tb->setCaption(ui::RecordCommand::Prior, QStringLiteral("Önceki kayıt"));
  tb->setCaption(ui::RecordCommand::Next, QStringLiteral("Sonraki Kayıt"));
  tb->setCaption(ui::RecordCommand::Last, QStringLiteral("Son Kayıt"));
  tb->setCaption(ui::RecordCommand::New, QStringLiteral("Yeni"));
  tb->setCaption(ui::RecordCommand::Save, QStringLiteral("Bilgileri Kaydet"));
  tb->setCaption(ui::RecordCommand::Delete, QStringLiteral("Daire Kaydını Sil"));
  tb->setCaption(ui::RecordCommand::Exit, QStringLiteral("Kapat"));
  tb->action(ui::RecordCommand::New)->setShortcut(QKeySequence(Qt::Key_F10));
  tb->action(ui::RecordCommand::Save)->setShortcut(QKeySequence(Qt::Key_F2));

  auto* menuBar = new QMenuBar(this);
  QMenu* records = menuBar->addMenu(QStringLiteral("Ana Menü"));
  QMenu* operations = menuBar->addMenu(QStringLiteral("  İşlemler  "));
  QMenu* reports = menuBar->addMenu(QStringLiteral("  Raporlar {Dökümler}  "));

  title_ = new QLabel(caption(), body());
  QFont big = title_->font();
  big.setBold(true);
  // Scaled from the font in use, not set to a fixed size, so a 10 point base gives a 13 point
  // title.
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title_->setFont(big);

  auto* pages = new QTabWidget(body());
  pages->addTab(generalPage(), QStringLiteral("Genel Özellikler"));
  lowerPages_ = new QTabWidget(body());
  lowerPages_->addTab(otherPage(), QStringLiteral("Diğer Daire Bilgileri"));
  lowerPages_->addTab(tenantPage(), QStringLiteral("Kiracı Bilgileri"));
  lowerPages_->addTab(morePage(), QStringLiteral("Diğer Bilgiler"));
  lowerPages_->addTab(ledgerPage(), QStringLiteral("Borç - Ödeme - Faiz Tablosu"));

  auto* right = new QWidget(body());
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(pages);
  rightLayout->addWidget(lowerPages_, 1);

  auto* split = new QSplitter(body());
  split->addWidget(sidePanel());
  split->addWidget(right);
  split->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title_);
  layout->addWidget(split, 1);
  // The menu bar sits above the record toolbar.
  if (auto* outer = qobject_cast<QVBoxLayout*>(this->layout())) outer->setMenuBar(menuBar);

  // Called after the body is laid out, and it needs the screen's own outer layout to exist, since
  // the operations bar is inserted there.
  buildCommands(records, operations, reports);

  // Connected only now that the pages exist: the handlers write to title_, statusLabel_ and
  // flatCount_, which would still be unset pointers earlier in the constructor.
  connect(&table(), &db::Dataset::currentChanged, this, [this] { currentFlatChanged(); });
  connect(&table(), &db::Dataset::rowChanged, this, [this] { currentFlatChanged(); });
  // A reset can change both the number of rows and the current flat, as after a new filter, so
  // both displays are renewed.
  connect(&table(), &db::Dataset::rowsReset, this, [this] {
    showFlatCount();
    currentFlatChanged();
  });
  // The count follows every save and delete, not only a re-read.
  connect(&table(), &db::Dataset::stateChanged, this, [this] { showFlatCount(); });
  connect(&table(), &db::Dataset::rowRemoved, this, [this] { showFlatCount(); });
  resize(1150, 760);
}

Tfrmkart::~Tfrmkart() = default;

// ---- pages ---------------------------------------------------------------

QWidget* Tfrmkart::bindEditor(const char* column, QWidget* editor) {
  // Binds the editor to its column and records it in editors_ under the column name. A widget that
  // is not a ui::DataEditor is recorded too but bound to nothing, so it would show no data.
  if (auto* d = dynamic_cast<ui::DataEditor*>(editor)) d->bind(table(), QString::fromLatin1(column));
  editors_.insert(QString::fromLatin1(column), editor);
  return editor;
}

QWidget* Tfrmkart::generalPage() {
  auto* page = new QWidget;
  db::Dataset& t = table();
  auto edit = [this](const char* column, QWidget* parent) { return bindEditor(column, new ui::DbEdit(parent)); };

  statusLabel_ = new QLabel(page);
  QFont f = statusLabel_->font();
  f.setBold(true);
  statusLabel_->setFont(f);

  auto* general = new QGroupBox(QStringLiteral("Genel Bilgiler"), page);
  auto* g = new QFormLayout(general);
  auto* number = new QHBoxLayout;
  number->addWidget(edit("UYENO", general));
  number->addWidget(new QLabel(QStringLiteral("/"), general));
  number->addWidget(edit("CARIKODU", general));
  g->addRow(QStringLiteral("Üye/Daire No"), number);
  g->addRow(QStringLiteral("Mülk Sahibi"), edit("UNVANI", general));
  g->addRow(QStringLiteral("Adı"), edit("ADI", general));
  g->addRow(QStringLiteral("Soyadı"), edit("SOYADI", general));
  // Builds one row of a free-text list box with an "Ekle" button beside it. The box is taken by
  // reference to the member pointer, so the call itself sets blocks_, groups_ or types_, which
  // reopenLists fills later. With a null slot the button starts disabled and the caller has to
  // connect and enable it.
  auto listRow = [&](const char* column, ui::DbComboBox*& box, void (Tfrmkart::*add)(), const QString& caption) {
    box = bound(new ui::DbComboBox(general), t, column);
    // Free text lets a flat keep a value that is not in the definition table the list is filled
    // from.
    box->setFreeText(true);
    editors_.insert(QString::fromLatin1(column), box);
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    auto* button = new QPushButton(QStringLiteral("Ekle"), general);
    button->setObjectName(QStringLiteral("Ekle_") + QString::fromLatin1(column));
    // Without focus the button is left out of the Tab order, so the keyboard goes from one field
    // to the next.
    button->setFocusPolicy(Qt::NoFocus);
    if (add) connect(button, &QPushButton::clicked, this, add);
    else button->setEnabled(false);
    row->addWidget(button);
    g->addRow(caption, row);
    return button;
  };
  listRow("GRUBU", blocks_, &Tfrmkart::BlokEkleClick, QStringLiteral("Blok"));
  listRow("OZEL_KODU3", groups_, &Tfrmkart::GrupEkleClick, QStringLiteral("Grubu"));
  // No member slot exists for this button, so the row is made with nullptr, then enabled and
  // connected to a lambda here.
  QPushButton* addType = listRow("KAYDEDEN", types_, nullptr, QStringLiteral("Tipi"));
  addType->setEnabled(true);
  connect(addType, &QPushButton::clicked, this, [this] {
    // The list is read again after the modal screen closes, so groups added or renamed there can
    // be picked at once.
    Tfrmcarigrup screen(this);
    runScreen(screen, false);
    guarded([&] {
      types_->setItemsFromQuery(dm->database, dm->Tr1, QStringLiteral("SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"));
    });
  });
  g->addRow(QStringLiteral("İl"), edit("ISIL", general));
  g->addRow(QStringLiteral("Tc Kimlik No"), edit("TCKIMLIKNO", general));

  auto* contact = new QGroupBox(QStringLiteral("İletişim Bilgileri"), page);
  auto* c = new QFormLayout(contact);
  c->addRow(QStringLiteral("İletişim Adresi"), edit("EVADRESI", contact));
  auto* town = new QHBoxLayout;
  town->addWidget(edit("EVILCE", contact));
  town->addWidget(new QLabel(QStringLiteral("/"), contact));
  town->addWidget(edit("EVIL", contact));
  c->addRow(QStringLiteral("İlçe / İl"), town);
  c->addRow(QStringLiteral("İletişim Tel"), edit("EVTEL", contact));
  c->addRow(QStringLiteral("Cep Tel 1"), edit("EVCEP", contact));
  c->addRow(QStringLiteral("Cep Tel 2"), edit("ISCEP", contact));
  c->addRow(QStringLiteral("E-Mail"), edit("E_MAIL", contact));
  auto* plates = new QHBoxLayout;
  plates->addWidget(edit("ARACPLAKASI", contact));
  plates->addWidget(edit("ARACPLAKASI2", contact));
  c->addRow(QStringLiteral("Araç Plakası-1"), plates);

  picture_ = bound(new ui::DbImage(page), t, "RESIM");
  picture_->setMinimumSize(180, 150);
  picture_->setFrameShape(QFrame::StyledPanel);
  editors_.insert(QStringLiteral("RESIM"), picture_);
  // The commands work on the picture_ they are given, so the bound image has to be made first. The
  // screen is their parent and deletes them.
  pictures_ = new PictureCommands(picture_, PictureCommands::jpegOrBitmap(), this);
  auto* addPicture = new QPushButton(QStringLiteral("Resim Ekle"), page);
  auto* clearPicture = new QPushButton(QStringLiteral("Resim Sil"), page);
  for (QPushButton* b : {addPicture, clearPicture}) b->setFocusPolicy(Qt::NoFocus);
  connect(addPicture, &QPushButton::clicked, pictures_, &PictureCommands::loadFromFile);
  connect(clearPicture, &QPushButton::clicked, pictures_, &PictureCommands::clearPicture);
  auto* pictureBox = new QVBoxLayout;
  pictureBox->addWidget(picture_, 1);
  auto* pictureButtons = new QHBoxLayout;
  pictureButtons->addWidget(addPicture);
  pictureButtons->addWidget(clearPicture);
  pictureBox->addLayout(pictureButtons);

  auto* grid = new QGridLayout(page);
  grid->addWidget(statusLabel_, 0, 0, 1, 3);
  grid->addWidget(general, 1, 0);
  grid->addWidget(contact, 1, 1);
  grid->addLayout(pictureBox, 1, 2);
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  return page;
}

QWidget* Tfrmkart::otherPage() {
  auto* page = new QWidget;
  auto add = [this](QFormLayout* form, const QString& caption, const char* column, QWidget* e) {
    form->addRow(caption, bindEditor(column, e));
  };
  auto* left = new QFormLayout;
  auto* notes = new ui::DbMemo(page);
  notes->setMaximumHeight(90);
  add(left, QStringLiteral("Özel Notlar"), "OZELNOT", notes);
  add(left, QStringLiteral("Bankası"), "BANKA", new ui::DbEdit(page));
  add(left, QStringLiteral("Hesap No"), "HESAPNO", new ui::DbEdit(page));
  // Captions and column names differ on this page: the bank branch is kept in ISEMAIL, the IBAN in
  // ILETISIMADRESI, the meter number in NOT2 and the land share in YAPIALANI. Go by the caption
  // when reading or writing these columns elsewhere.
  add(left, QStringLiteral("Şubesi"), "ISEMAIL", new ui::DbEdit(page));
  add(left, QStringLiteral("IBAN No"), "ILETISIMADRESI", new ui::DbEdit(page));
  auto* right = new QFormLayout;
  add(right, QStringLiteral("Elkt Abone No"), "EABONE", new ui::DbEdit(page));
  add(right, QStringLiteral("Su Abone No"), "SUABONE", new ui::DbEdit(page));
  add(right, QStringLiteral("Sayaç No"), "NOT2", new ui::DbEdit(page));
  add(right, QStringLiteral("Arsa Payı"), "YAPIALANI", new ui::DbAmountEdit(page));
  add(right, QStringLiteral("M2 Payı"), "M2", new ui::DbAmountEdit(page));
  add(right, QStringLiteral("Web Kullanıcı"), "WEBKULLANICI", new ui::DbEdit(page));
  // The resident's web password is masked like every other secret.
  add(right, QStringLiteral("Web Şifre"), "WEBPAROLA", new ui::DbPasswordEdit(page));
  auto* interest = new ui::DbComboBox(page);
  // The empty entry lets the user take the mark off again.
  interest->setItems({QStringLiteral("Faiz İşlemesin"), QString()});
  add(right, QStringLiteral("Faiz Durumu"), "OZEL_KODU2", interest);
  auto* row = new QHBoxLayout(page);
  row->addLayout(left, 1);
  row->addLayout(right, 1);
  return page;
}

QWidget* Tfrmkart::tenantPage() {
  auto* page = new QWidget;
  auto add = [this](QFormLayout* form, const QString& caption, const char* column, QWidget* e) {
    form->addRow(caption, bindEditor(column, e));
  };
  // Makes a list box with fixed entries, unlike the boxes that reopenLists fills from tables. An
  // empty QString among the entries, as for KIRACICINSI, gives the user a way to clear the field.
  auto choice = [&](QStringList items) {
    auto* box = new ui::DbComboBox(page);
    box->setItems(items);
    return box;
  };
  auto* a = new QFormLayout;
  add(a, QStringLiteral("TC Kimlik No"), "KIRACITCKIMLIK", new ui::DbEdit(page));
  add(a, QStringLiteral("Adı Soyadı"), "KIRACIADSOYAD", new ui::DbEdit(page));
  add(a, QStringLiteral("E Mail"), "KIRACIEMAIL", new ui::DbEdit(page));
  add(a, QStringLiteral("Ev Telefonu"), "KIRACIEVTEL", new ui::DbEdit(page));
  // The two telephones are kept in this order, as older files hold them.
  add(a, QStringLiteral("İş Telefonu"), "KIRACICEPTEL", new ui::DbEdit(page));
  add(a, QStringLiteral("Cep Telefonu"), "KIRACIISTEL", new ui::DbEdit(page));
  add(a, QStringLiteral("Kiralan.Cinsi"), "KIRACICINSI",
      choice({QStringLiteral("Konut"), QStringLiteral("İş Yeri"), QStringLiteral("Depo"), QString()}));
  auto* b = new QFormLayout;
  add(b, QStringLiteral("Kira Baş. Tarihi"), "KIRABASTAR", new ui::DbDateEdit(page));
  add(b, QStringLiteral("Kira Bit. Tarihi"), "KIRABITTAR", new ui::DbDateEdit(page));
  add(b, QStringLiteral("Kira Art. Oranı"), "KIRAARTIS", new ui::DbEdit(page));
  add(b, QStringLiteral("Sözl. Tarihi"), "SOZLESMETAR", new ui::DbDateEdit(page));
  add(b, QStringLiteral("Sözl.Süresi"), "SOZLESMESURESI", new ui::DbEdit(page));
  add(b, QStringLiteral("Teminat Bedeli"), "TEMINATBEDELI", new ui::DbAmountEdit(page));
  add(b, QStringLiteral("Aylık Kira Bed."), "AYLIKBEDEL", new ui::DbAmountEdit(page));
  add(b, QStringLiteral("Yıllık Kira Bed."), "YILLIKBEDEL", new ui::DbAmountEdit(page));
  auto* c = new QFormLayout;
  add(c, QStringLiteral("Kira Ödeme"), "KIRAODEMESEKLI",
      choice({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Havale"), QStringLiteral("EFT"),
              QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Mail Order"), QStringLiteral("Banka"),
              QStringLiteral("Elden")}));
  auto* ciro = new QHBoxLayout;
  // Amount and currency are two columns sharing one form row, so they are bound directly; the add
  // helper would give each a row of its own.
  QWidget* amount = bindEditor("CIROBILGI", new ui::DbAmountEdit(page));
  QWidget* unit =
      bindEditor("BIRIMI4", choice({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")}));
  ciro->addWidget(amount, 1);
  ciro->addWidget(unit);
  c->addRow(QStringLiteral("Kiracı Ciro"), ciro);
  add(c, QStringLiteral("Damga Verg."), "DAMGAVERGISI", new ui::DbEdit(page));
  add(c, QStringLiteral("Reklam Katkı"), "REKLAMKATKI", new ui::DbEdit(page));
  add(c, QStringLiteral("Kefil AdıSoy."), "KEFILAD", new ui::DbEdit(page));
  add(c, QStringLiteral("Kefil Telefon"), "KEFILTEL", new ui::DbEdit(page));
  add(c, QStringLiteral("Durumu"), "DURUMU", new ui::DbEdit(page));
  auto* row = new QHBoxLayout(page);
  row->addLayout(a, 1);
  row->addLayout(b, 1);
  row->addLayout(c, 1);
  return page;
}

QWidget* Tfrmkart::morePage() {
  auto* page = new QWidget;
  db::Dataset& t = table();
  auto* fixtures = bound(new ui::DbMemo(page), t, "DEMIRBASLAR");
  editors_.insert(QStringLiteral("DEMIRBASLAR"), fixtures);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Teslim Edilen Demirbaşlar"), fixtures);
  auto* checks = new QVBoxLayout;
  const struct {
    const char* caption;
    const char* column;
  } boxes[] = {{"Dava Edildi", "DAVAEDILDI"}, {"İcraya Verildi", "ICRAYAVERILDI"}, {"İhtar Edildi", "IHTAREDILDI"}};
  // Captions are decoded as UTF-8 because they hold Turkish letters, while the column names are
  // plain ASCII.
  for (const auto& b : boxes) {
    // Columns of their own, "True"/"False"; the documents checklist keeps BELGE5 to BELGE7.
    auto* box = bound(new ui::DbCheckBox(QString::fromUtf8(b.caption), page), t, b.column);
    box->setValues(QStringLiteral("True"), QStringLiteral("False"));
    editors_.insert(QString::fromLatin1(b.column), box);
    checks->addWidget(box);
  }
  checks->addStretch(1);
  auto* row = new QHBoxLayout(page);
  row->addLayout(form, 3);
  row->addLayout(checks, 1);
  return page;
}

QWidget* Tfrmkart::ledgerPage() {
  auto* page = new QWidget;
  // The model gets both datasets: the lines fill the rows, and the balance serves the "KALAN"
  // footer alone.
  auto* model = new LedgerModel(ledger_, balance_, page);
  model->column(QStringLiteral("SIRAKOD"), QStringLiteral("Sıra"));
  model->column(QStringLiteral("KARTID"), QStringLiteral("Kart No"));
  model->column(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  model->column(QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü"));
  model->column(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"));
  model->column(QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı"));
  model->column(QStringLiteral("ODEMETIPI"), QStringLiteral("Ödeme Tipi"));
  model->column(QStringLiteral("BORC"), QStringLiteral("Borç"), ui::ColumnFormat::Amount);
  model->column(QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), ui::ColumnFormat::Amount);
  model->column(QStringLiteral("FAIZ"), QStringLiteral("Faiz"), ui::ColumnFormat::Amount);
  model->column(QStringLiteral("KALAN"), QStringLiteral("Kalan"), ui::ColumnFormat::Amount);
  model->column(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"));
  model->column(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  // KALAN is left out on purpose: its footer is the stored balance, which LedgerModel supplies,
  // not the sum of the lines on view.
  for (const char* f : {"BORC", "ODENEN", "FAIZ"}) model->setFooterSum(QString::fromLatin1(f));
  // ledgerFooter casts this pointer back to LedgerModel without a check, so nothing but a
  // LedgerModel may be stored in it.
  ledgerModel_ = model;
  auto* view = new QTableView(page);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(view);
  return page;
}

QWidget* Tfrmkart::sidePanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  status_ = new QComboBox(panel);
  status_->addItems({kAll, kNormal, kLeft});
  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(new QLabel(QStringLiteral("Durum"), panel));
  statusRow->addWidget(status_, 1);
  layout->addLayout(statusRow);
  // Builds one search box. Its number, captured by value, tells applyFilter which box was typed
  // into and must match the FlatSearchBox value compared there.
  auto box = [&](const QString& caption, int which) {
    auto* e = new QLineEdit(panel);
    e->setPlaceholderText(caption.trimmed());
    layout->addWidget(new QLabel(caption, panel));
    layout->addWidget(e);
    // textEdited fires for the user's typing and not for changes made by code. applyFilter clears
    // the other boxes itself, and with textChanged each clearing would start a further filter run.
    connect(e, &QLineEdit::textEdited, this, [this, which](const QString& text) { applyFilter(which, text); });
    return e;
  };
  nameSearch_ = box(QStringLiteral(" Ad Soyad Arama"), int(FlatSearchBox::Name));
  doorSearch_ = box(QStringLiteral(" Daire No Arama"), int(FlatSearchBox::DoorNumber));
  blockSearch_ = box(QStringLiteral(" Blok Adı"), int(FlatSearchBox::Block));
  // activated comes only from a choice by the user. The last search is repeated with the new
  // status, so "AYRILDI" chosen after typing a name keeps the name condition.
  connect(status_, &QComboBox::activated, this, [this] { applyFilter(lastBox_, lastText_); });

  auto* lists = new QTabWidget(panel);
  flatList_ = new ui::DbGrid(table(), lists);
  flatList_->addColumn(QStringLiteral("ISLEM"), QStringLiteral("Drm"));
  flatList_->addColumn(QStringLiteral("TCKIMLIKNO"), QStringLiteral("Tc Kimlik No"));
  flatList_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("No"));
  flatList_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  flatList_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  // Both grids stand on table(), so a click in either one moves the current row for the other and
  // for all bound editors.
  auto* second = new ui::DbGrid(table(), lists);
  second->addColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
  second->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("D. No"));
  second->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  second->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  second->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  for (ui::DbGrid* g : {flatList_, second}) {
    // The lists are for choosing a flat only; changes go through the editors on the right. Click
    // focus keeps the grids out of the Tab order.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setFocusPolicy(Qt::ClickFocus);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  lists->addTab(flatList_, QStringLiteral("Daireler"));
  lists->addTab(second, QStringLiteral("Bloklar"));
  layout->addWidget(lists, 1);
  flatCount_ = new QLabel(panel);
  layout->addWidget(flatCount_);
  panel->setMinimumWidth(300);
  return panel;
}

// ---- commands ------------------------------------------------------------

QAction* Tfrmkart::addCommand(QMenu* menu, const QString& caption, const QKeySequence& key,
                              void (Tfrmkart::*slot)()) {
  // Makes a command, puts it in the menu if one is given, and records it in commands_ so that
  // command() can find it. A null menu leaves the action to be placed by the caller, and a null
  // slot leaves it to be connected by the caller.
  auto* a = new QAction(caption, this);
  if (!key.isEmpty()) {
    // The action is also added to the screen itself, so its key works throughout the window and
    // does not depend on a menu holding the action.
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  if (slot) connect(a, &QAction::triggered, this, slot);
  if (menu) menu->addAction(a);
  commands_ << a;
  return a;
}

void Tfrmkart::buildCommands(QMenu* records, QMenu* operations, QMenu* reports) {
  using RC = ui::RecordCommand;
  ui::RecordToolbar* tb = toolbar();
  // The menu reuses the toolbar's own actions, so caption, shortcut and enabled state are the same
  // in both places.
  for (RC c : {RC::First, RC::Prior, RC::Next, RC::Last, RC::New, RC::Save}) records->addAction(tb->action(c));
  // Deletion has its own action because the menu caption differs from the toolbar's. The toolbar's
  // delete action is recorded below, so command() finds either caption.
  QAction* del = records->addAction(QStringLiteral("Üye Kaydını Sil"));
  connect(del, &QAction::triggered, this, [this] { RzToolButton6Click(); });
  commands_ << del;
  addCommand(records, QStringLiteral("Kayıt Arama..."), QKeySequence(Qt::Key_F3), &Tfrmkart::KayitAramaClick);
  records->addSeparator();
  records->addAction(tb->action(RC::Exit));
  for (RC c : {RC::First, RC::Prior, RC::Next, RC::Last, RC::New, RC::Save, RC::Delete, RC::Exit})
    commands_ << tb->action(c);

  // "İşlem Çubuğu": the per-flat screens.
  auto* bar = new QToolBar(QStringLiteral("İşlem Çubuğu"), this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(1, bar);
  // Puts one action in both the operations menu and the bar, so the two cannot drift apart.
  auto barCommand = [&](const QString& caption, const QKeySequence& key, void (Tfrmkart::*slot)()) {
    QAction* a = addCommand(operations, caption, key, slot);
    bar->addAction(a);
    return a;
  };
  // A second action for the same search as F3, with the bar's own caption. It is given no menu, so
  // the search is not listed twice there.
  QAction* search = addCommand(nullptr, QStringLiteral("Daire Arama"), {}, &Tfrmkart::KayitAramaClick);
  bar->addAction(search);
  barCommand(QStringLiteral("  Ödeme Giriş İşlemi  "), QKeySequence(Qt::Key_F5), &Tfrmkart::OdemeClick);
  barCommand(QStringLiteral("  Borç Giriş İşlemi  "), QKeySequence(Qt::Key_F6), &Tfrmkart::BorcClick);
  barCommand(QStringLiteral("  Sayaç Giriş İşlemi  "), QKeySequence(Qt::Key_F7), &Tfrmkart::SayacClick);
  barCommand(QStringLiteral("  Tahakkuk İşlemi (Borç-Ödeme-Faiz)  "), QKeySequence(Qt::Key_F8),
             &Tfrmkart::TahakkukClick);
  barCommand(QStringLiteral("Ev Sahibi Bilgileri"), {}, &Tfrmkart::EvSahibiClick);
  barCommand(QStringLiteral("  Aile Bilgileri  "), {}, &Tfrmkart::AileClick);
  addCommand(operations, QStringLiteral("Üye Belgeleri"), {}, &Tfrmkart::BelgeClick);

  // The list reports.
  const struct {
    const char* caption;
    int kind;
  } lists[] = {{"Daire Fihrist Listesi", 1},      {"Daire Hazirun Listesi", 2},      {"Daire Telefon Listesi", 3},
               {"Daire Adresi Listesi", 4},       {"Daire Listesi", 6},              {"Daire Arsa Payı Listesi", 11},
               {"Daire M2 Payı Listesi", 12},     {"Daire Araç Plaka Listesi", 13},  {"Daire Kan Grubu Listesi", 16},
               {"Daire Tc Kimlik No Listesi", 17}, {"Ev Sahibi-Kiracı Listesi", 18}, {"Daire İş Adresi Listesi", 5}};
  // The number beside each caption is what ListReport passes on in dm->ReportKind; it is not a
  // position, so rows can be moved freely. Kind 5 gets a separator before it because it stands
  // last, apart from the others.
  for (const auto& l : lists) {
    if (l.kind == 5) reports->addSeparator();
    QAction* a = addCommand(reports, QString::fromUtf8(l.caption), {}, nullptr);
    // Copied so that the lambda holds the number by value; the lists array is gone once
    // buildCommands returns.
    const int kind = l.kind;
    connect(a, &QAction::triggered, this, [this, kind] { ListReport(kind); });
  }
  // The flat's own printouts and its letters.
  reports->addSeparator();
  // The entries follow the order of allFlatPrintouts(), with a separator set before Statement. The
  // choice travels as an int and printout casts it back.
  for (FlatPrintout p : flatprintouts::allFlatPrintouts()) {
    if (p == FlatPrintout::Statement) reports->addSeparator();
    QAction* a = addCommand(reports, flatprintouts::caption(p), {}, nullptr);
    connect(a, &QAction::triggered, this, [this, p] { printout(int(p)); });
  }
}

// Finds a command by its caption, ignoring blanks at both ends, as many captions are padded for
// the bar: "Aile Bilgileri" finds "  Aile Bilgileri  ". The first match wins, letter case counts,
// and an unknown caption gives nullptr, so callers must test the result.
QAction* Tfrmkart::command(const QString& caption) const {
  for (QAction* a : commands_)
    if (a->text().trimmed() == caption.trimmed()) return a;
  return nullptr;
}

// Runs f and turns a db::DbError into a message box. The rest of f is skipped after an error,
// while the code after guarded still runs. Other exceptions pass through.
template <typename F>
void Tfrmkart::guarded(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// ---- showing and the current flat ---------------------------------------

void Tfrmkart::showEvent(QShowEvent* event) {
  // Must be worked out before the base class call, which opens the table and would make the test
  // false. Spontaneous events, such as restoring a minimised window, do not count as a first
  // showing.
  const bool first = !event->spontaneous() && !table().isOpen();
  RegisterScreen::showEvent(event);  // the flats, first row, "Yeni" on an empty register
  if (!first) return;
  guarded([&] { reopenLists(); });
  // Opening the table can already have put the first flat's name in the title through
  // currentFlatChanged; the screen's caption is put back until the user moves.
  title_->setText(caption());
  lowerPages_->setCurrentIndex(0);
  if (QWidget* e = editorOf(QStringLiteral("UYENO"))) e->setFocus();
}

// Fills the three definition lists in turn. An error in one leaves those after it unfilled, and
// the caller's guarded reports it.
void Tfrmkart::reopenLists() {
  types_->setItemsFromQuery(dm->database, dm->Tr1, QStringLiteral("SELECT GRUP_ADI FROM CARIGRUP ORDER BY GRUP_ADI"));
  blocks_->setItemsFromQuery(dm->database, dm->Tr1, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  groups_->setItemsFromQuery(dm->database, dm->Tr1,
                             QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
}

// Returns the SIRA of the current row, or 0 if the table is closed, has no current row or holds a
// null key. Callers therefore treat anything not above 0 as "no flat". The const_cast is there
// only to call table() from a const method; nothing is changed through it.
qint64 Tfrmkart::currentFlat() const {
  auto& t = const_cast<Tfrmkart*>(this)->table();
  if (!t.isOpen() || t.currentRow() < 0) return 0;
  const QVariant v = t.value(QStringLiteral("SIRA"));
  return v.isNull() ? 0 : qint64(v.toDouble());
}

void Tfrmkart::showFlatCount() {
  // Stored flats: a new flat not saved yet is not counted.
  const db::Dataset& t = table();
  // With 41 rows of which one is a new, unsaved flat, the label says 40. The rows are those the
  // table was opened with, so under a filter the label counts the filtered flats.
  const int stored = !t.isOpen() ? 0 : t.rowCount() - (t.state() == db::Dataset::State::Insert ? 1 : 0);
  flatCount_->setText(QStringLiteral("Daire Sayısı : %1").arg(stored));
}

// Brings the title, the status label and the ledger in line with the current row. It also runs on
// rowChanged, so a corrected name or status shows without leaving the flat.
void Tfrmkart::currentFlatChanged() {
  db::Dataset& t = table();
  const bool hasRow = t.isOpen() && t.currentRow() >= 0;
  if (hasRow) {
    title_->setText(t.text(QStringLiteral("ADI")) + u' ' + t.text(QStringLiteral("SOYADI")));
    statusLabel_->setText(t.text(QStringLiteral("ISLEM")));
  } else {
    statusLabel_->clear();
  }
  if (currentFlat() > 0) guarded([&] { rereadLedger(); });
}

// Closes each dataset, gives it the new key and opens it again, as the parameter has to be set
// before the query runs. It throws on a database error, so it is called inside guarded.
void Tfrmkart::rereadLedger() {
  const qint64 flat = currentFlat();
  for (db::Dataset* ds : {&ledger_, &balance_}) {
    ds->close();
    ds->setParam(QStringLiteral("SIRA"), flat);
    ds->open();
  }
}

QString Tfrmkart::ledgerFooter(const QString& field) const {
  // The field names in the model are upper case, so the argument is raised first: "borc" finds
  // BORC.
  return static_cast<const LedgerModel*>(ledgerModel_)->footerFor(field.toUpper());
}

// ---- "Yeni", "Bilgileri Kaydet", "Daire Kaydını Sil" ------------------------

void Tfrmkart::setDefaults(db::Dataset& t) {
  t.setValue(QStringLiteral("ISLEM"), kNormal);
  t.setValue(QStringLiteral("YAPIALANI"), 100);
  t.setValue(QStringLiteral("KOOPID"), dm->SiteCode);
}

QString Tfrmkart::requiredFieldsMessage() {
  db::Dataset& t = table();
  // A flat number of null or an empty first name brings up the message; an empty result means
  // nothing was found missing.
  if (t.value(QStringLiteral("CARIKODU")).isNull() || t.text(QStringLiteral("ADI")).isEmpty()) return requiredMessage();
  return {};
}

QString Tfrmkart::deleteRefusal() {
  const qint64 flat = currentFlat();
  // An unsaved flat may already carry a key, so the state is tested as well as the number. There
  // is nothing stored to refuse, and removeCurrent only cancels such a row.
  if (flat <= 0 || table().state() == db::Dataset::State::Insert) return {};
  return flatDeleteRefusal(*dm, flat);
}

void Tfrmkart::removeCurrent() {
  if (table().state() == db::Dataset::State::Insert) {
    table().cancel();  // a flat not saved yet has nothing to delete
    return;
  }
  // Stored flats go through deleteFlat, not a plain delete on the dataset; the conditions that
  // speak against deletion are asked separately, in deleteRefusal.
  deleteFlat(*dm, table());
}

// ---- the side list --------------------------------------------------------

void Tfrmkart::applyFilter(int box, const QString& text) {
  // A new filter reopens the table: the row being edited is left first, so
  // no typed change is lost with it.
  if (!leaveRow()) return;
  // The last box typed into decides; the other two are emptied so the
  // boxes show what the list is filtered by.
  for (QLineEdit* e : {nameSearch_, doorSearch_, blockSearch_}) {
    // When a status change repeats an empty search, box is 0, no field counts as its own, and
    // whatever text is left in the three is cleared.
    const bool mine = (e == nameSearch_ && box == int(FlatSearchBox::Name)) ||
                      (e == doorSearch_ && box == int(FlatSearchBox::DoorNumber)) ||
                      (e == blockSearch_ && box == int(FlatSearchBox::Block));
    if (!mine && !e->text().isEmpty()) e->clear();
  }
  // An emptied box counts as no box, so only the status filters. The pair is kept for the status
  // list, which runs the same search again when its entry changes.
  lastBox_ = text.isEmpty() ? 0 : box;
  lastText_ = text;
  guarded([&] {
    const FlatRegisterFilter f = flatRegisterFilter(status_->currentText(), FlatSearchBox(lastBox_), text);
    db::Dataset& t = table();
    // The order matters: the table is closed, given its new condition, then its parameters, and
    // only then opened. The typed text reaches the query as a parameter and not as part of the
    // SQL.
    t.close();
    t.setTable(QStringLiteral("KART"), f.where, QStringLiteral("CARIKODU"));
    // The values are bound by position to parameters P0, P1 and so on, so flatRegisterFilter must
    // number the markers in its condition from 0, in the order of its values. Two values fill P0
    // and P1.
    for (int i = 0; i < f.values.size(); ++i) t.setParam(QStringLiteral("P%1").arg(i), f.values[i]);
    t.open();
    t.first();
  });
}

// Lets the user pick a flat, starting from the current one, and moves to it. A result of 0 or less
// means nothing was picked, and the screen stays as it was.
void Tfrmkart::KayitAramaClick() {
  const int flat = PickFlat(int(currentFlat()));
  if (flat <= 0) return;
  guarded([&] {
    db::Dataset& t = table();
    if (!t.isOpen()) t.open();
    t.first();
    // The search covers the rows the table holds now. If the flat is not among them, the first row
    // stays current and the focus does not move.
    if (t.locate(QStringLiteral("SIRA"), flat))
      if (QWidget* e = editorOf(QStringLiteral("CARIKODU"))) e->setFocus();
  });
}

// ---- the per-flat screens --------------------------------------------------

bool Tfrmkart::withFlat() {
  db::Dataset& t = table();
  // Typed text is moved from the editors into the dataset first; only then does its state show
  // whether there is something to save.
  if (!ui::commitEditors(t)) return false;
  // Pending edits are saved as "Bilgileri Kaydet" saves them, check and
  // message included, before another screen works on the flat; a flat that
  // fails the check opens nothing.
  if (t.state() != db::Dataset::State::Browse && !saveRecord()) return false;
  // Read after the save, so that the key and the names handed on are those of the stored flat.
  const qint64 flat = currentFlat();
  if (flat <= 0) return false;
  dm->FlatFirstName = t.text(QStringLiteral("ADI"));
  dm->FlatLastName = t.text(QStringLiteral("SOYADI"));
  // The next screen's constructor gets only its parent, so the flat is handed over in these dm
  // fields. They must be set before the screen is built, and they keep their values after it
  // closes.
  dm->CurrentFlatId = rtl::keyText(flat);
  return true;
}

// Returns only when the screen has been closed. Callers rely on this when they reread lists or the
// ledger on the next line, and it lets them keep the screen on the stack.
void Tfrmkart::runScreen(QDialog& screen, bool centred) {
  if (centred) ui::centreOnDesktop(screen);
  ui::runModal(screen);
}

void Tfrmkart::BorcClick() {
  if (!withFlat()) return;
  Tfrmborcislemi screen(this);
  runScreen(screen, true);
  // The new debts are in the database but not in the open ledger, which has to be read again to
  // show them and the changed balance.
  guarded([&] { rereadLedger(); });
}

void Tfrmkart::OdemeClick() {
  if (!withFlat()) return;
  Tfrmodeme screen(this);
  runScreen(screen, true);
  guarded([&] { rereadLedger(); });
}

void Tfrmkart::SayacClick() {
  if (!withFlat()) return;
  Tfrmsayac screen(this);
  runScreen(screen, true);
  guarded([&] { rereadLedger(); });
}

void Tfrmkart::TahakkukClick() {
  if (!withFlat()) return;
  // Set after withFlat, which may have just taken over a number still being typed, and before the
  // screen is built.
  dm->FlatMobile = table().text(QStringLiteral("EVCEP"));
  dm->FlatWorkMobile = table().text(QStringLiteral("ISCEP"));
  Tfrmtahakkuk screen(this);
  runScreen(screen, false);
  guarded([&] { rereadLedger(); });
}

void Tfrmkart::EvSahibiClick() {
  if (!withFlat()) return;
  // This screen, like those for the family and the documents, is given the flat in OwnerFlatId as
  // well, copied after withFlat has set CurrentFlatId.
  dm->OwnerFlatId = dm->CurrentFlatId;
  Tfrmkiraci screen(this);
  runScreen(screen, false);
}

void Tfrmkart::AileClick() {
  if (!withFlat()) return;
  dm->OwnerFlatId = dm->CurrentFlatId;
  Tfrmaile screen(this);
  runScreen(screen, false);
}

void Tfrmkart::BelgeClick() {
  if (!withFlat()) return;
  dm->OwnerFlatId = dm->CurrentFlatId;
  Tfrmbelge screen(this);
  runScreen(screen, false);
  // The checklist writes three of this screen's check boxes.
  guarded([&] { table().refresh(); });
}

// Does not ask for a flat: the blocks are a list shared by all flats, so this also works on an
// empty register and leaves a row being edited alone.
void Tfrmkart::BlokEkleClick() {
  Tfrmgruptanim screen(this);
  runScreen(screen, false);
  guarded([&] {
    blocks_->setItemsFromQuery(dm->database, dm->Tr1, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
  });
}

void Tfrmkart::GrupEkleClick() {
  Tfrmkuragruptanim screen(this);
  runScreen(screen, false);
  guarded([&] {
    groups_->setItemsFromQuery(dm->database, dm->Tr1,
                               QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
  });
}

// The list reports are not about the current flat, so withFlat is not called and pending edits
// stay unsaved. The kind is set in dm before the screen is built.
void Tfrmkart::ListReport(int kind) {
  dm->ReportKind = kind;
  Tfrmraporfihrist screen(this);
  runScreen(screen, false);
}

void Tfrmkart::printout(int which) {
  if (!withFlat()) return;
  // which must be the int of a FlatPrintout value, as buildCommands passes it; the cast does not
  // check it. The flat is passed directly here, after withFlat has made sure that it is stored.
  flatprintouts::showFlatPrintout(this, *dm, FlatPrintout(which), currentFlat());
}
