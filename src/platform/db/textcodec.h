#pragma once
// Conversion between the database's WIN1254 texts and the program's UTF-16
// strings. The tables are built once from iconv, so the code page itself is
// the C library's, not ours.

#include <QByteArray>
#include <QString>

namespace db {

// Decodes WIN1254 bytes. A byte that the code page leaves undefined becomes
// U+FFFD, so a text blob that holds picture bytes is better read as bytes.
QString decodeWin1254(const char* data, int length);
inline QString decodeWin1254(const QByteArray& bytes) { return decodeWin1254(bytes.constData(), int(bytes.size())); }

// Encodes to WIN1254; a character the code page cannot hold becomes '?'.
QByteArray encodeWin1254(const QString& text);

// True when every character of the text has a WIN1254 byte.
bool fitsWin1254(const QString& text);

}  // namespace db
