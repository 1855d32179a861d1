#pragma once
// Lentor's window "WEB BAGLANTI": the web site's registry of subscriber
// sites, table FIRMALAR of its own database, as a record screen on a
// connection of its own. "Yeni" takes the largest SIRA plus one between two
// commits; "Kaydet" saves without a message; "Sil" asks first. Every post and
// delete is committed at once, and a new row is stored only when saved.

#include <QString>
#include <memory>

#include "core/registerscreen.h"

struct Settings;
namespace ui {
class DbEdit;
}

// The registry file: the setting lentor/registryPath (a stored
// C:\Quendravole\... path mapped onto the install folder), by default
// TAVLORA.GDB in the install folder.
QString registryPath(const Settings& settings);
// The connection IByedek: the administrator, dialect 3, no client
// character set.
db::ConnectParams registryParams(const Settings& settings);

class TForm1 : public RegisterScreen {
  Q_OBJECT
 public:
  // Opens the registry; throws db::DbError when it cannot be opened.
  explicit TForm1(const db::ConnectParams& registry, QWidget* parent = nullptr);

  static Choices webbagChoices();

  ui::DbEdit* siraEdit() const { return sira_; }
  ui::DbEdit* firmaadiEdit() const { return firmaadi_; }
  ui::DbEdit* yoneticiadiEdit() const { return yoneticiadi_; }
  ui::DbEdit* telefonuEdit() const { return telefonu_; }
  ui::DbEdit* pathEdit() const { return path_; }

 private:
  ui::DbEdit* sira_;
  ui::DbEdit* firmaadi_;
  ui::DbEdit* yoneticiadi_;
  ui::DbEdit* telefonu_;
  ui::DbEdit* path_;
};

// The window after the password question, on the registry; null when the
// password was wrong or not given, or the registry could not be opened (its
// message shown, nothing created).
std::unique_ptr<TForm1> openLentor(const Settings& settings);
