#pragma once

#include "numbers/NumberLocale.h"

namespace quorelle::test {

// The notations the plain logic is checked in, as the user's Qt locale would give them.
inline const NumberLocale english{".", ","};
inline const NumberLocale german{",", "."};
// A narrow no-break space (U+202F) between groups, which a plain blank also matches.
inline const NumberLocale french{",", "\xE2\x80\xAF"};
// Its own digits (Devanagari, U+0966 to U+096F) and groups of two above the last three.
inline const NumberLocale marathi{".", ",", "-", "+", U'\u0966', 3, 2, 1};

} // namespace quorelle::test
