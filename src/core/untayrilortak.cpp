/*
 * Lets the user choose a flat and then writes a change to it, here marking it as left. pick()
 * turns the key returned by the picker into a row of the page's own KART dataset, copies its texts
 * into read-only edits and emits chosen(). TamamClick() checks the typed date and decision number
 * and hands a callback to applyAndClose(), which runs it with the held key. That key, chosen_, is
 * the state the steps share: 0 means no flat, and nothing is written without one.
 */
#include "core/untayrilortak.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/dmpas.h"
#include "core/flat_status.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/services.h"

namespace {

QLineEdit* display(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  return e;
}

// Stretch 0 keeps a widget at its natural width while the others share the rest, so in {1, 1, 0}
// the two edits grow equally and the button does not. The zero margins keep the row in line with
// the form's plain fields.
QWidget* sideBySide(QWidget* page, std::initializer_list<std::pair<QWidget*, int>> widgets) {
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& [w, stretch] : widgets) layout->addWidget(w, stretch);
  return row;
}

// Gives 0 when the table or the column is not in the catalogue, so a caller must read 0 as "width
// unknown", not as a limit.
int columnWidth(const char* table, const char* column) {
  const catalogue::Table* t = catalogue::findTable(QString::fromLatin1(table));
  const catalogue::Column* c = t ? catalogue::findColumn(*t, QString::fromLatin1(column)) : nullptr;
  return c ? c->width : 0;
}

}  // namespace

// The widgets on the page start as null because page_ itself needs the tab widget, which is made
// in the body. The dialog gets its layout here, so it must not have one already. "Tamam" is left
// unconnected: each dialog connects it to its own check.
FlatStatusPage::FlatStatusPage(QDialog* dialog, const QString& pageTitle)
    : QObject(dialog),
      dialog_(dialog),
      flats_(dm->database, dm->Tr1),
      page_(nullptr),
      form_(nullptr),
      ok_(new QPushButton(QStringLiteral("Tamam"), dialog)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), dialog)),
      search_(nullptr),
      block_(nullptr),
      door_(nullptr),
      owner_(nullptr),
      first_(nullptr),
      last_(nullptr) {
  flats_.setTable(QStringLiteral("KART"), {}, QStringLiteral("CARIKODU, GRUBU"));
  auto* pages = new QTabWidget(dialog);
  page_ = new QWidget(pages);
  form_ = new QFormLayout(page_);
  search_ = new QPushButton(QStringLiteral("Daire Arama"), page_);
  block_ = display(page_);
  door_ = display(page_);
  owner_ = display(page_);
  first_ = display(page_);
  last_ = display(page_);
  form_->addRow(QStringLiteral("Daire No"), sideBySide(page_, {{block_, 1}, {door_, 1}, {search_, 0}}));
  form_->addRow(QStringLiteral("Mülk Sahibi"), owner_);
  form_->addRow(QStringLiteral("Adı Soyadı"), sideBySide(page_, {{first_, 1}, {last_, 1}}));
  pages->addTab(page_, pageTitle);

  // No button answers Enter in an editor: the dialog has no default button.
  for (QPushButton* b : {search_, ok_, exit_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(exit_);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(pages);
  layout->addLayout(buttons);

  connect(search_, &QPushButton::clicked, this, &FlatStatusPage::pick);
  connect(exit_, &QPushButton::clicked, dialog, &QDialog::reject);
}

// The held key changes only after the row is found, so a cancelled picker, a missing row or a
// database error leaves the earlier choice and its texts standing.
void FlatStatusPage::pick() {
  const int sira = PickFlat(0);
  if (sira <= 0) return;
  try {
    // A dataset left open by an earlier pick is read again, so that the row shown is a current
    // one.
    if (!flats_.isOpen()) flats_.open();
    else flats_.refresh();
    flats_.first();
    if (!flats_.locate(QStringLiteral("SIRA"), sira)) return;
  } catch (const db::DbError& e) {
    ui::error(e.message(), dialog_);
    return;
  }
  chosen_ = sira;
  block_->setText(flats_.text(QStringLiteral("GRUBU")));
  door_->setText(flats_.text(QStringLiteral("CARIKODU")));
  owner_->setText(flats_.text(QStringLiteral("UNVANI")));
  first_->setText(flats_.text(QStringLiteral("ADI")));
  last_->setText(flats_.text(QStringLiteral("SOYADI")));
  // Emitted last, so a slot already finds the key held and the fields filled.
  emit chosen();
}

void FlatStatusPage::clear() {
  chosen_ = 0;
  for (QLineEdit* e : {block_, door_, owner_, first_, last_}) e->clear();
}

// A false result drops the choice, so the user has to pick again. A DbError keeps it, so "Tamam"
// can be pressed once more with the same flat.
void FlatStatusPage::applyAndClose(const std::function<bool(int sira)>& change) {
  if (chosen_ <= 0) return;
  try {
    if (!change(chosen_)) {
      clear();
      return;
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), dialog_);
    return;
  }
  dialog_->accept();
}

QString Tfrmayrilortak::missingInputMessage() {
  return QStringLiteral(" Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! ");
}

// flat_ has to be declared before date_ and decision_, since both are created on its page and
// members are initialized in declaration order.
Tfrmayrilortak::Tfrmayrilortak(QWidget* parent)
    : QDialog(parent),
      flat_(new FlatStatusPage(this, QStringLiteral("Ayrılan Daire İşlemi"))),
      date_(new ui::DbDateEdit(flat_->page())),
      decision_(new QLineEdit(flat_->page())) {
  setWindowTitle(QStringLiteral("Ayrılan Daire Bilgileri"));
  // Without the test, an unknown width of 0 would become a maximum length of 0 and the field would
  // take no text.
  if (const int width = columnWidth("KART", "IPTALSAYI"); width > 0) decision_->setMaxLength(width);
  flat_->form()->addRow(QStringLiteral("Çıkış Tarihi"), date_);
  flat_->form()->addRow(QStringLiteral("Yön. Karar No"), decision_);
  date_->lineEdit()->setText(rtl::dateText(ui::today()));
  connect(flat_, &FlatStatusPage::chosen, decision_, [this] { decision_->setFocus(); });
  connect(okButton(), &QPushButton::clicked, this, &Tfrmayrilortak::TamamClick);
}

void Tfrmayrilortak::TamamClick() {
  const QString dateText = date_->lineEdit()->text().trimmed();
  const QString decision = decision_->text().trimmed();
  // Both texts are trimmed first, so a field holding only spaces counts as missing.
  if (dateText.isEmpty() || decision.isEmpty()) {
    ui::informationOk(missingInputMessage(), this);
    return;
  }
  const auto date = rtl::parseDate(dateText);
  if (!date) {
    ui::warning(rtl::parseDateError(dateText), this);
    date_->setFocus();
    return;
  }
  // Capturing by reference works because applyAndClose() calls the function before it returns,
  // while date and decision still exist.
  flat_->applyAndClose([&](int sira) { return flatstatus::markFlatLeft(*dm, sira, *date, decision); });
}
