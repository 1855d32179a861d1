#pragma once
// The printouts of the two overviews, each over the rows the overview's grid
// holds when it is asked for (row set kRows), headed by the site's logo and
// title (side "SITE", read from the master file), with the print date after
// the last line.
//
// The ledger lines' lists: "Tahakkuk Listesi" with the sums of debt, paid
// and interest after "Tutar :"; its English twin, whose debt lines
// ("Borç") print in bold; and the list grouped by the user who recorded the
// line, each user's lines once under "Kullanıcı Adı : " and the name.
//
// The balance lists: one line per flat with its four amounts and their sums
// at the end, and "Yönetim Kurulu" with the site's ADI_SOYADI. The Turkish
// lists print the stored balance (TOPLAM) and its sum; the English list
// prints BORC - ALACAK + FAIZ per line and, as its total, the sum of BORC
// minus the sum of ALACAK plus the sum of FAIZ.

#include <QString>

#include "platform/report/data.h"
#include "platform/report/definition.h"

class QWidget;
class Tdm;

namespace overviews {

inline const QString kRows = QStringLiteral("ROWS");

enum class LineReport {
  List,     // "Tahakkuk Listesi"
  English,  // "Tahakkuk Listesi İngilizce"
  ByUser,   // "Kullanıcı Adına Göre Liste"
};

enum class BalanceReport {
  Status,       // "Borç Ödenen Durum Listesi"
  English,      // "Borç Ödenen Durum Listesi (İngilizce)"
  Debtors,      // "Borcu Olan Dairelerin Listesi"
  Enforcement,  // "İcraya Verilen Dairelerin Listesi"
  Lawsuit,      // "Dava Edilen Dairelerin Listesi"
  Warning,      // "İhtar Edilen Dairelerin Listesi"
};

report::ReportDefinition lineDefinition(LineReport kind);
report::ReportDefinition balanceDefinition(BalanceReport kind);

// The lines as the list grouped by user takes them: each user's lines
// together, users in the order they first appear, a user's lines in the
// order given.
report::RowSet groupedByUser(const report::RowSet& lines);

// The rows with the selected site's row (title, chairman, logo). Throws db::DbError.
report::ReportData overviewData(Tdm& module, report::RowSet rows);

// The printout over the rows, with the site's row, in the preview.
void previewOverview(QWidget* parent, const report::ReportDefinition& definition, const report::RowSet& rows);

}  // namespace overviews
