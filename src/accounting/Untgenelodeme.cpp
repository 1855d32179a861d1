/*
 * Fits the shared site entry screen to incomes: the ODEME columns it works on, the kinds, groups
 * and payment methods it offers, and the values a new row starts with. The static functions hand
 * texts and choices to the base constructor, so they run before this object's own members exist
 * and must not depend on them. The interest field is added afterwards and bound to the base's
 * table.
 */
#include "accounting/Untgenelodeme.h"

#include "core/dmpas.h"
#include "platform/db/query.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/editors.h"
#include "platform/ui/services.h"

QString Tfrmgenelodeme::caption() { return QStringLiteral("Genel Gelirlerin Girişi"); }
QString Tfrmgenelodeme::requiredMessage() { return QStringLiteral("Gelir Adı alanı boş geçilmemelidir."); }
QString Tfrmgenelodeme::savedMessage() { return QStringLiteral("Gelir Bilgileri Kayıt Edildi"); }

// Day 15 exists in every month, so a valid day gives a valid date: 2024-02-29 gives 2024-02-15.
// For a day after the 15th the due date lies before the day itself.
QDate Tfrmgenelodeme::dueDateOf(const QDate& day) { return QDate(day.year(), day.month(), 15); }

RegisterScreen::Choices Tfrmgenelodeme::memberChoices() {
  Choices c = commonChoices(QStringLiteral("ODEME"), QStringLiteral("VADETAR"), savedMessage());
  c.newWhenEmpty = true;
  return c;
}

SiteEntryScreen::Texts Tfrmgenelodeme::memberTexts() {
  Texts t;
  t.caption = caption();
  t.dateColumn = QStringLiteral("ODEMETARIHI");
  t.requiredMessage = requiredMessage();
  t.kindsSql = QStringLiteral("SELECT TURAD FROM TURTANIM WHERE TIPI = 'Gelir' ORDER BY TURAD");
  t.groupsSql = QStringLiteral("SELECT GRUPAD FROM GELIRGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD");
  t.methods = {QStringLiteral("Nakit"), QStringLiteral("Çek"),     QStringLiteral("Senet"),
               QStringLiteral("Banka"), QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı")};
  t.kindCaption = QStringLiteral("Gelir Adı");
  return t;
}

Tfrmgenelodeme::Tfrmgenelodeme(QWidget* parent)
    : SiteEntryScreen(Side::Income, memberChoices(), memberTexts(), parent), oran_(new ui::DbEdit(body())) {
  addFormRow(QStringLiteral("Faiz Oranı"), oran_);
  oran_->bind(table(), QStringLiteral("ORAN"));
}

void Tfrmgenelodeme::setDefaults(db::Dataset& t) {
  // Read once, so that the payment date and the due date derived from it belong to the same day.
  const QDate day = ui::today();
  t.setValue(QStringLiteral("ODEMETARIHI"), day);
  t.setValue(QStringLiteral("VADETAR"), dueDateOf(day));
  t.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
  t.setValue(QStringLiteral("ODEME"), QStringLiteral("Ödendi"));
  t.setValue(QStringLiteral("ISLEMTIPI"), QStringLiteral("Genel Gelir Girişi"));
  t.setValue(QStringLiteral("TUR"), QStringLiteral("Alacak"));
  t.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
  // The site's interest rate lives in the master file's site row.
  const QVariant rate =
      db::Query::scalar(dm->IBDatabase1, dm->Tr1, QStringLiteral("SELECT FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                        {dm->SiteCode.trimmed().toDouble()});
  // A missing rate stays null instead of becoming 0. Otherwise ties go to the even number, so 2.5
  // is entered as 2 and 3.5 as 4.
  t.setValue(QStringLiteral("ORAN"), rate.isNull() ? QVariant() : QVariant(rtl::roundHalfEven(rate.toDouble())));
  kindBox()->setFocus();
}
