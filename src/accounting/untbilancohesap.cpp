/*
 * Asks for a period and previews the balance list for it. The constructor lays out two date boxes
 * and two buttons and fills in the opening period; the print command checks the period, then
 * passes it on both as a filter and as heading text.
 */
#include "accounting/untbilancohesap.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/book_reports.h"
#include "accounting/book_screen_parts.h"
#include "core/dmpas.h"
#include "platform/ui/enterastab.h"

Tfrmbilancohesap::Tfrmbilancohesap(QWidget* parent)
    : QDialog(parent),
      dateFrom_(books::dateBox(this)),
      dateTo_(books::dateBox(this)),
      print_(new QPushButton(QStringLiteral("Bilanço Oluştur"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(QStringLiteral("Bilanço Hesap Sorgula"));
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  auto* fields = new QFormLayout(page);
  fields->addRow(QStringLiteral("İşlem Tarihi"), books::periodRow(dateFrom_, dateTo_, page));
  tabs->addTab(page, QStringLiteral("Bilanço Listesi Oluştur"));
  books::layOutScreen(this, tabs, {print_, cancel_});
  connect(print_, &QPushButton::clicked, this, &Tfrmbilancohesap::BilancoOlusturClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  books::openingPeriod(dateFrom_, dateTo_);
}

void Tfrmbilancohesap::BilancoOlusturClick() {
  const std::optional<books::Filter> period = books::checkedPeriod(dateFrom_, dateTo_, true, this);
  // An empty result means the dates were not accepted, so the screen stays open for correction.
  if (!period) return;
  // The screen closes only when the preview call reports success; otherwise the dates remain for
  // another try.
  if (books::previewBook(this, *dm, books::Layout::BalanceList, *period,
                         books::periodText(dateFrom_->text(), dateTo_->text())))
    accept();
}
