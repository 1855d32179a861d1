/*
 * Runs the year-end carry-over in two stages on one CarryOver object that the dialog owns.
 * RunClick hands the typed values to run() and can be used again after an error; done() calls
 * finish() on the way out and keeps the path of the placed file. Both stages receive callbacks
 * that show progress in step_ and ask before a file is replaced.
 */
#include "core/untyildevir.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/backup.h"
#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/services.h"

Tfrmyildevir::Tfrmyildevir(QWidget* parent)
    : QDialog(parent),
      carry_(std::make_unique<carryover::CarryOver>(*dm)),
      cutOff_(new QLineEdit(this)),
      kind_(new QComboBox(this)),
      description_(new QLineEdit(this)),
      code_(new QLineEdit(this)),
      files_(new QComboBox(this)),
      step_(new QLabel(this)),
      run_(new QPushButton(QStringLiteral("Devir Et"), this)),
      close_(new QPushButton(QStringLiteral("Çıkış"), this)) {
  setObjectName(QStringLiteral("frmyildevir"));
  setWindowTitle(QStringLiteral("Dönem Sonu Devir İşlemi"));
  cutOff_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  description_->setMaxLength(100);
  code_->setEchoMode(QLineEdit::Password);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Devir Tarihi"), cutOff_);
  form->addRow(QStringLiteral("Ödeme Türü"), kind_);
  form->addRow(QStringLiteral("Açıklama"), description_);
  form->addRow(QStringLiteral("Parola Giriniz"), code_);
  form->addRow(QStringLiteral("Devir Yapılacak Data"), files_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(run_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(step_);
  layout->addLayout(buttons);
  connect(run_, &QPushButton::clicked, this, &Tfrmyildevir::RunClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

Tfrmyildevir::~Tfrmyildevir() = default;

void Tfrmyildevir::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Called at every show event, so both lists are emptied before they are filled again. An earlier
// choice of payment kind is lost with that.
void Tfrmyildevir::FormShow() {
  kind_->clear();
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT TURAD FROM TURTANIM ORDER BY TURAD"));
    q.execute();
    // Blank names are left out and equal ones appear once. findText compares exactly and with
    // case, so "Nakit" and "NAKIT" would both be listed.
    while (q.next())
      if (!q.text(0).trimmed().isEmpty() && kind_->findText(q.text(0)) < 0) kind_->addItem(q.text(0));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  // Filling an empty combo box selects its first item. The selection is taken back so that no
  // payment kind counts as chosen until the user picks one; RunClick sends an empty text in that
  // case.
  kind_->setCurrentIndex(-1);
  files_->clear();
  QStringList names;
  ListGdbFiles(dm->settings().mapStoredPath(QStringLiteral("C:\\QUENDRAVOLE\\")), names);
  files_->addItems(names);
}

// The callbacks capture this and so must not be called once the dialog is gone.
carryover::Callbacks Tfrmyildevir::callbacks() {
  carryover::Callbacks c;
  c.step = [this](carryover::Step s, int done, int total) {
    switch (s) {
      case carryover::Step::Copying: step_->setText(QStringLiteral("Dosya kopyalanıyor...")); break;
      case carryover::Step::Copied: step_->setText(QStringLiteral("Borç-ödeme tabloları hesaplanıyor...")); break;
      case carryover::Step::OpeningRow:
        // Only this step uses the two counters: 3 and 40 show as "3 / 40".
        step_->setText(QStringLiteral("Devir bakiyeleri yazılıyor: %1 / %2").arg(done).arg(total));
        break;
      case carryover::Step::Balanced: step_->setText(QStringLiteral("Devir hazır; pencere kapanınca yeni site oluşturulur.")); break;
      default: break;
    }
  };
  c.confirmReplace = [this](const QString& path) { return ui::confirm(carryover::replaceQuestion(path), this); };
  return c;
}

void Tfrmyildevir::RunClick() {
  carryover::Input in;
  in.code = code_->text();
  in.cutOff = cutOff_->text();
  in.paymentKind = kind_->currentIndex() >= 0 ? kind_->currentText() : QString();
  in.description = description_->text();
  try {
    carry_->run(in, callbacks());
  } catch (const carryover::InputError& e) {
    ui::warning(e.message(), this);
  } catch (const db::DbError& e) {
    // The error can come in the middle of a run, and the label would go on naming a step that has
    // stopped. An input error leaves the label alone.
    step_->clear();
    ui::error(e.message(), this);
  }
}

void Tfrmyildevir::done(int result) {
  if (!closing_) {
    // Set before finish(), whose callbacks may open a question and with it an event loop: a second
    // done() arriving meanwhile goes straight to QDialog::done. The flag is never reset, so one
    // dialog object finishes once.
    closing_ = true;
    // Taken before finish() is called. It tells a dialog closed without any finished run, which
    // needs no message, from a copy that was made but not put in place, which gets a warning.
    const bool hadRun = carry_->hasFinishedRun();
    try {
      const carryover::Finished f = carry_->finish(callbacks());
      if (f.placed)
        newSitePath_ = f.file;
      else if (hadRun)
        ui::warning(carryover::notPlacedMessage(carryover::copyPath(*dm)), this);
    } catch (const db::DbError& e) {
      // The error is shown, but the dialog still closes.
      ui::error(e.message(), this);
    }
  }
  QDialog::done(result);
}
