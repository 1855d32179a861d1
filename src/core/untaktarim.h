#pragma once
// "Data Aktarım Modülü" by door number: payments pasted as the columns
// "İşlem Tarihi", "Makbuz No", "Daire No", "Tutar", "Açıklama" and
// "Blok No", each line paid to the flat of its door number and block
// (paste_import.h, importByDoor).

#include "core/paste_import_screen.h"

class Tfrmaktarim : public PasteImportScreen {
  Q_OBJECT
 public:
  explicit Tfrmaktarim(QWidget* parent = nullptr);

 protected:
  paste::Outcome runImport() override;
};
