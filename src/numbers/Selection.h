#pragma once

#include "numbers/Position.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorelle {

// Six numbers in position order, L1 to L6.
using Selection = std::array<std::int16_t, PositionCount>;

// Whether two positions hold the same number; with skipUnset, numbers of 0 or less never match.
inline bool holdsRepeat(const Selection& numbers, bool skipUnset = false)
{
    for (std::size_t a = 0; a < PositionCount; ++a) {
        for (std::size_t b = a + 1; b < PositionCount; ++b) {
            if (numbers[a] == numbers[b] && !(skipUnset && numbers[a] <= 0))
                return true;
        }
    }
    return false;
}

} // namespace quorelle
