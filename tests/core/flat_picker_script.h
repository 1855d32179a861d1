#pragma once
// Scripts the next flat picker a screen opens: it chooses the flat with this
// key, or is closed without a choice for 0 or a key it does not list.

#include <QDialog>

#include "core/untkartarama.h"
#include "platform/ui/scripted_services.h"

inline void pickFlatNext(ui::ScriptedUiServices& script, int sira) {
  script.onModal([sira](QDialog& d) {
    auto& picker = dynamic_cast<Tfrmkartarama&>(d);
    picker.show();
    if (sira == 0 || !picker.flats().locate("SIRA", sira)) return int(QDialog::Rejected);
    picker.choose();
    return int(QDialog::Accepted);
  });
}
