/*
 * Converts between WINDOWS-1254 bytes and UTF-16 text through lookup tables that are filled from
 * iconv on first use and only read afterwards. Decoding looks up one UTF-16 unit per byte;
 * encoding goes the other way, one byte per unit, and throws at the first unit without an entry.
 * The refusal message and the check that a text fits share one search, so they agree on what can
 * be stored.
 */
#include "platform/db/textcodec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace db {
namespace {

struct Tables {
  std::array<char16_t, 256> toUnicode{};
  std::vector<unsigned char> fromUnicode;  // index: UTF-16 code unit, 0 = none
  std::vector<bool> defined;

  // The defined flag tells a real byte 0 from an empty slot. Bytes that come out as U+FFFD are not
  // entered, so text decoded from them cannot be encoded again.
  Tables() : fromUnicode(0x10000, 0), defined(0x10000, false) {
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1254");
    for (int b = 0; b < 256; ++b) {
      char in = char(b);
      char out[8] = {};
      char* inp = &in;
      char* outp = out;
      size_t inLeft = 1, outLeft = sizeof out;
      char16_t u = 0xFFFD;
      // Accepts only a result of exactly one UTF-16 unit: 6 of the 8 output bytes must be left.
      // Otherwise a byte below 0x80 maps to itself and a higher one stays U+FFFD.
      if (cd != iconv_t(-1) && iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == sizeof out - 2) {
        u = char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
      } else if (b < 0x80) {
        u = char16_t(b);
      }
      toUnicode[size_t(b)] = u;
      if (u != 0xFFFD && !defined[u]) {
        fromUnicode[u] = static_cast<unsigned char>(b);
        defined[u] = true;
      }
    }
    if (cd != iconv_t(-1)) iconv_close(cd);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

QString decodeWin1254(const char* data, int length) {
  const auto& t = tables();
  QString s(length, Qt::Uninitialized);
  QChar* out = s.data();
  for (int i = 0; i < length; ++i) out[i] = QChar(t.toUnicode[static_cast<unsigned char>(data[i])]);
  return s;
}

namespace {

// Position of the first character the code page cannot hold, -1 when none.
qsizetype firstUnstorable(const QString& text) {
  const auto& t = tables();
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!t.defined[text[i].unicode()]) return i;
  return -1;
}

// The character at i whole: a surrogate pair (an emoji) is one character.
QString characterAt(const QString& text, qsizetype i) {
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return text.mid(i, 2);
  return text.mid(i, 1);
}

// A long text (a statement, a note) is quoted around the character only.
QString excerpt(const QString& text, qsizetype at) {
  constexpr qsizetype kShown = 40;
  if (text.size() <= kShown) return text;
  // Centres the window, then keeps it inside the text. Of 100 units with the character at 50, from
  // is min(30, 60) = 30 and both ends get an ellipsis; at 95 it is min(75, 60) = 60, so only the
  // start does.
  const qsizetype from = std::max<qsizetype>(0, std::min(at - kShown / 2, text.size() - kShown));
  return (from > 0 ? QStringLiteral("…") : QString()) + text.mid(from, kShown) +
         (from + kShown < text.size() ? QStringLiteral("…") : QString());
}

}  // namespace

QString unstorableTextMessage(const QString& text, const QString& field) {
  const qsizetype at = firstUnstorable(text);
  if (at < 0) return {};
  const QString quoted = excerpt(text, at), character = characterAt(text, at);
  // The texts go into one arg() call, which replaces the markers in a single pass, so a "%2"
  // inside the quoted text is left as typed.
  if (field.isEmpty())
    return QStringLiteral("Yazılan \"%1\" metnindeki \"%2\" karakteri veritabanında saklanamaz.").arg(quoted, character);
  return QStringLiteral("%1 alanına yazılan \"%2\" metnindeki \"%3\" karakteri veritabanında saklanamaz.")
      .arg(field, quoted, character);
}

QByteArray encodeWin1254(const QString& text, const QString& field) {
  const auto& t = tables();
  QByteArray b(text.size(), Qt::Uninitialized);
  char* out = b.data();
  const QChar* in = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t u = in[i].unicode();
    if (!t.defined[u]) throw DbError(unstorableTextMessage(text, field));
    out[i] = char(t.fromUnicode[u]);
  }
  return b;
}

bool fitsWin1254(const QString& text) { return firstUnstorable(text) < 0; }

}  // namespace db
