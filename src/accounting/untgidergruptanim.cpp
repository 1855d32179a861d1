/*
 * Sets up the shared group screen for expense groups through constructor arguments; its behaviour
 * comes from EntryGroupScreen.
 */
#include "accounting/untgidergruptanim.h"

Tfrmgidergruptanim::Tfrmgidergruptanim(QWidget* parent)
    : EntryGroupScreen({QStringLiteral("GIDERGRUPTANIM"), QStringLiteral("Gider Grup Tanım"), QStringLiteral("GRUPAD"),
                        QStringLiteral("Sıra No")},
                       {QStringLiteral("BORC"), QStringLiteral("gider")}, parent) {}
