#pragma once
// "Borç Ödenen Faiz Tahakkuk İşlemi": one flat's accrual ledger (TAHAKKUK)
// and balance row (DURUM), the flat in CurrentFlatId. Every showing rebuilds
// the flat as of today; "Tek Tahakkuk Yap" rebuilds it as of the date field,
// "Toplu Tahakkuk Yap" every flat of the site (accrual_engine.h), "Temizle"
// deletes every ledger line of the site and commits retaining.
//
// The ledger grid is read-only; its footer is tahakkukFooter's.
//
// Its printouts (accrual_printouts.h) preview without blocking the screen:
// "Cari Hesap Ekstresi" and "İhtar İkaz Yazısı" first write the running
// balance and commit it, "Ödeme Planı Ekstresi" prints the flat's debts and
// payments. The e-mail commands (and the buttons "EMAIL", "IHTAR") empty the
// mail folder and send the printout's pages (statement_mail.h) as the ledger
// stands; without a flat number they send nothing. "Sms Gönder" hands this
// flat's numbers, names and balance to the single SMS screen.

#include <QDialog>
#include <QPointer>
#include <optional>

#include "billing/accrual_engine.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QAction;
class QPushButton;

namespace accrualprintouts {
enum class AccrualPrintout;
}
namespace statementmail {
enum class MailKind;
}

namespace ui {
class DbDateEdit;
class DatasetModel;
}  // namespace ui

// The ledger footer's text under a column (by field name): "Toplam" under
// ODEMETIPI; under KALAN the balance row's TOPLAM whenever the flat has a
// balance row, zero or a credit too; under BORC, ODENEN and FAIZ the balance
// row's BORC, ALACAK and FAIZ when above zero (in cents), else gridSum. Other
// columns: "". balance is the balance row's value for the column (nullopt:
// the flat has no balance row); gridSum the grid's own summary there (the
// sum of FAIZ under KALAN). Balance values are written ",#.00".
QString tahakkukFooter(const QString& field, std::optional<double> balance, double gridSum);

class Tfrmtahakkuk : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmtahakkuk(QWidget* parent = nullptr);
  ~Tfrmtahakkuk() override;

  static QString caption();  // "Borç Ödenen Faiz Tahakkuk İşlemi"

  // The second build runs its own rule sets; the main build's by default.
  void setBuild(accrual::Build build) { build_ = build; }

  db::Dataset& IBUST() { return ust_; }
  db::Dataset& IBTAHAKKUK() { return ledger_; }
  db::Dataset& IBDURUM() { return balance_; }
  ui::DatasetModel* ledgerModel() const { return model_; }
  QTableView* ledgerGrid() const { return grid_; }
  // "Tahakkuk Tarihi": its text is the accrual date of both runs.
  QLineEdit* dateField() const;
  // Which flat of how many the last all-flats run had reached ("" before one).
  QString progressText() const;
  // The footer's text under a column (by field name), as shown.
  QString footerText(const QString& field) const;
  // The commands by caption ("Tek Tahakkuk Yap", "Temizle", ...).
  QAction* command(const QString& caption) const;
  QPushButton* emailButton() const { return emailButton_; }  // "EMAIL"
  QPushButton* ihtarButton() const { return ihtarButton_; }  // "IHTAR"
  // The preview the last printout opened (null once it is closed).
  report::PreviewDialog* lastPreview() const { return preview_; }

  void FormShow();            // on every showing: today, Last pass, rebuild as of today
  void dxBarButton6Click();   // "Tek Tahakkuk Yap"
  void RzButton1Click();      // "Toplu Tahakkuk Yap"
  void RzButton3Click();      // "Temizle"
  void RzButton2Click();      // "Çıkış"
  void RzButton4Click();          // "Cari Hesap Ekstresi"
  void dxBarLargeButton5Click();  // "Ödeme Planı Ekstresi"
  void TBItem8Click();            // "İhtar İkaz Yazısı"
  void TBItem5Click();            // "Sms Gönder"
  void asaSs();                   // "Cari Hesap Ekstresi E Mail Gönder", "EMAIL"
  void IHTARClick();              // "İhtar İkaz Yazısı E-Mail Gönder", "IHTAR"
  void dxBarButton5Click();       // "Ödeme Planı E-Mail Gönder"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QVariant flatParam() const;
  void openOnFlat(db::Dataset& ds, const QString& param);
  void reopenLedger();
  // Re-reads the balance row when CurrentFlatId names a flat.
  void refilterBalance();
  // Writes the flat's running balance, commits it and shows the ledger again.
  void writeRunningBalance();
  void preview(accrualprintouts::AccrualPrintout printout, bool askPrinter);
  void mail(statementmail::MailKind kind, accrualprintouts::AccrualPrintout printout);
  // Runs a command; a database error or bad input is shown in a box (false).
  template <typename F>
  bool guarded(F&& f);

  accrual::Build build_ = accrual::Build::Main;
  db::Dataset ust_;
  db::Dataset ledger_;
  db::Dataset balance_;
  ui::DatasetModel* model_;
  QTableView* grid_;
  ui::DbDateEdit* date_;
  QLabel* progress_;
  QList<QAction*> commands_;
  QPushButton* emailButton_;
  QPushButton* ihtarButton_;
  QPointer<report::PreviewDialog> preview_;
  bool centred_ = false;
};
