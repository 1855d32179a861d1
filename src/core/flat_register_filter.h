#pragma once
// What the flat register's side list shows: the status choice ("TÜMÜ",
// "NORMAL", "AYRILDI") and at most one search box build one condition over
// KART. Every search looks for the typed text anywhere in its column and
// never treats '%' or '_' as wildcards; the name search ignores case, the
// door-number and block searches do not. The typed text only ever reaches
// the database as a parameter.

#include <QString>
#include <QVariantList>

enum class FlatSearchBox { None, Name, DoorNumber, Block };

struct FlatRegisterFilter {
  QString where;        // empty: every flat; parameters are :P0, :P1, ...
  QVariantList values;  // the parameters' values in their order
};

// status is the text of the status choice; an unknown text counts as "TÜMÜ".
FlatRegisterFilter flatRegisterFilter(const QString& status, FlatSearchBox box, const QString& text);
