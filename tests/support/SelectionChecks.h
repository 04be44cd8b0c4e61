#pragma once

#include "engine/PickerState.h"

#include <algorithm>
#include <set>

namespace quorelle::test {

// Six different numbers, each from 1 to 49: what every selection must be.
inline bool sixDifferentFrom1To49(const Selection& numbers)
{
    const std::set<int> distinct(numbers.begin(), numbers.end());
    return distinct.size() == numbers.size() && *distinct.begin() >= 1 && *distinct.rbegin() <= 49;
}

} // namespace quorelle::test
