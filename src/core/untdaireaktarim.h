#pragma once
// "Daire Kayıt Aktarım Modülü": flats pasted column by column ("Daire No",
// "Blok", ... "Mülk Sahibi"), one flat a line and a block for each block not
// yet defined (paste_import.h, importFlats). The bar under the boxes shows
// the run's progress; the screen closes after a run that wrote its flats.

#include "core/paste_import_screen.h"

class QProgressBar;

class TFrmDaireAktarim : public PasteImportScreen {
  Q_OBJECT
 public:
  explicit TFrmDaireAktarim(QWidget* parent = nullptr);

  QProgressBar* progressBar() const { return progress_; }

 protected:
  paste::Outcome runImport() override;
  void afterImport() override;

 private:
  QProgressBar* progress_;
};
