#pragma once
// "Ana Makina Bağlantısı": the host machine's address, kept in REGISTER of
// the first site row of the working file. The login reads it at the next
// start (its own site row was read when it opened). Its openers ask for the
// database administrator password first (askAdministratorPassword), since the
// address decides whose users every later login checks.

#include <QDialog>

#include "platform/db/dataset.h"

namespace ui {
class DbEdit;
}

class Tfrmclient : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmclient(QWidget* parent = nullptr);
  ~Tfrmclient() override;

  static QString noSiteRowMessage();

  db::Dataset& sites() { return sites_; }
  ui::DbEdit* addressEdit() const { return address_; }

  void FormShow();        // first row, in editing
  void RzBitBtn1Click();  // "Kaydet"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  db::Dataset sites_;
  ui::DbEdit* address_;
};
