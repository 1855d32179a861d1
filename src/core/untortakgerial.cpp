/*
 * Takes a flat back through a FlatStatusPage, which supplies the picker, fields and buttons; this
 * dialog adds only the database action.
 */
#include "core/untortakgerial.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/dmpas.h"
#include "core/flat_status.h"
#include "core/untayrilortak.h"

Tfrmortakgerial::Tfrmortakgerial(QWidget* parent)
    : QDialog(parent), flat_(new FlatStatusPage(this, QStringLiteral("Daireye Geri Alma İşlemi"))) {
  setWindowTitle(QStringLiteral("Daireye Geri Alma"));
  connect(flat_, &FlatStatusPage::chosen, this, [this] { flat_->firstNameEdit()->setFocus(); });
  connect(okButton(), &QPushButton::clicked, this, &Tfrmortakgerial::TamamClick);
}

void Tfrmortakgerial::TamamClick() {
  // The page calls this with the chosen flat's number, so the dialog keeps no copy of the choice.
  flat_->applyAndClose([](int sira) { return flatstatus::takeFlatBack(*dm, sira); });
}

QPushButton* Tfrmortakgerial::okButton() const { return flat_->okButton(); }
QPushButton* Tfrmortakgerial::exitButton() const { return flat_->exitButton(); }
