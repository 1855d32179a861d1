#include "billing/unttopluborc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "billing/instalment_plan.h"
#include "billing/unttaksit.h"
#include "billing/unttaksitt.h"
#include "billing/unttaksittt.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/lookupdialog.h"
#include "platform/ui/services.h"

using State = db::Dataset::State;
using bulkcharge::Variant;

namespace {

// Widths of the TEMPBORC columns a series writes into.
constexpr int kKindWidth = 30, kNoteWidth = 100, kGroupWidth = 100, kBlockWidth = 40, kFlagWidth = 40,
              kAreaWidth = 40, kTypeWidth = 20, kCurrencyWidth = 20;

QVariant textOrNull(const QString& s, int width) { return s.isEmpty() ? QVariant() : QVariant(s.left(width)); }

RegisterScreen::Choices stagingChoices() {
  RegisterScreen::Choices c;
  c.table = QStringLiteral("TEMPBORC");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  // Only this desktop's rows; a new row takes the owner.
  c.filterColumn = QStringLiteral("OTURUM");
  c.filterValue = [] { return QVariant(bulkcharge::owner(*dm)); };
  c.deleteVariant = RegisterScreen::DeleteVariant::Confirmed;
  c.showPosition = RegisterScreen::ShowPosition::First;
  return c;
}

}  // namespace

