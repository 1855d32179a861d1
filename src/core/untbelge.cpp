/*
 * Shows the seven document answers of one flat and saves them on its KART row. The first show runs
 * FormShow(), which opens the row for OwnerFlatId and puts it into editing; the combo boxes are
 * bound to that row. KaydetClick() posts it and the afterPost hook commits, while done() cancels
 * whatever is still unposted.
 */
#include "core/untbelge.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/dataeditor.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

QString Tfrmbelge::yes() { return QStringLiteral("Evet"); }
QString Tfrmbelge::no() { return QStringLiteral("Hayır"); }

QStringList Tfrmbelge::questions() {
  return {QStringLiteral("3 Adet Resim Alındı Mı?"),         QStringLiteral("İkametgah İlmuhaberi Alındı Mı?"),
          QStringLiteral("Nüfus Cüzdanı Sureti Alındı Mı?"), QStringLiteral("Genel Gider Aidatı  Alındı Mı?"),
          QStringLiteral("Bakanlık Formu Alındı Mı?"),       QStringLiteral("Ortaklık Taahütnamesi Alındı Mı?"),
          QStringLiteral("Ön Kayıf Formu Alındı Mı?")};
}

Tfrmbelge::Tfrmbelge(QWidget* parent)
    : QDialog(parent),
      flat_(dm->database, dm->Tr1),
      save_(new QPushButton(QStringLiteral("Kaydet"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(QStringLiteral("Belgeler"));
  flat_.setTable(QStringLiteral("KART"), QStringLiteral("SIRA = :PSIRA"));
  // A saved answer is durable at once.
  flat_.afterPost = [](db::Dataset&) { dm->Tr1.commitRetaining(); };

  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  const QStringList asked = questions();
  // The loop index picks both the question and its column: i = 0 gives BELGE1, i = 6 gives BELGE7.
  // questions() must therefore keep as many entries as answers_, in column order.
  for (int i = 0; i < int(answers_.size()); ++i) {
    auto* box = new ui::DbComboBox(page);
    box->setItems({yes(), no()});
    box->bind(flat_, QStringLiteral("BELGE%1").arg(i + 1));
    answers_[size_t(i)] = box;
    form->addRow(asked[i], box);
  }
  pages->addTab(page, QStringLiteral("Gerekli Belgeler"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
  save_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(save_, &QPushButton::clicked, this, &Tfrmbelge::KaydetClick);
  connect(cancel_, &QPushButton::clicked, this, &Tfrmbelge::VazgecClick);
}

Tfrmbelge::~Tfrmbelge() = default;

void Tfrmbelge::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Loading again on these or on a later show would discard answers being edited.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void Tfrmbelge::FormShow() {
  try {
    flat_.close();
    // OwnerFlatId is text: " 42 " gives 42, while "abc" gives a null parameter. In SQL a
    // comparison with NULL is not true, so the result is empty and no row goes into editing.
    bool ok = false;
    const qlonglong sira = dm->OwnerFlatId.trimmed().toLongLong(&ok);
    flat_.setParam(QStringLiteral("PSIRA"), ok ? QVariant(sira) : QVariant());  // no number: no flat
    flat_.open();
    if (!flat_.isEmpty()) flat_.edit();  // the answers are edited in place
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmbelge::KaydetClick() {
  // Pending editor input has to reach the row before it is posted; if commitEditors() refuses,
  // nothing is saved.
  if (!flat_.isOpen() || !ui::commitEditors(flat_)) return;
  try {
    if (flat_.state() == db::Dataset::State::Edit) flat_.post();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmbelge::VazgecClick() { close(); }

// Accepting, rejecting and closing a visible dialog all pass through here, so the cancel does not
// depend on which way the user leaves.
void Tfrmbelge::done(int result) {
  if (flat_.isOpen()) flat_.cancel();  // unsaved answers go with the screen
  QDialog::done(result);
}
