#include "billing/Untborcislemi.h"
#include "core/printout_common.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/dmpas.h"
#include "billing/Untborcislemi_list.h"
#include "billing/instalment_plan.h"
#include "billing/unttaksit.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using ui::RecordCommand;
using State = db::Dataset::State;

namespace {

// Column widths of BORC the series writes into (texts are cut to them).
constexpr int kMethodWidth = 40, kDescriptionWidth = 100, kCurrencyWidth = 20, kKindWidth = 20, kUserWidth = 40;

QVariant textOrNull(const QString& text, int width) {
  return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

}  // namespace

QStringList Tfrmborcislemi::methods() {
  return {QStringLiteral("Nakit"),   QStringLiteral("Çek"),         QStringLiteral("Senet"),      QStringLiteral("Banka"),
          QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"), QStringLiteral("Posta Çeki")};
}

QStringList Tfrmborcislemi::currencies() {
  return {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")};
}

std::function<QDialog*(QWidget*)>& Tfrmborcislemi::distributionDialogFactory() {
  static std::function<QDialog*(QWidget*)> factory = [](QWidget* parent) -> QDialog* { return new Tfrmtaksit(parent); };
  return factory;
}

RegisterScreen::Choices Tfrmborcislemi::memberChoices() {
  Choices c;
  c.table = QStringLiteral("BORC");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("ISLEMTAR");
  c.filterColumn = QStringLiteral("KARTID");
  c.filterValue = [] { return QVariant(dm->CurrentFlatId.toLongLong()); };
  c.newVariant = NewVariant::Committing;
  c.lastBeforeNew = true;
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

Tfrmborcislemi::Tfrmborcislemi(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      kart_(dm->database, dm->Tr1),
      grid_(new ui::EditGrid(table(), body())),
      title_(new QLabel(body())),
      islemtar_(new ui::DbDateEdit(body())),
      odemeturu_(new ui::DbEdit(body())),
      kindButton_(new QToolButton(body())),
      islemtur_(new ui::DbComboBox(body())),
      fiyati_(new ui::DbAmountEdit(body())),
      parabirimi_(new ui::DbComboBox(body())),
      kur_(new ui::DbEdit(body())),
      tutar_(new ui::DbAmountEdit(body())),
      oran_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      dagitim_(new QPushButton(QStringLiteral("Dağıtım"), this)),
      liste_(new QPushButton(QStringLiteral("Borç Listesi"), this)) {
  setWindowTitle(QStringLiteral("Borç Giriş İşlemi"));
  resize(1150, 720);  // the grid's columns side by side

  // The family's commands, with a new row of defaults only dropped rather
  // than posted when the user goes elsewhere.
  disconnect(toolbar(), &ui::RecordToolbar::triggered, this, nullptr);
  connect(toolbar(), &ui::RecordToolbar::triggered, this, &Tfrmborcislemi::dispatch);

  // Every save and delete rebuilds the flat's ledger as of today.
  auto basePost = table().afterPost;
  table().afterPost = [basePost](db::Dataset& d) {
    if (basePost) basePost(d);
    dm->RecalcFlatAccruals(ui::today());
    dm->Tr1.commitRetaining();
  };
  auto baseDelete = table().afterDelete;
  table().afterDelete = [baseDelete](db::Dataset& d) {
    if (baseDelete) baseDelete(d);
    dm->RecalcFlatAccruals(ui::today());
    dm->Tr1.commitRetaining();
  };
  connect(&table(), &db::Dataset::rowChanged, this, [this](int) { IBodemeFIYATIChange(); });
  connect(&table(), &db::Dataset::currentChanged, this, [this](int) { afterChange(); });
  connect(&table(), &db::Dataset::rowsReset, this, [this] { afterChange(); });
  connect(&kart_, &db::Dataset::rowsReset, this, &Tfrmborcislemi::IBKARTDataChange);
  connect(&kart_, &db::Dataset::currentChanged, this, &Tfrmborcislemi::IBKARTDataChange);

  // "Daire Bilgileri": the flat, read-only.
  auto* pages = new QTabWidget(body());
  auto* flatPage = new QWidget(pages);
  auto* flatForm = new QFormLayout(flatPage);
  const std::pair<const char*, const char*> flatFields[] = {
      {"Daire No", "CARIKODU"}, {"Adı", "ADI"},       {"Soyadı", "SOYADI"}, {"Mülk Sahibi", "UNVANI"},
      {"Blok No", "GRUBU"},     {"Grubu", "OZEL_KODU3"}, {"Ev Tel", "EVTEL"}, {"Cep Tel", "EVCEP"},
      {"E-Mail", "E_MAIL"}};
  for (const auto& [caption, field] : flatFields) {
    auto* e = new ui::DbEdit(flatPage);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (QLatin1String(field) == QLatin1String("CARIKODU")) e->setEnabled(false);
    e->setObjectName(QString::fromLatin1(field));
    flatForm->addRow(QString::fromUtf8(caption), e);
    e->bind(kart_, QString::fromLatin1(field));
  }
  pages->addTab(flatPage, QStringLiteral("Daire Bilgileri"));

  // "Borç Girişi": the debt being edited above the grid of the flat's debts.
  auto* debtPage = new QWidget(pages);
  auto* form = new QFormLayout;
  kindButton_->setText(QStringLiteral("..."));
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(odemeturu_, 1);
  kindRow->addWidget(kindButton_);
  islemtur_->setItems(methods());
  parabirimi_->setItems(currencies());
  form->addRow(QStringLiteral("İşlem Tarihi"), islemtar_);
  form->addRow(QStringLiteral("Ödeme Türü"), kindRow);
  form->addRow(QStringLiteral("Ödeme Tipi"), islemtur_);
  form->addRow(QStringLiteral("Fiyatı"), fiyati_);
  form->addRow(QStringLiteral("Birimi"), parabirimi_);
  form->addRow(QStringLiteral("Kur"), kur_);
  form->addRow(QStringLiteral("Tutar"), tutar_);
  form->addRow(QStringLiteral("Oran"), oran_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);

  // The debts edited in place; the amount rule follows edits made here as
  // it follows the form's.
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto valueAt = [this](int row, const QString& field) { return table().value(row, table().fieldIndex(field)); };
  const int month = grid_->addComputedColumn(QStringLiteral("Ay"), [valueAt](int row) {
    const QDate date = valueAt(row, QStringLiteral("ISLEMTAR")).toDate();
    return date.isValid() ? rtl::monthName(date.month()) : QString();
  });
  grid_->addDateColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"));
  grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), kindLookup(),
                         QStringLiteral("FIYATI"));
  grid_->addComputedColumn(QStringLiteral("Ödeme Adı"), [this, valueAt](int row) {
    return kindName(valueAt(row, QStringLiteral("ODEMETURU")).toString());
  });
  grid_->addListColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Türü"), methods());
  grid_->addAmountColumn(QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"));
  const int currency = grid_->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), currencies());
  const int rate = grid_->addTextColumn(QStringLiteral("KUR"), QStringLiteral("Kur"));
  grid_->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  const int interest = grid_->addTextColumn(QStringLiteral("ORAN"), QStringLiteral("Oran"));
  grid_->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  grid_->gridModel()->setFooterSum(QStringLiteral("FIYATI"));
  grid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // Short values take narrow columns (wider where a caption or value needs
  // it), leaving the room to the description.
  for (int column : {month, currency, rate, interest}) grid_->horizontalHeader()->resizeSection(column, 70);

  auto* debtLayout = new QVBoxLayout(debtPage);
  debtLayout->addLayout(form);
  debtLayout->addWidget(grid_, 1);
  pages->addTab(debtPage, QStringLiteral("Borç Girişi"));
  pages->setCurrentWidget(debtPage);

  auto* commands = new QHBoxLayout;
  commands->addWidget(title_, 1);
  commands->addWidget(dagitim_);
  commands->addWidget(liste_);
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(commands);
  layout->addWidget(pages, 1);

  islemtar_->bind(table(), QStringLiteral("ISLEMTAR"));
  odemeturu_->bind(table(), QStringLiteral("ODEMETURU"));
  islemtur_->bind(table(), QStringLiteral("ISLEMTUR"));
  fiyati_->bind(table(), QStringLiteral("FIYATI"));
  parabirimi_->bind(table(), QStringLiteral("PARABIRIMI"));
  kur_->bind(table(), QStringLiteral("KUR"));
  tutar_->bind(table(), QStringLiteral("TUTAR"));
  oran_->bind(table(), QStringLiteral("ORAN"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));

  connect(kindButton_, &QToolButton::clicked, this, &Tfrmborcislemi::pickPaymentKind);
  connect(dagitim_, &QPushButton::clicked, this, &Tfrmborcislemi::RzToolButton7Click);
  connect(liste_, &QPushButton::clicked, this, &Tfrmborcislemi::RzToolButton9Click);
}

void Tfrmborcislemi::showEvent(QShowEvent* event) {
  const bool first = !event->spontaneous() && !kart_.isOpen();
  if (first) {
    openFlat();
    readKinds();
  }
  RegisterScreen::showEvent(event);  // opens the debts; an empty list starts a new row
}

void Tfrmborcislemi::openFlat() {
  try {
    kart_.close();
    kart_.setSql(QStringLiteral("SELECT * FROM KART WHERE SIRA = :PSIRA"));
    kart_.setParam(QStringLiteral("PSIRA"), dm->CurrentFlatId.toLongLong());
    kart_.open();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmborcislemi::readKinds() {
  kinds_.clear();
  kindNames_.clear();
  try {
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"));
    q.execute();
    while (q.next()) {
      kinds_.append({q.value(0).toString(), q.value(1).toString()});
      // The first row of a code, its lowest key, names it.
      if (!kindNames_.contains(kinds_.last().first)) kindNames_.insert(kinds_.last().first, kinds_.last().second);
    }
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  if (grid_->gridModel()->rowCount() > 0) grid_->viewport()->update();
}

QString Tfrmborcislemi::kindName(const QString& code) const {
  return code.isEmpty() ? QString() : kindNames_.value(code);
}

ui::Lookup Tfrmborcislemi::kindLookup() {
  return {QStringLiteral("Ödeme Türü"), {QStringLiteral("Ödeme Adı")}, [this] {
            if (kinds_.isEmpty()) readKinds();
            QList<ui::LookupRow> rows;
            for (const auto& [turad, name] : kinds_) rows.append({turad, {name}});
            return rows;
          }};
}

void Tfrmborcislemi::IBKARTDataChange() {
  title_->setText(kart_.isOpen() && kart_.currentRow() >= 0
                      ? kart_.text(QStringLiteral("ADI")) + QLatin1Char(' ') + kart_.text(QStringLiteral("SOYADI"))
                      : QString());
}

double Tfrmborcislemi::siteRate() const {
  // The site row is read from the master file, where the site list lives.
  const QVariant rate = db::Query::scalar(dm->IBDatabase1, dm->Tr1,
                                          QStringLiteral("SELECT FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                          {dm->SiteCode.toDouble()});
  return rate.isNull() ? 0.0 : rtl::roundHalfEven(rate.toDouble());
}

void Tfrmborcislemi::setDefaults(db::Dataset& t) {
  const QDate today = ui::today();
  t.setValue(QStringLiteral("ISLEMTAR"), today);
  t.setValue(QStringLiteral("VADETAR"), today);
  t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
  t.setValue(QStringLiteral("KULLANICI"), textOrNull(dm->UserFullName, kUserWidth));
  t.setValue(QStringLiteral("ORAN"), siteRate());
}

void Tfrmborcislemi::afterChange() {
  // A row reached by moving or reading keeps its amount: only a change of
  // the price, the rate or the currency recomputes it.
  amountRow_ = table().isOpen() ? table().currentRow() : -1;
  amountInputs_.clear();
  if (amountRow_ >= 0)
    amountInputs_ = {table().value(QStringLiteral("FIYATI")), table().value(QStringLiteral("KUR")),
                     table().value(QStringLiteral("PARABIRIMI"))};
}

void Tfrmborcislemi::IBodemeFIYATIChange() {
  if (recomputing_ || !table().isOpen() || table().currentRow() < 0) return;
  if (table().state() != State::Edit && table().state() != State::Insert) return;
  const QVariantList inputs{table().value(QStringLiteral("FIYATI")), table().value(QStringLiteral("KUR")),
                            table().value(QStringLiteral("PARABIRIMI"))};
  if (table().currentRow() == amountRow_ && inputs == amountInputs_) return;
  amountRow_ = table().currentRow();
  amountInputs_ = inputs;
  // In TL the amount is the price; in another currency the price times the
  // rate, an empty price or rate counting as 0.
  const QVariant amount = table().text(QStringLiteral("PARABIRIMI")) == QLatin1String("TL")
                              ? inputs[0]
                              : QVariant(table().number(QStringLiteral("FIYATI")) * table().number(QStringLiteral("KUR")));
  if (table().value(QStringLiteral("TUTAR")) == amount) return;
  recomputing_ = true;
  try {
    table().setValue(QStringLiteral("TUTAR"), amount);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  recomputing_ = false;
}

void Tfrmborcislemi::dispatch(RecordCommand command) {
  switch (command) {
    case RecordCommand::First:
    case RecordCommand::Prior:
    case RecordCommand::Next:
    case RecordCommand::Last:
      if (command == RecordCommand::First) RzToolButton1Click();
      if (command == RecordCommand::Prior) RzToolButton2Click();
      if (command == RecordCommand::Next) RzToolButton3Click();
      if (command == RecordCommand::Last) RzToolButton4Click();
      break;
    case RecordCommand::New: RzToolButton18Click(); break;
    case RecordCommand::Save: RzToolButton5Click(); break;
    case RecordCommand::Delete:
      // "Sil" on a row not yet stored drops it; nothing stored is touched.
      if (table().isOpen() && table().state() == State::Insert) {
        table().cancel();
        return;
      }
      RzToolButton6Click();
      break;
    case RecordCommand::Exit: RzToolButton8Click(); break;
  }
}

void Tfrmborcislemi::pickPaymentKind() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  const auto chosen = ui::pickFromLookup(kindLookup(), table().value(QStringLiteral("ODEMETURU")), {}, odemeturu_);
  if (chosen) dxturDblClick(chosen->toString());
}

void Tfrmborcislemi::dxturDblClick(const QString& code) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("ODEMETURU"), textOrNull(code, kKindWidth));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  fiyati_->setFocus();
}

void Tfrmborcislemi::RzToolButton7Click() {
  // The row on screen first: a new row left as its defaults is dropped, a
  // changed one is saved (rebuilding the ledger) before the series begins.
  if (!leaveRow()) return;
  clearInstalmentPlan(*dm);
  {
    std::unique_ptr<QDialog> dialog(distributionDialogFactory()(this));
    if (!dialog) return;
    ui::runModal(*dialog);
  }
  if (dm->ReportKind <= 0) return;
  const QString error = instalmentPlanError(*dm);
  if (!error.isEmpty()) {
    ui::warning(error, this);
    return;
  }
  const QString flatId = dm->CurrentFlatId;
  const double amount = rtl::fromFixed(dm->TransferAmount);
  try {
    const double rate = siteRate();
    writeInstalmentSeries(*dm, dm->Tr1, [&](const QDate& date) {
      const qint64 key = dm->NextKey(QStringLiteral("BORC"), QStringLiteral("SIRA"));
      db::Query::exec(dm->database, dm->Tr1,
                      QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, FIYATI, ISLEMTUR, "
                                     "ACIKLAMA, PARABIRIMI, TUR, ODEMETURU, ORAN) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {key, flatId.toLongLong(), date, date, amount, amount,
                       textOrNull(dm->InstalmentMethod, kMethodWidth),
                       textOrNull(dm->InstalmentDescription, kDescriptionWidth),
                       textOrNull(dm->InstalmentCurrency, kCurrencyWidth), QStringLiteral("Borç"),
                       textOrNull(dm->InstalmentPaymentKind, kKindWidth), rate});
    });
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  try {
    table().refresh();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmborcislemi::RzToolButton9Click() {
  previewPrintout(this, debtlist::definition(), [] { return debtlist::data(*dm, dm->CurrentFlatId); });
}
