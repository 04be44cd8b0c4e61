#pragma once

#include "numbers/NumberLocale.h"

#include <string_view>

namespace quorelle {

// How many selections the amount field's text asks for, as the field reads itself when it changes
// and at the reset: its leading number (leadingNumberValue: "." as the decimal point whatever the
// locale, anything else ends the number), rounded half to even. Not limited to any range: 0 where
// there is no number, infinite beyond the range of a double; each caller decides what it keeps.
double requestedAmount(std::string_view text);

// The same, as the window's activation reads it: the whole text in the locale's notation first
// (toDoubleStrict), so that "1,5" in a decimal-comma locale is 2; the leading number only where the
// whole text is no number.
double requestedAmount(std::string_view text, const NumberLocale& locale);

} // namespace quorelle
