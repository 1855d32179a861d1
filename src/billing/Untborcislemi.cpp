/*
 * Edits the debts of the current flat in a form and a grid, writes a series of debts and previews
 * the debt list. The base class supplies the table, the grid, the flat page and the payment-kind
 * picker; this class adds the BORC fields, binds its editors to that table and gives new rows
 * their defaults. The series bypasses the table: runDistribution works with the dialog from the
 * factory and calls back with a date, an amount and a rate, and the callback inserts a row by SQL
 * in Tr1. Both commands take the flat from dm->CurrentFlatId, which must be set beforehand.
 */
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

// Empty text is stored as NULL, not as an empty string, and longer text is cut to fit its column:
// a method of 45 characters keeps its first 40.
QVariant textOrNull(const QString& text, int width) {
  return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

}  // namespace

// Returns a reference to a function-local static, so assigning to the result replaces the dialog
// for every later "Dağıtım" in the program, not just for one screen.
std::function<QDialog*(QWidget*)>& Tfrmborcislemi::distributionDialogFactory() {
  static std::function<QDialog*(QWidget*)> factory = [](QWidget* parent) -> QDialog* { return new Tfrmtaksit(parent); };
  return factory;
}

Tfrmborcislemi::Tfrmborcislemi(QWidget* parent)
    : LedgerEntryScreen(ledgerChoices(QStringLiteral("BORC"), QStringLiteral("ISLEMTAR"), savedMessage()), parent),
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
  // pickPaymentKind is inherited from the base class, which learns here which editors hold the
  // kind and the price.
  setKindEditors(odemeturu_, fiyati_);

  // "Daire Bilgileri": the flat, read-only.
  auto* pages = new QTabWidget(body());
  QWidget* flatPage = makeFlatPage(pages);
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
  ui::EditGrid* debts = grid();
  // The returned column indexes are kept for the narrowing below; taking them from the add calls
  // keeps it right when columns are added or reordered.
  const int month = addMonthColumn(QStringLiteral("ISLEMTAR"));
  debts->addDateColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"));
  addKindColumns();
  debts->addListColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Türü"), methods());
  debts->addAmountColumn(QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"));
  const int currency = debts->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), currencies());
  const int rate = debts->addTextColumn(QStringLiteral("KUR"), QStringLiteral("Kur"));
  debts->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  const int interest = debts->addTextColumn(QStringLiteral("ORAN"), QStringLiteral("Oran"));
  debts->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  debts->gridModel()->setFooterSum(QStringLiteral("FIYATI"));
  debts->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // Short values take narrow columns (wider where a caption or value needs
  // it), leaving the room to the description.
  for (int column : {month, currency, rate, interest}) debts->horizontalHeader()->resizeSection(column, 70);

  auto* debtLayout = new QVBoxLayout(debtPage);
  debtLayout->addLayout(form);
  debtLayout->addWidget(debts, 1);
  pages->addTab(debtPage, QStringLiteral("Borç Girişi"));
  // The debt page is added second, so without this the screen would open on the flat page.
  pages->setCurrentWidget(debtPage);

  auto* commands = new QHBoxLayout;
  commands->addWidget(titleLabel(), 1);
  commands->addWidget(dagitim_);
  commands->addWidget(liste_);
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(commands);
  layout->addWidget(pages, 1);

  // The editors are tied to the base class's table by field name, so the defaults that setDefaults
  // writes to the table reach the form without touching an editor.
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

void Tfrmborcislemi::setDefaults(db::Dataset& t) {
  const QDate today = ui::today();
  t.setValue(QStringLiteral("ISLEMTAR"), today);
  // VADETAR has no editor in the form; it starts out equal to ISLEMTAR.
  t.setValue(QStringLiteral("VADETAR"), today);
  t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
  t.setValue(QStringLiteral("KULLANICI"), textOrNull(dm->UserFullName, kUserWidth));
  t.setValue(QStringLiteral("ORAN"), siteRate());
}

void Tfrmborcislemi::RzToolButton7Click() {
  runDistribution(distributionDialogFactory(), [](const QDate& date, double amount, double rate) {
    // A fresh SIRA is drawn on each call, as every debt of the series is a row of its own.
    const qint64 key = dm->NextKey(QStringLiteral("BORC"), QStringLiteral("SIRA"));
    // The parameters are positional, so their order must follow the column list. The date fills
    // both ISLEMTAR and VADETAR, and the amount both TUTAR and FIYATI: 250 on 1 March gives a
    // price and a total of 250, dated and due on 1 March. Method, description, currency and kind
    // come from the dm->Instalment fields, not from the callback's arguments. KUR and KULLANICI
    // are not written here.
    db::Query::exec(dm->database, dm->Tr1,
                    QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, FIYATI, ISLEMTUR, "
                                   "ACIKLAMA, PARABIRIMI, TUR, ODEMETURU, ORAN) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, dm->CurrentFlatId.toLongLong(), date, date, amount, amount,
                     textOrNull(dm->InstalmentMethod, kMethodWidth),
                     textOrNull(dm->InstalmentDescription, kDescriptionWidth),
                     textOrNull(dm->InstalmentCurrency, kCurrencyWidth), QStringLiteral("Borç"),
                     textOrNull(dm->InstalmentPaymentKind, kKindWidth), rate});
  });
}

void Tfrmborcislemi::RzToolButton9Click() {
  // The rows come from a function rather than being passed in, so the flat id is read when that
  // function runs.
  previewPrintout(this, debtlist::definition(), [] { return debtlist::data(*dm, dm->CurrentFlatId); });
}
