/*
 * Runs tables of cases through the number readers and writers: strict and lenient reading of text,
 * rounding to 16 and 32 bits, and the writing of doubles, currency counts, padded digits and
 * amounts. Each test builds an array of rows, walks it once and puts the row's name in a trace, so
 * a failure says which case broke. The checks are EXPECT, so one failing row does not hide those
 * after it. Locales come from the support header and from the constants below, and no row depends
 * on another.
 */
#include "numbers/Formats.h"
#include "numbers/NumberText.h"
#include "support/NumberLocales.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace quorelle {

// Failures show the stored ten-thousandths rather than the bytes of the struct.
void PrintTo(const Currency& value, std::ostream* os)
{
    *os << value.tenThousandths << " ten-thousandths";
}

} // namespace quorelle

using namespace quorelle;
using namespace quorelle::test;

namespace {

// Written as bytes, so the texts do not depend on the compiler's source character set.
const std::string noBreakSpace = "\xC2\xA0";           // U+00A0
// The French rows take this character between groups but refuse U+00A0 there, so the two constants
// cannot be swapped.
const std::string narrowNoBreakSpace = "\xE2\x80\xAF"; // U+202F

// Two digits at least before the first separator.
const NumberLocale spanish{",", ".", "-", "+", U'0', 3, 3, 2};
// Groups of two above the last three.
const NumberLocale indian{".", ",", "-", "+", U'0', 3, 2, 1};
// Signs of two characters: U+061C ARABIC LETTER MARK and the ASCII sign; Arabic-Indic digits.
const NumberLocale arabic{"\xD9\xAB", "\xD9\xAC", "\xD8\x9C-", "\xD8\x9C+", U'\u0660', 3, 3, 1};
// The English rows read this sign as a minus both before the number and in the exponent, although
// the ASCII hyphen works as well.
const std::string minusSign = "\xE2\x88\x92"; // U+2212

// Both an expected result, where the lenient reading overflows, and an input that the integer and
// currency conversions must refuse.
constexpr double infinity = std::numeric_limits<double>::infinity();
// Stands for a refused text in the strict tables. It equals no number, so a text that is wrongly
// read as 0 still fails its row.
const std::optional<double> none;

// Shared by both strict tests, which is why it stands outside them while the other tests declare a
// Row of their own.
struct StrictRow
{
    const char* name;
    // Only a reference is kept, so a row must name a locale that outlives it, as the
    // namespace-scope constants do. A temporary locale passed here would dangle.
    const NumberLocale& locale;
    std::string text;
    // Compared with ==, without a tolerance, so the literal in a row must give exactly the double
    // that the reading returns.
    std::optional<double> expected;
};

} // namespace

// The strict reading accepts a text only if all of it is one number in the given locale. Blanks at
// the ends are allowed, but one stray letter refuses the whole text: "12abc" gives nothing here
// and 12 in the lenient reading.
TEST(NumberText, StrictConversion)
{
    // "inf" and "nan" need rows of their own because the standard library's own parsers accept
    // them as numbers.
    const StrictRow rows[] = {
        {"whole number", english, "25", 25.0},
        {"decimal point in English", english, "2.5", 2.5},
        {"decimal comma in German", german, "2,5", 2.5},
        {"negative", english, "-25", -25.0},
        {"blanks around the number", english, "  26 ", 26.0},
        {"exponent", english, "1e3", 1000.0},
        {"lone decimal point", english, ".5", 0.5},
        {"empty", english, "", none},
        {"only blanks", english, "   ", none},
        {"letters", english, "abc", none},
        {"trailing letters", english, "12abc", none},
        {"lone sign", english, "-", none},
        {"lone point", english, ".", none},
        {"point is not the German separator", german, "2.5", none},
        {"infinity is not a number", english, "inf", none},
        {"nan is not a number", english, "nan", none},
        {"beyond the range of a double", english, "1e999", none},
    };
    for (const StrictRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Two optionals are compared, so a row fails both when a good text is refused and when a
        // bad one yields some number.
        EXPECT_EQ(toDoubleStrict(row.text, row.locale), row.expected);
    }
}

