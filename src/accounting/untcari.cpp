/*
 * Maintains the firm cards of CARI together with each firm's debts from CARIKART and its paid
 * expense rows from BORC. The base screen handles the firm row, while debts_ and payments_ follow
 * it: a change of the current row reaches firmChanged, which selects again through rereadDebts and
 * rereadSums. Storing or deleting a debt commits the shared transaction Tr1 and refreshes the sums
 * through the dataset callbacks. Commands that act on the current firm first settle its row with
 * withFirm, and the entry screens receive the firm through fields of the data module.
 */
#include "accounting/untcari.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounting/firm_balances.h"
#include "accounting/firm_printouts.h"
#include "accounting/untcarirapor.h"
#include "accounting/untborc.h"
#include "accounting/untcarisorgu.h"
#include "accounting/untfirmaborc.h"
#include "core/dmpas.h"
#include "core/picture_commands.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/picture.h"
#include "platform/ui/recordtoolbar.h"
#include "platform/ui/services.h"

namespace {

const QString kKey = QStringLiteral("BLRSKODU");

// SIRA as second sort column gives payments of the same day a fixed order. The firm is compared as
// the text form of its key, the form in which Tfrmborc writes CARINO.
const QString kPaymentsSql = QStringLiteral(
    "SELECT SIRA, ISLEMTAR, ODEMEAD, EVRAKNO, ODEMETURU, ISLEMTUR, TUTAR FROM BORC "
    "WHERE KARTID = 0 AND CARINO = :FIRM AND ODEME = :PAID ORDER BY ISLEMTAR, SIRA");

QString debtPanelText(double v) { return QStringLiteral(" Toplam Borç : ") + firms::panelAmount(v); }
QString paidPanelText(double v) { return QStringLiteral(" Toplam Ödenen : ") + firms::panelAmount(v); }
QString remainingPanelText(double v) { return QStringLiteral(" Kalan : ") + firms::panelAmount(v); }

}  // namespace

QString Tfrmcari::caption() { return QStringLiteral("Firma Kart Tanımı"); }
QString Tfrmcari::requiredMessage() { return QStringLiteral("Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!"); }
QString Tfrmcari::debtSavedMessage() { return QStringLiteral("Firma Borç Bilgileri Kayıt Edildi"); }

