/*
 * Sets up a RegisterScreen over CARIKART for one firm: the choices name the table, the filter and
 * the save behaviour, and the constructor binds each editor to a column of the base's table. The
 * firm comes from dm->FirmCode and dm->FirmTitle, which are read when needed, so they must be
 * right before the screen opens and stay so while it is in use. firmKey() ties it together: it
 * filters the rows and also numbers the new ones, so a new row falls within the list.
 */
#include "accounting/untfirmaborc.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

QString Tfrmfirmaborc::caption() { return QStringLiteral("Firma Borç Girişi"); }
QString Tfrmfirmaborc::requiredMessage() { return QStringLiteral("Masraf Adı alanı boş geçilmemelidir."); }
QString Tfrmfirmaborc::savedMessage() { return QStringLiteral("Masraf Bilgileri Kayıt Edildi"); }

// setDefaults takes the first entry for a new row, so moving the entries changes that default.
QStringList Tfrmfirmaborc::paymentMeans() {
  return {QStringLiteral("Nakit"), QStringLiteral("Dekont"), QStringLiteral("Eft"),   QStringLiteral("Evrak"),
          QStringLiteral("Havale"), QStringLiteral("Slip"),  QStringLiteral("Banka"), QStringLiteral("Çek"),
          QStringLiteral("Senet"), QStringLiteral("Kredi Kartı")};
}

// Reads the code as a double and drops any fraction: " 12 " gives 12 and "12.7" gives 12. Empty
// text and text that is no number give 0.
qint64 Tfrmfirmaborc::firmKey() {
  bool ok = false;
  const double key = dm->FirmCode.trimmed().toDouble(&ok);
  return ok ? qint64(key) : 0;
}

RegisterScreen::Choices Tfrmfirmaborc::memberChoices() {
  Choices c;
  c.table = QStringLiteral("CARIKART");
  // No key column: BILKOD, the firm's number, is filled where the key would be.
  c.key = QStringLiteral("BILKOD");
  c.orderBy = QStringLiteral("ISLEMTAR");
  c.filterColumn = QStringLiteral("BILKOD");
  // A function, not a value: the firm is looked up when the filter is asked for, not fixed when
  // the screen is built.
  c.filterValue = [] { return QVariant(double(firmKey())); };
  c.newVariant = NewVariant::Committing;
  // The save and delete settings below only choose among the base screen's ways of working; the
  // steps themselves are in RegisterScreen.
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = savedMessage();
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::First;
  return c;
}

Tfrmfirmaborc::Tfrmfirmaborc(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      date_(new ui::DbDateEdit(body())),
      firmName_(new ui::DbEdit(body())),
      firmKey_(new ui::DbEdit(body())),
      expense_(new ui::DbComboBox(body())),
      invoice_(new ui::DbEdit(body())),
      means_(new ui::DbComboBox(body())),
      amount_(new ui::DbAmountEdit(body())),
      note_(new ui::DbEdit(body())) {
  setWindowTitle(caption());
  resize(820, 560);

  // The firm is shown but can't be typed or tabbed into; its values reach a new row through
  // setDefaults and nextKey.
  for (ui::DbEdit* e : {firmName_, firmKey_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  expense_->setFreeText(true);
  means_->setItems(paymentMeans());
  // A name picked from the list is in the row; the invoice number comes next.
  connect(expense_, &QComboBox::activated, this, [this] { invoice_->setFocus(); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("İşlem Tarihi"), date_);
  auto* firm = new QHBoxLayout;
  firm->addWidget(firmName_, 1);
  firm->addWidget(firmKey_);
  firmKey_->setMaximumWidth(90);
  form->addRow(QStringLiteral("Firma"), firm);
  form->addRow(QStringLiteral("Masraf Adı"), expense_);
  form->addRow(QStringLiteral("Fatura No"), invoice_);
  form->addRow(QStringLiteral("İşlem Türü"), means_);
  form->addRow(QStringLiteral("Fiyatı"), amount_);
  form->addRow(QStringLiteral("Açıklama"), note_);

  grid_->addColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addColumn(QStringLiteral("OZELKOD"), QStringLiteral("Masraf Adı"));
  grid_->addColumn(QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No"));
  grid_->addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"));
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Fiyatı"), ui::ColumnFormat::Amount);
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  // totalText reads this footer, so without the sum it would have no total to give.
  grid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  // Rows are changed through the bound editors above, not in the grid's cells.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);

  date_->bind(table(), QStringLiteral("ISLEMTAR"));
  firmName_->bind(table(), QStringLiteral("UNVANI"));
  firmKey_->bind(table(), QStringLiteral("BILKOD"));
  expense_->bind(table(), QStringLiteral("OZELKOD"));
  invoice_->bind(table(), QStringLiteral("EVRAKNO"));
  means_->bind(table(), QStringLiteral("ISLEMTURU"));
  amount_->bind(table(), QStringLiteral("TUTAR"));
  note_->bind(table(), QStringLiteral("ACIKLAMA"));
}

void Tfrmfirmaborc::showEvent(QShowEvent* event) {
  // The names are read before the base handles the show, and only while the table is still closed,
  // so a show with the table open doesn't read them again.
  if (!event->spontaneous() && !table().isOpen()) readExpenseNames();
  RegisterScreen::showEvent(event);
}

void Tfrmfirmaborc::readExpenseNames() {
  try {
    // DISTINCT is needed because several TURTANIM rows may share one TURAD.
    expense_->setItemsFromQuery(dm->database, dm->Tr1,
                                QStringLiteral("SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// Not a fresh number: two new rows for firm 12 both get 12, the value the filter looks for.
qint64 Tfrmfirmaborc::nextKey() { return firmKey(); }

void Tfrmfirmaborc::setDefaults(db::Dataset& t) {
  const qint64 firm = firmKey();
  // An empty code leaves CARINO null, although firmKey() gives 0 for it. A code of "12" stores the
  // key text of 12.
  t.setValue(QStringLiteral("CARINO"), dm->FirmCode.trimmed().isEmpty() ? QVariant() : QVariant(rtl::keyText(firm)));
  t.setValue(QStringLiteral("UNVANI"), dm->FirmTitle);
  t.setValue(QStringLiteral("TUTARTUR"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("ISLEMTURU"), paymentMeans().first());
  t.setValue(QStringLiteral("ISLEMTAR"), ui::today());
}

// Trimmed, so a name made of spaces counts as missing. An empty result means the row may be saved.
QString Tfrmfirmaborc::requiredFieldsMessage() {
  if (table().text(QStringLiteral("OZELKOD")).trimmed().isEmpty()) return requiredMessage();
  return {};
}

// The expense name is the one field tested, so the cursor goes there when the check fails.
bool Tfrmfirmaborc::checkRequired() {
  if (RegisterScreen::checkRequired()) return true;
  expense_->setFocus();
  return false;
}

// Finds the amount column by its caption, which must stay the same as the one given to TUTAR in
// the constructor. If no caption matches, the result is an empty string.
QString Tfrmfirmaborc::totalText() const {
  const ui::DatasetModel* model = grid_->gridModel();
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("Fiyatı"))
      return model->cellText(model->footerRow(), c);
  return {};
}
