#pragma once

#include <string>

namespace quorelle {

// How a locale writes numbers. Texts are UTF-8; the exponent letter is "e" or "E" everywhere.
struct NumberLocale
{
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
    // The locale's own signs, read beside the ASCII ones and U+2212 MINUS SIGN.
    std::string minusSign = "-";
    std::string plusSign = "+";
    // The locale's digit zero; its other digits follow it in Unicode. ASCII digits are read everywhere.
    char32_t zeroDigit = U'0';
    // Digit grouping, counted from the decimal separator: the last group before it holds
    // lastGroupSize digits, every other groupSize, and the first group of a grouped number at
    // least firstGroupMinimum and fewer than groupSize + firstGroupMinimum.
    int lastGroupSize = 3;
    int groupSize = 3;
    int firstGroupMinimum = 1;
};

} // namespace quorelle
