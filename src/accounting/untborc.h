#pragma once
// "Genel Gider Masraf Girişi": the site's own expenses, BORC rows of KARTID
// 0. Opened with a firm in FirmCode (the firm card does so, with FirmTitle)
// it is the firm payment entry "Firme Ödeme Girişi": it lists only that
// firm's expense rows, a new row belongs to the firm and the firm cannot be
// changed. The main window clears FirmCode before it opens the screen.

#include "accounting/site_entry_screen.h"

class Tfrmborc : public SiteEntryScreen {
  Q_OBJECT
 public:
  explicit Tfrmborc(QWidget* parent = nullptr);

  static QString caption();          // "Genel Gider Masraf Girişi"
  static QString firmCaption();      // "Firme Ödeme Girişi"
  static QString requiredMessage();  // "Masraf Adı alanı boş geçilmemelidir."
  static QString savedMessage();     // "Masraf Bilgileri Kayıt Edildi"

  // The firm of the firm payment mode, as BORC.CARINO holds it ("12"):
  // FirmCode as a whole number; empty when FirmCode is empty (no firm mode).
  static QString firmKeyText();
  bool firmMode() const { return firmMode_; }

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  static Choices memberChoices();
  static Texts memberTexts();

  bool firmMode_;
};
