#pragma once
// "Sms Hesabı Tanımlama": the site's SMS account (SMSCONNECT). The senders
// use the row of the lowest SIRA; "Sms Tipi" picks its gateway ("CMFCELL"
// exactly, anything else NETGSM). The password is typed masked and shown in
// no grid.

#include "core/registerscreen.h"

namespace ui {
class DbComboBox;
class DbEdit;
class DbPasswordEdit;
}  // namespace ui

class Tfrmsmshesaptanim : public RegisterScreen {
  Q_OBJECT
 public:
  explicit Tfrmsmshesaptanim(QWidget* parent = nullptr);

  ui::DbEdit* siraEdit() const { return sira_; }            // key, read-only
  ui::DbEdit* userEdit() const { return user_; }            // "Kullanıcı Adı"
  ui::DbPasswordEdit* passwordEdit() const { return password_; }  // "Password"
  ui::DbEdit* clientEdit() const { return client_; }        // "Bayi Kodu"
  ui::DbComboBox* originBox() const { return origin_; }     // "Sms Tipi", free text

 private:
  static Choices memberChoices();

  ui::DbEdit* sira_;
  ui::DbEdit* user_;
  ui::DbPasswordEdit* password_;
  ui::DbEdit* client_;
  ui::DbComboBox* origin_;
};
