/*
 * Configures the expense entry screen over BORC in one of two modes, chosen by whether
 * dm->FirmCode is blank. The code is consulted while the base class is being constructed, then for
 * firmMode_, and again whenever the row filter asks for its value. It must therefore be set before
 * the screen is created and stay unchanged until the screen is gone.
 */
#include "accounting/untborc.h"

#include <QToolButton>

#include "core/dmpas.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

QString Tfrmborc::caption() { return QStringLiteral("Genel Gider Masraf Girişi"); }
QString Tfrmborc::firmCaption() { return QStringLiteral("Firme Ödeme Girişi"); }
QString Tfrmborc::requiredMessage() { return QStringLiteral("Masraf Adı alanı boş geçilmemelidir."); }
QString Tfrmborc::savedMessage() { return QStringLiteral("Masraf Bilgileri Kayıt Edildi"); }

// A numeric code is brought to the key's text form, so " 12 " gives "12". A code that is not a
// number is returned trimmed, and a blank one gives an empty text, which selects the ordinary
// mode.
QString Tfrmborc::firmKeyText() {
  const QString code = dm->FirmCode.trimmed();
  if (code.isEmpty()) return {};
  bool ok = false;
  const double key = code.toDouble(&ok);
  return ok ? rtl::keyText(key) : code;
}

RegisterScreen::Choices Tfrmborc::memberChoices() {
  Choices c = commonChoices(QStringLiteral("BORC"), QStringLiteral("ISLEMTAR"), savedMessage());
  if (!firmKeyText().isEmpty()) {
    // The firm's rows among the site's expenses; their numbers still count
    // among all KARTID 0 rows.
    c.extraFilterColumn = QStringLiteral("CARINO");
    // The callback reads FirmCode at each call and captures no value, so clearing the code while
    // the screen lives would change the filter.
    c.extraFilterValue = [] { return QVariant(firmKeyText()); };
  }
  return c;
}

SiteEntryScreen::Texts Tfrmborc::memberTexts() {
  Texts t;
  t.caption = firmKeyText().isEmpty() ? caption() : firmCaption();
  t.dateColumn = QStringLiteral("ISLEMTAR");
  t.requiredMessage = requiredMessage();
  t.kindsSql = QStringLiteral("SELECT TURAD FROM TURTANIM ORDER BY TURAD");
  t.groupsSql = QStringLiteral("SELECT GRUPAD FROM GIDERGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD");
  t.methods = {QStringLiteral("Nakit"),   QStringLiteral("Çek"),         QStringLiteral("Senet"),
               QStringLiteral("Banka"),   QStringLiteral("Teminat"),     QStringLiteral("Kredi Kartı"),
               QStringLiteral("Posta Çeki")};
  t.kindCaption = QStringLiteral("Masraf Adı");
  return t;
}

Tfrmborc::Tfrmborc(QWidget* parent)
    : SiteEntryScreen(Side::Expense, memberChoices(), memberTexts(), parent), firmMode_(!firmKeyText().isEmpty()) {
  // The casts give both list elements one type, which the initializer list needs.
  for (QWidget* w : {static_cast<QWidget*>(firmEdit()), static_cast<QWidget*>(firmPickButton())})
    w->setEnabled(!firmMode_);
}

void Tfrmborc::setDefaults(db::Dataset& t) {
  // The day is read once, so both dates agree even when midnight passes in between.
  const QDate day = ui::today();
  t.setValue(QStringLiteral("ISLEMTAR"), day);
  t.setValue(QStringLiteral("VADETAR"), day);
  t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("ODEMETIPI"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("ODEME"), QStringLiteral("Ödendi"));
  t.setValue(QStringLiteral("ISLEMTIPI"), QStringLiteral("Genel Gider Masraf Girişi"));
  t.setValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  t.setValue(QStringLiteral("HIZMETTUR"), QStringLiteral("Fatura"));
  t.setValue(QStringLiteral("KULLANICI"), dm->UserFullName);
  if (firmMode_) {
    t.setValue(QStringLiteral("GRUP"), dm->FirmTitle);
    // The firm mode's list filters on CARINO, so a new row needs this value to be found there
    // again.
    t.setValue(QStringLiteral("CARINO"), firmKeyText());
  }
}
