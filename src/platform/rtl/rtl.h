#pragma once
// Number, date and text rules shared by every screen, report and file.
// Amounts and dates are always shown the Turkish way (1.234,56 and 05.03.2023),
// whatever the machine's locale says.

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace rtl {

// ---------------------------------------------------------------------------
// Numbers as text

// Delphi FormatFloat with Turkish separators: the text uses '.' for thousands
// and ',' for the decimal point.
//
// The mask is written the Delphi way:
//   '0'   a digit that is always printed (leading / trailing zero if needed)
//   '#'   a digit that is printed only when significant
//   '.'   the decimal point (the first one; later ones are ignored)
//   ','   anywhere in the section: group the integer digits by thousands
//   '...' or "..." literal text; any other character is copied as it is
//   ';'   separates up to three sections: positive;negative;zero. A negative
//         section prints no minus sign of its own; a value that rounds to
//         zero uses the zero section when there is one.
// A mask written with Turkish separators ("#.###,##": a ',' after a '.')
// is read with the two swapped, so it gives what "#,###.##" gives.
// An empty mask prints the value with up to 15 significant digits.
// Exponent notation (E+ / E-) is not supported; the letters are copied.
//
// Examples: ",0.00"    1234.567 -> "1.234,57", 0 -> "0,00"
//           "#,###.##" 0.5 -> ",5", 0 -> "", 1000000 -> "1.000.000"
//
// Rounding is half away from zero on the value as it is written in decimal
// (15 significant digits), so 1.005 -> "1,01" and 2.675 -> "2,68" although
// neither is exactly representable as a double.
QString formatFloat(const QString& mask, double value);

// An amount for labels and reports: "1.234,57 TL", "12,1 TL", " TL" for zero.
QString amountText(double value);

// An amount for grid cells: always two decimals, "1.234,50".
QString gridAmount(double value);

// ---------------------------------------------------------------------------
// Dates

// "05.03.2023"; "" for a null or invalid date.
QString dateText(const QDate& date);

// Reads "d.M.yyyy" or "dd.MM.yyyy" (surrounding blanks allowed, four-digit
// year only). An impossible date ("30.02.2023"), other text or an empty text
// gives nullopt.
std::optional<QDate> parseDate(const QString& text);

// The message a screen shows when parseDate refuses the text, e.g.
// "\"30.02.2023\" geçerli bir tarih değil (gün.ay.yıl)"; "" when it is a date.
QString parseDateError(const QString& text);

// Day 0 of Delphi's TDateTime: 30.12.1899.
QDate zeroDate();

// Turkish month name, 1 = "Ocak" ... 12 = "Aralık"; "" for anything else.
QString monthName(int month);

// ---------------------------------------------------------------------------
// Rounding and fixed point

// To a whole number, halves to the even neighbour (banker's rounding, as
// Delphi's Round): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Does not depend on the
// floating point rounding mode in force.
double roundHalfEven(double value);

// Fixed point with four decimals (value x 10,000) in 64 bits, rounded to the
// nearest, halves away from zero: 12.345 -> 123450, -0.00005 -> -1.
// NaN gives 0; values beyond the 64-bit range are clamped to it.
qint64 toFixed(double amount);

// The double nearest to fixed / 10,000: fromFixed(toFixed(12.345)) == 12.345.
double fromFixed(qint64 fixed);

// ---------------------------------------------------------------------------
// Keys

// A key as whole-number text: 12.0 -> "12", 1e6 -> "1000000". A fraction is
// rounded to the nearest whole number (halves away from zero); NaN and
// infinities give "".
QString keyText(double key);
QString keyText(qint64 key);
// So that an int key picks neither of the two above ambiguously.
inline QString keyText(int key) { return keyText(static_cast<qint64>(key)); }

// ---------------------------------------------------------------------------
// Amounts typed into editors

// Reads an amount typed the Turkish way, blanks around it allowed:
//   "1.234,56", "1234,56", ",5", "1234", "-12,5", "+3"
// Without a ',' a '.' is a thousands separator when every group after it has
// exactly three digits ("1.234" -> 1234, "1.234.567" -> 1234567); a single
// other '.' is a decimal point ("12.5" -> 12.5). Anything else, an empty text
// included, gives nullopt.
std::optional<double> parseAmount(const QString& text);

// The message a screen shows when parseAmount refuses the text, e.g.
// "\"12a\" geçerli bir tutar değil"; "" when it is an amount.
QString amountError(const QString& text);

}  // namespace rtl
