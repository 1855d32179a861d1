/*
 * Runs the quick entry of meter readings: a grid over this owner's TEMPSAYAC rows, with commands
 * that fill the list, distribute it, print a notice or delete everything. The base class supplies
 * the table and the record commands; the constructor narrows the table to the owner and stamps
 * each new row before it is posted. Every command calls leaveRow first, because the functions in
 * quickmeter and the delete statement work on the stored rows and not on what is still being
 * typed. Commands that change the table behind the grid call reopen afterwards, unless the screen
 * closes.
 */
#include "billing/unthizlisayac.h"

#include <QHeaderView>
#include <QPushButton>

#include "accounting/meter_reports.h"
#include "billing/quick_meter.h"
#include "billing/quick_meter_notice.h"
#include "billing/staged_rows.h"
#include "billing/staging_grid.h"
#include "billing/untayliksayacolustur.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

namespace {

// Widths of the staging row's texts a pick copies in.
constexpr int kDoorWidth = 80, kNameWidth = 80, kBlockWidth = 80, kKindWidth = 40, kNoteWidth = 200;

// No filter column is set here, unlike in staginggrid::ownRowsChoices: the constructor gives the
// table its own condition with a named parameter.
RegisterScreen::Choices stagingChoices() {
  RegisterScreen::Choices c;
  c.table = QStringLiteral("TEMPSAYAC");
  c.key = QStringLiteral("SIRAKOD");
  c.orderBy = quickmeter::rowOrder();
  c.newVariant = RegisterScreen::NewVariant::Committing;
  c.saveVariant = RegisterScreen::SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.savedMessage = Tfrmhizlisayac::savedMessage();
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = RegisterScreen::ShowPosition::First;
  c.enterAsTab = true;
  return c;
}

using staging::textOrNull;

}  // namespace

QString Tfrmhizlisayac::distributeQuestion() {
  return QStringLiteral("Sayaçlar dairelere dağıtılacaktır\rDevam Etmek İsiyor musunuz ?");
}

QString Tfrmhizlisayac::deleteAllQuestion() {
  return QStringLiteral("Ekrandaki Tüm Sayaç Giriş Kayıtları Silinecektir.\rDevam Etmek İsiyor musunuz ?");
}

