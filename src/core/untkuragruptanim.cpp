/*
 * Gives the shared name list screen its table, captions and name column, KURAAD.
 */
#include "core/untkuragruptanim.h"

Tfrmkuragruptanim::Tfrmkuragruptanim(QWidget* parent)
    : NameListScreen({QStringLiteral("KURAGRUPTANIM"), QStringLiteral("Grup Tanım"), QStringLiteral("KURAAD"),
                      QStringLiteral("Sıra No")},
                     parent) {}