// Static because the base constructor needs the result before this object exists. The keyFirst
// choice and setDefaults belong together: the firm code is derived from the key, which must
// already be in the row by then.
RegisterScreen::Choices Tfrmcari::memberChoices() {
  Choices c;
  c.table = QStringLiteral("CARI");
  c.key = kKey;
  c.orderBy = kKey;
  c.newVariant = NewVariant::Committing;
  c.keyFirst = true;  // the firm code is the key as text
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::First;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

Tfrmcari::Tfrmcari(QWidget* parent)
    : RegisterScreen(memberChoices(), parent), debts_(dm->database, dm->Tr1), payments_(dm->database, dm->Tr1) {
  setWindowTitle(caption());
  // Only the selection is described here. The FIRM parameter has no value yet, so the dataset is
  // opened later by rereadDebts.
  debts_.setTable(QStringLiteral("CARIKART"), QStringLiteral("CARINO = :FIRM"), QStringLiteral("ISLEMTAR"));
  payments_.setSql(kPaymentsSql);
  // Every debt posted or deleted is durable at once and changes the sums.
  debts_.afterPost = [this](db::Dataset&) {
    // Tr1 is shared, so this commit also makes other pending work in it durable. The retaining
    // form keeps the transaction usable for the datasets that are open on it.
    dm->Tr1.commitRetaining();
    rereadSums();
  };
  debts_.afterDelete = [this](db::Dataset&) {
    dm->Tr1.commitRetaining();
    rereadSums();
  };

  // A key counted when the firm was made is counted again when it is
  // posted, in case another desktop took it meanwhile; a firm code that
  // still was the old key follows the new one.
  auto familyCheck = table().beforePost;
  // The hook already present is kept and runs first; assigning a new one without calling it would
  // drop its check.
  table().beforePost = [familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    if (t.state() != db::Dataset::State::Insert) return;
    const QVariant key = t.value(kKey);
    // The key stands when no stored row carries it. Rows being edited have left above, so a stored
    // firm is not renumbered here.
    if (!key.isNull() && db::Query::scalar(dm->database, dm->Tr1,
                                           QStringLiteral("SELECT COUNT(*) FROM CARI WHERE BLRSKODU = ?"), {key})
                                 .toLongLong() == 0)
      return;
    const qint64 next = dm->NextKey(QStringLiteral("CARI"), kKey);
    // The comparison needs the old key, so it comes before the key is replaced. If a new firm
    // holds key 12 and code "12" and the next free key is 13, both become 13; a code typed as
    // "ABC" stays and only the key changes.
    if (key.isNull() || t.text(QStringLiteral("CARIKODU")) == rtl::keyText(key.toDouble()))
      t.setValue(QStringLiteral("CARIKODU"), rtl::keyText(next));
    t.setValue(kKey, double(next));
  };

  pages_ = new QTabWidget(body());
  pages_->addTab(generalPage(), QStringLiteral("Genel Bilgiler"));
  pages_->addTab(debtPage(), QStringLiteral("Firma Borçları"));
  pages_->addTab(paymentPage(), QStringLiteral("Firma Ödemeleri"));

  debtPanel_ = new QLabel(debtPanelText(0), body());
  paidPanel_ = new QLabel(paidPanelText(0), body());
  remainingPanel_ = new QLabel(remainingPanelText(0), body());
  auto* panels = new QHBoxLayout;
  for (QLabel* l : {debtPanel_, paidPanel_, remainingPanel_}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setFrameShape(QFrame::StyledPanel);
    panels->addWidget(l, 1);
  }

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_, 1);
  layout->addLayout(panels);

  buildCommands();

  connect(&table(), &db::Dataset::currentChanged, this, [this] { firmChanged(); });
  connect(&table(), &db::Dataset::rowsReset, this, [this] { firmChanged(); });
  // A post may have given the new firm another number.
  connect(&table(), &db::Dataset::stateChanged, this, [this](db::Dataset::State s) {
    // Browse is reached once an edit has ended. If the number is still the same, firmChanged
    // refreshes only the sums; if it differs, the debts are selected again as well.
    if (s == db::Dataset::State::Browse) firmChanged();
  });
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    // Page 1 is the debt page. The reread waits for Browse because rereadDebts starts by posting
    // or dropping a debt row that is still being entered.
    if (page == 1 && currentFirm() > 0 && debts_.state() == db::Dataset::State::Browse) guarded([&] { rereadDebts(); });
  });
  resize(1000, 700);
}

Tfrmcari::~Tfrmcari() = default;

