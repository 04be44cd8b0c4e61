#pragma once

#include "numbers/Currency.h"
#include "numbers/NumberLocale.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quorelle {

// Texts are UTF-8 throughout.

// The whole text as a number in the locale's notation, blanks around it allowed: an optional sign,
// digits with the locale's group separators between groups of its sizes (before the decimal
// separator only), at most one decimal separator, an optional exponent ("e" or "E", a sign,
// digits). Digits are ASCII or the locale's own. A no-break space as group separator is also
// matched by a plain blank, as people type it. Empty, non-numeric, infinite and out-of-range texts
// give no value, and so do magnitudes so small that they would read as 0.
std::optional<double> toDoubleStrict(std::string_view text, const NumberLocale& locale);

// The number formed by the longest numeric prefix after leading blanks: an optional sign, digits,
// one decimal point, an optional exponent. The decimal point is always "."; any other character
// ends the number. 0 when there is no number; plus or minus infinity when its magnitude is beyond
// the range of a double.
double leadingNumberValue(std::string_view text);

// To the nearest whole number, ties to the even neighbour. Infinities and NaN come back unchanged.
inline double roundHalfEven(double value)
{
    // Branch-free on the fraction: values land on either side of a half at random, and a
    // mispredicted branch would cost more than the rest of the rounding.
    const double below = std::floor(value);
    const double fraction = value - below; // exact: the fractional bits of value
    const bool tie = fraction == 0.5;
    const std::int64_t whole = tie ? static_cast<std::int64_t>(below) : 0; // a tie needs |value| < 2^52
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

inline std::optional<std::int16_t> roundToInt16(double value)
{
    return roundToInteger<std::int16_t>(value);
}

inline std::optional<std::int32_t> roundToInt32(double value)
{
    return roundToInteger<std::int32_t>(value);
}

// The shortest general form with at most 15 significant digits, in the locale's decimal separator,
// without group separators or trailing zeros; exponent form ("1E+15", "4E-05") for very large and
// very small magnitudes. Meant for finite values.
std::string numberToText(double value, const NumberLocale& locale);

// Rounded to four decimals, ties to even; no value outside the range of a currency value.
std::optional<Currency> toCurrency(double value);

// The shortest decimal text: up to four decimals, no trailing zeros, the locale's decimal separator.
std::string currencyToText(Currency value, const NumberLocale& locale);

// The absolute value, which for the most negative value only an unsigned type holds.
inline std::uint64_t magnitudeOf(std::int64_t value)
{
    return value < 0 ? 0ULL - std::uint64_t(value) : std::uint64_t(value);
}

} // namespace quorelle
