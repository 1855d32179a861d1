/*
 * Lays out a tabbed edit form above a grid, both working on the table that the base record screen
 * opens. The constructor hands the base class its fixed choices first, then adds the columns, the
 * form and the bindings, so the one class serves different name tables through the names it is
 * given.
 */
#include "core/name_list_screen.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

// Static, because it runs while the base class is being constructed, before any member of this
// screen exists.
RegisterScreen::Choices NameListScreen::choicesFor(const QString& table) {
  Choices c;
  c.table = table;
  c.key = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::Last;
  c.shortCaptions = true;
  return c;
}

NameListScreen::NameListScreen(const Names& names, QWidget* parent)
    : RegisterScreen(choicesFor(names.table), parent),
      grid_(new ui::DbGrid(table(), body())),
      sira_(new ui::DbEdit(body())),
      name_(new ui::DbEdit(body())),
      aciklama_(new ui::DbEdit(body())) {
  setWindowTitle(names.title);
  grid_->addColumn(QStringLiteral("SIRA"), names.keyCaption);
  grid_->addColumn(names.nameColumn, QStringLiteral("Grup Adı"));
  grid_->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  // The key is shown but cannot be typed, and without focus the Tab key goes past it to the name.
  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Sıra"), sira_);
  form->addRow(QStringLiteral("Adı"), name_);
  form->addRow(QStringLiteral("Açıklama"), aciklama_);
  pages->addTab(page, QStringLiteral("Grup Tanım"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  layout->addWidget(grid_, 1);

  sira_->bind(table(), QStringLiteral("SIRA"));
  name_->bind(table(), names.nameColumn);
  aciklama_->bind(table(), QStringLiteral("ACIKLAMA"));
}
