/*
 * Feeds the pasted texts to paste::importFlats and shows its progress in a bar, then closes
 * through afterImport().
 */
#include "core/untdaireaktarim.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/dmpas.h"

TFrmDaireAktarim::TFrmDaireAktarim(QWidget* parent)
    : PasteImportScreen(QStringLiteral("Daire Kayıt Aktarım Modülü"), paste::flatBoxes(), parent),
      progress_(new QProgressBar(this)) {
  progress_->setRange(0, 100);
  progress_->setValue(0);
  footer()->addWidget(progress_);
}

paste::Outcome TFrmDaireAktarim::runImport() {
  progress_->setValue(0);
  return paste::importFlats(*dm, texts(), [this](int percent) {
    if (percent == progress_->value()) return;
    progress_->setValue(percent);
    // Lets the bar repaint during the run. User input is held back, so no click can start a second
    // import meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

void TFrmDaireAktarim::afterImport() { accept(); }