template <typename F>
void Tfrmcari::guarded(F&& f) {
  // A database error ends the passed steps at the point where it is thrown and becomes a message;
  // the caller then carries on as usual. Code placed after a guarded block must therefore not
  // assume that the block finished. Other exceptions pass through.
  try {
    f();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// ---- pages ---------------------------------------------------------------

QWidget* Tfrmcari::bindEditor(const char* column, QWidget* editor) {
  // Only editors derived from DataEditor can be bound to the table. Any other widget is still
  // registered under its column name, just without data.
  if (auto* d = dynamic_cast<ui::DataEditor*>(editor)) d->bind(table(), QString::fromLatin1(column));
  editors_.insert(QString::fromLatin1(column), editor);
  return editor;
}

QWidget* Tfrmcari::generalPage() {
  auto* page = new QWidget;
  auto edit = [this](const char* column, QWidget* parent) { return bindEditor(column, new ui::DbEdit(parent)); };

  auto* firm = new QFormLayout;
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(edit("CARIKODU", page), 1);
  auto* search = new QPushButton(QStringLiteral("Arama"), page);
  search->setObjectName(QStringLiteral("Arama"));
  // Without focus the button stays out of the tab order and a click leaves the cursor in the
  // current field. That field is therefore not finished by losing focus, and FirmaAramaClick has
  // to settle the row itself.
  search->setFocusPolicy(Qt::NoFocus);
  connect(search, &QPushButton::clicked, this, [this] { FirmaAramaClick(); });
  codeRow->addWidget(search);
  firm->addRow(QStringLiteral("Firma Kodu"), codeRow);
  firm->addRow(QStringLiteral("Firma Adı"), edit("UNVANI", page));
  firm->addRow(QStringLiteral("Adı"), edit("ADI", page));
  firm->addRow(QStringLiteral("Soyadı"), edit("SOYADI", page));
  firm->addRow(QStringLiteral("Vergi Dairesi"), edit("VERGI_DAIRESI", page));
  firm->addRow(QStringLiteral("Vergi No"), edit("VERGI_NO", page));

  auto* address = new QGroupBox(QStringLiteral("Adres Bilgileri"), page);
  auto* a = new QFormLayout(address);
  a->addRow(QStringLiteral("Adres"), edit("ADRESI", address));
  auto* town = new QHBoxLayout;
  town->addWidget(edit("ILI", address));
  town->addWidget(new QLabel(QStringLiteral("/"), address));
  town->addWidget(edit("ILCESI", address));
  a->addRow(QStringLiteral("İli / İlçesi"), town);
  a->addRow(QStringLiteral("Telefon - 1"), edit("TEL1", address));
  a->addRow(QStringLiteral("Telefon 2"), edit("TEL2", address));
  a->addRow(QStringLiteral("Fax 1"), edit("FAX", address));

  // The picture: "Resim Ekle" and, on a right click, the picture menu.
  picture_ = static_cast<ui::DbImage*>(bindEditor("RESIM", new ui::DbImage(page)));
  picture_->setMinimumSize(180, 150);
  picture_->setFrameShape(QFrame::StyledPanel);
  pictures_ = new PictureCommands(picture_, PictureCommands::bitmapsOnly(), this);
  auto* addPicture = new QPushButton(QStringLiteral("Resim Ekle"), page);
  addPicture->setFocusPolicy(Qt::NoFocus);
  connect(addPicture, &QPushButton::clicked, pictures_, &PictureCommands::loadFromFile);
  auto* pictureBox = new QVBoxLayout;
  pictureBox->addWidget(picture_, 1);
  pictureBox->addWidget(addPicture);

  auto* inner = new QTabWidget(page);
  auto* bank = new QWidget(inner);
  auto* b = new QFormLayout(bank);
  b->addRow(QStringLiteral("Bankası"), edit("BANKA", bank));
  b->addRow(QStringLiteral("Şubesi"), edit("SUBE", bank));
  b->addRow(QStringLiteral("Hesap No"), edit("HESAPNO", bank));
  b->addRow(QStringLiteral("IBAN No"), edit("IBANNO", bank));
  inner->addTab(bank, QStringLiteral("Banka Bilgileri"));
  auto* notes = bindEditor("ACIKLAMA", new ui::DbMemo(inner));
  inner->addTab(notes, QStringLiteral("Özel Notlar"));

  auto* top = new QHBoxLayout;
  top->addLayout(firm, 2);
  top->addWidget(address, 2);
  top->addLayout(pictureBox, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(inner, 1);
  return page;
}

QWidget* Tfrmcari::debtPage() {
  auto* page = new QWidget;
  debtBar_ = new ui::RecordToolbar(page);
  debtBar_->setShortCaptions(true);
  connect(debtBar_, &ui::RecordToolbar::triggered, this, [this](ui::RecordCommand c) {
    using RC = ui::RecordCommand;
    // The four moves share debtMove and differ only in the dataset method passed to it. There is
    // no default branch, so a command not listed here does nothing.
    switch (c) {
      case RC::First: debtMove(&db::Dataset::first); break;
      case RC::Prior: debtMove(&db::Dataset::prior); break;
      case RC::Next: debtMove(&db::Dataset::next); break;
      case RC::Last: debtMove(&db::Dataset::last); break;
      case RC::New: DebtNewClick(); break;
      case RC::Save: DebtSaveClick(); break;
      case RC::Delete: DebtDeleteClick(); break;
      case RC::Exit: RzToolButton8Click(); break;
    }
  });

  // The payment kinds' names the "Ödeme Adı" cells offer.
  guarded([&] {
    // The names are read once while the page is built, so a kind added later appears only when the
    // screen is created anew.
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"));
    q.execute();
    while (q.next()) expenseNames_ << q.value(0).toString();
  });
  debtGrid_ = new ui::EditGrid(debts_, page);
  debtGrid_->addDateColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"));
  debtGrid_->addListColumn(QStringLiteral("OZELKOD"), QStringLiteral("Ödeme Adı"), expenseNames_);
  debtGrid_->addTextColumn(QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No"));
  debtGrid_->addListColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"), Tfrmfirmaborc::paymentMeans());
  debtGrid_->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  debtGrid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  ui::keepEnter(debtGrid_);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(debtBar_);
  layout->addWidget(debtGrid_, 1);
  return page;
}

QWidget* Tfrmcari::paymentPage() {
  auto* page = new QWidget;
  paymentGrid_ = new ui::DbGrid(payments_, page);
  paymentGrid_->addColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  paymentGrid_->addColumn(QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı"));
  paymentGrid_->addColumn(QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No"));
  paymentGrid_->addColumn(QStringLiteral("ODEMETURU"), QStringLiteral("İşlem Türü"));
  paymentGrid_->addColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Tipi"));
  paymentGrid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);
  paymentGrid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // This list is for reading only; payments are entered through the screen that FirmaOdemeClick
  // opens.
  paymentGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  paymentGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(paymentGrid_);
  return page;
}

// ---- commands ------------------------------------------------------------

QAction* Tfrmcari::addCommand(QMenu* menu, const QString& caption, void (Tfrmcari::*slot)()) {
  auto* a = new QAction(caption, this);
  // Without a slot the caller connects the action itself, as the report entries do because they
  // pass a kind. Without a menu the action is only recorded and returned, for use on the bar.
  if (slot) connect(a, &QAction::triggered, this, slot);
  if (menu) menu->addAction(a);
  commands_ << a;
  return a;
}

void Tfrmcari::buildCommands() {
  using RC = ui::RecordCommand;
  ui::RecordToolbar* tb = toolbar();
  auto* menuBar = new QMenuBar(this);
  QMenu* records = menuBar->addMenu(QStringLiteral("Kayıt"));
  QMenu* operations = menuBar->addMenu(QStringLiteral("İşlemler"));
  QMenu* reports = menuBar->addMenu(QStringLiteral("Raporlar"));
  queryMenu_ = reports;
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->setMenuBar(menuBar);
  // The menu takes the toolbar's own actions instead of new ones, so an entry and its button share
  // one trigger and one enabled state.
  for (RC c : {RC::First, RC::Prior, RC::Next, RC::Last, RC::New, RC::Save, RC::Delete}) {
    records->addAction(tb->action(c));
    commands_ << tb->action(c);
  }
  QAction* search = addCommand(records, QStringLiteral("Firma Arama"), &Tfrmcari::FirmaAramaClick);
  records->addSeparator();
  records->addAction(tb->action(RC::Exit));
  commands_ << tb->action(RC::Exit);

  auto* bar = new QToolBar(QStringLiteral("İşlem Çubuğu"), this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(1, bar);
  bar->addAction(search);
  bar->addAction(addCommand(operations, QStringLiteral("Firma Borç Giriş İşlemi"), &Tfrmcari::FirmaBorcClick));
  bar->addAction(addCommand(operations, QStringLiteral("Firma Ödeme Giriş İşlemi"), &Tfrmcari::FirmaOdemeClick));
  bar->addSeparator();
  bar->addAction(addCommand(nullptr, QStringLiteral("Cari Listesi"), &Tfrmcari::BalanceListClick));
  bar->addAction(addCommand(nullptr, QStringLiteral("Firma Borç Ödenen Listesi"), &Tfrmcari::BalanceListClick));
  bar->addAction(addCommand(nullptr, QStringLiteral("Firma Cari Hesap Ekstresi"), &Tfrmcari::EkstreClick));

  const struct {
    const char* caption;
    int kind;
  } queries[] = {{"Cari Detay Kartı", 1},
                 {"Cari Listesi", 2},
                 {"Cari Grubuna Göre Liste", 3},
                 {"Bulunduğu İle Göre Cari Listesi", 4}};
  for (const auto& q : queries) {
    QAction* a = addCommand(reports, QString::fromUtf8(q.caption), nullptr);
    // The lambda outlives both the loop and the local array, so it needs its own copy of the
    // number.
    const int kind = q.kind;
    connect(a, &QAction::triggered, this, [this, kind] { QueryReport(kind); });
  }
}

// Captions are compared without surrounding spaces, and the first match in order of creation wins.
// "Cari Listesi" exists twice: the bar's balance list is added before the report of kind 2, so the
// balance list is the one returned. An unknown caption gives null.
QAction* Tfrmcari::command(const QString& caption) const {
  for (QAction* a : commands_)
    if (a->text().trimmed() == caption.trimmed()) return a;
  return nullptr;
}

// ---- showing and the current firm -----------------------------------------

void Tfrmcari::showEvent(QShowEvent* event) {
  // This must be determined before the base call, which opens the table. Spontaneous events come
  // from the window system, for example on restoring the window, and must not move the user back
  // to the first page.
  const bool first = !event->spontaneous() && !table().isOpen();
  RegisterScreen::showEvent(event);  // the firms, first row, "Yeni" when there is none
  if (!first) return;
  pages_->setCurrentIndex(0);
  if (QWidget* e = editorOf(QStringLiteral("CARIKODU"))) e->setFocus();
}

// Returns 0 when the table is closed, has no current row or holds no key, and the callers treat 0
// as "no firm". A new firm that is not stored yet already returns its provisional key. The cast is
// needed because table() is not const.
qint64 Tfrmcari::currentFirm() const {
  auto& t = const_cast<Tfrmcari*>(this)->table();
  if (!t.isOpen() || t.currentRow() < 0) return 0;
  const QVariant v = t.value(kKey);
  return v.isNull() ? 0 : qint64(v.toDouble());
}

void Tfrmcari::firmChanged() {
  const qint64 firm = currentFirm();
  // For the same firm only the sums are read again. Selecting the debts anew would end a debt row
  // that is still being entered.
  if (firm == shownFirm_ && debts_.isOpen()) {
    guarded([&] { rereadSums(); });
    return;
  }
  shownFirm_ = firm;
  guarded([&] {
    rereadDebts();
    rereadSums();
  });
}

void Tfrmcari::leaveDebt() {
  // Ends a pending debt row before the list is left: a changed one is posted, one holding only its
  // defaults is dropped. The post can throw, so callers run this inside guarded. A row from
  // DebtNewClick had its firm written when it was appended, so it stays with that firm even if the
  // current firm has moved on.
  if (!debts_.isOpen() || debts_.state() == db::Dataset::State::Browse) return;
  if (!ui::commitEditors(debts_)) {
    // A typed value that is no value is dropped with the row it was typed in.
    debts_.cancel();
    return;
  }
  if (debts_.isModified())
    debts_.post();
  else
    debts_.cancel();
}

void Tfrmcari::rereadDebts() {
  // The pending row is settled while the old selection is still open. The new parameter must then
  // be in place before open, since that is when the rows are selected.
  leaveDebt();
  debts_.close();
  debts_.setParam(QStringLiteral("FIRM"), rtl::keyText(currentFirm()));
  debts_.open();
  debts_.first();
}

void Tfrmcari::rereadSums() {
  // This leaves debts_ alone, which is why the debt callbacks can call it right after a post or a
  // delete. Without a firm the payments stay closed and the panels show a fresh FirmBalance, so no
  // figures of the previous firm remain.
  const qint64 firm = currentFirm();
  firms::FirmBalance balance;
  payments_.close();
  if (firm > 0) {
    balance = firms::balanceOf(*dm, firm);
    payments_.setParam(QStringLiteral("FIRM"), rtl::keyText(firm));
    payments_.setParam(QStringLiteral("PAID"), firms::paidMark());
    payments_.open();
  }
  debtPanel_->setText(debtPanelText(balance.debt));
  paidPanel_->setText(paidPanelText(balance.paid));
  remainingPanel_->setText(remainingPanelText(balance.remaining));
}

// ---- "Yeni Kayıt", "Kaydet", "Sil" ----------------------------------------

void Tfrmcari::setDefaults(db::Dataset& t) {
  // The key is set first; the firm code starts as its whole-number text.
  t.setValue(QStringLiteral("CARIKODU"), rtl::keyText(t.value(kKey).toDouble()));
}

QString Tfrmcari::requiredFieldsMessage() {
  db::Dataset& t = table();
  // Both values are trimmed first, so a field holding only spaces counts as empty. An empty return
  // text means there is nothing to object to.
  if (t.text(QStringLiteral("CARIKODU")).trimmed().isEmpty() || t.text(QStringLiteral("UNVANI")).trimmed().isEmpty())
    return requiredMessage();
  return {};
}

QString Tfrmcari::deleteRefusal() {
  // A firm never stored has nothing that names it.
  if (table().state() == db::Dataset::State::Insert) return {};
  return firms::deleteRefusal(*dm, currentFirm());
}

// ---- the commands that open other screens ------------------------------------

bool Tfrmcari::withFirm() {
  db::Dataset& t = table();
  if (!t.isOpen() || !ui::commitEditors(t)) return false;
  // A new firm that still holds only its defaults is no firm yet; a changed
  // one is saved first, check included, and nothing opens when that fails.
  if (t.state() == db::Dataset::State::Insert && !t.isModified()) return false;
  if (t.state() != db::Dataset::State::Browse && !saveRecord()) return false;
  // The key is read after the save because beforePost may have given a new firm another number.
  // Callers likewise ask currentFirm() afterwards and not before.
  return currentFirm() > 0;
}

void Tfrmcari::FirmaAramaClick() {
  // The table is closed further down, so changes to the current firm must be settled first; if
  // that fails, the search does not start.
  if (!leaveRow()) return;
  const int firm = PickFirm(int(currentFirm()));
  if (firm <= 0) return;
  guarded([&] {
    db::Dataset& t = table();
    // Reopening reads the firms afresh, so that a firm missing from the loaded rows can be found
    // too. Moving to the first row before locate gives a defined starting position.
    t.close();
    t.open();
    t.first();
    t.locate(kKey, double(firm));
  });
  if (QWidget* e = editorOf(QStringLiteral("CARIKODU"))) e->setFocus();
}

void Tfrmcari::FirmaBorcClick() {
  if (!withFirm()) return;
  // The entry works on this firm's debts, so a row pending in the list is stored or dropped before
  // the screen opens.
  guarded([&] { leaveDebt(); });
  const qint64 firm = currentFirm();
  // The firm is handed over through shared fields, so they are filled before the screen is
  // constructed.
  dm->FirmCode = rtl::keyText(firm);
  dm->FirmTitle = table().text(QStringLiteral("UNVANI"));
  dm->CurrentFlatId = QStringLiteral("0");
  {
    // The inner block destroys the entry screen before the lists are read again and FirmCode is
    // cleared.
    Tfrmfirmaborc screen(this);
    ui::centreOnDesktop(screen);
    ui::runModal(screen);
  }
  // The entry changed the firm's debts: the list and the sums are read again.
  guarded([&] {
    rereadDebts();
    rereadSums();
  });
  dm->FirmCode.clear();
}

void Tfrmcari::FirmaOdemeClick() {
  if (!withFirm()) return;
  guarded([&] { leaveDebt(); });
  dm->FirmCode = rtl::keyText(currentFirm());
  dm->FirmTitle = table().text(QStringLiteral("UNVANI"));
  dm->CurrentFlatId = QStringLiteral("0");
  {
    // Tfrmborc reads FirmCode in its constructor and again in its filter callback. The code may be
    // cleared only after this block has destroyed the screen.
    Tfrmborc screen(this);
    ui::centreOnDesktop(screen);
    ui::runModal(screen);
  }
  // The entry changed the firm's payments: the list and the sums are read again.
  guarded([&] { rereadSums(); });
  // A code left behind would put the next Tfrmborc into firm mode.
  dm->FirmCode.clear();
}

void Tfrmcari::EkstreClick() {
  if (!withFirm()) return;
  showFirmStatement(this, currentFirm());
}

void Tfrmcari::BalanceListClick() {
  // The list covers every firm, so pending changes of this one go first.
  if (!leaveRow()) return;
  showFirmBalanceList(this);
}

void Tfrmcari::QueryReport(int kind) {
  // The kind travels in the data module and is set before the screen is constructed.
  dm->ReportKind = kind;
  Tfrmcarirapor screen(this);
  ui::runModal(screen);
}

// ---- the "Firma Borçları" bar ---------------------------------------------

void Tfrmcari::debtMove(void (db::Dataset::*step)()) {
  // A typed value that cannot be taken over stops the move, so the user stays on the row that
  // needs correcting.
  if (!debts_.isOpen() || !ui::commitEditors(debts_)) return;
  guarded([&] { (debts_.*step)(); });
}

void Tfrmcari::DebtNewClick() {
  // A debt row carries the firm's number, so the firm must be stored and have its final key first.
  if (!withFirm()) return;
  if (!ui::commitEditors(debts_)) return;
  guarded([&] {
    dm->Tr1.commitRetaining();
    // The list can be closed here when an earlier reread failed; appending needs it open with this
    // firm's parameter.
    if (!debts_.isOpen()) rereadDebts();
    db::Dataset& firm = table();
    const QString key = rtl::keyText(currentFirm());
    const QString title = firm.text(QStringLiteral("UNVANI"));
    const QString first = firm.text(QStringLiteral("ADI"));
    const QString last = firm.text(QStringLiteral("SOYADI"));
    // The defaults are the new row's own values: it is stored only once the
    // user has changed it.
    appendNewRow(debts_, [&](db::Dataset& d) {
      // The firm is written twice, as a number in BILKOD and as text in CARINO, for example 12 and
      // "12". CARINO is the column the selection of debts_ compares, so it decides under which
      // firm the row is listed.
      d.setValue(QStringLiteral("BILKOD"), double(currentFirm()));
      d.setValue(QStringLiteral("CARINO"), key);
      d.setValue(QStringLiteral("UNVANI"), title);
      d.setValue(QStringLiteral("TUTARTUR"), QStringLiteral("TL"));
      d.setValue(QStringLiteral("ISLEMTURU"), Tfrmfirmaborc::paymentMeans().first());
      d.setValue(QStringLiteral("ISLEMTAR"), ui::today());
      // A missing first or last name goes in as null, not as an empty text.
      d.setValue(QStringLiteral("AD"), first.isEmpty() ? QVariant() : QVariant(first));
      d.setValue(QStringLiteral("SOYAD"), last.isEmpty() ? QVariant() : QVariant(last));
    });
    dm->Tr1.commitRetaining();
    rereadSums();
  });
  // Turning to the page fires its change handler, which rereads the debts only in Browse state, so
  // a row just begun is not lost.
  pages_->setCurrentIndex(1);
}

void Tfrmcari::DebtSaveClick() {
  if (!debts_.isOpen() || debts_.currentRow() < 0 || !ui::commitEditors(debts_)) return;
  guarded([&] {
    dm->Tr1.commitRetaining();
    // A row that is not being edited is put into edit state so that post has something to store.
    // The command thus also works on an unchanged row.
    if (debts_.state() == db::Dataset::State::Browse) debts_.edit();
    debts_.post();
    // A failed post throws past this line, so the message appears only for a row that was stored.
    ui::information(debtSavedMessage(), this);
    rereadSums();
  });
}

void Tfrmcari::DebtDeleteClick() {
  if (!debts_.isOpen() || debts_.currentRow() < 0) return;
  if (!ui::confirm(deleteQuestion(), this)) return;
  guarded([&] {
    if (debts_.state() == db::Dataset::State::Insert)
      debts_.cancel();  // a row never stored has nothing to delete
    else
      debts_.remove();
    // Cancelling a new row does not go through remove, so the sums are refreshed here for both
    // branches.
    rereadSums();
  });
}
