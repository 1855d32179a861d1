/*
 * Collects the criteria for the bank reports and renders the chosen one. The constructor builds
 * the criteria fields, filter() reads their present contents, and makeReport passes that filter to
 * the query and the resulting rows to a layout.
 */
#include "accounting/untbankarapor.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/dmpas.h"
#include "platform/report/render.h"

Tfrmbankarapor::Tfrmbankarapor(QWidget* parent) : ReportScreen(QStringLiteral("Banka Raporları"), parent) {
  bank_ = addListRange(QStringLiteral("Banka No"), QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY BANKANO"),
                       20);
  bankName_ = addList(QStringLiteral("Banka Adı"),
                      QStringLiteral("SELECT DISTINCT BANKAAD FROM BANKA WHERE BANKAAD <> '' ORDER BY BANKAAD"), 80);
  branch_ = addList(QStringLiteral("Şube Adı"),
                    QStringLiteral("SELECT DISTINCT SUBE FROM BANKA WHERE SUBE <> '' ORDER BY SUBE"), 50);
  dates_ = addDateRange(QStringLiteral("Baş Tar-Bit Tar"));
  addSort(QStringLiteral("Sıralama"), bankReportSortEntries(), 0);
}

BankReportFilter Tfrmbankarapor::filter() const {
  BankReportFilter f;
  f.bankFrom = bank_.first->currentText();
  f.bankTo = bank_.second->currentText();
  f.bankName = bankName_->currentText();
  f.branch = branch_->currentText();
  f.dateFrom = dateValue(dates_.first);
  f.dateTo = dateValue(dates_.second);
  f.sortEntry = sortEntry();
  return f;
}

void Tfrmbankarapor::FormShow() { bank_.first->setFocus(); }

std::optional<report::Document> Tfrmbankarapor::makeReport() {
  // The kind is read once per run and picks both the query and the layout, so the rows and the
  // layout belong to the same report.
  const int kind = dm->ReportKind;
  // The query runs for every kind, so the account-standing list, which has
  // no layout and closes without a preview, still reports a database error.
  report::RowSet rows = runBankReport(*dm, buildBankReportQuery(filter(), kind));
  const std::optional<report::ReportDefinition> layout = bankreports::definition(kind);
  if (!layout) return std::nullopt;
  // The rows are moved into the report data, so they must not be used after this call.
  return report::render(*layout, bankreports::data(*dm, std::move(rows)));
}
