/*
 * Offers five printouts over one period from a menu. Each command is a thin call to print with its
 * own layout, and print checks the dates, builds the heading text, shows the preview and closes
 * the dialog if that returns true. If the dates are refused or the preview returns false, the
 * dialog stays open with its dates.
 */
#include "accounting/untisletmedefteri.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/book_screen_parts.h"
#include "core/dmpas.h"
#include "platform/ui/enterastab.h"

Tfrmisletmedefteri::Tfrmisletmedefteri(QWidget* parent)
    : QDialog(parent),
      dateFrom_(books::dateBox(this)),
      dateTo_(books::dateBox(this)),
      menu_(nullptr),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(QStringLiteral("İşletme Defteri Hazırla"));
  auto* menuBar = new QMenuBar(this);
  menu_ = menuBar->addMenu(QStringLiteral("Rapor Hazırla"));
  // Pairs each caption with its handler, so a new report needs one line here and one method. The
  // captions are plain char literals with Turkish letters, hence fromUtf8 below.
  const std::pair<const char*, void (Tfrmisletmedefteri::*)()> commands[] = {
      {"İşletme Defteri Yazdır", &Tfrmisletmedefteri::IsletmeDefteriYazdirClick},
      {"Detaylı İşletme Defteri Yazdır", &Tfrmisletmedefteri::DetayliIsletmeDefteriYazdirClick},
      {"Bilanço Defteri Yazdır", &Tfrmisletmedefteri::BilancoDefteriYazdirClick},
      {"Genel Giderlerin Listesi", &Tfrmisletmedefteri::GenelGiderlerinListesiClick},
      {"Genel Gelirlerin Listesi", &Tfrmisletmedefteri::GenelGelirlerinListesiClick},
  };
  for (const auto& [caption, handler] : commands)
    connect(menu_->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, handler);
  menu_->addSeparator();
  connect(menu_->addAction(QStringLiteral("Vazgeç")), &QAction::triggered, this, &QDialog::reject);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("İşlem Tarihi"), books::periodRow(dateFrom_, dateTo_, this));
  books::layOutScreen(this, fields, {cancel_});
  // Must follow layOutScreen, which gives the dialog the layout that layout() returns here.
  layout()->setMenuBar(menuBar);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  books::openingPeriod(dateFrom_, dateTo_);
}

void Tfrmisletmedefteri::print(books::Layout layout) {
  // The dates are checked for the two lists as well, and the period still reaches them as the
  // filter; they merely get an empty heading text.
  const std::optional<books::Filter> period = books::checkedPeriod(dateFrom_, dateTo_, true, this);
  if (!period) return;
  // The lists print no period.
  const bool book = layout == books::Layout::Operating || layout == books::Layout::Detailed ||
                    layout == books::Layout::Balance;
  const QString text = book ? books::periodText(dateFrom_->text(), dateTo_->text()) : QString();
  if (books::previewBook(this, *dm, layout, *period, text)) accept();
}
