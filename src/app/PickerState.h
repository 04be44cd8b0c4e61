#pragma once

#include "engine/Position.h"
#include "numbers/Currency.h"

#include <QtGlobal>

#include <array>

namespace quorelle {

// Six numbers in position order, L1 to L6.
using Selection = std::array<qint16, PositionCount>;

// The price of one selection, in the currency the labels write as "R".
inline constexpr double SelectionPrice = 2.5;

// The main window's variables. One instance lives exactly as long as the window.
struct PickerState
{
    Selection CurrentNumbers{};
    // The number of the selection being added, which is also the last line's number. An empty
    // counter reads as 0 everywhere, so a plain integer starting at 0 serves.
    int SelectionCount = 0;
    std::array<qint16, PositionCount> DrawCounts{};
    qint32 RequestedAmount = 0;
    Currency AffordableSelections{};
    // 0 or less: the position is drawn.
    std::array<qint16, PositionCount> IncludeNumbers{};
};

} // namespace quorelle
