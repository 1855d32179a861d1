/*
 * Table-driven Qt tests that pin how the rtl helpers turn numbers, dates and keys into Turkish
 * text and read them back. Qt Test calls each _data() function first to build a table, then runs
 * the function of the same name once per row, where QFETCH pulls the columns out by name and type.
 * The test class has no fields, so rows depend on nothing but their own columns and the default
 * locale that initTestCase() sets before the first table is built. A change to the rounding or
 * separators of one helper can show up in several tables, because amounts are also printed and
 * then parsed again.
 */
#include "platform/rtl/rtl.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

// QCOMPARE on doubles is fuzzy (about twelve digits); the rounding and
// parsing tables below need the exact double.
#define COMPARE_EXACT(actual, expected)                                                                  \
  do {                                                                                                   \
    const double actualValue = (actual);                                                                 \
    const double expectedValue = (expected);                                                             \
    QVERIFY2(actualValue == expectedValue, qPrintable(QStringLiteral("got %1, expected %2")              \
                                                          .arg(actualValue, 0, 'g', 17)                  \
                                                          .arg(expectedValue, 0, 'g', 17)));             \
  } while (false)

// Qt Test finds the private slots through the meta-object, so a test needs both its declaration
// here and the exact _data suffix on its table. A QFETCH whose name or type differs from the
// addColumn call fails at run time, not at compile time.
class TestRtl : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void formatFloat_data();
  void formatFloat();
  void amountAndGridText_data();
  void amountAndGridText();

  void roundHalfEven_data();
  void roundHalfEven();
  void fixedPoint_data();
  void fixedPoint();
  void fixedPointLimits_data();
  void fixedPointLimits();
  void fixedPointRoundTrip_data();
  void fixedPointRoundTrip();

  void dateText_data();
  void dateText();
  void parseDate_data();
  void parseDate();
  void zeroDateSerials_data();
  void zeroDateSerials();
  void monthName_data();
  void monthName();

  void parseAmount_data();
  void parseAmount();
  void errorMessages_data();
  void errorMessages();

  void keyTextOfDouble_data();
  void keyTextOfDouble();
  void keyTextOfInteger_data();
  void keyTextOfInteger();
};

