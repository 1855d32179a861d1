#include "platform/rtl/rtl.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

namespace {

constexpr QChar kThousandsSep = u'.';
constexpr QChar kDecimalSep = u',';

// A double is taken at 15 significant digits before it is rounded for
// display or for fixed point. That is the precision a double carries
// reliably; the noise below it (1.005 is stored as 1.00499999999999989...,
// a sum of cents as 0.28499999999999998...) is dropped, so a value rounds
// the way its decimal text says: 1.005 -> 1.01. Rounding the raw binary
// value, or the shortest text that reads back as the same double, would give
// 1.00 there and surprise anyone checking a bill by hand.
constexpr int kSignificantDigits = 15;

// |value| = 0.digits x 10^point, digits without trailing zeros, "" for zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// Finite values only. std::to_chars is used because, unlike printf, it never
// looks at the C locale (a Qt program switches LC_NUMERIC to the user's).
Decimal toDecimal(double magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(magnitude),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');

  Decimal d;
  for (const char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits += c;
  }
  std::string_view exponentText = text.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  d.point = d.digits.empty() ? 0 : exponent + 1;
  return d;
}

// round(|value| x 10^decimals), halves away from zero, as decimal digits
// without leading zeros; "" when that is zero.
std::string scaledDigits(double value, int decimals) {
  const Decimal d = toDecimal(value);
  if (d.digits.empty()) return {};
  const long long keep = static_cast<long long>(d.point) + decimals;
  if (keep < 0) return {};

  const auto size = static_cast<long long>(d.digits.size());
  if (keep >= size) return d.digits + std::string(static_cast<size_t>(keep - size), '0');

  std::string out = d.digits.substr(0, static_cast<size_t>(keep));
  if (d.digits[static_cast<size_t>(keep)] >= '5') {
    size_t i = out.size();
    while (i > 0 && out[i - 1] == '9') out[--i] = '0';
    if (i == 0) {
      out.insert(out.begin(), '1');
    } else {
      ++out[i - 1];
    }
  }
  return out;  // digits[0] is never '0', so neither is out[0]
}

// ---- masks ------------------------------------------------------------------

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// Splits a mask at ';' outside quoted literals.
QStringList splitSections(const QString& mask) {
  QStringList sections;
  QString current;
  QChar quote;
  for (const QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == u';') {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

// A section written with Turkish separators ("#.###,##") has a ',' after a
// '.'; the Delphi way never needs one there. Such a section is read with the
// two swapped.
QString delphiSeparators(const QString& section) {
  QChar quote;
  bool seenPoint = false;
  bool turkish = false;
  for (const QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == u'.') {
      seenPoint = true;
    } else if (c == u',' && seenPoint) {
      turkish = true;
    }
  }
  if (!turkish) return section;

  QString swapped = section;
  quote = QChar();
  for (QChar& c : swapped) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == u'.') {
      c = u',';
    } else if (c == u',') {
      c = u'.';
    }
  }
  return swapped;
}

struct Token {
  enum Kind { Digit, Point, Literal } kind;
  bool forced = false;  // Digit: '0' rather than '#'
  QString literal;      // Literal
};

struct Layout {
  std::vector<Token> tokens;
  bool thousands = false;
  int intCount = 0;    // digit placeholders before the point
  int forcedInt = 0;   // integer digits always printed
  int fracCount = 0;   // digit placeholders after the point
  int forcedFrac = 0;  // decimals always printed
};

Layout parseSection(const QString& section) {
  Layout layout;
  bool afterPoint = false;
  int firstForcedInt = -1;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section.at(i);
    if (c == u'0' || c == u'#') {
      const bool forced = c == u'0';
      layout.tokens.push_back({Token::Digit, forced, {}});
      if (afterPoint) {
        ++layout.fracCount;
        if (forced) layout.forcedFrac = layout.fracCount;
      } else {
        if (forced && firstForcedInt < 0) firstForcedInt = layout.intCount;
        ++layout.intCount;
      }
    } else if (c == u'.') {
      if (!afterPoint) layout.tokens.push_back({Token::Point, false, {}});
      afterPoint = true;
    } else if (c == u',') {
      layout.thousands = true;
    } else if (isQuote(c)) {
      const qsizetype end = section.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? section.size() : end;
      layout.tokens.push_back({Token::Literal, false, section.mid(i + 1, stop - i - 1)});
      i = stop;
    } else {
      layout.tokens.push_back({Token::Literal, false, QString(c)});
    }
  }
  if (firstForcedInt >= 0) layout.forcedInt = layout.intCount - firstForcedInt;
  return layout;
}

