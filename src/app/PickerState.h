#pragma once

#include "engine/Position.h"
#include "numbers/Currency.h"

#include <array>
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

// The price of one selection, in the currency the labels write as "R".
inline constexpr double SelectionPrice = 2.5;

// The main window's variables. One instance lives exactly as long as the window.
struct PickerState
{
    Selection CurrentNumbers{};
    // The number of the selection being added, which is also the last line's number. An empty
    // counter reads as 0 everywhere, so a plain integer starting at 0 serves.
    int SelectionCount = 0;
    std::array<std::int16_t, PositionCount> DrawCounts{};
    std::int32_t RequestedAmount = 0;
    Currency AffordableSelections{};
    // 0 or less: the position is drawn.
    std::array<std::int16_t, PositionCount> IncludeNumbers{};
};

} // namespace quorelle
