/*
 * Checks a name and password against PERSONEL and does the password hashing through libcrypt.
 * checkLogin walks the rows of that name in SIRA order and accepts the first whose password fits;
 * the fallback word is tried only when none did.
 */
#include "core/login.h"

#include <crypt.h>

#include <QByteArray>
#include <cstring>
#include <stdexcept>

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {
// bcrypt reads the cost as a power of two: 10 means 2^10 = 1024 rounds, and each step up doubles
// the time of a login.
constexpr int kCost = 10;
}

QString hashPassword(const QString& password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // With a null source and length 0, libcrypt takes the salt's random bytes from the operating
  // system.
  if (!crypt_gensalt_rn("$2b$", kCost, nullptr, 0, salt, sizeof salt))
    throw std::runtime_error("Parola için tuz üretilemedi");
  crypt_data data;
  std::memset(&data, 0, sizeof data);
  const QByteArray plain = password.toUtf8();
  const char* hashed = crypt_rn(plain.constData(), salt, &data, sizeof data);
  // A failure can come back as null or as a text starting with '*', which no real hash does.
  if (!hashed || hashed[0] == '*') throw std::runtime_error("Parola özeti üretilemedi");
  return QString::fromLatin1(hashed);
}

bool isPasswordHash(const QString& stored) {
  return stored.size() == 60 && (stored.startsWith("$2b$") || stored.startsWith("$2a$") || stored.startsWith("$2y$"));
}

bool verifyPassword(const QString& password, const QString& stored) {
  if (!isPasswordHash(stored)) return false;
  crypt_data data;
  std::memset(&data, 0, sizeof data);
  const QByteArray plain = password.toUtf8();
  // The stored hash begins with its own prefix, cost and salt, so it serves as the setting, and
  // rows hashed at another cost still verify.
  const QByteArray setting = stored.toLatin1();
  const char* hashed = crypt_rn(plain.constData(), setting.constData(), &data, sizeof data);
  if (!hashed) return false;
  // Compare in constant time.
  const size_t n = std::strlen(hashed);
  if (n != size_t(setting.size())) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(hashed[i] ^ setting[qsizetype(i)]);
  return diff == 0;
}

bool userTableIsEmpty(db::Connection& connection, db::Transaction& transaction) {
  return db::Query::scalar(connection, transaction, "SELECT COUNT(*) FROM PERSONEL").toInt() == 0;
}

LoginResult checkLogin(db::Connection& connection, db::Transaction& transaction, const QString& userName,
                       const QString& password, const QString& fallbackWord) {
  LoginResult r;
  db::Dataset users(connection, transaction);
  users.setTable("PERSONEL", "KULLANICI = :KULLANICI", "SIRA");
  users.setParam("KULLANICI", userName);
  users.open();
  for (users.first(); !users.isEmpty() && !users.eof(); users.next()) {
    const QString stored = users.text("PAROLA");
    bool match = verifyPassword(password, stored);
    // A stored value shaped like a hash never gets the plain comparison, so typing the hash itself
    // does not log in.
    if (!match && !isPasswordHash(stored) && !stored.isEmpty() && stored == password) {
      // An older row still holds its password as text: keep it as a hash from now on.
      users.setValue("PAROLA", hashPassword(password));
      users.post();
      transaction.commitRetaining();
      match = true;
    }
    if (match) {
      r.accepted = true;
      r.loginUserName = users.text("KULLANICI");
      const QString ad = users.text("AD"), soyad = users.text("SOYAD");
      if (!ad.isEmpty() || !soyad.isEmpty()) r.userFullName = ad + u' ' + soyad;
      return r;
    }
    // Leaves at the last row without another next().
    if (users.currentRow() == users.rowCount() - 1) break;
  }
  // The row count is queried only once name and password both equal the word.
  if (!fallbackWord.isEmpty() && userName == fallbackWord && password == fallbackWord &&
      userTableIsEmpty(connection, transaction))
    r.accepted = true;
  return r;
}
