#pragma once
// "Dağıtım Bilgileri" of bulk charging by block: the plan of one block's flats
// ("Blok" required: "Lütfen blok alanını boş geçmeyiniz"); the total shows the
// floor area of the block's flats (KART.GRUBU). See instalment_filter_dialog.h.

#include "billing/instalment_filter_dialog.h"

class Tfrmtaksittt : public InstalmentFilterDialog {
  Q_OBJECT
 public:
  explicit Tfrmtaksittt(QWidget* parent = nullptr);
};