// The default locale is process-wide and is what a default-constructed QLocale picks up. A helper
// that consulted it would print 1234.567 as 1,234.57, and the tables, which expect 1.234,57, would
// fail.
void TestRtl::initTestCase() {
  // A locale whose separators are the other way round and whose dates are
  // month first: nothing below may follow it.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// ---- numbers as text -------------------------------------------------------

void TestRtl::formatFloat_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");

  // In this mask the leading comma asks for grouping and the two zeros force two decimals. The
  // characters in the mask are not the ones printed: the result has dots between thousands and a
  // comma before the decimals.
  const QString grid = QStringLiteral(",0.00");
  QTest::newRow("grid thousands") << grid << 1234.567 << "1.234,57";
  QTest::newRow("grid below one") << grid << 0.5 << "0,50";
  QTest::newRow("grid zero") << grid << 0.0 << "0,00";
  QTest::newRow("grid negative") << grid << -1234.5 << "-1.234,50";
  QTest::newRow("grid millions") << grid << 1234567.891 << "1.234.567,89";
  // Rounding has to come before grouping: 999.995 becomes 1000.00 and gains a fourth integer
  // digit, so it needs a separator that the unrounded value would not have had.
  QTest::newRow("grid carry into a new group") << grid << 999.995 << "1.000,00";
  // The sign depends on the rounded value. -0.004 has no digit left at two decimals, so a minus
  // taken from the input would print -0,00.
  QTest::newRow("grid negative rounds to zero, no sign") << grid << -0.004 << "0,00";
  // The double nearest 1.005 lies slightly below it, so rounding its exact binary value would give
  // 1,00. Expecting 1,01 means the tie is judged on the decimal number as written; 2.675 in the
  // next row is the same case.
  QTest::newRow("grid 1.005 rounds up") << grid << 1.005 << "1,01";
  QTest::newRow("grid 2.675 rounds up") << grid << 2.675 << "2,68";
  QTest::newRow("grid negative half away from zero") << grid << -2.675 << "-2,68";
  QTest::newRow("grid sum noise") << grid << 0.1 + 0.2 << "0,30";
  QTest::newRow("grid large") << grid << 123456789012.34 << "123.456.789.012,34";

  // With # in every position a digit is printed when the value needs it. So 0.5 loses its leading
  // zero and gives ",5", 12.0 loses its decimals and the comma too, and 0 leaves nothing at all.
  const QString amount = QStringLiteral("#,###.##");
  QTest::newRow("amount zero is empty") << amount << 0.0 << "";
  QTest::newRow("amount below one") << amount << 0.5 << ",5";
  QTest::newRow("amount thousands") << amount << 1234.567 << "1.234,57";
  QTest::newRow("amount one decimal") << amount << 12.1 << "12,1";
  QTest::newRow("amount whole") << amount << 12.0 << "12";
  QTest::newRow("amount millions") << amount << 1000000.0 << "1.000.000";
  QTest::newRow("amount negative") << amount << -3.456 << "-3,46";
  QTest::newRow("amount rounds to zero") << amount << 0.001 << "";
  QTest::newRow("amount negative rounds to zero") << amount << -0.001 << "";
  QTest::newRow("amount negative below one") << amount << -0.5 << "-,5";
  // Both decimals vanish after the carry, so the dot in the result is a thousands separator and
  // the text means one thousand.
  QTest::newRow("amount rounds to whole thousand") << amount << 999.999 << "1.000";
  QTest::newRow("amount trailing zero dropped") << amount << 0.1 + 0.2 << ",3";
  // Large values must be written out digit by digit; a general-purpose conversion could switch to
  // an exponent here.
  QTest::newRow("amount 1e15") << amount << 1e15 << "1.000.000.000.000.000";

  // The same mask written with Turkish separators.
  const QString turkish = QStringLiteral("#.###,##");
  QTest::newRow("turkish mask zero") << turkish << 0.0 << "";
  QTest::newRow("turkish mask below one") << turkish << 0.5 << ",5";
  QTest::newRow("turkish mask thousands") << turkish << 1234.567 << "1.234,57";
  QTest::newRow("turkish mask one decimal") << turkish << 12.1 << "12,1";
  QTest::newRow("turkish mask millions") << turkish << 1000000.0 << "1.000.000";
  QTest::newRow("turkish mask negative") << turkish << -3.456 << "-3,46";
  // Here the dot groups and the comma marks the decimals, while in "0.00" the dot is the decimal
  // point. What a separator means therefore depends on the whole mask and cannot be fixed per
  // character.
  QTest::newRow("turkish mask forced digits") << "#.##0,00" << 0.07 << "0,07";

  QTest::newRow("0.00 no grouping") << "0.00" << 1234.5 << "1234,50";
  QTest::newRow("0.00 pi") << "0.00" << 3.14159 << "3,14";
  // 0.125 is exact in binary, so this is a true tie. Rounding to even would give 0,12, which makes
  // this row the one that separates the two rules.
  QTest::newRow("0.00 half away from zero") << "0.00" << 0.125 << "0,13";
  QTest::newRow("0.00 negative half away from zero") << "0.00" << -0.125 << "-0,13";
  QTest::newRow("0.00 negative below one") << "0.00" << -0.5 << "-0,50";
  QTest::newRow("#,##0.00 zero") << "#,##0.00" << 0.0 << "0,00";
  QTest::newRow("#,##0.00 thousands") << "#,##0.00" << 1234.0 << "1.234,00";
  QTest::newRow("#,##0.00 cents") << "#,##0.00" << 0.07 << "0,07";
  QTest::newRow("0 half up") << "0" << 2.5 << "3";
  QTest::newRow("0 negative half") << "0" << -2.5 << "-3";
  QTest::newRow("0 below half") << "0" << 0.4 << "0";
  // Placeholders set the least number of integer digits, not the most: surplus digits on the left
  // are kept, never cut off. "000" likewise pads 7 to 007 but leaves 1234 whole.
  QTest::newRow("0 more digits than placeholders") << "0" << 1234567.0 << "1234567";
  QTest::newRow("000 leading zeros") << "000" << 7.0 << "007";
  QTest::newRow("000 wider value") << "000" << 1234.0 << "1234";
  QTest::newRow("# zero is empty") << "#" << 0.0 << "";
  QTest::newRow("# rounds half up") << "#" << 0.5 << "1";
  // The 0 forces the first decimal and the # shows the second when it is not zero, so 1.0 gives
  // 1,0, 1.5 gives 1,5 and 1.25 gives 1,25.
  QTest::newRow("0.0# one forced decimal") << "0.0#" << 1.0 << "1,0";
  QTest::newRow("0.0# optional decimal shown") << "0.0#" << 1.25 << "1,25";
  QTest::newRow("0.0# optional decimal zero") << "0.0#" << 1.5 << "1,5";
  // A literal between placeholders does not end the number. The digits are spread over all four
  // placeholders and the dash stays in its place between them.
  QTest::newRow("digits across a literal") << "00-00" << 1234.0 << "12-34";

  QTest::newRow("quoted literal") << "0' adet'" << 3.0 << "3 adet";
  QTest::newRow("plain literals") << "#,##0.00 TL" << 1234.5 << "1.234,50 TL";
  // Semicolons split a mask into sections for positive, negative and zero values. The negative
  // section brings its own marking, here the brackets, so no minus sign is added to it.
  QTest::newRow("negative section positive") << "0.00;(0.00)" << 5.0 << "5,00";
  QTest::newRow("negative section") << "0.00;(0.00)" << -5.0 << "(5,00)";
  QTest::newRow("zero section") << "0.00;(0.00);'yok'" << 0.0 << "yok";
  // The section is chosen by the rounded value: -0.001 is negative but becomes 0.00 at two
  // decimals, so it takes the zero section and not the bracketed one.
  QTest::newRow("zero section after rounding") << "0.00;(0.00);'yok'" << -0.001 << "yok";
  QTest::newRow("empty negative section uses the first") << "0.00;" << -5.0 << "-5,00";
  // Without a mask the value is written with the digits it needs and a decimal comma, but without
  // grouping.
  QTest::newRow("empty mask") << "" << 1234.5 << "1234,5";
}

