#pragma once
// "Genel Gelirlerin Girişi": the site's own incomes, ODEME rows of KARTID 0.
// The main window sets CurrentFlatId to "0" before it opens the screen. A
// screen without any income starts a new entry at once. A new income is due
// on the 15th of its month and carries the site's interest rate as a whole
// number.

#include "accounting/site_entry_screen.h"

class Tfrmgenelodeme : public SiteEntryScreen {
  Q_OBJECT
 public:
  explicit Tfrmgenelodeme(QWidget* parent = nullptr);

  static QString caption();          // "Genel Gelirlerin Girişi"
  static QString requiredMessage();  // "Gelir Adı alanı boş geçilmemelidir."
  static QString savedMessage();     // "Gelir Bilgileri Kayıt Edildi"
  // The due date of an income made on `day`: the 15th of its month.
  static QDate dueDateOf(const QDate& day);

  ui::DbEdit* interestEdit() const { return oran_; }  // ORAN

 protected:
  void setDefaults(db::Dataset& t) override;

 private:
  static Choices memberChoices();
  static Texts memberTexts();

  ui::DbEdit* oran_;
};
