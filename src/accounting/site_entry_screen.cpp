/*
 * Edits the site's own incomes or expenses, the rows with KARTID 0, and keeps a bank movement in
 * step with an entry that names a bank. The side given at construction chooses the table, the date
 * column, the movement's direction and the reports. Changes to the row recompute its amount; on
 * saving, beforePost settles the number and the paid mark, then afterPost writes or deletes the
 * movement. Deleting an entry takes its movement along. Pickers fill several columns at once, and
 * the menu opens the filtered lists or prints a receipt of the stored row.
 */
#include "accounting/site_entry_screen.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "accounting/Untgenelgelir.h"
#include "accounting/Untraporgenelgider.h"
#include "accounting/bank_movements.h"
#include "accounting/untbanka.h"
#include "accounting/untcari.h"
#include "accounting/untcarisorgu.h"
#include "accounting/untgelirgrup.h"
#include "accounting/untgidergruptanim.h"
#include "billing/untturtanim.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

namespace siteentry {

namespace {

// The layout and the data of the receipt meet by this name: receiptDefinition() lists the set that
// receiptData() fills.
const QString kRows = QStringLiteral("ENTRY");
const QString kSiteSet = QStringLiteral("SITE");

bool isIncome(Side side) { return side == Side::Income; }

QString entryTable(Side side) { return isIncome(side) ? QStringLiteral("ODEME") : QStringLiteral("BORC"); }
QString dateColumn(Side side) { return isIncome(side) ? QStringLiteral("ODEMETARIHI") : QStringLiteral("ISLEMTAR"); }
// BAG holds an entry's number without its table, so income 12 and expense 12 share the same BAG.
// The direction is what tells their movements apart, and every statement on them has to test it.
QString direction(Side side) { return isIncome(side) ? movements::incoming() : movements::outgoing(); }

// The entry's movement: the first of KARTID 0, BAG and the side's direction.
std::optional<qint64> storedMovement(Side side, qint64 sira) {
  const QVariant key = db::Query::scalar(
      dm->database, dm->Tr1,
      QStringLiteral("SELECT FIRST 1 SIRA FROM BANKAHAREKET WHERE KARTID = 0 AND BAG = ? AND ISLEMTIPI = ? ORDER BY SIRA"),
      {sira, direction(side)});
  // Without a movement the answer is nullopt, and followMovement() then starts from an empty one.
  if (key.isNull()) return std::nullopt;
  return key.toLongLong();
}

}  // namespace

// VAT and discount are both percentages of the bare price, netted before they are applied. Price
// 200, VAT 20 and discount 5 give (20 - 5) * 200 / 100 + 200 = 230; in "$" at rate 30 that becomes
// 6900. Empty numbers count as 0. Any currency text but "TL", an empty one included, is multiplied
// by the rate, so an empty rate then makes the amount 0.
double amountOf(const QVariant& price, const QVariant& vat, const QVariant& discount, const QVariant& rate,
                const QString& currency) {
  const double p = price.toDouble(), v = vat.toDouble(), d = discount.toDouble();
  double amount = (v - d) * p / 100.0 + p;
  if (currency != QStringLiteral("TL")) amount *= rate.toDouble();
  return amount;
}

// Lays out one receipt as a form band and lets the section repeat it for the copies. A parameter
// named side would hide the report function side() that reads the site's row below.
report::ReportDefinition receiptDefinition(Side entry, int copies) {
  using namespace report;
  const QString title = QStringLiteral("TAHSİLAT MAKBUZU");
  ReportDefinition def;
  def.name = copies == 2 ? QStringLiteral("Tahsilat Makbuzu (2 li)") : QStringLiteral("Tahsilat Makbuzu (1 li)");
  const double w = def.bodyWidth();
  Section& sec = def.addSection(kRows, SectionKind::Form);
  sec.copies = copies;
  // The pitch exceeds the band's height of 130 by 8, which keeps a gap between two copies; a
  // taller band needs a larger pitch.
  sec.copyPitch = 138;
  Band& b = sec.detail;
  b.height = 130;
  b.image(QRectF(0, 0, 30, 16), side(kSiteSet, QStringLiteral("LOGO")));
  b.text(0, 0, w, 7, side(kSiteSet, QStringLiteral("UNVANI"))).center().withBold().size(12);
  b.text(0, 9, w, 7, Expr(title)).center().withBold().size(11);
  b.hline(20, 0, w, 0.5);
  const double lw = 35, vw = w - lw;
  double y = 24;
  // Each call prints a caption and its value at y and moves y down by 8. The five lines start at
  // 24, 32, 40, 48 and 56 and leave y at 64, so the signature block begins at 74.
  auto line = [&](const QString& caption, const Expr& value, const QString& mask = {}) {
    b.text(0, y, lw, 6, Expr(caption)).withBold();
    b.text(lw, y, vw, 6, value).withMask(mask);
    y += 8;
  };
  line(QStringLiteral("Tarihi :"), dateText(field(dateColumn(entry))));
  // The name joined from the kind table comes first; the name stored in the entry stands in when
  // the join yields none.
  line(QStringLiteral("Ödeme Türü :"), firstOf(field(QStringLiteral("TURADI")), field(QStringLiteral("ODEMEAD"))));
  line(QStringLiteral("Açıklama :"), field(QStringLiteral("ACIKLAMA")));
  line(QStringLiteral("Firma Adı :"), field(QStringLiteral("GRUP")));
  line(QStringLiteral("Tutarı :"),
       cat({fmt(field(QStringLiteral("TUTAR")), QStringLiteral(",0.00")), Expr(QStringLiteral(" ")),
            field(QStringLiteral("PARABIRIMI"))}));
  y += 10;
  b.text(w - 80, y, 80, 6, Expr(QStringLiteral("Yönetim Kurulu"))).center().withBold();
  b.text(w - 80, y + 7, 80, 6, side(kSiteSet, QStringLiteral("ADI_SOYADI"))).center();
  return def;
}

// Reads the entry from the database and not from the screen's dataset, so edits that are not yet
// posted do not appear. SIRA is checked for duplicates only within KARTID 0, which is why both
// columns are in the condition.
report::ReportData receiptData(Side side, qint64 sira) {
  report::ReportData d;
  d.setRows(kRows, queryRows(*dm,
                             QStringLiteral("SELECT O.*, G.ACIKLAMA AS TURADI FROM %1 O%2 WHERE O.SIRA = ? AND O.KARTID = 0")
                                 .arg(entryTable(side), kindJoin(QStringLiteral("G"), QStringLiteral("O.ODEMETURU"))),
                             {sira}));
  addSiteRow(*dm, d);
  return d;
}

}  // namespace siteentry

