#pragma once

#include <string>

namespace quorelle {

// How a locale writes numbers: its decimal and group separators, in UTF-8. Digits, signs and the
// exponent letter are the ASCII ones everywhere; groups are of three digits.
struct NumberLocale
{
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
};

} // namespace quorelle
