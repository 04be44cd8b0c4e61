#pragma once

#include "numbers/Currency.h"
#include "numbers/NumberLocale.h"

#include <cstdint>
#include <string>

namespace quorelle {

// The patterns "00" and "000": the whole number with leading zeros up to minimumDigits digits; a
// longer number keeps all its digits, a negative one gets its sign before the padded digits.
std::string formatDigits(std::int64_t value, int minimumDigits);

// The pattern "###,###.00": exactly two decimals (halves rounded away from zero), no digit before
// the decimal separator below 1, digits grouped in threes; the locale's separators.
std::string formatAmount(Currency value, const NumberLocale& locale);

} // namespace quorelle
