#pragma once

#include "numbers/Currency.h"

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

class QLocale;
class QString;

namespace quorelle {

// The whole text as a number in the locale's notation (its decimal and group separators), blanks
// around it allowed. Empty, non-numeric, infinite and out-of-range texts give no value.
std::optional<double> toDoubleStrict(const QString& text, const QLocale& locale);

// The number formed by the longest numeric prefix after leading blanks: an optional sign, digits,
// one decimal point, an optional exponent. The decimal point is always "."; any other character
// ends the number. 0 when there is no number; plus or minus infinity when its magnitude is beyond
// the range of a double.
double leadingNumberValue(const QString& text);

// To the nearest whole number, ties to the even neighbour. Infinities and NaN come back unchanged.
// Inline: the draw rounds every value it takes.
inline double roundHalfEven(double value)
{
    // Branch-free on the fraction: drawn values land on either side of a half at random, and a
    // mispredicted branch would cost more than the rest of the rounding.
    const double below = std::floor(value);
    const double fraction = value - below; // exact: the fractional bits of value
    const bool tie = fraction == 0.5;
    const qint64 whole = tie ? static_cast<qint64>(below) : 0; // a tie needs |value| < 2^52
    const bool up = (fraction > 0.5) | (tie & ((whole & 1) != 0));
    return std::isfinite(value) ? below + double(up) : value;
}

// Rounded half to even; no value when the result lies outside the type's range or the input is
// not finite (an overflow).
template <typename Int>
std::optional<Int> roundToInteger(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= double(std::numeric_limits<Int>::min()) &&
          rounded <= double(std::numeric_limits<Int>::max())))
        return std::nullopt; // NaN fails both comparisons
    return static_cast<Int>(rounded);
}

inline std::optional<qint16> roundToInt16(double value)
{
    return roundToInteger<qint16>(value);
}

inline std::optional<qint32> roundToInt32(double value)
{
    return roundToInteger<qint32>(value);
}

// The shortest general form with at most 15 significant digits, in the locale's decimal separator,
// without group separators or trailing zeros; exponent form ("1E+15", "4E-05") for very large and
// very small magnitudes. Meant for finite values.
QString numberToText(double value, const QLocale& locale);

// Rounded to four decimals, ties to even; no value outside the range of a currency value.
std::optional<Currency> toCurrency(double value);

// The shortest decimal text: up to four decimals, no trailing zeros, the locale's decimal separator.
QString currencyToText(Currency value, const QLocale& locale);

} // namespace quorelle
