/*
 * Keeps one paper record in memory and moves it between the database and the dialog's fields. The
 * first show loads it and fills the fields; saving and printing both go through the same post
 * step, which reads the fields into a copy and replaces the held record only once the save
 * succeeds. Deleting loads the record again and refills the fields, leaving the dialog open.
 */
#include "accounting/paper_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/instrument_printouts.h"
#include "core/dmpas.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

using namespace instruments;

PaperDialog::PaperDialog(PaperKind kind, const QString& caption, const QString& dateCaption,
                         const QString& printCaption, QWidget* parent)
    : InstrumentDialog(caption, dateCaption, printCaption, parent), kind_(kind) {
  connect(saveButton(), &QPushButton::clicked, this, &PaperDialog::KaydetClick);
  connect(deleteButton(), &QPushButton::clicked, this, &PaperDialog::SilClick);
  connect(printButton(), &QPushButton::clicked, this, &PaperDialog::BasimClick);
}

void PaperDialog::showEvent(QShowEvent* event) {
  InstrumentDialog::showEvent(event);
  if (!shown_) FormShow();
}

void PaperDialog::FormShow() {
  // Set before loading, so a failed load is not retried on a later show and typed text is not
  // overwritten.
  shown_ = true;
  try {
    paper_ = loadPaper(*dm, kind_);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
  showPaper();
  firstField()->setFocus();
}

void PaperDialog::showPaper() {
  // Only a paper without a row yet (sira 0) takes the payment's date text as its fallback.
  dateEdit()->setText(dateShown(paper_.date, paper_.sira == 0 ? dm->PaymentDateText : QString()));
  nameEdit()->setText(paperOperation(kind_));
  showRowNo(paper_.sira);
  showOwn(paper_);
  showAmount(paper_.amount, paper_.currency);
}

bool PaperDialog::post() {
  amountEdit()->setFocus();
  const auto date = readDate(dateEdit(), false);
  if (!date) return false;
  // Work on a copy: any early return below leaves paper_ as last loaded or saved.
  Paper p = paper_;
  p.date = *date;
  if (!readOwn(p)) return false;
  const auto amount = readAmount();
  if (!amount) return false;
  p.amount = *amount;
  p.currency = currencyBox()->currentText();
  const QString missing = missingRequired();
  if (!missing.isEmpty()) {
    ui::warning(missing, this);
    requiredField()->setFocus();
    return false;
  }
  try {
    savePaper(*dm, p);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return false;
  }
  paper_ = p;
  showRowNo(p.sira);
  return true;
}

void PaperDialog::KaydetClick() {
  if (!post()) return;
  dm->TransferAmount = rtl::toFixed(paper_.amount);
  accept();
}

void PaperDialog::SilClick() {
  try {
    dm->Tr1.commitRetaining();
    if (!ui::confirm(QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"), this)) return;
    // With sira 0 there is no row to delete, so confirming just discards what was typed.
    if (paper_.sira != 0) deletePaper(*dm, paper_.sira);
    paper_ = loadPaper(*dm, kind_);
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  }
  showPaper();
}

void PaperDialog::BasimClick() {
  if (!post()) return;
  const PaperKind kind = kind_;
  // The lambda captures the kind by value, not the dialog.
  previewPrintout(this, paperprint::definition(kind), [kind] { return paperprint::data(*dm, kind); });
}
