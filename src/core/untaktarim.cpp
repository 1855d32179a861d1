/*
 * Joins the shared paste screen's door-number boxes to the import that reads their texts.
 */
#include "core/untaktarim.h"

#include "core/dmpas.h"

Tfrmaktarim::Tfrmaktarim(QWidget* parent)
    : PasteImportScreen(QStringLiteral("Data Aktarım Modülü"), paste::doorBoxes(), parent) {}

paste::Outcome Tfrmaktarim::runImport() { return paste::importByDoor(*dm, texts()); }
