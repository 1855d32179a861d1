/*
 * Edits the meter readings of one flat, writes the debt that follows from a saved reading,
 * rebuilds the meter debts of all flats on request and prints notices and receipt lists. The flat
 * is the one in dm->CurrentFlatId, which the table filter, the flat's header, the search for the
 * previous reading and the debt all use. Toolbar commands pass through dispatch(), where saving
 * stores the reading first and its debt afterwards in a unit of its own. Printing and the rebuild
 * store a changed reading before they start, because they read from the database.
 */
#include "billing/Untsayac.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "accounting/Untraporsayac.h"
#include "accounting/meter_reports.h"
#include "billing/meter_charge.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

using ui::RecordCommand;
using State = db::Dataset::State;

namespace {

const QString kTable = QStringLiteral("SAYAC");
const QString kKey = QStringLiteral("SIRAKOD");

// Takes the row as an argument because the computed columns ask for any row of the grid, not just
// the current one.
std::optional<double> numberAt(const db::Dataset& t, int row, const char* field) {
  return metercharge::numberOf(t.value(row, t.fieldIndex(QString::fromLatin1(field))));
}

// The last index less the previous one, each empty one counting as 0; none
// when both are empty.
std::optional<double> differenceAt(const db::Dataset& t, int row) {
  const std::optional<double> first = numberAt(t, row, "ILKSAYAC"), last = numberAt(t, row, "SONSAYAC");
  if (!first && !last) return std::nullopt;
  // Indexes 120 and 150 give 30; an empty first index and 150 give 150.
  return last.value_or(0) - first.value_or(0);
}

// Works on the current row, so the caller must have made sure there is one. Missing values stay
// none and are not turned into 0, which leaves their meaning to the debt writer.
metercharge::Indexes indexesOf(const db::Dataset& t) {
  const int row = t.currentRow();
  metercharge::Indexes i;
  i.first = numberAt(t, row, "ILKSAYAC");
  i.last = numberAt(t, row, "SONSAYAC");
  i.price = numberAt(t, row, "FIYAT");
  i.secondFirst = numberAt(t, row, "SILKSAYAC");
  i.secondLast = numberAt(t, row, "SSONSAYAC");
  i.secondPrice = numberAt(t, row, "FIYAT2");
  return i;
}

std::optional<double> numberIn(const db::Query& q, int column) { return metercharge::numberOf(q.value(column)); }

// Every meter debt of the site written again from the readings, one per
// reading of every flat, in one unit of work: all of them or, when a
// statement fails, none, the old debts kept. CurrentFlatId names the flat
// whose readings are being charged while the run lasts.
void regenerateMeterDebts(Tdm& module) {
  db::UnitOfWork unit(module.Tr1);
  // Only debts carrying the meter note are removed, so debts with another note stay. The debts
  // written below have to carry that same note, or the next run would not find them and would add
  // a second set.
  db::Query::exec(module.database, module.Tr1, QStringLiteral("DELETE FROM BORC WHERE ACIKLAMA = ?"),
                  {metercharge::debtNote()});

  // The readings are gathered in memory and the query is closed before the first debt is written,
  // so no cursor stands open on the transaction while the inserts run.
  std::vector<metercharge::MeterReading> readings;
  {
    // The inner join leaves out readings whose flat has no card. Sorting by flat and then by
    // reading key fixes the order in which the debts are written and so take their counted keys.
    db::Query q(module.database, module.Tr1,
                QStringLiteral("SELECT K.SIRA, S.TARIH, S.SUTURU, S.ILKSAYAC, S.SONSAYAC, S.FIYAT, S.SILKSAYAC, "
                               "S.SSONSAYAC, S.FIYAT2 FROM KART K JOIN SAYAC S ON S.KARTID = K.SIRA "
                               "ORDER BY K.SIRA, S.SIRAKOD"));
    q.execute();
    while (q.next()) {
      metercharge::MeterReading r;
      // The values are read by position, 0 to 8 in the order of the SELECT; a column put in
      // between would shift all that follow.
      r.flat = q.value(0).toLongLong();
      r.date = q.value(1).toDate();
      r.kind = q.text(2);
      r.indexes.first = numberIn(q, 3);
      r.indexes.last = numberIn(q, 4);
      r.indexes.price = numberIn(q, 5);
      r.indexes.secondFirst = numberIn(q, 6);
      r.indexes.secondLast = numberIn(q, 7);
      r.indexes.secondPrice = numberIn(q, 8);
      readings.push_back(r);
    }
    q.close();
  }

  // Keys are read once, before the first debt, and counted on.
  metercharge::DebtWriter writer(module, metercharge::DebtRule::regenerated(),
                                 metercharge::DebtWriter::Keys::CountOn);
  for (const metercharge::MeterReading& r : readings) {
    // Set before each write() and left on the last flat charged, so the caller has to put the
    // former value back.
    module.CurrentFlatId = rtl::keyText(r.flat);
    writer.write(r);
  }
  unit.commit();
}

}  // namespace

