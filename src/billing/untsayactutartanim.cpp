/*
 * Edits the table of meter bands in a small form above a grid, both working on the register's one
 * dataset. Form and grid show the bounds through the same boundText, so a bound looks alike in
 * both places. Moving, saving and deleting come from the base class, set up by memberChoices; this
 * class adds only the check of a new band's number just before it is posted.
 */
#include "billing/untsayactutartanim.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

namespace {

const QString kTable = QStringLiteral("SAYACTUTARTANIM");
const QString kKey = QStringLiteral("SIRA");

// A band's bound: shown with one decimal, typed the Turkish way and stored
// as typed (the text shown may be rounded, the value is not).
class BoundEdit : public ui::DbEdit {
 public:
  // Right-aligned like a number, since the base editor holds text.
  explicit BoundEdit(QWidget* parent) : ui::DbEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

 protected:
  QString format(const QVariant& v) const override { return Tfrmsayactutartanim::boundText(v); }
};

}  // namespace

// NULL gives an empty text while 0 gives "0,0", so a missing bound can be told from a zero one. A
// stored 1250,46 is shown as "1.250,5".
QString Tfrmsayactutartanim::boundText(const QVariant& value) {
  if (value.isNull()) return {};
  return rtl::formatFloat(QStringLiteral(",0.0"), value.toDouble());
}

RegisterScreen::Choices Tfrmsayactutartanim::memberChoices() {
  Choices c;
  c.table = kTable;
  c.key = kKey;
  // Ordering by the key makes the last row, where the screen opens, the band with the highest
  // number.
  c.orderBy = kKey;
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;  // no message
  c.deleteVariant = DeleteVariant::Confirmed;
  // Opened with the screen on the last band, as the payment kinds are; an
  // empty table waits for "Yeni".
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = false;
  c.shortCaptions = true;
  return c;
}

Tfrmsayactutartanim::Tfrmsayactutartanim(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      bas_(new BoundEdit(body())),
      bit_(new BoundEdit(body())),
      tutar_(new ui::DbAmountEdit(body())) {
  setWindowTitle(QStringLiteral("Sayaç Fark Tanım"));

  // The fields are known once the table is open; the columns look them up.
  auto boundColumn = [this](const QString& field) {
    return [this, field](int row) { return boundText(table().value(row, table().fieldIndex(field))); };
  };
  grid_->addColumn(kKey, QStringLiteral("Sıra No"));
  grid_->gridModel()->addComputedColumn(QStringLiteral("Sayaç Başlangıç"), boundColumn(QStringLiteral("BAS")));
  grid_->gridModel()->addComputedColumn(QStringLiteral("Sayaç Bitiş"), boundColumn(QStringLiteral("BIT")));
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sayaç Başlangıç"), bas_);
  form->addRow(QStringLiteral("Sayaç Bitiş"), bit_);
  form->addRow(QStringLiteral("Tutar"), tutar_);

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);

  bas_->bind(table(), QStringLiteral("BAS"));
  bit_->bind(table(), QStringLiteral("BIT"));
  tutar_->bind(table(), QStringLiteral("TUTAR"));

  auto familyCheck = table().beforePost;
  // The base's check runs first, so a number is looked up only for a band that passed it.
  table().beforePost = [this, familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    retakeKey(t);
  };
}

// Only inserts are checked; an edited band keeps its number. A missing number skips the query and
// gets the next one directly. If 7 is shown and the count for 7 is 0 it stays, otherwise nextKey
// replaces it.
void Tfrmsayactutartanim::retakeKey(db::Dataset& t) {
  if (t.state() != db::Dataset::State::Insert) return;
  const QVariant shown = t.value(kKey);
  if (!shown.isNull()) {
    const int taken = db::Query::scalar(dm->database, dm->Tr1,
                                        QStringLiteral("SELECT COUNT(*) FROM SAYACTUTARTANIM WHERE SIRA = ?"),
                                        {shown.toLongLong()})
                          .toInt();
    if (taken == 0) return;
  }
  t.setValue(kKey, nextKey());
}
