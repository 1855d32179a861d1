/*
 * Sets up the shared site entry report screen with the expense side's texts, group table, query
 * and layouts.
 */
#include "accounting/Untraporgenelgider.h"

namespace {
const SiteEntryReportScreen::Side kExpenses{"Genel Gider Raporları", "İşlem Tarihi", "GIDERGRUPTANIM", 80,
                                            &entryreports::expenseQuery, &entryreports::expenseDefinition};
}

TFrmgenelgider::TFrmgenelgider(QWidget* parent) : SiteEntryReportScreen(kExpenses, parent) {}
