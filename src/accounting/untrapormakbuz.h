#pragma once
// "Makbuz Basımı": the payment receipts. The payment entry stores the
// receipt kind in ReportKind and the flat in ReceiptFlatId; both ends of
// "Daire No" open on that flat, so the screen lists the flat's payments of
// every date unless the user widens the range. "Rapor Al" prints the
// receipts of the current kind (signed by the logged-in user, else by the
// site's manager) in the preview and closes; a kind without a receipt closes
// without one. A database error keeps the screen open.

#include <utility>

#include "accounting/receipt_query.h"
#include "core/report_screen.h"

class Tfrmrapormakbuz : public ReportScreen {
  Q_OBJECT
 public:
  explicit Tfrmrapormakbuz(QWidget* parent = nullptr);

  QComboBox* flatFromBox() const { return flat_.first; }  // "Daire No"
  QComboBox* flatToBox() const { return flat_.second; }
  QComboBox* firstNameFromBox() const { return firstName_.first; }  // "Adı"
  QComboBox* firstNameToBox() const { return firstName_.second; }
  QComboBox* lastNameFromBox() const { return lastName_.first; }  // "Soyadı"
  QComboBox* lastNameToBox() const { return lastName_.second; }
  QLineEdit* dateFromEdit() const { return date_.first; }  // "Tarihi"
  QLineEdit* dateToEdit() const { return date_.second; }
  QComboBox* kindFromBox() const { return kind_.first; }  // "Ödeme Türü"
  QComboBox* kindToBox() const { return kind_.second; }
  QComboBox* groupBox() const { return group_; }  // "Grup Kodu"
  QComboBox* bankFromBox() const { return bank_.first; }  // "Banka No"
  QComboBox* bankToBox() const { return bank_.second; }

  // The filter as the fields hold it now.
  ReceiptFilter filter() const;

 protected:
  void FormShow() override;
  std::optional<report::Document> makeReport() override;

 private:
  std::pair<QComboBox*, QComboBox*> flat_;
  std::pair<QComboBox*, QComboBox*> firstName_;
  std::pair<QComboBox*, QComboBox*> lastName_;
  std::pair<QLineEdit*, QLineEdit*> date_;
  std::pair<QComboBox*, QComboBox*> kind_;
  QComboBox* group_;
  std::pair<QComboBox*, QComboBox*> bank_;
};