QString Tfrmsayac::refreshQuestion() {
  return QStringLiteral("Tüm Dairelerin Sayaç Borçları Silinip Yeniden Yazılacaktır.\rDevam Etmek İsiyor musunuz ?");
}

// Hands out a reference to a static function object, so an assignment through it changes which
// form openReceiptList() opens for the rest of the process. The caller owns the dialog that the
// factory returns.
std::function<QDialog*(QWidget*)>& Tfrmsayac::receiptFormFactory() {
  static std::function<QDialog*(QWidget*)> factory = [](QWidget* parent) -> QDialog* {
    return new Tfrmraporsayacbas(parent);
  };
  return factory;
}

RegisterScreen::Choices Tfrmsayac::memberChoices() {
  Choices c;
  c.table = kTable;
  c.key = kKey;
  c.orderBy = kKey;
  c.filterColumn = QStringLiteral("KARTID");
  // A function and not a fixed value, so the flat is read when the filter is evaluated. Text that
  // is no number converts to 0.
  c.filterValue = [] { return QVariant(dm->CurrentFlatId.toLongLong()); };
  c.newVariant = NewVariant::Committing;
  c.lastBeforeNew = true;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  c.enterAsTab = true;
  return c;
}

// kart_ is only tied to the database here; its row is read when the screen is first shown.
Tfrmsayac::Tfrmsayac(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      kart_(dm->database, dm->Tr1),
      grid_(new ui::EditGrid(table(), body())),
      refresh_(new QToolButton(this)),
      notice_(new QToolButton(this)),
      receipts_(new QToolButton(this)) {
  setWindowTitle(QStringLiteral("Sayaç Giriş İşlemi"));
  resize(1150, 640);

  // The family's commands, "Kaydet" with the debt after the reading.
  disconnect(toolbar(), &ui::RecordToolbar::triggered, this, nullptr);
  // The base class's connection is cut above, because a command would otherwise run twice, once
  // there and once in dispatch().
  connect(toolbar(), &ui::RecordToolbar::triggered, this, [this](RecordCommand c) { dispatch(c); });

  // "Refresh", "Makbuz Bas" and "Makbuz Listesi" between "Sil" and "Çıkış".
  QAction* exit = toolbar()->action(RecordCommand::Exit);
  // Each button is inserted directly in front of Exit, so the order of these calls is the order on
  // the toolbar.
  refresh_->setText(QStringLiteral("Refresh"));
  connect(refresh_, &QToolButton::clicked, this, &Tfrmsayac::RzToolButton10Click);
  toolbar()->insertWidget(exit, refresh_);
  // Makes a button that does nothing but open a menu of two languages. Each action keeps its own
  // copy of run, because the parameter is gone by the time an entry is chosen.
  auto languageMenu = [this, exit](QToolButton* button, const QString& caption,
                                   const std::function<void(Language)>& run) {
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    connect(menu->addAction(QStringLiteral("English")), &QAction::triggered, this, [run] { run(Language::English); });
    connect(menu->addAction(QStringLiteral("Türkçe")), &QAction::triggered, this, [run] { run(Language::Turkish); });
    button->setMenu(menu);
    toolbar()->insertWidget(exit, button);
  };
  languageMenu(notice_, QStringLiteral("Makbuz Bas"), [this](Language l) { printNotice(l); });
  languageMenu(receipts_, QStringLiteral("Makbuz Listesi"), [this](Language l) { openReceiptList(l); });

  // The flat, read-only, above its readings.
  auto* flatPanel = new QHBoxLayout;
  const std::pair<const char*, const char*> fields[] = {
      {"Adı", "ADI"},     {"Soyadı", "SOYADI"},    {"Mülk Sahibi", "UNVANI"}, {"Blok No", "GRUBU"},
      {"Grubu", "OZEL_KODU3"}, {"Ev Tel", "EVTEL"}, {"Cep Tel", "EVCEP"},      {"E-Mail", "E_MAIL"}};
  QFormLayout* forms[2] = {new QFormLayout, new QFormLayout};
  int n = 0;
  for (const auto& [caption, field] : fields) {
    auto* e = new ui::DbEdit(body());
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // Bound while kart_ is still closed; openFlat() supplies the row later.
    e->bind(kart_, QString::fromLatin1(field));
    // The keys are upper-case column names, which flatEditor() counts on when it upper-cases its
    // argument.
    flatEditors_.insert(QString::fromLatin1(field), e);
    // n runs from 0 to 7: ADI to GRUBU go into the left form, OZEL_KODU3 to E_MAIL into the right
    // one.
    forms[n++ < 4 ? 0 : 1]->addRow(QString::fromUtf8(caption), e);
  }
  flatPanel->addLayout(forms[0], 1);
  flatPanel->addLayout(forms[1], 1);

  // The readings, edited in place.
  grid_->addDateColumn(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"));
  grid_->addDateColumn(QStringLiteral("SSONTARIH"), QStringLiteral("Son Ödeme Tarihi"));
  const int kindColumn = grid_->addLookupColumn(QStringLiteral("SUTURU"), QStringLiteral("Sayaç Türü"),
                                                meterreports::meterKindLookup(), QStringLiteral("SONSAYAC"));
  // The name comes from the map filled by readKinds(), so drawing a cell costs no query.
  grid_->addComputedColumn(QStringLiteral("Sayaç Adı"), [this](int row) {
    return kindName(table().value(row, table().fieldIndex(QStringLiteral("SUTURU"))).toString());
  });
  grid_->addTextColumn(QStringLiteral("ILKSAYAC"), QStringLiteral("İlk Endeks"));
  grid_->addTextColumn(QStringLiteral("SONSAYAC"), QStringLiteral("Son Endeks"));
  grid_->addComputedColumn(QStringLiteral("Fark"), [this](int row) {
    const std::optional<double> d = differenceAt(table(), row);
    return d ? rtl::formatFloat(QStringLiteral("#,##0.###"), *d) : QString();
  });
  grid_->addDateColumn(QStringLiteral("ILKTARIH"), QStringLiteral("İlk Okuma Tarihi"));
  grid_->addDateColumn(QStringLiteral("SONTARIH"), QStringLiteral("Son Okuma Tarihi"));
  grid_->addTextColumn(QStringLiteral("FIYAT"), QStringLiteral("Fiyat"));
  // "Tutar" shows the first meter's plain product; its footer sums the
  // stored TUTAR2.
  const int amountColumn = grid_->addComputedColumn(QStringLiteral("Tutar"), [this](int row) {
    // Indexes 100 and 130 at a price of 2.5 give 75. A missing factor counts as 0, and only a row
    // with neither indexes nor price returns empty text at once.
    const std::optional<double> d = differenceAt(table(), row);
    const std::optional<double> price = numberAt(table(), row, "FIYAT");
    if (!d && !price) return QString();
    return rtl::formatFloat(QStringLiteral("#,###.##"), d.value_or(0) * price.value_or(0));
  });
  grid_->gridModel()->setComputedFooterSum(amountColumn, QStringLiteral("TUTAR2"));
  // A kind picked in the grid fills the previous reading before the focus
  // moves to "Son Endeks"; a database error keeps the focus in the cell.
  grid_->afterPick = [this, kindColumn](int column, const QVariant&) {
    // This calls putPreviousReading() and not fillPreviousReading(), because the latter catches
    // the error that has to reach the grid to hold the focus.
    if (column == kindColumn) putPreviousReading();
  };

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(flatPanel);
  layout->addWidget(grid_, 1);

  auto familyCheck = table().beforePost;
  // The base check runs first. The key is tested as late as possible, just before the insert, to
  // keep the time short in which another desktop could take it.
  table().beforePost = [this, familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    retakeKey(t);
  };
}

// Gives null for a column that has no editor in the header.
ui::DbEdit* Tfrmsayac::flatEditor(const QString& column) const { return flatEditors_.value(column.toUpper()); }

// KOOPID is stored trimmed because previousReading() compares it with the trimmed site code; a
// padded value could be missed there.
void Tfrmsayac::setDefaults(db::Dataset& t) {
  t.setValue(QStringLiteral("TARIH"), ui::today());
  t.setValue(QStringLiteral("KOOPID"), dm->SiteCode.trimmed());
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and must not read anything again. The test on kart_ skips the reading on later shows
// but tries once more after a failed open. The flat and the kind names are read before the base
// class loads the readings, so the name column has its texts from the start.
void Tfrmsayac::showEvent(QShowEvent* event) {
  if (!event->spontaneous() && !kart_.isOpen()) {
    openFlat();
    readKinds();
  }
  RegisterScreen::showEvent(event);  // the readings; a flat without one starts a new one
}

// A flat that is not found is no error: kart_ is then open without a row, which openReceiptList()
// tests for.
void Tfrmsayac::openFlat() {
  try {
    kart_.close();
    kart_.setSql(QStringLiteral("SELECT * FROM KART WHERE SIRA = :PSIRA"));
    kart_.setParam(QStringLiteral("PSIRA"), dm->CurrentFlatId.toLongLong());
    kart_.open();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

// The map is cleared before the query, so after a failure no old names remain and kindName()
// answers with empty text, as it does for an unknown code.
void Tfrmsayac::readKinds() {
  kindNames_.clear();
  try {
    db::Query q(dm->database, dm->Tr1,
                QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM WHERE TIPI = ? ORDER BY SIRA"));
    q.setParam(0, QStringLiteral("Sayaç"));
    q.execute();
    while (q.next())
      if (!kindNames_.contains(q.text(0))) kindNames_.insert(q.text(0), q.text(1));  // the lowest key names a code
    q.close();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

QString Tfrmsayac::kindName(const QString& code) const { return code.isEmpty() ? QString() : kindNames_.value(code); }

void Tfrmsayac::retakeKey(db::Dataset& t) {
  // A new reading whose key another desktop has used meanwhile takes the next free one.
  if (t.state() != State::Insert) return;
  const QVariant shown = t.value(kKey);
  // With key 41 on screen, a count of 0 keeps 41 and a count of 1 leads on to nextKey(). A null
  // key skips the query and goes straight there.
  if (!shown.isNull() &&
      db::Query::scalar(dm->database, dm->Tr1, QStringLiteral("SELECT COUNT(*) FROM SAYAC WHERE SIRAKOD = ?"),
                        {shown.toLongLong()})
              .toInt() == 0)
    return;
  t.setValue(kKey, nextKey());
}

// Save has to go through saveReading(); calling the base command here would store the reading
// without its debt.
void Tfrmsayac::dispatch(RecordCommand command) {
  switch (command) {
    case RecordCommand::First: RzToolButton1Click(); break;
    case RecordCommand::Prior: RzToolButton2Click(); break;
    case RecordCommand::Next: RzToolButton3Click(); break;
    case RecordCommand::Last: RzToolButton4Click(); break;
    case RecordCommand::New: RzToolButton18Click(); break;
    case RecordCommand::Save: saveReading(); break;
    case RecordCommand::Delete:
      // "Sil" on a reading not yet stored drops it; nothing stored is touched.
      if (table().isOpen() && table().state() == State::Insert) {
        // cancel() returns the table to its stored rows, so the delete command and its question
        // are not needed.
        table().cancel();
        return;
      }
      RzToolButton6Click();
      break;
    case RecordCommand::Exit: RzToolButton8Click(); break;
  }
}

// Goes by the index and not by the date: of last indexes 450 and 300 it returns 450, even when 300
// was read later. Errors are left to the caller.
std::optional<Tfrmsayac::Previous> Tfrmsayac::previousReading(Tdm& module, qint64 flat, const QString& kind,
                                                              const QVariant& except) {
  // The highest last index, on a tie the latest last date; an empty value
  // ranks below every other.
  db::Query q(module.database, module.Tr1,
              QStringLiteral("SELECT FIRST 1 SONSAYAC, SONTARIH FROM SAYAC WHERE KARTID = ? AND KOOPID = ? "
                             "AND SUTURU = ? AND SIRAKOD IS DISTINCT FROM ? "
                             "ORDER BY SONSAYAC DESC NULLS LAST, SONTARIH DESC NULLS LAST"));
  q.setParam(0, flat);
  q.setParam(1, module.SiteCode.trimmed());
  q.setParam(2, kind);
  // A row not stored yet may have no key. IS DISTINCT FROM treats null as a value, so every stored
  // reading then passes, whereas a plain <> against null would be unknown for each row and find
  // none.
  q.setParam(3, except.isNull() ? QVariant() : QVariant(except.toLongLong()));
  q.execute();
  std::optional<Previous> p;
  if (q.next()) p = Previous{q.value(0), q.value(1)};
  q.close();
  return p;
}

// When the code cannot be written, nothing further happens. When only the previous reading cannot
// be fetched, fillPreviousReading() shows the message and the focus still moves on to the last
// index, unlike a pick made in the grid.
void Tfrmsayac::dxturDblClick(const QString& code) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("SUTURU"), code.isEmpty() ? QVariant() : QVariant(code));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  fillPreviousReading();
  grid_->editCell(table().currentRow(), grid_->editableColumnOf(QStringLiteral("SONSAYAC")));
}

// Needs a current row and lets errors through. The query runs before the row is put into edit
// state, so a failed search changes nothing. Without an earlier reading both fields are set to
// null, which also clears what stood there from another kind.
void Tfrmsayac::putPreviousReading() {
  const std::optional<Previous> p = previousReading(*dm, dm->CurrentFlatId.toLongLong(),
                                                    table().text(QStringLiteral("SUTURU")), table().value(kKey));
  if (table().state() == State::Browse) table().edit();
  table().setValue(QStringLiteral("ILKSAYAC"), p ? p->lastIndex : QVariant());
  table().setValue(QStringLiteral("ILKTARIH"), p ? p->lastDate : QVariant());
}

// The variant for callers that do not handle errors themselves: it tests for a row and shows the
// message.
void Tfrmsayac::fillPreviousReading() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    putPreviousReading();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmsayac::saveReading() {
  if (!table().isOpen() || table().currentRow() < 0) return;
  // The reading is durable before its debt is written.
  if (!saveRecord()) return;
  // Runs after each successful save, also that of an older reading changed again, so repeated
  // saves count on the writer to leave an existing debt alone.
  writeDebt();
}

// The values come from the table after the save, so they are the stored ones. A failure undoes the
// debt alone; the reading stays stored and the user sees the message.
void Tfrmsayac::writeDebt() {
  try {
    metercharge::MeterReading r;
    r.flat = dm->CurrentFlatId.toLongLong();
    r.date = table().value(QStringLiteral("TARIH")).toDate();
    r.kind = table().text(QStringLiteral("SUTURU"));
    r.indexes = indexesOf(table());
    db::UnitOfWork unit(dm->Tr1);
    metercharge::DebtWriter writer(*dm, metercharge::DebtRule::saved());
    writer.write(r);  // nothing when the flat has a meter debt of that date and kind
    unit.commit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmsayac::RzToolButton10Click() {
  if (!ui::confirm(refreshQuestion(), this)) return;
  // The run reads the stored readings: the one on screen is stored first
  // (an untouched new one is dropped).
  if (!leaveRow()) return;
  // The rebuild moves CurrentFlatId from flat to flat. It is put back after success and after a
  // database error alike, since the table filter and writeDebt() would otherwise act on the last
  // flat charged.
  const QString shown = dm->CurrentFlatId;
  try {
    regenerateMeterDebts(*dm);
  } catch (const db::DbError& e) {
    dm->CurrentFlatId = shown;
    ui::error(e.message(), this);
    return;
  }
  dm->CurrentFlatId = shown;
}

// True means the current reading is in the database. A row being edited has to pass saveRecord(),
// and an untouched new one is refused. It does not go through saveReading(), so printing a notice
// writes no debt.
bool Tfrmsayac::readingSaved() {
  if (!table().isOpen() || table().currentRow() < 0) return false;
  // A new reading still holding its defaults is nothing to work on.
  if (table().state() == State::Insert && !table().isModified()) return false;
  if (table().state() != State::Browse) return saveRecord();
  return true;
}

void Tfrmsayac::printNotice(Language language) {
  if (!readingSaved()) return;
  // Read only after the save, because retakeKey() may have given a new reading another key than
  // the one first shown. The lambda keeps its own copy.
  const qint64 key = table().value(kKey).toLongLong();
  previewPrintout(this, noticeDefinition(language), [key] { return noticeData(*dm, key); });
}

void Tfrmsayac::openReceiptList(Language language) {
  if (!table().isOpen()) return;
  // Pending changes pass the save check and are saved before the form opens.
  if (table().state() != State::Browse && table().isModified() && !saveRecord()) return;
  // The form receives nothing but its parent, so kind and flat travel through dm and must be set
  // before it is created. The Turkish list takes the flat from the current reading, the English
  // one from the card in the header; 0 means there was no such row.
  if (language == Language::Turkish) {
    dm->ReportKind = 1;
    dm->ReceiptFlatId = table().currentRow() >= 0 ? table().value(QStringLiteral("KARTID")).toInt() : 0;
  } else {
    dm->ReportKind = 2;
    dm->ReceiptFlatId = kart_.isOpen() && kart_.currentRow() >= 0 ? kart_.value(QStringLiteral("SIRA")).toInt() : 0;
  }
  // Calling an empty std::function throws, so a factory that was cleared ends the command here.
  if (!receiptFormFactory()) return;
  // The form is deleted when this function ends, although this is its parent too. Qt takes a
  // deleted child out of its parent's list, so it is not deleted a second time.
  std::unique_ptr<QDialog> form(receiptFormFactory()(this));
  if (form) ui::runModal(*form);
}

// ---- the notices -------------------------------------------------------------

namespace {

using report::Expr;
using report::field;

// Layout and data meet only through this name: notice() builds its section on it and noticeData()
// fills the rows under it.
const QString kNoticeRows = QStringLiteral("READING");
const QString kSite = QStringLiteral("SITE");
const QString kAmountMask = QStringLiteral(",0.00");

Expr t(const QString& s) { return Expr(s); }
Expr site(const char* column) { return report::side(kSite, QString::fromLatin1(column)); }
Expr fullName() { return report::cat({field("ADI"), t(QStringLiteral(" ")), field("SOYADI")}); }
// This and firstMeter() build formulas, not numbers: the operators on Expr put together an
// expression that is worked out for the row when the notice is printed.
Expr difference() { return field("SONSAYAC") - field("ILKSAYAC"); }
Expr firstMeter() { return difference() * field("FIYAT"); }

// Holds what differs between the two languages, so that notice() can keep a single layout. A text
// that is not set stays empty, as the unit of the difference does in the Turkish notice.
struct NoticeTexts {
  QString name;
  Expr due;       // the due line
  Expr heading;
  QString kind, reading, previous, last, difference, differenceUnit, price, priceUnit, amount;
  QString dates, previousDate, lastDate, total;
  Expr rowAmount, totalAmount;
  bool addressAtFoot;  // the address and telephones under the note, else under the manager
};

// Positions on the right are counted back from the body width, so they follow a change of the
// page. The texts and formulas come ready in x, and the language itself is not known here.
report::ReportDefinition notice(const NoticeTexts& x) {
  report::ReportDefinition def;
  def.name = x.name;
  const double w = def.bodyWidth();
  report::Section& s = def.addSection(kNoticeRows, report::SectionKind::Form);
  report::Band& b = s.detail;
  b.height = 130;
  b.image(QRectF(0, 0, 30, 16), site("LOGO"));
  // The logo takes 30 units on the left. Starting at 32 and giving up 64 in width keeps the text
  // clear of it and still centred on the page, as the same margin is left on the right.
  b.text(32, 0, w - 64, 7, site("UNVANI")).center().withBold().size(12);
  b.text(32, 8, w - 64, 6, site("ADI_SOYADI")).center();
  if (!x.addressAtFoot) b.text(32, 14, w - 64, 10, site("ADRESI")).center().wrap();
  b.hline(26, 0, w);
  b.text(w - 110, 30, 110, 6, x.due).right().withBold();
  b.text(0, 40, w, 8, x.heading).center().withBold().size(11);

  // The values are matched by position, so their order here has to follow that of the settings
  // they fill.
  meterreports::addReadingTable(b, w,
                                {x.kind, x.reading, x.previous, x.last, x.difference, x.differenceUnit, x.price,
                                 x.priceUnit, x.amount, x.dates, x.previousDate, x.lastDate, 52, 6,
                                 QStringLiteral(",0.000"), x.rowAmount});

  // With a width of 190 the caption runs from 80 to 150 and the amount from 150 to 190, so the two
  // meet without overlapping.
  b.text(w - 110, 80, 70, 7, t(x.total)).right().withBold();
  b.text(w - 40, 80, 40, 7, x.totalAmount).withMask(kAmountMask).right().withBold();
  // The last line of the foot starts at 119 and is 6 high, ending at 125 within the band's height
  // of 130. Anything added below it needs a taller band.
  if (x.addressAtFoot) {
    b.text(0, 90, w, 16, field("ACIKLAMA")).wrap();
    b.text(0, 108, w, 10, site("ADRESI")).center().wrap();
    b.text(0, 119, w, 6,
           report::cat({t(QStringLiteral("Tel : ")), site("TEL"), t(QStringLiteral(" ")), site("TEL1"),
                        t(QStringLiteral("  Cep : ")), site("CEP")}))
        .center();
  }
  return def;
}

}  // namespace

// Fills in the texts and formulas of one language and leaves the placing to notice(). No reading
// is fetched here; the fields named must be among the columns that noticeData() selects.
report::ReportDefinition Tfrmsayac::noticeDefinition(Language language) {
  NoticeTexts x;
  if (language == Language::Turkish) {
    // The first meter with the site's surcharge on top.
    const Expr surcharged = firstMeter() + firstMeter() * site("INDIRIM") / Expr(100);
    x.name = QStringLiteral("Sayaç Bildirimi");
    x.due = report::cat({report::dateText(field("SSONTARIH")), t(QStringLiteral(" Tarihine Kadar Ödeyiniz."))});
    x.heading = report::cat({field("CARIKODU"), t(QStringLiteral(" NO'LU DAİRE ")), fullName(),
                             t(QStringLiteral(" SAYAÇ BİLDİRİMİ"))});
    x.kind = QStringLiteral("Ödeme Türü");
    x.reading = QStringLiteral("Okuma");
    x.previous = QStringLiteral("Önceki");
    x.last = QStringLiteral("Son");
    x.difference = QStringLiteral("Fark");
    x.price = QStringLiteral("Fiyat");
    x.priceUnit = QStringLiteral("M3/TL");
    x.amount = QStringLiteral("Tutarı TL");
    x.dates = QStringLiteral("Okuma Tarihleri");
    x.previousDate = QStringLiteral("Önceki");
    x.lastDate = QStringLiteral("Son");
    x.total = QStringLiteral("Ödenecek Miktar Toplamı :");
    // A difference of 30 at a price of 2 with INDIRIM at 10 gives 60 + 60 * 10 / 100 = 66. Row and
    // total share the formula because a notice covers a single reading.
    x.rowAmount = surcharged;
    x.totalAmount = surcharged;
    x.addressAtFoot = true;
  } else {
    // Both meters at the first meter's price, no surcharge.
    x.name = QStringLiteral("Meter Notice");
    x.due = report::cat({t(QStringLiteral("PAYMENT DUE BY ")), report::dateText(field("TARIH"))});
    x.heading = report::cat({t(QStringLiteral("APARTMENT NO: ")), field("CARIKODU"), t(QStringLiteral("  ")),
                             fullName(), t(QStringLiteral("  ELECTRİC METER  İNFORMATİON"))});
    x.kind = QStringLiteral("PAYMENT TYPE");
    x.reading = QStringLiteral("METER READİNG");
    x.previous = QStringLiteral("PREVİOUS READİNG");
    x.last = QStringLiteral("LAST READİNG");
    x.difference = QStringLiteral("TOTAL");
    x.differenceUnit = QStringLiteral("Kw/h");
    x.price = QStringLiteral("PRİCE PER");
    x.priceUnit = QStringLiteral("Kw/TL");
    x.amount = QStringLiteral("TOTAL TL");
    x.dates = QStringLiteral("METER READING DATE");
    x.previousDate = QStringLiteral("PREVİOUS");
    x.lastDate = QStringLiteral("LAST");
    x.total = QStringLiteral("TOTAL DUE  :");
    x.rowAmount = firstMeter();
    // With differences of 30 and 10 and a price of 2 the row shows 60 and the total 60 + 20 = 80,
    // so here the two amounts differ as soon as the second meter has moved.
    x.totalAmount = firstMeter() + (field("SSONSAYAC") - field("SILKSAYAC")) * field("FIYAT");
    x.addressAtFoot = false;
  }
  return notice(x);
}

report::ReportData Tfrmsayac::noticeData(Tdm& module, qint64 readingKey) {
  // The left join keeps the reading when its card is missing; the notice then prints with empty
  // flat fields. The select list already names G, so kindJoin() has to be given that alias. The
  // key is a parameter and picks one reading.
  const QString sql =
      QStringLiteral("SELECT S.SIRAKOD, S.KARTID, S.TARIH, S.SSONTARIH, S.ACIKLAMA, S.SUTURU, S.ILKTARIH, S.SONTARIH, "
                     "S.ILKSAYAC, S.SONSAYAC, S.FIYAT, S.SILKSAYAC, S.SSONSAYAC, S.FIYAT2, K.CARIKODU, K.ADI, "
                     "K.SOYADI, G.ACIKLAMA AS TURADI FROM SAYAC S LEFT JOIN KART K ON K.SIRA = S.KARTID") +
      kindJoin(QStringLiteral("G"), QStringLiteral("S.SUTURU")) + QStringLiteral(" WHERE S.SIRAKOD = ?");
  report::ReportData d;
  d.setRows(kNoticeRows, queryRows(module, sql, {readingKey}));
  // The list has to cover each column that the layout takes from the site row, also INDIRIM, which
  // appears only within the surcharge formula.
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, ADRESI, TEL, TEL1, CEP, INDIRIM, LOGO"));
  return d;
}
