/*
 * Sets up the shared site entry report screen with the income side's texts, group table, query and
 * layouts.
 */
#include "accounting/Untgenelgelir.h"

namespace {
const SiteEntryReportScreen::Side kIncomes{"Genel Gelir Raporları", "Ödeme Tarihi", "GELIRGRUPTANIM", 120,
                                           &entryreports::incomeQuery, &entryreports::incomeDefinition};
}

Tfrmgenelgelir::Tfrmgenelgelir(QWidget* parent) : SiteEntryReportScreen(kIncomes, parent) {}
