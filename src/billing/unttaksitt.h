#pragma once
// "Dağıtım Bilgileri" of bulk charging by type: the plan of the flats of one
// type ("Tipi" required: "Lütfen tipi alanını boş geçmeyiniz"); the total shows
// the floor area of the type's flats (KART.KAYDEDEN). See
// instalment_filter_dialog.h.

#include "billing/instalment_filter_dialog.h"

class Tfrmtaksitt : public InstalmentFilterDialog {
  Q_OBJECT
 public:
  explicit Tfrmtaksitt(QWidget* parent = nullptr);
};