// Where the strict reading draws its lines: group separators, signs, the exponent, the range of a
// double, and blanks around the number and between groups.
TEST(NumberText, StrictConversionEdges)
{
    // In English "1000,000" fails for its long first group and "1,0000" for its long last one. The
    // Spanish minimum of two refuses "1.000" yet takes "1234.567", with four digits before the
    // separator. The Indian locale wants three digits at the end and pairs above them, so
    // "12,34,567" is read and "100,000" is not. One Marathi literal is split in two because a hex
    // escape swallows every hex digit after it: the 3 would otherwise join the byte before it.
    const StrictRow rows[] = {
        {"English: one group", english, "1,000", 1000.0},
        {"English: short last group", english, "1,00", none},
        {"English: several groups", english, "10,000,000", 1e7},
        {"English: long first group", english, "1000,000", none},
        {"English: long last group", english, "1,0000", none},
        {"English: separator first", english, ",100", none},
        {"English: groups and decimals", english, "1,000.5", 1000.5},
        {"English: groups and exponent", english, "1,000e3", 1e6},
        {"English: plus sign", english, "+5", 5.0},
        {"English: two different signs", english, "+-5", none},
        {"English: two minus signs", english, "--5", none},
        {"English: exponent sign without digits", english, "1e+", none},
        {"English: exponent letter without digits", english, "1e", none},
        {"English: trailing decimal point", english, "1.", 1.0},
        {"English: trailing point before exponent", english, "5.e3", 5000.0},
        {"English: leading zeros in the first group", english, "00,100", 100.0},
        {"English: trailing separator", english, "1,000,", none},
        {"English: separator after the sign", english, "-,100", none},
        {"English: negative with groups", english, "-1,000", -1000.0},
        {"English: separator in the exponent", english, "1e1,000", none},
        {"English: negative without leading digit", english, "-.5", -0.5},
        {"English: subnormal kept", english, "1e-320", 9.9998886718268301e-321},
        {"English: too small, would read as 0", english, "2.4e-324", none},
        {"English: far too small", english, "1e-400", none},
        {"English: zero with a huge exponent", english, "0e999999", 0.0},
        {"English: just beyond the largest double", english, "1.8e308", none},
        {"English: hexadecimal", english, "0x10", none},
        {"English: underscore between digits", english, "1_000", none},
        {"English: blanks around a grouped number", english, " 1,000 ", 1000.0},
        {"English: no-break spaces around", english, noBreakSpace + "12" + noBreakSpace, 12.0},
        {"English: blank is not a separator", english, "1 000", none},
        {"German: groups and decimals", german, "1.000,5", 1000.5},
        {"German: comma is the decimal", german, "1,000", 1.0},
        {"German: three decimals", german, "12,345", 12.345},
        {"German: negative without leading digit", german, "-,100", -0.1},
        {"German: trailing separator", german, "1.", none},
        {"German: separator after the sign", german, "-.5", none},
        {"German: several groups", german, "1.234.567", 1234567.0},
        {"German: decimals and exponent", german, "1,000e3", 1000.0},
        {"French: plain blank between groups", french, "1 000", 1000.0},
        {"French: narrow no-break space between groups", french, "1" + narrowNoBreakSpace + "000", 1000.0},
        {"French: other no-break space between groups", french, "1" + noBreakSpace + "000", none},
        {"French: groups and decimals", french, "1 000,5", 1000.5},
        {"Spanish: one digit before the only separator", spanish, "1.000", none},
        {"Spanish: two digits before the separator", spanish, "10.000", 10000.0},
        {"Spanish: four digits before the separator", spanish, "1234.567", 1234567.0},
        {"Spanish: too many before the separator", spanish, "12345.678", none},
        {"Indian: groups of two", indian, "12,34,567", 1234567.0},
        {"Indian: a group of three above the last", indian, "1,000,000", none},
        {"Indian: three digits before the first separator", indian, "100,000", none},
        {"Indian: one group only", indian, "12,345", 12345.0},
        {"minus sign U+2212", english, minusSign + "5", -5.0},
        {"minus sign U+2212 in the exponent", english, "1e" + minusSign + "3", 0.001},
        {"two minus signs, U+2212 first", english, minusSign + "-5", none},
        {"Marathi: its own digits", marathi, "\xE0\xA5\xA7\xE0\xA5\xA8", 12.0},
        {"Marathi: own and ASCII digits mixed, grouped", marathi,
         "1,\xE0\xA5\xA8"
         "3,456.5",
         123456.5},
        {"Marathi: own digits in the exponent", marathi, "1E-\xE0\xA5\xA8", 0.01},
        {"Marathi: a digit of another script", marathi, "\xD9\xA1", none},
        {"Arabic: its own minus sign", arabic, "\xD8\x9C-5", -5.0},
        {"Arabic: its own digits and separators", arabic,
         "\xD9\xA1\xD9\xAC\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5", 1234.5},
        {"Arabic: the ASCII decimal point is not its separator", arabic, "1.5", none},
        {"Arabic: a broken character", arabic, "\xD9", none},
    };
    // A nonzero text that would turn into 0 is refused like an overflow. Half the smallest
    // subnormal double is about 2.47e-324, so "2.4e-324" would round to 0 and gives nothing, while
    // "1e-320" is still held with reduced precision. A true zero stays 0 whatever its exponent, as
    // in "0e999999".
    for (const StrictRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toDoubleStrict(row.text, row.locale), row.expected);
    }
}

