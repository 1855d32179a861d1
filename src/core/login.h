#pragma once
// The user check of the login window, over the PERSONEL table of the file the
// login works on. Passwords are kept as bcrypt hashes; a stored value that is
// not yet a hash is compared as plain text once and, on a match, replaced by
// its hash. The fallback login word works only while PERSONEL has no rows.

#include <QString>

namespace db {
class Connection;
class Transaction;
}

struct LoginResult {
  bool accepted = false;
  QString loginUserName;                      // PERSONEL.KULLANICI, empty after the fallback login
  QString userFullName = QStringLiteral("Admin");  // AD + " " + SOYAD, "Admin" when both are empty
};

LoginResult checkLogin(db::Connection& connection, db::Transaction& transaction, const QString& userName,
                       const QString& password, const QString& fallbackWord);

// True while PERSONEL has no rows (the login then offers the fallback word).
bool userTableIsEmpty(db::Connection& connection, db::Transaction& transaction);

// bcrypt ($2b$, 60 characters) through the system's libcrypt.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
bool verifyPassword(const QString& password, const QString& stored);
