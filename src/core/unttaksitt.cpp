/*
 * Reuses the common instalment filter dialog with its type filter.
 */
#include "core/unttaksitt.h"

Tfrmtaksitt::Tfrmtaksitt(QWidget* parent) : InstalmentFilterDialog(Filter::Type, parent) {}
