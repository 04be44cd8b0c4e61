#pragma once

#include "numbers/Currency.h"

#include <QtGlobal>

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
double roundHalfEven(double value);

// Rounded half to even; no value when the result lies outside the type's range or the input is
// not finite (an overflow).
std::optional<qint16> roundToInt16(double value);
std::optional<qint32> roundToInt32(double value);

// The shortest general form with at most 15 significant digits, in the locale's decimal separator,
// without group separators or trailing zeros; exponent form ("1E+15", "4E-05") for very large and
// very small magnitudes. Meant for finite values.
QString numberToText(double value, const QLocale& locale);

// Rounded to four decimals, ties to even; no value outside the range of a currency value.
std::optional<Currency> toCurrency(double value);

// The shortest decimal text: up to four decimals, no trailing zeros, the locale's decimal separator.
QString currencyToText(Currency value, const QLocale& locale);

} // namespace quorelle