Tfrmhizlisayac::Tfrmhizlisayac(QWidget* parent)
    : RegisterScreen(stagingChoices(), parent),
      grid_(new ui::EditGrid(table(), body())),
      list_(new QPushButton(QStringLiteral("Aylık Sayaç Listesi Oluştur"), this)),
      distribute_(new QPushButton(QStringLiteral("  Dairelere Sayaç Dağıt   "), this)),
      receipt_(new QPushButton(QStringLiteral("Sayaç Makbuzu Bas"), this)),
      deleteAll_(new QPushButton(QStringLiteral("Tüm Sayaç Girişlerini Sil"), this)) {
  setWindowTitle(QStringLiteral("Hızlı Sayaç Giriş İşlemi"));
  resize(1250, 620);

  // Only this desktop's rows of this screen.
  table().setTable(QStringLiteral("TEMPSAYAC"), quickmeter::ownRowsCondition(), quickmeter::rowOrder());
  // The same condition and parameter are used by the delete in RzToolButton12Click, so what is
  // shown and what is deleted stay the same set. Change them together.
  table().setParam(QStringLiteral("POTURUM"), quickmeter::owner(*dm));
  // Every new row, one appended in the grid too, takes its key (read just
  // before the insert) and its owner.
  auto baseCheck = table().beforePost;
  // The base screen's handler was copied before being replaced and runs first; without that call
  // its checks would be lost.
  table().beforePost = [this, baseCheck](db::Dataset& t) {
    if (baseCheck) baseCheck(t);
    // A changed row that is already stored stops here and keeps its key and owner.
    if (t.state() != State::Insert) return;
    t.setValue(QStringLiteral("SIRAKOD"), nextKey());
    t.setValue(QStringLiteral("OTURUM"), quickmeter::owner(*dm));
  };

  // Reads a field of the given grid row, not of the current one, as the computed columns are
  // worked out for every row.
  auto number = [this](int row, const char* field) {
    return table().value(row, table().fieldIndex(QString::fromLatin1(field)));
  };
  // The column number is kept so that afterPick can tell a picked flat from a picked meter kind.
  doorColumn_ = grid_->addLookupColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"), flatLookup(),
                                       QStringLiteral("TARIH"));
  grid_->addColumn(QStringLiteral("ADSOYAD"), QStringLiteral("Ad Soyad"));
  grid_->addColumn(QStringLiteral("BLOK"), QStringLiteral("Blok"));
  grid_->addDateColumn(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"));
  grid_->addDateColumn(QStringLiteral("SSONTARIH"), QStringLiteral("Son Ödeme Tarihi"));
  kindColumn_ = grid_->addLookupColumn(QStringLiteral("SUTURU"), QStringLiteral("Sayaç Türü"),
                                       meterreports::meterKindLookup(), QStringLiteral("ILKSAYAC"));
  grid_->addTextColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Sayaç Adı"));
  grid_->addTextColumn(QStringLiteral("ILKSAYAC"), QStringLiteral("İlk Sayaç"));
  grid_->addTextColumn(QStringLiteral("SONSAYAC"), QStringLiteral("Son Sayaç"));
  // From 1200 to 1250 shows 50. Without a last reading the cell is empty, but a missing first
  // reading counts as 0, so 1250 alone shows 1250. A last reading below the first shows a negative
  // number.
  grid_->addComputedColumn(QStringLiteral("Fark Sayaç"), [number](int row) {
    const QVariant last = number(row, "SONSAYAC");
    if (last.isNull()) return QString();
    return rtl::formatFloat(QString(), last.toDouble() - number(row, "ILKSAYAC").toDouble());
  });
  grid_->addDateColumn(QStringLiteral("ILKTARIH"), QStringLiteral("İlk Okuma Tarih"));
  grid_->addDateColumn(QStringLiteral("SONTARIH"), QStringLiteral("Son Okuma Tarihi"));
  grid_->addAmountColumn(QStringLiteral("FIYAT"), QStringLiteral("Fiyat"));
  // Price times consumption: 12.5 for 50 units gives 625. The cell stays empty without a price or
  // when the difference is zero or negative, so a row can show a difference and still no amount.
  grid_->addComputedColumn(QStringLiteral("Tutar"), [number](int row) {
    const QVariant price = number(row, "FIYAT");
    const double difference = number(row, "SONSAYAC").toDouble() - number(row, "ILKSAYAC").toDouble();
    if (price.isNull() || !(difference > 0)) return QString();
    return rtl::gridAmount(price.toDouble() * difference);
  });
  grid_->horizontalHeader()->setStretchLastSection(true);

  grid_->pastLastRow = [this] { RzToolButton18Click(); };
  // The key is the flat's SIRA or the kind's TURAD, as the two lookups deliver it. A db::DbError
  // from either call is not caught here but goes on to the grid; dxkartDblClick and dxturDblClick
  // show it themselves.
  grid_->afterPick = [this](int column, const QVariant& key) {
    if (column == doorColumn_) putFlat(key.toLongLong());
    if (column == kindColumn_) putKind(key.toString());
  };

  staginggrid::layOut(body(), grid_, {list_, distribute_, receipt_, deleteAll_});

  connect(list_, &QPushButton::clicked, this, &Tfrmhizlisayac::RzToolButton9Click);
  connect(distribute_, &QPushButton::clicked, this, &Tfrmhizlisayac::RzToolButton10Click);
  connect(receipt_, &QPushButton::clicked, this, &Tfrmhizlisayac::RzToolButton11Click);
  connect(deleteAll_, &QPushButton::clicked, this, &Tfrmhizlisayac::RzToolButton12Click);
}