void TestRtl::formatFloat() {
  QFETCH(QString, mask);
  QFETCH(double, value);
  QFETCH(QString, expected);
  QCOMPARE(rtl::formatFloat(mask, value), expected);
}

void TestRtl::amountAndGridText_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("grid");
  QTest::addColumn<double>("shown");  // what both texts read back as

  // Printing rounds to two decimals, so what is read back is 1234.57 and not the original
  // 1234.567. The column therefore holds the rounded value.
  QTest::newRow("thousands") << 1234.567 << "1.234,57 TL" << "1.234,57" << 1234.57;
  QTest::newRow("one decimal") << -12.1 << "-12,1 TL" << "-12,10" << -12.1;
  QTest::newRow("below one") << 0.5 << ",5 TL" << "0,50" << 0.5;
  QTest::newRow("millions") << 1000000.0 << "1.000.000 TL" << "1.000.000,00" << 1000000.0;
  // The number part of the amount text is empty for zero, which leaves the blank and the currency
  // alone. The grid text keeps its forced digits.
  QTest::newRow("zero") << 0.0 << " TL" << "0,00" << 0.0;
}

void TestRtl::amountAndGridText() {
  QFETCH(double, value);
  QFETCH(QString, amount);
  QFETCH(QString, grid);
  QFETCH(double, shown);

  QCOMPARE(rtl::amountText(value), amount);
  QCOMPARE(rtl::gridAmount(value), grid);

  // What the screens print must be what the editors read.
  const std::optional<double> fromGrid = rtl::parseAmount(grid);
  QVERIFY(fromGrid);
  COMPARE_EXACT(*fromGrid, shown);
  // Zero is left out because the amount mask prints it as an empty text, and parseAmount() refuses
  // an empty text.
  if (shown != 0.0) {
    // The number is formatted with the bare mask instead of amountText(), whose " TL" ending
    // parseAmount() would refuse.
    const std::optional<double> fromAmount = rtl::parseAmount(rtl::formatFloat(QStringLiteral("#,###.##"), value));
    QVERIFY(fromAmount);
    COMPARE_EXACT(*fromAmount, shown);
  }
}