// Prints one section for a value already scaled by 10^fracCount and rounded.
QString render(const Layout& layout, const std::string& scaled) {
  const auto fracCount = static_cast<size_t>(layout.fracCount);
  const std::string intDigits = scaled.size() > fracCount ? scaled.substr(0, scaled.size() - fracCount) : std::string();
  std::string fracDigits = scaled.size() > fracCount ? scaled.substr(scaled.size() - fracCount) : scaled;
  fracDigits.insert(0, fracCount - fracDigits.size(), '0');

  // Optional decimals are dropped from the right while they are zeros.
  int fracShown = layout.fracCount;
  while (fracShown > layout.forcedFrac && fracDigits[static_cast<size_t>(fracShown - 1)] == '0') --fracShown;

  const int intLen = static_cast<int>(intDigits.size());
  QString out;
  // The integer digit of the given power of ten, when it is to be printed.
  auto emitPower = [&](int power) {
    if (power < intLen) {
      out += QChar(intDigits[static_cast<size_t>(intLen - 1 - power)]);
    } else if (power < layout.forcedInt) {
      out += u'0';
    } else {
      return;
    }
    if (layout.thousands && power > 0 && power % 3 == 0) out += kThousandsSep;
  };

  int intIndex = 0;
  int fracIndex = 0;
  bool afterPoint = false;
  for (const Token& token : layout.tokens) {
    switch (token.kind) {
      case Token::Literal:
        out += token.literal;
        break;
      case Token::Point:
        // Without integer placeholders the integer digits still have to go somewhere.
        if (layout.intCount == 0) {
          for (int power = intLen - 1; power >= 0; --power) emitPower(power);
        }
        if (fracShown > 0) out += kDecimalSep;
        afterPoint = true;
        break;
      case Token::Digit:
        if (afterPoint) {
          if (fracIndex < fracShown) out += QChar(fracDigits[static_cast<size_t>(fracIndex)]);
          ++fracIndex;
        } else {
          const int power = layout.intCount - 1 - intIndex;
          // Digits beyond the placeholders all go out at the first one.
          if (intIndex == 0) {
            for (int high = intLen - 1; high > power; --high) emitPower(high);
          }
          emitPower(power);
          ++intIndex;
        }
        break;
    }
  }
  return out;
}

// What Delphi prints for an empty mask: up to 15 significant digits.
QString generalText(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  text.replace(u'.', kDecimalSep);
  text.replace(QStringLiteral("e+"), QStringLiteral("E"));  // 1E20, 1E-20 as Delphi writes them
  text.replace(u'e', u'E');
  return text;
}

// "1.234.567": a first group of one to three digits, then groups of exactly three.
bool isThousandsGrouped(const QString& text) {
  const QStringList groups = text.split(u'.');
  if (groups.size() < 2) return false;
  if (groups.front().isEmpty() || groups.front().size() > 3) return false;
  for (qsizetype i = 1; i < groups.size(); ++i) {
    if (groups.at(i).size() != 3) return false;
  }
  return true;  // the caller has checked that there are only digits and dots
}

}  // namespace

// ---- numbers as text -------------------------------------------------------

QString formatFloat(const QString& mask, double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (mask.isEmpty()) return generalText(value);

  const QStringList sections = splitSections(mask);
  const bool negative = value < 0;
  const bool ownNegative = negative && sections.size() > 1 && !sections.at(1).isEmpty();
  const QString section = ownNegative ? sections.at(1) : sections.at(0);
  if (section.isEmpty()) return generalText(value);

  const Layout layout = parseSection(delphiSeparators(section));
  const std::string scaled = scaledDigits(value, layout.fracCount);
  if (scaled.empty()) {
    // Rounds to zero: the zero section when there is one, else the first, and no sign.
    const QString zero = sections.size() > 2 && !sections.at(2).isEmpty() ? sections.at(2) : sections.at(0);
    return render(parseSection(delphiSeparators(zero)), std::string());
  }
  const QString text = render(layout, scaled);
  return negative && !ownNegative ? u'-' + text : text;
}

QString amountText(double value) { return formatFloat(QStringLiteral("#,###.##"), value) + QStringLiteral(" TL"); }

QString gridAmount(double value) { return formatFloat(QStringLiteral(",0.00"), value); }

// ---- dates -----------------------------------------------------------------

