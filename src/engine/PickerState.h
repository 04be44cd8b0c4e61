#pragma once

#include "numbers/Currency.h"
#include "numbers/Selection.h"

#include <array>
#include <cstdint>

namespace quorelle {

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
