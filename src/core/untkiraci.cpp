/*
 * Lays out the record screen for KIRACI: a grid above a tab page of editors, all working on the
 * one dataset that the RegisterScreen base supplies through table(). The constructor does nearly
 * everything: it passes the base its choices, adds the grid columns, then uses three local helpers
 * to create each editor, bind it to a column and enter it in editors_. editorOf() later finds an
 * editor there by column name. No loading or saving is written here; this class only adds the
 * layout.
 */
#include "core/untkiraci.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/untaile.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"

// The "Veriliş Nedeni" box offers these texts as suggestions. Rewording one does not change rows
// that are already stored.
QStringList Tfrmkiraci::issueReasons() {
  return {QStringLiteral("Değiştirme"), QStringLiteral("Doğum"), QStringLiteral("Kayıp"), QStringLiteral("Yeniden"),
          QStringLiteral("Yenileme")};
}

QStringList Tfrmkiraci::maritalStates() { return {QStringLiteral("Evli"), QStringLiteral("Bekar")}; }

// Keys are entered in upper case, so a new editor must be registered that way too.
// QString::toUpper() ignores the system locale, so "adi" becomes "ADI" even on a Turkish system.
// An unknown column gives the null pointer that QHash::value() returns by default.
QWidget* Tfrmkiraci::editorOf(const QString& column) const { return editors_.value(column.toUpper()); }

// The base is complete before grid_ is initialised, which is why table() and body() can already be
// used in the initialiser list.
Tfrmkiraci::Tfrmkiraci(QWidget* parent)
    : RegisterScreen(flatResidentChoices(QStringLiteral("KIRACI")), parent), grid_(new ui::DbGrid(table(), body())) {
  setWindowTitle(QStringLiteral("Ev Sahibi Bilgileri"));
  resize(900, 600);

  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No"));
  grid_->addColumn(QStringLiteral("CEPTEL"), QStringLiteral("Cep Telefonu"));
  grid_->addColumn(QStringLiteral("EVTEL"), QStringLiteral("Ev Telefonu"));
  grid_->addColumn(QStringLiteral("PLAKA"), QStringLiteral("Araç Plakası"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);

  // Each editor is made, bound and placed in one step.
  auto text = [&](QWidget* parent, const char* column) {
    auto* e = new ui::DbEdit(parent);
    e->bind(table(), QString::fromLatin1(column));
    // The map keeps one editor per column. Binding a column a second time would leave both editors
    // on the page, but editorOf() would find only the later one.
    editors_.insert(QString::fromLatin1(column), e);
    return e;
  };
  auto date = [&](QWidget* parent, const char* column) {
    auto* e = new ui::DbDateEdit(parent);
    e->bind(table(), QString::fromLatin1(column));
    editors_.insert(QString::fromLatin1(column), e);
    return e;
  };
  auto choice = [&](QWidget* parent, const char* column, const QStringList& items) {
    auto* box = new ui::DbComboBox(parent);
    box->setFreeText(true);  // the choices are suggestions
    box->setItems(items);
    box->bind(table(), QString::fromLatin1(column));
    editors_.insert(QString::fromLatin1(column), box);
    return box;
  };

  // This layout has no parent until pageLayout takes it in below. No tab order is set in this
  // constructor, so Tab follows the order in which the editors are created: moving a row here also
  // moves its place in the Tab sequence.
  auto* person = new QFormLayout;
  person->addRow(QStringLiteral("Adı"), text(page, "ADI"));
  person->addRow(QStringLiteral("Soyadı"), text(page, "SOYADI"));
  person->addRow(QStringLiteral("Ev Adresi"), text(page, "EVADRES"));
  person->addRow(QStringLiteral("İş Adresi"), text(page, "ISADRES"));
  person->addRow(QStringLiteral("Ev Telefonu"), text(page, "EVTEL"));
  person->addRow(QStringLiteral("İş Telefonu"), text(page, "ISTEL"));
  person->addRow(QStringLiteral("Cep Telefonu"), text(page, "CEPTEL"));
  person->addRow(QStringLiteral("Araç Plakası"), text(page, "PLAKA"));
  person->addRow(QStringLiteral("Katı"), text(page, "KATI"));
  person->addRow(QStringLiteral("Daire No"), text(page, "DAIRE"));
  person->addRow(QStringLiteral("Aile Durum"), text(page, "AILEDURUM"));
  person->addRow(QStringLiteral("Kişi Sayısı"), text(page, "KISISAY"));

  auto* card = new QGroupBox(QStringLiteral("Nüfus Cüzdanı"), page);
  auto* identity = new QFormLayout(card);
  identity->addRow(QStringLiteral("Seri"), text(card, "SERINO"));
  identity->addRow(QStringLiteral("No"), text(card, "KIMLIKNO"));
  identity->addRow(QStringLiteral("TC Kimlik No"), text(card, "TCKIMLIK"));
  identity->addRow(QStringLiteral("Baba Adı"), text(card, "BABAAD"));
  identity->addRow(QStringLiteral("Ana Adı"), text(card, "ANAAD"));
  identity->addRow(QStringLiteral("Doğum Yeri"), text(card, "DOGYER"));
  identity->addRow(QStringLiteral("Doğum Tarihi"), date(card, "DOGTAR"));
  identity->addRow(QStringLiteral("Verildiği Yer"), text(card, "VERYER"));
  // The box also accepts a reason outside the list, so code reading VERNEDEN cannot count on one
  // of the five texts.
  identity->addRow(QStringLiteral("Veriliş Nedeni"), choice(card, "VERNEDEN", issueReasons()));
  identity->addRow(QStringLiteral("Veriliş Tarihi"), date(card, "VERTAR"));
  identity->addRow(QStringLiteral("Medeni Hali"), choice(card, "MEDHAL", maritalStates()));
  identity->addRow(QStringLiteral("İl"), text(card, "IL"));
  identity->addRow(QStringLiteral("İlçe"), text(card, "ILCE"));
  // The column name has three Ls here, and editorOf() finds this editor only under that spelling.
  identity->addRow(QStringLiteral("Mahalle Köy"), text(card, "MAHALLLE"));
  identity->addRow(QStringLiteral("Cilt No"), text(card, "CILTNO"));
  identity->addRow(QStringLiteral("Aile Sıra No"), text(card, "AILESIRANO"));
  identity->addRow(QStringLiteral("Sıra No"), text(card, "SIRANO"));
  identity->addRow(QStringLiteral("Kayıt No"), text(card, "KAYITNO"));

  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->addLayout(person, 1);
  pageLayout->addWidget(card, 1);
  pages->addTab(page, QStringLiteral("Ev Sahibi Bilgileri"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch factors 1 and 2 give the grid about a third of the height and the editors the
  // rest.
  layout->addWidget(grid_, 1);
  layout->addWidget(pages, 2);
}
