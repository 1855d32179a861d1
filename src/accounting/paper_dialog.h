#pragma once
// What the cheque and the bond dialogs share: the payment's CEKSENET row
// (found by flat, kind and the payment's key, or a new one), "Kaydet" with
// its required field, "Sil" that stays open, and the printout of the paper.

#include "accounting/bank_instruments.h"
#include "accounting/instrument_dialog.h"

class PaperDialog : public InstrumentDialog {
  Q_OBJECT
 public:
  void FormShow();
  void KaydetClick();
  void SilClick();
  void BasimClick();  // "Çek Basımı" / "Senet Basımı"

  const instruments::Paper& paper() const { return paper_; }

 protected:
  PaperDialog(instruments::PaperKind kind, const QString& caption, const QString& dateCaption,
              const QString& printCaption, QWidget* parent);
  void showEvent(QShowEvent* event) override;

  // The dialog's own fields.
  virtual void showOwn(const instruments::Paper& paper) = 0;
  // Reads them into paper; false (after a message) when one is not valid.
  virtual bool readOwn(instruments::Paper& paper) = 0;
  // The required field: its message when it is empty, and the field.
  virtual QString missingRequired() const = 0;
  virtual QWidget* requiredField() const = 0;
  virtual QWidget* firstField() const = 0;

 private:
  void showPaper();
  // Checks and posts the row; false (after a message) when nothing was posted.
  bool post();

  instruments::PaperKind kind_;
  instruments::Paper paper_;
  bool shown_ = false;
};
