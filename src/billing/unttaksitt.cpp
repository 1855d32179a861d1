/*
 * Gives the shared instalment filter dialog its by-type form through Filter::Type.
 */
#include "billing/unttaksitt.h"

Tfrmtaksitt::Tfrmtaksitt(QWidget* parent) : InstalmentFilterDialog(Filter::Type, parent) {}
