/*
 * Adds the promissory note's own fields, such as issue date, number and guarantor, to the shared
 * PaperDialog form. The base class reaches them through the overrides: showOwn copies a Paper into
 * the fields, readOwn copies them back, and the rest name the required and the first field.
 */
#include "accounting/untsenetislemi.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/rtl/rtl.h"

using namespace instruments;

Tfrmsenetislemi::Tfrmsenetislemi(QWidget* parent)
    : PaperDialog(PaperKind::Bond, QStringLiteral("Senet İşlemi"), QStringLiteral("Ödeme Tarihi"),
                  QStringLiteral("Senet Basımı"), parent),
      issued_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      guarantor_(new QLineEdit(this)),
      guarantorId_(new QLineEdit(this)),
      taxOffice_(new QLineEdit(this)),
      taxNo_(new QLineEdit(this)) {
  issued_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  // The limits hold for typed text and for text set by showOwn alike: QLineEdit cuts anything
  // longer.
  number_->setMaxLength(width::paperNo);
  guarantor_->setMaxLength(width::guarantor);
  guarantorId_->setMaxLength(width::guarantorId);
  taxOffice_->setMaxLength(width::taxOffice);
  taxNo_->setMaxLength(width::taxNo);
  form()->addRow(QStringLiteral("Düzenlenme Tarihi"), issued_);
  form()->addRow(QStringLiteral("Senet No"), number_);
  form()->addRow(QStringLiteral("Kefil Ad Soyad"), guarantor_);
  form()->addRow(QStringLiteral("Kefil TC Kimlik No"), guarantorId_);
  form()->addRow(QStringLiteral("Kefil Vergi Dairesi"), taxOffice_);
  form()->addRow(QStringLiteral("Vergi No"), taxNo_);
  finishLayout();
}

void Tfrmsenetislemi::showOwn(const Paper& p) {
  issued_->setText(rtl::dateText(p.issued));
  number_->setText(p.number);
  guarantor_->setText(p.guarantor);
  guarantorId_->setText(p.guarantorId);
  taxOffice_->setText(p.taxOffice);
  taxNo_->setText(p.taxNo);
}

// The date is read before anything is assigned, so when it is refused the Paper stays unchanged.
bool Tfrmsenetislemi::readOwn(Paper& p) {
  const auto issued = readDate(issued_, true);
  if (!issued) return false;
  p.issued = *issued;
  p.number = number_->text();
  p.guarantor = guarantor_->text();
  p.guarantorId = guarantorId_->text();
  p.taxOffice = taxOffice_->text();
  p.taxNo = taxNo_->text();
  return true;
}

// An empty result means nothing is missing. The number is the one field required here, and
// requiredField() must name the same widget as this message.
QString Tfrmsenetislemi::missingRequired() const {
  return number_->text().isEmpty() ? QStringLiteral("Lütfen Senet No Bilgisini boş geçmeyiniz") : QString();
}

QWidget* Tfrmsenetislemi::requiredField() const { return number_; }

QWidget* Tfrmsenetislemi::firstField() const { return number_; }
