#pragma once
// Instalment series: a plan collected by a distribution dialog into the
// InstalmentPlan working fields of the data module, turned by the calling
// screen into one dated row per instalment.
//
// Dates advance on 30-day months (StepInstalmentDate). A series is one unit
// of work: it is checked first, written inside a savepoint and committed once
// at the end; a failure on any row rolls every row of the series back.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class Tdm;

namespace db {
class Transaction;
}

// The date after `running` in a series with the given steps: the day and the
// month are advanced on 30-day months, 12 months to a year, working on 16-bit
// unsigned numbers (only the low 16 bits of the steps count). Day 0 becomes
// the 30th of the month before and month 0 December of the year before. A day
// the month does not have (30 February) becomes the month's last day.
//   15.01.2024 +1 month -> 15.02.2024;  31.01.2024 +1 month -> 01.03.2024;
//   30.11.2024 +1 month -> 30.12.2024;  30.01.2025 +1 month -> 28.02.2025.
QDate StepInstalmentDate(const QDate& running, int monthStep, int dayStep);

// The dates of a series of `count` rows starting at `first` (none when count
// is 0 or negative); the first row carries `first` itself.
QList<QDate> instalmentDates(const QDate& first, int count, int monthStep, int dayStep);

// Clears the plan fields a caller clears before it opens a dialog, so that a
// dialog closed without "Dağıt" leaves a count of 0.
void clearInstalmentPlan(Tdm& module);

// The message for a plan that cannot be written ("" when it can): a series of
// one or more rows needs its first date.
QString instalmentPlanError(const Tdm& module);

// Writes the series of the plan in the data module: writeRow is called once
// per row with the row's date (InstalmentRunningDate holds it too), all inside
// one unit of work on `transaction`. Returns the number of rows written (0 for
// a count of 0 or less). Any exception from writeRow, db::DbError included,
// rolls the whole series back and is passed on to the caller.
int writeInstalmentSeries(Tdm& module, db::Transaction& transaction,
                          const std::function<void(const QDate&)>& writeRow);
