/*
 * Works out the dates of an instalment series from the data module's plan fields and passes them
 * one by one to a row writer inside one unit of work. Each date is derived from the one before, so
 * a day cut at a month's end stays cut later: 30.01.2025 gives 28.02.2025, then 28.03.2025. The
 * plan must be checked before writing, because the writer does not test the first date.
 */
#include "billing/instalment_plan.h"

#include "core/dmpas.h"
#include "platform/db/transaction.h"

QDate StepInstalmentDate(const QDate& running, int monthStep, int dayStep) {
  // The arithmetic is that of 16-bit unsigned numbers throughout.
  using u16 = quint16;
  u16 d = u16(running.day());
  u16 m = u16(running.month());
  u16 y = u16(running.year());
  const u16 ms = u16(monthStep & 0xFFFF);
  const u16 ds = u16(dayStep & 0xFFFF);

  d = u16(d + ds);
  // The day's carry must be taken before the day is reduced below. 15.11.2024 plus 1 month and 20
  // days: day 35 carries 1, month 13 becomes January 2025, and the result is 05.01.2025.
  m = u16(m + ms + d / 30);
  y = u16(y + m / 12);
  m = u16(m % 12);
  d = u16(d % 30);
  if (d == 0) {
    d = 30;
    // 30.10.2024 plus 1 month comes here: month 12 has become 0 of 2025, so November 2024 is
    // restored.
    if (m == 0) {  // December of the year before, then one month back
      m = 11;
      y = u16(y - 1);
    } else {
      m = u16(m - 1);
    }
  }
  if (m == 0) {
    m = 12;
    y = u16(y - 1);
  }
  const QDate firstOfMonth(int(y), int(m), 1);
  return QDate(int(y), int(m), qMin(int(d), firstOfMonth.daysInMonth()));
}

QList<QDate> instalmentDates(const QDate& first, int count, int monthStep, int dayStep) {
  QList<QDate> dates;
  QDate running = first;
  for (int i = 0; i < count; ++i) {
    dates.append(running);
    running = StepInstalmentDate(running, monthStep, dayStep);
  }
  return dates;
}

void clearInstalmentPlan(Tdm& module) {
  module.InstalmentStartDate = QDate();
  module.InstalmentFirstDate = QDate();
  module.ReportKind = 0;
  module.InstalmentMonthStep = 0;
  module.InstalmentDayStep = 0;
  module.SelectedBankNo.clear();
  module.InstalmentDescription.clear();
}

QString instalmentPlanError(const Tdm& module) {
  if (module.ReportKind > 0 && !module.InstalmentFirstDate.isValid())
    return QStringLiteral("Lütfen ilk işlem tarihini giriniz");
  return {};
}

int writeInstalmentSeries(Tdm& module, db::Transaction& transaction,
                          const std::function<void(const QDate&)>& writeRow) {
  const QList<QDate> dates = instalmentDates(module.InstalmentFirstDate, module.ReportKind,
                                             module.InstalmentMonthStep, module.InstalmentDayStep);
  if (dates.isEmpty()) return 0;
  db::UnitOfWork unit(transaction);
  for (const QDate& date : dates) {
    module.InstalmentRunningDate = date;
    writeRow(date);
  }
  unit.commit();
  return int(dates.size());
}
