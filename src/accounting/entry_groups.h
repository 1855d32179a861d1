#pragma once
// The groups of the site's general incomes and expenses: a plain list of
// names with a note (SIRA, GRUPAD, ACIKLAMA). An entry names its group by
// the name (OZELKOD of the site-level rows, KARTID 0), so a group that
// entries still name is not deleted; the message says how many name it.

#include "core/name_list_screen.h"

class EntryGroupScreen : public NameListScreen {
  Q_OBJECT
 public:
  struct Entries {
    QString table;  // ODEME, BORC
    QString noun;   // "gelir", "gider"
  };
  EntryGroupScreen(const Names& names, const Entries& entries, QWidget* parent);

 protected:
  QString deleteRefusal() override;

 private:
  Entries entries_;
};