QString dateText(const QDate& date) {
  if (!date.isValid()) return QString();
  // A format string is read the same under every locale; only numbers are used.
  return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<QDate> parseDate(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString parseDateError(const QString& text) {
  if (parseDate(text)) return QString();
  return u'"' + text.trimmed() + QStringLiteral("\" geçerli bir tarih değil (gün.ay.yıl)");
}

QDate zeroDate() { return QDate(1899, 12, 30); }

QString monthName(int month) {
  static const QString names[12] = {
      QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
      QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
      QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
      QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık"),
  };
  if (month < 1 || month > 12) return QString();
  return names[month - 1];
}

// ---- rounding and fixed point ---------------------------------------------

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  // Done by hand rather than with std::nearbyint, which follows whatever
  // rounding mode some library has left set.
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for every double
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

qint64 toFixed(double amount) {
  constexpr qint64 maxFixed = std::numeric_limits<qint64>::max();
  constexpr qint64 minFixed = std::numeric_limits<qint64>::min();
  if (std::isnan(amount)) return 0;
  if (std::isinf(amount)) return amount < 0 ? minFixed : maxFixed;

  const std::string digits = scaledDigits(amount, 4);
  if (digits.empty()) return 0;
  unsigned long long magnitude = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  const bool overflow = result.ec == std::errc::result_out_of_range;
  if (amount < 0) {
    constexpr auto limit = static_cast<unsigned long long>(maxFixed) + 1;
    if (overflow || magnitude >= limit) return minFixed;
    return -static_cast<qint64>(magnitude);
  }
  if (overflow || magnitude > static_cast<unsigned long long>(maxFixed)) return maxFixed;
  return static_cast<qint64>(magnitude);
}

// Both operands are exact for |fixed| < 2^53 and IEEE division rounds
// correctly, so this is the double nearest to the four-decimal value.
double fromFixed(qint64 fixed) { return static_cast<double>(fixed) / 10000.0; }

// ---- keys ------------------------------------------------------------------

QString keyText(double key) {
  if (!std::isfinite(key)) return QString();
  const double whole = std::round(key);
  if (whole == 0.0) return QStringLiteral("0");  // also for -0.0 and -0.4
  if (std::fabs(whole) < 9.0e18) return QString::number(static_cast<qint64>(whole));
  return QString::number(whole, 'f', 0);
}

QString keyText(qint64 key) { return QString::number(key); }

// ---- amounts typed into editors -------------------------------------------

std::optional<double> parseAmount(const QString& text) {
  QString s = text.trimmed();
  bool negative = false;
  if (s.startsWith(u'-') || s.startsWith(u'+')) {
    negative = s.front() == u'-';
    s.remove(0, 1);
  }
  if (s.isEmpty()) return std::nullopt;
  for (const QChar c : s) {
    if (!(c >= u'0' && c <= u'9') && c != u'.' && c != u',') return std::nullopt;
  }

  QString intPart;
  QString fracPart;
  const qsizetype comma = s.indexOf(u',');
  if (comma >= 0) {
    if (s.indexOf(u',', comma + 1) >= 0) return std::nullopt;
    intPart = s.left(comma);
    fracPart = s.mid(comma + 1);
    if (fracPart.contains(u'.')) return std::nullopt;
    if (intPart.contains(u'.')) {
      if (!isThousandsGrouped(intPart)) return std::nullopt;
      intPart.remove(u'.');
    }
  } else if (s.contains(u'.')) {
    if (isThousandsGrouped(s)) {
      intPart = s;
      intPart.remove(u'.');
    } else if (s.count(u'.') == 1) {
      const qsizetype dot = s.indexOf(u'.');
      intPart = s.left(dot);
      fracPart = s.mid(dot + 1);
    } else {
      return std::nullopt;
    }
  } else {
    intPart = s;
  }
  if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;

  QString plain = intPart.isEmpty() ? QStringLiteral("0") : intPart;
  if (!fracPart.isEmpty()) plain += u'.' + fracPart;
  bool ok = false;
  const double magnitude = QLocale::c().toDouble(plain, &ok);
  if (!ok || !std::isfinite(magnitude)) return std::nullopt;
  if (magnitude == 0.0) return 0.0;  // never -0
  return negative ? -magnitude : magnitude;
}

QString amountError(const QString& text) {
  if (parseAmount(text)) return QString();
  return u'"' + text.trimmed() + QStringLiteral("\" geçerli bir tutar değil");
}

}  // namespace rtl