// ---- rounding and fixed point ---------------------------------------------

void TestRtl::roundHalfEven_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("expected");

  QTest::newRow("2.5 down to even") << 2.5 << 2.0;
  QTest::newRow("3.5 up to even") << 3.5 << 4.0;
  QTest::newRow("0.5 down to zero") << 0.5 << 0.0;
  QTest::newRow("1.5 up to two") << 1.5 << 2.0;
  QTest::newRow("-2.5 to even") << -2.5 << -2.0;
  QTest::newRow("-3.5 to even") << -3.5 << -4.0;
  // The comparison uses ==, for which -0.0 equals 0.0, so this row accepts a zero of either sign.
  QTest::newRow("-0.5 to zero") << -0.5 << 0.0;
  QTest::newRow("below half") << 2.4 << 2.0;
  QTest::newRow("above half") << 2.6 << 3.0;
  QTest::newRow("negative above half") << -2.6 << -3.0;
  // This value and the one in the next row are the doubles directly above and below 2.5. Neither
  // is a tie, so a tolerance around the half would round at least one of them wrongly.
  QTest::newRow("just above half") << 2.5000000000000004 << 3.0;
  QTest::newRow("just below half") << 2.4999999999999996 << 2.0;
  QTest::newRow("whole") << 5.0 << 5.0;
  // This is 2^52 - 0.5, the largest double that still has a half. Its lower neighbour
  // 4503599627370495 is odd, so the tie goes up to 2^52.
  QTest::newRow("half at the edge of precision") << 4503599627370495.5 << 4503599627370496.0;
  // The value is far outside any 64-bit integer, so a result obtained through an integer cast
  // would fail here.
  QTest::newRow("huge") << 1e300 << 1e300;
}

void TestRtl::roundHalfEven() {
  QFETCH(double, value);
  QFETCH(double, expected);
  COMPARE_EXACT(rtl::roundHalfEven(value), expected);
}

void TestRtl::fixedPoint_data() {
  QTest::addColumn<double>("amount");
  // The stored form is the amount times 10000, as a whole number: 12.345 becomes 123450.
  QTest::addColumn<qint64>("fixed");
  QTest::addColumn<double>("back");  // fromFixed(fixed)

  QTest::newRow("three decimals") << 12.345 << qint64(123450) << 12.345;
  QTest::newRow("negative") << -12.345 << qint64(-123450) << -12.345;
  QTest::newRow("four decimals") << 0.0001 << qint64(1) << 0.0001;
  // 1.00005 scales to 10000.5, a tie at the fifth decimal, and goes away from zero to 10001. It
  // comes back as 1.0001, which is why the table needs a separate column for the returned value.
  QTest::newRow("half away from zero") << 1.00005 << qint64(10001) << 1.0001;
  QTest::newRow("negative half away from zero") << -0.00005 << qint64(-1) << -0.0001;
  QTest::newRow("below half") << 0.000049 << qint64(0) << 0.0;
  QTest::newRow("zero") << 0.0 << qint64(0) << 0.0;
  // The sum is really 0.30000000000000004. The trip through fixed point drops that noise and must
  // return exactly the double written as 0.3.
  QTest::newRow("sum noise") << 0.1 + 0.2 << qint64(3000) << 0.3;
  QTest::newRow("product noise") << 1.1 * 3 << qint64(33000) << 3.3;
  QTest::newRow("large") << 12345678901.2345 << qint64(123456789012345) << 12345678901.2345;
}

