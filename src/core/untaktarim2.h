#pragma once
// "Data Aktarım Modülü" by owner's name: payments pasted as the columns
// "İşlem Tarihi", "Makbuz No", "Tutar" and the bank's text of each transfer,
// each line paid to every flat whose owner it names (paste_import.h,
// importByName).

#include "core/paste_import_screen.h"

class Tfrmaktarim2 : public PasteImportScreen {
  Q_OBJECT
 public:
  explicit Tfrmaktarim2(QWidget* parent = nullptr);

 protected:
  paste::Outcome runImport() override;
};