// The lenient reading takes the longest number at the start of the text and ignores the rest. It
// has no locale: the point is the decimal sign and a comma ends the number, so "10,4" gives 10.
TEST(NumberText, LeadingNumberValue)
{
    struct Row
    {
        const char* name;
        std::string text;
        // A plain double, not an optional: a text without a number gives 0, and the caller cannot
        // tell that from a written 0.
        double expected;
    };
    // An exponent counts only if it has a digit, so "3e-x" stops before the e and gives 3. The 400
    // nines with e-10 are about 1e390, still above the largest double of about 1.8e308, and so
    // overflow despite the negative exponent.
    const Row rows[] = {
        {"whole number", "10", 10.0},
        {"digits then letters", "12abc", 12.0},
        {"no number", "abc", 0.0},
        {"empty", "", 0.0},
        {"decimal point", "2.5", 2.5},
        {"decimal comma ends the number", "10,4", 10.0},
        {"leading blanks and tabs skipped", " \t 7x", 7.0},
        {"sign", "-25", -25.0},
        {"plus sign", "+3", 3.0},
        {"point without leading digit", ".4", 0.4},
        {"second point ends the number", "1.2.3", 1.2},
        {"exponent", "4E-05", 4e-05},
        {"exponent with plus", "1E+15", 1e15},
        {"letter e without digits is not an exponent", "3e", 3.0},
        {"exponent sign without digits", "3e-x", 3.0},
        {"blank inside ends the number", "1 2", 1.0},
        {"lone sign", "-", 0.0},
        {"lone point", ".", 0.0},
        {"leading zeros", "007", 7.0},
        {"overflow gives infinity", "1e400", infinity},
        {"negative overflow", "-9e99999999999999999999", -infinity},
        {"many digits overflow", std::string(400, '9') + "e-10", infinity},
        {"underflow gives zero", "1e-400", 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(leadingNumberValue(row.text), row.expected);
    }
}

// Ties go to the even neighbour, and the range is checked on the rounded value. 32767.4 becomes
// 32767 and fits 16 bits; 32767.5 becomes 32768 and does not; -32768.5 ties back to -32768 and
// fits.
TEST(NumberText, RoundingToIntegers)
{
    struct Row
    {
        const char* name;
        double value;
        // Each value goes through both conversions, so one row shows where the 16-bit range ends
        // while the 32-bit one still holds.
        std::optional<std::int16_t> int16;
        std::optional<std::int32_t> int32;
    };
    // The 32-bit minimum is written with LL because 2147483648 does not fit an int before the
    // minus is applied.
    const Row rows[] = {
        {"2.5 ties to 2", 2.5, 2, 2},
        {"3.5 ties to 4", 3.5, 4, 4},
        {"-2.5 ties to -2", -2.5, -2, -2},
        {"0.5 ties to 0", 0.5, 0, 0},
        {"below half rounds down", 10.4, 10, 10},
        {"above half rounds up", 48.51, 49, 49},
        {"16-bit maximum", 32767.4, 32767, 32767},
        {"16-bit overflow after rounding", 32767.5, std::nullopt, 32768},
        {"16-bit minimum", -32768.5, -32768, -32768},
        {"32-bit maximum", 2147483647.0, std::nullopt, 2147483647},
        {"32-bit overflow", 2147483647.5, std::nullopt, std::nullopt},
        {"32-bit minimum", -2147483648.0, std::nullopt, static_cast<std::int32_t>(-2147483648LL)},
        {"32-bit underflow", -2147483649.0, std::nullopt, std::nullopt},
        {"infinity", infinity, std::nullopt, std::nullopt},
        {"nan", std::nan(""), std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(roundToInt16(row.value), row.int16);
        EXPECT_EQ(roundToInt32(row.value), row.int32);
    }
}

TEST(NumberText, NumberToText)
{
    struct Row
    {
        const char* name;
        const NumberLocale& locale;
        double value;
        std::string expected;
    };
    const Row rows[] = {
        {"whole", english, 10.0, "10"},
        {"one decimal", english, 10.4, "10.4"},
        {"decimal comma", german, 10.4, "10,4"},
        {"no trailing zeros", english, 0.5, "0.5"},
        {"negative", english, -10.0, "-10"},
        {"no group separators", english, 800000.0, "800000"},
        {"negative zero", english, -0.0, "0"},
        {"15 significant digits", english, 1.0 / 3.0, "0.333333333333333"},
        {"rounded to 15 digits", english, 0.1 + 0.2, "0.3"},
        {"largest plain form", english, 123456789012345.0, "123456789012345"},
        {"exponent form when large", english, 1e15, "1E+15"},
        {"exponent form when small", english, 0.00004, "4E-05"},
        {"exponent form with comma", german, 1.5e20, "1,5E+20"},
        {"small plain form", english, 0.0001, "0.0001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numberToText(row.value, row.locale), row.expected);
    }
}

// The value is scaled by 10000 and rounded with ties to even: 0.00025 is 2.5 ten-thousandths and
// gives 2, 0.00035 is 3.5 and gives 4. The largest row, 9.2e14, becomes 9.2e18, just under the
// 64-bit limit of about 9.22e18, while 1e15 would need 1e19 and is refused.
TEST(NumberText, ToCurrency)
{
    struct Row
    {
        const char* name;
        double value;
        std::optional<Currency> expected;
    };
    const Row rows[] = {
        {"whole", 10.0, Currency{100000}},
        {"four decimals kept", 0.4, Currency{4000}},
        {"fifth decimal rounded down", 0.00004, Currency{0}},
        {"fifth decimal rounded up", 0.00006, Currency{1}},
        {"tie to even, down", 0.00025, Currency{2}},
        {"tie to even, up", 0.00035, Currency{4}},
        {"negative", -10.0, Currency{-100000}},
        {"largest value", 9.2e14, Currency{9200000000000000000LL}},
        {"above the range", 1e15, std::nullopt},
        {"below the range", -1e15, std::nullopt},
        {"infinity", infinity, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toCurrency(row.value), row.expected);
    }
}

// Trailing zeros of the four decimals are dropped, and the point with them when nothing is left:
// 104000 gives "10.4" and 100000 gives "10".
TEST(NumberText, CurrencyToText)
{
    struct Row
    {
        const char* name;
        const NumberLocale& locale;
        // The raw count rather than a decimal value, so the rows reach the exact ends of the
        // 64-bit range without rounding.
        std::int64_t tenThousandths;
        std::string expected;
    };
    // The most negative count has no positive counterpart in 64 bits, so writing it by negating a
    // signed value first would overflow.
    const Row rows[] = {
        {"whole", english, 100000, "10"},
        {"one decimal", english, 104000, "10.4"},
        {"four decimals", english, 1, "0.0001"},
        {"zero", english, 0, "0"},
        {"negative", english, -105000, "-10.5"},
        {"decimal comma", german, 104000, "10,4"},
        {"most negative value", english, std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(currencyToText(Currency{row.tenThousandths}, row.locale), row.expected);
    }
}

// The digit count is a minimum and leaves the sign out: -5 with two digits gives "-05", and 123
// with two digits keeps all three.
TEST(NumberText, FormatDigits)
{
    struct Row
    {
        const char* name;
        std::int64_t value;
        int digits;
        std::string expected;
    };
    const Row rows[] = {
        {"00: zero", 0, 2, "00"},
        {"00: one digit padded", 7, 2, "07"},
        {"00: two digits", 49, 2, "49"},
        {"00: longer keeps all digits", 123, 2, "123"},
        {"00: sign before padding", -5, 2, "-05"},
        {"000: padded", 1, 3, "001"},
        {"000: three digits", 999, 3, "999"},
        {"000: four digits", 1000, 3, "1000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatDigits(row.value, row.digits), row.expected);
    }
}

// Amounts have two decimals and grouped thousands, and no digit before the separator when they are
// below 1. 12350 ten-thousandths are 123.5 cents and become 1.24, while 12349 stay at 1.23.
TEST(NumberText, FormatAmount)
{
    struct Row
    {
        const char* name;
        const NumberLocale& locale;
        // The last two of the four stored decimals are rounded away, so the most negative count,
        // which ends in .5808, shows .58.
        std::int64_t tenThousandths;
        std::string expected;
    };
    const Row rows[] = {
        {"2.5", english, 25000, "2.50"},
        {"below 1 has no leading digit", english, 5000, ".50"},
        {"zero", english, 0, ".00"},
        {"below a thousand, no group", english, 9975000, "997.50"},
        {"a thousand, grouped", english, 10000000, "1,000.00"},
        {"2497.5", english, 24975000, "2,497.50"},
        {"many groups", english, 12345678901230000, "1,234,567,890,123.00"},
        {"half a cent rounds away from zero", english, 12350, "1.24"},
        {"below half a cent rounds down", english, 12349, "1.23"},
        {"negative", english, -25000, "-2.50"},
        {"German separators", german, 24975000, "2.497,50"},
        {"most negative value", english, std::numeric_limits<std::int64_t>::min(), "-922,337,203,685,477.58"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatAmount(Currency{row.tenThousandths}, row.locale), row.expected);
    }
}
