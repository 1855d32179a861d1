/*
 * Sets up the shared name list screen for GRUPTANIM, with GRUPAD as name.
 */
#include "core/untgruptanim.h"

Tfrmgruptanim::Tfrmgruptanim(QWidget* parent)
    : NameListScreen({QStringLiteral("GRUPTANIM"), QStringLiteral("Blok Tanım"), QStringLiteral("GRUPAD"),
                      QStringLiteral("Sıra no")},
                     parent) {}