ui::Lookup Tfrmtopluborclanma::expenseKinds() {
  return {QStringLiteral("Ödeme Türü"), {QStringLiteral("Ödeme Tür"), QStringLiteral("Açıklama")}, [] {
            QList<ui::LookupRow> rows;
            db::Query q(dm->database, dm->Tr1,
                        QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM WHERE TIPI='Gider' ORDER BY TURAD, SIRA"));
            q.execute();
            while (q.next()) rows.append({q.value(0), {q.text(0), q.text(1)}});
            return rows;
          }};
}

Tfrmtopluborclanma::Tfrmtopluborclanma(QWidget* parent) : Tfrmtopluborclanma(Variant::AllFlats, parent) {}

Tfrmtopluborclanma::Tfrmtopluborclanma(Variant variant, QWidget* parent)
    : RegisterScreen(stagingChoices(), parent),
      variant_(variant),
      grid_(new ui::EditGrid(table(), body())),
      distribution_(new QPushButton(QStringLiteral("Dağıtım"), this)),
      send_(new QPushButton(QStringLiteral("Gönder"), this)) {
  setWindowTitle(QStringLiteral("Toplu Aidat Borçlandırma"));
  resize(1150, 620);

  // The staging rows only show; the expense kind is picked from its pop-up.
  grid_->addColumn(QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), ui::ColumnFormat::Date);
  grid_->addLookupColumn(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), expenseKinds());
  grid_->addColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), ui::ColumnFormat::Amount);
  grid_->gridModel()->setFooterSum(QStringLiteral("TUTAR"));
  grid_->addColumn(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"));
  grid_->addColumn(QStringLiteral("OZELKOD"), QStringLiteral("Ev Sahibi / Kiraci"));
  grid_->addColumn(QStringLiteral("BLOK"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("APAYI"), QStringLiteral("Arsa Payı"));
  grid_->addColumn(QStringLiteral("MPAYI"), QStringLiteral("MetreKare Payı"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
  const int due = grid_->gridModel()->columnCount();
  grid_->addColumn(QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi"), ui::ColumnFormat::Date);
  grid_->setColumnHidden(due, true);
  grid_->horizontalHeader()->setStretchLastSection(true);

  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  commands->addWidget(distribution_);
  commands->addWidget(send_);
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(commands);
  layout->addWidget(grid_, 1);
  for (QPushButton* b : {distribution_, send_}) b->setAutoDefault(false);

  connect(distribution_, &QPushButton::clicked, this, &Tfrmtopluborclanma::RzToolButton7Click);
  connect(send_, &QPushButton::clicked, this, &Tfrmtopluborclanma::btsorgulaClick);
}

void Tfrmtopluborclanma::showEvent(QShowEvent* event) {
  // What an earlier screen of this desktop left staged goes before the rows are shown.
  if (!cleared_ && !event->spontaneous()) {
    cleared_ = true;
    deleteOwnRows();
  }
  RegisterScreen::showEvent(event);
}

void Tfrmtopluborclanma::done(int result) {
  if (table().isOpen()) table().cancel();
  deleteOwnRows();
  RegisterScreen::done(result);
}

void Tfrmtopluborclanma::deleteOwnRows() {
  try {
    db::Query::exec(dm->database, dm->Tr1, QStringLiteral("DELETE FROM TEMPBORC WHERE OTURUM = ?"),
                    {bulkcharge::owner(*dm)});
    dm->Tr1.commitRetaining();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmtopluborclanma::refreshRows() {
  try {
    if (table().isOpen())
      table().refresh();
    else
      table().open();
    table().first();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

QDialog* Tfrmtopluborclanma::makeDialog() {
  switch (variant_) {
    case Variant::ByBlock: return new Tfrmtaksittt(this);
    case Variant::ByType: return new Tfrmtaksitt(this);
    case Variant::AllFlats: break;
  }
  return new Tfrmtaksit(this);
}

void Tfrmtopluborclanma::RzToolButton7Click() {
  if (!leaveRow()) return;
  clearInstalmentPlan(*dm);
  dm->InstalmentGroup.clear();
  dm->InstalmentType.clear();
  {
    std::unique_ptr<QDialog> dialog(makeDialog());
    ui::runModal(*dialog);
  }
  const QString error = instalmentPlanError(*dm);
  if (!error.isEmpty()) {
    ui::warning(error, this);
    return;
  }
  // The new series replaces this desktop's staged rows, all or none; a
  // dialog closed without a plan leaves none.
  const bool allFlats = variant_ == Variant::AllFlats;
  const QVariantList plan{
      textOrNull(dm->InstalmentDescription, kNoteWidth),
      textOrNull(dm->InstalmentGroup, kGroupWidth),
      textOrNull(dm->InstalmentBlock, kBlockWidth),
      QString(allFlats && dm->InstalmentByLandShare ? QStringLiteral("True") : QStringLiteral("False")).left(kFlagWidth),
      allFlats ? textOrNull(dm->InstalmentAreaFilter, kAreaWidth) : QVariant(),
      textOrNull(dm->InstalmentType, kTypeWidth),
      textOrNull(dm->InstalmentPaymentKind, kKindWidth),
      rtl::fromFixed(dm->TransferAmount),
      textOrNull(dm->InstalmentCurrency, kCurrencyWidth),
      bulkcharge::owner(*dm),
  };
  try {
    db::UnitOfWork unit(dm->Tr1);
    db::Query::exec(dm->database, dm->Tr1, QStringLiteral("DELETE FROM TEMPBORC WHERE OTURUM = ?"),
                    {bulkcharge::owner(*dm)});
    if (dm->ReportKind > 0) {
      qint64 key = dm->NextKey(QStringLiteral("TEMPBORC"), QStringLiteral("SIRA"));
      db::Query insert(dm->database, dm->Tr1,
                       QStringLiteral("INSERT INTO TEMPBORC (SIRA, ISLEMTAR, VADETAR, ACIKLAMA, OZELKOD, BLOK, APAYI, "
                                      "MPAYI, TUR, ODEMETURU, TUTAR, PARABIRIMI, OTURUM) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      writeInstalmentSeries(*dm, dm->Tr1, [&](const QDate& date) {
        insert.setParam(0, key++);
        insert.setParam(1, date);
        insert.setParam(2, date);
        for (int i = 0; i < plan.size(); ++i) insert.setParam(3 + i, plan[i]);
        insert.execute();
      });
    }
    unit.commit();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  refreshRows();
}

void Tfrmtopluborclanma::btsorgulaClick() {
  // The row on screen first: a changed one is stored, an untouched new one dropped.
  if (!leaveRow()) return;
  const bulkcharge::Outcome outcome = bulkcharge::send(*dm, variant_);
  if (outcome.done) {
    accept();
    return;
  }
  ui::error(outcome.error, this);
  refreshRows();
}

void Tfrmtopluborclanma::dxturDblClick(const QString& code) {
  if (!table().isOpen() || table().currentRow() < 0) return;
  try {
    if (table().state() == State::Browse) table().edit();
    table().setValue(QStringLiteral("ODEMETURU"), textOrNull(code, kKindWidth));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

Tfrmtopluborclanmablok::Tfrmtopluborclanmablok(QWidget* parent) : Tfrmtopluborclanma(Variant::ByBlock, parent) {}

Tfrmtopluborclanmatip::Tfrmtopluborclanmatip(QWidget* parent) : Tfrmtopluborclanma(Variant::ByType, parent) {}
