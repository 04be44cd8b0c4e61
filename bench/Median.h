#pragma once

#include <algorithm>
#include <vector>

namespace quorelle::bench {

// The middle value (the upper one of an even count), 0 for none: a stray slow run decides nothing.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace quorelle::bench
