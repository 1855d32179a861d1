/*
 * Edits the rows of FIRMALAR in a one-page form, on a database file found through the settings.
 * openLentor asks for the password, then registryParams turns the settings into a connection,
 * taking the file from registryPath. TForm1 hands that connection and webbagChoices to
 * RegisterScreen, then fills the base's body() with edits bound to the base's table().
 */
#include "tools/webbag.h"

#include <QDir>
#include <QFormLayout>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/settings.h"
#include "platform/db/error.h"
#include "platform/ui/editors.h"
#include "platform/ui/recordtoolbar.h"
#include "platform/ui/services.h"
#include "tools/admin_password.h"

namespace {

// In the INI file this is the key registryPath in the section [lentor].
const char* const kRegistryPathKey = "lentor/registryPath";

}  // namespace

QString registryPath(const Settings& settings) {
  const QString fallback = QDir(settings.installFolder).filePath(QStringLiteral("TAVLORA.GDB"));
  QSettings file(settings.filePath(), QSettings::IniFormat);
  const QString stored = file.value(QLatin1String(kRegistryPathKey)).toString().trimmed();
  // The value was trimmed, so one of blanks only counts as unset and is replaced by the fallback.
  // Once written, the fallback is read as a stored value on later calls and goes through
  // mapStoredPath too.
  if (stored.isEmpty()) {
    // Written once, so that the setting can be found and changed.
    file.setValue(QLatin1String(kRegistryPathKey), fallback);
    return fallback;
  }
  return settings.mapStoredPath(stored);
}

db::ConnectParams registryParams(const Settings& settings) {
  db::ConnectParams p;
  // This can write the settings file, when no path is stored yet.
  p.database = registryPath(settings);
  p.user = settings.adminUser;
  p.password = settings.adminPassword;
  // No client character set: the layer's own WIN1254 conversion carries the
  // Turkish texts whole, one byte per character, whatever the columns say.
  p.charset = QStringLiteral("NONE");
  p.dialect = 3;
  return p;
}

// Static because the constructor calls it for the base's arguments, before the object exists.
RegisterScreen::Choices TForm1::webbagChoices() {
  Choices c;
  c.table = QStringLiteral("FIRMALAR");
  c.key = QStringLiteral("SIRA");
  c.newVariant = NewVariant::Committing;
  c.saveVariant = SaveVariant::Confirming;
  c.commitBeforeSave = true;
  c.deleteVariant = DeleteVariant::Confirmed;
  c.commitBeforeDelete = true;
  c.showPosition = ShowPosition::First;  // in table order, from the first row
  c.shortCaptions = true;
  return c;
}

// The base is constructed first, which makes body() usable for the edits that follow; if it
// throws, no edit has been created.
TForm1::TForm1(const db::ConnectParams& registry, QWidget* parent)
    : RegisterScreen(webbagChoices(), registry, parent),
      sira_(new ui::DbEdit(body())),
      firmaadi_(new ui::DbEdit(body())),
      yoneticiadi_(new ui::DbEdit(body())),
      telefonu_(new ui::DbEdit(body())),
      path_(new ui::DbEdit(body())) {
  setWindowTitle(QStringLiteral("WEB BAGLANTI"));
  resize(620, 300);
  toolbar()->setStyleSheet(
      QStringLiteral("QToolBar { background-color: black; } QToolButton { color: white; background: black; }"));

  auto* pages = new QTabWidget(body());
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  // SIRA is the key and is not typed; without focus, the Tab key passes over it as well.
  sira_->setReadOnly(true);
  sira_->setFocusPolicy(Qt::NoFocus);
  // Adding an edit to the form moves it from body() to the page, which then owns and deletes it.
  form->addRow(QStringLiteral("Sıra"), sira_);
  form->addRow(QStringLiteral("Ünvanı"), firmaadi_);
  form->addRow(QStringLiteral("Yönetici Adı Soyadı"), yoneticiadi_);
  form->addRow(QStringLiteral("Telefonu"), telefonu_);
  form->addRow(QStringLiteral("PATH"), path_);
  pages->addTab(page, QStringLiteral("Site Bilgileri"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);

  // FIRMANO is kept by the web site and not shown.
  sira_->bind(table(), QStringLiteral("SIRA"));
  firmaadi_->bind(table(), QStringLiteral("FIRMAADI"));
  yoneticiadi_->bind(table(), QStringLiteral("YONETICIADI"));
  telefonu_->bind(table(), QStringLiteral("TELEFONU"));
  path_->bind(table(), QStringLiteral("PATH"));  // stored as typed
}

std::unique_ptr<TForm1> openLentor(const Settings& settings) {
  // Asked before registryParams, so a wrong or cancelled password also leaves the settings file
  // unwritten.
  if (!askAdministratorPassword(settings, QStringLiteral("WEB BAGLANTI"))) return nullptr;
  try {
    return std::make_unique<TForm1>(registryParams(settings));
  } catch (const db::DbError& e) {
    // Shown without a parent, since the window was never completed.
    ui::error(e.message());
    return nullptr;
  }
}