void TestRtl::fixedPoint() {
  QFETCH(double, amount);
  QFETCH(qint64, fixed);
  QFETCH(double, back);
  QCOMPARE(rtl::toFixed(amount), fixed);
  COMPARE_EXACT(rtl::fromFixed(fixed), back);
}

// Converting a double that does not fit into an integer is undefined in C++, so these rows require
// a clamp before the cast: 1e20 is above the 64-bit maximum even before it is scaled. NaN has no
// side to clamp to and gives 0.
void TestRtl::fixedPointLimits_data() {
  QTest::addColumn<double>("amount");
  QTest::addColumn<qint64>("fixed");

  const qint64 max = std::numeric_limits<qint64>::max();
  const qint64 min = std::numeric_limits<qint64>::min();
  QTest::newRow("too large") << 1e20 << max;
  QTest::newRow("too small") << -1e20 << min;
  QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << max;
  QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << min;
  QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TestRtl::fixedPointLimits() {
  QFETCH(double, amount);
  QFETCH(qint64, fixed);
  QCOMPARE(rtl::toFixed(amount), fixed);
}

void TestRtl::fixedPointRoundTrip_data() {
  QTest::addColumn<int>("divisor");
  // The limit counts steps, not amounts: 1000000 steps of a cent reach 10000.00 on either side of
  // zero, and 200000 steps of a ten-thousandth reach 20.
  QTest::addColumn<int>("limit");  // every step from -limit to limit

  QTest::newRow("cents") << 100 << 1000000;
  QTest::newRow("four decimals") << 10000 << 200000;
}

// Every amount with at most four decimals survives the trip through fixed point.
void TestRtl::fixedPointRoundTrip() {
  QFETCH(int, divisor);
  QFETCH(int, limit);
  // This is how many fixed-point units one step is worth: 100 for cents, 1 for four decimals. Step
  // 1234 in cents is 12.34 and must become 123400. A divisor that does not divide 10000 evenly
  // would make the expected value wrong.
  const qint64 scale = 10000 / divisor;
  for (int step = -limit; step <= limit; ++step) {
    // One division of two exact whole numbers gives the double nearest the decimal amount, the
    // same one a literal would give. That is what allows the exact comparison below.
    const double amount = double(step) / divisor;
    const qint64 fixed = rtl::toFixed(amount);
    if (fixed != step * scale || rtl::fromFixed(fixed) != amount) {
      // The values are formatted here, after a mismatch, and not on each of the millions of
      // passes. Seventeen digits are enough to tell any two doubles apart.
      QFAIL(qPrintable(QStringLiteral("%1 -> %2 -> %3")
                           .arg(amount, 0, 'g', 17)
                           .arg(fixed)
                           .arg(rtl::fromFixed(fixed), 0, 'g', 17)));
    }
  }
}

// ---- dates -----------------------------------------------------------------

void TestRtl::dateText_data() {
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QString>("expected");

  QTest::newRow("padded day and month") << QDate(2023, 3, 5) << "05.03.2023";
  QTest::newRow("end of year") << QDate(1999, 12, 31) << "31.12.1999";
  QTest::newRow("short year padded") << QDate(812, 1, 2) << "02.01.0812";
  QTest::newRow("null") << QDate() << "";
  // QDate does not roll 30 February over into March; it becomes an invalid date, which must print
  // as empty just like a null one.
  QTest::newRow("invalid") << QDate(2023, 2, 30) << "";
}

void TestRtl::dateText() {
  QFETCH(QDate, date);
  QFETCH(QString, expected);
  QCOMPARE(rtl::dateText(date), expected);
}

void TestRtl::parseDate_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QDate>("expected");  // null: refused

  // Day and month may have one or two digits, but the year must have exactly four. The default
  // locale is month first, so reading 05.03 as 5 March also shows that the order is fixed.
  QTest::newRow("dd.MM.yyyy") << "05.03.2023" << QDate(2023, 3, 5);
  QTest::newRow("d.M.yyyy") << "5.3.2023" << QDate(2023, 3, 5);
  QTest::newRow("mixed widths") << "5.03.2023" << QDate(2023, 3, 5);
  QTest::newRow("blanks around") << " 05.03.2023 " << QDate(2023, 3, 5);
  QTest::newRow("day over twelve") << "31.12.1999" << QDate(1999, 12, 31);
  QTest::newRow("leap day") << "29.02.2024" << QDate(2024, 2, 29);

  QTest::newRow("no leap day") << "29.02.2023" << QDate();
  QTest::newRow("30 February") << "30.02.2023" << QDate();
  QTest::newRow("31 April") << "31.04.2023" << QDate();
  QTest::newRow("day zero") << "00.01.2023" << QDate();
  QTest::newRow("month 13") << "01.13.2023" << QDate();
  // A short year is refused instead of being given a guessed century.
  QTest::newRow("two-digit year") << "05.03.23" << QDate();
  QTest::newRow("five-digit year") << "05.03.20233" << QDate();
  QTest::newRow("three-digit day") << "005.03.2023" << QDate();
  QTest::newRow("slashes") << "05/03/2023" << QDate();
  QTest::newRow("ISO") << "2023-03-05" << QDate();
  QTest::newRow("trailing text") << "05.03.2023x" << QDate();
  QTest::newRow("garbage") << "abc" << QDate();
  QTest::newRow("empty") << "" << QDate();
  QTest::newRow("blank") << "   " << QDate();
}

