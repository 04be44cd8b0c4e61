#pragma once

#include <QtGlobal>

#include <compare>

namespace quorelle {

// A sum of money or a count with four fixed decimals, held exactly as ten-thousandths.
struct Currency
{
    qint64 tenThousandths = 0;

    static constexpr qint64 scale = 10000;

    friend constexpr auto operator<=>(const Currency&, const Currency&) = default;
};

} // namespace quorelle
