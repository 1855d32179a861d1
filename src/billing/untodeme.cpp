/*
 * Shows the payments of the current flat as an entry form above a grid, both bound to the one
 * dataset that table() returns, and stores them in ODEME. Saves pass through two chained handlers:
 * before the post a counted receipt number is checked again, after it the payment's linked
 * movement is brought into line. The other screens and dialogs get their input through fields of
 * the shared dm, so those are filled before a dialog opens, and the payment row is posted first
 * wherever its stored key is needed. A bank, price or receipt number picked for a payment stays an
 * unsaved edit until the next post.
 */
#include "billing/untodeme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "accounting/untbankaislemi.h"
#include "accounting/untrapormakbuz.h"
#include "accounting/untcekislemi.h"
#include "accounting/untteksms.h"
#include "accounting/untsenetislemi.h"
#include "billing/payment_handover.h"
#include "billing/payment_links.h"
#include "billing/payment_receipts.h"
#include "billing/Unttahakkukmakbuz.h"
#include "billing/unttaksit.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

namespace {

// Column widths of ODEME that texts are cut to.
constexpr int kMethodWidth = 20, kDescriptionWidth = 100, kCurrencyWidth = 20, kKindWidth = 20, kUserWidth = 40,
              kBankWidth = 10;

// Empty text becomes NULL rather than an empty string, and longer text is cut so that it fits the
// column. With kBankWidth, a bank number of 12 characters keeps its first 10.
QVariant textOrNull(const QString& text, int width) {
  return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

// The receipt commands that go to the receipt form, with its kind.
const QList<std::pair<QString, int>>& formReceipts() {
  // The positions matter as well as the pairs: receiptCaptions picks entries 0 to 3 by index, so a
  // reordered list moves the menu's entries too. The kind numbers do not follow the positions: the
  // first entry carries 2 and the second 1.
  static const QList<std::pair<QString, int>> list = {{QStringLiteral("Makbuz Bas (2 li)"), 2},
                                                       {QStringLiteral("Makbuz Bas (3 li)"), 1},
                                                       {QStringLiteral("Toplu Makbuz Basımı"), 3},
                                                       {QStringLiteral("Makbuz Bas (2 li) Özel"), 4}};
  // The list is built on the first call and lives until the program ends, so the reference stays
  // valid for callers that keep it.
  return list;
}
// Kept apart from formReceipts because it opens a form of its own and has no kind number;
// printReceipt compares against this same constant.
const QString kAccrualReceipt = QStringLiteral("Tahakkuk Makbuzu");

using paymentreceipts::Command;

// The drop-down's entries in their order.
QStringList receiptCaptions() {
  using paymentreceipts::caption;
  // The three sources of captions are interleaved here, for instance the accrual receipt stands
  // between the third and the fourth form receipt. Each caption is also the key by which
  // printReceipt finds the command, so it has to come from the shared constants and never be typed
  // anew.
  return {caption(Command::Collective), caption(Command::Single), caption(Command::SingleOwner),
          formReceipts()[0].first,      formReceipts()[1].first,  formReceipts()[2].first,
          kAccrualReceipt,              formReceipts()[3].first,  caption(Command::DoubleSpecial2),
          caption(Command::Triple),     caption(Command::Special), caption(Command::English1),
          caption(Command::English2),   caption(Command::SingleCheque), caption(Command::SingleBond)};
}

}  // namespace

// Returns a reference to one function shared by all instances of the screen. Assigning to it
// replaces the dialog for every later "Dağıtım", until it is assigned again.
std::function<QDialog*(QWidget*)>& Tfrmodeme::distributionDialogFactory() {
  static std::function<QDialog*(QWidget*)> factory = [](QWidget* parent) -> QDialog* { return new Tfrmtaksit(parent); };
  return factory;
}

// Works like the factory above, but gets the payment's method text as well. The caller owns the
// dialog returned and must expect a null pointer.
std::function<QDialog*(const QString&, QWidget*)>& Tfrmodeme::methodDialogFactory() {
  static std::function<QDialog*(const QString&, QWidget*)> factory = [](const QString& method,
                                                                         QWidget* parent) -> QDialog* {
    // The text is mapped by the same payments::dialogFor that the method button uses, so both
    // agree on which methods have a dialog. A method without one leaves the switch and gives null.
    switch (payments::dialogFor(method)) {
      case payments::Dialog::Transfer: return new Tfrmbankaislemi(parent);
      case payments::Dialog::Cheque: return new Tfrmcekislemi(parent);
      case payments::Dialog::Bond: return new Tfrmsenetislemi(parent);
      case payments::Dialog::None: break;
    }
    return nullptr;
  };
  return factory;
}

// The base gets the table, its date field and the saved message. The widgets created here are then
// placed, bound to their fields and connected, in that order; their Qt parents own them, so no
// destructor is needed.
Tfrmodeme::Tfrmodeme(QWidget* parent)
    : LedgerEntryScreen(ledgerChoices(QStringLiteral("ODEME"), QStringLiteral("ODEMETARIHI"), savedMessage()), parent),
      odemetarihi_(new ui::DbDateEdit(body())),
      odemeturu_(new ui::DbEdit(body())),
      kindButton_(new QToolButton(body())),
      islemtur_(new ui::DbComboBox(body())),
      methodButton_(new QToolButton(body())),
      fiyati_(new ui::DbAmountEdit(body())),
      parabirimi_(new ui::DbComboBox(body())),
      kur_(new ui::DbEdit(body())),
      bankno_(new ui::DbEdit(body())),
      bankButton_(new QToolButton(body())),
      makbuzno_(new ui::DbEdit(body())),
      receiptButton_(new QToolButton(body())),
      oran_(new ui::DbEdit(body())),
      tutar_(new ui::DbAmountEdit(body())),
      aciklama_(new ui::DbEdit(body())),
      dagitim_(new QPushButton(QStringLiteral("Dağıtım"), this)),
      receiptMenu_(new QToolButton(this)),
      sms_(new QToolButton(this)) {
  setWindowTitle(QStringLiteral("Ödeme Giriş İşlemi"));
  resize(1250, 740);  // the grid's columns side by side
  setKindEditors(odemeturu_, fiyati_);

  // A saved payment's movement follows it; a receipt number another desktop
  // took meanwhile is taken again.
  auto basePost = table().afterPost;
  // The base's handler is copied into the lambda and called from it, since assigning afterPost
  // replaces what was there. The movement is written first, so the base's work after a post
  // already finds it.
  table().afterPost = [this, basePost](db::Dataset& d) {
    followSavedPayment();
    if (basePost) basePost(d);
  };
  auto baseBefore = table().beforePost;
  // Here the base goes first: if its check throws, the post ends before a receipt number is looked
  // up or replaced.
  table().beforePost = [this, baseBefore](db::Dataset& d) {
    if (baseBefore) baseBefore(d);
    retakeReceiptNo(d);
  };

  auto* pages = new QTabWidget(body());
  pages->addTab(makeFlatPage(pages), QStringLiteral("Daire Bilgileri"));

  // "Ödeme Girişi": the payment being edited above the grid of the flat's payments.
  auto* paymentPage = new QWidget(pages);
  auto* form = new QFormLayout;
  // Puts an editor and its small button into one form row. The stretch of 1 gives all spare width
  // to the editor, and the form takes ownership of the returned layout.
  auto withButton = [](QWidget* editor, QToolButton* button, const QString& text) {
    button->setText(text);
    auto* row = new QHBoxLayout;
    row->addWidget(editor, 1);
    row->addWidget(button);
    return row;
  };
  islemtur_->setItems(methods());
  parabirimi_->setItems(currencies());
  methodButton_->setToolTip(QStringLiteral("Banka, çek ya da senet bilgileri"));
  receiptButton_->setToolTip(QStringLiteral("Sıradaki makbuz numarası"));
  form->addRow(QStringLiteral("Ödeme Tarihi"), odemetarihi_);
  form->addRow(QStringLiteral("Ödeme Türü"), withButton(odemeturu_, kindButton_, QStringLiteral("...")));
  form->addRow(QStringLiteral("Ödeme Tipi"), withButton(islemtur_, methodButton_, QStringLiteral("...")));
  form->addRow(QStringLiteral("Fiyatı"), fiyati_);
  form->addRow(QStringLiteral("Birimi"), parabirimi_);
  form->addRow(QStringLiteral("Kur"), kur_);
  form->addRow(QStringLiteral("Banka No"), withButton(bankno_, bankButton_, QStringLiteral("...")));
  form->addRow(QStringLiteral("Makbuz No"), withButton(makbuzno_, receiptButton_, QStringLiteral("+")));
  form->addRow(QStringLiteral("Oran"), oran_);
  form->addRow(QStringLiteral("Tutar"), tutar_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);

  ui::EditGrid* payments = grid();
  // The mark is a text field that holds "True" when set. Its clicks go to markPayment, which
  // writes to the database directly and not through an edit of the row.
  const int mark = payments->addCheckColumn(QStringLiteral("GRUP"), QStringLiteral("Seç"), QStringLiteral("True"),
                                            [this](int row, bool checked) { markPayment(row, checked); });
  const int month = addMonthColumn(QStringLiteral("ODEMETARIHI"));
  payments->addDateColumn(QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"));
  addKindColumns();
  payments->addListColumn(QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Türü"), methods());
  // This column has no field. The row number passed to the handler is ignored, because the dialog
  // works on the dataset's current row.
  const int method = payments->addButtonColumn(QString(), QStringLiteral("..."), [this](int) {
    dxodemeDBTableView1Column4PropertiesButtonClick();
  });
  payments->addAmountColumn(QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"));
  const int currency = payments->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), currencies());
  const int rate = payments->addTextColumn(QStringLiteral("KUR"), QStringLiteral("Kur"));
  payments->addLookupColumn(QStringLiteral("BANKNO"), QStringLiteral("Banka No"), bankLookup(),
                            QStringLiteral("FIYATI"));
  // A bank picked in the grid takes the same path as one picked by the form's button, so the
  // payment's DEKONTNO and ODEDI are set in both cases. Picks in other columns are left alone.
  payments->afterPick = [this](int column, const QVariant& key) {
    if (column == grid()->editableColumnOf(QStringLiteral("BANKNO"))) cxGridDBTableView1DblClick(key.toString());
  };
  const int receipt = payments->addTextColumn(QStringLiteral("MAKBUZNO"), QStringLiteral("Makbuz No"));
  const int interest = payments->addTextColumn(QStringLiteral("ORAN"), QStringLiteral("Oran"));
  payments->addAmountColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
  payments->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  payments->gridModel()->setFooterSum(QStringLiteral("FIYATI"));
  payments->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // The indexes returned by the add calls are used for the widths, so columns can be inserted or
  // moved above without changing these two lines.
  for (int column : {month, currency, rate, receipt, interest}) payments->horizontalHeader()->resizeSection(column, 70);
  for (int column : {mark, method}) payments->horizontalHeader()->resizeSection(column, 34);

  auto* paymentLayout = new QVBoxLayout(paymentPage);
  paymentLayout->addLayout(form);
  paymentLayout->addWidget(payments, 1);
  pages->addTab(paymentPage, QStringLiteral("Ödeme Girişi"));
  pages->setCurrentWidget(paymentPage);

  // "Makbuz Bas": the screen's own receipts, the receipt form's and the
  // accrual receipt, in the order of the drop-down.
  receiptMenu_->setText(QStringLiteral("Makbuz Bas"));
  receiptMenu_->setPopupMode(QToolButton::InstantPopup);
  receiptMenu_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* receiptMenu = new QMenu(receiptMenu_);
  // The lambda captures the caption by value: the loop variable is gone by the time the entry is
  // clicked.
  for (const QString& caption : receiptCaptions())
    receiptMenu->addAction(caption, this, [this, caption] { printReceipt(caption); });
  receiptMenu_->setMenu(receiptMenu);
  sms_->setText(QStringLiteral("Sms Gönder"));

  auto* commands = new QHBoxLayout;
  commands->addWidget(titleLabel(), 1);
  commands->addWidget(receiptMenu_);
  commands->addWidget(dagitim_);
  commands->addWidget(sms_);
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(commands);
  layout->addWidget(pages, 1);

  odemetarihi_->bind(table(), QStringLiteral("ODEMETARIHI"));
  odemeturu_->bind(table(), QStringLiteral("ODEMETURU"));
  islemtur_->bind(table(), QStringLiteral("ISLEMTUR"));
  fiyati_->bind(table(), QStringLiteral("FIYATI"));
  parabirimi_->bind(table(), QStringLiteral("PARABIRIMI"));
  kur_->bind(table(), QStringLiteral("KUR"));
  bankno_->bind(table(), QStringLiteral("BANKNO"));
  makbuzno_->bind(table(), QStringLiteral("MAKBUZNO"));
  oran_->bind(table(), QStringLiteral("ORAN"));
  tutar_->bind(table(), QStringLiteral("TUTAR"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
  // The bank number can only be picked, not typed here, because a pick also has to set DEKONTNO
  // and ODEDI, which a plain edit of BANKNO would miss.
  bankno_->setReadOnly(true);

  connect(kindButton_, &QToolButton::clicked, this, &Tfrmodeme::pickPaymentKind);
  connect(methodButton_, &QToolButton::clicked, this, &Tfrmodeme::dxodemeDBTableView1Column4PropertiesButtonClick);
  connect(receiptButton_, &QToolButton::clicked, this, &Tfrmodeme::dxodemeDBTableView1Column13PropertiesButtonClick);
  connect(bankButton_, &QToolButton::clicked, this, &Tfrmodeme::pickBank);
  connect(dagitim_, &QPushButton::clicked, this, &Tfrmodeme::RzToolButton11Click);
  connect(sms_, &QToolButton::clicked, this, &Tfrmodeme::smsClick);

  clearMarks();
}

// Runs once, at the end of the constructor. A failure is shown but does not keep the screen from
// opening.
void Tfrmodeme::clearMarks() {
  // The selection marks of the flat's payments start cleared.
  try {
    // Only rows that are marked are touched, and with a flat id of 0, as when no flat is chosen,
    // the last condition matches nothing.
    db::Query::exec(dm->database, dm->Tr1,
                    QStringLiteral("UPDATE ODEME SET GRUP = '' WHERE KARTID = ? AND GRUP = 'True' AND KARTID <> 0"),
                    {dm->CurrentFlatId.toLongLong()});
    dm->Tr1.commitRetaining();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Fills a new row as a cash payment of today in TL, on the credit side ("Alacak"), with the site's
// interest rate. The bank pick later changes DEKONTNO from "Nakit" to "Banka".
void Tfrmodeme::setDefaults(db::Dataset& t) {
  const QDate today = ui::today();
  t.setValue(QStringLiteral("DEKONTNO"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("ISLEMTAR"), today);
  t.setValue(QStringLiteral("ODEMETARIHI"), today);
  // The due date is the 15th of the current month whatever the day: a payment entered on 3 March
  // or on 28 March gets 15 March.
  t.setValue(QStringLiteral("VADETAR"), QDate(today.year(), today.month(), 15));
  t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("KULLANICI"), textOrNull(dm->UserFullName, kUserWidth));
  t.setValue(QStringLiteral("TUR"), QStringLiteral("Alacak"));
  t.setValue(QStringLiteral("ORAN"), siteRate());
}

// Describes the picker: the key is BANKANO, the two further texts are the bank's name and branch.
// The query sits in the returned function, so the banks are read when the picker asks for them and
// not when the lookup is built.
ui::Lookup Tfrmodeme::bankLookup() {
  return {QStringLiteral("Banka No"), {QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı")}, [] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY BANKANO"));
            q.execute();
            while (q.next()) rows.append({q.text(0), {q.text(1), q.text(2)}});
            return rows;
          }};
}

void Tfrmodeme::pickBank() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  // The payment's present bank is passed in as the current key. An empty result means nothing was
  // picked, and the payment is then not even put into edit.
  const auto chosen = ui::pickFromLookup(bankLookup(), table().value(QStringLiteral("BANKNO")), {}, bankno_);
  if (chosen) cxGridDBTableView1DblClick(chosen->toString());
}

// Puts the bank into the current row without posting it. With no open table or no current row it
// does nothing.
void Tfrmodeme::cxGridDBTableView1DblClick(const QString& bankNo) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    // A row already being inserted or edited keeps its state; only a browsed one has to be opened
    // before setValue.
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("BANKNO"), textOrNull(bankNo, kBankWidth));
    // The first bank of a payment makes it a bank payment; its one movement
    // is written when the payment is saved.
    if (!bankNo.isEmpty() && table().value(QStringLiteral("ODEDI")).toInt() != 1) {
      table().setValue(QStringLiteral("DEKONTNO"), QStringLiteral("Banka"));
      table().setValue(QStringLiteral("ODEDI"), 1);
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  fiyati_->setFocus();
}

// Called from afterPost, so the values read are those just stored, including the key. The payment
// is copied into a plain struct for payments::followPayment, with the kind's code turned into its
// name and the payer built from the flat's first and last name. Errors are not caught here and
// reach whoever posted.
void Tfrmodeme::followSavedPayment() {
  payments::Linked p;
  p.sira = table().value(QStringLiteral("SIRA")).toLongLong();
  p.flatId = table().value(QStringLiteral("KARTID")).toLongLong();
  p.date = table().value(QStringLiteral("ODEMETARIHI")).toDate();
  p.amount = table().number(QStringLiteral("TUTAR"));
  p.bankNo = table().text(QStringLiteral("BANKNO"));
  p.currency = table().text(QStringLiteral("PARABIRIMI"));
  p.kindName = kindName(table().text(QStringLiteral("ODEMETURU")));
  p.payer = flat().text(QStringLiteral("ADI")) + QLatin1Char(' ') + flat().text(QStringLiteral("SOYADI"));
  payments::followPayment(*dm, p);
}

// Replaces only a number that the "+" button proposed. If it counted 41 and another desktop stored
// 41 before this post, the count below is 1 and a fresh number is taken. A number typed over the
// proposal no longer equals countedReceipt_ and is kept as typed; 0 means that no proposal is
// waiting.
void Tfrmodeme::retakeReceiptNo(db::Dataset& t) {
  if (countedReceipt_ == 0 || t.value(QStringLiteral("MAKBUZNO")).toLongLong() != countedReceipt_) return;
  // The payment's own key is excluded, otherwise a row saved again under its own number would
  // count as a clash with itself.
  const qint64 taken =
      db::Query::scalar(dm->database, dm->Tr1, QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE MAKBUZNO = ? AND SIRA <> ?"),
                        {countedReceipt_, t.value(QStringLiteral("SIRA"))})
          .toLongLong();
  if (taken > 0) t.setValue(QStringLiteral("MAKBUZNO"), payments::nextReceiptNo(*dm));
  // The proposal is used up by this post, so later saves of the payment do not renumber it.
  countedReceipt_ = 0;
}

// Proposes a number without reserving it: other desktops can get the same one until a payment is
// posted. That is why it is remembered for retakeReceiptNo.
void Tfrmodeme::dxodemeDBTableView1Column13PropertiesButtonClick() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    dm->Tr1.commitRetaining();
    const qint64 next = payments::nextReceiptNo(*dm);
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("MAKBUZNO"), next);
    // Set last, so if the counting or the edit fails the screen does not remember a number that
    // the row never got.
    countedReceipt_ = next;
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Runs in four steps: post the payment, fill the hand-over fields, run the dialog, and write back
// what it changed. Text still being typed is committed to the dataset first, and a refusal there
// ends the call.
void Tfrmodeme::dxodemeDBTableView1Column4PropertiesButtonClick() {
  if (!table().isOpen() || table().currentRow() < 0 || !ui::commitEditors(table())) return;
  const QString method = table().text(QStringLiteral("ISLEMTUR"));
  const payments::Dialog kind = payments::dialogFor(method);
  payments::Handed handed;
  try {
    // The payment is stored first: the dialog's row carries its key.
    if (table().state() != State::Browse) {
      // A payment with required fields missing is not posted and no dialog opens; the row stays in
      // edit.
      if (!checkRequired()) return;
      table().post();
    }
    handed.sira = table().value(QStringLiteral("SIRA")).toLongLong();
    // Set for every method, also for those without a dialog, which end on the next line with the
    // payment saved.
    dm->ChequeBondLink = int(handed.sira);
    if (kind == payments::Dialog::None) return;
    handed.date = table().value(QStringLiteral("ODEMETARIHI")).toDate();
    handed.kindName = kindName(table().text(QStringLiteral("ODEMETURU")));
    handed.currency = table().text(QStringLiteral("PARABIRIMI"));
    handed.rate = table().number(QStringLiteral("KUR"));
    handed.amount = table().number(QStringLiteral("TUTAR"));
    // These values are read after the post, so a receipt number replaced during it is handed over
    // in its new form.
    handed.receiptNo = table().value(QStringLiteral("MAKBUZNO"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  dm->FlatFirstName = flat().text(QStringLiteral("ADI"));
  dm->FlatLastName = flat().text(QStringLiteral("SOYADI"));
  payments::handOver(*dm, handed, kind);
  bool saved = false;
  {
    // The inner block destroys the dialog before its results are taken back. A null pointer from
    // the factory ends the call with the payment saved and unchanged.
    std::unique_ptr<QDialog> dialog(methodDialogFactory()(method, this));
    if (!dialog) return;
    saved = ui::runModal(*dialog) == QDialog::Accepted;
  }
  // Called after a cancelled dialog too, with saved as false, so payments::takeBack decides what a
  // cancel means.
  const payments::TakenBack back = payments::takeBack(*dm, handed, kind, saved);
  if (!back.message.isEmpty()) ui::warning(back.message, this);
  // With neither a price nor a receipt number returned, the row is not put into edit and the user
  // has nothing left to save.
  if (!back.price && !back.receiptNo) return;
  try {
    // The post above left the row in browse, so it is opened again. The new values are not posted
    // here; the cursor goes to the price and the user saves.
    if (table().state() == State::Browse) table().edit();
    if (back.price) table().setValue(QStringLiteral("FIYATI"), *back.price);
    if (back.receiptNo) table().setValue(QStringLiteral("MAKBUZNO"), *back.receiptNo);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  fiyati_->setFocus();
}

// Key and flat are read first, because the current row is gone after the remove. Linked rows are
// deleted before the payment itself, and the savepoint ties the two steps together: if the second
// fails, the first is undone as well.
void Tfrmodeme::removeCurrent() {
  // The payment's movement and cheque or bond go with it, in one unit: a
  // later payment taking the same key never shows them.
  const qint64 sira = table().value(QStringLiteral("SIRA")).toLongLong();
  const qint64 flatId = table().value(QStringLiteral("KARTID")).toLongLong();
  const QString savepoint = QStringLiteral("MDX_PAYMENT_DELETE");
  dm->Tr1.savepoint(savepoint);
  try {
    payments::deleteLinkedRows(*dm, sira, flatId);
    table().remove();  // its rebuild commits the whole delete
  } catch (const db::DbError&) {
    // The undo has its own try block so that an error in it cannot replace the one that stopped
    // the delete. That first error is thrown on to the caller, which has to report it.
    try {
      dm->Tr1.rollbackToSavepoint(savepoint);
      dm->Tr1.releaseSavepoint(savepoint);
    } catch (const db::DbError&) {
      // Committed already: the delete stands, only the rebuild failed.
    }
    throw;
  }
}

// The function passed in writes one payment; runDistribution supplies its date, amount and rate.
// The remaining values come from the dm fields that the distribution dialog fills before it
// closes.
void Tfrmodeme::RzToolButton11Click() {
  runDistribution(distributionDialogFactory(), [](const QDate& date, double amount, double rate) {
    // The key is taken inside the function, so each payment of the series gets its own.
    const qint64 key = dm->NextKey(QStringLiteral("ODEME"), QStringLiteral("SIRA"));
    db::Query::exec(dm->database, dm->Tr1,
                    QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ISLEMTAR, VADETAR, ODEMETARIHI, TUTAR, FIYATI, "
                                   "ISLEMTUR, ACIKLAMA, DEKONTNO, PARABIRIMI, TUR, BANKNO, ODEMETURU, ORAN) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, dm->CurrentFlatId.toLongLong(), date, date, date, amount, amount, QStringLiteral("Nakit"),
                     textOrNull(dm->InstalmentDescription, kDescriptionWidth),
                     textOrNull(dm->InstalmentMethod, kMethodWidth), textOrNull(dm->InstalmentCurrency, kCurrencyWidth),
                     QStringLiteral("Alacak"), textOrNull(dm->SelectedBankNo, kBankWidth),
                     textOrNull(dm->InstalmentPaymentKind, kKindWidth), rate});
  });
}

void Tfrmodeme::markPayment(int row, bool checked) {
  // The row on screen is left first, as a move would leave it; a mark is
  // stored at once and changes nothing else of the payment.
  if (!leaveRow() || row < 0 || row >= table().rowCount()) return;
  // The key is read before the refresh, as the row number may point to another payment afterwards.
  // The range was checked after leaveRow, since saving a row can change the rows.
  const qint64 sira = table().value(row, table().fieldIndex(QStringLiteral("SIRA"))).toLongLong();
  try {
    // The flat is part of the condition, so a mark can only reach a payment of the flat on screen.
    db::Query::exec(dm->database, dm->Tr1, QStringLiteral("UPDATE ODEME SET GRUP = ? WHERE SIRA = ? AND KARTID = ?"),
                    {checked ? QStringLiteral("True") : QString(), sira, dm->CurrentFlatId.toLongLong()});
    dm->Tr1.commitRetaining();
    table().refresh();
    // The refresh may move the current row; this puts it back on the payment that was clicked.
    table().locate(QStringLiteral("SIRA"), sira);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmodeme::smsClick() {
  // The notice is of a stored payment: the row on screen is saved first.
  if (!leaveRow() || !table().isOpen() || table().currentRow() < 0 || table().state() != State::Browse) return;
  // The whole recipient is this flat's: no number or name of another flat
  // is left in the hand-over fields.
  dm->FlatMobile = flat().text(QStringLiteral("EVCEP"));
  dm->FlatWorkMobile = flat().text(QStringLiteral("ISCEP"));
  dm->FlatFirstName = flat().text(QStringLiteral("ADI"));
  dm->FlatLastName = flat().text(QStringLiteral("SOYADI"));
  // A debt of 0 and the payment's TUTAR as the paid amount are what the SMS screen gets. It must
  // be set before the screen is built.
  dm->SmsDebtAmount = 0;
  dm->SmsPaidAmount = table().number(QStringLiteral("TUTAR"));
  {
    Tfrmteksms screen(this);
    ui::runModal(screen);
  }
  // Cleared once the screen is closed, so a later use of the SMS screen does not find this
  // payment's amount.
  dm->SmsPaidAmount = 0;
}

// Looks the caption up in three places in turn: the form receipts, the accrual receipt, then the
// screen's own commands. The first match prints and returns, and an unknown caption does nothing.
void Tfrmodeme::printReceipt(const QString& caption) {
  // A receipt prints stored payments: the row on screen is saved first.
  if (!leaveRow() || !table().isOpen() || table().currentRow() < 0 || table().state() != State::Browse) return;
  const qint64 flatId = table().value(QStringLiteral("KARTID")).toLongLong();
  for (const auto& [formCaption, kind] : formReceipts()) {
    if (formCaption != caption) continue;
    // Both fields are set before the form is constructed. "Makbuz Bas (3 li)", for example, opens
    // it with kind 1.
    dm->ReportKind = kind;
    dm->ReceiptFlatId = int(flatId);
    Tfrmrapormakbuz form(this);
    ui::runModal(form);
    return;
  }
  if (caption == kAccrualReceipt) {
    dm->ReceiptFlatId = int(flatId);
    Tfrmtahakkukmakbuzu form(this);
    ui::runModal(form);
    return;
  }
  for (Command command : paymentreceipts::commands()) {
    if (paymentreceipts::caption(command) != caption) continue;
    // Key, flat and date are copied before printing, so the payment can be found again after the
    // refresh below.
    const paymentreceipts::FocusedPayment focused{table().value(QStringLiteral("SIRA")).toLongLong(), flatId,
                                                  table().value(QStringLiteral("ODEMETARIHI")).toDate()};
    paymentreceipts::print(this, *dm, command, focused);
    if (command == Command::Collective) {
      // Printing the marked payments cleared their marks.
      const qint64 sira = focused.key;
      try {
        table().refresh();
        table().locate(QStringLiteral("SIRA"), sira);
      } catch (const db::DbError& e) {
        ui::error(e.message(), this);
      }
    }
    return;
  }
}
