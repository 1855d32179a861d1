#pragma once
// The meter printouts: the notices of a flat's readings ("Sayac Makbuz Bas",
// one page per reading, in Turkish or English) and the meter reading lists
// ("Sayaç Listesi": plain, grouped per flat, or in English). Each screen's
// query is a pure function of its filter, every typed value a parameter;
// the sort orders come from the fixed tables here. A reading names its meter
// kind by the kind's code (TURAD), so the kind is joined by that code.
//
// The amount of a reading on the notices and on the plain and English lists
// is the consumption times the unit price plus the site's surcharge
// (KOOPERATIF.INDIRIM percent of it); the list grouped per flat prints the
// plain product.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/report/data.h"
#include "platform/report/definition.h"
#include "platform/ui/lookupdialog.h"

class Tdm;

namespace meterreports {

// The row set every layout lists.
inline const QString kRows = QStringLiteral("METERS");

struct MeterQuery {
  QString sql;
  QVariantList params;  // in the order of the '?' markers of sql
};

// The notices' filter. Only flats whose ISLEM is "NORMAL" are listed.
struct MeterNoticeFilter {
  QVariant flatFrom, flatTo;            // "Daire No": flat key SIRA between
  QString firstNameFrom, firstNameTo;   // "Adı": ADI between
  QString lastNameFrom, lastNameTo;     // "Soyadı": SOYADI between
  QVariant dateFrom, dateTo;            // "İşlem Tarihi": reading TARIH between
  QString kind;                         // "Sayaç Türü": kind TURAD LIKE
  QString group;                        // "Grup Kodu": OZEL_KODU3 LIKE
  // "Banka No": a reading carries no bank number, so these narrow nothing.
  QString bankFrom, bankTo;
  QString sortEntry;                    // an entry of noticeSortEntries()
};

// The reading list's filter; every flat is listed, whatever its status.
struct MeterListFilter {
  QString door;                // "Daire No": CARIKODU LIKE
  QString firstName;           // "Adı": ADI LIKE
  QString lastName;            // "Soyadı": SOYADI LIKE
  QVariant dateFrom, dateTo;   // "İşlem Tarihi": reading TARIH between
  QString group;               // "Grup Kodu": OZEL_KODU3 LIKE
  QString kind;                // "Sayaç Türü": kind TURAD LIKE
  QString block;               // "Blok": GRUBU =
  QString sortEntry;           // an entry of listSortEntries()
};

// "Sıralama" of the notices (the first is chosen on opening) and its
// ORDER BY list; a text that is no entry orders nothing.
QStringList noticeSortEntries();
QString noticeOrder(const QString& sortEntry);
MeterQuery buildNoticeQuery(const MeterNoticeFilter& filter);

// "Sıralama" of the list; a text that is no entry takes door number and date.
QStringList listSortEntries();
QString listOrder(const QString& sortEntry);
// The list grouped per flat (kind 2) keeps each flat's readings together:
// its rows go by flat first, then by the chosen order.
MeterQuery buildListQuery(const MeterListFilter& filter, int reportKind);

// Runs a statement on the working file. Throws db::DbError.
report::RowSet runQuery(Tdm& module, const MeterQuery& query);

// The layouts of the notices (1 Turkish, 2 English) and of the lists (1, 2
// grouped per flat, 3 English); none for a kind that prints nothing.
// The boxed table of a meter notice: eight columns (kind, previous and last
// reading, difference, unit price, amount, previous and last reading date)
// under their captions, the top edge at `top`. The meter reading screen's
// notices and the notice list share it; they differ in the captions, the
// captions' size, the price's mask and the amount shown.
struct ReadingTable {
  QString kind, reading, previous, last, difference, differenceUnit, price, priceUnit, amount;
  QString dates, previousDate, lastDate;
  double top = 0;
  int captionSize = 7;
  QString priceMask;
  report::Expr rowAmount;
};
void addReadingTable(report::Band& band, double width, const ReadingTable& table);

std::optional<report::ReportDefinition> noticeDefinition(int reportKind);
std::optional<report::ReportDefinition> listDefinition(int reportKind);

// The rows a layout prints and the selected site's row from the master file
// (title, manager, address, telephones, surcharge, logo). Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

// The look-up of "Sayaç Türü": the kinds of class "Sayaç" ("Tür No", "Tür
// Adı"); a pick hands back the kind's code TURAD.
ui::Lookup meterKindLookup();

}  // namespace meterreports
