/*
 * Gives the shared instalment filter dialog its by-block form through Filter::Block.
 */
#include "billing/unttaksittt.h"

Tfrmtaksittt::Tfrmtaksittt(QWidget* parent) : InstalmentFilterDialog(Filter::Block, parent) {}
