#pragma once
// The spreadsheet list: the accrual ledger (TAHAKKUK) summed per flat and
// payment kind, or per flat and month, in six layouts. Every line carries
// BORC (the debts), ALACAK (the paid amounts), FAIZ (the interest) and
// TUTAR = BORC - ALACAK + FAIZ, each an empty amount counting as 0, so a
// kind with debt lines only still shows its debt as its TUTAR. A flat
// without ledger lines is in no list.
//
// Each filled field adds one condition, compared with "=" and passed as a
// parameter; the period only when both dates are given. The month list is
// ordered by the month's name as text ("Aralık" before "Ocak").

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/filter_builder.h"
#include "platform/report/data.h"
#include "platform/report/definition.h"

class Tdm;

namespace spreadsheet {

// The row set every layout lists.
inline const QString kRows = QStringLiteral("ROWS");

enum class Command {
  General,     // "Çarşaf Liste Hazırla (Genel Döküm)": in the "Sırala" order
  ByKindName,  // "(Ödeme Adına Göre Listele)"
  ByBlock,     // "(Bloğuna Göre Listele)"
  ByGroup,     // "(Grubuna Göre Listele)"
  ByMonth,     // "(Aylara Göre Listele)": the per-month sums
  ByFlat,      // "(Dairelere Göre Listele)"
};

struct Filter {
  QDate from, to;    // "İşlem Tarihi": ISLEMTARIHI
  QString door;      // "Daire No": CARIKODU (a whole number)
  QString title;     // "Ünvanı"
  QString firstName; // "Adı"
  QString lastName;  // "Soyadı"
  QString block;     // "Blok": GRUBU
  QString group;     // "Grubu": OZEL_KODU3
  QString status;    // "İşlem": ISLEM
  QString kindName;  // "Ödeme Türü": the line's ODEMEAD
  int sort = 0;      // "Sırala", by the entry's index
};

// The menu's captions in Command's order.
QStringList commandCaptions();
// "Sırala", "Grubu" and "İşlem" entries (the lists have an empty entry first).
QStringList sortEntries();
QStringList groupEntries();
QStringList statusEntries();

bool perMonth(Command command);

// The statement of a command: per flat and kind (SIRA, CARIKODU, GRUBU,
// OZEL_KODU3, ADI, SOYADI, UNVANI, ODEMETURU, ODEMEAD and the sums) or per
// flat and month (AY in place of the kind).
FilterBuilder query(const Filter& filter, Command command);

// Runs it. Throws db::DbError.
report::RowSet rows(Tdm& module, const Filter& filter, Command command);

// The command's layout: the site's logo and title over the list's title,
// one line per row with its four amounts, the groups closing with "Toplam
// Tutar : " and the end with "Genel Toplam Tutar : " (the general list has
// "Toplam Tutar : " only).
report::ReportDefinition definition(Command command);

// The rows with the selected site's row. Throws db::DbError.
report::ReportData data(Tdm& module, report::RowSet rows);

}  // namespace spreadsheet
