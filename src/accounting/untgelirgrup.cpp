/*
 * Gives EntryGroupScreen the income group table, its name column and the captions; the base does
 * the rest.
 */
#include "accounting/untgelirgrup.h"

Tfrmgelirgruptanim::Tfrmgelirgruptanim(QWidget* parent)
    : EntryGroupScreen({QStringLiteral("GELIRGRUPTANIM"), QStringLiteral("Gelir Grup Tanım"), QStringLiteral("GRUPAD"),
                        QStringLiteral("Sıra No")},
                       {QStringLiteral("ODEME"), QStringLiteral("gelir")}, parent) {}
