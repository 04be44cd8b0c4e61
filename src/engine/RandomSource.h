#pragma once

namespace quorelle {

// Uniform values r with 0 <= r < 1, one per call.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

} // namespace quorelle