using namespace siteentry;

// Returns a reference to one shared function, so assigning to it changes which dialog every screen
// opens from then on. The caller owns the dialog returned; an empty function or a null dialog
// makes openGroups() do nothing.
std::function<QDialog*(Side, QWidget*)>& SiteEntryScreen::groupScreenFactory() {
  static std::function<QDialog*(Side, QWidget*)> factory = [](Side side, QWidget* parent) -> QDialog* {
    if (isIncome(side)) return new Tfrmgelirgruptanim(parent);
    return new Tfrmgidergruptanim(parent);
  };
  return factory;
}

// Works like groupScreenFactory(). openReport() stores the report kind before it calls this, so a
// dialog may read dm->ReportKind as early as its constructor.
std::function<QDialog*(Side, QWidget*)>& SiteEntryScreen::reportScreenFactory() {
  static std::function<QDialog*(Side, QWidget*)> factory = [](Side side, QWidget* parent) -> QDialog* {
    if (isIncome(side)) return new Tfrmgenelgelir(parent);
    return new TFrmgenelgider(parent);
  };
  return factory;
}

// The settings both sides share; only the table, the order and the message vary.
RegisterScreen::Choices SiteEntryScreen::commonChoices(const QString& table, const QString& orderBy,
                                                       const QString& savedMessage) {
  Choices c;
  c.table = table;
  c.key = QStringLiteral("SIRA");
  c.orderBy = orderBy;
  c.filterColumn = QStringLiteral("KARTID");
  // The same fixed 0 appears in the statements for receipts, movements and the number check.
  // Changing it here alone would separate the screen's rows from them.
  c.filterValue = [] { return QVariant(0); };
  c.keyWithinFilter = true;
  c.newVariant = NewVariant::Committing;
  c.lastBeforeNew = true;
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = savedMessage;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = ShowPosition::Last;
  c.enterAsTab = true;
  return c;
}

