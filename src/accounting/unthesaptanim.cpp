/*
 * Configures the common record screen for account definitions and adds a grid, four bound fields
 * and a check on new row numbers. The base class runs the commands according to the choices passed
 * to it; the grid and the fields share its dataset, so they follow the same current row. Just
 * before a new row is posted, its number is tested against the table and replaced if it is missing
 * or taken.
 */
#include "accounting/unthesaptanim.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

// Static because it is called for the base class's constructor argument, before this object's own
// members exist.
RegisterScreen::Choices Tfrmhesaptanim::memberChoices() {
  Choices c;
  c.table = QStringLiteral("HESAPTANIM");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("HESAPKODU");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.newWhenEmpty = true;
  c.shortCaptions = true;
  return c;
}

Tfrmhesaptanim::Tfrmhesaptanim(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      sira_(new ui::DbEdit(body())),
      hesapKodu_(new ui::DbEdit(body())),
      hesapAdi_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())) {
  setWindowTitle(QStringLiteral("Hesap Tanım"));
  grid_->addColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra No"));
  grid_->addColumn(QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu"));
  grid_->addColumn(QStringLiteral("HESAPADI"), QStringLiteral("Hesap Adı"));

  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sıra No"), sira_);
  form->addRow(QStringLiteral("Hesap Kodu"), hesapKodu_);
  form->addRow(QStringLiteral("Hesap Adı"), hesapAdi_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);

  sira_->bind(table(), QStringLiteral("SIRA"));
  hesapKodu_->bind(table(), QStringLiteral("HESAPKODU"));
  hesapAdi_->bind(table(), QStringLiteral("HESAPADI"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));

  // The base class may have set its own beforePost; it is kept and called first, since assigning a
  // new one would otherwise discard it.
  auto familyCheck = table().beforePost;
  table().beforePost = [familyCheck](db::Dataset& t) {
    if (familyCheck) familyCheck(t);
    if (t.state() != db::Dataset::State::Insert) return;
    const QVariant key = t.value(QStringLiteral("SIRA"));
    // A free number is left alone. If the row was counted as 8 and another row 8 has been stored
    // since, the count is 1 and a new key is fetched; a null number takes the same path.
    if (!key.isNull() &&
        db::Query::scalar(dm->database, dm->Tr1, QStringLiteral("SELECT COUNT(*) FROM HESAPTANIM WHERE SIRA = ?"),
                          {key})
                .toLongLong() == 0)
      return;
    t.setValue(QStringLiteral("SIRA"), dm->NextKey(QStringLiteral("HESAPTANIM"), QStringLiteral("SIRA")));
  };
}
