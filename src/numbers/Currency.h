#pragma once

#include <compare>
#include <cstdint>

namespace quorelle {

// A sum of money or a count with four fixed decimals, held exactly as ten-thousandths.
struct Currency
{
    std::int64_t tenThousandths = 0;

    static constexpr std::int64_t scale = 10000;

    friend constexpr auto operator<=>(const Currency&, const Currency&) = default;
};

} // namespace quorelle
