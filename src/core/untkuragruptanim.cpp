#include "core/untkuragruptanim.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

RegisterScreen::Choices Tfrmkuragruptanim::memberChoices() {
  Choices c;
  c.table = QStringLiteral("KURAGRUPTANIM");
  c.key = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.shortCaptions = true;
  return c;
}

Tfrmkuragruptanim::Tfrmkuragruptanim(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      grid_(new ui::DbGrid(table(), body())),
      sira_(new ui::DbEdit(body())),
      kuraad_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())) {
  setWindowTitle(QStringLiteral("Grup Tanım"));
  grid_->addColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra No"));
  grid_->addColumn(QStringLiteral("KURAAD"), QStringLiteral("Grup Adı"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Sıra"), sira_);
  form->addRow(QStringLiteral("Adı"), kuraad_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);
  pages->addTab(page, QStringLiteral("Grup Tanım"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  sira_->bind(table(), QStringLiteral("SIRA"));
  kuraad_->bind(table(), QStringLiteral("KURAAD"));
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
}
