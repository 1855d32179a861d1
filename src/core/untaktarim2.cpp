/*
 * Joins the shared paste screen's owner-name boxes to the import that reads their texts.
 */
#include "core/untaktarim2.h"

#include "core/dmpas.h"

Tfrmaktarim2::Tfrmaktarim2(QWidget* parent)
    : PasteImportScreen(QStringLiteral("Data Aktarım Modülü"), paste::nameBoxes(), parent) {}

paste::Outcome Tfrmaktarim2::runImport() { return paste::importByName(*dm, texts()); }
