#pragma once
// Sites and users for the login and site-selection tests: a throw-away
// installation (dm_fixture.h) whose master file lists sites that have files
// of their own, and user rows with hashed passwords.

#include <QtTest>

#include "core/login.h"
#include "core/new_site.h"
#include "dm_fixture.h"

class SiteFixture : public DmFixture {
 public:
  // A new site with its file, as "Yeni Kayıt" makes it.
  qint64 addSite(const QString& title = {}) {
    const NewSiteResult r = createNewSite(*module);
    if (!r.created) qFatal("site not created: %s", qPrintable(r.error));
    if (!title.isEmpty())
      db::Query::exec(module->IBDatabase1, module->Tr1, "UPDATE KOOPERATIF SET UNVANI = ? WHERE BLGLKODU = ?",
                      {title, double(r.siteCode)});
    module->Tr1.commitRetaining();
    return r.siteCode;
  }
  QString siteFile(qint64 code) const {
    return module->settings().mapStoredPath(QStringLiteral("C:\\Quendravole\\Mendrix%1.GDB").arg(code));
  }
  void addUser(const QString& user, const QString& password, const QString& ad = {}, const QString& soyad = {}) {
    const int next = db::Query::scalar(module->database, module->Tr1, "SELECT COALESCE(MAX(SIRA), 0) + 1 FROM PERSONEL").toInt();
    exec("INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) VALUES (?, ?, ?, ?, ?)",
         {next, user, hashPassword(password), ad.isEmpty() ? QVariant() : QVariant(ad),
          soyad.isEmpty() ? QVariant() : QVariant(soyad)});
    module->Tr1.commitRetaining();
  }
};
