#pragma once

#include <array>
#include <cstddef>

namespace quorelle {

// The six places of a selection, L1 to L6, usable as array indices.
enum Position : std::size_t
{
    L1,
    L2,
    L3,
    L4,
    L5,
    L6
};

inline constexpr std::size_t PositionCount = 6;

inline constexpr std::array<Position, PositionCount> AllPositions{L1, L2, L3, L4, L5, L6};

} // namespace quorelle