// SIRAKOD is not filled here, as the key is read only when the row is posted. The owner is set
// here and once more in beforePost, which also covers a row that did not pass through these
// defaults.
void Tfrmhizlisayac::setDefaults(db::Dataset& t) {
  t.setValue(QStringLiteral("TARIH"), ui::today());
  t.setValue(QStringLiteral("KOOPID"), textOrNull(dm->SiteCode, 30));
  t.setValue(QStringLiteral("OTURUM"), quickmeter::owner(*dm));
}

// SIRA is the key and is not shown, so the texts start at the second column of the query. Flats
// sharing a door number are still told apart, because the pick hands back SIRA.
ui::Lookup Tfrmhizlisayac::flatLookup() {
  return {QStringLiteral("Daire No"),
          {QStringLiteral("Daire No"), QStringLiteral("Blok"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
           QStringLiteral("Ünvanı")},
          [] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1,
                        QStringLiteral("SELECT SIRA, CARIKODU, GRUBU, ADI, SOYADI, UNVANI FROM KART "
                                       "WHERE SIRA IS NOT NULL ORDER BY CARIKODU, SIRA"));
            q.execute();
            while (q.next()) rows.append({q.value(0), {q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)}});
            return rows;
          }};
}

// False means there is no current row, or that the edit failed and its message has been shown;
// callers just return. A new row stays in insert state, since only a browsed row needs edit().
bool Tfrmhizlisayac::editCurrent() {
  if (!table().isOpen() || table().currentRow() < 0) return false;
  try {
    if (table().state() == State::Browse) table().edit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
  return true;
}

void Tfrmhizlisayac::focusField(const QString& field) {
  // A field without an editable column gives a negative number, and the focus then stays where it
  // is.
  const int column = grid_->editableColumnOf(field);
  if (column >= 0 && table().currentRow() >= 0) grid_->editCell(table().currentRow(), column);
}

// Throws db::DbError.
void Tfrmhizlisayac::putFlat(qint64 flatId) {
  // Copies the flat's data into the current row, which must already be in edit or insert state. An
  // unknown flat changes nothing.
  db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT CARIKODU, ADI, SOYADI, GRUBU FROM KART WHERE SIRA = ?"));
  q.setParam(0, flatId);
  q.execute();
  if (!q.next()) return;
  const QVariant door = q.value(0);
  table().setValue(QStringLiteral("KARTID"), flatId);
  // The door number is stored twice: in CARIKODU as text cut to 80 characters, null staying null,
  // and in CARKODU as it was read.
  table().setValue(QStringLiteral("CARIKODU"), door.isNull() ? QVariant() : QVariant(door.toString().left(kDoorWidth)));
  table().setValue(QStringLiteral("CARKODU"), door);
  // The width applies to both names joined by a blank, not to each of them.
  table().setValue(QStringLiteral("ADSOYAD"), textOrNull(q.text(1) + QLatin1Char(' ') + q.text(2), kNameWidth));
  table().setValue(QStringLiteral("BLOK"), textOrNull(q.text(3), kBlockWidth));
}

// Throws db::DbError.
void Tfrmhizlisayac::putKind(const QString& code) {
  // TURTANIM also holds kinds of other types, hence the test on TIPI. If a code occurs more than
  // once, the row with the lowest SIRA gives the name, so the same code yields the same name each
  // time.
  const QVariant name = db::Query::scalar(
      dm->database, dm->Tr1,
      QStringLiteral("SELECT FIRST 1 ACIKLAMA FROM TURTANIM WHERE TIPI = ? AND TURAD = ? ORDER BY SIRA"),
      {QStringLiteral("Sayaç"), code});
  table().setValue(QStringLiteral("SUTURU"), textOrNull(code, kKindWidth));
  // A null name becomes empty text before it reaches textOrNull; the code above is stored even
  // when no name was found.
  table().setValue(QStringLiteral("ACIKLAMA"), textOrNull(name.toString(), kNoteWidth));
}

void Tfrmhizlisayac::dxkartDblClick(qint64 flatId) {
  // The row has to be in edit state before putFlat sets its fields. If either step fails, the
  // focus does not move on.
  if (!editCurrent()) return;
  try {
    putFlat(flatId);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  focusField(QStringLiteral("TARIH"));
}

void Tfrmhizlisayac::dxturDblClick(const QString& code) {
  // Follows the same order as dxkartDblClick: edit state, values, then focus.
  if (!editCurrent()) return;
  try {
    putKind(code);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  focusField(QStringLiteral("ILKSAYAC"));
}

// Needed after statements that bypass the dataset, which would otherwise go on showing the old
// rows. It also runs after a failed command, so the grid shows what the table really holds,
// starting at the first row.
void Tfrmhizlisayac::reopen() {
  try {
    table().refresh();
    table().first();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmhizlisayac::RzToolButton9Click() {
  // The row on screen first: a changed one is stored, an untouched new one dropped.
  if (!leaveRow()) return;
  // The fields live in the shared module and outlast this screen. Clearing all six keeps the
  // values of an earlier list out of this one.
  dm->MeterReadingDate.clear();
  dm->MeterDueDate.clear();
  dm->MeterBlock.clear();
  dm->MeterGroup.clear();
  dm->MeterKind.clear();
  dm->MeterUnitPrice = 0;
  {
    // The surrounding block destroys the dialog before the list is built; its values remain in the
    // module's fields.
    Tfrmayliksayacolustur dialog(this);
    // Only the dialog's own button makes a list; "Vazgeç" or closing it builds none.
    if (ui::runModal(dialog) != QDialog::Accepted) return;
  }
  const quickmeter::ListOutcome outcome = quickmeter::buildList(*dm, quickmeter::choicesOf(*dm));
  if (!outcome.done) ui::error(outcome.error, this);
  reopen();
}

void Tfrmhizlisayac::RzToolButton10Click() {
  // The row must be stored before distributing, as distribute gets only the module and cannot see
  // unsaved values in the grid.
  if (!leaveRow()) return;
  if (!ui::confirm(distributeQuestion(), this)) return;
  const quickmeter::DistributeOutcome outcome = quickmeter::distribute(*dm);
  if (outcome.done) {
    ui::informationOk(quickmeter::distributedMessage(outcome), this);
    // Closes the screen only after success; on an error it stays open with the rows read again.
    accept();
    return;
  }
  ui::error(outcome.error, this);
  reopen();
}

void Tfrmhizlisayac::RzToolButton11Click() {
  // The row on screen is stored first, so its notice prints what it shows.
  if (!leaveRow() || !table().isOpen() || table().currentRow() < 0) return;
  // The key is read now and captured by value, so the notice belongs to this row whenever the
  // preview asks for its data.
  const qint64 row = table().value(QStringLiteral("SIRAKOD")).toLongLong();
  previewPrintout(this, quickmeter::noticeDefinition(), [row] { return quickmeter::noticeData(*dm, row); });
}

void Tfrmhizlisayac::RzToolButton12Click() {
  if (!leaveRow()) return;
  if (!ui::confirm(deleteAllQuestion(), this)) return;
  try {
    // The commit is reached only if the delete went through; an exception leaves the block before
    // it.
    db::UnitOfWork unit(dm->Tr1);
    db::Query q(dm->database, dm->Tr1, QStringLiteral("DELETE FROM TEMPSAYAC WHERE ") + quickmeter::ownRowsCondition());
    q.setParam(QStringLiteral("POTURUM"), quickmeter::owner(*dm));
    q.execute();
    unit.commit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  reopen();
}
