/*
 * Edits the rows of SMSCONNECT: the choices given to RegisterScreen set how records are handled,
 * and the constructor adds the input fields and binds each to its column.
 */
#include "accounting/frmsmshesap.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "platform/ui/editors.h"

// Has to be static, because the result is passed to the base constructor, before any member of
// this class exists.
RegisterScreen::Choices Tfrmsmshesaptanim::memberChoices() {
  Choices c;
  c.table = QStringLiteral("SMSCONNECT");
  c.key = QStringLiteral("SIRA");
  c.orderBy = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Simple;
  c.saveVariant = SaveVariant::Simple;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.showPosition = ShowPosition::First;
  c.newWhenEmpty = true;
  c.shortCaptions = true;
  return c;
}

Tfrmsmshesaptanim::Tfrmsmshesaptanim(QWidget* parent)
    : RegisterScreen(memberChoices(), parent),
      sira_(new ui::DbEdit(body())),
      user_(new ui::DbEdit(body())),
      password_(new ui::DbPasswordEdit(body())),
      client_(new ui::DbEdit(body())),
      origin_(new ui::DbComboBox(body())) {
  setWindowTitle(QStringLiteral("Sms Hesabı Tanımlama"));
  // The key is shown but cannot be typed over, and without focus the Tab key passes it by.
  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  origin_->setItems({QStringLiteral("CMFCELL"), QStringLiteral("KAYNAKSMS"), QString(), QString(), QString()});
  // Free text lets the user enter a type that is not among the items.
  origin_->setFreeText(true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Sıra"), sira_);
  form->addRow(QStringLiteral("Kullanıcı Adı"), user_);
  form->addRow(QStringLiteral("Password"), password_);
  form->addRow(QStringLiteral("Bayi Kodu"), client_);
  form->addRow(QStringLiteral("Sms Tipi"), origin_);
  auto* layout = new QVBoxLayout(body());
  layout->addLayout(form);
  layout->addStretch(1);

  // Each editor is tied to its column here; an editor left unbound would show and store nothing.
  sira_->bind(table(), QStringLiteral("SIRA"));
  user_->bind(table(), QStringLiteral("KULLANICI"));
  password_->bind(table(), QStringLiteral("SIFRE"));
  client_->bind(table(), QStringLiteral("CLIENT"));
  origin_->bind(table(), QStringLiteral("ORGIN"));
}
