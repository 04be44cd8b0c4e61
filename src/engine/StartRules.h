#pragma once

#include "engine/PickerState.h"
#include "numbers/NumberLocale.h"

#include <array>
#include <string>

namespace quorelle {

using BoxTexts = std::array<std::string, PositionCount>;

// The include numbers as the include boxes give them: each text's leading-number value, rounded.
Selection includeNumbersFrom(const BoxTexts& texts);

// Whether two include numbers greater than 0 are equal. Unset positions (0 or less) never match.
bool hasRepeatedIncludeNumber(const Selection& includes);

// Whether any include box holds a number above 49.
bool includeAboveHighest(const BoxTexts& texts);

// The checks on six typed numbers, in the order they are made; the first that fails decides.
enum class OwnNumbersVerdict
{
    Accepted,
    NotANumber,   // a box that does not convert
    Zero,         // a number equal to 0
    AboveHighest, // a number above 49
    NotWhole,     // a number below 1 or with a fraction
    Repeated,     // the same number twice
};

struct OwnNumbersCheck
{
    OwnNumbersVerdict verdict = OwnNumbersVerdict::NotANumber;
    Selection numbers{}; // the checked numbers, when accepted
};

OwnNumbersCheck checkOwnNumbers(const BoxTexts& texts, const NumberLocale& locale);

} // namespace quorelle