void TestRtl::parseDate() {
  QFETCH(QString, text);
  QFETCH(QDate, expected);
  const std::optional<QDate> parsed = rtl::parseDate(text);
  if (expected.isNull()) {
    // The conditional keeps the message from dereferencing an empty optional when the text was
    // refused as expected.
    QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODate) : QString()));
  } else {
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
  }
}

// Dates are stored as Delphi day numbers, counted from zeroDate().
void TestRtl::zeroDateSerials_data() {
  QTest::addColumn<QDate>("date");
  QTest::addColumn<qint64>("serial");

  // Day zero is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2. From there to 1
  // January 2000 are 100 * 365 + 24 leap days = 36524, since 1900 had none, which gives 36526.
  QTest::newRow("day zero") << QDate(1899, 12, 30) << qint64(0);
  QTest::newRow("1 January 1900") << QDate(1900, 1, 1) << qint64(2);
  QTest::newRow("1 January 2000") << QDate(2000, 1, 1) << qint64(36526);
  QTest::newRow("5 March 2023") << QDate(2023, 3, 5) << qint64(44990);
}

void TestRtl::zeroDateSerials() {
  QFETCH(QDate, date);
  QFETCH(qint64, serial);
  QCOMPARE(rtl::zeroDate().daysTo(date), serial);
}

void TestRtl::monthName_data() {
  QTest::addColumn<int>("month");
  QTest::addColumn<QString>("expected");

  // The names are UTF-16 literals, so letters such as Ş and ğ do not pass through a narrow
  // character set on their way into a QString. The array starts at 0 and months at 1, hence month
  // - 1 below.
  const char16_t* const names[] = {u"Ocak",   u"Şubat",   u"Mart",  u"Nisan", u"Mayıs", u"Haziran",
                                   u"Temmuz", u"Ağustos", u"Eylül", u"Ekim",  u"Kasım", u"Aralık"};
  for (int month = 1; month <= 12; ++month) {
    QTest::addRow("%d", month) << month << QString::fromUtf16(names[month - 1]);
  }
  // A month outside 1 to 12 gives an empty text; indexing a name table without a range check would
  // read outside it.
  QTest::newRow("zero") << 0 << "";
  QTest::newRow("thirteen") << 13 << "";
  QTest::newRow("negative") << -1 << "";
}

