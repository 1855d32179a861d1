/*
 * Collects the filters for the accrual reports and hands them to accrualreports::run. The kind of
 * report is not passed to the screen but read from dm->ReportKind, once when the screen is shown
 * and again when the report is made. The opener therefore has to set it first, and it must not
 * change while the screen is open.
 */
#include "billing/Untraportahakkuk.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/dmpas.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

Tfrmraportahakkuk::Tfrmraportahakkuk(QWidget* parent) : ReportScreen(QStringLiteral("Tahakkuk Raporu"), parent) {
  dates_ = addDateRange(QStringLiteral("İşlem Tarihi"));
  doors_ = addTextRange(QStringLiteral("Daire No"), 11);
  firstName_ = addText(QStringLiteral("Adı"), 25);
  lastName_ = addText(QStringLiteral("Soyadı"), 25);
  owner_ = addText(QStringLiteral("Mülk Sahibi"), 80);
  kind_ = addList(QStringLiteral("Ödeme Türü"), QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"),
                  40, false, {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")});
  group_ = addList(QStringLiteral("Grup Kodu"), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"), 15);
  block_ = addList(QStringLiteral("Blok Adı"), QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"), 25);
  status_ = addChoices(QStringLiteral("Durum"), accrualreports::statusEntries());
  addSort(QStringLiteral("Sıralama Şekli"), accrualreports::sortEntries(), 0);
}

// Reads the widgets anew at each call. The two dates go through dateValue(), the other fields are
// handed on as text just as they stand.
accrualreports::Filter Tfrmraportahakkuk::filter() const {
  accrualreports::Filter f;
  f.dateFrom = dateValue(dates_.first);
  f.dateTo = dateValue(dates_.second);
  f.doorFrom = doors_.first->text();
  f.doorTo = doors_.second->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.owner = owner_->text();
  f.kind = kind_->currentText();
  f.group = group_->currentText();
  f.block = block_->currentText();
  f.status = status_->currentText();
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmraportahakkuk::FormShow() {
  // The current month as dates, from the first day to the day before the
  // first of the next month.
  if (dm->ReportKind == 12 || dm->ReportKind == 22) {
    const QDate today = ui::today();
    // Starting from the first avoids a table of month lengths: for a day in February it goes to 1
    // March and back one day, which gives the 28th or, in a leap year, the 29th. December runs
    // into January of the next year the same way.
    const QDate first(today.year(), today.month(), 1);
    dates_.first->setText(rtl::dateText(first));
    dates_.second->setText(rtl::dateText(first.addMonths(1).addDays(-1)));
  }
  dates_.first->setFocus();
}

std::optional<report::Document> Tfrmraportahakkuk::makeReport() {
  return accrualreports::run(*dm, dm->ReportKind, filter());
}