namespace {

QToolButton* smallButton(QWidget* parent, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("..."));
  b->setToolTip(tip);
  return b;
}

// An editor and the small button beside it on one form line.
QHBoxLayout* withButtons(QWidget* editor, std::initializer_list<QWidget*> buttons) {
  // The row has no parent yet; the form takes ownership when it is added, so the result must be
  // handed to a layout.
  auto* row = new QHBoxLayout;
  row->addWidget(editor, 1);
  for (QWidget* b : buttons) row->addWidget(b);
  return row;
}

}  // namespace

// Builds the editors, lays them out, binds them to the table's columns and then installs the
// signals and posting hooks. The kind and group lists are left to showEvent(), so constructing the
// screen does not read them.
SiteEntryScreen::SiteEntryScreen(Side side, const Choices& choices, const Texts& texts, QWidget* parent)
    : RegisterScreen(choices, parent),
      side_(side),
      texts_(texts),
      grid_(new ui::DbGrid(table(), body())),
      date_(new ui::DbDateEdit(body())),
      dueDate_(new ui::DbDateEdit(body())),
      kind_(new ui::DbComboBox(body())),
      kindName_(new ui::DbEdit(body())),
      invoice_(new ui::DbEdit(body())),
      method_(new ui::DbComboBox(body())),
      state_(new ui::DbComboBox(body())),
      group_(new ui::DbComboBox(body())),
      firm_(new ui::DbEdit(body())),
      bankNo_(new ui::DbEdit(body())),
      bankName_(new ui::DbEdit(body())),
      price_(new ui::DbAmountEdit(body())),
      vat_(new ui::DbEdit(body())),
      discount_(new ui::DbEdit(body())),
      currency_(new ui::DbComboBox(body())),
      rate_(new ui::DbEdit(body())),
      amount_(new ui::DbAmountEdit(body())),
      note_(new ui::DbEdit(body())),
      firmPick_(smallButton(body(), QStringLiteral("Firma Seç"))),
      bankPick_(smallButton(body(), QStringLiteral("Banka Seç"))),
      kindsButton_(smallButton(body(), QStringLiteral("Ödeme Tür Tanımları"))),
      firmsButton_(smallButton(body(), QStringLiteral("Firma Kart Tanımı"))),
      groupsButton_(smallButton(body(), isIncome(side) ? QStringLiteral("Gelir Grup Tanım") : QStringLiteral("Gider Grup Tanım"))),
      banksButton_(smallButton(body(), QStringLiteral("Banka Tanımları"))) {
  setWindowTitle(texts_.caption);
  resize(900, 640);

  // These four are filled by the pick methods and recomputeAmount(), so the user can neither type
  // in them nor tab to them. The cast gives the braced list a single element type, which the loop
  // needs.
  for (ui::DbEdit* e : {kindName_, firm_, bankName_, static_cast<ui::DbEdit*>(amount_)}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  method_->setItems(texts_.methods);
  state_->setItems({QStringLiteral("Ödendi"), QStringLiteral("Ödenmedi"), QStringLiteral("Beklemede")});
  currency_->setItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
  // A group can be typed even when the group table does not list it.
  group_->setFreeText(true);
  firmPick_->setText(QStringLiteral("Seç"));
  bankPick_->setText(QStringLiteral("Seç"));

  // form_ is kept so that addFormRow() can append rows after construction.
  auto* form = form_ = new QFormLayout;
  form->addRow(QStringLiteral("İşlem Tarihi"), date_);
  form->addRow(QStringLiteral("Vade Tarihi"), dueDate_);
  form->addRow(texts_.kindCaption, withButtons(kind_, {kindName_, kindsButton_}));
  form->addRow(QStringLiteral("Fatura No"), invoice_);
  // invoiceType_ is created for expenses only, so code that uses it must look at the side first.
  if (!isIncome(side)) {
    invoiceType_ = new ui::DbComboBox(body());
    invoiceType_->setItems({QStringLiteral("Fatura"), QStringLiteral("Kapalı Fatura"), QStringLiteral("Açık Fatura"),
                            QStringLiteral("Alış Faturası"), QStringLiteral("Satış Faturası"),
                            QStringLiteral("İade Faturası"), QStringLiteral("Sevk İrsaliyesi"),
                            QStringLiteral("İrsaliye Fatura"), QStringLiteral("Proforma Fatura"),
                            QStringLiteral("Bayağı (Adi) Fatura"), QStringLiteral("Gönderme Faturası"),
                            QStringLiteral("Orijinal Fatura"), QStringLiteral("Genel Fatura"),
                            QStringLiteral("Genel Fatura"), QStringLiteral("Geçici Fatura"),
                            QStringLiteral("Komisyoncu Alış Faturası"), QStringLiteral("Komisyoncu Satış Faturası"),
                            QStringLiteral("Perakende Fişi"), QStringLiteral("Gider Pusulası"),
                            QStringLiteral("Makbuz")});
    form->addRow(QStringLiteral("Fatura Tipi"), invoiceType_);
    invoiceType_->bind(table(), QStringLiteral("HIZMETTUR"));
  }
  form->addRow(QStringLiteral("Ödeme Şekli"), method_);
  form->addRow(QStringLiteral("Ödeme Durumu"), state_);
  form->addRow(QStringLiteral("Grubu"), withButtons(group_, {groupsButton_}));
  form->addRow(QStringLiteral("Firma"), withButtons(firm_, {firmPick_, firmsButton_}));
  form->addRow(QStringLiteral("Banka"), withButtons(bankNo_, {bankName_, bankPick_, banksButton_}));
  // The row's caption names the five editors from left to right, so their columns must keep that
  // order.
  auto* money = new QGridLayout;
  money->addWidget(price_, 0, 0);
  money->addWidget(vat_, 0, 1);
  money->addWidget(discount_, 0, 2);
  money->addWidget(currency_, 0, 3);
  money->addWidget(rate_, 0, 4);
  form->addRow(QStringLiteral("Fiyatı / KDV % / İskonto % / Birimi / Kur"), money);
  form->addRow(QStringLiteral("Tutar"), amount_);
  form->addRow(QStringLiteral("Açıklama"), note_);

  grid_->addColumn(texts_.dateColumn, QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addColumn(QStringLiteral("ODEMETURU"), texts_.kindCaption);
  grid_->addColumn(QStringLiteral("ODEMEAD"), QStringLiteral("Masraf Adı"));
  grid_->addColumn(QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No"));
  grid_->addColumn(QStringLiteral("GRUP"), QStringLiteral("Firma Adı"));
  grid_->addColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Şekli"));
  grid_->addColumn(QStringLiteral("BANKAAD"), QStringLiteral("Banka Adı"));
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  grid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // The grid only shows and selects rows; values are changed through the bound editors above it,
  // which share its dataset.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);

  date_->bind(table(), texts_.dateColumn);
  dueDate_->bind(table(), QStringLiteral("VADETAR"));
  kind_->bind(table(), QStringLiteral("ODEMETURU"));
  kindName_->bind(table(), QStringLiteral("ODEMEAD"));
  invoice_->bind(table(), QStringLiteral("EVRAKNO"));
  method_->bind(table(), QStringLiteral("ISLEMTUR"));
  state_->bind(table(), QStringLiteral("ODEME"));
  group_->bind(table(), QStringLiteral("OZELKOD"));
  firm_->bind(table(), QStringLiteral("GRUP"));
  bankNo_->bind(table(), QStringLiteral("BANKNO"));
  bankName_->bind(table(), QStringLiteral("BANKAAD"));
  price_->bind(table(), QStringLiteral("FIYATI"));
  vat_->bind(table(), QStringLiteral("KDV"));
  discount_->bind(table(), QStringLiteral("ISKONTO"));
  currency_->bind(table(), QStringLiteral("PARABIRIMI"));
  rate_->bind(table(), QStringLiteral("KUR"));
  amount_->bind(table(), QStringLiteral("TUTAR"));
  note_->bind(table(), QStringLiteral("ACIKLAMA"));

  // activated is sent for a choice by the user and not for a change made by code, so moving
  // between rows does not look the kind's name up again and overwrite the stored one.
  connect(kind_, &QComboBox::activated, this, [this](int index) { kindPicked(kind_->itemText(index)); });
  connect(firmPick_, &QToolButton::clicked, this, &SiteEntryScreen::pickFirm);
  connect(bankPick_, &QToolButton::clicked, this, &SiteEntryScreen::pickBank);
  connect(kindsButton_, &QToolButton::clicked, this, &SiteEntryScreen::openKinds);
  connect(firmsButton_, &QToolButton::clicked, this, &SiteEntryScreen::openFirms);
  connect(groupsButton_, &QToolButton::clicked, this, &SiteEntryScreen::openGroups);
  connect(banksButton_, &QToolButton::clicked, this, &SiteEntryScreen::openBanks);
  // The amount follows its parts whenever the user changes the row.
  connect(&table(), &db::Dataset::rowChanged, this, [this](int) { recomputeAmount(); });

  // An entry's bank movement is posted with it, in one unit: a failure
  // takes the entry's post back too.
  auto basePost = table().afterPost;
  // followMovement() runs inside the entry's transaction, before the earlier handler. If it
  // throws, that handler is not reached.
  table().afterPost = [this, basePost](db::Dataset& t) {
    try {
      followMovement(t);
    } catch (const db::DbError&) {
      // The rollback reaches back to the commit made in beforePost, so it undoes the entry's post
      // and nothing older.
      dm->Tr1.rollbackRetaining();
      // The dataset still shows the row that was just undone, so it is read again. A second error
      // here is dropped on purpose: the throw below then reports the first one, which explains the
      // failed save.
      try {
        t.refresh();
      } catch (const db::DbError&) {
      }
      throw;
    }
    if (basePost) basePost(t);
  };
  auto baseBefore = table().beforePost;
  // The order matters: the earlier handler may still change data, the commit then closes that
  // work, and only afterwards is the number checked. The check applies to inserts alone, because
  // an edited row would find itself and be renumbered.
  table().beforePost = [this, baseBefore](db::Dataset& t) {
    if (baseBefore) baseBefore(t);
    // Whatever was pending is durable before the entry's unit begins.
    dm->Tr1.commitRetaining();
    // The number counted at "Yeni Kayıt" is read again: when another desktop
    // took it meanwhile, the entry is saved under the next free one, which
    // the screen shows.
    if (t.state() == State::Insert &&
        db::Query::scalar(dm->database, dm->Tr1,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KARTID = 0 AND SIRA = ?").arg(t.tableName()),
                          {t.value(QStringLiteral("SIRA"))})
                .toInt() > 0)
      t.setValue(QStringLiteral("SIRA"), nextKey());
    // A number of blanks only counts as no bank, by the same trimmed test as in followMovement(),
    // so ODEDI is 1 exactly when a movement is to be written and null otherwise. The column is
    // touched only when its value differs.
    const bool bank = !t.text(QStringLiteral("BANKNO")).trimmed().isEmpty();
    const QVariant paid = bank ? QVariant(1) : QVariant();
    if (t.value(QStringLiteral("ODEDI")) != paid) t.setValue(QStringLiteral("ODEDI"), paid);
  };

  buildReportsMenu();
}

// The numbers passed to openReport() are the report kinds that the query and layout functions
// switch on, so a new item needs a matching case in both.
void SiteEntryScreen::buildReportsMenu() {
  auto* menuBar = new QMenuBar(this);
  reports_ = menuBar->addMenu(QStringLiteral("Raporlar {Dökümler}"));
  // layout() is the screen's own layout here, not the one the constructor set on body().
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->setMenuBar(menuBar);
  // Each item is also kept in commands_, where command() finds it by its caption.
  auto add = [this](const QString& caption, std::function<void()> run) {
    QAction* a = reports_->addAction(caption);
    connect(a, &QAction::triggered, this, std::move(run));
    commands_ << a;
  };
  if (isIncome(side_)) {
    add(QStringLiteral("Genel Gelirlerin Listesi"), [this] { openReport(1); });
    add(QStringLiteral("Toplam Genel Gelir Listesi"), [this] { openReport(2); });
  } else {
    add(QStringLiteral("Genel Giderlerin Listesi"), [this] { openReport(1); });
    add(QStringLiteral("Toplam Genel Gider Listesi"), [this] { openReport(2); });
    add(QStringLiteral("Ödeme Türlerine Göre Genel Gider Listesi"), [this] { openReport(3); });
  }
  reports_->addSeparator();
  add(QStringLiteral("Tahsilat Makbuzu (2 li)"), [this] { printReceipt(2); });
  add(QStringLiteral("Tahsilat Makbuzu (1 li)"), [this] { printReceipt(1); });
  // The same items in the screen's popup menu.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // The popup uses the same action objects as the menu, so disabling or renaming one affects both
  // places.
  addActions(reports_->actions());
}

void SiteEntryScreen::addFormRow(const QString& caption, QWidget* editor) { form_->addRow(caption, editor); }

// The caption must match exactly. The first match is returned, and nullptr when there is none, so
// callers have to test the result.
QAction* SiteEntryScreen::command(const QString& caption) const {
  for (QAction* a : commands_)
    if (a->text() == caption) return a;
  return nullptr;
}

// Reads the lists at the first show only; spontaneous events, such as restoring a minimized
// window, come from the window system and are passed on.
void SiteEntryScreen::showEvent(QShowEvent* event) {
  if (!event->spontaneous() && !listsRead_) {
    // Set before the reads, because an error box may run an event loop meanwhile. A failed read is
    // therefore not tried again at the next show.
    listsRead_ = true;
    readKinds();
    readGroups();
  }
  RegisterScreen::showEvent(event);
}

void SiteEntryScreen::readKinds() {
  // The error is shown but not passed on, so the groups are still read and the screen still opens.
  try {
    kind_->setItemsFromQuery(dm->database, dm->Tr1, texts_.kindsSql);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void SiteEntryScreen::readGroups() {
  try {
    group_->setItemsFromQuery(dm->database, dm->Tr1, texts_.groupsSql);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Runs at each rowChanged and writes TUTAR only when the result differs. With price 100 and VAT 20
// a stored 120 is left alone, while a null TUTAR is always written, even as 0.
void SiteEntryScreen::recomputeAmount() {
  db::Dataset& t = table();
  // Only the user's changes move the amount: a new row holding just its
  // defaults stays unchanged, so leaving it drops it.
  if (computing_ || !t.isOpen() || t.state() == State::Browse || !t.isModified()) return;
  const double amount =
      amountOf(t.value(QStringLiteral("FIYATI")), t.value(QStringLiteral("KDV")), t.value(QStringLiteral("ISKONTO")),
               t.value(QStringLiteral("KUR")), t.text(QStringLiteral("PARABIRIMI")));
  const QVariant stored = t.value(QStringLiteral("TUTAR"));
  if (!stored.isNull() && stored.toDouble() == amount) return;
  // Writing TUTAR can raise rowChanged again; the flag makes that nested call return at once.
  computing_ = true;
  try {
    t.setValue(QStringLiteral("TUTAR"), amount);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  computing_ = false;
}

// An empty result means the entry may be saved. The payment kind is the only field tested, and
// blanks do not count as a kind.
QString SiteEntryScreen::requiredFieldsMessage() {
  if (table().text(QStringLiteral("ODEMETURU")).trimmed().isEmpty()) return texts_.requiredMessage;
  return {};
}

bool SiteEntryScreen::checkRequired() {
  if (RegisterScreen::checkRequired()) return true;
  // The kind is the one field whose absence requiredFieldsMessage() reports, so the focus goes
  // there.
  kind_->setFocus();
  return false;
}

// Stores the code and a copy of the kind's name. TURTANIM may hold several rows for one code, and
// the lowest SIRA decides. The copy goes on to the bank movement as its payment name when the
// entry is saved.
void SiteEntryScreen::kindPicked(const QString& code) {
  db::Dataset& t = table();
  if (!t.isOpen() || t.currentRow() < 0) return;
  try {
    t.setValue(QStringLiteral("ODEMETURU"), code);
    t.setValue(QStringLiteral("ODEMEAD"),
               db::Query::scalar(dm->database, dm->Tr1,
                                 QStringLiteral("SELECT FIRST 1 ACIKLAMA FROM TURTANIM WHERE TURAD = ? ORDER BY SIRA"),
                                 {code}));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  invoice_->setFocus();
}

// Copies the firm's title and number into the entry; a key of 0 or below means no firm and changes
// nothing.
void SiteEntryScreen::firmPicked(qint64 firmKey) {
  db::Dataset& t = table();
  if (!t.isOpen() || t.currentRow() < 0 || firmKey <= 0) return;
  try {
    // The title is read before either column is set, so a failed read leaves the old firm name and
    // number together.
    const QVariant title = db::Query::scalar(dm->database, dm->Tr1,
                                             QStringLiteral("SELECT UNVANI FROM CARI WHERE BLRSKODU = ?"), {double(firmKey)});
    t.setValue(QStringLiteral("GRUP"), title);
    // ODEME.CARINO is a number, BORC.CARINO the firm's number as text ("12").
    t.setValue(QStringLiteral("CARINO"), isIncome(side_) ? QVariant(firmKey) : QVariant(rtl::keyText(firmKey)));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  if (isIncome(side_))
    note_->setFocus();
  else
    bankNo_->setFocus();
}

// Choosing a bank also sets the means of payment to "Banka", whatever it was. Because BANKNO is
// then filled, the next save marks the entry as paid and posts its movement.
void SiteEntryScreen::bankPicked(const QString& bankNo) {
  db::Dataset& t = table();
  if (!t.isOpen() || t.currentRow() < 0) return;
  try {
    // Read first, so that an error here leaves the three columns below as they were.
    const QVariant name = db::Query::scalar(dm->database, dm->Tr1,
                                            QStringLiteral("SELECT FIRST 1 BANKAAD FROM BANKA WHERE BANKANO = ? ORDER BY SIRA"),
                                            {bankNo});
    t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Banka"));
    t.setValue(QStringLiteral("BANKNO"), bankNo);
    t.setValue(QStringLiteral("BANKAAD"), name);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  if (isIncome(side_))
    bankNo_->setFocus();
  else
    note_->setFocus();
}

void SiteEntryScreen::pickFirm() {
  if (!table().isOpen() || table().currentRow() < 0 || !firm_->isEnabled()) return;
  const int firm = PickFirm(int(table().value(QStringLiteral("CARINO")).toDouble()));
  if (firm > 0) firmPicked(firm);
}

void SiteEntryScreen::pickBank() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  // The first column, BANKANO, is the key the lookup returns; name and branch are only there for
  // the user to recognize the bank.
  const ui::Lookup banks{QStringLiteral("Banka No"), {QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı")}, [] {
                           QList<ui::LookupRow> rows;
                           db::Query q(dm->database, dm->Tr1,
                                       QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY BANKANO"));
                           q.execute();
                           while (q.next()) rows.append({q.text(0), {q.text(1), q.text(2)}});
                           return rows;
                         }};
  // Closing the pop-up without a choice gives no value, and the entry keeps its bank.
  const auto chosen = ui::pickFromLookup(banks, table().value(QStringLiteral("BANKNO")), {}, bankNo_);
  if (chosen) bankPicked(chosen->toString());
}

void SiteEntryScreen::openKinds() {
  Tfrmturtanim screen(this);
  ui::runModal(screen);
}

void SiteEntryScreen::openFirms() {
  {
    Tfrmcari screen(this);
    ui::runModal(screen);
  }
  // The firms are picked from a pop-up that reads them each time it opens.
}

void SiteEntryScreen::openGroups() {
  if (!groupScreenFactory()) return;
  // The pointer deletes the dialog at the end of this method; its parent alone would keep it until
  // the entry screen closes.
  std::unique_ptr<QDialog> screen(groupScreenFactory()(side_, this));
  if (!screen) return;
  ui::runModal(*screen);
  // The groups may have been changed in the dialog, and the combo box holds a list read earlier.
  readGroups();
}

void SiteEntryScreen::openBanks() {
  {
    Tfrmbanka screen(this);
    ui::runModal(screen);
  }
  // The banks too come from a pop-up read when it opens.
}

// Opens the filter screen for a report kind. The kind travels through the shared dm and not as an
// argument.
void SiteEntryScreen::openReport(int kind) {
  if (!reportScreenFactory()) return;
  // Must come before the factory call and stay unchanged while the dialog is open, since the
  // report screen reads it only when it prints.
  dm->ReportKind = kind;
  std::unique_ptr<QDialog> screen(reportScreenFactory()(side_, this));
  if (!screen) return;
  ui::runModal(*screen);
}

// Pending edits are saved first, and a save that fails or is refused stops the printing.
void SiteEntryScreen::printReceipt(int copies) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  // The receipt prints the stored row.
  if (table().state() != State::Browse && !saveRecord()) return;
  // Read after the save, because beforePost may have given a new entry another number than the one
  // shown before.
  const qint64 sira = table().value(QStringLiteral("SIRA")).toLongLong();
  // The number is captured by value, so the loader keeps to this entry even if the table's current
  // row changes.
  previewPrintout(this, receiptDefinition(side_, copies), [this, sira] { return receiptData(side_, sira); });
}

// Brings the bank movement in line with the entry just posted. Without a bank the movement is
// deleted; with one, the existing movement is updated or a new one made. Errors pass to afterPost,
// which takes the entry back as well.
void SiteEntryScreen::followMovement(db::Dataset& t) {
  const qint64 sira = t.value(QStringLiteral("SIRA")).toLongLong();
  const QString bankNo = t.text(QStringLiteral("BANKNO")).trimmed();
  if (bankNo.isEmpty()) {
    deleteMovement(sira);
    return;
  }
  movements::Movement m;
  if (const std::optional<qint64> stored = storedMovement(side_, sira)) {
    // Starting from the stored movement keeps its key and the fields not set below, so saving an
    // entry twice updates one movement and does not add a second.
    if (std::optional<movements::Movement> loaded = movements::load(*dm, *stored)) m = *loaded;
    // One movement per entry: any other of the same source goes.
    db::Query::exec(dm->database, dm->Tr1,
                    QStringLiteral("DELETE FROM BANKAHAREKET WHERE KARTID = 0 AND BAG = ? AND ISLEMTIPI = ? AND SIRA <> ?"),
                    {sira, direction(side_), *stored});
  }
  m.bankNo = bankNo;
  // flatId, link and direction must end up as the KARTID, BAG and ISLEMTIPI that storedMovement()
  // searches for, or the next save would not find this movement.
  m.flatId = 0;
  m.link = sira;
  m.date = t.value(texts_.dateColumn).toDate();
  m.direction = direction(side_);
  m.paymentName = t.text(QStringLiteral("ODEMEAD"));
  m.name = QStringLiteral("GENEL ÖDEME");
  const QVariant amount = t.value(QStringLiteral("TUTAR"));
  // An empty amount stays empty in the movement and does not become 0.
  const std::optional<double> value = amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble());
  // An income fills the debit and an expense the credit. The other side is cleared because a
  // loaded movement may already carry a value there.
  if (isIncome(side_)) {
    m.debit = value;
    m.credit.reset();
  } else {
    m.credit = value;
    m.debit.reset();
  }
  movements::save(*dm, m, false);
}

// Removes every movement of the entry on this side and is harmless when there is none. It does not
// commit, so the deletion stands or falls with the caller's transaction.
void SiteEntryScreen::deleteMovement(qint64 sira) {
  db::Query::exec(dm->database, dm->Tr1,
                  QStringLiteral("DELETE FROM BANKAHAREKET WHERE KARTID = 0 AND BAG = ? AND ISLEMTIPI = ?"),
                  {sira, direction(side_)});
}

void SiteEntryScreen::removeCurrent() {
  db::Dataset& t = table();
  // Number and state are read now, while the row is still current; remove() takes it away.
  const qint64 sira = t.value(QStringLiteral("SIRA")).toLongLong();
  const bool stored = t.state() != State::Insert;
  try {
    // A new entry that was not posted has no movement yet, and another desktop may have taken its
    // number meanwhile; deleting by that number would hit the other entry's movement. The deletion
    // precedes remove() so that one commit covers both.
    if (stored) deleteMovement(sira);
    t.remove();  // commits both
  } catch (const db::DbError&) {
    // Brings back a movement that was deleted before remove() failed; the error then goes on to
    // the caller.
    dm->Tr1.rollbackRetaining();
    throw;
  }
}