void TestRtl::monthName() {
  QFETCH(int, month);
  QFETCH(QString, expected);
  QCOMPARE(rtl::monthName(month), expected);
}

// ---- amounts typed into editors -------------------------------------------

void TestRtl::parseAmount_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  // In rows marked invalid this column is a filler that the test does not compare.
  QTest::addColumn<double>("expected");

  QTest::newRow("thousands and decimals") << "1.234,56" << true << 1234.56;
  QTest::newRow("decimals only") << "1234,56" << true << 1234.56;
  QTest::newRow("whole") << "1234" << true << 1234.0;
  QTest::newRow("negative") << "-12,5" << true << -12.5;
  QTest::newRow("plus sign") << "+3" << true << 3.0;
  QTest::newRow("blanks around") << " 12,5 " << true << 12.5;
  QTest::newRow("no integer digits") << ",5" << true << 0.5;
  QTest::newRow("negative no integer digits") << "-,5" << true << -0.5;
  QTest::newRow("comma without decimals") << "12," << true << 12.0;
  QTest::newRow("millions with decimals") << "1.234.567,5" << true << 1234567.5;
  // A lone dot is ambiguous and is settled by the digits after it: exactly three make it a
  // thousands separator, so 1.234 is 1234, while 12.5 and 1.2345 are read with a decimal point.
  QTest::newRow("dot as decimal point") << "12.5" << true << 12.5;
  QTest::newRow("dot with four decimals") << "1.2345" << true << 1.2345;
  QTest::newRow("dot before any digit") << ".5" << true << 0.5;
  QTest::newRow("dot with three digits is thousands") << "1.234" << true << 1234.0;
  QTest::newRow("dots as thousands") << "1.234.567" << true << 1234567.0;
  QTest::newRow("zero") << "0" << true << 0.0;
  QTest::newRow("negative zero") << "-0" << true << 0.0;

  QTest::newRow("empty") << "" << false << 0.0;
  QTest::newRow("blank") << "   " << false << 0.0;
  QTest::newRow("letter") << "12a" << false << 0.0;
  QTest::newRow("word") << "abc" << false << 0.0;
  QTest::newRow("currency") << "12 TL" << false << 0.0;
  QTest::newRow("exponent") << "1e5" << false << 0.0;
  QTest::newRow("two commas") << "1,2,3" << false << 0.0;
  // Several dots can only be thousands separators, so groups that are not three digits long make
  // the text invalid. A comma has the same effect on the dots before it, which is why 12.34,5 is
  // refused although 12.34 alone has a decimal reading.
  QTest::newRow("dots not in groups") << "1.2.3" << false << 0.0;
  QTest::newRow("bad group before comma") << "12.34,5" << false << 0.0;
  QTest::newRow("dot after comma") << "1.234,5.6" << false << 0.0;
  QTest::newRow("inner blank") << "1 234" << false << 0.0;
  QTest::newRow("sign only") << "-" << false << 0.0;
  QTest::newRow("double sign") << "--5" << false << 0.0;
  QTest::newRow("comma only") << "," << false << 0.0;
  QTest::newRow("dot only") << "." << false << 0.0;
}

void TestRtl::parseAmount() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  QFETCH(double, expected);
  const std::optional<double> parsed = rtl::parseAmount(text);
  // This check returns from the test on a mismatch, so the optional is known to hold a value when
  // it is dereferenced below.
  QCOMPARE(parsed.has_value(), valid);
  if (valid) {
    COMPARE_EXACT(*parsed, expected);
    // -0.0 == 0.0 is true, so the comparison above cannot see a negative zero. This line requires
    // "-0" to come back without its sign bit.
    QVERIFY(!std::signbit(*parsed) || expected != 0.0);
  }
}

