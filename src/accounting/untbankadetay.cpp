/*
 * Lists the movements of one direction across all accounts and edits them in the grid. The
 * direction comes from dm->MovementDirection, which filters the rows and picks the visible amount
 * column, so the opener must set it before the first showing. Picking an account runs
 * takeBankName, which copies the bank's name into ACIKLAMA from bankNames_, a map filled as a side
 * effect of reading the account list. Keys are counted when a row is made and checked again in the
 * beforePost hook.
 */
#include "accounting/untbankadetay.h"

#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>

#include "accounting/bank_movements.h"
#include "billing/Untborcislemi.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;

QString Tfrmbankadetay::generalName() { return QStringLiteral("GENEL ÖDEME"); }

RegisterScreen::Choices Tfrmbankadetay::memberChoices() {
  Choices c;
  c.table = QStringLiteral("BANKAHAREKET");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("ODETAR, SIRA");
  // Every account's movements of the direction the opener stored.
  c.filterColumn = QStringLiteral("ISLEMTIPI");
  // A function and not a value: the direction is taken when the base class asks for the filter,
  // not fixed when the choices are built.
  c.filterValue = [] { return QVariant(dm->MovementDirection); };
  c.newVariant = NewVariant::Simple;
  c.lastBeforeNew = true;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  return c;
}

Tfrmbankadetay::Tfrmbankadetay(QWidget* parent)
    : RegisterScreen(memberChoices(), parent), grid_(new ui::EditGrid(table(), body())) {
  setWindowTitle(QStringLiteral("Banka Hareketleri"));
  resize(1100, 600);

  grid_->addDateColumn(QStringLiteral("ODETAR"), QStringLiteral("Ödeme Tarihi"));
  grid_->addTextColumn(QStringLiteral("ADSOYAD"), QStringLiteral("Adı Soyadı"));
  // The direction is the screen's: it shows and is not edited here.
  grid_->addColumn(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), ui::ColumnFormat::Text);
  bankColumn_ = grid_->addLookupColumn(QStringLiteral("BANKANO"), QStringLiteral("Banka No"), accountLookup(),
                                       QStringLiteral("DEKONT"));
  paymentNameColumn_ =
      grid_->addLookupColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı"), paymentNameLookup());
  grid_->addTextColumn(QStringLiteral("DEKONT"), QStringLiteral("Dekont No"));
  debitColumn_ = grid_->addAmountColumn(QStringLiteral("BORCTUTAR"), QStringLiteral("Yatırılan Tutar"));
  creditColumn_ = grid_->addAmountColumn(QStringLiteral("ALACAKTUTAR"), QStringLiteral("Çekilen Tutar"));
  grid_->addListColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), Tfrmborcislemi::currencies());
  // A picked account names the payment after its bank.
  grid_->afterPick = [this](int column, const QVariant& key) {
    if (column == bankColumn_) takeBankName(key.toString());
  };

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);

  // A new movement's key is checked again as it is stored: another desktop
  // may have stored one under it meanwhile.
  auto basePost = table().beforePost;
  // The hook already in place is kept and run first, then the key is checked; assigning without
  // calling it would drop the base class's own step.
  table().beforePost = [basePost](db::Dataset& t) {
    if (basePost) basePost(t);
    movements::retakeTakenKey(*dm, t);
  };
}

// Any direction other than incoming() shows the ALACAKTUTAR column, so one of the two amounts
// stays visible whatever dm holds.
void Tfrmbankadetay::showDirection() {
  const bool incoming = dm->MovementDirection == movements::incoming();
  grid_->setColumnHidden(debitColumn_, !incoming);
  grid_->setColumnHidden(creditColumn_, incoming);
}

void Tfrmbankadetay::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, for instance when a minimized window is
  // restored; they and later showings with the table open leave columns and focus alone.
  const bool first = !event->spontaneous() && !table().isOpen();
  if (first) showDirection();
  RegisterScreen::showEvent(event);  // reads the rows; an empty list starts a new row
  if (first) grid_->setFocus(Qt::OtherFocusReason);
}

qint64 Tfrmbankadetay::nextKey() { return movements::nextMovementKey(*dm); }

void Tfrmbankadetay::setDefaults(db::Dataset& t) {
  // ISLEMTIPI, the filter, is set by the family.
  t.setValue(QStringLiteral("ODETAR"), ui::today());
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("ADSOYAD"), generalName());
}

ui::Lookup Tfrmbankadetay::accountLookup() {
  return {QStringLiteral("Banka No"), {QStringLiteral("Banka No"), QStringLiteral("Banka Adı")}, [this] {
            QList<ui::LookupRow> rows;
            bankNames_.clear();
            db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO, SIRA"));
            q.execute();
            while (q.next()) {
              const QString number = q.text(0), name = q.text(1);
              // The order by BANKANO, then SIRA lets the lowest key win: for number 12 under SIRA
              // 3 and SIRA 8, the list offers 12 once, with the name from SIRA 3. Rows without a
              // number are skipped.
              if (number.isEmpty() || bankNames_.contains(number)) continue;
              bankNames_.insert(number, name);
              rows.append({number, {number, name}});
            }
            return rows;
          }};
}

ui::Lookup Tfrmbankadetay::paymentNameLookup() {
  return {QStringLiteral("Ödeme Adı"), {QStringLiteral("Ödeme Adı")}, [this] {
            if (!paymentNamesRead_) {
              db::Query q(dm->database, dm->Tr1,
                          QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"));
              q.execute();
              QSet<QString> codes, names;
              while (q.next()) {
                const QString code = q.text(0), name = q.text(1);
                // The first row of a code, its lowest key, names it; a name
                // that two codes share is offered once.
                if (codes.contains(code)) continue;
                // The code is noted before its name is tested, so a code whose first row has an
                // empty name is not named by a later row: it adds nothing to the list.
                codes.insert(code);
                if (name.isEmpty() || names.contains(name)) continue;
                names.insert(name);
                paymentNames_.append({name, {name}});
              }
              // Set after the loop, and kept apart from the list itself, so an empty TURTANIM is
              // not queried again at each opening.
              paymentNamesRead_ = true;
            }
            return paymentNames_;
          }};
}

void Tfrmbankadetay::takeBankName(const QString& bankNo) {
  // The rows are thrown away; the call is made for bankNames_, which it refills. A number still
  // unknown afterwards yields an empty name, and that overwrites ACIKLAMA too.
  if (!bankNames_.contains(bankNo)) accountLookup().rows();
  table().setValue(QStringLiteral("ACIKLAMA"), bankNames_.value(bankNo));
}

void Tfrmbankadetay::dxbankaDblClick(const QString& bankNo) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    // A row in Browse is put into editing before values are set; one already in Insert or Edit
    // keeps its state and its other changes. The name lookup may run a query, so it sits inside
    // the try as well.
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("BANKANO"), bankNo);
    takeBankName(bankNo);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  // Reached on success only: after an error the focus stays where it was, and the cell editor
  // opens on the row just changed.
  grid_->editCell(table().currentRow(), grid_->editableColumnOf(QStringLiteral("DEKONT")));
}
