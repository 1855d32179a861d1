#pragma once
// Conversion between the database's WIN1254 texts and the program's UTF-16
// strings. The tables are built once from iconv, so the code page itself is
// the C library's, not ours.

#include <QByteArray>
#include <QString>

#include "platform/db/error.h"

namespace db {

// Decodes WIN1254 bytes. A byte that the code page leaves undefined becomes
// U+FFFD, so a text blob that holds picture bytes is better read as bytes.
QString decodeWin1254(const char* data, int length);
inline QString decodeWin1254(const QByteArray& bytes) { return decodeWin1254(bytes.constData(), int(bytes.size())); }

// Encodes to WIN1254. A character the code page cannot hold ("Ł", Cyrillic,
// Greek) is refused with a DbError whose message names the field (when
// given), the text and the character, instead of being stored as something
// else; nothing reaches the database.
QByteArray encodeWin1254(const QString& text, const QString& field = {});

// The message of that refusal, e.g. "ADI alanına yazılan "Łukasz" metnindeki
// "Ł" karakteri veritabanında saklanamaz."; empty when the text fits.
QString unstorableTextMessage(const QString& text, const QString& field = {});

// True when every character of the text has a WIN1254 byte.
bool fitsWin1254(const QString& text);

}  // namespace db