void TestRtl::errorMessages_data() {
  QTest::addColumn<bool>("date");  // false: amount
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");

  QTest::newRow("impossible date") << true << "30.02.2023" << QStringLiteral("\"30.02.2023\" geçerli bir tarih değil (gün.ay.yıl)");
  // The message quotes the text without its surrounding blanks.
  QTest::newRow("date garbage trimmed") << true << " abc " << QStringLiteral("\"abc\" geçerli bir tarih değil (gün.ay.yıl)");
  // An empty message means the text was accepted, so a caller can test the result itself for an
  // error.
  QTest::newRow("good date") << true << "05.03.2023" << "";
  QTest::newRow("bad amount") << false << "12a" << QStringLiteral("\"12a\" geçerli bir tutar değil");
  QTest::newRow("empty amount") << false << "" << QStringLiteral("\"\" geçerli bir tutar değil");
  QTest::newRow("good amount") << false << "1.234,56" << "";
}

void TestRtl::errorMessages() {
  QFETCH(bool, date);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QCOMPARE(date ? rtl::parseDateError(text) : rtl::amountError(text), expected);
}

// ---- keys ------------------------------------------------------------------

void TestRtl::keyTextOfDouble_data() {
  QTest::addColumn<double>("key");
  QTest::addColumn<QString>("expected");

  QTest::newRow("whole") << 12.0 << "12";
  // QString::number() with its default format would write 1e+06, which would not match a key
  // stored as digits.
  QTest::newRow("million, no exponent") << 1e6 << "1000000";
  QTest::newRow("zero") << 0.0 << "0";
  QTest::newRow("negative zero") << -0.0 << "0";
  QTest::newRow("negative") << -7.0 << "-7";
  QTest::newRow("fraction down") << 12.4 << "12";
  // Keys round ties away from zero, unlike roundHalfEven(), which would take 12.5 to 12.
  QTest::newRow("half away from zero") << 12.5 << "13";
  QTest::newRow("negative half away from zero") << -12.5 << "-13";
  // As with -0.0 above, a value that rounds to zero must lose its minus, or the same key would
  // have two spellings, 0 and -0.
  QTest::newRow("negative fraction to zero") << -0.4 << "0";
  QTest::newRow("twelve digits") << 123456789012.0 << "123456789012";
  // 1e20 exceeds the 64-bit range, so the digits cannot come from a cast to qint64.
  QTest::newRow("beyond 64 bits") << 1e20 << "100000000000000000000";
  QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestRtl::keyTextOfDouble() {
  QFETCH(double, key);
  QFETCH(QString, expected);
  QCOMPARE(rtl::keyText(key), expected);
}

void TestRtl::keyTextOfInteger_data() {
  QTest::addColumn<qint64>("key");
  QTest::addColumn<QString>("expected");

  // Not representable as a double: the integer must not pass through one.
  QTest::newRow("2^53 + 1") << qint64(9007199254740993) << "9007199254740993";
  // The magnitude of the smallest value does not fit in a qint64, so code that negates the number
  // and then adds a minus sign would overflow.
  QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
  QTest::newRow("fits an int") << qint64(-42) << "-42";
}

void TestRtl::keyTextOfInteger() {
  QFETCH(qint64, key);
  QFETCH(QString, expected);
  QCOMPARE(rtl::keyText(key), expected);
  // Keys within the int range are also passed as a plain int, so that call is checked to give the
  // same text. Of the rows above, -42 is the one that gets here.
  if (key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max()) {
    QCOMPARE(rtl::keyText(static_cast<int>(key)), expected);
  }
}

// This main creates no application object, so the helpers tested here have to work without one.
QTEST_APPLESS_MAIN(TestRtl)
#include "test_rtl.moc"
